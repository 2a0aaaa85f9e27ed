// One property of a stream as an object reads it: typed reads that note a value of the wrong type as an error.
#pragma once

#include "platform/streaming/streamvalue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

// An object's readProperty gets one of these per property, in stream order:
//
//     if (property.is(u"Fill.Color")) { m_fill.color = uint32_t(property.toInt32()); return true; }
//     if (property.is(u"Align")) { m_align = Align(property.toEnum({u"alNone", u"alTop"})); return true; }
//     return false; // not a property of this class
//
// A read of the wrong type returns a zero or empty value and notes the error; the component reader stops at it.
class PropertyReader
{
public:
    explicit PropertyReader(const StreamProperty &property);

    const QString &name() const { return m_property.name; }
    const StreamValue &value() const { return m_property.value; }
    // Property names compare without regard to case, as the stream's own reader did.
    bool is(QStringView propertyName) const;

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
    QByteArray toBinary();
    // A binary value holding a 32-bit byte count and that many bytes ("ZarnDTPDocument", "FlashMovie" ...).
    QByteArray toCountedBinary();

    // Collections: the number of items, and one item's properties through readItemProperty (false: unknown
    // property, an error).
    qsizetype collectionSize();
    void readItem(qsizetype index, const std::function<bool(PropertyReader &itemProperty)> &readItemProperty);

    void fail(const QString &reason);
    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    void failWrongType();

    const StreamProperty &m_property;
    QString m_error;
};
