// TSaveAsExe: the reader program and the proposed name of a new stand-alone eBook.
#include "reader/saveasexe.h"

#include "document/ebooktail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Chooses the reader program that goes in front of a new eBook's book, and a file name to propose
// for it. Both depend on the running program: it may supply the reader, and it must not be the
// target.
const QString PublishedReader = QStringLiteral("data/qbreader");

bool sameFile(const QString &one, const QString &other)
{
    // The canonical path follows links and is empty for a file that does not exist, so two missing
    // files never count as the same.
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

} // namespace

TSaveAsExe::TSaveAsExe(QString runningProgram)
    : m_runningProgram(std::move(runningProgram))
{
}

TEBookWriter::Program TSaveAsExe::readerProgram() const
{
    QFile running(m_runningProgram);
    if (running.open(QIODevice::ReadOnly)) {
        if (const std::optional<TEBookTail> tail = TEBookTail::read(running))
            return { m_runningProgram, tail->bookOffset };
    }
    const QString published = QFileInfo(m_runningProgram).dir().filePath(PublishedReader);
    if (QFileInfo(published).isFile())
        return { published };
    return { m_runningProgram };
}

QString TSaveAsExe::proposedTarget(const QString &bookFile) const
{
    const QFileInfo book(bookFile);
    const QString base = book.dir().filePath(book.completeBaseName());
    QString target = base;
    // A book file "novel" without extension is its own base name, so "novel 2" is proposed. Other
    // existing files are not avoided.
    for (int number = 2; isSource(target, bookFile); ++number)
        target = base + QStringLiteral(" %1").arg(number);
    return target;
}

bool TSaveAsExe::isSource(const QString &file, const QString &bookFile) const
{
    return sameFile(file, bookFile) || sameFile(file, m_runningProgram);
}
