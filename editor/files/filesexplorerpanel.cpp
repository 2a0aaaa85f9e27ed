// The Files Explorer side panel.
#include "editor/files/filesexplorerpanel.h"

#include "editor/files/explorerlistmodel.h"
#include "editor/files/explorerviews.h"
#include "ui/exsplitter.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Shows folders through two separate models, a QFileSystemModel for the tree and a list model for
// the files. Tree choices, typed paths and root changes all end in showFolder, which moves tree,
// list and path box together. "Up One Folder" moves only the list and the box, so the folder
// chosen in the tree and the folder listed can differ. The list has two views on one model, kept
// in a stack from which setViewStyle picks the visible one.
constexpr int SmallIconSize = 16;
constexpr int ListIconSize = 16;
constexpr int VisibleFilterEntries = 16;
constexpr int MinimumBoxCharacters = 8;

} // namespace

// The tree must be built before the list: the splitter takes its parts in the order they are
// added, and buildList gives the stretch to part 1, the files.
TFilesExplorerPanel::TFilesExplorerPanel(const QString &filterText, QWidget *parent)
    : QWidget(parent)
    , m_filterText(filterText)
    , m_menuBar(new QMenuBar(this))
    , m_path(new QComboBox(this))
    , m_splitter(new TExSplitter(TSplitterAlign::alTop, this))
    , m_folders(new QFileSystemModel(this))
    , m_fileTypes(new QComboBox(this))
    , m_listModel(new TExplorerListModel(filterText, this))
    , m_views(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ArtExplorer"));
    m_menuBar->setObjectName(QStringLiteral("tbmArt"));
    m_menuBar->setWindowTitle(QStringLiteral("Resources Main Menu"));
    m_menuBar->hide();
    m_path->setObjectName(QStringLiteral("ctlCombobox"));
    m_path->setEditable(true);
    // Enter must not add raw text to the drop-down; showPathInBox adds the folders that were
    // really shown.
    m_path->setInsertPolicy(QComboBox::NoInsert);
    // Long paths and type names never widen the side panel.
    m_path->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_path->setMinimumContentsLength(MinimumBoxCharacters);
    // A folder typed into the box, or one chosen again from its drop-down of the folders shown before.
    connect(m_path->lineEdit(), &QLineEdit::returnPressed, this, [this] { showFolderNamed(m_path->currentText()); });
    // textActivated is emitted for a user's choice only, so the setCurrentIndex in showPathInBox
    // does not call back into showFolderNamed.
    connect(m_path, &QComboBox::textActivated, this, &TFilesExplorerPanel::showFolderNamed);
    buildTree();
    buildList();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_path);
    layout->addWidget(m_splitter, 1);
    // Has to follow buildList, which creates m_listView.
    setFocusProxy(m_listView);
}

void TFilesExplorerPanel::buildTree()
{
    // Folders and drives only, so an index of this tree never stands for a file.
    m_folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(false);
    m_folders->setRootPath(QString());
    m_tree = new TExplorerFolderTree(*m_folders, m_splitter);
    connect(m_tree, &QTreeView::clicked, this, &TFilesExplorerPanel::followTreeChoice);
    // clicked serves the mouse and activated the Enter key; when one gesture emits both, the same
    // folder is simply shown again.
    connect(m_tree, &QTreeView::activated, this, &TFilesExplorerPanel::followTreeChoice);
    m_splitter->addWidget(m_tree);
}

void TFilesExplorerPanel::buildList()
{
    auto *files = new QWidget(m_splitter);
    auto *layout = new QVBoxLayout(files);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_fileTypes->setObjectName(QStringLiteral("cbArtFileTypes"));
    m_fileTypes->setToolTip(QStringLiteral("File Type Filter"));
    m_fileTypes->setMaxVisibleItems(VisibleFilterEntries);
    m_fileTypes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fileTypes->setMinimumContentsLength(MinimumBoxCharacters);
    m_fileTypes->addItems(m_listModel->filter().names());
    // Filling an empty box selects entry 0 by itself, and setting 0 again would emit nothing.
    // Going back to -1 makes the later setCurrentIndex(0) a real change, which reaches
    // chooseFilter through the connection made in between.
    m_fileTypes->setCurrentIndex(-1);
    m_fileTypes->setPlaceholderText(QStringLiteral("File Type Filter"));
    connect(m_fileTypes, &QComboBox::currentIndexChanged, m_listModel, &TExplorerListModel::chooseFilter);
    // The first entry ("All Files") is chosen as the window is made, so that the list shows files from the start.
    m_fileTypes->setCurrentIndex(0);
    m_listView = new TExplorerListView(m_views);
    m_detailsView = new TExplorerDetailsView(m_views);
    // Both views share the model, so a new filter reaches the hidden one too; the root index is
    // kept per view and must be set on both.
    for (QAbstractItemView *view :
        { static_cast<QAbstractItemView *>(m_listView), static_cast<QAbstractItemView *>(m_detailsView) }) {
        view->setModel(m_listModel);
        connect(view, &QAbstractItemView::activated, this, &TFilesExplorerPanel::openIndex);
        m_views->addWidget(view);
    }
    layout->addWidget(m_fileTypes);
    layout->addWidget(m_views, 1);
    m_splitter->addWidget(files);
    m_splitter->setStretchFactor(1, 1);
    setViewStyle(m_viewStyle);
}

void TFilesExplorerPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the list has a folder, hiding and showing the panel again leaves it where the user was.
    if (!m_startFolder.isEmpty() && listFolder().isEmpty())
        setRootFolder(m_startFolder);
}

void TFilesExplorerPanel::setRootFolder(const QString &folder)
{
    m_tree->setRootIndex(m_folders->index(folder));
    showFolder(folder);
}

QString TFilesExplorerPanel::rootFolder() const
{
    return m_folders->filePath(m_tree->rootIndex());
}

// The tree moves only when its model knows the folder; the list and the box follow in either case.
// Setting the tree's current index emits neither clicked nor activated, so followTreeChoice is not
// entered again.
void TFilesExplorerPanel::showFolder(const QString &folder)
{
    const QModelIndex index = m_folders->index(folder);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
    }
    m_listModel->setFolder(folder);
    // The index belongs to the folder just set, so it must be fetched after setFolder.
    m_listView->setRootIndex(m_listModel->folderIndex());
    m_detailsView->setRootIndex(m_listModel->folderIndex());
    showPathInBox(folder);
}

// Text that names no folder is ignored and stays in the box. On Windows " C:\Work " is looked up
// as "C:/Work".
void TFilesExplorerPanel::showFolderNamed(const QString &name)
{
    const QString folder = QDir::fromNativeSeparators(name.trimmed());
    if (QFileInfo(folder).isDir())
        showFolder(folder);
}

void TFilesExplorerPanel::followTreeChoice(const QModelIndex &index)
{
    if (index.isValid())
        showFolder(m_folders->filePath(index));
}

// Falls back to the tree's top folder while nothing is chosen in it.
QString TFilesExplorerPanel::treeFolder() const
{
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_folders->filePath(current) : rootFolder();
}

QString TFilesExplorerPanel::listFolder() const
{
    return m_listModel->folder();
}

// Bypasses showFolder, which would move the tree's choice. From "C:/Work/Maps" the list goes to
// "C:/Work", even if that lies above the tree's top folder; where there is no parent, cdUp fails
// and nothing changes.
void TFilesExplorerPanel::upOneFolder()
{
    QDir folder(listFolder());
    if (!folder.cdUp())
        return;
    m_listModel->setFolder(folder.absolutePath());
    m_listView->setRootIndex(m_listModel->folderIndex());
    m_detailsView->setRootIndex(m_listModel->folderIndex());
    showPathInBox(folder.absolutePath());
}

void TFilesExplorerPanel::showPathInBox(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // A folder shown before keeps its one entry and its place; a new one goes to the front. The
    // index is looked up again below because it may be either.
    if (m_path->findText(shown) < 0)
        m_path->insertItem(0, shown);
    m_path->setCurrentIndex(m_path->findText(shown));
}

// Takes the name from column 0 of the row, so activating any cell of the details view opens the
// same file. Does nothing while openFile is unset.
void TFilesExplorerPanel::openIndex(const QModelIndex &index)
{
    if (!index.isValid() || !openFile)
        return;
    // The list's own folder: after "Up One Folder" it is not the one chosen in the tree.
    openFile(QDir(listFolder()).filePath(index.siblingAtColumn(0).data().toString()));
}

// Numbers other than 2, 3 and 4 give small icons. The model gets a thumbnail size of 0 for every
// style but 4.
void TFilesExplorerPanel::setViewStyle(int style)
{
    m_viewStyle = style;
    if (style == 3) {
        m_views->setCurrentWidget(m_detailsView);
        m_listModel->setThumbnailSize(0);
        return;
    }
    m_views->setCurrentWidget(m_listView);
    const bool thumbnails = style == 4;
    m_listView->setViewMode(style == 2 ? QListView::ListMode : QListView::IconMode);
    m_listView->setFlow(style == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    // List mode does not wrap by default; with the top-to-bottom flow, wrapping starts a new
    // column when the height is used up.
    m_listView->setWrapping(true);
    const int pictureSize = thumbnails ? m_thumbnailSize : (style == 2 ? ListIconSize : SmallIconSize);
    m_listView->setIconSize(QSize(pictureSize, pictureSize));
    // With thumbnails of 64 a cell is 88 by 100 pixels. The empty QSize for the other styles
    // switches off the grid a thumbnail style left behind.
    m_listView->setGridSize(thumbnails ? QSize(m_thumbnailSize + 24, m_thumbnailSize + 36) : QSize());
    m_listModel->setThumbnailSize(thumbnails ? m_thumbnailSize : 0);
}

// Applies the current style again to use the new size; outside style 4 the size is only kept until
// thumbnails are chosen.
void TFilesExplorerPanel::setThumbnailSize(int size)
{
    m_thumbnailSize = size;
    setViewStyle(m_viewStyle);
}

QWidget &TFilesExplorerPanel::list() const
{
    return *m_views->currentWidget();
}
