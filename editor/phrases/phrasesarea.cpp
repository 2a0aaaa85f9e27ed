// TPhrasesArea: the Common Phrases panel's commands, its file, and putting phrases into the shown note.
#include "editor/phrases/phrasesarea.h"

#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/panelregistry.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using When = TEnabledWhen;

// The path is relative to the program folder. Loading resolves it with readPath and saving with
// writePath, so the two need not give the same place.
const QString PhrasesFilePath = QStringLiteral("CommonPhrases/Default.qbxphrases");
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete this phrase.");
const QString DeleteTopic = QStringLiteral("::/Application Dialog Messages/Deleting note.htm");

// Pairs an action's entry with the call it makes. The area is a parameter, so one constant table
// serves any area; registerActions supplies the area.
struct TPhraseCommand
{
    TActionEntry entry;
    std::function<void(TPhrasesArea &)> run;
};

// Every entry is When::Always; the commands that need a focused row or a shown note get their
// enabled state from updateActions. A new command needs a row here to be registered, and its name
// in one of the lists below to appear in a menu or on the tool bar.
const TPhraseCommand PhraseCommands[] = {
    { { "qbaAddPhraseFolder", "Add Phrase Folder", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addFolder(false); } },
    { { "qbaAddPhraseSubFolder", "Add Sub Phrase Folder", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addFolder(true); } },
    { { "qbaAddCommonPhrase", "Add Common Phrase", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addPhrase(false); } },
    { { "qbaAddSubCommonPhrase", "Add Sub Phrase", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addPhrase(true); } },
    { { "qbaAddPhraseFromClipboard", "Add Phrase From Clipboard", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addPhraseFromClipboard(false); } },
    { { "qbaAddPhraseFromClipboardPlain", "Add Plain Text Phrase From Clipboard", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.addPhraseFromClipboard(true); } },
    { { "qbaInsertPhraseWithFmt", "Insert Phrase Into Document With Formatting", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.insertPhrase(false); } },
    { { "qbaInsertPhraseWithoutFmt", "Insert Phrase Into Document Without Formatting", {}, When::Always,
          "commonphrases" },
        [](TPhrasesArea &area) { area.insertPhrase(true); } },
    { { "qbaDeleteCommonPhrase", "Delete Common Phrase", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.deletePhrase(); } },
    { { "qbaMovePhraseUp", "Move Phrase Up", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.panel().moveFocused(-1); } },
    { { "qbaMovePhraseDown", "Move Phrase Down", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.panel().moveFocused(1); } },
    { { "qbaCopyWholePhrase", "Copy Whole Phrase", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.copyWholePhrase(); } },
    { { "qbaPhraseCopySelectedText", "Copy Selected Phrase Text", {}, When::Always, "commonphrases" },
        [](TPhrasesArea &area) { area.panel().editor().copy(); } },
};

// The commands of the panel's tool bar and of the tree's menu, in order.
constexpr const char *PanelCommands[] = { "qbaAddPhraseFolder", "qbaAddPhraseSubFolder", "qbaAddCommonPhrase",
    "qbaAddSubCommonPhrase", "-", "qbaInsertPhraseWithFmt", "qbaInsertPhraseWithoutFmt", "-", "qbaDeleteCommonPhrase",
    "qbaMovePhraseUp", "qbaMovePhraseDown" };
// Beyond the tool bar's commands, this menu has the two clipboard ones and the two copy ones.
constexpr const char *TreeMenuCommands[] = { "qbaAddPhraseFolder", "qbaAddPhraseSubFolder", "qbaAddCommonPhrase",
    "qbaAddSubCommonPhrase", "qbaAddPhraseFromClipboard", "qbaAddPhraseFromClipboardPlain", "-",
    "qbaInsertPhraseWithFmt", "qbaInsertPhraseWithoutFmt", "-", "qbaCopyWholePhrase", "qbaPhraseCopySelectedText", "-",
    "qbaDeleteCommonPhrase", "qbaMovePhraseUp", "qbaMovePhraseDown" };

// The panel's own menu bar.
constexpr const char *FileMenuCommands[]
    = { "qbaAddPhraseFolder", "qbaAddPhraseSubFolder", "qbaAddCommonPhrase", "qbaAddSubCommonPhrase",
          "qbaAddPhraseFromClipboard", "qbaAddPhraseFromClipboardPlain", "-", "qbaDeleteCommonPhrase" };
constexpr const char *EditMenuCommands[] = { "qbaInsertPhraseWithFmt", "qbaInsertPhraseWithoutFmt", "-",
    "qbaCopyWholePhrase", "qbaPhraseCopySelectedText", "-", "qbaMovePhraseUp", "qbaMovePhraseDown" };
// qbaHelp is not in PhraseCommands, so the registry has to get it from elsewhere.
constexpr const char *HelpMenuCommands[] = { "qbaHelp" };

// A new window starts with one empty phrase.
TPhraseTree startingPhrases()
{
    TPhraseNode phrase;
    // The shared constant matters: storeEditor in the panel compares a blank phrase's name with
    // it, and leaves a row that already has this name alone.
    phrase.Name = TPhrasesPanel::EmptyPhraseName;
    return { phrase };
}

} // namespace

// The panel exists from the start, so phrases can be loaded and saved before its page is built. It
// has no parent until createPanel puts it into a page. The pictures are read from m_context
// because the parameter has been moved from by then; this relies on m_context being declared
// before m_panel.
TPhrasesArea::TPhrasesArea(TPhrasesContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_panel(new TPhrasesPanel(m_context.pictures))
{
    m_panel->setObjectName(QStringLiteral("PhrasesPanel"));
    m_panel->setPhrases(startingPhrases());
}

// m_panel is a QPointer: when the page that took the panel over was destroyed first, it reads null
// and nothing is deleted twice.
TPhrasesArea::~TPhrasesArea()
{
    // A panel never handed to the dock layer is ours to free.
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

// The registry's address is kept for createPanel and for the tree's handlers. This call must
// therefore come before the panel is created, and the registry must outlive their use of it.
void TPhrasesArea::registerActions(TActionRegistry &actions)
{
    m_actions = &actions;
    // The callback holds its own copy of the function and a plain pointer to this area, so the
    // area must exist for as long as the actions can be triggered.
    for (const TPhraseCommand &command : PhraseCommands)
        actions.add(command.entry, [this, run = command.run] { run(*this); });
}

void TPhrasesArea::registerPanels(TPanelRegistry &panels)
{
    // Only a factory is handed over here; the page is built when that function is called.
    TPanelEntry entry { "dpCommonPhrases", "Phrases", TPanelHost::Navigator, [this] { return createPanel(); } };
    entry.dockable = false;
    entry.closeButton = "spbPhrasesClose";
    entry.header = "Common Phrases";
    panels.add(entry);
}

// Builds the page around the existing panel. Adding the panel to the layout makes the page its
// parent and so its owner. The page is returned without a parent, for the caller to take over.
QWidget *TPhrasesArea::createPanel()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(page);
    m_menuBar->setObjectName(QStringLiteral("tbmPhrases"));
    m_menuBar->setWindowTitle(QStringLiteral("Phrases Main Menu"));
    m_actions->fill(*m_menuBar->addMenu(QStringLiteral("&File")), FileMenuCommands);
    m_actions->fill(*m_menuBar->addMenu(QStringLiteral("&Edit")), EditMenuCommands);
    m_actions->fill(*m_menuBar->addMenu(QStringLiteral("&Help")), HelpMenuCommands);
    // The bar starts hidden, and updateActions shows it once the panel floats.
    m_menuBar->hide();
    layout->setMenuBar(m_menuBar);
    auto *toolBar = new QToolBar(page);
    toolBar->setObjectName(QStringLiteral("tbPhrasesPanel"));
    toolBar->setIconSize(QSize(16, 16));
    m_actions->fill(*toolBar, PanelCommands);
    layout->addWidget(toolBar);
    layout->addWidget(m_panel);
    page->setFocusProxy(m_panel);
    QTreeWidget &tree = m_panel->tree();
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        QMenu menu;
        m_actions->fill(menu, TreeMenuCommands);
        // For a scrolling view the requested position is in viewport coordinates, so it is the
        // viewport that maps it to the screen. Mapping from the tree itself would be off by its
        // frame.
        menu.exec(m_panel->tree().viewport()->mapToGlobal(position));
    });
    // Moving to another row can change which commands apply, so they are updated at once. The
    // state argument is not used by updateActions, so an empty one will do.
    connect(&tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_actions)
            updateActions(*m_actions, {});
    });
    return page;
}

void TPhrasesArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    // A missing panelFloats counts as docked. noteEditor is called without such a test and must be
    // set.
    const bool floats = m_context.panelFloats && m_context.panelFloats();
    // The two are equal exactly when the bar is in the wrong state: hidden while floating, or
    // shown while docked. Otherwise setVisible is not called.
    if (m_menuBar && m_menuBar->isHidden() == floats)
        m_menuBar->setVisible(floats);
    // Without a focused row the commands for adding at the same level stay enabled, since they can
    // add at the top.
    const bool focused = focusedRow() != nullptr;
    for (const char *name : { "qbaAddPhraseSubFolder", "qbaAddSubCommonPhrase", "qbaDeleteCommonPhrase",
             "qbaMovePhraseUp", "qbaMovePhraseDown", "qbaCopyWholePhrase" })
        actions.get(name).setEnabled(focused);
    const bool insertable = focused && m_context.noteEditor() != nullptr;
    actions.get("qbaInsertPhraseWithFmt").setEnabled(insertable);
    actions.get("qbaInsertPhraseWithoutFmt").setEnabled(insertable);
}

// Null when no row is current, and also when the panel has already been destroyed with its page.
QTreeWidgetItem *TPhrasesArea::focusedRow() const
{
    return m_panel ? m_panel->tree().currentItem() : nullptr;
}

// Without a path, or without a readable file, the starting phrase stays. A loaded tree replaces it
// as a whole.
void TPhrasesArea::LoadCommonPhrases()
{
    const std::optional<QString> path = m_context.programFolder.readPath(PhrasesFilePath);
    if (!path)
        return;
    const TPhrasesFile::Load load = TPhrasesFile::load(*path);
    // A file that was set aside still exists under another name, so saving may go on. If setting
    // it aside failed, the path is empty and m_maySave goes false; nothing in this class sets it
    // back.
    if (load.result == TPhrasesFile::LoadResult::Loaded)
        m_panel->setPhrases(load.tree);
    else if (load.result == TPhrasesFile::LoadResult::SetAside && load.setAsidePath.isEmpty())
        m_maySave = false;
}

// False means that nothing was written because saving is barred or there is no path, or that the
// save itself reported false. phrases() stores the editor first, so text still being typed is part
// of what is saved.
bool TPhrasesArea::SaveCommonPhrases()
{
    if (!m_maySave)
        return false;
    const std::optional<QString> path = m_context.programFolder.writePath(PhrasesFilePath);
    return path && TPhrasesFile::save(*path, m_panel->phrases());
}

void TPhrasesArea::addFolder(bool asChild)
{
    QTreeWidgetItem *focused = focusedRow();
    if (asChild && !focused)
        return;
    QTreeWidgetItem *row = m_panel->AddPhraseNode(TPhraseNode::FolderKind, focused, asChild);
    // The name field opens at once; what is typed there reaches the panel as a rename through
    // rowEdited.
    m_panel->tree().editItem(row);
}

void TPhrasesArea::addPhrase(bool asChild)
{
    QTreeWidgetItem *focused = focusedRow();
    if (asChild && !focused)
        return;
    // A phrase goes into a focused folder, after a focused phrase, or to the top.
    const bool intoFolder = focused && TPhrasesPanel::kindOf(*focused) == TPhraseNode::FolderKind;
    m_panel->AddPhraseNode(TPhraseNode::PhraseKind, focused, asChild || intoFolder);
    // Typing can start right away, and the phrase takes its name from the text as it is typed.
    m_panel->editor().setFocus();
}

void TPhrasesArea::addPhraseFromClipboard(bool plain)
{
    // The row must be added before anything is pasted: it becomes current and the editor is
    // emptied for it, so the text lands in the new phrase and not in the one focused before. With
    // asChild false, it becomes a sibling even of a focused folder.
    m_panel->AddPhraseNode(TPhraseNode::PhraseKind, focusedRow(), false);
    RichViewEdit &editor = m_panel->editor();
    if (plain)
        editor.insertText(QApplication::clipboard()->text());
    else
        editor.pasteFromClipboard();
    editor.setFocus();
}

void TPhrasesArea::insertPhrase(bool plain)
{
    // Both are checked here as well, so a call made while the action's enabled state is out of
    // date does nothing.
    QTreeWidgetItem *focused = focusedRow();
    RichViewEdit *note = m_context.noteEditor();
    if (!focused || !note)
        return;
    // The phrase goes straight in, the clipboard keeps what it holds.
    const QByteArray content = m_panel->editor().saveRvf();
    // The content comes from the live editor, so edits not yet stored in the row are included. The
    // plain form joins the paragraphs with CR LF.
    if (plain)
        note->insertText(TPhrasesPanel::plainTextOf(content));
    else
        note->insertRvf(content);
    note->setFocus();
}

void TPhrasesArea::deletePhrase()
{
    // Tested before the question, so that the user is not asked about a phrase that is not there.
    if (!focusedRow())
        return;
    // Any answer other than mrYes keeps the phrase.
    if (m_context.prompts.askThreeChoices(TMessageKind::Confirmation, DeleteQuestion, DeleteChoices(), DeleteTopic)
        == mrYes)
        m_panel->deleteFocused();
}

// Works by selecting in the editor, so the whole phrase stays selected afterwards and replaces any
// earlier selection.
void TPhrasesArea::copyWholePhrase()
{
    RichViewEdit &editor = m_panel->editor();
    editor.selectAll();
    editor.copy();
}
