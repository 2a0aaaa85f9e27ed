// TzarnTabset: a strip of tabs painted with the program's tab shapes.
#include "ui/zarntabset.h"

#include "ui/tabshape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Room around a caption, the gap between tabs, and the strip's height.
constexpr int CaptionPadding = 10;
constexpr int TabGap = 1;
constexpr int PicturePadding = 4;
// Only the size hint uses this; painting and hit testing take the widget's real thickness.
constexpr int StripHeight = 22;
constexpr int ArrowWidth = 16;
// How far from the strip a tab must be let go to count as dragged out of it.
constexpr int DragOutDistance = 30;

} // namespace

TzarnTabset::TzarnTabset(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, moves would arrive only while a button is held and hovering would not
    // show.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int TzarnTabset::addTab(const QString &caption)
{
    m_tabs.push_back({ caption, true, -1, TextColor, UnselectedColor, UnSelectedColorTo });
    update();
    return count() - 1;
}

void TzarnTabset::clear()
{
    // The selected and hovered indices go with the tabs they pointed to. Neither the change
    // handler nor tabClicked is involved.
    m_tabs.clear();
    m_tabIndex = -1;
    m_hoverIndex = -1;
    update();
}

// Hidden tabs are searched too, and of equal captions the first wins.
int TzarnTabset::indexOf(const QString &caption) const
{
    for (int i = 0; i < count(); ++i)
        if (m_tabs[std::size_t(i)].Caption == caption)
            return i;
    return -1;
}

void TzarnTabset::setTabVisible(int index, bool visible)
{
    tab(index).Visible = visible;
    update();
}

// The change handler sees the requested index first and can refuse it; then nothing changes and no
// signal goes out. Otherwise tabClicked carries the index as stored, which is -1 for one out of
// range.
bool TzarnTabset::setTabIndex(int index)
{
    if (m_changeHandler && !m_changeHandler(index))
        return false;
    markSelected(index);
    emit tabClicked(m_tabIndex);
    return true;
}

// Selects without asking the handler or emitting tabClicked.
void TzarnTabset::markSelected(int index)
{
    m_tabIndex = index >= 0 && index < count() ? index : -1;
    update();
}

void TzarnTabset::selectNextTab(bool forward)
{
    std::vector<int> visible;
    for (int i = 0; i < count(); ++i)
        if (m_tabs[std::size_t(i)].Visible)
            visible.push_back(i);
    if (visible.size() < 2)
        return;
    const auto current = std::find(visible.begin(), visible.end(), m_tabIndex);
    const int n = int(visible.size());
    // With no visible tab selected, the start is chosen so that the step lands on the first tab
    // going forward and on the last going back. Adding n - 1 steps back without a negative operand
    // for %: with 3 tabs, from 0, (0 + 2) % 3 = 2.
    const int at = current == visible.end() ? (forward ? n - 1 : 0) : int(current - visible.begin());
    setTabIndex(visible[std::size_t((at + (forward ? 1 : n - 1)) % n)]);
}

void TzarnTabset::setTabPosition(TabPositions position)
{
    m_tabPosition = position;
    update();
}

void TzarnTabset::setVertical(bool vertical)
{
    m_vertical = vertical;
    setSizePolicy(
        vertical ? QSizePolicy::Fixed : QSizePolicy::Preferred, vertical ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    // The strip's length changes with its direction, so an old scroll position would no longer
    // fit.
    m_scrolled = 0;
    updateGeometry();
    update();
}

int TzarnTabset::stripLength() const
{
    return m_vertical ? height() : width();
}

int TzarnTabset::stripThickness() const
{
    return m_vertical ? width() : height();
}

// Undoes the quarter turn of paintEvent. In a vertical strip 22 wide, widget point (21, 50)
// becomes strip point (50, 0): the tabs' top edge lies at the widget's right. All tab and arrow
// rectangles are in strip coordinates.
QPoint TzarnTabset::alongStrip(QPoint widgetPoint) const
{
    return m_vertical ? QPoint(widgetPoint.y(), width() - 1 - widgetPoint.x()) : widgetPoint;
}

// A tab's own Width wins when positive. Otherwise a 16 pixel picture and a 40 pixel caption give
// 16 + 4 + 40 + 2 * 10 = 80.
int TzarnTabset::tabWidth(const TzarnTab &tab) const
{
    if (tab.Width > 0)
        return tab.Width;
    const QPixmap picture = tabPicture(tab);
    const int pictureWidth = picture.isNull() ? 0 : int(picture.deviceIndependentSize().width()) + PicturePadding;
    return pictureWidth + fontMetrics().horizontalAdvance(tab.Caption) + 2 * CaptionPadding;
}

QPixmap TzarnTabset::tabPicture(const TzarnTab &tab) const
{
    return tab.ImageIndex >= 0 && TabPicture ? TabPicture(tab.ImageIndex) : QPixmap();
}

// The last tab counts its gap too: widths 50 and 60 total 112.
int TzarnTabset::tabsWidth() const
{
    int total = 0;
    for (const TzarnTab &t : m_tabs)
        if (t.Visible)
            total += tabWidth(t) + TabGap;
    return total;
}

bool TzarnTabset::scrollArrowsShown() const
{
    return tabsWidth() > stripLength();
}

// Both arrows sit at the far end: in a strip 200 long the left one starts at 168 and the right one
// at 184.
QRect TzarnTabset::scrollArrowRect(bool left) const
{
    if (!scrollArrowsShown())
        return {};
    return QRect(stripLength() - (left ? 2 : 1) * ArrowWidth, 0, ArrowWidth, stripThickness());
}

void TzarnTabset::scrollTabs(int step)
{
    int visible = 0;
    for (const TzarnTab &t : m_tabs)
        visible += t.Visible ? 1 : 0;
    // m_scrolled counts visible tabs pushed off the start, not pixels. The upper limit keeps one
    // tab in view, and it returns to 0 once all tabs fit.
    m_scrolled = scrollArrowsShown() ? std::clamp(m_scrolled + step, 0, std::max(visible - 1, 0)) : 0;
    update();
}

void TzarnTabset::setScrollPictures(const QPixmap &left, const QPixmap &right)
{
    m_scrollLeft = left;
    m_scrollRight = right;
    update();
}

// Adds up the visible tabs before this one. A hidden tab, or one scrolled off the start, has an
// empty rectangle, which paintEvent skips and hit testing cannot match.
QRect TzarnTabset::tabRect(int index) const
{
    if (!tab(index).Visible)
        return {};
    const bool scrolling = scrollArrowsShown();
    int x = 0;
    int passed = 0;
    for (int i = 0; i < index; ++i) {
        if (!m_tabs[std::size_t(i)].Visible)
            continue;
        // The first m_scrolled visible tabs take no room. With m_scrolled at 2 and all tabs
        // visible, tab 2 starts at 0, while tab 1 ends the loop with passed at 1 and is reported
        // as empty below.
        if (scrolling && passed++ < m_scrolled)
            continue;
        x += tabWidth(m_tabs[std::size_t(i)]) + TabGap;
    }
    if (scrolling && passed < m_scrolled)
        return {};
    // Only a horizontal row that fits is pushed right: 112 pixels of tabs in a strip of 200 start
    // at 88.
    if (m_tabPosition == tpRight && !scrolling && !m_vertical)
        x += stripLength() - tabsWidth();
    return QRect(x, 0, tabWidth(tab(index)), stripThickness());
}

int TzarnTabset::tabAt(QPoint point) const
{
    return tabAtStripPoint(alongStrip(point));
}

int TzarnTabset::tabAtStripPoint(QPoint point) const
{
    // Tabs may run on beneath the arrows, so from the left arrow onwards no tab is hit.
    if (scrollArrowsShown() && point.x() >= scrollArrowRect(true).left())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(point))
            return i;
    return -1;
}

QSize TzarnTabset::sizeHint() const
{
    int w = 0;
    for (const TzarnTab &t : m_tabs)
        if (t.Visible)
            w += tabWidth(t) + TabGap;
    // A longer row does not widen the hint beyond 200; the arrows reach the rest.
    const int length = std::clamp(w, 40, 200);
    return m_vertical ? QSize(StripHeight, length) : QSize(length, StripHeight);
}

void TzarnTabset::paintTab(QImage &strip, int index) const
{
    const TzarnTab &t = tab(index);
    const QRect rect = tabRect(index);
    const bool selected = index == m_tabIndex;
    // A TabHoverColor of clNone turns off the hover border as well.
    const bool hovered = index == m_hoverIndex && TabHoverColor != clNone;
    // Selection outranks hovering for the fill, but a hovered selected tab still gets the hover
    // border.
    const TColor fill = selected ? SelectedColor : hovered ? TabHoverColor : t.TabColor;
    const TColor border = hovered && TabHoverBorder != clNone ? TabHoverBorder : TabBorderColor;
    DrawTabShape(strip, rect, fill, selected ? tsRoundedUpperRightPlain : tsRoundedUpperRight, border);
    QPainter painter(&strip);
    painter.setFont(font());
    painter.setPen(colorToQColor(t.TextColor));
    painter.setClipRect(rect);
    const QPixmap picture = tabPicture(t);
    if (picture.isNull()) {
        painter.drawText(rect, Qt::AlignCenter, t.Caption);
        return;
    }
    // A tab with a picture shows it at its left, the caption after it.
    const QSize size = picture.deviceIndependentSize().toSize();
    const int left = rect.left() + PicturePadding;
    painter.drawPixmap(left, rect.top() + (rect.height() - size.height()) / 2 - PictureRaise, picture);
    // The caption starts after padding, picture and padding: 4 + 16 + 4 = 24 pixels in for a 16
    // pixel picture.
    painter.drawText(rect.adjusted(left - rect.left() + size.width() + PicturePadding, 0, 0, 0),
        Qt::AlignLeft | Qt::AlignVCenter, t.Caption);
}

void TzarnTabset::paintEvent(QPaintEvent *)
{
    // Everything is drawn lying flat in strip coordinates and turned only at the end, so both
    // directions share one layout.
    QImage strip(QSize(stripLength(), stripThickness()), QImage::Format_ARGB32_Premultiplied);
    strip.fill(colorToQColor(BackgroundColor));
    for (int i = 0; i < count(); ++i)
        if (!tabRect(i).isEmpty())
            paintTab(strip, i);
    // Painted after the tabs, so that the arrows cover any tab running beneath them.
    if (scrollArrowsShown()) {
        QPainter painter(&strip);
        for (const bool left : { true, false }) {
            const QRect arrow = scrollArrowRect(left);
            painter.fillRect(arrow, colorToQColor(BackgroundColor));
            const QPixmap &picture = left ? m_scrollLeft : m_scrollRight;
            if (!picture.isNull())
                painter.drawPixmap(arrow.center() - picture.rect().center(), picture);
            else
                painter.drawText(arrow, Qt::AlignCenter, left ? QStringLiteral("<") : QStringLiteral(">"));
        }
    }
    QPainter painter(this);
    if (m_vertical) {
        // Turning clockwise about the origin would put the strip left of the widget; the shift by
        // the width brings it back into view.
        painter.translate(width(), 0);
        painter.rotate(90);
    }
    painter.drawImage(0, 0, strip);
}

void TzarnTabset::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = alongStrip(event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    // A press in the arrow area scrolls by one tab and never selects.
    if (scrollArrowsShown() && point.x() >= scrollArrowRect(true).left()) {
        scrollTabs(scrollArrowRect(true).contains(point) ? -1 : 1);
        return;
    }
    const int index = tabAtStripPoint(point);
    // Remembered even if the handler refuses the selection, so the tab can still be dragged out.
    m_pressedTab = index;
    if (index >= 0 && index != m_tabIndex)
        setTabIndex(index);
}

void TzarnTabset::mouseMoveEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (index != m_hoverIndex) {
        m_hoverIndex = index;
        update();
    }
}

void TzarnTabset::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button's release ends the press. The range check is needed because tabs may have been
    // cleared since it began.
    const int pressed = std::exchange(m_pressedTab, -1);
    if (event->button() != Qt::LeftButton || pressed < 0 || pressed >= count())
        return;
    // For a strip 22 high, a release at y = 51 still counts as inside and one at y = 52 as dragged
    // out.
    if (!rect()
             .adjusted(-DragOutDistance, -DragOutDistance, DragOutDistance, DragOutDistance)
             .contains(event->position().toPoint()))
        emit tabDraggedOut(pressed, event->globalPosition().toPoint());
}

void TzarnTabset::leaveEvent(QEvent *)
{
    // No move event follows once the pointer has left, so the highlight is removed here.
    m_hoverIndex = -1;
    update();
}
