// Drops on the editor window's board, drawing view and paint canvas.
#include "editor/board/viewdrops.h"
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/paint/paintingpage.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "support/drawingfixtures.h"
#include "support/picturefixtures.h"

using namespace PictureFixtures;

namespace {

// Calls the window's drop handler directly with prepared drop data, so no real drag takes part,
// and checks what the board, the drawing view and the paint canvas make of it. Every test starts
// from a freshly written data file opened in the window with "Notebook" focused; tests for the
// other two views first focus the item that shows them. A drop's return value tells whether it was
// taken, and the tests then look at the item, board, drawing root or canvas it should have
// changed.
class ViewDropsTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        file.items[0].boardAutoArrange = 0;
        for (DataFileFixture::Item &item : file.items) {
            // These contents are swapped in before the file is written, so the window loads them
            // as ordinary saved items.
            if (item.name == QLatin1String("Sketch"))
                item.content = drawingfixtures::rectDrawing();
            if (item.name == QLatin1String("Doodle"))
                item.content = pngOf(quadrantPicture());
        }
        openWindow(writeDataFile(QStringLiteral("drops.qbx"), file));
        focus(QStringLiteral("Notebook"));
        picture = writeFile(QStringLiteral("picture.png"), pngOf(quadrantPicture()));
    }
    TViewDrops &drops() const { return window->viewDrops(); }
    MindscapeModel &board() const { return window->boardPage()->board(); }
    // Inside the first card ("Alpha", in the column at 50, 5).
    static constexpr QPoint OnAlpha { 60, 20 };
    // Far to the right of the card column, so that a drop here meets no card.
    static constexpr QPoint OnBackground { 300, 20 };

    QString picture;
};

} // namespace

TEST_F(ViewDropsTest, APictureOrTextOnACardBecomesItsPictureOrComments)
{
    struct Case
    {
        const char *what;
        TDroppedData data;
        bool changes;
    };
    const QString gif = writeFile(QStringLiteral("picture.gif"), whitePixelGif());
    const QString broken = writeFile(QStringLiteral("broken.jpg"), "not a picture");
    // Every row expects a refusal. They run before the accepted drops so that the check for an
    // unmodified window still means something.
    const Case cases[] = {
        { "two picture files", TDroppedData { { picture, picture }, std::nullopt }, false },
        { "a gif", TDroppedData { { gif }, std::nullopt }, false },
        { "a picture that does not read", TDroppedData { { broken }, std::nullopt }, false },
        { "nothing", TDroppedData {}, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(drops().dropOnBoard(OnAlpha, c.data), c.changes) << c.what;
    // Four refusals but one message: the other three are turned down silently.
    EXPECT_EQ(prompts.messages.size(), 1u) << "the picture that does not read is named";
    EXPECT_FALSE(window->IsModified());

    // Both drops go to the same card, and the checks below need both results, so the text must not
    // displace the picture.
    EXPECT_TRUE(drops().dropOnBoard(OnAlpha, TDroppedData { { picture }, std::nullopt }));
    EXPECT_TRUE(drops().dropOnBoard(OnAlpha, TDroppedData { {}, QStringLiteral("dropped words") }));
    EXPECT_TRUE(window->IsModified());
    // The item is read only after the focus has left the board, so the checks see what remains
    // once "Notebook" is no longer shown.
    focus(QStringLiteral("Beta"));
    const TOutlineItem &alpha = node(QStringLiteral("Alpha"))->item;
    EXPECT_EQ(alpha.Comments, QStringLiteral("dropped words"));
    EXPECT_EQ(QImage::fromData(alpha.PreviewStream).size(), quadrantPicture().size());
}

TEST_F(ViewDropsTest, APictureOnTheBackgroundBecomesTheBoardPicture)
{
    const QString gif = writeFile(QStringLiteral("picture.gif"), whitePixelGif());
    EXPECT_FALSE(drops().dropOnBoard(OnBackground, TDroppedData { { gif }, std::nullopt }));
    EXPECT_TRUE(drops().dropOnBoard(OnBackground, TDroppedData { { picture }, std::nullopt }));
    EXPECT_EQ(board().BackgroundMode, 0);
    focus(QStringLiteral("Beta"));
    // The picture is kept in the content of "Notebook" itself. Bytes that fail to decode give a
    // null image of size 0 x 0, which fails the comparison.
    EXPECT_EQ(
        QImage::fromData(node(QStringLiteral("Notebook"))->item.ContentStream, "PNG").size(), quadrantPicture().size());
}

TEST_F(ViewDropsTest, TextOnTheBackgroundAddsANoteWhoseCardSitsAtTheDropPoint)
{
    const size_t children = node(QStringLiteral("Notebook"))->children().size();
    EXPECT_TRUE(drops().dropOnBoard(OnBackground, TDroppedData { {}, QStringLiteral("a new thought") }));
    const TOutlineNode &notebook = *node(QStringLiteral("Notebook"));
    // Fatal on a mismatch, because the lines below take the last child to be the new note.
    ASSERT_EQ(notebook.children().size(), children + 1);
    const TOutlineItem &added = notebook.children().back()->item;
    EXPECT_EQ(added.Kind, ItemKind::Note);
    EXPECT_EQ(added.Comments, QStringLiteral("a new thought"));
    EXPECT_EQ(QPoint(added.CardLeft, added.CardTop), OnBackground);
    // The board's own card is checked as well as the stored item; the equal Id ties the two
    // together.
    const TmmObjectBase &card = *board().Cells().back();
    EXPECT_EQ(card.Id, added.Id);
    EXPECT_EQ(QPoint(card.Left, card.Top), OnBackground);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Notebook"))) << "the board stays shown";
}

TEST_F(ViewDropsTest, PicturesAndDrawingFilesOnTheDrawingView)
{
    const TDroppedData gif { { writeFile(QStringLiteral("picture.gif"), whitePixelGif()) }, std::nullopt };
    // "Notebook" still has the focus from the set-up.
    EXPECT_FALSE(drops().dropOnDrawing(QPoint(50, 50), gif)) << "no drawing shown";
    focus(QStringLiteral("Sketch"));
    // Taken once "Sketch" is shown and kept across the drops, so they have to add to this same
    // root.
    drawing::Root &root = *window->drawingPage()->BlockDraw().Document()->root();
    const int before = root.childCount();
    EXPECT_TRUE(drops().dropOnDrawing(QPoint(50, 50), gif));
    EXPECT_TRUE(drops().dropOnDrawing(QPoint(50, 50),
        TDroppedData { { writeFile(QStringLiteral("more.qbd"), drawingfixtures::rectDrawing()) }, {} }));
    // One child for the GIF, which the board refuses, and one for the drawing file.
    EXPECT_EQ(root.childCount(), before + 2);
    EXPECT_FALSE(drops().dropOnDrawing(QPoint(50, 50), TDroppedData { { picture, picture }, std::nullopt }));
    EXPECT_TRUE(window->IsModified());
}

TEST_F(ViewDropsTest, AFileOnThePaintingBecomesItsStamp)
{
    focus(QStringLiteral("Doodle"));
    EXPECT_TRUE(drops().dropOnCanvas(TDroppedData { { picture }, std::nullopt }));
    const PaintCanvas &canvas = window->imagePage()->canvas().canvas();
    // The stamp takes its size from the picture's width, and the drop also switches the tool.
    EXPECT_EQ(canvas.StampSize, quadrantPicture().width());
    EXPECT_EQ(canvas.Tool, PaintCanvas::ToolStamp);
    EXPECT_FALSE(drops().dropOnCanvas(TDroppedData { { picture, picture }, std::nullopt }));
}
