// Objects inside notes as live widgets: annotations (pop-up, icon, pmAnnotation, Alt+Return, the window's formatting
// commands in the pop-up), nested boxes typed and formatted in, and paintings whose control fits the picture; every
// change is a change of the note.
#include "editor/format/fontboxes.h"
#include "editor/note/annotationmenu.h"
#include "editor/note/pageobjectwiring.h"
#include "editortesthelpers.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/paintpagewidget.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"
#include "support/pageobjectfixtures.h"
#include "support/testoutput.h"
#include "ui/palettegrid.h"
#include "ui/zarnedit.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace {

// Drives a whole editor window around the note Alpha. A test opens a file with chosen content,
// finds a live control in the note through the caret, acts on it by events or window commands, and
// then checks the object, the window's modified flag or the same file reopened. The helpers lean
// on window focus and on the caret, so their order matters: a control has to be made the current
// item before a command can act on it.
class NoteObjectsTest : public EditorWindowTest
{
protected:
    // Opens a file whose note "Alpha" holds the content, shows Alpha and makes its widgets.
    RichViewEdit &openNote(const QByteArray &content)
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        // Index 1 has to be the node that showAlpha() finds by the name Alpha; if the fixture's
        // order changed, the content would land in a node that is not shown.
        file.items[1].content = content;
        openWindow(writeDataFile(QStringLiteral("objects.qbx"), file));
        return showAlpha();
    }
    // Leaves the window active, the note focused and its controls placed. Tests ask for
    // controlWidget() right after this, and activateEditorWindow() counts on the note being the
    // widget that last had the focus here.
    RichViewEdit &showAlpha()
    {
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        RichViewEdit &note = *window->notePage()->rve();
        note.setFocus();
        note.placeControls();
        QCoreApplication::processEvents();
        return note;
    }
    // Saves, then opens the file again in a new window and shows Alpha.
    RichViewEdit &reopen()
    {
        // Read before openWindow() runs, because that replaces the window the name comes from.
        // References into the earlier note are not used after this; callers go on with the
        // returned one.
        const QString fileName = window->OpenFilename();
        EXPECT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
        openWindow(fileName);
        return showAlpha();
    }
    // The first control of the class, with the caret right after it (the control is the current item).
    template <typename Object> Object *controlAtCaret(RichView &view) const
    {
        // Moving the caret is as much the purpose as the result: some tests drop the returned
        // pointer and call this just to choose what the next command acts on. An EXPECT is used
        // because gtest's fatal assertions need a function returning void, so a missing control
        // gives null and callers check for it.
        Object *found = nullptr;
        // The walk is not stopped at a match, so the test on found is what keeps the first control
        // and the first caret position.
        view.forEachControlItem([&](const RichItemRef &item, PageObject *object) {
            if (found || !dynamic_cast<Object *>(object))
                return;
            found = dynamic_cast<Object *>(object);
            QTextCursor cursor = view.textCursor();
            // A control takes one position in the text, so one that sits at 7 puts the caret at 8.
            cursor.setPosition(item.list->item(item.index).position + 1);
            view.setTextCursor(cursor);
        });
        EXPECT_NE(found, nullptr);
        return found;
    }
    // The display size the note keeps for the control.
    static QSize controlSize(const RichView &view, const PageObject *object)
    {
        // Stays QSize(-1, -1), Qt's invalid size, when the control is not in the note, so a
        // comparison with a real size fails instead of passing by chance.
        QSize size;
        view.forEachControlItem([&](const RichItemRef &item, PageObject *control) {
            if (control == object) {
                // Read from the item's own record and not from the widget's geometry, so the tests
                // see the value that belongs to the note.
                const RichControl &shown = item.list->item(item.index).object->control;
                size = QSize(shown.width, shown.height);
            }
        });
        return size;
    }
    // Also moves the caret behind the annotation, through controlAtCaret(). The result is null
    // when the widget is of another class, so tests assert on it before use.
    AnnotationPageWidget *annotationWidget(RichView &note)
    {
        auto *object = controlAtCaret<AnnotationObject>(note);
        return qobject_cast<AnnotationPageWidget *>(note.controlWidget(object));
    }
    QByteArray storedAlpha()
    {
        // Going to Beta makes the window leave Alpha first, so whatever leaving a note writes into
        // its node is part of the bytes returned. Alpha is no longer shown afterwards, so this
        // belongs at the end of a test.
        focus(QStringLiteral("Beta"));
        return node(QStringLiteral("Alpha"))->item.ContentStream;
    }
    static void pressAltReturn(QWidget &editor)
    {
        // Sent straight to the editor and handled before sendEvent() returns, so the effect can be
        // checked on the next line.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
        QApplication::sendEvent(&editor, &press);
    }
    // Opens the annotation's pop-up and puts the focus into its editor, as a click into it does.
    static RichViewEdit &focusPopup(TZarnRVAnnotate &annotation)
    {
        // click() toggles the pop-up, so without this test a second call on an open annotation
        // would close it.
        if (!annotation.isOpen())
            annotation.click();
        TPopupRVE &popup = *annotation.popup();
        // The pop-up is a window of its own, and its editor can get the keyboard focus only once
        // that window is active; the events are processed in between to let the activation arrive.
        popup.activateWindow();
        QCoreApplication::processEvents();
        popup.editor()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        return *popup.editor();
    }
    // The window becomes active again, as a click on one of its commands makes it; its note keeps the focus.
    void activateEditorWindow()
    {
        window->activateWindow();
        QCoreApplication::processEvents();
        // Qt gives the focus back to the widget that last had it in the window. As the assertion
        // sits in a helper, a failure leaves only the helper and the test runs on.
        ASSERT_EQ(QApplication::focusWidget(), window->notePage()->rve());
    }
    static const TFontInfo &caretStyle(const RichViewEdit &editor)
    {
        // The style number is an index into this editor's own table, so the note and a pop-up
        // cannot share one. Call this again after each command, which may move the caret to
        // another entry.
        return editor.style().TextStyles[editor.curTextStyleNo()];
    }
    static void clickInto(RichView &editor)
    {
        // A scroll area gets its mouse input through the viewport, so the press goes there and not
        // to the editor itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), editor.viewport()->mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &press);
    }
    static int colouredPixels(const QImage &image)
    {
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixelColor(x, y).hsvSaturation() > 80 ? 1 : 0;
        return coloured;
    }
};

} // namespace

// Opens and closes an annotation without editing it and requires the stored bytes to stay
// identical, not merely equal in meaning.
TEST_F(NoteObjectsTest, ShowingAndOpeningObjectsChangesNothingStored)
{
    const QByteArray content = PageObjectFixtures::noteWithEveryPageObject();
    RichViewEdit &note = openNote(content);
    AnnotationPageWidget *annotation = annotationWidget(note);
    ASSERT_NE(annotation, nullptr);
    // This also moves the caret from the annotation to the box, which sets up the Alt+Return that
    // has to do nothing.
    auto *box = controlAtCaret<NestedTextObject>(note);
    EXPECT_TRUE(qobject_cast<NestedBoxPageWidget *>(note.controlWidget(box))) << "the box is a live editor";
    pressAltReturn(note);
    EXPECT_FALSE(annotation->annotation()->isOpen()) << "Alt+Return on anything but an annotation does nothing";

    // Called for the caret alone: with the annotation as current item, the same key now opens its
    // pop-up, and a second press closes it.
    controlAtCaret<AnnotationObject>(note);
    pressAltReturn(note);
    EXPECT_TRUE(annotation->annotation()->isOpen());
    EXPECT_EQ(annotation->annotation()->popup()->size(), QSize(240, 180)) << "the stored size";
    pressAltReturn(note);
    EXPECT_FALSE(annotation->annotation()->isOpen());
    // Lets work queued by opening and closing run first, so that a late change would still show in
    // the flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(storedAlpha(), content);
}

// Makes three separate changes and then looks for all of them in the saved file.
TEST_F(NoteObjectsTest, AnnotationTextTitleAndSizeAreChangesOfTheNoteAndSurviveReopening)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    TZarnRVAnnotate &annotation = *widget->annotation();
    annotation.click();
    RichViewEdit &text = *annotation.popup()->editor();
    text.moveCursor(QTextCursor::End);
    text.insertText(QStringLiteral(" and more"));
    EXPECT_TRUE(window->IsModified());

    // The flag is cleared before each step; left set by the typed text, it would let the checks
    // for the title and the size pass without proving anything.
    window->setIsModified(false);
    annotation.popup()->titleEdit()->setText(QStringLiteral("Later"));
    EXPECT_TRUE(window->IsModified()) << "the title";

    window->setIsModified(false);
    annotation.popup()->resize(300, 210);
    // This click closes the pop-up, and the flag is read only after that. 300 x 210 differs from
    // the fixture's 240 x 180, so the values read after reopening must come from this resize.
    annotation.click();
    EXPECT_TRUE(window->IsModified()) << "the pop-up's size";

    RichViewEdit &again = reopen();
    AnnotationPageWidget *reopened = annotationWidget(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->object().document().plainText().endsWith(QStringLiteral(" and more")));
    EXPECT_EQ(reopened->object().TitleCaption, QStringLiteral("Later"));
    EXPECT_EQ(reopened->object().LastWidth, 300);
    EXPECT_EQ(reopened->object().LastHeight, 210);
}

TEST_F(NoteObjectsTest, ANewAnnotationShowsItsIconAndTakesTheNotesTextAsTitle)
{
    RichViewEdit &note = openNote(RvfFixture::oneParagraph());
    note.moveCursor(QTextCursor::End);
    // Taken before the insertion, so that coloured pixels already in the note can be set off
    // against those of the icon.
    const QImage before = note.viewport()->grab().toImage();
    trigger("qbaInsertAnnotation");
    // The new control came in after showAlpha() had placed the others, so its widget has to be
    // placed before it can be looked up.
    note.placeControls();
    QCoreApplication::processEvents();
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->object().ImageIndexOpen, 0);
    EXPECT_EQ(widget->object().popupCaption, widget->object().TitleCaption);
    EXPECT_GT(colouredPixels(note.viewport()->grab().toImage()), colouredPixels(before) + 20) << "the icon is drawn";

    // What the page paints (printing, export) draws the icon as well.
    QImage painted(10, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. White has no saturation, so after the fill only what
    // paint() draws can count as coloured.
    painted.fill(Qt::white);
    QPainter painter(&painted);
    widget->object().paint(painter, QRectF(0, 0, 10, 16));
    painter.end();
    EXPECT_GT(colouredPixels(painted), 5);
}

// Calls the palette handler directly; the way there by real mouse events has its own test.
TEST_F(NoteObjectsTest, TheAnnotationMenusPalettesPickTheIconAndTheHeight)
{
    struct Case
    {
        const char *what;
        bool onAnnotation;
        int tag;
        int cell;
        int icon; // expected ImageIndexOpen (the fixture's is 3)
        int height; // expected control height (the fixture's is 16)
    };
    // Expected values of 3 and 16 are the fixture's own and mean that nothing happened. Cell 2 of
    // the small palette gives icon 2 at height 10, while cell 12 of the same palette is refused
    // and leaves both as they were.
    const Case cases[] = {
        { "an icon of the same size", true, TAnnotationMenu::IconsTag, 5, 5, 16 },
        { "a small icon", true, TAnnotationMenu::SmallIconsTag, 2, 2, 10 },
        { "a cell beyond the closed icons", true, TAnnotationMenu::SmallIconsTag, 12, 3, 16 },
        { "the menu opened on something else", false, TAnnotationMenu::SmallIconsTag, 2, 3, 16 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a freshly opened file, as the icon, the height and the modified
        // flag of the case before would spoil its checks.
        RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
        AnnotationPageWidget *widget = annotationWidget(note);
        ASSERT_NE(widget, nullptr);
        auto *found = window->notePage()->findChild<TAnnotationMenu *>();
        ASSERT_NE(found, nullptr);
        TAnnotationMenu &menu = *found;
        ASSERT_EQ(menu.pmAnnotation()->objectName(), QStringLiteral("pmAnnotation"));
        // A null widget stands for a menu opened on something other than an annotation. The menu
        // is closed before the cell is clicked, so the annotation it was opened for has to be
        // remembered beyond the closing.
        menu.popupFor(c.onAnnotation ? widget : nullptr, QPoint(0, 0));
        menu.pmAnnotation()->close();
        menu.iconCellClicked(c.tag, c.cell);
        EXPECT_EQ(widget->object().ImageIndexOpen, c.icon);
        EXPECT_EQ(controlSize(note, &widget->object()).height(), c.height);
        // Only the cases that change the icon may mark the file as modified; a refused cell must
        // leave the flag alone.
        EXPECT_EQ(window->IsModified(), c.icon != 3);
        // Only the small icon changes the height, so only that case has a height to undo: from 10
        // back to 16 in a single undo().
        if (c.height != 16) {
            note.undo();
            EXPECT_EQ(controlSize(note, &widget->object()).height(), 16) << "the height is one undo step";
        }
    }
}

// Goes the whole way a user goes: the context menu event on the icon, the submenu entry, then a
// cell in the palette.
TEST_F(NoteObjectsTest, ARightClickOnAnAnnotationOpensItsMenuWhosePaletteCellsAreClicked)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    QWidget *icon = widget->annotation();
    const QPoint at(2, 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, icon->mapToGlobal(at));
    QApplication::sendEvent(icon, &click);
    // The menu is still open when sendEvent() returns, so it can be fetched as the active pop-up
    // and clicked by further events.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->objectName(), QStringLiteral("pmAnnotation"));
    // value(0) gives null for an empty action list, which the following assertion reports, where
    // an index access would be undefined.
    QAction *iconsEntry = menu->actions().value(0);
    ASSERT_TRUE(iconsEntry && iconsEntry->menu());
    // A click of the left button, as the mouse gives it.
    const auto leftClick = [](QWidget *target, const QPoint &point) {
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            // The last button argument lists the buttons held after the event, so it is the left
            // one for the press and none for the release.
            QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    };
    leftClick(menu, menu->actionGeometry(iconsEntry).center());
    QMenu *icons = iconsEntry->menu();
    // The menu opens its submenu from a timer.
    ASSERT_TRUE(QTest::qWaitFor([icons] { return icons->isVisible(); }, 5000));
    // The second palette holds the small icons: its third cell gives icon 2 and the small height.
    auto *small = icons->findChild<TPaletteGrid *>(QStringLiteral("TBXToolPalette7"));
    ASSERT_NE(small, nullptr);
    // Aims at the middle of the third cell in the first row. With cells 20 wide, x is 2 * 20 + 10
    // = 50, halfway between 40 and 60.
    const QPoint third(2 * small->cellSize().width() + small->cellSize().width() / 2, small->cellSize().height() / 2);
    leftClick(small, third);
    EXPECT_EQ(widget->object().ImageIndexOpen, 2);
    EXPECT_EQ(controlSize(note, &widget->object()).height(), 10);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu is closed";
}

// Listens only to the note's jump signal while the signal is emitted by the inner editors, so each
// inner link has to be passed on.
TEST_F(NoteObjectsTest, LinksFollowedInAnAnnotationOrANestedBoxAreFollowedAsTheNotesOwn)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    QStringList jumps;
    QObject::connect(&note, &RichView::jump, [&jumps](const QString &tag, const QString &) { jumps << tag; });
    AnnotationPageWidget *annotation = annotationWidget(note);
    ASSERT_NE(annotation, nullptr);
    // The pop-up and its editor exist although the annotation was never opened. Emitting the
    // signal replaces a real click on a link.
    emit annotation->annotation()->popup()->editor()->jump(QStringLiteral("first"), QString());
    auto *box = qobject_cast<NestedBoxPageWidget *>(note.controlWidget(controlAtCaret<NestedTextObject>(note)));
    ASSERT_NE(box, nullptr);
    emit box->editor()->jump(QStringLiteral("second"), QString());
    // Comparing the whole list also fails when a link is passed on twice or in the wrong order.
    EXPECT_EQ(jumps, QStringList({ QStringLiteral("first"), QStringLiteral("second") }));
}

TEST_F(NoteObjectsTest, TypingAndFormattingInANestedBoxChangeTheBoxAndTheNote)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    auto *object = controlAtCaret<NestedTextObject>(note);
    auto *widget = qobject_cast<NestedBoxPageWidget *>(note.controlWidget(object));
    ASSERT_NE(widget, nullptr);
    TZarnRVE &box = *widget->editor();
    // The window picks its active editor by focus, so the box needs the focus before a command is
    // triggered.
    box.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ActiveRichEditor(), &box) << "note commands act on the box";
    box.moveCursor(QTextCursor::End);
    box.insertText(QStringLiteral(" typed"));
    EXPECT_TRUE(window->IsModified());

    box.setSelection(0, 5);
    trigger("rvActionFontStrikeout1");
    EXPECT_TRUE(window->action(QStringLiteral("rvActionFontStrikeout1"))->isChecked());
    EXPECT_TRUE(box.style().TextStyles[box.curTextStyleNo()].strikeOut());
    TFontBoxes &boxes = window->fontBoxes();
    // Brings the font boxes in line with the focused box; the assertion on the size box depends on
    // it.
    window->updateActions();
    ASSERT_TRUE(boxes.cmbFontSize().isEnabled());
    // Emits what the combo box sends when the user picks an entry, so the handler runs without the
    // list being opened.
    emit boxes.cmbFontSize().textActivated(QStringLiteral("18"));
    EXPECT_EQ(box.style().TextStyles[box.curTextStyleNo()].Size, 18);
    EXPECT_EQ(caretFontValues(box).size, 18);

    RichViewEdit &again = reopen();
    auto *reopened = controlAtCaret<NestedTextObject>(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->document().plainText().endsWith(QStringLiteral(" typed")));
}

TEST_F(NoteObjectsTest, ResizeToPaintingFitsTheControlToThePictureInOneUndoStep)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    // The caret now stands behind the painting, which makes it the item the image commands work
    // on.
    auto *painting = controlAtCaret<PaintPageObject>(note);
    ASSERT_EQ(controlSize(note, painting), QSize(120, 90));
    trigger("qbaImgFitToPainting");
    // The frame adds one pixel on every side: 2 + 2 = 4 wide and 1 + 2 = 3 high. By the same sum a
    // canvas of 60 x 40 gives the 62 x 42 expected further down.
    EXPECT_EQ(controlSize(note, painting), QSize(4, 3)) << "the 2 x 1 picture inside its frame";
    EXPECT_TRUE(window->IsModified());
    note.undo();
    // The size is looked up with the same pointer as before, so undo has to keep the object in the
    // note and put back only its size.
    EXPECT_EQ(controlSize(note, painting), QSize(120, 90));

    // "Resize to fit canvas" in "Adjust Canvas Size" does the same for the new size.
    controlAtCaret<PaintPageObject>(note);
    // Supplies the answer that the canvas size prompt will give, with the option to fit the
    // control switched on. It has to be set before the command is triggered.
    prompts.canvasSizes = { TCanvasSizeResult { 60, 40, clWhite, true } };
    trigger("qbaImgProperties");
    EXPECT_EQ(controlSize(note, painting), QSize(62, 42));
    RichViewEdit &again = reopen();
    EXPECT_EQ(controlSize(again, controlAtCaret<PaintPageObject>(again)), QSize(62, 42));
}

// Saves a picture of the editor with an open annotation for a person to look at; the checks
// themselves cover only the saving and the unchanged file.
TEST_F(NoteObjectsTest, PictureOfAnOpenAnnotation)
{
    const QString fileName = testOutputPath(QStringLiteral("note-objects.qbx"));
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].content = PageObjectFixtures::noteWithEveryPageObject();
    // The result is not checked, because opening with WriteOnly cuts off whatever an earlier run
    // left behind.
    QFile::remove(fileName);
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(DataFileFixture::dataFile("4.0", file));
    // Closing writes out the buffered data, which the window needs when it opens the file by name.
    out.close();
    openWindow(fileName);
    window->resize(1000, 700);
    RichViewEdit &note = showAlpha();
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    widget->annotation()->click();
    QCoreApplication::processEvents();
    // The pop-up is a window of its own: the picture shows it over the editor where it stands.
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    QWidget &popup = *widget->annotation()->popup();
    // The position of a top-level window is in screen coordinates. With the editor's client area
    // at (100, 50) and the pop-up at (300, 200), it is drawn at (200, 150).
    painter.drawPixmap(window->mapFromGlobal(popup.pos()), popup.grab());
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(picture.save(testOutputPath(QStringLiteral("note-open-annotation.png"))));
    EXPECT_FALSE(window->IsModified());
}

TEST_F(NoteObjectsTest, TheWindowsFormattingCommandsAndTheirChecksActOnTheAnnotationPopupTypedIn)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    // Counted before any command runs: a command that reached the note instead of the pop-up could
    // add a style to the note's table.
    const auto noteStyles = note.style().TextStyles.size();
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    RichViewEdit &popup = focusPopup(*widget->annotation());
    ASSERT_EQ(window->ActiveRichEditor(), &popup);
    // With everything selected the commands restyle the whole text, which is why the caret at its
    // end can be used to check them after reopening.
    popup.selectAll();

    struct Case
    {
        const char *command;
        std::function<bool(const RichViewEdit &)> applied;
        // False for the colour command, which has no check mark to compare.
        bool checkable = true;
    };
    // The styles add up, as nothing is switched off between the rows. Each checkable row therefore
    // also shows that the commands before it left its own check clear.
    const Case cases[] = {
        { "qbaFormatBold", [](const RichViewEdit &e) { return caretStyle(e).bold(); } },
        { "rvActionFontItalic1", [](const RichViewEdit &e) { return caretStyle(e).italic(); } },
        { "rvActionFontUnderline1", [](const RichViewEdit &e) { return caretStyle(e).underline(); } },
        { "rvActionFontStrikeout1", [](const RichViewEdit &e) { return caretStyle(e).strikeOut(); } },
        { "rvActionAlignCenter1",
            [](const RichViewEdit &e) {
                return e.style().ParaStyles[e.curParaStyleNo()].Alignment == RichAlignment::Center;
            } },
        { "rvActionFontColor1", [](const RichViewEdit &e) { return caretStyle(e).Color == clRed; }, false },
    };
    // The one answer for the colour prompt, used up by the last row.
    prompts.colors = { QColor(Qt::red) };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // The check marks are compared only after an update, once before the command and once
        // after it, so that they show the pop-up's current text.
        window->updateActions();
        if (c.checkable)
            EXPECT_FALSE(window->action(QString::fromLatin1(c.command))->isChecked());
        trigger(c.command);
        EXPECT_TRUE(c.applied(popup));
        window->updateActions();
        if (c.checkable)
            EXPECT_TRUE(window->action(QString::fromLatin1(c.command))->isChecked()) << "the check follows the pop-up";
    }
    TFontBoxes &boxes = window->fontBoxes();
    ASSERT_TRUE(boxes.cmbFontSize().isEnabled());
    emit boxes.cmbFontSize().textActivated(QStringLiteral("18"));
    EXPECT_EQ(caretStyle(popup).Size, 18);
    EXPECT_EQ(note.style().TextStyles.size(), noteStyles) << "the note's own text is left alone";
    EXPECT_TRUE(window->IsModified());

    RichViewEdit &again = reopen();
    AnnotationPageWidget *reopened = annotationWidget(again);
    ASSERT_NE(reopened, nullptr);
    // Read through the pop-up's editor without opening it, so the stored formatting has to be
    // there from loading on.
    RichViewEdit &text = *reopened->annotation()->popup()->editor();
    text.moveCursor(QTextCursor::End);
    for (const Case &c : cases)
        EXPECT_TRUE(c.applied(text)) << c.command << " after reopening";
    EXPECT_EQ(caretStyle(text).Size, 18);
}

// Going back to the window alone must not take the commands away from the pop-up. A click in the
// note, a key in the note and closing the pop-up are tried one after the other, and each has to
// hand them back to the note.
TEST_F(NoteObjectsTest, AfterAClickOnTheWindowItsCommandsReachThePopupUntilTheNoteIsWorkedInOrThePopupCloses)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    TZarnRVAnnotate &annotation = *widget->annotation();
    RichViewEdit &popup = focusPopup(annotation);
    popup.selectAll();
    activateEditorWindow();
    // The note holds the keyboard focus at this point, so the focus alone does not decide which
    // editor is active.
    EXPECT_EQ(window->ActiveRichEditor(), &popup);
    trigger("qbaFormatBold");
    EXPECT_TRUE(caretStyle(popup).bold());
    note.selectAll();
    EXPECT_FALSE(caretStyle(note).bold());

    clickInto(note);
    EXPECT_EQ(window->ActiveRichEditor(), &note) << "a click in the note";

    // Sets up the pop-up as the target again. The later checks compare with the same popup
    // reference, so the annotation has to keep its editor and not make a new one.
    focusPopup(annotation);
    activateEditorWindow();
    ASSERT_EQ(window->ActiveRichEditor(), &popup);
    // A plain cursor key changes no text, so moving about in the note is already enough to make it
    // the target.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&note, &key);
    EXPECT_EQ(window->ActiveRichEditor(), &note) << "a key in the note";

    focusPopup(annotation);
    activateEditorWindow();
    ASSERT_EQ(window->ActiveRichEditor(), &popup);
    annotation.click();
    EXPECT_EQ(window->ActiveRichEditor(), &note) << "the pop-up closed";
}

TEST_F(NoteObjectsTest, TheFormattingKeysWorkWhileTypingInTheAnnotationPopup)
{
    RichViewEdit &note = openNote(PageObjectFixtures::noteWithEveryPageObject());
    AnnotationPageWidget *widget = annotationWidget(note);
    ASSERT_NE(widget, nullptr);
    RichViewEdit &popup = focusPopup(*widget->annotation());
    // Shortcuts are matched against the active window, so the case is only worth testing when the
    // pop-up, and not the editor window, is active.
    ASSERT_EQ(QApplication::activeWindow(), widget->annotation()->popup());
    popup.selectAll();
    struct Case
    {
        Qt::Key key;
        bool (TFontInfo::*applied)() const;
    };
    for (const Case &c : { Case { Qt::Key_B, &TFontInfo::bold }, Case { Qt::Key_I, &TFontInfo::italic } }) {
        SCOPED_TRACE(int(c.key));
        window->updateActions();
        // Runs the key through Qt's shortcut matching and returns true when a shortcut took it. A
        // key press sent with sendEvent() would go to the editor and pass the shortcuts by.
        EXPECT_TRUE(qt_sendShortcutOverrideEvent(&popup, 0, c.key, Qt::ControlModifier));
        // The inner parentheses are needed because a call binds tighter than the .* operator.
        EXPECT_TRUE((caretStyle(popup).*c.applied)());
    }
    EXPECT_TRUE(window->IsModified());
}
