// The calls settings code makes on a registry key, so that one caller can store through the editor's settings
// file or through another store of the same shape (such as one over an INI file).
#pragma once

#include <QString>
#include <optional>

// Reads give no value where a Windows program reading the registry would get an error: a missing value, or a
// value of another type (a string read as an integer). The overloads with a fallback give the fallback then.
class AbstractRegistry
{
public:
    virtual ~AbstractRegistry();

    // A key path with backslashes ("Software\\Quillbox Pro 4\\Main"); it starts at the root when it starts with a
    // backslash or no key is open, else below the open key. Without canCreate a missing key is not opened.
    virtual bool openKey(const QString &key, bool canCreate) = 0;
    // Writes what is not written yet and goes back to the root.
    virtual void closeKey() = 0;

    virtual bool valueExists(const QString &name) const = 0;

    std::optional<qint32> readInteger(const QString &name) const { return readIntegerValue(name); }
    std::optional<bool> readBool(const QString &name) const { return readBoolValue(name); }
    std::optional<QString> readString(const QString &name) const { return readStringValue(name); }
    qint32 readInteger(const QString &name, qint32 fallback) const { return readInteger(name).value_or(fallback); }
    bool readBool(const QString &name, bool fallback) const { return readBool(name).value_or(fallback); }
    QString readString(const QString &name, const QString &fallback) const
    {
        return readString(name).value_or(fallback);
    }

    // False when no key can take the value.
    virtual bool writeInteger(const QString &name, qint32 value) = 0;
    virtual bool writeString(const QString &name, const QString &value) = 0;
    // A boolean is the integer 1 or 0.
    virtual bool writeBool(const QString &name, bool value);

protected:
    virtual std::optional<qint32> readIntegerValue(const QString &name) const = 0;
    virtual std::optional<QString> readStringValue(const QString &name) const = 0;
    // Any integer other than 0 reads as true.
    virtual std::optional<bool> readBoolValue(const QString &name) const;
};
