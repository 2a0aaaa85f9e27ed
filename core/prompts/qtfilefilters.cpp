// File dialog filters in Qt's form.
#include "core/prompts/qtfilefilters.h"

QStringList QtFileFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        // Qt reads the patterns from the last brackets of an entry: a caption that lists them already, such as
        // "Quillbox Data files (*.qbx)", loses that list for the real one, so that it is shown once.
        QString caption = parts[index].trimmed();
        if (caption.endsWith(QLatin1Char(')')) && caption.contains(QStringLiteral("(*")))
            caption = caption.left(caption.lastIndexOf(QStringLiteral("(*"))).trimmed();
        QString patterns = parts[index + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}
