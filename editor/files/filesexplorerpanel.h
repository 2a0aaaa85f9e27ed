// TFilesExplorerPanel: the Files Explorer side panel: a folder tree under a path box, and the list of the files of
// one type in the folder chosen there.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QListView;
class QMenuBar;
class TExSplitter;
class QStackedWidget;
class QTreeView;
class TExplorerFolderTree;
class TExplorerListModel;
class TExplorerListView;
class TExplorerDetailsView;

class TFilesExplorerPanel : public QWidget
{
    Q_OBJECT

public:
    TFilesExplorerPanel(const QString &filterText, QWidget *parent = nullptr);

    // The tree's top folder at the panel's first showing, unless one was set by then: the disk is read only for
    // a panel the user sees.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }
    // The tree's top folder, shown in the list.
    void setRootFolder(const QString &folder);
    QString rootFolder() const;
    // The folder chosen in the tree; the list shows it.
    void showFolder(const QString &folder);
    QString treeFolder() const;
    QString listFolder() const;
    // "Up One Folder": the list shows the parent of the folder it shows; the tree keeps its choice.
    void upOneFolder();

    // View styles by number: 1 small icons, 2 list, 3 details, 4 thumbnails.
    void setViewStyle(int style);
    int viewStyle() const { return m_viewStyle; }
    void setThumbnailSize(int size);
    int thumbnailSize() const { return m_thumbnailSize; }
    // Between the folder tree above and the files below ("Explorer.Splitter").
    TExSplitter &splitter() const { return *m_splitter; }

    // tbmArt ("Resources Main Menu"): the panel's commands as a menu bar, shown while the panel floats.
    QMenuBar &menuBar() const { return *m_menuBar; }
    // The file type filter box; its first entry is chosen at start.
    QComboBox &fileTypes() const { return *m_fileTypes; }
    TExplorerListModel &listModel() const { return *m_listModel; }
    // The list of the current view style.
    QWidget &list() const;

    // A file of the list opened (double click, Enter): its full name in the listed folder.
    std::function<void(const QString &)> openFile;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTree();
    void buildList();
    void openIndex(const QModelIndex &index);
    void followTreeChoice(const QModelIndex &index);
    // The folder named in the path box, when it is one.
    void showFolderNamed(const QString &name);
    void showPathInBox(const QString &folder);

    QString m_filterText;
    QString m_startFolder;
    QMenuBar *m_menuBar;
    QComboBox *m_path;
    TExSplitter *m_splitter;
    QFileSystemModel *m_folders;
    TExplorerFolderTree *m_tree;
    QComboBox *m_fileTypes;
    TExplorerListModel *m_listModel;
    QStackedWidget *m_views;
    TExplorerListView *m_listView;
    TExplorerDetailsView *m_detailsView;
    int m_viewStyle = 4;
    int m_thumbnailSize = 64;
};
