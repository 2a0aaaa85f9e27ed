// Paintings inside notes and boxes nested in them: the painting commands on the canvas at the caret, storing them,
// older doodles, and a click on a painting or a drawing in the note.
#include "editor/paint/paintarea.h"
#include "editor/window/docklayer.h"
#include "editortesthelpers.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"
#include "support/drawingfixtures.h"
#include "support/pageobjectfixtures.h"
#include "windowdriving.h"

#include <string_view>

namespace {

class PaintInNoteTest : public EditorWindowTest
{
protected:
    RichViewEdit &openNote(const QByteArray &content)
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        file.items[1].content = content;
        return openNote(writeDataFile(QStringLiteral("note.qbx"), file));
    }
    // The data file opened in a new window, its note "Alpha" shown.
    RichViewEdit &openNote(const QString &fileName)
    {
        openWindow(fileName);
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        RichViewEdit &note = *window->notePage()->rve();
        note.placeControls();
        return note;
    }
    // The editor takes the keys; Ctrl+Home, then the Right key along "Hello" and past the object after it.
    static void moveCaretPastHello(RichViewEdit &editor)
    {
        editor.setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        for (int press = 0; press <= QStringLiteral("Hello").size(); ++press)
            QTest::keyClick(&editor, Qt::Key_Right);
        EXPECT_EQ(editor.caretPosition(), QStringLiteral("Hello").size() + 1);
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
    note.setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentDoodle(), nullptr);
    EXPECT_FALSE(enabled("qbaImgPenMode"));

    // Ctrl+End takes the caret past the painting at the note's end.
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    TZarnPaint *canvas = window->CurrentDoodle();
    ASSERT_NE(canvas, nullptr) << "an older doodle became a painting";
    EXPECT_EQ(canvas->canvas().picture().size(), QSize(2, 1));
    EXPECT_EQ(canvas->canvas().Tool, PaintCanvas::ToolPen) << "paintings in notes start with the pen";
    EXPECT_TRUE(enabled("qbaImgPenMode"));
    prompts.canvasSizes = { TCanvasSizeResult { 60, 50, clWhite, false } };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaImgProperties"))));
    EXPECT_EQ(canvas->canvas().picture().size(), QSize(60, 50));
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(canvas->size(), QSize(120, 90)) << "the box keeps its size until it is fitted";
    // Resize to Painting from the Painting menu: the box takes the painting's size and its frame.
    ASSERT_TRUE(enabled("qbaImgFitToPainting")) << "the note can fit its control to the painting";
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Painting"), QStringLiteral("Resize to Painting") }));
    note.placeControls();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentDoodle(), canvas);
    EXPECT_EQ(canvas->size(), QSize(62, 52));

    // Stored and saved with Ctrl+S as a painting of the new size.
    const QString fileName = window->OpenFilename();
    note.setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved";
    const QByteArray stored = node(QStringLiteral("Alpha"))->item.ContentStream;
    EXPECT_TRUE(stored.contains("TZarnPaint"));
    EXPECT_FALSE(stored.contains("TZarnDoodle"));
    RichViewEdit &again = openNote(fileName);
    again.setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(&again, Qt::Key_End, Qt::ControlModifier);
    ASSERT_NE(window->CurrentDoodle(), nullptr);
    EXPECT_EQ(window->CurrentDoodle()->canvas().picture().size(), QSize(60, 50));
    EXPECT_EQ(window->CurrentDoodle()->size(), QSize(62, 52));
}

TEST_F(PaintInNoteTest, APaintingInANestedBoxStartsWithThePenAsOneInTheNoteDoes)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithNestedPainting());
    QCoreApplication::processEvents();
    moveCaretPastHello(note);
    const RichItemRef boxItem = note.currentItem();
    auto *widget = qobject_cast<NestedBoxPageWidget *>(
        note.controlWidget(boxItem.list->item(boxItem.index).object->control.object.get()));
    ASSERT_NE(widget, nullptr);
    TZarnRVE &box = *widget->editor();
    box.placeControls();
    QCoreApplication::processEvents();
    // A click into the box gives it the keys.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    moveCaretPastHello(box);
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

// A click with the mouse on a painting or a drawing inside a note makes it the note's current object, as the
// painting and drawing commands find it, and shows its panel when the settings ask for that.
TEST_F(PaintInNoteTest, AClickOnAPaintingOrADrawingInTheNoteMakesItCurrentAndShowsItsPanel)
{
    const struct
    {
        const char *what;
        QByteArray content;
        const char *panel;
        bool autoShow;
    } cases[] = {
        { "painting", PageObjectFixtures::noteWithDoodle(), "dpPaintingProps", true },
        { "painting, the panel not asked for", PageObjectFixtures::noteWithDoodle(), "dpPaintingProps", false },
        { "drawing", PageObjectFixtures::noteWithDrawing(drawingfixtures::rectDrawing()), "dpShapeProps", true },
        { "drawing, the panel not asked for", PageObjectFixtures::noteWithDrawing(drawingfixtures::rectDrawing()),
            "dpShapeProps", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RichViewEdit &note = openNote(c.content);
        window->programSettings().AutoShowPaintingProps = c.autoShow;
        window->settings().AutoShowDrawingProps = c.autoShow;
        const TDockPanel &panel = *window->docks().panel(QString::fromLatin1(c.panel));
        ASSERT_FALSE(window->docks().isPanelShown(panel));
        note.setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(note.currentItem().list->item(note.currentItem().index).kind, RichItemKind::Text);

        // The object's widget in the note, clicked in its middle.
        const RichItemList &items = note.richDocument().topLevel();
        QWidget *shown = nullptr;
        for (int index = 0; index < items.count() && !shown; ++index)
            if (items.item(index).kind == RichItemKind::Control)
                shown = note.controlWidget(items.item(index).object->control.object.get());
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->isVisible());
        QWidget *under = shown->childAt(shown->rect().center());
        QWidget *target = under ? under : shown;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(shown, shown->rect().center()));
        QCoreApplication::processEvents();

        const RichItemRef current = note.currentItem();
        ASSERT_TRUE(current.isValid());
        const RichItem &item = current.list->item(current.index);
        ASSERT_EQ(item.kind, RichItemKind::Control) << "the clicked object is the current one";
        EXPECT_EQ(note.controlWidget(item.object->control.object.get()), shown);
        if (std::string_view(c.panel) == "dpPaintingProps") {
            EXPECT_NE(window->CurrentDoodle(), nullptr);
            EXPECT_TRUE(enabled("qbaImgPenMode")) << "the painting commands act on it";
        }
        EXPECT_EQ(window->docks().isPanelShown(panel), c.autoShow);
    }
}
