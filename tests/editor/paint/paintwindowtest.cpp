// Paintings and image items in the editor window's canvas: showing, painting, storing, the painting commands.
#include "../window/themededitorwindow.h"
#include "core/controller/namedcolors.h"
#include "dialogs/canvassizeform.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/paint/paintarea.h"
#include "editor/paint/paintingpage.h"
#include "editor/window/docklayer.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "ui/colorbutton.h"
#include "ui/dropevents.h"
#include "ui/modalanswer.h"
#include "ui/mouseevents.h"
#include "ui/rangebarscrollbar.h"
#include "ui/rgbpanel.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themechoice.h"
#include "ui/zarnbutton.h"
#include "windowdriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace PictureFixtures;

namespace {

QImage flatPicture(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The part of a scroll bar (arrow, page area, thumb) where the style draws it.
QRect scrollBarPart(QScrollBar &bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

class PaintWindowTest : public EditorWindowTest
{
protected:
    // The document with every kind of item; "Doodle" holds a 20 x 10 green painting, "Picture" a PNG image (by
    // default the 2 x 2 quadrant picture).
    QString writePaintings(const QByteArray &painting = pngOf(flatPicture(QSize(20, 10), Qt::green)),
        const QByteArray &image = pngOf(quadrantPicture()))
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items) {
            if (item.name == QLatin1String("Doodle"))
                item.content = painting;
            if (item.name == QLatin1String("Picture")) {
                item.content = image;
                item.imageFormat = 102;
            }
        }
        return writeDataFile(QStringLiteral("paint.qbx"), file);
    }
    TMainEditor &openPaintings(const QByteArray &painting = pngOf(flatPicture(QSize(20, 10), Qt::green)))
    {
        openWindow(writePaintings(painting));
        return *window;
    }
    // The command chosen as the user reaches it: its entry of the menu bar, or else its tool bar button.
    void choose(const char *name) const
    {
        QAction *command = window->action(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *command)) << name;
    }
    // The entry of that caption chosen in the canvas's pop-up menu, opened with a right click at the picture pixel.
    void chooseFromPopUp(const char *caption, QPoint at = QPoint(5, 5)) const
    {
        WindowDriving::chooseInNextPopup(QString::fromLatin1(caption));
        const QPoint pixel = canvas().offset() + at;
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, pixel, surface().mapToGlobal(pixel));
        QCoreApplication::sendEvent(&surface(), &menuEvent);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000)) << caption;
        // The window system gives the window back its activation once the menu closes.
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    }
    // A button of the "Painting Tools" tool bar clicked with the mouse.
    void clickTool(const char *command) const
    {
        QToolBar *bar = window->frame().toolBar(QStringLiteral("tbPainting"));
        ASSERT_NE(bar, nullptr);
        bar->show();
        window->updateActions();
        QWidget *button = bar->widgetForAction(window->action(QString::fromLatin1(command)));
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isEnabled()) << command;
        QTest::mouseClick(button, Qt::LeftButton);
        window->updateActions();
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
    // The surface of the window's canvas, which takes the mouse.
    QWidget &surface() const { return *window->imagePage()->canvas().viewport(); }
    // The left button pressed at picture pixel `from`, moved in steps of a few pixels to `to`, and released there.
    void stroke(QPoint from, QPoint to) const
    {
        const QPoint origin = canvas().offset();
        pressAt(surface(), origin + from);
        // A click moves nothing.
        const int steps = to == from ? 0 : std::max(1, (to - from).manhattanLength() / 4);
        for (int step = 1; step <= steps; ++step)
            dragTo(surface(), origin + from + (to - from) * step / steps);
        releaseAt(surface(), origin + to);
    }
    QColor pixel(int x, int y) const { return QColor::fromRgba(canvas().picture().pixel(x, y)); }
    // The item chosen as the user chooses it: a click on its row in the outline.
    // The note takes the keys: Ctrl+Home, then the Right key along "Hello" and past the painting after it.
    static void moveCaretPastHello(RichViewEdit &note)
    {
        note.setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
        for (int press = 0; press <= QStringLiteral("Hello").size(); ++press)
            QTest::keyClick(&note, Qt::Key_Right);
        ASSERT_EQ(note.caretPosition(), QStringLiteral("Hello").size() + 1);
    }
};

} // namespace

// "Save Painting/Image As..." from the menu writes the shown item's stored bytes as they are, offered under the
// item's name.
TEST_F(PaintWindowTest, SavePaintingImageAsWritesTheStoredBytes)
{
    const QByteArray painting = pngOf(flatPicture(QSize(20, 10), Qt::green));
    const QByteArray image = pngOf(quadrantPicture());
    openWindow(writePaintings(painting, image));
    window->activateWindow();
    const struct
    {
        const char *item;
        QByteArray stored;
        const char *title;
    } cases[] = {
        { "Picture", image, "Zarn Quillbox Pro - Save Image" },
        { "Doodle", painting, "Zarn Quillbox Pro - Save Painting" },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.item);
        clickItemRow(QString::fromLatin1(test.item));
        const QString saved = path(QString::fromLatin1(test.item) + QStringLiteral("-saved.png"));
        prompts.files = { TFileChoice { saved, 1 } };
        choose("qbaSavePaintingAs");
        ASSERT_FALSE(prompts.fileRequests.empty());
        EXPECT_EQ(prompts.fileRequests.back().title, QString::fromLatin1(test.title));
        EXPECT_EQ(prompts.fileRequests.back().proposedName, QString::fromLatin1(test.item) + QStringLiteral(".png"));
        EXPECT_EQ(readFile(saved), test.stored);
    }
    EXPECT_FALSE(window->IsModified());
}

TEST_F(PaintWindowTest, APaintingIsPaintedStoredAndReadAgain)
{
    const QString fileName = path(QStringLiteral("paint.qbx"));
    openPaintings();
    window->activateWindow();
    clickItemRow(QStringLiteral("Doodle"));
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelImage"));
    EXPECT_EQ(canvas().picture().size(), QSize(20, 10));
    EXPECT_FALSE(window->IsModified()) << "showing is not a change";
    choose("qbaImgPenMode");
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolPen);
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgPenMode"))->isChecked());
    canvas().PaintColor = color32(255, 0, 0);
    stroke(QPoint(3, 4), QPoint(3, 4));
    EXPECT_TRUE(window->IsModified());
    // Ctrl+S on the canvas stores the painting and saves the file.
    window->imagePage()->canvas().setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->IsModified()) << "saved";
    const QImage stored = QImage::fromData(node(QStringLiteral("Doodle"))->item.ContentStream, "PNG");
    EXPECT_EQ(stored.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_FALSE(node(QStringLiteral("Doodle"))->item.PreviewStream.isEmpty());

    openWindow(fileName);
    window->activateWindow();
    clickItemRow(QStringLiteral("Doodle"));
    EXPECT_EQ(QColor::fromRgba(canvas().picture().pixel(3, 4)), QColor(Qt::red));
    EXPECT_EQ(pixel(4, 4), QColor(Qt::green));
}

// A painting clicked in the outline brings the painting's property panel forward among the tool tabs when the
// setting asks for it, and the keys stay in the outline; an image, shown on the same canvas, never does, nor does
// a panel the user took out of the tool tabs and closed.
TEST_F(PaintWindowTest, ShowingAPaintingOpensItsPanelWhenTheSettingIsOn)
{
    const struct
    {
        const char *row;
        bool autoShow;
        bool floating;
        bool shown;
    } cases[] = {
        { "Doodle", false, false, false },
        { "Picture", true, false, false },
        { "Doodle", true, false, true },
        { "Doodle", true, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.autoShow ? ", setting on" : ", setting off")
            + (c.floating ? ", panel floating and closed" : ""));
        openPaintings();
        window->activateWindow();
        TDockLayer &docks = window->docks();
        TDockPanel &panel = *docks.panel(QStringLiteral("dpPaintingProps"));
        if (c.floating) {
            ASSERT_TRUE(docks.moveTo(panel, TPanelPlace::Floating));
            docks.HideDockPanel(panel.caption(), panel);
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(window.get());
        }
        window->programSettings().AutoShowPaintingProps = c.autoShow;
        clickItemRow(QStringLiteral("Alpha"));
        ASSERT_FALSE(docks.isPanelShown(panel));
        clickItemRow(QString::fromLatin1(c.row));
        EXPECT_EQ(docks.isPanelShown(panel), c.shown);
        EXPECT_EQ(QApplication::focusWidget(), window->vst()) << "the keys stay in the outline";
    }
}

TEST_F(PaintWindowTest, APaintingOnlyLookedAtIsNotWrittenAgain)
{
    const QByteArray original = pngOf(flatPicture(QSize(20, 10), Qt::green));
    openPaintings(original);
    focus(QStringLiteral("Doodle"));
    choose("qbaImgSelectMode");
    focus(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Doodle"))->item.ContentStream, original);
}

TEST_F(PaintWindowTest, APaintingThatDoesNotReadIsShownReadOnlyAndKept)
{
    openPaintings(QByteArray("painting bytes"));
    focus(QStringLiteral("Doodle"));
    EXPECT_FALSE(window->imagePage()->problemText().isEmpty());
    choose("qbaImgPenMode");
    penAt(1, 1);
    focus(QStringLiteral("Beta"));
    EXPECT_EQ(node(QStringLiteral("Doodle"))->item.ContentStream, QByteArray("painting bytes"));
}

TEST_F(PaintWindowTest, ImageItemsOfferOnlyPanZoomSaveAsAndCopy)
{
    QImage picture = flatPicture(QSize(200, 150), Qt::green);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(20, 20), squaresPicture());
    }
    openWindow(writePaintings(pngOf(flatPicture(QSize(20, 10), Qt::green)), pngOf(picture)));
    window->resize(1000, 700);
    window->activateWindow();
    // The pen chosen on the painting stays the canvas's tool when the image is shown.
    clickItemRow(QStringLiteral("Doodle"));
    choose("qbaImgPenMode");
    clickItemRow(QStringLiteral("Picture"));
    ASSERT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelImage"));
    EXPECT_EQ(canvas().picture().size(), QSize(200, 150));
    EXPECT_FALSE(window->frame().menu(QStringLiteral("&Painting"))->menuAction()->isVisible());
    EXPECT_FALSE(window->frame().toolBar(QStringLiteral("tbPainting"))->isVisible());
    EXPECT_TRUE(window->frame().toolBar(QStringLiteral("tbDrawingOptions"))->isVisible()) << "zoom";
    EXPECT_TRUE(enabled("qbaImgPanMoveMode"));
    EXPECT_TRUE(enabled("qbaSavePaintingAs"));
    for (const char *name : { "qbaImgPenMode", "qbaImgBrushMode", "qbaImgClearAll", "qbaImgProperties",
             "qbaImgLoadStamp", "qbaImgUnusedBackgroundColor", "qbaImgUndo" })
        EXPECT_FALSE(enabled(name)) << name;

    // The pen dragged over the image leaves its picture alone.
    const QImage before = canvas().picture();
    stroke(QPoint(2, 2), QPoint(60, 40));
    EXPECT_EQ(canvas().picture(), before);
    EXPECT_FALSE(window->IsModified());
    // Zoom In from the view options' button works on the image.
    QToolBar *options = window->frame().toolBar(QStringLiteral("tbDrawingOptions"));
    QTest::mouseClick(options->widgetForAction(window->action(QStringLiteral("beaZoomIn"))), Qt::LeftButton);
    EXPECT_GT(canvas().Scale(), 1);
    EXPECT_EQ(canvas().picture(), before);

    // Select Part Of Image chosen on the painting: a part of the image dragged out is copied from its pop-up menu.
    clickItemRow(QStringLiteral("Doodle"));
    clickTool("qbaImgSelectMode");
    clickItemRow(QStringLiteral("Picture"));
    ASSERT_EQ(canvas().Tool, PaintCanvas::ToolSelect);
    QGuiApplication::clipboard()->clear();
    // From the squares' first pixel to their last.
    choose("beaZoom100");
    stroke(QPoint(20, 20), QPoint(51, 51));
    chooseFromPopUp("Copy Selection to Clipboard", QPoint(100, 100));
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(copied.size(), QSize(32, 32));
    EXPECT_EQ(QColor::fromRgba(copied.pixel(5, 5)), QColor(220, 30, 40));
    EXPECT_EQ(QColor::fromRgba(copied.pixel(5, 26)), QColor(30, 50, 210));
    EXPECT_FALSE(window->IsModified());
}

TEST_F(PaintWindowTest, TheCanvasSizeGrowsAndShrinksKeepingTheTopLeft)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    prompts.canvasSizes = { TCanvasSizeResult { 30, 15, clYellow, true } };
    choose("qbaImgProperties");
    ASSERT_EQ(prompts.canvasSizeRequests.size(), 1u);
    EXPECT_EQ(prompts.canvasSizeRequests[0].width, 20);
    EXPECT_FALSE(prompts.canvasSizeRequests[0].resizeToFitEnabled) << "only for a painting inside a note";
    EXPECT_EQ(canvas().picture().size(), QSize(30, 15));
    EXPECT_EQ(canvas().picture().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(canvas().picture().pixel(29, 14), canvas().EraseColor);
    EXPECT_EQ(canvas().Color, clYellow);
    EXPECT_TRUE(window->IsModified());

    prompts.canvasSizes = { TCanvasSizeResult { 5, 4, clYellow, false } };
    choose("qbaImgProperties");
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
    choose("qbaImgLoadStamp");
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(canvas().StampSize, 0);

    prompts.files = { TFileChoice { writeFile(QStringLiteral("stamp.png"), pngOf(quadrantPicture())), 1 } };
    choose("qbaImgLoadStamp");
    EXPECT_EQ(canvas().StampSize, quadrantPicture().width());
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgStampMode"))->isChecked());

    choose("qbaImgSelectMode");
    canvas().setSelection(QRect(2, 1, 6, 3), true);
    choose("qbaImgStampFromSelection");
    EXPECT_EQ(canvas().StampBitmap.size(), QSize(6, 3));
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
}

TEST_F(PaintWindowTest, ClearingAsksFirst)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    prompts.answers = { mrNo, mrYes };
    choose("qbaImgClearAll");
    EXPECT_EQ(canvas().picture().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_FALSE(window->IsModified());
    choose("qbaImgClearAll");
    EXPECT_EQ(canvas().picture().pixel(0, 0), canvas().EraseColor);
    EXPECT_TRUE(window->IsModified());
    EXPECT_EQ(prompts.questionButtons.back(),
        (QStringList { QStringLiteral("Clear &All"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }));
}

TEST_F(PaintWindowTest, TheSelectionHasHandlesThatResizeItAndMovesWhenDraggedInside)
{
    openPaintings(pngOf(flatPicture(QSize(200, 150), Qt::green)));
    focus(QStringLiteral("Doodle"));
    choose("qbaImgSelectMode");
    QWidget *surface = window->imagePage()->canvas().viewport();
    const QPoint origin = canvas().offset();
    // The mouse as the platform gives it: pressed, moved with the button held, released.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(origin + at), surface->mapToGlobal(QPointF(origin + at)), Qt::LeftButton, held,
            Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    };
    const auto drag = [&](QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    drag(QPoint(20, 20), QPoint(60, 50));
    EXPECT_EQ(canvas().selection(), QRect(QPoint(20, 20), QPoint(60, 50)));
    const QPointF corner = canvas().selectionHandles()[2];
    EXPECT_EQ(surface->grab().toImage().pixelColor(corner.toPoint()), QColor(Qt::white)) << "a handle on the green";

    // The bottom-right handle takes that corner along; the top-left stays.
    drag(corner.toPoint() - origin, QPoint(90, 100));
    EXPECT_EQ(canvas().selection(), QRect(QPoint(20, 20), QPoint(90, 100)));
    // Inside, the whole rectangle moves.
    drag(QPoint(40, 40), QPoint(50, 45));
    EXPECT_EQ(canvas().selection(), QRect(QPoint(30, 25), QPoint(100, 105)));
    // Outside, a new one starts.
    drag(QPoint(150, 120), QPoint(160, 130));
    EXPECT_EQ(canvas().selection(), QRect(QPoint(150, 120), QPoint(160, 130)));
    EXPECT_FALSE(window->IsModified()) << "selecting paints nothing";
}

TEST_F(PaintWindowTest, ThePaintingsEdgeShowsAgainstWhatIsAroundIt)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    TZarnPaint &view = window->imagePage()->canvas();
    const QPoint origin = canvas().offset();
    const QImage shown = view.viewport()->grab().toImage();
    const QColor around = shown.pixelColor(origin + QPoint(-10, 5));
    EXPECT_NE(shown.pixelColor(origin + QPoint(-1, 5)), around) << "a frame left of the picture";
    EXPECT_NE(shown.pixelColor(origin + QPoint(21, 5)), around) << "a shadow right of it";
    EXPECT_EQ(shown.pixelColor(origin + QPoint(5, 5)), QColor(Qt::green));

    // A pen stroke run out past the edge stops at it, where the frame shows that the picture ends.
    choose("qbaImgPenMode");
    stroke(QPoint(10, 5), QPoint(40, 5));
    EXPECT_EQ(canvas().picture().size(), QSize(20, 10));
    EXPECT_EQ(pixel(19, 5), QColor(Qt::black));
    // The pen's tool panel may have narrowed the view, which places the picture anew.
    QCoreApplication::processEvents();
    const QPoint originAfter = canvas().offset();
    const QImage after = view.viewport()->grab().toImage();
    EXPECT_EQ(after.pixelColor(originAfter + QPoint(19, 5)), QColor(Qt::black));
    EXPECT_EQ(after.pixelColor(originAfter + QPoint(30, 5)), after.pixelColor(originAfter + QPoint(-10, 5)))
        << "nothing painted beyond the edge";
}

// Each tool chosen from its entry gives the canvas the cross cursor; the selection's frame shows only while the
// selection tool is chosen, and comes back with it.
TEST_F(PaintWindowTest, EachToolGivesTheCanvasTheCrossCursorAndOnlySelectingShowsTheSelectionsFrame)
{
    openPaintings(pngOf(flatPicture(QSize(200, 150), Qt::green)));
    window->resize(1000, 700);
    window->activateWindow();
    clickItemRow(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    choose("qbaImgSelectMode");
    stroke(QPoint(20, 20), QPoint(60, 50));
    ASSERT_EQ(canvas().selection(), QRect(QPoint(20, 20), QPoint(60, 50)));
    // Whether anything but the picture's green shows along the selection's top edge.
    const auto frameShown = [this] {
        const QImage shown = surface().grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        for (int x = 25; x <= 55; ++x)
            if (shown.pixelColor((canvas().offset() + QPoint(x, 20)) * ratio) != QColor(Qt::green))
                return true;
        return false;
    };
    const std::pair<const char *, bool> tools[] = { { "qbaImgPenMode", false }, { "qbaImgBrushMode", false },
        { "qbaImgSprayMode", false }, { "qbaImgEraserMode", false }, { "qbaImgPickerMode", false },
        { "qbaImgFillMode", false }, { "qbaImgPanMoveMode", false }, { "qbaImgSelectMode", true } };
    for (const auto &[name, framed] : tools) {
        SCOPED_TRACE(name);
        surface().unsetCursor();
        choose(name);
        QCoreApplication::processEvents();
        EXPECT_EQ(surface().cursor().shape(), Qt::CrossCursor);
        EXPECT_EQ(frameShown(), framed);
    }
    EXPECT_EQ(canvas().selection(), QRect(QPoint(20, 20), QPoint(60, 50))) << "the selection is kept";
}

// The colour button shows the colour of the chosen tool over white; a cell of its palette clicked with the mouse
// becomes the paint colour.
TEST_F(PaintWindowTest, TheColourButtonShowsTheToolsColourAndAPaletteCellClickedBecomesThePaintColour)
{
    openPaintings();
    window->activateWindow();
    clickItemRow(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    auto *button = window->findChild<QToolButton *>(QStringLiteral("SpTBXSubmenuItem95"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const auto swatchShows = [button](QColor colour) {
        const QImage shown = button->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor at = shown.pixelColor(x, y);
                count += std::abs(at.red() - colour.red()) <= 2 && std::abs(at.green() - colour.green()) <= 2
                    && std::abs(at.blue() - colour.blue()) <= 2;
            }
        const QSize icon = button->iconSize() * shown.devicePixelRatio();
        return count >= icon.width() * icon.height() / 2;
    };
    choose("qbaImgPenMode");
    EXPECT_TRUE(swatchShows(Qt::black)) << "the pen's black";
    // A cell of the drop-down's palette of theme colours clicked with the mouse.
    constexpr int Cell = 13;
    const QColor cellColour = colorToQColor(
        ThemeChoice::PaletteColor(Cell / ThemeChoice::PaletteColumns, Cell % ThemeChoice::PaletteColumns));
    ASSERT_NE(cellColour.rgb(), QColor(Qt::black).rgb());
    bool clicked = false;
    WindowDriving::whenPopup([&](QMenu &shown) {
        QWidget *palette = nullptr;
        for (QAction *entry : shown.actions())
            if (auto *item = qobject_cast<QWidgetAction *>(entry); item && entry->objectName() == "TBXColorPalette12")
                palette = item->defaultWidget();
        const QList<QToolButton *> cells = palette ? palette->findChildren<QToolButton *>() : QList<QToolButton *>();
        if (cells.size() != ThemeChoice::PaletteRows * ThemeChoice::PaletteColumns) {
            ADD_FAILURE() << "the drop-down lacks its cells: " << cells.size();
            shown.close();
            return;
        }
        QTest::mouseClick(cells[Cell], Qt::LeftButton);
        clicked = true;
        if (shown.isVisible())
            shown.close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(color32ToQColor(canvas().PaintColor).rgb(), cellColour.rgb());
    EXPECT_TRUE(swatchShows(cellColour));
    stroke(QPoint(10, 5), QPoint(10, 5));
    EXPECT_EQ(pixel(10, 5).rgb(), cellColour.rgb());
    // With the eraser the button shows the colour it leaves.
    choose("qbaImgEraserMode");
    QCoreApplication::processEvents();
    EXPECT_FALSE(swatchShows(cellColour));
    EXPECT_TRUE(swatchShows(color32ToQColor(canvas().EraseColor)));
}

TEST_F(PaintWindowTest, ThePaintColourComesFromTheSpectrumAndFromTheColourBar)
{
    openPaintings();
    clickItemRow(QStringLiteral("Doodle"));
    EXPECT_TRUE(window->docks().isPanelShown(*window->docks().panel(QStringLiteral("dpPaintingProps"))));
    auto *spectrum = window->findChild<TRGBPanel *>(QStringLiteral("RGBPanelPaintingColor"));
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->BevelSize(), 1);
    EXPECT_EQ(spectrum->BevelContrast(), -25);
    // The middle row shows the pure hues: red at the left, green a third of the way along.
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(3, spectrum->height() / 2));
    QColor picked = color32ToQColor(canvas().PaintColor);
    EXPECT_TRUE(picked.red() > 200 && picked.green() < 80 && picked.blue() < 60) << qPrintable(picked.name());
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(spectrum->width() / 3, spectrum->height() / 2));
    picked = color32ToQColor(canvas().PaintColor);
    EXPECT_TRUE(picked.green() > 200 && picked.red() < 80 && picked.blue() < 80) << qPrintable(picked.name());

    // A swatch of the colour bar, clicked while painting, is the next paint colour.
    window->imagePage()->canvas().setFocus();
    QWidget *strip = window->findChild<QWidget *>(QStringLiteral("pbColorsDraw"));
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(14 * 3 + 6, strip->height() / 2));
    const QColor swatch = colorToQColor(TNamedColors().entries()[3].color);
    EXPECT_EQ(color32ToQColor(canvas().PaintColor).rgb(), swatch.rgb());
    EXPECT_EQ(alphaComponent(canvas().PaintColor), 255);
}

// Each tool entry chooses its tool; the panel's fields take what is typed into them, key by key, for the tool.
TEST_F(PaintWindowTest, ToolEntriesChooseTheirToolAndThePanelTakesTypedSizesAndOpacity)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    const std::pair<const char *, int> tools[]
        = { { "qbaImgSelectMode", PaintCanvas::ToolSelect }, { "qbaImgPanMoveMode", PaintCanvas::ToolPan },
              { "qbaImgPenMode", PaintCanvas::ToolPen }, { "qbaImgBrushMode", PaintCanvas::ToolBrush },
              { "qbaImgSprayMode", PaintCanvas::ToolSpray }, { "qbaImgEraserMode", PaintCanvas::ToolEraser },
              { "qbaImgPickerMode", PaintCanvas::ToolPicker }, { "qbaImgFillMode", PaintCanvas::ToolFill } };
    for (const auto &[name, tool] : tools) {
        choose(name);
        EXPECT_EQ(canvas().Tool, tool) << name;
        window->updateActions();
        EXPECT_TRUE(window->action(QString::fromLatin1(name))->isChecked()) << name;
    }
    auto *size = window->findChild<QDoubleSpinBox *>(QStringLiteral("spePaintingNibSize"));
    auto *opacity = window->findChild<QDoubleSpinBox *>(QStringLiteral("spePaintingColorAlpha"));
    ASSERT_NE(size, nullptr);
    ASSERT_NE(opacity, nullptr);
    // The window's update pass may run between any two keys.
    const auto type = [this](QDoubleSpinBox *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        for (const QChar key : text) {
            QTest::keyClicks(field, QString(key));
            window->updateActions();
        }
        QTest::keyClick(field, Qt::Key_Return);
        window->updateActions();
    };
    window->updateActions();
    EXPECT_FALSE(size->isEnabled()) << "the fill tool has no size";
    const std::pair<const char *, int PaintCanvas::*> sized[] = { { "qbaImgSprayMode", &PaintCanvas::SpraySize },
        { "qbaImgBrushMode", &PaintCanvas::BrushSize }, { "qbaImgEraserMode", &PaintCanvas::EraserSize } };
    for (const auto &[name, field] : sized) {
        choose(name);
        window->updateActions();
        ASSERT_TRUE(size->isEnabled()) << name;
        type(size, QStringLiteral("25"));
        EXPECT_EQ(canvas().*field, 25) << name;
    }
    // With the eraser chosen the opacity is that of the colour it leaves; with the brush, of the paint colour.
    type(opacity, QStringLiteral("40"));
    EXPECT_EQ(alphaComponent(canvas().EraseColor), 102);
    EXPECT_EQ(opacity->value(), 40);
    choose("qbaImgBrushMode");
    window->updateActions();
    EXPECT_EQ(opacity->value(), 100) << "the paint colour's opacity";
    type(opacity, QStringLiteral("50"));
    EXPECT_EQ(alphaComponent(canvas().PaintColor), 127);
    EXPECT_EQ(alphaComponent(canvas().EraseColor), 102);
}

// Two quick clicks come as a press and a double-click press: each paints.
TEST_F(PaintWindowTest, BothClicksOfADoubleClickPaint)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    choose("qbaImgPenMode");
    QWidget &surface = *window->imagePage()->canvas().viewport();
    const QPoint first = canvas().offset() + QPoint(3, 4);
    const QPoint second = canvas().offset() + QPoint(5, 4);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), surface.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&surface, &event);
    };
    send(QEvent::MouseButtonPress, first, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, first, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, second, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, second, Qt::NoButton);
    EXPECT_EQ(QColor::fromRgba(canvas().picture().pixel(3, 4)), QColor(Qt::black));
    EXPECT_EQ(QColor::fromRgba(canvas().picture().pixel(5, 4)), QColor(Qt::black));
    EXPECT_EQ(QColor::fromRgba(canvas().picture().pixel(4, 4)), QColor(Qt::green)) << "two dots, no line";
}

// Each tool acts where the mouse pressed and dragged on the canvas, cut to the picture.
TEST_F(PaintWindowTest, ToolsPaintWhereTheMouseIsDraggedOnTheCanvas)
{
    openPaintings(pngOf(flatPicture(QSize(200, 150), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QRect(canvas().offset(), canvas().onScreenSize()).intersects(surface().rect()));

    // The pen draws a one-pixel line along the path, and only there.
    choose("qbaImgPenMode");
    stroke(QPoint(10, 10), QPoint(60, 30));
    for (const QPoint on : { QPoint(10, 10), QPoint(35, 20), QPoint(60, 30) })
        EXPECT_EQ(pixel(on.x(), on.y()), QColor(Qt::black)) << on.x() << "," << on.y();
    EXPECT_EQ(pixel(35, 25), QColor(Qt::green));
    EXPECT_TRUE(window->IsModified());

    // A stroke leaving the picture paints up to its edge and nothing beyond.
    stroke(QPoint(190, 5), QPoint(230, 5));
    EXPECT_EQ(pixel(199, 5), QColor(Qt::black));
    EXPECT_EQ(canvas().picture().size(), QSize(200, 150));

    // The eraser leaves the background colour in a square of its size round the path.
    choose("qbaImgEraserMode");
    stroke(QPoint(20, 100), QPoint(60, 100));
    EXPECT_EQ(pixel(40, 96), QColor(Qt::white));
    EXPECT_EQ(pixel(40, 108), QColor(Qt::green)) << "eraser 10 reaches 5 below";

    // The brush is soft: dark at the middle of its nib, the picture showing through at its rim.
    choose("qbaImgBrushMode");
    stroke(QPoint(120, 100), QPoint(120, 100));
    EXPECT_LT(pixel(120, 100).green(), 40);
    EXPECT_GT(pixel(120, 100 - 19).green(), 200);

    // The picker takes the colour under the mouse; the fill spreads it over the touching area only.
    choose("qbaImgPickerMode");
    stroke(QPoint(40, 100), QPoint(40, 100));
    EXPECT_EQ(color32ToQColor(canvas().PaintColor), QColor(Qt::white));
    choose("qbaImgFillMode");
    stroke(QPoint(150, 20), QPoint(150, 20));
    EXPECT_EQ(pixel(150, 20), QColor(Qt::white));
    EXPECT_EQ(pixel(35, 20), QColor(Qt::black)) << "the pen's line is not green and stays";
    EXPECT_EQ(pixel(190, 140), QColor(Qt::white)) << "the fill reaches the far corner";

    // Stored as painted.
    focus(QStringLiteral("Beta"));
    const QImage stored = QImage::fromData(node(QStringLiteral("Doodle"))->item.ContentStream, "PNG");
    EXPECT_EQ(QColor::fromRgb(stored.pixel(35, 20)), QColor(Qt::black));
    EXPECT_EQ(QColor::fromRgb(stored.pixel(150, 20)), QColor(Qt::white));
}

// Ctrl+Z on the canvas takes strokes back one by one as far as the history reaches: 21 strokes; Ctrl+Shift+Z
// brings them back. The 22nd stroke starts the history afresh.
TEST_F(PaintWindowTest, CtrlZTakesBackTwentyOneStrokesAndCtrlShiftZBringsThemBack)
{
    openPaintings(pngOf(flatPicture(QSize(60, 20), Qt::green)));
    window->activateWindow();
    focus(QStringLiteral("Doodle"));
    choose("qbaImgPenMode");
    constexpr int Strokes = 21;
    for (int x = 0; x < Strokes; ++x)
        stroke(QPoint(2 * x + 1, 5), QPoint(2 * x + 1, 5));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &window->imagePage()->canvas()) << "the press gave the canvas the keys";
    const auto key = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, modifiers);
        QCoreApplication::processEvents();
    };
    for (int x = Strokes - 1; x >= 0; --x) {
        key(Qt::ControlModifier);
        EXPECT_EQ(pixel(2 * x + 1, 5), QColor(Qt::green)) << "undo " << Strokes - x;
        if (x > 0)
            EXPECT_EQ(pixel(2 * x - 1, 5), QColor(Qt::black)) << "undo " << Strokes - x;
        EXPECT_TRUE(window->action(QStringLiteral("qbaImgRedo"))->isEnabled()) << "Redo at once after Ctrl+Z";
    }
    const QImage untouched = canvas().picture();
    EXPECT_FALSE(window->action(QStringLiteral("qbaImgUndo"))->isEnabled());
    key(Qt::ControlModifier);
    EXPECT_EQ(canvas().picture(), untouched) << "a 22nd Ctrl+Z does nothing";

    key(Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pixel(1, 5), QColor(Qt::black));
    EXPECT_EQ(pixel(3, 5), QColor(Qt::black));
    EXPECT_EQ(pixel(5, 5), QColor(Qt::green));

    // Shown afresh the history is empty: 21 strokes fill it, and the 22nd empties it first.
    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Doodle"));
    for (int x = 0; x <= Strokes; ++x)
        stroke(QPoint(2 * x + 1, 10), QPoint(2 * x + 1, 10));
    QCoreApplication::processEvents();
    key(Qt::ControlModifier);
    EXPECT_EQ(pixel(2 * Strokes + 1, 10), QColor(Qt::green));
    const QImage after = canvas().picture();
    key(Qt::ControlModifier);
    EXPECT_EQ(canvas().picture(), after) << "nothing older is left";
    EXPECT_EQ(pixel(2 * Strokes - 1, 10), QColor(Qt::black));
}

// The scroll bars of a picture larger than the view: a click on an arrow scrolls 8 pixels, one beside the thumb
// a page of 32, each way.
TEST_F(PaintWindowTest, ScrollBarArrowsAndPageAreasScrollThePicture)
{
    openPaintings(pngOf(flatPicture(QSize(3000, 2000), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    TZarnPaint &view = window->imagePage()->canvas();
    for (QScrollBar *bar : { view.horizontalScrollBar(), view.verticalScrollBar() }) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ASSERT_TRUE(bar->isVisible());
        const auto position
            = [&] { return horizontal ? canvas().scrollPosition().x() : canvas().scrollPosition().y(); };
        const auto click = [&](QStyle::SubControl part) {
            const QRect area = scrollBarPart(*bar, part);
            EXPECT_FALSE(area.isEmpty()) << part;
            QTest::mouseClick(bar, Qt::LeftButton, {}, area.center());
            QCoreApplication::processEvents();
        };
        const int start = position();
        ASSERT_GT(start, 0) << "a large picture opens centred";
        const QPoint offset = canvas().offset();
        click(QStyle::SC_ScrollBarAddLine);
        EXPECT_EQ(position(), start + 8);
        const QPoint moved = canvas().offset() - offset;
        EXPECT_EQ(horizontal ? moved.x() : moved.y(), -8) << "the picture moves with the bar";
        click(QStyle::SC_ScrollBarAddPage);
        EXPECT_EQ(position(), start + 8 + 32);
        click(QStyle::SC_ScrollBarSubPage);
        EXPECT_EQ(position(), start + 8);
        click(QStyle::SC_ScrollBarSubLine);
        EXPECT_EQ(position(), start);
        EXPECT_EQ(bar->value(), start);
    }
    EXPECT_FALSE(window->IsModified()) << "scrolling is no change";
}

// The colour follows the mouse held down on the spectrum; a release outside it changes nothing.
TEST_F(PaintWindowTest, ThePaintColourFollowsTheMouseDraggedOverTheSpectrum)
{
    openPaintings();
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    auto *spectrum = window->findChild<TRGBPanel *>(QStringLiteral("RGBPanelPaintingColor"));
    ASSERT_NE(spectrum, nullptr);
    ASSERT_TRUE(spectrum->isVisible());
    const int middle = spectrum->height() / 2;
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 60; };
    const auto isGreen = [](QColor c) { return c.green() > 200 && c.red() < 80 && c.blue() < 80; };
    pressAt(*spectrum, QPoint(3, middle));
    EXPECT_TRUE(isRed(color32ToQColor(canvas().PaintColor)));
    dragTo(*spectrum, QPoint(spectrum->width() / 3, middle));
    EXPECT_TRUE(isGreen(color32ToQColor(canvas().PaintColor))) << "moved with the button held";
    dragTo(*spectrum, QPoint(spectrum->width() + 40, middle));
    releaseAt(*spectrum, QPoint(spectrum->width() + 40, middle));
    EXPECT_TRUE(isGreen(color32ToQColor(canvas().PaintColor))) << "outside the panel nothing is taken";
    // With the eraser chosen the spectrum sets the background colour and leaves the paint colour.
    choose("qbaImgEraserMode");
    QTest::mouseClick(spectrum, Qt::LeftButton, {}, QPoint(3, middle));
    EXPECT_TRUE(isRed(color32ToQColor(canvas().EraseColor)));
    EXPECT_TRUE(isGreen(color32ToQColor(canvas().PaintColor)));
}

// The painting panel's own controls: the opacity bar moved with the keys and the close button; "Painting
// Properties" of the View menu shows the panel again.
TEST_F(PaintWindowTest, ThePaintingPanelsOpacityBarAndCloseButton)
{
    openPaintings();
    window->activateWindow();
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    const auto shown
        = [this] { return window->docks().isPanelShown(*window->docks().panel(QStringLiteral("dpPaintingProps"))); };
    ASSERT_TRUE(shown()) << "showing a painting opens its panel";
    choose("qbaImgBrushMode");
    window->updateActions();
    auto *opacityBar = window->findChild<QSlider *>(QStringLiteral("tbPaintingColorAlpha"));
    auto *opacityField = window->findChild<QDoubleSpinBox *>(QStringLiteral("spePaintingColorAlpha"));
    ASSERT_NE(opacityBar, nullptr);
    ASSERT_NE(opacityField, nullptr);
    opacityBar->setFocus();
    QTest::keyClick(opacityBar, Qt::Key_Home);
    EXPECT_EQ(alphaComponent(canvas().PaintColor), 0);
    EXPECT_EQ(opacityField->value(), 0);
    QTest::keyClick(opacityBar, Qt::Key_PageUp);
    EXPECT_EQ(alphaComponent(canvas().PaintColor), opacityBar->value() * 255 / 100);
    EXPECT_GT(opacityBar->value(), 0);
    EXPECT_EQ(opacityField->value(), opacityBar->value());
    // The brush's nib follows the opacity.
    EXPECT_EQ(qAlpha(canvas().nib().pixel(canvas().nib().width() / 2, canvas().nib().height() / 2)),
        alphaComponent(canvas().PaintColor));

    // The close button hides the panel; the View menu's entry brings it back.
    auto *close = window->findChild<QToolButton *>(QStringLiteral("spbPaintingPropsClose"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(shown());
    QAction *entry = nullptr;
    for (QAction *item : window->frame().menu(QStringLiteral("&View"))->actions())
        if (item->text() == QLatin1String("Painting Properties"))
            entry = item;
    ASSERT_NE(entry, nullptr);
    window->updateActions();
    EXPECT_FALSE(entry->isChecked());
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&View"), QStringLiteral("Painting Properties") }));
    EXPECT_TRUE(shown());
}

// A right click on the canvas opens its pop-up menu; its entries act on the canvas.
TEST_F(PaintWindowTest, ARightClickOnTheCanvasOpensItsMenu)
{
    openPaintings();
    window->activateWindow();
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    const QPoint at = canvas().offset() + QPoint(5, 5);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, surface().mapToGlobal(at));
    QCoreApplication::sendEvent(&surface(), &menuEvent);
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("pmImage"));
    QStringList captions;
    for (const QAction *item : popup->actions())
        if (!item->isSeparator())
            captions << item->text();
    for (const char *caption : { "Undo Painting", "Redo Painting", "Pan/Move View", "Pixel Pen", "Brush", "Spray",
             "Eraser", "Stamp", "Clear All", "Picture Canvas Size and Unused Background Color",
             "Change Unused Background Color", "Copy Selection to Clipboard", "Make Stamp From Selection", "Cancel" })
        EXPECT_TRUE(captions.contains(QString::fromLatin1(caption))) << caption;
    // "Color" and "Brush Size" are sub-menus there, but hidden and disabled; the one shown "Color" is a grey entry.
    QStringList hiddenMenus;
    for (QAction *item : popup->actions()) {
        if (item->menu()) {
            EXPECT_FALSE(item->isVisible()) << qPrintable(item->text());
            EXPECT_FALSE(item->isEnabled()) << qPrintable(item->text());
            EXPECT_TRUE(popup->actionGeometry(item).isEmpty()) << qPrintable(item->text());
            hiddenMenus << item->text();
        } else if (item->text() == QStringLiteral("Color")) {
            EXPECT_FALSE(popup->actionGeometry(item).isEmpty()) << "the grey entry shows";
            EXPECT_FALSE(item->isEnabled());
        }
    }
    EXPECT_EQ(hiddenMenus, QStringList({ QStringLiteral("Color"), QStringLiteral("Brush Size") }));
    popup->close();
    chooseFromPopUp("Spray");
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolSpray);
}

// The spray scatters the paint colour round the pressed point and no farther; the stamp puts its picture there,
// centred.
TEST_F(PaintWindowTest, SprayAndStampActWhereTheCanvasIsPressed)
{
    openPaintings(pngOf(flatPicture(QSize(200, 150), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    choose("qbaImgSprayMode");
    stroke(QPoint(50, 50), QPoint(50, 50));
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            if (pixel(x, y) != QColor(Qt::black))
                continue;
            (std::abs(x - 50) <= 20 && std::abs(y - 50) <= 20 ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 50) << "spray 10 reaches 20 pixels each way";
    EXPECT_EQ(outside, 0);

    prompts.files = { TFileChoice { writeFile(QStringLiteral("squares.png"), pngOf(squaresPicture())), 1 } };
    choose("qbaImgLoadStamp");
    ASSERT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
    stroke(QPoint(140, 80), QPoint(140, 80));
    EXPECT_EQ(pixel(140 - 10, 80 - 10), QColor(220, 30, 40)) << "the top left square";
    EXPECT_EQ(pixel(140 + 10, 80 - 10), QColor(20, 200, 60)) << "the top right square";
    EXPECT_EQ(pixel(140 - 10, 80 + 10), QColor(30, 50, 210)) << "the bottom left square";
    const QColor half = pixel(140 + 10, 80 + 10);
    EXPECT_TRUE(half.green() > 170 && half.green() < 215 && half.red() > 45 && half.red() < 85)
        << "the half-transparent grey over the green: " << qPrintable(half.name());
    EXPECT_EQ(pixel(140 - 20, 80), QColor(Qt::green)) << "beyond the stamp";
    EXPECT_TRUE(window->IsModified());
}

// The pan tool drags a large picture along with the mouse; Zoom In keeps a small one in the middle of the view.
TEST_F(PaintWindowTest, ThePanToolDragsTheViewAndZoomKeepsASmallPictureCentred)
{
    openPaintings(pngOf(flatPicture(QSize(3000, 2000), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    choose("qbaImgPanMoveMode");
    const QPoint scroll = canvas().scrollPosition();
    const QPoint from(300, 200);
    pressAt(surface(), from);
    for (int step = 1; step <= 5; ++step)
        dragTo(surface(), from - QPoint(20, 10) * step);
    releaseAt(surface(), from - QPoint(100, 50));
    EXPECT_EQ(canvas().scrollPosition(), scroll + QPoint(100, 50));
    EXPECT_EQ(window->imagePage()->canvas().horizontalScrollBar()->value(), scroll.x() + 100) << "the bar follows";
    EXPECT_FALSE(window->IsModified());

    focus(QStringLiteral("Beta"));
    focus(QStringLiteral("Picture"));
    QCoreApplication::processEvents();
    for (const char *command : { "beaZoomIn", "beaZoomIn", "beaZoom100" }) {
        choose(command);
        QCoreApplication::processEvents();
        const QSize view = surface().size();
        const QSize shown = canvas().onScreenSize();
        EXPECT_EQ(canvas().offset(), QPoint((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2))
            << command;
    }
    EXPECT_DOUBLE_EQ(canvas().Scale(), 1);
}

// The thumb of each scroll bar dragged with the mouse scrolls the large picture by the bar's own measure, and the
// picture moves with it.
TEST_F(PaintWindowTest, TheScrollBarsThumbDraggedWithTheMouseScrollsThePicture)
{
    openPaintings(pngOf(flatPicture(QSize(3000, 2000), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    TZarnPaint &view = window->imagePage()->canvas();
    for (QScrollBar *bar : { view.horizontalScrollBar(), view.verticalScrollBar() }) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        ASSERT_TRUE(bar->isVisible());
        const auto along = [horizontal](QPoint p) { return horizontal ? p.x() : p.y(); };
        const QRect thumb = scrollBarPart(*bar, QStyle::SC_ScrollBarSlider);
        const QRect groove = scrollBarPart(*bar, QStyle::SC_ScrollBarGroove);
        ASSERT_FALSE(thumb.isEmpty());
        const int start = bar->value();
        const QPoint offset = canvas().offset();
        // Dragged 40 pixels towards the end: the bar's value for the thumb's new place.
        constexpr int Drag = 40;
        const QPoint step = horizontal ? QPoint(Drag / 5, 0) : QPoint(0, Drag / 5);
        const QPoint grip = thumb.center();
        sendMouse(*bar, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        for (int moves = 1; moves <= 5; ++moves)
            sendMouse(*bar, QEvent::MouseMove, grip + step * moves, Qt::NoButton, Qt::LeftButton);
        sendMouse(*bar, QEvent::MouseButtonRelease, grip + step * 5, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        const int span = horizontal ? groove.width() - thumb.width() : groove.height() - thumb.height();
        const int expected = QStyle::sliderValueFromPosition(
            bar->minimum(), bar->maximum(), along(thumb.topLeft()) - along(groove.topLeft()) + Drag, span);
        EXPECT_NEAR(bar->value(), expected, 1);
        EXPECT_GT(bar->value() - start, Drag) << "the picture is far larger than the view";
        EXPECT_EQ(along(canvas().scrollPosition()), bar->value());
        EXPECT_EQ(along(canvas().offset() - offset), start - bar->value()) << "the picture moves with the thumb";
    }
    EXPECT_FALSE(window->IsModified()) << "scrolling is no change";
}

// A part of the picture selected with the mouse becomes the stamp through the Painting menu; a click stamps it.
TEST_F(PaintWindowTest, MakeStampFromSelectionTakesThePartSelectedWithTheMouse)
{
    QImage picture = flatPicture(QSize(200, 150), Qt::green);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(20, 20), squaresPicture());
    }
    openPaintings(pngOf(picture));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    window->updateActions();
    EXPECT_FALSE(window->action(QStringLiteral("qbaImgStampFromSelection"))->isEnabled()) << "only while selecting";
    clickTool("qbaImgSelectMode");
    ASSERT_EQ(canvas().Tool, PaintCanvas::ToolSelect);
    // From the squares' first pixel to their last.
    stroke(QPoint(20, 20), QPoint(51, 51));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&Painting"), QStringLiteral("Make Stamp From Selection") }));
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgStampMode"))->isChecked());
    EXPECT_EQ(canvas().StampBitmap.size(), QSize(32, 32));
    EXPECT_FALSE(window->IsModified()) << "taking a stamp paints nothing";

    // A click elsewhere puts the squares there, centred on it.
    stroke(QPoint(140, 80), QPoint(140, 80));
    EXPECT_EQ(pixel(140 - 10, 80 - 10), QColor(220, 30, 40)) << "the top left square";
    EXPECT_EQ(pixel(140 + 10, 80 - 10), QColor(20, 200, 60)) << "the top right square";
    EXPECT_EQ(pixel(140 - 10, 80 + 10), QColor(30, 50, 210)) << "the bottom left square";
    EXPECT_EQ(pixel(140 - 20, 80), QColor(Qt::green)) << "beyond the stamp";
    EXPECT_EQ(pixel(140 + 17, 80), QColor(Qt::green)) << "beyond the stamp";
    EXPECT_TRUE(window->IsModified());
}

// "Copy Selection to Clipboard" of the canvas's pop-up menu puts the part selected with the mouse on the
// clipboard.
TEST_F(PaintWindowTest, ThePopUpMenuCopiesTheSelection)
{
    QImage picture = flatPicture(QSize(200, 150), Qt::green);
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(20, 20), squaresPicture());
    }
    openPaintings(pngOf(picture));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    const auto fromPopUp = [&](const char *caption) { chooseFromPopUp(caption, QPoint(100, 100)); };
    clickTool("qbaImgSelectMode");
    // From the squares' first pixel to their last.
    stroke(QPoint(20, 20), QPoint(51, 51));
    fromPopUp("Copy Selection to Clipboard");
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(copied.size(), QSize(32, 32));
    EXPECT_EQ(QColor::fromRgba(copied.pixel(5, 5)), QColor(220, 30, 40));
    EXPECT_EQ(QColor::fromRgba(copied.pixel(26, 5)), QColor(20, 200, 60));
    EXPECT_EQ(QColor::fromRgba(copied.pixel(5, 26)), QColor(30, 50, 210));
    EXPECT_EQ(qAlpha(copied.pixel(26, 26)), 128) << "with its alpha";
    EXPECT_FALSE(window->IsModified()) << "copying is no change";
}

// One picture file dropped on the canvas becomes the stamp and chooses the stamp tool; a file that is no picture
// is named and two files at once are not taken.
TEST_F(PaintWindowTest, APictureFileDroppedOnTheCanvasBecomesTheStamp)
{
    openPaintings(pngOf(flatPicture(QSize(200, 150), Qt::green)));
    window->resize(1000, 700);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    const QString squares = writeFile(QStringLiteral("squares.png"), pngOf(squaresPicture()));
    const QString other = writeFile(QStringLiteral("other.png"), pngOf(quadrantPicture()));
    const QString broken = writeFile(QStringLiteral("broken.png"), "not a picture");
    const auto drop = [&](const QStringList &files) {
        EXPECT_TRUE(dropFiles(surface(), canvas().offset() + QPoint(60, 60), files));
        window->updateActions();
    };
    drop({ broken });
    EXPECT_EQ(canvas().StampSize, 0);
    EXPECT_NE(canvas().Tool, PaintCanvas::ToolStamp);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.back().contains(QStringLiteral("broken.png")));
    drop({ squares, other });
    EXPECT_EQ(canvas().StampSize, 0) << "two files at once";

    drop({ squares });
    EXPECT_EQ(canvas().StampSize, 32);
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
    EXPECT_TRUE(window->action(QStringLiteral("qbaImgStampMode"))->isChecked());
    EXPECT_FALSE(window->IsModified()) << "the drop itself paints nothing";
    stroke(QPoint(100, 70), QPoint(100, 70));
    EXPECT_EQ(pixel(100 - 10, 70 - 10), QColor(220, 30, 40));
    EXPECT_EQ(pixel(100 - 10, 70 + 10), QColor(30, 50, 210));
    EXPECT_EQ(prompts.messages.size(), 1u);
}

namespace {

// The scripted prompts, but with the window's own canvas size form, which the test answers as a user does.
class CanvasFormPrompts : public ScriptedPrompts
{
public:
    std::optional<TCanvasSizeResult> askCanvasSize(const TCanvasSizeRequest &request) override
    {
        return m_dialogs.askCanvasSize(request);
    }

private:
    TWindowPrompts m_dialogs { nullptr };
};

class CanvasSizeFormTest : public PaintWindowTest
{
protected:
    CanvasFormPrompts dialogs;

    ~CanvasSizeFormTest() override { window.reset(); }

    void openWithForm(const QString &fileName)
    {
        window = std::make_unique<TMainEditor>(settings, &dialogs);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
    }
    // A field of the form clicked, its text selected and the new text typed over it.
    static void typeInto(QLineEdit &field, const QString &text)
    {
        QTest::mouseClick(&field, Qt::LeftButton);
        field.selectAll();
        QTest::keyClicks(&field, text);
    }
    void chooseCanvasSize() const
    {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window,
            { QStringLiteral("&Painting"), QStringLiteral("Picture Canvas Size and Unused Background Color") }));
    }
};

} // namespace

// The form shows the picture's size; a word for the width is refused with a message and the form stays; typed
// sizes and a colour from the colour button are taken with OK; Escape changes nothing.
TEST_F(CanvasSizeFormTest, TheFormTakesTypedSizesAndAColourAndRefusesAWord)
{
    openWithForm(writePaintings());
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    QString refusal;
    ModalAnswer<TCanvasSizeForm> answer([&](TCanvasSizeForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Adjust Canvas Size"));
        EXPECT_EQ(form.speWidthOld->text(), QStringLiteral("20"));
        EXPECT_EQ(form.speHeightOld->text(), QStringLiteral("10"));
        EXPECT_EQ(form.speWidth->text(), QStringLiteral("20"));
        EXPECT_FALSE(form.cbResizeToFit->isEnabled()) << "only for a painting inside a note";
        typeInto(*form.speWidth, QStringLiteral("wide"));
        ModalAnswer<QMessageBox> warning([&](QMessageBox &box) {
            refusal = box.text();
            box.accept();
        });
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        EXPECT_TRUE(warning.shown());
        EXPECT_TRUE(form.isVisible()) << "the form stays open";
        typeInto(*form.speWidth, QStringLiteral("30"));
        typeInto(*form.speHeight, QStringLiteral("15"));
        ModalAnswer<QColorDialog> colour([](QColorDialog &dialog) {
            dialog.setCurrentColor(Qt::yellow);
            dialog.accept();
        });
        QTest::mouseClick(form.cpb1, Qt::LeftButton, {}, QPoint(form.cpb1->width() / 4, form.cpb1->height() / 2));
        EXPECT_TRUE(colour.shown());
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    chooseCanvasSize();
    ASSERT_TRUE(answer.shown());
    EXPECT_TRUE(refusal.contains(QStringLiteral("whole numbers"))) << refusal.toStdString();
    EXPECT_EQ(canvas().picture().size(), QSize(30, 15));
    EXPECT_EQ(pixel(0, 0), QColor(Qt::green)) << "the picture keeps its top left";
    EXPECT_EQ(canvas().picture().pixel(29, 14), canvas().EraseColor) << "the new part has the background";
    EXPECT_EQ(colorToQColor(colorToRgb(canvas().Color)), QColor(Qt::yellow));
    EXPECT_TRUE(window->IsModified());
    // The unused background around the picture shows the colour chosen.
    QCoreApplication::processEvents();
    const QImage shown = surface().grab().toImage();
    EXPECT_EQ(shown.pixelColor(canvas().offset() - QPoint(30, -5)), QColor(Qt::yellow));

    ModalAnswer<TCanvasSizeForm> cancelled([](TCanvasSizeForm &form) {
        typeInto(*form.speWidth, QStringLiteral("50"));
        QTest::keyClick(form.speWidth, Qt::Key_Escape);
    });
    chooseCanvasSize();
    ASSERT_TRUE(cancelled.shown());
    EXPECT_EQ(canvas().picture().size(), QSize(30, 15)) << "Escape changes nothing";
}

// For a painting inside a note, "Resize to fit canvas" ticked in the form gives its box the new size as well.
TEST_F(CanvasSizeFormTest, ResizeToFitCanvasGivesAPaintingInANoteItsNewSize)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].content = PageObjectFixtures::noteWithDoodle();
    openWithForm(writeDataFile(QStringLiteral("note.qbx"), file));
    focus(QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.placeControls();
    QCoreApplication::processEvents();
    moveCaretPastHello(note);
    TZarnPaint *embedded = window->CurrentDoodle();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->size(), QSize(120, 90));
    ModalAnswer<TCanvasSizeForm> answer([&](TCanvasSizeForm &form) {
        EXPECT_EQ(form.speWidthOld->text(), QStringLiteral("2"));
        ASSERT_TRUE(form.cbResizeToFit->isEnabled());
        EXPECT_FALSE(form.cbResizeToFit->isChecked());
        typeInto(*form.speWidth, QStringLiteral("60"));
        typeInto(*form.speHeight, QStringLiteral("40"));
        QTest::mouseClick(form.cbResizeToFit, Qt::LeftButton, {}, QPoint(6, form.cbResizeToFit->height() / 2));
        EXPECT_TRUE(form.cbResizeToFit->isChecked());
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    chooseCanvasSize();
    ASSERT_TRUE(answer.shown());
    note.placeControls();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentDoodle(), embedded);
    EXPECT_EQ(embedded->canvas().picture().size(), QSize(60, 40));
    EXPECT_EQ(embedded->size(), QSize(62, 42)) << "the picture and a pixel of frame round it";
    EXPECT_TRUE(window->IsModified());
}

namespace {

// Where on a bar widget a zone of its range bar lies (the zones are counted inside the bar's frame).
QPoint zoneCentre(const RangeBarScrollBar &bar, TRBHitZone zone)
{
    const int frame = bar.core().FrameWidth();
    return bar.core().ZoneRect(zone).center() + QPoint(frame, frame);
}

} // namespace

// The program started as the user starts it, with its theme colour kept in its settings, showing the document with
// every kind of item: "Doodle" holds the painting, "Picture" the image.
class ThemedPaintWindow : public ThemedEditorWindow
{
protected:
    TMainEditor &startWithPaintings(
        TColor base, const QByteArray &painting, const QByteArray &image = pngOf(quadrantPicture()))
    {
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items) {
            if (item.name == QLatin1String("Doodle"))
                item.content = painting;
            if (item.name == QLatin1String("Picture")) {
                item.content = image;
                item.imageFormat = 102;
            }
        }
        TMainEditor &window = startWith(base, file);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        return window;
    }

    // The item shown as the user shows it: a click on its row in the outline.
    static void clickItemRow(TMainEditor &window, const QString &name)
    {
        TOutlineTreeView &tree = *window.vst();
        TOutlineNode *found = nullptr;
        window.lifecycle().document().root().forEachDescendant([&](TOutlineNode &node, int32_t) {
            if (node.item.Name == name)
                found = &node;
        });
        ASSERT_NE(found, nullptr) << name.toStdString();
        const QModelIndex index = window.outlineModel().indexOf(found);
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(tree.focusedNode(), found) << name.toStdString();
    }
};

TEST_F(ThemedPaintWindow, APictureLargerThanTheViewScrollsWithRangeBarsByTheirArrowsTrackAndHandle)
{
    // The program's toolbar theme gives every scroll area range bars.
    TMainEditor &window = startWithPaintings(0xE0D0C8, pngOf(flatPicture(QSize(2000, 1500), Qt::green)));
    window.resize(900, 700);
    clickItemRow(window, QStringLiteral("Doodle"));
    QCoreApplication::processEvents(); // the theme's bars come in once the window's widgets are polished
    TZarnPaint &view = window.imagePage()->canvas();
    const auto canvas = [&view]() -> PaintCanvas & { return view.canvas(); };
    auto *across = qobject_cast<RangeBarScrollBar *>(view.horizontalScrollBar());
    auto *down = qobject_cast<RangeBarScrollBar *>(view.verticalScrollBar());
    ASSERT_NE(across, nullptr) << "the picture view scrolls with range bars";
    ASSERT_NE(down, nullptr);
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());

    // The arrows step by eight pixels.
    const QPoint start = canvas().scrollPosition();
    const QPoint nextArrow = zoneCentre(*across, hzNextButton);
    pressAt(*across, nextArrow);
    releaseAt(*across, nextArrow);
    EXPECT_EQ(canvas().scrollPosition(), start + QPoint(8, 0));
    const QPoint downArrow = zoneCentre(*down, hzNextButton);
    pressAt(*down, downArrow);
    releaseAt(*down, downArrow);
    EXPECT_EQ(canvas().scrollPosition(), start + QPoint(8, 8));

    // A press on the track beyond the handle pages by 32 pixels, and the handle follows; the handle dragged back to
    // the start scrolls there.
    const QPoint before = canvas().scrollPosition();
    const QPoint track = zoneCentre(*across, hzNextTrack);
    pressAt(*across, track);
    releaseAt(*across, track);
    EXPECT_EQ(canvas().scrollPosition().x(), before.x() + 32);
    EXPECT_EQ(canvas().scrollPosition().y(), before.y());
    EXPECT_EQ(across->value(), before.x() + 32);
    EXPECT_EQ(across->core().Position(), float(before.x() + 32));
    const QPoint backTrack = zoneCentre(*down, hzPrevTrack);
    pressAt(*down, backTrack);
    releaseAt(*down, backTrack);
    EXPECT_EQ(canvas().scrollPosition().y(), before.y() - 32);
    const QPoint handle = zoneCentre(*across, hzHandle);
    pressAt(*across, handle);
    dragTo(*across, handle - QPoint(across->width(), 0));
    releaseAt(*across, handle - QPoint(across->width(), 0));
    EXPECT_EQ(canvas().scrollPosition().x(), 0);

    // The view's bar settings read the horizontal bar and set both.
    TArrowBarAccess bars = view.ScrollBars();
    EXPECT_TRUE(bars.ShowArrows());
    bars.setShowHandleGrip(false);
    EXPECT_FALSE(across->controller().showHandleGrip());
    EXPECT_FALSE(down->controller().showHandleGrip());

    // The theme chosen from the View menu gives both bars its style: the classic bars with the system look, the
    // flat ones with a tint.
    EXPECT_EQ(bars.Style(), rbsMac);
    for (const auto &[command, style] :
        { std::pair("qbaThemeWindowsStyle", rbsDefault), std::pair("qbaThemeZarnDefault", rbsMac) }) {
        ASSERT_TRUE(WindowDriving::chooseCommand(window, *window.action(QString::fromLatin1(command)))) << command;
        QCoreApplication::processEvents();
        EXPECT_EQ(across->core().style(), style) << command;
        EXPECT_EQ(down->core().style(), style) << command;
        EXPECT_EQ(view.ScrollBars().Style(), style) << command;
    }
    // A view out of sight, which paints nothing, has its bars in the new style too when it is shown again.
    clickItemRow(window, QStringLiteral("Empty"));
    ASSERT_FALSE(view.isVisible());
    ASSERT_TRUE(WindowDriving::chooseCommand(window, *window.action(QStringLiteral("qbaThemeWindowsStyle"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(across->core().style(), rbsDefault);
    EXPECT_EQ(down->core().style(), rbsDefault);
}

// A painting or an image item chosen in the outline, and the window made smaller and larger: a picture larger than
// its view keeps the same place of itself in the middle of the view (after a click on each bar's track has moved it
// from its corner), and a picture smaller than the view stays in the view's middle.
TEST_F(ThemedPaintWindow, ThePictureViewKeepsItsMiddleWhenTheWindowIsResized)
{
    const QByteArray large = pngOf(flatPicture(QSize(2400, 1800), Qt::green));
    const QByteArray small = pngOf(flatPicture(QSize(120, 80), Qt::green));
    const struct
    {
        const char *item;
        QByteArray painting;
        QByteArray image;
        bool scrolls;
    } cases[] = {
        { "Doodle", large, small, true },
        { "Picture", small, large, true },
        { "Doodle", small, large, false },
        { "Picture", large, small, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << (c.scrolls ? " larger" : " smaller") << " than the view");
        TMainEditor &window = startWithPaintings(0xE0D0C8, c.painting, c.image);
        window.resize(1000, 720);
        QCoreApplication::processEvents();
        clickItemRow(window, QString::fromLatin1(c.item));
        QCoreApplication::processEvents();
        TZarnPaint &view = window.imagePage()->canvas();
        const auto canvas = [&view]() -> PaintCanvas & { return view.canvas(); };
        const auto surface = [&view]() -> QWidget & { return *view.viewport(); };
        ASSERT_TRUE(view.isVisible());
        auto *across = qobject_cast<RangeBarScrollBar *>(view.horizontalScrollBar());
        auto *down = qobject_cast<RangeBarScrollBar *>(view.verticalScrollBar());
        ASSERT_TRUE(across && down) << "the picture view scrolls with range bars";
        EXPECT_EQ(across->isVisible(), c.scrolls);
        EXPECT_EQ(down->isVisible(), c.scrolls);
        if (c.scrolls)
            for (RangeBarScrollBar *bar : { across, down }) {
                const QPoint track = zoneCentre(*bar, hzNextTrack);
                pressAt(*bar, track);
                releaseAt(*bar, track);
            }
        QCoreApplication::processEvents();
        // The place of the picture at the middle of the view.
        const auto middle = [&view] {
            const QSize seen = view.viewport()->size();
            return QPointF(QPoint(seen.width() / 2, seen.height() / 2) - view.canvas().offset()) / view.canvas().Scale();
        };
        for (const QSize size : { QSize(820, 600), QSize(1400, 950) }) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
            const QPointF before = middle();
            const QSize seenBefore = surface().size();
            window.resize(size);
            QCoreApplication::processEvents();
            ASSERT_NE(surface().size(), seenBefore) << "the view follows the window";
            if (c.scrolls) {
                // The bars count whole pixels: the middle may move by a pixel for each of their two changes.
                EXPECT_NEAR(middle().x(), before.x(), 2.0);
                EXPECT_NEAR(middle().y(), before.y(), 2.0);
                EXPECT_EQ(across->value(), canvas().scrollPosition().x()) << "the bars show where the view is";
                EXPECT_EQ(down->value(), canvas().scrollPosition().y());
            } else {
                const QSize seen = surface().size();
                const QSize shown = canvas().onScreenSize();
                EXPECT_EQ(canvas().offset(),
                    QPoint((seen.width() - shown.width()) / 2, (seen.height() - shown.height()) / 2));
            }
            const QImage onScreen = surface().grab().toImage();
            const QPoint centre(onScreen.width() / 2, onScreen.height() / 2);
            EXPECT_EQ(QColor(onScreen.pixel(centre)), QColor(Qt::green)) << "the picture shows in the middle";
        }
    }
}

// The "Painting Tools" bar stands on the right of the shown painting, its buttons standing one below the other,
// and a click on one of them chooses its tool.
TEST_F(PaintWindowTest, ThePaintingToolsBarStandsOnTheRightOfThePainting)
{
    openPaintings();
    window->resize(1200, 800);
    focus(QStringLiteral("Doodle"));
    QCoreApplication::processEvents();
    QToolBar *bar = window->frame().toolBar(QStringLiteral("tbPainting"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(window->toolBarArea(bar), Qt::RightToolBarArea);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    QWidget *page = window->shownPage();
    const QRect pageOnWindow(page->mapTo(window.get(), QPoint(0, 0)), page->size());
    EXPECT_GE(bar->geometry().left(), pageOnWindow.right()) << "right of the painting";
    QWidget *pen = bar->widgetForAction(window->action(QStringLiteral("qbaImgPenMode")));
    QWidget *brush = bar->widgetForAction(window->action(QStringLiteral("qbaImgBrushMode")));
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(brush, nullptr);
    EXPECT_GT(brush->y(), pen->y()) << "one below the other";
    clickTool("qbaImgBrushMode");
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolBrush);
    // Gone with the painting.
    focus(QStringLiteral("Empty"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
}

namespace {

// The window asks through its own dialogs and message boxes, which the test works with the mouse and the keys.
class PaintDialogsTest : public PaintWindowTest
{
protected:
    ~PaintDialogsTest() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    void openWithOwnDialogs(QString fileName = {}, const QString &item = QStringLiteral("Doodle"))
    {
        if (fileName.isEmpty())
            fileName = writePaintings();
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        window->activateWindow();
        focus(item);
        QCoreApplication::processEvents();
    }

    // The next colour dialog: the colour it starts with noted, then the colour's name typed and Return pressed, or
    // Escape pressed when no name is given.
    static void answerColourDialog(const QString &htmlName, QColor *startedWith = nullptr)
    {
        WindowDriving::whenModal<QColorDialog>([=](QColorDialog &dialog) {
            if (startedWith)
                *startedWith = dialog.currentColor();
            if (htmlName.isEmpty())
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                WindowDriving::typeColourAndPressReturn(dialog, htmlName);
        });
    }

    // The next file dialog: its title, the name it proposes and its filters noted, then the name typed and Save
    // clicked.
    struct FileDialogSeen
    {
        QString title;
        QString proposed;
        QStringList filters;
    };
    static void answerSaveDialog(const QString &fileName, FileDialogSeen *seen = nullptr)
    {
        WindowDriving::whenModal<QFileDialog>([=](QFileDialog &dialog) {
            if (seen) {
                seen->title = dialog.windowTitle();
                if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    seen->proposed = name->text();
                seen->filters = dialog.nameFilters();
            }
            WindowDriving::typeFileNameAndAccept(dialog, fileName);
        });
    }
    void saveFromFileMenu() const
    {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(
            *window, { QStringLiteral("&File"), QStringLiteral("Save Painting/Image As...") }));
    }
};

} // namespace

// "Load Stamp..." takes the picture named in the open dialog as the stamp and chooses the stamp tool; a file that
// is no picture is named in a message and keeps the stamp there was.
TEST_F(PaintDialogsTest, LoadStampTakesThePictureChosenInTheOpenDialog)
{
    openWithOwnDialogs();
    const QString broken = writeFile(QStringLiteral("broken.png"), "not a picture");
    QString title;
    QString refusal;
    WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
        title = dialog.windowTitle();
        WindowDriving::typeFileNameAndAccept(dialog, broken);
    });
    WindowDriving::answerBox(QStringLiteral("&OK"), &refusal);
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Painting"), QStringLiteral("Load Stamp...") }));
    EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Opem Image As Painting Stamp"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("broken.png"))) << refusal.toStdString();
    EXPECT_EQ(canvas().StampSize, 0);

    const QString stamp = writeFile(QStringLiteral("stamp.png"), pngOf(quadrantPicture()));
    WindowDriving::whenModal<QFileDialog>(
        [&](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, stamp); });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Painting"), QStringLiteral("Load Stamp...") }));
    EXPECT_EQ(canvas().StampSize, quadrantPicture().width());
    EXPECT_EQ(canvas().Tool, PaintCanvas::ToolStamp);
}

// "Clear All" asks first: "Do Not Clear" and Cancel keep the painting, "Clear All" clears it to the background.
TEST_F(PaintDialogsTest, ClearAllAsksFirstAndClearsOnlyWhenAnsweredSo)
{
    openWithOwnDialogs();
    const struct
    {
        const char *answer;
        bool cleared;
    } cases[] = { { "Do &Not Clear", false }, { "&Cancel", false }, { "Clear &All", true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        QString asked;
        WindowDriving::answerBox(QString::fromLatin1(c.answer), &asked);
        choose("qbaImgClearAll");
        EXPECT_EQ(asked, QStringLiteral("Are you sure you want to clear the canvas?"));
        EXPECT_EQ(canvas().picture().pixel(0, 0), c.cleared ? canvas().EraseColor : qRgb(0, 255, 0));
        EXPECT_EQ(window->IsModified(), c.cleared);
    }
}

// "Other Color" of the colour button's menu opens the colour dialog on the paint colour; the colour typed there is
// the paint colour, opaque, also while the eraser is chosen, whose colour stays.
TEST_F(PaintDialogsTest, OtherColorTakesTheColourTypedIntoTheColourDialog)
{
    openWithOwnDialogs();
    choose("qbaImgBrushMode");
    auto *opacity = window->findChild<QDoubleSpinBox *>(QStringLiteral("spePaintingColorAlpha"));
    ASSERT_NE(opacity, nullptr);
    window->updateActions();
    opacity->setFocus();
    opacity->selectAll();
    QTest::keyClicks(opacity, QStringLiteral("40"));
    QTest::keyClick(opacity, Qt::Key_Return);
    window->updateActions();
    ASSERT_EQ(alphaComponent(canvas().PaintColor), 102);
    choose("qbaImgEraserMode");
    const TColor32 erase = canvas().EraseColor;
    auto *button = window->findChild<QToolButton *>(QStringLiteral("SpTBXSubmenuItem95"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QColor startedWith;
    answerColourDialog(QStringLiteral("#123456"), &startedWith);
    // The button's drop-down, opened with a press on its arrow.
    WindowDriving::chooseInNextPopup(QStringLiteral("Other Color"));
    QTest::mouseClick(button, Qt::LeftButton, {},
        button->popupMode() == QToolButton::MenuButtonPopup ? QPoint(button->width() - 4, button->height() / 2)
                                                            : button->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(startedWith, QColor(Qt::black)) << "the paint colour";
    EXPECT_EQ(canvas().PaintColor, color32(0x12, 0x34, 0x56)) << "opaque whatever the opacity field says";
    EXPECT_EQ(canvas().EraseColor, erase);

    // The pen paints with it.
    choose("qbaImgPenMode");
    stroke(QPoint(10, 5), QPoint(10, 5));
    EXPECT_EQ(pixel(10, 5), QColor(0x12, 0x34, 0x56));
}

// "Change Unused Background Color" of the canvas's pop-up menu opens the colour dialog on the colour around the
// picture; the colour typed there is shown around it. Escape keeps the colour, yet counts as a change.
TEST_F(PaintDialogsTest, TheUnusedBackgroundTakesTheColourTypedAndEscapeKeepsIt)
{
    openWithOwnDialogs();
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    const TColor around = canvas().Color;
    QColor startedWith;
    answerColourDialog(QString(), &startedWith);
    chooseFromPopUp("Change Unused Background Color");
    EXPECT_EQ(startedWith, colorToQColor(colorToRgb(around)));
    EXPECT_EQ(canvas().Color, around) << "Escape keeps the colour";
    EXPECT_TRUE(window->IsModified()) << "counted as a change all the same";

    answerColourDialog(QStringLiteral("#ffff00"));
    chooseFromPopUp("Change Unused Background Color");
    EXPECT_EQ(colorToQColor(colorToRgb(canvas().Color)), QColor(Qt::yellow));
    QCoreApplication::processEvents();
    const QImage shown = surface().grab().toImage();
    EXPECT_EQ(shown.pixelColor(canvas().offset() - QPoint(30, -5)), QColor(Qt::yellow));
}

// "Save Painting/Image As..." of the File menu writes a painting item's and an image item's stored bytes
// unchanged under the name typed into the save dialog, which proposes the item's name; a name in a folder that
// does not exist is refused with a message naming the file.
TEST_F(PaintDialogsTest, SaveAsWritesTheStoredBytesUnderTheNameTypedIntoTheSaveDialog)
{
    const QByteArray painting = pngOf(flatPicture(QSize(20, 10), Qt::green));
    openWithOwnDialogs();
    const struct
    {
        const char *item;
        const char *title;
        const char *proposed;
        const char *filter;
        QByteArray bytes;
    } cases[] = {
        { "Doodle", "Zarn Quillbox Pro - Save Painting", "Doodle.png", "Portable Network Graphics (*.png)", painting },
        { "Picture", "Zarn Quillbox Pro - Save Image", "Picture.png", "(*.png)", pngOf(quadrantPicture()) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        focus(QString::fromLatin1(c.item));
        QCoreApplication::processEvents();
        const QString target = path(QStringLiteral("saved-%1.png").arg(QString::fromLatin1(c.item)));
        FileDialogSeen seen;
        answerSaveDialog(target, &seen);
        saveFromFileMenu();
        EXPECT_EQ(seen.title, QString::fromLatin1(c.title));
        EXPECT_EQ(seen.proposed, QString::fromLatin1(c.proposed));
        ASSERT_EQ(seen.filters.size(), 1);
        EXPECT_TRUE(seen.filters[0].endsWith(QString::fromLatin1(c.filter))) << seen.filters[0].toStdString();
        EXPECT_EQ(readFile(target), c.bytes);
    }

    QString refusal;
    answerSaveDialog(path(QStringLiteral("missing/folder/out.png")));
    WindowDriving::answerBox(QStringLiteral("&OK"), &refusal);
    saveFromFileMenu();
    EXPECT_TRUE(refusal.contains(QStringLiteral("out.png"))) << refusal.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing/folder/out.png"))));
}

// For a painting inside a note, "Save Painting/Image As..." writes its picture as a BMP file under the name typed.
TEST_F(PaintDialogsTest, SaveAsWritesAPaintingInANoteAsABitmapFile)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[1].content = PageObjectFixtures::noteWithDoodle();
    openWithOwnDialogs(writeDataFile(QStringLiteral("note.qbx"), file), QStringLiteral("Alpha"));
    RichViewEdit &note = *window->notePage()->rve();
    note.placeControls();
    QCoreApplication::processEvents();
    moveCaretPastHello(note);
    ASSERT_NE(window->CurrentDoodle(), nullptr);
    const QString bmp = path(QStringLiteral("embedded.bmp"));
    FileDialogSeen seen;
    answerSaveDialog(bmp, &seen);
    saveFromFileMenu();
    EXPECT_EQ(seen.title, QStringLiteral("Zarn Quillbox Pro - Save Image/Painting"));
    EXPECT_EQ(seen.filters, QStringList { QStringLiteral("Windows Bitmap files (*.bmp)") });
    EXPECT_EQ(readFile(bmp).left(2), QByteArray("BM"));
    const QImage written(bmp);
    ASSERT_EQ(written.size(), QSize(2, 1));
    EXPECT_EQ(QColor::fromRgb(written.pixel(0, 0)), QColor(Qt::red));
}

// The painting chosen in the outline and the pen chosen from the Painting menu, the keys still in the outline: the
// swatch clicked next on the colour bar is the colour the pen paints in.
TEST_F(PaintWindowTest, ASwatchClickedAfterChoosingThePaintingInTheOutlineIsTheColourPainted)
{
    openPaintings();
    clickItemRow(QStringLiteral("Doodle"));
    choose("qbaImgPenMode");
    ASSERT_EQ(QApplication::focusWidget(), window->vst());
    QWidget *strip = window->findChild<QWidget *>(QStringLiteral("pbColorsDraw"));
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(14 * 5 + 6, strip->height() / 2));
    const QColor swatch = colorToQColor(TNamedColors().entries()[5].color);
    stroke(QPoint(4, 4), QPoint(12, 4));
    EXPECT_EQ(pixel(8, 4).rgb(), swatch.rgb());
}
