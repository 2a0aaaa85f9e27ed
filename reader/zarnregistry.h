// TzarnRegistry: a store with the calling shape of a registry key over an INI file (the reader's settings).
#pragma once

#include "platform/ini/inifile.h"

#include <QString>
#include <memory>

// The INI file is read at creation, and only when its folder exists; without it reads give their defaults and
// writes are dropped. Changes are written when the store is freed (through a temporary file and a rename).
// Texts are stored with their quotes spelled out, so that the INI rules never drop them.
class TzarnRegistry
{
public:
    inline static const QString QuoteMark = QStringLiteral("|~quote~|");
    inline static const QString SingleQuoteMark = QStringLiteral("|~squote~|");

    explicit TzarnRegistry(const QString &fileName);
    ~TzarnRegistry();
    TzarnRegistry(const TzarnRegistry &) = delete;
    TzarnRegistry &operator=(const TzarnRegistry &) = delete;

    const QString &fileName() const { return m_fileName; }
    // Kept for the registry-shaped callers; it means nothing here.
    int RootKey = 0;

    // Makes the section current (create has no effect); false without an INI file.
    bool OpenKey(const QString &section, bool create);
    void CloseKey() { m_section.clear(); }

    bool ValueExists(const QString &name) const;
    bool ReadBool(const QString &name) const;
    int32_t ReadInteger(const QString &name) const;
    QString ReadString(const QString &name) const;
    void WriteBool(const QString &name, bool value);
    void WriteInteger(const QString &name, int32_t value);
    void WriteString(const QString &name, const QString &value);

    // Writes the changes now; false when the file could not be written.
    bool UpdateFile();

private:
    QString m_fileName;
    std::unique_ptr<IniFile> m_ini;
    QString m_section;
};
