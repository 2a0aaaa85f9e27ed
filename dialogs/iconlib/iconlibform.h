// TIconLibForm: the "Icon Library" dialog: folders of icons kept in the library file, and choosing one icon for an
// outline item. Every change is written to the file at once.
#pragma once

#include "core/messages/messageboxes.h"
#include "dialogs/iconlib/iconlibraryfile.h"
#include "dialogs/iconlib/iconlibrequest.h"
#include "dialogs/iconlib/iconlibsettings.h"
#include "ui/modalresult.h"
#include "ui/winmagnetform.h"

#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TExSplitter;
class TIconGridView;
class TzarnButton;

class TIconLibForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static const QString Explanation;

    explicit TIconLibForm(TIconLibRequest &request, QWidget *owner = nullptr);
    ~TIconLibForm() override;

    // The questions and messages: mrYes for the first caption, mrNo for the second, mrCancel for the third.
    std::function<ModalResult(MessageKind kind, const QString &text, const QStringList &captions)> askThreeChoices;
    std::function<void(MessageKind kind, const QString &text)> showMessage;
    // The open dialog for icon files: the chosen files, none when cancelled.
    std::function<QStringList(bool multiple)> chooseIconFiles;
    std::function<void(const QString &topic)> showHelpTopic;

    // Opens the library and shows its folders, then the folder shown last; false when it cannot be opened.
    bool OpenLibrary();
    // Why the library is empty, when it could not be opened; empty otherwise.
    const QString &openProblem() const { return m_openProblem; }
    // The icon of the current cell as the bytes of an icon file; false when there is none.
    bool GetSelectedIcon(QByteArray &icon) const;

    int32_t currentFolderId() const { return m_currentFolderId; }
    QTreeWidgetItem *folderItem(int32_t id) const;
    void focusFolder(int32_t id);
    // The ids of the current folder's icons, cell k holding icon k.
    const std::vector<int32_t> &iconIds() const { return m_iconIds; }
    // The id of the icon in the current cell; 0 for none.
    int32_t selectedIconId() const;

    void addFolder(bool asChild);
    void renameFolder();
    void moveFolder(int step);
    void deleteFolder();
    // A folder dropped onto another: asked first, refused onto itself or below itself.
    bool dropFolder(int32_t draggedId, int32_t targetId);
    void addIcons();
    void replaceIcon();
    void deleteIcon();
    // Closing keeps the path to the focused folder, the window and the splitter for the next run.
    void done(int result) override;

    QTreeWidget *tvFolders;
    TIconGridView *grdIcons;
    QLabel *lblExplanation;
    QLabel *lblStatus;
    TzarnButton *btnHelp;
    TzarnButton *btnOK;
    TzarnButton *btnCancel;
    TExSplitter *ExSplitter1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeMenus();
    void addFolderNodes(QTreeWidgetItem *parent, int32_t parentId);
    QTreeWidgetItem *makeNode(const TIconFolder &folder);
    void openFolder(QTreeWidgetItem *node);
    void reloadFolder();
    void folderRenamed(QTreeWidgetItem *node);
    void updateCommands();
    std::optional<QByteArray> readIconFile(const QString &fileName);
    QString pathIdsOf(QTreeWidgetItem *node) const;
    void loadSettings();
    void saveSettings();
    void applySplitter();

    TIconLibRequest &m_request;
    TIconLibSettings m_settings;
    bool m_splitterApplied = false;
    TIconLibraryFile m_library;
    QString m_openProblem;
    int32_t m_currentFolderId = -1;
    std::vector<int32_t> m_iconIds;
    bool m_filling = false;
    QAction *m_addFolder;
    QAction *m_addSubFolder;
    QAction *m_renameFolder;
    QAction *m_moveUp;
    QAction *m_moveDown;
    QAction *m_deleteFolder;
    QAction *m_addIcon;
    QAction *m_replaceIcon;
    QAction *m_deleteIcon;
};
