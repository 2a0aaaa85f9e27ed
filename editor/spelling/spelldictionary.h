// TSpellDictionary: one Hunspell dictionary (an .aff and .dic pair) opened for checking words and finding corrections.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Hunspell;
class QStringDecoder;
class QStringEncoder;

// Where a dictionary lives: its name ("en_US") and its two files.
struct TSpellDictionaryFiles
{
    QString name;
    QString affixPath;
    QString wordsPath;

    bool operator==(const TSpellDictionaryFiles &) const = default;
};

// Not thread-safe: a thread that checks words opens its own.
class TSpellDictionary
{
public:
    // Opens the files; isOpen() is false when either cannot be read.
    explicit TSpellDictionary(const TSpellDictionaryFiles &files);
    ~TSpellDictionary();

    bool isOpen() const { return m_hunspell != nullptr; }
    const TSpellDictionaryFiles &files() const { return m_files; }
    // False for a word the dictionary does not know (always false when not open).
    bool spell(const QString &word) const;
    QStringList suggest(const QString &word) const;

    // The dictionaries found in the folders, in folder order, each name once (the first folder wins).
    static std::vector<TSpellDictionaryFiles> findIn(const QStringList &folders);

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &bytes) const;

    TSpellDictionaryFiles m_files;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};
