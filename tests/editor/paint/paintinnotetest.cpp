// Paintings inside notes and boxes nested in them: the painting commands on the canvas at the caret, storing them,
// and older doodles.
#include "editor/paint/paintarea.h"
#include "editor/window/docklayer.h"
#include "editortesthelpers.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"
#include "support/pageobjectfixtures.h"
#include "windowdriving.h"

namespace {

class PaintInNoteTest : public EditorWindowTest
{
protected:
    RichViewEdit &openNote(const QByteArray &content)
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        file.items[1].content = content;
        openWindow(writeDataFile(QStringLiteral("note.qbx"), file));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        RichViewEdit &note = *window->notePage()->rve();
        note.placeControls();
        return note;
    }
    bool enabled(const char *name) const
    {
        window->updateActions();
        return window->action(QString::fromLatin1(name))->isEnabled();
    }
};

} // namespace

TEST_F(PaintInNoteTest, APaintingInANoteIsCurrentWhileTheCaretStandsOnIt)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithDoodle());
    note.setCaretPosition(0);
    EXPECT_EQ(window->CurrentDoodle(), nullptr);
    EXPECT_FALSE(enabled("qbaImgPenMode"));

    note.setCaretPosition(QStringLiteral("Hello").size() + 1);
    TZarnPaint *canvas = window->CurrentDoodle();
    ASSERT_NE(canvas, nullptr) << "an older doodle became a painting";
    EXPECT_EQ(canvas->canvas().picture().size(), QSize(2, 1));
    EXPECT_EQ(canvas->canvas().Tool, PaintCanvas::ToolPen) << "paintings in notes start with the pen";
    EXPECT_TRUE(enabled("qbaImgPenMode"));
    EXPECT_TRUE(enabled("qbaImgFitToPainting")) << "the note can fit its control to the painting";
    prompts.canvasSizes = { TCanvasSizeResult { 6, 5, clWhite, false } };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaImgProperties"))));
    EXPECT_EQ(canvas->canvas().picture().size(), QSize(6, 5));
    EXPECT_TRUE(window->IsModified());

    // Stored and saved as a painting of the new size.
    focus(QStringLiteral("Beta"));
    const QByteArray stored = node(QStringLiteral("Alpha"))->item.ContentStream;
    EXPECT_TRUE(stored.contains("TZarnPaint"));
    EXPECT_FALSE(stored.contains("TZarnDoodle"));
    const QString fileName = window->OpenFilename();
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    RichViewEdit &again = [&]() -> RichViewEdit & {
        openWindow(fileName);
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        window->notePage()->rve()->placeControls();
        return *window->notePage()->rve();
    }();
    again.setCaretPosition(QStringLiteral("Hello").size() + 1);
    ASSERT_NE(window->CurrentDoodle(), nullptr);
    EXPECT_EQ(window->CurrentDoodle()->canvas().picture().size(), QSize(6, 5));
}

TEST_F(PaintInNoteTest, APaintingInANestedBoxStartsWithThePenAsOneInTheNoteDoes)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithNestedPainting());
    QCoreApplication::processEvents();
    note.setCaretPosition(QStringLiteral("Hello").size() + 1);
    const RichItemRef boxItem = note.currentItem();
    auto *widget = qobject_cast<NestedBoxPageWidget *>(
        note.controlWidget(boxItem.list->item(boxItem.index).object->control.object.get()));
    ASSERT_NE(widget, nullptr);
    TZarnRVE &box = *widget->editor();
    box.placeControls();
    QCoreApplication::processEvents();
    box.setCaretPosition(QStringLiteral("Hello").size() + 1);
    TZarnPaint *loaded = window->CurrentDoodle();
    ASSERT_NE(loaded, nullptr) << "the painting at the box's caret";
    EXPECT_EQ(loaded->canvas().Tool, PaintCanvas::ToolPen) << "one the box was loaded with";

    box.setFocus();
    box.moveCursor(QTextCursor::End);
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaInsertEmbeddedPicture"))));
    box.placeControls();
    QCoreApplication::processEvents();
    TZarnPaint *inserted = window->CurrentDoodle();
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(inserted, loaded);
    EXPECT_EQ(inserted->canvas().Tool, PaintCanvas::ToolPen) << "one inserted into the box";
}

TEST_F(PaintInNoteTest, APaintingOrADrawingPutIntoANoteShowsItsPanelAtOnce)
{
    RichViewEdit &note = openNote(RvfFixture::oneParagraph());
    const auto shown = [this](const char *panel) {
        return window->docks().isPanelShown(*window->docks().panel(QString::fromLatin1(panel)));
    };
    EXPECT_FALSE(shown("dpPaintingProps"));
    EXPECT_FALSE(shown("dpShapeProps"));
    // Each from the Insert menu, the note holding the keys.
    note.setFocus();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaInsertEmbeddedPicture"))));
    EXPECT_TRUE(shown("dpPaintingProps"));
    note.setFocus();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaInsertDrawing"))));
    EXPECT_TRUE(shown("dpShapeProps"));
}
