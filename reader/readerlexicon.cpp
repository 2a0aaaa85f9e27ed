// Loading, building and keeping the word index of a stand-alone eBook.
#include "reader/readerlexicon.h"

#include "document/outlinedocument.h"
#include "platform/clock/clock.h"
#include "reader/lexwordenumhelper.h"
#include "reader/readerfolders.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// Provides the word index for the book carried by a program file. LoadOrBuildLexicon first turns
// away the plain reader, then looks for the two index files, and only without them, and on
// request, lets buildFrom walk the book and saves the result. The file names are derived from the
// program's path, so renaming the program separates it from its index.
const QString PlainReaderName = QStringLiteral("qbreader");

QString withIndexExtension(const QString &programPath, const QString &extension)
{
    static const QString WindowsProgramExtension = QStringLiteral(".exe");
    QString base = programPath;
    // "/books/Notes.exe" becomes "/books/Notes.qb_wrd", and "/books/Notes 1.5" becomes
    // "/books/Notes 1.5.qb_wrd".
    if (base.endsWith(WindowsProgramExtension, Qt::CaseInsensitive))
        base.chop(WindowsProgramExtension.size());
    return base + extension;
}

} // namespace

QString TReaderLexicon::wordsFileOf(const QString &programPath)
{
    return withIndexExtension(programPath, QStringLiteral(".qb_wrd"));
}

QString TReaderLexicon::occurrencesFileOf(const QString &programPath)
{
    return withIndexExtension(programPath, QStringLiteral(".qb_lex"));
}

bool TReaderLexicon::isPlainReader(const QString &programPath)
{
    // Folder, case and ".exe" do not matter: "/opt/QBReader.exe" matches. PlainReaderName must
    // stay in lower case for this to work.
    return ProgramNameOf(QFileInfo(programPath).fileName()).toLower() == PlainReaderName;
}

TReaderLexicon::Outcome TReaderLexicon::LoadOrBuildLexicon(const QString &programPath, bool build,
    const TOutlineDocument &book, const QByteArray &rememberedPassword, QString *buildReport)
{
    if (isPlainReader(programPath))
        return Outcome::None;
    const QString wordsFile = wordsFileOf(programPath);
    const QString occurrencesFile = occurrencesFileOf(programPath);
    // The files count only as a pair; one alone is treated like none.
    if (QFileInfo(wordsFile).isFile() && QFileInfo(occurrencesFile).isFile()) {
        // Files that do not pass the checks are left alone, and the scan search serves.
        if (!index.load(wordsFile, occurrencesFile))
            qInfo() << "The word index beside" << programPath << "was not loaded: it is not one this reader wrote.";
        // Loaded says that the pair was found, not that it was accepted. Whether the index has
        // rows is what serves checks.
        return Outcome::Loaded;
    }
    if (!build)
        return Outcome::None;
    const qint64 started = Clock::current().tickCount();
    buildFrom(book, rememberedPassword);
    // A failed save is only logged: the index just built stays in memory and the outcome is still
    // Built.
    if (const std::optional<QString> error = index.save(wordsFile, occurrencesFile))
        qWarning() << *error;
    if (buildReport) {
        // Whole seconds, rounded down, with the saving included: a difference of 2900 ticks shows
        // as 2.
        const qint64 seconds = (Clock::current().tickCount() - started) / 1000;
        *buildReport = QStringLiteral("(%1 second/s) Words: %2  Lexicon Entries: %3 ")
                           .arg(seconds)
                           .arg(index.wordCount())
                           .arg(index.occurrenceCount());
    }
    return Outcome::Built;
}

void TReaderLexicon::buildFrom(const TOutlineDocument &book, const QByteArray &rememberedPassword)
{
    // Removes the rows of an earlier load or build, which would otherwise mix with this book's.
    index.clear();
    index.beginBuild();
    book.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        const TOutlineItem &item = node.item;
        // An item without a password is always readable; a protected one needs exactly the
        // remembered password.
        const bool readable = item.Password.isEmpty() || item.Password == rememberedPassword;
        // The return leaves only this visit, so the walk goes on, and nodes below a skipped one
        // are judged by their own password and kind.
        if (!readable || item.Kind != ItemKind::Note || item.ContentStream.isEmpty())
            return;
        TLEXWordEnumHelper(index, item.Id).IndexContent(item.ContentFormat, item.ContentStream);
    });
    index.endBuild();
}
