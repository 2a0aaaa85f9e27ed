// TAnchorsArea: the Anchors panel and its commands.
#include "editor/marks/anchorsarea.h"

#include "editor/marks/markslistview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/panelregistry.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

// Runs the commands of the Anchors panel on the shown note. RefreshAnchors reads the note's
// anchors into the model, the list shows them, and the commands work on the list's focused row. A
// rename takes a longer way: the list opens its row editor, the model's setData calls
// renameAnchor, and the row changes only if that succeeds. The note's anchors are asked for anew
// at each use, since no note may be shown. registerActions must run before the panel is made, or
// the list gets no commands.
const QString DeleteQuestion = QStringLiteral("Are you sure you want to remove the current anchor?");
const QString DeleteTopic = QStringLiteral("::/Application Dialog Messages/Deleting.htm");

} // namespace

TAnchorsArea::TAnchorsArea(TAnchorsContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_model([this](const QString &oldName, const QString &typed) { return renameAnchor(oldName, typed); })
{
}

void TAnchorsArea::registerActions(TActionRegistry &actions)
{
    // Kept for createPanel, which looks the commands up later, so the registry must still exist
    // when the panel is made.
    m_actions = &actions;
    actions.add({ "qbaAnchorGo", "Go to Anchor", {}, When::Always, "tools" }, [this] { qbaAnchorGoExecute(); });
    actions.add(
        { "qbaAnchorRename", "Rename Anchor", {}, When::Always, "tools" }, [this] { qbaAnchorRenameExecute(); });
    actions.add(
        { "qbaAnchorDelete", "Delete Anchor", {}, When::Always, "tools" }, [this] { qbaAnchorDeleteExecute(); });
}

void TAnchorsArea::registerPanels(TPanelRegistry &panels)
{
    panels.add(
        { "dpAnchors", "Anchors", TPanelHost::Tools, [this] { return createPanel(); }, true, "spbAnchorsClose" });
}

QWidget *TAnchorsArea::createPanel()
{
    m_list = new TMarksListView;
    m_list->setObjectName(QStringLiteral("vstMarkers"));
    m_list->setModel(&m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Del in the list deletes nothing.
    m_list->swallowKey(QKeySequence(Qt::Key_Delete));
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &TAnchorsArea::stateChanged);
    // A reset can leave no focused row without a currentChanged signal, so it asks for an update
    // of the command states as well.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TAnchorsArea::stateChanged);
    if (m_actions) {
        const auto command = [this](const char *name) { return &m_actions->get(name); };
        m_list->addListCommand(command("qbaAnchorGo"));
        m_list->addListCommand(nullptr);
        // This command is not among those registered above; it has to be in the registry by the
        // time the panel is made.
        m_list->addListCommand(command("qbaAnchorInsert"));
        m_list->addListCommand(command("qbaAnchorRename"));
        m_list->addListCommand(command("qbaAnchorDelete"));
        m_list->setDoubleClickCommand(command("qbaAnchorGo"));
    }
    return m_list;
}

void TAnchorsArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    const bool row = focusedRow() != nullptr;
    actions.get("qbaAnchorGo").setEnabled(row);
    // Renaming types into the list itself, so it also needs the panel in sight; the other two need
    // just a focused row.
    actions.get("qbaAnchorRename").setEnabled(row && m_context.panelShown());
    actions.get("qbaAnchorDelete").setEnabled(row);
}

// The pointer leads into the model's rows and is invalid after the next setRows. Null when the
// panel is not made yet or no row is focused.
const AnchorRow *TAnchorsArea::focusedRow() const
{
    const int row = m_list ? m_list->focusedRow() : -1;
    return row >= 0 && row < int(m_model.rows().size()) ? &m_model.rows()[size_t(row)] : nullptr;
}

void TAnchorsArea::RefreshAnchors()
{
    const std::optional<TNoteAnchors> anchors = m_context.noteAnchors();
    m_model.setRows(anchors ? anchors->CollectAnchors() : std::vector<AnchorRow> {});
}

void TAnchorsArea::qbaAnchorGoExecute()
{
    if (const AnchorRow *row = focusedRow())
        m_context.goToAnchor(row->name);
}

void TAnchorsArea::qbaAnchorRenameExecute()
{
    if (focusedRow())
        m_list->editFocusedRow();
}

std::optional<QString> TAnchorsArea::renameAnchor(const QString &oldName, const QString &typed)
{
    const std::optional<QString> name = TNoteAnchors::typedName(typed);
    std::optional<TNoteAnchors> anchors = m_context.noteAnchors();
    // The checks run in order and stop at the first failure, so a refused name never reaches the
    // note and the document is not marked modified.
    if (!name || !anchors || !anchors->RenameAnchor(oldName, *name))
        return std::nullopt;
    m_context.markModified();
    return name;
}

void TAnchorsArea::qbaAnchorDeleteExecute()
{
    const AnchorRow *row = focusedRow();
    if (!row)
        return;
    if (m_context.prompts.askThreeChoices(TMessageKind::Confirmation, DeleteQuestion, DeleteChoices(), DeleteTopic)
        != mrYes)
        return;
    std::optional<TNoteAnchors> anchors = m_context.noteAnchors();
    if (anchors && anchors->RemoveAnchor(row->name))
        m_context.markModified();
    m_context.repaintNote();
    // Comes last because row points into the model's rows, which this replaces.
    RefreshAnchors();
}
