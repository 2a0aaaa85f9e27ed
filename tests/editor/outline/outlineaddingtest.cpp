// Adding items: where each add command puts the new item, its record, its name and the page it starts with.
#include "editor/outline/outlineadding.h"
#include "editor/pages/itemheader.h"
#include "editor/paint/paintingpage.h"
#include "outlinetesthelpers.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/imageformat.h"
#include "support/picturefixtures.h"
#include "support/testoutput.h"
#include "windowdriving.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>

namespace {

// Adds items to an outline through its commands and checks what comes of it: the place of the new
// item, its record, the page shown for it and the bytes kept in it. The tests open the same
// projects document, set the focus that decides the parent, trigger an add command and look at the
// focused node, which is the new item. File dialogs are answered from queued prompts, so an answer
// is put there before its command runs. Editing the new name in place is switched off on the
// opened window where it would get in the way.
class OutlineAddingTest : public OutlineWindowTest
{
protected:
    // A new note looks for the default template unless this setting is on; the template test
    // changes it for its own cases.
    void SetUp() override { settings.WantBlankNotes = false; }

    // Clears the tree's current row along with the selection. With only the selection gone, the
    // commands would still find a focused item.
    void unfocus() const
    {
        window->vst()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }

    QString templatePath() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/quillbox/Templates/Default.qbp");
    }
};

TEST_F(OutlineAddingTest, EachAddCommandPlacesItsKindWhereTheFocusSays)
{
    // A plain add goes into "Projects" or "Inbox" when one of them is focused but beside "Plan" or
    // "Letter", and a sub command goes under the focused item itself. The number in a name counts
    // the siblings of every kind: "Projects" has three children, so the next note there is "Note
    // 4", and "Plan" has none, so its first is "Note 1".
    struct Case
    {
        const char *focused; // nullptr: nothing focused
        const char *action;
        const char *parent; // "": the top level
        const char *name;
        int32_t kind;
    };
    const Case cases[] = {
        { "Projects", "qbaAddNote", "Projects", "Note 4", ItemKind::Note },
        { "Plan", "qbaAddNote", "Projects", "Note 4", ItemKind::Note },
        { nullptr, "qbaAddNote", "", "Note 4", ItemKind::Note },
        { "Plan", "qbaAddSubNote", "Plan", "Note 1", ItemKind::Note },
        { "Letter", "qbaAddNotebook", "", "Notebook 4", ItemKind::Notebook },
        { "Plan", "qbaAddSubNoteBook", "Plan", "Notebook 1", ItemKind::Notebook },
        { "Inbox", "qbaAddDrawing", "Inbox", "Drawing 1", ItemKind::Drawing },
        { "Old", "qbaAddSubDrawing", "Old", "Drawing 1", ItemKind::Drawing },
        { "Letter", "qbaAddPainting", "", "Painting 4", ItemKind::Painting },
        { "Letter", "qbaAddSubPainting", "Letter", "Painting 1", ItemKind::Painting },
    };
    for (const Case &add : cases) {
        SCOPED_TRACE(add.action);
        SCOPED_TRACE(add.focused ? add.focused : "(none)");
        // Opened anew for each case; otherwise the numbers in the names and the ids would go on
        // counting from the case before.
        openProjects();
        if (add.focused)
            focus(QString::fromLatin1(add.focused));
        else
            unfocus();
        // Set after openProjects, as it is a switch of the window opened there. Left on, the
        // command would end with an editor open in the tree.
        window->outlineActions().adding().editNameOfNewItems = false;
        trigger(add.action);
        const std::vector<QString> siblings = childNames(QString::fromLatin1(add.parent));
        ASSERT_FALSE(siblings.empty());
        EXPECT_EQ(siblings.back(), QString::fromLatin1(add.name));
        const TOutlineNode *added = window->focusedNode();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->item.Name, QString::fromLatin1(add.name));
        EXPECT_EQ(added->item.Kind, add.kind);
        EXPECT_EQ(added->item.ImageIndex, DefaultIconOfKind(add.kind));
        // The document's counter stands at 7 before the command. The new item takes the next
        // number, and the counter keeps it.
        EXPECT_EQ(added->item.Id, 8);
        EXPECT_EQ(document().idCounter, 8);
        EXPECT_GT(added->item.Created, 0);
        EXPECT_EQ(window->PanelDocHeader()->lblDocTitle->text(), QString::fromLatin1(add.name));
        EXPECT_TRUE(window->IsModified());
        // The sub commands need a focused node.
        unfocus();
        window->updateActions();
        EXPECT_EQ(window->action(QStringLiteral("qbaAddSubNote"))->isEnabled(), false);
    }
}

TEST_F(OutlineAddingTest, ANewItemTakesTheRecordDefaultsAndADrawingAnEmptyDocument)
{
    openProjects();
    focus(QStringLiteral("Inbox"));
    trigger("qbaAddDrawing");
    // A copy, so that the drawing's content can be taken out before the records are compared as
    // wholes.
    TOutlineItem defaults = window->focusedNode()->item;
    EXPECT_FALSE(defaults.ContentStream.isEmpty());
    // TPF0 is the mark at the start of a binary Delphi component stream.
    EXPECT_EQ(defaults.ContentStream.left(4), QByteArray("TPF0"));
    defaults.ContentStream.clear();
    TOutlineItem expected;
    expected.Id = 8;
    expected.Name = QStringLiteral("Drawing 1");
    expected.Kind = ItemKind::Drawing;
    expected.ImageIndex = DefaultIconOfKind(ItemKind::Drawing);
    // The creation time comes from the clock and cannot be foretold, so it is taken over from the
    // item. What is not set here has to equal the defaults of a fresh record.
    expected.Created = defaults.Created;
    EXPECT_EQ(defaults, expected);
}

TEST_F(OutlineAddingTest, TheNewNameIsEditedInPlaceAndABlankOneIsRefused)
{
    openProjects();
    focus(QStringLiteral("Inbox"));
    trigger("qbaAddNote");
    ASSERT_TRUE(window->vst()->editingName());
    // Qt's item views place their editors inside the viewport, so the search starts there.
    auto *editor = window->vst()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Note 1"));
    editor->setText(QStringLiteral("   "));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // Lets the work that the key has queued run before the editor's state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->vst()->editingName());
    EXPECT_EQ(childNames(QStringLiteral("Inbox")), std::vector<QString> { QStringLiteral("Note 1") });
}

TEST_F(OutlineAddingTest, ANoteStartsFromTheDefaultTemplateUnlessBlankNotesAreWanted)
{
    // Opening a file for writing creates the file but not its folders.
    QDir().mkpath(QFileInfo(templatePath()).absolutePath());
    QFile templateFile(templatePath());
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    templateFile.write(RvfFixture::oneParagraph());
    templateFile.close();
    // The second case shows that the setting wins over a template that exists. The case without a
    // template comes last, because it deletes the file that the first two need.
    const struct
    {
        bool blank;
        bool templateExists;
        const char *text;
    } cases[] = { { false, true, "Hello" }, { true, true, "" }, { false, false, "" } };
    for (const auto &note : cases) {
        SCOPED_TRACE(note.text);
        if (!note.templateExists)
            QFile::remove(templatePath());
        settings.WantBlankNotes = note.blank;
        openProjects();
        trigger("qbaAddNote");
        EXPECT_EQ(noteText(), QString::fromLatin1(note.text));
    }
    // The file lies outside the test's own folder. Left there, it would give its text to notes
    // added by later tests. Removing it again after the last case does no harm.
    QFile::remove(templatePath());
}

TEST_F(OutlineAddingTest, ThePictureAndTemplateDialogsStartInFoldersThatExist)
{
    openProjects();
    focus(QStringLiteral("Inbox"));
    // Once with no folder remembered, and once with a remembered folder that does not exist.
    for (const QString &last : { QString(), path(QStringLiteral("gone/Art")) }) {
        window->settings().LastOpenPicturePath = last;
        for (const char *command : { "qbaAddSubImage", "qbaAddNoteFromTemplate" }) {
            SCOPED_TRACE(command);
            // An answer without a file cancels the dialog, as only the folder it was asked to
            // start in matters here.
            prompts.files = { std::nullopt };
            trigger(command);
            ASSERT_FALSE(prompts.fileRequests.empty());
            const QString start = prompts.fileRequests.back().initialFolder;
            EXPECT_TRUE(QFileInfo(start).isDir()) << start.toStdString();
        }
    }
}

TEST_F(OutlineAddingTest, AnImageTakesItsFilesBytesNameFormatAndPreview)
{
    const QImage picture = PictureFixtures::squaresPicture().scaled(128, 60);
    const QByteArray jpeg = PictureFixtures::jpegOf(picture, 95);
    // The second dot and the capitals are deliberate tests of the name: only the last suffix is
    // cut off, and the format is found all the same.
    const QString photo = writeFile(QStringLiteral("Holiday.photo.JPEG"), jpeg);
    openProjects();
    focus(QStringLiteral("Inbox"));
    prompts.files.push_back(TFileChoice { photo, 1 });
    trigger("qbaAddSubImage");
    const TOutlineItem &image = window->focusedNode()->item;
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Add Image To Quillbox Outline"));
    EXPECT_EQ(image.Name, QStringLiteral("Holiday.photo"));
    EXPECT_EQ(image.Kind, ItemKind::Image);
    EXPECT_EQ(image.ImageIndex, 183);
    EXPECT_EQ(image.ImageFormat, ImageFormat::Jpeg);
    EXPECT_EQ(image.ContentStream, jpeg);
    // The preview is stored as a BMP that fits 64 pixels: 128 by 60 is halved to 64 by 30.
    const QImage preview = QImage::fromData(image.PreviewStream, "BMP");
    EXPECT_EQ(preview.size(), QSize(64, 30));
    EXPECT_EQ(window->settings().LastOpenPicturePath, folder.path());
    EXPECT_EQ(window->outlineActions().adding().editNameOfNewItems, true);
    // The image page shows the decoded picture.
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelImage"));
    EXPECT_EQ(window->imagePage()->picture().size(), QSize(128, 60));
    EXPECT_EQ(window->PanelDocHeader()->lblDocType->text(), QStringLiteral("Image/Photograph"));
    window->grab().save(testOutputPath(QStringLiteral("outline-image-item.png")));

    // The next picture dialog starts in the folder of the last picture.
    prompts.files.push_back(
        TFileChoice { writeFile(QStringLiteral("scan.tiff"), PictureFixtures::tiffOf(picture)), 1 });
    trigger("qbaAddImage");
    EXPECT_EQ(prompts.fileRequests.back().initialFolder, folder.path());
    const TOutlineItem &tiff = window->focusedNode()->item;
    EXPECT_EQ(tiff.Name, QStringLiteral("scan"));
    // A TIFF is added with its name, but with format 0, no preview and an empty page.
    EXPECT_EQ(tiff.ImageFormat, 0);
    EXPECT_TRUE(tiff.PreviewStream.isEmpty());
    EXPECT_TRUE(window->imagePage()->picture().isNull());
}

TEST_F(OutlineAddingTest, ACancelledOrVanishedPictureAddsNothing)
{
    openProjects();
    prompts.files.push_back(std::nullopt);
    trigger("qbaAddImage");
    prompts.files.push_back(TFileChoice { path(QStringLiteral("gone.png")), 1 });
    trigger("qbaAddImage");
    EXPECT_EQ(childNames(QStringLiteral("Projects")).size(), 3u);
    // The counter still at 7 shows that no id was used up; one taken before the file was read
    // would leave it at 8.
    EXPECT_EQ(document().idCounter, 7);
    EXPECT_FALSE(window->IsModified());
}

namespace {

// A flat picture of the colour, with an alpha channel when the colour is see-through.
QByteArray pngOf(const QSize &size, const QColor &colour)
{
    // An opaque colour gets a format without alpha, so its file has no alpha channel to be read
    // back.
    QImage picture(size, colour.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return png;
}

// Qt's limit on a decoded picture's bytes, in megabytes, for as long as it lives; the old limit comes back after.
class PictureLimit
{
public:
    // The old limit is read in the initialiser, before the body sets the new one; the other way
    // round, the destructor would restore the lowered limit.
    explicit PictureLimit(int megabytes)
        : m_before(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    // Qt keeps one limit for the whole process, so without this the pictures of later tests would
    // be read under the lowered one.
    ~PictureLimit() { QImageReader::setAllocationLimit(m_before); }

private:
    int m_before;
};

} // namespace

// "Add Sub Image" chosen from the menu with the Inbox's row clicked: a file that is no picture is refused, a cut
// JPEG is added with a warning, a 12,000 x 12,000 PNG (576 MB decoded, above what Qt reads by default) is shown
// whole, and one above the reader's limit is shown as a scaled copy; a PCX file is added undecoded, with an empty
// canvas and no preview; a see-through PNG is shown with its alpha channel; an added item keeps the file's bytes, and
// its preview fits 64 pixels.
TEST_F(OutlineAddingTest, PicturesAddedFromTheMenuAreReadWholeScaledOrRefusedAndKeepTheirBytes)
{
    const QByteArray jpeg = PictureFixtures::jpegOf(PictureFixtures::squaresPicture().scaled(200, 120), 95);
    const QColor blue(30, 90, 160);
    const QColor glass(30, 90, 160, 100);
    struct Case
    {
        const char *file;
        QByteArray bytes;
        const char *message; // how the message starts; none for a picture read as it is
        bool added;
        QSize size; // the picture's own
        QColor colour; // of its flat pictures
        int limitMegabytes; // 0: the program's own limit, which holds every picture here whole
        // The longer side becomes 64 and the other is rounded: 200 by 120 gives 38.4, so 38, and
        // 90 by 50 gives 35.6, so 36.
        QSize preview; // none: no preview
    };
    // The large picture comes before the lowered limit: the program raises Qt's limit at its first picture.
    const Case cases[] = {
        { "letter.png", "Dear Ann,\nthis is no picture.\n", "letter.png is not added", false, {}, {}, 0, {} },
        { "cut.jpg", jpeg.left(jpeg.size() / 2), "cut.jpg is damaged or ends before the picture does", true,
            QSize(200, 120), {}, 0, QSize(64, 38) },
        { "strip.png", pngOf(QSize(128, 60), blue), nullptr, true, QSize(128, 60), blue, 0, QSize(64, 30) },
        { "glass.png", pngOf(QSize(90, 50), glass), nullptr, true, QSize(90, 50), glass, 0, QSize(64, 36) },
        { "scan.pcx", pngOf(QSize(40, 40), blue), nullptr, true, QSize(), {}, 0, QSize() },
        { "wall.png", pngOf(QSize(12000, 12000), blue), nullptr, true, QSize(12000, 12000), blue, 0,
            QSize(64, 64) },
        { "poster.png", pngOf(QSize(4000, 2000), blue), nullptr, true, QSize(4000, 2000), blue, 20,
            QSize(64, 32) },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.file);
        openProjects();
        window->outlineActions().adding().editNameOfNewItems = false;
        window->activateWindow();
        clickItemRow(QStringLiteral("Inbox"));
        const size_t before = childNames(QStringLiteral("Inbox")).size();
        // The messages pile up over the cases, so each case compares with the count from before
        // its command.
        const size_t messages = prompts.messages.size();
        prompts.files.push_back(TFileChoice { writeFile(QString::fromLatin1(test.file), test.bytes), 1 });
        // Belongs to one round of the loop, so the old limit is back before the next case, also
        // when the round is left early.
        std::optional<PictureLimit> limit;
        // The poster's 4000 by 2000 pixels at four bytes each are 32,000,000 bytes, about 30.5
        // megabytes, so it cannot be held whole within 20.
        if (test.limitMegabytes > 0)
            limit.emplace(test.limitMegabytes);
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaAddSubImage"))));
        if (test.message) {
            ASSERT_EQ(prompts.messages.size(), messages + 1);
            EXPECT_TRUE(prompts.messages.back().startsWith(QString::fromLatin1(test.message)))
                << prompts.messages.back().toStdString();
        } else {
            EXPECT_EQ(prompts.messages.size(), messages)
                << (prompts.messages.empty() ? std::string() : prompts.messages.back().toStdString());
        }
        EXPECT_EQ(childNames(QStringLiteral("Inbox")).size(), before + (test.added ? 1 : 0));
        EXPECT_EQ(window->IsModified(), test.added);
        if (!test.added)
            continue;
        EXPECT_EQ(window->focusedNode()->item.ContentStream, test.bytes) << "the bytes are kept as they are";
        const QImage preview = QImage::fromData(window->focusedNode()->item.PreviewStream, "BMP");
        // A null image reports a size of 0 by 0, while an empty QSize is -1 by -1, so the missing
        // preview has to be turned into the latter to compare equal.
        EXPECT_EQ(preview.isNull() ? QSize() : preview.size(), test.preview);
        const QImage &shown = window->imagePage()->picture();
        // The file named scan.pcx holds the bytes of a readable PNG, so it is the extension that
        // keeps it from being decoded.
        if (!test.size.isValid()) {
            EXPECT_TRUE(shown.isNull()) << "an empty canvas";
        } else if (test.limitMegabytes == 0) {
            EXPECT_EQ(shown.size(), test.size);
        } else {
            // A scaled copy within the limit, of the picture's proportions.
            EXPECT_LT(shown.width(), test.size.width());
            // At four bytes a pixel, 20 megabytes hold 5,242,880 pixels, so a picture twice as
            // wide as it is high can be about 3238 by 1619 at most.
            EXPECT_LE(shown.sizeInBytes(), qint64(test.limitMegabytes) * 1024 * 1024);
            // Whole pixels cannot keep the proportions exactly, hence the small tolerance.
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(test.size.width()) / test.size.height(), 0.01);
        }
        // The point lies well down in the picture, where one that was read only in part would lack
        // its colour.
        if (test.colour.isValid())
            EXPECT_EQ(shown.pixelColor(shown.width() / 3, shown.height() * 4 / 5), test.colour);
    }
}

// A see-through picture added from the menu shows the page's colour through it evenly, as the file holds it: the
// shadow drawn along the picture's edge does not show through it.
TEST_F(OutlineAddingTest, ASeeThroughPictureShowsThePagesColourEvenlyThroughIt)
{
    const QColor glass(30, 90, 160, 100);
    openProjects();
    window->outlineActions().adding().editNameOfNewItems = false;
    window->activateWindow();
    clickItemRow(QStringLiteral("Inbox"));
    prompts.files.push_back(TFileChoice { writeFile(QStringLiteral("glass.png"), pngOf(QSize(90, 50), glass)), 1 });
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaAddSubImage"))));
    auto *paint = window->imagePage()->findChild<TZarnPaint *>(QStringLiteral("ZarnPaint"));
    ASSERT_TRUE(paint && paint->isVisible());
    const QImage shown = paint->viewport()->grab().toImage();
    // The picture's rectangle in the viewport's pixels. The assertion after it makes sure that the
    // points sampled below lie inside the grabbed image.
    const QRect placed(paint->canvas().offset(), paint->canvas().onScreenSize());
    ASSERT_TRUE(shown.rect().contains(placed));
    // The picture's colour laid over the page's by a painter.
    QImage over(1, 1, QImage::Format_RGB32);
    over.fill(colorToQColor(paint->canvas().Color));
    // An alpha of 100 leaves 155 / 255 of the page's colour: on a white page, red would come to 30
    // * 100 / 255 + 155, about 167.
    QPainter(&over).fillRect(over.rect(), glass);
    const QColor expected = over.pixelColor(0, 0);
    // Two opposite corners and the centre, because a shadow showing through near the edge would
    // set a corner apart from the middle.
    for (const QPoint &at : { placed.topLeft() + QPoint(1, 1), placed.center(), placed.bottomRight() - QPoint(1, 1) }) {
        SCOPED_TRACE(testing::Message() << "at " << at.x() - placed.x() << "," << at.y() - placed.y());
        const QColor seen = shown.pixelColor(at);
        // A painter may round a step apart from another.
        EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                + std::abs(seen.blue() - expected.blue()),
            3)
            << seen.name().toStdString() << " instead of " << expected.name().toStdString();
    }
}

TEST_F(OutlineAddingTest, ANewItemUnderASortedParentIsPlacedByTheSort)
{
    openProjects();
    // Set on the record alone, which moves nothing yet; the three children are put in order when
    // the note is added.
    node(QStringLiteral("Projects"))->item.ChildSortMode = 100; // by name, ascending
    focus(QStringLiteral("Projects"));
    window->outlineActions().adding().editNameOfNewItems = false;
    trigger("qbaAddNote");
    // "Note 4" sorts between "Budget" and "Plan"... after the three are put in name order.
    EXPECT_EQ(childNames(QStringLiteral("Projects")), (std::vector<QString> { "Archive", "Budget", "Note 4", "Plan" }));
    // Without a sort the new item goes to the end again. By name "Notebook 5" would stand before
    // "Plan", so its place tells the two apart, and its number follows from the four children
    // already there.
    node(QStringLiteral("Projects"))->item.ChildSortMode = 0;
    focus(QStringLiteral("Projects"));
    trigger("qbaAddNotebook");
    EXPECT_EQ(childNames(QStringLiteral("Projects")).back(), QStringLiteral("Notebook 5"));
}

TEST_F(OutlineAddingTest, AddedItemsSurviveSavingAndReopening)
{
    const QString photo = writeFile(QStringLiteral("dot.gif"), PictureFixtures::whitePixelGif());
    openProjects();
    window->outlineActions().adding().editNameOfNewItems = false;
    focus(QStringLiteral("Inbox"));
    trigger("qbaAddNote");
    typeIntoNote(QStringLiteral("kept"));
    prompts.files.push_back(TFileChoice { photo, 1 });
    // The note just added has the focus, and the image goes beside it, not under it. The drawing
    // follows in the same way as the third child of "Inbox", hence "Drawing 3".
    trigger("qbaAddImage");
    trigger("qbaAddDrawing");
    saveAndReopen();
    EXPECT_EQ(childNames(QStringLiteral("Inbox")), (std::vector<QString> { "Note 1", "dot", "Drawing 3" }));
    // The items are looked up by name again, since the nodes from before the reopening are no
    // longer the document's.
    focus(QStringLiteral("Note 1"));
    EXPECT_EQ(noteText(), QStringLiteral("kept"));
    focus(QStringLiteral("dot"));
    EXPECT_EQ(window->imagePage()->picture().size(), QSize(1, 1));
    EXPECT_EQ(node(QStringLiteral("dot"))->item.ImageFormat, ImageFormat::Gif);
    // The three additions took the ids 8, 9 and 10 in turn, and the last one comes back from the
    // file unchanged.
    EXPECT_EQ(node(QStringLiteral("Drawing 3"))->item.Id, 10);
}

} // namespace
