// TMainReaderForm: the reader's main window.
#include "reader/mainreaderform.h"

#include "core/utils/windowtools.h"
#include "document/ebooktail.h"
#include "document/ebookwriter.h"
#include "document/programimage.h"
#include "pagecontent/board/mindscape.h"
#include "platform/clock/clock.h"
#include "platform/clock/clocktimer.h"
#include "platform/graphics/color.h"
#include "platform/graphics/picturedecoder.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "platform/richtext/richview.h"
#include "reader/board/readerboardpage.h"
#include "reader/booksettingsapplier.h"
#include "reader/contentsiconpainter.h"
#include "reader/contentsmodel.h"
#include "reader/contentstree.h"
#include "reader/controls/acformmagnet.h"
#include "reader/controls/loadpngicons.h"
#include "reader/controls/zarnsplitter.h"
#include "reader/embeddedcontrols.h"
#include "reader/esearchform.h"
#include "reader/handover/countedprompts.h"
#include "reader/handover/handoverqueue.h"
#include "reader/itemrequest.h"
#include "reader/links/linkfollower.h"
#include "reader/navigation/readernavigation.h"
#include "reader/notepageloader.h"
#include "reader/pagehint.h"
#include "reader/pagenotice.h"
#include "reader/picturepageview.h"
#include "reader/readerbookmarklist.h"
#include "reader/readerdialogprompts.h"
#include "reader/readerfolders.h"
#include "reader/readerlinks.h"
#include "reader/readerprint.h"
#include "reader/readersearch.h"
#include "reader/readersettings.h"
#include "reader/readerthememenu.h"
#include "reader/saveasexe.h"
#include "reader/searchresultdelegate.h"
#include "reader/window/fullscreenmode.h"
#include "reader/zarnregistry.h"
#include "ui/hinttiming.h"
#include "ui/namedicons.h"
#include "ui/outlineicons.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themedforms.h"
#include "ui/themedpalette.h"
#include "ui/zarnlistview.h"
#include "ui/zarnpanel.h"
#include "ui/zarnpngimagelist.h"
#include "ui/zarnrichview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Builds and runs the reader's main window: a navigator beside a stack of page panels. The
// constructor makes the parts in a set order, then opens the book named by the first argument or
// the one carried by the program. LoadBook replaces the book and refills the tree; a new current
// row goes through nodeActivated and the password gate to ShowNode, which fills a panel.
// LoadingTree and LoadingPage mark views that are being refilled. Questions go through m_prompts,
// whose count tells HandOvers when a later start may be acted on.
const QString OpenDialogTitle = QStringLiteral("Zarn eBook Reader - Open a file");
const QString OpenDialogFilter = QStringLiteral("Quillbox Publication files (*.qbe);;Quillbox files (*.qbx)");
const QString ItemPasswordCaption = QStringLiteral("Zarn eBook Reader - Password");
const QString PasswordPrompt = QStringLiteral("Enter the password:");
const QString IncorrectPassword = QStringLiteral("The password you entered was incorrect.");
const QString EBookOverItsSource = QStringLiteral(
    "%1 is the open book or this reader itself; a new eBook cannot be written over the files it is made from.");
const QString BookIncomplete
    = QStringLiteral("%1 is incomplete: it breaks off early, and only the items before the break are shown.");
const QString SettingsFolderName = QStringLiteral("Zarn eBooks");
constexpr int UserBookmarkIcon = 35;
const QString AppendedBookDamaged = QStringLiteral("The book carried by %1 is damaged and cannot be read.");
const QString AppendedBookEndMissing = QStringLiteral(
    "The book carried by %1 is damaged and cannot be read: the end of the file, which says where the book starts, "
    "is missing.");

// How long the mouse rests before a tool tip shows, and how long the tip stays.
constexpr int HintPause = 50;
constexpr int HintHidePause = 5000;
constexpr int AutoScrollInterval = 50;
// How long and how often the messages of the start wait for the window to be on the screen.
constexpr int ExposeWaitMs = 20;
// With 20 ms to a wait, 25 waits hold the messages back for about half a second; after that they
// are shown even if the window is still not exposed.
constexpr int MaximumExposeWaits = 25;
constexpr int InstantSearchInterval = 1000;
constexpr int SplitterMinimumSize = 100;
constexpr int SearchNumWidth = 34;
constexpr int SearchRankingWidth = 52;
constexpr int WindowFontPoints = 8;
// A cover or logo stream of this many bytes or fewer holds no picture.
constexpr int NoPictureBytes = 2;

// The panels of the page area, in the order of PageArea's pages.
enum PagePanel { RvePage, NotebookPage, ImagePage, DrawingPage, ProtectedPage };

// A plain child widget lets its parent's background show through; filling it with the Base role
// gives the panel the colour that lists and text views stand on.
QWidget *windowColouredPanel(const QString &name)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    return panel;
}

// The object name is the key by which command() and applyCommandPictures find the action later, so
// it must be unique within the window. With an empty shortcut the action gets none.
QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Images and paintings share one panel. A kind not named here falls to the note page, notes
// themselves included; showNote leaves that page empty for a kind that is no note.
int pageOfKind(int32_t kind)
{
    switch (kind) {
    case ItemKind::Notebook:
        return NotebookPage;
    case ItemKind::Image:
    case ItemKind::Painting:
        return ImagePage;
    case ItemKind::Drawing:
        return DrawingPage;
    default:
        return RvePage;
    }
}

} // namespace

// Without prompts from the caller the window asks through dialogs of its own. The messages that
// arise in here are kept by tell() until the window is on the screen, because m_making is cleared
// just at the end.
TMainReaderForm::TMainReaderForm(
    const QStringList &arguments, const QString &programPath, std::unique_ptr<TReaderPrompts> prompts, QWidget *parent)
    : TWinMagnetForm(parent)
    , m_arguments(arguments)
    , m_programPath(programPath)
    , m_prompts(
          std::make_unique<TCountedPrompts>(prompts ? std::move(prompts) : std::make_unique<TReaderDialogPrompts>(this),
              [this] {
                  // The prompts are made in the initialiser list, before the body creates
                  // HandOvers, so the pointer is tested before it is used.
                  if (HandOvers)
                      HandOvers->windowFreed();
              }))
    , m_icons(std::make_unique<TOutlineIcons>())
{
    registerProgramPictures();
    HandOvers = new THandOverQueue(
        { [this] { return waitsForUser(); }, [this](const QStringList &arguments) { actOnHandOver(arguments); } },
        this);
    setObjectName(QStringLiteral("MainReaderForm"));
    THintTiming::Apply(HintPause, HintHidePause);
    // Menus, toolbars and the standard controls paint in the theme colours.
    SelectToolbarTheme(QString::fromLatin1(TTBXZarnGrayTheme::Name));
    setFont(QFont(QStringLiteral("Tahoma"), WindowFontPoints));
    QApplication::setApplicationName(ProgramName().toLower());
    setWindowTitle(ProgramName());
    // The order of these calls matters. Toolbars and status bar look up commands named by
    // createMenus, createPageArea puts the finished NavPanel into the splitter, createPageViews
    // fills the panels made there, and the pop-up menu needs both rv and the commands. Pictures
    // come after the toolbars, whose buttons they also reach by name.
    createMenus();
    createToolbars();
    createNavigator();
    createPageArea();
    createPageViews();
    createStatusBar();
    applyCommandPictures();
    createPagePopupMenu();
    Settings = TBookSettingsApplier::allSwitchesOn();
    Printer = std::make_unique<QPrinter>();
    Timer1 = new ClockTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(AutoScrollInterval);
    SearchTimer = new QTimer(this);
    SearchTimer->setObjectName(QStringLiteral("SearchTimer"));
    SearchTimer->setInterval(InstantSearchInterval);
    // Searching takes references to rv, the navigator's widgets and SearchTimer, so all of them
    // must exist by now.
    createSearch();
    createBookmarks();
    createThemeMenu();
    connectNavigation();
    acFormMagnet1 = new TacFormMagnet(this);
    // The command is offered when one argument is exactly "-canexe". The page's pop-up menu was
    // built earlier and follows through the action's changed signal.
    actSaveAsExe->setVisible(HasParam(QStringLiteral("-canexe")));
    resize(InitialClientSize);
    setMinimumSize(MinimumClientSize);
    // Comes after the splitter, whose width and state it restores, and before a book is opened, so
    // that the file name kept in the settings gives way to that of the book opened now.
    LoadSettings();

    // An argument that names an existing file settles the matter even when the book in it is
    // refused; the program's own book is tried just when no such file was named.
    if (!openBookParameter(m_arguments.value(0))) {
        if (HasAppendedBook()) {
            openOwnBook();
        } else if (CarriesBookWithoutTail()) {
            tell(mkError, AppendedBookEndMissing.arg(QFileInfo(m_programPath).fileName()));
        }
    }
    // The Open dialog starts in the folder of the book just opened or, failing that, of the file
    // name the settings brought.
    m_openFolder = QFileInfo(OpenFilename).absolutePath();
    UpdatePageCounter();
    // From here on tell() shows its boxes at once. What was kept so far waits for
    // showStartMessages.
    m_making = false;
}

TMainReaderForm::~TMainReaderForm()
{
    // The scan and the search window work on the page and the book. Left to the clean-up of child
    // objects, the search window would go after this class's own members, so both are ended here
    // first.
    Searching->cancelScan();
    delete eSearchForm;
    // The tree's model refers to the book; it goes first.
    vst->setModel(nullptr);
}

// Some commands get their work at once; others are just named here and connected by the function
// that makes the part they act on. actCopy, for example, does nothing until createPageViews
// connects it to rv.
void TMainReaderForm::createMenus()
{
    tbMainMenu = menuBar();
    tbMainMenu->setObjectName(QStringLiteral("tbMainMenu"));
    QMenu *file = tbMainMenu->addMenu(QStringLiteral("&File"));
    actOpen = addCommand(file, QStringLiteral("actOpen"), QStringLiteral("&Open an Existing File..."),
        QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(actOpen, &QAction::triggered, this, &TMainReaderForm::OpenFileCommand);
    connect(addCommand(file, QStringLiteral("actPrinterSetup"), QStringLiteral("P&rinter Setup"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
        &QAction::triggered, this, &TMainReaderForm::PrinterSetup);
    connect(addCommand(file, QStringLiteral("actPrint"), QStringLiteral("&Print Current Page"),
                QKeySequence(Qt::CTRL | Qt::Key_P)),
        &QAction::triggered, this, &TMainReaderForm::PrintCurrentPage);
    actSaveAsExe = addCommand(file, QStringLiteral("actSaveAsExe"), QStringLiteral("Save as an EXE..."));
    connect(actSaveAsExe, &QAction::triggered, this, &TMainReaderForm::SaveAsExe);
    file->addSeparator();
    actExit = addCommand(file, QStringLiteral("actExit"), QStringLiteral("E&xit"));
    connect(actExit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = tbMainMenu->addMenu(QStringLiteral("&Edit"));
    addCommand(edit, QStringLiteral("actCopy"), QStringLiteral("&Copy Selected Text to Clipboard"),
        QKeySequence(Qt::CTRL | Qt::Key_C));
    addCommand(
        edit, QStringLiteral("actSelectAll"), QStringLiteral("&Select All Text"), QKeySequence(Qt::CTRL | Qt::Key_A));
    edit->addSeparator();
    addCommand(edit, QStringLiteral("actAddBookmark"), QStringLiteral("Add a Bookmark"));
    addCommand(edit, QStringLiteral("actRenameBookmark"), QStringLiteral("Rename Selected Bookmark"));
    addCommand(edit, QStringLiteral("actDeleteBookmark"), QStringLiteral("Delete Selected Bookmark"));

    QMenu *view = tbMainMenu->addMenu(QStringLiteral("&View"));
    addCommand(view, QStringLiteral("actFontLarger"), QStringLiteral("Increase Font Size"), QKeySequence(Qt::Key_F9));
    addCommand(view, QStringLiteral("actFontSmaller"), QStringLiteral("Decrease Font Size"), QKeySequence(Qt::Key_F8));
    addCommand(
        view, QStringLiteral("actFontNormal"), QStringLiteral("Set Font Size to Normal"), QKeySequence(Qt::Key_F7));
    view->addSeparator();
    connect(addCommand(view, QStringLiteral("actDocumentInformation"), QStringLiteral("Document Information"),
                QKeySequence(Qt::CTRL | Qt::Key_I)),
        &QAction::triggered, this, &TMainReaderForm::ShowDocumentInformation);
    // Their keys are given by the full-screen mode to the one of them that applies.
    addCommand(view, QStringLiteral("actFullScreen"), QStringLiteral("Full Screen"));
    addCommand(view, QStringLiteral("actNormalWindow"), QStringLiteral("Back to Normal Window"));
    addCommand(view, QStringLiteral("actShowNavigator"), QStringLiteral("Show or Hide the Navigator"),
        QKeySequence(Qt::Key_F2));
    addCommand(view, QStringLiteral("actShowMainToolbar"), QStringLiteral("Show &Main Toolbar"))->setCheckable(true);
    connect(addCommand(view, QStringLiteral("actColorTheme"), QStringLiteral("&Change Color Theme...")),
        &QAction::triggered, this, &TMainReaderForm::ChangeColorTheme);

    QMenu *go = tbMainMenu->addMenu(QStringLiteral("&Go To"));
    actHistoryBack = addCommand(
        go, QStringLiteral("actHistoryBack"), QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    actHistoryForward = addCommand(
        go, QStringLiteral("actHistoryForward"), QStringLiteral("Forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    go->addSeparator();
    addCommand(
        go, QStringLiteral("actNextNote"), QStringLiteral("Next Note"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    addCommand(go, QStringLiteral("actPreviousNote"), QStringLiteral("Previous Note"),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    addCommand(go, QStringLiteral("actFirstNote"), QStringLiteral("First Note"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    addCommand(go, QStringLiteral("actLastNote"), QStringLiteral("Last Note"), QKeySequence(Qt::CTRL | Qt::Key_End));
    go->addSeparator();
    addCommand(go, QStringLiteral("actPageTop"), QStringLiteral("Go to Top of Page"), QKeySequence(Qt::Key_Home));
    addCommand(go, QStringLiteral("actPageBottom"), QStringLiteral("Go to Bottom of Page"), QKeySequence(Qt::Key_End));
    addCommand(go, QStringLiteral("actPageUp"), QStringLiteral("Page Up"), QKeySequence(Qt::Key_PageUp));
    addCommand(go, QStringLiteral("actPageDown"), QStringLiteral("Page Down"), QKeySequence(Qt::Key_PageDown));

    QMenu *tools = tbMainMenu->addMenu(QStringLiteral("&Tools"));
    connect(addCommand(tools, QStringLiteral("actPageSearch"), QStringLiteral("Search for Text on Current Page"),
                QKeySequence(Qt::CTRL | Qt::Key_F)),
        &QAction::triggered, this, &TMainReaderForm::ShowPageSearch);

    QMenu *help = tbMainMenu->addMenu(QStringLiteral("&Help"));
    addCommand(help, QStringLiteral("actSupportEmail"), QStringLiteral("Customer &Support E-mail"));
    addCommand(help, QStringLiteral("actWebSite"), QStringLiteral("Web Site"));
    help->addSeparator();
    connect(
        addCommand(help, QStringLiteral("actAbout"), QStringLiteral("&About E-Book Reader"), QKeySequence(Qt::Key_F1)),
        &QAction::triggered, this, [this] { m_prompts->showAbout(); });
}

void TMainReaderForm::createToolbars()
{
    tbMainToolbar = addToolBar(QStringLiteral("Main Toolbar"));
    tbMainToolbar->setObjectName(QStringLiteral("tbMainToolbar"));
    tbMainToolbar->setMovable(false);
    tbMainToolbar->addAction(actOpen);
    tbMainToolbar->addSeparator();
    tbMainToolbar->addAction(actHistoryBack);
    tbMainToolbar->addAction(actHistoryForward);
    tbMainToolbar->addSeparator();
    // Each button gives its work to its command of the menu bar.
    const auto addButton = [this](const char *name, const QString &caption, const char *menuCommand) {
        QAction *button = tbMainToolbar->addAction(caption);
        button->setObjectName(QString::fromLatin1(name));
        // The menu command must exist already, since its pointer is the receiver of the
        // connection. The button thus needs no slot of its own, and work connected to the command
        // later also runs from the button.
        connect(button, &QAction::triggered, command(QString::fromLatin1(menuCommand)), &QAction::trigger);
        return button;
    };
    tbPrint = addButton("tbPrint", QStringLiteral("Print..."), "actPrint");
    tbPrintMenu = new QMenu(this);
    tbPrintMenu->setObjectName(QStringLiteral("tbPrintMenu"));
    connect(tbPrintMenu->addAction(QStringLiteral("Print Current Page")), &QAction::triggered,
        command(QStringLiteral("actPrint")), &QAction::trigger);
    tbPrinterSetup = tbPrintMenu->addAction(QStringLiteral("Printer setup"));
    tbPrinterSetup->setObjectName(QStringLiteral("tbPrinterSetup"));
    connect(tbPrinterSetup, &QAction::triggered, command(QStringLiteral("actPrinterSetup")), &QAction::trigger);
    tbPrint->setMenu(tbPrintMenu);
    // The toolbar makes the button for the action itself, so it has to be fetched. With this mode
    // a click on the button prints, and the arrow beside it opens tbPrintMenu.
    if (auto *button = qobject_cast<QToolButton *>(tbMainToolbar->widgetForAction(tbPrint)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    tbShowNavigator = addButton("tbShowNavigator", QStringLiteral("Show or Hide the Navigator"), "actShowNavigator");
    tbMainToolbar->addAction(command(QStringLiteral("actFullScreen")));
    tbMainToolbar->addAction(command(QStringLiteral("actNormalWindow")));
    tbSearch = addButton("tbSearch", QStringLiteral("Search for Text"), "actPageSearch");
    tbAddBookmark = addButton("tbAddBookmark", QStringLiteral("Add a Bookmark"), "actAddBookmark");
    tbDeleteBookmark = addButton("tbDeleteBookmark", QStringLiteral("Delete Selected Bookmark"), "actDeleteBookmark");
    tbEditBookmark = addButton("tbEditBookmark", QStringLiteral("Edit Selected Bookmark"), "actRenameBookmark");
    tbMainToolbar->addSeparator();
    addButton("tbDocumentInformation", QStringLiteral("Document Information"), "actDocumentInformation");
    addButton("tbAbout", QStringLiteral("About"), "actAbout");

    tbLogo = addToolBar(QStringLiteral("Logo"));
    tbLogo->setObjectName(QStringLiteral("tbLogo"));
    tbLogo->setMovable(false);
    keepLogoBarWhole();
    TBItem54 = tbLogo->addAction(QStringLiteral("Web Site"));
    TBItem54->setObjectName(QStringLiteral("TBItem54"));
    TBItem55 = tbLogo->addAction(QStringLiteral("E-mail"));
    TBItem55->setObjectName(QStringLiteral("TBItem55"));
    PanelLogo = new QLabel(tbLogo);
    PanelLogo->setObjectName(QStringLiteral("PanelLogo"));
    // A label has no clicked signal, so eventFilter watches for the mouse release and calls
    // LogoClicked.
    PanelLogo->installEventFilter(this);
    tbLogo->addWidget(PanelLogo);
    // The address is read when the command is used, not now. A book opened later replaces
    // Settings, and the same connections then lead to the new addresses.
    connect(TBItem54, &QAction::triggered, this, [this] { launchAddress(Settings.WebAddress()); });
    connect(TBItem55, &QAction::triggered, this, [this] { launchAddress(Settings.EmailAddress()); });
    connect(command(QStringLiteral("actWebSite")), &QAction::triggered, this,
        [this] { launchAddress(Settings.WebAddress()); });
    connect(command(QStringLiteral("actSupportEmail")), &QAction::triggered, this,
        [this] { launchAddress(Settings.EmailAddress()); });
    // The logo bar shows what the book's author gave: nothing until a book's settings fill it.
    tbLogo->hide();
}

// The logo bar shares the main toolbar's row at its right end and is never squeezed there: the main toolbar takes
// what is left and shows what does not fit behind its extension button.
void TMainReaderForm::keepLogoBarWhole()
{
    // No shrinking: the row gives the bar at least the width it asks for.
    tbLogo->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The row's last bar reaches to the window's edge; the gap goes before the logo's items.
    auto *gap = new QWidget(tbLogo);
    gap->setObjectName(QStringLiteral("LogoGap"));
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbLogo->addWidget(gap);
}

// The commands' pictures, by their place in the two toolbar picture lists (32 and 16 pixels).
void TMainReaderForm::applyCommandPictures()
{
    ImageList1 = new TZarnPngImageList(QSize(32, 32), this);
    ImageList2 = new TZarnPngImageList(QSize(16, 16), this);
    LoadPngIcons(*ImageList1, QStringLiteral("reader/IL1_"), kLastCommandPicture);
    LoadPngIcons(*ImageList2, QStringLiteral("reader/IL2_"), kLastCommandPicture);
    const struct
    {
        const char *command;
        int picture;
    } commandPictures[] = {
        { "actOpen", 0 },
        { "actPrint", 1 },
        { "tbPrint", 1 },
        { "actCopy", 2 },
        { "actHistoryBack", 3 },
        { "actHistoryForward", 4 },
        { "actFirstNote", 5 },
        { "actPreviousNote", 6 },
        { "actNextNote", 7 },
        { "actLastNote", 8 },
        { "actFontLarger", 9 },
        { "actFontSmaller", 10 },
        { "actFullScreen", 11 },
        { "actNormalWindow", 11 },
        { "actShowNavigator", 12 },
        { "tbShowNavigator", 12 },
        { "actPageSearch", 13 },
        { "tbSearch", 13 },
    };
    // Both sizes go into one icon, so that a toolbar and a menu can each take the fitting one. A
    // name may stand for a menu command or for a toolbar button, and one that no action carries is
    // passed over.
    for (const auto &[name, picture] : commandPictures) {
        QIcon icon = ImageList1->icon(picture);
        icon.addPixmap(QPixmap::fromImage(ImageList2->image(picture)));
        if (QAction *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setIcon(icon);
    }
}

void TMainReaderForm::createNavigator()
{
    NavPanel = new QWidget;
    NavPanel->setObjectName(QStringLiteral("NavPanel"));
    auto *navLayout = new QVBoxLayout(NavPanel);
    navLayout->setContentsMargins(2, 2, 0, 2);
    navLayout->setSpacing(0);
    NavTabs = new QTabBar(NavPanel);
    NavTabs->setObjectName(QStringLiteral("NavTabs"));
    NavTabs->addTab(QStringLiteral("&Contents"));
    NavTabs->addTab(QStringLiteral("&Bookmarks"));
    NavTabs->addTab(QStringLiteral("&Search"));
    // All three tabs fit the navigator's width; none hides behind scroll buttons.
    NavTabs->setDocumentMode(true);
    NavTabs->setUsesScrollButtons(false);
    NavTabs->setProperty(TTBXZarnGrayTheme::ThemedTabShapes, true);
    NavTabs->setElideMode(Qt::ElideNone);
    NavTabs->setExpanding(false);
    NavViews = new QStackedWidget(NavPanel);
    navLayout->addWidget(NavTabs);
    navLayout->addWidget(NavViews, 1);

    vst = new TContentsTree;
    vst->setObjectName(QStringLiteral("vst"));
    vst->setHeaderHidden(true);
    vst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contents = new TContentsModel(*m_icons, this);
    vst->setModel(m_contents);
    vst->setItemDelegate(new TContentsIconPainter(*m_contents, *m_icons, vst));
    // setModel() gives the view its selection model, so this connection has to come after it.
    // Another setModel() with a model would bring a new selection model, and rows chosen from then
    // on would no longer show their page.
    connect(vst->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) { nodeActivated(current); });
    connect(
        vst, &QTreeView::expanded, this, [this](const QModelIndex &index) { m_contents->setExpanded(index, true); });
    connect(vst, &QTreeView::collapsed, this, &TMainReaderForm::nodeCollapsed);
    // A click on the protected item whose password was not given asks again; a click that first moved the focus
    // there has asked already.
    vst->viewport()->installEventFilter(this);
    // m_currentAtPress is the row that was current before the press. If A is current and B is
    // clicked, A was noted, so nothing is asked a second time; a further click on B finds B noted
    // and asks again. Such a click emits no currentChanged, which is why clicked is used.
    connect(vst, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (PasswordRefused && index == vst->currentIndex() && index == m_currentAtPress)
            nodeActivated(index);
    });

    vstBookmarks = new TzarnListView;
    vstBookmarks->setObjectName(QStringLiteral("vstBookmarks"));
    vstBookmarks->setHeaderLabels({ QStringLiteral("Name") });
    vstBookmarks->setRootIsDecorated(false);

    searchpanel = new QWidget;
    searchpanel->setObjectName(QStringLiteral("searchpanel"));
    auto *search = new QVBoxLayout(searchpanel);
    search->setContentsMargins(4, 4, 4, 4);
    auto *prompt = new QLabel(QStringLiteral("&Enter words to search for:"));
    cbAdvSearchFor = new QLineEdit;
    cbAdvSearchFor->setObjectName(QStringLiteral("cbAdvSearchFor"));
    prompt->setBuddy(cbAdvSearchFor);
    cbHighlightFound = new QCheckBox(QStringLiteral("Highlight Found Text"));
    cbHighlightFound->setObjectName(QStringLiteral("cbHighlightFound"));
    cbHighlightFound->setChecked(true);
    cbShowInstantResults = new QCheckBox(QStringLiteral("Show Intant Results"));
    cbShowInstantResults->setObjectName(QStringLiteral("cbShowInstantResults"));
    cbShowInstantResults->setEnabled(false);
    btnSearch = new QPushButton(QStringLiteral("&Search"));
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    Panel5 = new TzarnPanel;
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setCaption(QStringLiteral("Results"));
    Panel5->setFixedHeight(20);
    vstSearch = new TzarnListView;
    vstSearch->setObjectName(QStringLiteral("vstSearch"));
    vstSearch->setHeaderLabels({ QStringLiteral("Num"), QStringLiteral("Name"), QStringLiteral("Ranking") });
    vstSearch->setRootIsDecorated(false);
    // Column 2 is the ranking, so the results with the highest one stand at the top until a header
    // is clicked.
    vstSearch->sortByColumn(2, Qt::DescendingOrder);
    vstSearch->setItemDelegateForColumn(TReaderSearch::NameColumn, new TSearchResultDelegate(vstSearch));
    for (QWidget *part : std::initializer_list<QWidget *> {
             prompt, cbAdvSearchFor, cbHighlightFound, cbShowInstantResults, btnSearch, Panel5 })
        search->addWidget(part);
    // The results list takes all the height the parts above it leave.
    search->addWidget(vstSearch, 1);

    NavViews->addWidget(vst);
    NavViews->addWidget(vstBookmarks);
    NavViews->addWidget(searchpanel);
    connect(NavTabs, &QTabBar::currentChanged, this, &TMainReaderForm::showNavigatorTab);
}

// The chosen tab's list or edit comes up and takes the keyboard.
void TMainReaderForm::showNavigatorTab(int tab)
{
    // NavViews and takesKeys must keep the order in which the tabs were added: 0 contents, 1
    // bookmarks, 2 search. The signal gives -1 when no tab is current, hence the range test. A
    // part that is not on the screen is not given the focus.
    NavViews->setCurrentIndex(tab);
    QWidget *const takesKeys[] = { vst, vstBookmarks, cbAdvSearchFor };
    if (tab >= 0 && tab < int(std::size(takesKeys)) && takesKeys[tab]->isVisible())
        takesKeys[tab]->setFocus(Qt::TabFocusReason);
}

void TMainReaderForm::createSearch()
{
    // Searching knows this window just through these references and functions. The book, the
    // remembered password and the nodes are fetched by calls, because they change with the book
    // while Searching lives on.
    Searching = new TReaderSearch(
        TReaderSearchContext { *cbAdvSearchFor, *cbHighlightFound, *cbShowInstantResults, *Panel5, *vstSearch, *rv,
            *SearchTimer, [this]() -> const TOutlineDocument & { return Book.document; },
            [this] { return ItemPasswords.RememberedItemPassword; }, [this](int32_t id) { return FindNodeById(id); },
            [this](TOutlineNode *node) { focusNode(node); },
            [this](int32_t imageIndex) { return m_icons->treeIcon(imageIndex); } },
        this);
    connect(btnSearch, &QPushButton::clicked, Searching, &TReaderSearch::Search);
    connect(cbAdvSearchFor, &QLineEdit::returnPressed, Searching, &TReaderSearch::Search);
    connect(cbAdvSearchFor, &QLineEdit::textChanged, Searching, &TReaderSearch::searchTextChanged);
    connect(SearchTimer, &QTimer::timeout, Searching, &TReaderSearch::timerFired);
    // The clicked signal comes from the user's click and not from setChecked(), so code that
    // changes these boxes does not start a refresh of the marks.
    connect(cbHighlightFound, &QCheckBox::clicked, Searching, &TReaderSearch::refreshMarks);
    connect(cbShowInstantResults, &QCheckBox::clicked, Searching, &TReaderSearch::refreshMarks);
    connect(vstSearch, &QTreeWidget::currentItemChanged, Searching,
        [this](QTreeWidgetItem *current) { Searching->showResult(current); });
    vstSearch->header()->setSectionsClickable(true);
    vstSearch->header()->setStretchLastSection(false);
    vstSearch->header()->setSectionResizeMode(TReaderSearch::NameColumn, QHeaderView::Stretch);
    vstSearch->setColumnWidth(TReaderSearch::NumColumn, SearchNumWidth);
    vstSearch->setColumnWidth(TReaderSearch::RankingColumn, SearchRankingWidth);
    connect(vstSearch->header(), &QHeaderView::sectionClicked, Searching, &TReaderSearch::headerClicked);
}

void TMainReaderForm::createBookmarks()
{
    Bookmarks = new TReaderBookmarkList(
        TReaderBookmarkContext { *vstBookmarks, *m_prompts, [this] { return focusedNode(); },
            [this](int32_t id) {
                // The lookup takes notes only: the id of a notebook or picture finds nothing here,
                // though FindNodeById would find it.
                return findNode(
                    [id](const TOutlineItem &item) { return item.Kind == ItemKind::Note && item.Id == id; });
            },
            [this](TOutlineNode *node) { focusNode(node); }, [this] { return rv->scrollY(); },
            [this](int position) { rv->scrollToY(position); }, [this] { return bookmarkSection(); },
            [](bool create) { return AppDataSubFolder(SettingsFolderName, create); },
            m_icons->treeIcon(UserBookmarkIcon) },
        this);
    connect(
        command(QStringLiteral("actAddBookmark")), &QAction::triggered, Bookmarks, &TReaderBookmarkList::AddBookmark);
    connect(command(QStringLiteral("actDeleteBookmark")), &QAction::triggered, Bookmarks,
        &TReaderBookmarkList::DeleteSelectedBookmarks);
    connect(command(QStringLiteral("actRenameBookmark")), &QAction::triggered, Bookmarks,
        &TReaderBookmarkList::RenameSelectedBookmark);
}

QString TMainReaderForm::bookmarkSection() const
{
    // An appended book keeps its bookmarks under the program's own name, apart from every book file's.
    if (m_showsAppendedBook)
        return QFileInfo(m_programPath).fileName();
    // The key is the file name without its folder, so a book moved elsewhere keeps its bookmarks.
    // An untitled book has no file and gives an empty section.
    return OpenFilename == UntitledBook ? QString() : QFileInfo(OpenFilename).fileName();
}

// The name is stored first, because the section that LoadUserBookmarks reads from is derived from
// OpenFilename.
void TMainReaderForm::bookFileOpened(const QString &path)
{
    OpenFilename = path;
    Bookmarks->LoadUserBookmarks();
}

// A setting that is missing leaves the value the window was built with, so an incomplete file does
// no more than restore what it holds. Reading does not create the settings folder; without one the
// function ends here.
void TMainReaderForm::LoadSettings()
{
    const QString folder = AppDataSubFolder(SettingsFolderName, false);
    if (folder.isEmpty())
        return;
    TzarnRegistry store(TReaderSettings::fileIn(folder));
    const TReaderSettings settings = TReaderSettings::load(store);
    if (settings.maximized.value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
    if (settings.navigatorShrunken)
        ExSplitter1->SetShrunk(*settings.navigatorShrunken);
    // The page area gets what the navigator leaves: a stored width of 250 in a window of 800 gives
    // 250 and 550. The lower limit of 1 keeps the second size positive when the stored width
    // exceeds the window's.
    if (settings.navigatorWidth)
        ExSplitter1->setSizes({ *settings.navigatorWidth, std::max(1, width() - *settings.navigatorWidth) });
    // When the window was saved maximised, the saved place and size are those of the maximised
    // window. They are skipped then, so the normal size stays the one the constructor gave.
    if (!settings.maximized.value_or(false)) {
        const QRect bounds = geometry();
        move(settings.left.value_or(bounds.left()), settings.top.value_or(bounds.top()));
        resize(settings.width.value_or(bounds.width()), settings.height.value_or(bounds.height()));
    }
    m_openFilterIndex = settings.openFilterIndex.value_or(m_openFilterIndex);
    OpenFilename = settings.openFilename.value_or(OpenFilename);
    ThemeColor = settings.themeColor.value_or(ThemeColor);
}

void TMainReaderForm::SaveSettings()
{
    const QString folder = AppDataSubFolder(SettingsFolderName, true);
    if (folder.isEmpty())
        return;
    TReaderSettings settings;
    settings.maximized = isMaximized();
    // As LoadSettings puts them back with move() and resize(): the frame's corner and the inside's size.
    settings.top = pos().y(), settings.left = pos().x();
    settings.width = width(), settings.height = height();
    settings.openFilterIndex = m_openFilterIndex;
    settings.openFilename = OpenFilename;
    settings.navigatorShrunken = ExSplitter1->Shrunk();
    // value(0) gives 0 instead of failing if the splitter has no sizes to tell.
    settings.navigatorWidth = ExSplitter1->sizes().value(0);
    settings.themeColor = ThemeColor;
    TzarnRegistry store(TReaderSettings::fileIn(folder));
    settings.save(store);
}

// Moves the tree to a node; the page follows through currentChanged and nodeActivated. Setting the
// row that is already current emits no signal, so a refused item needs the direct call to be asked
// about again. clearSelection() leaves the current row alone, which keeps that comparison valid.
void TMainReaderForm::focusNode(TOutlineNode *node)
{
    const QModelIndex index = m_contents->indexOf(node);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        vst->expand(parent);
    vst->selectionModel()->clearSelection();
    // Chosen again while its password was refused, a protected item asks again.
    if (index == vst->currentIndex() && PasswordRefused)
        nodeActivated(index);
    else
        vst->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    vst->scrollTo(index);
}

void TMainReaderForm::createPageArea()
{
    PageArea = new QStackedWidget;
    PageArea->setObjectName(QStringLiteral("PageArea"));
    PanelRVE = windowColouredPanel(QStringLiteral("PanelRVE"));
    PanelNotebook = windowColouredPanel(QStringLiteral("PanelNotebook"));
    PanelImage = windowColouredPanel(QStringLiteral("PanelImage"));
    PanelDrawing = windowColouredPanel(QStringLiteral("PanelDrawing"));
    PanelProtected = windowColouredPanel(QStringLiteral("PanelProtected"));
    // The order of this list must be that of PagePanel, since ShowNode, clearPageViews and
    // showProtectedNotice pass those values to setCurrentIndex(). A panel put in elsewhere would
    // shift the pages after it.
    for (QWidget *panel : { PanelRVE, PanelNotebook, PanelImage, PanelDrawing, PanelProtected }) {
        new QVBoxLayout(panel); // the page views are added to it
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        PageArea->addWidget(panel);
    }

    ExSplitter1 = new TZarnSplitter(TSplitterAlign::alLeft);
    ExSplitter1->setObjectName(QStringLiteral("ExSplitter1"));
    ExSplitter1->addWidget(NavPanel);
    ExSplitter1->addWidget(PageArea);
    // With the stretch on the page area, a growing window gives its new width to the page, and the
    // navigator keeps the width the user chose.
    ExSplitter1->setStretchFactor(1, 1);
    // The navigator opens wide enough for its three tabs, which the fonts here may make wider than its own width;
    // dragged, it keeps its least width.
    const int navigatorWidth = std::max(NavPanelWidth, NavPanel->minimumSizeHint().width());
    // An explicit minimum takes the place of the one the layout asks for, so the user can drag the
    // navigator down to 100 pixels even when its three tabs need more.
    NavPanel->setMinimumWidth(SplitterMinimumSize);
    ExSplitter1->setSizes({ navigatorWidth, InitialClientSize.width() - navigatorWidth });
    setCentralWidget(ExSplitter1);
}

void TMainReaderForm::createStatusBar()
{
    StatusBar = new QToolBar(QStringLiteral("Status Bar"));
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setMovable(false);
    StatusBar->setIconSize(QSize(16, 16));
    addToolBar(Qt::BottomToolBarArea, StatusBar);
    PageCounter = new QLabel(QStringLiteral("1 of 1"));
    PageCounter->setObjectName(QStringLiteral("PageCounter"));
    PageCounter->setContentsMargins(6, 0, 6, 0);
    const QStyle *look = style();
    // The two page commands are not in the table of applyCommandPictures, so the arrows of the
    // widget style given here stay.
    command(QStringLiteral("actPageUp"))->setIcon(look->standardIcon(QStyle::SP_ArrowUp));
    command(QStringLiteral("actPageDown"))->setIcon(look->standardIcon(QStyle::SP_ArrowDown));
    StatusBar->addAction(command(QStringLiteral("actFirstNote")));
    StatusBar->addAction(command(QStringLiteral("actPreviousNote")));
    StatusBar->addWidget(PageCounter);
    StatusBar->addAction(command(QStringLiteral("actNextNote")));
    StatusBar->addAction(command(QStringLiteral("actLastNote")));
    StatusBar->addSeparator();
    StatusBar->addAction(command(QStringLiteral("actPageUp")));
    StatusBar->addAction(command(QStringLiteral("actPageDown")));
    StatusBar->addSeparator();
    // The font-size buttons are short marks; their captions show as tips.
    const std::pair<const char *, const char *> fontButtons[]
        = { { "actFontSmaller", "A-" }, { "actFontNormal", "A" }, { "actFontLarger", "A+" } };
    for (const auto &[name, mark] : fontButtons) {
        QAction *action = command(QString::fromLatin1(name));
        // The icon text changes what a toolbar button shows; the menu goes on showing the
        // command's full caption.
        action->setIconText(QString::fromLatin1(mark));
        StatusBar->addAction(action);
    }
    actAutoScroll = StatusBar->addAction(QStringLiteral("Auto-Scroll"));
    actAutoScroll->setObjectName(QStringLiteral("actAutoScroll"));
    actAutoScroll->setCheckable(true);
}

void TMainReaderForm::createPagePopupMenu()
{
    PagePopupMenu = new QMenu(this);
    PagePopupMenu->setObjectName(QStringLiteral("PagePopupMenu"));
    // The menu repeats commands of the menu bar under its own captions.
    const std::pair<const char *, const char *> items[] = {
        { "actCopy", "Copy selected text to clipboard" },
        { nullptr, nullptr },
        { "actHistoryBack", "Back" },
        { "actHistoryForward", "Forward" },
        { nullptr, nullptr },
        { "actPageTop", "Go to Top of Page" },
        { "actPageBottom", "Go to Bottom of Page" },
        { nullptr, nullptr },
        { "actFirstNote", "First Note" },
        { "actLastNote", "Last Note" },
        { "actPreviousNote", "Previous Note" },
        { "actNextNote", "Next Note" },
        { nullptr, nullptr },
        { "actOpen", "Open a file..." },
        { "actSaveAsExe", "Save as an EXE..." },
        { nullptr, nullptr },
        { "actExit", "Close and Exit the Reader" },
    };
    for (const auto &[name, caption] : items) {
        if (!name) {
            PagePopupMenu->addSeparator();
            continue;
        }
        // Each name above must belong to an existing command, because the result is used without a
        // test.
        QAction *original = command(QString::fromLatin1(name));
        QAction *item = PagePopupMenu->addAction(QString::fromLatin1(caption), original, &QAction::trigger);
        if (original->objectName() == QLatin1String("actCopy"))
            pmCopy = item;
        item->setVisible(original->isVisible());
        // The entry is an action of its own, since its caption differs, so visibility and enabled
        // state are copied whenever the original changes. With item as the context object the
        // connection ends when the menu's entry does.
        connect(original, &QAction::changed, item, [item, original] {
            item->setVisible(original->isVisible());
            item->setEnabled(original->isEnabled());
        });
    }
    PanelRVE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelRVE, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &point) { PagePopupMenu->popup(PanelRVE->mapToGlobal(point)); });
    // A scroll area reports the place of the request in its viewport's coordinates, so the point
    // is mapped from the viewport and not from rv itself.
    rv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rv, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &point) { PagePopupMenu->popup(rv->viewport()->mapToGlobal(point)); });
}

void TMainReaderForm::createPageViews()
{
    auto *page = new TzarnRichView(PanelRVE);
    page->setAlignClient(true);
    rv = page;
    rv->setObjectName(QStringLiteral("rv"));
    PanelRVE->layout()->addWidget(rv);
    // The follower keeps a reference to the page, so rv must be made before it. What else it
    // needs, such as finding and focusing a node, showing a box or launching an address, comes
    // back to this window through the functions.
    Links = std::make_unique<TLinkFollower>(TLinkContext { [this](const auto &matches) { return findNode(matches); },
        [this](TOutlineNode *node) { focusNode(node); }, *rv,
        [this](MessageKind kind, const QString &text) { m_prompts->showMessage(kind, text); },
        [this](const QString &link) { LaunchHyperlink(link, urlOpener, confirmLocalLink(), reportLinkFailure()); } });
    PageControls = new TEmbeddedControls(*rv);
    // A link that carries no tag is followed by its visible text. Links on the page and those in
    // embedded texts share this one way.
    const auto followJump = [this](const QString &tag, const QString &text) { FollowLink(tag.isEmpty() ? text : tag); };
    connect(rv, &RichView::jump, this, followJump);
    connect(PageControls, &TEmbeddedControls::jump, this, followJump);
    // The picture is looked at last, so for a picture that is also a link the picture's hint
    // replaces the one made for the link. An item that is neither keeps the hint it came with.
    connect(rv, &RichView::itemHint, this, [this](const RichItemRef &item, QString &hint) {
        if (rv->isJumpItem(item))
            hint = PageHint::forLink(hint, rv->jumpTarget(item), [this](int32_t id) { return ItemNameById(id); });
        const RichItemKind kind = item.list->kind(item.index);
        if ((kind == RichItemKind::Picture || kind == RichItemKind::HotPicture) && item.list->object(item.index))
            hint = PageHint::forPicture(*item.list->object(item.index));
    });
    connect(command(QStringLiteral("actCopy")), &QAction::triggered, rv, &QTextEdit::copy);
    connect(command(QStringLiteral("actSelectAll")), &QAction::triggered, rv, &QTextEdit::selectAll);

    BoardPage = new TReaderBoardPage(*PanelNotebook,
        { *m_icons, [this] { return vst->font(); },
            // A protected item's card keeps its comments and preview to itself until its password was given.
            [this](const TOutlineItem &item) {
                // The remembered password is read each time a card asks, so once an item was
                // opened, cards with the same stored password may show their contents too.
                return item.Password.isEmpty() || item.Password == ItemPasswords.RememberedItemPassword;
            } });
    Board = &BoardPage->board();
    connect(BoardPage, &TReaderBoardPage::cardChosen, this, &TMainReaderForm::focusCardItem);

    ImageView = new TPicturePageView(PanelImage);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    PanelImage->layout()->addWidget(ImageView);

    DrawingNotice = new TPageNotice(QStringLiteral("DrawingNotice"), PanelDrawing);
    PanelDrawing->layout()->addWidget(DrawingNotice);
    ProtectedNotice = new TPageNotice(QStringLiteral("ProtectedNotice"), PanelProtected);
    PanelProtected->layout()->addWidget(ProtectedNotice);
}

// The search goes through all levels of child objects, so it also finds actions that belong to
// menus and toolbars. An unknown name gives nullptr, and callers use the result directly: names
// must be spelled as they were given.
QAction *TMainReaderForm::command(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Compares whole arguments in exact letter case; a longer argument that merely contains the text
// does not count.
bool TMainReaderForm::HasParam(const QString &text) const
{
    return m_arguments.contains(text);
}

bool TMainReaderForm::HasAppendedBook() const
{
    return TEBookTail::fileHasMagic(m_programPath);
}

// Tells a program that has something behind its own image but no tail to say where it starts. With
// an image of 5,000,000 bytes, a file of 7,000,000 bytes without the tail's mark gives true. A
// file that cannot be opened, or whose image size is unknown, gives false.
bool TMainReaderForm::CarriesBookWithoutTail() const
{
    QFile program(m_programPath);
    if (!program.open(QIODevice::ReadOnly))
        return false;
    const std::optional<qint64> image = ProgramImage::size(program);
    return image && *image < program.size() && !TEBookTail::hasMagic(program);
}

// The tail says where in the program file the book starts and how long it is. A file that cannot
// be opened, has no readable tail or cannot be positioned there ends in the same message.
void TMainReaderForm::LoadAppendedBook()
{
    QFile program(m_programPath);
    std::optional<TEBookTail> tail;
    if (program.open(QIODevice::ReadOnly))
        tail = TEBookTail::read(program);
    if (!tail || !program.seek(tail->bookOffset)) {
        tell(mkError, AppendedBookDamaged.arg(QFileInfo(m_programPath).fileName()));
        return;
    }
    // LoadBook clears m_showsAppendedBook for each book it accepts, so the flag can be set just
    // afterwards, from the result. The lexicon is given the same value, so the two agree.
    m_showsAppendedBook = LoadBook(program, tail->bookLength, ProgramName());
    Searching->lexicon.setServesShownBook(m_showsAppendedBook);
}

// The bookmarks come second: bookmarkSection chooses the program's own name once LoadAppendedBook
// has set m_showsAppendedBook.
void TMainReaderForm::openOwnBook()
{
    LoadAppendedBook();
    Bookmarks->LoadUserBookmarks();
}

// The result says whether the argument was an existing file, not whether its book opened. An empty
// argument or an option gives false without a word; another name that is no file is reported and
// gives false as well.
bool TMainReaderForm::openBookParameter(const QString &first)
{
    if (QFileInfo(first).isFile()) {
        if (OpenBookFile(first))
            bookFileOpened(first);
        return true;
    }
    if (NamesFile(first))
        reportNoBookFile(first);
    return false;
}

void TMainReaderForm::reportNoBookFile(const QString &path)
{
    const QFileInfo named(path);
    // A folder exists too, so isDir() has to be asked before exists(). What exists but is no
    // folder is something other than an ordinary file, as callers come here just for names that
    // are not files.
    const QString &why = named.isDir() ? FolderNotBook : named.exists() ? NotABookFile : MissingFile;
    tell(mkError, path + QStringLiteral("\n\n") + why);
}

// During construction there is no window for a box to stand over, so the message is kept with its
// kind, in the order of arrival.
void TMainReaderForm::tell(MessageKind kind, const QString &text)
{
    if (m_making)
        m_startMessages.push_back({ kind, text });
    else
        m_prompts->showMessage(kind, text);
}

void TMainReaderForm::showStartMessages()
{
    // The window is painted behind the boxes: it waits until the screen shows it, a few turns at most.
    if (windowHandle() && !windowHandle()->isExposed() && m_exposeWaits++ < MaximumExposeWaits) {
        // Returning to the event loop lets the window system deliver the exposure. DeferredStart
        // does not wait for it and goes on with the word index and the command line meanwhile.
        QTimer::singleShot(ExposeWaitMs, this, &TMainReaderForm::showStartMessages);
        return;
    }
    // repaint() paints now, where update() would only queue the painting until after the first
    // box.
    repaint();
    // The list is emptied before the first box opens. A box lets other events run, and a further
    // call in that time then finds nothing to show twice.
    for (const auto &[kind, text] : std::exchange(m_startMessages, {}))
        m_prompts->showMessage(kind, text);
}

bool TMainReaderForm::OpenBookFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    return LoadBook(file, file.size(), path);
}

bool TMainReaderForm::LoadBook(QIODevice &device, qint64 length, const QString &name)
{
    // Reading a book appends its icons through appendCustomIcon, so the list must be back at the
    // built-in ones first; otherwise the new book's icons would be numbered behind those of the
    // book before.
    m_icons->resetToBuiltIns();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window passes itself in so that the reading can ask it for the file's password, the
    // default outline font and places for custom icons.
    const TDataFileLoadResult result = Book.load(device, length, name, *this);
    // The cursor goes back before the result is looked at, so the messages below do not appear
    // under the waiting cursor.
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        restoreCustomIcons();
        if (!result.message.isEmpty())
            tell(mkError, result.message);
        return false;
    }
    // From here on every view shows the new book; a refused one above left the shown book whole.
    ItemPasswords.forget();
    // The word index belongs to the book appended to the program, which no later book replaces.
    m_showsAppendedBook = false;
    Searching->lexicon.setServesShownBook(false);
    Settings = Book.document.PublicationSettings;
    CoverStream = Book.document.coverPicture;
    LogoStream = Book.document.logoPicture;
    clearPageViews();
    // The history must be empty before the tree is filled, because fillContentsTree shows the
    // focused item and so records the new book's first step. Ids of the former book would lead to
    // the wrong items.
    Navigation->clearHistory();
    fillContentsTree();
    // Told after the views are filled, so the items before the break already stand behind the box.
    if (result.itemsCut)
        tell(mkWarning, BookIncomplete.arg(name));
    return true;
}

void TMainReaderForm::clearPageViews()
{
    // The timer's tick hands LoadingPage to AutoScroll, which can thus tell a page that is being
    // changed from one at rest.
    LoadingPage = true;
    rv->clearContent();
    PageControls->rebuild();
    LoadingPage = false;
    BoardPage->clear();
    ImageView->clear();
    DrawingNotice->clear();
    ProtectedNotice->clear();
    PasswordRefused = false;
    // nodeActivated may have hidden the panel that is current now. Choosing the same index again
    // changes nothing in a stacked widget, so the panel has to be shown explicitly.
    PageArea->setCurrentIndex(RvePage);
    PageArea->currentWidget()->show();
}

void TMainReaderForm::restoreCustomIcons()
{
    // The book still shown gets back the icons that the refused one's reading dropped: appended in the order
    // they were read, they take the same places again.
    m_icons->resetToBuiltIns();
    Book.document.root().forEachDescendant([this](const TOutlineNode &node, int32_t) {
        // An item without an icon of its own adds nothing and takes no place in the numbering.
        if (!node.item.IconStream.isEmpty())
            m_icons->appendCustomIcon(node.item.IconStream);
    });
}

void TMainReaderForm::fillContentsTree()
{
    // While this is set, nodeActivated, AskItemPassword and ShowNode return at once. Resetting the
    // model, expanding and selecting rows then neither ask for a password nor load pages one after
    // another.
    LoadingTree = true;
    m_contents->setRoot(&Book.document.root());
    Bookmarks->fillAuthorBookmarks(Book.document.bookmarks);
    Searching->clearResults();
    expandStoredNodes();
    applyTreeLook();
    selectFocusedItem();
    // Must be cleared before the focused item is shown: AskItemPassword answers false while the
    // tree is loading, so even an item without a password would end at the protected notice.
    LoadingTree = false;
    if (TOutlineNode *focused = focusedNode()) {
        vst->scrollTo(m_contents->indexOf(focused), QAbstractItemView::PositionAtCenter);
        showNodeOrNotice(focused);
    }
}

void TMainReaderForm::expandStoredNodes()
{
    Book.document.root().forEachDescendant([this](const TOutlineNode &node, int32_t) {
        // A row collapsed here also reaches nodeCollapsed, which stores the state in the model
        // but, because of LoadingTree, does not move the current row.
        vst->setExpanded(m_contents->indexOf(&node), node.item.Expanded != 0);
    });
}

// Runs for a new book and again from ApplyTheme. The stored colours are passed through
// ThemedSystemColor each time, so a change of theme needs a fresh palette. View and model both get
// the font.
void TMainReaderForm::applyTreeLook()
{
    const TOutlineFontRecord &record = Book.document.outlineFont;
    QFont font(record.Name, record.FontSize);
    font.setBold(record.Bold);
    font.setItalic(record.Italic);
    font.setUnderline(record.Underline);
    font.setStrikeOut(record.StrikeOut);
    vst->setFont(font);
    m_contents->setTreeFont(font);
    QPalette palette = vst->palette();
    // The default colours (the system's window and window text) follow the theme.
    palette.setColor(QPalette::Text, colorToQColor(ThemedSystemColor(static_cast<TColor>(record.FontColor))));
    palette.setColor(QPalette::Base, colorToQColor(ThemedSystemColor(static_cast<TColor>(record.BackColor))));
    // The book's background picture is tiled behind the tree; a book without one shows the plain colour.
    const QImage background = QImage::fromData(Book.document.backgroundPicture);
    if (!background.isNull())
        palette.setBrush(QPalette::Base, QBrush(palette.color(QPalette::Base), QPixmap::fromImage(background)));
    vst->setPalette(palette);
}

// Makes the row that was focused when the book was stored the current one. It runs while
// LoadingTree is set, so the page is not shown from here but by fillContentsTree afterwards. An id
// that no item has leaves the tree as it is.
void TMainReaderForm::selectFocusedItem()
{
    const int32_t focusedId = Book.document.focusedItemId;
    TOutlineNode *focused = findNode([focusedId](const TOutlineItem &item) { return item.Id == focusedId; });
    if (!focused)
        return;
    const QModelIndex index = m_contents->indexOf(focused);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        vst->expand(parent);
    vst->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// The walk is not ended at a match; found keeps the first item in tree order and stops further
// calls of matches. The cast is there because this const method hands out a node its callers may
// change.
TOutlineNode *TMainReaderForm::findNode(const std::function<bool(const TOutlineItem &)> &matches) const
{
    TOutlineNode *found = nullptr;
    const_cast<TOutlineNode &>(Book.document.root()).forEachDescendant([&](TOutlineNode &node, int32_t) {
        if (!found && matches(node.item))
            found = &node;
    });
    return found;
}

TOutlineNode *TMainReaderForm::focusedNode() const
{
    return m_contents->nodeOf(vst->currentIndex());
}

void TMainReaderForm::nodeActivated(const QModelIndex &index)
{
    if (LoadingTree)
        return;
    TOutlineNode *node = m_contents->nodeOf(index);
    if (!node)
        return;
    // A protected item's page is not left showing what came before while its password is asked for.
    if (!node->item.Password.isEmpty() && node->item.Password != ItemPasswords.RememberedItemPassword) {
        // The condition is the one ItemPasswords.check uses, so the panel is hidden exactly when a
        // question follows. Both ways on from here, ShowNode and showProtectedNotice, show a panel
        // again.
        PageArea->currentWidget()->hide();
        // The tree has already moved on, so the counter names the new item while the question is
        // open.
        UpdatePageCounter();
    }
    showNodeOrNotice(node);
}

// A cancelled question and a wrong password both end at the notice; the wrong one has had its
// message in AskItemPassword.
void TMainReaderForm::showNodeOrNotice(TOutlineNode *node)
{
    if (AskItemPassword(node))
        ShowNode(node);
    else
        showProtectedNotice(*node);
}

// Until its password is given, the page of a protected item says so; a click on the item asks again.
void TMainReaderForm::showProtectedNotice(const TOutlineNode &node)
{
    // Marks that the current row stands at the notice. focusNode and the tree's click handler read
    // it to ask again, and it is cleared by ShowNode and when another book is loaded.
    PasswordRefused = true;
    ProtectedNotice->showNotice(node.item.Name, ProtectedItemNotice);
    PageArea->setCurrentIndex(ProtectedPage);
    PageArea->currentWidget()->show();
    UpdatePageCounter();
}

// The state goes to the model first, also while the tree is loading. Moving the current row
// afterwards runs nodeActivated, so the collapsed item's page is shown.
void TMainReaderForm::nodeCollapsed(const QModelIndex &index)
{
    m_contents->setExpanded(index, false);
    // Collapsing another node than the focused one focuses and selects it.
    if (LoadingTree || index == vst->currentIndex())
        return;
    vst->selectionModel()->clearSelection();
    vst->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

// The gate calls the function only when it needs an answer, so most items open without a question.
// Cancelling is silent, a wrong password gets a box, and both give false.
bool TMainReaderForm::AskItemPassword(const TOutlineNode *node)
{
    if (!node || LoadingTree)
        return false;
    const auto answer = ItemPasswords.check(
        node->item.Password, [this] { return m_prompts->askPassword(ItemPasswordCaption, PasswordPrompt); });
    if (answer == TItemPasswordGate::Answer::Wrong)
        m_prompts->showMessage(mkError, IncorrectPassword);
    return answer == TItemPasswordGate::Answer::Open;
}

void TMainReaderForm::ShowNode(TOutlineNode *node)
{
    if (!node || LoadingTree)
        return;
    // Kept in whole seconds, rounded down, as AutoScrollTick takes its own time: 12,999 becomes
    // 12. The two values can then be compared directly.
    ShownTime = Clock::current().tickCount() / 1000;
    PasswordRefused = false;
    Navigation->shown(node->item.Id);
    const TOutlineItem &item = node->item;
    switch (item.Kind) {
    case ItemKind::Notebook:
        BoardPage->show(*node);
        break;
    case ItemKind::Image:
        ImageView->showImageItem(item);
        break;
    case ItemKind::Painting:
        ImageView->showPaintingItem(item);
        break;
    case ItemKind::Drawing:
        DrawingNotice->showNotice(item.Name, DrawingItemNotice);
        break;
    default:
        showNote(item);
        break;
    }
    // The panel comes up once its content is ready, so the former content of that panel does not
    // flash by. show() undoes the hiding that nodeActivated may have done.
    PageArea->setCurrentIndex(pageOfKind(item.Kind));
    PageArea->currentWidget()->show();
    UpdatePageCounter();
}

void TMainReaderForm::showNote(const TOutlineItem &item)
{
    LoadingPage = true;
    if (item.Kind == ItemKind::Note) {
        NotePageLoader::load(*rv, item, Zoom);
        // Laid out and scrolled to the top, the page starts its animated pictures.
        rv->setAnimateGifs(true);
    } else {
        rv->clearContent(); // a kind with no page of its own shows an empty page, not the note before it
    }
    // The live widgets stand over objects of the page's content, so they are made anew after each
    // change of it. After clearContent() this also takes away the widgets of the note before.
    PageControls->rebuild();
    LoadingPage = false;
}

// Shows an item chosen on the board by making its row current; nodeActivated then asks for its
// password if need be. An id without an item is ignored.
void TMainReaderForm::focusCardItem(int32_t id)
{
    TOutlineNode *node = FindNodeById(id);
    if (!node)
        return;
    vst->selectionModel()->clearSelection();
    vst->selectionModel()->setCurrentIndex(m_contents->indexOf(node), QItemSelectionModel::ClearAndSelect);
}

void TMainReaderForm::ApplyBookSettings()
{
    // The settings are applied before the cover opens, so they are already in place when it is
    // closed.
    TBookSettingsApplier(*this).apply();
    if (CoverStream.size() > NoPictureBytes)
        showCover();
}

void TMainReaderForm::showCover()
{
    // Keeps showEvent from repeating the work of the start when show() below brings the window
    // back. During the start itself, told by ApplyingSettings, the window is in the middle of
    // being shown and is neither hidden nor shown here.
    SuppressShow = true;
    if (!ApplyingSettings)
        hide();
    const QImage cover = PictureDecoder::decodeAny(CoverStream).image;
    const int result = m_prompts->showCoverSplash(Settings.Title(), cover, Settings.FadeIn() == 1);
    if (result == 2) {
        // "&Close" ends the reader; the window closes once the showing it may be in the middle of is done.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (!ApplyingSettings) {
        show();
    }
    // The show event arrives within show(), so the flag must stay set until that call has
    // returned.
    SuppressShow = false;
}

void TMainReaderForm::LogoClicked()
{
    switch (Settings.ClickAction()) {
    case TBookSettingsApplier::OpenWebSite:
        launchAddress(Settings.WebAddress());
        break;
    case TBookSettingsApplier::WriteEmail:
        launchAddress(Settings.EmailAddress());
        break;
    case TBookSettingsApplier::ShowAbout:
        ShowDocumentInformation();
        break;
    default:
        break;
    }
}

void TMainReaderForm::createThemeMenu()
{
    ThemeMenu
        = new TReaderThemeMenu([this](TColor color) { ChooseTheme(color); }, [this] { ChooseOtherThemeColor(); }, this);
}

void TMainReaderForm::ChangeColorTheme()
{
    ThemeMenu->popup(QCursor::pos());
}

// The colour is kept as well as applied, because SaveSettings stores ThemeColor when the window
// closes.
void TMainReaderForm::ChooseTheme(TColor color)
{
    ThemeColor = color;
    ApplyTheme();
}

void TMainReaderForm::ChooseOtherThemeColor()
{
    if (const std::optional<TColor> chosen = m_prompts->chooseColor(ThemeColor))
        ChooseTheme(*chosen);
}

void TMainReaderForm::ApplyTheme()
{
    // The new colour must be in force before the rest runs: applyTreeLook resolves the book's
    // default colours against it.
    ApplyThemeColor(ThemeColor);
    RepaintThemedForm(this);
    applyTreeLook();
    // The navigator's lists lay their rows out again for the new colours.
    const std::initializer_list<QAbstractItemView *> lists { vst, vstBookmarks, vstSearch };
    for (QAbstractItemView *list : lists)
        list->doItemsLayout();
    RepaintThemedForm(eSearchForm);
}

void TMainReaderForm::ShowDocumentInformation()
{
    const TOutlineNode *node = focusedNode();
    if (!node)
        return;
    TNoteInformation information;
    information.title = Settings.Title();
    information.author = Settings.AuthorName();
    information.copyright = Settings.Copyright();
    information.itemName = node->item.Name;
    // The size is the number of stored bytes of the note, not of characters; other items report 0.
    information.size = node->item.Kind == ItemKind::Note ? node->item.ContentStream.size() : 0;
    information.countPage(rv->richDocument());
    m_prompts->showDocumentInformation(information);
}

void TMainReaderForm::ShowPageSearch()
{
    // One search window serves the page at a time. An open one is brought forward with its text
    // and options; it frees itself on closing, so a later call makes a new one.
    if (!eSearchForm)
        eSearchForm = new TeSearchForm(
            *rv, [this](MessageKind kind, const QString &text) { m_prompts->showMessage(kind, text); }, this);
    eSearchForm->show();
    eSearchForm->raise();
    // Typing goes into the text to search for, as the window comes up or comes to the front again.
    eSearchForm->activateWindow();
    eSearchForm->UserSearch->setFocus(Qt::ActiveWindowFocusReason);
}

// A book may leave an address blank or give spaces only; nothing is launched then. Otherwise the
// address goes the same way as a link, with the same question before a local file.
void TMainReaderForm::launchAddress(const QString &address)
{
    if (!address.trimmed().isEmpty())
        LaunchHyperlink(address.trimmed(), urlOpener, confirmLocalLink(), reportLinkFailure());
}

bool TMainReaderForm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is already installed on the logo and the tree before rv is made, so rv is tested
    // first. An event that pageEvent used stops here; all others go on to their widget.
    if (rv && (watched == rv || watched == rv->viewport()) && pageEvent(event))
        return true;
    // A filter sees the press before the tree does, so this is still the row that was current
    // before the click.
    if (event->type() == QEvent::MouseButtonPress && watched == vst->viewport())
        m_currentAtPress = vst->currentIndex();
    if (event->type() == QEvent::MouseButtonRelease && watched == PanelLogo)
        LogoClicked();
    return TWinMagnetForm::eventFilter(watched, event);
}

// On note 3 of 5 the label reads "3 of 5" and all four commands are enabled. On a notebook that
// follows note 3 it reads "- of 5", but number is still 3, so the commands move on from that
// place. An item before the first note has number 0, which disables First and Previous.
void TMainReaderForm::UpdatePageCounter()
{
    const TOutlineNode *node = focusedNode();
    const int32_t number = node ? TReaderBook::NoteNumber(node->item) : 0;
    // Only a note has a number of its own; another item's would be the note's before it. Without a book, or before
    // an item is shown, no note is: "0 of 0", "0 of 5".
    QString shown = QStringLiteral("0");
    if (node)
        shown = node->item.Kind == ItemKind::Note ? QString::number(std::max(number, 1)) : QStringLiteral("-");
    PageCounter->setText(QStringLiteral("%1 of %2").arg(shown).arg(NoteCount()));
    if (!node)
        return;
    const auto enable = [this](const char *name, bool enabled) {
        const QString commandName = QString::fromLatin1(name);
        command(commandName)->setEnabled(enabled);
    };
    enable("actFirstNote", number > 1);
    enable("actPreviousNote", number > 1);
    enable("actNextNote", number < NoteCount());
    enable("actLastNote", number < NoteCount());
}

// Ids are looked up among items of all kinds; the first one in tree order is taken.
TOutlineNode *TMainReaderForm::FindNodeById(int32_t id) const
{
    return findNode([id](const TOutlineItem &item) { return item.Id == id; });
}

QString TMainReaderForm::ItemNameById(int32_t id) const
{
    const TOutlineNode *node = FindNodeById(id);
    return node ? node->item.Name : QString();
}

void TMainReaderForm::FollowLink(const QString &link)
{
    Links->FollowLink(link);
}

std::function<void(const QString &)> TMainReaderForm::reportLinkFailure()
{
    return [this](const QString &message) { m_prompts->showMessage(mkError, message); };
}

// A book's link to a file or folder here opens only after the user said yes to its path.
std::function<bool(const QString &)> TMainReaderForm::confirmLocalLink()
{
    return [this](const QString &path) { return m_prompts->askOpenLocalFile(path); };
}

bool TMainReaderForm::GoToAnchor(const QString &name)
{
    return Links->GoToAnchor(name);
}

void TMainReaderForm::connectNavigation()
{
    const auto on = [this](const char *name, auto work) {
        connect(command(QString::fromLatin1(name)), &QAction::triggered, this, work);
    };
    // Navigation holds references to the two history commands, so createMenus must have run. The
    // items are asked for by call and not stored here, as they change with the book.
    Navigation = std::make_unique<TReaderNavigation>(
        TNavigationContext { [this] { return nodesInOrder(); }, [this] { return focusedNode(); },
            [this](TOutlineNode *node) { focusNode(node); }, [this](int32_t id) { return FindNodeById(id); },
            [this] { UpdatePageCounter(); }, [this] { StopScrolling(); }, *actHistoryBack, *actHistoryForward });
    on("actHistoryBack", [this] { Navigation->HistoryBack(); });
    on("actHistoryForward", [this] { Navigation->HistoryForward(); });
    on("actNextNote", [this] { Navigation->NextNote(); });
    on("actPreviousNote", [this] { Navigation->PreviousNote(); });
    on("actFirstNote", [this] { Navigation->FirstNote(); });
    on("actLastNote", [this] { Navigation->LastNote(); });
    on("actPageTop", [this] { rv->scrollToY(0); });
    on("actPageBottom", [this] { rv->scrollToY(rv->verticalScrollBar()->maximum()); });
    on("actPageUp", [this] { scrollPage(-rv->viewport()->height()); });
    on("actPageDown", [this] { scrollPage(rv->viewport()->height()); });
    on("actFontLarger", [this] { SetZoom(Zoom < MaxZoom ? Zoom + ZoomStep : Zoom); });
    on("actFontSmaller", [this] { SetZoom(Zoom >= 21 ? Zoom - ZoomStep : Zoom); });
    on("actFontNormal", [this] { SetZoom(100); });
    on("actShowNavigator", [this] { toggleNavigator(); });
    on("actShowMainToolbar", [this] { toggleMainToolbar(); });
    command(QStringLiteral("actShowNavigator"))->setCheckable(true);
    command(QStringLiteral("actShowNavigator"))->setChecked(true);
    command(QStringLiteral("actShowMainToolbar"))->setChecked(true);
    FullScreenMode
        = std::make_unique<TFullScreenMode>(TFullScreenContext { *this, *command(QStringLiteral("actFullScreen")),
            *command(QStringLiteral("actNormalWindow")), [this](bool suppress) { SuppressShow = suppress; } });
    connect(Timer1, &ClockTimer::timeout, this, &TMainReaderForm::AutoScrollTick);
    createAutoScrollMenu();
    // Keys arrive at rv, while the wheel and mouse moves arrive at its viewport, so both need the
    // filter. Tracking makes moves arrive with no button held, which scrolling by mouse move
    // depends on.
    rv->installEventFilter(this);
    rv->viewport()->installEventFilter(this);
    rv->viewport()->setMouseTracking(true);
}

void TMainReaderForm::createAutoScrollMenu()
{
    AutoScrollMenu = new QMenu(this);
    AutoScrollMenu->setObjectName(QStringLiteral("AutoScrollMenu"));
    connect(AutoScrollMenu->addAction(QStringLiteral("Stop Scrolling")), &QAction::triggered, this,
        &TMainReaderForm::StopScrolling);
    AutoScrollMenu->addSeparator();
    const std::pair<const char *, int> speeds[] = {
        { "Snails Pace", TReaderAutoScroll::SnailsPace },
        { "Very Slow", TReaderAutoScroll::VerySlow },
        { "Slow", TReaderAutoScroll::Slow },
        { "Medium", TReaderAutoScroll::Medium },
        { "Fast", TReaderAutoScroll::Fast },
        { "Jack Rabbit", TReaderAutoScroll::JackRabbit },
    };
    for (const auto &[caption, step] : speeds) {
        QAction *speed = AutoScrollMenu->addAction(QString::fromLatin1(caption));
        speed->setCheckable(true);
        // The step is kept as the entry's data. updateAutoScrollMenu knows the speeds by it, since
        // the other entries carry no data.
        speed->setData(step);
        // step is copied under its own name because a structured binding could not be captured
        // directly before C++20.
        connect(speed, &QAction::triggered, this, [this, step = step] { StartAutoScroll(step); });
    }
    AutoScrollMenu->addSeparator();
    QAction *mouseMove = AutoScrollMenu->addAction(QStringLiteral("Use Mouse Move Scrolling"));
    mouseMove->setObjectName(QStringLiteral("actMouseMoveScrolling"));
    mouseMove->setCheckable(true);
    connect(mouseMove, &QAction::triggered, this, &TMainReaderForm::SetMouseMoveScrolling);
    // The button was made checkable with the status bar; with the menu in place it just opens that
    // menu, and the check marks stand at the entries.
    actAutoScroll->setCheckable(false);
    actAutoScroll->setMenu(AutoScrollMenu);
    if (auto *button = qobject_cast<QToolButton *>(StatusBar->widgetForAction(actAutoScroll)))
        button->setPopupMode(QToolButton::InstantPopup);
}

// Brings the menu's marks and Timer1 in line with AutoScroll, which holds the real state. It has
// to run after each change there, or the timer would go on ticking or not start. The speed whose
// step equals the current one is marked.
void TMainReaderForm::updateAutoScrollMenu()
{
    for (QAction *item : AutoScrollMenu->actions()) {
        if (item->data().isValid())
            item->setChecked(item->data().toInt() == AutoScroll.Step());
    }
    command(QStringLiteral("actMouseMoveScrolling"))->setChecked(AutoScroll.MouseMoveScrolling());
    Timer1->setEnabled(AutoScroll.AutoScrolling());
}

void TMainReaderForm::StartAutoScroll(int step)
{
    AutoScroll.Start(step);
    updateAutoScrollMenu();
}

void TMainReaderForm::StopScrolling()
{
    AutoScroll.Stop();
    updateAutoScrollMenu();
}

void TMainReaderForm::SetMouseMoveScrolling(bool on)
{
    AutoScroll.SetMouseMoveScrolling(on);
    updateAutoScrollMenu();
}

// AutoScroll decides what the tick does, from the loading flag, the scroll bar and the time since
// the item was shown; the work is done here. With the bar at 100, a step of 2 scrolls to 102.
void TMainReaderForm::AutoScrollTick()
{
    const QScrollBar *bar = rv->verticalScrollBar();
    const qint64 nowSeconds = Clock::current().tickCount() / 1000;
    switch (AutoScroll.Tick(LoadingPage, { bar->value(), bar->maximum() }, nowSeconds, ShownTime)) {
    case TReaderAutoScroll::TickWork::Scroll:
        rv->scrollToY(bar->value() + AutoScroll.Step());
        break;
    case TReaderAutoScroll::TickWork::NextNote:
        Navigation->NextNote();
        break;
    case TReaderAutoScroll::TickWork::Nothing:
        break;
    }
}

// Gives the page its own keys and wheel steps. True means that the event is used up and the page
// must not act on it as well; false lets the page handle it in its usual way.
bool TMainReaderForm::pageEvent(QEvent *event)
{
    constexpr int ArrowStep = 16;
    constexpr int WheelNotchStep = 32;
    constexpr int WheelNotch = 120;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            scrollPage(key == Qt::Key_Up ? -ArrowStep : ArrowStep);
            return true;
        }
        if (key == Qt::Key_Space) {
            Navigation->NextNote();
            return true;
        }
        return false;
    }
    case QEvent::Wheel: {
        // Whole notches count: a delta of 120 is one notch and scrolls up by 32 pixels, and -240
        // scrolls down by 64. A finer delta such as 40 gives 0, moves nothing here and is left to
        // the page.
        const int notches = static_cast<QWheelEvent *>(event)->angleDelta().y() / WheelNotch;
        scrollPage(-notches * WheelNotchStep);
        return notches != 0;
    }
    case QEvent::MouseMove: {
        // The state is noted before the move is passed on, because AutoScroll may start or stop
        // scrolling by it. Menu and timer are then updated on such a change and not at each move.
        // The page still gets the move.
        const bool scrolling = AutoScroll.AutoScrolling();
        AutoScroll.MouseMoved(static_cast<QMouseEvent *>(event)->position().toPoint().y(), rv->viewport()->height());
        if (scrolling != AutoScroll.AutoScrolling())
            updateAutoScrollMenu();
        return false;
    }
    default:
        return false;
    }
}

// The list is built anew at each call, in tree order and with items of all kinds, so it fits the
// book loaded now.
std::vector<TOutlineNode *> TMainReaderForm::nodesInOrder() const
{
    std::vector<TOutlineNode *> nodes;
    const_cast<TOutlineNode &>(Book.document.root()).forEachDescendant([&](TOutlineNode &node, int32_t) {
        nodes.push_back(&node);
    });
    return nodes;
}

void TMainReaderForm::scrollPage(int pixels)
{
    rv->scrollToY(rv->scrollY() + pixels);
}

void TMainReaderForm::SetZoom(int32_t zoom)
{
    Zoom = zoom;
    // Showing the same item again at another size is no step of the history.
    Navigation->HistoryLocked = true;
    ShowNode(focusedNode());
    Navigation->HistoryLocked = false;
}

void TMainReaderForm::toggleNavigator()
{
    const bool opening = ExSplitter1->Shrunk();
    ExSplitter1->SetShrunk(!opening);
    // A navigator opened at nearly no width would not be seen, so it gets a quarter of the window:
    // 250 of 1000. In a window of 16 the quarter is 4, below the limit, and half is taken, giving
    // 8 and 8.
    if (opening && ExSplitter1->sizes().value(0) < 5) {
        const int quarter = width() / 4;
        const int navigatorWidth = quarter < 5 ? width() / 2 : quarter;
        ExSplitter1->setSizes({ navigatorWidth, std::max(1, width() - navigatorWidth) });
    }
    // A checkable action flips its own mark when triggered; setting it from the real state keeps
    // the two together.
    command(QStringLiteral("actShowNavigator"))->setChecked(opening);
}

void TMainReaderForm::toggleMainToolbar()
{
    // isHidden() tells what was set for the toolbar itself, whereas isVisible() would also be
    // false while the whole window is hidden.
    tbMainToolbar->setHidden(!tbMainToolbar->isHidden());
    command(QStringLiteral("actShowMainToolbar"))->setChecked(!tbMainToolbar->isHidden());
}

void TMainReaderForm::PrintCurrentPage()
{
    const TOutlineNode *node = focusedNode();
    if (!node || node->item.Kind != ItemKind::Note)
        return;
    // The pages are laid out before the dialog opens, because it is given their number. Items
    // other than notes have already returned, without a message.
    const TReaderPrint pages(rv->richDocument(), *Printer);
    if (!m_prompts->askPrint(*Printer, pages.pageCount()))
        return;
    if (const std::optional<QString> failure = pages.print(*Printer))
        m_prompts->showMessage(mkError, *failure);
}

void TMainReaderForm::PrinterSetup()
{
    m_prompts->askPrinterSetup(*Printer);
}

void TMainReaderForm::SaveAsExe()
{
    // The book carried by a stand-alone eBook is no book file; without a book file there is nothing to write.
    if (m_showsAppendedBook || OpenFilename.isEmpty() || OpenFilename == UntitledBook
        || !QFileInfo(OpenFilename).isFile()) {
        m_prompts->showMessage(mkInformation, NoBookFileToSave);
        return;
    }
    const TSaveAsExe saving(m_programPath);
    const QFileInfo proposed(saving.proposedTarget(OpenFilename));
    const std::optional<QString> target
        = m_prompts->chooseEBookProgramFile(proposed.absolutePath(), proposed.fileName());
    if (!target)
        return;
    // Compared before anything is written: the reader program and the open book are what the new
    // file is made from.
    if (saving.isSource(*target, OpenFilename)) {
        m_prompts->showMessage(mkError, EBookOverItsSource.arg(QDir::toNativeSeparators(*target)));
        return;
    }
    if (const auto failure = TEBookWriter::writeStandalone(saving.readerProgram(), OpenFilename, *target))
        m_prompts->showMessage(mkError, *failure);
}

void TMainReaderForm::OpenFileCommand()
{
    TBookFileRequest request { OpenDialogTitle, m_openFolder, OpenDialogFilter, m_openFilterIndex };
    const std::optional<QString> chosen = m_prompts->chooseBookFile(request);
    // The chosen filter is kept even when the dialog was cancelled. The folder below changes with
    // a chosen file, also when that file turns out to hold no readable book.
    m_openFilterIndex = request.filterIndex;
    if (chosen) {
        m_openFolder = QFileInfo(*chosen).absolutePath();
        if (OpenBookFile(*chosen)) {
            bookFileOpened(*chosen);
            // At the start showEvent applies the settings; here the window is already up, so it
            // has to be done directly.
            ApplyBookSettings();
        }
    }
    UpdatePageCounter();
}

// The window comes forward first, because arrive() may hold the parameters until an open dialog is
// closed, and the user should see that dialog.
void TMainReaderForm::HandOver(const QStringList &arguments)
{
    bringToFront();
    HandOvers->arrive(arguments);
}

// A later start is the user asking for this reader: the window comes to the front, restored when minimised, with
// the box or dialog it waits in. A window hidden behind its cover splash stays hidden; the splash comes forward.
void TMainReaderForm::bringToFront()
{
    if (isVisible())
        ForceForegroundWindow(this);
    // The dialog is brought forward after the window, so it ends up in front of it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        ForceForegroundWindow(modal);
}

bool TMainReaderForm::waitsForUser() const
{
    // The count covers questions asked through m_prompts; the second test catches modal dialogs
    // opened in another way.
    return m_prompts->openCount() > 0 || QApplication::activeModalWidget() != nullptr;
}

// Tells three cases apart by the first argument. "book.qbe -id 12" opens the book and looks for
// pairs from index 1; a name that is no file is reported and ends the matter; "-id 12" is looked
// up from index 0 in the book already shown.
void TMainReaderForm::actOnHandOver(const QStringList &arguments)
{
    const QString first = arguments.value(0);
    if (QFileInfo(first).isFile()) {
        // A book opened here is shown as one chosen in the Open dialog: with its settings applied.
        if (OpenBookFile(first)) {
            bookFileOpened(first);
            ApplyBookSettings();
        }
        UpdatePageCounter();
        actOnParamPairs(arguments, 1);
        return;
    }
    if (NamesFile(first)) {
        reportNoBookFile(first);
        return;
    }
    // A stand-alone eBook whose own book was not opened (its password cancelled or mistyped) shows nothing: started
    // again, it asks for its book again.
    if (Book.document.root().children().empty() && HasAppendedBook()) {
        openOwnBook();
        ApplyBookSettings();
        UpdatePageCounter();
    }
    actOnParamPairs(arguments, 0);
}

void TMainReaderForm::actOnParamPairs(const QStringList &params, qsizetype first)
{
    const std::optional<TItemRequest> request = TItemRequest::firstIn(params, first);
    if (!request)
        return;
    switch (request->kind) {
    case TItemRequest::Kind::Id:
        // The id is turned into an id link and goes the way of a clicked one, so a number that no
        // note has does nothing.
        FollowLink(TLinkFollower::ItemIdLink + request->value);
        break;
    case TItemRequest::Kind::Goto:
        Links->FollowItemName(request->value);
        break;
    case TItemRequest::Kind::Search:
        // The tab is shown before the search runs, so its results come up in view. The text must
        // be in place before the click, as the search reads it from the edit.
        NavTabs->setCurrentIndex(SearchTab);
        cbAdvSearchFor->setText(request->value);
        btnSearch->click();
        break;
    }
}

void TMainReaderForm::showEvent(QShowEvent *event)
{
    TWinMagnetForm::showEvent(event);
    // A spontaneous event comes from the window system, for example when the window is restored
    // after being minimised. That is no start, and neither is a showing under SuppressShow, so the
    // work below is left out.
    if (SuppressShow || event->spontaneous())
        return;
    ApplyTheme();
    // Tells showCover that it runs inside this event, where hiding and showing the window again
    // would interfere with the showing under way.
    ApplyingSettings = true;
    ApplyBookSettings();
    ApplyingSettings = false;
    // The reader starts as the active window, so its menu bar is not painted as an inactive one's.
    activateWindow();
    // The rest of the start is posted, so it runs from the event loop after this event has been
    // dealt with, not in the middle of it.
    postMessage(this, WindowMessages::WM_READER_DEFERRED_START);
}

void TMainReaderForm::changeEvent(QEvent *event)
{
    TWinMagnetForm::changeEvent(event);
    // The menu bar's labels follow whether the reader is active; the active and inactive colours of the
    // palette are the same, so nothing else repaints it.
    if (event->type() == QEvent::ActivationChange)
        tbMainMenu->update();
}

bool TMainReaderForm::event(QEvent *event)
{
    // A dialog of the window's own closed (one not asked through its prompts): what was held may come now.
    if (event->type() == QEvent::WindowUnblocked)
        HandOvers->windowFreed();
    return TWinMagnetForm::event(event);
}

void TMainReaderForm::customEvent(QEvent *event)
{
    const WindowMessageEvent *message = WindowMessageEvent::from(event);
    if (message && message->message() == WindowMessages::WM_READER_DEFERRED_START)
        DeferredStart();
}

// The order counts: messages come first, and the word index is ready before a "-search" from the
// command line uses it.
void TMainReaderForm::DeferredStart()
{
    showStartMessages();
    if (m_showsAppendedBook) {
        QString buildReport;
        Searching->LoadOrBuildLexicon(m_programPath, HasParam(TReaderLexicon::BuildParameter), &buildReport);
        if (!buildReport.isEmpty())
            PanelLogo->setToolTip(buildReport);
    }
    // The walk may begin at index 0 although a book's name can stand there, since a name matches
    // none of the options.
    actOnParamPairs(m_arguments, 0);
}

void TMainReaderForm::closeEvent(QCloseEvent *event)
{
    // Auto-scrolling ends first, so no tick moves the page while the window closes. The settings
    // are written while the window still has its place and size.
    Timer1->stop();
    SaveSettings();
    // The page search belongs to the page; it goes with the window.
    if (eSearchForm)
        eSearchForm->close();
    event->accept();
}

// The prompt that comes with the call is set aside for the reader's own, so passwords of files and
// of items are asked for in the same words.
std::optional<QString> TMainReaderForm::askFilePassword(const QString &caption, const QString &)
{
    return m_prompts->askPassword(caption, PasswordPrompt);
}

TOutlineFontRecord TMainReaderForm::defaultOutlineFont() const
{
    return TOutlineFontRecord(); // "Verdana" 8, window text on the window colour, no style
}

// Called in the order in which icons are read. Their places follow from that order, and
// restoreCustomIcons relies on it when it appends them again.
std::optional<int32_t> TMainReaderForm::appendCustomIcon(const QByteArray &iconFile)
{
    return m_icons->appendCustomIcon(iconFile);
}
