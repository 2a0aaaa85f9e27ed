// The theme font: the font every themed form takes in the reader's build, kept beside the theme colours.
#pragma once

#include <QFont>
#include <QString>

struct TThemeFont
{
    QString Name = QStringLiteral("MS Shell Dlg 2");
    int Size = 8; // points

    QFont font() const { return QFont(Name, Size); }
};

// The process-wide theme font; it lives as long as the process.
TThemeFont &ThemeFont();

// The reader's build: a form takes the theme's face and window text, and the theme font.
void TakeReaderThemeFont(QWidget *form);
