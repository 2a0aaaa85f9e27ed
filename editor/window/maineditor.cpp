// The editor window: builds its outline, page area, status bar and file commands, and moves items between the
// page and their records as the outline's focus moves.
#include "editor/window/maineditor.h"

#include "core/controller/appcontroller.h"
#include "core/controller/globalhotkey.h"
#include "core/controller/textstyles.h"
#include "core/lexicon/wordlexicon.h"
#include "core/links/hyperlinklauncher.h"
#include "core/links/linkopening.h"
#include "core/macros/macrorecorder.h"
#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "core/utils/windowtools.h"
#include "editor/board/boardarea.h"
#include "editor/board/boardcardformat.h"
#include "editor/board/notebookpage.h"
#include "editor/board/viewdrops.h"
#include "editor/drawing/drawingarea.h"
#include "editor/drawing/drawingpage.h"
#include "editor/export/exportarea.h"
#include "editor/files/filesarea.h"
#include "editor/files/recentfilesarea.h"
#include "editor/format/boardformattarget.h"
#include "editor/format/colortargets.h"
#include "editor/format/fontboxes.h"
#include "editor/format/formattingarea.h"
#include "editor/format/themearea.h"
#include "editor/handlers/makerprograms.h"
#include "editor/handlers/toolbarclosequery.h"
#include "editor/handlers/toolbarvisibility.h"
#include "editor/history/historyarea.h"
#include "editor/history/historytabsbar.h"
#include "editor/imports/importsarea.h"
#include "editor/insert/insertarea.h"
#include "editor/insert/insertcontentmenus.h"
#include "editor/links/hyperlinklistarea.h"
#include "editor/links/hyperlinksarea.h"
#include "editor/links/linkfollower.h"
#include "editor/marks/anchorsarea.h"
#include "editor/marks/bookmarksarea.h"
#include "editor/marks/flagmenu.h"
#include "editor/marks/itemmarksarea.h"
#include "editor/modes/editormode.h"
#include "editor/modes/templatesarea.h"
#include "editor/note/noteclicks.h"
#include "editor/note/notecommands.h"
#include "editor/note/notepage.h"
#include "editor/note/notepaste.h"
#include "editor/note/noteruler.h"
#include "editor/note/notetyping.h"
#include "editor/note/pageobjectwiring.h"
#include "editor/note/popupeditorfocus.h"
#include "editor/outline/outlineactions.h"
#include "editor/outline/outlineadding.h"
#include "editor/outline/outlinebackground.h"
#include "editor/outline/outlinebackgroundcommands.h"
#include "editor/outline/outlinecolumnsmenu.h"
#include "editor/outline/outlineediting.h"
#include "editor/outline/outlinefont.h"
#include "editor/outline/outlinelookarea.h"
#include "editor/outline/outlinelookcommands.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinesorting.h"
#include "editor/outline/outlinetransfer.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/pages/itemheader.h"
#include "editor/pages/itemkindpage.h"
#include "editor/pages/pagesarea.h"
#include "editor/paint/paintarea.h"
#include "editor/paint/paintingpage.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/search/quicksearcharea.h"
#include "editor/search/searcharea.h"
#include "editor/spelling/spellchecker.h"
#include "editor/spelling/spellingarea.h"
#include "editor/styles/stylesarea.h"
#include "editor/styles/stylespanel.h"
#include "editor/table/tablearea.h"
#include "editor/tools/macroarea.h"
#include "editor/tools/toolsarea.h"
#include "editor/transform/transformarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/actionupdater.h"
#include "editor/window/chromearea.h"
#include "editor/window/docklayer.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/filearea.h"
#include "editor/window/headercolumns.h"
#include "editor/window/helparea.h"
#include "editor/window/hostpanel.h"
#include "editor/window/layoutcommands.h"
#include "editor/window/menulayout.h"
#include "editor/window/passwordcommands.h"
#include "editor/window/passwordpanel.h"
#include "editor/window/progresswindow.h"
#include "editor/window/recentfilerows.h"
#include "editor/window/recentlistmenu.h"
#include "editor/window/screenupdate.h"
#include "editor/window/settingsarea.h"
#include "editor/window/splitterstate.h"
#include "editor/window/toolbuttonarrowcommand.h"
#include "editor/window/toolbuttondropdown.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowlayout.h"
#include "editor/window/windowmenuarea.h"
#include "editor/window/windowprompts.h"
#include "editor/window/windowsettings.h"
#include "editor/window/workingplace.h"
#include "pagecontent/balloon/balloon.h"
#include "pagecontent/board/mindscapemodel.h"
#include "pagecontent/board/outlinecardimages.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/color.h"
#include "platform/graphics/color32.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "platform/programfolder/programfolder.h"
#include "platform/registry/registry.h"
#include "platform/richtext/richviewedit.h"
#include "ui/namedicons.h"
#include "ui/outlineicons.h"
#include "ui/tabstripcolors.h"
#include "ui/textcolorbar.h"
#include "ui/themedforms.h"
#include "ui/themedpalette.h"
#include "ui/tooltipswitch.h"
#include "ui/windowmagnet.h"
#include "ui/zarnedit.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The size applies until a saved layout replaces it: the constructor resizes to it,
// captureWindowSettings() then records the resulting frame, and a layout loaded at the first show
// may change it again. A window without a layout file keeps this size.
constexpr QSize StartSize(1000, 700);
// The navigator's width in a new window: the page keeps the rest, room for the item header's fields on one line each.
constexpr int NavigatorStartWidth = 300;
// The least height of the page area (a few lines of a note).
constexpr int PageAreaMinimumHeight = 40;
// The picture the status bar shows beside a hint that began with "#" (picture 268 of the small command pictures).
const QString HintPictureNumber = QStringLiteral("0268");

// Shows a property panel the settings open by themselves (an item or a page object shown or clicked): only while
// it sits among the tool tabs and is hidden. The keys stay where the user had them, and its tab is not taken for
// the one the user chose last: back in a data file, the tools show the user's page again.
void showHiddenPanel(TDockLayer &docks, const char *name)
{
    // The lookup gives null for a name without a panel. That case, a panel outside the tools host
    // and a panel already shown all end here with nothing changed, so the callers may ask at every
    // click or item change without testing anything first.
    TDockPanel *panel = docks.panel(QString::fromLatin1(name));
    if (!panel || !docks.tools().contains(panel) || docks.isPanelShown(*panel))
        return;
    // The rollback puts back the flag's former value when the function returns, rather than plain
    // false. A call made while WMDeferredStart() holds the flag up therefore leaves it up for the
    // rest of that start.
    const QScopedValueRollback notRemembered(docks.ToolTabChangesNotRemembered, true);
    docks.ShowDockPanel(panel->caption(), *panel, true);
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// Each owned fallback has to be declared before the pointer that reads it (m_ownLexicon before
// m_lexicon, m_ownPrompts before m_prompts), m_icons before the model, and m_lifecycle before the
// password, look and background objects that take it or its document. With a controller the
// lexicon is shared; without one the window makes its own.
TMainEditor::TMainEditor(const TEditorSettings &settings, TEditorPrompts *prompts, TAppController *controller)
    : TWinMagnetForm(nullptr)
    , m_settings(settings)
    , m_settingsTaken(settings)
    , m_controller(controller)
    , m_ownLexicon(controller ? nullptr : std::make_unique<TWordLexicon>())
    , m_lexicon(controller ? &controller->lexicon() : m_ownLexicon.get())
    , m_ownPrompts(prompts ? nullptr : std::make_unique<TWindowPrompts>(this))
    , m_prompts(prompts ? prompts : m_ownPrompts.get())
    , m_icons(std::make_unique<TOutlineIcons>())
    , m_model(new TOutlineModel(*m_icons, this))
    , m_lifecycle(new TDocumentLifecycle(*this, *m_prompts, m_settings, *m_icons, this))
    , m_passwords(std::make_unique<TPasswordCommands>(*m_lifecycle, *m_prompts, m_settings))
    , m_look(std::make_unique<TOutlineLookCommands>(*m_lifecycle, *m_prompts, m_settings))
    , m_actions(std::make_unique<TActionRegistry>(*this))
    , m_background(std::make_unique<TOutlineBackground>(m_lifecycle->document()))
{
    setObjectName(QStringLiteral("MainEditor"));
    // The working place is asked which widget the commands apply to. Nearly all the callbacks
    // below reach it through m_place, so it is made before any area.
    m_place = new TWorkingPlace(*this);
    registerProgramPictures();
    // Prompts that also run the frame's dialogs (a test's script) take those too.
    m_chromePrompts = dynamic_cast<TChromePrompts *>(m_prompts);
    // The caller's prompts serve a second interface when they implement it. Otherwise the window
    // makes a TWindowPrompts of its own, so m_chromePrompts is not null from here on and the areas
    // can take it by reference. createExportArea() solves the export dialogs the same way.
    if (!m_chromePrompts) {
        m_ownChromePrompts = std::make_unique<TWindowPrompts>(this);
        m_chromePrompts = m_ownChromePrompts.get();
    }
    // programSettings() dereferences this object when there is no controller, so it has to exist
    // before createAreas(), where several areas ask for the settings while they are being built.
    if (!m_controller)
        m_ownProgramSettings = std::make_unique<TProgramSettings>();
    m_model->setShowItemNumbers(m_settings.ShowOutlineItemNumber);
    // The new document gets the default outline font before the model is attached and before
    // applyOutlineFont() reads the font from the document. A document loaded later brings its own
    // record, which showDocument() applies.
    m_lifecycle->document().outlineFont = m_settings.DefTreeFont;
    m_model->resetDocument(&m_lifecycle->document());
    m_tree = new TOutlineTreeView(*m_model, *m_icons);
    m_tree->setObjectName(QStringLiteral("vst"));
    m_tree->setBackground(m_background.get());
    // The pages come before the layout below, which places m_header and m_pages, and before the
    // areas, which take the note editor, the board and the drawing editor by reference.
    createPages();
    auto *pageArea = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    m_historyTabsBar = new THistoryTabsBar(pageArea);
    m_historyTabs = &m_historyTabsBar->strip();
    pageLayout->addWidget(m_historyTabsBar);
    pageLayout->addWidget(m_header);
    // The stretch of 1 gives all spare height to the pages, while the tabs bar and the item header
    // keep the height they need. placeHistoryTabs() later moves the tabs bar within this same
    // layout.
    pageLayout->addWidget(m_pages, 1);
    // The page area is a frame of its own, so that the colour bar docks at its top or bottom.
    auto *pageFrame = new QMainWindow(this);
    pageFrame->setObjectName(QStringLiteral("PanelPageFrame"));
    // A QMainWindow becomes a window of its own even with a parent. The Qt::Widget flag makes it
    // an ordinary child, so that it can be the central widget and still offer tool bar areas.
    pageFrame->setWindowFlags(Qt::Widget);
    pageFrame->setCentralWidget(pageArea);
    m_colorBarDock = new QToolBar(QStringLiteral("Text Color Bar"), pageFrame);
    m_colorBarDock->setObjectName(QStringLiteral("twNoteTextColors"));
    m_colorBarDock->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_colorBarDock->setFloatable(false);
    // The bar always shows: no menu offers to hide it, and no layout hides it.
    m_colorBarDock->toggleViewAction()->setVisible(false);
    pageFrame->addToolBar(Qt::BottomToolBarArea, m_colorBarDock);
    m_colorBar = new TTextColorBar(m_colorBarDock);
    m_colorBar->setObjectName(QStringLiteral("TextColorBar"));
    m_colorBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // After a colour is picked the keys go back to the note, provided a note is shown and its
    // content is open. While the password panel covers the page the editor is hidden and is left
    // alone.
    m_colorBar->restoreEditorFocus = [this] {
        if (m_shownItemKind == ItemKind::Note && !unlockPanelShown())
            m_notePage->rve()->setFocus();
    };
    m_colorBarDock->addWidget(m_colorBar);
    setCentralWidget(pageFrame);

    m_hintPicture = new QLabel(this);
    m_hintPicture->setObjectName(QStringLiteral("HintPicture"));
    m_hintPicture->setPixmap(commandIcon(HintPictureNumber).pixmap(16, 16));
    m_hintPicture->hide();
    m_hintLabel = new QLabel(this);
    m_fileStatusLabel = new QLabel(this);
    statusBar()->addWidget(m_hintPicture);
    statusBar()->addWidget(m_hintLabel, 1);
    statusBar()->addPermanentWidget(m_fileStatusLabel);

    m_tray = new TEditorTrayIcon(this);
    // The tray object exists in any case, since its menu and its signals are connected below. Just
    // the icon depends on the setting; settingsApplied() adds or removes it when the setting
    // changes.
    if (m_settings.MinimiseToTray)
        m_tray->AddTrayIcon();
    connect(m_tray, &TEditorTrayIcon::restoreRequested, this, &TMainEditor::restoreFromTray);
    connect(m_tray, &TEditorTrayIcon::minimizeRequested, this, &TMainEditor::qbaMinimizeExecute);
    connect(m_lifecycle, &TDocumentLifecycle::captionChanged, m_tray, &TEditorTrayIcon::UpdateTrayTip);
    m_tray->UpdateTrayTip(m_lifecycle->caption());
    // The order of these steps matters. createAreas() registers the actions and the panels and
    // makes the docks and the frame; createFrame() builds menus, tool bars and panels from them
    // and makes the updater; the tray menu takes its actions from the registry, and
    // connectUpdates() needs the docks and the updater.
    createAreas();
    createFrame();
    createTrayMenu();
    connectTree();
    connectUpdates();
    connect(m_lifecycle, &TDocumentLifecycle::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_lifecycle, &TDocumentLifecycle::modifiedChanged, this, [this] { updateStatus(); });
    connect(m_lifecycle, &TDocumentLifecycle::fileStatusChanged, this, [this] { updateStatus(); });
    connect(m_notePage, &TNotePage::contentChanged, this, &TMainEditor::markModified);
    connect(&m_notePage->typing(), &TNoteTyping::outlineFocusRequested, m_tree, [this] { m_tree->setFocus(); });
    connect(&m_notePage->typing(), &TNoteTyping::bubbleHintsCountChanged, this, &TMainEditor::storeSettingsChanges);
    connect(m_header, &TItemHeader::edited, this, &TMainEditor::markModified);
    connect(m_passwordPanel, &TPasswordPanel::unlockRequested, this, &TMainEditor::SpTBXButton5Click);
    connect(m_passwordPanel, &TPasswordPanel::outlineFocusRequested, m_tree, [this] { m_tree->setFocus(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainEditor::sessionEnding);
    resize(StartSize);
    resizeDocks({ &m_docks->navigator() }, { NavigatorStartWidth }, Qt::Horizontal);
    takeSnapSettings();
    // The values are captured from the controls first, so that a field without a stored value
    // keeps what the controls start with. The load then overwrites what the registry holds, and
    // the apply step hands all of it back to the controls. Without a controller the load does
    // nothing and the apply step returns the same values.
    captureWindowSettings();
    LoadWindowSettings();
    applyWindowSettings();
    setWindowTitle(m_lifecycle->caption());
    applyOutlineFont();
    applyViewOptions();
    // A ToolIconMode of 1 chooses tool bar set 1 and any other number set 0, so an unexpected
    // stored number still gives a valid set. createChromeAreas() reads the setting with the same
    // rule.
    m_chrome->chooseToolBarSet(TToolBarSet(m_settings.ToolIconMode == 1 ? 1 : 0));
    updateStatus();
}

TMainEditor::~TMainEditor()
{
    // This flag goes up before anything is taken apart. StoreCurrentItem() then returns without
    // writing, the updater's condition turns false, and editorWindows() and the search for another
    // outline leave this window out.
    m_destroying = true;
    m_lifecycle->SetAutosaveTimer(false);
    m_busy = true; // the outline empties without storing or showing
    // The model lets go of the document while both still exist. The model and the lifecycle are
    // children of the window, so Qt deletes them after this body and after the window's own
    // members are gone.
    m_model->resetDocument(nullptr);
}

void TMainEditor::createAreas()
{
    // Several areas are built from parts of earlier ones: the view drops take the commands of the
    // board, drawing and painting areas, the quick search takes the texts of the search area, and
    // the phrase editor is handed to the spelling area once both exist. Callbacks that refer to
    // later objects work because they look the object up when they run, not here.
    createFileArea();
    createExportArea();
    // This area has the window as its Qt parent, while others are held by unique_ptr. m_areas
    // stores plain pointers and owns neither sort, so an area added to it needs one of those two
    // owners.
    m_noteCommands = new TNoteCommands(
        this, *m_notePage, *m_prompts, [this] { return ActiveRichEditor(); }, m_settings,
        [this] { storeSettingsChanges(); });
    m_areas.push_back(m_noteCommands);
    createOutlineAreas();
    m_windowMenuArea = std::make_unique<TWindowMenuArea>(TWindowMenuContext {
        [this] { qbaCreateNewEditorExecute(); },
        [this] { qbaCloseAllOtherWindowsExecute(); },
        [this] { qbaShowAllEditorsExecute(); },
        [this] { qbaMinimizeAllEditorsExecute(); },
        [this](QSize size) { setSizeAtDesktopCorner(size); },
    });
    m_areas.push_back(m_windowMenuArea.get());
    m_pagesArea = std::make_unique<TPagesArea>(*m_header, *m_historyTabs);
    m_areas.push_back(m_pagesArea.get());
    createThemeArea();
    // The drawing's "Align Text" menu holds the paragraph alignment commands of the formatting area.
    createFormattingArea();
    createDrawingArea();
    createStylesArea();
    createBoardArea();
    createPaintArea();
    createViewDrops();
    createChromeAreas();
    createSettingsArea();
    createToolAreas();
    createImportsArea();
    createHyperlinksArea();
    createInsertArea();
    createTableArea();
    createTransformArea();
    createSpellingArea();
    createTemplatesArea();
    createFilesAreas();
    // The header asks for the note's text when it makes comments by itself. The empty optional
    // stands for "no open note", which differs from an empty string, the text of an open note with
    // nothing in it.
    m_header->setAutoCommentsSource([this]() -> std::optional<QString> {
        if (m_shownItemKind != ItemKind::Note || unlockPanelShown())
            return std::nullopt;
        return m_notePage->document().plainText();
    });
    createSearchArea();
    createHistoryArea();
    createMarksAreas();
    m_spellingArea->watchPhraseEditor(m_phrasesArea->panel().editor());
    createInsertContentMenus();
    // Registration waits until all areas exist and follows the order of m_areas. createFrame()
    // looks the actions up by name and builds the docks from m_panels, so an area that joins
    // m_areas after this loop would have neither commands nor panels.
    for (TEditorArea *area : m_areas) {
        area->registerActions(*m_actions);
        area->registerPanels(m_panels);
    }
}

void TMainEditor::createFileArea()
{
    // The contexts are filled by position, so the entries have to follow the order of the
    // structure's fields. The last two here have the same signature: exchanged, they would still
    // compile, and "open" and "open in a new window" would trade places.
    m_fileArea = std::make_unique<TFileArea>(TFileContext {
        *m_lifecycle,
        *m_passwords,
        *m_prompts,
        [this]() -> TRecentList & { return recentList(); },
        [this] { recentFilesChanged(); },
        [this] { return focusedNode(); },
        [this](TOutlineNode *node) { StoreCurrentItem(node); },
        [this](TOutlineNode *node) { m_model->nodeChanged(node); },
        [this] { qbaMinimizeExecute(); },
        [this] { qbaExitExecute(); },
        [this](const QString &fileName) { openRecentFile(fileName); },
        [this](const QString &fileName) { openRecentFileInNewWindow(fileName); },
    });
    m_areas.push_back(m_fileArea.get());
}

void TMainEditor::createExportArea()
{
    // Prompts that also implement the export dialogs are used for both. Otherwise the window keeps
    // its own object in m_ownExportPrompts, which has to live as long as the area that holds a
    // reference to it.
    auto *dialogs = dynamic_cast<TExportPrompts *>(m_prompts);
    if (!dialogs) {
        m_ownExportPrompts = std::make_unique<TWindowPrompts>(this);
        dialogs = m_ownExportPrompts.get();
    }
    m_exportArea = std::make_unique<TExportArea>(TExportContext {
        *m_lifecycle,
        *m_prompts,
        *dialogs,
        programSettings(),
        [this] { return focusedNode(); },
        [this] { return selectedNodes(); },
        [this] { StoreCurrentItem(nullptr); },
        [this](int imageIndex) { return m_icons->treeImage(imageIndex); },
        [this] { return m_background->pictureShown(); },
        [this]() -> AbstractRegistry * {
            // A null registry tells the area that nothing is to be read or stored there. That is
            // the answer without a controller and also when the program was started with the
            // switch against loading settings.
            return m_controller && !m_controller->commandLine().noLoadSettings() ? &m_controller->registry() : nullptr;
        },
        [this]() -> RichViewEdit * { return m_shownItemKind == ItemKind::Note ? m_notePage->rve() : nullptr; },
        m_programFolder.readPath(QStringLiteral("qbreader"))
            .value_or(m_programFolder.shippedRoot() + QStringLiteral("/qbreader")),
        m_programFolder.writePath(QStringLiteral("Data/Publications")).value_or(QString()),
    });
    m_areas.push_back(m_exportArea.get());
}

void TMainEditor::createOutlineAreas()
{
    // The outline's tree, lifecycle, prompts, settings and icons travel together in this context.
    // The imports area gets one filled in the same way, so both act on the same outline.
    const TOutlineContext context { *m_tree, *m_lifecycle, *m_prompts, m_settings, *m_icons, *this };
    m_outlineActions = new TOutlineActions(context, *this);
    m_areas.push_back(m_outlineActions);
    // The background commands are made before the look area, which takes them by reference. A
    // changed background marks the document directly through the lifecycle, so the guards of
    // markModified() do not apply to it.
    m_backgroundCommands = std::make_unique<TOutlineBackgroundCommands>(*m_background, *m_prompts,
        m_settings.LastOpenPicturePath, m_programFolder.readPath(QStringLiteral("Art")).value_or(QString()),
        [this] { m_lifecycle->setIsModified(true); });
    m_lookArea = std::make_unique<TOutlineLookArea>(TOutlineLookContext {
        *m_look,
        *m_backgroundCommands,
        m_viewOptions,
        m_settings,
        [this] { return focusedNode(); },
        [this] { return selectedNodes(); },
        [this] { m_tree->selectAllNodes(); },
        [this] { applyOutlineFont(); },
        [this] { m_model->allNodesChanged(); },
        [this] { applyViewOptions(); },
        [this] { storeSettingsChanges(); },
    });
    m_areas.push_back(m_lookArea.get());
}

void TMainEditor::createChromeAreas()
{
    // Methods called by createAreas() before this one can use m_docks just inside callbacks that
    // run later. Code that may run earlier than this tests the pointer first, as panelFloats() and
    // editorState() do.
    m_docks = new TDockLayer(*this);
    m_frame = new TWindowFrame(*this, *m_actions);
    m_chrome = std::make_unique<TChromeArea>(TChromeContext {
        *m_docks,
        *m_frame,
        [this] { return m_settings.AutoHideToolbars; },
        [this](bool on) {
            // The new value goes into the window's copy of the settings first.
            // storeSettingsChanges() then finds the copy different from what was taken and hands
            // the change on to the controller.
            m_settings.AutoHideToolbars = on;
            storeSettingsChanges();
        },
        [this] { return TToolBarSet(m_settings.ToolIconMode == 1 ? 1 : 0); },
        [this](TToolBarSet set) {
            m_settings.ToolIconMode = int(set);
            storeSettingsChanges();
        },
        *m_chromePrompts,
        [this]() -> AbstractRegistry * {
            // Options that say "no loading" also cover a window without a controller, so the
            // controller is not dereferenced when there is none.
            return windowSettingsOptions().noLoadSettings ? nullptr : &m_controller->registry();
        },
    });
    m_areas.push_back(m_chrome.get());
    // The layout commands see the window through callbacks. A capture or an apply builds a fresh
    // TLayoutBinding from layoutTargets(), so it works on the tool bars and header as they are at
    // that moment. The two flags at the end are evaluated once, here.
    TLayoutContext layoutContext { *m_chromePrompts, m_programFolder,
        [this] { return TLayoutBinding(layoutTargets()).capture(); },
        [this](const TWindowLayout &layout) {
            TLayoutBinding(layoutTargets()).apply(layout, startMaximized(), TLayoutBinding::screenAreas());
        },
        [this] { return m_settings.CurrentLayoutFileName; },
        [this](const QString &name) {
            m_settings.CurrentLayoutFileName = name;
            storeSettingsChanges();
        },
        [this](const QString &name) {
            if (m_controller)
                m_controller->settings().MRULayoutsList.add(name);
        },
        [this] { return m_settings.ShowLayoutChooserAtStartup; },
        [this](bool shown) {
            m_settings.ShowLayoutChooserAtStartup = shown;
            storeSettingsChanges();
        },
        startMaximized(), m_controller && m_controller->settings().StoreVSTColumnsInLayout };
    m_layouts = std::make_unique<TLayoutCommands>(std::move(layoutContext));
    m_areas.push_back(m_layouts.get());
    m_helpArea = std::make_unique<THelpArea>(*m_chromePrompts);
    m_areas.push_back(m_helpArea.get());
    // The outline tree belongs to the window rather than to an area, so its panel is entered here
    // by hand. It comes before the panels of the areas, which the loop at the end of createAreas()
    // adds.
    m_panels.add({ "dpOutline", "Outline", TPanelHost::Navigator, [this] { return m_tree; } });
}

void TMainEditor::createThemeArea()
{
    // The colour commands reach whatever the keys are in: selected outline rows, a rich editor, a
    // shape, a painting or a board card. m_boardFormat is made later, in createBoardArea(), so a
    // callback fetches the pointer when a colour is applied instead of copying the null it still
    // holds here.
    m_colorTargets = std::make_unique<TColorTargets>(TColorTargetsContext {
        *m_tree,
        [this] { return selectedNodes(); },
        [this] { return ActiveRichEditor(); },
        [this](TOutlineNode *node) { m_model->nodeChanged(node); },
        [this] { m_lifecycle->setIsModified(true); },
        [this] { return CurrentDrawingEditor() && m_drawingArea->shapeProperties().CurrentTextBlock(); },
        [this](TColor color) { m_drawingArea->shapeProperties().colorShapeText(colorToColor32(color)); },
        [this](TColor color) { m_drawingArea->shapeProperties().fillShape(colorToColor32(color)); },
        [this] { return editorState().PaintingAvailable; },
        [this] { return m_shownItemKind == ItemKind::Painting && editorState().PaintingAvailable; },
        [this](TColor color) { m_paintArea->commands().applyPaletteColor(color); },
        [this]() -> TBoardFormatTarget * { return m_boardFormat.get(); },
    });
    TProgramSettings &program = programSettings();
    m_themeArea = std::make_unique<TThemeArea>(TThemeContext {
        program.ThemeColor,
        program.LastItemsTextColor,
        program.LastItemsTextBackColor,
        *m_colorTargets,
        [this] { return m_ready; },
        [this] {
            // With a controller the theme goes to all forms of the program. A window on its own
            // repeats the two steps for itself: first the colour is set, then ApplyTheme() passes
            // it to the parts that do not pick it up alone.
            if (m_controller) {
                m_controller->ApplyThemeToAllForms();
            } else {
                ApplyThemeColor(TColor(programSettings().ThemeColor));
                ApplyTheme();
            }
        },
        [this](TColor current) -> std::optional<TColor> {
            const std::optional<QColor> chosen = m_prompts->chooseColor(colorToQColor(colorToRgb(current)));
            return chosen ? std::optional(qColorToColor(*chosen)) : std::nullopt;
        },
    });
    m_themeArea->connectColorBar(*m_colorBar);
    m_areas.push_back(m_themeArea.get());
}

void TMainEditor::createDrawingArea()
{
    // The drawing area serves a drawing item as well as a drawing inside a note;
    // CurrentDrawingEditor() decides between them at each call. The panel callbacks look
    // "dpShapeProps" up by name when they run, because the docks are made after this area.
    m_drawingArea = std::make_unique<TDrawingArea>(TDrawingContext {
        *m_prompts,
        *m_chromePrompts,
        m_settings,
        m_drawingPage->BlockDraw(),
        [this] { return CurrentDrawingEditor(); },
        // A drawing's change (a shape drawn, a picture dropped, a colour picked on the Draw panel) shows at once in
        // the panel and the commands, also in a document that was changed already.
        [this] {
            markModified();
            m_updater->requestUpdate();
        },
        [this] { m_updater->requestUpdate(); },
        [this] { updateActions(); },
        [this](const QString &link) { return FollowInternalLink(link); },
        [this] { return linkChooserRequest(); },
        [this] { m_tree->setFocus(); },
        [this] { storeSettingsChanges(); },
        [this] { showHiddenPanel(*m_docks, "dpShapeProps"); },
        [this] {
            if (TDockPanel *panel = m_docks->panel(QStringLiteral("dpShapeProps")))
                m_docks->HideDockPanel(panel->caption(), *panel);
        },
        [this] {
            const TDockPanel *panel = m_docks->panel(QStringLiteral("dpShapeProps"));
            return panel && m_docks->isPanelShown(*panel);
        },
        [this] {
            // The properties panel may have been moved by the user to another host or float. The
            // answer is true just while the tools host holds it.
            const TDockPanel *panel = m_docks->panel(QStringLiteral("dpShapeProps"));
            return panel && m_docks->hostOf(*panel) == &m_docks->tools();
        },
        [this]() -> PaintCanvas * {
            TZarnPaint *canvas = CurrentDoodle();
            return canvas ? &canvas->canvas() : nullptr;
        },
        [this]() -> MindscapeModel * {
            // The board counts as shown when its item is shown and no password panel covers it.
            // For any other item the mindscape commands get null and have nothing to work on.
            const bool shown = m_shownItemKind == ItemKind::Notebook && !unlockPanelShown();
            return shown ? &m_boardPage->board() : nullptr;
        },
    });
    m_drawingArea->watchNote(*m_notePage->rve());
    m_areas.push_back(m_drawingArea.get());
}

void TMainEditor::createFormattingArea()
{
    // This area formats outline items, note text, board cards and shape text, so it gets a way to
    // reach each of them. The order of the callbacks follows the structure, and the board target
    // is fetched when asked for, because it does not exist yet.
    m_formattingArea = std::make_unique<TFormattingArea>(TFormattingContext {
        *m_chromePrompts,
        [this] { return m_place->is(*m_tree); },
        [this] { return focusedNode(); },
        [this] { return selectedNodes(); },
        [this](TOutlineNode *node) { m_model->nodeChanged(node); },
        [this]() -> TBoardFormatTarget * { return m_boardFormat.get(); },
        [this] { return ActiveRichEditor(); },
        [this] { return CurrentDrawingEditor(); },
        [this] { return programSettings().DefTreeFontSize; },
        [this](TColor current) { return chooseColor(current); },
        m_controller ? m_controller->CopiedFormat : m_ownCopiedFormat,
        [this] { m_lifecycle->setIsModified(true); },
        [this] { return m_notePage->rve(); },
    });
    m_areas.push_back(m_formattingArea.get());
    // An annotation's pop-up is a window of its own: the formatting keys work while typing there as well.
    connect(&m_notePage->popupFocus(), &TPopupEditorFocus::popupWatched, this,
        [this](TPopupRVE &popup) { m_formattingArea->addCommandsTo(popup, *m_actions); });
}

void TMainEditor::createStylesArea()
{
    // The built-in styles are filled in before the area below receives its style collection. With
    // a controller the collection is the program's, and a change goes through
    // SaveAndApplyTextStyles(); alone, the window just refreshes its own panel.
    if (!m_controller)
        m_ownStyles = BuiltInTextStyles();
    m_stylesArea = std::make_unique<TStylesArea>(TStylesContext {
        *this,
        *m_prompts,
        *m_chromePrompts,
        m_controller ? m_controller->gStyles : m_ownStyles,
        [this] {
            if (m_controller)
                m_controller->SaveAndApplyTextStyles();
            else
                RefreshStylesPanel();
        },
        *m_notePage->rve(),
        [this] { return m_shownItemKind == ItemKind::Note && !unlockPanelShown() ? m_notePage->rve() : nullptr; },
        [this](TColor current) { return chooseColor(current); },
        [this] {
            if (TDockPanel *panel = m_docks->panel(QStringLiteral("dpStyles")))
                m_docks->HideDockPanel(panel->caption(), *panel);
        },
        // The special conversions come with the text transformations.
        [this] { return m_transformArea ? m_transformArea->conversionMenu() : nullptr; },
    });
    m_areas.push_back(m_stylesArea.get());
}

std::optional<TColor> TMainEditor::chooseColor(TColor current) const
{
    // The colour dialog works with QColor and the program with TColor, so the value is converted
    // both ways. An empty optional means that nothing was chosen, and the callers then keep the
    // colour they have.
    const std::optional<QColor> chosen = m_prompts->chooseColor(colorToQColor(colorToRgb(current)));
    return chosen ? std::optional(qColorToColor(*chosen)) : std::nullopt;
}

void TMainEditor::createBoardArea()
{
    // The card pictures are handed to the page before the board area is made. The window owns the
    // object and the page keeps just a pointer, so it has to live as long as the page shows cards.
    m_cardImages = std::make_unique<TOutlineCardImages>(*m_icons);
    m_boardPage->setCardImages(m_cardImages.get());
    TBoardContext context {
        *m_prompts,
        *m_chromePrompts,
        m_boardPage->board(),
        m_boardPage->BoardPictureChanged,
        m_settings.LastOpenPicturePath,
        [this] { m_boardPage->updateView(); },
        [this](QPoint offset) { m_boardPage->scrollTo(offset); },
        [this] {
            // Two marks are set. The page notes that its board differs from the record, and
            // markModified() flags the document. The second can be held back while an item loads
            // or the outline is busy, so it cannot stand in for the first.
            m_boardPage->markChanged();
            markModified();
        },
        boardStoreOptions().findItem,
        [this](int32_t id) { showOnlyItem(id); },
        [this] { m_tree->setFocus(); },
        [this] {
            // The result tells the caller whether the note took the keys. It stays false for any
            // other item and for a note whose editor is hidden, for instance behind the password
            // panel.
            if (m_shownItemKind != ItemKind::Note || !m_notePage->rve()->isVisible())
                return false;
            m_notePage->rve()->setFocus();
            return true;
        },
        [this] {
            if (m_boardPage->isVisible())
                m_boardPage->setFocus();
        },
        [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); },
    };
    m_boardArea = std::make_unique<TBoardArea>(std::move(context), m_boardPage->mm());
    m_areas.push_back(m_boardArea.get());
    // The format target wraps the board commands, so it comes after the board area. Its callback
    // ties it to the focus: with the board shown but the keys in the outline, a colour or font
    // command is not for the cards.
    m_boardFormat = std::make_unique<TBoardCardFormat>(m_boardArea->commands(), m_boardPage->board(), [this] {
        const bool boardShown = m_shownItemKind == ItemKind::Notebook && !unlockPanelShown();
        return boardShown && m_place->isIn(*m_boardPage);
    });
}

// A protected child's card shows its comments and preview only once its password was given.
BoardFillOptions TMainEditor::boardFillOptions() const
{
    // The cards are measured and drawn with the outline's font. The callback answers whether an
    // item's content may appear on its card, which is the opposite of isLocked(), hence the
    // negation.
    return { m_tree->font(), [this](const TOutlineItem &item) { return !m_passwords->isLocked(item); } };
}

BoardStoreOptions TMainEditor::boardStoreOptions() const
{
    return { m_tree->font(),
        [this](int32_t id) -> TOutlineItem * {
            // An id without a node gives null, which the board has to expect for a card whose item
            // was deleted. The pointer leads into the node itself, so it holds just as long as the
            // node stays in the document.
            TOutlineNode *node = m_lifecycle->document().findItemById(id);
            return node ? &node->item : nullptr;
        },
        false };
}

void TMainEditor::createPaintArea()
{
    // A stamp folder found through the program folder's lookup wins. Otherwise the path under the
    // shipped root is used, whether or not it exists, so m_stampFolder is filled either way.
    m_stampFolder = m_programFolder.readPath(QStringLiteral("Art/Stamps"))
                        .value_or(m_programFolder.shippedRoot() + QStringLiteral("/Art/Stamps"));
    TZarnPaint &canvas = m_imagePage->canvas();
    // Loading a painting can raise this signal too. showItemPage() sets m_loadingItem around
    // loadPainting(), and markModified() then ignores it, so that looking at a painting does not
    // mark the document as changed.
    connect(&canvas, &TZarnPaint::paintChanged, this, [this] { markModified(); });
    m_paintArea = std::make_unique<TPaintArea>(TPaintContext {
        *m_prompts,
        *m_chromePrompts,
        [this] { return CurrentDoodle(); },
        canvas,
        [this] { return m_shownItemKind; },
        [this]() -> const TOutlineItem * {
            // What is on the page is stored before the item is handed out, so the painting
            // commands read the record as the user sees it and not as it was when the item was
            // opened.
            StoreCurrentItem(nullptr);
            const TOutlineNode *node = focusedNode();
            return node ? &node->item : nullptr;
        },
        [this] { markModified(); },
        [](TZarnPaint &embedded) { TPageObjectWiring::fitToPainting(embedded); },
        m_stampFolder,
        [this](bool force) { m_chrome->showPanel("dpPaintingProps", force); },
        [this] { m_updater->requestUpdate(); },
    });
    m_paintArea->watchNote(*m_notePage->rve());
    // A click on a painting in a note shows the painting panel when the settings ask for it and it is hidden.
    connect(m_paintArea.get(), &TPaintArea::embeddedCanvasClicked, this, [this] {
        if (programSettings().AutoShowPaintingProps)
            showHiddenPanel(*m_docks, "dpPaintingProps");
    });
    // Closing the panel is left to the docks, which are asked by name when the request comes. A
    // panel that is not found is passed over.
    connect(m_paintArea.get(), &TPaintArea::panelCloseRequested, this, [this] {
        if (TDockPanel *panel = m_docks->panel(QStringLiteral("dpPaintingProps")))
            m_docks->HideDockPanel(panel->caption(), *panel);
    });
    m_areas.push_back(m_paintArea.get());
}

void TMainEditor::createViewDrops()
{
    // The areas for the board, the drawing and the painting are dereferenced right here, not in
    // callbacks, so all three have to exist. createAreas() calls this method after the last of
    // them.
    TViewDropContext context {
        *m_prompts,
        m_boardPage->mm(),
        m_boardArea->commands(),
        m_drawingPage->BlockDraw(),
        m_drawingArea->commands(),
        m_imagePage->canvas(),
        m_paintArea->commands(),
        [this] { return m_shownItemKind == ItemKind::Notebook && m_boardPage->isVisible(); },
        [this] { return m_shownItemKind == ItemKind::Drawing && m_drawingPage->isVisible(); },
        [this] { return m_shownItemKind == ItemKind::Painting && m_imagePage->isVisible(); },
        boardStoreOptions().findItem,
        [this]() -> TOutlineItem * {
            // A file dropped on the board becomes a new note under the shown notebook. The board
            // is stored first, so that its record is up to date when the child is appended; the
            // append is the quiet one, and the notebook stays the shown item. Without a shown
            // notebook the answer is null.
            TOutlineNode *notebook = m_shownNode;
            if (!notebook || m_shownItemKind != ItemKind::Notebook)
                return nullptr;
            StoreCurrentItem(notebook);
            return &m_outlineActions->adding().appendQuietly(*notebook, ItemKind::Note)->item;
        },
        [this] { return boardFillOptions(); },
        [this] {
            // A drop on the board changes the board as well as the document, so the page gets its
            // own mark. For a drawing or a painting the document's mark is enough.
            if (m_shownItemKind == ItemKind::Notebook)
                m_boardPage->markChanged();
            markModified();
        },
    };
    m_viewDrops = new TViewDrops(std::move(context), this);
    // The editor names the files it could not read, and one message lists them on separate lines.
    // Files that were read are not mentioned.
    connect(m_notePage->rve(), &RichViewEdit::droppedFilesNotRead, this, [this](const QStringList &files) {
        m_prompts->showMessage(TMessageKind::Warning,
            QStringLiteral("These files could not be inserted into the note:\n") + files.join(QLatin1Char('\n')));
    });
}

TZarnPaint *TMainEditor::CurrentDoodle() const
{
    // A picture item and a painting item share one page and one canvas. When that page is hidden,
    // as it is behind the password panel, the method falls through to null. A note has no canvas
    // of its own: the painting at its caret counts, and without one the answer is null as well.
    const bool windowCanvas = m_shownItemKind == ItemKind::Painting || m_shownItemKind == ItemKind::Image;
    if (windowCanvas && m_imagePage->isVisible())
        return &m_imagePage->canvas();
    if (m_shownItemKind == ItemKind::Note && !unlockPanelShown())
        return TPaintArea::paintingAtCaret(*m_notePage->rve());
    return nullptr;
}

TBlockEditor *TMainEditor::CurrentDrawingEditor() const
{
    // A drawing item gives its page's editor while the page is visible; a note gives the drawing
    // at its caret, if there is one. Because the result follows the caret, callers ask again for
    // every command and do not keep the pointer.
    if (m_shownItemKind == ItemKind::Drawing && m_drawingPage->isVisible())
        return &m_drawingPage->BlockDraw();
    if (m_shownItemKind == ItemKind::Note)
        return TDrawingArea::drawingAtCaret(*m_notePage->rve());
    return nullptr;
}

void TMainEditor::createSearchArea()
{
    // Both searches begin here. The shown item is stored first, so text typed a moment ago is
    // found too, and the snapshot is then made from the root of the document.
    const auto snapshot = [this] {
        StoreCurrentItem(nullptr);
        return TSearchSnapshot(m_lifecycle->document().root());
    };
    const auto rememberedItemPassword = [this] { return m_lifecycle->RememberedItemPassword; };
    const auto showItem = [this](int32_t id) { return showOnlyItem(id); };
    const auto noteEditor
        = [this]() -> QTextEdit * { return m_shownItemKind == ItemKind::Note ? m_notePage->rve() : nullptr; };
    m_searchArea = std::make_unique<TSearchArea>(TSearchContext {
        *m_prompts,
        programSettings().MRUSearchTerms,
        programSettings().AutoExpandSearchResults,
        programSettings().AutoExpandHeaderOnSearch,
        [this] { storeSettingsChanges(); },
        snapshot,
        rememberedItemPassword,
        showItem,
        [this](const std::vector<int32_t> &ids) {
            // The found items are added to the selection one by one, and an id whose node is gone
            // is skipped. Selecting does not move the current row, so the shown item stays;
            // focusNode() would switch the page for each result.
            for (int32_t id : ids)
                if (TOutlineNode *node = m_lifecycle->document().findItemById(id))
                    m_tree->selectionModel()->select(
                        m_model->indexOf(node), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        },
        noteEditor,
        [this](TSearchField field) -> QWidget * {
            // A hit in one of the three header fields maps to the field's widget. For any other
            // search field the answer is null, as there is no header box to mark.
            switch (field) {
            case TSearchField::Author:
                return m_header->edAuthor;
            case TSearchField::Comments:
                return m_header->edComments;
            case TSearchField::Keywords:
                return m_header->edKeywords;
            default:
                return nullptr;
            }
        },
        [this] {
            // The header knows just a toggle, so the state is tested first: without the test, an
            // open header would be closed by a search that wants it open.
            if (m_header->collapsed())
                m_header->toggleHeight();
        },
        *m_chromePrompts,
        [this] { return linkChooserRequest(); },
        [this] {
            if (m_controller)
                m_controller->setCurrentMainEditor(this);
        },
    });
    // The quick search shares the list of recent terms with the advanced search and is given its
    // texts, so m_searchArea has to be made first. The snapshot and the item display are the same
    // callbacks in both.
    m_quickSearchArea = std::make_unique<TQuickSearchArea>(TQuickSearchContext {
        *m_prompts,
        programSettings().MRUSearchTerms,
        m_searchArea->texts(),
        snapshot,
        rememberedItemPassword,
        [this] { return focusedItemId(); },
        showItem,
        noteEditor,
        [this](const QString &term) { setSearchTerm(term); },
        [this]() -> std::optional<QString> {
            // The quick search offers the text style focused in the styles panel. The empty
            // optional covers both a window without that area yet and a panel in which no row is
            // focused.
            if (!m_stylesArea)
                return std::nullopt;
            const std::optional<TStyleRow> row = m_stylesArea->focusedStyleRow();
            return row ? std::optional<QString>(row->caption) : std::nullopt;
        },
        [this] {
            if (m_stylesArea)
                m_stylesArea->qbaStyleUseStyleExecute();
        },
    });
    connect(m_searchArea.get(), &TSearchArea::searchCleared, m_quickSearchArea.get(), &TQuickSearchArea::clearLastTerm);
    m_searchArea->panel().setItemPictures([this](int imageIndex) { return m_icons->treeIcon(imageIndex); });
    m_areas.push_back(m_searchArea.get());
    m_areas.push_back(m_quickSearchArea.get());
}

// The note and phrase editors' menus that insert phrases and other notes' content.
void TMainEditor::createInsertContentMenus()
{
    m_insertContentMenus = std::make_unique<TInsertContentMenus>(TInsertContentContext {
        [this]() -> const TOutlineNode & {
            // The outline is offered with the shown item stored, so content taken from the item on
            // the page is what the user sees there.
            StoreCurrentItem(nullptr);
            return m_lifecycle->document().root();
        },
        [this] {
            // The search for a second editor window runs from the end of Qt's list and takes the
            // first one that is neither this window nor being destroyed. With no such window an
            // empty TOtherOutline is returned.
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
                auto *other = dynamic_cast<TMainEditor *>(*window);
                if (other && other != this && !other->m_destroying)
                    return TOtherOutline { other, &other->m_lifecycle->document().root() };
            }
            return TOtherOutline {};
        },
        [this] { return m_phrasesArea->panel().phrases(); },
        [this](int imageIndex) { return m_icons->treeIcon(imageIndex); },
        [] { return QApplication::keyboardModifiers().testFlag(Qt::ControlModifier); },
        [this] { return ActiveRichEditor(); },
        [this] { return m_shownItemKind == ItemKind::Drawing && m_drawingPage->isVisible(); },
    });
    // These menus are not in m_areas, so the loop in createAreas() does not register their
    // actions. That happens here, before createFrame() fills menus from the registry.
    m_insertContentMenus->registerActions(*m_actions);
    m_spellingArea->addNoteMenuEntries([this](QMenu &menu) { m_insertContentMenus->addTo(menu, *m_notePage->rve()); });
    m_insertContentMenus->watch(m_phrasesArea->panel().editor());
    m_insertContentMenus->addPhraseKeys(*m_notePage->rve());
}

void TMainEditor::createHistoryArea()
{
    m_historyArea = std::make_unique<THistoryArea>(THistoryContext {
        [this](int32_t id) { return showOnlyItem(id); },
        [this](int32_t id) { return m_lifecycle->document().findItemById(id) != nullptr; },
        programSettings().ShowFullPathInItemHistory,
        [this] { storeSettingsChanges(); },
        [this] { m_updater->requestUpdate(); },
        [this](int32_t id) -> const TOutlineItem * {
            const TOutlineNode *node = m_lifecycle->document().findItemById(id);
            return node ? &node->item : nullptr;
        },
        [this](int32_t id) {
            // The path is built from the item upwards, each text put in front of the ones found so
            // far. The root has no parent and ends the loop, so it is left out: for an item B
            // under A under the root, the list becomes A, B. An unknown id gives an empty list.
            QStringList texts;
            for (TOutlineNode *node = m_lifecycle->document().findItemById(id); node && node->parent();
                 node = node->parent())
                texts.prepend(m_model->data(m_model->indexOf(node)).toString());
            return texts;
        },
        [this](int32_t imageIndex) { return m_icons->treeIcon(imageIndex); },
    });
    // The tabs are attached to a history area that already exists, and they use the strip made in
    // the constructor. Their position is a member of the window, which a loaded layout can set as
    // well; placeHistoryTabs() carries it out.
    m_historyArea->attachTabs(THistoryTabsContext {
        *m_historyTabs,
        *m_prompts,
        programSettings(),
        [this] { return m_lifecycle->OpenFilename(); },
        [this](int32_t id) -> const TOutlineItem * {
            const TOutlineNode *node = m_lifecycle->document().findItemById(id);
            return node ? &node->item : nullptr;
        },
        [this] { return m_lifecycle->askSaveQuestion(); },
        [this](const QString &fileName) { return openFromHistoryTab(fileName); },
        m_historyTabsPosition,
        [this] { placeHistoryTabs(); },
    });
    // A removed row may be an item in the history, and changed data may be its name or icon. Both
    // lead to the same refresh, in which the history can look each id up again.
    const auto itemsChanged = [this] { m_historyArea->itemsChanged(); };
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, itemsChanged);
    // After "Save As" the tabs that point to the old file name are moved to the new one. Otherwise
    // a click on such a tab would open the former file in place of the shown document.
    connect(m_lifecycle, &TDocumentLifecycle::savedUnderNewName, this,
        [this](const QString &oldFileName, const QString &newFileName) {
            m_historyArea->RetargetHistoryTabs(oldFileName, newFileName);
        });
    m_historyTabsBar->fillMenu = [this](QMenu &menu) { m_historyArea->fillTabsMenu(menu); };
    m_areas.push_back(m_historyArea.get());
}

void TMainEditor::createMarksAreas()
{
    // This builds a test for one panel that can be asked later. The name is kept as a bare
    // pointer, so it has to be a string literal or something that lives as long as the window. The
    // docks are looked up when the test runs.
    const auto panelShown = [this](const char *name) {
        return [this, name] {
            const TDockPanel *panel = m_docks ? m_docks->panel(QString::fromLatin1(name)) : nullptr;
            return panel && m_docks->isPanelShown(*panel);
        };
    };
    const auto focusedItem = [this]() -> const TOutlineItem * {
        const TOutlineNode *node = focusedNode();
        return node ? &node->item : nullptr;
    };
    // A bookmark remembers an item and a place in it, and the place is the value of the note's
    // vertical scroll bar. One callback reads that value and another sets it again after the item
    // was shown, so the item has to be shown first.
    m_bookmarksArea
        = new TBookmarksArea(TBookmarksContext {
                                 *m_prompts,
                                 programSettings().UseFirstLineTextOnAddBookmark,
                                 [this] { storeSettingsChanges(); },
                                 focusedItem,
                                 [this] { return m_notePage->rve()->verticalScrollBar()->value(); },
                                 [this] { return ShownParagraphsText(*m_notePage->rve()); },
                                 [this] { m_tree->clearSelection(); },
                                 [this](int32_t id) { return showOnlyItem(id); },
                                 [this](int position) { m_notePage->rve()->verticalScrollBar()->setValue(position); },
                                 [this] { markModified(); },
                                 panelShown("dpBookmarks"),
                             },
            this);
    // The area gets a pointer to the list inside the document. showDocument() passes the pointer
    // again after another document was loaded, together with the other parts that follow the
    // document.
    m_bookmarksArea->setBookmarks(&m_lifecycle->document().bookmarks);
    connect(m_bookmarksArea, &TBookmarksArea::stateChanged, this, [this] { m_updater->requestUpdate(); });
    m_areas.push_back(m_bookmarksArea);
    m_anchorsArea = new TAnchorsArea(TAnchorsContext {
                                         *m_prompts,
                                         [this]() -> std::optional<TNoteAnchors> {
                                             // Anchors exist for an open note. For other items and
                                             // for a locked note the empty optional is given,
                                             // which differs from a note that simply has no
                                             // anchors.
                                             if (m_shownItemKind != ItemKind::Note || unlockPanelShown())
                                                 return std::nullopt;
                                             return m_notePage->anchors();
                                         },
                                         [this](const QString &name) {
                                             m_notePage->GoToAnchor(name);
                                             m_notePage->rve()->setFocus();
                                         },
                                         [this] { m_notePage->rve()->viewport()->update(); },
                                         [this] { markModified(); },
                                         panelShown("dpAnchors"),
                                     },
        this);
    connect(m_anchorsArea, &TAnchorsArea::stateChanged, this, [this] { m_updater->requestUpdate(); });
    // The note commands can change anchors without the anchors panel having a part in it. The
    // document is marked and the list is read again from the note.
    connect(m_noteCommands, &TNoteCommands::anchorsChanged, m_anchorsArea, [this] {
        markModified();
        m_anchorsArea->RefreshAnchors();
    });
    m_areas.push_back(m_anchorsArea);
    m_phrasesArea = new TPhrasesArea(
        TPhrasesContext {
            *m_prompts,
            m_programFolder,
            [this](int index) { return m_icons->treeImage(index); },
            [this]() -> RichViewEdit * {
                return m_shownItemKind == ItemKind::Note && !unlockPanelShown() ? m_notePage->rve() : nullptr;
            },
            [this] { return panelFloats("dpCommonPhrases"); },
        },
        this);
    m_areas.push_back(m_phrasesArea);
    createItemMarksArea();
}

// Flag markers and item icons; a click on a flag picture pops up the flag menu for that item.
void TMainEditor::createItemMarksArea()
{
    m_itemMarksArea = new TItemMarksArea(
        TItemMarksContext {
            *m_prompts,
            *m_chromePrompts,
            *m_icons,
            m_programFolder,
            m_settings.LastOpenPicturePath,
            [this]() -> std::vector<TvFlags> & { return m_lifecycle->document().FlagMarkers; },
            [this] { return focusedNode(); },
            [this] { return selectedNodes(); },
            [this](int32_t id) { return m_lifecycle->document().findItemById(id); },
            [this](TOutlineNode *node) { m_model->nodeChanged(node); },
            [this] { m_model->allNodesChanged(); },
            [this] { markModified(); },
            [this](int number) { return MakeDefaultItemName(ItemKind::LibraryFolder, number, programSettings()); },
            [this]() -> AbstractRegistry * {
                return m_controller && !m_controller->commandLine().noLoadSettings() ? &m_controller->registry()
                                                                                     : nullptr;
            },
        },
        this);
    m_flagMenu = &m_itemMarksArea->flagMenu();
    connect(m_tree, &TOutlineTreeView::mouseReleased, m_itemMarksArea, &TItemMarksArea::vstMouseUp);
    // Qt calls the handlers of a signal in the order they were connected, and this one is
    // connected before those of connectTree(). When it runs, the page still shows the former item
    // and m_shownNode still names it; the focused node is asked for instead.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, m_itemMarksArea,
        [this] { m_itemMarksArea->focusChanged(focusedNode()); });
    m_areas.push_back(m_itemMarksArea);
}

// A document tab of another file opens it in place of the shown one; a failed open keeps what is shown.
bool TMainEditor::openFromHistoryTab(const QString &fileName)
{
    // No question about unsaved changes is asked here. The tabs get askSaveQuestion() as a
    // callback of its own in createHistoryArea() and call this method separately to open the file.
    if (!m_lifecycle->OpenFile(fileName)) {
        // The window no longer stands for the file it showed: a save asks for a name.
        m_lifecycle->setOpenFilename(DocumentNames::UntitledDataFile);
        m_lifecycle->setIsModified(false);
        return false;
    }
    // The name is set before the recent list is refreshed, because RefreshRecentFiles() builds its
    // rows from the list together with the open file's name. The modified flag is cleared last,
    // when the steps that could have set it are over.
    m_lifecycle->setOpenFilename(fileName);
    recentList().add(fileName);
    recentFilesChanged();
    m_lifecycle->setIsModified(false);
    return true;
}

// "HistoryTabs.Position": 1 puts the document tabs above the page, 0 below it; other values leave them.
void TMainEditor::placeHistoryTabs()
{
    // The parent is the page area of the constructor and its layout the vertical box there.
    // Anything else gives null from the cast and leaves the tabs where they are, as a position
    // other than 0 or 1 does.
    auto *layout = qobject_cast<QBoxLayout *>(m_historyTabsBar->parentWidget()->layout());
    if (!layout || (m_historyTabsPosition != 0 && m_historyTabsPosition != 1))
        return;
    // The bar is taken out before the index is worked out. That leaves the header at 0 and the
    // pages at 1, so position 1 inserts at 0, above the header, and position 0 inserts at 1 + 1 =
    // 2, below the pages.
    layout->removeWidget(m_historyTabsBar);
    layout->insertWidget(m_historyTabsPosition == 1 ? 0 : layout->indexOf(m_pages) + 1, m_historyTabsBar);
}

// Makes the item's node the focused and only selected one, which shows it; false when no node has the id.
bool TMainEditor::showOnlyItem(int32_t id)
{
    // An unknown id returns before the selection is touched, so a failed jump leaves the outline
    // as it was. Otherwise moving the current row sets off the handlers of connectTree(), which
    // store the old item and show the new one.
    TOutlineNode *node = m_lifecycle->document().findItemById(id);
    if (!node)
        return false;
    m_tree->clearSelection();
    m_tree->focusNode(node);
    return true;
}

void TMainEditor::createSettingsArea()
{
    // The settings dialog has to let go of the global hotkey while the user types a new one, and
    // take it again afterwards. These callbacks hide from the dialog whether there is a controller
    // that owns the key.
    TSettingsHotkey hotkey;
    if (m_controller) {
        hotkey.unregisterHotkey = [this] { m_controller->UnregisterGlobalHotkey(); };
        // The key in force once the dialog closes: the one just applied, or the one before on Cancel.
        hotkey.registerHotkey = [this](const TProgramSettings &inForce) -> std::optional<QString> {
            // Just the two hotkey fields are copied into the program's settings here, so the key
            // can be registered without taking over anything else from the dialog. An empty error
            // text means success and is returned as "no error"; any other text goes to showError.
            m_controller->settings().UseQuillbox_hotkey = inForce.UseQuillbox_hotkey;
            m_controller->settings().Quillbox_hotkeytext = inForce.Quillbox_hotkeytext;
            m_controller->RegisterGlobalHotkey();
            const QString error = m_controller->globalHotkey().lastError();
            return error.isEmpty() ? std::nullopt : std::optional(error);
        };
    } else {
        // Without a controller there is no global key. The stand-alone callbacks do nothing and
        // report success, so the settings area can call them without a test.
        hotkey.unregisterHotkey = [] {};
        hotkey.registerHotkey = [](const TProgramSettings &) { return std::optional<QString>(); };
    }
    hotkey.showError = [this](const QString &message) { m_prompts->showMessage(TMessageKind::Warning, message); };
    m_settingsArea = std::make_unique<TSettingsArea>(TSettingsContext {
        *m_chromePrompts,
        programSettings(),
        m_controller ? m_controller->AskWhereToOpenFile : m_ownAskWhereToOpenFile,
        m_controller ? m_controller->OpenFileInNewWindow : m_ownOpenFileInNewWindow,
        m_controller ? m_controller->AskBeforeDialling : m_ownAskBeforeDialling,
        m_windowSettings.OutlineDefaultPasteMode,
        std::move(hotkey),
        [this] { storeSettingsChanges(); },
        [this](const TProgramSettings &before) { settingsDialogApplied(before); },
    });
    m_areas.push_back(m_settingsArea.get());
}

void TMainEditor::createImportsArea()
{
    m_importsArea = std::make_unique<TImportsArea>(TImportsContext {
        *m_prompts,
        *m_chromePrompts,
        *m_chromePrompts,
        [this] {
            // An import goes into the editor that has the keys, which can be an annotation's
            // pop-up. With the keys elsewhere it goes to the note editor, so this callback does
            // not return null.
            RichViewEdit *active = ActiveRichEditor();
            return active ? active : m_notePage->rve();
        },
        [this] { return m_notePage->rve(); },
        [this]() -> TOutlineAdding & { return m_outlineActions->adding(); },
        [this] { return focusedNode(); },
        [this] { return m_controller ? &m_controller->registry() : nullptr; },
        [this] { return !m_controller || m_controller->commandLine().noLoadSettings(); },
        TOutlineContext { *m_tree, *m_lifecycle, *m_prompts, m_settings, *m_icons, *this },
        [this]() -> TOutlineSorting & { return m_outlineActions->sorting(); },
        [this] { StoreCurrentItem(nullptr); },
        [this]() -> TProgramSettings & { return programSettings(); },
        [this]() -> const CellDefaults & { return m_boardPage->board().Defaults; },
        m_programFolder.overlayRoot(),
    });
    m_areas.push_back(m_importsArea.get());
    // Pasting HTML into a note uses the same importer as the import commands. The note page
    // receives a pointer into m_importsArea, so the area has to exist before this line and has to
    // stay alive while pasting is possible.
    m_notePage->paste().setHtmlImporter(&m_importsArea->htmlImporter());
}

void TMainEditor::createToolAreas()
{
    const QString programFolder = m_programFolder.overlayRoot();
    m_toolsArea = std::make_unique<TToolsArea>(TToolsContext {
        *m_prompts,
        *m_chromePrompts,
        [this]() -> TOutlineDocument & { return m_lifecycle->document(); },
        [this] {
            RichViewEdit *active = ActiveRichEditor();
            return active ? active : m_notePage->rve();
        },
        [this] { return focusedNode(); },
        [this] { return selectedNodes(); },
        [this] { StoreCurrentItem(nullptr); },
        [this] { return OpenFilename(); },
        [this] { return isMinimized(); },
        [this] {
            // Minimising just asks the window system for it. The pending events are worked off
            // before the call returns, so the following step does not start with that request
            // still waiting in the queue.
            showMinimized();
            QCoreApplication::processEvents();
        },
        [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
        [this] { return m_controller ? &m_controller->registry() : nullptr; },
        [this] {
            // The order matters for what reaches the registry: first this window's own changes go
            // into the controller's settings, then the controller writes those, and the window's
            // values are saved last.
            storeSettingsChanges();
            m_controller->SaveSettings();
            SaveWindowSettings();
        },
        [this] {
            // This is the way back: the controller reads its settings and announces them, then the
            // window reads its own values and passes them to the controls. Loading without
            // applyWindowSettings() would leave the controls as they were.
            m_controller->LoadSettings();
            m_controller->SettingsChanged();
            LoadWindowSettings();
            applyWindowSettings();
        },
        [this] { qbaExitExecute(); },
        [this](const QString &address) { m_chromePrompts->openAddress(address); },
        programFolder,
        programFolder + QStringLiteral("/Data"),
        m_chromePrompts,
        [this] { return !m_controller || m_controller->commandLine().noLoadSettings(); },
        [this](const QString &word) { return !m_spellingArea || m_spellingArea->checker().accepts(word); },
        [this] { return IsModified(); },
    });
    m_areas.push_back(m_toolsArea.get());
    m_macroArea = std::make_unique<TMacroArea>(TMacroContext {
        *m_prompts,
        [this] { return m_controller ? &m_controller->macroRecorder() : nullptr; },
        programSettings(),
        [this](int kind) {
            // The macro area is built before the frame and may work in a window without a
            // controller. Both the status panel and the update request are therefore skipped when
            // their object is not there.
            if (m_controller)
                m_controller->ShowStatusPanel(kind);
        },
        programFolder,
        [this] {
            if (m_updater)
                m_updater->requestUpdate();
        },
    });
    m_areas.push_back(m_macroArea.get());
}

void TMainEditor::createHyperlinksArea()
{
    TProgramSettings &program = programSettings();
    // The three objects build on each other: the launcher refers to the prompts, and the link
    // follower holds a plain pointer to the launcher. They are made in that order, and replacing
    // one alone would leave the next with a stale reference.
    m_launcherPrompts = std::make_unique<TMessageBoxHyperlinkPrompts>();
    m_launcher = std::make_unique<THyperlinkLauncher>(program.AskBeforeLaunchingURL,
        m_controller ? m_controller->AskBeforeDialling : m_ownAskBeforeDialling, *m_launcherPrompts);
    m_linkFollower = std::make_unique<TLinkFollower>(TLinkFollowingContext {
        [this] { StoreCurrentItem(nullptr); },
        [this](qint32 id) { return m_lifecycle->document().findItemById(id); },
        [this] { m_tree->clearSelection(); },
        [this](TOutlineNode *node) { m_tree->focusNode(node); },
        [this](const QString &anchor) {
            // A link may lead to an anchor in a protected note. The item is focused all the same,
            // but the jump is left out while the password panel covers the note.
            if (!unlockPanelShown())
                m_notePage->GoToAnchor(anchor);
        },
        [this](const QString &text, const QString &help) { m_prompts->showMessage(TMessageKind::Warning, text, help); },
        m_launcher.get(),
    });
    m_hyperlinksArea = std::make_unique<THyperlinksArea>(TLinksContext {
        *m_chromePrompts,
        [this] { return ActiveRichEditor(); },
        [this] { return openNoteEditor(); },
        [this] { return linkChooserRequest(); },
        [this]() -> TProgramSettings & { return programSettings(); },
        [this] { settingsApplied(programSettings()); },
        [this] { m_lifecycle->setIsModified(true); },
        [this](const QString &link) { FollowInternalLink(link); },
        [this] {
            // The scan for addresses waits for a note that is really shown. It is held back while
            // the window is destroyed, while the outline is being replaced, while the window is
            // minimised and while the note is locked.
            return !m_destroying && !m_busy && !isMinimized() && m_shownItemKind == ItemKind::Note
                && !unlockPanelShown();
        },
        [this](qint32 id) { return m_lifecycle->document().findItemById(id); },
        [this] { m_hyperlinkListArea->noteScanned(); },
    });
    m_hyperlinksArea->watchNote(*m_notePage->rve());
    // This is a second receiver of contentChanged; the constructor connects the same signal to
    // markModified(). The marks that a scan itself sets also arrive here, which is why
    // markModified() asks the area whether it is scanning.
    connect(m_notePage, &TNotePage::contentChanged, this, [this] { m_hyperlinksArea->noteChanged(); });
    m_areas.push_back(m_hyperlinksArea.get());
    m_hyperlinkListArea = std::make_unique<THyperlinkListArea>(THyperlinkListContext {
        [this] { return openNoteEditor(); },
        [this]() -> const drawing::Block * {
            // For a drawing the list starts from the root block, from which the other blocks can
            // be reached. A locked drawing gives null and its links are not listed.
            const bool drawingShown = m_shownItemKind == ItemKind::Drawing && !unlockPanelShown();
            return drawingShown ? m_drawingPage->BlockDraw().Document()->root() : nullptr;
        },
        [this](qint32 id) { return m_lifecycle->document().findItemById(id); },
        [this](int picture) { return m_icons->treeImage(picture); },
        [this]() -> TProgramSettings & { return programSettings(); },
        [this] { settingsApplied(programSettings()); },
        [this](const QString &link) { FollowInternalLink(link); },
        [this] { m_updater->requestUpdate(); },
    });
    m_areas.push_back(m_hyperlinkListArea.get());
}

// The note editor while a note is shown with its content open; null otherwise.
RichViewEdit *TMainEditor::openNoteEditor() const
{
    // This depends on what is shown, not on where the keys are. ActiveRichEditor() is the one that
    // follows the focus and can name an annotation's pop-up.
    const bool noteOpen = m_shownItemKind == ItemKind::Note && !unlockPanelShown();
    return noteOpen ? m_notePage->rve() : nullptr;
}

// The item chooser of the hyperlink forms: any item of the outline, with the anchors of a chosen note.
TChooseNodeRequest TMainEditor::linkChooserRequest() const
{
    TChooseNodeRequest request { &m_lifecycle->document().root(), m_icons.get(), {}, true, true, {} };
    request.showIcons = m_viewOptions.showIcons;
    // The chooser follows the outline's own view: flag pictures appear there if the outline shows
    // them beside the names. The callback keeps a reference to this window's model, so the request
    // must not be used after the window is gone.
    if (m_viewOptions.flagNextToName) {
        const TOutlineModel &outline = outlineModel();
        request.flagImageIndex = [&outline](qint32 flagId) { return outline.FlagImageIndex(flagId); };
    }
    return request;
}

void TMainEditor::createTableArea()
{
    m_tableArea = std::make_unique<TTableArea>(TTableContext {
        *m_prompts,
        *m_chromePrompts,
        [this] { return ActiveRichEditor(); },
        [this] { return m_shownItemKind == ItemKind::Note && !unlockPanelShown() ? m_notePage->rve() : nullptr; },
        [this]() -> TProgramSettings & { return programSettings(); },
        [this] { settingsApplied(programSettings()); },
        m_settings.LastOpenPicturePath,
        [this] {
            if (TDockPanel *panel = m_docks->panel(QStringLiteral("dpTableProps")))
                m_docks->HideDockPanel(panel->caption(), *panel);
        },
        [this](const QString &title) { return startProgress(title); },
    });
    m_tableArea->watchNote(*m_notePage->rve());
    m_areas.push_back(m_tableArea.get());
}

void TMainEditor::createTransformArea()
{
    m_transformArea = std::make_unique<TTransformArea>(TTransformContext {
        [this] { return ActiveRichEditor(); },
        [this] { return m_shownItemKind == ItemKind::Note && !unlockPanelShown() ? m_notePage->rve() : nullptr; },
        [this]() -> std::optional<QString> {
            // The case commands work on the item's name while the outline itself has the keys, and
            // on text otherwise. Without a focused item, or with the keys elsewhere, the empty
            // optional sends them to the editor.
            const TOutlineNode *node = focusedNode();
            return node && m_place->is(*m_tree) ? std::optional(node->item.Name) : std::nullopt;
        },
        [this](const QString &name) { m_outlineActions->editing().renameFocused(name); },
        [this] { return m_place->widget(); },
        [this](const QWidget &place, TClipboardCommand command) { return outlineClipboard(place, command); },
    });
    m_areas.push_back(m_transformArea.get());
}

// Cut, copy and paste in the outline work on its items; a cut item goes as "Delete" takes it, after its question.
bool TMainEditor::outlineClipboard(const QWidget &place, TClipboardCommand command)
{
    // False means "not handled here", and the caller then treats the place as an ordinary widget.
    // True is returned for the outline in all cases, even when a cut ended as a copy.
    if (&place != m_tree)
        return false;
    TOutlineTransfer &transfer = m_outlineActions->transfer();
    if (command == TClipboardCommand::Paste) {
        transfer.qbaPasteOutlineItemExecute();
        return true;
    }
    // Copy and cut begin alike, so the item is on the clipboard before anything is deleted. A
    // window in a single-item mode holds just one item; there a cut stops after the copy and the
    // item stays.
    transfer.qbaCopyOutlineItemExecute();
    if (command == TClipboardCommand::Cut && HoldsDataFile())
        m_outlineActions->editing().qbaDeleteNavItemExecute();
    return true;
}

void TMainEditor::createInsertArea()
{
    m_insertArea = std::make_unique<TInsertArea>(TInsertContext {
        *m_prompts,
        [this] { return ActiveRichEditor(); },
        [this] { return m_shownItemKind == ItemKind::Note && !unlockPanelShown() ? m_notePage->rve() : nullptr; },
        [this]() -> TProgramSettings & { return programSettings(); },
        [this] { settingsApplied(programSettings()); },
        [this]() -> const TOutlineNode & { return m_lifecycle->document().root(); },
        [this]() -> const TOutlineNode * { return focusedNode(); },
        [this] { return m_drawingPage->BlockDraw().ShowGrid(); },
        [this](int kind) {
            // A new drawing leaves the choice to the drawing area, which knows its own setting.
            // For a painting the setting is read here, and a panel that is hidden in the tools is
            // brought forward.
            if (kind == ItemKind::Drawing)
                m_drawingArea->autoShowShapePanel();
            else if (programSettings().AutoShowPaintingProps)
                showHiddenPanel(*m_docks, "dpPaintingProps");
        },
    });
    m_areas.push_back(m_insertArea.get());
}

void TMainEditor::createSpellingArea()
{
    // The picture stands at the right end of the status bar, and its tool tip carries what the
    // spelling area has to say. The label belongs to the window, and the callback keeps a pointer
    // to it.
    auto *statusPicture = new QLabel(this);
    statusPicture->setObjectName(QStringLiteral("ZarnBarImage1"));
    statusPicture->setPixmap(QPixmap::fromImage(namedIconImage(QStringLiteral("ZarnLogo"), 16)));
    statusBar()->addPermanentWidget(statusPicture);
    // The callbacks capture this reference and so refer to the note page's typing object itself.
    // They stay valid as long as the note page lives, even though the name is local to this
    // method.
    TNoteTyping &typing = m_notePage->typing();
    m_spellingArea = std::make_unique<TSpellingArea>(TSpellingContext {
        *m_chromePrompts,
        *m_prompts,
        m_programFolder,
        *m_lexicon,
        *m_notePage->rve(),
        m_settings,
        [this] { storeSettingsChanges(); },
        [&typing] { typing.endSuggestion(); },
        [statusPicture](const QString &hint) { statusPicture->setToolTip(hint); },
    });
    // Typing and spelling know each other through these two links: typing asks for a correction of
    // the word before the caret and for the suggestion menu, and the spelling area can end a
    // suggestion that is showing.
    typing.setAutoCorrector([this] { m_spellingArea->autoCorrectBeforeCaret(); });
    connect(&typing, &TNoteTyping::suggestWordMenuRequested, this, [this] { m_spellingArea->popUpSuggestWordMenu(); });
    m_areas.push_back(m_spellingArea.get());
}

void TMainEditor::createFrame()
{
    // The menus and tool bars have to be built before the next two calls, which fetch them by name
    // and add to them. The panels follow, and the list of commands that show panels is taken from
    // the registry after that.
    m_frame->build();
    extendMenus();
    extendFilesMenus();
    m_docks->createPanels(m_panels);
    for (const char *command : { "qbaShowPanelOutline", "qbaShowPanelCommons", "qbaShowPanelSearch",
             "qbaShowPanelFiles", "qbaShowPanelBookmarks", "qbaShowPanelHyperlinks", "qbaShowPanelAnchors",
             "qbaShowPanelStyles", "qbaShowPanelTableProps", "qbaShowPanelArt" })
        m_docks->panelCommands << &m_actions->get(command);
    // The callback is set after the panels were created, so the tab changes of that step are not
    // taken for a choice of the user. From then on the docks' own flag holds back what should not
    // be remembered.
    m_docks->rememberToolTab = [this](const QString &caption) {
        m_settings.LastSelectedToolsTabName = caption;
        storeSettingsChanges();
    };
    // The updater refreshes the commands from one snapshot of the window's state. Its second
    // callback keeps it still until WMDeferredStart() has finished and again once the window is
    // being destroyed.
    m_updater = new TActionUpdater(
        *this, *m_actions, [this] { return editorState(); }, [this] { return m_ready && !m_destroying; });
    for (TEditorArea *area : m_areas)
        m_updater->addArea(*area);
    // This step works on the same snapshot as the areas: the font boxes take over the font at the
    // caret, the frame shows or hides the tool bars that depend on the item, and the table panel
    // may come forward.
    m_updater->setWindowStep([this](const TEditorState &state) {
        syncFontBoxes(state);
        m_frame->update(state, m_settings.AutoHideToolbars);
        autoShowTablePanel(state);
    });
    m_updater->watchShortcuts();
}

void TMainEditor::extendMenus()
{
    m_fontBoxes = new TFontBoxes(this);
    QToolBar *fontFormat = m_frame->toolBar(QStringLiteral("tbFontFormat"));
    fontFormat->addWidget(&m_fontBoxes->lstFonts());
    fontFormat->addWidget(&m_fontBoxes->cmbFontSize());
    // The boxes change their text when syncFontBoxes() shows another font and also while the
    // window is taken apart. The callback lets the formatting area ignore the second case.
    m_formattingArea->connectFontBoxes(*m_fontBoxes, [this] { return m_destroying; });
    m_formattingArea->attachTextColorBar(*fontFormat);
    // The button keeps its plain command, and its arrow opens a menu that is filled anew each time
    // with the theme's colours. The drop-down object watches the tool bar, so it has to stay alive
    // as a member.
    QAction &textColor = m_actions->get("rvActionFontColor1");
    m_textColorDropDown = std::make_unique<TToolButtonDropDown>(
        textColor, [this, &textColor](QMenu &menu) { m_themeArea->fillTextColorMenu(menu, textColor); });
    m_textColorDropDown->watch(*fontFormat);
    m_quickTableArrow = std::make_unique<TToolButtonArrowCommand>(
        m_actions->get("rvActionInsertTable1"), m_actions->get("qbaInsertTableUI"));
    m_quickTableArrow->watch(*m_frame->toolBar(QStringLiteral("tbInsertTools")));
    m_quickSearchArea->fillToolBar(*m_frame->toolBar(QStringLiteral("tbQuickSearch")), *m_actions);
    m_historyArea->attachDropDowns(layoutTargets().toolBars);
    addReopenMenu();
    addRecentLayoutsAndTemplatesMenus();
    QMenu *navigator = m_frame->menu(QStringLiteral("&Navigator"));
    QMenu *tabPanels = new QMenu(QStringLiteral("Show Tab Panel"), navigator);
    tabPanels->setObjectName(QStringLiteral("sbmiShowTabPanel"));
    // value(0) gives the first entry, or null for an empty menu, in which case the sub-menu is
    // appended. After the insertion the former first entry is at index 1, and the separator goes
    // in front of it: sub-menu, separator, the rest.
    navigator->insertMenu(navigator->actions().value(0), tabPanels);
    navigator->insertSeparator(navigator->actions().value(1));
    // The list of panels depends on what is open at the moment, so the menu is filled just before
    // it appears instead of once here.
    connect(tabPanels, &QMenu::aboutToShow, this, [this, tabPanels] { m_docks->fillShowTabPanelMenu(*tabPanels); });
    QMenu *columns = navigator->addMenu(QStringLiteral("Outline Header Columns"));
    connect(
        columns, &QMenu::aboutToShow, this, [this, columns] { FillOutlineColumnsMenu(*columns, *m_tree->header()); });
    createOutlineDisplayMenus();
    // The sort commands sit in sub-menus that say what they sort, as in the outline's menu.
    m_outlineActions->addSortMenus(navigator, &m_actions->get("qbaItemUppercase"));
    navigator->insertSeparator(&m_actions->get("qbaItemUppercase"));
    QMenu *rowColor = navigator->addMenu(QStringLiteral("Change Outline Item Background Color"));
    m_lookArea->fillRowColorMenu(*rowColor, *m_actions);
    // The outline's context menu is built by the outline area, and this callback adds the entries
    // that come from other areas: the row colours, the flag markers and the icons. The same
    // fillers serve the "&Navigator" menu, so both offer the same choices.
    m_outlineActions->buildContextMenu(*m_actions, [this](QMenu &menu) {
        QMenu *colors = menu.addMenu(QStringLiteral("Change Outline Item Background Color"));
        m_lookArea->fillRowColorMenu(*colors, *m_actions);
        m_flagMenu->attach(*menu.addMenu(QStringLiteral("Flag Marker")));
        m_itemMarksArea->fillChangeIconMenu(*menu.addMenu(QStringLiteral("Change Icon")), *m_actions);
    });
    navigator->addAction(&m_actions->get("SpTBXSubmenuItem29"));
    m_itemMarksArea->attachDropDowns(layoutTargets().toolBars);
    m_itemMarksArea->fillChangeIconMenu(*navigator->addMenu(QStringLiteral("Change Icon")), *m_actions);
    QMenu *format = m_frame->menu(QStringLiteral("Fo&rmat"));
    format->addSeparator();
    format->addMenu(&m_stylesArea->smTextStyles());
    format->addMenu(&m_stylesArea->smParaStyles());
    // The note's context menu takes the same two style menus as the "Fo&rmat" menu. They are
    // shared objects, so a change of the styles shows in both places.
    m_spellingArea->addNoteMenuEntries([this](QMenu &menu) {
        menu.addSeparator();
        menu.addMenu(&m_stylesArea->smTextStyles());
        menu.addMenu(&m_stylesArea->smParaStyles());
    });
    QMenu *view = m_frame->menu(QStringLiteral("&View"));
    view->addMenu(&m_notePage->RVRuler1()->unitsMenu());
    m_themeArea->fillThemeMenu(*view->addMenu(QStringLiteral("Change Theme...")), *m_actions);
    QMenu *tools = m_frame->menu(QStringLiteral("T&ools"));
    auto *macro = new QMenu(QStringLiteral("Macro"), tools);
    macro->setObjectName(QStringLiteral("sbmiMacro"));
    m_macroArea->fillMacroMenu(*macro, *m_actions);
    // insertMenu() returns the entry of the new sub-menu, and the separator is put in front of
    // that entry. The result reads: separator, "Macro", then the command "qbaShowPanelArt".
    tools->insertSeparator(tools->insertMenu(&m_actions->get("qbaShowPanelArt"), macro));
    QMenu *windowMenu = m_frame->menu(QStringLiteral("&Window"));
    windowMenu->addSeparator();
    // With no entry to insert before, the list of windows goes to the end of the menu. The tray
    // menu passes a separator instead, because more commands follow the list there.
    linkEditorWindowsList(windowMenu, nullptr);
}

// Whether the side panel floats on its own (not docked, not a page of a host).
bool TMainEditor::panelFloats(const char *name) const
{
    // Two things have to agree, the place that the layer keeps for the panel and the real state of
    // the dock widget. The answer is false before the docks exist and for a name without a panel.
    const TDockPanel *panel = m_docks ? m_docks->panel(QString::fromLatin1(name)) : nullptr;
    return panel && panel->place() == TPanelPlace::Floating && panel->isFloating();
}

void TMainEditor::createOutlineDisplayMenus()
{
    auto *display = new QMenu(QStringLiteral("Outline Display"), this);
    display->setObjectName(QStringLiteral("sbmiOutlineDisplay"));
    m_actions->fill(*display, OutlineDisplayMenu);
    // One menu object serves twice: as the drop-down of this command and, below, as a sub-menu of
    // the header's context menu. It is filled a single time, from the table of display commands.
    m_actions->get("qbaCustomizeOutline").setMenu(display);
    auto *header = new QMenu(this);
    header->setObjectName(QStringLiteral("pmOutlineHeader"));
    connect(header, &QMenu::aboutToShow, this, [this, header, display] {
        FillOutlineColumnsMenu(*header, *m_tree->header());
        header->addSeparator();
        header->addMenu(display);
    });
    // Qt sends customContextMenuRequested just under this policy. The signal gives a point in the
    // header's own coordinates, and popup() wants screen coordinates, hence the mapping.
    m_tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree->header(), &QWidget::customContextMenuRequested, header,
        [this, header](QPoint point) { header->popup(m_tree->header()->mapToGlobal(point)); });
}

// "Reopen...": the recent files, opened as the recent-files panel opens them; enabled only with files listed.
void TMainEditor::addReopenMenu()
{
    RecentListMenu::add(
        *m_frame->menu(QStringLiteral("&File")), &m_actions->get("qbaSaveQbxFile"), QStringLiteral("Reopen..."),
        QStringLiteral("sbmiReopen"), [this] { return recentFiles(); },
        [this](const QString &fileName) { openRecentFile(fileName); });
}

// The recent layouts in the "&View" menu after the layout commands, the recent note templates in the "&Insert"
// menu after "Insert Template". The controller applies them as it does for every window.
void TMainEditor::addRecentLayoutsAndTemplatesMenus()
{
    QMenu &view = *m_frame->menu(QStringLiteral("&View"));
    const QList<QAction *> viewItems = view.actions();
    // indexOf() counts from 0 and gives -1 for an entry that is not there. With the command at
    // index 4 the new menu goes before entry 5, directly behind the command. Without it the index
    // is 0, the top of the menu, and an index past the end gives null, which appends.
    const qsizetype afterLayouts = viewItems.indexOf(&m_actions->get("qbaChooseLayout")) + 1;
    RecentListMenu::add(
        view, viewItems.value(afterLayouts), QStringLiteral("Recent Layouts"), QStringLiteral("sbmiRecentLayouts"),
        [this] { return programSettings().MRULayoutsList.items(); },
        [this](const QString &fileName) {
            // The controller keeps the recent list itself. A window on its own loads the layout
            // and moves the name to the list just when the loading worked, so a file that failed
            // is not listed afresh. The templates below follow the same pattern.
            if (m_controller)
                m_controller->MRULayoutsListClick(fileName);
            else if (LoadLayout(fileName))
                programSettings().MRULayoutsList.add(fileName);
        });
    QMenu &insert = *m_frame->menu(QStringLiteral("&Insert"));
    const QList<QAction *> insertItems = insert.actions();
    const qsizetype afterTemplate = insertItems.indexOf(&m_actions->get("qbaInsertTemplate")) + 1;
    RecentListMenu::add(
        insert, insertItems.value(afterTemplate), QStringLiteral("Recent Templates"),
        QStringLiteral("sbmiRecentTemplates"), [this] { return programSettings().MRUTemplates.items(); },
        [this](const QString &fileName) {
            if (m_controller)
                m_controller->MRUTemplatesClick(fileName);
            else if (insertNoteTemplate(fileName))
                programSettings().MRUTemplates.add(fileName);
        });
}

void TMainEditor::connectUpdates()
{
    // Many small events can change what the commands may do: the focus, the caret, the panels, the
    // document. They all end in one request, and the updater does the work. Having the window as
    // context object cuts the connections when it is destroyed, which matters for the signal of
    // the application.
    const auto request = [this] { m_updater->requestUpdate(); };
    connect(qApp, &QApplication::focusChanged, this, request);
    connect(m_lifecycle, &TDocumentLifecycle::modifiedChanged, this, request);
    connect(m_lifecycle, &TDocumentLifecycle::captionChanged, this, request);
    connect(m_outlineActions, &TOutlineActions::stateChanged, this, request);
    connect(m_docks, &TDockLayer::panelsChanged, this, request);
    connect(m_model, &QAbstractItemModel::modelReset, this, request);
    connect(m_notePage->rve(), &QTextEdit::cursorPositionChanged, this, request);
    connect(&m_notePage->popupFocus(), &TPopupEditorFocus::popupCaretMoved, this, request);
}

// The font boxes show the font of the focused outline item or of the text at the note's caret.
void TMainEditor::syncFontBoxes(const TEditorState &state)
{
    // Disabled boxes keep their content. Otherwise one of three places decides, and the outline
    // comes first: with the keys there, the method returns even if no item is focused, so the
    // note's font cannot appear by mistake.
    if (!m_fontBoxes->enabled())
        return;
    if (state.OutlineFocused) {
        if (const TOutlineNode *node = focusedNode())
            m_fontBoxes->show(outlineItemFontValues(node->item, m_lifecycle->document().outlineFont));
        return;
    }
    if (state.ShownItemKind == ItemKind::Note && state.NoteFocused) {
        if (const RichViewEdit *editor = ActiveRichEditor())
            m_fontBoxes->show(caretFontValues(*editor));
        return;
    }
    // A focused drawing's focused shape with a text part shows the text's font.
    const TBlockEditor *drawingEditor = CurrentDrawingEditor();
    if (drawingEditor && m_place->isIn(*drawingEditor)) {
        // The conversion to int drops any fraction of the text's size. A focused shape without a
        // text part leaves the boxes as they are.
        if (const drawing::TextBlock *text = m_drawingArea->commands().CurrentTextBlock())
            m_fontBoxes->show({ text->fontFamily(), int(text->fontSize()) });
    }
}

TEditorState TMainEditor::editorState() const
{
    // One record of the moment is filled here, and all areas judge by it, so they cannot disagree
    // within one update. Fields that depend on objects made late test for them; the docks, for
    // example, may still be null.
    TEditorState state;
    state.DataFile = HoldsDataFile();
    state.Modified = IsModified();
    state.ShownItemKind = m_shownItemKind;
    state.FocusedItem = focusedNode() != nullptr;
    state.UnlockPanelShown = unlockPanelShown();
    // This is true for any rich editor of the window that has the keys, and for an annotation's
    // pop-up. It does not say that a note is shown, so users of the state test ShownItemKind
    // beside it, as syncFontBoxes() does.
    state.NoteFocused = ActiveRichEditor() != nullptr;
    state.OutlineFocused = m_place->is(*m_tree);
    state.ImageAvailable = m_shownItemKind == ItemKind::Image && !state.UnlockPanelShown;
    // CurrentDoodle() also gives a canvas for a picture item, so the kind is tested as well: a
    // picture is offered for viewing through ImageAvailable, and not for painting.
    state.PaintingAvailable = (m_shownItemKind == ItemKind::Painting || m_shownItemKind == ItemKind::Note)
        && !state.UnlockPanelShown && CurrentDoodle() != nullptr;
    const TBlockEditor *drawing = CurrentDrawingEditor();
    state.DrawingAvailable = drawing != nullptr;
    state.ShapeFocused = drawing && m_place->isIn(*drawing) && drawing->FocusedBlock();
    // The kind comes first, since the note editor keeps a caret even while another item is shown.
    // autoShowTablePanel() relies on this value to notice the step into a table.
    state.CaretInTable = m_shownItemKind == ItemKind::Note && m_notePage->rve()->textCursor().currentTable();
    const TDockPanel *bookmarks = m_docks ? m_docks->panel(QStringLiteral("dpBookmarks")) : nullptr;
    state.BookmarksPanelShown = bookmarks && m_docks->isPanelShown(*bookmarks);
    return state;
}

void TMainEditor::updateActions()
{
    // The request alone would leave the moment of the refresh to the updater. The flush carries it
    // out before this method returns.
    m_updater->requestUpdate();
    m_updater->flush();
}

void TMainEditor::createPages()
{
    m_header = new TItemHeader(this);
    m_pages = new QStackedWidget(this);
    // The page classes are registered before the note page and its editor are made, so that they
    // are known when the first note with embedded objects is read.
    TPageObjectWiring::registerEditorPageClasses();
    m_notePage = new TNotePage(m_settings, *m_lexicon, this, m_pages);
    m_notePage->typing().setBalloon(new TBalloon(this));
    // Ctrl+End into a note not yet laid out that far shows the progress of its layout.
    m_notePage->rve()->setLayoutProgress(
        [this] { return noteProgress(QStringLiteral("Go to End"), QStringLiteral("Laying out the note...")); });
    // Ctrl+Z and Ctrl+Y on a long import show how far the note has been taken back or brought back.
    m_notePage->rve()->setStepProgress([this](bool back) {
        // One callback serves both directions: true stands for taking steps back and false for
        // bringing them again, and just the title and the text differ.
        return back ? noteProgress(QStringLiteral("Undo"), QStringLiteral("Undoing..."))
                    : noteProgress(QStringLiteral("Redo"), QStringLiteral("Redoing..."));
    });
    m_notebookPage = new TItemKindPage(QStringLiteral("PanelNotebook"), m_pages);
    m_boardPage = new TNotebookPage(m_pages);
    m_drawingPage = new TDrawingPage(m_pages);
    m_imagePage = new TPaintingPage(m_pages);
    m_passwordPanel = new TPasswordPanel(m_pages);
    // A stacked widget can switch to a page just after that page was added to it, so all six go in
    // before the first setCurrentWidget(). The plain notebook page is the one shown while nothing
    // is loaded.
    for (QWidget *page : std::initializer_list<QWidget *> {
             m_notePage, m_notebookPage, m_boardPage, m_drawingPage, m_imagePage, m_passwordPanel })
        m_pages->addWidget(page);
    m_pages->setCurrentWidget(m_notebookPage);
    // The pages hold the window to no more than a few lines of height, so that "Set Size to 750 by 550" gives
    // that size; below that the page's lower part is cut off.
    m_pages->setMinimumHeight(PageAreaMinimumHeight);
}

void TMainEditor::createTrayMenu()
{
    QMenu *tray = m_tray->pmSysTray();
    // The entry that shows or minimises the window is the fixed point of this menu. The capture
    // and clipboard commands and a separator are inserted before it, and everything else is added
    // behind it.
    QAction *showOrMinimize = m_tray->showOrMinimizeItem();
    tray->insertAction(showOrMinimize, action(QStringLiteral("qbaCaptureAreaOfScreen")));
    tray->insertAction(showOrMinimize, action(QStringLiteral("qbaAddNoteFromClipboard")));
    tray->insertSeparator(showOrMinimize);
    tray->addAction(action(QStringLiteral("qbaShowAllEditors")));
    // The separator is kept as an anchor. The list of windows changes with each opening, and its
    // entries are inserted before this separator, so that they stay between "show all" and "new
    // window".
    QAction *afterWindowList = tray->addSeparator();
    linkEditorWindowsList(tray, afterWindowList);
    tray->addAction(action(QStringLiteral("qbaCreateNewEditor")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaMinimizeAllEditors")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaCloseAllOtherWindows")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaAbout")));
    tray->addAction(action(QStringLiteral("qbaHelp")));
    tray->addSeparator();
    tray->addAction(action(QStringLiteral("qbaExit")));
}

void TMainEditor::linkEditorWindowsList(QMenu *menu, QAction *before)
{
    if (!m_controller)
        return;
    // The list is rebuilt each time the menu opens, so windows opened or closed since then are
    // right. Without a controller there is no such list, and the connection is not made.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, before] {
        // Refilling deletes the items of the last opening, which takes them out of every menu.
        m_controller->sbmiEditorWindowsPopup();
        menu->insertActions(before, m_controller->sbmiEditorWindows()->actions());
    });
}

QAction *TMainEditor::action(const QString &objectName) const
{
    return m_actions->find(objectName.toStdString());
}

void TMainEditor::connectTree()
{
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current, const QModelIndex &previous) {
            // The order of the two calls is the core of showing items. The first still works with
            // the old node: it stores the page and decides about the password panel. The second
            // loads the new node into the page. Both read the nodes from the model's indexes, and
            // an invalid index has to give null there.
            vstFocusChanging(m_model->nodeOf(previous), m_model->nodeOf(current));
            vstFocusChanged(m_model->nodeOf(current));
        });
    connect(m_tree, &TOutlineTreeView::pageFocusRequested, this, &TMainEditor::focusPage);
    // The shown node leaves the outline only when no other node took the focus from it: nothing is shown then.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &parent, int first, int last) {
            // The signal comes before the removal, so the nodes can still be compared.
            // showNoItem() clears m_shownNode, which also ends the loop. Without this step
            // m_shownNode would keep pointing to a deleted node.
            for (int row = first; row <= last && m_shownNode; ++row) {
                if (m_shownNode->isInside(m_model->nodeOf(m_model->index(row, 0, parent))))
                    showNoItem();
            }
        });
}

// --- the document ---

QString TMainEditor::OpenFilename() const
{
    return m_lifecycle->OpenFilename();
}

void TMainEditor::setOpenFilename(const QString &fileName)
{
    m_lifecycle->setOpenFilename(fileName);
}

bool TMainEditor::IsModified() const
{
    return m_lifecycle->IsModified();
}

void TMainEditor::setIsModified(bool modified)
{
    m_lifecycle->setIsModified(modified);
}

bool TMainEditor::OpenFile(const QString &fileName)
{
    return m_lifecycle->OpenFile(fileName);
}

bool TMainEditor::HoldsDataFile() const
{
    return m_lifecycle->HoldsDataFile();
}

// Address marks that a scan sets are no change of the user's: the scan commands mark the document themselves.
void TMainEditor::markModified()
{
    // Three situations raise change signals without a change by the user: an item is being loaded,
    // the outline is being replaced, or addresses are being marked. The link area is tested for
    // null because the signals can come before it exists. Code that means a real change in such a
    // moment calls the lifecycle directly.
    if (!m_loadingItem && !m_busy && !(m_hyperlinksArea && m_hyperlinksArea->scanning()))
        m_lifecycle->setIsModified(true);
}

void TMainEditor::applyOutlineFont()
{
    const TOutlineFontRecord &record = m_lifecycle->document().outlineFont;
    const QFont font = fontOfRecord(record);
    m_tree->setFont(font);
    QPalette palette = m_tree->palette();
    // The default colours (the system's window and window text) follow the theme.
    palette.setColor(QPalette::Text, colorToQColor(ThemedSystemColor(record.FontColor)));
    palette.setColor(QPalette::Base, colorToQColor(ThemedSystemColor(record.BackColor)));
    m_tree->setPalette(palette);
    // The model gets the font and its colour besides the tree. The tree takes its colours from the
    // palette, and the model can use the same values when it works out the look of an item.
    m_model->setTreeFont(font, record.FontColor);
}

void TMainEditor::showDocument()
{
    BeginScreenUpdate();
    // While m_busy is set the focus handlers return at once. Resetting the model and moving to the
    // stored item would otherwise store an item of the former document or load pages in between.
    // The handlers are called by hand further down, when everything is in place.
    m_busy = true;
    // The pointer leads into the former document. It is cleared before anything else, so that no
    // later step takes it for a live node and StoreCurrentItem() finds nothing to write.
    m_shownNode = nullptr;
    m_notePage->clear();
    m_searchArea->documentChanged();
    m_quickSearchArea->cancel();
    m_historyArea->documentReplaced(m_settings.KeepHistoryTabs);
    m_bookmarksArea->setBookmarks(&m_lifecycle->document().bookmarks);
    // The parts that depend on the document follow in an order: the model first, then the
    // background and the font, then the open and closed branches, and the focus last, because
    // scrolling to the centre needs the rows in their final state.
    m_model->resetDocument(&m_lifecycle->document());
    m_background->reloadFromDocument();
    applyOutlineFont();
    m_tree->applyExpandedStates();
    // An id of -1 stands for "no focused item". An id that no longer has a node ends in the same
    // way, with showNoItem().
    const int32_t focusedId = m_lifecycle->document().focusedItemId;
    TOutlineNode *focused = focusedId == -1 ? nullptr : m_lifecycle->document().findItemById(focusedId);
    if (focused)
        m_tree->focusNode(focused, QAbstractItemView::PositionAtCenter);
    m_busy = false;
    m_shownItemKind = -1;
    if (focused) {
        // There is no old node to store, so null is passed. The first call decides about the
        // password panel and the second fills the page, just as with a move of the focus by the
        // user.
        vstFocusChanging(nullptr, focused);
        vstFocusChanged(focused);
    } else {
        showNoItem();
    }
    updateStatus();
    EndScreenUpdate();
}

// Nothing focused (a version 1.0 file stores no focused item): an empty page and a header that takes no typing,
// so that nothing typed is lost.
void TMainEditor::showNoItem()
{
    // The node pointer and the kind are reset together. The kind -1 matches no item kind, so the
    // tests throughout the window that ask for a note, a drawing or a board all fail, and
    // StoreCurrentItem() has no node to write to.
    m_shownNode = nullptr;
    m_shownItemKind = -1;
    m_itemPage = m_notebookPage;
    m_header->clear();
    m_notePage->clear();
    m_notebookPage->showItem({}, QString());
    m_pages->setCurrentWidget(m_notebookPage);
    m_anchorsArea->RefreshAnchors();
}

int32_t TMainEditor::focusedItemId() const
{
    const TOutlineNode *node = focusedNode();
    return node ? node->item.Id : -1;
}

TOutlineNode *TMainEditor::focusedNode() const
{
    return m_tree->focusedNode();
}

std::vector<TOutlineNode *> TMainEditor::selectedNodes() const
{
    // The rows come in the order the selection model reports them, which need not be the order of
    // the outline. A command that depends on the outline's order has to sort them itself.
    std::vector<TOutlineNode *> nodes;
    for (const QModelIndex &row : m_tree->selectionModel()->selectedRows())
        nodes.push_back(m_model->nodeOf(row));
    return nodes;
}

// --- showing and storing items ---

void TMainEditor::vstFocusChanging(TOutlineNode *oldNode, TOutlineNode *newNode)
{
    if (m_busy)
        return;
    // The old item is stored before the password panel can appear. StoreCurrentItem() does nothing
    // while the panel is up, so in the other order the last edits of an open item would be lost
    // when moving on to a protected one.
    if (oldNode)
        StoreCurrentItem(oldNode);
    m_focusChanging = true;
    // The panel is switched before the page is loaded. showItemPage() sees it and loads the item
    // without bringing its page forward; for an open item the panel is replaced by the page of the
    // former item until the new one is ready.
    if (newNode)
        showPasswordPanel(m_passwords->isLocked(newNode->item));
    m_focusChanging = false;
}

void TMainEditor::vstFocusChanged(TOutlineNode *node)
{
    if (m_busy || !node)
        return;
    TOutlineItem &item = node->item;
    m_header->showItem(item, m_icons->treeImage(item.ImageIndex));
    // The node and its kind are set before the page is loaded: loading a notebook reads
    // *m_shownNode, and the callbacks that run while loading ask for the kind.
    m_shownNode = node;
    m_shownItemKind = item.Kind;
    showItemPage(item);
    m_anchorsArea->RefreshAnchors();
    m_historyArea->itemShown(item);
    // The password box is emptied and given the keys, so the user can type at once. The focus
    // leaves the outline in this case; for an open item it stays where it was.
    if (unlockPanelShown()) {
        m_passwordPanel->reset();
        m_passwordPanel->eItemPasswd->setFocus();
    }
}

void TMainEditor::showItemPage(TOutlineItem &item)
{
    // The header shows the kind's default picture beside the type, while the item's own picture
    // was passed to it before. Then the kind picks the page and its way of loading, and the page
    // is remembered in m_itemPage.
    m_header->setItemType(KindTypeText(item.Kind), m_icons->treeImage(DefaultIconOfKind(item.Kind)));
    switch (item.Kind) {
    case ItemKind::Notebook:
        m_boardPage->loadItem(*m_shownNode, boardFillOptions());
        m_itemPage = m_boardPage;
        break;
    case ItemKind::Note:
        // Loading sets the editor's content, which looks like typing to the signals. The flag
        // covers just the load, so a change made directly afterwards counts again.
        m_loadingItem = true;
        m_notePage->loadItem(item);
        m_loadingItem = false;
        m_itemPage = m_notePage;
        break;
    case ItemKind::Drawing:
        // A drawing is built up from many blocks. Holding back the screen update shows the
        // finished drawing instead of its construction; the begin and end calls have to stay
        // paired.
        BeginScreenUpdate();
        m_drawingPage->loadItem(item, m_settings.Draw_ShowSnapPoint, m_settings.Draw_SnapToGrid);
        EndScreenUpdate();
        m_itemPage = m_drawingPage;
        break;
    case ItemKind::Image:
        m_imagePage->loadImage(item);
        m_itemPage = m_imagePage;
        break;
    case ItemKind::Painting:
        m_loadingItem = true;
        m_imagePage->loadPainting(item);
        m_loadingItem = false;
        m_itemPage = m_imagePage;
        // The panel comes forward by itself just after the start is over. During the start the
        // tools still have to open the tab the user chose last.
        if (programSettings().AutoShowPaintingProps && m_ready)
            showHiddenPanel(*m_docks, "dpPaintingProps");
        break;
    default:
        // Kinds without a page of their own, such as a folder of the library, are shown with their
        // type text on the plain page, so m_itemPage is set for every kind.
        m_notebookPage->showItem(item, KindTypeText(item.Kind));
        m_itemPage = m_notebookPage;
        break;
    }
    // Behind the password panel the page is loaded but not shown. It becomes visible when
    // showPasswordPanel(false) switches to m_itemPage after the password was accepted.
    if (!unlockPanelShown())
        m_pages->setCurrentWidget(m_itemPage);
    m_hyperlinksArea->itemShown(item.Kind);
    m_hyperlinkListArea->itemShown(item.Kind, !unlockPanelShown());
    if (!unlockPanelShown())
        m_drawingArea->itemShown(item.Kind);
}

void TMainEditor::showPasswordPanel(bool shown)
{
    if (shown) {
        // Resetting the panel removes what was typed for another item. When asked to hide a panel
        // that is not showing, the method does nothing, so a visible page is not switched. Before
        // the first item m_itemPage is null, and the plain page takes its place.
        m_passwordPanel->reset();
        m_pages->setCurrentWidget(m_passwordPanel);
    } else if (unlockPanelShown()) {
        m_pages->setCurrentWidget(m_itemPage ? m_itemPage : m_notebookPage);
    }
}

bool TMainEditor::unlockPanelShown() const
{
    // Which page is in front is the one record of the locked state; no separate flag has to be
    // kept in step with it. It describes the page, while m_passwords->isLocked() judges an item.
    return m_pages->currentWidget() == m_passwordPanel;
}

RichViewEdit *TMainEditor::ActiveRichEditor() const
{
    // With a drawing in front no rich editor counts, even if one was the last place with the keys.
    // This keeps the note commands away from the drawing.
    if (m_shownItemKind == ItemKind::Drawing && m_drawingPage->isVisible())
        return nullptr;
    auto *editor = qobject_cast<RichViewEdit *>(m_place->widget());
    if (!editor)
        return nullptr;
    // An annotation's pop-up is a window of its own and would fail the test below, so it is looked
    // up first. After that just an editor inside this window counts, and one of another editor
    // window gives null.
    if (RichViewEdit *popup = m_notePage->popupFocus().popupEditorFor(*editor))
        return popup;
    return editor->window() == this ? editor : nullptr;
}

std::optional<QString> TMainEditor::selectedNoteText() const
{
    if (m_shownItemKind != ItemKind::Note)
        return std::nullopt;
    // A note without a selection gives an empty string, and an item that is no note gives the
    // empty optional. Qt separates the paragraphs of the selected text with U+2029 instead of a
    // line feed.
    return m_notePage->rve()->textCursor().selectedText();
}

bool TMainEditor::noteEditorFocused() const
{
    return m_shownItemKind == ItemKind::Note && ActiveRichEditor() != nullptr;
}

void TMainEditor::showFocusedItemName(const QString &name)
{
    m_header->lblDocTitle->setText(name);
}

QWidget *TMainEditor::shownPage() const
{
    return m_pages->currentWidget();
}

bool TMainEditor::StoreCurrentItem(TOutlineNode *node, TWorkProgress *progress)
{
    // Null stands for the focused node, the usual case when a command needs the records up to
    // date. A node that is not on the page, a covered page and a window being destroyed all have
    // nothing to store; that counts as success, so callers go on.
    if (!node)
        node = focusedNode();
    if (!node || node != m_shownNode || unlockPanelShown() || m_destroying)
        return true;
    TOutlineItem &item = node->item;
    // The header is asked whether automatic comments were just turned on before it writes its
    // fields to the item. The note's page needs the answer later, when it stores the text from
    // which the comments are made.
    const bool autoCommentsTurnedOn = m_header->autoCommentsTurnedOn();
    m_header->storeItem(item);
    // Images keep their records as read: nothing of their view is ever written back.
    if (item.Kind == ItemKind::Notebook)
        m_boardPage->storeItem(item, boardStoreOptions());
    else if (item.Kind == ItemKind::Note && !m_notePage->storeItem(item, autoCommentsTurnedOn, progress))
        return false;
    else if (item.Kind == ItemKind::Drawing)
        m_drawingPage->storeItem(item);
    else if (item.Kind == ItemKind::Painting)
        m_imagePage->storePainting(item);
    // The content size can be shown just after the page wrote its stream. When storing the note
    // reports failure the method has already left, and neither the size nor the outline row is
    // refreshed, although the header's fields are in the item.
    m_header->showContentSize(item.ContentStream.size());
    m_model->nodeChanged(node);
    return true;
}

bool TMainEditor::StoreCurrentItemShowingProgress()
{
    // The progress window lives as long as this local variable, so it closes by itself on return,
    // whatever the result. The result is passed on, and a false tells the caller that the shown
    // item was not stored.
    const std::unique_ptr<TWorkProgress> progress = startProgress(QStringLiteral("Save"));
    return StoreCurrentItem(nullptr, progress.get());
}

void TMainEditor::focusPage()
{
    // The keys go to the part of the page that takes typing. The password box comes first, as it
    // covers the rest; a note has its editor inside the page, so the editor is named directly;
    // other pages take the focus themselves.
    if (unlockPanelShown())
        m_passwordPanel->eItemPasswd->setFocus();
    else if (m_shownItemKind == ItemKind::Note)
        m_notePage->rve()->setFocus();
    else if (m_itemPage)
        m_itemPage->setFocus();
}

// --- passwords ---

void TMainEditor::SpTBXButton5Click(const QString &typed)
{
    TOutlineNode *node = focusedNode();
    // Without a focused item there is nothing to unlock, and the panel is just closed. After the
    // right password the page loaded earlier is brought forward and gets the keys. After a wrong
    // one the typed text is selected, so the next attempt replaces it.
    if (!node || m_passwords->unlock(node->item, typed)) {
        showPasswordPanel(false);
        if (m_itemPage)
            m_itemPage->setFocus();
    } else {
        m_passwordPanel->eItemPasswd->selectAll();
    }
}

// --- status ---

void TMainEditor::setHintCaption(const QString &text)
{
    m_hintLabel->setText(text);
}

bool TMainEditor::hintPictureShown() const
{
    return !m_hintPicture->isHidden();
}

QString TMainEditor::hintCaption() const
{
    return m_hintLabel->text();
}

void TMainEditor::updateStatus()
{
    m_fileStatusLabel->setText(m_lifecycle->fileStatusText());
    // The updater is made in createFrame(), while this method answers signals of the lifecycle, so
    // the pointer is tested.
    if (m_updater)
        m_updater->requestUpdate();
}

TRecentList &TMainEditor::recentList()
{
    // With a controller the list is the program's and all windows share it; a change made through
    // the reference shows in the others once recentFilesChanged() announces it. Alone, the window
    // has a list of its own.
    return m_controller ? m_controller->settings().MRUList : m_ownRecentFiles;
}

QStringList TMainEditor::recentFiles() const
{
    return m_controller ? m_controller->settings().MRUList.items() : m_ownRecentFiles.items();
}

void TMainEditor::recentFilesChanged()
{
    // The controller tells all windows that the shared list changed. A window without one has just
    // its own panel to refresh.
    if (m_controller)
        m_controller->MRUListChange();
    else
        RefreshRecentFiles();
}

bool TMainEditor::showFileInOtherWindow(const QString &fileName)
{
    // True means that another window was brought forward, so the caller must not open the file
    // here. A window without a controller knows of no other and answers false.
    return m_controller && m_controller->bringForwardEditorHolding(fileName, this);
}

void TMainEditor::addRecentFile(const QString &fileName)
{
    recentList().add(fileName);
    recentFilesChanged();
}

void TMainEditor::openRecentFile(const QString &fileName)
{
    if (m_controller)
        m_controller->MRUListClick(fileName);
    else
        openRecentFileHere(fileName);
    // The panel is refreshed whatever came of the opening, since the list may have changed even
    // when the file could not be opened, and the rows depend on the file now open.
    RefreshRecentFiles();
}

// A window without a controller opens a recent file itself, as the controller would: a missing file is reported,
// a failed open keeps the shown document.
void TMainEditor::openRecentFileHere(const QString &fileName)
{
    // The checks run from cheap to costly. The user is asked about unsaved changes just after the
    // file was found to exist, and the file is read just after that question was not cancelled,
    // because the second operand of || is skipped when the first decides.
    if (fileName.isEmpty())
        return;
    if (!QFileInfo::exists(fileName)) {
        m_prompts->showMessage(
            TMessageKind::Error, fileName + QStringLiteral("\r\n\r\nUnable to open this file, it no longer exists."));
        return;
    }
    if (!askSaveQuestion() || !OpenFile(fileName))
        return;
    // The name, the recent list and the modified flag are brought up to date after the file was
    // read. Setting the name first lets the refreshed panel know which file is open, and clearing
    // the flag last covers changes reported on the way.
    setOpenFilename(fileName);
    addRecentFile(fileName);
    setModified(false);
}

void TMainEditor::openRecentFileInNewWindow(const QString &fileName)
{
    if (!m_controller)
        return;
    // A file that some window already holds is not opened a second time: that window comes
    // forward, and this one saves and changes nothing.
    if (m_controller->bringForwardEditorHolding(fileName))
        return;
    // A file that is gone gets no window: the controller's recent-file opening reports it.
    if (QFileInfo::exists(fileName)) {
        // The values of this window are written before the new one is made, so that the new
        // window, which reads the same places, starts out like it.
        SaveWindowSettings();
        storeSettingsChanges();
        m_controller->NewEditorWindow();
        ForceForegroundWindow(m_controller->CurrentMainEditor()->window());
    }
    m_controller->MRUListClick(fileName);
}

// --- lifecycle of the window ---

void TMainEditor::showEvent(QShowEvent *event)
{
    TWinMagnetForm::showEvent(event);
    // Qt sends this event at every show, also after a return from the tray or after
    // applyViewOptions() changed the window's flags. The start steps below must run a single time,
    // hence the flag.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_lifecycle->ShownOnce = true;
    m_docks->ShownOnce = true;
    ApplyTheme();
    // The list of fonts is filled at the first show and not in the constructor, so the boxes exist
    // earlier but are still empty.
    m_fontBoxes->fillFontNames();
    // The saved layout may place the window partly outside the work area; it is not pulled back for that.
    magnet().KeepInsideSuspended = true;
    applyStartLayout();
    magnet().KeepInsideSuspended = false;
    m_notePage->rve()->setAnimateGifs(m_settings.ShowAnimatedGIFs);
    m_phrasesArea->LoadCommonPhrases();
    // The message is posted, not sent, and so handled when the event loop runs again, after this
    // show has finished. WMDeferredStart() then does what needs a window that is already on the
    // screen.
    postMessage(this, WindowMessages::WM_DEFERRED_START);
}

// The chooser when the user asked for it at every start, else the window's own layout file; then the chosen
// layout is applied. A layout that cannot be read leaves the window as it is, without a word: nothing the user
// did asked for it.
void TMainEditor::applyStartLayout()
{
    // The chooser may change m_settings.CurrentLayoutFileName itself. The other branch puts the
    // window's own layout file there. The lines below read the name from the settings in both
    // cases, so a name from an earlier session counts if neither changed it.
    if (m_settings.ShowLayoutChooserAtStartup) {
        m_layouts->qbaChooseLayoutExecute(false);
    } else if (const std::optional<QString> own = currentLayoutReadPath(m_programFolder); own && m_controller) {
        m_settings.CurrentLayoutFileName = *own;
        storeSettingsChanges();
    }
    const QString layout = m_settings.CurrentLayoutFileName;
    if (layout.isEmpty() || !QFileInfo::exists(layout))
        return;
    BeginScreenUpdate();
    // LoadLayout() returns the text of the error, so an empty string means success. A layout that
    // loaded goes into the list of recent layouts, which belongs to the controller.
    if (m_layouts->LoadLayout(layout).isEmpty() && m_controller)
        m_controller->settings().MRULayoutsList.add(layout);
    EndScreenUpdate();
}

bool TMainEditor::event(QEvent *event)
{
    // Settings changed by commands of this window reach the others once the user turns to another window.
    if (event->type() == QEvent::WindowDeactivate)
        storeSettingsChanges();
    // The controller shows hints in the window's hint label, with the picture of a hint marked "#"; the status
    // bar's own message would cover both.
    if (event->type() == QEvent::StatusTip && m_controller)
        return true;
    // Posted messages arrive as Qt events and are told apart by their number. All of them end
    // here, also those with a number that is not listed, and they do not reach the base class.
    if (const auto *message = WindowMessageEvent::from(event)) {
        if (message->message() == WindowMessages::WM_DEFERRED_START)
            WMDeferredStart();
        else if (message->message() == WindowMessages::WM_SELECT_PARAGRAPHS)
            m_notePage->clicks().selectParagraphs();
        return true;
    }
    return TWinMagnetForm::event(event);
}

void TMainEditor::WMDeferredStart()
{
    // The rows need the window's panels and the name of the open file, both of which are settled
    // by now.
    RefreshRecentFiles();
    if (m_controller)
        m_controller->ToolTabChangesNotRemembered = true;
    // The steps below switch tool tabs on their own. The flag keeps these switches from being
    // written over the tab remembered from the last session; it is lowered again before m_ready
    // lets the user's choices count.
    m_docks->ToolTabChangesNotRemembered = true;
    m_chrome->selectSetTab();
    m_chrome->connectSetTabs();
    BeginScreenUpdate();
    m_docks->deferredStart(m_settings.LastSelectedToolsTabName);
    // The mode is applied while m_ready is still false, so editorModeChanged() can hide the
    // navigator for a single-item file but skips its later steps of showing it again and restoring
    // the tool tab.
    editorModeChanged(m_lifecycle->EditorMode());
    EndScreenUpdate();
    m_docks->ToolTabChangesNotRemembered = false;
    if (m_controller)
        m_controller->ToolTabChangesNotRemembered = false;
    // From here on the updater works, panels may open by themselves, and the mode changes restore
    // the tools. The request at the end makes up for those that came too early.
    m_ready = true;
    // The window starts with the keys in the outline, not in the first box of the item header.
    if (m_tree->isVisible())
        m_tree->setFocus(Qt::OtherFocusReason);
    m_updater->requestUpdate();
}

std::unique_ptr<TWorkProgress> TMainEditor::startProgress(const QString &title)
{
    return std::make_unique<TProgressWindow>(title, this);
}

// The progress window of work in the note, each step showing the text; it closes once the progress is dropped.
RichProgress TMainEditor::noteProgress(const QString &title, const QString &text)
{
    // The callback can be copied, and all copies share the one progress window through the shared
    // pointer; the last copy to go closes it. The result of step() is handed back to the editor,
    // which reports the work done and the total.
    const std::shared_ptr<TWorkProgress> progress = startProgress(title);
    return RichProgress([progress, text](qint64 done, qint64 total) { return progress->step(text, done, total); });
}

void TMainEditor::minimiseInsteadOfClose()
{
    minimizeWindow();
}

void TMainEditor::qbaMinimizeExecute()
{
    minimizeWindow();
}

bool TMainEditor::trayIconShown() const
{
    return m_tray->TrayIconShown();
}

void TMainEditor::minimizeWindow()
{
    // Only hidden: a window also marked minimised would be mapped minimised when it comes back, and the window
    // manager would minimise it once more, sending it back to the tray.
    if (livesInTray()) {
        hide();
        return;
    }
    // The flag is up just around the call. changeEvent() sees it and returns, so a minimise by
    // command neither saves the file nor hides the window, as a minimise by the window manager may
    // do.
    m_minimizingByCommand = true;
    showMinimized();
    m_minimizingByCommand = false;
}

bool TMainEditor::livesInTray() const
{
    // Both have to be true. A window hidden without an icon in the notification area would leave
    // the user no way to bring it back, so the setting alone is not enough.
    return m_settings.MinimiseToTray && m_tray->TrayIconShown();
}

void TMainEditor::restoreFromTray()
{
    // The mark of a minimise by the window manager goes before the window is shown, so that it is mapped as a
    // normal window; a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// The system's minimise saves first when "SaveFileOnMinimize" asks for it, and goes to the notification area when
// the window lives there.
void TMainEditor::changeEvent(QEvent *event)
{
    // The base class handles the event first. After that just a change into the minimised state
    // goes on, and just one that did not come from minimizeWindow(). The save runs before the
    // hiding, so a question it may ask still has a window.
    TWinMagnetForm::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || m_minimizingByCommand)
        return;
    if (m_settings.SaveFileOnMinimize && m_shownOnce && m_lifecycle->IsModified())
        m_lifecycle->qbaSaveQbxFileExecute();
    if (livesInTray())
        hide();
}

std::vector<TMainEditor *> TMainEditor::editorWindows()
{
    std::vector<TMainEditor *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The cast skips dialogs, pop-ups and other top-level widgets, and a window already in its
        // destructor is left out as well. The vector is a snapshot: it does not follow windows
        // opened or closed afterwards.
        if (auto *editor = qobject_cast<TMainEditor *>(widget); editor && !editor->m_destroying)
            windows.push_back(editor);
    }
    return windows;
}

void TMainEditor::qbaCloseAllOtherWindowsExecute()
{
    // The list is taken before the first window closes, so closing does not disturb the loop,
    // which runs from its end. Each window goes through its own closeEvent(), and one whose
    // question is cancelled stays open while the loop goes on.
    std::vector<TMainEditor *> windows = editorWindows();
    for (auto other = windows.rbegin(); other != windows.rend(); ++other) {
        if (*other != this)
            (*other)->close();
    }
}

void TMainEditor::qbaShowAllEditorsExecute()
{
    // showNormal() shows a hidden window and ends its minimised state. It also takes away a
    // maximised state, so such a window returns at its normal size.
    for (TMainEditor *window : editorWindows())
        window->showNormal();
}

void TMainEditor::qbaMinimizeAllEditorsExecute()
{
    for (TMainEditor *window : editorWindows())
        window->minimizeWindow();
    minimizeWindow();
}

void TMainEditor::setSizeAtDesktopCorner(QSize size)
{
    // The virtual geometry spans all screens of the desktop, so its top left corner can lie on
    // another screen than this window. Without a screen an empty rectangle is used, which puts the
    // window at 0, 0.
    const QRect desktop = screen() ? screen()->virtualGeometry() : QRect();
    // The size is that of the whole window, title bar and borders included, as move() places the frame: the window
    // manager's frame is taken off the size the window itself gets.
    const QSize frame = frameGeometry().size() - geometry().size();
    // With a frame that adds 2 pixels in width and 30 in height, a size of 750 by 550 leaves 748
    // by 520 for the window itself.
    const QSize inner = size - frame;
    // A narrower window narrows the side panels in step, so that the page keeps room for the item header.
    if (inner.width() < width()) {
        QList<QDockWidget *> hosts;
        QList<int> widths;
        for (THostPanel *host : { &m_docks->navigator(), &m_docks->tools() })
            if (!host->isHidden() && !host->isFloating()) {
                hosts << host;
                // The product is formed before the division, since whole numbers are used: a panel
                // of 300 in a window of 1000 that shrinks to 750 gets 300 * 750 / 1000 = 225,
                // whereas 750 / 1000 alone would give 0. Hidden and floating hosts take no room
                // and are passed over.
                widths << host->width() * inner.width() / width();
            }
        resizeDocks(hosts, widths, Qt::Horizontal);
    }
    resize(inner);
    move(desktop.topLeft());
}

void TMainEditor::qbaCreateNewEditorExecute()
{
    if (!m_controller)
        return;
    // The window's values and the changed settings are handed over before the new window is made,
    // so that it starts with the same look.
    SaveWindowSettings();
    storeSettingsChanges();
    m_controller->NewEditorWindow();
}

void TMainEditor::qbaExitExecute()
{
    // The flag is set before close(), because closeEvent() puts its question to the lifecycle,
    // which can then tell "Exit" from closing a window with its button.
    m_lifecycle->EndingSession = true;
    close();
}

TWindowSettingsOptions TMainEditor::windowSettingsOptions() const
{
    TWindowSettingsOptions options;
    // A window without a controller has no registry, so it counts as started without loading.
    // Callers that ask this option first may use the controller afterwards without a test of their
    // own.
    options.noLoadSettings = !m_controller || m_controller->commandLine().noLoadSettings();
    options.startMaximized = startMaximized();
    return options;
}

bool TMainEditor::startMaximized() const
{
    // Layouts and window settings ask this before they place the window, and the answer here is
    // no. Whether the window is maximised comes from the stored value in applyWindowSettings().
    return false;
}

void TMainEditor::LoadWindowSettings()
{
    if (!m_controller || m_controller->commandLine().noLoadSettings())
        return;
    // The present name is put into the record before the load, so that it stands if nothing is
    // stored. Just a load that reports success passes the name back to the lifecycle.
    m_windowSettings.OpenFilename = OpenFilename();
    if (m_windowSettings.load(m_controller->registry(), windowSettingsOptions()))
        setOpenFilename(m_windowSettings.OpenFilename);
}

void TMainEditor::SaveWindowSettings()
{
    if (!m_controller || m_controller->commandLine().noLoadSettings())
        return;
    // The layout file and the phrases are files of their own and are written first. Then the
    // controls are read into the record, and the record goes to the registry. Saving without the
    // capture would write the values of the last load.
    m_layouts->saveCurrentLayoutFile();
    m_phrasesArea->SaveCommonPhrases();
    captureWindowSettings();
    m_windowSettings.save(m_controller->registry(), windowSettingsOptions());
}

// The fields of the controls this window has; the others keep what was read, so that they are written back.
void TMainEditor::captureWindowSettings()
{
    TWindowSettings &values = m_windowSettings;
    values.OpenFilename = OpenFilename();
    values.Maximized = isMaximized();
    // A maximised window has the size of the screen. Its position is not captured then, and the
    // record keeps the last normal frame, so leaving the maximised state in a later session still
    // has a sensible size.
    if (!isMaximized()) {
        const QRect frame = frameGeometry();
        values.Top = frame.top();
        values.Left = frame.left();
        values.Width = frame.width();
        values.Height = frame.height();
    }
    values.ShowZarnLogo = m_frame->logoShown();
    values.NoteRulerUnitsDisplay = m_notePage->RVRuler1()->unitsDisplay();
    values.DocRulerVisible = !m_notePage->RVRuler1()->isHidden();
    // isVisibleTo() asks whether the header would show if the window did. isVisible() would be
    // false for every header in a hidden window, and a save made from the tray would then store it
    // as switched off. The ruler's isHidden() avoids the same trap.
    values.DocHeaderVisible = m_header->isVisibleTo(this);
    values.AutoCopyonSelect = m_noteCommands->autoCopyOnSelect();
    values.SpellAsYouType = m_spellingArea->spellAsYouType();
    values.AutoCorrectWords = m_spellingArea->autoCorrectWords();
    values.ShowAnchorMarkers = m_noteCommands->anchorMarkersShown();
    values.ShowPageBreaks = m_notePage->rve()->showPageBreaks();
    values.ShowSpecialCharacters = m_notePage->rve()->showSpecialCharacters();
    values.ShowTableGridGuides = m_notePage->rve()->showTableGuides();
    values.FastFormatting = m_notePage->rve()->fastFormatting();
    values.HLineWidth = m_insertArea->lineWidth();
    values.HLineColor = int(m_insertArea->lineColor());
    const MindscapeModel &board = m_boardPage->board();
    values.NoteBookShowGrid = board.ShowGrid;
    values.NoteBookSnapToGrid = board.SnapToGridOn;
    values.NoteBookSnapSize = board.SnapDistance;
    values.NoteBookGridSize = board.GridSize;
    // The panel can still be null, and then the value read earlier stays in the record and is
    // written back as it was. applyWindowSettings() passes its value to the area and not to the
    // panel for the same reason.
    if (m_stylesArea->panel())
        SplitterState::capture(m_stylesArea->panel()->splitter(), values.StylesSplitter);
    SplitterState::capture(m_phrasesArea->panel().splitter(), values.PhrasesSplitter);
    m_filesArea->captureSettings(values);
    m_recentFilesArea->captureSettings(values);
    // The macro recorder belongs to the controller and is shared by the windows. Without a
    // controller these two fields keep what they had.
    if (m_controller) {
        const TMacroRecorder &recorder = m_controller->macroRecorder();
        values.MacroCaptureMouseEvents = recorder.Options().testFlag(TMacroRecorder::roMouseMove);
        values.MacroPlaybackSpeedFast = recorder.PlaybackSpeed() == TMacroRecorder::pbFast;
    }
    values.ShowOutlineIcons = m_viewOptions.showIcons;
    values.FlagNextToIcon = m_viewOptions.flagNextToName;
    values.ShowOutlineHorzGridLine = m_viewOptions.horizontalGridLines;
    values.ShowOutlineVertGridLine = m_viewOptions.verticalGridLines;
    values.ShowConnectingTreeLines = m_viewOptions.treeLines;
    values.ShowOutlineButtonStyle = m_viewOptions.buttonStyle;
    // The columns are stored under the name of their tree. applyWindowSettings() and
    // applyLayoutColumns() use the same key, so a change of the name has to be made in all three.
    values.Columns[QStringLiteral("vst")] = HeaderColumns::capture(*m_tree->header());
    m_searchArea->captureSettings(values);
    m_drawingArea->captureSettings(values);
}

void TMainEditor::applyWindowSettings()
{
    const TWindowSettings &values = m_windowSettings;
    // The stored value can just add the maximised state. The other bits of the window's state
    // stay, and a window that is already maximised is not made smaller by a stored "no".
    if (values.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_frame->setLogoShown(values.ShowZarnLogo);
    m_header->setVisible(values.DocHeaderVisible);
    m_noteCommands->setAutoCopyOnSelect(values.AutoCopyonSelect);
    // The switch is set just when the value differs, so applying the same settings again does not
    // repeat whatever turning it on or off brings with it.
    if (values.SpellAsYouType != m_spellingArea->spellAsYouType())
        m_spellingArea->setSpellAsYouType(values.SpellAsYouType);
    m_spellingArea->setAutoCorrectWords(values.AutoCorrectWords);
    m_noteCommands->setAnchorMarkersShown(values.ShowAnchorMarkers);
    m_notePage->rve()->setShowPageBreaks(values.ShowPageBreaks);
    m_notePage->rve()->setShowSpecialCharacters(values.ShowSpecialCharacters);
    m_notePage->rve()->setShowTableGuides(values.ShowTableGridGuides);
    m_notePage->rve()->setFastFormatting(values.FastFormatting);
    m_insertArea->setLineStyle(values.HLineWidth, TColor(values.HLineColor));
    MindscapeModel &board = m_boardPage->board();
    board.ShowGrid = values.NoteBookShowGrid;
    board.SnapToGridOn = values.NoteBookSnapToGrid;
    board.SnapDistance = values.NoteBookSnapSize;
    board.GridSize = values.NoteBookGridSize;
    m_boardPage->updateView();
    m_stylesArea->applySplitter(values.StylesSplitter);
    SplitterState::apply(m_phrasesArea->panel().splitter(), values.PhrasesSplitter);
    m_notePage->RVRuler1()->setUnitsDisplay(values.NoteRulerUnitsDisplay);
    m_notePage->RVRuler1()->setVisible(values.DocRulerVisible);
    m_filesArea->applySettings(values);
    m_recentFilesArea->applySettings(values);
    if (m_controller) {
        TMacroRecorder &recorder = m_controller->macroRecorder();
        // Capturing the mouse sets two options, the movement and its relative form; without it all
        // options are cleared. captureWindowSettings() reads just the movement, which is enough as
        // the two are set together.
        recorder.setOptions(values.MacroCaptureMouseEvents
                ? TMacroRecorder::roMouseMove | TMacroRecorder::roMouseRelative
                : TMacroRecorder::TRecordOptions());
        recorder.setPlaybackSpeed(values.MacroPlaybackSpeedFast ? TMacroRecorder::pbFast : TMacroRecorder::pbNormal);
    }
    // Here the view switches are just copied into the window's record. applyViewOptions() carries
    // them on to the model and the tree, as the constructor does right after this method.
    m_viewOptions.showIcons = values.ShowOutlineIcons;
    m_viewOptions.flagNextToName = values.FlagNextToIcon;
    m_viewOptions.horizontalGridLines = values.ShowOutlineHorzGridLine;
    m_viewOptions.verticalGridLines = values.ShowOutlineVertGridLine;
    m_viewOptions.treeLines = values.ShowConnectingTreeLines;
    m_viewOptions.buttonStyle = values.ShowOutlineButtonStyle;
    // The record is constant here, so the entry is tested before it is read. Without one an empty
    // list is passed, and the columns stay as they are.
    applyTreeColumns(values.Columns.count(QStringLiteral("vst")) ? values.Columns.at(QStringLiteral("vst"))
                                                                 : std::vector<TColumnSettings>());
    m_searchArea->applySettings(values);
    m_drawingArea->applySettings(values);
}

// A layout's columns and sort go the way of the window's own values: the trees take what the layout holds and keep
// the rest as they are now.
void TMainEditor::applyLayoutColumns(const std::map<QString, TTreeColumns> &trees)
{
    // The controls are read first, so that the copy below holds the present state and not that of
    // the last load. The layout's values are then laid over this copy; the window's own record is
    // not touched by them.
    captureWindowSettings();
    TWindowSettings values = m_windowSettings;
    // A tree that the layout does not mention is skipped, and a direction or column it leaves open
    // keeps its present value. The arguments are references, so they serve as the default and as
    // the result.
    const auto sortOf = [&trees](const QString &tree, int &direction, int &column) {
        if (const auto found = trees.find(tree); found != trees.end()) {
            direction = found->second.sortDirection.value_or(direction);
            column = found->second.sortColumn.value_or(column);
        }
    };
    // A tree with an empty list of columns says nothing about them, perhaps just something about
    // the sort, and must not wipe out the present columns.
    for (const auto &[tree, columns] : trees)
        if (!columns.columns.empty())
            values.Columns[tree] = columns.columns;
    sortOf(QStringLiteral("vstFiles"), values.FilesSortDirection, values.FilesSortColumn);
    sortOf(QStringLiteral("vstSearch"), values.SearchSortDirection, values.SearchSortColumn);
    m_recentFilesArea->applySettings(values);
    m_searchArea->applySettings(values);
    applyTreeColumns(values.Columns[QStringLiteral("vst")]);
    QHeaderView &outlineHeader = *m_tree->header();
    // The direction is written as 1 for descending and 0 for ascending. If the layout gives
    // direction 1 and no column, the section sorted now stays and its order becomes descending.
    int direction = outlineHeader.sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0;
    int column = outlineHeader.sortIndicatorSection();
    sortOf(QStringLiteral("vst"), direction, column);
    outlineHeader.setSortIndicator(column, direction == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Each stored value of a column applies; a column without one stays as it is.
void TMainEditor::applyTreeColumns(const std::vector<TColumnSettings> &columns)
{
    HeaderColumns::apply(*m_tree->header(), columns);
}

TLayoutTargets TMainEditor::layoutTargets()
{
    // The targets are put together at each call and hold pointers to the live widgets. The tool
    // bars follow the order of ToolBarLayouts with the colour bar's dock as the last one, so code
    // that walks the list finds it there.
    TLayoutTargets targets { *this, *m_docks, {} };
    for (const TToolBarLayout &layout : ToolBarLayouts)
        targets.toolBars.push_back(m_frame->toolBar(QString::fromLatin1(layout.name)));
    targets.toolBars.push_back(m_colorBarDock);
    targets.docHeader = m_header;
    targets.historyTabs = m_historyTabs;
    targets.docRuler = m_notePage->RVRuler1();
    targets.historyTabsPosition = [this] { return m_historyTabsPosition; };
    // The position is stored before the tabs are moved, because placeHistoryTabs() reads the
    // member and takes no argument.
    targets.setHistoryTabsPosition = [this](int position) {
        m_historyTabsPosition = position;
        placeHistoryTabs();
    };
    targets.applyTreeColumns = [this](const std::map<QString, TTreeColumns> &trees) { applyLayoutColumns(trees); };
    return targets;
}

void TMainEditor::closeEvent(QCloseEvent *event)
{
    // The lifecycle decides whether the window may close and asks about unsaved changes. A refusal
    // leaves everything as it is: nothing is saved, and autosave goes on.
    if (!m_lifecycle->CloseQuery()) {
        event->ignore();
        return;
    }
    // Saving comes before the event is accepted, while the docks, the header and the splitters can
    // still be read.
    SaveWindowSettings();
    storeSettingsChanges();
    m_lifecycle->SetAutosaveTimer(false);
    event->accept();
}

bool TMainEditor::quitting() const
{
    // All windows of a controller share its flag, so the end of the program seen by one is known
    // to the others. A window on its own keeps the flag itself.
    return m_controller ? m_controller->Quitting : m_quitting;
}

bool TMainEditor::WMQueryEndSession()
{
    (m_controller ? m_controller->Quitting : m_quitting) = true;
    // Both marks are set before the question, so that CloseQuery() knows that the session is
    // ending. The window's values are saved whatever the answer; just the result tells whether the
    // session may end.
    m_lifecycle->EndingSession = true;
    const bool mayEnd = m_lifecycle->CloseQuery();
    m_lifecycle->SetAutosaveTimer(false);
    SaveWindowSettings();
    return mayEnd;
}

// "Cancel" in the save question stops the logout: the session ending anyway would lose the changes.
void TMainEditor::sessionEnding(QSessionManager &manager)
{
    // Qt requires this permission before a dialog may be shown during a logout, and release()
    // gives it back, so that other programs can ask their questions. Without the permission the
    // method leaves before anything is asked.
    if (!manager.allowsInteraction())
        return;
    if (!WMQueryEndSession())
        manager.cancel();
    manager.release();
}

// --- what the controller asks of the window ---

void TMainEditor::executeNew()
{
    m_lifecycle->qbaNewExecute();
}

bool TMainEditor::askSaveQuestion()
{
    return m_lifecycle->askSaveQuestion();
}

int TMainEditor::focusedItemKind() const
{
    const TOutlineNode *node = focusedNode();
    return node ? node->item.Kind : -1;
}

void TMainEditor::setHintCaption(const QString &text, bool withPicture)
{
    m_hintPicture->setVisible(withPicture);
    setHintCaption(text);
}

// Follows a link text: an item of this document (and its anchor), a telephone number, or an outside link.
bool TMainEditor::FollowInternalLink(const QString &link)
{
    return m_linkFollower->FollowInternalLink(link);
}

void TMainEditor::ApplySettings()
{
    if (!m_controller)
        return;
    // What this window changed and has not handed on yet is kept.
    m_settings.storeChanges(m_settingsTaken, m_controller->settings());
    m_settings = TEditorSettings::fromProgram(m_controller->settings());
    m_settingsTaken = m_settings;
    followProgramSettings();
    if (m_updater)
        m_updater->requestUpdate();
}

TProgramSettings &TMainEditor::programSettings()
{
    return m_controller ? m_controller->settings() : *m_ownProgramSettings;
}

void TMainEditor::settingsApplied(const TProgramSettings &before)
{
    // With a controller the announcement reaches this window again through ApplySettings(). A
    // window on its own does the same steps here: it takes the settings anew, renews the base and
    // lets the view follow.
    if (m_controller) {
        m_controller->SettingsChanged();
    } else {
        m_settings = TEditorSettings::fromProgram(*m_ownProgramSettings);
        m_settingsTaken = m_settings;
        followProgramSettings();
    }
    // Just the step from "ask once" to "ask every time" drops the remembered password. A call that
    // passes the current settings as the former ones does not get here.
    if (before.AskPassOnlyOnce && !programSettings().AskPassOnlyOnce)
        m_lifecycle->RememberedItemPassword.clear();
    if (m_settings.MinimiseToTray)
        m_tray->AddTrayIcon();
    else
        m_tray->RemoveTrayIcon();
    // Only this window takes the new snapping at once; the others keep theirs until they are made anew.
    takeSnapSettings();
    SaveWindowSettings();
}

// The table panel comes forward in the tools when the caret enters a table while the context toolbars follow the
// shown item and "AutoShowTableProps" is on; once there the user may choose another tool tab.
void TMainEditor::autoShowTablePanel(const TEditorState &state)
{
    // What counts is the step into a table. Moving from cell to cell finds the caret already
    // inside and does nothing; leaving the table and coming back counts as entering again. The new
    // state is remembered before the return, so an entry made while the setting is off is not
    // caught up later.
    const bool inTable = state.ShownItemKind == ItemKind::Note && state.CaretInTable;
    const bool entered = inTable && !m_caretWasInTable;
    m_caretWasInTable = inTable;
    if (!entered || !m_settings.AutoHideToolbars || !programSettings().AutoShowTableProps)
        return;
    const TDockPanel *panel = m_docks->panel(QStringLiteral("dpTableProps"));
    if (panel && m_docks->tools().contains(panel) && !m_docks->isPanelShown(*panel))
        m_chrome->showPanel("dpTableProps", false);
}

void TMainEditor::settingsDialogApplied(const TProgramSettings &before)
{
    // The scan marks the addresses in the note on the page at once, when the option is on after
    // the dialog. Notes opened later are scanned when they are shown.
    if (programSettings().AutoScanForHyperLinks)
        m_hyperlinksArea->scanShownNote();
    settingsApplied(before);
}

// The base form's edge snapping from the program settings.
void TMainEditor::takeSnapSettings()
{
    const TProgramSettings &program = programSettings();
    magnet().SnapToWorkArea = program.FSnapToDesk;
    magnet().MagnetThreshold = program.FThreshold;
    magnet().KeepInsideWorkArea = program.KeepInsideDesktop;
}

// Settings changed in the dialog or by another window: the view follows them, and autosave counts from now on
// once it is switched on, not only from the next open or save.
void TMainEditor::followProgramSettings()
{
    applyViewOptions();
    m_lifecycle->followAutosaveSetting();
}

// The view switches into the outline's painting.
void TMainEditor::applyViewOptions()
{
    TTooltipSwitch::setShown(programSettings().ShowHint);
    // "AlwaysOnTop" keeps the window above other programs' windows. A shown window is shown again after its flags
    // change, as the window system makes it anew.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != programSettings().AlwaysOnTop) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, programSettings().AlwaysOnTop);
        if (shown)
            show();
    }
    m_model->setShowItemNumbers(m_settings.ShowOutlineItemNumber);
    m_model->setShowIcons(m_viewOptions.showIcons);
    m_model->setShowFlags(m_viewOptions.flagNextToName);
    m_tree->setViewOptions(m_viewOptions);
    if (m_updater)
        m_updater->requestUpdate();
}

void TMainEditor::storeSettingsChanges()
{
    // Comparing the copy with its base makes this cheap to call, so callbacks use it after any
    // change. With equal values nothing is announced, and the other windows are not asked to
    // refresh for no reason.
    if (!m_controller || m_settings == m_settingsTaken)
        return;
    m_settings.storeChanges(m_settingsTaken, m_controller->settings());
    m_controller->SettingsChanged();
}

void TMainEditor::RefreshRecentFiles()
{
    // The rows are built from the list and the name of the open file, so they have to be renewed
    // when either changes. The member keeps the last rows beside those handed to the panel.
    m_recentFileRows = RecentFileRows(recentFiles(), OpenFilename());
    m_recentFilesArea->showRows(m_recentFileRows, OpenFilename());
}

// The panels and layouts below come with their own windows' parts; until then the window has nothing to refresh.
void TMainEditor::RefreshStylesPanel()
{
    m_stylesArea->RefreshStylesPanel();
}

// The theme colours reach the parts of the window that do not take them by themselves: the tab strips, the helper
// bar and the colour bar; then the window is repainted.
void TMainEditor::ApplyTheme()
{
    // The colour strips are derived from the one theme colour. The docks and the frame are used
    // without a test, so this runs just after createAreas(); the first call comes from
    // showEvent().
    const TColor theme = TColor(programSettings().ThemeColor);
    TTabStripColors::toolTabs(theme).applyTo(m_docks->tools().tabs());
    TTabStripColors::toolTabs(theme).applyTo(m_docks->navigator().tabs());
    TTabStripColors::toolTabs(theme).applyTo(*m_historyTabs);
    TTabStripColors::toolBarSetTabs(theme).applyTo(m_frame->setTabs());
    QPalette helperBar = m_frame->helperBar().palette();
    helperBar.setColor(QPalette::Window, colorToQColor(colorToRgb(TTabStripColors::helperBarColor(theme))));
    m_frame->helperBar().setPalette(helperBar);
    // A child widget paints its background just when this is on; without it the new palette colour
    // would not be seen.
    m_frame->helperBar().setAutoFillBackground(true);
    QPalette bar = m_colorBar->palette();
    bar.setColor(QPalette::Window, colorToQColor(colorToRgb(theme)));
    m_colorBar->setPalette(bar);
    // The outline's default colours depend on the theme, so they are worked out again from the
    // document's font record.
    applyOutlineFont();
    m_tree->ApplyThemeColors();
    RepaintThemedForm(this);
}

bool TMainEditor::LoadLayout(const QString &fileName)
{
    // This is the loading asked for by the user, so the text of an error is shown.
    // applyStartLayout() calls the layout commands directly and stays silent.
    const QString error = m_layouts->LoadLayout(fileName);
    if (!error.isEmpty()) {
        m_chromePrompts->showLayoutError(error);
        return false;
    }
    return true;
}

bool TMainEditor::insertNoteTemplate(const QString &fileName)
{
    return m_templatesArea->insertTemplate(fileName);
}

void TMainEditor::createTemplatesArea()
{
    m_templatesArea = std::make_unique<TTemplatesArea>(TTemplatesContext {
        *m_lifecycle,
        *m_prompts,
        m_programFolder,
        m_settings,
        [this] { storeSettingsChanges(); },
        [this]() -> TRecentList & { return programSettings().MRUTemplates; },
        [this] { return focusedNode(); },
        [this] { StoreCurrentItem(nullptr); },
        [this]() -> TOutlineAdding & { return m_outlineActions->adding(); },
        [this] { return openNoteEditor(); },
        [this](const QString &fileName) { return showFileInOtherWindow(fileName); },
    });
    m_areas.push_back(m_templatesArea.get());
}

// Single-item modes hold one item: the navigation panel is hidden until the window holds a data file again.
void TMainEditor::editorModeChanged(int mode)
{
    if (!m_docks)
        return;
    // The step back is worked out before the new mode overwrites the old one in m_modeShown. A
    // data file opened after a data file is no such step, and the tool tab stays as it is.
    const bool backToDataFile = mode == TEditorMode::DataFile && m_modeShown != TEditorMode::DataFile;
    m_modeShown = mode;
    THostPanel &navigator = m_docks->navigator();
    if (mode != TEditorMode::DataFile) {
        navigator.hide();
        return;
    }
    // The navigator comes back if it has a page to show and is really hidden. Before the start is
    // over the saved layout decides, so nothing is shown here then.
    if (navigator.shownPage() && navigator.isHidden() && m_ready)
        navigator.show();
    // Back from a note, drawing or painting file, the tools show the page the user chose last, not the one the single
    // item brought forward.
    if (backToDataFile && m_ready && !m_settings.LastSelectedToolsTabName.isEmpty()) {
        const QScopedValueRollback notRemembered(m_docks->ToolTabChangesNotRemembered, true);
        m_docks->SelectToolTabByName(m_settings.LastSelectedToolsTabName);
    }
}

// A recent search term goes into both search boxes: the quick search's and the advanced search's.
void TMainEditor::setSearchTerm(const QString &term)
{
    if (m_quickSearchArea)
        m_quickSearchArea->setSearchTerm(term);
    m_searchArea->setSearchTerm(term);
}

// --- the files explorer, the recent files, the maker's programs and the toolbars' hiding ---

void TMainEditor::createFilesAreas()
{
    // These are references to the very switches, either the controller's or the window's own, so a
    // choice made in the explorer is seen wherever the same switch is read. Both sides of the
    // operator have to be plain bool members for that.
    bool &askWhere = m_controller ? m_controller->AskWhereToOpenFile : m_ownAskWhereToOpenFile;
    bool &newWindow = m_controller ? m_controller->OpenFileInNewWindow : m_ownOpenFileInNewWindow;
    m_filesArea = std::make_unique<TFilesArea>(TFilesContext {
        *m_chromePrompts,
        TAppController::openFileFilter(),
        [this]() -> TProgramSettings & { return programSettings(); },
        [this] { settingsApplied(programSettings()); },
        TExplorerOpeningContext {
            *m_chromePrompts,
            askWhere,
            newWindow,
            [this](const QString &fileName) {
                // The file may have been dropped or chosen while another program was in front, so
                // the window is brought forward before the file opens and a question about unsaved
                // changes can appear.
                ForceForegroundWindow(window());
                openRecentFile(fileName);
            },
            [this](const QString &fileName) { openRecentFileInNewWindow(fileName); },
            [](const QString &fileName) { return OpenLinkTarget(fileName, LinkTarget::LocalPath).value_or(QString()); },
            [this](const QString &text) { m_prompts->showMessage(TMessageKind::Error, text); },
        },
        [this] { return panelFloats("dpArt"); },
        [this] {
            if (TDockPanel *panel = m_docks->panel(QStringLiteral("dpArt")))
                panel->content();
        },
    });
    m_areas.push_back(m_filesArea.get());
    m_recentFilesArea = std::make_unique<TRecentFilesArea>(TRecentFilesContext {
        [this](const QString &fileName) { m_fileArea->qbaMRUFileOpenExecute(fileName); },
        [this](const QString &fileName) { m_fileArea->qbaMRUFileOpenNewWindowExecute(fileName); },
        [this](const QString &fileName) { m_fileArea->qbaMRURemoveEntryExecute(fileName); },
        [this] {
            if (m_updater)
                m_updater->requestUpdate();
        },
    });
    m_areas.push_back(m_recentFilesArea.get());
    // The launcher that starts the programs is made in createHyperlinksArea(), which createAreas()
    // calls before this method. The callback reads the member when a program is chosen.
    m_makerPrograms = std::make_unique<TMakerPrograms>(
        *m_prompts, [this](const QString &program) { m_launcher->RunProgram(program); });
}

void TMainEditor::extendFilesMenus()
{
    // The programs are read from the real registry. Without a controller, or with another
    // implementation behind the interface, the cast gives null and the menu gets no entries; the
    // separator is left out as well when no program was found.
    if (auto *registry = m_controller ? dynamic_cast<Registry *>(&m_controller->registry()) : nullptr) {
        const std::vector<TMakerProgram> programs
            = ReadMakerPrograms(*registry, QCoreApplication::applicationFilePath());
        QMenu *tools = m_frame->menu(QStringLiteral("T&ools"));
        if (!programs.empty())
            tools->addSeparator();
        m_makerPrograms->addMenuItems(*tools, programs);
    }
    m_toolbarVisibility = std::make_unique<TToolbarVisibility>(TToolbarVisibilityContext {
        *m_prompts,
        [this] { return m_settings.AutoHideToolbars; },
        [this](bool on) {
            m_settings.AutoHideToolbars = on;
            storeSettingsChanges();
            m_updater->requestUpdate();
        },
        [this] {
            std::vector<QToolBar *> toolBars;
            // A tool bar without any action would show as an empty strip, so it is not offered.
            // The lookup can give null for a name, which is tested before the actions are asked
            // for.
            for (const TToolBarLayout &layout : ToolBarLayouts)
                if (QToolBar *toolBar = m_frame->toolBar(QString::fromLatin1(layout.name));
                    toolBar && !toolBar->actions().isEmpty())
                    toolBars.push_back(toolBar);
            return toolBars;
        },
        [](const QToolBar &toolBar) {
            // The tool bars that come and go with the shown item are known by their object names
            // in the ContextToolBars table. A new one has to be entered there to be treated as
            // such.
            return std::any_of(ContextToolBars.begin(), ContextToolBars.end(),
                [&toolBar](const TContextToolBar &bar) { return toolBar.objectName() == QLatin1String(bar.name); });
        },
        m_actions->get("qbaAutoHideToolbars"),
    });
    // The callback uses m_toolbarVisibility, so it is set after that object was made. The frame
    // calls it when a tool bar's context menu opens.
    m_frame->extendToolBarMenu
        = [this](QMenu &menu, QToolBar &toolBar) { m_toolbarVisibility->addHideItem(menu, toolBar); };
    // A floating tool bar has a close button of its own. The watcher asks before such a bar closes
    // and is a child of the window, so it lives as long as the bars it watches.
    auto *closeQuery = new TToolBarCloseQuery([this] { return m_toolbarVisibility->mayCloseFloatingToolBar(); }, this);
    for (const TContextToolBar &context : ContextToolBars)
        closeQuery->watch(*m_frame->toolBar(QString::fromLatin1(context.name)));
    QMenu *view = m_frame->menu(QStringLiteral("&View"));
    auto *showToolbars = new QMenu(QStringLiteral("Show Toolbars..."), view);
    showToolbars->setObjectName(QStringLiteral("sbmiShowToolbars"));
    view->insertMenu(&m_actions->get("qbaAutoHideToolbars"), showToolbars);
    // The entries depend on which tool bars are hidden at the moment, so they are filled just
    // before the menu opens.
    connect(showToolbars, &QMenu::aboutToShow, this,
        [this, showToolbars] { m_toolbarVisibility->fillShowToolbarsMenu(*showToolbars); });
}
