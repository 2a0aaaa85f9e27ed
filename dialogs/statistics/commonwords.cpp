// TCommonWords: the list of common words the statistics can hide and mark, compared without regard to case.
#include "dialogs/statistics/commonwords.h"

#include "platform/programfolder/programfolder.h"

#include <QFile>

TCommonWords TCommonWords::fromProgramFolder()
{
    const auto path = ProgramFolder().readPath(u"Dictionaries\\CommonWords.txt");
    return path ? fromFile(*path) : TCommonWords();
}

TCommonWords TCommonWords::fromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

TCommonWords TCommonWords::fromText(const QString &text)
{
    TCommonWords list;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView word = line.trimmed();
        if (!word.isEmpty())
            list.m_words.insert(word.toString().toCaseFolded());
    }
    return list;
}
