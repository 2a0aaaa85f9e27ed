// Paintings and image items in the editor window's canvas: showing, painting, storing, the painting commands.
#include "editor/paint/paintarea.h"
#include "editor/paint/paintingpage.h"
#include "editortesthelpers.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "support/picturefixtures.h"

#include <QImage>

using namespace PictureFixtures;

namespace {

QImage flatPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

class PaintWindowTest : public EditorWindowTest
{
protected:
    // The document with every kind of item; "Doodle" holds a 20 x 10 green painting, "Picture" a PNG image.
    TMainEditor &openPaintings(const QByteArray &painting = pngOf(flatPicture(QSize(20, 10), Qt::green)))
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items) {
            if (item.name == QLatin1String("Doodle"))
                item.content = painting;
            if (item.name == QLatin1String("Picture")) {
                item.content = pngOf(quadrantPicture());
                item.imageFormat = 102;
            }
        }
        openWindow(writeDataFile(QStringLiteral("paint.qbx"), file));
        return *window;
    }
    PaintCanvas &canvas() const { return window->imagePage()->canvas().canvas(); }
    bool enabled(const char *name) const
    {
        window->updateActions();
        return window->action(QString::fromLatin1(name))->isEnabled();
    }
    // A pen stroke at picture pixel (x, y) through the view.
    void penAt(int x, int y) const
    {
        const QPoint view = canvas().offset() + QPoint(x, y);
        canvas().mouseDown(Qt::LeftButton, view);
        canvas().mouseUp();
    }
};

} // namespace

TEST_F(PaintWindowTest, APaintingIsPaintedStoredAndReadAgain)
{
    const QString fileName = path(QStringLiteral("paint.qbx"));
    openPaintings();
    focus(QStringLiteral("Doodle"));
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelImage"));
    EXPECT_EQ(canvas().picture().size(), QSize(20, 10));
    EXPECT_FALSE(window->IsModified()) << "showing is not a change";
    trigger("qbaImgPenMode");
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolPen);
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgPenMode"))->isChecked());
    canvas().PaintColor = color32(255, 0, 0);
    penAt(3, 4);
    EXPECT_TRUE(window->IsModified());
    focus(QStringLiteral("Beta"));
    const QImage stored = QImage::fromData(node(QStringLiteral("Doodle"))->item.ContentStream, "PNG");
    EXPECT_EQ(stored.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_FALSE(node(QStringLiteral("Doodle"))->item.PreviewStream.isEmpty());

    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    openWindow(fileName);
    focus(QStringLiteral("Doodle"));
    EXPECT_EQ(QColor::fromRgba(canvas().picture().pixel(3, 4)), QColor(Qt::red));
}

TEST_F(PaintWindowTest, APaintingOnlyLookedAtIsNotWrittenAgain)
{
    const QByteArray original = pngOf(flatPicture(QSize(20, 10), Qt::green));
    openPaintings(original);
    focus(QStringLiteral("Doodle"));
    trigger("qbaImgSelectMode");
    focus(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Doodle"))->item.ContentStream, original);
}

TEST_F(PaintWindowTest, APaintingThatDoesNotReadIsShownReadOnlyAndKept)
{
    openPaintings(QByteArray("painting bytes"));
    focus(QStringLiteral("Doodle"));
    EXPECT_FALSE(window->imagePage()->problemText().isEmpty());
    trigger("qbaImgPenMode");
    penAt(1, 1);
    focus(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Doodle"))->item.ContentStream, QByteArray("painting bytes"));
}

TEST_F(PaintWindowTest, ImageItemsOfferOnlyPanZoomSaveAsAndCopy)
{
    openPaintings();
    focus(QStringLiteral("Picture"));
    EXPECT_EQ(canvas().picture().size(), quadrantPicture().size());
    EXPECT_TRUE(enabled("qbaImgPanMoveMode"));
    EXPECT_TRUE(enabled("qbaSavePaintingAs"));
    for (const char *name : { "qbaImgPenMode", "qbaImgBrushMode", "qbaImgClearAll", "qbaImgProperties",
             "qbaImgLoadStamp", "qbaImgUnusedBackgroundColor", "qbaImgUndo" })
        EXPECT_FALSE(enabled(name)) << name;
    canvas().Tool = PaintCanvas::ToolSelect;
    EXPECT_TRUE(enabled("qbaImgCopySelectionToClipboard"));

    // A tool chosen on a painting stays, but leaves an image's picture alone.
    canvas().Tool = PaintCanvas::ToolPen;
    const QImage before = canvas().picture();
    penAt(2, 2);
    EXPECT_EQ(canvas().picture(), before);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(PaintWindowTest, SaveAsWritesTheStoredBytesUnchanged)
{
    openPaintings();
    focus(QStringLiteral("Picture"));
    const QString target = path(QStringLiteral("out.png"));
    prompts.files = { TFileChoice { target, 1 } };
    trigger("qbaSavePaintingAs");
    EXPECT_EQ(readFile(target), pngOf(quadrantPicture()));
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Save Image"));
    EXPECT_EQ(prompts.fileRequests.back().proposedName, QStringLiteral("Picture.png"));

    prompts.files = { TFileChoice { path(QStringLiteral("missing/folder/out.png")), 1 } };
    trigger("qbaSavePaintingAs");
    ASSERT_FALSE(prompts.messages.empty()) << "a file that cannot be written is named";
    EXPECT_TRUE(prompts.messages.back().contains(QStringLiteral("out.png")));
}

TEST_F(PaintWindowTest, TheCanvasSizeGrowsAndShrinksKeepingTheTopLeft)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    prompts.canvasSizes = { TCanvasSizeResult { 30, 15, clYellow, true } };
    trigger("qbaImgProperties");
    ASSERT_EQ(prompts.canvasSizeRequests.size(), 1u);
    EXPECT_EQ(prompts.canvasSizeRequests[0].width, 20);
    EXPECT_FALSE(prompts.canvasSizeRequests[0].resizeToFitEnabled) << "only for a painting inside a note";
    EXPECT_EQ(canvas().picture().size(), QSize(30, 15));
    EXPECT_EQ(canvas().picture().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(canvas().picture().pixel(29, 14), canvas().EraseColor);
    EXPECT_EQ(canvas().Color, clYellow);
    EXPECT_TRUE(window->IsModified());

    prompts.canvasSizes = { TCanvasSizeResult { 5, 4, clYellow, false } };
    trigger("qbaImgProperties");
    EXPECT_EQ(canvas().picture().size(), QSize(5, 4));
    focus(QStringLiteral("Beta"));
    EXPECT_EQ(QImage::fromData(node(QStringLiteral("Doodle"))->item.ContentStream).size(), QSize(5, 4));
}

TEST_F(PaintWindowTest, StampsLoadFromFilesAndSelections)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    EXPECT_FALSE(enabled("qbaImgStampMode")) << "no stamp yet";
    prompts.files = { TFileChoice { writeFile(QStringLiteral("broken.png"), "not a picture"), 1 } };
    trigger("qbaImgLoadStamp");
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(canvas().StampSize, 0);

    prompts.files = { TFileChoice { writeFile(QStringLiteral("stamp.png"), pngOf(quadrantPicture())), 1 } };
    trigger("qbaImgLoadStamp");
    EXPECT_EQ(canvas().StampSize, quadrantPicture().width());
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgStampMode"))->isChecked());

    trigger("qbaImgSelectMode");
    canvas().setSelection(QRect(2, 1, 6, 3), true);
    trigger("qbaImgStampFromSelection");
    EXPECT_EQ(canvas().StampBitmap.size(), QSize(6, 3));
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
}

TEST_F(PaintWindowTest, ClearingAsksFirst)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    prompts.answers = { mrNo, mrYes };
    trigger("qbaImgClearAll");
    EXPECT_EQ(canvas().picture().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_FALSE(window->IsModified());
    trigger("qbaImgClearAll");
    EXPECT_EQ(canvas().picture().pixel(0, 0), canvas().EraseColor);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(prompts.questionButtons.back(),
        (QStringList { QStringLiteral("Clear &All"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }));
}
