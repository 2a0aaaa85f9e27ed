// TMainReaderForm: the reader's main window: menus, toolbars, navigator, page area, and the book it shows.
#pragma once

#include "document/datafilehost.h"
#include "document/publicationsettings.h"
#include "platform/graphics/color.h"
#include "reader/itempasswordgate.h"
#include "reader/readerautoscroll.h"
#include "reader/readerbook.h"
#include "reader/readerlinks.h"
#include "reader/readerprompts.h"
#include "ui/winmagnetform.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class ClockTimer;
class QCheckBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolBar;
class QTreeView;
class QTreeWidget;
class RichView;
class TacFormMagnet;
class TCountedPrompts;
class TEmbeddedControls;
class TFullScreenMode;
class TLinkFollower;
class TReaderNavigation;
class THandOverQueue;
class TMindscape;
class TPageNotice;
class TPicturePageView;
class TReaderBoardPage;
class TReaderBookmarkList;
class TReaderSearch;
class TReaderThemeMenu;
class TeSearchForm;
class TContentsModel;
class TZarnSplitter;
class TOutlineIcons;
class TZarnPngImageList;
class TzarnPanel;

class TMainReaderForm : public TWinMagnetForm, private TDataFileHost
{
    Q_OBJECT

public:
    static constexpr int NavPanelWidth = 195;
    static constexpr QSize InitialClientSize { 643, 478 };
    static constexpr QSize MinimumClientSize { 480, 312 };
    inline static const QString DefaultCaption = QStringLiteral("Zarn eBook Reader");
    inline static const QString UntitledBook = QStringLiteral("untitled.qbe");
    // Why a book named on the command line was not opened.
    inline static const QString MissingFile = QStringLiteral("This file does not exist.");
    inline static const QString FolderNotBook = QStringLiteral("This is a folder, not a book file.");
    inline static const QString NotABookFile = QStringLiteral("This is not a book file.");
    inline static const QString ProtectedItemNotice
        = QStringLiteral("This item is protected with a password. Click it in the contents to enter the password.");
    inline static const QString DrawingItemNotice = QStringLiteral("Drawing");
    inline static const QString NoBookFileToSave
        = QStringLiteral("\"Save as an EXE...\" makes a stand-alone eBook of a book file (.qbe or .qbx) opened with "
                         "\"Open an Existing File...\". Open one first.");
    // The menu bar's and toolbars' commands that have no work yet: they stay disabled.
    // The rows of vstBookmarks carry the id of the item they mark under this role.
    static constexpr int BookmarkItemIdRole = Qt::UserRole;
    // The navigator's tabs.
    enum NavigatorTab { ContentsTab = 0, BookmarksTab = 1, SearchTab = 2 };

    // arguments: the command line without the program; programPath: the running program file, where an
    // appended book is looked for. Without prompts the window uses the real boxes and dialogs.
    TMainReaderForm(const QStringList &arguments, const QString &programPath,
        std::unique_ptr<TReaderPrompts> prompts = nullptr, QWidget *parent = nullptr);
    ~TMainReaderForm() override;

    // Menus and toolbars.
    QMenuBar *tbMainMenu;
    QToolBar *tbMainToolbar;
    // The commands' pictures at 32 and 16 pixels.
    TZarnPngImageList *ImageList1 = nullptr;
    TZarnPngImageList *ImageList2 = nullptr;
    static constexpr int kLastCommandPicture = 13;
    QToolBar *tbLogo;
    QAction *TBItem54; // the author's web site
    QAction *TBItem55; // the author's e-mail address
    QLabel *PanelLogo;
    QToolBar *StatusBar;
    QLabel *PageCounter;
    QAction *actOpen;
    QAction *actExit;
    QAction *actHistoryBack;
    QAction *actHistoryForward;
    QAction *actSaveAsExe; // "Save as an EXE...", shown with "-canexe"
    QAction *actAutoScroll;
    QMenu *PagePopupMenu; // on the note page
    QMenu *AutoScrollMenu; // the status bar's auto-scroll button
    QAction *pmCopy; // its "Copy selected text to clipboard"
    // The main toolbar's commands that the book's settings show or hide; each gives its work to the menu's.
    QAction *tbPrint;
    // The menu of "Print...": "Print Current Page" (also the button's own click) and "Printer setup".
    QMenu *tbPrintMenu;
    QAction *tbPrinterSetup;
    QAction *tbShowNavigator;
    QAction *tbSearch;
    QAction *tbAddBookmark;
    QAction *tbDeleteBookmark;
    QAction *tbEditBookmark;

    // The navigator: the tab strip over the contents tree, the bookmarks and the search.
    QWidget *NavPanel;
    QTabBar *NavTabs;
    QStackedWidget *NavViews;
    QTreeView *vst;
    QTreeWidget *vstBookmarks;
    QWidget *searchpanel;
    QLineEdit *cbAdvSearchFor;
    QCheckBox *cbHighlightFound;
    QCheckBox *cbShowInstantResults;
    QPushButton *btnSearch;
    TzarnPanel *Panel5;
    QTreeWidget *vstSearch;
    TZarnSplitter *ExSplitter1;

    // The page area: one panel per kind of page; the page views live in these panels.
    QStackedWidget *PageArea;
    QWidget *PanelRVE;
    QWidget *PanelNotebook;
    QWidget *PanelImage;
    QWidget *PanelDrawing;
    // Says that the focused item is protected while its password was not given.
    QWidget *PanelProtected;
    // The note page, the notebook board and the picture view of images and paintings.
    RichView *rv = nullptr;
    TMindscape *Board;
    // The notebook page around the board.
    TReaderBoardPage *BoardPage;
    TPicturePageView *ImageView;
    TPageNotice *DrawingNotice;
    TPageNotice *ProtectedNotice;
    TEmbeddedControls *PageControls;
    // Follows the book's links: to its items and anchors, or out to the desktop.
    std::unique_ptr<TLinkFollower> Links;

    ClockTimer *Timer1;
    QTimer *SearchTimer;
    // The navigator's search with the book's word index.
    TReaderSearch *Searching;
    // The navigator's bookmark list.
    TReaderBookmarkList *Bookmarks;
    TacFormMagnet *acFormMagnet1;
    // The menu of "&Change Color Theme...".
    TReaderThemeMenu *ThemeMenu;
    // The hand-overs of later starts, held while the window waits for its user.
    THandOverQueue *HandOvers = nullptr;
    // The page text search window while it is open.
    QPointer<TeSearchForm> eSearchForm;

    // The window's state.
    QString OpenFilename = UntitledBook;
    int32_t Zoom = 100;
    static constexpr int32_t ZoomStep = 10;
    static constexpr int32_t MaxZoom = 1000;
    // The history with "Back" and "Forward", and the note steps.
    std::unique_ptr<TReaderNavigation> Navigation;
    TReaderAutoScroll AutoScroll;
    // The printer the print dialogs set up and notes are printed on.
    std::unique_ptr<QPrinter> Printer;
    // "Full Screen" and "Back to Normal Window".
    std::unique_ptr<TFullScreenMode> FullScreenMode;
    // The base colour of the window's theme.
    TColor ThemeColor = 0xF5E6D6;
    TReaderBook Book;
    TItemPasswordGate ItemPasswords;
    bool LoadingTree = false;
    bool SuppressShow = false;
    bool ApplyingSettings = false;
    bool LoadingPage = false;
    bool PasswordRefused = false;
    // When the shown item was shown, in whole seconds of the tick count.
    qint64 ShownTime = 0;
    // The book's eBook settings, cover (JPEG) and logo (Windows bitmap); all switches on before a book is read.
    TPublicationSettings Settings;
    QByteArray CoverStream;
    QByteArray LogoStream;
    // Opens the author's addresses; the desktop's opener when empty.
    UrlOpener urlOpener;

    int32_t NoteCount() const { return Book.NoteCount; }
    const QStringList &arguments() const { return m_arguments; }
    TOutlineIcons &treeIcons() { return *m_icons; }
    TContentsModel &contentsModel() { return *m_contents; }

    // True when one of the parameters equals the text exactly.
    bool HasParam(const QString &text) const;
    // Whether the running program file carries a book.
    bool HasAppendedBook() const;
    // Whether bytes follow the program in its file although no tail says where a book starts: a stand-alone eBook
    // whose end was cut off.
    bool CarriesBookWithoutTail() const;
    // Loads the book appended to the program file.
    void LoadAppendedBook();
    // Loads the data or publication file; false when it is missing or does not load.
    bool OpenBookFile(const QString &path);
    // Reads the book of length bytes at the device's position into the window.
    bool LoadBook(QIODevice &device, qint64 length, const QString &name);
    // The gate before a protected item is shown.
    bool AskItemPassword(const TOutlineNode *node);
    // The node whose page is shown, or nullptr.
    TOutlineNode *focusedNode() const;
    // Shows the item's page: the panel of its kind comes to the front of the page area.
    void ShowNode(TOutlineNode *node);
    // Follows a link: an id link shows that note (and its "#anchor"), a name link the first item of that name in
    // any letter case (a warning naming the link when there is none); other links are launched, no link does
    // nothing.
    void FollowLink(const QString &link);
    // Scrolls the note page so that the anchor of that exact name is at its top; false when the page has none.
    bool GoToAnchor(const QString &name);
    // "Increase Font Size", "Decrease Font Size", "Set Font Size to Normal": the focused item is shown again.
    void SetZoom(int32_t zoom);
    // "&Print Current Page": the focused note on the printer, after the print dialog; nothing for other items.
    void PrintCurrentPage();
    // "P&rinter Setup".
    void PrinterSetup();
    // "Save as an EXE...": the reader program with the open book file appended, as a new stand-alone eBook; says so
    // when no book file is open (the book of a stand-alone eBook is none).
    void SaveAsExe();
    // A speed command, "Stop Scrolling", "Use Mouse Move Scrolling" and the 50 ms tick of Timer1.
    void StartAutoScroll(int step);
    void StopScrolling();
    void SetMouseMoveScrolling(bool on);
    void AutoScrollTick();
    // A later start of the same program handed over its command line: acted on at once, or once the window's
    // boxes and dialogs are closed (the last of those held wins).
    void HandOver(const QStringList &arguments);
    // Whether messages of the window's making still wait for the window to be on the screen.
    bool holdsStartMessages() const { return !m_startMessages.empty(); }
    void UpdatePageCounter();
    // Applies the book's settings to the window and shows its cover splash.
    void ApplyBookSettings();
    // A click on the logo: what the book's settings ask for.
    void LogoClicked();
    // "&Change Color Theme...": pops up the theme menu below the mouse.
    void ChangeColorTheme();
    // A theme colour chosen: it becomes ThemeColor and the theme is applied.
    void ChooseTheme(TColor color);
    // "Other Color...": the colour dialog opens on ThemeColor; cancelling changes nothing.
    void ChooseOtherThemeColor();
    // Derives the theme colours from ThemeColor again and repaints the window and its themed forms.
    void ApplyTheme();
    // The document information dialog: the book's title, author and copyright, the focused item's name and size,
    // and the figures of the note page shown last. Nothing without a focused item.
    void ShowDocumentInformation();
    // "Search for Text on Current Page": shows the page text search window, made on first use.
    void ShowPageSearch();
    // A command of the menu bar by its object name.
    QAction *command(const QString &name) const;
    // The first node in tree order whose item has the id, and that item's name; nothing and empty when absent.
    TOutlineNode *FindNodeById(int32_t id) const;
    QString ItemNameById(int32_t id) const;

public slots:
    // "&Open an Existing File...".
    void OpenFileCommand();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    std::optional<QString> askFilePassword(const QString &caption, const QString &fileName) override;
    TOutlineFontRecord defaultOutlineFont() const override;
    std::optional<int32_t> appendCustomIcon(const QByteArray &iconFile) override;

    void createMenus();
    void createToolbars();
    void keepLogoBarWhole();
    void createNavigator();
    void showNavigatorTab(int tab);
    void createPageArea();
    void createStatusBar();
    void applyCommandPictures();
    void createPagePopupMenu();
    void createPageViews();
    void showCover();
    void showNote(const TOutlineItem &item);
    void showNodeOrNotice(TOutlineNode *node);
    void showProtectedNotice(const TOutlineNode &node);
    void clearPageViews();
    void focusNode(TOutlineNode *node);
    // Opens the book the first parameter names; false when it names no file there (a missing one is reported).
    bool openBookParameter(const QString &first);
    // Says why the path named is no book file: it does not exist, or it is a folder or another thing.
    void reportNoBookFile(const QString &path);
    // The book appended to the program, with the user's bookmarks of it.
    void openOwnBook();
    void bringToFront();
    // A message about the book: one from the making of the window waits until the window is on the screen.
    void tell(MessageKind kind, const QString &text);
    void showStartMessages();
    // A card chosen on the board: its item is focused in the contents, which shows it.
    void focusCardItem(int32_t id);
    void launchAddress(const QString &address);
    std::function<bool(const QString &)> confirmLocalLink();
    std::function<void(const QString &)> reportLinkFailure();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void restoreCustomIcons();
    void fillContentsTree();
    void applyTreeLook();
    void expandStoredNodes();
    void selectFocusedItem();
    void nodeActivated(const QModelIndex &index);
    void nodeCollapsed(const QModelIndex &index);
    void DeferredStart();
    void createSearch();
    void createBookmarks();
    void createThemeMenu();
    void connectNavigation();
    // The items in tree order over all levels.
    std::vector<TOutlineNode *> nodesInOrder() const;
    void scrollPage(int pixels);
    void toggleNavigator();
    void toggleMainToolbar();
    void createAutoScrollMenu();
    void updateAutoScrollMenu();
    // The page's keys and mouse: arrows, the space bar, the wheel and mouse-move scrolling.
    bool pageEvent(QEvent *event);
    // The section of the shown book in the bookmark file: the program file's name for the appended book, else
    // the book file's name; empty while no book file was opened.
    QString bookmarkSection() const;
    void LoadSettings();
    void SaveSettings();
    void bookFileOpened(const QString &path);
    void actOnHandOver(const QStringList &arguments);
    void actOnParamPairs(const QStringList &params, qsizetype first);
    bool waitsForUser() const;
    TOutlineNode *findNode(const std::function<bool(const TOutlineItem &)> &matches) const;

    QStringList m_arguments;
    QString m_programPath;
    std::unique_ptr<TCountedPrompts> m_prompts;
    std::unique_ptr<TOutlineIcons> m_icons;
    TContentsModel *m_contents;
    QString m_openFolder;
    int m_openFilterIndex = 1;
    // The contents tree's focused row when the mouse was last pressed on it.
    QPersistentModelIndex m_currentAtPress;
    // The book shown is the one appended to the program file (the one its word index belongs to).
    bool m_showsAppendedBook = false;
    // The messages of the book's loading while the window was made, shown once it is on the screen.
    bool m_making = true;
    std::vector<std::pair<MessageKind, QString>> m_startMessages;
    int m_exposeWaits = 0;
};
