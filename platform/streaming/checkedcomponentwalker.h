// Walks the components of a stream that ComponentStream::check has accepted, reading them in place.
#pragma once

#include "platform/streaming/componentstream.h"

#include <QByteArrayView>
#include <vector>

// Hands each component to a visitor, parents before their children, with its property entries as views of the
// bytes: no value is decoded or copied until the visitor reads it. The bytes start at the top component (after
// the signature); they were checked, so the walk looks for no damage, but it never reads past them either.
class CheckedComponentWalker
{
public:
    // valueSizes: what ComponentStreamScan noted of the bytes, or nothing; values are measured where it holds none.
    CheckedComponentWalker(QByteArrayView component, std::vector<qsizetype> valueSizes)
        : m_bytes(component)
        , m_valueSizes(std::move(valueSizes))
    {
    }

    StreamStatus walk(ComponentVisitor &visitor);

private:
    bool walkComponent(ComponentVisitor &visitor);
    void skipPrefix();
    QByteArrayView readShortString();
    void readProperties();
    StreamPropertyView readEntry();
    // Whether a child follows; the zero that ends the children is taken.
    bool childFollows();
    QByteArrayView rest() const { return m_bytes.sliced(m_at); }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    std::vector<qsizetype> m_valueSizes;
    size_t m_nextValueSize = 0;
    // One component's names and entries at a time; reused, as a stream holds a great many components.
    ComponentEntries m_component;
    QString m_error;
};
