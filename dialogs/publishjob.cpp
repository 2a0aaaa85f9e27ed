// Publishing: checks, the save, and writing the product.
#include "dialogs/publishjob.h"

#include "core/utils/numbertext.h"
#include "document/ebookwriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Runs one publish as a chain of gates: target folder, reader program, save, the document's file,
// then the write. The first gate that fails returns through stopped(), whose outcome keeps
// complete at false and carries the reason and the folder. A run that passes them all returns with
// the target, the kind and the size filled in.
TPublishOutcome stopped(const QString &folder, const QString &reason)
{
    TPublishOutcome outcome;
    outcome.status = QStringLiteral("Publishing Stopped");
    outcome.reason = reason;
    outcome.folder = folder;
    return outcome;
}

} // namespace

TPublishOutcome TPublishJob::run() const
{
    const QString targetFolder = folder.isEmpty() ? defaultFolder : folder;
    if (!QDir().mkpath(targetFolder) || !QFileInfo(targetFolder).isDir())
        return stopped(targetFolder,
            QStringLiteral("The folder could not be created: %1").arg(QDir::toNativeSeparators(targetFolder)));
    // Checked before the save, so a missing reader program ends the run with the document not yet
    // saved. A publication file needs no reader program and skips this gate.
    if (standalone && !QFileInfo(readerProgram).isFile())
        return stopped(targetFolder,
            QStringLiteral("The eBook reader program was not found: %1").arg(QDir::toNativeSeparators(readerProgram)));
    // An unset saveDocument counts as a failed save.
    if (!saveDocument || !saveDocument())
        return stopped(targetFolder, QStringLiteral("The document was not saved, so nothing was published."));
    if (!QFileInfo(documentFileName).isFile())
        return stopped(targetFolder,
            QStringLiteral("The document's file was not found: %1").arg(QDir::toNativeSeparators(documentFileName)));
    TPublishOutcome outcome;
    outcome.folder = targetFolder;
    std::optional<QString> error;
    if (standalone) {
        outcome.target = TEBookWriter::StandaloneFileName(targetFolder, documentFileName);
        outcome.kindText = QStringLiteral("Stand-alone publication");
        error = TEBookWriter::writeStandalone(readerProgram, documentFileName, outcome.target);
    } else {
        outcome.target = TEBookWriter::PublicationFileName(targetFolder, documentFileName);
        outcome.kindText = QStringLiteral("Quillbox Publication File");
        error = TEBookWriter::writePublicationFile(documentFileName, outcome.target);
    }
    // The writers give back an empty optional on success. On an error the outcome built above is
    // dropped, so the caller gets no target.
    if (error)
        return stopped(targetFolder, *error);
    outcome.complete = true;
    outcome.status = QStringLiteral("Publishing Complete");
    outcome.sizeText = ByteSizeText(QFileInfo(outcome.target).size());
    return outcome;
}
