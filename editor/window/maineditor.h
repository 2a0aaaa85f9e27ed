// TMainEditor: one editor window: the outline of its document, the page of the focused item, its file commands.
#pragma once

#include "core/controller/maineditorwindow.h"
#include "core/settings/recentlist.h"
#include "editor/outline/outlinewindow.h"
#include "editor/window/documentview.h"
#include "editor/window/editorsettings.h"
#include "editor/window/recentfilerows.h"
#include "ui/winmagnetform.h"

#include <QStringList>
#include <memory>

class QAction;
class QLabel;
class QSessionManager;
class QStackedWidget;
class TAppController;
class TDocumentLifecycle;
class TEditorTrayIcon;
class TEditorPrompts;
class RichViewEdit;
class TItemHeader;
class TNoteCommands;
class TImagePage;
class TItemKindPage;
class TNotePage;
class TOutlineActions;
class TOutlineIcons;
class TOutlineLookCommands;
class TOutlineModel;
class TOutlineNode;
class TOutlineTreeView;
class TPasswordCommands;
class TWordLexicon;
class TPasswordPanel;
struct TOutlineItem;

class TMainEditor : public TWinMagnetForm, public TDocumentView, public MainEditorWindow, public TOutlineWindow
{
    Q_OBJECT

public:
    // prompts: how the window asks the user (nullptr: on screen). The settings are copied. The controller shares
    // the process's lexicon, recent files and window list; a window made without one (tests, tools) keeps its own.
    explicit TMainEditor(
        const TEditorSettings &settings = {}, TEditorPrompts *prompts = nullptr, TAppController *controller = nullptr);
    ~TMainEditor() override;

    // --- the document ---
    TDocumentLifecycle &lifecycle() const { return *m_lifecycle; }
    QString OpenFilename() const override;
    void setOpenFilename(const QString &fileName) override;
    bool IsModified() const override;
    void setIsModified(bool modified);
    bool OpenFile(const QString &fileName) override;
    bool HoldsDataFile() const;

    // --- what the controller asks of the window ---
    QWidget *window() override { return this; }
    void setModified(bool modified) override { setIsModified(modified); }
    bool FollowInternalLink(const QString &link) override;
    void executeNew() override;
    bool askSaveQuestion() override;
    void executeMinimize() override { qbaMinimizeExecute(); }
    void ApplySettings() override;
    void RefreshRecentFiles() override;
    void RefreshStylesPanel() override;
    void ApplyTheme() override;
    bool LoadLayout(const QString &fileName) override;
    int focusedItemKind() const override;
    bool insertNoteTemplate(const QString &fileName) override;
    void setSearchTerm(const QString &term) override;
    bool trayIconShown() const override;
    void setHintCaption(const QString &text, bool withPicture) override;

    // --- window state ---
    bool ShownOnce() const override { return m_shownOnce; }
    bool Ready() const { return m_ready; }
    bool Destroying() const { return m_destroying; }
    int ShownItemKind() const { return m_shownItemKind; }
    bool LoadingItem() const { return m_loadingItem; }
    TEditorSettings &settings() { return m_settings; }
    TEditorPrompts &prompts() const { return *m_prompts; }
    // The controller that made the window; nullptr for a window made on its own.
    TAppController *controller() const { return m_controller; }
    // The word lexicon the note editor completes from: the controller's.
    TWordLexicon &lexicon() const { return *m_lexicon; }
    // The status bar's hint label.
    QString hintCaption() const;

    // --- parts ---
    TOutlineTreeView *vst() const { return m_tree; }
    TOutlineModel &outlineModel() const { return *m_model; }
    TOutlineIcons &icons() const { return *m_icons; }
    TNotePage *notePage() const { return m_notePage; }
    TImagePage *imagePage() const { return m_imagePage; }
    TOutlineActions &outlineActions() const { return *m_outlineActions; }
    TItemHeader *PanelDocHeader() const { return m_header; }
    TPasswordPanel *PanelPasswd() const { return m_passwordPanel; }
    QWidget *shownPage() const;
    TPasswordCommands &passwords() const { return *m_passwords; }
    QAction *action(const QString &objectName) const;
    TEditorTrayIcon &trayIcon() const { return *m_tray; }
    // Every editor window of the process, in the order the application lists its windows.
    static std::vector<TMainEditor *> editorWindows();
    // The controller's recent files, most recent first.
    QStringList recentFiles() const;
    // The rows of the recent-files panel, as RefreshRecentFiles made them.
    const std::vector<TRecentFileRow> &recentFileRows() const { return m_recentFileRows; }

    // Copies the shown page and the header back into the node's record (the focused node without one).
    void StoreCurrentItem(TOutlineNode *node);
    TOutlineNode *focusedNode() const;
    std::vector<TOutlineNode *> selectedNodes() const;
    bool unlockPanelShown() const;
    // The rich-text editor with the focus, which the note commands act on; none while a drawing is shown.
    RichViewEdit *ActiveRichEditor() const;
    TNoteCommands &noteCommands() const { return *m_noteCommands; }

    // --- TOutlineWindow ---
    QWidget &actionWindow() override { return *this; }
    std::optional<QString> selectedNoteText() const override;
    bool noteEditorFocused() const override;
    void showFocusedItemName(const QString &name) override;

    // --- TDocumentView ---
    void StoreCurrentItem() override { StoreCurrentItem(nullptr); }
    void showDocument() override;
    int32_t focusedItemId() const override;
    void setHintCaption(const QString &text) override;
    void addRecentFile(const QString &fileName) override;
    bool showFileInOtherWindow(const QString &fileName) override;
    void minimiseInsteadOfClose() override;
    // The controller is ending the program (closes are real closes).
    bool quitting() const override;
    bool destroying() const override { return m_destroying; }

    // The window's own values in the settings (its open file); nothing without a controller or with
    // "-noloadsettings".
    void LoadWindowSettings();
    void SaveWindowSettings();

    // The end of the desktop session: true when it may end (a "Cancel" in the save question keeps it going).
    bool WMQueryEndSession();

public slots:
    void qbaExitExecute();
    // "New Quillbox Window": the new window starts with this window's values.
    void qbaCreateNewEditorExecute();
    void qbaSaveAndExitExecute();
    void qbaMinimizeExecute();
    void qbaCloseAllOtherWindowsExecute();
    void qbaClearFilesHistoryExecute();
    // "Remove Entry From List of Files" for the recent-files panel's selected file.
    void qbaMRURemoveEntryExecute(const QString &fileName);
    // "Open Selected File" and "Open in New Window" for the recent-files panel's selected file: the controller's
    // recent-file opening (the save question, then the file in the current window).
    void qbaMRUFileOpenExecute(const QString &fileName);
    void qbaMRUFileOpenNewWindowExecute(const QString &fileName);
    void qbaShowAllEditorsExecute();
    void qbaMinimizeAllEditorsExecute();
    // "Set Size to ...": the window at the desktop's top-left corner with that size.
    void setSizeAtDesktopCorner(QSize size);
    // The notification icon's click: shown, restored and brought forward.
    void restoreFromTray();
    void qbaSetDocumentPasswordExecute();
    void qbaOutlineDefaultFontExecute();
    void qbaItemUseDefaultFontExecute();
    // The unlock panel's OK with the typed password.
    void SpTBXButton5Click(const QString &typed);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createPages();
    void createActions();
    void createOutlineLookActions(QMenu *outline);
    void createWindowActions();
    void createTrayMenu();
    // The controller's list of editor windows, put in the menu before the given item each time the menu opens.
    void linkEditorWindowsList(QMenu *menu, QAction *before);
    TRecentList &recentList();
    // Every window of the controller shows the recent files again.
    void recentFilesChanged();
    // The settings this window changed go to the controller, which hands them to every window.
    void storeSettingsChanges();
    // Minimises as the system's minimise does: hidden when the window lives in the notification area.
    void minimizeWindow();
    QAction *addAction(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    void connectTree();
    void applyOutlineFont();
    void updateStatus();

    // Focus moves in the outline: the old item is stored, then the new one is shown.
    void vstFocusChanging(TOutlineNode *oldNode, TOutlineNode *newNode);
    void vstFocusChanged(TOutlineNode *node);
    void showItemPage(TOutlineItem &item);
    void showPasswordPanel(bool shown);
    void showNoItem();
    void focusPage();
    void markModified();
    void WMDeferredStart();
    void sessionEnding(QSessionManager &manager);

    TEditorSettings m_settings;
    // The values as last taken from the controller: what differs from them the window changed itself.
    TEditorSettings m_settingsTaken;
    TAppController *m_controller;
    std::unique_ptr<TWordLexicon> m_ownLexicon;
    TWordLexicon *m_lexicon;
    std::unique_ptr<TEditorPrompts> m_ownPrompts;
    TEditorPrompts *m_prompts;
    std::unique_ptr<TOutlineIcons> m_icons;
    TOutlineModel *m_model;
    TDocumentLifecycle *m_lifecycle;
    std::unique_ptr<TPasswordCommands> m_passwords;
    std::unique_ptr<TOutlineLookCommands> m_look;
    TEditorTrayIcon *m_tray;
    bool m_minimizingByCommand = false;
    TOutlineTreeView *m_tree;
    TItemHeader *m_header;
    QStackedWidget *m_pages;
    TNotePage *m_notePage;
    TNoteCommands *m_noteCommands;
    TItemKindPage *m_notebookPage;
    TItemKindPage *m_drawingPage;
    TImagePage *m_imagePage;
    TPasswordPanel *m_passwordPanel;
    TOutlineActions *m_outlineActions = nullptr;
    QWidget *m_itemPage = nullptr; // the page of the shown item's kind, behind the unlock panel
    TOutlineNode *m_shownNode = nullptr; // the node whose item the page shows
    QLabel *m_hintLabel;
    QLabel *m_fileStatusLabel;
    // A window made without a controller keeps these itself.
    TRecentList m_ownRecentFiles;
    bool m_quitting = false;
    std::vector<TRecentFileRow> m_recentFileRows;

    bool m_shownOnce = false;
    bool m_ready = false;
    bool m_destroying = false;
    bool m_busy = false;
    bool m_loadingItem = false;
    bool m_focusChanging = false;
    int m_shownItemKind = -1;
};
