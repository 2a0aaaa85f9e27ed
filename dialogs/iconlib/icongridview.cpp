// TIconGridView: the icon library's grid of icons.
#include "dialogs/iconlib/icongridview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int IconInset = 3;

} // namespace

TIconGridView::TIconGridView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("IconGrid"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(TIconGridLayout::CellSize);
}

void TIconGridView::setIcons(std::vector<QImage> icons)
{
    m_icons = std::move(icons);
    layOut();
}

// The width the layout sees is the client width with the scroll bar, as the scroll bar's room is kept apart.
void TIconGridView::layOut()
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_layout = TIconGridLayout::of(iconCount(), viewport()->width() + scrollBarWidth, scrollBarWidth);
    m_current = 0;
    verticalScrollBar()->setRange(0, std::max(0, m_layout.rows * TIconGridLayout::CellSize - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QRect TIconGridView::cellRect(int column, int row) const
{
    const int width = column == m_layout.columns - 1 ? m_layout.lastColumnWidth : TIconGridLayout::CellSize;
    return { column * TIconGridLayout::CellSize, row * TIconGridLayout::CellSize - verticalScrollBar()->value(), width,
        TIconGridLayout::CellSize };
}

void TIconGridView::selectCell(int column, int row)
{
    if (column < 0 || column >= m_layout.columns || row < 0)
        return;
    const int cell = m_layout.cellIndex(column, row);
    if (cell < iconCount()) {
        m_current = cell;
        viewport()->update();
    }
    emit cellClicked(cell);
}

void TIconGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QColor background = palette().color(isEnabled() ? QPalette::Base : QPalette::Button);
    painter.fillRect(viewport()->rect(), background);
    for (int cell = 0; cell < iconCount(); ++cell) {
        const QRect rect = cellRect(cell % m_layout.columns, cell / m_layout.columns);
        painter.fillRect(rect, cell == m_current ? palette().color(QPalette::Highlight) : background);
        if (!m_icons[size_t(cell)].isNull())
            painter.drawImage(
                QRect(rect.topLeft() + QPoint(IconInset, IconInset), QSize(16, 16)), m_icons[size_t(cell)]);
    }
}

void TIconGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int current = m_current;
    layOut();
    m_current = current;
}

void TIconGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint() + QPoint(0, verticalScrollBar()->value());
    selectCell(std::min(at.x() / TIconGridLayout::CellSize, m_layout.columns - 1), at.y() / TIconGridLayout::CellSize);
}
