// A drawing block: construction, the tree, state, points, coordinate spaces and the notification bus.
#include "block.h"

#include "pagecontent/drawing/blockclasses.h"
#include "pagecontent/drawing/blocknames.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "platform/memory/prefetch.h"

#include <QPainter>
#include <QUuid>

namespace drawing {

namespace {
constexpr double kBlockStrokeWidth = 0.01;
constexpr double kInvalidateMarginPixels = 12;

struct DefaultPoint
{
    PointKind kind;
    const char *name;
    double x;
    double y;
};

// The grips every block starts with; the rotate corners take automatic names.
constexpr DefaultPoint kDefaultPoints[] = {
    { pkLeftTop, "lefttop", 0, 0 },
    { pkTop, "top", 0.5, 0 },
    { pkRightTop, "righttop", 1, 0 },
    { pkRight, "right", 1, 0.5 },
    { pkRightBottom, "rightbottom", 1, 1 },
    { pkBottom, "bottom", 0.5, 1 },
    { pkLeftBottom, "leftbottom", 0, 1 },
    { pkLeft, "left", 0, 0.5 },
    { pkRotateLeftTop, nullptr, 0, 0 },
    { pkRotateRightTop, nullptr, 1, 0 },
    { pkRotateRightBottom, nullptr, 1, 1 },
    { pkRotateLeftBottom, nullptr, 0, 1 },
    { pkRotateCenter, "rotatecenter", 0.5, 0.5 },
};

// The codes some block reacts to; the others only reach the host through the root.
bool reachesTheBlocks(BlockNotificationCode code)
{
    switch (code) {
    case bnDeselectOthers:
    case bnDemoteFocus:
    case bnConnectorHover:
    case bnConnect:
    case bnDisconnect:
    case bnFindFocused:
    case bnRubberBand:
    case bnDrawSelection:
    case bnMoveSelected:
    case bnFindByName:
    case bnResolveLinks:
    case bnCollectSelected:
        return true;
    default:
        return false;
    }
}

thread_local bool constructingForStream = false;

constexpr size_t kChildrenFetchedAhead = 3;

QString freshComponentName(const QString &className)
{
    return className + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}
} // namespace

Block::StreamConstruction::StreamConstruction()
    : m_outer(constructingForStream)
{
    constructingForStream = true;
}

Block::StreamConstruction::~StreamConstruction()
{
    constructingForStream = m_outer;
}

Block::Block()
    : Block(QStringLiteral("Block"), true, true)
{
}

Block::Block(const QString &className, bool withPoints, bool withText)
    : m_className(className)
    , m_points(this)
{
    m_madeForStream = constructingForStream;
    // A block made for a stream takes its component name from the stream, and its block name too when the
    // stream gives one (else it is issued once the block is read).
    if (!m_madeForStream) {
        m_name = freshComponentName(className);
        m_blockName = BlockNames::firstOf(m_name);
    }
    m_stroke.width = kBlockStrokeWidth;
    // The points of a block made for a stream come from the stream; should it give none, they are made once it
    // is read.
    if (withPoints && !m_madeForStream)
        addDefaultPoints();
    if (withText && !m_madeForStream)
        addInnerText();
    m_showSnapPoints = true;
    m_state |= kCanResize | kCanRotate;
    m_snapToGrid = false;
}

Block::~Block()
{
    // Children go first, so that their connector ends let go of this block's snap points while it still stands.
    // A big drawing's blocks are long out of the cache: a few are fetched ahead of the one that goes.
    for (size_t index = 0; index < m_children.size(); ++index) {
        if (index + kChildrenFetchedAhead < m_children.size())
            prefetchBytes(m_children[index + kChildrenFetchedAhead].get(), sizeof(Block));
        // The next block has arrived by now: its points are fetched in turn.
        if (index + 1 < m_children.size())
            m_children[index + 1]->m_points.prefetch();
        m_children[index].reset();
    }
    m_children.clear();
    m_points.clear();
}

void Block::addDefaultPoints()
{
    for (const DefaultPoint &point : kDefaultPoints)
        m_points.add(point.name ? QString::fromLatin1(point.name) : QString(), point.kind, point.x, point.y);
}

void Block::addInnerText()
{
    auto *text = new TextBlock;
    addChild(text);
    text->setText(QString());
    text->setGrouped(true);
    text->setLocked(true);
}

void Block::replaceAllPoints()
{
    m_points.clear();
}

void Block::addBoxSnapPoints()
{
    // A block made for a stream takes its points from the stream, or from a block made anew should it give none.
    if (m_madeForStream)
        return;
    m_points.add(QString(), pkSnapPoint, 0, 0.5);
    m_points.add(QString(), pkSnapPoint, 0.5, 0);
    m_points.add(QString(), pkSnapPoint, 1, 0.5);
    m_points.add(QString(), pkSnapPoint, 0.5, 1);
    addVertexSnapPoint();
}

void Block::addVertexSnapPoint()
{
    if (m_madeForStream)
        return;
    m_points.add(QString(), pkBlockSnapPoint, 0.5, 0.5);
}

// --- tree -------------------------------------------------------------------------------------------------

int Block::indexOfChild(const Block *block) const
{
    for (size_t index = 0; index < m_children.size(); ++index) {
        if (m_children[index].get() == block)
            return int(index);
    }
    return -1;
}

void Block::addChild(Block *block)
{
    if (!block)
        return;
    std::unique_ptr<Block> owned
        = block->m_parent ? block->m_parent->removeChild(block) : std::unique_ptr<Block>(block);
    if (hasState(kEditing))
        block->setState(block->state() | kEditing);
    // The blocks below one still being read took its values as they joined it: when its own values are the
    // parent's already, theirs are too, and a big drawing's blocks read on other threads are not visited again.
    const bool readWithOurValues
        = block->m_reading && block->m_snapToGrid == m_snapToGrid && block->m_editMode == m_editMode;
    if (!readWithOurValues) {
        block->setSnapToGrid(m_snapToGrid);
        block->setEditMode(m_editMode);
    }
    block->m_parent = this;
    m_children.push_back(std::move(owned));
}

std::unique_ptr<Block> Block::removeChild(Block *block)
{
    const int index = indexOfChild(block);
    if (index < 0)
        return nullptr;
    std::unique_ptr<Block> owned = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    owned->m_parent = nullptr;
    return owned;
}

void Block::bringToFront()
{
    if (!m_parent)
        return;
    beforeChange();
    Block *parent = m_parent;
    std::unique_ptr<Block> self = parent->removeChild(this);
    self->m_parent = parent;
    parent->m_children.push_back(std::move(self));
    invalidateBlock();
}

void Block::sendToBack()
{
    if (!m_parent)
        return;
    beforeChange();
    Block *parent = m_parent;
    std::unique_ptr<Block> self = parent->removeChild(this);
    self->m_parent = parent;
    parent->m_children.insert(parent->m_children.begin(), std::move(self));
    invalidateBlock();
}

Root *Block::rootOf() const
{
    const Block *top = this;
    while (top->m_parent)
        top = top->m_parent;
    return dynamic_cast<Root *>(const_cast<Block *>(top));
}

Block *Block::capturedBlock()
{
    for (const auto &child : m_children) {
        if (Block *found = child->capturedBlock())
            return found;
    }
    return hasState(kMouseDown) ? this : nullptr;
}

TextBlock *Block::innerTextBlock()
{
    if (!m_children.empty()) {
        if (auto *text = dynamic_cast<TextBlock *>(m_children.front().get()))
            return text;
    }
    return dynamic_cast<TextBlock *>(this);
}

QString Block::getText()
{
    TextBlock *text = innerTextBlock();
    return text ? text->text() : QString();
}

void Block::setText(const QString &value)
{
    if (TextBlock *text = innerTextBlock())
        text->setText(value);
}

// --- state ------------------------------------------------------------------------------------------------

void Block::setState(uint16_t state)
{
    m_state = state;
    const bool editing = state & kEditing;
    for (const auto &child : m_children)
        child->setState(editing ? (child->m_state | kEditing) : (child->m_state & ~kEditing));
}

void Block::setSnapToGrid(bool snap)
{
    m_snapToGrid = snap;
    for (const auto &child : m_children)
        child->setSnapToGrid(snap);
}

void Block::setShowSnapPoints(bool show)
{
    m_showSnapPoints = show;
    for (const auto &child : m_children)
        child->setShowSnapPoints(show);
}

// --- points -----------------------------------------------------------------------------------------------

BlockPoint *Block::findPoint(const QString &name) const
{
    for (const auto &point : m_points) {
        // Names equal but for case have the same length, so the length rules out most points at once; names are
        // mostly asked for as they are written, which a plain comparison finds fastest.
        if (point->name.size() == name.size()
            && (point->name == name || point->name.compare(name, Qt::CaseInsensitive) == 0))
            return point;
    }
    return nullptr;
}

double Block::pointX(const QString &name) const
{
    const BlockPoint *point = findPoint(name);
    return point ? point->x : 0;
}

double Block::pointY(const QString &name) const
{
    const BlockPoint *point = findPoint(name);
    return point ? point->y : 0;
}

QPointF Block::pointPosition(const QString &name) const
{
    return QPointF(pointX(name), pointY(name));
}

BlockPoint *Block::pointOfKind(PointKind kind) const
{
    BlockPoint *found = nullptr;
    for (const auto &point : m_points) {
        if (point->kind == kind)
            found = point;
    }
    return found;
}

// --- coordinate spaces ------------------------------------------------------------------------------------

QTransform Block::toParentTransform() const
{
    QTransform transform = QTransform::fromTranslate(m_left, m_top);
    if (m_angle != 0)
        transform.rotate(m_angle);
    return transform;
}

QTransform Block::toPageTransform() const
{
    if (!m_parent || dynamic_cast<const Root *>(m_parent))
        return toParentTransform();
    return toParentTransform() * m_parent->toPageTransform();
}

QPointF Block::parentToLocal(QPointF position) const
{
    return toParentTransform().inverted().map(position);
}

QPointF Block::localToParent(QPointF position) const
{
    return toParentTransform().map(position);
}

QPointF Block::pageToLocal(QPointF position) const
{
    return toPageTransform().inverted().map(position);
}

QPointF Block::localToPage(QPointF position) const
{
    return toPageTransform().map(position);
}

void Block::applyWorldTransform(QPainter &painter) const
{
    painter.setWorldTransform(toPageTransform() * painter.worldTransform());
}

// --- notifications ----------------------------------------------------------------------------------------

void Block::sendNotification(BlockNotification &notification)
{
    if (Root *root = rootOf())
        root->handleNotification(notification);
}

void Block::handleNotification(BlockNotification &notification)
{
    // Requests for the host pass no block; going through a tree of thousands for each would cost dear.
    if (!reachesTheBlocks(notification.code))
        return;
    const bool wasFound = notification.resultBlock != nullptr;
    handleTreeNotification(notification);
    if (notification.code == bnFindByName && !wasFound && notification.resultBlock == this)
        return;
    for (size_t index = 0; index < m_children.size(); ++index)
        m_children[index]->handleNotification(notification);
}

void Block::handleTreeNotification(BlockNotification &notification)
{
    switch (notification.code) {
    case bnDeselectOthers:
        if (!m_grouped && isFocusedOrSelected() && notification.sender != this) {
            m_state &= ~(kFocused | kSelected);
            invalidateBlock();
        }
        break;
    case bnDemoteFocus:
        if (!m_grouped && isFocused()) {
            m_state = (m_state & ~kFocused) | kSelected;
            invalidateBlock();
        }
        break;
    case bnConnectorHover:
        reactToConnectorHover(notification);
        break;
    case bnConnect:
        reactToConnect(notification);
        break;
    case bnDisconnect:
        reactToDisconnect(notification);
        break;
    case bnFindFocused:
        if (!m_grouped && isFocused() && !notification.resultBlock)
            notification.resultBlock = this;
        break;
    case bnRubberBand:
        reactToRubberBand(notification);
        break;
    case bnDrawSelection:
        if (!m_grouped && hasState(kSelected) && notification.graphics)
            drawSelection(*notification.graphics);
        break;
    case bnMoveSelected:
        if (hasState(kSelected))
            setBlockBounds(true, snapValue(m_left + notification.offset.x()),
                snapValue(m_top + notification.offset.y()), m_width, m_height, m_angle);
        break;
    case bnFindByName:
        if (!notification.resultBlock
            && (m_name.compare(notification.name, Qt::CaseInsensitive) == 0
                || m_blockName.compare(notification.name, Qt::CaseInsensitive) == 0))
            notification.resultBlock = this;
        break;
    case bnResolveLinks:
        // Only a few points of a drawing are linked: the others are not visited.
        if (m_pointLinksRead) {
            for (const auto &point : m_points)
                point->resolveLinks();
            m_pointLinksRead = false;
        }
        break;
    case bnCollectSelected:
        if (isFocusedOrSelected() && notification.list)
            notification.list->append(this);
        break;
    default:
        break;
    }
}

void Block::notifyTree(BlockNotificationCode code)
{
    BlockNotification notification(code, this);
    sendNotification(notification);
}

void Block::beforeChange()
{
    notifyTree(bnBeforeChange);
}

void Block::invalidateBlock()
{
    const double margin = std::max(m_stroke.width, kInvalidateMarginPixels * DrawingGlobals::pixelSize());
    invalidateRect(getPaintBounds().adjusted(-margin, -margin, margin, margin));
}

void Block::invalidateRect(const QRectF &box)
{
    BlockNotification notification(bnInvalidateRect, this);
    notification.box = box;
    sendNotification(notification);
}

void Block::setCursor(BlockCursor cursor)
{
    BlockNotification notification(bnSetCursor, this);
    notification.cursor = cursor;
    sendNotification(notification);
}

QPainter *Block::getGraphics()
{
    BlockNotification notification(bnGetGraphics, this);
    sendNotification(notification);
    return notification.resultGraphics;
}

Block *Block::focusedBlock()
{
    BlockNotification notification(bnFindFocused, this);
    sendNotification(notification);
    return notification.resultBlock;
}

Block *Block::findBlock(const QString &name)
{
    BlockNotification notification(bnFindByName, this);
    notification.name = name;
    sendNotification(notification);
    return notification.resultBlock;
}

QRectF Block::pointRect(BlockPoint *point)
{
    BlockNotification notification(bnPointRect, this);
    notification.block = this;
    notification.point = point;
    sendNotification(notification);
    if (notification.resultRect)
        return *notification.resultRect;
    const double margin = Root::kGripPixels * DrawingGlobals::pixelSize();
    return QRectF(point->x - margin, point->y - margin, 2 * margin, 2 * margin);
}

// --- copying and reading ----------------------------------------------------------------------------------

void Block::copyFrom(const Block &source)
{
    m_stroke = source.m_stroke;
    m_fill = source.m_fill;
    m_left = source.m_left;
    m_top = source.m_top;
    m_width = source.m_width;
    m_height = source.m_height;
    auto *ownText = m_children.empty() ? nullptr : dynamic_cast<TextBlock *>(m_children.front().get());
    auto *sourceText = source.m_children.empty() ? nullptr : dynamic_cast<TextBlock *>(source.m_children.front().get());
    if (ownText && sourceText)
        ownText->copyFrom(*sourceText);
    for (const auto &sourceChild : source.m_children) {
        if (dynamic_cast<const TextBlock *>(sourceChild.get()))
            continue;
        std::unique_ptr<Block> clone = BlockClasses::create(sourceChild->className());
        if (!clone)
            continue;
        Block *copy = clone.release();
        addChild(copy);
        copy->copyFrom(*sourceChild);
        copy->m_left = sourceChild->m_left;
        copy->m_top = sourceChild->m_top;
        copy->m_width = sourceChild->m_width;
        copy->m_height = sourceChild->m_height;
        copy->m_grouped = true;
    }
    copyPointsFrom(source);
}

void Block::copyPointsFrom(const Block &source)
{
    m_points.clear();
    for (const auto &sourcePoint : source.m_points)
        m_points.add()->copyValuesFrom(*sourcePoint);
    // Centre points name later points of the same block, so links are taken once every point is there.
    for (const auto &point : m_points)
        point->resolveLinks();
}

void Block::loaded()
{
    m_reading = false;
    // Points read from the stream gave the rotation centre as they were read.
    const bool pointsFromStream = m_pointsRead;
    if (m_madeForStream && !m_pointsRead) {
        if (const std::unique_ptr<Block> made = BlockClasses::create(m_className))
            copyPointsFrom(*made);
        m_pointsRead = true;
    }
    if (const BlockPoint *centre = pointsFromStream ? nullptr : pointOfKind(pkRotateCenter))
        m_rotationCenter = centre->position();
    if (m_madeForStream && !m_blockNameRead) {
        m_blockName = BlockNames::firstOf(freshComponentName(m_className));
        m_blockNameRead = true;
    }
    if (m_madeForStream || m_children.empty())
        return;
    auto *text = dynamic_cast<TextBlock *>(m_children.front().get());
    if (text && text->locked())
        removeChild(text);
}

} // namespace drawing
