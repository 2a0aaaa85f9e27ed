// The drawing view and editor widgets: merged repaints, properties, mouse, clipboard, undo and kept drawings.
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/clock/fakeclock.h"
#include "support/drawingfixtures.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"
#include "ui/mouseevents.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace drawing;

namespace {

// A blank 400 x 300 view of a 3 x 2.5 inch sheet at 96 pixels per inch: page (0, 0) is client (18, 18).
class DrawingEditorWidget : public ::testing::Test
{
protected:
    // The frame is added to the size so that the viewport itself is 400 x 300. The paper is
    // changed directly on the document, so the document is handed to the view again before
    // repainting, and the events are run so that no queued repaint is left to disturb a test's
    // render count.
    void SetUp() override
    {
        editor.resize(400 + 2 * editor.frameWidth(), 300 + 2 * editor.frameWidth());
        editor.SetViewKind(vkBlank);
        editor.Document()->paper().setWidth(3);
        editor.Document()->paper().setHeight(2.5);
        editor.SetDocument(editor.content());
        editor.RepaintAll();
        QCoreApplication::processEvents();
    }

    // Adds an opaque blue rectangle, in page inches, straight to the root. This bypasses the
    // editor's own insert path, so tests can set up blocks without mouse events.
    Rect *addRect(double left, double top, double width, double height)
    {
        auto *rect = new Rect;
        root()->addChild(rect);
        rect->setBlockBounds(false, left, top, width, height, 0);
        rect->fill().color = 0xFF0000FFu;
        return rect;
    }
    Root *root() const { return editor.Document()->root(); }
    // Reads the back buffer, not the screen, and masks the alpha away so that results compare with
    // plain 0xRRGGBB values.
    QRgb pixelAt(QPoint client) const { return editor.backBuffer().pixel(client) & 0xFFFFFFu; }
    // Events go to the viewport, whose coordinates are the client points used in these tests.
    // Unlike the board's helper this one leaves the clock alone, so a test that needs time to pass
    // ticks it itself.
    void drag(QPoint from, QPoint to)
    {
        pressAt(*editor.viewport(), from);
        dragTo(*editor.viewport(), (from + to) / 2);
        dragTo(*editor.viewport(), to);
        releaseAt(*editor.viewport(), to);
    }

    FakeClock clock;
    TBlockEditor editor;
};

} // namespace

TEST_F(DrawingEditorWidget, QueuedRepaintsRenderOnceClippedToTheirUnion)
{
    // Larger than the 3 x 2.5 sheet, so every page point probed below lies on this rectangle.
    Rect *rect = addRect(0, 0, 4, 3);
    QCoreApplication::processEvents();
    editor.RepaintAll();
    // Read only after the pending events have run and the full repaint is done, so the later
    // differences count just the queued requests.
    const int renders = editor.renderCount();
    // Recoloured without a repaint request: only what the requests cover shows the new colour.
    rect->fill().color = 0xFF00FF00u;
    const QRgb green = 0x00FF00u;
    // Three small corners whose union runs from (0.5, 0.5) to (2.1, 2.1). The probe at (2.6, 2.2)
    // lies outside it and must keep the old blue.
    editor.PostRepaintRect(0.5, 0.5, 0.6, 0.6);
    editor.PostRepaintRect(2.0, 0.5, 2.1, 0.6);
    editor.PostRepaintRect(0.5, 2.0, 0.6, 2.1);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.renderCount(), renders + 1);
    EXPECT_EQ(pixelAt(editor.DocumentToScreen({ 0.55, 0.55 })), green);
    EXPECT_EQ(pixelAt(editor.DocumentToScreen({ 2.05, 0.55 })), green);
    EXPECT_EQ(pixelAt(editor.DocumentToScreen({ 0.55, 2.05 })), green);
    EXPECT_NE(pixelAt(editor.DocumentToScreen({ 2.6, 2.2 })), green) << "outside the union nothing was drawn";

    editor.PostRepaintRect(0.5, 0.5, 0.6, 0.6);
    // The full request sits between two small ones: neither the earlier nor the later rectangle
    // may narrow it, and all three still make one render.
    editor.PostRepaintAll();
    editor.PostRepaintRect(2.0, 0.5, 2.1, 0.6);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.renderCount(), renders + 2);
    EXPECT_EQ(pixelAt(editor.DocumentToScreen({ 2.6, 2.2 })), green) << "a full request repaints everything";
}

TEST_F(DrawingEditorWidget, PropertySettersKeepTheirRules)
{
    // Grip sizes are held between 1 and 10: 0 becomes 1 and 25 becomes 10.
    editor.SetGripSize(0);
    EXPECT_EQ(editor.GripSize(), 1);
    editor.SetGripSize(25);
    EXPECT_EQ(editor.GripSize(), 10);

    editor.SetBlockInsertMode(bimInsertRect);
    EXPECT_EQ(root()->insertMode(), bimInsertRect);
    editor.SetBlockInsertMode(bimInsertRect);
    EXPECT_EQ(root()->insertMode(), bimSelect) << "setting the stored mode again leaves Root selecting";

    editor.SetUnitType(Millimeter);
    // Changing the unit converts the stored lengths: 3 inches * 25.4 = 76.2 mm, and the grid step
    // of 1.27 mm is 0.05 inch.
    EXPECT_NEAR(editor.Document()->paper().width(), 76.2, 0.01);
    EXPECT_NEAR(editor.GridHSize(), 1.27, 0.001);
    editor.SetPaper(A4);
    // The tolerance leaves room for A4 being kept in rounded inches: 8.27 * 25.4 = 210.06 and
    // 11.69 * 25.4 = 296.93.
    EXPECT_NEAR(editor.Document()->paper().width(), 210, 0.5);
    EXPECT_NEAR(editor.Document()->paper().height(), 297, 0.5);
}

TEST_F(DrawingEditorWidget, DraggingInsertsAShapeAndAPressWithoutAClassMakesNothing)
{
    // This mode inserts a block of a class chosen beforehand, and no class has been set here.
    editor.SetBlockInsertMode(bimInsertBlockClass);
    drag({ 40, 40 }, { 120, 100 });
    EXPECT_EQ(root()->childCount(), 0) << "no block from an absent insert class";

    editor.SetBlockInsertMode(bimInsertRect);
    drag({ 40, 40 }, { 120, 100 });
    ASSERT_EQ(root()->childCount(), 1);
    const QRectF box = root()->child(0)->getBoundsRect();
    // Client 40 is 22 pixels right of the page's edge at 18, so 22 / 96 = 0.23 inch; the width is
    // 80 / 96 = 0.83 inch. The tolerance of 0.02 inch is about two pixels.
    EXPECT_NEAR(box.left(), (40 - 18) / 96.0, 0.02);
    EXPECT_NEAR(box.width(), 80 / 96.0, 0.02);
    EXPECT_TRUE(editor.CanUndo());
    clock.tick(1000);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(root()->childCount(), 0);
}

TEST_F(DrawingEditorWidget, ClipboardCarriesOneBlockAndReadsStrictly)
{
    // A marker text: it would be gone if copying without a focused block touched the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    addRect(1, 1, 1, 1);
    editor.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before")) << "no focused block, nothing copied";

    Block *original = root()->child(0);
    // The flag is added to the state with an or, so the block's other flags stay set.
    original->setState(original->state() | Block::kFocused);
    editor.CopyToClipboard();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(TBlockEditor::kBlockMimeType));
    ASSERT_TRUE(editor.PasteFromClipboard());
    ASSERT_EQ(root()->childCount(), 2);
    Block *pasted = root()->child(1);
    EXPECT_NE(pasted->name(), original->name());
    EXPECT_NE(pasted->blockName(), original->blockName()) << "undo finds the focused block by its block name";
    EXPECT_TRUE(pasted->isFocused());
    EXPECT_FALSE(original->isFocused());
    // The copy lands exactly on top of its original, without an offset.
    EXPECT_EQ(pasted->getBoundsRect(), original->getBoundsRect());

    clock.tick(1000);
    // Cutting takes the focused block, which is the pasted one, so the pointer to the original
    // stays usable for the next lines.
    editor.CutToClipboard();
    ASSERT_EQ(root()->childCount(), 1);
    // Kept as text because the check after the undo compares names and does not rely on the old
    // block pointer.
    const QString originalName = original->blockName();
    original->setState(original->state() | Block::kFocused);
    clock.tick(1000);
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(root()->childCount(), 2);
    ASSERT_NE(editor.FocusedBlock(), nullptr) << "the block focused before the undo is focused again";
    EXPECT_EQ(editor.FocusedBlock()->blockName(), originalName);

    auto *bad = new QMimeData;
    // The signature, a length byte of 4, the name Rect and an empty name make 4 + 1 + 4 + 1 = 10
    // bytes, and then the stream just ends. The length is passed explicitly because the last byte
    // is a zero.
    bad->setData(TBlockEditor::kBlockMimeType, QByteArray("TPF0\x04Rect\x00", 10));
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QApplication::clipboard()->setMimeData(bad);
    clock.tick(1000);
    EXPECT_FALSE(editor.PasteFromClipboard());
    EXPECT_EQ(root()->childCount(), 2);
    auto *rootStream = new QMimeData;
    rootStream->setData(TBlockEditor::kBlockMimeType, drawingfixtures::emptyDrawing());
    QApplication::clipboard()->setMimeData(rootStream);
    EXPECT_FALSE(editor.PasteFromClipboard()) << "a whole drawing is not a block";
}

TEST_F(DrawingEditorWidget, TextAndPictureRequestsAskTheHost)
{
    // The host's callback changes the text in place, and the editor then stores the result in the
    // block as a step that can be undone.
    editor.OnBlockEditText = [](QString &text) { text += QStringLiteral(" world"); };
    auto *text = new TextBlock;
    root()->addChild(text);
    text->setText(QStringLiteral("hello"));
    root()->onEditText(text);
    EXPECT_EQ(text->text(), QStringLiteral("hello world"));
    EXPECT_TRUE(editor.CanUndo());
}

TEST_F(DrawingEditorWidget, ADrawingThatDoesNotReadIsKeptReadOnly)
{
    const QByteArray garbage("not a drawing at all");
    int newBlocks = 0;
    // Counts blocks announced to the host, so the drag below is checked from outside as well as
    // through the root's children.
    QObject::connect(&editor, &TBlockEditor::OnBlockNewAdded, [&] { ++newBlocks; });
    editor.LoadFromStream(garbage);
    EXPECT_TRUE(editor.content()->isReadOnly());
    editor.SetBlockInsertMode(bimInsertRect);
    drag({ 40, 40 }, { 120, 100 });
    EXPECT_EQ(root()->childCount(), 0);
    EXPECT_EQ(newBlocks, 0);
    // Saving to a stream hands back the very bytes that were loaded, so a host that stores the
    // result loses nothing. Saving to a file is refused instead.
    EXPECT_EQ(editor.SaveToStream(), garbage);
    EXPECT_FALSE(editor.SaveToFile(testOutputPath("kept-drawing.qbd")).ok());

    // Read-only belongs to the content that failed to read: loading a good drawing into the same
    // editor lifts it.
    editor.LoadFromStream(drawingfixtures::rectDrawing());
    EXPECT_FALSE(editor.content()->isReadOnly());
    EXPECT_EQ(root()->childCount(), 1);
}

TEST_F(DrawingEditorWidget, AFileThatDoesNotLoadKeepsTheShownDrawing)
{
    addRect(1, 1, 1, 1);
    // The load must fail before the current content is dropped, so the rectangle added above is
    // still there.
    EXPECT_FALSE(editor.LoadFromFile(testOutputPath("no-such-drawing.qbd")).ok());
    EXPECT_EQ(root()->childCount(), 1);
    const QString path = testOutputPath("one-rect.qbd");
    ASSERT_TRUE(editor.SaveToFile(path).ok());
    // A plain viewer reads what the editor saved, which shows that the file does not depend on the
    // editor that wrote it.
    TBlockViewer viewer;
    ASSERT_TRUE(viewer.LoadFromFile(path).ok());
    EXPECT_EQ(viewer.Document()->root()->childCount(), 1);
    EXPECT_EQ(viewer.Document()->unitType(), Inch);
}

// Mostly produces two pictures to look at, one for each grip look; the only pixel checked is the
// ruler corner. The block is focused so that its grips are drawn, and RepaintAll is called because
// its state was set directly.
TEST(DrawingViewScreens, RulersGridAndBothGripLooks)
{
    for (const bool hotArrow : { false, true }) {
        TBlockEditor editor;
        editor.resize(520, 400);
        editor.SetShowGrid(true);
        editor.SetHotArrow(hotArrow);
        editor.LoadFromStream(drawingfixtures::rectDrawing());
        Block *rect = editor.Document()->root()->child(0);
        rect->setState(rect->state() | Block::kFocused);
        editor.RepaintAll();
        const QImage shot = editor.grab().toImage();
        shot.save(testOutputPath(hotArrow ? "drawing-view-arrow-grips.png" : "drawing-view-square-grips.png"));
        EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, colorToQColor(ThemeColors.BtnFace).rgb() & 0xFFFFFF) << "ruler corner";
    }
}
