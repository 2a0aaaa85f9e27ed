// An INI file in memory with the Windows rules: sections and keys without regard to case, the first one wins.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Reads the whole file once; changes stay in memory until updateFile() writes the file again through a
// temporary file and a rename, keeping comment lines (";"), blank lines and the order of everything else.
// Values are text. As Windows reads them, a key and its value are trimmed and one pair of quotes around a
// value is dropped; a key or section found twice counts only the first time. Files are read as UTF-8, or as
// CP-1252 when they are not valid UTF-8 (files from Windows), and are written as UTF-8.
class IniFile
{
public:
    struct Entry
    {
        QString key;
        QString value;
    };

    // Empty, tied to no file.
    IniFile();
    // A missing file reads as empty; updateFile() creates it.
    explicit IniFile(const QString &fileName);
    static IniFile fromBytes(QByteArrayView bytes);

    const QString &fileName() const { return m_fileName; }
    // Why an existing file could not be read; empty when it was read or did not exist.
    const QString &loadError() const { return m_loadError; }
    bool isModified() const { return m_modified; }

    QString readString(const QString &section, const QString &key, const QString &fallback) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the fallback.
    qint32 readInteger(const QString &section, const QString &key, qint32 fallback) const;
    // An integer other than 0 is true.
    bool readBool(const QString &section, const QString &key, bool fallback) const;
    // "." is the decimal separator.
    double readFloat(const QString &section, const QString &key, double fallback) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, qint32 value);
    void writeBool(const QString &section, const QString &key, bool value);
    void writeFloat(const QString &section, const QString &key, double value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSections() const;
    // The section's key names, in file order.
    QStringList readSection(const QString &section) const;
    QList<Entry> readSectionValues(const QString &section) const;
    // Removes every section of this name with its lines.
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // The file's text as UTF-8, with the line ends it was read with.
    QByteArray toBytes() const;
    // False with errorString() when the file could not be written, or was not read and would be lost.
    bool updateFile();
    const QString &errorString() const { return m_errorString; }

private:
    struct Line
    {
        QString text;
        QString key; // empty for comments, blank lines and lines without "="
        QString value; // trimmed, quotes not yet dropped
    };
    struct Section
    {
        QString name;
        bool hasHeader = false; // the lines before the first header have none
        QString headerText;
        std::vector<Line> lines;
    };

    void parse(QByteArrayView bytes);
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    Section &sectionForWriting(const QString &name);
    static const Line *findLine(const Section &section, const QString &key);
    static Line *findLine(Section &section, const QString &key);
    const Line *findEntry(const QString &section, const QString &key) const;

    QString m_fileName;
    std::vector<Section> m_sections;
    QString m_lineEnd = QStringLiteral("\n");
    QString m_loadError;
    QString m_errorString;
    bool m_modified = false;
};
