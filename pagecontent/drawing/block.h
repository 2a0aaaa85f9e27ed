// A drawing block: a node of the drawing tree with its points, fill, outline, box, rotation and children.
#pragma once

#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/blockpoints.h"
#include "pagecontent/drawing/drawingtypes.h"
#include "pagecontent/drawing/fillstyle.h"
#include "pagecontent/drawing/strokestyle.h"
#include "platform/streaming/streamobject.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <vector>

class QPainter;
class QPainterPath;

namespace drawing {

class Root;
class TextBlock;

class Block : public StreamObject
{
public:
    // State word bits.
    static constexpr uint16_t kFocused = 0x0001;
    static constexpr uint16_t kSelected = 0x0002;
    static constexpr uint16_t kMouseDown = 0x0004;
    static constexpr uint16_t kDragging = 0x0008;
    static constexpr uint16_t kEditing = 0x0020;
    static constexpr uint16_t kCanResize = 0x0040;
    static constexpr uint16_t kCanRotate = 0x0080;
    static constexpr uint16_t kCanEditSegments = 0x0100;
    // Edit modes.
    static constexpr int kEditResize = 0;
    static constexpr int kEditRotate = 1;
    static constexpr int kEditSegment = 2;

    // While one of these stands, new blocks are made to be read from a stream: they leave out the inner text
    // block, since the stream holds the one the block had.
    class StreamConstruction
    {
    public:
        StreamConstruction();
        ~StreamConstruction();
        StreamConstruction(const StreamConstruction &) = delete;
        StreamConstruction &operator=(const StreamConstruction &) = delete;

    private:
        bool m_outer;
    };

    // A plain block with the default points and an inner text block.
    Block();
    ~Block() override;
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    // The class name drawing files store for this kind.
    QString className() const { return m_className; }

    // Published values.
    BlockAlign align() const { return m_align; }
    void setAlign(BlockAlign align) { m_align = align; }
    QString hyperlink() const { return m_hyperlink; }
    void setHyperlink(const QString &link) { m_hyperlink = link; }
    QString blockName() const { return m_blockName; }
    void setBlockName(const QString &name) { m_blockName = name; }
    bool grouped() const { return m_grouped; }
    void setGrouped(bool grouped) { m_grouped = grouped; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    FillStyle &fill() { return m_fill; }
    const FillStyle &fill() const { return m_fill; }
    StrokeStyle &stroke() { return m_stroke; }
    const StrokeStyle &stroke() const { return m_stroke; }
    BlockPoints &points() { return m_points; }
    const BlockPoints &points() const { return m_points; }
    double angle() const { return m_angle; }
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // While a block is read from a stream these only store; otherwise they go through setBlockBounds.
    void setAngle(double angle);
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    uint32_t data() const { return m_data; }
    void setData(uint32_t data) { m_data = data; }

    // The component name: class name and 32 hexadecimal digits, unique per block.
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Stream storage: published properties in declaration order, children in list order.
    QString streamClassName() const override { return m_className; }
    QString componentName() const override { return m_name; }
    void setComponentName(const QString &name) override { m_name = name; }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    StreamStatus adoptChild(std::unique_ptr<StreamObject> child) override;
    std::vector<const StreamObject *> streamChildren() const override;

    // Tree.
    Block *parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    Block *child(int index) const { return m_children.at(size_t(index)).get(); }
    int indexOfChild(const Block *block) const;
    // Takes the block from its current parent (or, when it has none, takes ownership of it) and appends it.
    virtual void addChild(Block *block);
    // Takes the block out of the child list without freeing it.
    std::unique_ptr<Block> removeChild(Block *block);
    void bringToFront();
    void sendToBack();
    Root *rootOf() const;
    Block *capturedBlock();
    TextBlock *innerTextBlock();
    QString getText();
    void setText(const QString &text);

    // State.
    uint16_t state() const { return m_state; }
    void setState(uint16_t state);
    bool hasState(uint16_t bits) const { return (m_state & bits) != 0; }
    bool isFocused() const { return hasState(kFocused); }
    bool isFocusedOrSelected() const { return hasState(kFocused | kSelected); }
    bool snapToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool snap);
    bool showSnapPoints() const { return m_showSnapPoints; }
    void setShowSnapPoints(bool show);
    int editMode() const { return m_editMode; }
    void setEditMode(int mode);
    QPointF rotationCenter() const { return m_rotationCenter; }
    void setRotationCenter(QPointF centre) { m_rotationCenter = centre; }
    BlockPoint *capturedPoint() const { return m_capturedPoint; }
    bool isReading() const { return m_reading; }
    void setReading(bool reading) { m_reading = reading; }

    // Points.
    BlockPoint *findPoint(const QString &name) const;
    double pointX(const QString &name) const;
    double pointY(const QString &name) const;
    QPointF pointPosition(const QString &name) const;
    BlockPoint *pointOfKind(PointKind kind) const;

    // Coordinate spaces.
    QTransform toParentTransform() const;
    QTransform toPageTransform() const;
    QPointF parentToLocal(QPointF position) const;
    QPointF localToParent(QPointF position) const;
    QPointF pageToLocal(QPointF position) const;
    QPointF localToPage(QPointF position) const;
    void applyWorldTransform(QPainter &painter) const;

    // Notifications and host requests.
    void sendNotification(BlockNotification &notification);
    virtual void handleNotification(BlockNotification &notification);
    void beforeChange();
    void invalidateBlock();
    void invalidateRect(const QRectF &box);
    void setCursor(BlockCursor cursor);
    QPainter *getGraphics();
    Block *focusedBlock();
    Block *findBlock(const QString &name);

    // Geometry.
    QRectF getBoundsRect() const;
    void setBoundsRect(const QRectF &box);
    QRectF getRotatedBounds() const;
    // The block with everything in it, each block's box grown by the larger of its outline width and
    // kTreeBoundsMargin units.
    QRectF getTreeBounds() const;
    static constexpr double kTreeBoundsMargin = 7;
    virtual QRectF getPaintBounds() const;
    void setBlockBounds(bool repaint, double left, double top, double width, double height, double angle);
    virtual void movePoint(BlockPoint *point, double x, double y);
    double snapValue(double value) const;
    // The angle of p - centre in degrees, 0 to 360, growing clockwise on screen.
    static double pointAngle(QPointF p, QPointF centre);
    void fitToPoints();
    void scaleChildren(double width, double height);
    void updateConnections(bool follow);
    void flipHorizontal();
    void flipVertical();
    Block *groupSelected();
    bool canUngroup() const;
    void ungroup();
    void convertUnits(UnitType from, UnitType to);

    // Painting, hit testing and the mouse.
    virtual void paint(QPainter &painter);
    void drawSelection(QPainter &painter);
    virtual void draw(QPainter &painter);
    virtual bool hitTest(double x, double y);
    BlockPoint *pointAt(double x, double y);
    BlockPoint *gripAt(double x, double y);
    Block *blockAt(double x, double y);
    virtual void mouseDown(MouseButton button, ShiftState shift, double x, double y, QPoint pixel);
    virtual void mouseMove(ShiftState shift, double x, double y, QPoint pixel);
    virtual void mouseUp(MouseButton button, ShiftState shift, double x, double y, QPoint pixel);
    // Hover: whether a grip of this block is lit, and every lit grip of this block and of the blocks inside it,
    // except those of the kept block, put out.
    bool hasHotGrip() const;
    void coolGrips(const Block *kept);

    // Copies look, box, children and points of another block (not its name, rotation or links).
    virtual void copyFrom(const Block &source);
    // After reading: drops the text block the constructor made in favour of the one read.
    void loaded() override;

    // The grip area of a point: the point +- 6 pixels, as the host may adjust it.
    QRectF pointRect(BlockPoint *point);

protected:
    // The constructor of every kind: class name, whether the default points and an inner text are made.
    Block(const QString &className, bool withPoints, bool withText);
    virtual bool isLineKind() const { return false; }
    // The paint bounds of this block and its children; kinds add to it.
    // Stores position and size as they are (the root's paper size, values read from a stream).
    void storeBox(double left, double top, double width, double height);
    void replaceAllPoints();
    // The snap points the kinds add: four side middles and the whole-block point, or the whole-block point alone.
    void addBoxSnapPoints();
    void addVertexSnapPoint();
    void paintSnapMarkers(QPainter &painter);
    // Fills the path with the block's brush for the given box, then outlines it with its pen.
    void fillAndOutline(QPainter &painter, const QPainterPath &path, const QRectF &brushBox);
    void paintChildren(QPainter &painter);
    void notifyTree(BlockNotificationCode code);

private:
    void addDefaultPoints();
    // The source's points in place of this block's own, their links taken among the copies.
    void copyPointsFrom(const Block &source);
    void readPoints(PropertyReader &property);
    void addInnerText();
    void moveRotatePoint(BlockPoint *point, double x, double y);
    void moveFreePoint(BlockPoint *point, double x, double y);
    void moveTurningEnd(BlockPoint *point, double x, double y);
    void moveResizeGrip(BlockPoint *point, double x, double y);
    void moveByStyle(BlockPoint *point, double x, double y);
    void updateSnapPointConnections(BlockPoint *snapPoint, bool follow);
    void flip(bool horizontal);
    void collectForGroup(Block *block, std::vector<Block *> &taken);
    void handleTreeNotification(BlockNotification &notification);
    void reactToConnectorHover(BlockNotification &notification);
    void reactToConnect(BlockNotification &notification);
    void reactToDisconnect(BlockNotification &notification);
    void reactToRubberBand(BlockNotification &notification);
    BlockPoint *snapPointUnder(BlockPoint *connector);
    bool clearHighlights();
    void hoverGrip(BlockPoint *grip);
    void coolHotPoints();
    void sendHoverPoint(BlockPoint *point);

    QString m_className;
    QString m_name;
    BlockAlign m_align = salScale;
    QString m_hyperlink;
    QString m_blockName;
    bool m_grouped = false;
    bool m_locked = false;
    FillStyle m_fill;
    StrokeStyle m_stroke;
    BlockPoints m_points;
    double m_angle = 0;
    double m_left = 0;
    double m_top = 0;
    double m_width = 1.0;
    double m_height = 1.0;
    uint32_t m_data = 0;
    int m_tag = 0;

    Block *m_parent = nullptr;
    std::vector<std::unique_ptr<Block>> m_children;
    uint16_t m_state = 0;
    QPointF m_rotationCenter { 0.5, 0.5 };
    BlockPoint *m_capturedPoint = nullptr;
    QPointF m_mouseDownPosition;
    bool m_snapToGrid = false;
    bool m_showSnapPoints = true;
    int m_editMode = kEditResize;
    bool m_reading = false;
    // Made for a stream: it has no inner text block of its own to drop once the stream's is read.
    bool m_madeForStream = false;
    bool m_blockNameRead = false;
    bool m_pointsRead = false;
    bool m_pointLinksRead = false; // points read with links to resolve once the whole drawing is read
};

} // namespace drawing
