// The "Draw" panel: opacity to alpha, filling the panel from the focused block, applying its values as undo steps,
// the fill commands by tab, the shape text without a snapshot, the colour dialog keeping the opacity, and the
// panel opening by itself when a drawing is shown.
#include "core/controller/namedcolors.h"
#include "editor/drawing/drawingarea.h"
#include "editor/drawing/drawingpage.h"
#include "editor/drawing/shapepropspanel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/windowframe.h"
#include "editortesthelpers.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/clock/fakeclock.h"
#include "platform/graphics/color.h"
#include "support/drawingfixtures.h"
#include "support/testoutput.h"
#include "ui/dropevents.h"
#include "ui/mouseevents.h"
#include "ui/rgbpanel.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <set>
#include <string_view>

using namespace drawing;

namespace {

// Fixture that drives a whole editor window on a document whose "Sketch" item holds a small
// drawing. A test opens it with openSketch(), focuses the rectangle, works a control of the panel,
// and then reads the block from the document to see what was applied. updateActions() is the link
// back: it refreshes the commands and fills the panel from the focused block, so the helpers call
// it after whatever changes focus, tab or drawing.
class ShapePropsWindowTest : public EditorWindowTest
{
protected:
    // Time stands still unless a test moves it. The tests tick 2000 ahead of a change that has to
    // be an undo step of its own; without the tick, two changes made in a row could not be told
    // apart by a single undo.
    FakeClock clock;

    // Writes the document with the given drawing in place of Sketch's content, opens it and moves
    // to that item. The item is found by name, so its place in the document does not matter.
    void openSketch(bool autoShow = true, const QByteArray &drawing = drawingfixtures::rectDrawing())
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawing;
        openWindow(writeDataFile(QStringLiteral("shape.qbx"), file));
        // Set before the item is focused, because it is the showing of the drawing that reads this
        // setting and opens the panel or leaves it shut.
        window->settings().AutoShowDrawingProps = autoShow;
        // Qt gives the keyboard focus to widgets of the active window only, and many checks here
        // depend on where the keys go.
        window->activateWindow();
        focus(QStringLiteral("Sketch"));
    }
    TBlockEditor &view() const { return window->drawingPage()->BlockDraw(); }
    // Looked up on each call instead of being kept, so it names whichever block is first in the
    // document now, also after an undo. Blocks added by a test come after it.
    Block &rect() const { return *view().Document()->root()->child(0); }
    TShapePropsPanel &panel() const { return *window->drawingArea().shapePanel(); }
    // Finds a control by object name and type together: a child of the right name but another
    // class counts as not found. The name is put in the failure message, since many tests reach
    // their controls through a table.
    template <typename T> T &control(const char *name) const
    {
        T *found = panel().findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Focuses the rectangle without the mouse, so neither the window's size nor the rectangle's
    // place on the screen matters. The other blocks are deselected first, leaving the rectangle
    // the one the panel reads.
    void focusRect()
    {
        view().setFocus();
        BlockNotification deselect(bnDeselectOthers, &rect());
        rect().sendNotification(deselect);
        // The bit is added to the state, so the block's other flags stay as they were.
        rect().setState(rect().state() | Block::kFocused);
        // Without this the panel would still show what it held before the focus moved.
        window->updateActions();
    }
    // Switches the tab directly; the enumerator's value is the tab's index. The commands are
    // refreshed because what the fill commands act on, and whether they are enabled, depends on
    // the tab in front. clickTab() does the same with the mouse.
    void showTab(TShapeTab tab)
    {
        control<QTabWidget>("tabShapeProps").setCurrentIndex(int(tab));
        window->updateActions();
    }
    // Triggers a command as a menu would. The refresh comes first because the enabled state may be
    // stale, and a disabled action ignores trigger(), which would show up only later as a value
    // that did not change.
    void run(const char *name)
    {
        window->updateActions();
        QAction &action = window->actions().get(name);
        ASSERT_TRUE(action.isEnabled()) << name;
        action.trigger();
    }
    // Ctrl+Z on the drawing, which takes the keys back from the panel's fields.
    void undoWithKeys()
    {
        // A click or a dialog may have left the window inactive, and then focusWidget() below
        // would not be the drawing.
        QApplication::setActiveWindow(window.get());
        view().setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), &view());
        // Sent to whatever widget has the focus, not to the view by name, so the undo goes the way
        // a user's key press would. A spin box or text field still holding the focus would take
        // Ctrl+Z for itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // The undo changed the drawing, so the panel is filled again from the block that is
        // focused now.
        window->updateActions();
    }
    // A rectangle dragged with the mouse below the drawing's own, in a large window; it is focused when drawn.
    Block &drawRectangle()
    {
        // The drag starts 80 pixels below the existing rectangle and goes 160 further down, and
        // this has to fit in the visible part of the drawing.
        window->resize(1200, 900);
        view().setFocus();
        QCoreApplication::processEvents();
        QWidget &area = *view().viewport();
        const QPoint from(120, view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80);
        const QPoint to = from + QPoint(240, 160);
        EXPECT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("beaDrawRectangle")));
        // Choosing the command may move the focus, so the view takes it back before the drag
        // begins.
        view().setFocus();
        pressAt(area, from);
        // Eight moves of (30, 20) pixels: step 1 ends at from + (30, 20), step 8 at from + (240,
        // 160), which is the point of release. The drawing sees a drag with stages between, not a
        // jump.
        for (int step = 1; step <= 8; ++step)
            dragTo(area, from + (to - from) * step / 8);
        releaseAt(area, to);
        // Holds for a drawing that had a single block. The new shape is appended, so it is the
        // last child.
        EXPECT_EQ(view().Document()->root()->childCount(), 2);
        Block &shape = *view().Document()->root()->child(view().Document()->root()->childCount() - 1);
        EXPECT_TRUE(shape.state() & Block::kFocused) << "a new shape is the focused one";
        window->updateActions();
        QCoreApplication::processEvents();
        return shape;
    }
    // The block's bounds in the viewport's coordinates, the ones used for mouse events and for the
    // pixels of shown(). A QRect made from two corners includes both, so it is one pixel wider and
    // higher than their difference.
    QRect onScreen(const Block &shape) const
    {
        return QRect(view().DocumentToScreen(shape.getBoundsRect().topLeft()),
            view().DocumentToScreen(shape.getBoundsRect().bottomRight()));
    }
    QImage shown() const
    {
        // Lets waiting layout and update events run, so that the picture holds the last change.
        QCoreApplication::processEvents();
        return view().viewport()->grab().toImage();
    }
    // Clicks the middle of the tab, so the switch takes the same path as a user's, including any
    // change of focus the click brings.
    void clickTab(TShapeTab tab)
    {
        QTabBar &tabs = *control<QTabWidget>("tabShapeProps").tabBar();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(tab)).center());
        window->updateActions();
        QCoreApplication::processEvents();
    }
    // A button of the Area tab's tool bar clicked, as a change of its own.
    void clickTool(const char *name)
    {
        // Looks up the button that stands for the command on this one tool bar; a command that is
        // not on it gives null. Callers bring the Area tab to the front first, because elsewhere
        // these commands act on the outline.
        auto *button = qobject_cast<QToolButton *>(
            control<QToolBar>("SpTBXToolbarFill").widgetForAction(&window->actions().get(name)));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        // Ticks here, so callers need no tick of their own before a click.
        clock.tick(2000);
        QTest::mouseClick(button, Qt::LeftButton);
        window->updateActions();
    }
    // A panel the dock layer does not know under this name counts as not shown.
    bool panelShown() const
    {
        const TDockPanel *dock = window->docks().panel(QStringLiteral("dpShapeProps"));
        return dock && window->docks().isPanelShown(*dock);
    }
};

} // namespace

TEST(ShapeOpacity, PercentagesBecomeAlphaWithTheFractionDropped)
{
    // Alpha is the percentage of 255 cut to a whole number: 50 % is 127.5 and gives 127, 1 % is
    // 2.55 and gives 2. Values outside 0 to 100 are clamped, so 150 gives 255 and -5 gives 0.
    const std::pair<double, std::uint32_t> cases[]
        = { { 50, 127 }, { 1, 2 }, { 100, 255 }, { 0, 0 }, { 150, 255 }, { -5, 0 } };
    for (const auto &[percent, alpha] : cases)
        EXPECT_EQ(TShapeProperties::AlphaOfPercent(percent), alpha) << percent;
    // The way back is not exact, because the fraction was dropped: alpha 127 is 127 * 100 / 255,
    // about 49.8 %.
    EXPECT_NEAR(TShapeProperties::PercentOfAlpha(0x7F000000), 49.8, 0.05);
    // Only the top byte is replaced, here FF by 7F; the colour's own 123456 stays.
    EXPECT_EQ(TShapeProperties::WithOpacity(0xFF123456, 50), 0x7F123456u);
}

TEST_F(ShapePropsWindowTest, ThePanelShowsTheFocusedBlockAndIsDisabledWithoutOne)
{
    openSketch();
    window->updateActions();
    // With no block focused the field reads 0 and is disabled, so it cannot be mistaken for the
    // width of some block.
    EXPECT_EQ(control<QDoubleSpinBox>("speShapeLineWidth").value(), 0);
    EXPECT_FALSE(control<QDoubleSpinBox>("speShapeLineWidth").isEnabled());
    EXPECT_FALSE(window->actions().get("beaFillNone").isEnabled());

    // Written straight to the block before it is focused; focusRect() then refreshes the panel,
    // which has to pick these values up.
    rect().stroke().width = 0.5;
    rect().fill().color = 0x7F00FF00;
    focusRect();
    EXPECT_TRUE(control<QDoubleSpinBox>("speShapeLineWidth").isEnabled());
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("speShapeLineWidth").value(), 0.5);
    // Alpha 7F is 127, or 49.8 %, and the slider holds whole numbers, so it shows 49 although 50 %
    // is what gives this alpha.
    EXPECT_EQ(control<QSlider>("tbShapeFillColorAlpha").value(), 49);
    EXPECT_TRUE(window->actions().get("beaFillColor").isChecked());
    EXPECT_FALSE(control<QToolButton>("SpTBXItem526").isEnabled()) << "Open... is for image fills";
}

TEST_F(ShapePropsWindowTest, OpacityAndWidthAreAppliedAsUndoSteps)
{
    openSketch();
    focusRect();
    const std::uint32_t before = rect().fill().color;
    // Setting the slider acts like moving it: the value goes to the block at once, and the spin
    // box beside it follows.
    control<QSlider>("tbShapeFillColorAlpha").setValue(50);
    EXPECT_EQ(rect().fill().color >> 24, 127u);
    // The top byte is the opacity; the lower three are the colour, which a change of opacity must
    // leave alone.
    EXPECT_EQ(rect().fill().color & 0xFFFFFF, before & 0xFFFFFF);
    EXPECT_EQ(control<QDoubleSpinBox>("speShapeFillColorAlpha").value(), 50);
    EXPECT_TRUE(window->IsModified());
    control<QDoubleSpinBox>("speShapeLineColorAlpha").setValue(1);
    EXPECT_EQ(rect().stroke().color >> 24, 2u);

    // Separates the width from the two opacity changes, so the undo below has the width as its
    // last step.
    clock.tick(2000);
    control<QDoubleSpinBox>("speShapeLineWidth").setValue(3);
    EXPECT_DOUBLE_EQ(rect().stroke().width, 3);
    undoWithKeys();
    // Compared with the width just set, not with a fixed number, so the check does not depend on
    // what width the fixture's drawing starts with.
    EXPECT_NE(view().Document()->root()->child(0)->stroke().width, 3);
}

TEST_F(ShapePropsWindowTest, TransparentAndSolidActOnTheOutlineOutsideTheAreaTab)
{
    openSketch();
    focusRect();
    // On a tab other than Area the commands work on the outline. An outline is either clear or
    // drawn here, so the gradient command has nothing to act on and is disabled.
    showTab(TShapeTab::Text);
    EXPECT_FALSE(window->actions().get("beaFillGradientLinear").isEnabled());
    run("beaFillNone");
    EXPECT_TRUE(rect().stroke().clear);
    // The fill must not have changed: on the Text tab the same command reaches only the stroke's
    // clear flag.
    EXPECT_EQ(rect().fill().style, FillSolid);
    showTab(TShapeTab::Line);
    // The check marks follow the same rule, showing the outline's state here and not the fill's.
    EXPECT_TRUE(window->actions().get("beaFillNone").isChecked());
    run("beaFillColor");
    EXPECT_FALSE(rect().stroke().clear);

    // From here the same commands change the fill, because the Area tab is in front.
    clickTab(TShapeTab::Area);
    clickTool("beaFillNone");
    EXPECT_EQ(rect().fill().style, FillNone);
    clickTool("beaFillGradientDiamond");
    EXPECT_EQ(rect().fill().style, FillPathGradientRect);
    window->updateActions();
    // Asks whether the row would show within the panel, whether or not the panel itself is on the
    // screen at the moment.
    EXPECT_TRUE(control<QDoubleSpinBox>("speShapeFillGradAngle").isVisibleTo(&panel()));
}

TEST_F(ShapePropsWindowTest, TheShapeTextChangesWithoutASnapshotAndTheNextSnapshotKeepsIt)
{
    openSketch();
    focusRect();
    // Kept from before the typing, so the check compares instead of assuming that the undo list is
    // empty.
    const bool couldUndo = view().CanUndo();
    showTab(TShapeTab::Text);
    control<QPlainTextEdit>("MemoShapeText").setPlainText(QStringLiteral("Typed"));
    EXPECT_EQ(rect().getText(), QLatin1String("Typed"));
    // Typing makes no undo step but does mark the document as modified, so the two are checked
    // apart.
    EXPECT_EQ(view().CanUndo(), couldUndo);
    EXPECT_TRUE(window->IsModified());

    // The fill change that follows takes a snapshot which already includes the typed text. Undoing
    // it brings back the fill, and "Typed" has to survive, or a user would lose text by undoing
    // something else.
    clock.tick(2000);
    clickTab(TShapeTab::Area);
    clickTool("beaFillNone");
    clock.tick(2000);
    undoWithKeys();
    EXPECT_EQ(view().Document()->root()->child(0)->getText(), QLatin1String("Typed"));
}

TEST_F(ShapePropsWindowTest, EachColourPaletteAppliesItsColourWithThePanelsOpacity)
{
    openSketch();
    // The text colour row works on the rectangle's inner text block, and the assertion below makes
    // sure there is one before the table reads its colour.
    rect().setText(QStringLiteral("Label"));
    focusRect();
    clickTab(TShapeTab::Area);
    // The second fill colour belongs to a gradient, so its row is worked with a gradient fill in
    // place.
    clickTool("beaFillGradientLinear");
    window->updateActions();
    ASSERT_NE(rect().innerTextBlock(), nullptr);
    // One row per colour button: the button, the palette in its drop-down, the slider giving the
    // opacity, and a function that reads the colour the row has to change.
    const struct
    {
        const char *button;
        const char *palette;
        const char *opacity;
        std::function<std::uint32_t(Block &)> color;
    } cases[] = {
        { "SpTBXSubmenuItem79", "TBXColorPalette9", "tbShapeLineColorAlpha",
            [](Block &shape) { return shape.stroke().color; } },
        { "SpTBXSubmenuItem84", "TBXColorPalette10", "tbShapeFillColorAlpha",
            [](Block &shape) { return shape.fill().color; } },
        { "SpTBXSubmenuItem86", "TBXColorPalette11", "tbShapeFillColorAlpha2",
            [](Block &shape) { return shape.fill().gradientColor; } },
        { "SpTBXSubmenuItem76", "TBXColorPalette1", "tbShapeTextColorAlpha",
            [](Block &shape) { return shape.innerTextBlock()->fill().color; } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.palette);
        // The names are compared as string_view because == on two char pointers would compare
        // addresses and not the text.
        clickTab(c.button == std::string_view("SpTBXSubmenuItem79")  ? TShapeTab::Line
                : c.button == std::string_view("SpTBXSubmenuItem76") ? TShapeTab::Text
                                                                     : TShapeTab::Area);
        // 50 % gives alpha 7F, the top byte of both expected colours below: a palette cell
        // supplies the colour only, and the opacity comes from the panel.
        control<QSlider>(c.opacity).setValue(50);
        auto &button = control<QToolButton>(c.button);
        QMenu *menu = button.menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("Other Color"));
        // The cell clicked with the mouse in the drop-down opened by a press on the button's arrow.
        for (const auto &[cell, colour] : { std::pair { 13, 0x7F0000FFu }, std::pair { 0, 0x7F000000u } }) {
            bool clicked = false;
            // Set up before the click, since an open drop-down runs its own event loop and the
            // click does not return until it has closed. The cell number is captured by name and
            // value because a structured binding cannot be captured directly in older C++.
            WindowDriving::whenPopup([&, cell = cell](QMenu &shown) {
                auto *palette = shown.findChild<QWidget *>(QString::fromLatin1(c.palette));
                const QList<QToolButton *> cells
                    = palette ? palette->findChildren<QToolButton *>() : QList<QToolButton *>();
                // The popup is closed before giving up; left open, it would keep the click below
                // from returning.
                if (cells.size() != 40) {
                    ADD_FAILURE() << "the drop-down lacks its 40 cells";
                    shown.close();
                    return;
                }
                QTest::mouseClick(cells[cell], Qt::LeftButton);
                clicked = true;
                if (shown.isVisible())
                    shown.close();
            });
            clock.tick(2000);
            // Four pixels from the right edge lies on the drop-down arrow; a click on the button's
            // face would do something else.
            QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 4, button.height() / 2));
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
            // Tells a palette that never opened from one that applied the wrong colour.
            EXPECT_TRUE(clicked);
            EXPECT_EQ(c.color(rect()), colour) << "cell " << cell;
        }
    }
}

TEST_F(ShapePropsWindowTest, TheFillStyleMenuAppliesItsStyleByTagAndChecksTheBlocksOne)
{
    openSketch();
    QMenu &menu = panel().fillStyleMenu();
    ASSERT_EQ(menu.actions().size(), 6);
    window->updateActions();
    // The button is disabled until a block is focused, so this has to be checked before
    // focusRect().
    EXPECT_FALSE(control<QToolButton>("SpTBXSubmenuItemFillStyle").isEnabled()) << "no block focused";
    focusRect();
    const struct
    {
        int tag;
        const char *caption;
        FillStyleType style;
    } cases[] = {
        { 0, "Transparent", FillNone },
        { 1, "Solid Color", FillSolid },
        { 2, "Linear Gradient", FillLinearGradient },
        { 3, "Elliptical Gradient", FillPathGradient },
        { 4, "Image", FillTexture },
        { 5, "Rectangular Gradient", FillPathGradientRect },
    };
    for (const auto &c : cases) {
        // The tag is also the item's position in the menu, so a reordered menu fails on the
        // caption in the next check.
        QAction *item = menu.actions().at(c.tag);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        clock.tick(2000);
        item->trigger();
        EXPECT_EQ(rect().fill().style, c.style) << c.caption;
        window->updateActions();
        // Exactly the item just triggered has the mark; the marks are read after the refresh,
        // which takes them from the block's style.
        for (QAction *other : menu.actions())
            EXPECT_EQ(other->isChecked(), other == item) << c.caption << " / " << other->text().toStdString();
    }
    // The last two styles were the image (tag 4) and the rectangular gradient (tag 5), so one undo
    // has to land on the image fill.
    undoWithKeys();
    EXPECT_EQ(view().Document()->root()->child(0)->fill().style, FillTexture) << "each style one undo step";
}

TEST_F(ShapePropsWindowTest, ShowingADrawingOpensThePanelWhenTheSettingIsOn)
{
    openSketch(false);
    // The off case runs first, while nothing has opened the panel yet; the other way round the
    // panel could still be there from the pass before.
    for (const bool autoShow : { false, true }) {
        SCOPED_TRACE(autoShow);
        window->settings().AutoShowDrawingProps = autoShow;
        // Leaving for another item and coming back makes the drawing be shown anew, which is the
        // moment the setting is looked at.
        clickItemRow(QStringLiteral("Alpha"));
        clickItemRow(QStringLiteral("Sketch"));
        EXPECT_EQ(panelShown(), autoShow);
        // The panel may open by itself, but it must not take the keyboard from a user who is
        // walking through the outline.
        EXPECT_EQ(QApplication::focusWidget(), window->vst()) << "the keys stay in the outline";
    }
}

TEST_F(ShapePropsWindowTest, DrawPropertiesOfTheViewMenuShowsThePanelAndItsCloseButtonHidesIt)
{
    openSketch(false);
    EXPECT_FALSE(panelShown());
    // The entry is kept so that its check mark can be compared after showing and after hiding;
    // choosing it goes through the menu itself below.
    QAction *entry = nullptr;
    for (QAction *item : window->frame().menu(QStringLiteral("&View"))->actions())
        if (item->text() == QLatin1String("Draw Properties"))
            entry = item;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&View"), QStringLiteral("Draw Properties") }));
    EXPECT_TRUE(panelShown());
    // The mark is refreshed with the commands, not at the moment the panel opens or closes, so the
    // test refreshes before each look at it.
    window->updateActions();
    EXPECT_TRUE(entry->isChecked());
    QTest::mouseClick(&control<QToolButton>("spbShapePropsClose"), Qt::LeftButton);
    EXPECT_FALSE(panelShown());
    window->updateActions();
    EXPECT_FALSE(entry->isChecked());
}

// Each picker shows the hue spectrum in a thin sunken frame; a click takes the pure hue at the middle row.
TEST_F(ShapePropsWindowTest, TheColourPickersAreSpectraAndAClickTakesTheHueUnderTheMouse)
{
    openSketch();
    focusRect();
    // The second colour's picker shows only with a gradient fill. The style is set directly, and
    // showTab() refreshes the panel before the pickers are looked up.
    rect().fill().style = FillLinearGradient;
    struct Case
    {
        TShapeTab tab;
        const char *panel;
        // Reads the colour when called, after the click, so the table can be built before any
        // colour has changed.
        std::function<std::uint32_t()> colour;
    };
    const Case cases[] = {
        { TShapeTab::Line, "RGBPanelLineColor", [this] { return rect().stroke().color; } },
        { TShapeTab::Area, "RGBPanelFillColor", [this] { return rect().fill().color; } },
        { TShapeTab::Area, "RGBPanelFillColor2", [this] { return rect().fill().gradientColor; } },
        { TShapeTab::Text, "RGBPanelTextColor", [this] { return rect().innerTextBlock()->fill().color; } },
    };
    for (const Case &c : cases) {
        showTab(c.tab);
        QCoreApplication::processEvents();
        auto &picker = control<TRGBPanel>(c.panel);
        EXPECT_EQ(picker.BevelSize(), 1) << c.panel;
        EXPECT_EQ(picker.BevelContrast(), -50) << c.panel;
        ASSERT_TRUE(picker.isVisible()) << c.panel;
        clock.tick(2000);
        // A third of the way along the middle row is green.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() / 3, picker.height() / 2));
        const QColor picked = QColor::fromRgba(c.colour());
        // The hue runs from 0 to 360 degrees across the width, so a third is 120 degrees, which is
        // green. The bounds leave room for the rounding of width / 3 and for the bevel.
        EXPECT_TRUE(picked.green() > 200 && picked.red() < 80 && picked.blue() < 80)
            << c.panel << " " << qPrintable(picked.name());
        EXPECT_EQ(picked.alpha(), 255) << c.panel;
    }
}

// A left click on a swatch colours the focused shape's text, a right click fills the shape; each is an undo step.
TEST_F(ShapePropsWindowTest, TheColourBarColoursTheFocusedShapesTextAndFill)
{
    openSketch();
    focusRect();
    TextBlock &text = *rect().innerTextBlock();
    // Starts with no fill on the text, so that the left click has to switch the style to solid as
    // well as set the colour.
    text.fill().style = FillNone;
    const std::uint32_t fillBefore = rect().fill().color;
    QWidget *strip = window->findChild<QWidget *>(QStringLiteral("pbColorsDraw"));
    ASSERT_NE(strip, nullptr);
    // The expected colour comes from the same list of named colours as the strip, not from fixed
    // numbers; rgb() makes it fully opaque.
    const auto swatch
        = [&](int index) { return std::uint32_t(colorToQColor(TNamedColors().entries()[size_t(index)].color).rgb()); };
    // Swatches are 14 pixels wide, so x = 14 * 3 + 6 = 48 falls in the one with index 3, which
    // covers 42 to 55. The right click below uses 14 * 4 + 6 = 62, in index 4.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(14 * 3 + 6, strip->height() / 2));
    EXPECT_EQ(text.fill().style, FillSolid);
    EXPECT_EQ(text.fill().color, swatch(3));
    EXPECT_EQ(rect().fill().color, fillBefore);
    EXPECT_TRUE(window->IsModified());
    clock.tick(2000);
    QTest::mouseClick(strip, Qt::RightButton, {}, QPoint(14 * 4 + 6, strip->height() / 2));
    EXPECT_EQ(rect().fill().color, swatch(4));
    // The right click must leave the text colour of the first click as it was.
    EXPECT_EQ(text.fill().color, swatch(3));
    // Each click was a step of its own: "Undo Drawing" takes the fill back, then the text colour.
    undoWithKeys();
    EXPECT_EQ(view().Document()->root()->child(0)->fill().color, fillBefore);
    // The second undo goes back to before the first click, where the text had no fill. The block
    // is read from the document again, not through the reference taken before the undo.
    undoWithKeys();
    EXPECT_EQ(view().Document()->root()->child(0)->innerTextBlock()->fill().style, FillNone);
}

TEST_F(ShapePropsWindowTest, TheEndCapChosenOnThePanelIsDrawnAtTheLinesEndOnly)
{
    openSketch();
    auto *line = new Line;
    view().Document()->root()->addChild(line);
    line->setBlockBounds(false, 5, 20, 25, 1, 0); // from (5, 20) to (30, 20)
    // Thick enough for a cap to change pixels that can be counted.
    line->stroke().width = 2;
    // Drawn without its grips, which would cover its ends.
    const auto render = [&] {
        // The complement is an int after promotion, hence the cast back to the state's own type.
        line->setState(uint16_t(line->state() & ~Block::kFocused));
        view().RenderBackBuffer();
        const QImage shown = view().backBuffer().copy();
        // Puts the focus flag back even if the line did not have it before, as in the first call.
        // The panel takes no notice until the commands are refreshed.
        line->setState(line->state() | Block::kFocused);
        return shown;
    };
    // The reference picture, taken while both ends still have the flat cap; the later pictures are
    // compared with it.
    const QImage flat = render();
    view().setFocus();
    BlockNotification deselect(bnDeselectOthers, line);
    line->sendNotification(deselect);
    line->setState(line->state() | Block::kFocused);
    window->updateActions();

    // Keys on the palette choose its rows: three steps down is the triangle.
    auto &endCaps = control<QComboBox>("TBXToolPalette6");
    endCaps.setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(&endCaps, Qt::Key_Down);
    EXPECT_EQ(line->stroke().capEnd, StrokeStyle::CapTriangle);
    // The start's cap is a value of its own and must not follow the end's.
    EXPECT_EQ(line->stroke().cap, StrokeStyle::CapFlat);
    EXPECT_TRUE(window->IsModified());
    const QImage capped = render();
    const QPoint start = view().DocumentToScreen(QPointF(5, 20));
    const QPoint end = view().DocumentToScreen(QPointF(30, 20));
    // Counts the pixels that differ between the flat and the capped picture within an area; each
    // comparison adds 0 or 1. The area is first checked to lie inside the picture, since reading a
    // pixel outside it is not valid.
    const auto changedPixels = [&](const QRect &area) {
        EXPECT_TRUE(flat.rect().contains(area));
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += capped.pixel(x, y) != flat.pixel(x, y);
        return changed;
    };
    // The strip covers x from 6 to 2 pixels before the start and 12 pixels to either side of the
    // line, so it holds only what sticks out past the start.
    EXPECT_EQ(changedPixels(QRect(start - QPoint(6, 12), QSize(5, 24))), 0) << "the start keeps its flat cap";
    // The strip begins one pixel past the end and is 8 wide, clear of the line itself.
    EXPECT_GT(changedPixels(QRect(end + QPoint(1, -12), QSize(8, 24))), 0) << "the triangle reaches past the end";

    // The start palette's second row is the round cap, for the start alone.
    auto &startCaps = control<QComboBox>("TBXToolPalette5");
    startCaps.setFocus();
    clock.tick(2000);
    for (int step = 0; step < 2; ++step)
        QTest::keyClick(&startCaps, Qt::Key_Down);
    EXPECT_EQ(line->stroke().cap, StrokeStyle::CapRound);
    EXPECT_EQ(line->stroke().capEnd, StrokeStyle::CapTriangle);
    const QImage rounded = render();
    // The same strip before the start as above, counted by hand because changedPixels() compares
    // the earlier picture.
    int changedAtStart = 0;
    for (int y = start.y() - 12; y < start.y() + 12; ++y)
        for (int x = start.x() - 6; x < start.x() - 1; ++x)
            changedAtStart += rounded.pixel(x, y) != flat.pixel(x, y);
    EXPECT_GT(changedAtStart, 0) << "the round cap reaches before the start";
}

// A rectangle drawn with the mouse and changed through the panel as a user does: tabs and buttons clicked, the
// width typed, styles chosen with the keys, the colour picked and the opacity slid; the drawing shows each change.
TEST_F(ShapePropsWindowTest, AShapeChangedThroughThePanelsControlsIsDrawnAsChosen)
{
    openSketch();
    // This reference is used until the undo near the end; after that the shape is looked up again.
    Block &shape = drawRectangle();
    const QRect drawn = onScreen(shape);
    // Off both centre lines and away from the edges, so neither the text nor the outline lies on
    // it. For a shape of 240 by 160 it is 60 pixels in and 60 down.
    const QPoint inside(drawn.left() + drawn.width() / 4, drawn.top() + drawn.height() * 3 / 8);
    // qGray weighs the channels 11, 16 and 5 out of 32, so pure green comes to 127. A green fill
    // therefore does not count as dark, and only the outline does.
    const auto dark = [](QColor c) { return qGray(c.rgb()) < 100; };
    const auto green = [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; };
    // The dark pixels across the left edge, and the light ones along the middle of the top edge.
    const auto edgeWidth = [&](const QImage &page) {
        int count = 0;
        // Looks at 25 pixels, 12 to either side of the edge, which leaves room for the line to
        // grow to both sides.
        for (int x = drawn.left() - 12; x <= drawn.left() + 12; ++x)
            count += dark(page.pixelColor(x, drawn.center().y()));
        return count;
    };
    const auto gapsAlongTop = [&](const QImage &page) {
        int count = 0;
        // Only the middle half of the edge is searched, so the corners do not count as gaps.
        for (int x = drawn.left() + drawn.width() / 4; x < drawn.right() - drawn.width() / 4; ++x)
            count += !dark(page.pixelColor(x, drawn.top()));
        return count;
    };

    // Area: the first colour from its spectrum, then transparent and solid again, then the opacity slid to nothing.
    clickTab(TShapeTab::Area);
    auto &spectrum = control<TRGBPanel>("RGBPanelFillColor");
    ASSERT_TRUE(spectrum.isVisible());
    clock.tick(2000);
    QTest::mouseClick(&spectrum, Qt::LeftButton, {}, QPoint(spectrum.width() / 3, spectrum.height() / 2));
    EXPECT_TRUE(green(shown().pixelColor(inside))) << "the fill picked";
    clickTool("beaFillNone");
    EXPECT_EQ(shape.fill().style, FillNone);
    EXPECT_FALSE(green(shown().pixelColor(inside))) << "no fill";
    clickTool("beaFillColor");
    EXPECT_EQ(shape.fill().style, FillSolid);
    // The colour picked earlier has to come back: switching to transparent changes the style and
    // keeps the colour.
    EXPECT_TRUE(green(shown().pixelColor(inside)));
    auto &opacity = control<QSlider>("tbShapeFillColorAlpha");
    opacity.setFocus();
    clock.tick(2000);
    // Home moves the slider to 0. The fill is still solid then, but with alpha 0 nothing of it
    // shows, which is another state than having no fill.
    QTest::keyClick(&opacity, Qt::Key_Home);
    EXPECT_EQ(shape.fill().color >> 24, 0u);
    EXPECT_EQ(control<QDoubleSpinBox>("speShapeFillColorAlpha").value(), 0);
    EXPECT_FALSE(green(shown().pixelColor(inside))) << "a fill of no opacity";
    QTest::keyClick(&opacity, Qt::Key_End);
    EXPECT_EQ(shape.fill().color >> 24, 255u);

    // Line: a width typed in, then a dashed line chosen with the keys.
    clickTab(TShapeTab::Line);
    // Measured before the width changes, so the check below is about growth and does not rest on
    // the first width.
    const int thin = edgeWidth(shown());
    auto &width = control<QDoubleSpinBox>("speShapeLineWidth");
    width.setFocus();
    // With the old text selected the typed digit replaces it; otherwise the 2 would be added to
    // what is there.
    width.selectAll();
    clock.tick(2000);
    QTest::keyClicks(&width, QStringLiteral("2"));
    QTest::keyClick(&width, Qt::Key_Return);
    window->updateActions();
    EXPECT_DOUBLE_EQ(shape.stroke().width, 2);
    const QImage wide = shown();
    EXPECT_GE(edgeWidth(wide), thin + 4) << "2 mm is several pixels";
    // Guards the check for dashes below: if gaps were counted on a solid line, finding some later
    // would prove nothing.
    EXPECT_EQ(gapsAlongTop(wide), 0) << "a solid line";
    auto &styles = control<QComboBox>("TBXToolPalette4");
    styles.setFocus();
    clock.tick(2000);
    QTest::keyClick(&styles, Qt::Key_Down);
    EXPECT_EQ(shape.stroke().pattern, LinePaternDash);
    EXPECT_GT(gapsAlongTop(shown()), 10) << "a dashed line";

    // Text: typed into the box.
    clickTab(TShapeTab::Text);
    auto &memo = control<QPlainTextEdit>("MemoShapeText");
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("Gate"));
    EXPECT_EQ(shape.getText(), QStringLiteral("Gate"));
    EXPECT_TRUE(window->IsModified());

    // Each change but the text was a step of its own: Undo Drawing takes back the dashes first.
    undoWithKeys();
    // The drawn rectangle is the second child. Its width of 2 must outlast the undo, which shows
    // that the width and the dashes were separate steps, and that typing the text had added none
    // to undo first.
    Block &undone = *view().Document()->root()->child(1);
    EXPECT_EQ(undone.stroke().pattern, LinePaternSolid);
    EXPECT_DOUBLE_EQ(undone.stroke().width, 2);
}

// The image and gradient fills through the Area tab: buttons clicked, the picture opened, offsets and the angle
// set on their controls; the shape shows each.
TEST_F(ShapePropsWindowTest, ImageAndGradientFillsAreChosenOnTheAreaTabAndShown)
{
    openSketch();
    Block &shape = drawRectangle();
    const QRect drawn = onScreen(shape);
    const QPoint inside(drawn.left() + drawn.width() / 4, drawn.top() + drawn.height() * 3 / 8);
    clickTab(TShapeTab::Area);
    auto &open = control<QToolButton>("SpTBXItem526");
    EXPECT_FALSE(open.isEnabled()) << "only for an image fill";
    // The group of image controls is hidden as long as the fill is of another kind.
    EXPECT_FALSE(control<QWidget>("PanelShapeTexture").isVisible());

    clickTool("beaFillImage");
    EXPECT_EQ(shape.fill().style, FillTexture);
    ASSERT_TRUE(open.isEnabled());
    EXPECT_TRUE(control<QWidget>("PanelShapeTexture").isVisible());
    // A file that is no picture is named and changes nothing; a blue picture becomes the fill.
    prompts.files = { TFileChoice { writeFile(QStringLiteral("broken.png"), "not a picture") } };
    QTest::mouseClick(&open, Qt::LeftButton);
    // One message, so the unreadable file was reported once and the window did not go on to use
    // it.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.back().contains(QStringLiteral("broken.png")));
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(path(QStringLiteral("blue.png"))));
    prompts.files = { TFileChoice { path(QStringLiteral("blue.png")) } };
    clock.tick(2000);
    QTest::mouseClick(&open, Qt::LeftButton);
    EXPECT_EQ(shape.fill().texture().size(), QSize(16, 16));
    // The picture is one even blue, so wherever its tiles begin, the pixel looked at has to be
    // blue.
    const QColor tiled = shown().pixelColor(inside);
    EXPECT_TRUE(tiled.blue() > 200 && tiled.red() < 60 && tiled.green() < 60) << qPrintable(tiled.name());
    auto &offset = control<QDoubleSpinBox>("speShapeTextureOffsetX");
    offset.setFocus();
    offset.selectAll();
    clock.tick(2000);
    QTest::keyClicks(&offset, QStringLiteral("7"));
    QTest::keyClick(&offset, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(shape.fill().textureOffsetX, 7);

    // An elliptical gradient from the first colour at the middle to the second at the rim; its angle row shows.
    clickTool("beaFillGradientEllipse");
    EXPECT_EQ(shape.fill().style, FillPathGradient);
    EXPECT_FALSE(control<QWidget>("PanelShapeTexture").isVisible());
    auto &angle = control<QSlider>("tbShapeFillGradAngle");
    ASSERT_TRUE(angle.isVisible());
    EXPECT_TRUE(control<TRGBPanel>("RGBPanelFillColor2").isVisible());
    angle.setFocus();
    clock.tick(2000);
    // Starts from an angle of 0, so one page step upwards is enough to show that the slider
    // reaches the shape.
    QTest::keyClick(&angle, Qt::Key_PageUp);
    EXPECT_GT(shape.fill().gradientAngle, 0);
    EXPECT_EQ(control<QDoubleSpinBox>("speShapeFillGradAngle").value(), angle.value());
    const QImage gradient = shown();
    const QColor middle = gradient.pixelColor(drawn.center());
    // A twelfth of the width in from the left edge, 20 pixels for a shape 240 wide: near the rim
    // but clear of the outline.
    const QColor rim = gradient.pixelColor(QPoint(drawn.left() + drawn.width() / 12, drawn.center().y()));
    // Compared as grey values and by distance only, so it does not matter which of the two colours
    // is the lighter.
    EXPECT_GT(std::abs(qGray(middle.rgb()) - qGray(rim.rgb())), 60)
        << "the middle " << qPrintable(middle.name()) << " and the rim " << qPrintable(rim.name());
    EXPECT_TRUE(window->IsModified());
}

// The line width is shown in the drawing's unit, chosen from the Drawing menu, and steps by that unit's increment
// with the arrow key.
TEST_F(ShapePropsWindowTest, TheLineWidthFollowsTheDrawingsUnit)
{
    openSketch();
    focusRect();
    const struct
    {
        const char *command;
        const char *suffix;
        double step;
    } cases[] = { { "beaUnitsInch", " in", 0.01 }, { "beaUnitsPoints", " pt", 0.1 }, { "beaUnitsPixels", " px", 1 },
        { "beaUnitsCM", " cm", 0.1 }, { "beaUnitsMM", " mm", 0.1 } };
    auto &width = control<QDoubleSpinBox>("speShapeLineWidth");
    for (const auto &c : cases) {
        run(c.command);
        window->updateActions();
        EXPECT_EQ(width.suffix(), QString::fromLatin1(c.suffix)) << c.command;
        // The stored width is in the drawing's unit, like the field, so the two are compared
        // without conversion after each change of unit. The tolerance allows for rounding in the
        // field.
        EXPECT_NEAR(width.value(), rect().stroke().width, 0.005) << c.command;
        // Read after the unit has changed, because the arrow key adds its step to the number
        // shown. In inches a field showing w has to give w + 0.01, in pixels w + 1.
        const double shown = width.value();
        width.setFocus();
        clock.tick(2000);
        QTest::keyClick(&width, Qt::Key_Up);
        EXPECT_NEAR(rect().stroke().width, shown + c.step, 1e-6) << c.command;
    }
}

// The image fill's six bars, each moved to its end with the key: offsets take the position, scales and tilts the
// position over 100; each is a change of its own.
TEST_F(ShapePropsWindowTest, TheImageFillsBarsApplyTheirPositionsFromTheKeys)
{
    openSketch();
    focusRect();
    clickTab(TShapeTab::Area);
    // The bars are visible only with an image fill, which the loop asserts for each of them.
    clickTool("beaFillImage");
    // An expected scale of 10 stands for a bar whose last position is 1000, and a tilt of 0.5 for
    // one that ends at 50; the offsets are taken as they are.
    const struct
    {
        const char *bar;
        double expected;
        std::function<double(const FillStyle &)> value;
    } cases[] = {
        { "tbShapeTextureOffsetX", 100, [](const FillStyle &fill) { return fill.textureOffsetX; } },
        { "tbShapeTextureOffsetY", 100, [](const FillStyle &fill) { return fill.textureOffsetY; } },
        { "tbShapeTextureScaleX", 10, [](const FillStyle &fill) { return fill.textureScaleX; } },
        { "tbShapeTextureScaleY", 10, [](const FillStyle &fill) { return fill.textureScaleY; } },
        { "tbShapeTextureShearX", 0.5, [](const FillStyle &fill) { return fill.textureShearX; } },
        { "tbShapeTextureShearY", 0.5, [](const FillStyle &fill) { return fill.textureShearY; } },
    };
    for (const auto &c : cases) {
        auto &bar = control<QSlider>(c.bar);
        ASSERT_TRUE(bar.isVisible()) << c.bar;
        bar.setFocus();
        clock.tick(2000);
        QTest::keyClick(&bar, Qt::Key_End);
        EXPECT_DOUBLE_EQ(c.value(rect().fill()), c.expected) << c.bar;
    }
    // Takes back the last bar alone: the vertical tilt returns to 0 while the horizontal one, set
    // just before, keeps its 0.5.
    undoWithKeys();
    EXPECT_DOUBLE_EQ(view().Document()->root()->child(0)->fill().textureShearY, 0) << "the last bar's step";
    EXPECT_DOUBLE_EQ(view().Document()->root()->child(0)->fill().textureShearX, 0.5);
}

// Each opacity bar, on its tab, moved with the keys: its colour keeps its hue and takes the alpha, and the
// field beside it shows the percentage.
TEST_F(ShapePropsWindowTest, EachOpacityBarSetsItsColoursAlphaFromTheKeys)
{
    openSketch();
    focusRect();
    clickTab(TShapeTab::Area);
    clickTool("beaFillGradientLinear");
    const struct
    {
        TShapeTab tab;
        const char *bar;
        const char *field;
        std::function<std::uint32_t(Block &)> colour;
    } cases[] = {
        { TShapeTab::Line, "tbShapeLineColorAlpha", "speShapeLineColorAlpha",
            [](Block &shape) { return shape.stroke().color; } },
        { TShapeTab::Area, "tbShapeFillColorAlpha", "speShapeFillColorAlpha",
            [](Block &shape) { return shape.fill().color; } },
        { TShapeTab::Area, "tbShapeFillColorAlpha2", "speShapeFillColorAlpha2",
            [](Block &shape) { return shape.fill().gradientColor; } },
        { TShapeTab::Text, "tbShapeTextColorAlpha", "speShapeTextColorAlpha",
            [](Block &shape) { return shape.innerTextBlock()->fill().color; } },
    };
    for (const auto &c : cases) {
        clickTab(c.tab);
        auto &bar = control<QSlider>(c.bar);
        ASSERT_TRUE(bar.isVisible()) << c.bar;
        // Kept to check that the colour survives the trip through alpha 0, where it cannot be seen
        // but must still be stored.
        const std::uint32_t before = c.colour(rect());
        bar.setFocus();
        clock.tick(2000);
        QTest::keyClick(&bar, Qt::Key_Home);
        EXPECT_EQ(c.colour(rect()) >> 24, 0u) << c.bar;
        QTest::keyClick(&bar, Qt::Key_PageUp);
        // PageUp from 0 moves by a page of 10; the expected alpha below rests on this, so it is
        // checked first.
        ASSERT_EQ(bar.value(), 10) << c.bar;
        EXPECT_EQ(c.colour(rect()) >> 24, 25u) << c.bar << ": 10 % is 25.5, the fraction dropped";
        EXPECT_EQ(c.colour(rect()) & 0xFFFFFF, before & 0xFFFFFF) << c.bar;
        // Filled again from the shape, the field shows what alpha 25 is; on the text row, where the field gives the
        // next colour its opacity, it keeps the 10 % set, which is stored as that alpha.
        window->updateActions();
        // Alpha 25 is 25 * 100 / 255, or 9.8 %.
        const double shown = c.tab == TShapeTab::Text ? 10.0 : 9.8;
        EXPECT_NEAR(control<QDoubleSpinBox>(c.field).value(), shown, 0.05) << c.field;
    }
}

TEST_F(ShapePropsWindowTest, PicturesOfThePanelsThreeTabs)
{
    // The same document, opening at "Sketch", for looking at the running program.
    DataFileFixture::Document file = EditorFixture::everyKind();
    // Here "Sketch" is reached by position and by id, not by name, so both numbers have to be
    // adjusted if the items of everyKind() are reordered.
    file.items[5].content = drawingfixtures::rectDrawing();
    file.focusedId = 6;
    QFile out(testOutputPath(QStringLiteral("draw-panel.qbx")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(DataFileFixture::dataFile("4.0", file));
    out.close();

    openSketch();
    window->resize(1100, 720);
    focusRect();
    rect().fill().style = FillLinearGradient;
    const std::pair<TShapeTab, const char *> tabs[] = { { TShapeTab::Line, "draw-panel-line.png" },
        { TShapeTab::Area, "draw-panel-area.png" }, { TShapeTab::Text, "draw-panel-text.png" } };
    for (const auto &[tab, fileName] : tabs) {
        showTab(tab);
        QCoreApplication::processEvents();
        // The pictures are written to be looked at; the test itself only checks that each could be
        // saved.
        EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QString::fromLatin1(fileName))));
    }
}

// Each field of the panel typed into and confirmed with Return, on its tab: the opacities, the gradient's angle
// and the image fill's offsets, scales and tilts take the typed value; each colour button, clicked, takes the
// colour from the dialog with the opacity typed.
TEST_F(ShapePropsWindowTest, TypedFieldsSetTheShapesValues)
{
    openSketch();
    focusRect();
    clickTab(TShapeTab::Area);
    clickTool("beaFillGradientLinear");
    // Gives a double so that opacities fit the same table as angles, scales and tilts.
    const auto alpha = [](std::uint32_t colour) { return double(colour >> 24); };
    struct Case
    {
        TShapeTab tab;
        const char *field;
        const char *typed;
        double expected;
        std::function<double(Block &)> value;
    };
    // The percentages are chosen to come out whole: 40 % of 255 is 102, 60 % is 153, 20 % is 51
    // and 80 % is 204. These need a gradient fill for the second colour and the angle, the table
    // after them an image fill, so the two are typed in separate runs.
    const Case gradientCases[] = {
        { TShapeTab::Line, "speShapeLineColorAlpha", "40", 102, [&](Block &b) { return alpha(b.stroke().color); } },
        { TShapeTab::Area, "speShapeFillColorAlpha", "60", 153, [&](Block &b) { return alpha(b.fill().color); } },
        { TShapeTab::Area, "speShapeFillColorAlpha2", "20", 51,
            [&](Block &b) { return alpha(b.fill().gradientColor); } },
        { TShapeTab::Area, "speShapeFillGradAngle", "45", 45, [](Block &b) { return b.fill().gradientAngle; } },
        { TShapeTab::Text, "speShapeTextColorAlpha", "80", 204,
            [&](Block &b) { return alpha(b.innerTextBlock()->fill().color); } },
    };
    const Case textureCases[] = {
        { TShapeTab::Area, "speShapeTextureOffsetY", "-12", -12, [](Block &b) { return b.fill().textureOffsetY; } },
        { TShapeTab::Area, "speShapeTextureScaleX", "2.5", 2.5, [](Block &b) { return b.fill().textureScaleX; } },
        { TShapeTab::Area, "speShapeTextureScaleY", "0.5", 0.5, [](Block &b) { return b.fill().textureScaleY; } },
        { TShapeTab::Area, "speShapeTextureShearX", "0.25", 0.25, [](Block &b) { return b.fill().textureShearX; } },
        { TShapeTab::Area, "speShapeTextureShearY", "-0.2", -0.2, [](Block &b) { return b.fill().textureShearY; } },
    };
    // Goes through a table, bringing each field's tab to the front first, because the field must
    // be visible to take the focus. A failed assertion leaves this function only, and the test
    // goes on.
    const auto typeEach = [&](const auto &cases) {
        for (const Case &c : cases) {
            clickTab(c.tab);
            auto &field = control<QDoubleSpinBox>(c.field);
            ASSERT_TRUE(field.isVisible()) << c.field;
            ASSERT_TRUE(field.isEnabled()) << c.field;
            field.setFocus();
            field.selectAll();
            // Each field becomes its own undo step, which the last two checks of the test depend
            // on.
            clock.tick(2000);
            QTest::keyClicks(&field, QString::fromLatin1(c.typed));
            QTest::keyClick(&field, Qt::Key_Return);
            window->updateActions();
            EXPECT_NEAR(c.value(rect()), c.expected, 1e-6) << c.field;
        }
    };
    typeEach(gradientCases);
    EXPECT_EQ(control<QSlider>("tbShapeFillGradAngle").value(), 45) << "the angle's bar follows its field";
    EXPECT_EQ(control<QSlider>("tbShapeFillColorAlpha").value(), 60) << "the opacity's bar follows its field";

    clickTab(TShapeTab::Area);
    clickTool("beaFillImage");
    typeEach(textureCases);
    EXPECT_TRUE(window->IsModified());
    // The tilts were typed last, so one undo clears the vertical one and leaves the horizontal one
    // at 0.25.
    undoWithKeys();
    EXPECT_DOUBLE_EQ(view().Document()->root()->child(0)->fill().textureShearY, 0) << "the last field's step";
    EXPECT_DOUBLE_EQ(view().Document()->root()->child(0)->fill().textureShearX, 0.25);
}

// A shape filled with a hatch, as a drawing may hold one: the window draws its lines across the shape, running
// the pattern's way; the Draw panel checks none of its fill buttons and greys the first colour's picker, and
// "Solid" fills the shape with the fill colour alone.
TEST_F(ShapePropsWindowTest, AHatchedShapeIsShownHatchedAndTheSolidButtonReplacesTheHatch)
{
    constexpr std::uint32_t Lines = 0xFF0000FF;
    constexpr std::uint32_t Ground = 0xFFFFFF00;
    const struct
    {
        FillPatternType pattern;
        bool horizontal;
    } cases[] = { { FillPatternHorizontal, true }, { FillPatternVertical, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        // The hatch is prepared in a separate document and written to a stream, so the window gets
        // it by loading a file and not by a change to its live blocks.
        BlockDocument drawing;
        ASSERT_TRUE(drawing.loadFromStream(drawingfixtures::rectDrawing()));
        Block &hatched = *drawing.root()->child(0);
        hatched.setBlockBounds(false, 1, 0.5, 2, 1, 0);
        // No text, so that no letters fall into the square examined below.
        hatched.setText(QString());
        hatched.fill().style = FillPattern;
        hatched.fill().pattern = c.pattern;
        hatched.fill().patternColor = Lines;
        hatched.fill().color = Ground;
        openSketch(true, drawing.writeDocumentStream());
        window->resize(1200, 900);
        QCoreApplication::processEvents();
        ASSERT_EQ(rect().fill().style, FillPattern);

        // A square of 16 pixels a quarter of the way across the shape, clear of its grips once it is focused:
        // each line of the pattern's way is of one colour, and across it both colours show.
        const QRect box = onScreen(rect());
        const QPoint middle = box.center() - QPoint(box.width() / 4, 0);
        const QImage page = shown();
        // "along" runs with the pattern's lines and "across" over them; for the vertical pattern x
        // and y change places, so one loop serves both. The point is scaled because the grabbed
        // picture is in device pixels.
        const auto colourAt = [&](int along, int across) {
            const QPoint at = middle + (c.horizontal ? QPoint(along, across) : QPoint(across, along));
            return page.pixelColor(at * page.devicePixelRatio()).rgb() | 0xFF000000u;
        };
        int lineRows = 0;
        int groundRows = 0;
        for (int across = -8; across < 8; ++across) {
            std::set<std::uint32_t> colours;
            for (int along = -8; along < 8; ++along)
                colours.insert(colourAt(along, across));
            // Along one line of the pattern there is a single colour; two would mean that the
            // hatch runs the wrong way or is blurred.
            EXPECT_EQ(colours.size(), 1u) << across;
            // count() of a set is 0 or 1, so this adds one for each row that shows the line
            // colour.
            lineRows += colours.count(Lines);
            groundRows += colours.count(Ground);
        }
        // 16 rows with a line every 8 hold two lines wherever the square starts, which leaves 14
        // rows of ground.
        EXPECT_EQ(lineRows, 2) << "a line every 8 pixels";
        EXPECT_EQ(groundRows, 14);

        // Clicked, the shape shows on the panel as neither solid, transparent, gradient nor image.
        view().setFocus();
        // A real click this time, so the shape is focused the way a user does it.
        pressAt(*view().viewport(), middle);
        releaseAt(*view().viewport(), middle);
        ASSERT_TRUE(rect().state() & Block::kFocused);
        clickTab(TShapeTab::Area);
        for (const char *fill : { "beaFillColor", "beaFillNone", "beaFillGradientLinear", "beaFillGradientEllipse",
                 "beaFillGradientDiamond", "beaFillImage" })
            EXPECT_FALSE(window->actions().get(fill).isChecked()) << fill;
        EXPECT_FALSE(control<QToolButton>("SpTBXSubmenuItem84").isEnabled());
        EXPECT_EQ(control<TRGBPanel>("RGBPanelFillColor").Saturation(), 0) << "a grey field";

        clickTool("beaFillColor");
        EXPECT_EQ(rect().fill().style, FillSolid);
        const QImage solid = shown();
        std::set<std::uint32_t> colours;
        for (int y = -8; y < 8; ++y)
            for (int x = -8; x < 8; ++x)
                colours.insert(solid.pixelColor((middle + QPoint(x, y)) * solid.devicePixelRatio()).rgb());
        // After "Solid" the line colour is gone from the whole square and the ground colour, which
        // is the fill colour, is left.
        EXPECT_EQ(colours, std::set<std::uint32_t> { Ground }) << "the fill colour alone";
        EXPECT_TRUE(window->IsModified());
        // Closes this window before the next pattern opens its own.
        window.reset();
    }
}

// Each colour picker of the window is framed by one ring of bevel: inside it the picture is the spectrum as a
// picker without a bevel paints it, and the ring itself differs from it.
TEST_F(ShapePropsWindowTest, EachColourPickerHasOneRingOfBevel)
{
    openSketch();
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    auto *painting = window->findChild<TRGBPanel *>(QStringLiteral("RGBPanelPaintingColor"));
    ASSERT_NE(painting, nullptr);
    ASSERT_TRUE(painting->isVisible());
    // Taken while "Doodle" is shown, since this picker belongs to painting and not to the tabs of
    // the Draw panel; the loop uses the stored picture.
    const QImage paintingShown = painting->grab().toImage();
    focus(QStringLiteral("Sketch"));
    focusRect();
    clickTab(TShapeTab::Area);
    clickTool("beaFillGradientLinear");
    struct Case
    {
        TShapeTab tab;
        const char *picker;
    };
    const Case cases[] = { { TShapeTab::Line, "RGBPanelLineColor" }, { TShapeTab::Area, "RGBPanelFillColor" },
        { TShapeTab::Area, "RGBPanelFillColor2" }, { TShapeTab::Text, "RGBPanelTextColor" },
        { TShapeTab::Line, "RGBPanelPaintingColor" } };
    for (const Case &c : cases) {
        const bool paintingPicker = QLatin1String(c.picker) == QLatin1String("RGBPanelPaintingColor");
        QImage picture;
        QSize size;
        if (paintingPicker) {
            picture = paintingShown;
            size = painting->size();
        } else {
            clickTab(c.tab);
            QCoreApplication::processEvents();
            auto &picker = control<TRGBPanel>(c.picker);
            ASSERT_TRUE(picker.isVisible()) << c.picker;
            picture = picker.grab().toImage();
            size = picker.size();
        }
        // The reference is painted by the same class at the same size without a bevel, so the
        // inside can be compared pixel by pixel, with no tolerance.
        TRGBPanel plain;
        plain.SetUpAsColorPicker(0);
        plain.resize(size);
        const QImage reference = plain.grab().toImage();
        ASSERT_EQ(picture.size(), reference.size()) << c.picker;
        int ringDiffers = 0;
        int insideDiffers = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool ring = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1;
                (ring ? ringDiffers : insideDiffers) += picture.pixel(x, y) != reference.pixel(x, y);
            }
        EXPECT_EQ(insideDiffers, 0) << c.picker << ": one ring only";
        // One edge alone could give at most as many differences as the picture is wide, so more
        // than that means the bevel runs along further sides too.
        EXPECT_GT(ringDiffers, picture.width()) << c.picker << ": the ring is drawn";
    }
}

// Each colour button shows the colour it edits as a swatch laid over white, with that colour's opacity; once no
// shape is focused the swatches show no colour.
TEST_F(ShapePropsWindowTest, TheColourButtonsShowTheirColoursAsSwatchesOverWhite)
{
    openSketch();
    focusRect();
    clickTab(TShapeTab::Area);
    clickTool("beaFillGradientLinear");
    // Set directly on the blocks, each one different, so a button showing another row's colour
    // would be caught. The refresh below brings them to the buttons.
    rect().stroke().color = 0x7F0000FF;
    rect().fill().color = 0xFFFF0000;
    rect().fill().gradientColor = 0xFF00A000;
    rect().innerTextBlock()->fill().color = 0xFF804000;
    window->updateActions();
    const struct
    {
        TShapeTab tab;
        const char *button;
        QColor shown;
    } cases[] = {
        { TShapeTab::Line, "SpTBXSubmenuItem79", QColor(128, 128, 255) }, // half blue over white
        { TShapeTab::Area, "SpTBXSubmenuItem84", QColor(255, 0, 0) },
        { TShapeTab::Area, "SpTBXSubmenuItem86", QColor(0, 160, 0) },
        { TShapeTab::Text, "SpTBXSubmenuItem76", QColor(128, 64, 0) },
    };
    const auto pixelsOf = [](const QImage &picture, QColor colour) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor at = picture.pixelColor(x, y);
                // Two levels of tolerance per channel allow for rounding when the colour is
                // blended over white.
                count += std::abs(at.red() - colour.red()) <= 2 && std::abs(at.green() - colour.green()) <= 2
                    && std::abs(at.blue() - colour.blue()) <= 2;
            }
        return count;
    };
    for (const auto &c : cases) {
        clickTab(c.tab);
        auto &button = control<QToolButton>(c.button);
        ASSERT_TRUE(button.isVisible()) << c.button;
        const QSize icon = button.iconSize();
        // The grab holds the whole button, frame and arrow included, so half of the icon's area is
        // asked for and not an exact count.
        EXPECT_GE(pixelsOf(button.grab().toImage(), c.shown), icon.width() * icon.height() / 2) << c.button;
    }

    // A click on empty paper leaves no shape focused.
    view().setFocus();
    // 60 pixels beyond the lower right corner, far enough to miss the shape and its grips.
    const QPoint paper = view().DocumentToScreen(rect().getRotatedBounds().bottomRight()) + QPoint(60, 60);
    pressAt(*view().viewport(), paper);
    releaseAt(*view().viewport(), paper);
    ASSERT_FALSE(rect().state() & Block::kFocused);
    window->updateActions();
    clickTab(TShapeTab::Line);
    // The rectangle still has its half-transparent blue line, so finding none of it shows that the
    // swatch follows the focus and not the last block shown.
    EXPECT_EQ(pixelsOf(control<QToolButton>("SpTBXSubmenuItem79").grab().toImage(), cases[0].shown), 0);
}

namespace {

// The panel asks for colours through the window's own colour dialog, which the test works with the keys.
class ShapePropsDialogsTest : public ShapePropsWindowTest
{
protected:
    // Steps set up for a dialog that never opened are dropped, so they cannot run in a later test.
    // The window is closed here, while the fixture's other members, the clock among them, still
    // exist.
    ~ShapePropsDialogsTest() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    // Does the work of openSketch() on a window built here with a null second argument, so that
    // the real colour dialog opens.
    void openSketchWithOwnDialogs()
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawingfixtures::rectDrawing();
        const QString fileName = writeDataFile(QStringLiteral("shape.qbx"), file);
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        // As in openSketch(), set before the item is focused, because showing the drawing reads
        // it.
        window->settings().AutoShowDrawingProps = true;
        window->activateWindow();
        focus(QStringLiteral("Sketch"));
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each colour row's button, clicked on its face, and its drop-down's "Other Color" open the colour dialog on the
// row's colour; the colour typed there is the row's colour with the row's opacity. Escape changes nothing.
TEST_F(ShapePropsDialogsTest, EachColourRowTakesTheColourTypedIntoTheColourDialogWithItsOpacity)
{
    openSketchWithOwnDialogs();
    focusRect();
    clickTab(TShapeTab::Area);
    clickTool("beaFillGradientLinear");
    const struct
    {
        TShapeTab tab;
        const char *button;
        const char *opacity;
        std::function<std::uint32_t(Block &)> colour;
    } rows[] = {
        { TShapeTab::Line, "SpTBXSubmenuItem79", "speShapeLineColorAlpha", [](Block &b) { return b.stroke().color; } },
        { TShapeTab::Area, "SpTBXSubmenuItem84", "speShapeFillColorAlpha", [](Block &b) { return b.fill().color; } },
        { TShapeTab::Area, "SpTBXSubmenuItem86", "speShapeFillColorAlpha2",
            [](Block &b) { return b.fill().gradientColor; } },
        { TShapeTab::Text, "SpTBXSubmenuItem76", "speShapeTextColorAlpha",
            [](Block &b) { return b.innerTextBlock()->fill().color; } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.button);
        clickTab(row.tab);
        // 40 % is alpha 102, or 66 in hexadecimal, the top byte of the colours expected below.
        auto &opacity = control<QDoubleSpinBox>(row.opacity);
        opacity.setFocus();
        opacity.selectAll();
        QTest::keyClicks(&opacity, QStringLiteral("40"));
        QTest::keyClick(&opacity, Qt::Key_Return);
        window->updateActions();
        auto &button = control<QToolButton>(row.button);
        ASSERT_TRUE(button.isVisible());
        // Sets up what to do with the next colour dialog; called before the click, since a modal
        // dialog holds the click until it closes. An empty text means Escape. The step runs after
        // this function has returned, so it copies the text and the pointer, and the colour
        // pointed to has to live until the dialog is gone.
        const auto colourDialog = [](const QString &typed, QColor *startedWith) {
            WindowDriving::whenModal<QColorDialog>([=](QColorDialog &dialog) {
                *startedWith = dialog.currentColor();
                if (typed.isEmpty())
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                else
                    WindowDriving::typeColourAndPressReturn(dialog, typed);
            });
        };
        // Waits until no dialog or popup is left, then makes the window active again, which the
        // next row needs to type into its field.
        const auto settled = [this] {
            EXPECT_TRUE(QTest::qWaitFor(
                [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, 5000));
            QApplication::setActiveWindow(window.get());
            window->updateActions();
        };

        // On the button's face, left of its drop-down arrow.
        const std::uint32_t before = row.colour(rect());
        QColor startedWith;
        colourDialog(QStringLiteral("#112233"), &startedWith);
        clock.tick(2000);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() / 4, button.height() / 2));
        settled();
        // The opacity byte is left out, because the row has alpha 66 by now and the dialog deals
        // with the colour alone.
        EXPECT_EQ(startedWith.rgb() & 0xFFFFFF, before & 0xFFFFFF) << "the dialog starts with the row's colour";
        EXPECT_EQ(row.colour(rect()), 0x66112233u);

        // "Other Color" of the drop-down opened on the arrow.
        colourDialog(QStringLiteral("#445566"), &startedWith);
        // Two steps are waiting at this point: the popup chooses "Other Color", and that opens the
        // dialog for which the step above was set up.
        WindowDriving::chooseInNextPopup(QStringLiteral("Other Color"));
        clock.tick(2000);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 4, button.height() / 2));
        settled();
        // Compares the alpha too, so the dialog has to start with the opaque colour although the
        // row's own is at 40 %.
        EXPECT_EQ(startedWith, QColor(0x11, 0x22, 0x33));
        EXPECT_EQ(row.colour(rect()), 0x66445566u);

        colourDialog(QString(), &startedWith);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() / 4, button.height() / 2));
        settled();
        EXPECT_EQ(row.colour(rect()), 0x66445566u) << "Escape changes nothing";
    }
    EXPECT_TRUE(window->IsModified());
}

// The Draw panel follows the drawing at once, with no move of the pointer after: a colour picked on a spectrum shows
// in its row's swatch each time, also in a drawing changed already, and a shape drawn or a picture dropped shows
// its own colours.
TEST_F(ShapePropsWindowTest, TheSwatchesFollowEachPickAndTheShapeDrawnOrThePictureDroppedAtOnce)
{
    openSketch();
    window->resize(1200, 900);
    QCoreApplication::processEvents();
    QWidget &area = *view().viewport();
    // A quarter of the way across the shape, clear of its text in the middle.
    const auto clickRect = [this, &area] {
        const QRect box = onScreen(rect());
        const QPoint at = box.center() - QPoint(box.width() / 4, 0);
        view().setFocus();
        pressAt(area, at);
        releaseAt(area, at);
        QCoreApplication::processEvents();
    };
    clickRect();
    ASSERT_TRUE(rect().state() & Block::kFocused);
    QTabBar &tabs = *control<QTabWidget>("tabShapeProps").tabBar();
    // The tab is clicked here and not through clickTab(), which refreshes the commands and would
    // hide a panel that fails to follow by itself.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(TShapeTab::Line)).center());
    // Reads the middle pixel of the button's icon, the swatch itself, so the button's frame and
    // hover effects play no part.
    const auto lineSwatch = [this] {
        QCoreApplication::processEvents();
        QToolButton &button = control<QToolButton>("SpTBXSubmenuItem79");
        const QImage swatch = button.icon().pixmap(button.iconSize()).toImage();
        return swatch.pixelColor(swatch.width() / 2, swatch.height() / 2).rgb();
    };
    const auto lineOf = [](const Block &shape) { return QColor::fromRgba(shape.stroke().color).rgb(); };
    auto &spectrum = control<TRGBPanel>("RGBPanelLineColor");
    // Three eighths, six eighths and one eighth are hues of 135, 270 and 45 degrees, far enough
    // apart that a swatch left from the pick before cannot pass.
    for (const int eighths : { 3, 6, 1 }) {
        SCOPED_TRACE(eighths);
        clock.tick(2000);
        QTest::mouseClick(&spectrum, Qt::LeftButton, {}, QPoint(spectrum.width() * eighths / 8, spectrum.height() / 2));
        EXPECT_EQ(lineSwatch(), lineOf(rect()));
    }
    const QRgb picked = lineOf(rect());

    // A rectangle dragged out below: it is the focused shape, with its own line colour.
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("beaDrawRectangle")));
    // The same drag as in drawRectangle(), written out because that helper refreshes the commands
    // at its end.
    const QPoint from(120, view().DocumentToScreen(rect().getBoundsRect().bottomLeft()).y() + 80);
    pressAt(area, from);
    for (int step = 1; step <= 8; ++step)
        dragTo(area, from + QPoint(30, 20) * step);
    releaseAt(area, from + QPoint(240, 160));
    ASSERT_EQ(view().Document()->root()->childCount(), 2);
    const Block &drawn = *view().Document()->root()->child(1);
    // Has to hold for the next check to mean something: with equal colours a swatch that did not
    // change would pass.
    ASSERT_NE(lineOf(drawn), picked) << "the new shape's line differs from the picked one";
    EXPECT_EQ(lineSwatch(), lineOf(drawn));

    // A picture dropped on the drawing becomes the focused block.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = path(QStringLiteral("dropped.png"));
    ASSERT_TRUE(picture.save(file));
    clock.tick(2000);
    // Goes back to the first rectangle, so the swatch shows the picked colour again and the drop
    // has something to change.
    clickRect();
    ASSERT_EQ(lineSwatch(), picked);
    ASSERT_TRUE(dropFiles(area, QPoint(600, 120), { file }));
    ASSERT_EQ(view().Document()->root()->childCount(), 3);
    const Block &dropped = *view().Document()->root()->child(2);
    EXPECT_TRUE(dropped.state() & Block::kFocused);
    // The swatch must have left the picked colour for the dropped picture's own line colour, with
    // no refresh asked for in between.
    EXPECT_EQ(lineSwatch(), lineOf(dropped));
}
