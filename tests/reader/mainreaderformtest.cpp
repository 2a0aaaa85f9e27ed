// The reader's main window: finding and loading its book, passwords, the command line and hand-overs.
#include "reader/mainreaderform.h"
#include "document/passwordscrambler.h"
#include "pagecontent/board/mindscape.h"
#include "platform/richtext/richview.h"
#include "reader/contentsmodel.h"
#include "readerwindowfixture.h"
#include "support/datafilefixtures.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "ui/outlineicons.h"
#include "ui/zarnpngimagelist.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace fx = DataFileFixture;

namespace {

// Reaches the window's outline tree for the tests below. The fixture supplies the window, the
// temporary folder and the scripted prompts that stand in for dialogs. The tests queue answers in
// prompts->files and prompts->passwords, then read back the messages and captions the window
// produced.
class MainReaderFormTest : public ReaderWindowFixture
{
protected:
    // Gives -1 when nothing is focused, so a test can compare ids without checking the node for
    // null first.
    static int32_t focusedId(const TMainReaderForm &window)
    {
        const TOutlineNode *node = window.focusedNode();
        return node ? node->item.Id : -1;
    }

    // Reads the names through the model's display data, as the tree view does, so it checks what
    // the model hands out and not only what was loaded. Child rows are left out.
    static QStringList topLevelNames(TMainReaderForm &window)
    {
        QStringList names;
        TContentsModel &model = window.contentsModel();
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString();
        return names;
    }
};

// Locks the sample book with the password "book key". The document holds the scrambled form while
// the prompts are answered with the plain text, so the reader has to match the two. Callers pass
// the same version here and to fx::dataFile.
fx::Document lockedDocument(const char *version)
{
    fx::Document document = fx::sampleDocument(version);
    document.password = ScramblePassword(QByteArray("book key"));
    return document;
}

} // namespace

// The book travels at the end of the program file and is found without any command line argument.
// Each expectation covers another view filled by that one load: tree, focus, page counter,
// bookmarks, font and file name.
TEST_F(MainReaderFormTest, AStandaloneEBookFillsItsContentsTree)
{
    // Both end marks must be recognised, so the whole check runs once for each of them.
    for (uint32_t magic : { StandaloneBook::Magic, StandaloneBook::OlderMagic }) {
        const QString program = writeFile(QStringLiteral("My Book"),
            StandaloneBook::bytes(ProgramBytes, fx::dataFile("4.0", fx::sampleDocument("4.0")), magic));
        auto window = makeWindow({}, program);
        EXPECT_TRUE(window->HasAppendedBook());
        EXPECT_EQ(topLevelNames(*window), QStringList({ QStringLiteral("Notebook 1"), QStringLiteral("Notebook 2") }));
        const QModelIndex notebook = window->contentsModel().index(0, 0);
        EXPECT_EQ(window->contentsModel().rowCount(notebook), 2);
        EXPECT_TRUE(window->vst->isExpanded(notebook));
        EXPECT_EQ(focusedId(*window), 12);
        // Only notes are counted: the two notebooks are in the tree as well, yet the count is 2.
        // The focused note 12 comes first, hence "1 of 2" below.
        EXPECT_EQ(window->NoteCount(), 2);
        EXPECT_EQ(window->PageCounter->text(), QStringLiteral("1 of 2"));
        // An ASSERT, because the next lines take item 0 and would go through a null pointer if the
        // list were empty.
        ASSERT_EQ(window->vstBookmarks->topLevelItemCount(), 1);
        EXPECT_EQ(window->vstBookmarks->topLevelItem(0)->text(0), QStringLiteral("First note"));
        EXPECT_EQ(window->vstBookmarks->topLevelItem(0)->data(0, TMainReaderForm::BookmarkItemIdRole).toInt(), 12);
        EXPECT_EQ(window->vst->font().family(), QStringLiteral("Tahoma"));
        // An appended book has no book file of its own, so the name stays at the untitled value
        // although a book is shown.
        EXPECT_EQ(window->OpenFilename, TMainReaderForm::UntitledBook);
        EXPECT_TRUE(prompts->messages.empty());
    }
}

// Both sources hold a readable book, so the result shows which one takes precedence.
TEST_F(MainReaderFormTest, ABookNamedFirstOnTheCommandLineIsOpenedInsteadOfTheAppendedOne)
{
    fx::Document appended = fx::sampleDocument("4.0");
    // Leaves the appended book one top-level item against two in the named book, so the count
    // alone tells which was opened.
    appended.items.resize(1);
    const QString program
        = writeFile(QStringLiteral("My Book"), StandaloneBook::bytes(ProgramBytes, fx::dataFile("4.0", appended)));
    const QString book = writeFile(QStringLiteral("book.qbe"), fx::dataFile("3.6", fx::sampleDocument("3.6")));
    auto window = makeWindow({ book }, program);
    EXPECT_EQ(topLevelNames(*window).size(), 2);
    EXPECT_EQ(window->OpenFilename, book);
}

// Covers the starts that end with no book. A failure met while the window is being built is held
// back and reported only after the window shows, so the messages are checked twice: before and
// after showStarted.
TEST_F(MainReaderFormTest, AProgramWithoutABookStartsEmptyAndACutEBookSaysSoOnceTheWindowIsUp)
{
    const QByteArray standalone = StandaloneBook::bytes(ProgramBytes, fx::dataFile("4.0", fx::sampleDocument("4.0")));
    const QString missing = folder.filePath(QStringLiteral("missing.qbe"));
    const QString aFolder = folder.filePath(QStringLiteral("a folder"));
    QDir().mkpath(aFolder);
    // The %1 takes the program's file name without its folder.
    const QString endMissing = QStringLiteral(
        "The book carried by %1 is damaged and cannot be read: the end of the file, which says where the book "
        "starts, is missing.");
    // Drops the given number of bytes from the end of a good standalone book and returns the new
    // program's path with the message expected for it. Each cut gets its own file name, so the
    // message can be matched to its file.
    const auto cut = [&](int bytes) {
        const QString name = QStringLiteral("Cut by %1").arg(bytes);
        return std::pair(writeFile(name, standalone.chopped(bytes)), QStringList { endMissing.arg(name) });
    };
    // Losing a single byte of the end must give the same message as losing all 8: a partly kept
    // end is not taken for a plain reader.
    const auto [cutBy1, saysCutBy1] = cut(1);
    const auto [cutBy4, saysCutBy4] = cut(4);
    const auto [cutBy8, saysCutBy8] = cut(8);
    const struct
    {
        const char *name;
        // In the "only options" case the first argument is "-id", which must not be taken for the
        // name of a book, so no message follows.
        QStringList arguments;
        QString program;
        QStringList messages;
    } cases[] = {
        { "plain reader", {}, plainProgram(), {} },
        { "only options", { QStringLiteral("-id"), QStringLiteral("7") }, plainProgram(), {} },
        { "missing book named", { missing }, plainProgram(),
            { missing + QStringLiteral("\n\nThis file does not exist.") } },
        { "folder named", { aFolder }, plainProgram(),
            { aFolder + QStringLiteral("\n\nThis is a folder, not a book file.") } },
        { "tail cut by 1 byte", {}, cutBy1, saysCutBy1 },
        { "tail cut by 4 bytes", {}, cutBy4, saysCutBy4 },
        { "tail cut off", {}, cutBy8, saysCutBy8 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow(c.arguments, c.program);
        // A program whose end is cut counts as having no appended book, even though most of the
        // book's bytes are still in it.
        EXPECT_FALSE(window->HasAppendedBook());
        EXPECT_EQ(window->contentsModel().rowCount(), 0);
        EXPECT_EQ(window->OpenFilename, TMainReaderForm::UntitledBook);
        EXPECT_EQ(window->PageCounter->text(), QStringLiteral("0 of 0")) << "no note of none";
        // Must come before showStarted, as the held back message arrives during that call.
        EXPECT_TRUE(prompts->messages.isEmpty()) << "nothing is said before the window is up";
        showStarted(*window);
        EXPECT_EQ(prompts->messages, c.messages);
    }
}

// Damage inside the book keeps the items read so far and reports the break, while an end that
// points to no book gives no items at all. In each case exactly one message comes, and only its
// telling part is compared.
TEST_F(MainReaderFormTest, ADamagedOrIncompleteBookSaysSo)
{
    const QByteArray whole = fx::dataFile("4.0", fx::sampleDocument("4.0"));
    // The same book without items measures how many bytes come before the first item record.
    // Adding 40 to that size puts the cut inside the record, however long the leading part is.
    fx::Document noItems = fx::sampleDocument("4.0");
    noItems.items.clear();
    // Cut inside the first item's record, and inside the last item's content.
    const QByteArray cutInFirstItem = whole.left(fx::dataFile("4.0", noItems).size() + 40);
    // Only the last 4 bytes are missing, so both notebooks are still listed, but the message must
    // come all the same.
    const QByteArray cutInLastContent = whole.left(whole.size() - 4);
    // Replaces the last 8 bytes and leaves the book itself whole, so only the place it is looked
    // for is wrong.
    const QByteArray pointsOutside = StandaloneBook::bytes(ProgramBytes, whole).chopped(8)
        + QByteArray::fromHex("ffffff7f2e226b3d"); // an offset beyond the file
    const struct
    {
        const char *name;
        QString program;
        QStringList arguments;
        int topLevelItems;
        // A fragment of the message, looked up with contains(), so the file name in front of it
        // need not be repeated in the table.
        QString message;
    } cases[] = {
        { "book cut in its first item", plainProgram(), { writeFile(QStringLiteral("first.qbe"), cutInFirstItem) }, 0,
            QStringLiteral(" is incomplete: it breaks off early, and only the items before the break are shown.") },
        { "book cut in its last content", plainProgram(), { writeFile(QStringLiteral("last.qbe"), cutInLastContent) },
            2, QStringLiteral(" is incomplete: it breaks off early, and only the items before the break are shown.") },
        { "eBook cut in its first item",
            writeFile(QStringLiteral("Short Book"), StandaloneBook::bytes(ProgramBytes, cutInFirstItem)), {}, 0,
            QStringLiteral(" is incomplete: it breaks off early") },
        { "eBook whose tail points outside", writeFile(QStringLiteral("Lost Book"), pointsOutside), {}, 0,
            QStringLiteral("The book carried by Lost Book is damaged and cannot be read.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow(c.arguments, c.program);
        EXPECT_EQ(window->contentsModel().rowCount(), c.topLevelItems);
        showStarted(*window);
        // Has to stop the test when it fails, because the next line reads the first message.
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_TRUE(prompts->messages[0].contains(c.message)) << prompts->messages[0].toStdString();
    }
}

// Opening a second book is all or nothing. Once accepted, even a cut book takes over title, logo,
// page, board and file name, and a refused one changes none of them. The two books differ in each
// of these, so any leftover of the first would show.
TEST_F(MainReaderFormTest, ALoadedBookReplacesEveryViewAndARefusedOneLeavesThemAll)
{
    // The book shown first: a title, a logo, and its notebook's board on the page.
    fx::Document first = fx::sampleDocument("4.0");
    first.settings = SampleBook::settings("First book");
    // A cover can bring up a modal splash when the settings are applied, which would stop the
    // test, so both books go without one.
    first.cover.clear();
    first.logo = PictureFixtures::quadrantBmp();
    // Item 10 is the first notebook. Focusing it puts the board on the page, which the checks need
    // as a state that differs from the note page.
    first.focusedId = 10;
    const QString firstBook = writeFile(QStringLiteral("first.qbe"), fx::dataFile("4.0", first));
    // The next: another title, no logo, no focused item.
    fx::Document next = fx::sampleDocument("4.0");
    next.settings = SampleBook::settings("Next book");
    next.cover.clear();
    next.logo.clear();
    // Stands for no focused item, so after the switch the page area must fall back to PanelRVE,
    // away from the first book's board.
    next.focusedId = 0xFFFFFFFF;
    next.items.resize(1);
    const QString nextBook = writeFile(QStringLiteral("next.qbe"), fx::dataFile("4.0", next));
    const QString lockedBook = writeFile(QStringLiteral("locked.qbx"), fx::dataFile("4.0", lockedDocument("4.0")));
    const QString notABook = writeFile(QStringLiteral("notes.qbe"), QByteArray(200, 'x'));
    // Loses its last 30 bytes, which reach into its single item, so the book is accepted but shows
    // no items.
    const QString cutBook = writeFile(QStringLiteral("cut.qbe"), fx::dataFile("4.0", next).chopped(30));

    const struct
    {
        const char *name;
        QString chosen;
        // Empty means that no answer is queued, as the case should not ask for a password.
        std::optional<QString> password;
        bool replaced;
        int topLevelItems;
    } cases[] = {
        { "a book", nextBook, {}, true, 1 },
        { "a book cut short", cutBook, {}, true, 0 },
        { "a book refused by its password", lockedBook, QStringLiteral("wrong"), false, 2 },
        { "a file that is no book", notABook, {}, false, 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow({ firstBook }, plainProgram());
        showStarted(*window); // its settings are applied
        // These two checks prove that the board and the logo were there at the start. Without them
        // the later checks could pass on a window that never showed either.
        ASSERT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);
        ASSERT_FALSE(window->PanelLogo->pixmap().isNull());
        prompts->files = { c.chosen };
        if (c.password)
            prompts->passwords = { c.password };
        chooseOpenFromFileMenu(*window);
        EXPECT_EQ(window->OpenFilename, c.replaced ? c.chosen : firstBook);
        EXPECT_EQ(window->contentsModel().rowCount(), c.topLevelItems);
        EXPECT_EQ(window->windowTitle(), c.replaced ? QStringLiteral("Next book") : QStringLiteral("First book"));
        EXPECT_EQ(window->PanelLogo->pixmap().isNull(), c.replaced);
        EXPECT_EQ(window->PageArea->currentWidget(), c.replaced ? window->PanelRVE : window->PanelNotebook);
        // The old board must be emptied too, not just hidden behind the other page.
        EXPECT_EQ(window->Board->board().Cells().empty(), c.replaced);
        // The && binds before the ?:, so only a book replaced with items is silent. The cut book
        // replaces the old one with 0 items and still gives one message, as do the wrong password
        // and the file that is no book.
        EXPECT_EQ(prompts->messages.size(), c.replaced && c.topLevelItems > 0 ? 0u : 1u);
    }
}

// One question is asked for each attempt to open: a wrong password ends it with a message, and
// cancelling ends it silently.
TEST_F(MainReaderFormTest, OpeningABookWithAPassword)
{
    const struct
    {
        const char *name;
        // No value stands for cancelling the question, which is not the same as typing an empty
        // password.
        std::optional<QString> typed;
        bool opened;
        QStringList messages;
    } cases[] = {
        { "right", QStringLiteral("book key"), true, {} },
        { "wrong", QStringLiteral("Book Key"), false, { QStringLiteral("The password you entered was incorrect.") } },
        { "cancelled", std::nullopt, false, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = writeFile(QStringLiteral("shown.qbe"), fx::dataFile("2.1", fx::sampleDocument("2.1")));
        const QString locked = writeFile(QStringLiteral("locked.qbx"), fx::dataFile("4.0", lockedDocument("4.0")));
        auto window = makeWindow({ shown }, plainProgram());
        showStarted(*window);
        prompts->files = { locked };
        prompts->passwords = { c.typed };
        chooseOpenFromFileMenu(*window);
        // A list with exactly one caption also proves that a wrong password is not asked for a
        // second time.
        EXPECT_EQ(prompts->passwordCaptions, QStringList { QStringLiteral("Zarn eBook Reader - File Password") });
        EXPECT_EQ(prompts->messages, c.messages);
        EXPECT_EQ(window->OpenFilename, c.opened ? locked : shown);
        // A refused book leaves the one shown before in place.
        EXPECT_EQ(window->contentsModel().rowCount(), 2);
        ASSERT_EQ(prompts->fileRequests.size(), 1u);
        EXPECT_EQ(prompts->fileRequests[0].title, QStringLiteral("Zarn eBook Reader - Open a file"));
        EXPECT_EQ(prompts->fileRequests[0].folder, folder.path());
    }
}

// Tree icons are kept in a list that the window owns and items refer to by index. If a refused
// load added, removed or replaced icons there, the shown book's items would point at the wrong
// picture.
TEST_F(MainReaderFormTest, ARefusedBookLeavesTheShownBookItsCustomIcons)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    fx::Document document = fx::sampleDocument("4.0");
    // Item 3 is the second notebook, found below at top-level row 1.
    document.items[3].icon = png;
    const QString shown = writeFile(QStringLiteral("icons.qbe"), fx::dataFile("4.0", document));
    const QString locked = writeFile(QStringLiteral("locked.qbx"), fx::dataFile("4.0", lockedDocument("4.0")));
    auto window = makeWindow({ shown }, plainProgram());
    showStarted(*window);
    const QModelIndex notebook2 = window->contentsModel().index(1, 0);
    const int customIcon = window->contentsModel().nodeOf(notebook2)->item.ImageIndex;
    // The book's own icon is placed after the built-in ones, so its index is the last one in the
    // list.
    EXPECT_EQ(customIcon, window->treeIcons().treeIconCount() - 1);
    // Taken before the refused load, to compare with the picture found at the same index
    // afterwards.
    const QImage before = window->treeIcons().treeImage(customIcon);

    prompts->files = { locked };
    prompts->passwords = { QStringLiteral("wrong") };
    chooseOpenFromFileMenu(*window);
    EXPECT_EQ(window->OpenFilename, shown);
    // With the custom icon last, its index plus one is the full count. A larger count would mean
    // that the refused book left icons behind.
    EXPECT_EQ(window->treeIcons().treeIconCount(), customIcon + 1);
    EXPECT_EQ(window->treeIcons().treeImage(customIcon), before);
}

TEST_F(MainReaderFormTest, AVersion25BookAsksForItsNotePassword)
{
    const QString book = writeFile(QStringLiteral("old.qbx"), fx::dataFile("2.5", lockedDocument("2.5")));
    // The answer is passed to makeWindow and not queued later, because the question already comes
    // while the window is being made.
    auto window = makeWindow({ book }, plainProgram(), { QStringLiteral("book key") });
    EXPECT_EQ(prompts->passwordCaptions, QStringList { QStringLiteral("Zarn eBook Reader - Note Password") });
    EXPECT_EQ(window->OpenFilename, book);
}

// Follows the queue of two answers. The wrong one is used up at load by the focused first note and
// gives one message with no second try. The right one opens the second note and is then
// remembered, so the first note, which has the same key, opens without a question.
TEST_F(MainReaderFormTest, AProtectedFocusedItemIsAskedForAtLoadAndRemembered)
{
    fx::Document document = fx::sampleDocument("4.0");
    const QByteArray itemKey = ScramblePassword(QByteArray("item key"));
    document.items[1].password = itemKey; // the focused note
    document.items[2].password = itemKey;
    const QString book = writeFile(QStringLiteral("items.qbe"), fx::dataFile("4.0", document));
    auto window = makeWindow({ book }, plainProgram(), { QStringLiteral("wrong"), QStringLiteral("item key") });
    EXPECT_EQ(prompts->passwordCaptions, QStringList { QStringLiteral("Zarn eBook Reader - Password") });
    EXPECT_EQ(prompts->messages, QStringList { QStringLiteral("The password you entered was incorrect.") });
    // The second note: asked once, then the same password opens the first without a question.
    window->vst->setCurrentIndex(window->contentsModel().index(1, 0, window->contentsModel().index(0, 0)));
    EXPECT_EQ(prompts->passwordCaptions.size(), 2u);
    window->vst->setCurrentIndex(window->contentsModel().index(0, 0, window->contentsModel().index(0, 0)));
    EXPECT_EQ(prompts->passwordCaptions.size(), 2u);
    // An empty queue confirms that both answers were really used.
    EXPECT_TRUE(prompts->passwords.empty());
}

// The item arguments are not followed while the window is made but once it shows and events run.
// Pairs are tried from the left, and the first complete one is used.
TEST_F(MainReaderFormTest, TheDeferredStartActsOnTheFirstCompleteParameterPair)
{
    const QString book = writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", fx::sampleDocument("4.0")));
    const struct
    {
        // The arguments after the book's name. A pair with its value missing or empty is not
        // complete: a lone "-id" leaves note 12 focused, and "-id" with an empty value is passed
        // over, so the "-goto" behind it reaches notebook 14.
        QStringList after;
        int32_t focused;
        // Only a "-goto" name that is not found gives a message. An id that cannot be shown leaves
        // the focus where it was without a word.
        int warnings;
    } cases[] = {
        { { QStringLiteral("-id"), QStringLiteral("11") }, 11, 0 }, { { QStringLiteral("-id") }, 12, 0 },
        { { QStringLiteral("-id"), QString(), QStringLiteral("-goto"), QStringLiteral("Notebook 2") }, 14, 0 },
        // The first pair acts alone, and an id link reaches notes only: notebook 14 is not shown.
        { { QStringLiteral("-id"), QStringLiteral("14"), QStringLiteral("-goto"), QStringLiteral("Second note") }, 12,
            0 },
        { { QStringLiteral("-goto"), QStringLiteral("Second note") }, 11, 0 },
        { { QStringLiteral("-goto"), QStringLiteral("No such item") }, 12, 1 },
        { { QStringLiteral("-ID"), QStringLiteral("11") }, 12, 0 }, // parameters are compared exactly
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after.join(QLatin1Char(' ')).toStdString());
        auto window = makeWindow(QStringList { book } + c.after, plainProgram());
        window->show();
        // Runs the deferred start, which would otherwise still be waiting when the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(focusedId(*window), c.focused);
        EXPECT_EQ(int(prompts->messages.size()), c.warnings);
    }
}

// A hand-over passes new arguments to a window that already exists. A book named first is opened
// before the item pair is followed; without a book, the pair acts on the one shown.
TEST_F(MainReaderFormTest, AHandOverOpensTheBookAndFollowsItsItemArguments)
{
    const QString first = writeFile(QStringLiteral("first.qbe"), fx::dataFile("4.0", fx::sampleDocument("4.0")));
    fx::Document other = fx::sampleDocument("4.0");
    // The new name exists only in the second book, so "-goto" can find it only if that book was
    // loaded first.
    other.items[3].name = QStringLiteral("Other notebook");
    const QString second = writeFile(QStringLiteral("second.qbe"), fx::dataFile("4.0", other));
    auto window = makeWindow({ first }, plainProgram());

    window->HandOver({ second, QStringLiteral("-goto"), QStringLiteral("Other notebook") });
    EXPECT_EQ(window->OpenFilename, second);
    EXPECT_EQ(focusedId(*window), 14);
    window->HandOver({ QStringLiteral("-id"), QStringLiteral("11") });
    EXPECT_EQ(focusedId(*window), 11);

    // A book handed over shows with its settings; a missing one is reported and changes nothing.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Title"));
    const QString missing = folder.filePath(QStringLiteral("gone.qbe"));
    // The id 12 exists in the shown book, yet the focus stays on 11: when the book fails to open,
    // the pair behind it is dropped as well.
    window->HandOver({ missing, QStringLiteral("-id"), QStringLiteral("12") });
    EXPECT_EQ(prompts->messages, QStringList { missing + QStringLiteral("\n\nThis file does not exist.") });
    EXPECT_EQ(window->OpenFilename, second);
    EXPECT_EQ(focusedId(*window), 11);
}

// The option must reach both the action and the entry of the page menu, so the two are checked
// separately, with and without it.
TEST_F(MainReaderFormTest, CanExeShowsSaveAsAnExe)
{
    // Looks the entry up by its text. A missing entry is reported as a failure of its own, as
    // returning false alone would look the same as a hidden one.
    const auto popupShowsSaveAsExe = [](TMainReaderForm &window) {
        for (QAction *item : window.PagePopupMenu->actions()) {
            if (item->text() == QStringLiteral("Save as an EXE..."))
                return item->isVisible();
        }
        ADD_FAILURE() << "no Save as an EXE... in the page menu";
        return false;
    };
    auto plain = makeWindow({}, plainProgram());
    EXPECT_FALSE(plain->actSaveAsExe->isVisible());
    EXPECT_FALSE(popupShowsSaveAsExe(*plain));
    auto window = makeWindow({ QStringLiteral("-canexe") }, plainProgram());
    EXPECT_TRUE(window->actSaveAsExe->isVisible());
    EXPECT_TRUE(popupShowsSaveAsExe(*window));
    EXPECT_TRUE(window->HasParam(QStringLiteral("-canexe")));
    EXPECT_FALSE(window->HasParam(QStringLiteral("-CANEXE")));
}

// Compares the picture each command shows with the one at the expected place in the image list, so
// a shifted list or a wrong index is noticed.
TEST_F(MainReaderFormTest, CommandsShowTheReadersOwnPictures)
{
    auto window = makeWindow({}, plainProgram());
    const struct
    {
        const char *command;
        int picture;
    } cases[] = { { "actOpen", 0 }, { "actHistoryBack", 3 }, { "actNextNote", 7 }, { "tbShowNavigator", 12 },
        { "actPageSearch", 13 } };
    for (const auto &[name, picture] : cases) {
        // Finds the action by its Qt object name, so the names in the table must match those the
        // window sets.
        const QAction *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        // Both sides are converted to one format, since images of different formats may not
        // compare equal even when they look alike.
        const QImage shown = action->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, window->ImageList1->image(picture).convertToFormat(QImage::Format_ARGB32)) << name;
        // Needed besides the comparison, because two null images would count as equal.
        EXPECT_FALSE(shown.isNull()) << name;
    }
    EXPECT_EQ(window->ImageList1->Count(), 14);
    EXPECT_EQ(window->ImageList2->Count(), 14);
}

// Measures real time, so the limits leave room for a slow machine while staying clear of the
// platform's own times: under 600 ms against 700 for showing, and 4.9 to 7 s against 10 for
// hiding.
TEST_F(MainReaderFormTest, AToolTipShowsSoonAfterTheMouseRestsAndGoesAfterFiveSeconds)
{
    fx::Document book = fx::sampleDocument("4.0");
    book.settings = SampleBook::settings("Tips");
    book.cover.clear();
    auto window = openBook(book);
    // Called before the window is shown, on a book without a cover, so no splash gets in the way
    // of the mouse.
    window->ApplyBookSettings();
    showStarted(*window);
    auto *button = qobject_cast<QToolButton *>(window->tbMainToolbar->widgetForAction(window->actOpen));
    ASSERT_TRUE(button && button->isVisible());
    // The wake-up delay is asked of the button's own style, as that is where Qt looks it up for
    // this widget.
    EXPECT_EQ(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button), 50);

    QElapsedTimer resting;
    resting.start();
    QTest::mouseMove(button, button->rect().center());
    ASSERT_TRUE(processEventsUntil([] { return QToolTip::isVisible(); }, 3000));
    // The platform's pause is 700 ms.
    EXPECT_LT(resting.elapsed(), 600);
    EXPECT_EQ(QToolTip::text(), window->actOpen->toolTip());
    QElapsedTimer shown;
    shown.start();
    ASSERT_TRUE(processEventsUntil([] { return !QToolTip::isVisible(); }, 9000)) << "the platform keeps it 10 s";
    // Slightly under 5 seconds, because the clock starts only after the tip was noticed and timers
    // are not exact.
    EXPECT_GE(shown.elapsed(), 4900);
    EXPECT_LT(shown.elapsed(), 7000);
}

// Goes through both ways out with real menu clicks on one window.
TEST_F(MainReaderFormTest, ExitAndTheClosePopUpItemCloseTheWindow)
{
    auto window = openBook(fx::sampleDocument("4.0"));
    showStarted(*window);
    chooseFromMenuBar(*window, QStringLiteral("&File"), window->actExit);
    EXPECT_FALSE(window->isVisible()) << "E&xit";

    // Closing only hid the window, and the test still owns it, so it can be shown again for the
    // second way.
    showStarted(*window);
    QWidget *page = window->rv->viewport();
    const QPoint at(20, 20);
    // Sent straight to the page's viewport. The event carries the point in both local and screen
    // coordinates, as the menu opens on the screen.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, page->mapToGlobal(at));
    QApplication::sendEvent(page, &rightClick);
    QMenu *menu = window->PagePopupMenu;
    ASSERT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
    QAction *close = menu->actions().last();
    // Checked before the click, so that a changed menu order cannot make the test click some other
    // command.
    ASSERT_EQ(close->text(), QStringLiteral("Close and Exit the Reader"));
    UserInput::leftClick(menu, menu->actionGeometry(close).center());
    EXPECT_FALSE(window->isVisible()) << "Close and Exit the Reader";
}
