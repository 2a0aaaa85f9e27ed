// The two export commands: the outline tree through the save dialog, items through the export dialog.
#include "editor/export/contentexport.h"

#include "core/utils/waitcursor.h"
#include "document/outlinetreeexport.h"
#include "editor/export/exportprompts.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace {

// Writes the outline tree, or the content of items, to files chosen in a dialog. The tree export
// checks the folder and asks about each existing target before it writes; the item export first
// stores the page being edited, then hands the document to an exporter. The two share one flag:
// the picture conversion chosen for the last item export also decides the icon format of later
// tree exports.
const QString TreeFilter = QStringLiteral("Text (*.txt)|*.txt|HTML (*.htm;*.html)|*.htm;*.html|HTML with FrameSet "
                                          "(*.htm;*.html)|*.htm;*.html|MS Help Workshop TOC (*.hhc)|*.hhc|");

} // namespace

TContentExport::TContentExport(TExportContext &context)
    : m_context(context)
{
}

// The selection is copied into a set when this is called, so the returned test ignores later
// selection changes. It compares node addresses and must not outlive the nodes' use.
std::function<bool(const TOutlineNode &)> TContentExport::selectionTest() const
{
    const std::vector<TOutlineNode *> nodes = m_context.selectedNodes();
    return [selected = std::set<const TOutlineNode *>(nodes.begin(), nodes.end())](
               const TOutlineNode &node) { return selected.count(&node) > 0; };
}

void TContentExport::qbaSaveTreeAsExecute()
{
    const TOutlineDocument &document = m_context.lifecycle.document();
    if (document.root().children().empty())
        return;
    TFileDialogRequest dialog;
    dialog.save = true;
    dialog.title = QStringLiteral("Save Outline Tree");
    dialog.defaultExtension = QStringLiteral("txt");
    dialog.filter = TreeFilter;
    // The written file takes the format's extension, not the chosen one: the question names what is replaced.
    dialog.confirmOverwrite = false;
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(dialog);
    // Checks the folder rather than the file, which need not exist yet: for "/notes/out.txt" it is
    // "/notes" that must be a folder. Otherwise the command ends without a message.
    if (!choice || !QFileInfo(QFileInfo(choice->fileName).absolutePath()).isDir())
        return;
    TTreeExportRequest request;
    // The one-based filter index is cast straight to the format, so the order of TreeFilter and
    // the enum's numbers must stay in step. Out-of-range values are pulled in: 0 becomes 1 and 7
    // becomes 4.
    request.format = TTreeExportFormat(std::clamp(choice->filterIndex, 1, 4));
    request.chosenFileName = choice->fileName;
    request.picturesAsJpeg = m_picturesAsJpeg;
    request.showBackgroundPicture = m_context.showsBackgroundPicture();
    request.iconOf = m_context.iconOf;
    const TOutlineTreeExport tree(document, request);
    QStringList targets { tree.targetFileName() };
    // A frameset export has a second file, the outline frame, and its question comes first.
    if (request.format == TTreeExportFormat::HtmlFrameSet)
        targets.prepend(tree.framesetOutlineFileName());
    // Every question is asked before anything is written, so a refusal for the second file leaves
    // the first untouched too.
    for (const QString &target : targets)
        if (!mayReplace(target))
            return;
    const TTreeExportResult result = tree.write();
    if (result.error)
        m_context.prompts.showMessage(TMessageKind::Error, *result.error);
}

bool TContentExport::mayReplace(const QString &fileName) const
{
    if (!QFileInfo::exists(fileName))
        return true;
    // Any answer other than Yes counts as a refusal.
    return m_context.prompts.askTwoChoices(TMessageKind::Confirmation,
               QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(fileName)),
               { QStringLiteral("&Yes"), QStringLiteral("&No") }, {})
        == mrYes;
}

TExportSettings TContentExport::rememberedSettings() const
{
    AbstractRegistry *registry = m_context.registry();
    return registry ? TExportSettings::load(*registry) : m_remembered;
}

void TContentExport::remember(const TExportSettings &settings)
{
    // The copy is kept even when a registry exists, so rememberedSettings still has the latest
    // values if the registry is absent later.
    m_remembered = settings;
    if (AbstractRegistry *registry = m_context.registry())
        settings.save(*registry);
}

void TContentExport::qbaExportMultipleItemsExecute()
{
    const TExportFormAnswer answer
        = m_context.dialogs.askExport({ rememberedSettings(), m_context.focusedNode() != nullptr });
    remember(answer.remembered);
    if (answer.request)
        runExport(*answer.request);
}

void TContentExport::runExport(const TExportRequest &request)
{
    // Set before the export runs, so it changes even if the export then fails.
    m_picturesAsJpeg = request.picturesAsJpeg;
    m_context.storeCurrentItem();
    TItemExport exporter(m_context.lifecycle.document(), request);
    exporter.focused = m_context.focusedNode();
    exporter.isSelected = selectionTest();
    exporter.rememberedItemPassword = m_context.lifecycle.RememberedItemPassword;
    // The lambda is called on the spot to limit the life of the wait cursor: it is gone before the
    // error box below appears.
    const TExportOutcome outcome = [&] {
        if (!request.oneFile)
            return exporter.exportPerItem();
        // Joining the items into one file shows the hourglass.
        const WaitCursor joining;
        return exporter.exportOneFile();
    }();
    if (outcome.error)
        m_context.prompts.showMessage(TMessageKind::Error, *outcome.error, QStringLiteral("Exporting"));
}
