// TTextColorBar: the strip of colour swatches below the page.
#include "ui/textcolorbar.h"

#include "ui/drawroutines.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Colours and scroll position live in one strip object; painting and hit testing both ask it,
// using the paint box's current width. The paint box is a plain child widget whose paint, resize
// and release events arrive through the event filter. Clicks and scrolls end in a shared refresh
// that sets the arrows and queues a repaint.
constexpr int SunkenContrast = 32;
constexpr int MarkInset = 4;

QToolButton *scrollButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFixedWidth(TTextColorBar::BarHeight);
    return button;
}

} // namespace

TTextColorBar::TTextColorBar(QWidget *parent)
    : QWidget(parent)
    , pbColorsDraw(new QWidget(this))
    , pbColorsButtLeft(scrollButton(Qt::LeftArrow, this))
    , pbColorsButtRight(scrollButton(Qt::RightArrow, this))
{
    setObjectName(QStringLiteral("twNoteTextColors"));
    setWindowTitle(QStringLiteral("Text Color Bar"));
    setFixedHeight(BarHeight + 4);
    pbColorsDraw->setObjectName(QStringLiteral("pbColorsDraw"));
    pbColorsButtLeft->setObjectName(QStringLiteral("pbColorsButtLeft"));
    pbColorsButtRight->setObjectName(QStringLiteral("pbColorsButtRight"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(pbColorsButtLeft);
    layout->addWidget(pbColorsDraw, 1);
    layout->addWidget(pbColorsButtRight);
    pbColorsDraw->installEventFilter(this);
    // The right button sets the background colour: it opens no menu, here or in the frame around the bar.
    pbColorsDraw->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(pbColorsButtLeft, &QToolButton::clicked, this, &TTextColorBar::pbColorsButtLeftClick);
    connect(pbColorsButtRight, &QToolButton::clicked, this, &TTextColorBar::pbColorsButtRightClick);
    // The layout has not run yet, so this width is provisional; the paint box's resize event sets
    // the arrows again.
    updateScrollButtons();
}

void TTextColorBar::setColors(std::vector<TColor> colors)
{
    m_strip.setColors(std::move(colors));
    pbColorsDrawPaintBuffer();
}

void TTextColorBar::setMarkedColor(TColor color)
{
    m_markedColor = color;
    pbColorsDrawPaintBuffer();
}

void TTextColorBar::paintSwatches(QPainter &painter, const TColorBarStrip &strip, const QSize &size, TColor markedColor)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const int shown = strip.shownCount(size.width());
    for (int k = 0; k < shown; ++k) {
        // k counts places from the left edge: with firstShown at 3, place 0 takes colour 3.
        const TColor color = strip.colors()[strip.firstShown() + k];
        const QColor fill = colorToQColor(color);
        const QRect swatch(TColorBarStrip::swatchLeft(k), 0, TColorBarStrip::SwatchWidth, size.height());
        FillSolid(painter, swatch, fill);
        // The darker edge comes first, which makes the swatch look sunken: a channel of 200 gives
        // lines of 168 and 232.
        Frame3DLines(painter, swatch, shiftChannels(fill, -SunkenContrast), shiftChannels(fill, SunkenContrast));
        // The mark goes by colour, not by index, so a colour listed twice is framed twice.
        if (color == markedColor) {
            const QRect mark = swatch.adjusted(MarkInset, MarkInset, -MarkInset, -MarkInset);
            Frame3DLines(painter, mark, Qt::white, Qt::white);
        }
    }
}

void TTextColorBar::pbColorsDrawPaintBuffer()
{
    // The arrows depend on the strip's colours and position as well as on the width, so each
    // change of the strip must come through here.
    updateScrollButtons();
    pbColorsDraw->update();
}

void TTextColorBar::updateScrollButtons()
{
    pbColorsButtLeft->setEnabled(m_strip.canScrollLeft());
    pbColorsButtRight->setEnabled(m_strip.canScrollRight(pbColorsDraw->width()));
}

void TTextColorBar::pbColorsDrawMouseUp(Qt::MouseButton button, const QPoint &position)
{
    if (const std::optional<int> index = m_strip.colorIndexAt(position.x(), pbColorsDraw->width())) {
        // Taken by value, because the callback could call setColors and replace the list while the
        // colour is still in use.
        const TColor color = m_strip.colors()[*index];
        // Any button other than the right one, the middle one included, sets the text colour.
        const auto &apply = button == Qt::RightButton ? applyBackColor : applyTextColor;
        if (apply)
            apply(color);
    }
    pbColorsDrawPaintBuffer();
}

void TTextColorBar::pbColorsButtLeftClick()
{
    m_strip.scrollLeft();
    scrolled();
}

void TTextColorBar::pbColorsButtRightClick()
{
    m_strip.scrollRight();
    scrolled();
}

void TTextColorBar::scrolled()
{
    pbColorsDrawPaintBuffer();
    if (restoreEditorFocus)
        restoreEditorFocus();
}

bool TTextColorBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != pbColorsDraw)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // Qt allows painting on a widget only during its own paint event; the filter runs inside
        // that event, and returning true keeps the widget's own handler from running.
        QPainter painter(pbColorsDraw);
        paintSwatches(painter, m_strip, pbColorsDraw->size(), m_markedColor);
        return true;
    }
    case QEvent::Resize:
        // A new width changes how many swatches fit, and so whether the right arrow has anything
        // left to reach.
        updateScrollButtons();
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        pbColorsDrawMouseUp(mouse->button(), mouse->position().toPoint());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
