// Merging an object's written properties with what a preserving read kept.
#include "preservedproperties.h"

#include <QSet>

void PreservedProperties::recordModelled(const QString &name)
{
    // The missing value is what marks the entry as modelled; merge() takes the current value from
    // the written properties.
    m_entries.push_back({ name, std::nullopt });
}

void PreservedProperties::recordUnmodelled(const StreamProperty &property)
{
    m_entries.push_back({ property.name, property.value });
}

std::vector<StreamProperty> PreservedProperties::merge(std::vector<StreamProperty> written) const
{
    if (m_entries.empty())
        return written;
    // Written properties named here have a place of their own in the stream's order, so emitUpTo
    // passes over them instead of pulling them forward.
    QSet<QString> modelledBefore;
    for (const Entry &entry : m_entries) {
        if (!entry.unmodelledValue)
            modelledBefore.insert(entry.name);
    }
    std::vector<bool> emitted(written.size(), false);
    std::vector<StreamProperty> merged;
    // Writes the new properties in front of written[index] that the stream did not have, then written[index].
    qsizetype next = 0;
    // next never moves back. With entries A, X (unmodelled), C and written A, B, C, the call for C
    // first puts out B, giving A, X, B, C.
    auto emitUpTo = [&](qsizetype index) {
        for (; next <= index && next < qsizetype(written.size()); ++next) {
            if (!emitted[next] && (next == index || !modelledBefore.contains(written[next].name))) {
                merged.push_back(written[next]);
                emitted[next] = true;
            }
        }
    };
    for (const Entry &entry : m_entries) {
        if (entry.unmodelledValue) {
            merged.push_back({ entry.name, *entry.unmodelledValue });
            continue;
        }
        for (qsizetype i = 0; i < qsizetype(written.size()); ++i) {
            if (!emitted[i] && written[i].name == entry.name) {
                emitUpTo(i);
                // True when next had already passed i because the stream's order differs: entries
                // C, A with written A, C reach A this way.
                if (!emitted[i]) {
                    merged.push_back(written[i]);
                    emitted[i] = true;
                }
                break;
            }
        }
    }
    // What is left has no matching entry, such as new properties after the last matched one.
    for (qsizetype i = 0; i < qsizetype(written.size()); ++i) {
        if (!emitted[i])
            merged.push_back(written[i]);
    }
    return merged;
}
