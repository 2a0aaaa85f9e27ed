// What a preserving read keeps of an object's stream: the order of its properties and the ones it does not model.
#pragma once

#include "platform/streaming/streamvalue.h"

#include <QString>
#include <optional>
#include <vector>

// Writing merges the object's own properties into the order the stream had: a modelled property takes its old
// place with its new value (or drops out when the object no longer writes it), a property the object does not
// model comes back unchanged, and a modelled property the stream did not have follows the one the object writes
// before it.
class PreservedProperties
{
public:
    void recordModelled(const QString &name);
    void recordUnmodelled(const StreamProperty &property);
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    std::vector<StreamProperty> merge(std::vector<StreamProperty> written) const;

private:
    struct Entry
    {
        QString name;
        std::optional<StreamValue> unmodelledValue;
    };
    std::vector<Entry> m_entries;
};
