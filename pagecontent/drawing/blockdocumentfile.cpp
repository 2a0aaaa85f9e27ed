// How a drawing is stored: the document's own properties, and loading, saving and inserting drawing files.
#include "blockdocument.h"

#include "pagecontent/drawing/blockclasses.h"
#include "pagecontent/drawing/enumproperty.h"
#include "pagecontent/drawing/root.h"
#include "platform/streaming/classregistry.h"
#include "platform/streaming/componentreader.h"
#include "platform/streaming/componenttext.h"
#include "platform/streaming/componentwriter.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

#include <QFile>
#include <QSaveFile>

namespace drawing {

namespace {
// Shared by the writer and readProperty, so both sides build and test the same names.
const QString kPaperPrefix = QStringLiteral("Paper.");

// The classes a drawing stream may name; a block read from a stream stores its box as it comes.
const ClassRegistry &drawingClasses()
{
    // Filled once from the block registry, so the two lists cannot drift apart. Each factory
    // captures its name by value, because it is called long after the loop variable is gone.
    static const ClassRegistry registry = [] {
        ClassRegistry classes;
        for (const QString &name : BlockClasses::names()) {
            classes.registerClass(name, [name](StreamObject *) -> std::unique_ptr<StreamObject> {
                const Block::StreamConstruction forStream;
                std::unique_ptr<Block> block = BlockClasses::create(name);
                // While reading is on, setters such as setLeft and setWidth store straight into
                // their fields. Otherwise they would go through setBlockBounds, which does nothing
                // for a block without a parent, and the values would be lost.
                block->setReading(true);
                return block;
            });
        }
        return classes;
    }();
    return registry;
}

StreamResult<QByteArray> readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return StreamError {
            QStringLiteral("The file \"%1\" cannot be opened: %2.").arg(fileName, file.errorString())
        };
    return file.readAll();
}

// Copies of a file's top-level blocks keep their place on the page: their angle and link go with them.
void keepPlacement(Block &copy, const Block &source)
{
    // Reading mode makes setAngle store the bare number. Outside it the angle would go through
    // setBlockBounds, which shifts left and top to hold the rotation centre and would move the
    // copy away from its place.
    copy.setReading(true);
    copy.setAngle(source.angle());
    copy.setReading(false);
    copy.setRotationCenter(source.rotationCenter());
    copy.setHyperlink(source.hyperlink());
    // Text blocks are passed over on both sides and the remaining children are paired by order.
    // With source children Rect, TextBlock, Line and copied children TextBlock, Rect, Line, Rect
    // still meets Rect and Line meets Line.
    int copyIndex = 0;
    for (int index = 0; index < source.childCount(); ++index) {
        const Block *sourceChild = source.child(index);
        if (sourceChild->className() == QLatin1String("TextBlock"))
            continue;
        while (copyIndex < copy.childCount() && copy.child(copyIndex)->className() == QLatin1String("TextBlock"))
            ++copyIndex;
        // Source children beyond the last copied one have no partner and are ignored.
        if (copyIndex < copy.childCount())
            keepPlacement(*copy.child(copyIndex++), *sourceChild);
    }
}
} // namespace

// Returns false for a name it does not know, which a strict read turns into an error.
bool BlockDocument::readProperty(PropertyReader &property)
{
    if (property.is(u"Tag")) {
        m_tag = property.toInt32();
    } else if (property.is(u"UnitType")) {
        // The unit is written ahead of the paper values, so the figures that follow are already in
        // this unit and are stored unconverted. setUnitType converts the present tree and needs a
        // Root; the load functions provide an empty one through clear().
        if (const auto unit = readEnumProperty<UnitType>(property))
            setUnitType(*unit);
    } else if (!property.hasPrefix(kPaperPrefix)) {
        return false;
    } else if (property.is(u"Paper.Kind")) {
        if (const auto kind = readEnumProperty<PaperKind>(property))
            m_paper.setKind(*kind);
    } else if (property.is(u"Paper.Orientation")) {
        if (const auto orientation = readEnumProperty<PaperOrientation>(property))
            m_paper.setOrientation(*orientation);
    } else if (property.is(u"Paper.Width")) {
        m_paper.setWidth(property.toDouble());
    } else if (property.is(u"Paper.Height")) {
        m_paper.setHeight(property.toDouble());
    } else {
        return false;
    }
    return true;
}

// The order matters on reading: the unit comes before any length, and the paper kind comes before
// width and height, so explicit sizes are set after the kind's preset. A zero width or height is
// left out, as is a zero tag, which is the default.
void BlockDocument::writeProperties(PropertyWriter &writer) const
{
    if (m_tag != 0)
        writer.writeInteger(QStringLiteral("Tag"), m_tag);
    writer.writeIdent(QStringLiteral("UnitType"), enumName(m_unitType));
    writer.writeIdent(kPaperPrefix + "Kind", enumName(m_paper.kind()));
    writer.writeIdent(kPaperPrefix + "Orientation", enumName(m_paper.orientation()));
    if (m_paper.width() != 0)
        writer.writeDouble(kPaperPrefix + "Width", m_paper.width());
    if (m_paper.height() != 0)
        writer.writeDouble(kPaperPrefix + "Height", m_paper.height());
}

// Ownership passes on only after the type check, so a child of another class is freed on return
// and the present Root stays. An accepted Root replaces and frees the empty one made by clear().
StreamStatus BlockDocument::adoptChild(std::unique_ptr<StreamObject> child)
{
    auto *root = dynamic_cast<Root *>(child.get());
    if (!root)
        return StreamError {
            QStringLiteral("A drawing holds a \"Root\" block, not a \"%1\".").arg(child->streamClassName())
        };
    child.release();
    setRoot(std::unique_ptr<Root>(root));
    return streamSuccess();
}

std::vector<const StreamObject *> BlockDocument::streamChildren() const
{
    return { m_root.get() };
}

// --- streams ----------------------------------------------------------------------------------------------

QByteArray BlockDocument::writeDocumentStream() const
{
    return ComponentWriter::write(*this);
}

// Does not clear first: the content is read into the document as it stands. Callers that want a
// fresh drawing call clear() themselves.
StreamStatus BlockDocument::readDocumentStream(QByteArrayView bytes)
{
    return ComponentReader(drawingClasses(), ReadMode::Strict).readInto(bytes, *this);
}

QByteArray BlockDocument::writeBlockStream(const Block &block)
{
    return ComponentWriter::write(block);
}

StreamResult<std::unique_ptr<Block>> BlockDocument::readBlockStream(QByteArrayView bytes)
{
    StreamResult<std::unique_ptr<StreamObject>> read
        = ComponentReader(drawingClasses(), ReadMode::Strict).readNew(bytes);
    if (!read)
        return StreamError { read.errorMessage() };
    std::unique_ptr<StreamObject> object = std::move(read).value();
    auto *block = dynamic_cast<Block *>(object.get());
    // Root is a Block too, so the first cast alone would let it through. Until release() the
    // unique_ptr still owns the object and frees it on the error return.
    if (!block || dynamic_cast<Root *>(block))
        return StreamError { QStringLiteral("The stream holds no drawing block.") };
    object.release();
    return std::unique_ptr<Block>(block);
}

// Text is turned into the binary form first, so both forms go through one reader with the same
// strict rules. Text that cannot be converted fails before the document is touched.
StreamStatus BlockDocument::readDocumentText(QByteArrayView text)
{
    StreamResult<QByteArray> binary = ComponentText::textToBinary(text);
    if (!binary)
        return StreamError { binary.errorMessage() };
    return readDocumentStream(binary.value());
}

StreamResult<QByteArray> BlockDocument::writeDocumentText() const
{
    return ComponentText::binaryToText(writeDocumentStream());
}

StreamStatus BlockDocument::loadFromStream(QByteArrayView bytes)
{
    clear();
    StreamStatus status = readDocumentStream(bytes);
    // A stream refused part of the way through leaves no half-read drawing behind.
    if (!status)
        clear();
    return status;
}

// The text form is tried first. The second clear() removes blocks that a failed text read may have
// left, so the binary read starts from an empty Root. If both fail, the caller gets the binary
// reader's error.
StreamStatus BlockDocument::loadFromStreamAny(QByteArrayView bytes)
{
    clear();
    StreamStatus text = readDocumentText(bytes);
    if (text)
        return text;
    clear();
    StreamStatus binary = readDocumentStream(bytes);
    if (!binary)
        clear();
    return binary;
}

// The bytes are fetched before loadFromStream clears anything, so a file that cannot be opened
// leaves the current drawing as it was.
StreamStatus BlockDocument::loadFromFile(const QString &fileName)
{
    StreamResult<QByteArray> bytes = readFile(fileName);
    if (!bytes)
        return StreamError { bytes.errorMessage() };
    return loadFromStream(bytes.value());
}

// Here clear() comes before the file is opened, so an unreadable file also leaves an empty Root.
StreamStatus BlockDocument::loadFromTextFile(const QString &fileName)
{
    clear();
    StreamResult<QByteArray> bytes = readFile(fileName);
    if (!bytes)
        return StreamError { bytes.errorMessage() };
    StreamStatus status = readDocumentText(bytes.value());
    if (!status)
        clear();
    return status;
}

StreamStatus BlockDocument::saveToFile(const QString &fileName) const
{
    // Through a temporary file and a rename, so a failed save leaves the old file whole.
    QSaveFile file(fileName);
    const QByteArray bytes = writeDocumentStream();
    // The conditions run in order and stop at the first failure; a short write counts as one. Only
    // commit() replaces the target file, and without it QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return StreamError {
            QStringLiteral("The drawing cannot be saved as \"%1\": %2.").arg(fileName, file.errorString())
        };
    return streamSuccess();
}

// --- inserting --------------------------------------------------------------------------------------------

StreamResult<Block *> BlockDocument::insertBlocksFrom(const BlockDocument &source)
{
    // Stays null when nothing is copied, so an empty source gives a successful result holding no
    // block.
    Block *last = nullptr;
    const Root *sourceRoot = source.root();
    for (int index = 0; index < sourceRoot->childCount(); ++index) {
        const Block *sourceBlock = sourceRoot->child(index);
        std::unique_ptr<Block> copy = BlockClasses::create(sourceBlock->className());
        if (!copy)
            continue;
        Block *block = copy.release();
        // The copy needs its parent before it is filled, because setBlockBounds ignores a block
        // without one. addChild takes over the pointer released above.
        m_root->addChild(block);
        block->copyFrom(*sourceBlock);
        // Runs after copyFrom so that the source's angle, rotation centre and link are the last
        // values written, down through the children.
        keepPlacement(*block, *sourceBlock);
        last = block;
    }
    return last;
}

StreamResult<Block *> BlockDocument::insertBlockFromFile(const QString &fileName)
{
    // The file is loaded into a document of its own, so a failed load leaves this drawing
    // unchanged.
    BlockDocument source;
    StreamStatus status = source.loadFromFile(fileName);
    if (!status)
        return StreamError { status.errorMessage() };
    return insertBlocksFrom(source);
}

StreamResult<Block *> BlockDocument::insertBlocksFromTextFile(const QString &fileName)
{
    BlockDocument source;
    StreamStatus status = source.loadFromTextFile(fileName);
    if (!status)
        return StreamError { status.errorMessage() };
    return insertBlocksFrom(source);
}

} // namespace drawing
