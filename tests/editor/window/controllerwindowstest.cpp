// Editor windows made by the application controller: the last file reopened at the next start, the Window menu
// with the controller's list of windows, and what all windows share through the controller: the word lexicon,
// the recent files, the quitting flag, the settings, and the save question before a recent file opens; the
// settings dialog's effects at once and after a restart, and the dialogs the window's menus open.
#include "core/controller/appcontroller.h"
#include "core/controller/globalhotkey.h"
#include "core/controller/textstyles.h"
#include "core/lexicon/wordlexicon.h"
#include "core/macros/macrorecorder.h"
#include "core/prompts/passwdform.h"
#include "core/settings/autostartentry.h"
#include "core/settings/settingsstorage.h"
#include "core/startup/instancecheck.h"
#include "core/utils/makeraddress.h"
#include "dialogs/aboutform.h"
#include "dialogs/canvassizeform.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/layoutchooserform.h"
#include "dialogs/passwdchangeform.h"
#include "dialogs/requesturlform.h"
#include "dialogs/settingsform.h"
#include "document/outlineitem.h"
#include "document/passwordscrambler.h"
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/files/filesarea.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/files/recentfilesarea.h"
#include "editor/files/recentfilesmodel.h"
#include "editor/files/recentfilespanel.h"
#include "editor/format/themearea.h"
#include "editor/links/notehyperlinks.h"
#include "editor/note/notepage.h"
#include "editor/note/noteruler.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/outline/outlineviewoptions.h"
#include "editor/pages/itemheader.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/styles/stylesarea.h"
#include "editor/styles/stylespanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editortrayicon.h"
#include "editor/window/editorwindowfactory.h"
#include "editor/window/filearea.h"
#include "editor/window/hostpanel.h"
#include "editor/window/maineditor.h"
#include "editor/window/windowframe.h"
#include "pagecontent/board/mindscapemodel.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/clock/fakeclock.h"
#include "platform/graphics/color.h"
#include "platform/ini/inifile.h"
#include "platform/programfolder/programfolder.h"
#include "platform/registry/registry.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtexttesthelpers.h"
#include "support/datafilefixtures.h"
#include "support/openedurls.h"
#include "support/rvffixtures.h"
#include "treedrag.h"
#include "typedkeys.h"
#include "ui/exsplitter.h"
#include "ui/messageboxanswer.h"
#include "ui/modalanswer.h"
#include "ui/mouseevents.h"
#include "ui/tabstripcolors.h"
#include "ui/textcolorbar.h"
#include "ui/themechoice.h"
#include "ui/tooltipswitch.h"
#include "ui/windowmagnet.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarntabset.h"
#include "wholecontrols.h"
#include "windowdriving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The command chosen as a user does: its entry on the window's menu bar, or its button on a shown toolbar.
void chooseCommand(TMainEditor &window, const char *command)
{
    window.updateActions();
    QAction *entry = window.action(QString::fromLatin1(command));
    ASSERT_NE(entry, nullptr) << command;
    EXPECT_TRUE(WindowDriving::chooseCommand(window, *entry)) << command;
}

// File > "Close This Window" chosen as a user does: the menu's title clicked, the entry reached with the keys and
// Return pressed. The window and its menus go then, and nothing of them is touched again; the controller, left
// without windows, shuts down.
void exitThroughTheMenu(TMainEditor &window, TAppController &controller)
{
    window.updateActions();
    QAction *exit = window.action(QStringLiteral("qbaExit"));
    QMenu *file = window.frame().menu(QStringLiteral("&File"));
    ASSERT_TRUE(exit && file);
    QMenuBar *bar = window.menuBar();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000)) << "the File menu opens";
    ASSERT_TRUE(WindowDriving::keysReach(*file, exit)) << "the keys reach Close This Window";
    QTest::keyClick(file, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(&controller);
}

class ControllerWindows : public ::testing::Test
{
protected:
    // Each test starts with an empty user data folder: a layout or phrases file that an earlier test's window
    // left there would otherwise be applied over the values the test stores.
    ControllerWindows()
        : m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        m_registry = std::make_unique<Registry>(std::make_shared<RegistryFile>(storeFile()));
    }

    ~ControllerWindows() override
    {
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    QString storeFile() const { return m_folder.filePath(QStringLiteral("registry.json")); }

    QString writeDataFile(const QString &name)
    {
        DataFileFixture::Document document;
        DataFileFixture::Item note;
        note.id = 1;
        note.name = QStringLiteral("Note");
        note.kind = 2;
        document.items = { note };
        return writeFile(name, DataFileFixture::dataFile("4.0", document));
    }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A recent list's submenu of a window menu as the user opens it: the menu, then the submenu.
    static QMenu *recentListMenu(TMainEditor &window, const char *menuCaption, const char *name)
    {
        QMenu *menu = window.frame().menu(QString::fromUtf8(menuCaption));
        emit menu->aboutToShow();
        auto *recent = menu->findChild<QMenu *>(QString::fromLatin1(name));
        if (recent && recent->isEnabled())
            emit recent->aboutToShow();
        return recent;
    }

    static QAction *entryOf(const QMenu &menu, const QString &text)
    {
        for (QAction *entry : menu.actions())
            if (entry->text() == text)
                return entry;
        return nullptr;
    }

    std::unique_ptr<TAppController> start(const QStringList &parameters = {})
    {
        auto controller
            = std::make_unique<TAppController>(TCommandLine(parameters), m_factory, *m_registry, m_autostart);
        QCoreApplication::sendPostedEvents(controller.get());
        QCoreApplication::processEvents();
        return controller;
    }

    static TMainEditor &current(const TAppController &controller)
    {
        return dynamic_cast<TMainEditor &>(*controller.CurrentMainEditor());
    }

    // The window opened last.
    static TMainEditor &newest(const TAppController &controller)
    {
        return dynamic_cast<TMainEditor &>(*controller.editorWindows().back());
    }

    // Closes the window as its close box does and lets it go.
    static void closeWindow(TMainEditor &window)
    {
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir m_folder;
    QByteArray m_dataHome;
    TEditorWindowFactory m_factory;
    std::unique_ptr<Registry> m_registry;
    TAutostartEntry m_autostart { m_folder.filePath(QStringLiteral("QuillboxPro.desktop")), QStringLiteral("/q") };
};

} // namespace

TEST_F(ControllerWindows, TheFileOpenWhenTheWindowClosedOpensAtTheNextStart)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    {
        auto controller = start();
        EXPECT_EQ(current(*controller).OpenFilename(), QStringLiteral("untitled.qbx"));
        controller->MRUListClick(notes);
        closeWindow(current(*controller));
    }
    auto controller = start();
    EXPECT_EQ(current(*controller).OpenFilename(), notes);
    EXPECT_EQ(current(*controller).lifecycle().document().root().children().size(), 1u);
}

// A file of one note of 60,000 RTF lines (about 5 MB) named at start: the window shows the note's beginning and
// answers keys typed into it while Qt still lays out the rest. The keys come from a timer, as they come from the
// window system: each waits for the event loop, so a long layout step would leave them waiting.
namespace {

// The note of 60,000 RTF lines.
DataFileFixture::Item hugeNote(uint32_t id)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n";
    for (int line = 0; line < 60000; ++line)
        rtf += "Line " + QByteArray::number(line) + " of a long note, with enough words to fill most of a line\\par\r\n";
    rtf += "}";
    DataFileFixture::Item huge;
    huge.id = id;
    huge.name = QStringLiteral("Huge");
    huge.contentFormat = 35;
    huge.content = rtf;
    return huge;
}

// A line typed into the huge note's start by timer goes in before the note's end is laid out, and no key waits long.
void expectKeysAnsweredWhileLaidOut(const RichViewEdit &note, const QTextLayout &end)
{
    const QString typed = QStringLiteral("Typed while the rest is laid out. ");
    const TypedKeys keys = typeByTimer(typed, end);
    EXPECT_TRUE(keys.typedBeforeTheEndWasLaidOut);
    EXPECT_TRUE(note.document()->firstBlock().text().startsWith(typed + QStringLiteral("Line 0 of a long note")))
        << note.document()->firstBlock().text().toStdString();
    // A frozen window left keys waiting for minutes; a busy test machine may hold one up for a moment.
    EXPECT_LT(keys.longestWait, 1000);
}

// Whether the note's end was laid out when the note page came forward: Qt lays a page out anew once it is resized,
// so the note's resize or show tells whether the whole note was laid out while the page was hidden.
class EndLaidOutWhileHidden : public QObject
{
public:
    explicit EndLaidOutWhileHidden(RichViewEdit &note)
        : m_note(note)
    {
        note.installEventFilter(this);
    }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_seen |= m_note.document()->lastBlock().layout()->lineCount() > 0;
        return false;
    }

private:
    RichViewEdit &m_note;
    bool m_seen = false;
};

} // namespace

TEST_F(ControllerWindows, KeysTypedIntoAHugeNoteOpenedAtStartAreAnsweredWhileTheRestIsLaidOut)
{
    DataFileFixture::Document document;
    document.items = { hugeNote(1) };
    document.focusedId = 1;
    const QString file = writeFile(QStringLiteral("huge.qbx"), DataFileFixture::dataFile("4.0", document));

    auto controller = start({ file });
    TMainEditor &window = current(*controller);
    RichViewEdit &note = *window.notePage()->rve();
    ASSERT_TRUE(note.isVisible());
    QTextLayout &end = *note.document()->lastBlock().layout();
    ASSERT_EQ(end.lineCount(), 0) << "the note's end is laid out before the window answers anything";
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), &note);

    expectKeysAnsweredWhileLaidOut(note, end);
}

TEST_F(ControllerWindows, KeysTypedIntoAHugeTableOpenedAtStartAreAnsweredWhileTheRestIsLaidOut)
{
    // A note holding one table of 60,000 rows, as a large CSV import leaves it: Qt would take seconds to lay it out.
    constexpr int Rows = 60000;
    RichContent content;
    content.items = { gridTableItem(
        Rows, 3, [](int row, int column) { return QStringLiteral("Row %1 field %2").arg(row).arg(column); }) };
    RichDocument stored;
    stored.setContent(content);
    DataFileFixture::Document document;
    DataFileFixture::Item huge;
    huge.name = QStringLiteral("Table");
    huge.contentFormat = ContentFormat::RichText;
    huge.content = stored.saveRvf();
    document.items = { huge };
    document.focusedId = 1;
    const QString file = writeFile(QStringLiteral("table.qbx"), DataFileFixture::dataFile("4.0", document));

    auto controller = start({ file });
    TMainEditor &window = current(*controller);
    RichViewEdit &note = *window.notePage()->rve();
    ASSERT_TRUE(note.isVisible());
    QTextLayout &end = *note.document()->lastBlock().previous().layout();
    ASSERT_EQ(end.lineCount(), 0) << "the table's end is laid out before the window answers anything";
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_EQ(QApplication::focusWidget(), &note);
    ASSERT_TRUE(note.textCursor().currentTable());

    const QString typed = QStringLiteral("Typed in a cell. ");
    const TypedKeys keys = typeByTimer(typed, end);
    EXPECT_TRUE(keys.typedBeforeTheEndWasLaidOut);
    const QTextTableCell cell = note.textCursor().currentTable()->cellAt(note.textCursor());
    EXPECT_TRUE(note.textCursor().block().text().contains(typed)) << note.textCursor().block().text().toStdString();
    EXPECT_EQ(cell.row(), 0);
    // A table laid out in one go left keys waiting for many seconds; a busy machine may hold one up for a moment.
    EXPECT_LT(keys.longestWait, 1000);
}

// The same note reached in a window that is already running: its file opened through File > "Open..." and the file
// dialog, or the note shown by a click on its row after a small note of the same file. The window shows the note's
// beginning, a click above its first line puts the caret there, and keys typed into it are answered while the rest
// is laid out.
TEST_F(ControllerWindows, KeysTypedIntoAHugeNoteShownInARunningWindowAreAnsweredWhileTheRestIsLaidOut)
{
    DataFileFixture::Item small;
    small.name = QStringLiteral("Small");
    small.contentFormat = 35;
    small.content = "{\\rtf1\\ansi A small note}";
    DataFileFixture::Document hugeAlone;
    hugeAlone.items = { hugeNote(1) };
    hugeAlone.focusedId = 1;
    DataFileFixture::Document smallAlone;
    smallAlone.items = { small };
    smallAlone.focusedId = 1;
    DataFileFixture::Document both;
    both.items = { small, hugeNote(2) };
    both.focusedId = 1;
    const QString smallFile = writeFile(QStringLiteral("small.qbx"), DataFileFixture::dataFile("4.0", smallAlone));
    const QString hugeFile = writeFile(QStringLiteral("huge.qbx"), DataFileFixture::dataFile("4.0", hugeAlone));
    const QString bothFile = writeFile(QStringLiteral("both.qbx"), DataFileFixture::dataFile("4.0", both));

    const struct
    {
        const char *way;
        QString opened; // the file of the running window
        std::function<void(TMainEditor &window)> showHugeNote;
    } cases[] = {
        { "File > Open... and the file dialog", smallFile,
            [&hugeFile](TMainEditor &window) {
                ModalAnswer<QFileDialog> open(
                    [&hugeFile](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, hugeFile); });
                ASSERT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Open...") }));
                EXPECT_TRUE(open.shown());
                EXPECT_EQ(window.OpenFilename(), hugeFile);
            } },
        { "a click on the note's row in the outline", bothFile,
            [](TMainEditor &window) {
                TOutlineTreeView &tree = *window.vst();
                const QModelIndex row = window.outlineModel().index(1, 0);
                ASSERT_TRUE(tree.isVisible());
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(row).center());
                ASSERT_NE(window.vst()->focusedNode(), nullptr);
                EXPECT_EQ(window.vst()->focusedNode()->item.Name, QStringLiteral("Huge"));
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        {
            auto controller = start({ c.opened });
            TMainEditor &window = current(*controller);
            RichViewEdit &note = *window.notePage()->rve();
            ASSERT_TRUE(note.isVisible());
            ASSERT_EQ(note.document()->firstBlock().text(), QStringLiteral("A small note"));
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();

            c.showHugeNote(window);
            ASSERT_TRUE(note.isVisible());
            QTextLayout &end = *note.document()->lastBlock().layout();
            EXPECT_EQ(end.lineCount(), 0) << "the note's end is laid out before the window answers anything";
            // A click above the first line puts the caret at the note's start, not at the end of a note not yet
            // laid out, which would lay out the whole note at once.
            QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(note.viewport()->width() / 2, 2));
            ASSERT_EQ(QApplication::focusWidget(), &note);
            EXPECT_EQ(note.textCursor().position(), 0);
            EXPECT_EQ(end.lineCount(), 0) << "the click lays out the note's end";

            expectKeysAnsweredWhileLaidOut(note, end);
        }
        // The window, changed by the keys, goes without its save question, and its layout with it.
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
    }
}

// The same note reached from a notebook, with the note page hidden behind the board once it showed a small note:
// by a click on the note's row or by the Down key in the outline, and Return takes the keys into the note. The note
// is not laid out while its page is hidden; it shows at the place its record keeps, its end not yet laid out, and
// keys typed at the kept caret are answered while the rest is laid out.
TEST_F(ControllerWindows, KeysTypedIntoAHugeNoteReachedFromANotebookAreAnsweredWhileTheRestIsLaidOut)
{
    constexpr int CaretLine = 270;
    constexpr uint32_t KeptScroll = 3000;
    const auto lineText = [](int line) {
        return QStringLiteral("Line %1 of a long note, with enough words to fill most of a line").arg(line);
    };
    uint32_t caretLineStart = 0;
    for (int line = 0; line < CaretLine; ++line)
        caretLineStart += uint32_t(lineText(line).size() + 1);

    DataFileFixture::Item small;
    small.name = QStringLiteral("Small");
    small.contentFormat = 35;
    small.content = "{\\rtf1\\ansi A small note}";
    DataFileFixture::Item board;
    board.id = 2;
    board.name = QStringLiteral("Board");
    board.kind = ItemKind::Notebook;
    board.imageIndex = 0;
    DataFileFixture::Item huge = hugeNote(3);
    huge.scrollPos = KeptScroll;
    huge.selStart = caretLineStart;
    huge.caretPosition = caretLineStart;
    DataFileFixture::Document document;
    document.items = { small, board, huge };
    document.focusedId = 1;
    const QString file = writeFile(QStringLiteral("board.qbx"), DataFileFixture::dataFile("4.0", document));

    const struct
    {
        const char *way;
        std::function<void(TOutlineTreeView &tree, const QModelIndex &row)> reachHugeNote;
    } cases[] = {
        { "a click on the note's row",
            [](TOutlineTreeView &tree, const QModelIndex &row) {
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(row).center());
            } },
        { "the Down key in the outline",
            [](TOutlineTreeView &tree, const QModelIndex &) { QTest::keyClick(&tree, Qt::Key_Down); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        {
            auto controller = start({ file });
            TMainEditor &window = current(*controller);
            TOutlineTreeView &tree = *window.vst();
            RichViewEdit &note = *window.notePage()->rve();
            ASSERT_TRUE(note.isVisible());
            ASSERT_EQ(note.document()->firstBlock().text(), QStringLiteral("A small note"));
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            QTest::mouseClick(
                tree.viewport(), Qt::LeftButton, {}, tree.visualRect(window.outlineModel().index(1, 0)).center());
            ASSERT_NE(tree.focusedNode(), nullptr);
            ASSERT_EQ(tree.focusedNode()->item.Name, QStringLiteral("Board"));
            ASSERT_FALSE(note.isVisible());
            ASSERT_EQ(QApplication::focusWidget(), &tree);

            const EndLaidOutWhileHidden watch(note);
            c.reachHugeNote(tree, window.outlineModel().index(2, 0));
            ASSERT_EQ(tree.focusedNode()->item.Name, QStringLiteral("Huge"));
            EXPECT_FALSE(watch.seen()) << "the whole note is laid out at the hidden page's size";
            ASSERT_TRUE(note.isVisible());
            QTextLayout &end = *note.document()->lastBlock().layout();
            EXPECT_EQ(end.lineCount(), 0) << "the note's end is laid out before the window answers anything";
            EXPECT_EQ(note.verticalScrollBar()->value(), int(KeptScroll));
            EXPECT_EQ(note.caretPosition(), int(caretLineStart));
            EXPECT_EQ(note.textCursor().block().text(), lineText(CaretLine));

            QTest::keyClick(&tree, Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), &note);
            const QString typed = QStringLiteral("Typed while the rest is laid out. ");
            const TypedKeys keys = typeByTimer(typed, end);
            EXPECT_TRUE(keys.typedBeforeTheEndWasLaidOut);
            // A frozen window left keys waiting for seconds; a busy test machine may hold one up for a moment.
            EXPECT_LT(keys.longestWait, 1000);
            EXPECT_EQ(note.textCursor().block().text(), typed + lineText(CaretLine));
            EXPECT_EQ(note.document()->firstBlock().text(), lineText(0));
            EXPECT_EQ(note.document()->findBlockByNumber(59999).text(), lineText(59999));
        }
        // The window, changed by the keys, goes without its save question, and its layout with it.
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
    }
}

TEST_F(ControllerWindows, WithoutLoadingSettingsTheLastFileIsNeitherReadNorWritten)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    {
        auto controller = start();
        controller->MRUListClick(notes);
        closeWindow(current(*controller));
    }
    {
        auto controller = start({ QStringLiteral("-noloadsettings") });
        EXPECT_EQ(current(*controller).OpenFilename(), QStringLiteral("untitled.qbx"));
        closeWindow(current(*controller));
    }
    auto controller = start();
    EXPECT_EQ(current(*controller).OpenFilename(), notes);
}

TEST_F(ControllerWindows, TheWindowMenuListsTheControllersWindowsAndMakesNewOnes)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    chooseCommand(first, "qbaCreateNewEditor");
    ASSERT_EQ(controller->editorWindows().size(), 2);
    TMainEditor &second = newest(*controller);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.OpenFilename(), QStringLiteral("untitled.qbx"));
    controller->setCurrentMainEditor(&first);
    controller->MRUListClick(notes);

    // Each opening lists the windows afresh, in the window's menu and in its notification-area menu alike.
    QMenu *windowMenu = nullptr;
    for (QAction *entry : second.menuBar()->actions()) {
        if (entry->text() == QStringLiteral("&Window"))
            windowMenu = entry->menu();
    }
    ASSERT_NE(windowMenu, nullptr);
    for (QMenu *menu : { windowMenu, windowMenu, second.trayIcon().pmSysTray() }) {
        emit menu->aboutToShow();
        QStringList listed;
        for (QAction *item : menu->actions()) {
            if (item->toolTip() == notes || item->toolTip() == QStringLiteral("untitled.qbx"))
                listed << item->text() + (item->font().bold() ? QStringLiteral(" (current)") : QString());
        }
        EXPECT_EQ(listed, (QStringList { QStringLiteral("untitled.qbx"), QStringLiteral("notes.qbx (current)") }));
    }
}

TEST_F(ControllerWindows, EveryWindowCompletesFromTheControllersLexicon)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    first.lexicon().LexiconAddWord(QStringLiteral("Quillbox"));
    EXPECT_EQ(&second.lexicon(), &controller->lexicon());
    EXPECT_EQ(second.lexicon().LexiconFindWord(QStringLiteral("quill")), QStringLiteral("Quillbox"));
    EXPECT_EQ(start()->lexicon().wordCount(), 0); // every process starts with an empty one
}

TEST_F(ControllerWindows, AFileSavedOrOpenedInOneWindowIsARecentFileOfEvery)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    first.addRecentFile(notes);
    EXPECT_EQ(controller->settings().MRUList.items(), QStringList { notes });
    ASSERT_EQ(second.recentFileRows().size(), 1u);
    EXPECT_EQ(second.recentFileRows().front().fileName, notes);
}

TEST_F(ControllerWindows, OnceTheSessionEndsEveryWindowClosesInsteadOfMinimising)
{
    auto controller = start();
    controller->settings().MinimiseInsteadOfClose = true;
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &third = current(*controller);
    EXPECT_FALSE(third.close());
    EXPECT_TRUE(second.WMQueryEndSession());
    EXPECT_TRUE(controller->Quitting);
    EXPECT_TRUE(third.close());
}

TEST_F(ControllerWindows, ASettingChangedInOneWindowReachesTheControllerAndEveryOpenWindow)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    chooseCommand(first, "qbaShowNavAutoNumber");
    EXPECT_FALSE(controller->settings().ShowOutlineItemNumber);
    EXPECT_FALSE(second.settings().ShowOutlineItemNumber);
    second.updateActions();
    EXPECT_FALSE(second.action(QStringLiteral("qbaShowNavAutoNumber"))->isChecked());

    // Each window hands on only what it changed itself, so neither undoes the other's change.
    first.settings().AutoSaveMinutes = 5;
    second.settings().LastOpenPicturePath = QStringLiteral("/pictures");
    QEvent turnedAway(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&second, &turnedAway);
    EXPECT_EQ(controller->settings().LastOpenPicturePath, QStringLiteral("/pictures"));
    EXPECT_EQ(controller->settings().AutoSaveMinutes, 5);
    EXPECT_EQ(first.settings().LastOpenPicturePath, QStringLiteral("/pictures"));
    EXPECT_EQ(second.settings().AutoSaveMinutes, 5);
    EXPECT_FALSE(controller->settings().ShowOutlineItemNumber);
}

// File > "Reopen..." lists the recent files; one chosen over changes asks the window's save question first, and
// one deleted since is reported and left unopened.
TEST_F(ControllerWindows, ARecentFileChosenFromReopenAsksTheSaveQuestionFirstAndAFileGoneIsReported)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const QString gone = writeDataFile(QStringLiteral("gone.qbx"));
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.addRecentFile(gone);
    window.addRecentFile(notes);
    ASSERT_TRUE(QFile::remove(gone));
    window.setIsModified(true);
    QString question;
    WindowDriving::answerBox(QStringLiteral("&Cancel"), &question);
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Reopen..."), notes }));
    EXPECT_EQ(question, QStringLiteral("Do you want to save changes to: untitled.qbx"));
    EXPECT_EQ(window.OpenFilename(), QStringLiteral("untitled.qbx"));
    EXPECT_TRUE(window.IsModified());

    WindowDriving::answerBox(QStringLiteral("Do &Not Save"));
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Reopen..."), notes }));
    EXPECT_EQ(window.OpenFilename(), notes);
    EXPECT_FALSE(window.IsModified());

    QString told;
    WindowDriving::answerBox(QStringLiteral("&OK"), &told);
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Reopen..."), gone }));
    EXPECT_TRUE(told.endsWith(QStringLiteral("Unable to open this file, it no longer exists."))) << told.toStdString();
    EXPECT_EQ(window.OpenFilename(), notes);
}

// File > "Clear Files History" asks first; "Clear All" empties the list, the Reopen submenu and the panel.
TEST_F(ControllerWindows, ClearFilesHistoryAsksFirstAndEmptiesTheRecentFilesOfEveryWindow)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &other = newest(*controller);
    window.addRecentFile(notes);
    const QStringList clear { QStringLiteral("&File"), QStringLiteral("Clear Files History") };
    QString question;
    WindowDriving::answerBox(QStringLiteral("Do &Not Clear"), &question);
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, clear));
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to clear the history of recently opened files?"));
    EXPECT_EQ(controller->settings().MRUList.items(), QStringList { notes });

    WindowDriving::answerBox(QStringLiteral("Clear &All"));
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, clear));
    EXPECT_TRUE(controller->settings().MRUList.items().isEmpty());
    EXPECT_TRUE(window.recentFileRows().empty());
    EXPECT_TRUE(other.recentFileRows().empty()) << "the other window's panel follows";
    window.updateActions();
    EXPECT_FALSE(window.action(QStringLiteral("qbaClearFilesHistory"))->isEnabled());
    QMenu *reopen = recentListMenu(window, "&File", "sbmiReopen");
    ASSERT_NE(reopen, nullptr);
    EXPECT_FALSE(reopen->isEnabled());
}

// The window chosen by its file's name in another window's Window menu comes back from minimised and forward.
TEST_F(ControllerWindows, AWindowChosenInTheWindowMenuIsRestoredAndBecomesTheCurrentOne)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    first.show();
    controller->MRUListClick(notes);
    chooseCommand(first, "qbaCreateNewEditor");
    ASSERT_EQ(controller->editorWindows().size(), 2);
    TMainEditor &second = newest(*controller);
    second.show();
    first.showMinimized();
    QCoreApplication::processEvents();
    // The menu opened with a click on its title, the entry reached with the keys and chosen with Return.
    QApplication::setActiveWindow(&second);
    QMenuBar *bar = second.menuBar();
    QMenu *windows = second.frame().menu(QStringLiteral("&Window"));
    ASSERT_NE(windows, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(windows->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([windows] { return windows->isVisible(); }, 2000));
    QAction *entry = WindowDriving::entryCaptioned(windows->actions(), QStringLiteral("notes.qbx"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(WindowDriving::keysReach(*windows, entry)) << "the keys reach notes.qbx";
    QTest::keyClick(windows, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(first.isMinimized());
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->CurrentMainEditor() == &first; }, 2000));
}

// The Search panel's item button makes its window the current one and opens the item chooser; the item clicked
// there and confirmed with OK is the one searched under, and the chooser opens on it next time.
TEST_F(ControllerWindows, TheSearchItemButtonMakesItsWindowCurrentAndTakesTheItemChosen)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    first.show();
    controller->MRUListClick(notes);
    chooseCommand(first, "qbaCreateNewEditor");
    ASSERT_EQ(controller->editorWindows().size(), 2);
    TMainEditor &second = newest(*controller);
    second.show();
    QCoreApplication::processEvents();
    controller->setCurrentMainEditor(&second);
    chooseCommand(first, "qbaShowPanelSearch");
    chooseCommand(first, "qbaASearchShowFolders");
    TSearchPanel &panel = first.searchArea().panel();
    QToolButton &button = panel.chooseItemButton();
    ASSERT_TRUE(button.isVisible());

    bool chosen = false;
    WindowDriving::whenModal<TChooseNodeForm>([&chosen](TChooseNodeForm &items) {
        QTreeWidget &tree = *items.vstCateg;
        const QList<QTreeWidgetItem *> rows
            = tree.findItems(QStringLiteral("Note"), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(rows[0]).center());
        ASSERT_TRUE(items.MMButton8->isEnabled());
        QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        chosen = true;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    WindowDriving::dropWaitingSteps();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(controller->CurrentMainEditor(), &first);
    EXPECT_EQ(panel.chosenItemId(), 1);

    QString preselected;
    WindowDriving::whenModal<TChooseNodeForm>([&preselected](TChooseNodeForm &items) {
        if (QTreeWidgetItem *row = items.vstCateg->currentItem())
            preselected = row->text(0);
        QTest::mouseClick(items.MMButton9, Qt::LeftButton); // Cancel keeps the choice
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    WindowDriving::dropWaitingSteps();
    EXPECT_TRUE(preselected.startsWith(QStringLiteral("Note"))) << preselected.toStdString();
    EXPECT_EQ(panel.chosenItemId(), 1);
}

namespace {

// The command's button on the panel's toolbar clicked with the mouse; a button the toolbar has no room for is
// reached through the toolbar's extension button first, which lays the hidden buttons out.
void clickToolBarButton(TMainEditor &window, const char *toolBar, const char *command)
{
    window.updateActions();
    QToolBar *bar = window.frame().toolBar(QString::fromLatin1(toolBar));
    ASSERT_TRUE(bar && bar->isVisible()) << toolBar;
    QWidget *button = bar->widgetForAction(window.action(QString::fromLatin1(command)));
    ASSERT_NE(button, nullptr) << command;
    QApplication::setActiveWindow(&window);
    if (!button->isVisible()) {
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_TRUE(more && more->isVisible()) << command;
        QTest::mouseClick(more, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 2000)) << command;
    }
    ASSERT_TRUE(button->isEnabled()) << command;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace

// The recent-files panel: a row clicked, then its bar's buttons open that file here or in a new window, or take
// it off the list after asking; a double click opens the row's file.
TEST_F(ControllerWindows, TheRecentFilesPanelsButtonsActOnTheClickedRow)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const QString other = writeDataFile(QStringLiteral("other.qbx"));
    const QString third = writeDataFile(QStringLiteral("third.qbx"));
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    for (const QString &file : { third, other, notes })
        window.addRecentFile(file);
    // The advanced toolbar set shows the panel's toolbar "Recent Files".
    chooseCommand(window, "qbaAdvanced");
    chooseCommand(window, "qbaShowPanelFiles");
    TRecentFilesPanel &panel = window.recentFilesArea().panel();
    const auto clickRow = [&window, &panel](const QString &file, bool twice = false) {
        QApplication::setActiveWindow(&window);
        const auto &rows = window.recentFilesArea().model().rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&file](const auto &r) { return r.fileName == file; });
        ASSERT_NE(row, rows.end()) << file.toStdString();
        const QModelIndex index = window.recentFilesArea().model().index(int(row - rows.begin()), 0);
        panel.scrollTo(index);
        const QPoint at = panel.visualRect(index).center();
        // A double click comes as a click, then the second press as the double click.
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(panel.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        window.updateActions();
    };
    ASSERT_TRUE(panel.isVisible());
    clickRow(other);
    clickToolBarButton(window, "tbFilesBar", "qbaMRUFileOpen");
    EXPECT_EQ(window.OpenFilename(), other);

    clickRow(notes);
    clickToolBarButton(window, "tbFilesBar", "qbaMRUFileOpenNewWindow");
    ASSERT_EQ(controller->editorWindows().size(), 2);
    EXPECT_EQ(newest(*controller).OpenFilename(), notes);
    EXPECT_EQ(window.OpenFilename(), other);

    clickRow(notes);
    QString question;
    WindowDriving::answerBox(QStringLiteral("Do &Not Clear"), &question);
    clickToolBarButton(window, "tbFilesBar", "qbaMRURemoveEntry");
    EXPECT_TRUE(question.startsWith(QStringLiteral("Are you sure you want to remove this file from the history")));
    EXPECT_TRUE(controller->settings().MRUList.items().contains(notes));
    WindowDriving::answerBox(QStringLiteral("Clear &File"));
    clickToolBarButton(window, "tbFilesBar", "qbaMRURemoveEntry");
    EXPECT_FALSE(controller->settings().MRUList.items().contains(notes));
    for (const TRecentFileRow &row : newest(*controller).recentFileRows())
        EXPECT_NE(row.fileName, notes) << "the other window's panel follows";

    clickRow(third, true);
    EXPECT_EQ(window.OpenFilename().toStdString(), third.toStdString())
        << "the other window holds " << newest(*controller).OpenFilename().toStdString();
}

TEST_F(ControllerWindows, ARecentFileOpensInANewWindowUnlessItIsGone)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    first.fileArea().qbaMRUFileOpenNewWindowExecute(notes);
    ASSERT_EQ(controller->editorWindows().size(), 2);
    EXPECT_EQ(current(*controller).OpenFilename(), notes);
    EXPECT_EQ(first.OpenFilename(), QStringLiteral("untitled.qbx"));

    const QString gone = m_folder.filePath(QStringLiteral("gone.qbx"));
    QString message;
    answerNextBox(0, &message);
    first.fileArea().qbaMRUFileOpenNewWindowExecute(gone);
    EXPECT_EQ(controller->editorWindows().size(), 2);
    EXPECT_TRUE(message.endsWith(QStringLiteral("Unable to open this file, it no longer exists.")));

    // The file is open in the new window: the first brings that one forward instead of opening it twice.
    TMainEditor &second = current(*controller);
    controller->setCurrentMainEditor(&first); // the window whose panel is clicked is the active one
    first.fileArea().qbaMRUFileOpenExecute(notes);
    EXPECT_EQ(first.OpenFilename(), QStringLiteral("untitled.qbx"));
    EXPECT_EQ(controller->CurrentMainEditor(), &second);
}

namespace {

TEST_F(ControllerWindows, AFileOpenInAWindowIsBroughtForwardThereInsteadOfOpeningTwice)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->MRUListClick(notes);
    ASSERT_EQ(first.OpenFilename(), notes);
    controller->NewEditorWindow();
    ASSERT_EQ(controller->editorWindows().size(), 2);

    // Handed over by a second start: no "This Window / New Window" question, no third window.
    QString question;
    QTimer::singleShot(0, [&question] {
        if (auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget())) {
            question = box->MessageLabel->text();
            box->reject();
        }
    });
    controller->WMOpenFromOtherInstance(notes);
    EXPECT_TRUE(question.isEmpty());
    EXPECT_EQ(controller->editorWindows().size(), 2);
    EXPECT_EQ(controller->CurrentMainEditor(), &first);

    // From the recent files of the other window, in it or in a new one.
    TMainEditor &second = dynamic_cast<TMainEditor &>(*controller->editorWindows().last());
    controller->setCurrentMainEditor(&second);
    second.fileArea().qbaMRUFileOpenExecute(notes);
    second.fileArea().qbaMRUFileOpenNewWindowExecute(notes);
    EXPECT_EQ(controller->editorWindows().size(), 2);
    EXPECT_EQ(second.OpenFilename(), QStringLiteral("untitled.qbx"));
    EXPECT_EQ(controller->CurrentMainEditor(), &first);
}

} // namespace

namespace {

TEST_F(ControllerWindows, AThemeChosenInOneWindowRecoloursEveryWindowAndWindowsStyleBringsBackTheSystemColours)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    QCoreApplication::processEvents();
    ASSERT_TRUE(first.Ready());
    for (const TColor theme : { ThemeChoice::ZarnDefault, ThemeChoice::WindowsStyle }) {
        SCOPED_TRACE(theme);
        first.themeArea().chooseTheme(theme);
        EXPECT_EQ(controller->settings().ThemeColor, qint32(theme));
        const TColor expected = TTabStripColors::toolTabs(theme).background;
        for (TMainEditor *window : { &first, &second })
            EXPECT_EQ(window->docks().tools().tabs().BackgroundColor, expected);
    }
}

} // namespace

TEST_F(ControllerWindows, AChangeOfTheSharedStylesShowsInEveryWindowAndACopiedFormatPastesInAnother)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("first.qbx")));
    chooseCommand(first, "qbaCreateNewEditor");
    TMainEditor &second = newest(*controller);
    controller->setCurrentMainEditor(&second);
    controller->MRUListClick(writeDataFile(QStringLiteral("second.qbx")));
    for (TMainEditor *window : { &first, &second })
        chooseCommand(*window, "qbaShowPanelStyles");

    TStylesPanel &panel = *first.stylesArea().panel();
    ASSERT_TRUE(panel.focusStyleRow(TStyleRow::TextStyle, 2));
    const QString moved = panel.focusedRow()->caption;
    first.updateActions();
    // "Move Down" of the menu a right click on the focused row opens.
    QTreeWidget &styles = panel.vstStyles();
    ASSERT_NE(styles.currentItem(), nullptr);
    const QPoint row = styles.visualItemRect(styles.currentItem()).center();
    WindowDriving::chooseInNextPopup(QStringLiteral("Move Down"));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, row, styles.viewport()->mapToGlobal(row));
    QCoreApplication::sendEvent(styles.viewport(), &rightClick);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->gStyles.TextStyles[3].StyleName, moved);
    EXPECT_EQ(second.stylesArea().panel()->rows().at(4).caption, moved) << "the other window shows the change";

    // "Copy Formatting" in one window, "Paste Formatting" in the other.
    const auto focusNote = [](TMainEditor &window) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        window.vst()->setFocus();
        window.vst()->focusNode(window.lifecycle().document().root().children().front().get());
        RichViewEdit &note = *window.notePage()->rve();
        note.setFocus();
        return &note;
    };
    RichViewEdit *note = focusNote(first);
    note->insertText(QStringLiteral("Copied"));
    note->selectAll();
    TFontInfo look = note->style().TextStyles[0];
    look.FontName = QStringLiteral("Courier New");
    note->applyTextStyle(note->style().appendTextStyle(look));
    chooseCommand(first, "qbaCopyFormatting");
    ASSERT_TRUE(controller->CopiedFormat.has_value());

    note = focusNote(second);
    note->insertText(QStringLiteral("Pasted"));
    note->selectAll();
    second.updateActions();
    QAction *paste = second.action(QStringLiteral("qbaPasteFormatting"));
    ASSERT_TRUE(paste->isEnabled());
    chooseCommand(second, "qbaPasteFormatting");
    EXPECT_EQ(note->style().TextStyles.at(note->curTextStyleNo()).FontName, QStringLiteral("Courier New"));
}

namespace {

// Presses the keys on the widget with the keyboard focus (the window when none has it), as the keyboard does.
void pressKeys(QWidget &window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void clickOn(QWidget &widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// A check box or radio button takes clicks on its box and caption only, at its left end.
void clickCheckBox(QAbstractButton &box)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.height() / 2, box.height() / 2));
}

// A page of the settings dialog, chosen by a click on its name in the page tree.
void clickPage(TSettingsForm &form, const char *page)
{
    const QList<QTreeWidgetItem *> found
        = form.tvPages->findItems(QString::fromLatin1(page), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << page;
    QTest::mouseClick(
        form.tvPages->viewport(), Qt::LeftButton, {}, form.tvPages->visualItemRect(found.front()).center());
}

// "Settings and Preferences" by its keys; the user works the dialog's own controls, then clicks "Apply".
void workSettingsDialog(TMainEditor &window, const std::function<void(TSettingsForm &)> &work)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown, &work] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        work(*form);
        clickOn(*form->btnApply);
    });
    QApplication::setActiveWindow(&window);
    window.vst()->setFocus();
    pressKeys(window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(shown) << "Ctrl+T opens the settings dialog";
}

// The page that holds the control, chosen with a click on its node in the page tree.
void clickPageOf(TSettingsForm &form, const QWidget &control)
{
    int page = -1;
    for (const QWidget *part = &control; part && page < 0; part = part->parentWidget())
        page = form.pages->indexOf(const_cast<QWidget *>(part));
    QTreeWidgetItem *node = form.pageNode(page);
    ASSERT_NE(node, nullptr) << control.objectName().toStdString();
    QTest::mouseClick(form.tvPages->viewport(), Qt::LeftButton, {}, form.tvPages->visualItemRect(node).center());
}

// The check box or radio button on its page brought to the state by a click on it.
void tick(TSettingsForm &form, QAbstractButton &box, bool on = true)
{
    clickPageOf(form, box);
    if (box.isChecked() != on)
        clickCheckBox(box);
    EXPECT_EQ(box.isChecked(), on) << box.text().toStdString();
}

// The text typed over what the box on its page holds: a click into the box, Ctrl+A, then the keys.
void typeInto(TSettingsForm &form, QWidget &box, const QString &text)
{
    clickPageOf(form, box);
    clickOn(box);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
}

// "Settings and Preferences" by its keys: the dialog changed as the user changes it, then "Apply" clicked.
void changeSettings(TMainEditor &window, const std::function<void(TSettingsForm &)> &change)
{
    bool shown = false;
    QTimer::singleShot(0, [&shown, &change] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        change(*form);
        const QPoint middle = form->btnApply->rect().center();
        pressAt(*form->btnApply, middle);
        releaseAt(*form->btnApply, middle);
    });
    QApplication::setActiveWindow(&window);
    window.vst()->setFocus();
    pressKeys(window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(shown) << "Ctrl+T opens the settings dialog";
}

// The note of the test's file in front and the caret in it.
RichViewEdit &focusNote(TMainEditor &window)
{
    QApplication::setActiveWindow(&window);
    window.vst()->focusNode(window.lifecycle().document().root().children().front().get());
    RichViewEdit &note = *window.notePage()->rve();
    note.setFocus();
    window.updateActions();
    return note;
}

bool panelShown(const TMainEditor &window, const char *name)
{
    const TDockPanel *panel = window.docks().panel(QString::fromLatin1(name));
    return panel && window.docks().isPanelShown(*panel);
}

// Adds an item through its outline command after the note; gives the new item's name.
QString addItem(TMainEditor &window, const char *command)
{
    focusNote(window);
    chooseCommand(window, "qbaShowPanelHyperlinks"); // another tool tab in front
    chooseCommand(window, command);
    window.updateActions();
    QCoreApplication::processEvents();
    const TOutlineNode *added = window.vst()->focusedNode();
    return added ? added->item.Name : QString();
}

// The folder the "Open" dialog starts in, the dialog closed again.
QString openDialogFolder(TMainEditor &window)
{
    if (window.IsModified())
        answerNextBox(1); // "Do Not Save": the changes stay in the window when the dialog is cancelled
    QString shown;
    ModalAnswer<QFileDialog> reader([&shown](QFileDialog &dialog) {
        shown = dialog.directory().absolutePath();
        dialog.reject();
    });
    QApplication::setActiveWindow(&window);
    window.vst()->setFocus();
    pressKeys(window, Qt::Key_O, Qt::ControlModifier);
    return shown;
}

} // namespace

TEST_F(ControllerWindows, SettingsChangedInTheDialogTakeEffectAtOnceAndAfterARestart)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const QString folder = m_folder.path();
    const struct
    {
        const char *what;
        std::function<void(TSettingsForm &)> change;
        std::function<bool(TMainEditor &)> holds;
    } effects[] = {
        { "minimise to the tray", [](TSettingsForm &f) { tick(f, *f.rbMinimizeToTray); },
            [](TMainEditor &w) { return w.trayIconShown(); } },
        { "no tooltips", [](TSettingsForm &f) { tick(f, *f.cbShowHints, false); },
            [](TMainEditor &) { return !TTooltipSwitch::shown(); } },
        { "snapping",
            [](TSettingsForm &f) {
                tick(f, *f.cbSnapToDesk);
                typeInto(f, *f.edThreshold, QStringLiteral("33"));
            },
            [](TMainEditor &w) { return w.magnet().SnapToWorkArea && w.magnet().MagnetThreshold == 33; } },
        { "allowed outside the desktop", [](TSettingsForm &f) { tick(f, *f.rbAllowOutsideDesktop); },
            [](TMainEditor &w) { return !w.magnet().KeepInsideWorkArea; } },
        { "recent files kept", [](TSettingsForm &f) { typeInto(f, *f.edRecentFiles, QStringLiteral("7")); },
            [](TMainEditor &w) { return w.controller()->settings().MRUList.maxItems() == 7; } },
        { "addresses not marked", [](TSettingsForm &f) { tick(f, *f.cbAutoMarkURLs, false); },
            [](TMainEditor &w) { return !w.action(QStringLiteral("qbaAutoScanForURLs"))->isChecked(); } },
        { "pasted as first child", [](TSettingsForm &f) { tick(f, *f.rbPasteFirstChild); },
            [](TMainEditor &w) { return w.windowSettings().OutlineDefaultPasteMode == 3; } },
        // The values of the other pages; what each changes is shown by the tests of its own area.
        { "document tabs kept", [](TSettingsForm &f) { tick(f, *f.cbKeepTabs); },
            [](TMainEditor &w) { return w.controller()->settings().KeepHistoryTabs; } },
        { "tab tooltips name the file", [](TSettingsForm &f) { tick(f, *f.rbTabHintFilename); },
            [](TMainEditor &w) { return w.controller()->settings().ShowExtendedDocTabHint == 3; } },
        { "tab count and width",
            [](TSettingsForm &f) {
                typeInto(f, *f.spMaxTabs, QStringLiteral("9"));
                tick(f, *f.cbCustomTabWidth);
                typeInto(f, *f.spTabWidth, QStringLiteral("120"));
            },
            [](TMainEditor &w) {
                const TProgramSettings &s = w.controller()->settings();
                return s.MaxNumOfDocTabs == 9 && s.MaxCharsOfDocTabsTitle == 120;
            } },
        { "links launched by a double click", [](TSettingsForm &f) { tick(f, *f.rbClickDouble); },
            [](TMainEditor &w) { return w.controller()->settings().HyperlinkClickMode == 3; } },
        { "any address is a link", [](TSettingsForm &f) { tick(f, *f.rbAnyAddress); },
            [](TMainEditor &w) { return !w.controller()->settings().WantStrictDomains; } },
        { "hyperlinks list refreshed", [](TSettingsForm &f) { tick(f, *f.cbAutoRefreshLinks); },
            [](TMainEditor &w) { return w.controller()->settings().AutoRefreshHyperlinksList; } },
        { "saved when minimised", [](TSettingsForm &f) { tick(f, *f.cbSaveOnMinimize); },
            [](TMainEditor &w) { return w.controller()->settings().SaveFileOnMinimize; } },
        { "no backup copy", [](TSettingsForm &f) { tick(f, *f.cbMakeBak, false); },
            [](TMainEditor &w) { return !w.controller()->settings().AlwaysMakeBak; } },
        { "autosave every 5 minutes",
            [](TSettingsForm &f) {
                tick(f, *f.cbAutoSave);
                typeInto(f, *f.edAutoSaveMinutes, QStringLiteral("5"));
            },
            [](TMainEditor &w) {
                return w.controller()->settings().EnableAutoSave && w.controller()->settings().AutoSaveMinutes == 5;
            } },
        { "no splash", [](TSettingsForm &f) { tick(f, *f.cbShowSplash, false); },
            [](TMainEditor &w) { return !w.controller()->settings().WantSplashGraphic; } },
        { "started minimised", [](TSettingsForm &f) { tick(f, *f.cbStartMinimized); },
            [](TMainEditor &w) { return w.controller()->settings().StartMinimized; } },
        { "password asked every time", [](TSettingsForm &f) { tick(f, *f.rbAskPassAlways); },
            [](TMainEditor &w) { return !w.controller()->settings().AskPassOnlyOnce; } },
        { "not saved at exit", [](TSettingsForm &f) { tick(f, *f.rbExitDiscard); },
            [](TMainEditor &w) { return w.controller()->settings().AskUserIfModified == 2; } },
        { "pictures converted at a lower quality",
            [](TSettingsForm &f) {
                typeInto(f, *f.spJPGQuality, QStringLiteral("40"));
                tick(f, *f.cbJPGProgressive, false);
            },
            [](TMainEditor &w) {
                const TProgramSettings &s = w.controller()->settings();
                return s.PasteImagesAsJPGQuality == 40 && !s.PasteImagesAsJPGProg;
            } },
        { "pictures pasted as they are", [](TSettingsForm &f) { tick(f, *f.rbPasteOriginal); },
            [](TMainEditor &w) { return !w.controller()->settings().PasteImagesAsJPG; } },
        { "notebooks named by the pattern",
            [](TSettingsForm &f) { typeInto(f, *f.edNameNotebooks, QStringLiteral("Folder ii")); },
            [](TMainEditor &w) {
                return w.controller()->settings().DefNavName_NOTEBOOK_DOC == QLatin1String("Folder ii");
            } },
        { "notes named by the pattern", [](TSettingsForm &f) { typeInto(f, *f.edNameNotes, QStringLiteral("\"Page\" ii")); },
            [](TMainEditor &w) { return addItem(w, "qbaAddNote").startsWith(QLatin1String("Page ")); } },
        { "drawings named, no shape tab shown by itself",
            [](TSettingsForm &f) {
                typeInto(f, *f.edNameDrawings, QStringLiteral("\"Sketch\" ii"));
                tick(f, *f.cbAutoShowShapeTab, false);
            },
            [](TMainEditor &w) {
                return addItem(w, "qbaAddDrawing").startsWith(QLatin1String("Sketch "))
                    && !panelShown(w, "dpShapeProps");
            } },
        { "paintings named, no painting tab shown by itself",
            [](TSettingsForm &f) {
                typeInto(f, *f.edNamePaintings, QStringLiteral("\"Canvas\" ii"));
                tick(f, *f.cbAutoShowPaintingTab, false);
            },
            [](TMainEditor &w) {
                return addItem(w, "qbaAddPainting").startsWith(QLatin1String("Canvas "))
                    && !panelShown(w, "dpPaintingProps");
            } },
        { "minimised instead of closed", [](TSettingsForm &f) { tick(f, *f.cbMinimizeInsteadOfClose); },
            [](TMainEditor &w) {
                // The window stays, gone from the screen: to the taskbar, or to the tray, which this window uses.
                const bool shownBefore = w.isVisible() && !w.isMinimized();
                const bool closed = w.close();
                const bool gone = w.isMinimized() || !w.isVisible();
                w.showNormal();
                return shownBefore && !closed && gone;
            } },
        { "links launched without asking", [](TSettingsForm &f) { tick(f, *f.cbAskBeforeLaunchingURL, false); },
            [](TMainEditor &w) { return !w.controller()->settings().AskBeforeLaunchingURL; } },
        { "files opened from the default folder",
            [folder](TSettingsForm &f) {
                tick(f, *f.rbUseDefaultFolder);
                typeInto(f, *f.edDefaultFolder, folder);
            },
            [folder](TMainEditor &w) { return openDialogFolder(w) == folder; } },
        { "backups in their own folder",
            [folder](TSettingsForm &f) {
                tick(f, *f.cbBakInOtherFolder);
                typeInto(f, *f.edBakFolder, folder);
            },
            [folder](TMainEditor &w) {
                const TProgramSettings &s = w.controller()->settings();
                return s.AlwaysBakInOtherFolder && s.OtherBakFolder == folder;
            } },
    };
    // Taken at once; checked after Apply only.
    const struct
    {
        const char *what;
        std::function<void(TSettingsForm &)> change;
        std::function<bool(TMainEditor &)> holds;
    } atOnce[] = {
        { "the table tab comes forward in a table", [](TSettingsForm &f) { tick(f, *f.cbAutoShowTableTab); },
            [](TMainEditor &w) {
                focusNote(w);
                chooseCommand(w, "qbaShowPanelHyperlinks");
                RichViewEdit &note = focusNote(w);
                // The caret after whatever the note holds (a table kept from before, too), outside any table.
                note.moveCursor(QTextCursor::End);
                w.updateActions();
                if (panelShown(w, "dpTableProps"))
                    return false;
                QTextCursor cursor = note.textCursor();
                cursor.movePosition(QTextCursor::End);
                cursor.insertTable(2, 2);
                note.setTextCursor(cursor);
                w.updateActions();
                QCoreApplication::processEvents();
                return panelShown(w, "dpTableProps");
            } },
    };
    // What lasts only while the program runs: after a restart each is as it was.
    const struct
    {
        const char *what;
        std::function<void(TSettingsForm &)> change;
        std::function<bool(TAppController &)> changed;
    } forTheRun[] = {
        { "no question before dialling", [](TSettingsForm &f) { tick(f, *f.cbAskBeforeDialling, false); },
            [](TAppController &c) { return !c.AskBeforeDialling; } },
        { "no question before a new window", [](TSettingsForm &f) { tick(f, *f.cbAskBeforeNewWindow, false); },
            [](TAppController &c) { return !c.AskWhereToOpenFile; } },
        { "files from outside open here", [](TSettingsForm &f) { tick(f, *f.rbOpenInSameWindow); },
            [](TAppController &c) { return !c.OpenFileInNewWindow; } },
    };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(notes);
        changeSettings(window, [&effects, &forTheRun, &atOnce](TSettingsForm &form) {
            for (const auto &effect : effects)
                effect.change(form);
            for (const auto &flag : forTheRun)
                flag.change(form);
            for (const auto &effect : atOnce)
                effect.change(form);
            tick(form, *form.cbLoadLastTime, false);
            tick(form, *form.cbRunAtStartup);
            tick(form, *form.cbShowLayoutChooser);
        });
        window.updateActions();
        for (const auto &effect : atOnce)
            EXPECT_TRUE(effect.holds(window)) << effect.what << ", after Apply";
        for (const auto &effect : effects)
            EXPECT_TRUE(effect.holds(window)) << effect.what << ", after Apply";
        for (const auto &flag : forTheRun)
            EXPECT_TRUE(flag.changed(*controller)) << flag.what << ", after Apply";
        // "Close This Window" closes for good, while the close box only minimises now.
        exitThroughTheMenu(window, *controller);
    }
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("QuillboxPro.desktop")))) << "Load at startup";
    ModalAnswer<TLayoutChooserForm> chooser([](TLayoutChooserForm &form) {
        const QPoint middle = form.btnOK->rect().center();
        pressAt(*form.btnOK, middle);
        releaseAt(*form.btnOK, middle);
    });
    auto controller = start();
    TMainEditor &window = current(*controller);
    EXPECT_TRUE(chooser.shown()) << "the layout chooser at the start";
    EXPECT_EQ(window.OpenFilename(), QStringLiteral("untitled.qbx")) << "not started with the last opened file";
    controller->MRUListClick(notes);
    window.updateActions();
    for (const auto &effect : effects)
        EXPECT_TRUE(effect.holds(window)) << effect.what << ", after a restart";
    for (const auto &flag : forTheRun)
        EXPECT_FALSE(flag.changed(*controller)) << flag.what << ", after a restart";
    EXPECT_TRUE(controller->settings().AutoShowTableProps) << "the table tab, after a restart";
    TTooltipSwitch::setShown(true);
}

// Each choice of each group of the dialog's round buttons: in round k the k-th choice of every group (counted round
// the group), clicked, applied, then read back at once and after a restart. The dialog's hidden boxes pass their
// settings through untouched.
TEST_F(ControllerWindows, EveryChoiceOfTheSettingsDialogsButtonGroupsIsTakenAndKeptOverARestart)
{
    using Radio = QRadioButton *TSettingsForm::*;
    const struct
    {
        const char *what;
        std::vector<std::pair<Radio, qint32>> choices;
        std::function<qint32(TMainEditor &)> value;
    } groups[] = {
        { "pasted outline items",
            { { &TSettingsForm::rbPasteBefore, 1 }, { &TSettingsForm::rbPasteAfter, 2 },
                { &TSettingsForm::rbPasteFirstChild, 3 }, { &TSettingsForm::rbPasteLastChild, 4 } },
            [](TMainEditor &w) { return w.windowSettings().OutlineDefaultPasteMode; } },
        { "document tab tooltips",
            { { &TSettingsForm::rbTabHintExtended, 1 }, { &TSettingsForm::rbTabHintTitle, 2 },
                { &TSettingsForm::rbTabHintFilename, 3 }, { &TSettingsForm::rbTabHintNone, 0 } },
            [](TMainEditor &w) { return w.controller()->settings().ShowExtendedDocTabHint; } },
        { "link launching",
            { { &TSettingsForm::rbClickCtrl, 0 }, { &TSettingsForm::rbClickSingle, 1 },
                { &TSettingsForm::rbClickDouble, 3 } },
            [](TMainEditor &w) { return w.controller()->settings().HyperlinkClickMode; } },
        { "saving at exit",
            { { &TSettingsForm::rbExitAsk, 0 }, { &TSettingsForm::rbExitSave, 1 },
                { &TSettingsForm::rbExitDiscard, 2 } },
            [](TMainEditor &w) { return w.controller()->settings().AskUserIfModified; } },
        { "minimising",
            { { &TSettingsForm::rbMinimizeToTaskbar, 0 }, { &TSettingsForm::rbMinimizeToTray, 1 } },
            [](TMainEditor &w) { return qint32(w.trayIconShown()); } },
        { "window inside the desktop",
            { { &TSettingsForm::rbKeepInsideDesktop, 1 }, { &TSettingsForm::rbAllowOutsideDesktop, 0 } },
            [](TMainEditor &w) { return qint32(w.magnet().KeepInsideWorkArea); } },
        { "strict domains",
            { { &TSettingsForm::rbStrictDomains, 1 }, { &TSettingsForm::rbAnyAddress, 0 } },
            [](TMainEditor &w) { return qint32(w.controller()->settings().WantStrictDomains); } },
        { "password once",
            { { &TSettingsForm::rbAskPassOnce, 1 }, { &TSettingsForm::rbAskPassAlways, 0 } },
            [](TMainEditor &w) { return qint32(w.controller()->settings().AskPassOnlyOnce); } },
        { "pictures as JPG",
            { { &TSettingsForm::rbPasteOriginal, 0 }, { &TSettingsForm::rbPasteAsJPG, 1 } },
            [](TMainEditor &w) { return qint32(w.controller()->settings().PasteImagesAsJPG); } },
    };
    // The hidden boxes' settings, away from their start values.
    m_registry->openKey(SettingsKeys::MainKey, true);
    m_registry->writeBool(QStringLiteral("AlwaysOnTop"), true);
    m_registry->writeBool(QStringLiteral("AssocLex"), false);
    m_registry->closeKey();
    const auto hiddenKept = [](TAppController &c) { return c.settings().AlwaysOnTop && !c.settings().AssocLex; };

    for (std::size_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const auto choice = [round](const auto &group) { return group.choices[round % group.choices.size()]; };
        {
            auto controller = start();
            TMainEditor &window = current(*controller);
            changeSettings(window, [&groups, &choice](TSettingsForm &form) {
                for (const auto &group : groups)
                    tick(form, *(form.*choice(group).first));
            });
            for (const auto &group : groups)
                EXPECT_EQ(group.value(window), choice(group).second) << group.what << ", after Apply";
            EXPECT_TRUE(hiddenKept(*controller)) << "after Apply";
            // The controller, left without windows, shuts down and writes the settings.
            closeWindow(window);
            QCoreApplication::sendPostedEvents(controller.get());
        }
        auto controller = start();
        TMainEditor &window = current(*controller);
        for (const auto &group : groups)
            EXPECT_EQ(group.value(window), choice(group).second) << group.what << ", after a restart";
        EXPECT_TRUE(hiddenKept(*controller)) << "after a restart";
        closeWindow(window);
        QCoreApplication::sendPostedEvents(controller.get());
    }
}

TEST_F(ControllerWindows, StartMinimizedStartsTheWindowMinimisedWithTheLastFileButNotWithAnUntitledOne)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(notes);
        changeSettings(window, [](TSettingsForm &form) {
            tick(form, *form.cbStartMinimized);
            tick(form, *form.rbExitDiscard);
        });
        EXPECT_FALSE(window.isMinimized()) << "only a start minimises";
        exitThroughTheMenu(window, *controller);
    }
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        EXPECT_EQ(window.OpenFilename(), notes);
        EXPECT_TRUE(window.isMinimized()) << "started with the last file";
        // Without a file to come back to, the window shows.
        window.showNormal();
        chooseCommand(window, "qbaNew");
        exitThroughTheMenu(window, *controller);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    EXPECT_EQ(window.OpenFilename(), QStringLiteral("untitled.qbx"));
    EXPECT_FALSE(window.isMinimized()) << "an untitled window";
}

namespace {

// Types into the note and waits for the address scan that follows typing; gives the look of the text at the
// position.
TFontInfo typedLook(TMainEditor &window, const QString &text, int position)
{
    RichViewEdit &note = focusNote(window);
    note.moveCursor(QTextCursor::End);
    QTest::keyClicks(&note, text);
    QTest::qWait(window.controller()->settings().AutoScanHyperLinksDelay + 500);
    note.setCaretPosition(position);
    return note.style().TextStyles.at(note.curTextStyleNo());
}

} // namespace

TEST_F(ControllerWindows, TheTableTabChosenInTheSettingsDialogComesForwardInATableAlsoAfterARestart)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const auto tableTabComesForward = [](TMainEditor &window) {
        chooseCommand(window, "qbaShowPanelHyperlinks");
        RichViewEdit &note = focusNote(window);
        EXPECT_FALSE(panelShown(window, "dpTableProps"));
        QTextCursor cursor = note.textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertTable(2, 2);
        note.setTextCursor(cursor);
        window.updateActions();
        QCoreApplication::processEvents();
        return panelShown(window, "dpTableProps");
    };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(notes);
        workSettingsDialog(window, [](TSettingsForm &form) {
            clickPage(form, "General");
            if (!form.cbAutoShowTableTab->isChecked())
                clickCheckBox(*form.cbAutoShowTableTab);
            clickPage(form, "Exiting");
            clickCheckBox(*form.rbExitDiscard);
        });
        EXPECT_TRUE(tableTabComesForward(window)) << "after Apply";
        exitThroughTheMenu(window, *controller);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    EXPECT_EQ(window.OpenFilename(), notes);
    EXPECT_TRUE(tableTabComesForward(window)) << "after a restart";
}

TEST_F(ControllerWindows, TheLinkFontAndColourChosenInTheSettingsDialogMarkAddressesAlsoAfterARestart)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const TColor chosen = rgbColor(0x00, 0xA0, 0x40);
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(notes);
        // Qt's font dialog: strike-out on, underline off; the colour dialog: the colour typed as its HTML name.
        ModalAnswer<QFontDialog> font([](QFontDialog &dialog) {
            for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
                const QString caption = box->text().remove(QLatin1Char('&'));
                if (caption == QLatin1String("Strikeout") || caption == QLatin1String("Underline"))
                    clickCheckBox(*box);
            }
            clickOn(*dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
        });
        ModalAnswer<QColorDialog> colour([](QColorDialog &dialog) {
            for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
                if (!edit->text().startsWith(QLatin1Char('#')))
                    continue;
                clickOn(*edit);
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("#00a040"));
            }
            clickOn(*dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
        });
        workSettingsDialog(window, [](TSettingsForm &form) {
            clickPage(form, "Hyperlinks");
            clickOn(*form.btnLinkFont);
            clickOn(*form.btnLinkColor);
        });
        EXPECT_TRUE(font.shown());
        EXPECT_TRUE(colour.shown());
        const TFontInfo look = typedLook(window, QStringLiteral("Visit www.example.com today"), 9);
        EXPECT_TRUE(look.Jump) << "the typed address is marked";
        EXPECT_EQ(look.Color, chosen);
        EXPECT_EQ(look.Style, RichFontStyle::StrikeOut);
        ModalAnswer<TteDynaMess> doNotSave(
            [](TteDynaMess &box) { QTest::mouseClick(box.MMButton1, Qt::LeftButton); }); // "Do Not Save"
        exitThroughTheMenu(window, *controller);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    const TFontInfo look = typedLook(window, QStringLiteral("Visit www.example.org today"), 9);
    EXPECT_TRUE(look.Jump);
    EXPECT_EQ(look.Color, chosen) << "after a restart";
    EXPECT_EQ(look.Style, RichFontStyle::StrikeOut) << "after a restart";
    // The dialog shows the sample in the kept look.
    workSettingsDialog(window, [chosen](TSettingsForm &form) {
        clickPage(form, "Hyperlinks");
        EXPECT_TRUE(form.lblLinkSample->font().strikeOut());
        EXPECT_FALSE(form.lblLinkSample->font().underline());
        EXPECT_EQ(form.lblLinkSample->palette().color(QPalette::WindowText), colorToQColor(chosen));
    });
}

TEST_F(ControllerWindows, TheHotKeySetInTheSettingsDialogIsHeldOnTheDisplayAtOnceAndAfterARestartX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the hot key is a key of the X display";
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.show();
        EXPECT_FALSE(controller->globalHotkey().isRegistered());
        workSettingsDialog(window, [](TSettingsForm &form) {
            clickPage(form, "HotKey");
            clickCheckBox(*form.cbUseHotkey);
            ASSERT_TRUE(form.edHotkey->isEnabled());
            clickOn(*form.edHotkey);
            QTest::keyClick(form.edHotkey, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
        });
        EXPECT_EQ(controller->settings().Quillbox_hotkeytext, QStringLiteral("Ctrl+Alt+F9"));
        EXPECT_TRUE(controller->globalHotkey().isRegistered()) << "the display gives the key to the program at once";
        exitThroughTheMenu(window, *controller);
    }
    auto controller = start();
    EXPECT_TRUE(controller->globalHotkey().isRegistered()) << "after a restart";
    EXPECT_EQ(controller->settings().Quillbox_hotkeytext, QStringLiteral("Ctrl+Alt+F9"));
}

namespace {

// The key combination pressed on the X display's keyboard, as a person presses it; false when the display offers
// no way to press keys from outside (xdotool missing).
bool pressOnTheDisplay(const char *keys)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        return false;
    QProcess press;
    press.start(xdotool, { QStringLiteral("key"), QString::fromLatin1(keys) });
    return press.waitForFinished(5000) && press.exitCode() == 0;
}

} // namespace

// The X server keeps Ctrl+Alt with a function key for itself (it switches to a text console), so the key pressed
// here is one any program can be given.
TEST_F(ControllerWindows, TheHotKeyPressedOnTheKeyboardMinimisesTheWindowAndBringsItBackX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the hot key is a key of the X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool presses the keys on the display";
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    workSettingsDialog(window, [](TSettingsForm &form) {
        clickPage(form, "HotKey");
        clickCheckBox(*form.cbUseHotkey);
        clickOn(*form.edHotkey);
        QTest::keyClick(form.edHotkey, Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    });
    ASSERT_EQ(controller->settings().Quillbox_hotkeytext, QStringLiteral("Ctrl+Shift+F9"));
    ASSERT_TRUE(controller->globalHotkey().isRegistered());

    // Another window has the keyboard: the key still reaches the program.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(pressOnTheDisplay("ctrl+shift+F9"));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isMinimized(); }, 3000)) << "the first press minimises";
    ASSERT_TRUE(pressOnTheDisplay("ctrl+shift+F9"));
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isVisible() && !window.isMinimized(); }, 3000))
        << "the second press brings the window back";

    // Without the hot key the press does nothing.
    workSettingsDialog(window, [](TSettingsForm &form) {
        clickPage(form, "HotKey");
        clickCheckBox(*form.cbUseHotkey);
    });
    EXPECT_FALSE(controller->globalHotkey().isRegistered());
    ASSERT_TRUE(pressOnTheDisplay("ctrl+shift+F9"));
    QTest::qWait(500);
    EXPECT_FALSE(window.isMinimized());
}

namespace {

bool searchOption(TMainEditor &window, const char *name)
{
    const auto *option = window.searchArea().panel().findChild<QAbstractButton *>(QString::fromLatin1(name));
    return option && option->isChecked();
}

// The command's check mark as its menu shows it.
bool checked(TMainEditor &window, const char *command)
{
    window.updateActions();
    return window.action(QString::fromLatin1(command))->isChecked();
}

// Blanks typed at the start of the note, then the note as drawn: true when something is drawn over the blanks
// (the marks of special characters), the caret left out.
bool marksDrawnOverTypedBlanks(TMainEditor &window)
{
    RichViewEdit &note = focusNote(window);
    note.moveCursor(QTextCursor::Start);
    constexpr int Blanks = 8;
    QTest::keyClicks(&note, QString(Blanks, QLatin1Char(' ')));
    QCoreApplication::processEvents();
    QTextCursor at(note.document());
    const QRect first = note.cursorRect(at);
    at.setPosition(Blanks);
    const QRect last = note.cursorRect(at);
    const QRect blanks(first.right() + 2, first.top(), last.left() - first.right() - 4, first.height());
    const QImage drawn = note.viewport()->grab().toImage();
    const QColor paper = drawn.pixelColor(drawn.width() - 2, drawn.height() - 2);
    for (int y = blanks.top(); y <= blanks.bottom(); ++y)
        for (int x = blanks.left(); x <= blanks.right(); ++x)
            if (drawn.pixelColor(x, y) != paper)
                return true;
    return false;
}

} // namespace

TEST_F(ControllerWindows, EveryWindowValueReadAtStartShowsInTheWindow)
{
    const struct
    {
        const char *value;
        qint32 stored;
        std::function<bool(TMainEditor &)> holds;
    } values[] = {
        { "NoteBookShowGrid", 1, [](TMainEditor &w) { return w.boardPage()->board().ShowGrid; } },
        { "NoteBookSnapToGrid", 1, [](TMainEditor &w) { return w.boardPage()->board().SnapToGridOn; } },
        { "NoteBookSnapSize", 7, [](TMainEditor &w) { return w.boardPage()->board().SnapDistance == 7; } },
        { "NoteBookGridSize", 24, [](TMainEditor &w) { return w.boardPage()->board().GridSize == 24; } },
        { "ShowSpecialCharacters", 1, marksDrawnOverTypedBlanks },
        // The option has nothing to draw differently here: the editor keeps it for the window to store.
        { "FastFormatting", 0, [](TMainEditor &w) { return !w.notePage()->rve()->fastFormatting(); } },
        { "ShowTableGridGuides", 1, [](TMainEditor &w) { return w.notePage()->rve()->showTableGuides(); } },
        { "ShowPageBreaks", 0, [](TMainEditor &w) { return !w.notePage()->rve()->showPageBreaks(); } },
        { "ShowZarnLogo", 0, [](TMainEditor &w) { return !w.frame().logoShown(); } },
        { "PanelDocHeader.visible", 0, [](TMainEditor &w) { return w.PanelDocHeader()->isHidden(); } },
        { "DocRuler.visible", 0, [](TMainEditor &w) { return w.notePage()->RVRuler1()->isHidden(); } },
        { "ShowAnchorMarkers", 0, [](TMainEditor &w) { return !w.notePage()->rve()->showCheckpoints(); } },
        { "NoteRuler.UnitsDisplay", 1,
            [](TMainEditor &w) { return w.notePage()->RVRuler1()->unitsDisplay() == TNoteRuler::Centimeters; } },
        // Heights above the lists' least height (their range bars), which the splitter keeps whatever is stored.
        { "Phrases.Splitter.height", 120,
            [](TMainEditor &w) { return w.phrasesArea().panel().splitter().sizes().value(0) == 120; } },
        { "PanelSearchOptions.visible", 1,
            [](TMainEditor &w) { return !w.searchArea().panel().optionsGroup().isHidden(); } },
        { "PanelSearchIn.visible", 1, [](TMainEditor &w) { return !w.searchArea().panel().fieldsGroup().isHidden(); } },
        { "PanelSearchFolders.visible", 1,
            [](TMainEditor &w) { return !w.searchArea().panel().foldersGroup().isHidden(); } },
        // The styles panel is made when it is first shown: it takes the stored height then.
        { "Styles.Splitter.height", 130,
            [](TMainEditor &w) {
                chooseCommand(w, "qbaShowPanelStyles");
                return w.stylesArea().panel()->splitter().sizes().value(0) == 130;
            } },
        { "Explorer.ViewStyle", 2, [](TMainEditor &w) { return w.filesArea().panel().viewStyle() == 2; } },
        { "Explorer.ThumbSize", 96, [](TMainEditor &w) { return w.filesArea().panel().thumbnailSize() == 96; } },
        // The search panel's own controls of the same names: one radio button of each group is chosen.
        { "rbSearchExact", 0, [](TMainEditor &w) { return !searchOption(w, "rbSearchExact"); } },
        { "rbSearchAllWords", 0, [](TMainEditor &w) { return !searchOption(w, "rbSearchAllWords"); } },
        { "rbSearchAnyWords", 1, [](TMainEditor &w) { return searchOption(w, "rbSearchAnyWords"); } },
        { "rbSearchCase", 0, [](TMainEditor &w) { return !searchOption(w, "rbSearchCase"); } },
        { "cbSearchForNotes", 0, [](TMainEditor &w) { return !searchOption(w, "cbSearchForNotes"); } },
        { "cbSearchForImages", 0, [](TMainEditor &w) { return !searchOption(w, "cbSearchForImages"); } },
        { "cbSearchForNotebooks", 0, [](TMainEditor &w) { return !searchOption(w, "cbSearchForNotebooks"); } },
        { "cbSearchForDrawings", 0, [](TMainEditor &w) { return !searchOption(w, "cbSearchForDrawings"); } },
        { "cbSearchInContent", 0, [](TMainEditor &w) { return !searchOption(w, "cbSearchInContent"); } },
        { "cbSearchInName", 1, [](TMainEditor &w) { return searchOption(w, "cbSearchInName"); } },
        { "cbSearchInAuthor", 1, [](TMainEditor &w) { return searchOption(w, "cbSearchInAuthor"); } },
        { "cbSearchInComments", 1, [](TMainEditor &w) { return searchOption(w, "cbSearchInComments"); } },
        { "cbSearchInKeywords", 1, [](TMainEditor &w) { return searchOption(w, "cbSearchInKeywords"); } },
        { "cbSearchIncludeSubFolders", 1, [](TMainEditor &w) { return searchOption(w, "cbSearchIncludeSubFolders"); } },
        { "rbSearchAllFolders", 0, [](TMainEditor &w) { return !searchOption(w, "rbSearchAllFolders"); } },
        { "rbSearchFolder", 1, [](TMainEditor &w) { return searchOption(w, "rbSearchFolder"); } },
        { "vstSearch.Header.SortColumn", 2,
            [](TMainEditor &w) { return w.searchArea().panel().order().column() == TSearchResultOrder::CountColumn; } },
        { "vstSearch.Header.SortDirection", 1,
            [](TMainEditor &w) { return w.searchArea().panel().order().descending(); } },
        { "vstSearch.ListViewColVis.1", 0,
            [](TMainEditor &w) { return w.searchArea().panel().results().header()->isSectionHidden(1); } },
        { "vstFiles.Header.SortColumn", 2,
            [](TMainEditor &w) { return w.recentFilesArea().panel().header()->sortIndicatorSection() == 2; } },
        { "vstFiles.Header.SortDirection", 1,
            [](TMainEditor &w) {
                return w.recentFilesArea().panel().header()->sortIndicatorOrder() == Qt::DescendingOrder;
            } },
        { "vstFiles.ListViewColWid.0", 210,
            [](TMainEditor &w) { return w.recentFilesArea().panel().header()->sectionSize(0) == 210; } },
        { "vst.ListViewColWid.0", 230, [](TMainEditor &w) { return w.vst()->header()->sectionSize(0) == 230; } },
        { "vst.ListViewColVis.1", 0, [](TMainEditor &w) { return w.vst()->header()->isSectionHidden(1); } },
        // The drawing view and the check marks of the commands that switch what the value holds.
        { "DrawingShowGrid", 0, [](TMainEditor &w) { return !w.drawingPage()->BlockDraw().ShowGrid(); } },
        { "DrawingShowRulers", 0,
            [](TMainEditor &w) {
                return !w.drawingPage()->BlockDraw().ShowRulers() && !checked(w, "qbaDrawingRulerBar");
            } },
        { "DrawingSmooth", 0, [](TMainEditor &w) { return !w.drawingPage()->BlockDraw().Smooth(); } },
        { "AutoCopyonSelect", 1, [](TMainEditor &w) { return checked(w, "qbaAutoCopyonSelect"); } },
        { "SpellAsYouType", 0, [](TMainEditor &w) { return !checked(w, "qbaSpellAsYouType"); } },
        { "AutoCorrectWords", 1, [](TMainEditor &w) { return checked(w, "qbaAutoCorrectWords"); } },
        { "FlagNextToIcon", 1,
            [](TMainEditor &w) { return checked(w, "qbaFlagNextToIcon") && w.vst()->viewOptions().flagNextToName; } },
        { "ShowOutlineIcons", 0,
            [](TMainEditor &w) {
                const QModelIndex first = w.outlineModel().index(0, 0);
                return !checked(w, "qbaShowOutlineIcons") && first.isValid() && first.data(Qt::DecorationRole).isNull();
            } },
        { "ShowOutlineHorzGridLine", 1,
            [](TMainEditor &w) {
                return checked(w, "qbaShowOutlineHorzGridLine") && w.vst()->viewOptions().horizontalGridLines;
            } },
        { "ShowOutlineVertGridLine", 1,
            [](TMainEditor &w) {
                return checked(w, "qbaShowOutlineVertGridLine") && w.vst()->viewOptions().verticalGridLines;
            } },
        { "ShowConnectingTreeLines", 0,
            [](TMainEditor &w) {
                return !checked(w, "qbaShowConnectingTreeLines") && !w.vst()->viewOptions().treeLines;
            } },
        { "ShowOutlineButtonStyle", 3,
            [](TMainEditor &w) {
                return checked(w, "qbaShowOutlineButtonDiamond")
                    && w.vst()->viewOptions().buttonStyle == TOutlineViewOptions::ButtonDiamond;
            } },
        { "Maximized", 1, [](TMainEditor &w) { return w.isMaximized(); } },
        { "MacroCaptureMouseEvents", 0,
            [](TMainEditor &w) {
                return !w.controller()->macroRecorder().Options().testFlag(TMacroRecorder::roMouseMove);
            } },
        { "MacroPlaybackSpeedFast", 0,
            [](TMainEditor &w) {
                return w.controller()->macroRecorder().PlaybackSpeed() == TMacroRecorder::pbNormal;
            } },
        // The settings dialog shows where pasted outline items go.
        { "Outline_DefaultPasteMode", 4,
            [](TMainEditor &w) {
                bool lastChild = false;
                ModalAnswer<TSettingsForm> form([&lastChild](TSettingsForm &f) {
                    lastChild = f.rbPasteLastChild->isChecked();
                    f.reject();
                });
                QApplication::setActiveWindow(&w);
                w.vst()->setFocus();
                pressKeys(w, Qt::Key_T, Qt::ControlModifier);
                return lastChild;
            } },
    };
    m_registry->openKey(SettingsKeys::MainKey, true);
    for (const auto &value : values)
        m_registry->writeInteger(QString::fromLatin1(value.value), value.stored);
    m_registry->writeInteger(QStringLiteral("HLine.Width"), 5);
    m_registry->writeInteger(QStringLiteral("HLine.Color"), 0x0000FF);
    m_registry->closeKey();

    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    chooseCommand(window, "qbaShowPanelCommons");
    chooseCommand(window, "qbaShowPanelStyles");
    chooseCommand(window, "qbaShowPanelSearch");
    chooseCommand(window, "qbaShowPanelArt");
    chooseCommand(window, "qbaShowPanelFiles");
    window.updateActions();
    QCoreApplication::processEvents();
    for (const auto &value : values)
        EXPECT_TRUE(value.holds(window)) << value.value;

    // The "Horizontal Line" command draws the stored line.
    RichViewEdit &note = focusNote(window);
    window.action(QStringLiteral("rvActionInsertHLine1"))->trigger();
    const RichContent content = note.richDocument().content();
    const auto line = std::find_if(content.items.begin(), content.items.end(),
        [](const RichContentItem &item) { return item.kind == RichItemKind::Break; });
    ASSERT_NE(line, content.items.end());
    EXPECT_EQ(line->object->lineBreak.width, 5);
    EXPECT_EQ(line->object->lineBreak.color, TColor(0x0000FF));

    // What the window changed goes back to the same values.
    window.boardPage()->board().GridSize = 30;
    window.SaveWindowSettings();
    m_registry->openKey(SettingsKeys::MainKey, false);
    EXPECT_EQ(m_registry->readInteger(QStringLiteral("NoteBookGridSize"), 0), 30);
    EXPECT_EQ(m_registry->readInteger(QStringLiteral("HLine.Width"), 0), 5);
    m_registry->closeKey();
}

TEST_F(ControllerWindows, TheSidePanelsSplittersCollapseByTheirShrinkButtonAndStayCollapsedAtTheNextStart)
{
    const struct
    {
        const char *command;
        const char *value;
        std::function<TExSplitter &(TMainEditor &)> splitter;
    } panels[] = {
        { "qbaShowPanelArt", "Explorer",
            [](TMainEditor &w) -> TExSplitter & { return w.filesArea().panel().splitter(); } },
        { "qbaShowPanelStyles", "Styles",
            [](TMainEditor &w) -> TExSplitter & { return w.stylesArea().panel()->splitter(); } },
        { "qbaShowPanelCommons", "Phrases",
            [](TMainEditor &w) -> TExSplitter & { return w.phrasesArea().panel().splitter(); } },
    };
    const auto showPanel = [](TMainEditor &window, const char *command) {
        chooseCommand(window, command);
        QCoreApplication::processEvents();
    };
    const auto clickShrinkButton = [](TExSplitter &splitter) {
        QWidget *handle = splitter.splitterHandle();
        ASSERT_TRUE(handle && handle->isVisible());
        QTest::mouseClick(handle, Qt::LeftButton, {}, splitter.ButtonRect().center());
        QCoreApplication::processEvents();
    };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.resize(1100, 760);
        window.show();
        QCoreApplication::processEvents();
        for (const auto &panel : panels) {
            SCOPED_TRACE(panel.value);
            showPanel(window, panel.command);
            TExSplitter &splitter = panel.splitter(window);
            ASSERT_GT(splitter.sizes().value(0), splitter.CollapsedSize());
            clickShrinkButton(splitter);
            EXPECT_TRUE(splitter.Shrunk());
            EXPECT_EQ(splitter.sizes().value(0), splitter.CollapsedSize());
        }
        closeWindow(window);
    }
    m_registry->openKey(SettingsKeys::MainKey, false);
    for (const auto &panel : panels) {
        const QString value = QString::fromLatin1(panel.value) + QStringLiteral(".Splitter.shrunken");
        EXPECT_TRUE(m_registry->readBool(value, false)) << panel.value;
    }
    m_registry->closeKey();

    auto controller = start();
    TMainEditor &window = current(*controller);
    window.resize(1100, 760);
    window.show();
    QCoreApplication::processEvents();
    for (const auto &panel : panels) {
        SCOPED_TRACE(panel.value);
        showPanel(window, panel.command);
        TExSplitter &splitter = panel.splitter(window);
        EXPECT_TRUE(splitter.Shrunk());
        EXPECT_EQ(splitter.sizes().value(0), splitter.CollapsedSize());
        clickShrinkButton(splitter);
        EXPECT_FALSE(splitter.Shrunk());
        EXPECT_GT(splitter.sizes().value(0), splitter.CollapsedSize()) << "the button opens it again";
    }
}

// What the user set in the Search panel and the phrase added in the Common Phrases panel are written when the
// window is closed, and the next window starts with them.
// A click in the middle of the left edge of the shown control.
void clickControl(QWidget *control)
{
    ASSERT_TRUE(control && control->isVisible());
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
}

// "Add Common Phrase" clicked on the phrases panel's toolbar, then its text typed into the phrase editor.
void addPhrase(TMainEditor &window, const QString &text)
{
    ASSERT_TRUE(WindowDriving::chooseCommand(window, window.actions().get("qbaShowPanelCommons")));
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("tbPhrasesPanel"));
    ASSERT_NE(toolBar, nullptr);
    window.updateActions();
    QWidget *add = toolBar->widgetForAction(window.action(QStringLiteral("qbaAddCommonPhrase")));
    ASSERT_TRUE(add && add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), &window.phrasesArea().panel().editor());
    QTest::keyClicks(QApplication::focusWidget(), text);
}

bool hasPhrase(TMainEditor &window, const QString &name)
{
    return !window.phrasesArea().panel().tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

// The tree as "name(child child)" in order.
QString phrasesShape(const QTreeWidget &tree)
{
    const std::function<QString(const QTreeWidgetItem &)> shapeOf = [&shapeOf](const QTreeWidgetItem &row) {
        QStringList children;
        for (int index = 0; index < row.childCount(); ++index)
            children << shapeOf(*row.child(index));
        return children.isEmpty() ? row.text(0)
                                  : row.text(0) + QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
    };
    QStringList rows;
    for (int index = 0; index < tree.topLevelItemCount(); ++index)
        rows << shapeOf(*tree.topLevelItem(index));
    return rows.join(QLatin1Char(' '));
}

// Phrases dragged with the mouse in the panel's tree: onto a phrase it becomes its child; with Ctrl held, a copy
// goes before the row let go on. The window's closing writes the phrases file and the next start reads it back.
TEST_F(ControllerWindows, PhrasesDraggedWithTheMouseAreWrittenWhenTheWindowClosesX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "a drag runs its own loop only on an X display";
    const QString expected = QStringLiteral("Greeting(Closing) Empty Phrase Greeting(Closing)");
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.resize(1100, 760);
        window.show();
        QTest::qWait(300);
        addPhrase(window, QStringLiteral("Greeting"));
        addPhrase(window, QStringLiteral("Closing"));
        QTreeWidget &tree = window.phrasesArea().panel().tree();
        ASSERT_EQ(phrasesShape(tree), QStringLiteral("Empty Phrase Greeting Closing"));
        const auto rowOf = [&tree](const char *name) {
            return tree.findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        };
        const auto clickRow = [&tree](QTreeWidgetItem *row) {
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        };
        clickRow(rowOf("Closing"));
        ASSERT_TRUE(TreeDrag::dragRow(tree, *rowOf("Closing"), tree.visualItemRect(rowOf("Greeting")).center()));
        ASSERT_EQ(phrasesShape(tree), QStringLiteral("Empty Phrase Greeting(Closing)")) << "moved under Greeting";
        clickRow(rowOf("Greeting"));
        const QRect emptyRow = tree.visualItemRect(rowOf("Empty Phrase"));
        ASSERT_TRUE(TreeDrag::dragRow(
            tree, *rowOf("Greeting"), QPoint(emptyRow.center().x(), emptyRow.top() + 1), Qt::ControlModifier));
        ASSERT_EQ(phrasesShape(tree), expected) << "Ctrl copies";
        closeWindow(window);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(phrasesShape(window.phrasesArea().panel().tree()), expected);
}

// A phrase dragged with the mouse into a folder, a node copied and pasted with the keys on the tree, and a phrase
// dragged with Alt held (a linked copy: the source stays) are all in the phrases file the window's closing writes.
TEST_F(ControllerWindows, APhraseDraggedIntoAFolderAndAPastedNodeAreWrittenWhenTheWindowClosesX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "a drag runs its own loop only on an X display";
    const QString expected = QStringLiteral("Empty Phrase Closing Letters(Greeting Closing Empty Phrase)");
    TPhraseTree written;
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.resize(1100, 760);
        window.show();
        QTest::qWait(300);
        addPhrase(window, QStringLiteral("Greeting"));
        addPhrase(window, QStringLiteral("Closing"));
        QTreeWidget &tree = window.phrasesArea().panel().tree();
        const auto rowOf = [&tree](const char *name) {
            return tree.findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        };
        const auto clickRow = [&tree](QTreeWidgetItem *row) {
            ASSERT_NE(row, nullptr);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(row).center());
        };

        auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("tbPhrasesPanel"));
        ASSERT_NE(toolBar, nullptr);
        QWidget *addFolder = toolBar->widgetForAction(window.action(QStringLiteral("qbaAddPhraseFolder")));
        ASSERT_TRUE(addFolder && addFolder->isVisible());
        QTest::mouseClick(addFolder, Qt::LeftButton);
        QCoreApplication::processEvents();
        auto *nameBox = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(nameBox, nullptr) << "the new folder's name is edited in place";
        nameBox->selectAll();
        QTest::keyClicks(nameBox, QStringLiteral("Letters"));
        QTest::keyClick(nameBox, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(phrasesShape(tree), QStringLiteral("Empty Phrase Greeting Closing Letters"));

        clickRow(rowOf("Greeting"));
        ASSERT_TRUE(TreeDrag::dragRow(tree, *rowOf("Greeting"), tree.visualItemRect(rowOf("Letters")).center()));
        ASSERT_EQ(phrasesShape(tree), QStringLiteral("Empty Phrase Closing Letters(Greeting)")) << "into the folder";

        clickRow(rowOf("Closing"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        clickRow(rowOf("Greeting"));
        ASSERT_EQ(QApplication::focusWidget(), &tree);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(phrasesShape(tree), QStringLiteral("Empty Phrase Closing Letters(Greeting Closing)"))
            << "pasted after the focused row";

        clickRow(rowOf("Empty Phrase"));
        ASSERT_TRUE(TreeDrag::dragRow(
            tree, *rowOf("Empty Phrase"), tree.visualItemRect(rowOf("Letters")).center(), Qt::AltModifier));
        ASSERT_EQ(phrasesShape(tree), expected) << "Alt leaves the dragged row where it was";
        written = window.phrasesArea().panel().phrases();
        closeWindow(window);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(phrasesShape(window.phrasesArea().panel().tree()), expected);
    EXPECT_EQ(window.phrasesArea().panel().phrases(), written) << "names, kinds and texts read back";
}

// What a started window's side panels show the first time they are chosen from the View menu: the Files Explorer
// lists the home root folder the settings name (the desktop, or the home folder where there is no desktop folder,
// once that folder is gone); the Styles panel lists the styles of the styles file.
TEST_F(ControllerWindows, TheExplorerStartsAtTheHomeRootFolderOfTheSettingsAndTheStylesPanelListsTheStylesFile)
{
    const QString pictures = m_folder.filePath(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString noRoot = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
    const struct
    {
        const char *what;
        QString setting;
        QString listed;
    } cases[] = {
        { "a folder", pictures, pictures },
        { "a folder gone since", m_folder.filePath(QStringLiteral("gone")), noRoot },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_registry->openKey(SettingsKeys::MainKey, true));
        m_registry->writeString(QStringLiteral("TopRootFolder"), c.setting);
        m_registry->closeKey();
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.show();
        QCoreApplication::processEvents();
        chooseCommand(window, "qbaShowPanelArt");
        EXPECT_EQ(window.filesArea().panel().rootFolder(), c.listed);
        closeWindow(window);
    }

    RVStyle sheet = BuiltInTextStyles();
    sheet.TextStyles[3].StyleName = QStringLiteral("Quoted");
    sheet.ParaStyles[1].StyleName = QStringLiteral("Middle");
    const std::optional<QString> stylesFile = ProgramFolder().writePath(TextStylesFile::FileName);
    ASSERT_TRUE(stylesFile.has_value());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(*stylesFile).absolutePath()));
    IniFile styles(*stylesFile);
    WriteTextStyles(styles, sheet);
    ASSERT_TRUE(styles.updateFile());
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    QCoreApplication::processEvents();
    chooseCommand(window, "qbaShowPanelStyles");
    QStringList captions;
    for (const TStyleRow &row : window.stylesArea().panel()->rows())
        captions << row.caption;
    EXPECT_EQ(captions,
        (QStringList { "Text Format Styles", "Normal text", "Heading", "Subheading", "Quoted", "Paragraph Styles",
            "Normal Left", "Middle", "Centered Outline" }));
}

TEST_F(ControllerWindows, TheSearchOptionsAndThePhrasesAreWrittenWhenTheWindowCloses)
{
    int nameWidth = 0;
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        window.resize(1100, 760);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(window, { QStringLiteral("&Search"), QStringLiteral("Advanced Search") }));
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            window, { QStringLiteral("&Search"), QStringLiteral("Show Search Options") }));
        TSearchPanel &panel = window.searchArea().panel();
        clickControl(panel.findChild<QRadioButton *>(QStringLiteral("rbSearchAnyWords")));
        clickControl(panel.findChild<QCheckBox *>(QStringLiteral("rbSearchCase")));
        ASSERT_EQ(panel.optionChecked(QStringLiteral("rbSearchAnyWords")), std::optional(true));
        // Two clicks on the "Count" header sort by it in descending order.
        QHeaderView &header = *panel.results().header();
        ASSERT_TRUE(header.isVisible());
        const int count = TSearchPanel::CountColumn;
        const QPoint countHeader(
            header.sectionViewportPosition(count) + header.sectionSize(count) / 2, header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, countHeader);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, countHeader);
        ASSERT_EQ(panel.order().column(), count);
        ASSERT_TRUE(panel.order().descending());
        // The right edge of "Note Name / Extract" dragged 30 pixels to the left.
        const int name = TSearchPanel::NameColumn;
        const int edge = header.sectionViewportPosition(name) + header.sectionSize(name) - 1;
        nameWidth = header.sectionSize(name) - 30;
        pressAt(*header.viewport(), QPoint(edge, header.height() / 2));
        dragTo(*header.viewport(), QPoint(edge - 15, header.height() / 2));
        dragTo(*header.viewport(), QPoint(edge - 30, header.height() / 2));
        releaseAt(*header.viewport(), QPoint(edge - 30, header.height() / 2));
        ASSERT_EQ(header.sectionSize(name), nameWidth);

        addPhrase(window, QStringLiteral("Closing words"));
        closeWindow(window);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    QCoreApplication::processEvents();
    TSearchPanel &panel = window.searchArea().panel();
    EXPECT_EQ(panel.optionChecked(QStringLiteral("rbSearchAnyWords")), std::optional(true));
    EXPECT_EQ(panel.optionChecked(QStringLiteral("rbSearchCase")), std::optional(false));
    EXPECT_FALSE(panel.optionsGroup().isHidden());
    EXPECT_EQ(panel.order().column(), TSearchPanel::CountColumn);
    EXPECT_TRUE(panel.order().descending());
    EXPECT_EQ(panel.results().header()->sectionSize(TSearchPanel::NameColumn), nameWidth);
    const QTreeWidget &phrases = window.phrasesArea().panel().tree();
    EXPECT_EQ(phrases.findItems(QStringLiteral("Closing words"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
}

// Started with "-noloadsettings" a window shows the options as they are at a first start, and its close writes
// neither the settings nor the phrases file: the next start finds what the start before it left.
TEST_F(ControllerWindows, WithoutLoadingSettingsAWindowReadsNoOptionsAndItsCloseWritesNothing)
{
    const auto showSearch = [](TMainEditor &window) -> TSearchPanel & {
        window.resize(1100, 760);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            WindowDriving::chooseFromMenu(window, { QStringLiteral("&Search"), QStringLiteral("Advanced Search") }));
        return window.searchArea().panel();
    };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        TSearchPanel &panel = showSearch(window);
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            window, { QStringLiteral("&Search"), QStringLiteral("Show Search Options") }));
        clickControl(panel.findChild<QRadioButton *>(QStringLiteral("rbSearchAnyWords")));
        addPhrase(window, QStringLiteral("Kept words"));
        closeWindow(window);
    }
    const QString phrasesFile
        = ProgramFolder().writePath(QStringLiteral("CommonPhrases/Default.qbxphrases")).value_or(QString());
    const auto bytesOf = [](const QString &fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray phrasesBefore = bytesOf(phrasesFile);
    ASSERT_FALSE(phrasesBefore.isEmpty());
    const QByteArray settingsBefore = bytesOf(storeFile());
    {
        auto controller = start({ QStringLiteral("-noloadsettings") });
        TMainEditor &window = current(*controller);
        TSearchPanel &panel = showSearch(window);
        EXPECT_EQ(panel.optionChecked(QStringLiteral("rbSearchExact")), std::optional(true));
        EXPECT_TRUE(panel.optionsGroup().isHidden());
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            window, { QStringLiteral("&Search"), QStringLiteral("Show Search Options") }));
        clickControl(panel.findChild<QCheckBox *>(QStringLiteral("rbSearchCase")));
        ASSERT_EQ(panel.optionChecked(QStringLiteral("rbSearchCase")), std::optional(false));
        addPhrase(window, QStringLiteral("Lost words"));
        closeWindow(window);
    }
    EXPECT_EQ(bytesOf(phrasesFile), phrasesBefore);
    EXPECT_EQ(bytesOf(storeFile()), settingsBefore);
    auto controller = start();
    TMainEditor &window = current(*controller);
    TSearchPanel &panel = showSearch(window);
    EXPECT_EQ(panel.optionChecked(QStringLiteral("rbSearchAnyWords")), std::optional(true));
    EXPECT_EQ(panel.optionChecked(QStringLiteral("rbSearchCase")), std::optional(true));
    EXPECT_TRUE(hasPhrase(window, QStringLiteral("Kept words")));
    EXPECT_FALSE(hasPhrase(window, QStringLiteral("Lost words")));
}

TEST_F(ControllerWindows, TheRecentLayoutsAndTemplatesAreReachedFromTheirMenus)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    const QString layout = writeFile(QStringLiteral("narrow.qbw"), "[MiscPanels]\nHistoryTabs.visible=0\n");
    controller->settings().MRULayoutsList.add(layout);
    QMenu *layouts = recentListMenu(window, "&View", "sbmiRecentLayouts");
    ASSERT_NE(layouts, nullptr);
    EXPECT_TRUE(layouts->isEnabled());
    EXPECT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&View"), QStringLiteral("Recent Layouts"), layout }));
    EXPECT_TRUE(window.HistoryTabs()->isHidden());
    EXPECT_EQ(controller->settings().CurrentLayoutFileName, layout);

    QMenu *templates = recentListMenu(window, "&Insert", "sbmiRecentTemplates");
    ASSERT_NE(templates, nullptr);
    EXPECT_FALSE(templates->isEnabled()) << "no templates used yet";
}

TEST_F(ControllerWindows, TheDrawingViewsRulersGridAndSmoothingComeBackInTheNextWindow)
{
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        const TBlockEditor &view = window.drawingPage()->BlockDraw();
        EXPECT_TRUE(view.ShowGrid() && view.ShowRulers() && view.Smooth()) << "the view's own start";
        window.updateActions();
        QAction *rulers = window.action(QStringLiteral("qbaDrawingRulerBar"));
        EXPECT_TRUE(rulers->isChecked());
        chooseCommand(window, "qbaDrawingRulerBar");
        EXPECT_FALSE(view.ShowRulers());
        closeWindow(window);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    const TBlockEditor &view = window.drawingPage()->BlockDraw();
    EXPECT_FALSE(view.ShowRulers());
    EXPECT_TRUE(view.ShowGrid());
    EXPECT_TRUE(view.Smooth());
    window.updateActions();
    EXPECT_FALSE(window.action(QStringLiteral("qbaDrawingRulerBar"))->isChecked());
}

TEST_F(ControllerWindows, ShowAllWindowsAndMinimizeAllEditWindowsReachEveryWindow)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->NewEditorWindow();
    TMainEditor &second = current(*controller);
    ASSERT_NE(&first, &second);
    const auto choose = [&second](const QString &caption) {
        second.updateActions();
        EXPECT_TRUE(WindowDriving::chooseFromMenu(second, { QStringLiteral("&Window"), caption }));
    };
    choose(QStringLiteral("Minimize All Edit Windows"));
    EXPECT_TRUE(first.isMinimized());
    EXPECT_TRUE(second.isMinimized());
    choose(QStringLiteral("Show All Windows"));
    EXPECT_FALSE(first.isMinimized());
    EXPECT_FALSE(second.isMinimized());
    EXPECT_TRUE(first.isVisible() && second.isVisible());
}

TEST_F(ControllerWindows, ALayoutsOutlineColumnsApplyOnlyWhileLayoutsKeepColumns)
{
    const QString layout
        = writeFile(QStringLiteral("columns.qbw"), "[vst]\nListViewColVis.1=0\nListViewColWid.0=222\n");
    // The layout chosen from "Recent Layouts"; gives the outline's header.
    const auto applyFromRecentLayouts = [&layout](TAppController &controller) -> QHeaderView & {
        TMainEditor &window = current(controller);
        controller.settings().MRULayoutsList.add(layout);
        QMenu *layouts = recentListMenu(window, "&View", "sbmiRecentLayouts");
        QAction *columns = layouts ? entryOf(*layouts, layout) : nullptr;
        EXPECT_NE(columns, nullptr);
        if (columns)
            EXPECT_TRUE(WindowDriving::chooseFromMenu(window, WindowDriving::menuPathTo(window, *columns)));
        return *window.vst()->header();
    };
    {
        auto controller = start();
        const QHeaderView &header = applyFromRecentLayouts(*controller);
        EXPECT_FALSE(header.isSectionHidden(1)) << "layouts keep no columns";
        EXPECT_NE(header.sectionSize(0), 222);
        closeWindow(current(*controller));
        QCoreApplication::sendPostedEvents(controller.get());
    }
    m_registry->openKey(SettingsKeys::MainKey, true);
    m_registry->writeInteger(QStringLiteral("StoreVSTColumnsInLayout"), 1);
    m_registry->closeKey();
    auto controller = start();
    const QHeaderView &header = applyFromRecentLayouts(*controller);
    EXPECT_TRUE(header.isSectionHidden(1));
    EXPECT_EQ(header.sectionSize(0), 222);
}

TEST_F(ControllerWindows, ARecentTemplateIsInsertedAtTheCaretFromItsMenu)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    const QString templateFile = writeFile(QStringLiteral("greeting.qbp"), RvfFixture::oneParagraph());
    controller->settings().MRUTemplates.add(templateFile);

    window.vst()->focusNode(window.lifecycle().document().root().children().front().get());
    RichViewEdit &note = *window.notePage()->rve();
    QApplication::setActiveWindow(&window);
    note.setFocus();
    window.updateActions();
    const QString before = note.richDocument().plainText();
    EXPECT_TRUE(WindowDriving::chooseFromMenu(
        window, { QStringLiteral("&Insert"), QStringLiteral("Recent Templates"), templateFile }));
    EXPECT_GT(note.richDocument().plainText().size(), before.size());
    EXPECT_TRUE(window.IsModified());
}

namespace {

// Chooses the command through the window's menu of that caption: its title clicked, the entry reached with the
// keys.
void chooseFromMenu(TMainEditor &window, const char *menuCaption, const char *command)
{
    window.updateActions();
    QAction *entry = window.action(QString::fromLatin1(command));
    ASSERT_NE(entry, nullptr) << command;
    const QStringList path = WindowDriving::menuPathTo(window, *entry);
    ASSERT_EQ(path.value(0), QString::fromUtf8(menuCaption)) << command;
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, path)) << command;
}

void clickButton(QAbstractButton &button)
{
    const QPoint middle = button.rect().center();
    pressAt(button, middle);
    releaseAt(button, middle);
}

} // namespace

TEST_F(ControllerWindows, TheSettingsAboutAndSmallDialogsOpenFromTheWindowsMenus)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    const auto noteInFront = [](TMainEditor &w) { focusNote(w); };
    const auto paintingInFront = [](TMainEditor &w) { addItem(w, "qbaAddPainting"); };
    const struct
    {
        const char *menu;
        const char *command;
        std::function<void(TMainEditor &)> prepare;
        const char *caption;
        std::function<bool(QDialog &)> shows;
    } dialogs[] = {
        { "T&ools", "qbaSettings", {}, "Zarn Quillbox Pro - Settings",
            [](QDialog &d) {
                auto &form = dynamic_cast<TSettingsForm &>(d);
                return form.pages->currentIndex() == 0 && form.lblHeading->text() == QLatin1String("Startup");
            } },
        { "&Help", "qbaAbout", {}, "About",
            [](QDialog &d) { return dynamic_cast<TfAbout &>(d).lblProduct->text() == TfAbout::ProductLine; } },
        // Its "&Help" opens the page on passwords.
        { "&File", "qbaSetFilePassword", {}, "Quillbox Pro - Assign or Change File Password",
            [](QDialog &d) {
                auto &form = dynamic_cast<TPasswdChangeForm &>(d);
                QString topic;
                form.showHelp = [&topic](const QString &shown) { topic = shown; };
                clickButton(*form.btnHelp);
                return form.lblName->text() == QLatin1String("notes.qbx")
                    && topic == QLatin1String("Password Protection.html") && form.isVisible();
            } },
        { "&File", "qbaSetDocumentPassword", noteInFront, "Quillbox Pro - Assign or Change Outline Item Password",
            [](QDialog &d) { return dynamic_cast<TPasswdChangeForm &>(d).lblName->text() == QLatin1String("Note"); } },
        { "&View", "qbaChooseLayout", {}, "Zarn QuillboxPro - Choose a Layout",
            [](QDialog &d) { return dynamic_cast<TLayoutChooserForm &>(d).btnCancel->isEnabled(); } },
        { "&View", "qbaOpenLayout", {}, "Zarn Quillbox Pro - Open a Quillbox Window Layout",
            [](QDialog &d) {
                auto &dialog = dynamic_cast<QFileDialog &>(d);
                return dialog.acceptMode() == QFileDialog::AcceptOpen
                    && dialog.nameFilters() == QStringList { QStringLiteral("Quillbox Window Layout (*.qbw)") }
                && dialog.defaultSuffix() == QLatin1String("qbw");
            } },
        { "&View", "qbaSaveLayoutAs", {}, "Save Layout",
            [](QDialog &d) {
                auto &dialog = dynamic_cast<QFileDialog &>(d);
                return dialog.acceptMode() == QFileDialog::AcceptSave
                    && dialog.nameFilters() == QStringList { QStringLiteral("Quillbox Window Layout (*.qbw)") }
                && dialog.defaultSuffix() == QLatin1String("qbw");
            } },
        { "&File", "qbaFileOpen", {}, "Zarn Quillbox Pro - Open a file",
            [](QDialog &d) {
                auto &dialog = dynamic_cast<QFileDialog &>(d);
                return dialog.acceptMode() == QFileDialog::AcceptOpen
                    && dialog.nameFilters()
                    == QStringList { QStringLiteral("Quillbox Data files (*.qbx)"),
                           QStringLiteral("Template Note files (*.qbp)"), QStringLiteral("Rich Text Format files (*.rtf)"),
                           QStringLiteral("Quillbox Drawing files (*.qbd)") }
                    && dialog.selectedNameFilter() == QLatin1String("Quillbox Data files (*.qbx)")
                    && dialog.defaultSuffix() == QLatin1String("qbx");
            } },
        { "&File", "qbaSaveAs", {}, "Zarn Quillbox Pro - Save file",
            [](QDialog &d) {
                auto &dialog = dynamic_cast<QFileDialog &>(d);
                return dialog.acceptMode() == QFileDialog::AcceptSave
                    && dialog.nameFilters()
                    == QStringList { QStringLiteral("QuillboxPro v4 files (*.qbx)"),
                           QStringLiteral("Quillbox v3.6 files (*.qbx)") }
                    && dialog.defaultSuffix() == QLatin1String("qbx");
            } },
        { "T&ools", "qbaInsertImageFromURL", noteInFront, "QuillboxPro - Enter URL",
            [](QDialog &d) { return dynamic_cast<TRequestURLForm *>(&d) != nullptr; } },
        { "&Painting", "qbaImgProperties", paintingInFront, "Adjust Canvas Size",
            [](QDialog &d) { return dynamic_cast<TCanvasSizeForm *>(&d) != nullptr; } },
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.command);
        if (dialog.prepare)
            dialog.prepare(window);
        QString caption;
        bool shows = false;
        ModalAnswer<QDialog> answer([&](QDialog &shown) {
            caption = shown.windowTitle();
            shows = dialog.shows(shown);
            shown.reject();
        });
        chooseFromMenu(window, dialog.menu, dialog.command);
        EXPECT_TRUE(answer.shown());
        EXPECT_EQ(caption, QString::fromUtf8(dialog.caption));
        EXPECT_TRUE(shows);
    }
}

TEST_F(ControllerWindows, TheWindowMenusSizeCommandsGiveTheirSizes)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    focusNote(window);
    TItemHeader &header = *window.PanelDocHeader();
    QCoreApplication::processEvents();
    // At the start size the header's rows are whole, the day buttons beside the date.
    EXPECT_EQ(WholeControls::cutShort(header), "");
    EXPECT_TRUE(header.dayButtonsBesideDate());
    const struct
    {
        const char *command;
        QSize size;
        bool buttonsBesideDate;
    } cases[] = {
        { "qbaSize1024x768", QSize(1024, 768), true },
        { "qbaSize1000x740", QSize(1000, 740), true },
        { "qbaSize800x600", QSize(800, 600), false },
        { "qbaSize750x550", QSize(750, 550), false },
    };
    for (const auto &sizeCase : cases) {
        chooseFromMenu(window, "&Window", sizeCase.command);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.frameGeometry().size(), sizeCase.size) << sizeCase.command << ", the whole window";
        EXPECT_EQ(window.frameGeometry().topLeft(), window.screen()->virtualGeometry().topLeft()) << sizeCase.command;
        // In a small window the day buttons go below the date rather than be cut short.
        EXPECT_EQ(WholeControls::cutShort(header), "") << sizeCase.command;
        EXPECT_EQ(header.dayButtonsBesideDate(), sizeCase.buttonsBesideDate) << sizeCase.command;
    }
}

TEST_F(ControllerWindows, ALayoutIsSavedAndOpenedThroughTheViewMenuAndTheFileDialogs)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    ASSERT_FALSE(window.HistoryTabs()->isHidden());
    // "Save Current Layout As...": the name typed without its extension, which the dialog adds.
    const QString saved = m_folder.filePath(QStringLiteral("mine.qbw"));
    QString saveCaption;
    ModalAnswer<QFileDialog> save([&](QFileDialog &dialog) {
        saveCaption = dialog.windowTitle();
        WindowDriving::typeFileNameAndAccept(dialog, m_folder.filePath(QStringLiteral("mine")));
    });
    chooseFromMenu(window, "&View", "qbaSaveLayoutAs");
    EXPECT_TRUE(save.shown());
    EXPECT_EQ(saveCaption, QStringLiteral("Save Layout"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(controller->settings().MRULayoutsList.items().contains(saved)) << "listed among the recent layouts";

    // The document tabs hidden, then the saved layout opened: the tabs show again.
    chooseFromMenu(window, "&View", "qbaDocTabsHidden");
    ASSERT_TRUE(window.HistoryTabs()->isHidden());
    QString openCaption;
    ModalAnswer<QFileDialog> open([&](QFileDialog &dialog) {
        openCaption = dialog.windowTitle();
        WindowDriving::typeFileNameAndAccept(dialog, saved);
    });
    chooseFromMenu(window, "&View", "qbaOpenLayout");
    EXPECT_TRUE(open.shown());
    EXPECT_EQ(openCaption, QStringLiteral("Zarn Quillbox Pro - Open a Quillbox Window Layout"));
    EXPECT_FALSE(window.HistoryTabs()->isHidden()) << "the opened layout's document tabs";
}

// A layout file that cannot be read, or a place that takes no file, is named in the program's message box; the
// window keeps its layout and the recent layouts stay as they were.
TEST_F(ControllerWindows, ALayoutThatCannotBeOpenedOrSavedIsToldInTheMessageBox)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    const QString damaged = writeFile(QStringLiteral("damaged.qbw"), QByteArray("PK\x03\x04\0\0[Main]", 12));
    // A file stands where the layout's folder would be.
    const QString blocked = writeFile(QStringLiteral("blocker"), QByteArray("a file")) + QStringLiteral("/mine.qbw");
    const struct
    {
        const char *command;
        QString typed;
        QString message;
    } cases[] = {
        { "qbaOpenLayout", damaged, QStringLiteral("Unable to load and apply this layout file.") },
        { "qbaSaveLayoutAs", blocked, blocked + QStringLiteral("\n\nUnable to save this layout file.") },
    };
    for (const auto &failing : cases) {
        SCOPED_TRACE(failing.command);
        const QString layoutBefore = controller->settings().CurrentLayoutFileName;
        ModalAnswer<QFileDialog> dialog(
            [&failing](QFileDialog &shown) { WindowDriving::typeFileNameAndAccept(shown, failing.typed); });
        QString message;
        ModalAnswer<TteDynaMess> box([&message](TteDynaMess &shown) {
            message = shown.MessageLabel->text();
            for (TzarnButton *button : { shown.Button2, shown.MMButton1, shown.Button3 })
                if (button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            shown.reject();
        });
        chooseFromMenu(window, "&View", failing.command);
        EXPECT_TRUE(dialog.shown());
        ASSERT_TRUE(box.shown());
        EXPECT_EQ(message, failing.message);
        EXPECT_FALSE(controller->settings().MRULayoutsList.items().contains(failing.typed));
        if (QString(failing.command) == QLatin1String("qbaOpenLayout"))
            EXPECT_EQ(controller->settings().CurrentLayoutFileName, layoutBefore);
        EXPECT_FALSE(window.HistoryTabs()->isHidden());
    }
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST_F(ControllerWindows, TheThemeMenuAndTheColourBarWorkThroughTheMenuAndTheMouse)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.Ready());
    for (const auto &[command, theme] : { std::pair("qbaThemeWindowsStyle", ThemeChoice::WindowsStyle),
             std::pair("qbaThemeZarnDefault", ThemeChoice::ZarnDefault) }) {
        chooseFromMenu(window, "&View", command);
        EXPECT_EQ(controller->settings().ThemeColor, qint32(theme)) << command;
        EXPECT_EQ(window.docks().tools().tabs().BackgroundColor, TTabStripColors::toolTabs(theme).background)
            << command;
    }

    // A left click on the bar's first colour colours the selected text of the note.
    RichViewEdit &note = focusNote(window);
    note.insertText(QStringLiteral("Coloured"));
    note.selectAll();
    TTextColorBar &bar = window.colorBar();
    ASSERT_TRUE(bar.pbColorsDraw->isVisible());
    const TColor first = bar.strip().colors().front();
    pressAt(*bar.pbColorsDraw, QPoint(1, 5));
    releaseAt(*bar.pbColorsDraw, QPoint(1, 5));
    QTextCursor start(note.document());
    start.setPosition(1);
    EXPECT_EQ(start.charFormat().foreground().color(), colorToQColor(colorToRgb(first)));
    EXPECT_TRUE(window.IsModified());
}

namespace {

// The colour bar's handle pressed and dragged, as the window system delivers the moves, to the point of the page
// frame; the moves go to the bar wherever it is by then.
void dragColourBar(TMainEditor &window, QPoint framePoint)
{
    QToolBar &bar = window.colorBarDock();
    QWidget &frame = *window.centralWidget();
    const QPoint handle(3, bar.height() / 2);
    const QPoint from = bar.mapToGlobal(handle);
    const QPoint to = frame.mapToGlobal(framePoint);
    pressAt(bar, handle);
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        dragTo(bar, bar.mapFromGlobal(from + (to - from) * step / Steps));
        QCoreApplication::processEvents();
    }
    releaseAt(bar, bar.mapFromGlobal(to));
    QTest::qWait(300); // the frame moves its bars into place
}

} // namespace

TEST_F(ControllerWindows, TheColourBarDraggedToThePagesTopStaysThereAndComesBackThereAtTheNextStart)
{
    const auto pageFrame = [](TMainEditor &window) { return qobject_cast<QMainWindow *>(window.centralWidget()); };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
        QCoreApplication::processEvents();
        QMainWindow *frame = pageFrame(window);
        ASSERT_NE(frame, nullptr);
        QToolBar &bar = window.colorBarDock();
        ASSERT_EQ(frame->toolBarArea(&bar), Qt::BottomToolBarArea);
        QWidget &page = *frame->centralWidget();
        const int pageTop = page.y();
        // Dropped onto the window's left edge, the bar is kept at the page's top or bottom.
        dragColourBar(window, QPoint(2, frame->height() / 2));
        EXPECT_TRUE(frame->toolBarArea(&bar) == Qt::BottomToolBarArea || frame->toolBarArea(&bar) == Qt::TopToolBarArea);
        EXPECT_FALSE(bar.isWindow()) << "the bar does not float";
        if (frame->toolBarArea(&bar) == Qt::BottomToolBarArea) {
            dragColourBar(window, QPoint(frame->width() / 2, 3));
            ASSERT_EQ(frame->toolBarArea(&bar), Qt::TopToolBarArea);
        }
        EXPECT_FALSE(bar.isWindow());
        EXPECT_GE(page.y(), pageTop + bar.height()) << "the page moved down below the bar";
        EXPECT_LT(bar.mapTo(frame, QPoint(0, 0)).y(), page.y());
        EXPECT_TRUE(window.colorBar().isVisible());
        closeWindow(window);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    QCoreApplication::processEvents();
    EXPECT_EQ(pageFrame(window)->toolBarArea(&window.colorBarDock()), Qt::TopToolBarArea);
    EXPECT_TRUE(window.colorBar().isVisible());
}

TEST_F(ControllerWindows, TheDrawingViewsHintShowsInTheStatusBarWithItsPicture)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    addItem(window, "qbaAddDrawing");
    TBlockEditor &view = window.drawingPage()->BlockDraw();
    // The mouse comes over the view.
    const auto pointerEnters = [&view] {
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, view.mapToGlobal(inside));
        QCoreApplication::sendEvent(&view, &enter);
    };
    chooseCommand(window, "beaDrawRectangle");
    window.updateActions();
    pointerEnters();
    EXPECT_EQ(window.hintCaption(), QStringLiteral("Left click and drag mouse to draw Rectangle"));
    EXPECT_TRUE(window.hintPictureShown());
    chooseCommand(window, "beaSelectMode");
    window.updateActions();
    pointerEnters();
    EXPECT_EQ(window.hintCaption(), QStringLiteral("Ctrl+LeftClick to launch: "));
    EXPECT_FALSE(window.hintPictureShown());
}

TEST_F(ControllerWindows, ApplyWithAddressMarkingOnMarksTheShownNotesAddressesAtOnce)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    changeSettings(window, [](TSettingsForm &form) { tick(form, *form.cbAutoMarkURLs, false); });
    RichViewEdit &note = focusNote(window);
    QTest::keyClicks(&note, QStringLiteral(" see www.example.com"));
    QCoreApplication::processEvents();
    const auto targetInAddress = [&note] {
        note.setCaretPosition(int(note.richDocument().plainText().size()) - 3);
        return HyperlinkTargetAtCaret(note);
    };
    ASSERT_TRUE(targetInAddress().isEmpty());
    changeSettings(window, [](TSettingsForm &form) { tick(form, *form.cbAutoMarkURLs, true); });
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
}

TEST_F(ControllerWindows, AFileOpenedAndTheSettingsAppliedClosesWithoutASaveQuestion)
{
    // A note with an address that the window marks once the note shows: marks the program sets by itself are no
    // change to save.
    DataFileFixture::Document document;
    DataFileFixture::Item note;
    note.id = 1;
    note.name = QStringLiteral("Links");
    note.contentFormat = 35;
    note.content = "{\\rtf1\\ansi Visit www.example.com today}";
    document.items = { note };
    const QString notes = writeFile(QStringLiteral("links.qbx"), DataFileFixture::dataFile("4.0", document));

    auto controller = start();
    TMainEditor &window = current(*controller);
    window.show();
    QApplication::setActiveWindow(&window);
    // Ctrl+O, the file's name typed into the open dialog and "Open" clicked.
    ModalAnswer<QFileDialog> open(
        [&notes](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, notes); });
    window.vst()->setFocus();
    pressKeys(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(open.shown());
    ASSERT_EQ(window.OpenFilename(), notes);
    QTest::qWait(200);
    ASSERT_FALSE(window.IsModified()) << "just opened";

    // The dialog closed by "Apply" with its mouse, then once more by Enter on its default button.
    workSettingsDialog(window, [](TSettingsForm &) {});
    EXPECT_FALSE(window.IsModified()) << "after Apply";
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown = true;
        QTest::keyClick(form->tvPages, Qt::Key_Return);
    });
    QApplication::setActiveWindow(&window);
    window.vst()->setFocus();
    pressKeys(window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    QTest::qWait(window.controller()->settings().AutoScanHyperLinksDelay + 300);
    EXPECT_FALSE(window.IsModified()) << "after the dialog's default button";

    RichViewEdit &page = *window.notePage()->rve();
    page.setCaretPosition(9);
    EXPECT_EQ(HyperlinkTargetAtCaret(page), QLatin1String("www.example.com")) << "the address is marked";

    // The close box: no question comes (a question would be answered "Do Not Save" and noted).
    QString asked;
    QTimer::singleShot(300, [&asked] {
        if (auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget())) {
            asked = box->MessageLabel->text();
            box->MMButton1->click();
        }
    });
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    EXPECT_TRUE(close.isAccepted());
}

namespace {

// Types the text over the edit's text, as a user does after clicking into it and selecting all.
void typeOver(QLineEdit &edit, const QString &text)
{
    clickOn(edit);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// The label showing the link of that caption, and a click on the start of the link's text.
void clickLink(QWidget &dialog, const QString &caption)
{
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->isVisible() || !label->text().contains(caption))
            continue;
        const int x = label->contentsRect().left() + label->fontMetrics().horizontalAdvance(caption.left(4)) / 2;
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, label->height() / 2));
        return;
    }
    ADD_FAILURE() << "no link " << caption.toStdString();
}

// The folder typed into the next folder chooser, which is then closed with its OK button; the chooser's caption is
// noted.
void chooseFolderNext(const QString &folder, bool *shown, QString *caption)
{
    WindowDriving::whenModal<QFileDialog>([folder, shown, caption](QFileDialog &chooser) {
        *shown = chooser.fileMode() == QFileDialog::Directory;
        *caption = chooser.windowTitle();
        WindowDriving::typeFileNameAndAccept(chooser, folder);
    });
}

} // namespace

// The settings dialog's own rows, worked in the dialog the window opens: the naming sample follows the typing,
// the naming help link and the "&Help" button open their pages, the number edits keep their limits while they are
// typed, the folder buttons fill their edits from the folder chooser and the association button says what it did.
TEST_F(ControllerWindows, TheSettingsDialogsRowsAnswerTheUsersTypingAndClicks)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    OpenedUrls help(QStringLiteral("file"));
    const QString backups = m_folder.filePath(QStringLiteral("backups"));
    const QString documents = m_folder.filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(backups));
    ASSERT_TRUE(QDir().mkpath(documents));
    QString associated;
    bool backupChooser = false;
    bool documentsChooser = false;
    QString backupCaption;
    QString documentsCaption;
    workSettingsDialog(window, [&](TSettingsForm &form) {
        QApplication::setActiveWindow(&form);
        clickPage(form, "Outline");
        typeOver(*form.edNameNotes, QStringLiteral("\"Page\" ii"));
        EXPECT_EQ(form.lblNameSample->text(), QStringLiteral("Page 1"));
        typeOver(*form.edNameDrawings, QStringLiteral("\"Sketch of\" yyyy"));
        EXPECT_EQ(form.lblNameSample->text(), QStringLiteral("Sketch of %1").arg(QDate::currentDate().year()));
        clickOn(*form.edNameNotes);
        EXPECT_EQ(form.lblNameSample->text(), QStringLiteral("Page 1")) << "the sample of the edit in use";
        clickLink(form, QStringLiteral("Help on Format Variables"));
        clickOn(*form.btnHelp);

        // Each number edit holds its limits while it is typed.
        const struct
        {
            const char *page;
            QAbstractButton *enabledBy;
            QLineEdit *edit;
            const char *typed;
            const char *shown;
        } numbers[] = {
            { "Files and Folders", nullptr, form.edRecentFiles, "75", "50" },
            { "Files and Folders", nullptr, form.edRecentFiles, "1", "2" },
            { "Saving", form.cbAutoSave, form.edAutoSaveMinutes, "2000", "1440" },
            { "Saving", form.cbAutoSave, form.edAutoSaveMinutes, "0", "1" },
            { "General", form.cbSnapToDesk, form.edThreshold, "250", "100" },
            { "General", form.cbSnapToDesk, form.edThreshold, "12", "12" },
        };
        for (const auto &n : numbers) {
            SCOPED_TRACE(std::string(n.page) + ": " + n.typed);
            clickPage(form, n.page);
            if (n.enabledBy && !n.enabledBy->isChecked())
                clickCheckBox(*n.enabledBy);
            ASSERT_TRUE(n.edit->isEnabled());
            typeOver(*n.edit, QString::fromLatin1(n.typed));
            EXPECT_EQ(n.edit->text(), QString::fromLatin1(n.shown));
        }

        // Each switch enables the controls it governs as it is clicked, and disables them again.
        const struct
        {
            QAbstractButton *on;
            QAbstractButton *off;
            std::vector<QWidget *> governed;
        } switches[] = {
            { form.cbUseHotkey, form.cbUseHotkey, { form.edHotkey } },
            { form.cbCustomTabWidth, form.cbCustomTabWidth, { form.spTabWidth } },
            { form.rbPasteAsJPG, form.rbPasteOriginal, { form.spJPGQuality, form.cbJPGProgressive } },
        };
        for (const auto &sw : switches) {
            SCOPED_TRACE(sw.on->text().toStdString());
            tick(form, *sw.on, true);
            for (QWidget *control : sw.governed)
                EXPECT_TRUE(control->isEnabled());
            tick(form, *sw.off, sw.off != sw.on);
            for (QWidget *control : sw.governed)
                EXPECT_FALSE(control->isEnabled());
        }

        // The folder buttons.
        clickPage(form, "Saving");
        if (!form.cbBakInOtherFolder->isChecked())
            clickCheckBox(*form.cbBakInOtherFolder);
        chooseFolderNext(backups, &backupChooser, &backupCaption);
        clickOn(*form.btnBakFolder);
        EXPECT_EQ(form.edBakFolder->text(), backups);
        clickPage(form, "Files and Folders");
        clickCheckBox(*form.rbUseDefaultFolder);
        ASSERT_TRUE(form.btnDefaultFolder->isEnabled());
        chooseFolderNext(documents, &documentsChooser, &documentsCaption);
        clickOn(*form.btnDefaultFolder);
        EXPECT_EQ(form.edDefaultFolder->text(), documents);

        answerNextBox(0, &associated);
        clickOn(*form.btnAssociate);
    });
    EXPECT_TRUE(backupChooser);
    EXPECT_TRUE(documentsChooser);
    EXPECT_EQ(backupCaption, QStringLiteral("Choose a folder to store bak files in"));
    EXPECT_EQ(documentsCaption, QStringLiteral("Choose a default folder to store files in"));
    EXPECT_EQ(help.fileNames(), (QStringList { "Guide to Automatic Folder Naming.html", "Settings.html" }));
    EXPECT_EQ(associated, TSettingsForm::AssociatedText);
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/mime/packages")))
        << "the file types are registered for this user";

    const TProgramSettings &s = controller->settings();
    EXPECT_EQ(s.DefNavName_NOTES_DOC, QStringLiteral("\"Page\" ii"));
    EXPECT_EQ(s.MRUList.maxItems(), 2);
    EXPECT_TRUE(s.EnableAutoSave);
    EXPECT_EQ(s.AutoSaveMinutes, 1);
    EXPECT_EQ(s.FThreshold, 12);
    EXPECT_TRUE(s.AlwaysBakInOtherFolder);
    EXPECT_EQ(s.OtherBakFolder, backups);
    EXPECT_TRUE(s.AlwaysUseDataDefaultFolder);
    EXPECT_EQ(s.DataDefaultFolder, documents);
}

namespace {

// The colour dialog's "HTML:" box, the colour typed over its text (without Return, which would close the dialog).
void typeHtmlColour(QColorDialog &dialog, const QString &htmlName)
{
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        if (!edit->isVisible() || !edit->text().startsWith(QLatin1Char('#')))
            continue;
        clickOn(*edit);
        edit->selectAll();
        QTest::keyClicks(edit, htmlName);
        return;
    }
    ADD_FAILURE() << "the colour dialog lacks its HTML box";
}

// The custom colours the next colour dialog offers, read while it is up; the dialog is then cancelled.
QList<QColor> customColoursOffered(TMainEditor &window)
{
    QList<QColor> offered;
    ModalAnswer<QColorDialog> colours([&offered](QColorDialog &dialog) {
        for (int index = 0; index < QColorDialog::customCount(); ++index)
            offered << QColorDialog::customColor(index);
        clickOn(*dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
    });
    chooseCommand(window, "qbaThemeOtherColor");
    EXPECT_TRUE(colours.shown());
    return offered;
}

} // namespace

// The custom colours stored as "ColorB=563412" (blue first) are those of every colour dialog of the run; a colour
// the user adds to them is stored when the program ends and offered again at the next start.
TEST_F(ControllerWindows, TheColourDialogsCustomColoursComeFromTheSettingsAndAreKeptForTheNextStart)
{
    m_registry->openKey(SettingsKeys::MainKey, true);
    m_registry->writeInteger(QStringLiteral("CustomColors.Count"), 2);
    m_registry->writeString(QStringLiteral("CustomColor.0"), QStringLiteral("ColorA=FFFFFF"));
    m_registry->writeString(QStringLiteral("CustomColor.1"), QStringLiteral("ColorB=563412"));
    m_registry->closeKey();
    QColorDialog::setCustomColor(2, Qt::black); // as a dialog of another run of the tests left it
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        const QList<QColor> offered = customColoursOffered(window);
        ASSERT_EQ(offered.size(), 16);
        EXPECT_EQ(offered[1], QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(offered[2], QColor(Qt::white)) << "entries the settings do not name start white";
        // A colour typed as its HTML name and added to the custom colours; the dialog is cancelled.
        ModalAnswer<QColorDialog> colours([](QColorDialog &dialog) {
            typeHtmlColour(dialog, QStringLiteral("#a0b0c0"));
            QAbstractButton *add = WindowDriving::buttonCaptioned(dialog, QStringLiteral("&Add to Custom Colors"));
            ASSERT_NE(add, nullptr);
            clickOn(*add);
            clickOn(*dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
        });
        chooseCommand(window, "qbaThemeOtherColor");
        EXPECT_TRUE(colours.shown());
        exitThroughTheMenu(window, *controller);
    }
    m_registry->openKey(SettingsKeys::MainKey, false);
    EXPECT_EQ(m_registry->readInteger(QStringLiteral("CustomColors.Count"), 0), 16);
    EXPECT_EQ(m_registry->readString(QStringLiteral("CustomColor.0"), {}), QStringLiteral("ColorA=C0B0A0"));
    EXPECT_EQ(m_registry->readString(QStringLiteral("CustomColor.1"), {}), QStringLiteral("ColorB=563412"));
    EXPECT_EQ(m_registry->readString(QStringLiteral("CustomColor.15"), {}), QStringLiteral("ColorP=FFFFFF"));
    m_registry->closeKey();

    // A new run of the program starts with the dialog's own white entries.
    for (int index = 0; index < QColorDialog::customCount(); ++index)
        QColorDialog::setCustomColor(index, Qt::white);
    auto controller = start();
    const QList<QColor> offered = customColoursOffered(current(*controller));
    ASSERT_EQ(offered.size(), 16);
    EXPECT_EQ(offered[0], QColor(0xa0, 0xb0, 0xc0));
    EXPECT_EQ(offered[1], QColor(0x12, 0x34, 0x56));
}

// "AlwaysOnTop" has no box of its own in the dialog; stored in the settings, it keeps every editor window above
// other windows, the windows of a new window command too.
TEST_F(ControllerWindows, AlwaysOnTopStoredInTheSettingsKeepsEveryEditorWindowOnTop)
{
    {
        auto controller = start();
        EXPECT_FALSE(current(*controller).windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        exitThroughTheMenu(current(*controller), *controller);
    }
    m_registry->openKey(SettingsKeys::MainKey, true);
    m_registry->writeBool(QStringLiteral("AlwaysOnTop"), true);
    m_registry->closeKey();
    auto controller = start();
    TMainEditor &first = current(*controller);
    EXPECT_TRUE(first.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(first.isVisible()) << "the window shows after its flags changed";
    chooseCommand(first, "qbaCreateNewEditor");
    ASSERT_EQ(controller->editorWindows().size(), 2);
    EXPECT_TRUE(newest(*controller).windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The dialog hands the hidden value back unchanged.
    changeSettings(first, [](TSettingsForm &) {});
    EXPECT_TRUE(controller->settings().AlwaysOnTop);
    EXPECT_TRUE(first.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The mouse rests 50 ms before a tip shows, and the tip goes after 5 s, in every window of the run.
TEST_F(ControllerWindows, ToolTipsShowSoonAfterTheMouseRestsAndGoAfterFiveSeconds)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &window), 50);
    QToolBar *bar = window.frame().toolBar(QStringLiteral("tbMain"));
    ASSERT_TRUE(bar && bar->isVisible());
    QWidget *button = bar->widgetForAction(window.action(QStringLiteral("qbaFileOpen")));
    ASSERT_NE(button, nullptr);
    QApplication::setActiveWindow(&window);
    const QPoint middle = button->rect().center();
    QHelpEvent rest(QEvent::ToolTip, middle, button->mapToGlobal(middle));
    QCoreApplication::sendEvent(button, &rest);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), window.action(QStringLiteral("qbaFileOpen"))->toolTip());
    QTest::qWait(4500);
    EXPECT_TRUE(QToolTip::isVisible()) << "still there before five seconds";
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1500)) << "gone after five seconds";
}

// The hint of File > "Minimize" shows in the status bar while the entry is chosen in the menu.
TEST_F(ControllerWindows, TheMinimizeEntrysHintShowsInTheStatusBar)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    window.updateActions();
    QMenu *file = window.frame().menu(QStringLiteral("&File"));
    QAction *minimize = window.action(QStringLiteral("qbaMinimize"));
    ASSERT_TRUE(file && minimize);
    QMenuBar *bar = window.menuBar();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
    QTest::mouseMove(file, file->actionGeometry(minimize).center());
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.hintCaption() == QStringLiteral("Minimize Quillbox Pro"); },
        2000))
        << window.hintCaption().toStdString();
    QTest::keyClick(file, Qt::Key_Escape);
}

// "Cancel" and the Esc key close the settings dialog and leave every setting as it was.
TEST_F(ControllerWindows, TheSettingsDialogClosedWithCancelOrEscChangesNoSetting)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    const TProgramSettings &s = controller->settings();
    const bool marks = s.AutoScanForHyperLinks;
    const bool autoSave = s.EnableAutoSave;
    const int recentFiles = s.MRUList.maxItems();
    for (const bool byEsc : { false, true }) {
        SCOPED_TRACE(byEsc ? "Esc" : "Cancel");
        bool shown = false;
        QTimer::singleShot(0, [&shown, byEsc] {
            auto *opened = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
            if (!opened)
                return;
            TSettingsForm &form = *opened;
            shown = true;
            tick(form, *form.cbAutoMarkURLs, !form.cbAutoMarkURLs->isChecked());
            tick(form, *form.cbAutoSave, !form.cbAutoSave->isChecked());
            typeInto(form, *form.edRecentFiles, QStringLiteral("7"));
            if (byEsc)
                QTest::keyClick(form.edRecentFiles, Qt::Key_Escape);
            else
                clickOn(*form.btnCancel);
        });
        QApplication::setActiveWindow(&window);
        window.vst()->setFocus();
        pressKeys(window, Qt::Key_T, Qt::ControlModifier);
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is closed";
        EXPECT_EQ(s.AutoScanForHyperLinks, marks);
        EXPECT_EQ(s.EnableAutoSave, autoSave);
        EXPECT_EQ(s.MRUList.maxItems(), recentFiles);
    }
}

namespace {

// A document of two notes, ids 1 and 2.
DataFileFixture::Document twoNotes(const char *first, const char *second)
{
    DataFileFixture::Document document;
    for (const auto &[id, name] : { std::pair(1u, first), std::pair(2u, second) }) {
        DataFileFixture::Item note;
        note.id = id;
        note.name = QString::fromLatin1(name);
        note.kind = 2;
        document.items.push_back(note);
    }
    return document;
}

} // namespace

// The password dialog File > "Set or Change Outline Document Password" opens: two different new passwords are
// refused in a box and the dialog stays; the same ones protect the item, which this window remembers until the
// settings ask for the password every time: from then on the item asks again.
TEST_F(ControllerWindows, AnItemPasswordGivenInTheDialogIsAskedForAgainOnceTheSettingsAlwaysAsk)
{
    DataFileFixture::Document document = twoNotes("Note", "Other");
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeFile(QStringLiteral("notes.qbx"), DataFileFixture::dataFile("4.0", document)));
    focusNote(window);
    QString refused;
    QString told;
    bool stayed = false;
    ModalAnswer<TPasswdChangeForm> passwords([&refused, &told, &stayed](TPasswdChangeForm &form) {
        QTest::keyClicks(form.eNew, QStringLiteral("key"));
        QTest::keyClicks(form.eNewAgain, QStringLiteral("kez"));
        WindowDriving::answerBox(QStringLiteral("&OK"), &refused); // the program's error box
        clickOn(*form.btnOK);
        stayed = form.isVisible();
        clickOn(*form.eNewAgain);
        form.eNewAgain->selectAll();
        QTest::keyClicks(form.eNewAgain, QStringLiteral("key"));
        WindowDriving::answerBox(QStringLiteral("&OK"), &told); // the item is protected now
        clickOn(*form.btnOK);
    });
    chooseFromMenu(window, "&File", "qbaSetDocumentPassword");
    EXPECT_TRUE(passwords.shown());
    EXPECT_EQ(refused, QStringLiteral("Both of the NEW passwords must be the same."));
    EXPECT_TRUE(stayed) << "the dialog stays after the refusal";
    EXPECT_EQ(told, QStringLiteral("New password was set successfully."));
    const auto visit = [&window](int row) {
        TOutlineTreeView &tree = *window.vst();
        const QModelIndex index = window.outlineModel().index(row, 0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
        QCoreApplication::processEvents();
    };
    visit(1);
    visit(0);
    EXPECT_FALSE(window.unlockPanelShown()) << "the password just given is remembered";
    changeSettings(window, [](TSettingsForm &form) { tick(form, *form.rbAskPassAlways); });
    visit(1);
    visit(0);
    EXPECT_TRUE(window.unlockPanelShown()) << "the remembered password is forgotten at once";
}

namespace {

} // namespace

// The About box's link and website button open the maker's site of the build; a build without one shows
// neither, and the box still closes with its button.
TEST_F(ControllerWindows, TheAboutBoxsLinkAndButtonsWorkWithTheMouse)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    OpenedUrls opened(QStringLiteral("https"));
    const QString maker = MakerWebAddress();
    bool closed = false;
    bool webShown = false;
    ModalAnswer<TfAbout> about([&](TfAbout &box) {
        webShown = box.lblWebAddress->isVisible() || box.btnWebSite->isVisible();
        if (!maker.isEmpty()) {
            clickLink(box, maker);
            clickOn(*box.btnWebSite);
        }
        clickOn(*box.btnClose);
        closed = !box.isVisible();
    });
    EXPECT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&Help"), QStringLiteral("About Quillbox Pro") }));
    EXPECT_TRUE(about.shown());
    EXPECT_EQ(webShown, !maker.isEmpty());
    EXPECT_EQ(opened.texts(), (maker.isEmpty() ? QStringList() : QStringList { maker, maker }));
    EXPECT_TRUE(closed);
}

// "Choose a Layout..." lists the layouts of the user's Layouts folder; the row clicked and "&OK" apply that layout,
// which then heads View > "Recent Layouts".
TEST_F(ControllerWindows, ALayoutChosenInTheChooserIsAppliedAndHeadsTheRecentLayouts)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    const QString layouts = ProgramFolder().overlayRoot() + QStringLiteral("/Layouts");
    ASSERT_TRUE(QDir().mkpath(layouts));
    // A layout with the document tabs hidden, saved through the View menu into that folder.
    chooseFromMenu(window, "&View", "qbaDocTabsHidden");
    ModalAnswer<QFileDialog> save(
        [&](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, layouts + QStringLiteral("/No tabs")); });
    chooseFromMenu(window, "&View", "qbaSaveLayoutAs");
    ASSERT_TRUE(QFile::exists(layouts + QStringLiteral("/No tabs.qbw")));
    chooseFromMenu(window, "&View", "qbaDocTabsTop");
    ASSERT_FALSE(window.HistoryTabs()->isHidden());
    controller->settings().MRULayoutsList.clear();

    bool chosen = false;
    ModalAnswer<TLayoutChooserForm> chooser([&chosen](TLayoutChooserForm &form) {
        const QList<QListWidgetItem *> rows = form.lvLayouts->findItems(QStringLiteral("No tabs"), Qt::MatchContains);
        ASSERT_EQ(rows.size(), 1);
        form.lvLayouts->scrollToItem(rows.front());
        QTest::mouseClick(form.lvLayouts->viewport(), Qt::LeftButton, {}, form.lvLayouts->visualItemRect(rows.front()).center());
        chosen = form.btnOK->isEnabled();
        clickOn(*form.btnOK);
    });
    chooseFromMenu(window, "&View", "qbaChooseLayout");
    EXPECT_TRUE(chooser.shown());
    EXPECT_TRUE(chosen) << "OK is enabled once a row is clicked";
    EXPECT_TRUE(window.HistoryTabs()->isHidden()) << "the chosen layout is applied";
    EXPECT_EQ(controller->settings().MRULayoutsList.items().value(0), layouts + QStringLiteral("/No tabs.qbw"));
}

// Started without the chooser, the window applies "CurrentLayout.qbw" of the program folder: it becomes the
// current layout and heads the recent layouts. A damaged one is passed over without a word: the window starts
// with its own look.
TEST_F(ControllerWindows, TheWindowsOwnLayoutFileIsAppliedAtStartAndADamagedOneIsPassedOver)
{
    // A layout with the document tabs hidden, saved through the View menu; the window then shows its tabs again
    // and is closed, keeping that in its settings.
    const QString noTabs = m_folder.filePath(QStringLiteral("No tabs.qbw"));
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        chooseFromMenu(window, "&View", "qbaDocTabsHidden");
        ModalAnswer<QFileDialog> save([&](QFileDialog &dialog) {
            WindowDriving::typeFileNameAndAccept(dialog, m_folder.filePath(QStringLiteral("No tabs")));
        });
        chooseFromMenu(window, "&View", "qbaSaveLayoutAs");
        ASSERT_TRUE(QFile::exists(noTabs));
        chooseFromMenu(window, "&View", "qbaDocTabsTop");
        exitThroughTheMenu(window, *controller);
    }
    QFile saved(noTabs);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray noTabsLayout = saved.readAll();
    const QString own = ProgramFolder().overlayRoot() + QStringLiteral("/CurrentLayout.qbw");

    const struct
    {
        const char *what;
        QByteArray layout;
        bool applied;
    } cases[] = {
        { "damaged", QByteArray("[MainWindow]\nLeft=1\n\0\0\x01\x02", 24), false },
        { "the saved layout", noTabsLayout, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(own);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.layout);
        file.close();
        ModalAnswer<QDialog> message([](QDialog &box) { box.reject(); });
        auto controller = start();
        TMainEditor &window = current(*controller);
        EXPECT_FALSE(message.shown()) << "nothing is said at start";
        EXPECT_EQ(window.HistoryTabs()->isHidden(), c.applied);
        EXPECT_EQ(QFileInfo(controller->settings().CurrentLayoutFileName).canonicalFilePath(),
            QFileInfo(own).canonicalFilePath());
        const QStringList recent = controller->settings().MRULayoutsList.items();
        EXPECT_EQ(
            !recent.isEmpty() && QFileInfo(recent.front()).canonicalFilePath() == QFileInfo(own).canonicalFilePath(),
            c.applied);
        closeWindow(window);
    }
}

// Help > "Advanced" chooses the advanced toolbar set, which the next start shows again.
TEST_F(ControllerWindows, TheAdvancedToolbarSetChosenInTheHelpMenuIsKeptForTheNextStart)
{
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        ASSERT_EQ(controller->settings().ToolIconMode, 0);
        chooseFromMenu(window, "&Help", "qbaAdvanced");
        EXPECT_EQ(controller->settings().ToolIconMode, 1);
        exitThroughTheMenu(window, *controller);
    }
    auto controller = start();
    TMainEditor &window = current(*controller);
    EXPECT_EQ(controller->settings().ToolIconMode, 1);
    window.updateActions();
    EXPECT_TRUE(window.action(QStringLiteral("qbaAdvanced"))->isChecked());
}

// Started with a file and "-id N", the window opens the file at item N, as the address "quillbox://id.N" does.
TEST_F(ControllerWindows, AFileAndAnItemIdNamedAtStartOpenTheFileAtThatItem)
{
    DataFileFixture::Document document = twoNotes("First", "Second");
    document.focusedId = 1;
    const QString file = writeFile(QStringLiteral("notes.qbx"), DataFileFixture::dataFile("4.0", document));
    auto controller = start({ file, QStringLiteral("-id"), QStringLiteral("2") });
    TMainEditor &window = current(*controller);
    EXPECT_EQ(window.OpenFilename(), file);
    ASSERT_NE(window.vst()->focusedNode(), nullptr);
    EXPECT_EQ(window.vst()->focusedNode()->item.Name, QStringLiteral("Second"));
    EXPECT_EQ(controller->settings().MRUList.items().value(0), file);
}

// A file saved under a new name through File > "Save As..." heads the recent-files panel of the other window too.
TEST_F(ControllerWindows, AFileSavedAsInOneWindowHeadsTheOtherWindowsRecentFilesPanel)
{
    auto controller = start();
    TMainEditor &first = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    controller->NewEditorWindow();
    TMainEditor &second = newest(*controller);
    const QString copy = m_folder.filePath(QStringLiteral("copy.qbx"));
    ModalAnswer<QFileDialog> save([&copy](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, copy); });
    controller->setCurrentMainEditor(&first);
    chooseCommand(first, "qbaSaveAs");
    EXPECT_TRUE(save.shown());
    ASSERT_TRUE(QFile::exists(copy));
    ASSERT_FALSE(second.recentFileRows().empty());
    EXPECT_EQ(second.recentFileRows().front().fileName, copy);
}

// The pictures downloaded during the run go when the last window is closed through File > "Close This Window";
// other files of that folder stay.
TEST_F(ControllerWindows, DownloadedPicturesAreDeletedWhenTheLastWindowCloses)
{
    const QString cache = ProgramFolder().overlayRoot() + QStringLiteral("/downloadcache");
    ASSERT_TRUE(QDir().mkpath(cache));
    for (const char *name : { "a.png", "b.JPG", "notes.txt" }) {
        QFile file(cache + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto controller = start();
    exitThroughTheMenu(current(*controller), *controller);
    EXPECT_EQ(QDir(cache).entryList(QDir::Files), QStringList { QStringLiteral("notes.txt") });
}

// A second start of the program with a file hands it to the running one, which asks where to open it; "&New
// Window" opens it in a window of its own and leaves the first window as it was.
TEST_F(ControllerWindows, AFileHandedOverByASecondStartOpensInANewWindowWhenTheUserSaysSo)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const QString instanceName = QStringLiteral("QuillboxTest") + QFileInfo(m_folder.path()).fileName();
    TInstanceCheck running(*m_registry, instanceName);
    ASSERT_TRUE(running.CheckSingleInstance(TCommandLine(QStringList {})));
    auto controller = start();
    QObject::connect(&running, &TInstanceCheck::fileHandedOver, controller.get(),
        &TAppController::WMOpenFromOtherInstance, Qt::QueuedConnection);
    TMainEditor &first = current(*controller);
    QString question;
    WindowDriving::answerBox(QStringLiteral("&New Window"), &question);
    TInstanceCheck second(*m_registry, instanceName);
    EXPECT_FALSE(second.CheckSingleInstance(TCommandLine(QStringList { notes })));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->editorWindows().size() == 2; }, 5000));
    EXPECT_TRUE(question.endsWith(QStringLiteral("Would you like to open the file in this Quillbox window?")))
        << question.toStdString();
    ASSERT_EQ(controller->editorWindows().size(), 2);
    EXPECT_EQ(newest(*controller).OpenFilename(), notes);
    EXPECT_EQ(first.OpenFilename(), QStringLiteral("untitled.qbx"));
    running.ReleaseInstanceMutex();
}

namespace {

// The outline's first item clicked, so that the page shows its note.
RichViewEdit &showFirstNote(TMainEditor &window)
{
    QApplication::setActiveWindow(&window);
    TOutlineTreeView &tree = *window.vst();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(window.outlineModel().index(0, 0)).center());
    QCoreApplication::processEvents();
    return *window.notePage()->rve();
}

// A click into the shown note's text, as the user puts the caret there.
RichViewEdit &clickIntoNote(TMainEditor &window)
{
    RichViewEdit &note = showFirstNote(window);
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    return note;
}

// A document of one note of that name and content.
DataFileFixture::Document oneNoteDocument(const QString &name, const QByteArray &content = {})
{
    DataFileFixture::Document document;
    DataFileFixture::Item note;
    note.id = 1;
    note.name = name;
    note.kind = 2;
    note.content = content;
    document.items = { note };
    return document;
}

// A data file of one note "Secret" under the file password "key".
QByteArray protectedFile()
{
    DataFileFixture::Document document = oneNoteDocument(QStringLiteral("Secret"));
    document.password = ScrambleTypedPassword(QStringLiteral("key"));
    return DataFileFixture::dataFile("4.0", document);
}

// The password typed into the next file password prompt, then its OK clicked; an empty one clicks Cancel.
void answerPasswordPrompt(const QString &typed, const std::function<void()> &next = {})
{
    WindowDriving::whenModal<TPasswdForm>([typed, next](TPasswdForm &prompt) {
        if (next)
            next();
        if (typed.isEmpty()) {
            QTest::mouseClick(prompt.btnCancel, Qt::LeftButton);
            return;
        }
        QTest::keyClicks(prompt.ePassword, typed);
        QTest::mouseClick(prompt.btnOK, Qt::LeftButton);
    });
}

} // namespace

// "Auto save every" ticked in the settings dialog starts the countdown at once, not only from the next save by hand:
// once its minute has passed, the file holds what was typed, so that a program killed then has lost none of it.
TEST_F(ControllerWindows, AutosaveSwitchedOnInTheSettingsKeepsWhatWasTypedOnceItsMinuteHasPassed)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    FakeClock clock;
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        controller->MRUListClick(notes);
        QTest::keyClicks(&clickIntoNote(window), QStringLiteral("Typed before the kill"));
        changeSettings(window, [](TSettingsForm &form) {
            tick(form, *form.cbAutoSave);
            typeInto(form, *form.edAutoSaveMinutes, QStringLiteral("1"));
        });
        clock.tick(TDocumentLifecycle::AutosaveTickMs);
        EXPECT_EQ(window.hintCaption(), QStringLiteral(" Autosaving in 30 seconds"));
        clock.tick(TDocumentLifecycle::AutosaveTickMs);
        EXPECT_EQ(window.hintCaption(), QStringLiteral(" Autosaved"));
        EXPECT_FALSE(window.IsModified());
        // Killed: the window goes without its close, which would ask about the changes.
        delete &window;
    }
    auto controller = start();
    controller->MRUListClick(notes);
    const QString kept = showFirstNote(current(*controller)).toPlainText();
    EXPECT_TRUE(kept.startsWith(QStringLiteral("Typed before the kill"))) << kept.toStdString();
}

// A protected file given a wrong password says so and asks again, as often as it takes; Cancel then keeps the
// document the window showed, its unsaved changes included, and the right password opens the file.
TEST_F(ControllerWindows, AWrongFilePasswordIsToldAndAskedAgainAndCancelKeepsTheShownDocument)
{
    const QString locked = writeFile(QStringLiteral("locked.qbx"), protectedFile());
    auto controller = start();
    TMainEditor &window = current(*controller);
    QTest::keyClicks(&clickIntoNote(window), QStringLiteral("Unsaved words"));
    window.addRecentFile(locked);

    const struct
    {
        const char *what;
        QStringList passwords; // typed in turn; an empty one cancels
        QString openFile;
    } tries[] = {
        { "two wrong, then Cancel", { QStringLiteral("kez"), QStringLiteral("KEY"), QString() },
            QStringLiteral("untitled.qbx") },
        { "one wrong, then the right one", { QStringLiteral("wrong"), QStringLiteral("key") }, locked },
    };
    for (const auto &attempt : tries) {
        SCOPED_TRACE(attempt.what);
        QStringList told;
        int prompts = 0;
        // Each prompt arranges the answer to the box and the prompt after it before it is answered.
        std::function<void(qsizetype)> answerFrom = [&](qsizetype at) {
            answerPasswordPrompt(attempt.passwords[at], [&, at] {
                ++prompts;
                if (at + 1 >= attempt.passwords.size())
                    return;
                WindowDriving::whenModal<TteDynaMess>([&told](TteDynaMess &box) {
                    told << box.windowTitle() + QLatin1Char('|') + box.MessageLabel->text();
                    QTest::mouseClick(box.Button2, Qt::LeftButton);
                });
                answerFrom(at + 1);
            });
        };
        WindowDriving::answerBox(QStringLiteral("Do &Not Save"));
        answerFrom(0);
        EXPECT_TRUE(
            WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Reopen..."), locked }));
        EXPECT_EQ(prompts, attempt.passwords.size());
        EXPECT_EQ(told,
            QStringList(attempt.passwords.size() - 1,
                QStringLiteral("Quillbox Pro - Error|The password you entered was incorrect.")));
        EXPECT_EQ(window.OpenFilename(), attempt.openFile);
    }
    EXPECT_EQ(window.lifecycle().document().root().children().front()->item.Name, QStringLiteral("Secret"));
}

// Cancel on the protected file's prompt at the first try leaves the shown document, its changes and its name.
TEST_F(ControllerWindows, CancelOnAFilePasswordPromptKeepsTheDocumentItsChangesAndItsName)
{
    const QString notes = writeDataFile(QStringLiteral("notes.qbx"));
    const QString locked = writeFile(QStringLiteral("locked.qbx"), protectedFile());
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(notes);
    QTest::keyClicks(&clickIntoNote(window), QStringLiteral("Changed"));
    window.addRecentFile(locked);
    WindowDriving::answerBox(QStringLiteral("Do &Not Save"));
    answerPasswordPrompt(QString());
    EXPECT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&File"), QStringLiteral("Reopen..."), locked }));
    EXPECT_EQ(window.OpenFilename(), notes);
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.notePage()->rve()->toPlainText().startsWith(QStringLiteral("Changed")));
}

// File > "Set or Change File Password": two different new passwords are refused in an error box captioned as every
// other; a password given is "set", and one taken away again (an empty new password) is "removed".
TEST_F(ControllerWindows, TheFilePasswordDialogRefusesInAnErrorBoxAndSaysWhetherItSetOrRemovedThePassword)
{
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeDataFile(QStringLiteral("notes.qbx")));
    const struct
    {
        const char *existing;
        const char *fresh;
        const char *again;
        const char *refusal; // the box's caption and text; nothing when the passwords agree
        const char *told;
    } changes[] = {
        { "", "key", "kez", "Quillbox Pro - Error|Both of the NEW passwords must be the same.", nullptr },
        { "", "key", "key", nullptr, "New password was set successfully." },
        { "key", "", "", nullptr, "The password was removed." },
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.fresh);
        QString refusalCaption, refusal, toldCaption, told;
        WindowDriving::whenModal<TPasswdChangeForm>([&](TPasswdChangeForm &form) {
            QTest::keyClicks(form.eExisting, QString::fromLatin1(change.existing));
            QTest::keyClicks(form.eNew, QString::fromLatin1(change.fresh));
            QTest::keyClicks(form.eNewAgain, QString::fromLatin1(change.again));
            if (change.refusal) {
                WindowDriving::answerBox(QStringLiteral("&OK"), &refusal, &refusalCaption);
                QTest::mouseClick(form.btnOK, Qt::LeftButton);
                QTest::mouseClick(form.btnCancel, Qt::LeftButton);
                return;
            }
            WindowDriving::answerBox(QStringLiteral("&OK"), &told, &toldCaption);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        EXPECT_TRUE(WindowDriving::chooseFromMenu(
            window, { QStringLiteral("&File"), QStringLiteral("Set or Change File Password") }));
        if (change.refusal) {
            EXPECT_EQ(refusalCaption + QLatin1Char('|') + refusal, QString::fromLatin1(change.refusal));
        } else {
            EXPECT_EQ(told, QString::fromLatin1(change.told));
            EXPECT_EQ(toldCaption, QStringLiteral("Quillbox Pro - Information"));
        }
    }
    EXPECT_TRUE(window.lifecycle().document().FilePassword.isEmpty());
}

// On a new profile the note shows its anchors and page breaks, as the window's start values say, and View shows
// both entries ticked; switched off there, they stay off at the next start.
TEST_F(ControllerWindows, AnchorMarkersAndPageBreaksStartShownAndKeepTheUsersChoiceOverARestart)
{
    const QStringList entries { QStringLiteral("Show Anchor Markers"), QStringLiteral("Show Page Breaks") };
    const auto shown = [](TMainEditor &window) {
        QCoreApplication::processEvents();
        const RichViewEdit &note = *window.notePage()->rve();
        return std::pair { note.showCheckpoints() && window.action(QStringLiteral("qbaShowAnchorsInNote"))->isChecked(),
            note.showPageBreaks() && window.action(QStringLiteral("qbaShowPageBreaks"))->isChecked() };
    };
    {
        auto controller = start();
        TMainEditor &window = current(*controller);
        EXPECT_EQ(shown(window), std::pair(true, true)) << "on a new profile";
        for (const QString &entry : entries)
            EXPECT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&View"), entry }));
        EXPECT_EQ(shown(window), std::pair(false, false)) << "switched off";
        closeWindow(window);
        QCoreApplication::sendPostedEvents(controller.get());
    }
    auto controller = start();
    EXPECT_EQ(shown(current(*controller)), std::pair(false, false)) << "after a restart";
}

// The pointer resting on a link in a note shows the link's short hint at the pointer and its long part in the
// status bar; leaving the note takes the long part away again.
TEST_F(ControllerWindows, TheLongPartOfANoteLinksHintShowsInTheStatusBar)
{
    const DataFileFixture::Document document = oneNoteDocument(
        QStringLiteral("Links"), RvfFixture::linkParagraph(QStringLiteral("http://a.example"), QStringLiteral("Site")));
    auto controller = start();
    TMainEditor &window = current(*controller);
    controller->MRUListClick(writeFile(QStringLiteral("links.qbx"), DataFileFixture::dataFile("4.0", document)));
    RichViewEdit &editor = showFirstNote(window);
    QTextCursor onLink(editor.document());
    onLink.setPosition(2);
    const QPoint at = editor.cursorRect(onLink).center();
    QTest::mouseMove(editor.viewport(), at);
    QHelpEvent rest(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor.viewport(), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Ctrl+LeftClick to launch \r\nhttp://a.example"));
    EXPECT_EQ(window.hintCaption(), QStringLiteral("Ctrl+LeftClick to launch: http://a.example"));
    QTest::mouseMove(window.vst()->viewport(), QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.hintCaption(), QString());
}
