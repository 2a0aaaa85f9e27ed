// TzarnTabset: a strip of tabs painted with the program's tab shapes.
#include "ui/zarntabset.h"

#include "ui/tabshape.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Room around a caption, the gap between tabs, and the strip's height.
constexpr int CaptionPadding = 10;
constexpr int TabGap = 1;
constexpr int StripHeight = 22;

} // namespace

TzarnTabset::TzarnTabset(QWidget *parent)
    : QWidget(parent)
{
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
    m_tabs.clear();
    m_tabIndex = -1;
    m_hoverIndex = -1;
    update();
}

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

bool TzarnTabset::setTabIndex(int index)
{
    if (m_changeHandler && !m_changeHandler(index))
        return false;
    markSelected(index);
    emit tabClicked(m_tabIndex);
    return true;
}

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
    const int at = current == visible.end() ? (forward ? n - 1 : 0) : int(current - visible.begin());
    setTabIndex(visible[std::size_t((at + (forward ? 1 : n - 1)) % n)]);
}

void TzarnTabset::setTabPosition(TabPositions position)
{
    m_tabPosition = position;
    update();
}

int TzarnTabset::tabWidth(const TzarnTab &tab) const
{
    return fontMetrics().horizontalAdvance(tab.Caption) + 2 * CaptionPadding;
}

QRect TzarnTabset::tabRect(int index) const
{
    if (!tab(index).Visible)
        return {};
    int x = 0;
    for (int i = 0; i < index; ++i)
        if (m_tabs[std::size_t(i)].Visible)
            x += tabWidth(m_tabs[std::size_t(i)]) + TabGap;
    const int w = tabWidth(tab(index));
    if (m_tabPosition == tpRight) {
        int total = 0;
        for (const TzarnTab &t : m_tabs)
            if (t.Visible)
                total += tabWidth(t) + TabGap;
        x += width() - total;
    }
    return QRect(x, 0, w, height());
}

int TzarnTabset::tabAt(QPoint point) const
{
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
    return { std::max(w, 40), StripHeight };
}

void TzarnTabset::paintTab(QImage &strip, int index) const
{
    const TzarnTab &t = tab(index);
    const QRect rect = tabRect(index);
    const bool selected = index == m_tabIndex;
    const bool hovered = index == m_hoverIndex && TabHoverColor != clNone;
    const TColor fill = selected ? SelectedColor : hovered ? TabHoverColor : t.TabColor;
    const TColor border = hovered && TabHoverBorder != clNone ? TabHoverBorder : TabBorderColor;
    DrawTabShape(strip, rect, fill, selected ? tsRoundedUpperRightPlain : tsRoundedUpperRight, border);
    QPainter painter(&strip);
    painter.setFont(font());
    painter.setPen(colorToQColor(t.TextColor));
    painter.drawText(rect, Qt::AlignCenter, t.Caption);
}

void TzarnTabset::paintEvent(QPaintEvent *)
{
    QImage strip(size(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(colorToQColor(BackgroundColor));
    for (int i = 0; i < count(); ++i)
        if (m_tabs[std::size_t(i)].Visible)
            paintTab(strip, i);
    QPainter(this).drawImage(0, 0, strip);
}

void TzarnTabset::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != m_tabIndex)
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

void TzarnTabset::leaveEvent(QEvent *)
{
    m_hoverIndex = -1;
    update();
}
