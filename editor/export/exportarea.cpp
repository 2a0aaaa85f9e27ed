// The export area's command table.
#include "editor/export/exportarea.h"

#include "editor/window/actionregistry.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

// One row describes a print or preview command: how it is registered, which items it covers, and
// whether it opens the preview or goes to the print dialog. registerActions turns each row into an
// action, so a further command of this kind needs only a row.
struct PrintScopeCommand
{
    TActionEntry entry;
    TPrintScope scope;
    bool preview;
};

// Several rows differ only in name and caption: "Print Preview..." and "Preview Selected..." do
// the same, as do "Print", "Print Selected" and "Print...". The same-level rows need a focused
// item, since the level is taken from it.
const PrintScopeCommand PrintScopeCommands[] = {
    { { "qbaPrintPreview", "Print Preview...", {}, When::DataFile, "file" }, TPrintScope::Selected, true },
    { { "qbaPrintPreviewSelected", "Preview Selected...", {}, When::DataFile, "file" }, TPrintScope::Selected, true },
    { { "qbaPrintPreviewAll", "Preview All...", {}, When::DataFile, "file" }, TPrintScope::All, true },
    { { "qbaPrintPreviewSameLevel", "Preview Same Level...", {}, When::FocusedItem, "file" }, TPrintScope::SameLevel,
        true },
    { { "qbaPrintDoc", "Print", {}, When::DataFile, "file" }, TPrintScope::Selected, false },
    { { "qbaPrintSelected", "Print Selected", {}, When::DataFile, "file" }, TPrintScope::Selected, false },
    { { "qbaPrintAll", "Print All", {}, When::DataFile, "file" }, TPrintScope::All, false },
    { { "qbaPrintSameLevel", "Print Same Level", {}, When::FocusedItem, "file" }, TPrintScope::SameLevel, false },
    // "Print...": the print dialog, then what it chose of the selected items: a dialog whose "Print" printed
    // nothing would tell the user a print was made when none was.
    { { "qbaPrintCurrentItem", "Print...", {}, When::DataFile, "file" }, TPrintScope::Selected, false },
};

} // namespace

// The parts are given m_context, not the parameter, which has been moved from and ends with the
// constructor. The selection is passed as a callable, so printing asks for it at each layout
// instead of fixing it here.
TExportArea::TExportArea(TExportContext context)
    : m_context(std::move(context))
    , m_contentExport(m_context)
    , m_printing(m_context, [this] { return m_contentExport.selectionTest(); })
    , m_publishing(m_context)
{
}

// The handlers capture this, so the area has to live as long as its actions can be triggered.
void TExportArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaSaveTreeAs", "Export Outline Tree...", {}, When::DataFile, "file" },
        [this] { m_contentExport.qbaSaveTreeAsExecute(); });
    actions.add({ "qbaExportMultipleItems", "Export Content...", QKeySequence(QStringLiteral("Ctrl+Shift+E")),
                    When::DataFile, "file" },
        [this] { m_contentExport.qbaExportMultipleItemsExecute(); });
    actions.add({ "qbaPageSetup", "Print Page Setup...", {}, When::Always, "file" },
        [this] { m_printing.qbaPageSetupExecute(); });
    // Scope and preview flag are copied into each handler, which therefore does not depend on the
    // loop variable.
    for (const PrintScopeCommand &command : PrintScopeCommands)
        actions.add(command.entry, [this, scope = command.scope, preview = command.preview] {
            if (preview)
                m_printing.qbaPrintPreviewExecute(scope);
            else
                m_printing.qbaPrintDocExecute(scope);
        });
    actions.add({ "qbaPrintSetup", "Printer Settings...", {}, When::Always, "file" },
        [this] { m_printing.qbaPrintSetupExecute(); });
    // This action and the next derive their check marks from the same query with opposite sense,
    // so exactly one is checked after an update. With no note editor the query answers true, and
    // the window width is the one marked.
    QAction &toPrinter = actions.add(
        { "qbaNoteWidthToPrinter", "Set Width to Match Printer", {}, When::NoteFocused, "file" },
        [this] { m_printing.qbaNoteWidthToPrinterExecute(); },
        [this](QAction &action, const TEditorState &) { action.setChecked(!m_printing.noteWidthFollowsWindow()); });
    QAction &toWindow = actions.add(
        { "qbaNoteWidthToWindow", "Set Width to Match Edit Window", {}, When::NoteFocused, "file" },
        [this] { m_printing.qbaNoteWidthToWindowExecute(); },
        [this](QAction &action, const TEditorState &) { action.setChecked(m_printing.noteWidthFollowsWindow()); });
    for (QAction *hidden : { &toPrinter, &toWindow }) {
        hidden->setCheckable(true);
        hidden->setVisible(false);
    }
    actions.add(
        { "qbaPublishToEBook", "Publish to EBook...", {}, When::DataFile, "file" },
        [this] { m_publishing.qbaPublishToEBookExecute(); },
        [this](QAction &action, const TEditorState &) {
            // Only narrows the state the action already has: it can switch the command off but not
            // on. The enabled state therefore has to be set from When::DataFile again before each
            // call, or the command would stay off once canPublish had failed.
            action.setEnabled(action.isEnabled() && m_publishing.canPublish());
        });
}
