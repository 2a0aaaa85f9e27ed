// Reading the values of a checked component stream in place.
#include "streamvalueview.h"

#include "platform/io/cp1252.h"
#include "platform/streaming/componentstream.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// The little-endian number at the start of bytes; zero when bytes are too short to hold one.
template <typename T> T littleEndianAt(QByteArrayView bytes, qsizetype at)
{
    // The type's size is cast to a signed type because a position past the end makes the
    // difference negative; an unsigned comparison would let it through.
    if (at < 0 || bytes.size() - at < qsizetype(sizeof(T)))
        return 0;
    return qFromLittleEndian<T>(bytes.data() + at);
}

uint8_t byteAt(QByteArrayView bytes, qsizetype at)
{
    // Zero for a position outside the bytes acts as an end mark in the walks below: it is the type
    // byte of Null and the length of an empty name.
    return at >= 0 && at < bytes.size() ? uint8_t(bytes[at]) : 0;
}

// Whether text is bytes read as Latin-1. Only the same bytes give a text that CP-1252 decoding made: a byte that
// it decodes other than Latin-1 gives a character Latin-1 has not.
bool holdsLatin1(const QString &text, QByteArrayView bytes)
{
    if (text.size() != bytes.size())
        return false;
    const QChar *characters = text.constData();
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (characters[index].unicode() != uchar(bytes[index]))
            return false;
    }
    return true;
}

QString decodeWide(QByteArrayView units)
{
    // An odd last byte is half a code unit and is left out: 5 bytes give 2 characters.
    QString text(units.size() / 2, Qt::Uninitialized);
    for (qsizetype index = 0; index < text.size(); ++index)
        text[index] = QChar(qFromLittleEndian<uint16_t>(units.data() + 2 * index));
    return text;
}

// The bytes after a length of the given width, cut to what is there.
template <typename Length> QByteArrayView lengthPrefixed(QByteArrayView data)
{
    if (data.size() < qsizetype(sizeof(Length)))
        return {};
    // A negative length counts as zero and one beyond the data is cut: a length of 10 with 3 bytes
    // after it gives those 3.
    const qsizetype length = std::max<qsizetype>(0, qsizetype(littleEndianAt<Length>(data, 0)));
    return data.sliced(sizeof(Length)).first(std::min(length, data.size() - qsizetype(sizeof(Length))));
}

// The length byte is at at. The result can lie past the end of bytes, so callers that slice with
// it must cut it first.
qsizetype shortStringEnd(QByteArrayView bytes, qsizetype at)
{
    return at + 1 + byteAt(bytes, at);
}

// Declared ahead because the walks call each other: the items of a list are values, and a value
// may itself be a list or a collection.
qsizetype extentAt(QByteArrayView bytes, qsizetype at);

// Property entries until an empty name.
qsizetype entriesEnd(QByteArrayView bytes, qsizetype at)
{
    while (at < bytes.size()) {
        const uint8_t nameLength = byteAt(bytes, at);
        // The position moves before the test, so the empty name that ends the entries counts as
        // part of them: a lone zero byte at 0 gives 1.
        at += 1 + nameLength;
        if (nameLength == 0)
            break;
        // When a cut name has moved at past the end, extentAt gives 1 and the loop stops.
        at += extentAt(bytes, at);
    }
    return at;
}

// An item is a List byte and its entries, with the order value before that byte if there is one.
// In the bytes 2 5 1 0 0 the Int8 order takes two bytes, the List byte one and the empty name one;
// the last zero ends the collection, giving 5.
qsizetype collectionEnd(QByteArrayView bytes, qsizetype at)
{
    while (at < bytes.size()) {
        const uint8_t next = byteAt(bytes, at);
        if (next == 0)
            return at + 1;
        if (next != uint8_t(ValueType::List))
            at += extentAt(bytes, at); // the item's order value
        at = entriesEnd(bytes, at + 1);
    }
    return at;
}

qsizetype compoundEnd(ValueType type, QByteArrayView bytes, qsizetype at)
{
    switch (type) {
    case ValueType::Set:
        while (at < bytes.size()) {
            const uint8_t length = byteAt(bytes, at);
            at += 1 + length;
            if (length == 0)
                break;
        }
        return at;
    case ValueType::List:
        while (at < bytes.size()) {
            // A zero byte is the end mark here, so a Null cannot be an item of a list.
            if (byteAt(bytes, at) == 0)
                return at + 1;
            at += extentAt(bytes, at);
        }
        return at;
    default:
        return collectionEnd(bytes, at);
    }
}

// The end of the value whose type byte is at at, without the cut to the bytes' size.
qsizetype valueEnd(QByteArrayView bytes, qsizetype at)
{
    const auto type = ValueType(byteAt(bytes, at));
    const qsizetype data = at + 1;
    if (const qsizetype fixed = StreamValueView::fixedDataSize(type); fixed >= 0)
        return data + fixed;
    switch (type) {
    case ValueType::String:
    case ValueType::Ident:
        return shortStringEnd(bytes, data);
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::Binary:
        return data + 4 + std::max<qsizetype>(0, littleEndianAt<int32_t>(bytes, data));
    case ValueType::WString:
        // The count is in code units, not bytes: a WString at 0 with a count of 3 ends at 1 + 4 +
        // 6 = 11. It is widened before it is doubled, so a large count does not overflow 32 bits.
        return data + 4 + 2 * std::max<qsizetype>(0, littleEndianAt<int32_t>(bytes, data));
    case ValueType::Set:
    case ValueType::List:
    case ValueType::Collection:
        return compoundEnd(type, bytes, data);
    default: // what no check lets through: the type byte alone
        return data;
    }
}

// The bytes the value at at takes, at least one so that loops over values always move on.
qsizetype extentAt(QByteArrayView bytes, qsizetype at)
{
    // std::clamp needs a lower bound no greater than the upper one, hence the second maximum. For
    // a position at or past the end of bytes the result is 1.
    return std::clamp<qsizetype>(valueEnd(bytes, at), at + 1, std::max(bytes.size(), at + 1)) - at;
}

} // namespace

qsizetype StreamValueView::extent(QByteArrayView bytes)
{
    // Empty bytes are handled first, as extentAt would give 1 for them.
    return bytes.isEmpty() ? 0 : std::min(extentAt(bytes, 0), bytes.size());
}

std::optional<int64_t> StreamValueView::toInteger() const
{
    switch (type()) {
    case ValueType::Int8:
        // The cast brings back the sign: a stored 255 reads as -1.
        return int8_t(byteAt(m_bytes, 1));
    case ValueType::Int16:
        return littleEndianAt<int16_t>(m_bytes, 1);
    case ValueType::Int32:
        return littleEndianAt<int32_t>(m_bytes, 1);
    case ValueType::Int64:
        return littleEndianAt<int64_t>(m_bytes, 1);
    default:
        return std::nullopt;
    }
}

std::optional<double> StreamValueView::toDouble() const
{
    switch (type()) {
    case ValueType::Extended: {
        // Starting from zeros lets short data be copied as far as it goes; the missing bytes then
        // count as zero.
        ExtendedFloat::Bytes raw {};
        const QByteArrayView stored = data().first(std::min<qsizetype>(data().size(), ExtendedFloat::byteCount));
        std::memcpy(raw.data(), stored.data(), size_t(stored.size()));
        return ExtendedFloat(raw).toDouble();
    }
    case ValueType::Single:
        return double(*toSingle());
    case ValueType::Date:
        return std::bit_cast<double>(littleEndianAt<uint64_t>(m_bytes, 1));
    default:
        // An Int64 that needs more than 53 bits is rounded here. Currency is not an integer type
        // for toInteger, so it gives nothing.
        if (const auto integer = toInteger())
            return double(*integer);
        return std::nullopt;
    }
}

std::optional<float> StreamValueView::toSingle() const
{
    if (type() != ValueType::Single)
        return std::nullopt;
    return std::bit_cast<float>(littleEndianAt<uint32_t>(m_bytes, 1));
}

std::optional<int64_t> StreamValueView::toCurrency() const
{
    if (type() != ValueType::Currency)
        return std::nullopt;
    return littleEndianAt<int64_t>(m_bytes, 1);
}

std::optional<QString> StreamValueView::toText() const
{
    switch (type()) {
    case ValueType::String:
        return decodeShared(storedBytes());
    case ValueType::LString:
        return Cp1252::decode(storedBytes());
    case ValueType::Utf8String:
        return QString::fromUtf8(storedBytes());
    case ValueType::WString: {
        const qsizetype count = std::max<qsizetype>(0, littleEndianAt<int32_t>(m_bytes, 1));
        // Slicing off the count needs its four bytes to be there; shorter data counts as no text.
        const QByteArrayView units = data().size() < 4 ? QByteArrayView() : data().sliced(4);
        return decodeWide(units.first(std::min(units.size(), 2 * count)));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> StreamValueView::toIdent() const
{
    if (type() != ValueType::Ident)
        return std::nullopt;
    return Cp1252::decode(storedBytes());
}

std::optional<bool> StreamValueView::toBool() const
{
    if (type() == ValueType::True)
        return true;
    if (type() == ValueType::False)
        return false;
    return std::nullopt;
}

std::optional<QStringList> StreamValueView::toSet() const
{
    if (type() != ValueType::Set)
        return std::nullopt;
    QStringList members;
    // The first member follows the type byte. setMemberAt moves offset on, and the empty member it
    // gives at the end mark or at the end of the bytes stops the loop.
    qsizetype offset = 1;
    for (QByteArrayView member = setMemberAt(offset); !member.isEmpty(); member = setMemberAt(offset))
        members.append(Cp1252::decode(member));
    return members;
}

QByteArrayView StreamValueView::setMemberAt(qsizetype &offset) const
{
    if (type() != ValueType::Set || offset < 1 || offset >= m_bytes.size())
        return {};
    // For the bytes 11 2 97 98 0 and offset 1 the end is 4, so the member is the two bytes 97 98
    // and offset becomes 4. The next call finds length 0 and gives an empty member.
    const qsizetype end = std::min(shortStringEnd(m_bytes, offset), m_bytes.size());
    const QByteArrayView member = m_bytes.sliced(offset + 1, end - offset - 1);
    offset = end;
    return member;
}

std::optional<QByteArray> StreamValueView::toBinary() const
{
    if (type() != ValueType::Binary)
        return std::nullopt;
    // This makes a copy, so unlike the view from storedBytes it stays valid when the stream's
    // bytes are gone.
    return storedBytes().toByteArray();
}

QByteArrayView StreamValueView::storedBytes() const
{
    switch (type()) {
    case ValueType::String:
    case ValueType::Ident: {
        const QByteArrayView text = data().isEmpty() ? QByteArrayView() : data().sliced(1);
        return text.first(std::min<qsizetype>(byteAt(m_bytes, 1), text.size()));
    }
    case ValueType::LString:
    case ValueType::Utf8String:
    case ValueType::Binary:
        return lengthPrefixed<int32_t>(data());
    default:
        return {};
    }
}

QString StreamValueView::decodeShared(QByteArrayView bytes)
{
    constexpr qsizetype kLongestShared = 32;
    constexpr size_t kSlotCount = 64;
    if (bytes.size() > kLongestShared)
        return Cp1252::decode(bytes);
    // A single byte 65 gives 1 * 31 + 65 = 96 and so slot 32. Texts that fall into the same slot
    // displace each other.
    size_t hash = size_t(bytes.size());
    for (const char byte : bytes)
        hash = hash * 31 + uchar(byte);
    // One table for each thread, so no lock is needed. The caller gets a QString that shares the
    // slot's data and keeps its text when the slot is later replaced.
    thread_local std::array<QString, kSlotCount> recentTexts;
    QString &slot = recentTexts[hash % kSlotCount];
    // The full comparison is needed because different texts can have the same slot. A text with a
    // byte such as 0x80, the euro sign in CP-1252, does not match and is decoded anew each time.
    if (!holdsLatin1(slot, bytes))
        slot = Cp1252::decode(bytes);
    return slot;
}

StreamValue StreamValueView::toValue() const
{
    // A value that cannot be read becomes Null, which the caller cannot tell from a stored Null.
    StreamResult<StreamValue> value = ComponentStream::readValue(m_bytes);
    return value ? std::move(value).value() : StreamValue();
}

// The entry refers to bytes, which must outlive it. For 3 84 111 112 2 5 the name ends at 4 and
// the Int8 value takes 2, so the result is 6.
qsizetype StreamPropertyView::read(QByteArrayView bytes, StreamPropertyView &entry)
{
    const qsizetype nameEnd = std::min(shortStringEnd(bytes, 0), bytes.size());
    entry.name = bytes.first(nameEnd).sliced(std::min<qsizetype>(1, nameEnd));
    if (entry.name.isEmpty()) {
        entry.value = StreamValueView();
        // Empty bytes give 0, so a loop over entries must stop at the empty name and not wait for
        // the position to move.
        return std::min<qsizetype>(1, bytes.size());
    }
    const QByteArrayView rest = bytes.sliced(nameEnd);
    // Most values are numbers, flags and short texts: their size is read off at once.
    qsizetype valueSize = StreamValueView::simpleSize(reinterpret_cast<const uint8_t *>(rest.data()), rest.size());
    // A negative size stands for a long or compound value, but also for a short one that is cut
    // off; extent then gives the bytes that are there.
    if (valueSize < 0)
        valueSize = StreamValueView::extent(rest);
    entry.value = StreamValueView(rest.first(valueSize));
    return nameEnd + valueSize;
}
