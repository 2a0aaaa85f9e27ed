// Collects the properties an object writes, each in the value type the stream writer chooses for it.
#pragma once

#include "platform/streaming/streamencoder.h"
#include "platform/streaming/streamvalue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// An object's writeProperties calls these in the order its properties are declared:
//
//     writer.writeIdent(u"Align"_s, alignName(m_align));
//     writer.writeInteger(u"Fill.Color"_s, int32_t(m_fill.color));
//     writer.writeCountedBinary(u"ZarnDTPDocument"_s, documentBytes);
//
// What to leave out (a zero double, an empty text) is the object's decision.
//
// A writer made on a StreamEncoder encodes each property straight into the stream, without keeping it; the
// default writer collects them (properties(), takeProperties()) for a component tree.
class PropertyWriter
{
public:
    PropertyWriter() = default;
    explicit PropertyWriter(StreamEncoder &direct)
        : m_direct(&direct)
    {
    }

    // The frequent kinds are inline: a big drawing writes millions of them.
    void writeInteger(const QString &name, int64_t value) // the smallest integer type that holds it
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromInteger(value));
        m_direct->writeName(name);
        m_direct->writeInteger(value);
    }
    void writeDouble(const QString &name, double value) // Extended
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromExtended(value));
        m_direct->writeName(name);
        m_direct->writeExtended(ExtendedFloat::fromDouble(value));
    }
    void writeSingle(const QString &name, float value);
    void writeText(const QString &name, const QString &text) // the string type the text needs
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromText(text));
        m_direct->writeName(name);
        m_direct->writeText(text);
    }
    void writeBool(const QString &name, bool value)
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromBool(value));
        m_direct->writeName(name);
        m_direct->writeBool(value);
    }
    void writeIdent(const QString &name, const QString &ident)
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromIdent(ident));
        m_direct->writeName(name);
        m_direct->writeIdent(ident);
    }
    void writeSet(const QString &name, const QStringList &members)
    {
        if (!m_direct)
            return writeValue(name, StreamValue::fromSet(members));
        m_direct->writeName(name);
        m_direct->writeSet(members);
    }
    void writeBinary(const QString &name, const QByteArray &bytes);
    // A binary value holding a 32-bit byte count and then the payload.
    void writeCountedBinary(const QString &name, QByteArrayView payload);
    // A collection of count items without order values; writeItem fills each item's properties.
    void writeCollection(const QString &name, qsizetype count,
        const std::function<void(qsizetype index, PropertyWriter &item)> &writeItem);
    void writeValue(const QString &name, StreamValue value);

    const std::vector<StreamProperty> &properties() const { return m_properties; }
    std::vector<StreamProperty> takeProperties() { return std::move(m_properties); }

private:
    void writeCollectionDirect(const QString &name, qsizetype count,
        const std::function<void(qsizetype index, PropertyWriter &item)> &writeItem);

    StreamEncoder *m_direct = nullptr;
    std::vector<StreamProperty> m_properties;
};
