// TAutoCorrection: a tab between the typed word and its correction, one pair a line.
#include "editor/spelling/autocorrection.h"

#include "editor/spelling/wordlistfile.h"

// Loads tab-separated pairs when constructed, answers lookups by walking them in list order, and
// writes the whole list back when it is replaced. A lookup first compares exactly and then with a
// lowered first letter, so one small-letter entry also serves the start of a sentence.
const QString TAutoCorrection::ListPath = QStringLiteral("Dictionaries\\AutoCorrect.txt");

namespace {
const QChar Separator = QLatin1Char('\t');
}

TAutoCorrection::TAutoCorrection(const ProgramFolder &folder)
    : m_folder(folder)
{
    for (const QString &line : WordListFile::read(folder, ListPath)) {
        const QString typed = line.section(Separator, 0, 0).trimmed();
        // The split is at the first tab, so later tabs stay in the correction; a line without a
        // tab gives an empty one and is dropped.
        const QString correction = line.section(Separator, 1).trimmed();
        if (!typed.isEmpty() && !correction.isEmpty())
            m_entries.append({ typed, correction });
    }
}

std::optional<QString> TAutoCorrection::correctionOf(const QString &word) const
{
    for (const Entry &entry : m_entries)
        if (entry.first == word)
            return entry.second;
    if (word.isEmpty() || !word.front().isUpper())
        return std::nullopt;
    // With the entry "teh" to "the", "Teh" is looked up as "teh" and gives "The".
    const QString small = word.front().toLower() + word.mid(1);
    for (const Entry &entry : m_entries)
        if (entry.first == small)
            return entry.second.front().toUpper() + entry.second.mid(1);
    return std::nullopt;
}

bool TAutoCorrection::setEntries(const QList<Entry> &entries)
{
    m_entries = entries;
    QStringList lines;
    for (const Entry &entry : entries)
        lines.append(entry.first + Separator + entry.second);
    return WordListFile::write(m_folder, ListPath, lines);
}
