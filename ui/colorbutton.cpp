// TColorButton: a colour picker button; a click asks for a colour, its drop-down holds the default entry, an optional
// palette and an entry that asks for any colour.
#include "ui/colorbutton.h"

#include "ui/colorpaletteitem.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

// Keeps one current colour and shows it as an icon, with a caption while it equals the default.
// The default entry and the palette cells go straight to choose, while a click on the button or
// the last menu entry first asks the chooseColor callback. choose sets the colour through setColor
// and then reports the choice.
constexpr int SwatchWidth = 24;
constexpr int SwatchHeight = 14;

QIcon swatchIcon(TColor color)
{
    QPixmap swatch(SwatchWidth, SwatchHeight);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    const QColor shown = colorToQColor(colorToRgb(color));
    if (shown.alpha() == 0) {
        // No colour: a white box crossed out.
        painter.setPen(Qt::red);
        painter.drawLine(1, SwatchHeight - 2, SwatchWidth - 2, 1);
    } else {
        painter.fillRect(swatch.rect(), shown);
    }
    painter.setPen(Qt::darkGray);
    // drawRect with a one-pixel pen covers one column and row more than the rectangle's size, so
    // it is shrunk to keep the right and bottom edges inside the pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

} // namespace

TColorButton::TColorButton(const QString &defaultCaption, TColor defaultColor, QWidget *parent)
    : QToolButton(parent)
    , m_defaultCaption(defaultCaption)
    , m_defaultColor(defaultColor)
    , m_color(defaultColor)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::MenuButtonPopup);
    setIconSize(QSize(SwatchWidth, SwatchHeight));
    auto *menu = new QMenu(this);
    m_defaultEntry = menu->addAction(defaultCaption, this, [this] { choose(m_defaultColor); });
    m_otherEntry = menu->addAction(QStringLiteral("More Colors..."), this, &TColorButton::askForColor);
    setMenu(menu);
    connect(this, &QToolButton::clicked, this, &TColorButton::askForColor);
    showColor();
}

// Must be given at least one column, because the grid position is found by dividing by it. Each
// call inserts another palette above the last entry.
void TColorButton::addPalette(const QList<TColor> &colors, int columns)
{
    QMenu &drop = *menu();
    QWidgetAction *palette = CreateColorPaletteItem(drop, colors, columns, [this](TColor color) { choose(color); });
    palette->defaultWidget()->setObjectName(QStringLiteral("ColorPalette"));
    drop.insertAction(m_otherEntry, palette);
}

void TColorButton::setColor(TColor color)
{
    // Setting the same colour again emits no colorChanged, which also ends a loop between two
    // objects that set each other.
    if (color == m_color)
        return;
    m_color = color;
    showColor();
    emit colorChanged(color);
}

void TColorButton::choose(TColor color)
{
    // The colour is stored first, so a listener to colorChosen already reads the new value from
    // color(). Choosing the current colour emits colorChosen alone.
    setColor(color);
    emit colorChosen(color);
}

void TColorButton::askForColor()
{
    if (!chooseColor)
        return;
    // An empty result means cancelled and leaves the colour and both signals alone.
    if (const std::optional<TColor> chosen = chooseColor(m_color))
        choose(*chosen);
}

void TColorButton::showColor()
{
    setIcon(swatchIcon(m_color));
    setText(m_color == m_defaultColor ? m_defaultCaption : QString());
}
