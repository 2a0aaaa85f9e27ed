// TExSplitter: the splitter with a shrink button that collapses its neighbour panel and restores it.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>
#include <optional>

// Which side of the handle the neighbour panel lies on; it is the panel that collapses.
enum class TSplitterAlign { alLeft, alRight, alTop, alBottom };

class TExSplitterHandle;

// Two panels with a handle between them. The neighbour is the first panel for a left or top splitter and
// the last for a right or bottom one. A click on the button at the far end of the handle collapses the
// neighbour to CollapsedSize pixels; a second click gives it back its former size. While collapsed the
// handle cannot be dragged; a drag that really changes the neighbour's size leaves the collapsed state.
class TExSplitter : public QSplitter
{
    Q_OBJECT

public:
    static constexpr int DefaultHandleWidth = 6;
    // A press this close outside the button still counts as on it.
    static constexpr int ButtonSlack = 2;

    explicit TExSplitter(TSplitterAlign align, QWidget *parent = nullptr);

    TSplitterAlign Align() const { return m_align; }
    int CollapsedSize() const { return m_collapsedSize; }
    void setCollapsedSize(int size) { m_collapsedSize = size; }
    bool ShrinkButton() const { return m_shrinkButton; }
    void setShrinkButton(bool on);
    bool Shrunk() const { return m_shrunk; }
    void SetShrunk(bool shrunk);
    // A remembered state: the neighbour takes the size (none when 0 or less), then collapses when shrunk, so that a
    // click on the button gives it that size back.
    void restore(bool shrunk, int size);

    QWidget *neighbour() const;
    // The neighbour's width (left and right splitters) or height, 0 without one.
    int neighbourSize() const;
    TExSplitterHandle *splitterHandle() const;
    // The button's rectangle in the handle; empty without a handle.
    QRect ButtonRect() const;
    // The arrow points where the neighbour would go: towards it while open, away from it while collapsed.
    Qt::ArrowType arrowDirection() const;

signals:
    // OnMoved: after every collapse or restore.
    void moved();

protected:
    QSplitterHandle *createHandle() override;

private:
    friend class TExSplitterHandle;
    int neighbourIndex() const;
    void setNeighbourSize(int size);
    bool sideways() const { return m_align == TSplitterAlign::alLeft || m_align == TSplitterAlign::alRight; }

    TSplitterAlign m_align;
    int m_collapsedSize = 1;
    bool m_shrinkButton = true;
    bool m_shrunk = false;
    int m_sizeBeforeCollapse = 0;
    int m_minimumBeforeCollapse = 0;
};

// The handle between the panels: it paints the shrink button, takes clicks on it and starts drags elsewhere.
class TExSplitterHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    TExSplitterHandle(Qt::Orientation orientation, TExSplitter *splitter);

    // ButtonRect for a handle of this size: 20 % of its length at its far end, inset by one pixel.
    static QRect buttonRectFor(QSize handleSize, bool sideways);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TExSplitter *owner() const { return static_cast<TExSplitter *>(splitter()); }
    bool onButton(QPoint at) const;
    void paintButton(QPainter &painter) const;
    void paintArrowsAcross(QPainter &painter, const QRect &r) const;
    void paintArrowsAlong(QPainter &painter, const QRect &r) const;

    std::optional<QCursor> m_cursorBeforeButton;
    int m_sizeAtDragStart = 0;
    bool m_dragging = false;
};
