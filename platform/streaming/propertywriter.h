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

    void writeInteger(const QString &name, int64_t value); // the smallest integer type that holds it
    void writeDouble(const QString &name, double value); // Extended
    void writeSingle(const QString &name, float value);
    void writeText(const QString &name, const QString &text); // the string type the text needs
    void writeBool(const QString &name, bool value);
    void writeIdent(const QString &name, const QString &ident);
    void writeSet(const QString &name, const QStringList &members);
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
