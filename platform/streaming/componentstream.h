// The binary component stream ("TPF0"): reading it into a component tree and writing a tree back.
#pragma once

#include "platform/streaming/streamcomponent.h"
#include "platform/streaming/streamresult.h"
#include "platform/streaming/streamvalue.h"
#include "platform/streaming/streamvalueview.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

class BinaryReader;
class BinaryWriter;

// Layout, all integers little-endian:
//   stream     = "TPF0" component
//   component  = [prefix] shortstring(class) shortstring(name) property* 0x00 component* 0x00
//   prefix     = byte 0xF0|flags (1 inherited, 2 child position follows, 4 inline) [integer value]
//   property   = shortstring(name, dotted paths allowed) value
//   value      = type byte + data, ValueType numbering:
//                0 null | 1 list: value* 0 | 2 int8 | 3 int16 | 4 int32 | 5 extended: 10 bytes
//                6 string: byte length + bytes | 7 ident: shortstring | 8 false | 9 true
//                10 binary: int32 length + bytes | 11 set: shortstring* "" | 12 lstring: int32 length + bytes
//                13 nil | 14 collection: ([integer value] 1 property* 0)* 0 | 15 single: 4 bytes
//                16 currency: int64 ten-thousandths | 17 date: 8-byte double | 18 wstring: int32 count + UTF-16LE
//                19 int64 | 20 utf8string: int32 length + bytes
//   shortstring = byte length + CP-1252 bytes (names longer than 255 bytes are cut when written)
// A component as a walk hands it over: its names, and its property entries where they lie in the stream's
// bytes (valid until the visitor returns).
struct ComponentEntries
{
    QString className;
    QString name;
    std::vector<StreamPropertyView> properties;
};

// Takes the components of a stream one at a time as they are read, without a tree of the whole stream: a
// component with its names and properties, then its children in the same way, then its end. An error from the
// visitor stops the reading and is what the reading returns.
class ComponentVisitor
{
public:
    virtual ~ComponentVisitor() = default;
    virtual StreamStatus componentStarted(const ComponentEntries &component) = 0;
    virtual void componentEnded() { }

    // A walk of scanned bytes asks, once a component has started, whether its children may be read apart: runs of
    // consecutive children, each run by a visitor of its own from visitorForChildrenApart, several runs at once
    // on other threads. Once all are read, the runs' visitors come back in stream order to takeChildrenReadApart
    // with the number of their children read whole; a child whose reading failed ends the walk with its error,
    // and the children after it are not taken.
    virtual bool readsChildrenApart() const { return false; }
    // Whether the grandchildren of the top component may be read, as above, before the walk reaches them and
    // while the stream is still being checked: they are taken for a component that then reads its children
    // apart, and dropped otherwise.
    virtual bool readsGrandchildrenAhead() const { return false; }
    virtual std::unique_ptr<ComponentVisitor> visitorForChildrenApart() { return nullptr; }
    virtual StreamStatus takeChildrenReadApart(ComponentVisitor &, size_t) { return streamSuccess(); }
};

namespace ComponentStream {

inline constexpr char signature[] = "TPF0";
// The optional prefix byte of a component: the marker in the high bits, ComponentFlag bits in the low ones.
inline constexpr uint8_t prefixMarker = 0xF0;
inline constexpr uint8_t prefixFlagMask = 0x0F;
inline constexpr bool isPrefix(uint8_t byte)
{
    return (byte & ~prefixFlagMask) == prefixMarker;
}
// Components, lists and collections nest at most this deep; deeper streams are taken as damaged.
inline constexpr int maximumNesting = 200;
// Streams from this size on have their top component's grandchildren read while they are checked, when the
// visitor allows it.
inline constexpr qsizetype bytesWorthReadingAhead = 1 << 20;

// Reads the signature and one component from the start of the bytes; what follows it is not looked at.
StreamResult<StreamComponent> read(QByteArrayView bytes);
// Reads the signature and one component at the reader's position and leaves the reader after it.
StreamResult<StreamComponent> read(BinaryReader &reader);
// Reads one component without the signature.
StreamResult<StreamComponent> readComponent(BinaryReader &reader);
// Checks the bytes like check, then hands each component of them to the visitor as it is read.
StreamStatus walk(QByteArrayView bytes, ComponentVisitor &visitor);
// The error read would give for the bytes, or success; no values are kept.
StreamStatus check(QByteArrayView bytes);
// One value (type byte and data) from the start of the bytes.
StreamResult<StreamValue> readValue(QByteArrayView bytes);

QByteArray write(const StreamComponent &component);
void write(BinaryWriter &writer, const StreamComponent &component); // signature and component
void writeComponent(BinaryWriter &writer, const StreamComponent &component);
void writeValue(BinaryWriter &writer, const StreamValue &value);

} // namespace ComponentStream
