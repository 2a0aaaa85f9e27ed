// TTickLabelledSlider: a horizontal track bar with numbered ticks.
#include "dialogs/ticklabelledslider.h"

#include "platform/graphics/color.h"
#include "ui/themecolors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Paints the style's own slider and then writes numbers over it. labels() works out the texts and
// places from the style's current metrics, using tickX for the horizontal position, and paintEvent
// draws them at every repaint, so they follow changes of size, range and value. Nothing is cached
// between paints.
constexpr int LabelOffsetX = -2;
constexpr int LabelOffsetY = -5;
constexpr int ThumbLabelOffsetX = 2;
constexpr int LabelPoints = 6;

} // namespace

TTickLabelledSlider::TTickLabelledSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
}

QFont TTickLabelledSlider::labelFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(LabelPoints);
    return font;
}

// The tick's x as the style places it: on the groove, between the thumb's half widths at either end.
int TTickLabelledSlider::tickX(int value) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int thumbLength = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int available = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
    // The style's position is the thumb's left edge within its free travel, and half a thumb moves
    // it to the centre. With a 10 pixel thumb, 100 pixels of travel and a range of 0 to 10, value
    // 5 lies at 5 + 50 = 55.
    return thumbLength / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), value, available, option.upsideDown);
}

std::vector<TTickLabelledSlider::Label> TTickLabelledSlider::labels() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // A tick interval of 0, Qt's default, would keep the loop below from advancing, so the step is
    // at least 1.
    const int step = std::max(1, tickInterval());
    // Ticks below the groove start at its bottom edge.
    const int tickY = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this).bottom();
    // Ticks are numbered from 1 at the minimum: a range of 0 to 10 with interval 5 gives 1, 6 and
    // 11. The thumb shows value() itself.
    std::vector<Label> labels;
    for (int value = minimum(); value <= maximum(); value += step)
        labels.push_back(
            { QPoint(tickX(value) + LabelOffsetX, tickY + LabelOffsetY), QString::number(value - minimum() + 1) });
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    labels.push_back({ QPoint(thumb.left() + ThumbLabelOffsetX, thumb.top()), QString::number(value()) });
    return labels;
}

void TTickLabelledSlider::paintEvent(QPaintEvent *event)
{
    // The slider is painted first, otherwise its groove and thumb would cover the numbers.
    QSlider::paintEvent(event);
    QPainter painter(this);
    painter.setFont(labelFont());
    painter.setPen(colorToQColor(static_cast<TColor>(ThemeColors.WindowText)));
    const QFontMetrics metrics(painter.font());
    // drawText takes a point on the baseline while the labels hold their top left corner, so the
    // font's ascent is added.
    for (const Label &label : labels())
        painter.drawText(label.topLeft + QPoint(0, metrics.ascent()), label.text);
}
