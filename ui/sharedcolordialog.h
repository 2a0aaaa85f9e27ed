// TSharedColorDialog: the custom colours every colour dialog of the process offers, kept between runs as texts.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// Qt keeps one list of sixteen custom colours for all its colour dialogs. The program keeps them as texts of the
// form "ColorA=BBGGRR" (letters A to P, the colour as six hex digits, blue first).
class TSharedColorDialog
{
public:
    static constexpr int CustomColorCount = 16;

    // Clears the dialog's custom colours to white, then sets one per text; a text that does not parse leaves its
    // entry white.
    static void setCustomColors(const QStringList &texts);
    // The dialog's custom colours as sixteen texts.
    static QStringList customColors();

    static QString customColorText(int index, const QColor &color);
    // The colour of a text, invalid when the text is not of that form.
    static QColor customColorOf(const QString &text);
};
