// THyperlinkListArea: the Hyperlinks side panel and its commands.
#include "editor/links/hyperlinklistarea.h"

#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "editor/links/hyperlinklistmodel.h"
#include "editor/links/hyperlinkspanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/panelregistry.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <string_view>

namespace {

using When = TEnabledWhen;
// Keeps a list of links in step with the shown note or drawing and runs commands on its rows. Rows
// are collected from the document, handed to the model and shown by the panel; launching and
// copying work from those stored rows, while locating goes back to the note itself. Commands
// arrive either through registered actions or through the panel's runCommand, and both end in the
// same methods. The context's functions are asked anew on each use, so no editor or drawing is
// held between calls.
constexpr const char *Hyperlinks = "hyperlinks";

} // namespace

// The members are built in their declared order: the model reads m_context, since the parameter
// has been moved from, and the panel needs the finished model.
THyperlinkListArea::THyperlinkListArea(THyperlinkListContext context)
    : m_context(std::move(context))
    , m_model(new THyperlinkListModel(m_context.findItem, m_context.picture))
    , m_panel(new THyperlinksPanel(*m_model))
{
    // The panel owns the model from here on, so deleting the panel also deletes the model.
    m_model->setParent(m_panel);
    // Each command checks what it needs itself, so a key acts on the list as it is now.
    m_panel->runCommand = [this](const char *command) {
        // As a string_view the name is compared by its text; comparing the bare pointers would
        // compare addresses. A name not listed does nothing.
        const std::string_view name(command);
        if (name == "qbaHLaunch")
            launchFocused();
        else if (name == "qbaHFindHyperlink")
            locateFocused();
        else if (name == "qbaHCopyHyperlink")
            copySelected();
        else if (name == "qbaFillHyperlinksList")
            refreshList();
    };
    // The focused row decides which commands are enabled, so each change of it asks for an update
    // pass.
    QObject::connect(m_panel->selectionModel(), &QItemSelectionModel::currentChanged, m_panel,
        [this] { m_context.requestUpdate(); });
}

THyperlinkListArea::~THyperlinkListArea()
{
    // The pointer clears itself when the panel is deleted first. The model went with it, so
    // m_model must not be touched then.
    if (!m_panel)
        return;
    // The panel belongs to the window once placed; unplaced it is ours. A placed one outlives what its rows' texts
    // and pictures are looked up in, so it keeps no rows to lay out while the window goes.
    if (m_panel->parent())
        m_model->setRows({});
    else
        delete m_panel.data();
}

void THyperlinkListArea::registerActions(TActionRegistry &actions)
{
    const TActionUpdate whenRowFocused
        = [this](QAction &action, const TEditorState &) { action.setEnabled(listVisibleWithFocusedRow()); };
    actions.add(
        { "qbaHLaunch", "Launch Hyperlink", QKeySequence(Qt::Key_Return), When::Always, Hyperlinks },
        [this] { launchFocused(); }, whenRowFocused);
    actions.add(
        { "qbaHFindHyperlink", "Locate Hyperlink", QKeySequence(Qt::CTRL | Qt::Key_G), When::Always, Hyperlinks },
        [this] { locateFocused(); },
        [this](QAction &action, const TEditorState &state) {
            // Locating needs a text position to select, so a focused row is not enough: the shown
            // item must also be a note.
            action.setEnabled(listVisibleWithFocusedRow() && state.ShownItemKind == ItemKind::Note);
        });
    actions.add(
        { "qbaHCopyHyperlink", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), When::Always, Hyperlinks,
            "Copy Selected Hyperlinks To Clipboard" },
        [this] { copySelected(); }, whenRowFocused);
    actions.add(
        { "qbaFillHyperlinksList", "Refresh Hyperlinks List", QKeySequence(Qt::Key_F5), When::Always, Hyperlinks },
        [this] { refreshList(); });
    actions
        .add(
            { "qbaAutoRefreshHyperlinks", "Auto Refresh Hyperlinks", {}, When::Always, Hyperlinks },
            [this] {
                TProgramSettings &settings = m_context.settings();
                settings.AutoRefreshHyperlinksList = !settings.AutoRefreshHyperlinksList;
                m_context.settingsChanged();
            },
            [this](QAction &action, const TEditorState &) {
                // The mark is copied from the setting at each update, so it also follows a change
                // made elsewhere.
                action.setChecked(m_context.settings().AutoRefreshHyperlinksList);
            })
        .setCheckable(true);
    // The keys are the list's own: they show in its menu and act only there.
    for (const char *name : { "qbaHLaunch", "qbaHFindHyperlink", "qbaHCopyHyperlink", "qbaFillHyperlinksList" })
        actions.get(name).setShortcutContext(Qt::WidgetShortcut);
    // A child of the panel, so the menu is deleted together with it.
    m_popup = new QMenu(m_panel);
    constexpr const char *PopupItems[] = { "qbaHLaunch", "qbaHFindHyperlink", "-", "qbaHCopyHyperlink", "-",
        "qbaFillHyperlinksList", "qbaAutoRefreshHyperlinks" };
    actions.fill(*m_popup, PopupItems);
    m_panel->popup = m_popup;
}

void THyperlinkListArea::registerPanels(TPanelRegistry &panels)
{
    panels.add({ "dpHyperlinks", "Hyperlinks", TPanelHost::Tools, [this] { return m_panel.data(); }, true,
        "spbHyperlinksClose" });
}

THyperlinksPanel &THyperlinkListArea::panel() const
{
    return *m_panel;
}

const std::vector<THyperlinkRow> &THyperlinkListArea::rows() const
{
    return m_model->rows();
}

bool THyperlinkListArea::listVisibleWithFocusedRow() const
{
    // A row can stay focused while the panel is hidden; the visibility test keeps the row commands
    // disabled then. Rows count from 0, and a negative number means none.
    return m_panel && m_panel->isVisible() && m_panel->focusedRow() >= 0;
}

// Showing an item refills the list whatever the auto refresh setting says; that setting governs
// only the later scans. Items that are neither notes nor drawings empty the list.
void THyperlinkListArea::itemShown(int kind, bool contentOpen)
{
    if (!contentOpen)
        return;
    if (kind == ItemKind::Note)
        RefreshNoteHyperlinks();
    else if (kind == ItemKind::Drawing)
        RefreshDrawingHyperlinks();
    else
        m_model->setRows({});
}

void THyperlinkListArea::noteScanned()
{
    if (m_context.settings().AutoRefreshHyperlinksList)
        RefreshNoteHyperlinks();
}

void THyperlinkListArea::RefreshNoteHyperlinks()
{
    // Without a note editor the list is emptied, whereas RefreshDrawingHyperlinks leaves the rows
    // alone when it finds no drawing.
    const RichViewEdit *editor = m_context.noteEditor();
    m_model->setRows(editor ? CollectNoteHyperlinks(editor->richDocument()) : std::vector<THyperlinkRow>());
}

void THyperlinkListArea::RefreshDrawingHyperlinks()
{
    if (const drawing::Block *root = m_context.shownDrawing())
        m_model->setRows(CollectShapeHyperlinks(*root));
}

void THyperlinkListArea::refreshList()
{
    // The drawing is asked for first and wins over a note editor. With neither, the rows stay as
    // they are.
    if (m_context.shownDrawing())
        RefreshDrawingHyperlinks();
    else if (m_context.noteEditor())
        RefreshNoteHyperlinks();
}

void THyperlinkListArea::launchFocused()
{
    // The panel's row number is used directly as an index into the model's rows, so both must
    // count the same unsorted list.
    const int row = m_panel->focusedRow();
    if (row >= 0)
        m_context.follow(rows()[size_t(row)].target);
}

// Selects the note's link at the focused row's place, counted as the list was filled; the focus stays in the
// panel when the note has fewer links now.
void THyperlinkListArea::locateFocused()
{
    // While a drawing is shown the editor counts as absent, as the rows then describe shapes and
    // not text.
    RichViewEdit *editor = m_context.shownDrawing() ? nullptr : m_context.noteEditor();
    const int row = m_panel->focusedRow();
    if (!editor || row < 0)
        return;
    // Only the row's number goes into the search, not its stored target, so the link is looked up
    // in the note as it is now.
    const RichItemRef link = NthHyperlinkItem(editor->richDocument(), row);
    if (!link.isValid())
        return;
    const RichItem &item = link.list->item(link.index);
    QTextCursor cursor = editor->textCursor();
    // The first call puts anchor and caret at the link's start, the second moves only the caret. A
    // link at 40 with length 7 is selected from 40 to 47. The cursor is a copy, so nothing shows
    // until it is set back.
    cursor.setPosition(item.position);
    cursor.setPosition(item.position + item.length, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setFocus();
}

void THyperlinkListArea::copySelected()
{
    std::vector<THyperlinkRow> selected;
    for (const int row : m_panel->selectedRowNumbers())
        selected.push_back(rows()[size_t(row)]);
    // With no row selected the clipboard keeps what it held.
    if (!selected.empty())
        QGuiApplication::clipboard()->setText(CopiedHyperlinkText(selected));
}
