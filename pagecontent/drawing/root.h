// The top block of a drawing: holds the top-level blocks and the host callbacks, routes the mouse and inserts.
#pragma once

#include "pagecontent/drawing/block.h"

#include <QList>
#include <functional>

namespace drawing {

class BlockDocument;
class Image;
class TextBlock;

class Root : public Block
{
public:
    // Half the side of a point's grip area, in screen pixels.
    static constexpr double kGripPixels = 6;
    static constexpr int kClickPixels = 6;
    static constexpr double kFreehandStepPixels = 20;

    Root();
    ~Root() override;
    // Empties the host callbacks, so the host hears nothing more of this tree.
    void detachHost();

    BlockDocument *document() const { return m_document; }
    // The root's box is the paper; it is set directly, never through setBlockBounds.
    void setRootSize(double width, double height);
    void setDocument(BlockDocument *document) { m_document = document; }

    TBlockInsertMode insertMode() const { return m_insertMode; }
    void setInsertMode(TBlockInsertMode mode) { m_insertMode = mode; }
    // The class that bimInsertBlockClass makes.
    QString insertClass() const { return m_insertClass; }
    void setInsertClass(const QString &className) { m_insertClass = className; }

    bool rubberBandInProgress() const { return m_insertFlags & kRubberBandFlag; }
    bool insertInProgress() const { return m_insertFlags & kInsertFlag; }
    const QList<QPointF> &collectedPoints() const { return m_collected; }
    QPointF startPoint() const { return m_start; }
    QPointF currentPoint() const { return m_current; }
    Block *insertTemplate() const { return m_template; }

    void addChild(Block *block) override;
    void handleNotification(BlockNotification &notification) override;
    void loaded() override;
    // A big drawing's blocks are read on several threads: a block reads nothing of other blocks or of the page.
    bool readsChildrenApart() const override { return true; }
    void paint(QPainter &painter) override;
    // Page positions and the control pixel position of the event.
    void mouseDown(MouseButton button, ShiftState shift, double x, double y, QPoint pixel) override;
    void mouseMove(ShiftState shift, double x, double y, QPoint pixel) override;
    void mouseUp(MouseButton button, ShiftState shift, double x, double y, QPoint pixel) override;
    // The pointer has left the view: no grip stays lit.
    void mouseLeave();

    // Host callbacks; an empty one leaves only the tree's own reaction.
    std::function<void()> onInvalidate;
    std::function<void(double x1, double y1, double x2, double y2)> onInvalidateRect;
    std::function<void(BlockCursor cursor)> onSetCursor;
    std::function<QPainter *()> onGetGraphics;
    std::function<void(TextBlock *text)> onEditText;
    std::function<void(Image *image)> onEditImage;
    std::function<void(Block *focused)> onFocusChanged;
    std::function<void(Block *added)> onBlockAdded;
    std::function<void(QPainter *painter, int hot, Block *block, double x, double y, BlockPoint *point)> onDrawPoint;
    std::function<void(Block *block, QRectF &rect, BlockPoint *point)> onPointRect;
    std::function<void()> onBeforeChange;

private:
    static constexpr uint8_t kRubberBandFlag = 0x01;
    static constexpr uint8_t kInsertFlag = 0x02;

    void callHost(BlockNotification &notification);
    bool pressOnFocusedBlock(Block *focused, MouseButton button, ShiftState shift, double x, double y, QPoint pixel);
    bool isInGripOf(Block *block, double x, double y);
    void pressOnPaper(ShiftState shift, double x, double y);
    bool pressInVertexMode(ShiftState shift, QPointF press);
    void collectPress(QPointF press);
    void createVertexShape(const QString &className, int vertexCount);
    void finishVertexShape(Block *shape);
    void startInsert();
    void moveInsert(double x, double y);
    void releaseInsert(QPoint pixel);
    void releaseBox(const QString &className);
    void releaseLine();
    void releaseSpline();
    void releaseTemplate(bool empty);
    void releaseImage(bool empty);
    void growCollectedBox(QPointF point);
    void resetCollectedBox();
    QRectF bandBox() const;
    QRectF collectedBox() const;
    void repaintBand();
    void paintInsertPreview(QPainter &painter);
    void dropTemplate();
    void beforeChangeWithoutTemplate();

    BlockDocument *m_document = nullptr;
    TBlockInsertMode m_insertMode = bimSelect;
    QString m_insertClass = QStringLiteral("Rect");
    QPointF m_start;
    QPointF m_current;
    uint8_t m_insertFlags = 0;
    QList<QPointF> m_collected;
    double m_collectedMinX = 0, m_collectedMinY = 0, m_collectedMaxX = 0, m_collectedMaxY = 0;
    Block *m_template = nullptr;
    QPoint m_pressPixel;
    // A grip may be lit somewhere in the tree; the blocks are searched only then.
    bool m_gripsHot = false;
};

} // namespace drawing
