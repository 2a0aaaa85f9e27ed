// A drawing item in the editor window: showing and storing it, the drawing commands, their menus and keys.
#include "core/controller/namedcolors.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/memotextform.h"
#include "dialogs/shapehyperlinkform.h"
#include "dialogs/toolbareditform.h"
#include "editor/drawing/drawingarea.h"
#include "editor/drawing/drawingpage.h"
#include "editor/drawing/shapepropspanel.h"
#include "editor/format/fontboxes.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/blockpoint.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/snapshotundo.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"
#include "pagecontent/drawing/zarnmetaimage.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/drawingview/zarndtp.h"
#include "pagecontent/drawingview/zarndtppagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"
#include "support/drawingfixtures.h"
#include "support/pageobjectfixtures.h"
#include "support/testoutput.h"
#include "ui/dropevents.h"
#include "ui/modalanswer.h"
#include "ui/mouseevents.h"
#include "ui/zarnbutton.h"
#include "ui/zarnmemo.h"
#include "ui/zarnradiogroup.h"
#include "windowdriving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace drawing;

namespace {

class DrawingWindowTest : public EditorWindowTest
{
protected:
    FakeClock clock;

    // The document with every kind of item, its drawing "Sketch" holding one rectangle with the text "Hi".
    QString writeWithDrawing(const QByteArray &drawing = drawingfixtures::rectDrawing()) const
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawing;
        return writeDataFile(QStringLiteral("drawing.qbx"), file);
    }
    TMainEditor &openWithDrawing(const QByteArray &drawing = drawingfixtures::rectDrawing())
    {
        openWindow(writeWithDrawing(drawing));
        window->activateWindow();
        return *window;
    }

    TBlockEditor &view() const { return window->drawingPage()->BlockDraw(); }
    Root &root() const { return *view().Document()->root(); }
    Block &rect() const { return *root().child(0); }

    // Shows the drawing with its rectangle focused and the view holding the keyboard focus.
    void showSketchWithRectFocused()
    {
        focus(QStringLiteral("Sketch"));
        view().setFocus();
        focusBlock(rect());
    }

    static void focusBlock(Block &block)
    {
        BlockNotification deselect(bnDeselectOthers, &block);
        block.sendNotification(deselect);
        block.setState(block.state() | Block::kFocused);
    }

    QAction &command(const char *name) const
    {
        window->updateActions();
        return window->actions().get(name);
    }

    // The command chosen as the user reaches it: its entry of the menu bar, or else its tool bar button.
    void choose(const char *name) const { ASSERT_TRUE(WindowDriving::chooseCommand(*window, command(name))) << name; }

    // The entry of a main menu's sub-menu, as the user reaches it; nullptr when it is not there.
    QAction *menuEntry(const char *menuCaption, const char *subMenu, const char *entry) const
    {
        window->updateActions();
        for (QAction *item : window->frame().menu(QString::fromUtf8(menuCaption))->actions()) {
            if (!item->menu() || item->text() != QString::fromUtf8(subMenu))
                continue;
            for (QAction *inner : item->menu()->actions())
                if (inner->text() == QString::fromUtf8(entry))
                    return inner;
        }
        return nullptr;
    }

    // A left click of the mouse on the drawing's paper.
    void clickAt(QPoint at) const
    {
        pressAt(*view().viewport(), at);
        releaseAt(*view().viewport(), at);
    }
    // The left button dragged in ten steps.
    void dragOnView(QPoint from, QPoint to) const
    {
        QWidget &area = *view().viewport();
        pressAt(area, from);
        for (int step = 1; step <= 10; ++step)
            dragTo(area, from + (to - from) * step / 10);
        releaseAt(area, to);
    }
    // The rectangle clicked near its left edge, away from its text.
    void clickRect() const
    {
        clickAt(view().DocumentToScreen(rect().localToPage(QPointF(rect().width() * 0.1, rect().height() / 2))));
    }
    // The grid's pull off, so that what is dragged lands where it is dropped: "Snap To Grid" toggles the view's
    // flag, which the drawing takes, until the drawing no longer snaps.
    void withoutSnapping() const
    {
        window->settings().Draw_SnapToGrid = false;
        for (int press = 0; press < 2 && root().snapToGrid(); ++press)
            choose("beaSnapToGrid");
        ASSERT_FALSE(root().snapToGrid());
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

    // The commands of the window's tool bar in their order, "-" for a separator.
    QStringList toolBarCommands(const char *name) const
    {
        QStringList commands;
        for (const QAction *entry : window->frame().toolBar(QString::fromLatin1(name))->actions())
            commands << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        return commands;
    }

    // The command's button on the shown tool bar, brought into sight through the bar's chevron when the bar's row
    // has no room for it; null when the bar does not show it.
    QWidget *shownButton(QToolBar &bar, QAction &action) const
    {
        QWidget *button = bar.isVisible() ? bar.widgetForAction(&action) : nullptr;
        if (!button || button->isVisible())
            return button;
        auto *chevron = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        if (!chevron || !chevron->isVisible())
            return nullptr;
        QTest::mouseClick(chevron, Qt::LeftButton);
        return QTest::qWaitFor([button] { return button->isVisible(); }, 2000) ? button : nullptr;
    }

    // A click on the button of the command on the shown tool bar.
    void clickToolButton(const char *barName, const char *commandName) const
    {
        QToolBar *bar = window->frame().toolBar(QString::fromLatin1(barName));
        ASSERT_TRUE(bar->isVisible()) << barName;
        QWidget *button = shownButton(*bar, command(commandName));
        ASSERT_NE(button, nullptr) << commandName;
        ASSERT_TRUE(button->isEnabled()) << commandName;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(DrawingWindowTest, AShownDrawingThatIsOnlyLookedAtIsStoredUnchanged)
{
    openWithDrawing();
    const TOutlineItem before = node(QStringLiteral("Sketch"))->item;
    focus(QStringLiteral("Sketch"));
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelDrawing"));
    EXPECT_EQ(window->CurrentDrawingEditor(), &view());
    EXPECT_EQ(root().childCount(), 1);
    // Painting sizes the drawing's Root to the paper; that alone is no change.
    view().grab();
    focus(QStringLiteral("Empty"));
    EXPECT_EQ(node(QStringLiteral("Sketch"))->item, before);
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->CurrentDrawingEditor(), nullptr);
}

TEST_F(DrawingWindowTest, AChangedDrawingIsStoredWithItsPreviewAndComesBackAfterSaving)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    clickRect();
    const double left = rect().left();
    // The Right key nudges the shape; Ctrl+S saves the file.
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_GT(rect().left(), left);
    EXPECT_TRUE(window->IsModified());
    // The window's event loop runs between the user's keys.
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved";

    const TOutlineItem &stored = node(QStringLiteral("Sketch"))->item;
    EXPECT_EQ(stored.ContentFormat, 0);
    const QImage preview = QImage::fromData(stored.PreviewStream, "BMP");
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(std::max(preview.width(), preview.height()), 64);
    const QString fileName = window->OpenFilename();
    window.reset();

    openWindow(fileName);
    focus(QStringLiteral("Sketch"));
    ASSERT_EQ(root().childCount(), 1);
    EXPECT_DOUBLE_EQ(rect().left(), left + view().PixelsToUnits(TDrawingCommands::NudgePixels));
    EXPECT_EQ(rect().getText(), QStringLiteral("Hi"));
}

TEST_F(DrawingWindowTest, ShapeCommandsNeedAFocusedShapeWithTextAndUndoTakesTheirChangeBack)
{
    struct Case
    {
        const char *command;
        std::function<bool(TBlockEditor &)> done;
    };
    const Case cases[] = {
        { "qbaShapeFlipH", [](TBlockEditor &view) { return view.Document()->root()->childCount() == 1; } },
        { "qbaShapeFlipV", [](TBlockEditor &view) { return view.Document()->root()->childCount() == 1; } },
        { "qbaDeleteShape", [](TBlockEditor &view) { return view.Document()->root()->childCount() == 0; } },
        { "qbaBEAlignTop",
            [](TBlockEditor &view) {
                return view.Document()->root()->child(0)->innerTextBlock()->verticalTextAlign() == TextAlignNear;
            } },
        { "qbaBEAlignBottom",
            [](TBlockEditor &view) {
                return view.Document()->root()->child(0)->innerTextBlock()->verticalTextAlign() == TextAlignFar;
            } },
    };
    openWithDrawing();
    const QByteArray original = node(QStringLiteral("Sketch"))->item.ContentStream;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.command);
        clock.tick(SnapshotUndo::kGapMs);
        node(QStringLiteral("Sketch"))->item.ContentStream = original;
        focus(QStringLiteral("Sketch"));
        EXPECT_FALSE(view().CanUndo());
        EXPECT_FALSE(command("qbaBEUndo").isEnabled());
        EXPECT_FALSE(command("qbaShapeFlipH").isEnabled());
        view().setFocus();
        focusBlock(rect());
        // Shown, the focused shape's grips take their size on the screen.
        QCoreApplication::processEvents();
        view().viewport()->grab();
        const QByteArray before = view().SaveToStream();
        choose(test.command);
        EXPECT_TRUE(test.done(view()));
        EXPECT_NE(view().SaveToStream(), before);
        choose("qbaBEUndo");
        EXPECT_EQ(view().SaveToStream(), before);
        EXPECT_TRUE(command("qbaBERedo").isEnabled());
        focus(QStringLiteral("Empty"));
    }
}

TEST_F(DrawingWindowTest, ModeCommandsCheckTheModeTheDrawingFollows)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    EXPECT_TRUE(command("beaSelectMode").isChecked());
    choose("beaDrawRectangle");
    EXPECT_EQ(root().insertMode(), bimInsertRect);
    EXPECT_TRUE(command("beaDrawRectangle").isChecked());
    EXPECT_FALSE(command("beaSelectMode").isChecked());
    // Choosing the mode again puts the drawing back to selecting, once more takes it up again.
    choose("beaDrawRectangle");
    EXPECT_EQ(root().insertMode(), bimSelect);
    EXPECT_FALSE(command("beaDrawRectangle").isChecked());
    choose("beaDrawRectangle");
    EXPECT_EQ(root().insertMode(), bimInsertRect);
    choose("qbaArrowMode");
    EXPECT_EQ(root().insertMode(), bimInsertBlockClass);
    EXPECT_EQ(root().insertClass(), QStringLiteral("Arrow"));
    EXPECT_TRUE(command("qbaArrowMode").isChecked());
    choose("beaRotate");
    EXPECT_EQ(view().BlockEditMode(), bemRotate);
    EXPECT_EQ(root().insertMode(), bimSelect);
    EXPECT_TRUE(command("beaRotate").isChecked());
}

TEST_F(DrawingWindowTest, ZoomStepsAndFixedScales)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    EXPECT_FALSE(command("beaZoom100").isEnabled());
    choose("beaZoomIn");
    EXPECT_DOUBLE_EQ(view().Scale(), 1.1);
    choose("beaZoomOut");
    EXPECT_NEAR(view().Scale(), 1.0, 1e-9);
    choose("beaZoomIn");
    choose("beaZoomIn");
    EXPECT_NEAR(view().Scale(), 1.2, 1e-9);
    choose("beaZoom100");
    EXPECT_DOUBLE_EQ(view().Scale(), 1);
    QMenu *zoom = command("beaZoom50").menu();
    ASSERT_NE(zoom, nullptr);
    for (const auto &[item, scale] : { std::pair { 0, 0.25 }, std::pair { 1, 0.5 }, std::pair { 2, 1.5 } }) {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("&Drawing"), QStringLiteral("Zoom"), zoom->actions().at(item)->text() }));
        EXPECT_DOUBLE_EQ(view().Scale(), scale);
    }
    // The "Zoom" button of the "Drawing View Options" bar drops the same scales down from its arrow.
    QToolBar *options = window->frame().toolBar(QStringLiteral("tbDrawingOptions"));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->isVisible());
    auto *button = qobject_cast<QToolButton *>(options->widgetForAction(&command("beaZoom50")));
    ASSERT_NE(button, nullptr);
    WindowDriving::chooseInNextPopup(QStringLiteral("50%"));
    QTest::mouseClick(button, Qt::LeftButton, {},
        button->popupMode() == QToolButton::MenuButtonPopup ? QPoint(button->width() - 3, button->height() / 2)
                                                            : button->rect().center());
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(window.get());
    EXPECT_DOUBLE_EQ(view().Scale(), 0.5);
    // "Zoom Out" steps down while the scale is above 0.2, then its entry is grey.
    const struct
    {
        const char *from;
        int steps;
        double last;
    } outs[] = { { "50%", 3, 0.2 }, { "25%", 1, 0.15 } };
    for (const auto &out : outs) {
        SCOPED_TRACE(out.from);
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("&Drawing"), QStringLiteral("Zoom"), QString::fromLatin1(out.from) }));
        for (int step = 0; step < out.steps; ++step) {
            ASSERT_TRUE(command("beaZoomOut").isEnabled()) << step;
            ASSERT_TRUE(
                WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Drawing"), QStringLiteral("Zoom Out") }));
        }
        EXPECT_NEAR(view().Scale(), out.last, 1e-9);
        EXPECT_FALSE(command("beaZoomOut").isEnabled());
    }
}

TEST_F(DrawingWindowTest, SnapToGridTogglesTheDrawingWhileItsCheckShowsTheSetting)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    const bool snapping = view().SnapToGrid();
    choose("beaSnapToGrid");
    EXPECT_NE(view().SnapToGrid(), snapping);
    EXPECT_EQ(command("beaSnapToGrid").isChecked(), window->settings().Draw_SnapToGrid);
    choose("beaShowSnapPoints");
    EXPECT_FALSE(window->settings().Draw_ShowSnapPoint);
    EXPECT_FALSE(root().showSnapPoints());
    EXPECT_FALSE(command("beaShowSnapPoints").isChecked());
}

TEST_F(DrawingWindowTest, KeysRunTheirCommandsAndAreTakenEvenWhenTheCommandCannotRun)
{
    openWithDrawing();
    showSketchWithRectFocused();
    // The arrow keys nudge the shape by two pixels each way.
    const double step = view().PixelsToUnits(TDrawingCommands::NudgePixels);
    const double top = rect().top();
    const double left = rect().left();
    const struct
    {
        Qt::Key key;
        double left;
        double top;
    } nudges[] = { { Qt::Key_Down, left, top + step }, { Qt::Key_Right, left + step, top + step },
        { Qt::Key_Up, left + step, top }, { Qt::Key_Left, left, top } };
    for (const auto &nudge : nudges) {
        QTest::keyClick(&view(), nudge.key);
        EXPECT_NEAR(rect().left(), nudge.left, 1e-9) << nudge.key;
        EXPECT_NEAR(rect().top(), nudge.top, 1e-9) << nudge.key;
    }
    ASSERT_EQ(QApplication::focusWidget(), &view());
    prompts.shapeTexts = { QStringLiteral("Hello") };
    QTest::keyClick(&view(), Qt::Key_Return);
    EXPECT_EQ(prompts.shapeTextRequests, (std::vector<QString> { QStringLiteral("Hi") }));
    EXPECT_EQ(rect().getText(), QStringLiteral("Hello"));
    // The inner text block has no text block of its own: Delete does nothing to it.
    focusBlock(*rect().child(0));
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(root().childCount(), 1);
    focusBlock(rect());
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(root().childCount(), 0);
    QTest::keyClick(&view(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(window->vst()->hasFocus());
}

// Cut, Copy and Paste of the drawing's pop-up menu act on the focused shape through the clipboard.
TEST_F(DrawingWindowTest, ThePopUpMenuCutsCopiesAndPastesTheFocusedShape)
{
    openWithDrawing();
    window->resize(1200, 900);
    clickItemRow(QStringLiteral("Sketch"));
    clickRect();
    ASSERT_TRUE(rect().isFocused());
    const QPoint at = view().DocumentToScreen(rect().localToPage(QPointF(rect().width() * 0.1, rect().height() / 2)));
    const QString original = rect().name();
    const struct
    {
        const char *entry;
        int shapes;
        bool modified;
    } steps[] = { { "Copy", 1, false }, { "Paste", 2, true }, { "Cut", 1, true }, { "Paste", 2, true } };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.entry);
        clock.tick(SnapshotUndo::kGapMs);
        WindowDriving::chooseInNextPopup(QString::fromLatin1(step.entry));
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view().viewport(), &menuEvent);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        ASSERT_EQ(root().childCount(), step.shapes);
        EXPECT_EQ(window->IsModified(), step.modified);
        EXPECT_EQ(rect().name(), original) << "the first shape stays";
        if (step.shapes == 2) {
            Block &pasted = *root().child(1);
            EXPECT_TRUE(pasted.isFocused());
            EXPECT_NE(pasted.name(), original);
            EXPECT_EQ(pasted.getText(), rect().getText());
            EXPECT_EQ(pasted.getBoundsRect(), rect().getBoundsRect());
        }
    }
    WindowDriving::dropWaitingSteps();
}

TEST_F(DrawingWindowTest, CtrlClickOnAShapeFollowsItsInternalLink)
{
    openWithDrawing();
    showSketchWithRectFocused();
    // A click inside the shape, near its left edge and away from its text.
    const QPoint inside
        = view().DocumentToScreen(rect().localToPage(QPointF(rect().width() * 0.1, rect().height() / 2)));
    const auto click = [&](Qt::KeyboardModifiers modifiers) {
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, QPointF(inside), view().viewport()->mapToGlobal(QPointF(inside)), Qt::LeftButton,
                held, modifiers);
            QCoreApplication::sendEvent(view().viewport(), &event);
        }
    };
    rect().setHyperlink(QString());
    click(Qt::ControlModifier);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Sketch"))) << "no link";
    rect().setHyperlink(QStringLiteral("quillbox://id.2"));
    click(Qt::NoModifier);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Sketch"))) << "a plain click";
    click(Qt::ControlModifier);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));
}

TEST_F(DrawingWindowTest, AnInsertedImageGetsNamesOfItsOwnAndABadFileAddsNothing)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QStringLiteral("blue.png"))));
    writeFile(QStringLiteral("broken.png"), "not a picture");

    prompts.files = { TFileChoice { path(QStringLiteral("broken.png")) } };
    choose("beaInsertImage");
    EXPECT_EQ(root().childCount(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);

    prompts.files = { TFileChoice { path(QStringLiteral("blue.png")) } };
    choose("beaInsertImage");
    ASSERT_EQ(root().childCount(), 2);
    auto *image = dynamic_cast<ZarnMetaImage *>(root().child(1));
    ASSERT_NE(image, nullptr);
    const QRegularExpression blockName(QStringLiteral("^B[0-9A-F]{32}$"));
    EXPECT_TRUE(blockName.match(image->name()).hasMatch()) << image->name().toStdString();
    EXPECT_EQ(image->blockName(), image->name());
    EXPECT_NEAR(image->width(), view().PixelsToUnits(30), 1e-9);
    EXPECT_TRUE(window->IsModified());
}

TEST_F(DrawingWindowTest, SavingAndInsertingDrawingFilesReportFailures)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    prompts.files = { TFileChoice { path(QStringLiteral("copy.qbd")) } };
    choose("qbaShapeSaveSelectedAs");
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Save Drawing"));
    EXPECT_TRUE(prompts.messages.empty());

    prompts.files = { TFileChoice { path(QStringLiteral("missing/folder/copy.qbd")) } };
    choose("qbaShapeSaveSelectedAs");
    EXPECT_EQ(prompts.messages.size(), 1u);

    prompts.files = { TFileChoice { path(QStringLiteral("copy.qbd")) } };
    choose("beaInsertShapeFromFile");
    EXPECT_EQ(root().childCount(), 2);

    prompts.files = { TFileChoice { writeFile(QStringLiteral("bad.qbd"), "neither form") } };
    choose("beaInsertShapeFromFile");
    EXPECT_EQ(root().childCount(), 2);
    EXPECT_EQ(prompts.messages.back(), QStringLiteral("Unable to load and insert this drawing file."));
}

TEST_F(DrawingWindowTest, DrawingMenusAndToolbarsFollowTheShownDrawing)
{
    openWithDrawing();
    const auto menuShown = [this](const char *caption) {
        window->updateActions();
        return window->frame().menu(QString::fromUtf8(caption))->menuAction()->isVisible();
    };
    EXPECT_FALSE(menuShown("&Drawing"));
    focus(QStringLiteral("Sketch"));
    EXPECT_TRUE(menuShown("&Drawing"));
    EXPECT_FALSE(menuShown("Sh&ape"));
    view().setFocus();
    focusBlock(rect());
    EXPECT_TRUE(menuShown("Sh&ape"));
    EXPECT_TRUE(window->frame().toolBar(QStringLiteral("tbDrawing"))->isVisibleTo(window.get()));
    EXPECT_TRUE(command("qbaBEUndo").isVisible());
    focus(QStringLiteral("Alpha"));
    EXPECT_FALSE(menuShown("&Drawing"));
    EXPECT_FALSE(command("qbaBEUndo").isVisible());
}

// The two tool bars of a drawing chosen in the outline: their buttons in the order of the menus and the Part's
// groups, a drawing button that draws what it names and shape buttons that act on the clicked shape.
TEST_F(DrawingWindowTest, TheDrawingAndShapeToolBarsButtonsActOnTheDrawingChosenInTheOutline)
{
    openWithDrawing();
    window->resize(1200, 900);
    QCoreApplication::processEvents();
    clickItemRow(QStringLiteral("Sketch"));
    ASSERT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelDrawing"));
    ASSERT_EQ(window->CurrentDrawingEditor(), &view());

    const QStringList drawing = toolBarCommands("tbDrawing");
    ASSERT_GE(drawing.size(), 4);
    EXPECT_EQ(drawing.mid(0, 4), (QStringList { "beaSelectMode", "beaRotate", "beaSegmentMode", "-" }));
    // The drawing commands follow in the order of the Drawing menu.
    QStringList inMenu;
    for (const QAction *entry : window->frame().menu(QStringLiteral("&Drawing"))->actions())
        if (drawing.mid(4).contains(entry->objectName()))
            inMenu << entry->objectName();
    EXPECT_EQ(drawing.mid(4), inMenu);
    EXPECT_EQ(drawing.mid(4).size(), 11);
    EXPECT_EQ(toolBarCommands("tbShape"),
        (QStringList { "qbaDeleteShape", "-", "qbaShapeGroup", "qbaShapeUngroup", "-", "qbaShapeFlipH", "qbaShapeFlipV",
            "-", "qbaShapeForward", "qbaShapeBack", "-", "qbaEditHyperlink", "qbaEditShapeText" }));

    // Draw Ellipse from its button, then dragged on the paper below the rectangle.
    withoutSnapping();
    clickToolButton("tbDrawing", "beaEllipse");
    EXPECT_TRUE(command("beaEllipse").isChecked());
    const QPoint from = view().DocumentToScreen(rect().getBoundsRect().bottomLeft()) + QPoint(40, 60);
    dragOnView(from, from + QPoint(120, 70));
    ASSERT_EQ(root().childCount(), 2);
    Block &ellipse = *root().child(1);
    EXPECT_EQ(ellipse.className(), QStringLiteral("Ellipse"));

    // Select and Move from its button; the ellipse clicked, sent back, then deleted, each from its button.
    clock.tick(SnapshotUndo::kGapMs);
    clickToolButton("tbDrawing", "beaSelectMode");
    clickAt(view().DocumentToScreen(ellipse.getBoundsRect().center()));
    ASSERT_TRUE(ellipse.isFocused());
    clickToolButton("tbShape", "qbaShapeBack");
    EXPECT_EQ(root().child(0), &ellipse);
    clock.tick(SnapshotUndo::kGapMs);
    clickToolButton("tbShape", "qbaDeleteShape");
    ASSERT_EQ(root().childCount(), 1);
    EXPECT_EQ(root().child(0)->className(), QStringLiteral("Rect"));
    EXPECT_TRUE(window->IsModified());
}

// The grips of the clicked shape are the drawing view's arrow pictures, not squares, and the grip under the mouse
// lights up.
TEST_F(DrawingWindowTest, TheClickedShapesGripsAreArrowPicturesThatLightUpUnderTheMouse)
{
    openWithDrawing();
    window->resize(1200, 900);
    QCoreApplication::processEvents();
    clickItemRow(QStringLiteral("Sketch"));
    clickRect();
    ASSERT_TRUE(rect().isFocused());
    QCoreApplication::processEvents();
    QWidget &area = *view().viewport();
    // The rectangle's bottom right corner, where its resize grip stands.
    const QPoint corner = view().DocumentToScreen(rect().localToPage(QPointF(rect().width(), rect().height())));
    const auto around = [&area, corner] {
        const QImage page = area.grab().toImage();
        const qreal ratio = page.devicePixelRatio();
        return page.copy(QRect((corner - QPoint(12, 12)) * ratio, QSize(24, 24) * ratio));
    };
    const auto countColour = [](const QImage &image, QColor colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    };
    QTest::mouseMove(&area, corner + QPoint(200, 200));
    QCoreApplication::processEvents();
    const QImage cold = around();
    EXPECT_LT(countColour(cold, Qt::green), 4) << "no green square grip";
    EXPECT_LT(countColour(cold, Qt::cyan), 4) << "no cyan square grip";
    // The grip's picture lies right of and below the corner.
    const QPoint onGrip = view().DocumentToScreen(
        rect().localToPage(QPointF(rect().width(), rect().height()) + QPointF(5, 5) * view().PixelsToUnits(1)));
    // Wherever the pointer goes from the grip, to the paper or out of the drawing, the grip is dark again.
    QWidget &outline = *window->vst()->viewport();
    const struct
    {
        const char *to;
        QWidget *widget;
        QPoint at;
    } leavings[] = {
        { "the paper", &area, corner + QPoint(200, 200) },
        { "the outline", &outline, QPoint(20, 20) },
        { "the rectangle's inside", &area, corner - QPoint(30, 30) },
    };
    for (const auto &leaving : leavings) {
        QTest::mouseMove(&area, onGrip);
        QCoreApplication::processEvents();
        EXPECT_NE(around(), cold) << "the grip under the mouse lights up";
        QTest::mouseMove(leaving.widget, leaving.at);
        QCoreApplication::processEvents();
        EXPECT_EQ(around(), cold) << leaving.to;
    }
}

TEST_F(DrawingWindowTest, ADrawingInANoteIsCurrentWhileTheCaretStandsOnIt)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    BlockDocument rect;
    ASSERT_TRUE(rect.loadFromStream(drawingfixtures::rectDrawing()));
    file.items[1].content = PageObjectFixtures::noteWithDrawing(rect.writeDocumentStream());
    openWindow(writeDataFile(QStringLiteral("note.qbx"), file));
    window->activateWindow();
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.placeControls();
    note.setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
    window->updateActions();
    EXPECT_EQ(window->CurrentDrawingEditor(), nullptr);
    EXPECT_FALSE(command("beaDrawRectangle").isEnabled());

    // The Right key takes the caret along "Hello" and past the drawing, which makes it the note's current item.
    for (int press = 0; press <= QStringLiteral("Hello").size(); ++press)
        QTest::keyClick(&note, Qt::Key_Right);
    EXPECT_EQ(note.caretPosition(), QStringLiteral("Hello").size() + 1);
    TBlockEditor *embedded = window->CurrentDrawingEditor();
    ASSERT_NE(embedded, nullptr);
    EXPECT_FALSE(embedded->horizontalScrollBar()->isVisible() || embedded->verticalScrollBar()->isVisible())
        << "a drawing in a note shows no scroll bars";
    EXPECT_NE(embedded, &view());
    EXPECT_TRUE(command("beaDrawRectangle").isEnabled());
    EXPECT_TRUE(embedded->HotArrow()) << "taken from the drawing view";
    embedded->setFocus();
    Block &shape = *embedded->Document()->root()->child(0);
    focusBlock(shape);
    const double left = shape.left();
    QTest::keyClick(embedded, Qt::Key_Right);
    EXPECT_GT(shape.left(), left);
    EXPECT_TRUE(window->IsModified());
    choose("qbaBEUndo");
    EXPECT_DOUBLE_EQ(embedded->Document()->root()->child(0)->left(), left);
}

TEST_F(DrawingWindowTest, ADrawingInANestedBoxIsEditedAsOneInTheNote)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    BlockDocument rect;
    ASSERT_TRUE(rect.loadFromStream(drawingfixtures::rectDrawing()));
    file.items[1].content = PageObjectFixtures::noteWithNestedDrawing(rect.writeDocumentStream());
    const QString fileName = writeDataFile(QStringLiteral("nested.qbx"), file);
    openWindow(fileName);
    window->activateWindow();
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.placeControls();
    QCoreApplication::processEvents();
    moveCaretPastHello(note);
    auto *box = qobject_cast<NestedBoxPageWidget *>(
        note.controlWidget(note.currentItem().list->item(note.currentItem().index).object->control.object.get()));
    ASSERT_NE(box, nullptr);
    box->editor()->placeControls();
    QCoreApplication::processEvents();
    // A click into the box gives it the keys; its caret goes past its own "Hello" and drawing.
    QTest::mouseClick(box->editor()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    moveCaretPastHello(*box->editor());
    TBlockEditor *embedded = window->CurrentDrawingEditor();
    ASSERT_NE(embedded, nullptr) << "the drawing at the box's caret";
    EXPECT_NE(embedded, &view());
    EXPECT_TRUE(embedded->HotArrow()) << "wired as a drawing in the note is";
    embedded->setFocus();
    Block &shape = *embedded->Document()->root()->child(0);
    focusBlock(shape);
    const double left = shape.left();
    QTest::keyClick(embedded, Qt::Key_Right);
    const double moved = shape.left();
    EXPECT_GT(moved, left);
    EXPECT_TRUE(window->IsModified());

    // Stored with the note and read back in the box.
    QCoreApplication::processEvents();
    focus(QStringLiteral("Beta"));
    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    openWindow(fileName);
    window->activateWindow();
    clickItemRow(QStringLiteral("Alpha"));
    RichViewEdit &again = *window->notePage()->rve();
    again.placeControls();
    QCoreApplication::processEvents();
    moveCaretPastHello(again);
    auto *reopened = qobject_cast<NestedBoxPageWidget *>(
        again.controlWidget(again.currentItem().list->item(again.currentItem().index).object->control.object.get()));
    ASSERT_NE(reopened, nullptr);
    reopened->editor()->placeControls();
    QCoreApplication::processEvents();
    QTest::mouseClick(reopened->editor()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    moveCaretPastHello(*reopened->editor());
    ASSERT_NE(window->CurrentDrawingEditor(), nullptr);
    EXPECT_DOUBLE_EQ(window->CurrentDrawingEditor()->Document()->root()->child(0)->left(), moved);
}

// The live editor of the first drawing in the note, once the note has placed it.
TBlockEditor *firstDrawingIn(RichViewEdit &note)
{
    note.placeControls();
    QCoreApplication::processEvents();
    for (const RichItem &item : note.richDocument().topLevel().items()) {
        if (item.kind != RichItemKind::Control)
            continue;
        if (auto *widget = qobject_cast<ZarnDTPPageWidget *>(note.controlWidget(item.object->control.object.get())))
            return widget->editor();
    }
    return nullptr;
}

// A drawing in a note whose stored value holds nothing or does not read shows as an empty drawing; the note's text
// is shown all the same, and only looking at it changes nothing.
TEST_F(DrawingWindowTest, ADrawingInANoteThatDoesNotReadIsShownEmptyUnderTheNotesText)
{
    const struct
    {
        const char *value;
        QByteArray document;
    } values[] = { { "no bytes", QByteArray() }, { "bytes that do not read", QByteArray("drawing bytes") } };
    for (const auto &value : values) {
        SCOPED_TRACE(value.value);
        DataFileFixture::Document file = EditorFixture::everyKind();
        file.items[1].content = PageObjectFixtures::noteWithDrawing(value.document);
        openWindow(writeDataFile(QStringLiteral("damaged.qbx"), file));
        window->activateWindow();
        clickItemRow(QStringLiteral("Alpha"));
        RichViewEdit &note = *window->notePage()->rve();
        EXPECT_TRUE(note.toPlainText().contains(QStringLiteral("Hello")));
        TBlockEditor *drawing = firstDrawingIn(note);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(drawing->Document()->root()->childCount(), 0);
        EXPECT_FALSE(window->IsModified());
    }
}

TEST_F(DrawingWindowTest, ADrawingInANoteKeepsItsZoomGridAndRulersThroughSaving)
{
    const QString fileName = writeDataFile(QStringLiteral("zoomed.qbx"), EditorFixture::everyKind());
    openWindow(fileName);
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.setFocus();
    choose("qbaInsertDrawing");
    note.placeControls();
    QCoreApplication::processEvents();
    TBlockEditor *inserted = window->CurrentDrawingEditor();
    ASSERT_NE(inserted, nullptr);
    EXPECT_NE(inserted, &view());
    EXPECT_TRUE(inserted->ShowGrid()) << "the drawing view's grid";
    EXPECT_FALSE(inserted->ShowRulers()) << "a new drawing in a note has no rulers";
    for (int step = 0; step < 10; ++step)
        choose("beaZoomIn");
    choose("qbaDrawingRulerBar");
    EXPECT_NEAR(inserted->Scale(), 2.0, 1e-6);
    EXPECT_TRUE(inserted->ShowRulers());
    EXPECT_TRUE(command("qbaDrawingRulerBar").isChecked());
    EXPECT_TRUE(view().ShowRulers()) << "the drawing view keeps its own";
    EXPECT_TRUE(window->IsModified());
    // Saved with Ctrl+S, then opened with Ctrl+O in a new window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved";
    window.reset();

    showWindow();
    window->activateWindow();
    QCoreApplication::processEvents();
    prompts.files = { TFileChoice { fileName } };
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window->OpenFilename(), fileName);
    focus(QStringLiteral("Alpha"));
    TBlockEditor *reopened = firstDrawingIn(*window->notePage()->rve());
    ASSERT_NE(reopened, nullptr);
    EXPECT_NEAR(reopened->Scale(), 2.0, 1e-6);
    EXPECT_TRUE(reopened->ShowGrid());
    EXPECT_TRUE(reopened->ShowRulers());
    EXPECT_FALSE(window->IsModified()) << "showing is not a change";
    EXPECT_FALSE(reopened->horizontalScrollBar()->isVisible() || reopened->verticalScrollBar()->isVisible())
        << "zoomed beyond its box, a drawing in a note still shows no scroll bars";
    // Shown so: the ruler strip runs along the top above the page.
    QCoreApplication::processEvents();
    const QImage shown = reopened->viewport()->grab().toImage();
    const int x = shown.width() / 2;
    EXPECT_NE(shown.pixelColor(x, 5), shown.pixelColor(x, 40));
}

// Ctrl+Z takes back up to 31 changes; the change after that drops the whole history and is the only one to undo.
TEST_F(DrawingWindowTest, CtrlZTakesBackAtMostThirtyOneChanges)
{
    openWithDrawing();
    showSketchWithRectFocused();
    const double step = view().PixelsToUnits(TDrawingCommands::NudgePixels);
    const struct
    {
        int nudges;
        int undone;
    } cases[] = { { 31, 31 }, { 32, 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nudges);
        clickItemRow(QStringLiteral("Alpha"));
        clickItemRow(QStringLiteral("Sketch"));
        clickRect();
        ASSERT_EQ(QApplication::focusWidget(), &view());
        const double start = rect().left();
        for (int nudge = 0; nudge < c.nudges; ++nudge) {
            clock.tick(SnapshotUndo::kGapMs);
            QTest::keyClick(&view(), Qt::Key_Right);
        }
        ASSERT_NEAR(rect().left(), start + c.nudges * step, 1e-6);
        for (int undo = 0; undo <= c.undone; ++undo)
            QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NEAR(rect().left(), start + (c.nudges - c.undone) * step, 1e-6);
    }
}

TEST_F(DrawingWindowTest, RedoAndUngroupAreOfferedAtOnceAfterTheirKeysAndCommands)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    clickRect();
    QTest::keyClick(&view(), Qt::Key_Right);
    QCoreApplication::processEvents();
    QAction &redo = window->actions().get("qbaBERedo");
    EXPECT_FALSE(redo.isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(redo.isEnabled()) << "Redo after Ctrl+Z, before any click";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(redo.isEnabled());

    // A second shape drawn, both taken with a band of the mouse: the Shape menu's Group, then at once Ungroup
    // and no longer Group.
    QWidget &area = *view().viewport();
    const auto drag = [&](QPoint from, QPoint to) {
        pressAt(area, from);
        for (int step = 1; step <= 10; ++step)
            dragTo(area, from + (to - from) * step / 10);
        releaseAt(area, to);
    };
    clock.tick(SnapshotUndo::kGapMs);
    choose("beaDrawRectangle");
    const QPoint second = view().DocumentToScreen(rect().getBoundsRect().bottomLeft()) + QPoint(0, 60);
    drag(second, second + QPoint(100, 60));
    ASSERT_EQ(root().childCount(), 2);
    choose("beaSelectMode");
    // From empty paper below them up to the page's corner, which the turned rectangle nearly touches.
    const int right
        = std::max(second.x() + 140, view().DocumentToScreen(rect().getRotatedBounds().bottomRight()).x() + 20);
    drag(QPoint(right, second.y() + 100), view().DocumentToScreen(QPointF(0, 0)));
    ASSERT_EQ(view().SelectedCount(), 2);
    QAction *group = nullptr;
    QAction *ungroup = nullptr;
    const auto findEntries = [&] {
        window->updateActions();
        for (QAction *item : window->frame().menu(QStringLiteral("Sh&ape"))->actions()) {
            if (item->text() == QLatin1String("Group Selected"))
                group = item;
            if (item->text() == QLatin1String("Ungroup Selected"))
                ungroup = item;
        }
        ASSERT_NE(group, nullptr);
        ASSERT_NE(ungroup, nullptr);
    };
    findEntries();
    ASSERT_TRUE(group->isEnabled());
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaShapeGroup");
    QCoreApplication::processEvents();
    EXPECT_EQ(root().childCount(), 1);
    findEntries();
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(ungroup->isEnabled());
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaShapeUngroup");
    QCoreApplication::processEvents();
    // The two shapes are back under the drawing, and the emptied group is gone.
    ASSERT_EQ(root().childCount(), 2);
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(root().child(index)->className(), QStringLiteral("Rect")) << index;
    findEntries();
    EXPECT_FALSE(ungroup->isEnabled()) << "nothing grouped is left";
}

TEST_F(DrawingWindowTest, AddNewConnectorPointPutsAPointOnTheShapeWhereTheNextPressFalls)
{
    openWithDrawing();
    showSketchWithRectFocused();
    QAction *entry = menuEntry("Sh&ape", "Connector Points", "Add New Connector Point");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
        { QStringLiteral("Sh&ape"), QStringLiteral("Connector Points"), QStringLiteral("Add New Connector Point") }));
    window->updateActions();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(window->IsModified());

    // A press beside the shape, still on the paper: the point goes where it fell, in the shape's own space.
    const QPointF pressed(rect().getBoundsRect().right() + 10, rect().getBoundsRect().bottom() + 5);
    const QPoint pixel = view().DocumentToScreen(pressed);
    pressAt(*view().viewport(), pixel);
    releaseAt(*view().viewport(), pixel);
    const BlockPoint *added = rect().findPoint(QStringLiteral("snappoint"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kind, pkSnapPoint);
    const QPointF landed = rect().localToPage(added->position());
    EXPECT_NEAR(landed.x(), pressed.x(), 0.5);
    EXPECT_NEAR(landed.y(), pressed.y(), 0.5);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(command("qbaBEUndo").isEnabled());

    // The point is kept with the drawing.
    focus(QStringLiteral("Alpha"));
    BlockDocument stored;
    ASSERT_TRUE(stored.loadFromStream(node(QStringLiteral("Sketch"))->item.ContentStream));
    EXPECT_NE(stored.root()->child(0)->findPoint(QStringLiteral("snappoint")), nullptr);
}

TEST_F(DrawingWindowTest, TheAlignTextEntriesOfTheShapeMenuAlignTheShapesText)
{
    openWithDrawing();
    showSketchWithRectFocused();
    TextBlock &text = *rect().innerTextBlock();
    const std::pair<const char *, TextAlignType> horizontal[]
        = { { "Align Left", TextAlignNear }, { "Align Right", TextAlignFar }, { "Align Center", TextAlignCenter } };
    for (const auto &[caption, align] : horizontal) {
        QAction *entry = menuEntry("Sh&ape", "Align Text", caption);
        ASSERT_NE(entry, nullptr) << caption;
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("Sh&ape"), QStringLiteral("Align Text"), QString::fromLatin1(caption) }));
        EXPECT_EQ(text.textAlign(), align) << caption;
        window->updateActions();
        EXPECT_TRUE(entry->isChecked()) << caption;
    }
    const std::pair<const char *, TextAlignType> vertical[] = { { "Align Text to Top", TextAlignNear },
        { "Align Text to Bottom", TextAlignFar }, { "Align Text to Middle", TextAlignCenter } };
    for (const auto &[caption, align] : vertical) {
        clock.tick(2000);
        QAction *entry = menuEntry("Sh&ape", "Align Text", caption);
        ASSERT_NE(entry, nullptr) << caption;
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("Sh&ape"), QStringLiteral("Align Text"), QString::fromLatin1(caption) }));
        EXPECT_EQ(text.verticalTextAlign(), align) << caption;
    }
    // "Cancel" only closes the menu.
    const QByteArray aligned = view().SaveToStream();
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("Sh&ape"), QStringLiteral("Align Text"), QStringLiteral("Cancel") }));
    EXPECT_EQ(view().SaveToStream(), aligned);
    EXPECT_TRUE(window->IsModified());
    // Without a focused shape there is no text to align.
    BlockNotification deselect(bnDeselectOthers, &root());
    root().sendNotification(deselect);
    rect().setState(uint16_t(rect().state() & ~Block::kFocused));
    EXPECT_FALSE(menuEntry("Sh&ape", "Align Text", "Align Left")->isEnabled());
}

// The display and unit entries of "Drawing", the arranging entries of "Shape" and the pop-up menu, each on the
// shown drawing.
TEST_F(DrawingWindowTest, DisplayUnitAndArrangingCommandsActOnTheShownDrawing)
{
    openWithDrawing();
    showSketchWithRectFocused();
    const std::pair<const char *, std::function<bool()>> toggles[] = {
        { "beaShowGrid", [this] { return view().ShowGrid(); } },
        { "qbaDrawingQualityHigh", [this] { return view().Smooth(); } },
        { "qbaDrawingRulerBar", [this] { return view().ShowRulers(); } },
    };
    for (const auto &[name, shown] : toggles) {
        const bool before = shown();
        choose(name);
        EXPECT_NE(shown(), before) << name;
        EXPECT_EQ(command(name).isChecked(), shown()) << name;
    }

    // Every unit converts the drawing; back in its first unit it has its size again.
    const double width = rect().width();
    const UnitType first = view().unitType();
    const std::pair<const char *, UnitType> units[] = { { "beaUnitsInch", Inch }, { "beaUnitsPoints", Pt },
        { "beaUnitsPixels", Pixel }, { "beaUnitsCM", Centimeter }, { "beaUnitsMM", Millimeter } };
    for (const auto &[name, unit] : units) {
        choose(name);
        EXPECT_EQ(view().unitType(), unit) << name;
    }
    for (const auto &[name, unit] : units)
        if (unit == first)
            choose(name);
    EXPECT_NEAR(rect().width(), width, 1e-6);

    // A second shape: forward and back change which is painted last.
    Block *front = &rect();
    auto *second = new Rect;
    root().addChild(second);
    second->setBlockBounds(false, 5, 5, 10, 10, 0);
    clock.tick(2000);
    choose("qbaShapeForward");
    EXPECT_EQ(root().child(1), front);
    clock.tick(2000);
    choose("qbaShapeBack");
    EXPECT_EQ(root().child(0), front);

    // "Refresh Drawing ScrollBars" grows the paper to hold a shape beyond it.
    const double paperWidth = view().Document()->paper().width();
    second->setBlockBounds(false, paperWidth + 20, 5, 10, 10, 0);
    choose("qbaBERefreshDrawingScrollBars");
    EXPECT_GE(view().Document()->paper().width(), paperWidth + 30);

    // A right click in the drawing opens its pop-up menu.
    const QPoint at(60, 60);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view().viewport(), &menuEvent);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("pmBlockDraw"));
    QStringList captions;
    for (const QAction *item : popup->actions())
        captions << item->text();
    for (const char *caption : { "Draw Shape", "Connector Points", "Align Text...", "Drawing Display", "Zoom",
             "Nudge Shape", "Undo Drawing", "Redo Drawing", "Cancel" })
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    popup->close();

    // Its entries act as those of the menu bar: a nudge of the focused shape, a fixed zoom.
    const double top = front->top();
    const struct
    {
        QStringList path;
        std::function<bool()> done;
    } entries[] = {
        { { QStringLiteral("Nudge Shape"), QStringLiteral("Nudge Shape Down") }, [&] { return front->top() > top; } },
        { { QStringLiteral("Zoom"), QStringLiteral("150%") },
            [this] { return std::abs(view().Scale() - 1.5) < 1e-9; } },
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.path.join(QStringLiteral(" > ")).toStdString());
        WindowDriving::chooseInNextPopup(entry.path);
        QContextMenuEvent again(QContextMenuEvent::Mouse, at, view().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view().viewport(), &again);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        EXPECT_TRUE(entry.done());
    }
    WindowDriving::dropWaitingSteps();
}

// A double click through the window: it ends a polyline, which stays where it was drawn also when the grid snaps
// both its ends onto one line; on a shape it asks for the shape's text.
TEST_F(DrawingWindowTest, ADoubleClickEndsAStraightPolylineWhereItWasDrawnAndEditsAShapesText)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QWidget &area = *view().viewport();
    const auto doubleClick = [&](QPoint at) {
        // As the window system gives it: a press, a release, a double-click press and a release.
        pressAt(area, at);
        releaseAt(area, at);
        sendMouse(area, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        releaseAt(area, at);
    };
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaDrawPolygonOpen");
    const QPointF from(40, 80), to(80, 80);
    pressAt(area, view().DocumentToScreen(from));
    releaseAt(area, view().DocumentToScreen(from));
    dragTo(area, view().DocumentToScreen(to));
    doubleClick(view().DocumentToScreen(to));
    ASSERT_EQ(root().childCount(), 2);
    EXPECT_FALSE(root().insertInProgress());
    const QRectF drawn = root().child(1)->getBoundsRect();
    EXPECT_NEAR(drawn.left(), from.x(), 1);
    EXPECT_NEAR(drawn.top(), from.y(), 1);
    EXPECT_NEAR(drawn.width(), to.x() - from.x(), 1);
    const QList<QPointF> vertices = dynamic_cast<VertexShape &>(*root().child(1)).vertices();
    ASSERT_EQ(vertices.size(), 2);
    EXPECT_NEAR(root().child(1)->localToPage(vertices.last()).y(), from.y(), 1) << "the line stays level";
    EXPECT_TRUE(window->IsModified());

    choose("beaSelectMode");
    prompts.shapeTexts = { QStringLiteral("Hello") };
    doubleClick(view().DocumentToScreen(rect().localToPage(QPointF(rect().width() / 2, rect().height() / 2))));
    EXPECT_EQ(prompts.shapeTextRequests, (std::vector<QString> { QStringLiteral("Hi") }));
    EXPECT_EQ(rect().getText(), QStringLiteral("Hello"));
}

// Each drawing mode through the mouse on the window's drawing: the shape lands where it was dragged and, once
// stored and shown again, its outline can be seen on the page; each is an undo step, a click draws nothing and a
// rubber band takes the shapes it holds.
TEST_F(DrawingWindowTest, ShapesDrawnWithTheMouseLandWhereDraggedAndTheirOutlinesShow)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    QWidget &area = *view().viewport();
    // Below the drawing's rectangle, clear of its corners as it stands turned.
    const int top = view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80;
    // Where the outline of each kind runs through: the middle of its box's top edge, or of the box for lines.
    const auto topMiddle = [](const QRect &box) { return QPoint(box.center().x(), box.top()); };
    const auto middle = [](const QRect &box) { return box.center(); };
    // Where a shape lies on the screen; a line from its start to its end.
    const auto onScreenOf = [this](const Block &shape) {
        const bool line = shape.className() == QLatin1String("Line");
        const QPointF first
            = line ? shape.localToPage(shape.pointPosition(QStringLiteral("start"))) : shape.getBoundsRect().topLeft();
        const QPointF last = line ? shape.localToPage(shape.pointPosition(QStringLiteral("end")))
                                  : shape.getBoundsRect().bottomRight();
        return QRect(view().DocumentToScreen(first), view().DocumentToScreen(last));
    };
    struct Case
    {
        const char *command;
        const char *className;
        std::function<QPoint(const QRect &)> outline;
    };
    const Case cases[] = { { "beaDrawRectangle", "Rect", topMiddle }, { "beaDrawRoundRect", "RoundRect", topMiddle },
        { "beaEllipse", "Ellipse", topMiddle }, { "beaLine", "Line", middle },
        { "qbaShapeFreehandOpen", "Spline", middle }, { "qbaArrowMode", "Arrow", nullptr } };
    // The grid the new shapes snap to is a few millimetres: about 20 pixels.
    constexpr int Snap = 20;
    std::vector<QRect> dragged;
    for (const Case &c : cases) {
        clock.tick(SnapshotUndo::kGapMs);
        choose(c.command);
        // Three in a row, two rows, well apart from each other's grips.
        const int index = int(dragged.size());
        const QPoint from(40 + index % 3 * 150, top + index / 3 * 110), to = from + QPoint(80, 50);
        pressAt(area, from);
        for (int step = 1; step <= 10; ++step)
            dragTo(area, from + (to - from) * step / 10);
        releaseAt(area, to);
        dragged.emplace_back(from, to);
        ASSERT_EQ(root().childCount(), int(dragged.size()) + 1) << c.command;
        Block &drawn = *root().child(root().childCount() - 1);
        EXPECT_EQ(drawn.className(), QString::fromLatin1(c.className));
        const QRect onScreen = onScreenOf(drawn);
        EXPECT_NEAR(onScreen.left(), from.x(), Snap) << c.command;
        EXPECT_NEAR(onScreen.top(), from.y(), Snap) << c.command;
        EXPECT_NEAR(onScreen.right(), to.x(), Snap) << c.command;
        EXPECT_NEAR(onScreen.bottom(), to.y(), Snap) << c.command;
        EXPECT_TRUE(window->IsModified()) << c.command;
    }

    // A click without a drag draws nothing.
    choose("beaDrawRectangle");
    const QPoint empty(40 + 3 * 150, top);
    pressAt(area, empty);
    releaseAt(area, empty);
    EXPECT_EQ(root().childCount(), int(dragged.size()) + 1);

    // The band round the new shapes selects them all, so that they can be grouped.
    choose("beaSelectMode");
    const QPoint bandFrom(20, top - 15), bandTo(40 + 2 * 150 + 80 + 25, top + 110 + 50 + 25);
    pressAt(area, bandFrom);
    for (int step = 1; step <= 10; ++step)
        dragTo(area, bandFrom + (bandTo - bandFrom) * step / 10);
    releaseAt(area, bandTo);
    EXPECT_EQ(view().SelectedCount(), int(dragged.size()));
    EXPECT_TRUE(command("qbaShapeGroup").isEnabled());

    // Undo takes the last shape away, Redo brings it back.
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaBEUndo");
    EXPECT_EQ(root().childCount(), int(dragged.size()));
    choose("qbaBERedo");
    EXPECT_EQ(root().childCount(), int(dragged.size()) + 1);

    // Shown again without a selection: each outline is dark on the white page.
    focus(QStringLiteral("Empty"));
    focus(QStringLiteral("Sketch"));
    QCoreApplication::processEvents();
    const QImage page = view().viewport()->grab().toImage();
    for (size_t index = 0; index < std::size(cases); ++index) {
        if (!cases[index].outline)
            continue;
        const QRect onScreen = onScreenOf(*root().child(int(index) + 1));
        const QPoint at = cases[index].outline(onScreen) * page.devicePixelRatio();
        int darkest = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qGray(page.pixel(at + QPoint(dx, dy))));
        EXPECT_LT(darkest, 140) << cases[index].command << " at " << at.x() << "," << at.y();
    }
}

// While the mouse is held, the band that selects is drawn bluish and the shape being drawn greenish, each along
// the box dragged out; the release takes them away.
TEST_F(DrawingWindowTest, TheBandAndTheShapeBeingDrawnShowInTheirOwnColoursWhileTheMouseIsHeld)
{
    openWithDrawing();
    window->resize(1200, 900);
    QCoreApplication::processEvents();
    clickItemRow(QStringLiteral("Sketch"));
    withoutSnapping();
    QWidget &area = *view().viewport();
    const QPoint from = view().DocumentToScreen(rect().getBoundsRect().bottomLeft()) + QPoint(40, 60);
    const QPoint to = from + QPoint(160, 90);
    // How many pixels of the box's top edge lean to the colour: its own channel well above the other two.
    const auto edgePixels = [&](int channel) {
        const QImage shown = area.grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        int count = 0;
        for (int x = from.x() + 10; x < to.x() - 10; ++x)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor at = shown.pixelColor(QPoint(x, from.y() + dy) * ratio);
                const int values[] = { at.red(), at.green(), at.blue() };
                const int other = std::max(values[(channel + 1) % 3], values[(channel + 2) % 3]);
                count += values[channel] - other > 40;
            }
        return count;
    };
    const struct
    {
        const char *command;
        int channel;
    } cases[] = { { "beaSelectMode", 2 }, { "beaDrawRectangle", 1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        choose(c.command);
        view().setFocus();
        EXPECT_EQ(edgePixels(c.channel), 0);
        pressAt(area, from);
        for (int step = 1; step <= 10; ++step)
            dragTo(area, from + (to - from) * step / 10);
        QCoreApplication::processEvents();
        EXPECT_GT(edgePixels(c.channel), 20);
        releaseAt(area, to);
        QCoreApplication::processEvents();
        if (c.channel == 2)
            EXPECT_EQ(edgePixels(c.channel), 0) << "the band is gone";
    }
    EXPECT_EQ(root().childCount(), 2) << "the rectangle drawn";
}

// The vertex shapes through the mouse: each press adds a corner, the mouse leads the next one, and a double click
// ends the shape at the pressed corners and the double-clicked one; a freehand shape follows a drag. Each is one
// step for Ctrl+Z and Ctrl+Shift+Z on the view.
TEST_F(DrawingWindowTest, PolygonsAndBezierCurvesTakeTheirPressedCornersAndEndWithADoubleClick)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    QWidget &area = *view().viewport();
    const int top = view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80;
    struct Case
    {
        const char *caption;
        const char *className;
    };
    const Case cases[] = { { "Draw Filled Polygon", "Polygon" }, { "Draw Polygon Line", "Polyline" },
        { "Draw Bezier Line", "Bezier" }, { "Draw Bezier Shape", "FillBezier" } };
    constexpr int Snap = 20;
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        clock.tick(SnapshotUndo::kGapMs);
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Drawing"), QString::fromLatin1(c.caption) }));
        const QPoint origin(40 + index % 2 * 300, top + index / 2 * 160);
        ++index;
        const QPoint corners[]
            = { origin, origin + QPoint(120, 0), origin + QPoint(120, 100), origin + QPoint(0, 100) };
        for (int corner = 0; corner < 3; ++corner) {
            pressAt(area, corners[corner]);
            releaseAt(area, corners[corner]);
            for (int step = 1; step <= 4; ++step)
                sendMouse(area, QEvent::MouseMove, corners[corner] + (corners[corner + 1] - corners[corner]) * step / 4,
                    Qt::NoButton, Qt::NoButton);
        }
        EXPECT_TRUE(root().insertInProgress()) << "three presses only collect";
        const int before = root().childCount();
        pressAt(area, corners[3]);
        releaseAt(area, corners[3]);
        sendMouse(area, QEvent::MouseButtonDblClick, corners[3], Qt::LeftButton, Qt::LeftButton);
        releaseAt(area, corners[3]);
        ASSERT_EQ(root().childCount(), before + 1);
        EXPECT_FALSE(root().insertInProgress());
        auto *drawn = dynamic_cast<VertexShape *>(root().child(before));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->className(), QString::fromLatin1(c.className));
        const QList<QPointF> vertices = drawn->vertices();
        ASSERT_EQ(vertices.size(), 4) << "the three pressed corners and the double-clicked one";
        for (int corner = 0; corner < 4; ++corner) {
            const QPoint onScreen = view().DocumentToScreen(drawn->localToPage(vertices[corner]));
            EXPECT_NEAR(onScreen.x(), corners[corner].x(), Snap) << corner;
            EXPECT_NEAR(onScreen.y(), corners[corner].y(), Snap) << corner;
        }
        EXPECT_TRUE(window->IsModified());

        // The window's event loop runs between the user's steps.
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(root().childCount(), before) << "Ctrl+Z takes the shape away";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(root().childCount(), before + 1) << "Ctrl+Shift+Z brings it back";
        EXPECT_EQ(root().child(before)->className(), QString::fromLatin1(c.className));
    }

    // A freehand shape is dragged: a point at the press and one every 20 pixels of the way, closed.
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaShapeFreehandClosed");
    const QPoint from(40, top + 2 * 160), to = from + QPoint(200, 0);
    const int before = root().childCount();
    pressAt(area, from);
    for (int step = 1; step <= 20; ++step)
        dragTo(area, from + QPoint(step * 10, 0));
    releaseAt(area, to);
    ASSERT_EQ(root().childCount(), before + 1);
    auto *freehand = dynamic_cast<VertexShape *>(root().child(before));
    ASSERT_NE(freehand, nullptr);
    EXPECT_EQ(freehand->className(), QStringLiteral("FillSpline"));
    EXPECT_TRUE(freehand->isFilled());
    // Not one for each of the 20 moves.
    EXPECT_GE(freehand->vertices().size(), 3);
    EXPECT_LE(freehand->vertices().size(), 11);
    EXPECT_NEAR(view().DocumentToScreen(freehand->localToPage(freehand->vertices().first())).x(), from.x(), Snap);
}

// A line's end is a connector: dragged with the mouse onto a connector point added to a shape, it holds to it,
// follows the shape when the shape moves, and the connection is kept with the drawing.
TEST_F(DrawingWindowTest, ALineEndDraggedOntoAConnectorPointFollowsTheShape)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    QWidget &area = *view().viewport();
    const auto click = [&](QPoint at) {
        pressAt(area, at);
        releaseAt(area, at);
    };
    const auto drag = [&](QPoint from, QPoint to) {
        pressAt(area, from);
        for (int step = 1; step <= 10; ++step)
            dragTo(area, from + (to - from) * step / 10);
        releaseAt(area, to);
    };
    // Without the grid's pull, for the shapes there and the ones to come, so that the end lands where it is dropped.
    window->settings().Draw_SnapToGrid = false;
    if (view().SnapToGrid())
        choose("beaSnapToGrid");
    ASSERT_FALSE(view().SnapToGrid());
    // A click on the shape focuses it; the connector point goes where the next press falls.
    click(view().DocumentToScreen(rect().localToPage(QPointF(rect().width() / 4, rect().height() / 2))));
    ASSERT_TRUE(rect().state() & Block::kFocused);
    choose("qbaShapeAddSnapPoint");
    const QPointF snapAt(rect().getBoundsRect().right() + 10, rect().getBoundsRect().bottom() + 5);
    click(view().DocumentToScreen(snapAt));
    const BlockPoint *snap = rect().findPoint(QStringLiteral("snappoint"));
    ASSERT_NE(snap, nullptr);

    // A line drawn away from it, then its end dragged onto the point.
    clock.tick(SnapshotUndo::kGapMs);
    choose("beaLine");
    const QPoint lineStart = view().DocumentToScreen(snapAt) + QPoint(200, 120);
    drag(lineStart, lineStart + QPoint(120, 0));
    ASSERT_EQ(root().childCount(), 2);
    Block &line = *root().child(1);
    ASSERT_EQ(line.className(), QStringLiteral("Line"));
    const BlockPoint *end = line.findPoint(QStringLiteral("end"));
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isConnector());
    choose("beaSelectMode");
    clock.tick(SnapshotUndo::kGapMs);
    const QPoint snapOnScreen = view().DocumentToScreen(rect().localToPage(snap->position()));
    drag(view().DocumentToScreen(line.localToPage(end->position())), snapOnScreen);
    EXPECT_EQ(end->attachedTo, &rect());
    EXPECT_TRUE(snap->attachedPoints.contains(end));
    EXPECT_TRUE(snap->connectedPointsList().endsWith(QStringLiteral("=end")))
        << snap->connectedPointsList().toStdString();

    // The shape nudged with the arrow key takes the line's end along.
    click(view().DocumentToScreen(rect().localToPage(QPointF(rect().width() / 4, rect().height() / 2))));
    ASSERT_TRUE(rect().state() & Block::kFocused);
    const QPointF endBefore = line.localToPage(end->position());
    const QPointF snapBefore = rect().localToPage(snap->position());
    clock.tick(SnapshotUndo::kGapMs);
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(&view(), Qt::Key_Right);
    const QPointF shift = rect().localToPage(snap->position()) - snapBefore;
    EXPECT_GT(shift.x(), 0);
    const QPointF endShift = line.localToPage(end->position()) - endBefore;
    EXPECT_NEAR(endShift.x(), shift.x(), 1e-6);
    EXPECT_NEAR(endShift.y(), shift.y(), 1e-6);

    // Stored with the drawing, the connection reads back.
    focus(QStringLiteral("Alpha"));
    BlockDocument stored;
    ASSERT_TRUE(stored.loadFromStream(node(QStringLiteral("Sketch"))->item.ContentStream));
    const BlockPoint *storedSnap = stored.root()->child(0)->findPoint(QStringLiteral("snappoint"));
    ASSERT_NE(storedSnap, nullptr);
    ASSERT_EQ(storedSnap->attachedPoints.size(), 1);
    EXPECT_EQ(storedSnap->attachedPoints[0]->owner(), stored.root()->child(1));
}

// A picture resized with the mouse by its corner grip gets its own size back from "Reset Image Size".
TEST_F(DrawingWindowTest, ResetImageSizeUndoesAResizeMadeWithTheMouse)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QStringLiteral("blue.png"))));
    prompts.files = { TFileChoice { path(QStringLiteral("blue.png")) } };
    choose("beaInsertImage");
    ASSERT_EQ(root().childCount(), 2);
    Block &image = *root().child(1);
    const QSizeF natural(image.width(), image.height());
    QCoreApplication::processEvents();

    QWidget &area = *view().viewport();
    const QPoint middle = view().DocumentToScreen(image.getBoundsRect().center());
    pressAt(area, middle);
    releaseAt(area, middle);
    ASSERT_TRUE(image.state() & Block::kFocused);
    clock.tick(SnapshotUndo::kGapMs);
    const QPoint corner = view().DocumentToScreen(image.getBoundsRect().bottomRight());
    pressAt(area, corner);
    for (int step = 1; step <= 10; ++step)
        dragTo(area, corner + QPoint(8 * step, 6 * step));
    releaseAt(area, corner + QPoint(80, 60));
    const QSizeF dragged(image.width(), image.height());
    EXPECT_GT(dragged.width(), natural.width() * 1.5);

    clock.tick(SnapshotUndo::kGapMs);
    choose("beaResetBlockImageSize");
    EXPECT_NEAR(root().child(1)->width(), natural.width(), 1e-6);
    EXPECT_NEAR(root().child(1)->height(), natural.height(), 1e-6);
    choose("qbaBEUndo");
    EXPECT_NEAR(root().child(1)->width(), dragged.width(), 1e-6) << "one undo step";
}

// Ctrl+B with the drawing holding the keys makes the focused shape's text bold and back, each a change of its
// own; the note is not touched.
TEST_F(DrawingWindowTest, CtrlBOnTheDrawingMakesTheFocusedShapesTextBold)
{
    openWithDrawing();
    showSketchWithRectFocused();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &view());
    TextBlock &text = *rect().innerTextBlock();
    ASSERT_EQ(text.style(), TextFontStyleRegular);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(text.style(), TextFontStyleBold);
    EXPECT_TRUE(window->IsModified());
    clock.tick(SnapshotUndo::kGapMs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(text.style(), TextFontStyleRegular);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rect().innerTextBlock()->style(), TextFontStyleBold) << "Ctrl+Z takes the second back";
}

// "Drawing Ruler Bar" of the View menu shows and hides the drawing view's rulers, which take a strip along the
// top and the left edge; its check mark follows.
TEST_F(DrawingWindowTest, DrawingRulerBarOfTheViewMenuShowsAndHidesTheRulers)
{
    openWithDrawing();
    focus(QStringLiteral("Sketch"));
    QCoreApplication::processEvents();
    QAction *entry = nullptr;
    for (QAction *item : window->frame().menu(QStringLiteral("&View"))->actions())
        if (item->text() == QLatin1String("Drawing Ruler Bar"))
            entry = item;
    ASSERT_NE(entry, nullptr);
    const auto toggle = [&] {
        window->updateActions();
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(*window, { QStringLiteral("&View"), QStringLiteral("Drawing Ruler Bar") }));
        window->updateActions();
        QCoreApplication::processEvents();
    };
    const bool shown = view().ShowRulers();
    const QPoint corner = view().DocumentToScreen(QPointF(0, 0));
    toggle();
    EXPECT_NE(view().ShowRulers(), shown);
    EXPECT_EQ(entry->isChecked(), view().ShowRulers());
    const QPoint moved = view().DocumentToScreen(QPointF(0, 0)) - corner;
    const int strip = shown ? -18 : 18;
    EXPECT_EQ(moved, QPoint(strip, strip)) << "the page makes room for the rulers";
    toggle();
    EXPECT_EQ(view().ShowRulers(), shown);
    EXPECT_EQ(entry->isChecked(), shown);
    EXPECT_EQ(view().DocumentToScreen(QPointF(0, 0)), corner);
    // With the rulers shown, their strip is painted apart from the page below it.
    if (!view().ShowRulers())
        toggle();
    const QImage page = view().viewport()->grab().toImage();
    EXPECT_NE(page.pixelColor(200, 5), page.pixelColor(200, 40));
}

// The file for looking at the window by hand: the drawing item "Sketch" and the note "Alpha" holding the same
// drawing; and the window's pictures with each shown.
TEST_F(DrawingWindowTest, PicturesOfTheDrawingViewAndOfADrawingInANote)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    BlockDocument rect;
    ASSERT_TRUE(rect.loadFromStream(drawingfixtures::rectDrawing()));
    file.items[1].content = PageObjectFixtures::noteWithDrawing(rect.writeDocumentStream());
    file.items[5].content = drawingfixtures::rectDrawing();
    const QString fileName = testOutputPath(QStringLiteral("drawing-window.qbx"));
    QFile::remove(fileName);
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(DataFileFixture::dataFile("4.0", file));
    out.close();
    openWindow(fileName);
    window->resize(1000, 700);
    showSketchWithRectFocused();
    QCoreApplication::processEvents();
    const QImage drawing = window->grab().toImage();
    EXPECT_TRUE(drawing.save(testOutputPath(QStringLiteral("drawing-view.png"))));
    focus(QStringLiteral("Alpha"));
    window->notePage()->rve()->placeControls();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("drawing-in-note.png"))));
    EXPECT_FALSE(window->IsModified());
}

// "Segment Edit Mode" of the Drawing menu offers a polygon's corners as grips: a corner dragged with the mouse moves
// alone and the others stay; Ctrl+Z puts it back, and in "Select and Move" the same kind of drag moves the whole
// polygon.
TEST_F(DrawingWindowTest, InSegmentEditModeAPolygonsCornerIsDraggedAlone)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    withoutSnapping();
    // A filled polygon whose third corner lies inside its box.
    const QPoint origin(60, view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80);
    const QPoint corners[] = { origin, origin + QPoint(160, 0), origin + QPoint(80, 60), origin + QPoint(0, 120) };
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaDrawPolygonClosed");
    for (int corner = 0; corner < 3; ++corner)
        clickAt(corners[corner]);
    clickAt(corners[3]);
    sendMouse(*view().viewport(), QEvent::MouseButtonDblClick, corners[3], Qt::LeftButton, Qt::LeftButton);
    releaseAt(*view().viewport(), corners[3]);
    ASSERT_EQ(root().childCount(), 2);
    auto *polygon = dynamic_cast<VertexShape *>(root().child(1));
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->vertices().size(), 4);
    const auto cornersOnScreen = [&] {
        QList<QPoint> shown;
        for (const QPointF &vertex : dynamic_cast<VertexShape &>(*root().child(1)).vertices())
            shown << view().DocumentToScreen(root().child(1)->localToPage(vertex));
        return shown;
    };
    const QList<QPoint> drawn = cornersOnScreen();

    choose("beaSegmentMode");
    EXPECT_EQ(view().BlockEditMode(), bemSegment);
    EXPECT_TRUE(command("beaSegmentMode").isChecked());
    EXPECT_FALSE(command("beaSelectMode").isChecked());
    ASSERT_TRUE(polygon->state() & Block::kFocused) << "the polygon just drawn";
    {
        // A corner's grip is a circle of grip size 8 round the corner: green inside its black ring.
        QCoreApplication::processEvents();
        const QImage page = view().viewport()->grab().toImage();
        const qreal ratio = page.devicePixelRatio();
        QRect green;
        for (int y = -10; y <= 10; ++y)
            for (int x = -10; x <= 10; ++x)
                if (page.pixelColor(((drawn[0] + QPoint(x, y)) * ratio)) == QColor(Qt::green))
                    green |= QRect(x, y, 1, 1);
        EXPECT_EQ(green, QRect(QPoint(-3, -3), QPoint(4, 4)));
    }
    clock.tick(SnapshotUndo::kGapMs);
    const QPoint to = drawn[2] + QPoint(40, 30);
    dragOnView(drawn[2], to);
    const QList<QPoint> edited = cornersOnScreen();
    ASSERT_EQ(edited.size(), 4);
    EXPECT_NEAR(edited[2].x(), to.x(), 2);
    EXPECT_NEAR(edited[2].y(), to.y(), 2);
    for (const int corner : { 0, 1, 3 }) {
        EXPECT_NEAR(edited[corner].x(), drawn[corner].x(), 1) << corner;
        EXPECT_NEAR(edited[corner].y(), drawn[corner].y(), 1) << corner;
    }
    EXPECT_TRUE(window->IsModified());
    ASSERT_EQ(QApplication::focusWidget(), &view()) << "the press gave the drawing the keys";
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(cornersOnScreen(), drawn) << "Ctrl+Z puts the corner back";

    // Selecting and moving: a drag from inside the polygon takes every corner along.
    choose("beaSelectMode");
    EXPECT_EQ(view().BlockEditMode(), bemResize);
    clickAt(origin + QPoint(40, 30));
    ASSERT_TRUE(root().child(1)->state() & Block::kFocused);
    clock.tick(SnapshotUndo::kGapMs);
    dragOnView(origin + QPoint(40, 30), origin + QPoint(90, 50));
    const QList<QPoint> moved = cornersOnScreen();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(moved[corner].x() - drawn[corner].x(), 50, 2) << corner;
        EXPECT_NEAR(moved[corner].y() - drawn[corner].y(), 20, 2) << corner;
    }
}

// The window's font controls format the text of the shape clicked: a font name and a size typed into the font
// boxes, italic from the tool bar's button, underline with Ctrl+U and a colour from the colour bar; each is a
// change of its own, which Ctrl+Z on the drawing takes back.
TEST_F(DrawingWindowTest, TheWindowsFontControlsFormatTheTextOfTheClickedShape)
{
    openWithDrawing();
    window->resize(1200, 900);
    QApplication::setActiveWindow(window.get());
    QToolBar *fontBar = window->frame().toolBar(QStringLiteral("tbFontFormat"));
    ASSERT_NE(fontBar, nullptr);
    fontBar->show();
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    clickRect();
    ASSERT_TRUE(rect().state() & Block::kFocused);
    window->updateActions();
    QCoreApplication::processEvents();
    TextBlock &text = *rect().innerTextBlock();
    TFontBoxes &boxes = window->fontBoxes();
    ASSERT_TRUE(boxes.lstFonts().isEnabled());
    QString name;
    for (int index = 0; index < boxes.lstFonts().count() && name.isEmpty(); ++index)
        if (boxes.lstFonts().itemText(index) != text.fontFamily())
            name = boxes.lstFonts().itemText(index);
    ASSERT_FALSE(name.isEmpty());
    // Clicked, typed over and confirmed with Return.
    const auto typeInto = [](QComboBox &box, const QString &typed) {
        QLineEdit *edit = box.lineEdit();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    clock.tick(SnapshotUndo::kGapMs);
    typeInto(boxes.lstFonts(), name);
    EXPECT_EQ(text.fontFamily(), name);
    EXPECT_EQ(QApplication::focusWidget(), &view()) << "the box hands the keys back to the drawing";
    clock.tick(SnapshotUndo::kGapMs);
    typeInto(boxes.cmbFontSize(), QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(text.fontSize(), 20);

    clock.tick(SnapshotUndo::kGapMs);
    window->updateActions();
    QWidget *italic = fontBar->widgetForAction(window->action(QStringLiteral("rvActionFontItalic1")));
    ASSERT_NE(italic, nullptr);
    ASSERT_TRUE(italic->isEnabled());
    QTest::mouseClick(italic, Qt::LeftButton);
    EXPECT_EQ(text.style(), TextFontStyleItalic);
    view().setFocus();
    clock.tick(SnapshotUndo::kGapMs);
    QTest::keyClick(&view(), Qt::Key_U, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(text.style(), TextFontStyleUnderline) << "a shape's underline stands alone";

    // A colour of the colour bar, clicked while the drawing has the keys.
    QWidget *strip = window->findChild<QWidget *>(QStringLiteral("pbColorsDraw"));
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    const QColor swatch = colorToQColor(TNamedColors().entries()[3].color);
    clock.tick(SnapshotUndo::kGapMs);
    pressAt(*strip, QPoint(14 * 3 + 6, strip->height() / 2));
    releaseAt(*strip, QPoint(14 * 3 + 6, strip->height() / 2));
    EXPECT_EQ(text.fill().style, FillSolid);
    EXPECT_EQ(text.fill().color, 0xFF000000u | (swatch.rgb() & 0xFFFFFF));
    EXPECT_TRUE(window->IsModified());

    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    TextBlock &undone = *rect().innerTextBlock();
    EXPECT_NE(undone.fill().color, 0xFF000000u | (swatch.rgb() & 0xFFFFFF)) << "Ctrl+Z takes the colour back";
    EXPECT_EQ(undone.style(), TextFontStyleUnderline);
    EXPECT_DOUBLE_EQ(undone.fontSize(), 20);
    EXPECT_EQ(undone.fontFamily(), name);
}

// The drawing's text and picture modes, which no command of the window chooses: with the mode set on the view,
// a drag of the mouse makes a text box where it was dragged; a picture drag, for which the window asks no picture,
// leaves nothing behind.
TEST_F(DrawingWindowTest, TextAndPictureInsertModesFollowTheMouse)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    withoutSnapping();
    const QPoint from(60, view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80);
    const QPoint to = from + QPoint(160, 60);

    view().SetBlockInsertMode(bimInsertText);
    clock.tick(SnapshotUndo::kGapMs);
    clickAt(from);
    EXPECT_EQ(root().childCount(), 1) << "a click makes no text box";
    dragOnView(from, to);
    ASSERT_EQ(root().childCount(), 2);
    Block &box = *root().child(1);
    EXPECT_NE(dynamic_cast<TextBlock *>(&box), nullptr) << box.className().toStdString();
    const QRect onScreen(view().DocumentToScreen(box.getBoundsRect().topLeft()),
        view().DocumentToScreen(box.getBoundsRect().bottomRight()));
    EXPECT_NEAR(onScreen.left(), from.x(), 2);
    EXPECT_NEAR(onScreen.top(), from.y(), 2);
    EXPECT_NEAR(onScreen.right(), to.x(), 2);
    EXPECT_NEAR(onScreen.bottom(), to.y(), 2);
    EXPECT_TRUE(box.state() & Block::kFocused);
    EXPECT_TRUE(window->IsModified());
    EXPECT_FALSE(box.name().isEmpty()) << "named as every new block";

    view().SetBlockInsertMode(bimInsertImage);
    clock.tick(SnapshotUndo::kGapMs);
    dragOnView(from + QPoint(0, 120), to + QPoint(0, 120));
    EXPECT_EQ(root().childCount(), 2) << "no picture, no block";
}

// A picture file dropped on the drawing becomes a picture centred where it was dropped, a drawing file adds its shapes,
// and two files at once add nothing; each is a step for Ctrl+Z.
TEST_F(DrawingWindowTest, PictureAndDrawingFilesDroppedOnTheDrawingAreAdded)
{
    openWithDrawing();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = path(QStringLiteral("blue.png"));
    ASSERT_TRUE(picture.save(png));
    const QString more = writeFile(QStringLiteral("more.qbd"), drawingfixtures::rectDrawing());
    const QPoint at(100, view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80);

    clock.tick(SnapshotUndo::kGapMs);
    ASSERT_TRUE(dropFiles(*view().viewport(), at, { png }));
    ASSERT_EQ(root().childCount(), 2);
    Block &image = *root().child(1);
    EXPECT_NE(dynamic_cast<ZarnMetaImage *>(&image), nullptr) << image.className().toStdString();
    const QPoint middle = view().DocumentToScreen(image.getBoundsRect().center());
    EXPECT_NEAR(middle.x(), at.x(), 2) << "centred where it was dropped";
    EXPECT_NEAR(middle.y(), at.y(), 2) << "centred where it was dropped";
    EXPECT_TRUE(window->IsModified());

    clock.tick(SnapshotUndo::kGapMs);
    ASSERT_TRUE(dropFiles(*view().viewport(), at + QPoint(200, 0), { more }));
    EXPECT_EQ(root().childCount(), 3);
    EXPECT_EQ(root().child(2)->getText(), QStringLiteral("Hi"));
    dropFiles(*view().viewport(), at, { png, png });
    EXPECT_EQ(root().childCount(), 3) << "two files at once";

    QCoreApplication::processEvents();
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(root().childCount(), 2) << "Ctrl+Z takes the drawing file's shapes away";
}

namespace {

// The scripted prompts, but with the window's own hyperlink dialog and item chooser, which the test answers as a
// user does.
class HyperlinkFormPrompts : public ScriptedPrompts
{
public:
    std::optional<TShapeHyperlinkResult> askShapeHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override
    {
        return m_dialogs.askShapeHyperlink(request, chooser);
    }

private:
    TWindowPrompts m_dialogs { nullptr };
};

class ShapeHyperlinkFormTest : public DrawingWindowTest
{
protected:
    HyperlinkFormPrompts dialogs;

    ~ShapeHyperlinkFormTest() override { window.reset(); }

    void openWithForm()
    {
        const QString fileName = writeWithDrawing();
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
    }
};

} // namespace

// "Edit Shape's Hyperlink..." of the Shape menu opens the dialog with the shape's link; an item chosen through
// the "Quillbox Item" type and taken with OK becomes the link, which a Ctrl+click on the shape follows; Escape changes
// nothing.
TEST_F(ShapeHyperlinkFormTest, AnItemChosenInTheDialogBecomesTheLinkThatACtrlClickFollows)
{
    openWithForm();
    window->resize(1200, 900);
    focus(QStringLiteral("Sketch"));
    view().setFocus();
    QCoreApplication::processEvents();
    clickRect();
    ASSERT_TRUE(rect().state() & Block::kFocused);
    const QString before = rect().hyperlink();
    QString shown;
    QString chosen;
    bool chooserShown = false;
    ModalAnswer<TShapeHyperlinkForm> answer([&](TShapeHyperlinkForm &form) {
        shown = form.txtTarget->currentText();
        ModalAnswer<TChooseNodeForm> chooser([&](TChooseNodeForm &items) {
            QTest::mouseClick(items.TntEdit1, Qt::LeftButton);
            QTest::keyClicks(items.TntEdit1, QStringLiteral("Alpha"));
            QTest::mouseClick(items.btnFind, Qt::LeftButton);
            EXPECT_TRUE(items.MMButton8->isEnabled());
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        });
        QAbstractButton *itemType = nullptr;
        for (QAbstractButton *type : form.rgType->findChildren<QAbstractButton *>())
            if (type->text() == QLatin1String("Quillbox Item"))
                itemType = type;
        ASSERT_NE(itemType, nullptr);
        QTest::mouseClick(itemType, Qt::LeftButton);
        chooserShown = chooser.shown();
        chosen = form.txtTarget->currentText();
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    clock.tick(SnapshotUndo::kGapMs);
    choose("qbaEditHyperlink");
    ASSERT_TRUE(answer.shown());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(shown, before);
    EXPECT_NE(chosen, before);
    EXPECT_EQ(rect().hyperlink(), chosen);
    EXPECT_TRUE(window->IsModified());

    QApplication::setActiveWindow(window.get());
    view().setFocus();
    ModalAnswer<TShapeHyperlinkForm> cancelled([](TShapeHyperlinkForm &form) {
        QLineEdit &typed = *form.txtTarget->lineEdit();
        QTest::mouseClick(&typed, Qt::LeftButton);
        typed.selectAll();
        QTest::keyClicks(&typed, QStringLiteral("https://example.com"));
        QTest::keyClick(&typed, Qt::Key_Escape);
        if (form.isVisible()) {
            ADD_FAILURE() << "Escape leaves the dialog open";
            form.reject();
        }
    });
    choose("qbaEditHyperlink");
    ASSERT_TRUE(cancelled.shown());
    EXPECT_EQ(rect().hyperlink(), chosen) << "Escape changes nothing";

    // Ctrl+click on the shape goes to the item chosen.
    view().setFocus();
    const QPoint inside
        = view().DocumentToScreen(rect().localToPage(QPointF(rect().width() * 0.1, rect().height() / 2)));
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(inside), view().viewport()->mapToGlobal(QPointF(inside)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(view().viewport(), &event);
    }
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));
}

} // namespace

namespace {

// The window asks through its own dialogs and message boxes, which the test works with the mouse and the keys.
class DrawingDialogsTest : public DrawingWindowTest
{
protected:
    ~DrawingDialogsTest() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    void openWithOwnDialogs()
    {
        const QString fileName = writeWithDrawing();
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
        focus(QStringLiteral("Sketch"));
        view().setFocus();
        QCoreApplication::processEvents();
    }

    // The next file dialog: its title and name filters noted, the name typed, then Open or Save clicked.
    static void answerFileDialog(const QString &fileName, QString *title = nullptr, QStringList *filters = nullptr)
    {
        WindowDriving::whenModal<QFileDialog>([=](QFileDialog &dialog) {
            if (title)
                *title = dialog.windowTitle();
            if (filters)
                *filters = dialog.nameFilters();
            WindowDriving::typeFileNameAndAccept(dialog, fileName);
        });
    }

    // "Customize Toolbars" of the View menu: the bar's row clicked, the categories gone through with the keys
    // until one lists the command, the command's row clicked, then "Add" and "OK". The command's button on the bar,
    // brought into sight through the bar's chevron when the row has no room for it; null when it is not there.
    QWidget *putOnToolBar(const QString &barCaption, const char *barName, QAction &command)
    {
        bool offered = false;
        WindowDriving::whenModal<TToolbarEditForm>([&](TToolbarEditForm &form) {
            const auto clickRow = [](QListWidget &list, const QString &caption) {
                const QList<QListWidgetItem *> found = list.findItems(caption, Qt::MatchExactly);
                if (found.size() != 1)
                    return false;
                list.scrollToItem(found.first());
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
                return list.currentItem() == found.first();
            };
            EXPECT_TRUE(clickRow(*form.lbToolbars, barCaption));
            form.cbCategories->setFocus();
            QTest::keyClick(form.cbCategories, Qt::Key_Home);
            const QString caption = QString(command.text()).remove(QLatin1Char('&'));
            for (int press = 0; press <= form.cbCategories->count() && !offered; ++press) {
                offered = clickRow(*form.lbCommands, caption) || clickRow(*form.lbCommands, command.text());
                if (!offered) {
                    form.cbCategories->setFocus();
                    QTest::keyClick(form.cbCategories, Qt::Key_Down);
                }
            }
            EXPECT_TRUE(offered) << "the customizer offers " << command.objectName().toStdString();
            QTest::mouseClick(form.btnAdd, Qt::LeftButton);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        EXPECT_TRUE(
            WindowDriving::chooseFromMenu(*window, { QStringLiteral("&View"), QStringLiteral("Customize Toolbars") }));
        window->updateActions();
        QCoreApplication::processEvents();
        QToolBar *bar = window->frame().toolBar(QString::fromLatin1(barName));
        return offered && bar ? shownButton(*bar, command) : nullptr;
    }
};

} // namespace

// Return on a focused shape opens the "Enter Text" form with the shape's text; what is typed there is the shape's
// text after OK, and Undo takes it back. Opened again from the Shape menu, Escape keeps the text.
TEST_F(DrawingDialogsTest, TheEnterTextFormTakesWhatIsTypedWithOkAndEscapeKeepsTheText)
{
    openWithOwnDialogs();
    clickRect();
    ASSERT_TRUE(rect().state() & Block::kFocused);
    QString title;
    QString shown;
    WindowDriving::whenModal<TMemoTextForm>([&](TMemoTextForm &form) {
        title = form.windowTitle();
        shown = form.ObjectText->toPlainText();
        QTest::mouseClick(form.ObjectText->viewport(), Qt::LeftButton);
        QTest::keyClick(form.ObjectText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.ObjectText, QStringLiteral("Hello"));
        QTest::keyClick(form.ObjectText, Qt::Key_Return);
        QTest::keyClicks(form.ObjectText, QStringLiteral("there"));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    clock.tick(SnapshotUndo::kGapMs);
    QTest::keyClick(&view(), Qt::Key_Return);
    // The window system gives the window back its activation once the form has closed.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(title, QStringLiteral("Enter Text"));
    EXPECT_EQ(shown, QStringLiteral("Hi"));
    EXPECT_EQ(rect().getText(), QStringLiteral("Hello\nthere")) << "Return in the form starts a new line";
    EXPECT_TRUE(window->IsModified());

    WindowDriving::whenModal<TMemoTextForm>([](TMemoTextForm &form) {
        QTest::keyClicks(form.ObjectText, QStringLiteral("lost"));
        QTest::keyClick(form.ObjectText, Qt::Key_Escape);
        if (form.isVisible()) {
            ADD_FAILURE() << "Escape leaves the form open";
            form.reject();
        }
    });
    choose("qbaEditShapeText");
    EXPECT_EQ(rect().getText(), QStringLiteral("Hello\nthere")) << "Escape changes nothing";

    QApplication::setActiveWindow(window.get());
    view().setFocus();
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rect().getText(), QStringLiteral("Hi"));
}

// Pictures and drawing files go in through the open dialog, the drawing out through the save dialog; a file that
// cannot be read is refused with a message and adds nothing.
TEST_F(DrawingDialogsTest, PicturesAndDrawingFilesGoInAndOutThroughTheFileDialogs)
{
    openWithOwnDialogs();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QStringLiteral("blue.png"))));
    writeFile(QStringLiteral("broken.png"), "not a picture");

    QString refusal;
    answerFileDialog(path(QStringLiteral("broken.png")));
    WindowDriving::answerBox(QStringLiteral("&OK"), &refusal);
    choose("beaInsertImage");
    EXPECT_FALSE(refusal.isEmpty()) << "the unreadable picture is refused with a message";
    EXPECT_EQ(root().childCount(), 1);

    answerFileDialog(path(QStringLiteral("blue.png")));
    choose("beaInsertImage");
    ASSERT_EQ(root().childCount(), 2);
    auto *image = dynamic_cast<ZarnMetaImage *>(root().child(1));
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->width(), view().PixelsToUnits(30), 1e-9);
    EXPECT_TRUE(window->IsModified());

    // Saved from the File menu: the save dialog's title and type, and the file holds the drawing.
    QString title;
    QStringList filters;
    const QString copy = path(QStringLiteral("copy.qbd"));
    answerFileDialog(copy, &title, &filters);
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Save Drawing As...") }));
    EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Save Drawing"));
    EXPECT_EQ(filters, QStringList { QStringLiteral("Quillbox Drawing files (*.qbd)") });
    BlockDocument saved;
    ASSERT_TRUE(saved.loadFromStream(readFile(copy)));
    EXPECT_EQ(saved.root()->childCount(), 2);

    // Inserted again: its two shapes join the drawing; a file of neither form adds nothing and says so.
    answerFileDialog(copy);
    choose("beaInsertShapeFromFile");
    EXPECT_EQ(root().childCount(), 4);
    answerFileDialog(writeFile(QStringLiteral("bad.qbd"), "neither form"));
    refusal.clear();
    WindowDriving::answerBox(QStringLiteral("&OK"), &refusal);
    choose("beaInsertShapeFromFile");
    EXPECT_EQ(refusal, QStringLiteral("Unable to load and insert this drawing file."));
    EXPECT_EQ(root().childCount(), 4);
}

// The outline view of the drawing sits in no menu: it is put on the "Drawing View Options" bar through "Customize
// Toolbars", and the bar's new button then switches it and shows whether it is on; without a drawing it is off.
TEST_F(DrawingDialogsTest, TheOutlineViewIsSwitchedByItsButtonPutOnAToolbarWithTheCustomizer)
{
    openWithOwnDialogs();
    QAction &outlines = command("beaShowAsOutlines");
    EXPECT_TRUE(WindowDriving::menuPathTo(*window, outlines).isEmpty()) << "in no menu";
    bool offered = false;
    WindowDriving::whenModal<TToolbarEditForm>([&](TToolbarEditForm &form) {
        const auto clickRow = [](QListWidget &list, const QString &caption) {
            const QList<QListWidgetItem *> found = list.findItems(caption, Qt::MatchExactly);
            if (found.size() != 1)
                return false;
            list.scrollToItem(found.first());
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
            return list.currentItem() == found.first();
        };
        EXPECT_TRUE(clickRow(*form.lbToolbars, QStringLiteral("Drawing View Options")));
        // The category chosen with the keys on the focused box.
        form.cbCategories->setFocus();
        QTest::keyClick(form.cbCategories, Qt::Key_Home);
        for (int press = 0;
             press < form.cbCategories->count() && form.cbCategories->currentText() != QLatin1String("drawing");
             ++press)
            QTest::keyClick(form.cbCategories, Qt::Key_Down);
        offered = clickRow(*form.lbCommands, QStringLiteral("beaShowAsOutlines"));
        EXPECT_TRUE(offered) << "the customizer offers the command";
        QTest::mouseClick(form.btnAdd, Qt::LeftButton);
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&View"), QStringLiteral("Customize Toolbars") }));
    ASSERT_TRUE(offered);
    window->updateActions();
    QCoreApplication::processEvents();
    QToolBar *options = window->frame().toolBar(QStringLiteral("tbDrawingOptions"));
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->widgetForAction(&outlines), nullptr) << "the button is on the bar";
    EXPECT_TRUE(options->isVisible()) << "the bar shows with the drawing";
    // The bar shares its row with others: the buttons it has no room for show once its chevron is clicked.
    QWidget *button = options->widgetForAction(&outlines);
    QCoreApplication::processEvents();
    if (!button->isVisible()) {
        auto *chevron = options->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(chevron, nullptr);
        ASSERT_TRUE(chevron->isVisible());
        QTest::mouseClick(chevron, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 2000));
    }

    EXPECT_FALSE(view().ShowAsOutlines());
    for (const bool on : { true, false }) {
        choose("beaShowAsOutlines");
        EXPECT_EQ(view().ShowAsOutlines(), on);
        EXPECT_EQ(command("beaShowAsOutlines").isChecked(), on);
    }
    EXPECT_FALSE(window->IsModified()) << "a way of looking, not a change";

    focus(QStringLiteral("Alpha"));
    EXPECT_FALSE(command("beaShowAsOutlines").isEnabled()) << "no drawing at hand";
}

// "Pan/Move View" of the drawing exists with its caption but sits in no menu or tool bar; put on a bar through
// "Customize Toolbars", its button does nothing to the drawing.
TEST_F(DrawingDialogsTest, PanMoveViewOfTheDrawingIsACommandInNoMenuThatDoesNothing)
{
    openWithOwnDialogs();
    QAction &pan = command("beaPanMode");
    EXPECT_EQ(pan.text(), QStringLiteral("Pan/Move View"));
    EXPECT_TRUE(WindowDriving::menuPathTo(*window, pan).isEmpty());
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        EXPECT_EQ(bar->widgetForAction(&pan), nullptr) << bar->objectName().toStdString();
    QWidget *button = putOnToolBar(QStringLiteral("Drawing View Options"), "tbDrawingOptions", pan);
    ASSERT_NE(button, nullptr);
    view().setFocus();
    clickRect();
    ASSERT_TRUE(rect().isFocused());
    const QByteArray before = view().SaveToStream();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(view().SaveToStream(), before);
    EXPECT_EQ(root().insertMode(), bimSelect);
    EXPECT_TRUE(rect().isFocused());
    EXPECT_FALSE(window->IsModified());
}

// On the Line tab of the Draw panel "Transparent Fill" and "Solid Fill" take away and give back the shape's
// outline. The tab shows no buttons for them: they are put on the shape tool bar through "Customize Toolbars".
// On the Area tab the same buttons act on the fill.
TEST_F(DrawingDialogsTest, TransparentAndSolidFromTheirButtonsActOnTheOutlineOnTheLineTabAndOnTheFillOnTheArea)
{
    openWithOwnDialogs();
    window->resize(1400, 900);
    QCoreApplication::processEvents();
    // The bar is built again after each customizing: its buttons are looked up afresh for each click.
    ASSERT_NE(putOnToolBar(QStringLiteral("Drawing Shape Tools"), "tbShape", command("beaFillNone")), nullptr);
    ASSERT_NE(putOnToolBar(QStringLiteral("Drawing Shape Tools"), "tbShape", command("beaFillColor")), nullptr);
    QToolBar &shapeBar = *window->frame().toolBar(QStringLiteral("tbShape"));
    TShapePropsPanel *panel = window->drawingArea().shapePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    QTabBar &tabs = *panel->findChild<QTabWidget *>(QStringLiteral("tabShapeProps"))->tabBar();
    const auto clickTab = [&](TShapeTab tab) {
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(tab)).center());
        QCoreApplication::processEvents();
    };
    view().setFocus();
    clickRect();
    ASSERT_TRUE(rect().isFocused());
    const FillStyleType fill = rect().fill().style;
    ASSERT_NE(fill, FillNone);

    const struct
    {
        TShapeTab tab;
        const char *command;
        bool outlineCleared;
        FillStyleType fill;
    } cases[] = {
        { TShapeTab::Line, "beaFillNone", true, fill },
        { TShapeTab::Line, "beaFillColor", false, fill },
        { TShapeTab::Area, "beaFillNone", false, FillNone },
        { TShapeTab::Area, "beaFillColor", false, FillSolid },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " on tab " + std::to_string(int(c.tab)));
        clickTab(c.tab);
        clock.tick(SnapshotUndo::kGapMs);
        auto *button = qobject_cast<QAbstractButton *>(shownButton(shapeBar, command(c.command)));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        window->updateActions();
        EXPECT_EQ(rect().stroke().clear, c.outlineCleared);
        EXPECT_EQ(rect().fill().style, c.fill);
        EXPECT_TRUE(command(c.command).isChecked()) << "the command shows what it chose";
    }
    EXPECT_TRUE(window->IsModified());
}

// The Area tab's "Open..." takes the picture named in the open dialog as the shape's image fill.
TEST_F(DrawingDialogsTest, TheImageFillsOpenButtonTakesThePictureNamedInTheOpenDialog)
{
    openWithOwnDialogs();
    TShapePropsPanel *panel = window->drawingArea().shapePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    view().setFocus();
    clickRect();
    ASSERT_TRUE(rect().isFocused());
    QTabBar &tabs = *panel->findChild<QTabWidget *>(QStringLiteral("tabShapeProps"))->tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(TShapeTab::Area)).center());
    window->updateActions();
    auto *image = qobject_cast<QToolButton *>(
        panel->findChild<QToolBar *>(QStringLiteral("SpTBXToolbarFill"))->widgetForAction(&command("beaFillImage")));
    ASSERT_NE(image, nullptr);
    QTest::mouseClick(image, Qt::LeftButton);
    window->updateActions();
    QCoreApplication::processEvents();
    ASSERT_EQ(rect().fill().style, FillTexture);
    auto *open = panel->findChild<QToolButton *>(QStringLiteral("SpTBXItem526"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    QImage blue(16, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path(QStringLiteral("blue.png"))));
    QString title;
    answerFileDialog(path(QStringLiteral("blue.png")), &title);
    clock.tick(SnapshotUndo::kGapMs);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(rect().fill().texture().size(), QSize(16, 8));
    EXPECT_EQ(rect().fill().texture().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_TRUE(window->IsModified());
}
