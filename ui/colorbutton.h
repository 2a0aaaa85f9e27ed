// TColorButton: a colour picker button; a click asks for a colour, its drop-down holds the default entry.
#pragma once

#include "platform/graphics/color.h"

#include <QToolButton>
#include <functional>
#include <optional>

class QAction;

// Shows its colour as a swatch and, while it holds its default colour, the default entry's caption ("Automatic",
// "None"). Without a colour chooser set, a click does nothing.
class TColorButton : public QToolButton
{
    Q_OBJECT

public:
    TColorButton(const QString &defaultCaption, TColor defaultColor, QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    QAction *defaultEntry() const { return m_defaultEntry; }

    // Asks the user for a colour, starting at the current one; nothing when cancelled.
    std::function<std::optional<TColor>(TColor current)> chooseColor;

signals:
    void colorChanged(TColor color);

private:
    void askForColor();
    void showColor();

    QString m_defaultCaption;
    TColor m_defaultColor;
    TColor m_color;
    QAction *m_defaultEntry;
};
