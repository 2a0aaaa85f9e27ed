// How blocks are stored in a drawing stream: their published properties in declaration order, and their children.
#include "block.h"

#include "pagecontent/drawing/bitmapdata.h"
#include "pagecontent/drawing/enumproperty.h"
#include "pagecontent/drawing/root.h"
#include "platform/io/cp1252.h"
#include "platform/memory/prefetch.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

namespace drawing {

namespace {
// Turns a block into stream properties and back. On reading, readProperty takes one property at a
// time, hands fill, stroke and point data to helpers, and answers false for a name it does not
// know. On writing, writeProperties puts out the same names in a fixed order and leaves out zero
// doubles and empty texts. Links between points are only kept as text while reading, and flags on
// the block record what the stream brought. Child blocks are taken in by adoptChild and listed for
// the writer by streamChildren.
const QString kFillPrefix = QStringLiteral("Fill.");
const QString kStrokePrefix = QStringLiteral("Stroke.");
const QString kConnectMember = QStringLiteral("psConnect");
// A connector point's style set, made once rather than for every point written.
const QStringList kConnectStyle { kConnectMember };

template <typename Enum> Enum readEnum(PropertyReader &property)
{
    // When no enum value can be read, the one numbered 0 is used, so the order of an enum's
    // members matters here.
    return readEnumProperty<Enum>(property).value_or(Enum(0));
}

uint32_t readColour(PropertyReader &property)
{
    // Colours are unsigned in memory but signed 32-bit integers in the stream. 0xFF000000 is
    // stored as -16777216, and the cast brings back the same bits.
    return uint32_t(property.toInt32());
}

void writeDoubleIfSet(PropertyWriter &writer, const QString &name, double value)
{
    // A zero is left out, so a reader keeps the value the new object started with. The comparison
    // is exact: even 0.0001 is written.
    if (value != 0)
        writer.writeDouble(name, value);
}

void writeTextIfSet(PropertyWriter &writer, const QString &name, const QString &text)
{
    if (!text.isEmpty())
        writer.writeText(name, text);
}

bool readFillProperty(FillStyle &fill, PropertyReader &property)
{
    // A name must match in full, prefix included. The final else reports an unknown one to the
    // caller and leaves the fill untouched.
    if (property.is(u"Fill.Color"))
        fill.color = readColour(property);
    else if (property.is(u"Fill.Style"))
        fill.style = readEnum<FillStyleType>(property);
    else if (property.is(u"Fill.Pattern"))
        fill.pattern = readEnum<FillPatternType>(property);
    else if (property.is(u"Fill.PatternColor"))
        fill.patternColor = readColour(property);
    else if (property.is(u"Fill.GradientColor"))
        fill.gradientColor = readColour(property);
    else if (property.is(u"Fill.GradientAngle"))
        fill.gradientAngle = property.toDouble();
    else if (property.is(u"Fill.Texture.Data")) {
        // The bytes are decoded at once, and the fill receives an image rather than raw data. If
        // fetching the bytes has already failed, that first error is kept and the bitmap message
        // does not replace it.
        const std::optional<QImage> texture = BitmapData::fromBmp(property.countedBinaryBytes());
        if (!property.failed() && !texture)
            property.fail(QStringLiteral("the texture is no readable bitmap"));
        else if (texture)
            fill.setTexture(*texture);
    } else if (property.is(u"Fill.TextureWrapStyle"))
        fill.textureWrapStyle = readEnum<TextureWrapModeType>(property);
    else if (property.is(u"Fill.TextureScaleX"))
        fill.textureScaleX = property.toDouble();
    else if (property.is(u"Fill.TextureScaleY"))
        fill.textureScaleY = property.toDouble();
    else if (property.is(u"Fill.TextureOffsetX"))
        fill.textureOffsetX = property.toDouble();
    else if (property.is(u"Fill.TextureOffsetY"))
        fill.textureOffsetY = property.toDouble();
    else if (property.is(u"Fill.TextureShearX"))
        fill.textureShearX = property.toDouble();
    else if (property.is(u"Fill.TextureShearY"))
        fill.textureShearY = property.toDouble();
    else
        return false;
    return true;
}

void writeFill(PropertyWriter &writer, const FillStyle &fill)
{
    // Colours are cast to signed integers, the counterpart of readColour. Names written here have
    // to stay equal to those compared in readFillProperty, or the value is no longer recognised
    // when read.
    writer.writeInteger(QStringLiteral("Fill.Color"), int32_t(fill.color));
    writer.writeIdent(QStringLiteral("Fill.Style"), enumName(fill.style));
    writer.writeIdent(QStringLiteral("Fill.Pattern"), enumName(fill.pattern));
    writer.writeInteger(QStringLiteral("Fill.PatternColor"), int32_t(fill.patternColor));
    writer.writeInteger(QStringLiteral("Fill.GradientColor"), int32_t(fill.gradientColor));
    writeDoubleIfSet(writer, QStringLiteral("Fill.GradientAngle"), fill.gradientAngle);
    if (!fill.texture().isNull())
        writer.writeCountedBinary(QStringLiteral("Fill.Texture.Data"), BitmapData::toBmp(fill.texture()));
    writer.writeIdent(QStringLiteral("Fill.TextureWrapStyle"), enumName(fill.textureWrapStyle));
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureScaleX"), fill.textureScaleX);
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureScaleY"), fill.textureScaleY);
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureOffsetX"), fill.textureOffsetX);
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureOffsetY"), fill.textureOffsetY);
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureShearX"), fill.textureShearX);
    writeDoubleIfSet(writer, QStringLiteral("Fill.TextureShearY"), fill.textureShearY);
}

bool readStrokeProperty(StrokeStyle &stroke, PropertyReader &property)
{
    // Both caps are plain integers here, while the pattern is stored by its enum name. A new
    // stroke property needs a branch here and a matching line in writeStroke.
    if (property.is(u"Stroke.Clear"))
        stroke.clear = property.toBool();
    else if (property.is(u"Stroke.Cap"))
        stroke.cap = property.toInt32();
    else if (property.is(u"Stroke.CapEnd"))
        stroke.capEnd = property.toInt32();
    else if (property.is(u"Stroke.Color"))
        stroke.color = readColour(property);
    else if (property.is(u"Stroke.Pattern"))
        stroke.pattern = readEnum<LinePatternType>(property);
    else if (property.is(u"Stroke.Width"))
        stroke.width = property.toDouble();
    else
        return false;
    return true;
}

void writeStroke(PropertyWriter &writer, const StrokeStyle &stroke)
{
    // These properties are written even at their defaults; only the width can be left out, when it
    // is 0.
    writer.writeBool(QStringLiteral("Stroke.Clear"), stroke.clear);
    writer.writeInteger(QStringLiteral("Stroke.Cap"), stroke.cap);
    writer.writeInteger(QStringLiteral("Stroke.CapEnd"), stroke.capEnd);
    writer.writeInteger(QStringLiteral("Stroke.Color"), int32_t(stroke.color));
    writer.writeIdent(QStringLiteral("Stroke.Pattern"), enumName(stroke.pattern));
    writeDoubleIfSet(writer, QStringLiteral("Stroke.Width"), stroke.width);
}

// Whether the style set holds psConnect, its only member; read from the stored bytes, as most points have one.
bool readPointStyle(PropertyReader &property)
{
    bool connect = false;
    // nextSetMember moves this cursor on with each call, and an empty member marks the end of the
    // set. An empty set therefore gives false without entering the loop.
    qsizetype cursor = 0;
    for (QByteArrayView member = property.nextSetMember(cursor); !member.isEmpty();
         member = property.nextSetMember(cursor)) {
        // The length is compared as well, because a prefix test alone would accept a longer name:
        // psConnectX has 10 characters against the 9 of psConnect.
        if (member.size() != kConnectMember.size() || !PropertyReader::startsWithName(member, kConnectMember))
            property.fail(QStringLiteral("\"%1\" is no point style").arg(Cp1252::decode(member)));
        connect = true;
    }
    return connect;
}

bool readPointProperty(BlockPoint &point, PropertyReader &property)
{
    // The two link texts are only stored by their setters. A centre point may come later in the
    // same collection than the point that names it, so it cannot be looked up yet.
    if (property.is(u"X"))
        point.x = property.toDouble();
    else if (property.is(u"Y"))
        point.y = property.toDouble();
    else if (property.is(u"Name"))
        point.name = property.toText();
    else if (property.is(u"Align"))
        point.align = readEnum<PointAlign>(property);
    else if (property.is(u"Kind"))
        point.kind = readEnum<PointKind>(property);
    else if (property.is(u"Style"))
        point.connect = readPointStyle(property);
    else if (property.is(u"MoveStyle"))
        point.moveStyle = readEnum<MoveStyle>(property);
    else if (property.is(u"Enabled"))
        point.enabled = property.toBool();
    else if (property.is(u"CenterPointName"))
        point.setCenterPointName(property.toText());
    else if (property.is(u"ConnectedPointsList"))
        point.setConnectedPointsList(property.toText());
    else
        return false;
    return true;
}

// Blocks and their points live apart on the heap, their names elsewhere again: their memory is fetched ahead of
// its writing, which would otherwise stall a big drawing's save on one cache miss after another. Points are
// fetched a few points ahead, their names (found through the points) when the points have had time to arrive.
constexpr int kPointsFetchedAhead = 6;
// Must stay below kPointsFetchedAhead: finding a name's address reads the point itself, which
// should have been fetched some steps earlier.
constexpr int kNamesFetchedAhead = 3;

void prefetchPoint(const BlockPoints &points, int index)
{
    // Running past the end is normal here. With 20 points, writing point 14 asks for point 20, and
    // at() would throw without this check.
    if (index < points.count())
        prefetchBytes(points.at(index), sizeof(BlockPoint));
}

void prefetchPointName(const BlockPoints &points, int index)
{
    // The same bound applies, and here the point is also dereferenced to find where its characters
    // lie.
    if (index < points.count())
        __builtin_prefetch(points.at(index)->name.constData());
}

void writePoint(PropertyWriter &writer, const BlockPoint &point)
{
    // Coordinates of 0 are left out, which matches the 0 that a new point starts with.
    writeDoubleIfSet(writer, QStringLiteral("X"), point.x);
    writeDoubleIfSet(writer, QStringLiteral("Y"), point.y);
    writeTextIfSet(writer, QStringLiteral("Name"), point.name);
    writer.writeIdent(QStringLiteral("Align"), enumName(point.align));
    writer.writeIdent(QStringLiteral("Kind"), enumName(point.kind));
    // The set is written even when empty, so a point that is no connector has a Style too.
    writer.writeSet(QStringLiteral("Style"), point.connect ? kConnectStyle : QStringList());
    writer.writeIdent(QStringLiteral("MoveStyle"), enumName(point.moveStyle));
    writer.writeBool(QStringLiteral("Enabled"), point.enabled);
    // Links are written from the live pointers, not from the stored texts, so a centre point
    // renamed since reading is saved under its present name.
    if (point.centerPoint)
        writeTextIfSet(writer, QStringLiteral("CenterPointName"), point.centerPointName());
    if (!point.attachedPoints.isEmpty())
        writeTextIfSet(writer, QStringLiteral("ConnectedPointsList"), point.connectedPointsList());
}
} // namespace

bool Block::readProperty(PropertyReader &property)
{
    // Prefixed names are settled here for good: an unknown name starting with "Fill." returns
    // false without being tried against the block's own properties.
    if (property.hasPrefix(kFillPrefix))
        return readFillProperty(m_fill, property);
    if (property.hasPrefix(kStrokePrefix))
        return readStrokeProperty(m_stroke, property);
    if (property.is(u"Tag"))
        m_tag = property.toInt32();
    else if (property.is(u"Align"))
        m_align = readEnum<BlockAlign>(property);
    else if (property.is(u"Hyperlink"))
        m_hyperlink = property.toText();
    else if (property.is(u"BlockName")) {
        // The flag tells a name that came from the stream from one the block had before, even if
        // the text read is empty.
        m_blockName = property.toText();
        m_blockNameRead = true;
    } else if (property.is(u"Grouped"))
        m_grouped = property.toBool();
    else if (property.is(u"Locked"))
        m_locked = property.toBool();
    else if (property.is(u"Points"))
        readPoints(property);
    else if (property.is(u"Angle"))
        setAngle(property.toDouble());
    else if (property.is(u"Left"))
        setLeft(property.toDouble());
    else if (property.is(u"Top"))
        setTop(property.toDouble());
    else if (property.is(u"Width"))
        setWidth(property.toDouble());
    else if (property.is(u"Height"))
        setHeight(property.toDouble());
    else if (property.is(u"Data"))
        m_data = uint32_t(property.toInt32());
    else
        return false;
    return true;
}

void Block::readPoints(PropertyReader &property)
{
    // An empty collection keeps the points the constructor made.
    if (!property.hasItem(0))
        return;
    // This destroys the points made so far and frees their slabs, so a pointer to one of them must
    // not be used afterwards.
    m_points.clear();
    m_pointsRead = true;
    // The pointer stays good while more points are added, as slabs never move the points they
    // hold.
    const BlockPoint *centre = nullptr;
    // The number of items is not known beforehand: the loop asks for each in turn and stops after
    // the first one that fails.
    for (qsizetype index = 0; property.hasItem(index) && !property.failed(); ++index) {
        // Points read nearly always bring their names: an automatic one is made only for a point without.
        BlockPoint *point = m_points.addNamedLater();
        // Set as soon as the item's properties include a Name, and kept through those that follow
        // it.
        bool named = false;
        property.readItem(index, [point, &named](PropertyReader &item) {
            named = named || item.is(u"Name");
            return readPointProperty(*point, item);
        });
        if (!named)
            point->nameAutomatically();
        // The kind is known only once the whole item has been read. If several points have this
        // kind, the last one decides the rotation centre.
        if (point->kind == pkRotateCenter)
            centre = point;
        // One flag serves the whole block and stays set once a single point has brought a link
        // text.
        m_pointLinksRead = m_pointLinksRead || point->hasStoredLinks();
    }
    // Taken while the points are at hand: a big drawing's points are long out of the cache once it is all read.
    if (centre)
        m_rotationCenter = centre->position();
}

void Block::writeProperties(PropertyWriter &writer) const
{
    // The fetches in this method are hints to the processor and do not change what is written.
    // They come first so that the memory can arrive while the earlier properties go out.
    prefetchBytes(this, sizeof(Block));
    __builtin_prefetch(m_blockName.constData());
    if (!m_points.isEmpty())
        __builtin_prefetch(std::to_address(m_points.begin()));
    if (m_tag != 0)
        writer.writeInteger(QStringLiteral("Tag"), m_tag);
    writer.writeIdent(QStringLiteral("Align"), enumName(m_align));
    writeTextIfSet(writer, QStringLiteral("Hyperlink"), m_hyperlink);
    writeTextIfSet(writer, QStringLiteral("BlockName"), m_blockName);
    writer.writeBool(QStringLiteral("Grouped"), m_grouped);
    writer.writeBool(QStringLiteral("Locked"), m_locked);
    // Points 0 to 5 are requested before the fill is written and names 0 to 2 after it, which
    // gives the points time to arrive before they are read for their names.
    for (int index = 0; index < kPointsFetchedAhead; ++index)
        prefetchPoint(m_points, index);
    writeFill(writer, m_fill);
    for (int index = 0; index < kNamesFetchedAhead; ++index)
        prefetchPointName(m_points, index);
    writeStroke(writer, m_stroke);
    writer.writeCollection(QStringLiteral("Points"), m_points.count(), [this](qsizetype index, PropertyWriter &item) {
        // Carries on where the two loops above stopped: writing point 0 requests point 6 and the
        // name of point 3, so none is skipped or requested twice.
        prefetchPoint(m_points, int(index) + kPointsFetchedAhead);
        prefetchPointName(m_points, int(index) + kNamesFetchedAhead);
        writePoint(item, *m_points.at(int(index)));
    });
    // Position and size follow the points, so a reader handling properties in this order has the
    // points before it calls the geometry setters.
    writeDoubleIfSet(writer, QStringLiteral("Angle"), m_angle);
    writeDoubleIfSet(writer, QStringLiteral("Left"), m_left);
    writeDoubleIfSet(writer, QStringLiteral("Top"), m_top);
    writeDoubleIfSet(writer, QStringLiteral("Width"), m_width);
    writeDoubleIfSet(writer, QStringLiteral("Height"), m_height);
    writer.writeInteger(QStringLiteral("Data"), int32_t(m_data));
}

StreamStatus Block::adoptChild(std::unique_ptr<StreamObject> child)
{
    auto *block = dynamic_cast<Block *>(child.get());
    // The cast has only looked at the child, so ownership is still intact and can pass to the base
    // class, which decides about objects that are not blocks.
    if (!block)
        return StreamObject::adoptChild(std::move(child));
    // The unique_ptr has to let go, or it would delete the block on return while this block still
    // lists it as a child.
    child.release();
    addChild(block);
    return streamSuccess();
}

std::vector<const StreamObject *> Block::streamChildren() const
{
    // The pointers are borrowed: the children stay owned by this block, and the list holds only
    // until they change. Their order is that of m_children.
    std::vector<const StreamObject *> children;
    for (const auto &child : m_children)
        children.push_back(child.get());
    return children;
}

} // namespace drawing
