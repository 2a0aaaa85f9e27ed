// TSpellDictionary: Hunspell behind Qt strings, in the dictionary's own encoding.
#include "editor/spelling/spelldictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <hunspell/hunspell.hxx>

namespace {

// A word list starts with the number of its words; Hunspell takes a file without it as an empty dictionary,
// which would mark every word.
bool holdsWordCount(const QString &wordsPath)
{
    QFile words(wordsPath);
    if (!words.open(QIODevice::ReadOnly))
        return false;
    QByteArray first = words.readLine(64).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first.remove(0, 3); // a byte-order mark
    bool number = false;
    const int count = first.toInt(&number);
    return number && count > 0;
}

} // namespace

TSpellDictionary::TSpellDictionary(const TSpellDictionaryFiles &files)
    : m_files(files)
{
    if (!QFileInfo(files.affixPath).isReadable() || !holdsWordCount(files.wordsPath))
        return;
    m_hunspell = std::make_unique<Hunspell>(
        QFile::encodeName(files.affixPath).constData(), QFile::encodeName(files.wordsPath).constData());
    m_utf8
        = QString::fromStdString(m_hunspell->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive)
        == 0;
}

TSpellDictionary::~TSpellDictionary() = default;

// Dictionaries other than UTF-8 ones are Latin-1 or another 8-bit set Hunspell names; Latin-1 keeps the bytes of
// any of them round-trip, which is what suggestions need.
std::string TSpellDictionary::encode(const QString &word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString TSpellDictionary::decode(const std::string &bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool TSpellDictionary::spell(const QString &word) const
{
    return m_hunspell && m_hunspell->spell(encode(word));
}

QStringList TSpellDictionary::suggest(const QString &word) const
{
    QStringList suggestions;
    if (!m_hunspell)
        return suggestions;
    for (const std::string &suggestion : m_hunspell->suggest(encode(word)))
        suggestions.append(decode(suggestion));
    return suggestions;
}

std::vector<TSpellDictionaryFiles> TSpellDictionary::findIn(const QStringList &folders)
{
    std::vector<TSpellDictionaryFiles> found;
    QSet<QString> names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QFileInfo &words : dir.entryInfoList({ QStringLiteral("*.dic") }, QDir::Files, QDir::Name)) {
            const QString affix = dir.filePath(words.completeBaseName() + QStringLiteral(".aff"));
            if (!QFileInfo::exists(affix) || names.contains(words.completeBaseName().toCaseFolded()))
                continue;
            names.insert(words.completeBaseName().toCaseFolded());
            found.push_back({ words.completeBaseName(), affix, words.filePath() });
        }
    }
    return found;
}
