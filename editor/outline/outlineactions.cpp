// The outline's command actions: the add, edit, move, clipboard and sort commands, their menus and their states.
#include "editor/outline/outlineactions.h"

#include "editor/outline/outlineadding.h"
#include "editor/outline/outlineediting.h"
#include "editor/outline/outlinenavigation.h"
#include "editor/outline/outlinesorting.h"
#include "editor/outline/outlinetransfer.h"
#include "editor/window/actionregistry.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

using When = TEnabledWhen;

// One add command: the kind of item it makes and whether the item goes under the focused node. The
// asChild rows are also the ones that updateActions disables when no node has the focus.
struct AddCommand
{
    TActionEntry entry;
    int32_t kind;
    bool asChild;
};

// A row here is enough to register a command, but not to show it: buildContextMenu lists the names
// on its own, so a new or renamed row has to be matched there.
const AddCommand AddCommands[] = {
    { { "qbaAddNotebook", "Add Notebook", QKeySequence(Qt::Key_F9), When::DataFile, "outline" }, ItemKind::Notebook,
        false },
    { { "qbaAddSubNoteBook", "Add Sub Notebook", QKeySequence(Qt::CTRL | Qt::Key_F9), When::DataFile, "outline" },
        ItemKind::Notebook, true },
    { { "qbaAddNote", "Add Note", QKeySequence(Qt::Key_F10), When::DataFile, "outline" }, ItemKind::Note, false },
    { { "qbaAddSubNote", "Add Sub Note", QKeySequence(Qt::CTRL | Qt::Key_F10), When::DataFile, "outline" },
        ItemKind::Note, true },
    { { "qbaAddDrawing", "Add Drawing", {}, When::DataFile, "outline" }, ItemKind::Drawing, false },
    { { "qbaAddSubDrawing", "Add Sub Drawing", {}, When::DataFile, "outline" }, ItemKind::Drawing, true },
    { { "qbaAddPainting", "Add Painting", {}, When::DataFile, "outline" }, ItemKind::Painting, false },
    { { "qbaAddSubPainting", "Add Sub Painting", {}, When::DataFile, "outline" }, ItemKind::Painting, true },
    { { "qbaAddImage", "Add Image", {}, When::DataFile, "outline" }, ItemKind::Image, false },
    { { "qbaAddSubImage", "Add Sub Image", {}, When::DataFile, "outline" }, ItemKind::Image, true },
};

// The handler is kept as a member pointer because the table is static while the TOutlineEditing
// object belongs to each TOutlineActions; the two are joined when the action is registered.
struct MoveCommand
{
    TActionEntry entry;
    void (TOutlineEditing::*execute)();
};

const MoveCommand MoveCommands[] = {
    { { "qbaMoveUp", "Move Up", QKeySequence(Qt::ALT | Qt::Key_Up), When::DataFile, "outline" },
        &TOutlineEditing::qbaMoveUpExecute },
    { { "qbaMoveDown", "Move Down", QKeySequence(Qt::ALT | Qt::Key_Down), When::DataFile, "outline" },
        &TOutlineEditing::qbaMoveDownExecute },
    { { "qbaMoveLeft", "Move Left", QKeySequence(Qt::ALT | Qt::Key_Left), When::DataFile, "outline" },
        &TOutlineEditing::qbaMoveLeftExecute },
    { { "qbaMoveRight", "Move Right", QKeySequence(Qt::ALT | Qt::Key_Right), When::DataFile, "outline" },
        &TOutlineEditing::qbaMoveRightExecute },
};

// A navigation command; needsFocusedNode marks the ones that start from the focused node and so
// are disabled without one.
struct NavigationCommand
{
    TActionEntry entry;
    void (TOutlineNavigation::*execute)();
    bool needsFocusedNode;
};

const NavigationCommand NavigationCommands[] = {
    { { "qbaExpandAll", "Expand All", {}, When::DataFile, "outline" }, &TOutlineNavigation::qbaExpandAllExecute,
        false },
    { { "qbaExpandBranch", "Expand Branch", {}, When::DataFile, "outline" },
        &TOutlineNavigation::qbaExpandBranchExecute, true },
    { { "qbaCollapseAll", "Collapse All", {}, When::DataFile, "outline" }, &TOutlineNavigation::qbaCollapseAllExecute,
        false },
    { { "qbaCollapseBranch", "Collapse Branch", {}, When::DataFile, "outline" },
        &TOutlineNavigation::qbaCollapseBranchExecute, true },
    { { "qbaGoToNoteBook", "Go To Notebook", {}, When::DataFile, "outline" },
        &TOutlineNavigation::qbaGoToNoteBookExecute, true },
    { { "qbaGoToParent", "Go To Parent", {}, When::DataFile, "outline" }, &TOutlineNavigation::qbaGoToParentExecute,
        true },
    { { "qbaGoToNextNote", "Go To Next Note", {}, When::DataFile, "outline" },
        &TOutlineNavigation::qbaGoToNextNoteExecute, false },
    { { "qbaGoToPrevNote", "Go To Previous Note", {}, When::DataFile, "outline" },
        &TOutlineNavigation::qbaGoToPrevNoteExecute, false },
};

// A row's position is the tag handed to changeCase (0, 1, 2 from the top), so reordering the rows
// changes what each command does.
const TActionEntry CaseCommands[] = {
    { "qbaItemUppercase", "UPPERCASE", {}, When::DataFile, "outline" },
    { "qbaItemLowercase", "lowercase", {}, When::DataFile, "outline" },
    { "qbaItemPropercase", "Proper Case", {}, When::DataFile, "outline" },
};

// Hidden (in no menu): it lends its enabled state to the "Change Character Case" sub-menu and, run itself, upper-cases.
const TActionEntry ChangeCaseCommand = { "qbaitemChangeCase", "Change Character Case", {}, When::DataFile, "outline" };

} // namespace

// The helpers take one another by reference: m_sorting goes to m_adding and m_editing, and
// m_editing goes to m_transfer. Members are initialised in the order the class declares them,
// whatever this list says, so that declaration order has to keep each helper after the ones it
// uses.
TOutlineActions::TOutlineActions(const TOutlineContext &context, TOutlineWindow &window)
    : QObject(&window.actionWindow())
    , m_window(window)
    , m_context(context)
    , m_sorting(std::make_unique<TOutlineSorting>(m_context))
    , m_adding(std::make_unique<TOutlineAdding>(m_context, *m_sorting))
    , m_editing(std::make_unique<TOutlineEditing>(m_context, *m_sorting))
    , m_transfer(std::make_unique<TOutlineTransfer>(m_context, *m_editing))
    , m_navigation(std::make_unique<TOutlineNavigation>(m_context))
{
    // Comes last because it connects signals to the helpers, which have to exist by then.
    connectTree();
}

// Defined here, where the helper classes are complete types, as unique_ptr needs in order to
// destroy them.
TOutlineActions::~TOutlineActions() = default;

// Has to run before buildContextMenu and updateActions: both use action pointers that are stored
// during registration, such as m_changeCase and m_expandBranch.
void TOutlineActions::registerActions(TActionRegistry &actions)
{
    registerAddCommands(actions);
    registerEditCommands(actions);
    registerNameCommands(actions);
    registerNavigationCommands(actions);
    registerSortCommands(actions);
}

void TOutlineActions::registerAddCommands(TActionRegistry &actions)
{
    for (const AddCommand &command : AddCommands) {
        const int32_t kind = command.kind;
        const bool asChild = command.asChild;
        QAction &action = actions.add(command.entry, [this, kind, asChild] { m_adding->addToFocused(kind, asChild); });
        // A plain add stays available with no node focused; only adding a child needs a parent to
        // put it under.
        if (asChild)
            m_focusedNodeActions.push_back(&action);
    }
}

void TOutlineActions::registerEditCommands(TActionRegistry &actions)
{
    actions.add({ "qbaRenameNavItem", "Rename", {}, When::DataFile, "outline" },
        [this] { m_editing->qbaRenameNavItemExecute(); });
    actions.add({ "qbaDeleteNavItem", "Delete", {}, When::DataFile, "outline" },
        [this] { m_editing->qbaDeleteNavItemExecute(); });
    for (const MoveCommand &move : MoveCommands) {
        const auto execute = move.execute;
        // The member pointer is copied into the lambda and called on m_editing when the action
        // runs. All four moves act on the focused node, so each one joins the list that
        // updateActions narrows.
        m_focusedNodeActions.push_back(&actions.add(move.entry, [this, execute] { (m_editing.get()->*execute)(); }));
    }
    m_focusedNodeActions.push_back(
        &actions.add({ "qbaDuplicate", "Duplicate Outline Document", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_K),
                         When::DataFile, "outline" },
            [this] { m_transfer->qbaDuplicateExecute(); }));
    actions.add({ "qbaCopyOutlineItem", "Copy", {}, When::Always, "outline", "Copy the current item to the clipboard" },
        [this] { m_transfer->qbaCopyOutlineItemExecute(); });
    actions.add({ "qbaPasteOutlineItem", "Paste", {}, When::Always, "outline",
                    "Paste a previously copied Outline item to the Outline tree" },
        [this] { m_transfer->qbaPasteOutlineItemExecute(); });
}

void TOutlineActions::registerNameCommands(TActionRegistry &actions)
{
    // The case commands share one handler; each one's tag picks the case.
    const auto addCaseCommand = [this, &actions](const TActionEntry &entry, int tag) -> QAction & {
        QAction &action = actions.add(entry, [this, tag] { m_editing->changeCase(tag); });
        // The same number is stored on the action for anyone who holds only the QAction; the
        // handler above uses its own captured copy.
        action.setData(tag);
        return action;
    };
    for (int tag = 0; tag < int(std::size(CaseCommands)); ++tag)
        addCaseCommand(CaseCommands[tag], tag);
    // Placed in no menu; Qt greys out an invisible action, so it stays visible to carry its enabled state.
    m_changeCase = &addCaseCommand(ChangeCaseCommand, 0);
    m_setNameToSelected = &actions.add(
        { "qbaSetOutlineNameToSelected", "Set Outline Name to Selected Text", {}, When::DataFile, "outline" }, [this] {
            // The window answers with no value when it has no selected text to give, and the name
            // is then left as it is.
            if (const std::optional<QString> selected = m_window.selectedNoteText())
                m_editing->setNameToSelectedText(*selected);
        });
}

void TOutlineActions::registerNavigationCommands(TActionRegistry &actions)
{
    for (const NavigationCommand &command : NavigationCommands) {
        const auto execute = command.execute;
        QAction &action = actions.add(command.entry, [this, execute] { (m_navigation.get()->*execute)(); });
        if (command.needsFocusedNode)
            m_focusedNodeActions.push_back(&action);
    }
    // Looked up after the loop, since the row has to be registered first. The action also sits in
    // m_focusedNodeActions; the separate pointer is for the extra test on children in
    // updateActions.
    m_expandBranch = &actions.get("qbaExpandBranch");
}

// The bool given to the sorting calls means descending. The four actions are kept as members
// because fillSortMenu places them in several menus and updateActions sets their checks.
void TOutlineActions::registerSortCommands(TActionRegistry &actions)
{
    m_sortAllAscending = &actions.add({ "qbaSortOutlineAllItemsA", "Ascending Order (A to Z)", {}, When::Always,
                                          "outline", "Sort All Outline Items in Ascending Order" },
        [this] { m_sorting->sortAllItems(false); });
    m_sortAllDescending = &actions.add({ "qbaSortOutlineAllItemsD", "Descending Order (Z to A)", {}, When::Always,
                                           "outline", "Sort All Outline Items in Descending Order" },
        [this] { m_sorting->sortAllItems(true); });
    m_sortSubAscending
        = &actions.add({ "qbaSortOutlineChildItemsA", "Ascending Order (A to Z)", {}, When::Always, "outline" },
            [this] { m_sorting->sortSubItems(false); });
    m_sortSubDescending
        = &actions.add({ "qbaSortOutlineChildItemsD", "Descending order (Z to A)", {}, When::Always, "outline" },
            [this] { m_sorting->sortSubItems(true); });
    for (QAction *action : { m_sortAllAscending, m_sortAllDescending, m_sortSubAscending, m_sortSubDescending })
        action->setCheckable(true);
}

// Needs the actions registered already: the entries are found by name and m_changeCase is
// dereferenced. The caller may pass a function that appends entries of its own at the end.
void TOutlineActions::buildContextMenu(TActionRegistry &actions, const std::function<void(QMenu &)> &extra)
{
    m_outlineMenu = new QMenu(&m_window.actionWindow());
    m_outlineMenu->setObjectName(QStringLiteral("pmOutline"));
    static constexpr const char *AddItems[] = { "qbaAddNotebook", "qbaAddNote", "qbaAddDrawing", "qbaAddPainting",
        "qbaAddImage", "-", "qbaAddSubNoteBook", "qbaAddSubNote", "qbaAddSubDrawing", "qbaAddSubPainting",
        "qbaAddSubImage", "-", "qbaRenameNavItem", "qbaDeleteNavItem", "qbaMoveUp", "qbaMoveDown", "qbaMoveLeft",
        "qbaMoveRight", "qbaDuplicate", "qbaCopyOutlineItem", "qbaPasteOutlineItem" };
    actions.fill(*m_outlineMenu, AddItems);
    QMenu *caseMenu = m_outlineMenu->addMenu(QStringLiteral("Change Character Case"));
    QAction *caseEntry = caseMenu->menuAction();
    // QAction::changed reports only later changes, so the present state is copied once by hand
    // before the connection takes over.
    caseEntry->setEnabled(m_changeCase->isEnabled());
    connect(m_changeCase, &QAction::changed, caseEntry,
        [this, caseEntry] { caseEntry->setEnabled(m_changeCase->isEnabled()); });
    static constexpr const char *CaseItems[] = { "qbaItemUppercase", "qbaItemLowercase", "qbaItemPropercase" };
    actions.fill(*caseMenu, CaseItems);
    static constexpr const char *NameItems[]
        = { "qbaSetOutlineNameToSelected", "-", "qbaExpandAll", "qbaExpandBranch", "qbaCollapseAll",
              "qbaCollapseBranch", "qbaGoToNoteBook", "qbaGoToParent", "qbaGoToNextNote", "qbaGoToPrevNote", "-" };
    actions.fill(*m_outlineMenu, NameItems);
    addSortMenus(m_outlineMenu);
    // An empty function adds nothing, and the separator is left out with it so that the menu does
    // not end in a stray line.
    if (extra) {
        m_outlineMenu->addSeparator();
        extra(*m_outlineMenu);
    }
}

// Inserts three entries in front of the given action, or at the end when it is null, which is how
// QMenu::insertMenu treats a null position. The third one, for automatic sorting, holds two more
// menus of the same kind.
void TOutlineActions::addSortMenus(QMenu *menu, QAction *before)
{
    // Each entry has a sub-menu of its own: one menu shown under two entries would carry one caption for both.
    const auto addSortMenu = [this](QMenu &parent, QAction *place, const QString &caption, bool allItems) {
        auto *sortMenu = new QMenu(caption, &parent);
        parent.insertMenu(place, sortMenu);
        // The entries are made each time the menu opens, so the column titles and the check on the
        // current sort column are read fresh.
        connect(sortMenu, &QMenu::aboutToShow, this, [this, sortMenu, allItems] { fillSortMenu(sortMenu, allItems); });
        return sortMenu;
    };
    addSortMenu(*menu, before, QStringLiteral("Sort All Outline Items"), true)
        ->setObjectName(QStringLiteral("SortAllItemsMenu"));
    addSortMenu(*menu, before, QStringLiteral("Sort Sub-Items"), false)
        ->setObjectName(QStringLiteral("SortSubItemsMenu"));

    auto *automatic = new QMenu(QStringLiteral("Automatic Sorting"), menu);
    menu->insertMenu(before, automatic);
    QAction *switchOff = automatic->addAction(QStringLiteral("Switch Off Automatic Sorting"));
    switchOff->setObjectName(QStringLiteral("SwitchOffAutomaticSorting"));
    switchOff->setCheckable(true);
    // Connected to triggered and not to toggled: setChecked in the aboutToShow handler below emits
    // only toggled, so merely opening the menu does not switch automatic sorting off.
    connect(switchOff, &QAction::triggered, m_sorting.get(), &TOutlineSorting::switchOffAutomaticSorting);
    // The entry that opens a sub-menu is the sub-menu's menuAction, and that is the action which
    // has to carry the check mark.
    QAction *everything
        = addSortMenu(*automatic, nullptr, QStringLiteral("Always Sort Everything by"), true)->menuAction();
    QAction *children
        = addSortMenu(*automatic, nullptr, QStringLiteral("Always Sort Sub-Items by"), false)->menuAction();
    for (QAction *entry : { everything, children })
        entry->setCheckable(true);
    // The checks of a submenu's own entries are set as it opens: they are not commands.
    connect(automatic, &QMenu::aboutToShow, this, [this, switchOff, everything, children] {
        const TAutomaticSortState state = m_sorting->automaticSortState();
        switchOff->setChecked(state.switchedOff);
        everything->setChecked(state.everything);
        children->setChecked(state.subItems);
    });
}

// Rebuilds one sort menu: an entry for each outline column, then the shared direction actions,
// then Cancel. allItems decides whether the entries sort the whole outline or only the sub-items,
// and which pair of direction actions is shown.
void TOutlineActions::fillSortMenu(QMenu *menu, bool allItems)
{
    // clear() deletes the column entries, which the menu owns, but only takes out the direction
    // actions: adding an existing action to a menu does not give the menu ownership of it.
    menu->clear();
    QAbstractItemModel &model = m_context.model();
    const QString hint = allItems ? QStringLiteral("All Outline items to be sorted by ")
                                  : QStringLiteral("Sub-Items to be sorted by ");
    for (int column = 0; column < OutlineColumn::Count; ++column) {
        const QString title = model.headerData(column, Qt::Horizontal).toString();
        QAction *entry = menu->addAction(QStringLiteral("by ") + title);
        entry->setCheckable(true);
        entry->setChecked(column == m_sorting->sortColumn());
        entry->setData(column);
        entry->setToolTip(hint + title);
        // column and allItems are captured by value because the handler runs long after the loop
        // has ended.
        connect(entry, &QAction::triggered, this, [this, column, allItems] {
            if (allItems)
                m_sorting->sortAllItemsBy(column);
            else
                m_sorting->sortSubItemsBy(column);
        });
    }
    menu->addSeparator();
    // The same action objects appear in the plain sort menu and in the matching automatic one, so
    // their checks and enabled states agree in both.
    QAction *up = allItems ? m_sortAllAscending : m_sortSubAscending;
    QAction *down = allItems ? m_sortAllDescending : m_sortSubDescending;
    menu->addAction(up);
    menu->addAction(down);
    menu->addSeparator();
    // Has no handler: choosing it closes the menu and changes nothing.
    menu->addAction(QStringLiteral("Cancel"));
}

// Wires the tree, its header, the model and the document to the helpers. What can change a
// command's state ends in stateChanged; the registry parameter of updateActions suggests no extra
// work here, only the signal.
void TOutlineActions::connectTree()
{
    TOutlineTreeView &tree = m_context.tree;
    // The tree gets a plain pointer; m_transfer stays owned by this object.
    tree.setDragHandler(m_transfer.get());
    QHeaderView *header = tree.header();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, m_sorting.get(), &TOutlineSorting::vstHeaderClick);
    // A header click goes to the sorting helper, which reports the resulting column and direction
    // back here. The arrow is set from that report, not from the click itself.
    connect(m_sorting.get(), &TOutlineSorting::sortHeaderChanged, header, [this, header](int column, bool descending) {
        header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        emit stateChanged();
    });
    // The tree must already have its model at this point: without one selectionModel() is null,
    // and setting another model later would replace the selection model and leave this connection
    // behind.
    connect(tree.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        // The header is brought in line with the new node before stateChanged goes out, so
        // listeners do not read the sort state of the node just left.
        m_sorting->SyncSortHeader(m_context.model().nodeOf(current));
        emit stateChanged();
    });
    // Qt emits customContextMenuRequested only under this policy.
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, [this, &tree](const QPoint &point) {
        // The menu is null until buildContextMenu has run, and a right click before that shows
        // nothing. For a scroll area the point is in viewport coordinates, hence the mapping from
        // the viewport.
        if (m_outlineMenu)
            m_outlineMenu->popup(tree.viewport()->mapToGlobal(point));
    });
    connect(&tree, &TOutlineTreeView::deleteRequested, m_editing.get(), &TOutlineEditing::qbaDeleteNavItemExecute);
    // An edit of a name in the tree is spread over three handlers: the start of editing, the typed
    // text, which comes from the model, and the end of editing.
    connect(&tree, &TOutlineTreeView::nameEditingStarted, m_editing.get(), &TOutlineEditing::vstEditing);
    connect(&tree, &TOutlineTreeView::nameEditingEnded, m_editing.get(), &TOutlineEditing::vstEdited);
    connect(&m_context.model(), &TOutlineModel::nameTyped, m_editing.get(), &TOutlineEditing::vstNewText);
    // A model reset clears the current index without emitting currentChanged, so it has to be
    // announced separately.
    connect(&m_context.model(), &QAbstractItemModel::modelReset, this, &TOutlineActions::stateChanged);
    connect(&m_context.lifecycle, &TDocumentLifecycle::captionChanged, this, &TOutlineActions::stateChanged);
    connect(m_editing.get(), &TOutlineEditing::itemRenamed, this, &TOutlineActions::showItemName);
}

// A rename can concern a node other than the focused one; the window shows the focused item's name
// and is then left alone.
void TOutlineActions::showItemName(TOutlineNode *node)
{
    if (node == m_context.focusedNode())
        m_window.showFocusedItemName(node->item.Name);
}

// Narrows the enabled states that the actions already have. Because an action's own state is part
// of the test, this can only disable the listed ones: one disabled for lack of focus stays
// disabled on the next call unless its base state was set again before it.
void TOutlineActions::updateActions(TActionRegistry &, const TEditorState &state)
{
    for (QAction *action : m_focusedNodeActions)
        action->setEnabled(action->isEnabled() && state.FocusedItem);
    const bool focused = state.FocusedItem;
    // Registered as available at all times, so the focus alone decides and the earlier state is
    // not consulted.
    m_sortSubAscending->setEnabled(focused);
    m_sortSubDescending->setEnabled(focused);
    const TOutlineNode *focusedNode = m_context.focusedNode();
    // A focused leaf has nothing to expand, so the command is disabled there even though a node
    // has the focus. The null test has to come before children() is called.
    m_expandBranch->setEnabled(m_expandBranch->isEnabled() && focusedNode && !focusedNode->children().empty());
    const bool descending = m_sorting->descending();
    // The two all-items directions exclude each other: both checks come from the same flag, so
    // exactly one of them is set after each update.
    m_sortAllAscending->setChecked(!descending);
    m_sortAllDescending->setChecked(descending);
    m_sortSubAscending->setChecked(!descending && focused);
    m_sortSubDescending->setChecked(descending);
    // On top of its base state this command needs the focus in the note editor, where the selected
    // text is taken from.
    m_setNameToSelected->setEnabled(m_setNameToSelected->isEnabled() && m_window.noteEditorFocused());
}
