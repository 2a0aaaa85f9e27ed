// TIconGridView: the icon library's grid: one 22 x 22 cell per icon of the open folder, laid out to the width.
#pragma once

#include "dialogs/iconlib/icongridlayout.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <vector>

class TIconGridView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TIconGridView(QWidget *parent = nullptr);

    // The folder's icons, cell k showing icon k; a null picture keeps its cell empty.
    void setIcons(std::vector<QImage> icons);
    int iconCount() const { return int(m_icons.size()); }
    const TIconGridLayout &gridLayout() const { return m_layout; }
    // The current cell, counted row by row from 0.
    int currentCell() const { return m_current; }
    // Makes the cell current; only cells below the icon count can be selected.
    void selectCell(int column, int row);

signals:
    // A cell was clicked (also one that holds no icon and so cannot be selected).
    void cellClicked(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layOut();
    QRect cellRect(int column, int row) const;

    std::vector<QImage> m_icons;
    TIconGridLayout m_layout;
    int m_current = 0;
};
