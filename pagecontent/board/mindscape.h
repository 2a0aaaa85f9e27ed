// TMindscape: the notebook board's widget, a thin view on its model with two range bars for scrolling.
#pragma once

#include "pagecontent/board/mindscapemodel.h"

#include <QImage>
#include <QWidget>

class TRangeBar;
struct BoardExportResult;

// Paints the model through a back buffer, scrolls with its own range bars, and hands the mouse to the model in
// board points. It has no keyboard handling: the window adds that through the key events.
class TMindscape : public QWidget
{
    Q_OBJECT

public:
    // Thickness of the two bars.
    static constexpr int BarThickness = 16;

    explicit TMindscape(QWidget *parent = nullptr);

    MindscapeModel &board() { return *m_board; }
    const MindscapeModel &board() const { return *m_board; }
    TRangeBar *horizontalBar() const { return m_horizontalBar; }
    TRangeBar *verticalBar() const { return m_verticalBar; }

    TmmObjectBase *AddCell(int x, int y);
    void Clear();
    void ArrangeCells();
    // Repaint, recompute the extent and set the bars to it.
    void UpdateView();
    void UpdateScrollBars();
    // Moves both bars to a board point (each within its range) and repaints.
    void ScrollTo(QPoint offset);
    // Exports the whole board; shows the wait cursor meanwhile and returns to the origin of the board.
    BoardExportResult ExportCanvas(int kind, const QString &fileName);

    // A point of the widget as a board point (plus the scroll offset).
    QPoint boardPoint(QPoint viewPoint) const;

signals:
    void modified();
    void doubleClicked();
    void focusedCellChanged();
    // A bar moved the view.
    void scrolled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void syncView();
    void placeBars();
    void placeReaderBars();
    void setBar(TRangeBar &bar, int extent, int viewLength);
    void userScrolled();

    MindscapeModel *m_board;
    TRangeBar *m_horizontalBar;
    TRangeBar *m_verticalBar;
    bool m_updatingBars = false;
    QImage m_buffer;
};
