// The shrink button of a side panel's splitter worked with the real mouse in the editor window: the pointer over the
// button is the arrow, a click collapses the panel above it, a drag of the collapsed splitter moves nothing, a second
// click gives the panel its size back and a drag of the open splitter resizes it. The button is drawn in the theme's
// colours and takes clicks up to two pixels outside itself.
#include "../windowdriving.h"
#include "editor/files/filesarea.h"
#include "editor/files/filesexplorerpanel.h"
#include "shrinkbuttonlook.h"
#include "themededitorwindow.h"
#include "ui/exsplitter.h"

#include <QTest>

namespace {

class ShrinkButtonWindow : public ThemedEditorWindow
{
};

} // namespace

TEST_F(ShrinkButtonWindow, TheExplorersSplitterCollapsesByItsButtonAndIsDraggedOnlyWhileOpen)
{
    TMainEditor &window = start(0xE0D0C8);
    window.resize(1100, 760);
    window.show();
    QApplication::setActiveWindow(&window);
    window.action(QStringLiteral("qbaShowPanelArt"))->trigger();
    QCoreApplication::processEvents();
    TExSplitter &splitter = window.filesArea().panel().splitter();
    QWidget *handle = splitter.splitterHandle();
    ASSERT_TRUE(handle && handle->isVisible());
    const bool across = splitter.orientation() == Qt::Horizontal; // the handle moves left and right
    const QPoint along = across ? QPoint(1, 0) : QPoint(0, 1);
    const QRect button = splitter.ButtonRect();
    // A point of the handle well away from the button.
    const QPoint plain = across ? QPoint(handle->width() / 2, handle->height() / 4)
                                : QPoint(handle->width() / 4, handle->height() / 2);
    ASSERT_FALSE(button.adjusted(-3, -3, 3, 3).contains(plain));
    const int openSize = splitter.neighbourSize();
    ASSERT_GT(openSize, 60);

    // The pointer over the button shows the arrow; away from it the splitter's own cursor comes back.
    const Qt::CursorShape splitterCursor = handle->cursor().shape();
    EXPECT_NE(splitterCursor, Qt::ArrowCursor);
    QTest::mouseMove(handle, button.center());
    EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(handle, plain);
    EXPECT_EQ(handle->cursor().shape(), splitterCursor);

    // A click on the button collapses the panel.
    QTest::mouseClick(handle, Qt::LeftButton, {}, button.center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), splitter.CollapsedSize());

    // Collapsed, the splitter is not dragged open.
    QTest::mousePress(handle, Qt::LeftButton, {}, plain);
    QTest::mouseMove(handle, plain + along * 40);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, plain + along * 40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), splitter.CollapsedSize());

    // A second click restores the size; then a drag resizes the panel and leaves it open.
    QTest::mouseClick(handle, Qt::LeftButton, {}, splitter.ButtonRect().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(splitter.Shrunk());
    EXPECT_EQ(splitter.neighbourSize(), openSize);
    const QPoint grip = across ? QPoint(handle->width() / 2, handle->height() / 4)
                               : QPoint(handle->width() / 4, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - along * 30);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - along * 30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(splitter.Shrunk());
    EXPECT_NE(splitter.neighbourSize(), openSize) << "the drag resized the panel";
    EXPECT_NEAR(std::abs(splitter.neighbourSize() - openSize), 30, 2);
}

TEST_F(ShrinkButtonWindow, TheExplorersButtonIsDrawnInTheThemeAndTakesClicksUpToTwoPixelsOutsideIt)
{
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = start(base);
        window.resize(1100, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WindowDriving::chooseCommand(window, *window.action(QStringLiteral("qbaShowPanelArt"))));
        TExSplitter &splitter = window.filesArea().panel().splitter();
        ASSERT_TRUE(splitter.splitterHandle() && splitter.splitterHandle()->isVisible());
        {
            SCOPED_TRACE("open");
            ShrinkButtonLook::expectLook(window.grab().toImage(), splitter);
        }
        QTest::mouseClick(splitter.splitterHandle(), Qt::LeftButton, {}, splitter.ButtonRect().center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(splitter.Shrunk());
        {
            SCOPED_TRACE("collapsed");
            ShrinkButtonLook::expectLook(window.grab().toImage(), splitter);
        }
        QTest::mouseClick(splitter.splitterHandle(), Qt::LeftButton, {}, splitter.ButtonRect().center());
        QCoreApplication::processEvents();
        ShrinkButtonLook::expectClicksAroundTheButton(splitter);
    }
}
