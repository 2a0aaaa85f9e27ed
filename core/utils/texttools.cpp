// Small text routines: capitals after delimiters, quoted fields, the n-th occurrence, unique names.
#include "core/utils/texttools.h"

#include <QUuid>

// Works on strings by plain scanning, without state shared between the functions. Capitalising and
// splitting go through the text once, character by character, while the occurrence search repeats
// Qt's index search from a moving position. Unique names come from appending a fresh GUID.
QString CapitalizeWords(const QString &text, const QString &delimiters)
{
    QString result = text;
    for (qsizetype index = 0; index < result.size(); ++index) {
        const QChar character = result.at(index);
        if (index == 0 || delimiters.contains(result.at(index - 1)))
            result[index] = character.toUpper();
        else if (character >= u'A' && character <= u'Z')
            result[index] = character.toLower();
    }
    return result;
}

QStringList SplitQuoted(const QString &text, QChar delimiter)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar character : text) {
        if (character == u'"') {
            quoted = !quoted;
        } else if (character == delimiter && !quoted) {
            fields << field;
            field.clear();
        } else {
            field += character;
        }
    }
    // Only the last field is dropped when empty: "a,,b," split at commas gives "a", "" and "b".
    if (!field.isEmpty())
        fields << field;
    return fields;
}

qsizetype PosOfOccurrence(const QString &part, const QString &text, int n)
{
    if (n == 0 || part.isEmpty())
        return 0;
    if (n > 0) {
        qsizetype position = -1;
        for (int found = 0; found < n; ++found) {
            // Moves on by one character, not by the length of part, so overlapping matches count:
            // "aa" occurs in "aaa" at 1 and 2.
            position = text.indexOf(part, position + 1);
            if (position < 0)
                return text.size() + 1;
        }
        return position + 1;
    }
    qsizetype position = text.size();
    for (int found = 0; found < -n; ++found) {
        // Without this stop the next search would start at -1, which Qt takes as the last
        // character, and matches would be counted again from the end.
        if (position == 0)
            return 0;
        position = text.lastIndexOf(part, position - 1);
        if (position < 0)
            return 0;
    }
    return position + 1;
}

QString AppendGuidChars(const QString &text)
{
    return text + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}
