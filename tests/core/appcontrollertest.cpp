// The application controller: the deferred start, settings with and without "-noloadsettings", the hand-over,
// recently-used files, the Window submenu and the shut-down with the last window.
#include "core/controller/appcontroller.h"
#include "core/controller/maineditorfactory.h"
#include "core/controller/maineditorwindow.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsstorage.h"
#include "core/startup/splashform.h"
#include "platform/programfolder/programfolder.h"
#include "platform/registry/registry.h"
#include "ui/messageboxanswer.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An editor window that notes what the controller asks of it.
class FakeEditor : public QWidget, public MainEditorWindow
{
public:
    // An empty name stands for a start without a file, so the window takes lastFile instead. The
    // list of failing files is held by reference and belongs to the factory, which must outlive
    // the window.
    explicit FakeEditor(QString openFileName, QStringList &failingFiles)
        : m_openFileName(openFileName.isEmpty() ? lastFile : openFileName)
        , m_failingFiles(failingFiles)
    {
        // Closing the window also deletes it, through a deferred delete event; a pointer kept in
        // the factory's list dangles after that.
        setAttribute(Qt::WA_DeleteOnClose);
    }

    QWidget *window() override { return this; }
    QString OpenFilename() const override { return m_openFileName; }
    void setOpenFilename(const QString &fileName) override { m_openFileName = fileName; }
    bool IsModified() const override { return modified; }
    void setModified(bool isModified) override { modified = isModified; }
    bool ShownOnce() const override { return true; }
    bool OpenFile(const QString &fileName) override
    {
        // The call is noted before the outcome is known, so a failed open appears in the list too.
        // The file name is left alone here; it changes through setOpenFilename or executeNew.
        calls << QStringLiteral("open ") + fileName;
        return !m_failingFiles.contains(fileName);
    }
    bool FollowInternalLink(const QString &link) override
    {
        calls << QStringLiteral("follow ") + link;
        return false;
    }
    void executeNew() override
    {
        calls << QStringLiteral("new");
        m_openFileName = QStringLiteral("untitled.qbx");
    }
    bool askSaveQuestion() override
    {
        // An unmodified document passes without an entry, so "save question" in the list proves
        // that there were changes to ask about.
        if (!modified)
            return true;
        calls << QStringLiteral("save question");
        // The modified flag is not cleared here, even for a true answer; a test that later finds
        // it false has seen the controller clear it.
        return saveAnswer;
    }
    void executeMinimize() override { calls << QStringLiteral("minimise"); }
    // Counted apart from the call list, so that tests comparing the whole list do not depend on
    // how often settings are applied.
    void ApplySettings() override { ++settingsApplied; }
    void RefreshRecentFiles() override { ++recentFilesRefreshed; }
    void RefreshStylesPanel() override { }
    void ApplyTheme() override { }
    bool LoadLayout(const QString &fileName) override
    {
        calls << QStringLiteral("layout ") + fileName;
        return true;
    }
    int focusedItemKind() const override { return 2; }
    bool insertNoteTemplate(const QString &) override { return true; }
    void setSearchTerm(const QString &term) override { calls << QStringLiteral("search ") + term; }
    bool trayIconShown() const override { return trayIcon; }
    void setHintCaption(const QString &text, bool withPicture) override
    {
        calls << QStringLiteral("hint ") + (withPicture ? QStringLiteral("picture ") : QString()) + text;
    }

    // The last file the first window remembers from its own settings.
    static inline QString lastFile;
    // Calls in the order they came. Tests compare the whole list, so an extra call or a changed
    // order fails as well as a missing one.
    QStringList calls;
    bool modified = false;
    // The save question's outcome: false for "&Cancel" or a save that wrote nothing.
    bool saveAnswer = true;
    bool trayIcon = false;
    int recentFilesRefreshed = 0;
    int settingsApplied = 0;

private:
    QString m_openFileName;
    QStringList &m_failingFiles;
};

class FakeFactory : public MainEditorFactory
{
public:
    MainEditorWindow *createMainEditor(TAppController &, const QString &openFileName) override
    {
        auto *editor = new FakeEditor(openFileName, failingFiles);
        // Windows are kept in the order they were made and never taken out, so editor(1) is the
        // second window even when the first belonged to an earlier controller of the same test.
        made << editor;
        return editor;
    }
    QList<FakeEditor *> made;
    QStringList failingFiles;
};

class AppController : public ::testing::Test
{
protected:
    AppController()
    {
        // The name is static and would otherwise carry over from the test before. No such file is
        // made in the temporary folder, and a plain start ends in a new document.
        FakeEditor::lastFile = QStringLiteral("untitled.qbx");
        m_registry = std::make_unique<Registry>(std::make_shared<RegistryFile>(storeFile()));
    }

    QString storeFile() const { return m_folder.filePath(QStringLiteral("registry.json")); }
    QString makeFile(const QString &name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    std::unique_ptr<TAppController> start(const QStringList &parameters = {})
    {
        // The controller keeps working with the factory, registry and autostart entry of the
        // fixture, which outlive it because tests hold the controller in a local variable.
        auto controller
            = std::make_unique<TAppController>(TCommandLine(parameters), m_factory, *m_registry, m_autostart);
        // The start is posted as an event to the controller. Delivering it here replaces a running
        // event loop, so the returned controller has already opened its first document.
        QCoreApplication::sendPostedEvents(controller.get());
        return controller;
    }
    FakeEditor &editor(int index) { return *m_factory.made.at(index); }
    void storeInteger(const QString &name, qint32 value)
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_registry->openKey(SettingsKeys::MainKey, true));
        m_registry->writeInteger(name, value);
        m_registry->closeKey();
    }
    bool mainKeyExists()
    {
        // Reads through a RegistryFile of its own instead of the one the controller writes
        // through, so the answer comes from the store file.
        return Registry(std::make_shared<RegistryFile>(storeFile())).keyExists(SettingsKeys::MainKey);
    }

    // Declared before m_autostart, whose initialiser already needs the folder's path, and
    // therefore destroyed after it.
    QTemporaryDir m_folder;
    FakeFactory m_factory;
    std::unique_ptr<Registry> m_registry;
    // The entry lies in the temporary folder, so tests that switch on the start at login leave the
    // user's own entries alone.
    TAutostartEntry m_autostart { m_folder.filePath(QStringLiteral("QuillboxPro.desktop")), QStringLiteral("/q") };
};

} // namespace

TEST_F(AppController, TheDeferredStartOpensTheNamedFileAndGoesToTheItem)
{
    const QString notes = makeFile(QStringLiteral("notes.qbx"));
    auto controller = start({ notes, "-id", "42" });
    EXPECT_EQ(controller->windowTitle(), QStringLiteral("Zarn:QuillboxPro "));
    ASSERT_EQ(m_factory.made.size(), 1);
    EXPECT_EQ(controller->CurrentMainEditor(), &editor(0));
    EXPECT_EQ(editor(0).calls, (QStringList { "open " + notes, "follow quillbox://id.42" }));
    EXPECT_EQ(editor(0).OpenFilename(), notes);
    EXPECT_EQ(controller->settings().MRUList.items(), QStringList { notes });
    EXPECT_EQ(controller->openDialogFolder(), m_folder.path());
}

TEST_F(AppController, AStartFileThatFailsGivesANewDocumentAndTheLinkIsStillFollowed)
{
    const QString broken = makeFile(QStringLiteral("broken.qbx"));
    m_factory.failingFiles << broken;
    auto controller = start({ broken, "-id", "3" });
    // The failed open is followed by "new" in the same window, and the link still comes last.
    EXPECT_EQ(editor(0).calls, (QStringList { "open " + broken, "new", "follow quillbox://id.3" }));
    // Only a file that did open may enter the recently-used list.
    EXPECT_TRUE(controller->settings().MRUList.items().isEmpty());
}

TEST_F(AppController, WithoutAStartFileTheLastFileOrANewDocumentOpens)
{
    // The file has to exist here, unlike the fixture's default name, for the start to open it.
    FakeEditor::lastFile = makeFile(QStringLiteral("last.qbx"));
    {
        auto controller = start({ "-nosplash" });
        EXPECT_EQ(editor(0).calls, QStringList { "open " + FakeEditor::lastFile });
    }
    // The last file still exists, so the new document in the second start can come only from this
    // setting. It is stored between the two controllers because the second reads it as it starts.
    storeInteger(QStringLiteral("LoadLastTime"), 0);
    {
        auto controller = start();
        // The factory is shared by both starts, so the second controller's window has index 1.
        EXPECT_EQ(editor(1).calls, QStringList { "new" });
    }
}

TEST_F(AppController, StartMinimisedLeavesANewDocumentAsItIs)
{
    storeInteger(QStringLiteral("StartMinimized"), 1);
    const QString notes = makeFile(QStringLiteral("notes.qbx"));
    {
        auto controller = start();
        // The list has no "minimise" although the setting is on; the second start differs only in
        // naming a file.
        EXPECT_EQ(editor(0).calls, QStringList { "new" });
    }
    {
        auto controller = start({ notes });
        EXPECT_EQ(editor(1).calls, (QStringList { "open " + notes, "minimise" }));
    }
}

TEST_F(AppController, StoredSettingsAreLoadedAndSavedWhenTheLastWindowCloses)
{
    storeInteger(QStringLiteral("FThreshold"), 12);
    auto controller = start();
    EXPECT_EQ(controller->settings().FThreshold, 12);
    // Changed in memory only; the value reaches the store when the last window closes, without a
    // call to SaveSettings here.
    controller->settings().AutoSaveMinutes = 5;
    bool shutdown = false;
    QObject::connect(controller.get(), &TAppController::shutdownRequested, [&shutdown] { shutdown = true; });
    editor(0).close();
    // No event loop runs in the test, so the deletion asked for by close has to be delivered by
    // hand. Only then is the window gone, and editor(0) must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The shut-down is checked after the controller's own posted events have been delivered as
    // well, so this must follow the deletion.
    QCoreApplication::sendPostedEvents(controller.get());
    EXPECT_TRUE(shutdown);
    EXPECT_EQ(controller->CurrentMainEditor(), nullptr);

    Registry reread(std::make_shared<RegistryFile>(storeFile()));
    ASSERT_TRUE(reread.openKey(SettingsKeys::MainKey, false));
    EXPECT_EQ(reread.readInteger(QStringLiteral("AutoSaveMinutes")), 5);
    // The value that was loaded and not changed must survive the save beside the changed one.
    EXPECT_EQ(reread.readInteger(QStringLiteral("FThreshold")), 12);
}

TEST_F(AppController, NoLoadSettingsRunsOnStartValuesAndWritesNothing)
{
    auto controller = start({ "-noloadsettings" });
    EXPECT_EQ(editor(0).calls, QStringList { "new" });
    // Both the settings and the autostart entry would have something to write now, so the two
    // checks below cannot pass merely for lack of changes.
    controller->settings().RunAtStartup = true;
    controller->SaveSettings();
    EXPECT_FALSE(mainKeyExists());
    EXPECT_FALSE(m_autostart.exists());

    // Stored only after the check that the key is absent, since this creates it. The next start
    // must ignore the 12 and show the start value 8.
    storeInteger(QStringLiteral("FThreshold"), 12);
    auto again = start({ "-noloadsettings", "-nosplash" });
    EXPECT_EQ(again->settings().FThreshold, 8);
}

TEST_F(AppController, TheSplashIsClosedByTheDeferredStart)
{
    // Built without the start helper, because the splash has to be handed over before the deferred
    // start is delivered.
    auto controller = std::make_unique<TAppController>(TCommandLine(), m_factory, *m_registry, m_autostart);
    QPointer<TSplashForm> splash = new TSplashForm;
    controller->setSplashForm(splash);
    QCoreApplication::sendPostedEvents(controller.get());
    // The pointer turns null only when the form is deleted, so hiding it would not be enough.
    EXPECT_TRUE(splash.isNull());
}

TEST_F(AppController, TheSplashClosesBeforeAnyDialogShows)
{
    // The deferred start is never delivered in this test, so nothing but the dialog can have
    // closed the splash.
    auto controller = std::make_unique<TAppController>(TCommandLine(), m_factory, *m_registry, m_autostart);
    QPointer<TSplashForm> splash = new TSplashForm;
    splash->show();
    controller->setSplashForm(splash);
    QWidget plainWindow;
    plainWindow.show();
    EXPECT_FALSE(splash.isNull()) << "a window that asks nothing leaves the splash up";
    QDialog dialog;
    // Set before show, so that the dialog is already modal when it appears; the plain window above
    // is the counterpart that must leave the splash up.
    dialog.setModal(true);
    dialog.show();
    EXPECT_TRUE(splash.isNull());
}

TEST_F(AppController, AHandedOverFileAskedForInThisWindowAsksToSaveFirst)
{
    const QString handed = makeFile(QStringLiteral("handed.qbx"));
    auto controller = start();
    editor(0).modified = true;
    // Drops the "new" of the start, so that the lists below hold only what the hand-over caused.
    editor(0).calls.clear();

    QString question;
    // Answer 0 picks this window. The answer is arranged before the call because the box appears
    // during it.
    answerNextBox(0, &question);
    editor(0).saveAnswer = false;
    controller->WMOpenFromOtherInstance(handed);
    EXPECT_EQ(question, handed + QStringLiteral("\n\nWould you like to open the file in this Quillbox window?"));
    // Stopped at the save question: the document stays and nothing opens.
    EXPECT_EQ(editor(0).calls, QStringList { "save question" });
    EXPECT_TRUE(editor(0).modified);
    EXPECT_EQ(m_factory.made.size(), 1);

    editor(0).calls.clear();
    answerNextBox(0);
    editor(0).saveAnswer = true;
    controller->WMOpenFromOtherInstance(handed);
    EXPECT_EQ(editor(0).calls, (QStringList { "save question", "open " + handed }));
    // The fake leaves the flag set after the save question, so the controller must have cleared it
    // once the file was open.
    EXPECT_FALSE(editor(0).modified);
    // value gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(controller->settings().MRUList.items().value(0), handed);
}

TEST_F(AppController, AHandedOverFileInANewWindowIsRememberedOnceTheQuestionIsTurnedOff)
{
    const QString handed = makeFile(QStringLiteral("handed.qbx"));
    auto controller = start();
    // Answer 1 picks a new window, and the last argument goes with turning the question off:
    // afterwards AskWhereToOpenFile is false and the choice is kept in OpenFileInNewWindow.
    answerNextBox(1, nullptr, true);
    controller->WMOpenFromOtherInstance(handed);
    ASSERT_EQ(m_factory.made.size(), 2);
    EXPECT_EQ(editor(1).calls, QStringList { "open " + handed });
    EXPECT_EQ(controller->CurrentMainEditor(), &editor(1));
    EXPECT_FALSE(controller->AskWhereToOpenFile);
    EXPECT_TRUE(controller->OpenFileInNewWindow);

    // No question now: another new window for another file; the file already open is only brought forward.
    controller->WMOpenFromOtherInstance(makeFile(QStringLiteral("other.qbx")));
    EXPECT_EQ(m_factory.made.size(), 3);
    controller->WMOpenFromOtherInstance(handed);
    EXPECT_EQ(m_factory.made.size(), 3);
    // The window for the other file was the newest, so the current one has changed back to the
    // window that already holds this file.
    EXPECT_EQ(controller->CurrentMainEditor(), &editor(1));
    // Nothing handed over: no window is made.
    controller->WMOpenFromOtherInstance(QString());
    EXPECT_EQ(m_factory.made.size(), 3);
}

TEST_F(AppController, RecentFilesThatNoLongerExistAreReported)
{
    auto controller = start();
    editor(0).calls.clear();
    const QString gone = m_folder.filePath(QStringLiteral("gone.qbx"));
    QString message;
    answerNextBox(0, &message);
    // The message begins with the missing file's path, while the one for a missing layout further
    // down does not.
    controller->MRUListClick(gone);
    EXPECT_EQ(message, gone + QStringLiteral("\n\nUnable to open this file, it no longer exists."));
    // The missing file must be noticed before the editor is asked to open it.
    EXPECT_TRUE(editor(0).calls.isEmpty());

    answerNextBox(0, &message);
    controller->MRULayoutsListClick(gone);
    EXPECT_EQ(message, QStringLiteral("Unable to load and apply this layout file. It no longer exists."));

    const QString layout = makeFile(QStringLiteral("mine.qbw"));
    controller->MRULayoutsListClick(layout);
    EXPECT_EQ(editor(0).calls, QStringList { "layout " + layout });
    EXPECT_EQ(controller->settings().CurrentLayoutFileName, layout);
    // Only the layout that loaded is listed; the missing one clicked before it left no entry.
    EXPECT_EQ(controller->settings().MRULayoutsList.items(), QStringList { layout });
}

TEST_F(AppController, TheWindowSubmenuListsEveryEditorWindowWithTheCurrentOneInBold)
{
    auto controller = start();
    controller->NewEditorWindow();
    controller->NewEditorWindow();
    editor(0).setOpenFilename(QStringLiteral("/notes/first.qbx"));
    // The two windows made later would otherwise be ahead of the first, so this makes sure that
    // bold follows the current window and not the newest.
    controller->setCurrentMainEditor(&editor(0));
    QMenu *menu = controller->sbmiEditorWindows();
    // Sending the signal by hand stands in for opening the menu; the entries are read after it so
    // that they reflect the windows as they are now.
    emit menu->aboutToShow();
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    // The oldest window comes last. Its text is the bare file name and its tool tip the full path,
    // which tells files of the same name apart.
    EXPECT_EQ(items.last()->text(), QStringLiteral("first.qbx"));
    EXPECT_EQ(items.last()->toolTip(), QStringLiteral("/notes/first.qbx"));
    EXPECT_TRUE(items.last()->font().bold());
    EXPECT_FALSE(items.first()->font().bold());
    EXPECT_EQ(items.first()->text(), QStringLiteral("untitled.qbx"));
}

TEST_F(AppController, TheHotKeyMinimisesTheCurrentWindowOrBringsItBack)
{
    auto controller = start();
    FakeEditor &window = editor(0);
    // The fake never shows itself, so a visible window here is the controller's doing and the
    // first key press has something to minimise.
    ASSERT_TRUE(window.isVisible());
    controller->WMHotKey();
    EXPECT_TRUE(window.isMinimized());
    controller->WMHotKey();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    // Minimising to the notification area hides the window while its icon shows.
    controller->settings().MinimiseToTray = true;
    // The icon must show as well as the setting being on, since a hidden window would otherwise
    // leave nothing to bring it back with.
    window.trayIcon = true;
    controller->WMHotKey();
    EXPECT_FALSE(window.isVisible());
    controller->WMHotKey();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(AppController, HintsReachTheCurrentWindowsStatusBar)
{
    auto controller = start();
    editor(0).calls.clear();
    controller->DisplayToolTipCaption(QStringLiteral("#Saves the file\r\nto disk"));
    controller->DisplayToolTipCaption(QStringLiteral("Plain # hint"));
    // A leading "#" asks for the picture and is dropped, and the line break becomes one space. In
    // the second hint the "#" stands inside the text, so it stays and no picture is asked for.
    EXPECT_EQ(editor(0).calls, (QStringList { "hint picture Saves the file to disk", "hint Plain # hint" }));
}

TEST_F(AppController, TheStatusPanelShowsWhatTheMacroRecorderDoes)
{
    auto controller = start();
    const struct
    {
        int kind;
        const char *title;
        const char *comment;
        bool shown;
    } cases[] = {
        { 1, "Macro is Playing", "Please wait....", true },
        { 2, "Macro is Recording", "Press Ctrl+Break to stop the Macro.", true },
        { 0, "QuillboxPro is Loading...", "Version 4.1", false },
    };
    for (const auto &testCase : cases) {
        controller->ShowStatusPanel(testCase.kind);
        EXPECT_EQ(controller->statusKind(), testCase.kind);
        EXPECT_EQ(controller->labTitle->text(), QString::fromLatin1(testCase.title));
        EXPECT_EQ(controller->labComments->text(), QString::fromLatin1(testCase.comment));
        // isHidden looks at the panel's own state. isVisible would also be false whenever a parent
        // window is not shown.
        EXPECT_EQ(!controller->zarnPanel1->isHidden(), testCase.shown);
    }
}

TEST_F(AppController, CleanupDeletesTheDownloadedPicturesOnly)
{
    // This folder lies outside the fixture's temporary folder, so the test makes it and removes it
    // again at the end.
    const QString cache = ProgramFolder().overlayRoot() + QStringLiteral("/downloadcache");
    ASSERT_TRUE(QDir().mkpath(cache));
    // The capital "JPG" checks that the ending is matched whatever its case, and the text file
    // that other files are kept.
    for (const char *name : { "a.png", "b.JPG", "notes.txt", "c.gif" }) {
        QFile file(cache + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto controller = start();
    controller->Cleanup();
    EXPECT_EQ(QDir(cache).entryList(QDir::Files), QStringList { "notes.txt" });
    QDir(cache).removeRecursively();
}

TEST(NamedColors, FortyNamedColoursThenTheWebPaletteUpTo255Entries)
{
    const TNamedColors colors;
    ASSERT_EQ(colors.count(), 255);
    EXPECT_EQ(colors.entries().at(0).name, QStringLiteral("Black"));
    EXPECT_EQ(colors.entries().at(5).name, QStringLiteral("Dark blue"));
    // Blue sits in the highest byte of a colour value, so 0x800000 is a dark blue and not a dark
    // red.
    EXPECT_EQ(colors.entries().at(5).color, 0x800000);
    EXPECT_EQ(colors.entries().at(39).name, QStringLiteral("White"));
    EXPECT_EQ(colors.entries().at(40).color, rgbColor(0, 0, 0));
    // The palette starts at index 40 and counts in steps of 51 with blue fastest: 41 is one blue
    // step, and 46, six entries on, is the first green step.
    EXPECT_EQ(colors.entries().at(41).color, rgbColor(0, 0, 51));
    EXPECT_EQ(colors.entries().at(46).color, rgbColor(0, 51, 0));
    // Index 254 is palette entry 214 = 5 x 36 + 5 x 6 + 4, so red and green are full and blue is 4
    // x 51 = 204. White would be the next entry, but the limit of 255 leaves it out.
    EXPECT_EQ(colors.entries().at(254).color, rgbColor(255, 255, 204));
}

TEST_F(AppController, ASecondStartWithoutAFileBringsBackTheMinimisedCurrentWindow)
{
    auto controller = start();
    QWidget *window = editor(0).window();
    window->show();
    window->showMinimized();
    // Without this check the test could pass on a window that was never minimised.
    ASSERT_TRUE(window->isMinimized());
    controller->WMOpenFromOtherInstance(QString());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_factory.made.size(), 1) << "no second window for a start without a file";
}
