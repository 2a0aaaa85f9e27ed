// TzarnPanel: the panel that paints its bevels, background, caption and border itself.
#include "ui/zarnpanel.h"

#include "ui/controlsbuild.h"
#include "ui/drawroutines.h"

#include <QEvent>
#include <QPainter>

namespace {

// Paints a whole panel from members that the setters store before asking for a repaint. paintEvent
// works inwards: background, border, outer and inner bevel, the background once more, and the
// caption in what is left. Border and bevel shades are mostly shifted from the colour that Color()
// finds, so they follow the panel's own colour or, without one, that of its surroundings.
constexpr QSize InitialSize(100, 90);

QColor shifted(TColor color, int amount)
{
    return colorToQColor(ShiftColorChannels(color, amount));
}

} // namespace

TzarnPanel::TzarnPanel(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the area beforehand, so the first fill in paintEvent has to cover the
    // full rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(InitialSize);
}

TColor TzarnPanel::Color() const
{
    if (m_color)
        return m_color->value();
    const QWidget *parent = parentWidget();
    // A parent panel is asked for Color() because it keeps its colour in m_color and not in its
    // palette; the question climbs through nested panels until one has a colour.
    if (const auto *panel = qobject_cast<const TzarnPanel *>(parent))
        return panel->Color();
    if (parent)
        return qColorToColor(parent->palette().color(parent->backgroundRole()));
    return ThemeColors.BtnFace;
}

void TzarnPanel::setColor(ThemedColor color)
{
    m_color = color;
    update();
}

void TzarnPanel::setParentColor()
{
    m_color.reset();
    update();
}

void TzarnPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TzarnPanel::setAlignment(Qt::Alignment horizontal)
{
    // Vertical flags are dropped, since paintCaption centres the text by itself.
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TzarnPanel::setBevelOuter(TPanelBevel bevel)
{
    m_bevelOuter = bevel;
    update();
}

void TzarnPanel::setBevelInner(TPanelBevel bevel)
{
    m_bevelInner = bevel;
    update();
}

void TzarnPanel::setBevelWidth(int width)
{
    m_bevelWidth = std::max(width, 1);
    update();
}

void TzarnPanel::setBorderStyle(TPanelBorder border)
{
    m_borderStyle = border;
    const int margin = border == TPanelBorder::bsSingle ? BorderWidth : 0;
    // The margins serve twice: clientRect() takes them off to place the bevels, and a layout in
    // the panel keeps its children inside them.
    setContentsMargins(margin, margin, margin, margin);
    update();
}

void TzarnPanel::setColor2(ThemedColor color)
{
    m_color2 = color;
    update();
}

void TzarnPanel::setBackgroundPaintStyle(TPanelBackground style)
{
    m_background = style;
    update();
}

QRect TzarnPanel::clientRect() const
{
    return rect().marginsRemoved(contentsMargins());
}

void TzarnPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TColor own = Color();
    const QColor color = colorToQColor(own);
    fillBackground(painter, rect(), color);
    paintBorder(painter, color);
    QRect area = clientRect();
    paintBevel(painter, area, m_bevelOuter, color);
    paintBevel(painter, area, m_bevelInner, color);
    // The second fill makes a gradient run its full course within the bevels; the first remains
    // only where border and bevels leave it uncovered.
    fillBackground(painter, area, color);
    paintCaption(painter, area);
}

void TzarnPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new parent can change an inherited colour, and a disabled panel draws its caption
    // differently.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::EnabledChange)
        update();
}

void TzarnPanel::paintBorder(QPainter &painter, const QColor &color) const
{
    if (m_borderStyle != TPanelBorder::bsSingle)
        return;
    const TColor own = qColorToColor(color);
    Frame3DLines(painter, rect(), shifted(own, DarkShift), shifted(own, BorderLightShift));
    Frame3DLines(painter, rect().adjusted(1, 1, -1, -1), color, color);
}

// Shrinks the caller's rectangle so that the next bevel lies inside this one. With a width of 1,
// two bevels turn 100 by 90 into 98 by 88 and then 96 by 86; bvNone takes no room.
void TzarnPanel::paintBevel(QPainter &painter, QRect &rect, TPanelBevel bevel, const QColor &color) const
{
    if (bevel == TPanelBevel::bvNone)
        return;
    const TColor own = qColorToColor(color);
    const QColor light = shifted(own, LightShift);
    const QColor dark = shifted(own, DarkShift);
    if (bevel == TPanelBevel::bvLowered)
        Frame3DLines(painter, rect, dark, light);
    else if (bevel == TPanelBevel::bvRaised)
        Frame3DLines(painter, rect, light, dark);
    else if (isReaderBuild())
        Frame3DLines(painter, rect, colorToQColor(ThemeColors.BtnShadow), colorToQColor(ThemeColors.BtnShadow));
    else
        Frame3DLines(painter, rect, color, color);
    // Applies to the remaining bevel kind too, which outside the reader build is drawn in the
    // panel's colour but still takes up its width.
    rect.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
}

void TzarnPanel::fillBackground(QPainter &painter, const QRect &rect, const QColor &color) const
{
    if (m_background == TPanelBackground::Gradient)
        FillGradient(painter, rect, color, colorToQColor(Color2()), GradientDirection::Vertical);
    else
        FillSolid(painter, rect, color);
}

void TzarnPanel::paintCaption(QPainter &painter, const QRect &rect) const
{
    if (m_caption.isEmpty())
        return;
    QRect area = rect.adjusted(1, 0, 0, 0);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    QStringList lines = m_caption.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, area.width(), Qt::TextExpandTabs);
    const QString text = lines.join(QLatin1Char('\n'));
    const int textHeight = metrics.boundingRect(area, Qt::TextExpandTabs, text).height();
    // Vertically centred: the alignment of every panel.
    area.setTop((area.top() + area.bottom() + 1 - textHeight) / 2);
    // setTop keeps the bottom edge and so changes the height, which is put right here. In rows 0
    // to 89 a text 16 high starts at (0 + 89 + 1 - 16) / 2 = 37.
    area.setHeight(textHeight);
    const int flags = int(m_alignment) | Qt::AlignTop | Qt::TextExpandTabs;
    if (!isEnabled()) {
        painter.setPen(colorToQColor(clBtnHighlight));
        // The highlight copy, one pixel right and down, must come first: the grey text drawn over
        // it leaves just an edge, which gives the engraved look.
        painter.drawText(area.translated(1, 1), flags, text);
        painter.setPen(colorToQColor(clGrayText));
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(area, flags, text);
}
