// Publishing: the dialog filled from the document, its values stored back, the save and the product.
#include "editor/export/publishcommand.h"

#include "core/settings/programsettings.h"
#include "editor/export/exportprompts.h"
#include "editor/window/documentlifecycle.h"

// Takes publishing from the menu command to the written product. The command fills a request from
// the document and the program settings, and the dialog reaches publish() through a callback in
// it. Both publish() and the values the dialog returns go through store(), so the document, the
// publication folder and the kind shared by every instance change in one place.
TPublishCommand::TPublishCommand(TExportContext &context)
    : m_context(context)
{
}

bool TPublishCommand::canPublish() const
{
    // The untitled name counts as no file, so a new document is refused although its name is not
    // empty.
    const QString fileName = m_context.lifecycle.OpenFilename();
    return m_context.lifecycle.HoldsDataFile() && !fileName.isEmpty() && fileName != DocumentNames::UntitledDataFile;
}

void TPublishCommand::qbaPublishToEBookExecute()
{
    if (!canPublish())
        return;
    m_context.storeCurrentItem();
    TPublishRequest request;
    request.values = TPublishValues::fromDocument(
        m_context.lifecycle.document(), m_context.program.xPublicationPath, PublicationKind);
    request.publish = [this](const TPublishValues &values) { return publish(values); };
    request.preview = [this](const QString &target) { m_context.dialogs.startProgram(target); };
    request.registry = m_context.registry();
    request.language = m_context.program.Language;
    if (const std::optional<TPublishValues> values = m_context.dialogs.askPublish(request))
        store(*values);
}

void TPublishCommand::store(const TPublishValues &values)
{
    m_context.program.xPublicationPath = values.folder;
    PublicationKind = values.kind;
    // Values equal to those in the document leave the modified flag as it is; the flag is never
    // lowered here.
    if (values.storeInto(m_context.lifecycle.document()))
        m_context.lifecycle.setIsModified(true);
}

TPublishOutcome TPublishCommand::publish(const TPublishValues &values)
{
    // Must come before the job runs, since the job's save step has to write these values with the
    // document.
    store(values);
    TPublishJob job;
    job.folder = values.folder;
    job.defaultFolder = m_context.defaultPublicationFolder;
    job.standalone = values.kind == TPublishValues::StandaloneProgram;
    job.readerProgram = m_context.readerProgram;
    job.documentFileName = m_context.lifecycle.OpenFilename();
    job.saveDocument = [this] { return m_context.lifecycle.qbaSaveQbxFileExecute(); };
    const TPublishOutcome outcome = job.run();
    // The folder the job reports replaces the one store() has just kept.
    m_context.program.xPublicationPath = outcome.folder;
    return outcome;
}
