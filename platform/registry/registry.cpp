// The registry-shaped settings store over the per-user settings file.
#include "registry.h"

namespace {

// Offers registry-style calls on a tree of keys held by a RegistryFile, which several objects may
// share. An open key is remembered only as a path, and an empty path stands for the root. Reads
// look that path up in the tree each time, and edits go through the file's change() as functions
// that find their key again and report whether they did something. Saving is asked for by flush(),
// which closeKey() and the destructor also call.
const QChar kSeparator = QLatin1Char('\\');

} // namespace

Registry::Registry()
    : Registry(RegistryFile::shared(RegistryFile::defaultFileName()))
{
}

Registry::Registry(std::shared_ptr<RegistryFile> file)
    : m_file(std::move(file))
{
}

Registry::~Registry()
{
    // A failed save goes unreported here; a caller that needs the result calls flush() itself
    // first.
    flush();
}

QStringList Registry::pathOf(const QString &key) const
{
    // Empty parts ("Software\\Quillbox Pro 4\\" ends with one) name no key.
    const QStringList parts = key.split(kSeparator, Qt::SkipEmptyParts);
    // With "Software" open, "Main" gives Software, Main, while "\Main" gives just Main.
    if (key.startsWith(kSeparator))
        return parts;
    return m_currentPath + parts;
}

bool Registry::openKey(const QString &key, bool canCreate)
{
    const QStringList path = pathOf(key);
    if (canCreate) {
        m_file->change([path](RegistryKey &root) {
            // This has to be asked before findOrCreate, after which the key would be found in
            // either case.
            const bool existed = root.find(path) != nullptr;
            root.findOrCreate(path);
            return !existed;
        });
    } else if (!m_file->root().find(path)) {
        return false;
    }
    // Set only on success, so a failed open leaves the previous key open.
    m_currentPath = path;
    return true;
}

void Registry::closeKey()
{
    flush();
    // The path goes back to the root even when the save fails.
    m_currentPath.clear();
}

QString Registry::currentPath() const
{
    return m_currentPath.join(kSeparator);
}

bool Registry::keyExists(const QString &key) const
{
    return m_file->root().find(pathOf(key)) != nullptr;
}

bool Registry::deleteKey(const QString &key)
{
    const QStringList path = pathOf(key);
    // The root has no parent to be removed from, and the code below needs at least one part.
    if (path.isEmpty())
        return false;
    const QStringList parentPath = path.first(path.size() - 1);
    const QString name = path.last();
    return m_file->change([parentPath, name](RegistryKey &root) {
        RegistryKey *parent = root.find(parentPath);
        return parent && parent->removeSubkey(name);
    });
}

const RegistryKey *Registry::currentKey() const
{
    // Looking the path up anew keeps no pointer to a key that may since have been deleted; in that
    // case this gives null, reads find nothing and writeValue returns false.
    return m_file->root().find(m_currentPath);
}

QStringList Registry::keyNames() const
{
    const RegistryKey *key = currentKey();
    return key ? key->subkeyNames() : QStringList();
}

QStringList Registry::valueNames() const
{
    const RegistryKey *key = currentKey();
    return key ? key->valueNames() : QStringList();
}

const RegistryValue *Registry::currentValue(const QString &name) const
{
    const RegistryKey *key = currentKey();
    return key ? key->value(name) : nullptr;
}

bool Registry::valueExists(const QString &name) const
{
    return currentValue(name) != nullptr;
}

std::optional<RegistryValueType> Registry::valueType(const QString &name) const
{
    const RegistryValue *value = currentValue(name);
    if (!value)
        return std::nullopt;
    return value->type();
}

std::optional<qint32> Registry::readIntegerValue(const QString &name) const
{
    const RegistryValue *value = currentValue(name);
    if (!value || value->type() != RegistryValueType::Integer)
        return std::nullopt;
    return std::get<qint32>(value->data);
}

std::optional<QString> Registry::readStringValue(const QString &name) const
{
    const RegistryValue *value = currentValue(name);
    if (!value)
        return std::nullopt;
    // An empty binary value reads as an empty string; one with bytes in it gives no value.
    if (value->type() == RegistryValueType::Binary && std::get<QByteArray>(value->data).isEmpty())
        return QString();
    if (value->type() != RegistryValueType::String)
        return std::nullopt;
    const QString &text = std::get<QString>(value->data);
    // The text ends at the first NUL, so "ab", NUL, "cd" reads as "ab".
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

std::optional<QByteArray> Registry::readBinary(const QString &name) const
{
    const RegistryValue *value = currentValue(name);
    if (!value || value->type() != RegistryValueType::Binary)
        return std::nullopt;
    return std::get<QByteArray>(value->data);
}

bool Registry::writeValue(const QString &name, const RegistryValue &value)
{
    // This check alone decides the result: what setValue reports goes to change(), not to the
    // caller.
    if (!currentKey())
        return false;
    const QStringList path = m_currentPath;
    m_file->change([path, name, value](RegistryKey &root) {
        RegistryKey *key = root.find(path);
        return key && key->setValue(name, value);
    });
    return true;
}

bool Registry::writeInteger(const QString &name, qint32 value)
{
    return writeValue(name, RegistryValue { value });
}

bool Registry::writeString(const QString &name, const QString &value)
{
    return writeValue(name, RegistryValue { value });
}

bool Registry::writeBinary(const QString &name, const QByteArray &value)
{
    return writeValue(name, RegistryValue { value });
}

bool Registry::deleteValue(const QString &name)
{
    const QStringList path = m_currentPath;
    // The captured copies make the function independent of this object; a key that no longer
    // exists makes it report false.
    return m_file->change([path, name](RegistryKey &root) {
        RegistryKey *key = root.find(path);
        return key && key->removeValue(name);
    });
}

bool Registry::flush()
{
    return m_file->save();
}
