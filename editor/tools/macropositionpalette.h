// TMacroPositionPalette: the 3 x 3 palette of "Position of Macro Info Window": where the macro status window goes.
#pragma once

#include <QWidget>

// One cell per row and column of the desktop; a click (or Enter on the hot cell) chooses the cell's position
// code row x 10 + column. The hot cell is the one under the mouse pointer or reached with the arrow keys.
class TMacroPositionPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int CellWidth = 22;
    static constexpr int CellHeight = 16;
    static constexpr int CellGap = 2;

    explicit TMacroPositionPalette(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The hint of the cell with that position code, e.g. "Bottom Center of Desktop".
    static QString cellHint(int code);
    int hotCell() const { return m_hotCell; }
    QRect cellRect(int code) const;

signals:
    void positionChosen(int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int cellAt(const QPoint &point) const;
    void setHotCell(int code);

    int m_hotCell = -1;
};
