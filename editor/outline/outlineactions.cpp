// The outline's command actions: the add, edit, move, clipboard and sort commands, their menus and their states.
#include "editor/outline/outlineactions.h"

#include "editor/outline/outlineadding.h"
#include "editor/outline/outlineediting.h"
#include "editor/outline/outlinenavigation.h"
#include "editor/outline/outlinesorting.h"
#include "editor/outline/outlinetransfer.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

struct AddCommand
{
    const char *name;
    const char *caption;
    QKeySequence shortcut;
    int32_t kind;
    bool asChild;
};

const AddCommand AddCommands[] = {
    { "qbaAddNotebook", "Add Notebook", QKeySequence(Qt::Key_F9), ItemKind::Notebook, false },
    { "qbaAddSubNoteBook", "Add Sub Notebook", QKeySequence(Qt::CTRL | Qt::Key_F9), ItemKind::Notebook, true },
    { "qbaAddNote", "Add Note", QKeySequence(Qt::Key_F10), ItemKind::Note, false },
    { "qbaAddSubNote", "Add Sub Note", QKeySequence(Qt::CTRL | Qt::Key_F10), ItemKind::Note, true },
    { "qbaAddDrawing", "Add Drawing", QKeySequence(), ItemKind::Drawing, false },
    { "qbaAddSubDrawing", "Add Sub Drawing", QKeySequence(), ItemKind::Drawing, true },
    { "qbaAddPainting", "Add Painting", QKeySequence(), ItemKind::Painting, false },
    { "qbaAddSubPainting", "Add Sub Painting", QKeySequence(), ItemKind::Painting, true },
    { "qbaAddImage", "Add Image", QKeySequence(), ItemKind::Image, false },
    { "qbaAddSubImage", "Add Sub Image", QKeySequence(), ItemKind::Image, true },
};

} // namespace

TOutlineActions::TOutlineActions(const TOutlineContext &context, TOutlineWindow &window, QMenu *outlineMenu)
    : QObject(&window.actionWindow())
    , m_window(window)
    , m_context(context)
    , m_sorting(std::make_unique<TOutlineSorting>(m_context))
    , m_adding(std::make_unique<TOutlineAdding>(m_context, *m_sorting))
    , m_editing(std::make_unique<TOutlineEditing>(m_context, *m_sorting))
    , m_transfer(std::make_unique<TOutlineTransfer>(m_context, *m_editing))
    , m_navigation(std::make_unique<TOutlineNavigation>(m_context))
{
    m_outlineMenu = outlineMenu;
    outlineMenu->addSeparator();
    createAddActions(outlineMenu);
    outlineMenu->addSeparator();
    createEditActions(outlineMenu);
    createNameActions(outlineMenu);
    outlineMenu->addSeparator();
    createNavigationActions(outlineMenu);
    outlineMenu->addSeparator();
    createSortMenus(outlineMenu);
    connectTree();
    connect(outlineMenu, &QMenu::aboutToShow, this, &TOutlineActions::updateActions);
    updateActions();
}

TOutlineActions::~TOutlineActions() = default;

QAction *TOutlineActions::addAction(
    QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, &m_window.actionWindow());
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    // Shortcuts work while the window is active, whichever part of it has the focus.
    m_window.actionWindow().addAction(action);
    return action;
}

void TOutlineActions::createAddActions(QMenu *menu)
{
    for (const AddCommand &command : AddCommands) {
        QAction *action = addAction(
            menu, QString::fromLatin1(command.name), QString::fromLatin1(command.caption), command.shortcut);
        const int32_t kind = command.kind;
        const bool asChild = command.asChild;
        connect(action, &QAction::triggered, this, [this, kind, asChild] { m_adding->addToFocused(kind, asChild); });
        (asChild ? m_focusedNodeActions : m_dataFileActions).push_back(action);
    }
}

void TOutlineActions::createEditActions(QMenu *menu)
{
    QAction *rename = addAction(menu, QStringLiteral("qbaRenameNavItem"), QStringLiteral("Rename"));
    connect(rename, &QAction::triggered, m_editing.get(), &TOutlineEditing::qbaRenameNavItemExecute);
    QAction *remove = addAction(menu, QStringLiteral("qbaDeleteNavItem"), QStringLiteral("Delete"));
    connect(remove, &QAction::triggered, m_editing.get(), &TOutlineEditing::qbaDeleteNavItemExecute);
    m_dataFileActions.insert(m_dataFileActions.end(), { rename, remove });

    const struct
    {
        const char *name;
        const char *caption;
        Qt::Key key;
        void (TOutlineEditing::*execute)();
    } moves[] = {
        { "qbaMoveUp", "Move Up", Qt::Key_Up, &TOutlineEditing::qbaMoveUpExecute },
        { "qbaMoveDown", "Move Down", Qt::Key_Down, &TOutlineEditing::qbaMoveDownExecute },
        { "qbaMoveLeft", "Move Left", Qt::Key_Left, &TOutlineEditing::qbaMoveLeftExecute },
        { "qbaMoveRight", "Move Right", Qt::Key_Right, &TOutlineEditing::qbaMoveRightExecute },
    };
    for (const auto &move : moves) {
        QAction *action = addAction(
            menu, QString::fromLatin1(move.name), QString::fromLatin1(move.caption), QKeySequence(Qt::ALT | move.key));
        connect(action, &QAction::triggered, m_editing.get(), move.execute);
        m_focusedNodeActions.push_back(action);
    }
    QAction *duplicate = addAction(menu, QStringLiteral("qbaDuplicate"), QStringLiteral("Duplicate Outline Document"),
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_K));
    connect(duplicate, &QAction::triggered, m_transfer.get(), &TOutlineTransfer::qbaDuplicateExecute);
    m_focusedNodeActions.push_back(duplicate);

    QAction *copy = addAction(menu, QStringLiteral("qbaCopyOutlineItem"), QStringLiteral("Copy"));
    copy->setToolTip(QStringLiteral("Copy the current item to the clipboard"));
    connect(copy, &QAction::triggered, m_transfer.get(), &TOutlineTransfer::qbaCopyOutlineItemExecute);
    QAction *paste = addAction(menu, QStringLiteral("qbaPasteOutlineItem"), QStringLiteral("Paste"));
    paste->setToolTip(QStringLiteral("Paste a previously copied Outline item to the Outline tree"));
    connect(paste, &QAction::triggered, m_transfer.get(), &TOutlineTransfer::qbaPasteOutlineItemExecute);
}

void TOutlineActions::createNameActions(QMenu *menu)
{
    QMenu *caseMenu = menu->addMenu(QStringLiteral("Change Character Case"));
    const struct
    {
        const char *name;
        const char *caption;
    } cases[] = { { "qbaItemUppercase", "UPPERCASE" }, { "qbaItemLowercase", "lowercase" },
        { "qbaItemPropercase", "Proper Case" } };
    for (int tag = 0; tag < int(std::size(cases)); ++tag) {
        QAction *action
            = addAction(caseMenu, QString::fromLatin1(cases[tag].name), QString::fromLatin1(cases[tag].caption));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { m_editing->changeCase(tag); });
    }
    m_setNameToSelected = addAction(
        menu, QStringLiteral("qbaSetOutlineNameToSelected"), QStringLiteral("Set Outline Name to Selected Text"));
    connect(m_setNameToSelected, &QAction::triggered, this, [this] {
        if (const std::optional<QString> selected = m_window.selectedNoteText())
            m_editing->setNameToSelectedText(*selected);
    });
}

void TOutlineActions::createNavigationActions(QMenu *menu)
{
    const struct
    {
        const char *name;
        const char *caption;
        void (TOutlineNavigation::*execute)();
        bool needsFocusedNode;
    } commands[] = {
        { "qbaExpandAll", "Expand All", &TOutlineNavigation::qbaExpandAllExecute, false },
        { "qbaExpandBranch", "Expand Branch", &TOutlineNavigation::qbaExpandBranchExecute, true },
        { "qbaCollapseAll", "Collapse All", &TOutlineNavigation::qbaCollapseAllExecute, false },
        { "qbaCollapseBranch", "Collapse Branch", &TOutlineNavigation::qbaCollapseBranchExecute, true },
        { "qbaGoToNoteBook", "Go To Notebook", &TOutlineNavigation::qbaGoToNoteBookExecute, true },
        { "qbaGoToParent", "Go To Parent", &TOutlineNavigation::qbaGoToParentExecute, true },
        { "qbaGoToNextNote", "Go To Next Note", &TOutlineNavigation::qbaGoToNextNoteExecute, false },
        { "qbaGoToPrevNote", "Go To Previous Note", &TOutlineNavigation::qbaGoToPrevNoteExecute, false },
    };
    for (const auto &command : commands) {
        QAction *action = addAction(menu, QString::fromLatin1(command.name), QString::fromLatin1(command.caption));
        connect(action, &QAction::triggered, m_navigation.get(), command.execute);
        (command.needsFocusedNode ? m_focusedNodeActions : m_dataFileActions).push_back(action);
        if (action->objectName() == QStringLiteral("qbaExpandBranch"))
            m_expandBranch = action;
    }
}

void TOutlineActions::createSortMenus(QMenu *menu)
{
    QMenu *allItems = menu->addMenu(QStringLiteral("Sort All Outline Items"));
    allItems->setObjectName(QStringLiteral("SortAllItemsMenu"));
    QMenu *subItems = menu->addMenu(QStringLiteral("Sort Sub-Items"));
    subItems->setObjectName(QStringLiteral("SortSubItemsMenu"));

    QWidget *owner = &m_window.actionWindow();
    QAction *allAscending = new QAction(QStringLiteral("Ascending Order (A to Z)"), owner);
    allAscending->setObjectName(QStringLiteral("qbaSortOutlineAllItemsA"));
    allAscending->setToolTip(QStringLiteral("Sort All Outline Items in Ascending Order"));
    QAction *allDescending = new QAction(QStringLiteral("Descending Order (Z to A)"), owner);
    allDescending->setObjectName(QStringLiteral("qbaSortOutlineAllItemsD"));
    allDescending->setToolTip(QStringLiteral("Sort All Outline Items in Descending Order"));
    QAction *subAscending = new QAction(QStringLiteral("Ascending Order (A to Z)"), owner);
    subAscending->setObjectName(QStringLiteral("qbaSortOutlineChildItemsA"));
    QAction *subDescending = new QAction(QStringLiteral("Descending order (Z to A)"), owner);
    subDescending->setObjectName(QStringLiteral("qbaSortOutlineChildItemsD"));
    m_sortAllAscending = allAscending;
    m_sortAllDescending = allDescending;
    m_sortSubAscending = subAscending;
    m_sortSubDescending = subDescending;
    for (QAction *action : { allAscending, allDescending, subAscending, subDescending })
        action->setCheckable(true);
    connect(allAscending, &QAction::triggered, this, [this] { m_sorting->sortAllItems(false); });
    connect(allDescending, &QAction::triggered, this, [this] { m_sorting->sortAllItems(true); });
    connect(subAscending, &QAction::triggered, this, [this] { m_sorting->sortSubItems(false); });
    connect(subDescending, &QAction::triggered, this, [this] { m_sorting->sortSubItems(true); });
    connect(allItems, &QMenu::aboutToShow, this, [this, allItems] { fillSortMenu(allItems, true); });
    connect(subItems, &QMenu::aboutToShow, this, [this, subItems] { fillSortMenu(subItems, false); });

    QMenu *automatic = menu->addMenu(QStringLiteral("Automatic Sorting"));
    QAction *switchOff = automatic->addAction(QStringLiteral("Switch Off Automatic Sorting"));
    switchOff->setObjectName(QStringLiteral("SwitchOffAutomaticSorting"));
    switchOff->setCheckable(true);
    connect(switchOff, &QAction::triggered, m_sorting.get(), &TOutlineSorting::switchOffAutomaticSorting);
    QAction *everything = automatic->addMenu(allItems);
    everything->setText(QStringLiteral("Always Sort Everything by"));
    QAction *children = automatic->addMenu(subItems);
    children->setText(QStringLiteral("Always Sort Sub-Items by"));
    for (QAction *entry : { everything, children })
        entry->setCheckable(true);
    connect(automatic, &QMenu::aboutToShow, this, [this, switchOff, everything, children] {
        const TAutomaticSortState state = m_sorting->automaticSortState();
        switchOff->setChecked(state.switchedOff);
        everything->setChecked(state.everything);
        children->setChecked(state.subItems);
    });
}

void TOutlineActions::fillSortMenu(QMenu *menu, bool allItems)
{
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
        connect(entry, &QAction::triggered, this, [this, column, allItems] {
            if (allItems)
                m_sorting->sortAllItemsBy(column);
            else
                m_sorting->sortSubItemsBy(column);
        });
    }
    menu->addSeparator();
    QAction *up = allItems ? m_sortAllAscending : m_sortSubAscending;
    QAction *down = allItems ? m_sortAllDescending : m_sortSubDescending;
    menu->addAction(up);
    menu->addAction(down);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Cancel"));
}

void TOutlineActions::connectTree()
{
    TOutlineTreeView &tree = m_context.tree;
    tree.setDragHandler(m_transfer.get());
    QHeaderView *header = tree.header();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, m_sorting.get(), &TOutlineSorting::vstHeaderClick);
    connect(m_sorting.get(), &TOutlineSorting::sortHeaderChanged, header, [this, header](int column, bool descending) {
        header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        updateActions();
    });
    connect(tree.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_sorting->SyncSortHeader(m_context.model().nodeOf(current));
        updateActions();
    });
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this,
        [this, &tree](const QPoint &point) { m_outlineMenu->popup(tree.viewport()->mapToGlobal(point)); });
    connect(&tree, &TOutlineTreeView::deleteRequested, m_editing.get(), &TOutlineEditing::qbaDeleteNavItemExecute);
    connect(&tree, &TOutlineTreeView::nameEditingStarted, m_editing.get(), &TOutlineEditing::vstEditing);
    connect(&tree, &TOutlineTreeView::nameEditingEnded, m_editing.get(), &TOutlineEditing::vstEdited);
    connect(&m_context.model(), &TOutlineModel::nameTyped, m_editing.get(), &TOutlineEditing::vstNewText);
    connect(&m_context.model(), &QAbstractItemModel::modelReset, this, &TOutlineActions::updateActions);
    connect(&m_context.lifecycle, &TDocumentLifecycle::captionChanged, this, &TOutlineActions::updateActions);
    connect(m_editing.get(), &TOutlineEditing::itemRenamed, this, &TOutlineActions::showItemName);
}

void TOutlineActions::showItemName(TOutlineNode *node)
{
    if (node == m_context.focusedNode())
        m_window.showFocusedItemName(node->item.Name);
}

void TOutlineActions::updateActions()
{
    const bool dataFile = m_context.lifecycle.HoldsDataFile();
    const bool focused = m_context.focusedNode() != nullptr;
    for (QAction *action : m_dataFileActions)
        action->setEnabled(dataFile);
    for (QAction *action : m_focusedNodeActions)
        action->setEnabled(dataFile && focused);
    m_sortSubAscending->setEnabled(focused);
    m_sortSubDescending->setEnabled(focused);
    const TOutlineNode *focusedNode = m_context.focusedNode();
    m_expandBranch->setEnabled(focusedNode && !focusedNode->children().empty());
    const bool descending = m_sorting->descending();
    m_sortAllAscending->setChecked(!descending);
    m_sortAllDescending->setChecked(descending);
    m_sortSubAscending->setChecked(!descending && focused);
    m_sortSubDescending->setChecked(descending);
    m_setNameToSelected->setEnabled(m_window.noteEditorFocused());
}
