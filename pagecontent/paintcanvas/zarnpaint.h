// TZarnPaint: the paint canvas widget, a thin view on a PaintCanvas with both scroll bars.
#pragma once

#include "pagecontent/paintcanvas/paintcanvas.h"
#include "ui/arrowbaraccess.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

class QPainter;
#include <functional>
#include <memory>

// Shows the canvas's picture at its scale and placement, hands it the mouse, and keeps the scroll bars to the
// picture's on-screen size. The canvas may be shared with a page object, so the page sees what was painted.
class TZarnPaint : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TZarnPaint(QWidget *parent = nullptr);
    TZarnPaint(std::shared_ptr<PaintCanvas> canvas, QWidget *parent);
    ~TZarnPaint() override;

    PaintCanvas &canvas() { return *m_canvas; }
    const PaintCanvas &canvas() const { return *m_canvas; }
    void UpdateScrollBars();
    // The look of the two range bars the view scrolls with: read from the horizontal bar, written to both.
    TArrowBarAccess ScrollBars();
    // A picture view keeps the middle of what it shows when it changes size (its range bars keep their centre).
    void setKeepsMiddle(bool keeps);

signals:
    void colorPicked();
    void paintChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a quick double click paints like any other press.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static void paintEdge(QPainter &painter, const QRect &placed);
    void paintSelection(QPainter &painter);
    void connectCanvas();
    void connectBarActions();
    void barAction(Qt::Orientation orientation, int action);
    void barMoved();
    void takeThemedBarStyle();
    int setBar(Qt::Orientation orientation, int onScreen, int page, int position);

    std::shared_ptr<PaintCanvas> m_canvas;
    std::function<void()> m_hostColorPicked;
    std::function<void()> m_hostPaintChange;
    bool m_updatingBars = false;
    bool m_keepsMiddle = false;
    // The bars whose line and page actions step the picture; the theme may put other bars in their place.
    QPointer<QScrollBar> m_actionBars[2];
};
