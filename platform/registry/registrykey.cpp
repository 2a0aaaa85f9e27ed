// A key of the settings store in memory.
#include "registrykey.h"

namespace {

// Keeps one key's values and subkeys in two vectors in order of creation and finds them by a
// linear, case-insensitive search. The lookups go through indexByName(), where -1 means not found,
// and the adding methods search first, so a name occurs once per vector. Path methods walk down
// one subkey at a time. Parents own their subkeys, so removing one destroys everything below it.
template <typename Items, typename NameOf> qsizetype indexByName(const Items &items, const QString &name, NameOf nameOf)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (nameOf(items[i]).compare(name, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return -1;
}

} // namespace

RegistryKey::RegistryKey(QString name)
    : m_name(std::move(name))
{
}

const RegistryKey *RegistryKey::find(const QStringList &path) const
{
    const RegistryKey *key = this;
    for (const QString &name : path) {
        key = key->subkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey *RegistryKey::find(const QStringList &path)
{
    // The search is written once, in the const overload. Casting const away is allowed because
    // this object was reached as non-const.
    return const_cast<RegistryKey *>(std::as_const(*this).find(path));
}

RegistryKey &RegistryKey::findOrCreate(const QStringList &path)
{
    RegistryKey *key = this;
    // Names that exist are reused and only the missing ones are created; an empty path gives this
    // key itself.
    for (const QString &name : path)
        key = &key->addSubkey(name);
    return *key;
}

qsizetype RegistryKey::subkeyIndex(const QString &name) const
{
    return indexByName(m_subkeys, name, [](const auto &key) -> const QString & { return key->name(); });
}

const RegistryKey *RegistryKey::subkey(const QString &name) const
{
    const qsizetype index = subkeyIndex(name);
    return index < 0 ? nullptr : m_subkeys[index].get();
}

RegistryKey *RegistryKey::subkey(const QString &name)
{
    return const_cast<RegistryKey *>(std::as_const(*this).subkey(name));
}

RegistryKey &RegistryKey::addSubkey(const QString &name)
{
    if (RegistryKey *existing = subkey(name))
        return *existing;
    // Each key is allocated on its own, so references to it stay valid when the vector grows or
    // other subkeys are removed.
    m_subkeys.push_back(std::make_unique<RegistryKey>(name));
    return *m_subkeys.back();
}

bool RegistryKey::removeSubkey(const QString &name)
{
    const qsizetype index = subkeyIndex(name);
    if (index < 0)
        return false;
    m_subkeys.erase(m_subkeys.begin() + index);
    return true;
}

QStringList RegistryKey::subkeyNames() const
{
    QStringList names;
    for (const auto &key : m_subkeys)
        names.append(key->name());
    return names;
}

qsizetype RegistryKey::valueIndex(const QString &name) const
{
    return indexByName(m_values, name, [](const NamedValue &value) -> const QString & { return value.name; });
}

const RegistryValue *RegistryKey::value(const QString &name) const
{
    const qsizetype index = valueIndex(name);
    // The pointer leads into the vector, so adding or removing a value can invalidate it; use it
    // before the next change.
    return index < 0 ? nullptr : &m_values[index].value;
}

bool RegistryKey::setValue(const QString &name, RegistryValue value)
{
    const qsizetype index = valueIndex(name);
    if (index < 0) {
        m_values.push_back({ name, std::move(value) });
        return true;
    }
    // The comparison covers the type as well: replacing the integer 1 by the text "1" is a change.
    // An overwritten value keeps its place and the spelling of its first name.
    if (m_values[index].value == value)
        return false;
    m_values[index].value = std::move(value);
    return true;
}

bool RegistryKey::removeValue(const QString &name)
{
    const qsizetype index = valueIndex(name);
    if (index < 0)
        return false;
    m_values.erase(m_values.begin() + index);
    return true;
}

QStringList RegistryKey::valueNames() const
{
    QStringList names;
    for (const NamedValue &value : m_values)
        names.append(value.name);
    return names;
}
