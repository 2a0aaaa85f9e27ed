// The Insert commands on a note editor: each object one undo step, annotation titles, lines, dates and times on the
// fake clock's day, the date and time drop-downs, quick bullets and their palettes, and a movie that cannot load.
#include "editor/insert/insertarea.h"
#include "editor/insert/noteobjects.h"

#include "core/settings/programsettings.h"
#include "document/outlinenode.h"
#include "editor/window/actionregistry.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richviewedit.h"
#include "scriptedprompts.h"
#include "ui/notebullets.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Runs the insert commands against a real rich-text editor, with the prompts scripted and the
// clock fixed. The fixture hands the insert area callbacks that lead back to its own editor,
// settings and outline root, so what a command does shows up in members the test can read. A test
// first sets the settings or queues a file choice, then calls the command, then checks the dump,
// the plain text or the list of page objects. The fixture is new for each test but not for each
// table row, so the loops clear the editor themselves.
class InsertAreaTest : public ::testing::Test
{
protected:
    InsertAreaTest()
        : area(TInsertContext {
            prompts,
            [this] { return &editor; },
            [this] { return &editor; },
            [this]() -> TProgramSettings & { return settings; },
            [this] { ++settingsChanges; },
            [this]() -> const TOutlineNode & { return root; },
            [this]() -> const TOutlineNode * { return nullptr; },
        })
    {
    }
    QString dump() const { return RichItemDump::dump(editor.richDocument()); }
    QString text() const { return editor.richDocument().plainText(); }
    std::vector<PageObject *> controls() const
    {
        std::vector<PageObject *> found;
        editor.forEachControl([&](PageObject *object) { found.push_back(object); });
        return found;
    }

    // Day 5 and month 3 could each be read as the other, so 05/03/24 and 03/05/24 tell day-first
    // from month-first formats. Hour 14 does the same for the 12-hour and 24-hour clocks.
    FakeClock clock { QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)) };
    ScriptedPrompts prompts;
    TProgramSettings settings;
    int settingsChanges = 0;
    TOutlineNode root;
    RichViewEdit editor;
    // Declared last so that the prompts, settings and editor its context refers to are built
    // before it and destroyed after it.
    TInsertArea area;
};

} // namespace

TEST_F(InsertAreaTest, EachObjectGoesInAsOneUndoStep)
{
    struct Case
    {
        const char *what;
        void (TInsertArea::*insert)();
        const char *className;
    };
    const Case cases[] = {
        { "annotation", &TInsertArea::insertAnnotation, "TZarnRVAnnotate" },
        { "drawing", &TInsertArea::insertDrawing, "TZarnDTP" },
        { "painting", &TInsertArea::insertPainting, "TZarnPaint" },
        { "embedded note", &TInsertArea::insertEmbeddedNote, "TZarnRVE" },
    };
    for (const Case &test : cases) {
        editor.clearContent();
        // The text gives undo something to overshoot: if the object were merged into the typing
        // step, one undo would take "Before" away too and the dumps would differ.
        editor.insertText(QStringLiteral("Before"));
        const QString before = dump();
        (area.*test.insert)();
        const std::vector<PageObject *> objects = controls();
        ASSERT_EQ(objects.size(), 1u) << test.what;
        EXPECT_EQ(objects[0]->className(), QLatin1String(test.className)) << test.what;
        editor.undo();
        EXPECT_EQ(dump(), before) << test.what;
    }
}

TEST_F(InsertAreaTest, AnAnnotationIsTitledByTheItemAtTheCaret)
{
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        const char *title;
    };
    // The long text shows that trimming comes before the cut. Without its three leading spaces,
    // the first 30 characters end at "over"; cutting first would leave only "The quick brown fox
    // jumps o".
    const Case cases[] = {
        { "an empty note", [] {}, "" },
        { "a long text item: its first 30 characters, trimmed",
            [this] { editor.insertText(QStringLiteral("   The quick brown fox jumps over the lazy dog")); },
            "The quick brown fox jumps over" },
        { "a picture", [this] { editor.insertPicture(RichPicture {}); }, "Image Annotation" },
        { "a bullet", [this] { editor.insertBullet(NoteBullets::listName(), 2); }, "Bullet Annotation" },
        { "a table",
            [this] {
                editor.insertTable(1, 1);
                // End goes to the end of the document and Left steps back one position, so the
                // caret comes to the table from behind, wherever insertTable left it.
                editor.moveCursor(QTextCursor::End);
                editor.moveCursor(QTextCursor::Left);
            },
            "" },
    };
    for (const Case &test : cases) {
        editor.clearContent();
        test.prepare();
        EXPECT_EQ(NoteObjects::AnnotationTitle(editor), QString::fromUtf8(test.title)) << test.what;
    }
}

TEST_F(InsertAreaTest, HorizontalLinesKeepTheirWidths)
{
    for (const int width : { 1, 2, 3, 5, 9 }) {
        editor.clearContent();
        area.insertLine(width);
        // The width is checked inside the callback, which never gets that far if no break was
        // inserted. The flag makes such a run fail instead of passing unchecked.
        bool found = false;
        editor.richDocument().walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
            if (where.list->kind(where.index) == RichItemKind::Break) {
                EXPECT_EQ(where.list->object(where.index)->lineBreak.width, width);
                found = true;
            }
            return true;
        });
        EXPECT_TRUE(found) << width;
    }
}

TEST_F(InsertAreaTest, DatesAndTimesFollowTheChosenFormatsOnTheClocksDay)
{
    struct Case
    {
        int dateIndex;
        int timeIndex;
        void (TInsertArea::*insert)();
        const char *expected;
    };
    // The indexes count from 0, and the single commands read only their own one. The combined
    // command puts the time first: time 0 and date 3 give "14:07 05/03/24". Index 99 is past the
    // last date format and yields the long date rather than nothing.
    const Case cases[] = {
        { 3, 0, &TInsertArea::insertDate, "05/03/24" },
        { 4, 0, &TInsertArea::insertDate, "03/05/24" },
        { 6, 0, &TInsertArea::insertDate, "5 Mar 24" },
        { 10, 0, &TInsertArea::insertDate, "Tuesday 5 Mar 24" },
        { 0, 1, &TInsertArea::insertTime, "2:07 pm" },
        { 0, 3, &TInsertArea::insertTime, "14:07:09" },
        { 0, 4, &TInsertArea::insertTime, "2:07:09 PM" },
        { 3, 0, &TInsertArea::insertDateAndTime, "14:07 05/03/24" },
        { 99, 0, &TInsertArea::insertDate, "Tuesday, March 5, 2024" },
    };
    for (const Case &test : cases) {
        editor.clearContent();
        settings.LastDateFormatIndex = test.dateIndex;
        settings.LastTimeFormatIndex = test.timeIndex;
        (area.*test.insert)();
        EXPECT_EQ(text(), QString::fromUtf8(test.expected)) << test.dateIndex << " " << test.timeIndex;
    }
}

TEST_F(InsertAreaTest, TheDateAndTimeDropDownsListEveryFormatThenCancelAndRememberTheChoice)
{
    settings.LastDateFormatIndex = 2;
    QMenu dates;
    area.fillDateMenu(dates);
    const QList<QAction *> entries = dates.actions();
    // Eleven formats at 0 to 10, the separator at 11 and Cancel at 12. The assertion stops the
    // test before a shorter list is indexed out of range.
    ASSERT_EQ(entries.size(), 13);
    EXPECT_EQ(entries[3]->text(), QStringLiteral("05/03/24"));
    EXPECT_TRUE(entries[2]->isChecked());
    EXPECT_FALSE(entries[3]->isChecked());
    EXPECT_TRUE(entries[11]->isSeparator());
    EXPECT_EQ(entries[12]->text(), QStringLiteral("Cancel"));
    // Triggering a format does two things, storing its index and inserting the date at once.
    entries[3]->trigger();
    EXPECT_EQ(settings.LastDateFormatIndex, 3);
    EXPECT_EQ(text(), QStringLiteral("05/03/24"));

    QMenu times;
    area.fillTimeMenu(times);
    ASSERT_EQ(times.actions().size(), 8);
    EXPECT_EQ(times.actions()[7]->text(), QStringLiteral("Cancel"));
    times.actions()[7]->trigger();
    // The editor was not cleared after the date went in, so that date alone must still be there.
    EXPECT_EQ(text(), QStringLiteral("05/03/24")) << "Cancel inserts nothing";
}

TEST_F(InsertAreaTest, QuickBulletsRememberTheLastOneOnlyWhenAskedTo)
{
    settings.LastQuickBullet = 0;
    settings.RememberLastGraphicBullet = true;
    area.quickBulletCellClicked(12);
    EXPECT_EQ(settings.LastQuickBullet, 12);
    // The colon and closing quote pin the index down, so a search for 5 cannot match 15 or 50.
    EXPECT_TRUE(dump().contains(QStringLiteral("\"ImageListNoteBullets:12\"")));

    area.defaultBulletCellClicked(5);
    EXPECT_FALSE(settings.RememberLastGraphicBullet);
    EXPECT_EQ(settings.LastQuickBullet, 5);
    area.quickBulletCellClicked(30);
    EXPECT_EQ(settings.LastQuickBullet, 5) << "not remembered: F11 keeps the default";
    // Bullets from the earlier clicks would still be in the dump; after clearing, a match can only
    // come from insertQuickBullet.
    editor.clearContent();
    area.insertQuickBullet();
    EXPECT_TRUE(dump().contains(QStringLiteral("\"ImageListNoteBullets:5\"")));

    area.alwaysRememberLastBullet();
    EXPECT_TRUE(settings.RememberLastGraphicBullet);
    editor.clearContent();
    // Count is one past the last valid index. It is tried both as the remembered bullet and as a
    // clicked cell.
    settings.LastQuickBullet = NoteBullets::Count;
    area.insertQuickBullet();
    area.quickBulletCellClicked(NoteBullets::Count);
    EXPECT_TRUE(controls().empty());
    EXPECT_FALSE(dump().contains(QStringLiteral("bullet"))) << "no picture beyond the list";
}

TEST_F(InsertAreaTest, EveryBulletHasAPictureOfItsOwn)
{
    QSet<QByteArray> seen;
    for (int index = 0; index < NoteBullets::Count; ++index) {
        const QImage picture = NoteBullets::picture(index);
        ASSERT_FALSE(picture.isNull()) << index;
        EXPECT_EQ(picture.size(), QSize(16, 16));
        // The set keeps a copy of the raw pixels, so two bullets with identical pictures collapse
        // into one entry and the size falls below Count.
        seen.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), NoteBullets::Count);
    EXPECT_TRUE(NoteBullets::picture(NoteBullets::Count).isNull());
    EXPECT_EQ(NoteBullets::notePicture(QStringLiteral("ImageList2"), 3), NoteBullets::picture(3))
        << "a list of another name gets the bullets";
}

TEST_F(InsertAreaTest, AFlashMovieGoesInWithItsBytesOrSaysItCannotLoad)
{
    QTemporaryDir folder;
    // The folder exists but the file is never created, so the choice succeeds and the loading
    // fails. The answer is queued first because insertFlash asks for it while running.
    prompts.files.push_back(TFileChoice { folder.filePath(QStringLiteral("missing.swf")) });
    area.insertFlash();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Unable to load this Flash file."));
    EXPECT_TRUE(controls().empty());
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, QStringLiteral("Zarn Quillbox Pro - Insert a Macromedia Flash file"));

    QFile movie(folder.filePath(QStringLiteral("movie.swf")));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    // FWS is the signature of an uncompressed SWF file and the next byte its version. The rest is
    // plain text, so inserting does not depend on a playable movie.
    movie.write("FWS\x06 movie bytes");
    // Closing flushes the buffered bytes to disk before insertFlash reads the file.
    movie.close();
    prompts.files.push_back(TFileChoice { movie.fileName() });
    area.insertFlash();
    ASSERT_EQ(controls().size(), 1u);
    EXPECT_EQ(controls()[0]->className(), QStringLiteral("TZarnFlashInner"));
    // This request was made before movie.swf was chosen, so its folder comes from the missing.swf
    // choice: the folder is remembered even when loading fails.
    EXPECT_EQ(prompts.fileRequests[1].initialFolder, folder.path()) << "the next dialog starts in the movie's folder";
}
