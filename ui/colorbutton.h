// TColorButton: a colour picker button; a click asks for a colour, its drop-down holds the default entry, an optional
// palette and an entry that asks for any colour.
#pragma once

#include "platform/graphics/color.h"

#include <QList>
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
    // The drop-down's entry that asks for any colour, as a click on the button does.
    QAction *otherEntry() const { return m_otherEntry; }
    // Puts a grid of colour cells, `columns` to a row, between the default entry and the other entry; a clicked
    // cell closes the drop-down and becomes the button's colour.
    void addPalette(const QList<TColor> &colors, int columns);

    // Asks the user for a colour, starting at the current one; nothing when cancelled.
    std::function<std::optional<TColor>(TColor current)> chooseColor;

signals:
    void colorChanged(TColor color);
    // The user chose a colour (the default entry, a palette cell or the colour dialog), even the one shown already.
    void colorChosen(TColor color);

private:
    void choose(TColor color);
    void askForColor();
    void showColor();

    QString m_defaultCaption;
    TColor m_defaultColor;
    TColor m_color;
    QAction *m_defaultEntry;
    QAction *m_otherEntry;
};
