// TIconGridView: the icon library's grid of icons.
#include "dialogs/iconlib/icongridview.h"

#include "ui/themecolors.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int IconInset = 3;
constexpr int IconSide = 16;

// Draws the cells that hold an icon: the highlight under the current one, the grid's colour under the others, and
// the icon at (3, 3) of its cell. Cells past the last icon are left to the grid's background.
class IconCellPainter : public QStyledItemDelegate
{
public:
    explicit IconCellPainter(TIconGridView *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int cell = m_grid->gridLayout().cellIndex(index.column(), index.row());
        if (cell >= m_grid->iconCount())
            return;
        const QColor background = m_grid->isEnabled() ? m_grid->Color().toQColor() : colorToQColor(ThemeColors.BtnFace);
        painter->fillRect(
            option.rect, cell == m_grid->currentCell() ? m_grid->palette().color(QPalette::Highlight) : background);
        const QImage &icon = m_grid->icon(cell);
        if (!icon.isNull())
            painter->drawImage(
                QRect(option.rect.topLeft() + QPoint(IconInset, IconInset), QSize(IconSide, IconSide)), icon);
    }

private:
    TIconGridView *m_grid;
};

} // namespace

TIconGridView::TIconGridView(QWidget *parent)
    : TzarnDrawGrid(parent)
{
    setObjectName(QStringLiteral("IconGrid"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : { horizontalHeader(), verticalHeader() }) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(TIconGridLayout::CellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setVerticalScrollMode(ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new IconCellPainter(this));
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
    setColumnCount(m_layout.columns);
    setRowCount(m_layout.rows);
    for (int column = 0; column < m_layout.columns; ++column)
        setColumnWidth(
            column, column == m_layout.columns - 1 ? m_layout.lastColumnWidth : int(TIconGridLayout::CellSize));
    makeCurrent(0);
    verticalScrollBar()->setValue(0);
}

void TIconGridView::makeCurrent(int cell)
{
    m_current = cell;
    if (m_layout.columns > 0)
        selectionModel()->setCurrentIndex(
            model()->index(cell / m_layout.columns, cell % m_layout.columns), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void TIconGridView::selectCell(int column, int row)
{
    if (column < 0 || column >= m_layout.columns || row < 0)
        return;
    const int cell = m_layout.cellIndex(column, row);
    if (cell < iconCount())
        makeCurrent(cell);
    emit cellClicked(cell);
}

void TIconGridView::resizeEvent(QResizeEvent *event)
{
    TzarnDrawGrid::resizeEvent(event);
    const int current = m_current;
    layOut();
    if (current < iconCount())
        makeCurrent(current);
}

// The cell under the pointer, also below the last row (a cell that cannot be selected).
void TIconGridView::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int column = std::min(at.x() / TIconGridLayout::CellSize, m_layout.columns - 1);
    const int row = verticalScrollBar()->value() + at.y() / TIconGridLayout::CellSize;
    selectCell(column, row);
}

// A held button does not drag the current cell along.
void TIconGridView::mouseMoveEvent(QMouseEvent *) { }

void TIconGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

// An arrow key moves to the next cell only when it holds an icon; the cell tried is reported either way.
QModelIndex TIconGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = TzarnDrawGrid::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || next == currentIndex())
        return currentIndex();
    selectCell(next.column(), next.row());
    return model()->index(m_current / m_layout.columns, m_current % m_layout.columns);
}
