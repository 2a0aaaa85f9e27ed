// TAppController: the editor process's hidden controller: settings, shared objects, editor windows, start-up
// and shut-down.
#include "core/controller/appcontroller.h"
#include "core/controller/globalhotkey.h"
#include "core/controller/maineditorfactory.h"
#include "core/controller/maineditorwindow.h"
#include "core/controller/textstyles.h"
#include "core/macros/macrorecorder.h"
#include "core/messages/messageboxes.h"
#include "core/settings/settingsstorage.h"
#include "core/startup/splashform.h"
#include "core/utils/filenames.h"
#include "core/utils/windowtools.h"
#include "platform/ini/inifile.h"
#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "platform/programfolder/programfolder.h"
#include "ui/hinttiming.h"
#include "ui/sharedcolordialog.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>

namespace {

// How long the mouse rests before a tool tip shows, and how long the tip stays.
constexpr int HintPauseMs = 50;
constexpr int HintHidePauseMs = 5000;

void showError(const QString &text)
{
    ShowMessageBox(mkError, text);
}

QString withFileName(const QString &fileName, const QString &text)
{
    return fileName + QStringLiteral("\n\n") + text;
}

} // namespace

TAppController::TAppController(const TCommandLine &commandLine, MainEditorFactory &editorFactory,
    AbstractRegistry &registry, TAutostartEntry &autostart, QWidget *parent)
    : TWinMagnetForm(parent, Qt::Tool)
    , m_commandLine(commandLine)
    , m_editorFactory(editorFactory)
    , m_registry(registry)
    , m_autostart(autostart)
    , m_settings(ProgramFolder().overlayRoot())
    , m_windowMenu(new QMenu(QStringLiteral("EditorWindows"), this))
    , m_hotkey(new TGlobalHotkey(this))
{
    FormCreate();
}

TAppController::~TAppController()
{
    // Editor windows still open belong to no parent; they must not call back into a controller that is gone.
    for (MainEditorWindow *editor : m_editors)
        editor->window()->removeEventFilter(this);
    qApp->removeEventFilter(this);
    m_macroRecorder->Stop();
    UnregisterGlobalHotkey();
}

void TAppController::FormCreate()
{
    // The hidden controller is never pulled back inside the work area.
    magnet().KeepInsideSuspended = true;
    setWindowTitle(QLatin1String(ControllerCaption));
    THintTiming::Apply(HintPauseMs, HintHidePauseMs);
    createStatusPanel();
    createMacroRecorder();
    createDataFolder();
    // The built-in styles come first; LoadTextStyles below reads the styles file over them, and
    // without that file they stay in use.
    gStyles = BuiltInTextStyles();
    SelectToolbarTheme(QString::fromLatin1(TTBXZarnGrayTheme::Name));
    // Must come before the theme colour and the hotkey, which both take their values from
    // m_settings.
    LoadSettings();
    SetThemeColor(m_settings.ThemeColor);
    connect(m_hotkey, &TGlobalHotkey::activated, this, &TAppController::WMHotKey);
    RegisterGlobalHotkey();
    LoadTextStyles();
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TAppController::sbmiEditorWindowsPopup);
    qApp->installEventFilter(this);
    // Posted rather than called, so that the first editor is created from the event loop, after
    // the constructor has finished.
    postMessage(this, WindowMessages::WM_DEFERRED_START);
}

void TAppController::createStatusPanel()
{
    zarnPanel1 = new TzarnPanel(this);
    zarnPanel1->setGeometry(0, 0, 307, 81);
    zarnPanel1->setColor(15334652);
    Image1 = new QLabel(zarnPanel1);
    Image1->setGeometry(8, 8, 64, 64);
    labTitle = new QLabel(zarnPanel1);
    labTitle->setGeometry(80, 14, 220, 20);
    QFont bold = labTitle->font();
    bold.setBold(true);
    labTitle->setFont(bold);
    labComments = new QLabel(zarnPanel1);
    labComments->setGeometry(80, 40, 220, 20);
    // Stays hidden until ShowStatusPanel fills in the texts and picture for a kind other than 0.
    zarnPanel1->hide();
}

// Mouse moves recorded, positions relative to the active window, normal speed, input of this program only.
void TAppController::createMacroRecorder()
{
    m_macroRecorder = new TMacroRecorder(this, this);
    m_macroRecorder->setInfoWindowPos(20);
    m_macroRecorder->setOptions(TMacroRecorder::roMouseMove | TMacroRecorder::roMouseRelative);
    m_macroRecorder->setPlaybackSpeed(TMacroRecorder::pbNormal);
    m_macroRecorder->setRecordingRange(TMacroRecorder::rrApplication);
}

void TAppController::createDataFolder()
{
    const QString dataFolder = ProgramFolder().overlayRoot() + QStringLiteral("/Data");
    // mkpath also succeeds when the folder is already there. A failure is only logged, and
    // start-up goes on.
    if (!QDir().mkpath(dataFolder))
        qWarning("Could not create the folder %s.", qPrintable(dataFolder));
}

// The text is a run of pairs, a description and its patterns, parted by bars; patterns within one
// pair are parted by semicolons. A new entry needs both halves, or every later pair would shift.
QString TAppController::openFileFilter()
{
    return QStringLiteral("All Files (*.*)|*.*|Quillbox Data files (*.qbx)|*.qbx|Template Note files (*.qbp)|*.qbp|"
                          "Pinlet Note files (*.pnl)|*.pnl|Rich Text Format files (*.rtf)|*.rtf|"
                          "Plain Text files (*.txt)|*.txt|Quillbox Drawing files (*.qbd)|*.qbd|"
                          "HTML files (*.html)|*.htm;*.html|Flash animation files (*.swf)|*.swf|"
                          "All Known Images|*.bmp;*.jpg;*.jpe;*.jpeg;*.png;*.gif;*.pcx;*.tif;*.tiff;*.tga;*.ico;"
                          "*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|JPEG Images (*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|"
                          "PNG Images (*.png)|*.png|GIF Images (*.gif)|*.gif|TIFF Images (*.tif;*.tiff)|*.tif;*.tiff|"
                          "Targa Images (*.tga)|*.tga|Icons (*.ico)|*.ico");
}

void TAppController::LoadSettings()
{
    // SaveSettings tests the same switch, so a run that skipped loading does not write its
    // defaults over the stored settings.
    if (m_commandLine.noLoadSettings())
        return;
    ::LoadSettings(m_settings, m_registry);
    TSharedColorDialog::setCustomColors(m_settings.CustomColors);
}

void TAppController::SettingsChanged()
{
    for (MainEditorWindow *editor : m_editors)
        editor->ApplySettings();
}

void TAppController::SaveSettings()
{
    if (m_commandLine.noLoadSettings())
        return;
    // The shared colour dialog holds the custom colours while the program runs, so they are
    // fetched back before saving; LoadSettings hands them over at the start.
    m_settings.CustomColors = TSharedColorDialog::customColors();
    ::SaveSettings(m_settings, m_registry, m_autostart);
}

void TAppController::customEvent(QEvent *event)
{
    // Events that are not window messages go on to the base form, while window messages with an
    // unknown number are dropped here.
    const WindowMessageEvent *message = WindowMessageEvent::from(event);
    if (!message)
        return TWinMagnetForm::customEvent(event);
    switch (message->message()) {
    case WindowMessages::WM_DEFERRED_START:
        WMDeferredStart();
        break;
    case WindowMessages::WM_SHUTDOWN_APP:
        WMShutdown();
        break;
    default:
        break;
    }
}

// The second half of start-up, reached through the message FormCreate posts. It creates the first
// editor, loads the start file or the last file into it, and closes the splash at the end.
void TAppController::WMDeferredStart()
{
    ApplyThemeColor(m_settings.ThemeColor);
    CreateFirstEditor();
    // The splash stays above the new window until it closes or a dialog opens, also where no window manager
    // keeps it on top.
    if (m_splash)
        m_splash->raise();
    // There is no current editor when the factory made none; the splash is still closed below.
    if (MainEditorWindow *editor = m_currentEditor) {
        // A first parameter that is missing or names no existing file leads to the last file
        // instead.
        if (QFileInfo(m_commandLine.firstParameter()).isFile())
            openStartFile(*editor);
        else
            openLastFile(*editor);
        // Read only after the opening step, which may have given the editor another file name.
        m_openDialogFolder = QFileInfo(editor->OpenFilename()).absolutePath();
        // A window that still has the untitled name is not minimized, even with StartMinimized on.
        if (m_settings.StartMinimized && editor->OpenFilename() != DocumentNames::UntitledDataFile)
            editor->executeMinimize();
    }
    closeSplash();
}

// The editor gets the file name only after OpenFile has succeeded; otherwise it starts a new
// document. The recent list takes the name back from the editor, not from the command line.
void TAppController::openStartFile(MainEditorWindow &editor)
{
    const QString fileName = m_commandLine.firstParameter();
    if (editor.OpenFile(fileName)) {
        editor.setOpenFilename(fileName);
        m_settings.MRUList.add(editor.OpenFilename());
        MRUListChange();
    } else {
        editor.executeNew();
    }
    const QString itemLink = m_commandLine.itemLink();
    if (!itemLink.isEmpty())
        editor.FollowInternalLink(itemLink);
}

// Works from the name the editor already carries. The file is opened only when LoadLastTime is on
// and it still exists; otherwise, or when opening fails, the editor starts a new document.
void TAppController::openLastFile(MainEditorWindow &editor)
{
    const QString lastFile = editor.OpenFilename();
    if (!m_settings.LoadLastTime || !QFileInfo(lastFile).isFile()) {
        editor.executeNew();
        return;
    }
    if (editor.OpenFile(lastFile)) {
        m_settings.MRUList.add(lastFile);
        MRUListChange();
    } else {
        editor.executeNew();
    }
}

// While the splash is up, every window that opens is watched for: a dialog closes the splash first.
void TAppController::setSplashForm(TSplashForm *splash)
{
    m_splash = splash;
    // FormCreate has installed the same filter already. Qt keeps a filter object once per watched
    // object, so installing it again does not make events arrive twice.
    if (m_splash)
        qApp->installEventFilter(this);
}

// Reacts only to the Show event of a top-level widget other than the splash. A QDialog or modal
// window ends the splash at once, so that it cannot cover a question; other windows, such as a new
// editor, leave it up.
void TAppController::closeSplashBeforeDialog(QObject *watched, QEvent *event)
{
    if (!m_splash || event->type() != QEvent::Show)
        return;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == m_splash || !widget->isWindow())
        return;
    if (qobject_cast<QDialog *>(widget) || widget->isModal()) {
        qApp->removeEventFilter(this);
        m_splash->closeAtOnce();
        delete m_splash;
    }
}

TSplashForm *TAppController::splashForm() const
{
    return m_splash;
}

void TAppController::closeSplash()
{
    if (!m_splash)
        return;
    qApp->removeEventFilter(this);
    m_splash->close();
    delete m_splash;
}

void TAppController::WMShutdown()
{
    // However many shutdown messages arrive, the clean-up, the saving and the signal happen once.
    if (m_shutDown)
        return;
    m_shutDown = true;
    Cleanup();
    SaveSettings();
    emit shutdownRequested();
}

void TAppController::closeEvent(QCloseEvent *event)
{
    Cleanup();
    SaveSettings();
    event->accept();
}

// Deletes, from the top level of the download cache, the files whose names IsImageFileName
// accepts, hidden ones included. Other files and subfolders stay. The listing is complete before
// the loop starts, so deleting does not disturb it.
void TAppController::Cleanup()
{
    const QDir cache(ProgramFolder().overlayRoot() + QStringLiteral("/downloadcache"));
    if (!cache.exists())
        return;
    for (const QFileInfo &file : cache.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (IsImageFileName(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    }
}

// Registers the new window in both the list and the window map, which mainEditorClosed must empty
// together. Returns null, with nothing registered, when the factory makes no editor.
MainEditorWindow *TAppController::createEditor(const QString &openFileName)
{
    MainEditorWindow *editor = m_editorFactory.createMainEditor(*this, openFileName);
    if (!editor)
        return nullptr;
    m_editors.append(editor);
    QWidget *window = editor->window();
    m_windowEditors.insert(window, editor);
    window->installEventFilter(this);
    // When destroyed is emitted, the editor part of the object is already gone, so
    // mainEditorClosed may compare this pointer but must not call through it. Having the
    // controller as context drops the connection when the controller goes first.
    connect(window, &QObject::destroyed, this, [this, editor] { mainEditorClosed(editor); });
    m_currentEditor = editor;
    // Shown last, so that an activation or hint event caused by showing already finds the window
    // registered and current.
    window->show();
    return editor;
}

// Does nothing when a current editor exists, so callers such as MRUListClick also use it to make
// sure there is a window to work in.
void TAppController::CreateFirstEditor()
{
    if (!m_currentEditor)
        createEditor(QString());
}

MainEditorWindow *TAppController::NewEditorWindow()
{
    return createEditor(DocumentNames::UntitledDataFile);
}

void TAppController::setCurrentMainEditor(MainEditorWindow *editor)
{
    if (editor == m_currentEditor)
        return;
    m_currentEditor = editor;
}

// May run twice for one window, first from forgetEditorBeingDestroyed and then from the destroyed
// signal. The second call finds nothing to remove from m_editors and returns, so the shutdown
// message is posted once.
void TAppController::mainEditorClosed(MainEditorWindow *editor)
{
    m_windowEditors.removeIf(
        [editor](QHash<QObject *, MainEditorWindow *>::iterator entry) { return entry.value() == editor; });
    if (!m_editors.removeOne(editor))
        return;
    // The last entry is the most recently created of the windows still open, since createEditor
    // appends.
    if (m_currentEditor == editor)
        m_currentEditor = m_editors.isEmpty() ? nullptr : m_editors.last();
    // Posted rather than called, so that the window can finish being destroyed before the program
    // shuts down.
    if (m_editors.isEmpty())
        postMessage(this, WindowMessages::WM_SHUTDOWN_APP);
}

// Installed on each editor window as well as on the application, so one event may pass through
// here twice; whatever is added must bear being repeated.
bool TAppController::eventFilter(QObject *watched, QEvent *event)
{
    closeSplashBeforeDialog(watched, event);
    forgetEditorBeingDestroyed(watched);
    if (event->type() == QEvent::StatusTip)
        DisplayToolTipCaption(static_cast<QStatusTipEvent *>(event)->tip());
    if (event->type() == QEvent::WindowActivate) {
        // The map holds only editor windows, so activating a dialog or another window leaves the
        // current editor as it is.
        if (MainEditorWindow *editor = m_windowEditors.value(watched))
            setCurrentMainEditor(editor);
    }
    // The steps above only observe; whether the event is swallowed is left to the base form.
    return TWinMagnetForm::eventFilter(watched, event);
}

// While a window is destroyed its parts still send it events (a menu bar giving up the keyboard sends an empty hint).
// By then it is an editor no more (only its widget part is left): the controller forgets it before it would show
// anything there or ask it anything.
void TAppController::forgetEditorBeingDestroyed(QObject *watched)
{
    const auto found = m_windowEditors.constFind(watched);
    // The cast succeeds for a live editor. Once destruction has passed the MainEditorWindow part,
    // the object's dynamic type is a base class and the cast fails. This needs the widget itself
    // to be the MainEditorWindow: a live editor with a separate widget would be forgotten at its
    // first event.
    if (found == m_windowEditors.cend() || dynamic_cast<MainEditorWindow *>(watched))
        return;
    mainEditorClosed(found.value());
}

void TAppController::bringCurrentEditorForward()
{
    if (m_currentEditor)
        ForceForegroundWindow(m_currentEditor->window());
}

MainEditorWindow *TAppController::editorHolding(const QString &fileName) const
{
    const QFileInfo wanted(fileName);
    // A file that does not exist is held by no window, even if an editor still carries its name.
    if (!wanted.exists())
        return nullptr;
    for (MainEditorWindow *editor : m_editors) {
        // QFileInfo compares the files meant and not the spelling of the paths, so a relative and
        // an absolute path to one file match.
        if (QFileInfo(editor->OpenFilename()) == wanted)
            return editor;
    }
    return nullptr;
}

// True means another window holds the file and has come forward, so the caller must not open it
// again. The window passed as except does not count as a holder, which lets MRUListClick load a
// file anew into the window that already has it.
bool TAppController::bringForwardEditorHolding(const QString &fileName, const MainEditorWindow *except)
{
    MainEditorWindow *holder = editorHolding(fileName);
    if (!holder || holder == except)
        return false;
    setCurrentMainEditor(holder);
    ForceForegroundWindow(holder->window());
    return true;
}

void TAppController::WMOpenFromOtherInstance(const QString &fileName)
{
    // Without a file name, the request only brings the current window to the front.
    if (fileName.isEmpty()) {
        bringCurrentEditorForward();
        return;
    }
    // Two windows on one file would each save over the other's changes.
    if (bringForwardEditorHolding(fileName))
        return;
    // The last answer serves as the choice for as long as AskWhereToOpenFile is off.
    bool inNewWindow = OpenFileInNewWindow;
    if (AskWhereToOpenFile) {
        bringCurrentEditorForward();
        const int answer = AskThreeChoicesRemembered(AskWhereToOpenFile, mkConfirmation,
            withFileName(fileName, QStringLiteral("Would you like to open the file in this Quillbox window?")),
            QString(), QStringLiteral("&This Window"), QStringLiteral("&New Window"), QStringLiteral("&Cancel"));
        // Answer 6 opens the file in the current window and 7 in a new one. Any other answer ends
        // here, before the remembered choice is changed.
        if (answer != 6 && answer != 7)
            return;
        inNewWindow = answer == 7;
        OpenFileInNewWindow = inNewWindow;
    }
    // createEditor makes a new window the current one, so MRUListClick below loads the file into
    // the right window in either case.
    if (inNewWindow)
        NewEditorWindow();
    else
        CreateFirstEditor();
    bringCurrentEditorForward();
    MRUListClick(fileName);
}

void TAppController::MRUListClick(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    if (!QFileInfo::exists(fileName)) {
        showError(withFileName(fileName, QStringLiteral("Unable to open this file, it no longer exists.")));
        return;
    }
    CreateFirstEditor();
    MainEditorWindow *editor = m_currentEditor;
    // The order matters: the save question comes last, so the user is not asked about unsaved
    // changes when the file is merely brought forward in another window. A refusal there leaves
    // everything as it was.
    if (!editor || bringForwardEditorHolding(fileName, editor) || !editor->askSaveQuestion())
        return;
    // A file that does not open leaves the window's document as it was.
    if (editor->OpenFile(fileName)) {
        editor->setOpenFilename(fileName);
        m_settings.MRUList.add(fileName);
        MRUListChange();
        editor->setModified(false);
    }
}

void TAppController::MRUListChange()
{
    if (!m_currentEditor)
        return;
    for (MainEditorWindow *editor : m_editors)
        editor->RefreshRecentFiles();
}

void TAppController::MRULayoutsListClick(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        showError(QStringLiteral("Unable to load and apply this layout file. It no longer exists."));
        return;
    }
    if (!m_currentEditor)
        return;
    bool applied = true;
    // LoadLayout stands to the left of && so that it runs for every window, even after one has
    // failed; the other way round, the first failure would skip the rest.
    for (MainEditorWindow *editor : m_editors)
        applied = editor->LoadLayout(fileName) && applied;
    if (!applied) {
        showError(QStringLiteral("Unable to load and apply this layout file."));
        return;
    }
    // The layout becomes the current one and joins the recent list only when every window has
    // taken it.
    m_settings.CurrentLayoutFileName = fileName;
    m_settings.MRULayoutsList.add(fileName);
}

void TAppController::MRUTemplatesClick(const QString &fileName)
{
    // A negative kind ends the call silently, before the file is looked at.
    if (!m_currentEditor || m_currentEditor->focusedItemKind() < 0)
        return;
    if (!QFileInfo::exists(fileName)) {
        showError(withFileName(
            fileName, QStringLiteral("Unable to load and apply this template. The file not longer exists.")));
        return;
    }
    // Only an item of kind 2 takes a template; for other kinds the call ends without a message,
    // though a missing file has been reported by then.
    if (m_currentEditor->focusedItemKind() != 2)
        return;
    if (!m_currentEditor->insertNoteTemplate(fileName)) {
        showError(QStringLiteral("Unable to load and apply this template file."));
        return;
    }
    m_settings.MRUTemplates.add(fileName);
}

void TAppController::MRUSearchTermsClick(const QString &term)
{
    if (m_currentEditor)
        m_currentEditor->setSearchTerm(term);
}

void TAppController::ApplyThemeToAllForms()
{
    ApplyThemeColor(m_settings.ThemeColor);
    for (MainEditorWindow *editor : m_editors)
        editor->ApplyTheme();
}

void TAppController::LoadTextStyles()
{
    const auto path = ProgramFolder().readPath(TextStylesFile::FileName);
    // Having no styles file is normal and gives no warning.
    if (!path)
        return;
    const IniFile file(*path);
    // A file that failed to load is never handed to ReadTextStyles, because || stops at the first
    // true test, so gStyles keeps the built-in styles.
    if (!file.loadError().isEmpty() || !ReadTextStyles(file, gStyles))
        qWarning("The styles file %s holds no styles; the built-in styles are used.", qPrintable(*path));
}

// Returns false when there is no path to write to or when the update fails; only the failed update
// is logged.
bool TAppController::SaveTextStyles()
{
    const auto path = ProgramFolder().writePath(TextStylesFile::FileName);
    if (!path)
        return false;
    IniFile file(*path);
    WriteTextStyles(file, gStyles);
    if (file.updateFile())
        return true;
    qWarning("%s", qPrintable(file.errorString()));
    return false;
}

void TAppController::SaveAndApplyTextStyles()
{
    SaveTextStyles();
    // The windows are refreshed even when saving failed, since gStyles in memory already holds the
    // styles to show.
    for (MainEditorWindow *editor : m_editors)
        editor->RefreshStylesPanel();
}

void TAppController::ShowStatusPanel(int kind)
{
    struct StatusLook
    {
        const char *picture;
        const char *title;
        const char *comment;
    };
    static const StatusLook looks[] = {
        { nullptr, "QuillboxPro is Loading...", "Version 4.1" },
        { "MacroPlay.gif", "Macro is Playing", "Please wait...." },
        { "MacroRecord.gif", "Macro is Recording", "Press Ctrl+Break to stop the Macro." },
    };
    // The kind is used as an index into looks, so a new row there needs this upper limit raised
    // too.
    if (kind < 0 || kind > 2)
        return;
    m_statusKind = kind;
    const StatusLook &look = looks[kind];
    // Kind 0 has no picture, and a picture file may not be found; in both cases Image1 keeps what
    // it showed before.
    if (look.picture) {
        if (const auto picture = ProgramFolder().readPath(QString::fromLatin1(look.picture)))
            Image1->setPixmap(QPixmap(*picture));
    }
    labTitle->setText(QLatin1String(look.title));
    labComments->setText(QLatin1String(look.comment));
    // Kind 0 sets the texts but hides the panel.
    zarnPanel1->setVisible(kind != 0);
}

void TAppController::DisplayToolTipCaption(const QString &hint)
{
    if (!m_currentEditor)
        return;
    QString caption = hint;
    // A leading # asks for a picture beside the hint and is cut from the text.
    const bool withPicture = caption.startsWith(QLatin1Char('#'));
    if (withPicture)
        caption.remove(0, 1);
    // Puts the hint on one line: a carriage return becomes a space and a line feed is dropped, so
    // a CR LF pair gives one space, not two.
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    caption.remove(QLatin1Char('\n'));
    m_currentEditor->setHintCaption(caption, withPicture);
}

void TAppController::RegisterGlobalHotkey()
{
    // Dropping the old key first lets this be called again after a settings change; with
    // UseQuillbox_hotkey off, the call then only unregisters.
    UnregisterGlobalHotkey();
    // At start-up nobody is asked: the program works on without the key and says why on standard error. The
    // settings dialog tells the user in a message box.
    if (m_settings.UseQuillbox_hotkey && !m_hotkey->registerHotkey(m_settings.Quillbox_hotkeytext))
        qWarning("%s", qPrintable(m_hotkey->lastError()));
}

void TAppController::UnregisterGlobalHotkey()
{
    m_hotkey->unregisterHotkey();
}

// The key toggles the current window. With the tray in use, a visible window is hidden and a
// hidden one restored; otherwise, a window that is not minimized gets minimized and a minimized
// one is restored.
void TAppController::WMHotKey()
{
    if (!m_currentEditor)
        return;
    QWidget *window = m_currentEditor->window();
    if (m_settings.MinimiseToTray && m_currentEditor->trayIconShown()) {
        // Qt counts a minimized window as visible, so with the tray in use such a window is hidden
        // by the first press and restored by the next.
        if (window->isVisible()) {
            window->showMinimized();
            window->hide();
            return;
        }
    } else if (!window->isMinimized()) {
        window->showMinimized();
        return;
    }
    window->showNormal();
    ForceForegroundWindow(window);
}

void TAppController::sbmiEditorWindowsPopup()
{
    // Deleting the items takes them out of the editor windows' menus too, which clear() would leave them in.
    qDeleteAll(m_windowMenu->actions());
    // Lists the newest window first. The index is signed, so with no editors it starts at -1 and
    // the loop does not run.
    for (qsizetype index = m_editors.size() - 1; index >= 0; --index) {
        MainEditorWindow *editor = m_editors.at(index);
        QAction *item = m_windowMenu->addAction(QFileInfo(editor->OpenFilename()).fileName());
        item->setToolTip(editor->OpenFilename());
        item->setStatusTip(editor->OpenFilename());
        if (editor == m_currentEditor) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        // The items stay in place until the menu is next about to show, and a window may be
        // destroyed before that. The QPointer then turns null and the click does nothing.
        QPointer<QWidget> window = editor->window();
        connect(item, &QAction::triggered, this, [window] {
            if (window)
                ForceForegroundWindow(window);
        });
    }
}
