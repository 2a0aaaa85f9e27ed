// TMainEditor: one editor window: the outline of its document, the page of the focused item, its file commands.
#pragma once

#include "core/controller/maineditorwindow.h"
#include "core/settings/recentlist.h"
#include "editor/outline/outlineviewoptions.h"
#include "editor/outline/outlinewindow.h"
#include "editor/window/documentview.h"
#include "editor/window/editorsettings.h"
#include "editor/window/editorstate.h"
#include "editor/window/layoutbinding.h"
#include "editor/window/panelregistry.h"
#include "editor/window/recentfilerows.h"
#include "editor/window/windowsettings.h"
#include "pagecontent/board/boardfiller.h"
#include "pagecontent/board/boardstorer.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richworksteps.h"
#include "platform/richtext/rvstyle.h"
#include "ui/winmagnetform.h"

#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QToolBar;
class QLabel;
class TActionRegistry;
class TActionUpdater;
class TBlockEditor;
class TBoardArea;
class TBoardCardFormat;
class TNotebookPage;
class TOutlineCardImages;
class TChromeArea;
class TDrawingArea;
class TDrawingPage;
class TDockLayer;
class TExportArea;
class TFileArea;
class THelpArea;
class TLayoutCommands;
class TMacroArea;
class TToolsArea;
class TImportsArea;
class TOutlineBackground;
class TOutlineBackgroundCommands;
class TOutlineLookArea;
class TColorTargets;
class TTextColorBar;
class TThemeArea;
class TToolButtonArrowCommand;
class TToolButtonDropDown;
class TFontBoxes;
class TFormattingArea;
class TStylesArea;
class TPagesArea;
class THistoryArea;
class THistoryTabsBar;
class TQuickSearchArea;
class TSearchArea;
class TSettingsArea;
class TWindowFrame;
class TWindowMenuArea;
class TWindowPrompts;
class TzarnTabset;
struct TChromePrompts;
struct TEditorArea;
struct TProgramSettings;
class QSessionManager;
class QStackedWidget;
class TAppController;
class THyperlinkLauncher;
struct TChooseNodeRequest;
class THyperlinkListArea;
class THyperlinksArea;
class TInsertArea;
class TInsertContentMenus;
class TTableArea;
class TTransformArea;
class TFilesArea;
class TRecentFilesArea;
class TMakerPrograms;
class TToolbarVisibility;
class TSpellingArea;
class TTemplatesArea;
class TLinkFollower;
class TMessageBoxHyperlinkPrompts;
class TDocumentLifecycle;
class TEditorTrayIcon;
class TEditorPrompts;
class RichViewEdit;
class TItemHeader;
class TNoteCommands;
class TPaintArea;
class TViewDrops;
class TPaintingPage;
class TZarnPaint;
class TItemKindPage;
class TNotePage;
class TOutlineActions;
class TOutlineIcons;
class TOutlineLookCommands;
class TOutlineModel;
class TAnchorsArea;
class TPhrasesArea;
class TFlagMenu;
class TItemMarksArea;
class TBookmarksArea;
class TOutlineNode;
class TOutlineTreeView;
class TPasswordCommands;
class TWordLexicon;
class TWorkingPlace;
enum class TClipboardCommand;
class TPasswordPanel;
class TWorkProgress;
struct TOutlineItem;

class TMainEditor : public TWinMagnetForm, public TDocumentView, public MainEditorWindow, public TOutlineWindow
{
    Q_OBJECT

public:
    // prompts: how the window asks the user (nullptr: on screen); when they also run the frame's dialogs
    // (TChromePrompts) those go there too. The settings are copied. The controller shares the process's lexicon,
    // recent files and window list; a window made without one (tests, tools) keeps its own.
    explicit TMainEditor(
        const TEditorSettings &settings = {}, TEditorPrompts *prompts = nullptr, TAppController *controller = nullptr);
    ~TMainEditor() override;

    // --- the document ---
    TDocumentLifecycle &lifecycle() const { return *m_lifecycle; }
    TSearchArea &searchArea() const { return *m_searchArea; }
    TQuickSearchArea &quickSearchArea() const { return *m_quickSearchArea; }
    THistoryArea &historyArea() const { return *m_historyArea; }
    TBookmarksArea &bookmarksArea() const { return *m_bookmarksArea; }
    TAnchorsArea &anchorsArea() const { return *m_anchorsArea; }
    TPhrasesArea &phrasesArea() const { return *m_phrasesArea; }
    TFlagMenu &flagMenu() const { return *m_flagMenu; }
    TItemMarksArea &itemMarksArea() const { return *m_itemMarksArea; }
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
    // The program's settings: the controller's, or the window's own without one.
    TProgramSettings &programSettings();
    TEditorPrompts &prompts() const { return *m_prompts; }
    // The controller that made the window; nullptr for a window made on its own.
    TAppController *controller() const { return m_controller; }
    // The word lexicon the note editor completes from: the controller's.
    TWordLexicon &lexicon() const { return *m_lexicon; }
    // The status bar's hint label.
    QString hintCaption() const;
    // The status bar shows the hint's picture (a hint that began with "#").
    bool hintPictureShown() const;

    // --- parts ---
    TOutlineTreeView *vst() const { return m_tree; }
    TOutlineModel &outlineModel() const { return *m_model; }
    TOutlineIcons &icons() const { return *m_icons; }
    TNotePage *notePage() const { return m_notePage; }
    TPaintingPage *imagePage() const { return m_imagePage; }
    TOutlineActions &outlineActions() const { return *m_outlineActions; }
    TItemHeader *PanelDocHeader() const { return m_header; }
    TPasswordPanel *PanelPasswd() const { return m_passwordPanel; }
    QWidget *shownPage() const;
    TPasswordCommands &passwords() const { return *m_passwords; }
    // The window's command of that name ("ActionList1"); nullptr for a name no area registered.
    QAction *action(const QString &objectName) const;
    TActionRegistry &actions() const { return *m_actions; }
    TActionUpdater &updater() const { return *m_updater; }
    TDockLayer &docks() const { return *m_docks; }
    TWindowFrame &frame() const { return *m_frame; }
    TFileArea &fileArea() const { return *m_fileArea; }
    TExportArea &exportArea() const { return *m_exportArea; }
    TOutlineLookArea &lookArea() const { return *m_lookArea; }
    TLayoutCommands &layouts() const { return *m_layouts; }
    TChromeArea &chrome() const { return *m_chrome; }
    TSettingsArea &settingsArea() const { return *m_settingsArea; }
    const TOutlineViewOptions &viewOptions() const { return m_viewOptions; }
    TOutlineBackground &outlineBackground() const { return *m_background; }
    TThemeArea &themeArea() const { return *m_themeArea; }
    TToolsArea &toolsArea() const { return *m_toolsArea; }
    TImportsArea &importsArea() const { return *m_importsArea; }
    TMacroArea &macroArea() const { return *m_macroArea; }
    TTextColorBar &colorBar() const { return *m_colorBar; }
    QToolBar &colorBarDock() const { return *m_colorBarDock; }
    TFontBoxes &fontBoxes() const { return *m_fontBoxes; }
    TFormattingArea &formattingArea() const { return *m_formattingArea; }
    TStylesArea &stylesArea() const { return *m_stylesArea; }
    TSpellingArea &spellingArea() const { return *m_spellingArea; }
    TTemplatesArea &templatesArea() const { return *m_templatesArea; }
    TInsertContentMenus &insertContentMenus() const { return *m_insertContentMenus; }
    TFilesArea &filesArea() const { return *m_filesArea; }
    TRecentFilesArea &recentFilesArea() const { return *m_recentFilesArea; }
    TMakerPrograms &makerPrograms() const { return *m_makerPrograms; }
    TToolbarVisibility &toolbarVisibility() const { return *m_toolbarVisibility; }
    TzarnTabset *HistoryTabs() const { return m_historyTabs; }
    // The window's own values as last read or written.
    const TWindowSettings &windowSettings() const { return m_windowSettings; }
    // The state the commands follow, as the window sees it now.
    TEditorState editorState() const;
    // Runs the update pass now (when the window allows it), as a shortcut does before its command.
    void updateActions();
    TEditorTrayIcon &trayIcon() const { return *m_tray; }
    // Every editor window of the process, in the order the application lists its windows.
    static std::vector<TMainEditor *> editorWindows();
    // The controller's recent files, most recent first.
    QStringList recentFiles() const;
    // The rows of the recent-files panel, as RefreshRecentFiles made them.
    const std::vector<TRecentFileRow> &recentFileRows() const { return m_recentFileRows; }

    // Copies the shown page and the header back into the node's record (the focused node without one). The
    // progress hears of a long note's saving; false when its Cancel left the note's content unstored.
    bool StoreCurrentItem(TOutlineNode *node, TWorkProgress *progress = nullptr);
    TOutlineNode *focusedNode() const;
    std::vector<TOutlineNode *> selectedNodes() const;
    bool unlockPanelShown() const;
    // The rich-text editor with the focus, which the note commands act on (the note's, a box nested in it, or an
    // annotation's pop-up, also after a click on the window's commands moved the focus back from it); none while a
    // drawing is shown.
    RichViewEdit *ActiveRichEditor() const;
    // The drawing the drawing commands act on, found anew at every call: the drawing item's view while it shows,
    // or the drawing that is the note's current item; nullptr for none.
    TBlockEditor *CurrentDrawingEditor() const;
    TDrawingPage *drawingPage() const { return m_drawingPage; }
    TDrawingArea &drawingArea() const { return *m_drawingArea; }
    THyperlinkListArea &hyperlinkListArea() const { return *m_hyperlinkListArea; }
    THyperlinksArea &hyperlinksArea() const { return *m_hyperlinksArea; }
    TNoteCommands &noteCommands() const { return *m_noteCommands; }
    // The notebook board and its commands.
    TNotebookPage *boardPage() const { return m_boardPage; }
    TBoardArea &boardArea() const { return *m_boardArea; }
    // The painting the painting commands act on: the window's canvas while a painting or image item shows, or
    // the painting that is the note's current item; nullptr for none.
    TZarnPaint *CurrentDoodle() const;
    TPaintArea &paintArea() const { return *m_paintArea; }
    TViewDrops &viewDrops() const { return *m_viewDrops; }

    // --- TOutlineWindow ---
    QWidget &actionWindow() override { return *this; }
    std::optional<QString> selectedNoteText() const override;
    bool noteEditorFocused() const override;
    void showFocusedItemName(const QString &name) override;

    // --- TDocumentView ---
    void StoreCurrentItem() override { StoreCurrentItem(nullptr); }
    bool StoreCurrentItemShowingProgress() override;
    void showDocument() override;
    void editorModeChanged(int mode) override;
    int32_t focusedItemId() const override;
    void setHintCaption(const QString &text) override;
    void addRecentFile(const QString &fileName) override;
    bool showFileInOtherWindow(const QString &fileName) override;
    void minimiseInsteadOfClose() override;
    // The controller is ending the program (closes are real closes).
    bool quitting() const override;
    bool destroying() const override { return m_destroying; }
    std::unique_ptr<TWorkProgress> startProgress(const QString &title) override;

    // The window's own values in the settings (its open file); nothing without a controller or with
    // "-noloadsettings".
    void LoadWindowSettings();
    void SaveWindowSettings();

    // The end of the desktop session: true when it may end (a "Cancel" in the save question keeps it going).
    bool WMQueryEndSession();

public slots:
    // "Close This Window": a real close, not a minimise.
    void qbaExitExecute();
    // "New Quillbox Window": the new window starts with this window's values.
    void qbaCreateNewEditorExecute();
    void qbaMinimizeExecute();
    void qbaCloseAllOtherWindowsExecute();
    void qbaShowAllEditorsExecute();
    void qbaMinimizeAllEditorsExecute();
    // "Set Size to ...": the window at the desktop's top-left corner with that size.
    void setSizeAtDesktopCorner(QSize size);
    // The notification icon's click: shown, restored and brought forward.
    void restoreFromTray();
    // The unlock panel's OK with the typed password.
    void SpTBXButton5Click(const QString &typed);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    RichProgress noteProgress(const QString &title, const QString &text);
    void createPages();
    void createAreas();
    void createFileArea();
    void createExportArea();
    void createOutlineAreas();
    void createChromeAreas();
    void createSettingsArea();
    void createHyperlinksArea();
    void createInsertArea();
    void createTableArea();
    void createTransformArea();
    bool outlineClipboard(const QWidget &place, TClipboardCommand command);
    TChooseNodeRequest linkChooserRequest() const;
    RichViewEdit *openNoteEditor() const;
    // Spelling, thesaurus and word suggestions, with the status picture that counts the lexicon's words.
    void createSpellingArea();
    // The note templates and the single-item modes' new-file commands.
    void createTemplatesArea();
    // The files explorer, the recent files, the maker's programs and the toolbars' hiding and listing.
    void createFilesAreas();
    void extendFilesMenus();
    void createThemeArea();
    // The "T&ools" menu's tools and the macro commands.
    void createToolAreas();
    void createImportsArea();
    void createDrawingArea();
    void createFormattingArea();
    void createStylesArea();
    // The controller's colour dialog preset with a colour; the chosen colour on OK.
    std::optional<TColor> chooseColor(TColor current) const;
    void createBoardArea();
    BoardFillOptions boardFillOptions() const;
    BoardStoreOptions boardStoreOptions() const;
    void createPaintArea();
    // Drops on the board, the drawing view and the canvas.
    void createViewDrops();
    void createSearchArea();
    void createHistoryArea();
    void createInsertContentMenus();
    bool showOnlyItem(int32_t id);
    bool openFromHistoryTab(const QString &fileName);
    void createMarksAreas();
    void createItemMarksArea();
    void placeHistoryTabs();
    void syncFontBoxes(const TEditorState &state);
    void createFrame();
    void extendMenus();
    void addReopenMenu();
    void createOutlineDisplayMenus();
    bool panelFloats(const char *name) const;
    void addRecentLayoutsAndTemplatesMenus();
    void createTrayMenu();
    void connectUpdates();
    // The recent-file opening of the controller in this window, or in a new one.
    void openRecentFile(const QString &fileName);
    void openRecentFileHere(const QString &fileName);
    void openRecentFileInNewWindow(const QString &fileName);
    // Settings the dialog changed: every window takes them, this one also its tray icon and its own values.
    void settingsApplied(const TProgramSettings &before);
    // The settings dialog's "Apply": the shown note is scanned for addresses at once when they are marked.
    void settingsDialogApplied(const TProgramSettings &before);
    void autoShowTablePanel(const TEditorState &state);
    void followProgramSettings();
    void applyViewOptions();
    void takeSnapSettings();
    // The window's values into the settings fields and back, and the layout a window start applies.
    void captureWindowSettings();
    void applyWindowSettings();
    void applyStartLayout();
    void applyTreeColumns(const std::vector<TColumnSettings> &columns);
    void applyLayoutColumns(const std::map<QString, TTreeColumns> &trees);
    TWindowSettingsOptions windowSettingsOptions() const;
    // The parts of the window a layout places.
    TLayoutTargets layoutTargets();
    // The program was started maximised.
    bool startMaximized() const;
    // The controller's list of editor windows, put in the menu before the given item each time the menu opens.
    void linkEditorWindowsList(QMenu *menu, QAction *before);
    TRecentList &recentList();
    // Every window of the controller shows the recent files again.
    void recentFilesChanged();
    // The settings this window changed go to the controller, which hands them to every window.
    void storeSettingsChanges();
    // Minimises as the system's minimise does: hidden when the window lives in the notification area.
    void minimizeWindow();
    // Whether minimising hides the window, its icon in the notification area bringing it back.
    bool livesInTray() const;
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
    // Where the user works: what the commands act on and are enabled by.
    TWorkingPlace *m_place = nullptr;
    TItemHeader *m_header;
    QStackedWidget *m_pages;
    TNotePage *m_notePage;
    TNoteCommands *m_noteCommands;
    // The page of nothing shown (and of a kind with no view of its own).
    TItemKindPage *m_notebookPage;
    TNotebookPage *m_boardPage;
    std::unique_ptr<TOutlineCardImages> m_cardImages;
    std::unique_ptr<TBoardArea> m_boardArea;
    std::unique_ptr<TBoardCardFormat> m_boardFormat;
    TDrawingPage *m_drawingPage;
    TPaintingPage *m_imagePage;
    std::unique_ptr<TPaintArea> m_paintArea;
    TViewDrops *m_viewDrops = nullptr;
    // Where stamps are loaded from while the window lives.
    QString m_stampFolder;
    TPasswordPanel *m_passwordPanel;
    TOutlineActions *m_outlineActions = nullptr;
    // Where the layouts, pictures and tools' files are read and written.
    const ProgramFolder m_programFolder;
    std::unique_ptr<TActionRegistry> m_actions;
    TPanelRegistry m_panels;
    TDockLayer *m_docks = nullptr;
    TWindowFrame *m_frame = nullptr;
    TActionUpdater *m_updater = nullptr;
    std::unique_ptr<TWindowPrompts> m_ownChromePrompts;
    TChromePrompts *m_chromePrompts = nullptr;
    std::unique_ptr<TOutlineBackground> m_background;
    std::unique_ptr<TOutlineBackgroundCommands> m_backgroundCommands;
    TOutlineViewOptions m_viewOptions;
    TWindowSettings m_windowSettings;
    // A window made without a controller keeps the program's settings and the hand-over answers itself.
    std::unique_ptr<TProgramSettings> m_ownProgramSettings;
    bool m_ownAskWhereToOpenFile = true;
    bool m_ownOpenFileInNewWindow = true;
    std::unique_ptr<TFileArea> m_fileArea;
    std::unique_ptr<TExportArea> m_exportArea;
    std::unique_ptr<TWindowPrompts> m_ownExportPrompts;
    std::unique_ptr<TWindowMenuArea> m_windowMenuArea;
    std::unique_ptr<TOutlineLookArea> m_lookArea;
    std::unique_ptr<TChromeArea> m_chrome;
    std::unique_ptr<TLayoutCommands> m_layouts;
    std::unique_ptr<THelpArea> m_helpArea;
    std::unique_ptr<TSettingsArea> m_settingsArea;
    std::unique_ptr<TPagesArea> m_pagesArea;
    std::unique_ptr<TSearchArea> m_searchArea;
    std::unique_ptr<TQuickSearchArea> m_quickSearchArea;
    std::unique_ptr<THistoryArea> m_historyArea;
    TBookmarksArea *m_bookmarksArea = nullptr;
    TAnchorsArea *m_anchorsArea = nullptr;
    TPhrasesArea *m_phrasesArea = nullptr;
    TFlagMenu *m_flagMenu = nullptr;
    TItemMarksArea *m_itemMarksArea = nullptr;
    std::unique_ptr<TColorTargets> m_colorTargets;
    std::unique_ptr<TThemeArea> m_themeArea;
    std::unique_ptr<TToolsArea> m_toolsArea;
    std::unique_ptr<TImportsArea> m_importsArea;
    std::unique_ptr<TMacroArea> m_macroArea;
    std::unique_ptr<TDrawingArea> m_drawingArea;
    std::unique_ptr<TFormattingArea> m_formattingArea;
    // A window made without a controller keeps its copied format itself.
    std::optional<TFontInfo> m_ownCopiedFormat;
    std::unique_ptr<TStylesArea> m_stylesArea;
    // A window made without a controller keeps its shared styles itself.
    RVStyle m_ownStyles;
    // Hyperlinks: the launcher with its message boxes, the follower and the note's link commands.
    std::unique_ptr<TMessageBoxHyperlinkPrompts> m_launcherPrompts;
    std::unique_ptr<THyperlinkLauncher> m_launcher;
    std::unique_ptr<TLinkFollower> m_linkFollower;
    std::unique_ptr<THyperlinksArea> m_hyperlinksArea;
    std::unique_ptr<TInsertArea> m_insertArea;
    std::unique_ptr<TTableArea> m_tableArea;
    std::unique_ptr<TTransformArea> m_transformArea;
    std::unique_ptr<THyperlinkListArea> m_hyperlinkListArea;
    std::unique_ptr<TSpellingArea> m_spellingArea;
    std::unique_ptr<TTemplatesArea> m_templatesArea;
    std::unique_ptr<TInsertContentMenus> m_insertContentMenus;
    std::unique_ptr<TFilesArea> m_filesArea;
    std::unique_ptr<TRecentFilesArea> m_recentFilesArea;
    std::unique_ptr<TMakerPrograms> m_makerPrograms;
    std::unique_ptr<TToolbarVisibility> m_toolbarVisibility;
    bool m_ownAskBeforeDialling = true;
    TTextColorBar *m_colorBar = nullptr;
    // The colour bar's dockable bar in the page area.
    QToolBar *m_colorBarDock = nullptr;
    TFontBoxes *m_fontBoxes = nullptr;
    // The "Text Color" button's drop-down.
    std::unique_ptr<TToolButtonDropDown> m_textColorDropDown;
    // The "Insert Table..." button's arrow: "Quick Table...".
    std::unique_ptr<TToolButtonArrowCommand> m_quickTableArrow;
    // Every area, in the order they registered; the update pass runs them in this order.
    std::vector<TEditorArea *> m_areas;
    THistoryTabsBar *m_historyTabsBar = nullptr;
    TzarnTabset *m_historyTabs = nullptr;
    // "HistoryTabs.Position": 1 on top of the document, 0 below it.
    int m_historyTabsPosition = 1;
    QWidget *m_itemPage = nullptr; // the page of the shown item's kind, behind the unlock panel
    TOutlineNode *m_shownNode = nullptr; // the node whose item the page shows
    QLabel *m_hintPicture;
    QLabel *m_hintLabel;
    QLabel *m_fileStatusLabel;
    // A window made without a controller keeps these itself.
    TRecentList m_ownRecentFiles;
    bool m_quitting = false;
    std::vector<TRecentFileRow> m_recentFileRows;

    bool m_caretWasInTable = false;
    bool m_shownOnce = false;
    bool m_ready = false;
    bool m_destroying = false;
    bool m_busy = false;
    bool m_loadingItem = false;
    bool m_focusChanging = false;
    int m_shownItemKind = -1;
    // The editor mode the window's panels were last arranged for.
    int m_modeShown = 0;
};
