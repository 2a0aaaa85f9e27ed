// Reading and writing the binary component stream, with every length checked against the bytes left.
#include "componentstream.h"

#include "platform/io/binaryreader.h"
#include "platform/io/binarywriter.h"
#include "platform/io/cp1252.h"
#include "platform/streaming/checkedcomponentwalker.h"
#include "platform/streaming/componentreadahead.h"
#include "platform/streaming/componentstreamscan.h"
#include "platform/streaming/streamencoder.h"

#include <array>
#include <iterator>

namespace {

// Length of the signature without the terminating zero that its char array also holds: four bytes
// lie in the stream, while sizeof would give five.
constexpr qsizetype signatureSize = 4;

// RepeatedTexts takes its maker as a plain function pointer, which a member function such as
// toByteArray cannot be, hence this wrapper. The copy is deep, so the result does not depend on
// the stream's bytes staying alive.
QByteArray copyBytes(QByteArrayView bytes)
{
    return bytes.toByteArray();
}

// Property names and identifiers come back again and again in a stream: each is made once and then shared, which
// spares an allocation per value. Long texts (component names) are unique and made afresh.
template <typename Text, Text (*make)(QByteArrayView)> class RepeatedTexts
{
public:
    // The table holds one text per slot. On a collision the newer text replaces the older one,
    // which costs a fresh make when the older returns but cannot give a wrong text, since the
    // stored bytes are compared in full. Texts already handed out are copies of their own and stay
    // as they were.
    Text get(QByteArrayView bytes)
    {
        if (bytes.size() > kLongestShared)
            return make(bytes);
        Slot &slot = m_slots[slotOf(bytes)];
        // An unused slot has empty bytes, which equal an empty key such as the name of an unnamed
        // component. Without the filled flag that would count as a hit although make was not
        // called for it.
        if (!slot.filled || QByteArrayView(slot.bytes) != bytes) {
            slot.bytes = bytes.toByteArray();
            slot.text = make(bytes);
            slot.filled = true;
        }
        return slot.text;
    }

private:
    // Inclusive: a text of 32 bytes is shared, one of 33 is made afresh and leaves the table
    // alone.
    static constexpr qsizetype kLongestShared = 32;

    // The length seeds the hash and each byte is added unsigned, so bytes from 0x80 up count as
    // 128 to 255. For "AB": 2, then 2 * 31 + 65 = 127, then 127 * 31 + 66 = 4003, and 4003 % 256
    // gives slot 163. Overflow merely wraps, as size_t is unsigned.
    static size_t slotOf(QByteArrayView bytes)
    {
        size_t hash = size_t(bytes.size());
        for (const char byte : bytes)
            hash = hash * 31 + uchar(byte);
        return hash % kSlotCount;
    }
    static constexpr size_t kSlotCount = 256;
    struct Slot
    {
        QByteArray bytes;
        Text text;
        bool filled = false;
    };
    std::array<Slot, kSlotCount> m_slots;
};

// Parses at a BinaryReader's position; the first fault stops the parse and is kept as the error.
class BinaryComponentParser
{
public:
    explicit BinaryComponentParser(BinaryReader &reader)
        : m_reader(reader)
    {
    }

    // The top component has depth 0. After an error the partly filled component is dropped and the
    // reader stays wherever the parse stopped, not back at the start.
    StreamResult<StreamComponent> parseComponent()
    {
        StreamComponent component;
        if (!readComponent(component, 0))
            return StreamError { m_error };
        return component;
    }

    // Every check of a full read, but no value is kept: nothing is decoded, copied or gathered.
    StreamStatus check()
    {
        // Nothing turns this on again, so a parser that has checked cannot afterwards be used to
        // read values. Checking shares the reading functions, which is why its error is worded as
        // a read would word it.
        m_keepValues = false;
        if (!checkComponent(0))
            return StreamError { m_error };
        return streamSuccess();
    }

    StreamResult<StreamValue> parseValue()
    {
        StreamValue value;
        if (!readValue(value, 0))
            return StreamError { m_error };
        return value;
    }

    // Has to run before parseComponent or check when the bytes carry a signature, as those two
    // start at the component itself. Bytes too short for a signature get a message without a
    // position, set directly rather than through fail.
    bool readSignature()
    {
        if (m_reader.remaining() < signatureSize) {
            m_error = QStringLiteral("The component stream is damaged: it is too short to be one.");
            return false;
        }
        if (m_reader.readBytes(signatureSize) != QByteArrayView(ComponentStream::signature))
            return fail(QStringLiteral("it does not start with \"TPF0\""));
        return true;
    }

    const QString &error() const { return m_error; }

private:
    // Returns false so that a caller can report and give up in one statement. Only the first
    // reason is kept: it names the place where the parse broke, and callers further out that fail
    // as well cannot overwrite it. The position is the reader's at that moment, so it lies after
    // whatever was already taken.
    bool fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The component stream is damaged at byte %1: %2.")
                          .arg(m_reader.position())
                          .arg(reason);
        return false;
    }
    bool failEarlyEnd() { return fail(QStringLiteral("it ends early")); }

    // Bounds the recursion, and with it the stack used, by refusing depth 200 and beyond. Values
    // count too: a property value sits one level below its owner, so a component at depth 199 is
    // accepted without properties, but even a plain integer in it would be at depth 200 and fail.
    bool enter(int depth)
    {
        if (depth >= ComponentStream::maximumNesting)
            return fail(QStringLiteral("it nests deeper than %1 levels").arg(ComponentStream::maximumNesting));
        return true;
    }

    bool readByte(uint8_t &byte)
    {
        if (m_reader.atEnd())
            return failEarlyEnd();
        byte = m_reader.readUInt8();
        return true;
    }

    // Gives 0 at the end of the bytes as well as for a real zero byte, so a caller to whom the
    // difference matters has to test atEnd first, as entryFollows and readPrefix do.
    uint8_t peekByte() const
    {
        const QByteArrayView next = m_reader.peekView(1);
        return next.isEmpty() ? 0 : uint8_t(next[0]);
    }

    bool readRaw(qsizetype length, QByteArray &bytes)
    {
        // Lengths come from signed 32-bit fields and may be negative. Comparing with the bytes
        // left, instead of adding the length to the position, leaves no sum that could overflow.
        if (length < 0 || length > m_reader.remaining())
            return fail(QStringLiteral("a length of %1 bytes goes past the end").arg(length));
        bytes = m_reader.readBytes(length);
        return true;
    }

    // The bytes in place, without a copy.
    bool readView(qsizetype length, QByteArrayView &bytes)
    {
        if (length < 0 || length > m_reader.remaining())
            return fail(QStringLiteral("a length of %1 bytes goes past the end").arg(length));
        // The view points into the bytes being read and is taken before the skip moves past them.
        // It is good only as long as those bytes live, so whatever outlasts the parse has to be
        // copied from it.
        bytes = m_reader.peekView(length);
        m_reader.skip(length);
        return true;
    }

    // The length is a single byte, so a short string has 0 to 255 bytes. An empty one is valid
    // here; in property lists and sets the callers take it as the end mark.
    bool readShortView(QByteArrayView &bytes)
    {
        uint8_t length = 0;
        return readByte(length) && readView(length, bytes);
    }

    bool readShortString(QString &text)
    {
        QByteArrayView bytes;
        if (!readShortView(bytes))
            return false;
        text = m_names.get(bytes);
        return true;
    }

    bool readInt32Length(qsizetype &length)
    {
        if (m_reader.remaining() < 4)
            return failEarlyEnd();
        length = m_reader.readInt32();
        return true;
    }

    // Tests the size before calling read, so the lambdas can use the reader without checks of
    // their own. The size given must match what the lambda takes.
    template <typename Read> bool readFixed(qsizetype size, Read read)
    {
        if (m_reader.remaining() < size)
            return failEarlyEnd();
        read();
        return true;
    }

    // The prefix, names and properties of a component; its children follow.
    bool readComponentHead(StreamComponent &component, int depth)
    {
        // The order is that of the stream: prefix, class, name, properties. Nesting is tested
        // first, so a component that is too deep is refused before any of its bytes are taken.
        if (!enter(depth) || !readPrefix(component))
            return false;
        if (!readShortString(component.className) || !readShortString(component.name))
            return false;
        return readProperties(component.properties, depth);
    }

    // Whether another entry follows (a child component, a list item, a collection item); the zero that ends the
    // entries is taken, an early end is an error.
    bool entryFollows()
    {
        if (m_reader.atEnd())
            return failEarlyEnd();
        if (peekByte() != 0)
            return true;
        // Takes just the end mark. The byte of a following entry is left in place, because it is
        // already that entry's first: a value's type, or a component's prefix or class name
        // length.
        m_reader.skip(1);
        return false;
    }

    bool readComponent(StreamComponent &component, int depth)
    {
        if (!readComponentHead(component, depth))
            return false;
        while (entryFollows()) {
            StreamComponent child;
            if (!readComponent(child, depth + 1))
                return false;
            component.children.push_back(std::move(child));
        }
        // The loop stops both at the end mark and at an early end of the bytes, since entryFollows
        // returns false for each. Only the error tells them apart, so returning true here would
        // pass a cut stream as whole.
        return m_error.isEmpty();
    }

    // Walks the same path as readComponent but drops each child once it is checked, so just the
    // components on the current branch exist at a time.
    bool checkComponent(int depth)
    {
        StreamComponent component;
        if (!readComponentHead(component, depth))
            return false;
        while (entryFollows()) {
            if (!checkComponent(depth + 1))
                return false;
        }
        return m_error.isEmpty();
    }

    bool readPrefix(StreamComponent &component)
    {
        if (m_reader.atEnd())
            return failEarlyEnd();
        const uint8_t first = peekByte();
        // The prefix is optional: without the marker the byte is left for the class name, whose
        // length it is. A byte of 0xF2 is a prefix with flags 2, so a position value follows; 0xF1
        // has flags 1 and the class name comes next.
        if (!ComponentStream::isPrefix(first))
            return true;
        m_reader.skip(1);
        const uint8_t flags = first & ComponentStream::prefixFlagMask;
        component.prefixFlags = flags;
        if (!(flags & ComponentHasChildPosition))
            return true;
        StreamValue position;
        if (!readValue(position, 0))
            return false;
        // Works during a check too, because readValue still builds integers then; only the values
        // with text, bytes or items are left out.
        if (!position.isInteger())
            return fail(QStringLiteral("the child position is not an integer"));
        component.childPosition = position;
        return true;
    }

    // Property entries until an empty name.
    // The properties are gathered in a list kept for their depth and then moved into one of their exact number:
    // a big stream holds a great many short lists, and room left over in each would add up to more than the rest.
    bool readProperties(std::vector<StreamProperty> &properties, int depth)
    {
        // Depths from the shown callers stay inside the array; for others the properties go
        // straight into the target, which costs room but gives the same result.
        if (depth < 0 || size_t(depth) >= m_gathered.size())
            return gatherProperties(properties, depth);
        std::vector<StreamProperty> &gathered = m_gathered[size_t(depth)];
        gathered.clear();
        const bool complete = gatherProperties(gathered, depth);
        // Reserving the exact sum before the move avoids the spare capacity that growing by
        // push_back would leave. Clearing the gathered list keeps its capacity for the next
        // component or item at this depth.
        properties.reserve(properties.size() + gathered.size());
        std::move(gathered.begin(), gathered.end(), std::back_inserter(properties));
        gathered.clear();
        return complete;
    }

    bool gatherProperties(std::vector<StreamProperty> &properties, int depth)
    {
        for (;;) {
            QByteArrayView nameBytes;
            if (!readShortView(nameBytes))
                return false;
            if (nameBytes.isEmpty())
                return true;
            if (!m_keepValues) {
                // The name has been checked and is not needed. The same m_unkept serves nested
                // calls as well: a collection read into it overwrites it with its own properties'
                // values, which does no harm as nobody looks at the result.
                if (!readValue(m_unkept, depth + 1))
                    return false;
                continue;
            }
            QString name = m_names.get(nameBytes);
            // Read in place: the values of a big stream are many, and moving each one costs.
            StreamProperty &property = properties.emplace_back();
            property.name = std::move(name);
            // The reference into the list has to survive this call. It does because properties
            // nested in the value are gathered in the list of a deeper level, so this one cannot
            // grow and move its elements meanwhile.
            if (!readValue(property.value, depth + 1))
                return false;
        }
    }

    bool readValue(StreamValue &value, int depth)
    {
        uint8_t typeByte = 0;
        if (!enter(depth) || !readByte(typeByte))
            return false;
        // Tested before the cast, so the switches below meet only known types and their default
        // branches need no error of their own.
        if (typeByte > lastValueType)
            return fail(QStringLiteral("the value type %1 is unknown").arg(typeByte));
        const auto type = ValueType(typeByte);
        switch (type) {
        case ValueType::Null:
            value = StreamValue();
            return true;
        case ValueType::False:
        case ValueType::True:
            value = StreamValue::fromBool(type == ValueType::True);
            return true;
        case ValueType::Nil:
            value = StreamValue::nil();
            return true;
        case ValueType::Int8:
            return readFixed(1, [&] { value = StreamValue::fromInteger(type, m_reader.readInt8()); });
        case ValueType::Int16:
            return readFixed(2, [&] { value = StreamValue::fromInteger(type, m_reader.readInt16()); });
        case ValueType::Int32:
            return readFixed(4, [&] { value = StreamValue::fromInteger(type, m_reader.readInt32()); });
        case ValueType::Int64:
            return readFixed(8, [&] { value = StreamValue::fromInteger(type, m_reader.readInt64()); });
        case ValueType::Single:
            return readFixed(4, [&] { value = StreamValue::fromFloatBits(type, m_reader.readUInt32()); });
        case ValueType::Date:
            // The bits go on as they are, without passing through a double here, and so does the
            // four-byte Single above.
            return readFixed(8, [&] { value = StreamValue::fromFloatBits(type, m_reader.readUInt64()); });
        case ValueType::Currency:
            return readFixed(8, [&] { value = StreamValue::fromCurrency(m_reader.readInt64()); });
        case ValueType::Extended:
            return readExtended(value);
        default:
            // Takes the types whose size is not fixed. Depth goes along because lists and
            // collections hold further values.
            return readVariableValue(type, value, depth);
        }
    }

    bool readExtended(StreamValue &value)
    {
        QByteArrayView bytes;
        if (!readView(ExtendedFloat::byteCount, bytes))
            return false;
        ExtendedFloat::Bytes raw;
        std::copy(bytes.begin(), bytes.end(), raw.begin());
        value = StreamValue::fromExtended(ExtendedFloat(raw));
        return true;
    }

    bool readVariableValue(ValueType type, StreamValue &value, int depth)
    {
        switch (type) {
        case ValueType::String:
        case ValueType::Ident:
            return readShortText(type, value);
        case ValueType::LString:
        case ValueType::Utf8String:
        case ValueType::Binary:
            return readLongBytes(type, value);
        case ValueType::WString:
            return readWide(value);
        case ValueType::Set:
            return readSet(value);
        case ValueType::List:
            return readList(value, depth);
        default:
            // Collection is the one type left at this point. A type added to ValueType would land
            // here too and be parsed as a collection, so it needs a case in one of the two
            // switches.
            return readCollection(value, depth);
        }
    }

    bool readShortText(ValueType type, StreamValue &value)
    {
        QByteArrayView bytes;
        if (!readShortView(bytes))
            return false;
        // The table is keyed by the bytes alone, so a string and an identifier with the same bytes
        // can share one copy; the type is attached to the value afterwards. The bytes stay
        // undecoded.
        if (m_keepValues)
            value = StreamValue::fromRawText(type, m_shortTexts.get(bytes));
        return true;
    }

    bool readLongBytes(ValueType type, StreamValue &value)
    {
        qsizetype length = 0;
        // A check goes over the bytes through a view, so a large binary costs no copy, yet its
        // length is tested just as in a read.
        if (!m_keepValues) {
            QByteArrayView skipped;
            return readInt32Length(length) && readView(length, skipped);
        }
        QByteArray bytes;
        if (!readInt32Length(length) || !readRaw(length, bytes))
            return false;
        value = type == ValueType::Binary ? StreamValue::fromBinary(bytes) : StreamValue::fromRawText(type, bytes);
        return true;
    }

    bool readWide(StreamValue &value)
    {
        qsizetype count = 0;
        if (!readInt32Length(count))
            return false;
        // The count is in characters of two bytes. Dividing the bytes left, rather than doubling
        // the count, rounds the right way: with 5 bytes left, 2 characters fit and 3 are refused.
        if (count < 0 || count > m_reader.remaining() / 2)
            return fail(QStringLiteral("a length of %1 characters goes past the end").arg(count));
        if (m_keepValues)
            value = StreamValue::fromText(ValueType::WString, m_reader.readWide(count));
        else
            m_reader.skip(count * 2);
        return true;
    }

    // Short strings up to an empty one: the bytes 01 41 02 42 43 00 give the members "A" and "BC".
    // If the bytes run out before the empty string, that is an error and value is left alone.
    bool readSet(StreamValue &value)
    {
        QStringList members;
        for (;;) {
            QByteArrayView member;
            if (!readShortView(member))
                return false;
            if (member.isEmpty())
                break;
            if (m_keepValues)
                members.append(m_names.get(member));
        }
        if (m_keepValues)
            value = StreamValue::fromSet(members);
        return true;
    }

    // Starts after the list's own type byte. A zero ends the list only where an item would begin:
    // in 02 00 00 the first zero is the data of an int8 and the second is the end, which gives a
    // list of one 0.
    bool readList(StreamValue &value, int depth)
    {
        std::vector<StreamValue> items;
        while (entryFollows()) {
            StreamValue item;
            if (!readValue(item, depth + 1))
                return false;
            if (m_keepValues)
                items.push_back(std::move(item));
        }
        if (!m_error.isEmpty())
            return false;
        if (m_keepValues)
            value = StreamValue::fromList(std::move(items));
        return true;
    }

    bool readCollection(StreamValue &value, int depth)
    {
        std::vector<CollectionItem> items;
        while (entryFollows()) {
            // While checking, the list is emptied before each item, so it holds one at most,
            // however long the collection is.
            if (!m_keepValues)
                items.clear();
            if (!readCollectionItem(items.emplace_back(), depth + 1))
                return false;
        }
        if (!m_error.isEmpty())
            return false;
        if (m_keepValues)
            value = StreamValue::fromCollection(std::move(items));
        return true;
    }

    bool readCollectionItem(CollectionItem &item, int depth)
    {
        // An item starts either with its list byte or with an integer that comes before it. The
        // bytes 02 03 01 give order 3 and then the list byte, after which the properties run to an
        // empty name. The peek needs no end test, since entryFollows has just seen a nonzero byte
        // here.
        if (peekByte() != uint8_t(ValueType::List)) {
            StreamValue order;
            if (!readValue(order, depth))
                return false;
            if (!order.isInteger())
                return fail(QStringLiteral("a collection item does not start with a list"));
            item.order = order;
        }
        uint8_t listByte = 0;
        if (!readByte(listByte))
            return false;
        if (listByte != uint8_t(ValueType::List))
            return fail(QStringLiteral("a collection item does not start with a list"));
        return readProperties(item.properties, depth);
    }

    BinaryReader &m_reader;
    QString m_error;
    // Off for a check: values are read and checked but not kept (a value still read lands in m_unkept).
    bool m_keepValues = true;
    // Write-only: calls at different depths overwrite it in turn, so its content means nothing.
    StreamValue m_unkept;
    // Deeper values never reach the properties of a shallower level while those are read, so one list per level.
    std::array<std::vector<StreamProperty>, ComponentStream::maximumNesting + 2> m_gathered;
    // Serves class, component and property names as well as set members, all decoded from CP-1252.
    // It lives as long as the parser, so sharing reaches across one parse and not between streams.
    RepeatedTexts<QString, Cp1252::decode> m_names;
    RepeatedTexts<QByteArray, copyBytes> m_shortTexts;
};

// The signature, then the component the parse function reads.
template <typename Parse> StreamStatus parseSigned(QByteArrayView bytes, Parse parse)
{
    BinaryReader reader(bytes);
    BinaryComponentParser parser(reader);
    if (!parser.readSignature())
        return StreamError { parser.error() };
    return parse(parser);
}

} // namespace

namespace ComponentStream {

StreamResult<StreamComponent> read(QByteArrayView bytes)
{
    BinaryReader reader(bytes);
    return read(reader);
}

// On success the reader stands right after the component, so signed components written one after
// another can be read by repeated calls.
StreamResult<StreamComponent> read(BinaryReader &reader)
{
    BinaryComponentParser parser(reader);
    if (!parser.readSignature())
        return StreamError { parser.error() };
    return parser.parseComponent();
}

StreamResult<StreamComponent> readComponent(BinaryReader &reader)
{
    return BinaryComponentParser(reader).parseComponent();
}

StreamStatus walk(QByteArrayView bytes, ComponentVisitor &visitor)
{
    // Without the signature there is nothing to scan; check words the error and the visitor is
    // handed nothing.
    if (!bytes.startsWith(QByteArrayView(signature)))
        return check(bytes);
    // The scan measures the values the walk would have to measure again, and where each component ends; the
    // grandchildren of a big stream are read meanwhile.
    const QByteArrayView component = bytes.sliced(signatureSize);
    ComponentStreamMap map;
    std::unique_ptr<ComponentReadAhead> readAhead;
    // The size leaves out the four signature bytes, so reading ahead starts at a stream of
    // 1,048,580 bytes, and only if the visitor agrees.
    if (component.size() >= bytesWorthReadingAhead && visitor.readsGrandchildrenAhead())
        readAhead = std::make_unique<ComponentReadAhead>(component, visitor);
    if (!ComponentStreamScan::acceptsComponent(component, &map, readAhead.get())) {
        // The scan refused the bytes, so what was read ahead is dropped first. The full parse then
        // has the last word: its error is returned, or, if it finds none, the walk goes on without
        // the map and without anything read ahead.
        readAhead.reset();
        StreamStatus checked = check(bytes);
        if (!checked)
            return checked;
        return CheckedComponentWalker(component, nullptr).walk(visitor);
    }
    if (readAhead)
        readAhead->finish();
    // The map and the read-ahead are locals that outlive this call, so the walker may use both
    // until the walk returns.
    return CheckedComponentWalker(component, &map, readAhead.get()).walk(visitor);
}

StreamStatus check(QByteArrayView bytes)
{
    // Nearly every stream is whole: the quick scan says so, and only a refused one is parsed to word the fault.
    if (bytes.startsWith(QByteArrayView(signature))
        && ComponentStreamScan::acceptsComponent(bytes.sliced(signatureSize)))
        return streamSuccess();
    return parseSigned(bytes, [](BinaryComponentParser &parser) { return parser.check(); });
}

// The value counts as depth 0, and bytes after it are not looked at.
StreamResult<StreamValue> readValue(QByteArrayView bytes)
{
    BinaryReader reader(bytes);
    return BinaryComponentParser(reader).parseValue();
}

QByteArray write(const StreamComponent &component)
{
    BinaryWriter writer;
    write(writer, component);
    return writer.takeBytes();
}

// Appends at the writer's end with no length in front; a reader finds the end from the component's
// own end marks.
void write(BinaryWriter &writer, const StreamComponent &component)
{
    writer.writeBytes(QByteArrayView(signature));
    writeComponent(writer, component);
}

void writeComponent(BinaryWriter &writer, const StreamComponent &component)
{
    StreamEncoder(writer).writeComponent(component);
}

// Writes the type byte and data without a property name, the form that readValue takes back.
void writeValue(BinaryWriter &writer, const StreamValue &value)
{
    StreamEncoder(writer).writeValue(value);
}

} // namespace ComponentStream
