// A key of the settings store in memory: its named values and subkeys, names compared without regard to case.
#pragma once

#include "platform/registry/registryvalue.h"

#include <QStringList>
#include <memory>
#include <vector>

// Names keep the case they were first written with; looking one up ignores case, as the Windows registry does.
// Values and subkeys are enumerated in the order they were created.
class RegistryKey
{
public:
    struct NamedValue
    {
        QString name;
        RegistryValue value;
    };

    explicit RegistryKey(QString name = {});
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    const QString &name() const { return m_name; }

    // A path is a list of key names below this key; the empty path is this key.
    const RegistryKey *find(const QStringList &path) const;
    RegistryKey *find(const QStringList &path);
    RegistryKey &findOrCreate(const QStringList &path);

    const RegistryKey *subkey(const QString &name) const;
    RegistryKey *subkey(const QString &name);
    RegistryKey &addSubkey(const QString &name);
    // Removes the subkey with everything below it.
    bool removeSubkey(const QString &name);
    const std::vector<std::unique_ptr<RegistryKey>> &subkeys() const { return m_subkeys; }
    QStringList subkeyNames() const;

    const RegistryValue *value(const QString &name) const;
    // False when the value already held exactly this.
    bool setValue(const QString &name, RegistryValue value);
    bool removeValue(const QString &name);
    const std::vector<NamedValue> &values() const { return m_values; }
    QStringList valueNames() const;

private:
    qsizetype subkeyIndex(const QString &name) const;
    qsizetype valueIndex(const QString &name) const;

    QString m_name;
    std::vector<NamedValue> m_values;
    std::vector<std::unique_ptr<RegistryKey>> m_subkeys;
};
