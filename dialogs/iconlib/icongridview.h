// TIconGridView: the icon library's grid: one 22 x 22 cell per icon of the open folder, laid out to the width.
#pragma once

#include "dialogs/iconlib/icongridlayout.h"
#include "ui/zarndrawgrid.h"

#include <QImage>

#include <vector>

// A themed draw grid whose cells draw the folder's icons; only a cell that holds an icon can become the current
// cell, by a click or the arrow keys. The grid scrolls by rows.
class TIconGridView : public TzarnDrawGrid
{
    Q_OBJECT

public:
    explicit TIconGridView(QWidget *parent = nullptr);

    // The folder's icons, cell k showing icon k; a null picture keeps its cell empty.
    void setIcons(std::vector<QImage> icons);
    int iconCount() const { return int(m_icons.size()); }
    const QImage &icon(int cell) const { return m_icons[size_t(cell)]; }
    const TIconGridLayout &gridLayout() const { return m_layout; }
    // The current cell, counted row by row from 0.
    int currentCell() const { return m_current; }
    // Makes the cell current; only cells below the icon count can be selected.
    void selectCell(int column, int row);

signals:
    // A cell was clicked or moved to (also one that holds no icon and so cannot be selected).
    void cellClicked(int cell);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void layOut();
    void makeCurrent(int cell);

    std::vector<QImage> m_icons;
    TIconGridLayout m_layout;
    int m_current = 0;
};
