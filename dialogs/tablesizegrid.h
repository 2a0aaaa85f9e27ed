// TTableSizeGrid: a grid of cells on which the pointer marks the size of a new table.
#pragma once

#include <QSize>
#include <QWidget>

class TTableSizeGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Rows = 8;
    static constexpr int Columns = 10;
    static constexpr int CellSize = 18;

    explicit TTableSizeGrid(QWidget *parent = nullptr);

    // Rows x columns marked (width = columns); empty while the pointer is outside.
    QSize marked() const { return m_marked; }
    void mark(QSize size);
    QSize sizeHint() const override;

signals:
    void chosen(int rows, int columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize sizeAt(QPoint point) const;

    QSize m_marked;
};
