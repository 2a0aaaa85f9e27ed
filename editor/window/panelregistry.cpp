// TPanelRegistry: the side panels the window's areas bring.
#include "editor/window/panelregistry.h"

#include <stdexcept>

// Keeps the panels in the order they were added; names that differ only in case clash, so adding
// "dpstyles" after "dpStyles" throws.
void TPanelRegistry::add(TPanelEntry entry)
{
    if (find(QString::fromLatin1(entry.name)))
        throw std::logic_error(std::string("panel registered twice: ") + entry.name);
    m_entries.push_back(std::move(entry));
}

// The pointer leads into m_entries and may dangle after a later add; an unknown name gives null.
const TPanelEntry *TPanelRegistry::find(const QString &name) const
{
    for (const TPanelEntry &entry : m_entries)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}
