// The editor's settings store in the shape of a Windows registry key (HKEY_CURRENT_USER), over one per-user file.
#pragma once

#include "platform/registry/abstractregistry.h"
#include "platform/registry/registryfile.h"
#include "platform/registry/registryvalue.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

// Opens one key at a time, like a registry key object of a Windows program; key and value names ignore case.
// Writes stay in memory until flush(), closeKey() or destruction, which write the whole file once. Every
// Registry over the same file in this process shares its unwritten changes; reads see what another process
// wrote to the file since. Values are integers (booleans as 0 and 1), strings or bytes; reading one as another
// type gives no value, as the Windows registry reader raises an error then.
class Registry : public AbstractRegistry
{
public:
    // Over RegistryFile::defaultFileName().
    Registry();
    explicit Registry(std::shared_ptr<RegistryFile> file);
    ~Registry() override;

    bool openKey(const QString &key, bool canCreate) override;
    void closeKey() override;
    // The open key's path from the root, without a leading backslash; empty at the root.
    QString currentPath() const;
    bool keyExists(const QString &key) const;
    // Deletes the key with all below it; the root cannot be deleted.
    bool deleteKey(const QString &key);
    // The open key's subkeys and values, in the order they were created.
    QStringList keyNames() const;
    QStringList valueNames() const;

    bool valueExists(const QString &name) const override;
    std::optional<RegistryValueType> valueType(const QString &name) const;
    std::optional<QByteArray> readBinary(const QString &name) const;

    bool writeInteger(const QString &name, qint32 value) override;
    bool writeString(const QString &name, const QString &value) override;
    bool writeBinary(const QString &name, const QByteArray &value);
    bool deleteValue(const QString &name);

    // Writes the unwritten changes of every Registry over this file; false with errorString() on failure.
    bool flush();
    QString errorString() const { return m_file->errorString(); }

protected:
    std::optional<qint32> readIntegerValue(const QString &name) const override;
    // A string ends at its first NUL character; an empty binary value reads as an empty string.
    std::optional<QString> readStringValue(const QString &name) const override;

private:
    QStringList pathOf(const QString &key) const;
    const RegistryKey *currentKey() const;
    const RegistryValue *currentValue(const QString &name) const;
    bool writeValue(const QString &name, const RegistryValue &value);

    std::shared_ptr<RegistryFile> m_file;
    QStringList m_currentPath;
};
