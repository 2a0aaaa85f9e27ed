// One property of a stream as an object reads it: typed reads that note a value of the wrong type as an error.
#pragma once

#include "platform/streaming/streamvalueview.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

// An object's readProperty gets one of these per property, in stream order:
//
//     if (property.is(u"Fill.Color")) { m_fill.color = uint32_t(property.toInt32()); return true; }
//     if (property.is(u"Align")) { m_align = Align(property.toEnum({u"alNone", u"alTop"})); return true; }
//     return false; // not a property of this class
//
// A read of the wrong type returns a zero or empty value and notes the error; the component reader stops at it.
// The property is read where it lies in the stream's bytes: its name is made into a text only when asked for.
class PropertyReader
{
public:
    // An entry of checked stream bytes; the bytes must outlive the reader.
    explicit PropertyReader(const StreamPropertyView &entry)
        : m_name(entry.name)
        , m_value(entry.value)
    {
    }
    // A property of a component tree, put into the stream's form first.
    explicit PropertyReader(const StreamProperty &property);
    PropertyReader(const PropertyReader &) = delete;
    PropertyReader &operator=(const PropertyReader &) = delete;

    QString name() const;
    // The whole value, decoded (for properties kept as the stream had them).
    StreamValue value() const { return m_value.toValue(); }
    ValueType valueType() const { return m_value.type(); }
    // The bytes of a String, LString, Ident, Utf8String or Binary value as the stream holds them.
    QByteArrayView storedBytes() const { return m_value.storedBytes(); }
    // Property names compare without regard to case, as the stream's own reader did.
    // A literal's length is known when it is compiled: the names are not searched for their ends at every call.
    template <qsizetype Size> bool is(const char16_t (&propertyName)[Size]) const
    {
        return is(QStringView(propertyName, Size - 1));
    }
    bool is(QStringView propertyName) const
    {
        return m_name.size() == propertyName.size() && startsWithName(m_name, propertyName);
    }
    bool hasPrefix(QStringView prefix) const
    {
        return m_name.size() >= prefix.size() && startsWithName(m_name, prefix);
    }
    // Whether stored (CP-1252 bytes of a name or an identifier) starts with wanted, without regard to case.
    // Readers ask for many names in turn, so a mismatch must cost little: each byte is one character, and case
    // folding maps one character to one, so plain characters that differ by more than case never match.
    static bool startsWithName(QByteArrayView stored, QStringView wanted)
    {
        for (qsizetype index = 0; index < wanted.size(); ++index) {
            const char16_t byte = uchar(stored[index]);
            const char16_t character = wanted[index].unicode();
            if (byte == character)
                continue;
            if ((byte | character) >= 0x80)
                return startsWithNameOutsideAscii(stored, wanted);
            const char16_t lower = character | 0x20;
            if ((byte | 0x20) != lower || lower < u'a' || lower > u'z')
                return false;
        }
        return true;
    }

    int32_t toInt32(); // Int8, Int16, Int32
    int64_t toInt64(); // the integer types, Int64 included
    double toDouble(); // Extended, Single, Date and Int8, Int16, Int32
    float toSingle(); // Single, or a double value narrowed
    int64_t toCurrency(); // ten-thousandths
    QString toText(); // String, LString, WString, Utf8String (the ANSI ones through CP-1252)
    bool toBool(); // False, True
    QString toIdent();
    // An identifier value as its index in names (compared without regard to case); an unknown name is an error.
    int toEnum(std::initializer_list<QStringView> names);
    QStringList toSet();
    // The members of a set one by one as stored, without making texts of them: cursor starts at 0, and an
    // empty member follows the last.
    QByteArrayView nextSetMember(qsizetype &cursor);
    QByteArray toBinary();
    // A binary value holding a 32-bit byte count and that many bytes ("ZarnDTPDocument", "FlashMovie" ...).
    QByteArray toCountedBinary();
    // The same as a view of the stream's bytes, which it must not outlive.
    QByteArrayView countedBinaryBytes();

    // Collections: the number of items, whether an item is there, and one item's properties through
    // readItemProperty (false: unknown property, an error). Items read in order are found at once; the others
    // are looked for from the first.
    qsizetype collectionSize();
    bool hasItem(qsizetype index);
    template <typename ReadItemProperty> void readItem(qsizetype index, ReadItemProperty &&readItemProperty)
    {
        // A template, not a function object: the collections of a big stream hold millions of item properties.
        qsizetype offset = 0;
        if (!startItem(index, offset))
            return;
        StreamPropertyView entry;
        while (nextItemEntry(offset, entry)) {
            PropertyReader itemProperty(entry);
            const bool known = readItemProperty(itemProperty);
            if (!acceptItemProperty(index, itemProperty, known))
                return;
        }
        m_itemIndex = index + 1;
        m_itemOffset = offset;
    }

    void fail(const QString &reason);
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    void failWrongType();
    bool isCollection();
    // Moves the item cursor to the item at index; false when the collection has no such item.
    bool seekItem(qsizetype index);
    // Moves to the item at index and gives where its property entries begin; false when there is none to read.
    bool startItem(qsizetype index, qsizetype &offset);
    // The entry at offset, and offset moved past it; false at the end of the item's entries.
    bool nextItemEntry(qsizetype &offset, StreamPropertyView &entry) const;
    // Notes an item property that failed or that the reader did not know; false then.
    bool acceptItemProperty(qsizetype index, const PropertyReader &itemProperty, bool known);
    static bool startsWithNameOutsideAscii(QByteArrayView stored, QStringView wanted);

    std::unique_ptr<const QByteArray> m_encoded; // the stream form of a tree's property
    QByteArrayView m_name;
    StreamValueView m_value;
    QString m_error;
    // The item the cursor stands at: its index and where it starts in the value's bytes.
    qsizetype m_itemIndex = 0;
    qsizetype m_itemOffset = 1;
};
