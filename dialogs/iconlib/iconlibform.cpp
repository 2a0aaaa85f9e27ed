// TIconLibForm: the "Icon Library" dialog over the library file.
#include "dialogs/iconlib/iconlibform.h"

#include "dialogs/iconlib/icongridview.h"
#include "platform/graphics/color.h"
#include "platform/registry/abstractregistry.h"
#include "ui/exsplitter.h"
#include "ui/zarnbutton.h"
#include "ui/zarntreeview.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tree nodes keep what the dialog needs to find its data again: the library id, the folder
// type and the icon count sit in column 0 under these roles. makeNode writes them, idOf and typeOf
// read them back, and FolderDelegate draws the count from CountRole, so the node's text stays the
// bare name and can be edited as such.
constexpr int IdRole = Qt::UserRole;
constexpr int TypeRole = Qt::UserRole + 1;
constexpr int CountRole = Qt::UserRole + 2;
// The folder's own name colour ("fldrfontcolor"), set only for a folder that uses it.
constexpr int NameColorRole = Qt::UserRole + 3;
// Pixels between the end of the name and the count. paint and sizeHint both use it, so the
// reserved width matches what is drawn.
constexpr int CountGap = 4;
// A folder with a font of its own is at least this high, and the height of its text plus RowPadding.
constexpr int LeastRowHeight = 18;
constexpr int RowPadding = 4;

namespace Texts {
const QString Caption = QStringLiteral("Icon Library");
const QString HelpTopic = QStringLiteral("Pages\\Icon Library.html");
// The texts below are built from this one when the program starts. Within one source file such
// constants are initialised from top to bottom, so this line has to stay above them.
const QString Folder = QStringLiteral("Folder");
const QString HasSubFolders = QStringLiteral("Any ") + Folder
    + QStringLiteral(" that contains sub-items cannot be deleted. You must first delete the sub-items before "
                     "attempting to delete this ")
    + Folder + QStringLiteral(".");
const QString DeleteFolderQuestion = QStringLiteral("Are you sure you want to delete this ") + Folder
    + QStringLiteral("? Once deleted, you will not be able to retrieve it.");
const QString DeleteIconQuestion
    = QStringLiteral("Are you sure you want to delete the selected icon from the library?");
const QString Foreign = QStringLiteral("The icon library file \"%1\" was written by another program, so it is left "
                                       "as it is and the library is shown empty.");
const QString Unopened = QStringLiteral("The icon library file \"%1\" cannot be opened, so the library is shown "
                                        "empty.");
const QString NotAnIcon = QStringLiteral("%1\r\n\r\nThis file is not an icon that can be read.");
} // namespace Texts

// Gives "(12)" for 12 icons and an empty text for 0 or a missing count. Callers take the empty
// text to mean that there is nothing to draw or measure.
QString countText(const QModelIndex &index)
{
    const int count = index.data(CountRole).toInt();
    return count > 0 ? QStringLiteral("(%1)").arg(count) : QString();
}

// A folder's name, in its own colour and font when it has them (its own colour not while it is selected), then its
// icon count in navy when it has icons. The row is wide enough for both.
class FolderDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The name is left to the standard painting, and the count is then drawn over the same row,
    // placed by measuring the name.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option is const and shared with the drawing of the count, so the colour change goes
        // into a copy and reaches the name alone.
        QStyleOptionViewItem named = option;
        const QVariant nameColor = index.data(NameColorRole);
        if (nameColor.isValid() && !option.state.testFlag(QStyle::State_Selected))
            named.palette.setColor(QPalette::Text, nameColor.value<QColor>());
        QStyledItemDelegate::paint(painter, named, index);
        const QString count = countText(index);
        if (count.isEmpty())
            return;
        // A second copy, filled by initStyleOption, holds the text and the font this row really
        // uses. Both are needed to find where the name ends; the option passed in still has the
        // tree's general font.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget *widget = option.widget;
        const QRect text = widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int nameWidth = QFontMetrics(item.font).horizontalAdvance(item.text);
        painter->save();
        painter->setPen(colorToQColor(clNavy));
        // The count is drawn in the tree's font even when the folder has its own, and sizeHint
        // measures it in that same font. Changing one without the other would cut the count off or
        // leave a gap.
        painter->setFont(option.font);
        painter->drawText(text.adjusted(nameWidth + CountGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, count);
        painter->restore();
    }

    // Widens the standard size by the gap and the count. The header resizes its column to
    // contents, so this width also decides how far the tree can scroll sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QString count = countText(index);
        if (!count.isEmpty())
            size.rwidth() += CountGap + QFontMetrics(option.font).horizontalAdvance(count);
        // Applies only to a folder with its own font; other rows keep the standard height. A text
        // 13 pixels high gives 13 + 4 = 17 and is raised to 18, while one of 20 pixels gives 24.
        if (const QVariant font = index.data(Qt::FontRole); font.isValid())
            size.setHeight(std::max(LeastRowHeight, QFontMetrics(font.value<QFont>()).height() + RowPadding));
        return size;
    }
};

// The folder's own font: "fldrfontname", its size only from 1 to 99, and the four styles.
QFont folderFont(const TIconFolderLook &look, QFont font)
{
    if (!look.FontName.isEmpty())
        font.setFamily(look.FontName);
    // A size outside the range, such as 0, leaves the size of the font passed in, which is the
    // tree's own.
    if (look.FontSize >= 1 && look.FontSize <= 99)
        font.setPointSize(look.FontSize);
    // The four styles are set whether they are on or off, so a style of the tree's font does not
    // carry over into a folder's own font.
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    font.setUnderline(look.Underline);
    font.setStrikeOut(look.StrikeOut);
    return font;
}

// The folder tree, a themed tree like the other dialogs' trees: folders are moved by dragging one onto another,
// through the dialog.
class FolderTree : public TzarnTreeView
{
public:
    // Set by the dialog's constructor to call dropFolder. Without it a drop changes nothing.
    std::function<bool(int32_t draggedId, int32_t targetId)> folderDropped;

protected:
    // Replaces the standard drop, which would move the node at once. Here nothing moves until
    // dropFolder has asked the user and the library has taken the change.
    void dropEvent(QDropEvent *event) override
    {
        QTreeWidgetItem *target = itemAt(event->position().toPoint());
        // A drag starts with a press on a node, which makes that node current, so the current item
        // is the dragged one.
        QTreeWidgetItem *dragged = currentItem();
        // The view removes the dragged rows from the source when a drag ends as a move. Reporting
        // IgnoreAction prevents that, since dropFolder moves the node itself.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (target && dragged && folderDropped)
            folderDropped(dragged->data(0, IdRole).toInt(), target->data(0, IdRole).toInt());
    }
};

// Gives -1 for no node, so callers can pass currentItem() or a search result without a null test.
int32_t idOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, IdRole).toInt() : -1;
}

// With -1 for no node, a single comparison with FolderType covers both "nothing focused" and "the
// root is focused".
int32_t typeOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, TypeRole).toInt() : -1;
}

// The node's siblings, the top-level nodes for a top-level node.
int siblingCount(const QTreeWidgetItem *node)
{
    // Counts the node itself too. A top-level node has no parent item, so its tree widget is asked
    // instead, and the node must therefore be in a tree.
    return node->parent() ? node->parent()->childCount() : node->treeWidget()->topLevelItemCount();
}

// The index counts from 0 in the same order as indexOfNode.
QTreeWidgetItem *sibling(const QTreeWidgetItem *node, int index)
{
    return node->parent() ? node->parent()->child(index) : node->treeWidget()->topLevelItem(index);
}

// Position among the siblings, from 0; moveFolder adds its step to this value.
int indexOfNode(QTreeWidgetItem *node)
{
    return node->parent() ? node->parent()->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node);
}

} // namespace

const QString TIconLibForm::Explanation = QStringLiteral(
    "You can select a different icon from this icon library to change your current item in the Outline View. Select "
    "a category to see the available icons.");

// Builds the whole window but opens no library; OpenLibrary fills the tree later. The request is
// held by reference and its place is updated while the dialog runs, so it must outlive the dialog.
TIconLibForm::TIconLibForm(TIconLibRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_request(request)
{
    setObjectName(QStringLiteral("IconLibForm"));
    setWindowTitle(Texts::Caption);
    resize(560, 420);
    auto *tree = new FolderTree;
    tree->folderDropped = [this](int32_t dragged, int32_t target) { return dropFolder(dragged, target); };
    tvFolders = tree;
    tvFolders->setObjectName(QStringLiteral("vstFolders"));
    tvFolders->setHeaderHidden(true);
    // A name longer than the panel is wide is not cut short: the tree scrolls sideways to its end.
    tvFolders->header()->setStretchLastSection(false);
    // The width follows FolderDelegate::sizeHint, so it includes the count as well as the name.
    tvFolders->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvFolders->setItemDelegate(new FolderDelegate(tvFolders));
    // Only the platform's edit key starts editing from the tree itself; the menu commands call
    // editItem directly.
    tvFolders->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tvFolders->setDragDropMode(QAbstractItemView::DragDrop);
    grdIcons = new TIconGridView;
    grdIcons->Loaded();
    lblExplanation = new QLabel(Explanation);
    lblExplanation->setWordWrap(true);
    lblStatus = new QLabel;
    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnOK = new TzarnButton(QStringLiteral("&OK"));
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"));
    btnOK->setDefault(true);
    ExSplitter1 = new TExSplitter(TSplitterAlign::alLeft);
    ExSplitter1->setObjectName(QStringLiteral("ExSplitter1"));
    ExSplitter1->setChildrenCollapsible(false);
    ExSplitter1->addWidget(tvFolders);
    ExSplitter1->addWidget(grdIcons);
    // Index 1 is the icon grid: it takes the extra width when the dialog grows, while the folder
    // panel keeps its own.
    ExSplitter1->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    // makeMenus also creates the actions that updateCommands enables and disables, so it has to
    // run before any folder or cell change can reach that method.
    layout->setMenuBar(makeMenus());
    layout->addWidget(lblExplanation);
    layout->addWidget(ExSplitter1, 1);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (showHelpTopic)
            showHelpTopic(QString());
    });
    // The current node decides which folder is open. Code elsewhere only sets the current item,
    // and this connection loads the icons. It is not held back by m_filling.
    connect(tvFolders, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { openFolder(node); });
    // itemChanged is sent for any data set on a node, not just for a name typed by the user. Code
    // that changes nodes itself sets m_filling, so that its changes are not written back as
    // renames.
    connect(tvFolders, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_filling)
            folderRenamed(node);
    });
    // The number shown is the cell's index from 0. The commands are refreshed because replacing
    // and deleting depend on whether the current cell holds an icon.
    connect(grdIcons, &TIconGridView::cellClicked, this, [this](int cell) {
        lblStatus->setText(QStringLiteral("Selected Icon: %1").arg(cell));
        updateCommands();
    });
    // Comes last because the stored placement must override the size given above.
    loadSettings();
}

TIconLibForm::~TIconLibForm() = default;

// Without the program's settings the dialog starts from its defaults and the last folder kept in place.
void TIconLibForm::loadSettings()
{
    // With a registry, the stored place replaces the one in the request; without one, the
    // request's place is taken over. Either way both copies agree afterwards, and the request's
    // copy is the one updated from then on.
    if (m_request.registry)
        m_settings = TIconLibSettings::load(*m_request.registry);
    else
        m_settings.place = m_request.place;
    m_request.place = m_settings.place;
    m_settings.placement.applyTo(*this);
}

// A dialog that was never shown keeps the window and splitter it was given.
void TIconLibForm::saveSettings()
{
    // Brings back the folder and path that were recorded in the request while the dialog was open.
    m_settings.place = m_request.place;
    if (m_splitterApplied) {
        m_settings.placement = TDialogPlacement::of(*this);
        m_settings.splitterShrunken = ExSplitter1->Shrunk();
        // A collapsed panel has no useful width of its own, so the last known one stays stored. A
        // panel of 180 that is then collapsed is saved as 180 and collapsed, and can open to 180
        // next time.
        if (!m_settings.splitterShrunken)
            m_settings.folderPanelWidth = ExSplitter1->neighbourSize();
    }
    if (m_request.registry)
        m_settings.save(*m_request.registry);
}

// The splitter is sized once the dialog is laid out, so the folder panel gets the stored width exactly; a
// collapsed panel gets that width back when it is opened again.
void TIconLibForm::applySplitter()
{
    const int width = m_settings.folderPanelWidth;
    const int total = ExSplitter1->sizes().value(0) + ExSplitter1->sizes().value(1);
    // With a total of 560 and a stored width of 180 the panels get 180 and 380. If the stored
    // width is not below the total, the grid is still given 1 instead of zero or a negative size.
    ExSplitter1->setSizes({ width, std::max(total - width, 1) });
    // Collapsing must follow setSizes, so that the splitter has the stored width to return to.
    if (m_settings.splitterShrunken)
        ExSplitter1->SetShrunk(true);
}

void TIconLibForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    // Done on the first show only; a later show must not undo what the user did with the splitter.
    // The same flag tells saveSettings that the splitter sizes are real.
    if (!m_splitterApplied) {
        m_splitterApplied = true;
        applySplitter();
    }
}

// The actions that depend on the state are kept in members for updateCommands; closing and help
// are always available and are not kept.
QWidget *TIconLibForm::makeMenus()
{
    auto *bar = new QMenuBar;
    QMenu *library = bar->addMenu(QStringLiteral("&Library"));
    library->addAction(QStringLiteral("Close Icon Library"), this, [this] { done(mrCancel); });
    QMenu *folders = bar->addMenu(QStringLiteral("&Folders"));
    m_addFolder = folders->addAction(QStringLiteral("Add a new Folder"), this, [this] { addFolder(false); });
    m_addSubFolder = folders->addAction(QStringLiteral("Add Sub Folder"), this, [this] { addFolder(true); });
    m_renameFolder = folders->addAction(QStringLiteral("Rename"), this, [this] { renameFolder(); });
    folders->addSeparator();
    m_moveUp = folders->addAction(QStringLiteral("Move Up"), this, [this] { moveFolder(-1); });
    m_moveDown = folders->addAction(QStringLiteral("Move Down"), this, [this] { moveFolder(1); });
    folders->addSeparator();
    m_deleteFolder = folders->addAction(QStringLiteral("Delete"), this, [this] { deleteFolder(); });
    QMenu *icons = bar->addMenu(QStringLiteral("&Icons"));
    m_addIcon = icons->addAction(QStringLiteral("Add a New Icon From File"), this, [this] { addIcons(); });
    m_replaceIcon = icons->addAction(QStringLiteral("Replace Selected Icon"), this, [this] { replaceIcon(); });
    m_deleteIcon = icons->addAction(QStringLiteral("Delete Selected Icon"), this, [this] { deleteIcon(); });
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Help on Icon Library"), this, [this] {
        if (showHelpTopic)
            showHelpTopic(Texts::HelpTopic);
    });
    return bar;
}

// Fills the tree from the library, then restores the last place in two steps: the stored path is
// expanded, and the last folder is made current, which loads its icons.
bool TIconLibForm::OpenLibrary()
{
    // An empty file name counts as a failed open, and the library object is not asked at all.
    const TIconLibraryFile::OpenResult result = m_request.libraryFile.isEmpty()
        ? TIconLibraryFile::OpenResult::Failed
        : m_library.OpenLibrary(m_request.libraryFile);
    const QString shownName = QDir::toNativeSeparators(m_request.libraryFile);
    if (result == TIconLibraryFile::OpenResult::Foreign)
        m_openProblem = Texts::Foreign.arg(shownName);
    else if (result == TIconLibraryFile::OpenResult::Failed)
        m_openProblem = Texts::Unopened.arg(shownName);
    // The reason is both shown in the status line and kept for openProblem. updateCommands then
    // disables the folder and icon commands, as the library is not open.
    if (!m_openProblem.isEmpty()) {
        lblStatus->setText(m_openProblem);
        updateCommands();
        return false;
    }
    m_filling = true;
    tvFolders->clear();
    // The root node is made up here from fixed values and the library's root id; the folders below
    // it come from the library.
    TIconFolder root;
    root.Id = m_library.rootId();
    root.FolderType = TIconLibraryFile::RootFolderType;
    root.Name = TIconLibraryFile::RootName;
    QTreeWidgetItem *rootNode = makeNode(root);
    tvFolders->addTopLevelItem(rootNode);
    addFolderNodes(rootNode, root.Id);
    // A node can be expanded only once it is in a tree, so this follows addTopLevelItem.
    rootNode->setExpanded(true);
    m_filling = false;
    // The path is a text such as "|0||5||12|", as pathIdsOf writes it. Splitting at the bars and
    // skipping empty parts gives 0, 5 and 12; an id with no node in the tree is passed over.
    const QStringList path = m_request.place.lastFolderPathId.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : path) {
        if (QTreeWidgetItem *node = folderItem(part.toInt()))
            node->setExpanded(true);
    }
    focusFolder(m_request.place.lastFolderId);
    // When the last folder is gone or was never set, the root is opened, so a library that opened
    // has a current folder.
    if (!tvFolders->currentItem())
        tvFolders->setCurrentItem(rootNode);
    return true;
}

// Builds a node that belongs to no tree yet, so setting its data sends no itemChanged. The caller
// inserts it.
QTreeWidgetItem *TIconLibForm::makeNode(const TIconFolder &folder)
{
    auto *node = new QTreeWidgetItem({ folder.Name });
    const bool root = folder.FolderType == TIconLibraryFile::RootFolderType;
    node->setData(0, IdRole, folder.Id);
    node->setData(0, TypeRole, folder.FolderType);
    // This is the count as stored with the folder. reloadFolder corrects it when the folder is
    // opened.
    node->setData(0, CountRole, folder.NumOfItems);
    if (folder.Look.UseCustomColor)
        node->setData(0, NameColorRole, colorToQColor(colorToRgb(TColor(folder.Look.FontColor))));
    if (folder.Look.UseCustomFont)
        node->setFont(0, folderFont(folder.Look, tvFolders->font()));
    if (m_request.folderPicture)
        node->setIcon(
            0, m_request.folderPicture(root ? TIconLibraryFile::RootImageIndex : TIconLibraryFile::FolderImageIndex));
    // Tree items are not editable by default, so the root keeps its fixed name even when the edit
    // key is pressed on it.
    if (!root)
        node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    return node;
}

// Adds each folder and then everything below it, in the order the library returns. The recursion
// ends only if no folder lies below itself, which is why dropFolder asks canMoveFolder first.
void TIconLibForm::addFolderNodes(QTreeWidgetItem *parent, int32_t parentId)
{
    for (const TIconFolder &folder : m_library.childFolders(parentId)) {
        QTreeWidgetItem *node = makeNode(folder);
        parent->addChild(node);
        addFolderNodes(node, folder.Id);
    }
}

// Walks all nodes, collapsed ones included, and gives null for an unknown id. Callers look a node
// up again when they need it, as a kept pointer would be left dangling by deleteFolder.
QTreeWidgetItem *TIconLibForm::folderItem(int32_t id) const
{
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        if (idOf(*it) == id)
            return *it;
    }
    return nullptr;
}

// Making the node current opens the folder through currentItemChanged. An unknown id leaves the
// current folder as it is.
void TIconLibForm::focusFolder(int32_t id)
{
    if (QTreeWidgetItem *node = folderItem(id)) {
        tvFolders->setCurrentItem(node);
        tvFolders->scrollToItem(node);
    }
}

// Records the folder in the request at once, so the place is up to date whenever the dialog
// closes.
void TIconLibForm::openFolder(QTreeWidgetItem *node)
{
    if (!node || !m_library.isOpen()) {
        m_currentFolderId = -1;
        m_request.place.lastFolderId = -1;
        updateCommands();
        return;
    }
    m_currentFolderId = idOf(node);
    m_request.place.lastFolderId = m_currentFolderId;
    reloadFolder();
}

// The current folder's icons into the grid, cell k holding row k; the folder's count follows them.
void TIconLibForm::reloadFolder()
{
    std::vector<QImage> pictures;
    m_iconIds.clear();
    for (const TIconRecord &icon : m_library.icons(m_currentFolderId)) {
        m_iconIds.push_back(icon.Id);
        // An icon without data still adds a null picture. Skipping it would shift the later cells
        // against m_iconIds, and a command would then act on the wrong icon.
        pictures.push_back(icon.DocumentBody.isEmpty() ? QImage() : QImage::fromData(icon.DocumentBody, "ICO"));
    }
    QTreeWidgetItem *node = folderItem(m_currentFolderId);
    const int count = int(m_iconIds.size());
    // The rows found are taken as the truth: if the node says 7 and 6 icons are read, the node and
    // the library are both set to 6. This is also how the count follows adding and deleting.
    if (node && node->data(0, CountRole).toInt() != count) {
        // Setting the count sends itemChanged, which would otherwise be handled as a rename.
        m_filling = true;
        node->setData(0, CountRole, count);
        m_filling = false;
        m_library.setNumOfItems(m_currentFolderId, count);
    }
    grdIcons->setIcons(std::move(pictures));
    updateCommands();
}

// Turns the grid's cell into a library id. The grid's current cell starts at 0 even with no icons,
// so the cell is checked against the list, and an empty folder gives 0.
int32_t TIconLibForm::selectedIconId() const
{
    const int cell = grdIcons->currentCell();
    return cell >= 0 && cell < int(m_iconIds.size()) ? m_iconIds[size_t(cell)] : 0;
}

bool TIconLibForm::GetSelectedIcon(QByteArray &icon) const
{
    const int32_t id = selectedIconId();
    if (id <= 0)
        return false;
    // Reads the stored bytes again, since the grid holds only decoded pictures. The output is left
    // untouched when the result is false.
    const std::optional<TIconRecord> record = m_library.icon(id);
    if (!record || record->DocumentBody.isEmpty())
        return false;
    icon = record->DocumentBody;
    return true;
}

// Has to run after each change of folder, icons or cell; reloadFolder, openFolder and the cell
// click see to that.
void TIconLibForm::updateCommands()
{
    const bool open = m_library.isOpen();
    QTreeWidgetItem *node = tvFolders->currentItem();
    // Renaming and deleting are for ordinary folders, which leaves out the root. The methods test
    // this again themselves, as they can be called from outside the menu.
    const bool ordinary = open && typeOf(node) == TIconLibraryFile::FolderType;
    m_addFolder->setEnabled(open && node);
    m_addSubFolder->setEnabled(open && node);
    m_renameFolder->setEnabled(ordinary);
    // Moving stays enabled at either end of the list; moveFolder ignores a step that leads outside
    // it.
    m_moveUp->setEnabled(open && node);
    m_moveDown->setEnabled(open && node);
    m_deleteFolder->setEnabled(ordinary);
    m_addIcon->setEnabled(open && node);
    m_replaceIcon->setEnabled(open && node && selectedIconId() > 0);
    m_deleteIcon->setEnabled(open && node && selectedIconId() > 0);
}

void TIconLibForm::addFolder(bool asChild)
{
    QTreeWidgetItem *focused = tvFolders->currentItem();
    if (!m_library.isOpen() || !focused)
        return;
    // A sibling of a top-level node would stand beside the root, so in that case the new folder
    // goes below the focused node instead.
    const bool underFocused = asChild || !focused->parent();
    QTreeWidgetItem *parent = underFocused ? focused : focused->parent();
    const int count = asChild ? focused->childCount() : (focused->parent() ? siblingCount(focused) : 1);
    // The suggested name gets the number the new folder will have: a sub-folder of a folder with 2
    // children asks for number 3. Without the callback the plain word is used.
    const QString name = m_request.folderName ? m_request.folderName(count + 1) : Texts::Folder;
    const std::optional<int32_t> id = m_library.AddFolder(
        idOf(parent), TIconLibraryFile::FolderType, 0.0, TIconLibraryFile::FolderImageIndex, name);
    // The library is written first; if it refuses, the tree stays as it was.
    if (!id)
        return;
    TIconFolder folder;
    folder.Id = *id;
    folder.FolderType = TIconLibraryFile::FolderType;
    folder.Name = name;
    m_filling = true;
    QTreeWidgetItem *node = makeNode(folder);
    parent->addChild(node);
    parent->setExpanded(true);
    m_filling = false;
    // Opens the new, empty folder, then starts editing its name. The folder is already stored
    // under the suggested name, so cancelling the edit keeps it.
    tvFolders->setCurrentItem(node);
    tvFolders->scrollToItem(node);
    tvFolders->editItem(node, 0);
}

void TIconLibForm::renameFolder()
{
    QTreeWidgetItem *node = tvFolders->currentItem();
    if (m_library.isOpen() && typeOf(node) == TIconLibraryFile::FolderType)
        tvFolders->editItem(node, 0);
}

// An empty name is not taken; the node shows the name as stored.
void TIconLibForm::folderRenamed(QTreeWidgetItem *node)
{
    const int32_t id = idOf(node);
    const QString typed = node->text(0);
    if (!typed.isEmpty())
        m_library.renameFolder(id, typed);
    // The name is read back instead of trusting the typed text, so an empty name or one the
    // library did not take is replaced by the stored one.
    const std::optional<TIconFolder> stored = m_library.folder(id);
    m_filling = true;
    if (stored)
        node->setText(0, stored->Name);
    m_filling = false;
}

void TIconLibForm::moveFolder(int step)
{
    QTreeWidgetItem *node = tvFolders->currentItem();
    if (!m_library.isOpen() || !node)
        return;
    const int from = indexOfNode(node);
    const int to = from + step;
    // Steps past the first or last sibling are ignored, with no wrapping round.
    if (to < 0 || to >= siblingCount(node))
        return;
    // Taking a node out of the tree loses its expanded state, so it is remembered and set again
    // after the insertion.
    const bool expanded = node->isExpanded();
    m_filling = true;
    if (QTreeWidgetItem *parent = node->parent()) {
        parent->takeChild(from);
        // The target index needs no correction after the removal. In A, B, C, moving B down has
        // from 1 and to 2: taking B leaves A, C, and inserting at 2 gives A, C, B.
        parent->insertChild(to, node);
    } else {
        tvFolders->takeTopLevelItem(from);
        tvFolders->insertTopLevelItem(to, node);
    }
    node->setExpanded(expanded);
    m_filling = false;
    // Removing the node made another one current and so opened another folder; this returns to the
    // moved one.
    tvFolders->setCurrentItem(node);
    tvFolders->scrollToItem(node);
    // All siblings are numbered afresh from 1, not just the two that changed places, so the stored
    // order has no gaps or duplicates.
    for (int index = 0; index < siblingCount(node); ++index)
        m_library.setFolderOrder(idOf(sibling(node, index)), index + 1);
}

void TIconLibForm::deleteFolder()
{
    QTreeWidgetItem *node = tvFolders->currentItem();
    if (!m_library.isOpen() || typeOf(node) != TIconLibraryFile::FolderType)
        return;
    // Both the tree and the library are asked, so a sub-folder known to only one of them also
    // prevents the deletion.
    if (node->childCount() > 0 || m_library.hasChildFolders(idOf(node))) {
        if (showMessage)
            showMessage(mkError, Texts::HasSubFolders);
        return;
    }
    const QStringList captions
        = { QStringLiteral("&Delete ") + Texts::Folder, QStringLiteral("Do &Not Delete"), QStringLiteral("&Cancel") };
    // Only mrYes, the first caption, deletes. If no question can be asked, nothing is deleted.
    if (!askThreeChoices
        || askThreeChoices(
               mkWarning, node->text(0) + QStringLiteral("\r\n\r\n") + Texts::DeleteFolderQuestion, captions)
            != mrYes)
        return;
    if (!m_library.deleteFolder(idOf(node)))
        return;
    // The row above must be found while the node still exists. It becomes current afterwards, so a
    // folder stays open.
    QTreeWidgetItem *before = tvFolders->itemAbove(node);
    delete node;
    tvFolders->setCurrentItem(before);
}

bool TIconLibForm::dropFolder(int32_t draggedId, int32_t targetId)
{
    QTreeWidgetItem *dragged = folderItem(draggedId);
    QTreeWidgetItem *target = folderItem(targetId);
    // canMoveFolder is asked before the user is, so an impossible move ends without a question.
    if (!dragged || !target || !m_library.canMoveFolder(draggedId, targetId))
        return false;
    const QString quote = QStringLiteral("\"");
    const QString question = QStringLiteral("Are you sure you want to move the ") + Texts::Folder + quote
        + dragged->text(0) + quote + QStringLiteral(" to be a sub-") + Texts::Folder + QStringLiteral(" item of ")
        + quote + target->text(0) + quote + QStringLiteral(" ?");
    const QStringList captions = { QStringLiteral("&Move"), QStringLiteral("Do &Not Move"), QStringLiteral("&Cancel") };
    if (!askThreeChoices || askThreeChoices(mkConfirmation, question, captions) != mrYes)
        return false;
    // The file changes before the tree, so a refused write leaves the nodes showing what is
    // stored.
    if (!m_library.setFolderParent(draggedId, targetId))
        return false;
    m_filling = true;
    QTreeWidgetItem *parent = dragged->parent();
    // An item that still has a parent is not accepted by addChild, so it must be taken out first.
    // It then becomes the target's last child.
    parent->takeChild(parent->indexOfChild(dragged));
    target->addChild(dragged);
    target->setExpanded(true);
    m_filling = false;
    tvFolders->setCurrentItem(dragged);
    return true;
}

// The file's bytes when they hold an icon; a message names the file otherwise.
std::optional<QByteArray> TIconLibForm::readIconFile(const QString &fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A file that cannot be opened leaves the bytes empty, so missing, empty and undecodable files
    // all end in the same message. The decoded picture serves only as a test; the file's own bytes
    // are returned.
    if (!bytes.isEmpty() && !QImage::fromData(bytes, "ICO").isNull())
        return bytes;
    if (showMessage)
        showMessage(mkError, Texts::NotAnIcon.arg(QDir::toNativeSeparators(fileName)));
    return std::nullopt;
}

void TIconLibForm::addIcons()
{
    if (!m_library.isOpen() || !tvFolders->currentItem() || !chooseIconFiles)
        return;
    // Each file stands alone: if the second of three cannot be read, a message names it and the
    // other two are still added. The grid is reloaded once, after the last.
    for (const QString &fileName : chooseIconFiles(true)) {
        if (const std::optional<QByteArray> icon = readIconFile(fileName))
            m_library.addIcon(m_currentFolderId, *icon);
    }
    reloadFolder();
}

void TIconLibForm::replaceIcon()
{
    const int32_t id = selectedIconId();
    if (!m_library.isOpen() || id <= 0 || !chooseIconFiles)
        return;
    const QStringList files = chooseIconFiles(false);
    if (files.isEmpty())
        return;
    const std::optional<QByteArray> icon = readIconFile(files.first());
    // The icon must still be in the library after the file was chosen; otherwise nothing is
    // replaced.
    if (!icon || !m_library.icon(id))
        return;
    // Remembered before reloadFolder, which fills the grid anew.
    const int cell = grdIcons->currentCell();
    m_library.replaceIcon(id, m_currentFolderId, *icon);
    reloadFolder();
    // Turns the cell back into column and row with the layout as it is after the reload. Cell 7
    // with 5 columns is column 7 % 5 = 2, row 7 / 5 = 1.
    grdIcons->selectCell(cell % grdIcons->gridLayout().columns, cell / grdIcons->gridLayout().columns);
}

void TIconLibForm::deleteIcon()
{
    const int32_t id = selectedIconId();
    if (!m_library.isOpen() || id <= 0 || !askThreeChoices)
        return;
    const QStringList captions
        = { QStringLiteral("&Delete Icon"), QStringLiteral("Do &Not Delete"), QStringLiteral("&Cancel") };
    if (askThreeChoices(mkConfirmation, Texts::DeleteIconQuestion, captions) != mrYes)
        return;
    m_library.deleteIcon(id);
    // Reading the folder again rebuilds the ids and the cells together and lowers the folder's
    // count.
    reloadFolder();
}

// Climbs from the node to the top, putting each id in front. Folder 12 in folder 5 below a root
// with id 0 gives "|12|", then "|5||12|", then "|0||5||12|".
QString TIconLibForm::pathIdsOf(QTreeWidgetItem *node) const
{
    QString path;
    for (; node; node = node->parent()) {
        const QString part = QStringLiteral("|%1|").arg(idOf(node));
        // The bars on both sides make this a test for the whole id, so 1 is not found inside
        // "|12|".
        if (!path.contains(part))
            path.prepend(part);
    }
    // The path starts with 0 whatever the root's id is. With a root of id 1 the result is
    // "|0||1||5||12|".
    if (!path.startsWith(QStringLiteral("|0|")))
        path.prepend(QStringLiteral("|0|"));
    return path;
}

// QDialog's accept and reject also end here, so the place and the window are saved whether the
// user confirms or cancels. With no current node the earlier path is kept.
void TIconLibForm::done(int result)
{
    if (QTreeWidgetItem *node = tvFolders->currentItem())
        m_request.place.lastFolderPathId = pathIdsOf(node);
    saveSettings();
    TWinMagnetDialog::done(result);
}
