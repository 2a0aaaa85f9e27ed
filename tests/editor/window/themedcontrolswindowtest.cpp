// The themed list and grid controls in the dialogs the editor window opens, worked with the keys and the mouse, and
// the window's end while its menu bar holds the keyboard.
#include "dialogs/toolbareditform.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/windowframe.h"
#include "themededitorwindow.h"
#include "ui/mouseevents.h"
#include "ui/rangebarscrollbar.h"
#include "ui/zarnchecklistbox.h"
#include "ui/zarnlistbox.h"
#include "windowdriving.h"

#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QToolBar>

namespace {

// The windows keep their layout in a data folder of the test's own, so that a window closed here leaves nothing for
// the windows of later tests.
class ThemedControlsWindow : public ThemedEditorWindow
{
protected:
    ThemedControlsWindow()
        : m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
    }
    ~ThemedControlsWindow() override
    {
        m_windows.reset();
        for (TMainEditor *window : TMainEditor::editorWindows())
            delete window;
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

private:
    QByteArray m_dataHome;
};

// How the toolbar's check box is flipped: Space on the focused list, or a click on the box itself.
enum class Flip { SpaceKey, ClickOnBox };

int rowNamed(const QListWidget &list, const QString &name)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toString() == name)
            return row;
    return -1;
}

void flipRow(TzarnCheckListBox &list, int row, Flip flip)
{
    QListWidgetItem *item = list.item(row);
    list.scrollToItem(item);
    const QRect rect = list.visualItemRect(item);
    if (flip == Flip::SpaceKey) {
        // The row chosen by a click on its text, then the key on the list that has the focus.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
        ASSERT_EQ(list.currentRow(), row);
        ASSERT_EQ(QApplication::focusWidget(), &list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return;
    }
    const int box = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 3 + box / 2, rect.center().y()));
}

} // namespace

// The toolbars of Customize Toolbars are a themed check list: its rows lie on the theme's window colour inside the
// sunken frame, and the box of a toolbar, flipped by a key or a click, hides the toolbar after OK and shows it again.
TEST_F(ThemedControlsWindow, CustomizeToolbarsListsTheToolbarsInAThemedCheckListWhoseBoxesHideAndShowThem)
{
    const struct
    {
        TColor base;
        Flip flip;
    } cases[] = {
        { 0x303030, Flip::SpaceKey },
        { 0xE0D0C8, Flip::ClickOnBox },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flip == Flip::SpaceKey ? "space key, dark theme" : "click on the box, tinted theme");
        TMainEditor &window = start(c.base);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QToolBar *mainBar = window.frame().toolBar(QStringLiteral("tbMain"));
        ASSERT_NE(mainBar, nullptr);
        ASSERT_TRUE(mainBar->isVisible());
        for (const bool shownAfter : { false, true }) {
            SCOPED_TRACE(shownAfter ? "shown again" : "hidden");
            bool checkedBefore = !shownAfter;
            bool checkedAfter = shownAfter;
            WindowDriving::whenModal<TToolbarEditForm>([&](TToolbarEditForm &form) {
                TzarnCheckListBox &list = *form.lbToolbars;
                const int row = rowNamed(list, QStringLiteral("tbMain"));
                ASSERT_GE(row, 0);
                // A row that is neither the current one nor the toolbar's, at the end of its line.
                const int probe = row == 1 ? 2 : 1;
                ASSERT_LT(probe, list.count());
                ASSERT_NE(list.currentRow(), probe);
                const QImage look = list.grab().toImage();
                const QRect probeRow = list.visualItemRect(list.item(probe));
                const QPoint background
                    = list.viewport()->mapTo(&list, QPoint(list.viewport()->width() - 4, probeRow.center().y()));
                EXPECT_EQ(look.pixelColor(background), entry(ThemeColors.Window)) << "rows on the window colour";
                EXPECT_EQ(look.pixelColor(0, look.height() / 2), entry(ThemeColors.BtnShadow)) << "outer frame line";
                EXPECT_EQ(look.pixelColor(look.width() - 1, look.height() / 2), entry(ThemeColors.BtnHighlight))
                    << "outer frame line, lower right";
                checkedBefore = list.Checked(row);
                flipRow(list, row, c.flip);
                checkedAfter = list.Checked(row);
                QTest::mouseClick(form.btnOK, Qt::LeftButton);
            });
            ASSERT_TRUE(WindowDriving::chooseFromMenu(
                window, { QStringLiteral("&View"), QStringLiteral("Customize Toolbars") }));
            EXPECT_EQ(checkedBefore, !shownAfter);
            EXPECT_EQ(checkedAfter, shownAfter);
            QCoreApplication::processEvents();
            EXPECT_EQ(mainBar->isVisible(), shownAfter);
        }
    }
}

// A window whose menu bar took the keyboard with Alt is closed or destroyed: the menu bar lets the keyboard go as
// it is taken down, and the controller, which shows hints in the current window, goes on with the other window.
TEST_F(ThemedControlsWindow, AWindowWhoseMenuBarHoldsTheKeyboardEndsAndTheOtherWindowBecomesCurrent)
{
    const struct
    {
        const char *how;
        bool destroyedAtOnce;
    } cases[] = {
        { "closed", false },
        { "destroyed at once", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        start(0xE0D0C8);
        auto &other = dynamic_cast<TMainEditor &>(*m_windows->NewEditorWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_EQ(m_windows->CurrentMainEditor(), &other);
        other.vst()->setFocus();
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->window(), &other);
        QTest::keyClick(focused, Qt::Key_Alt);
        ASSERT_NE(other.menuBar()->activeAction(), nullptr) << "Alt gave the menu bar the keyboard";
        if (c.destroyedAtOnce) {
            delete &other;
        } else {
            ASSERT_TRUE(other.close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_EQ(m_windows->editorWindows().size(), 1);
        MainEditorWindow *left = m_windows->CurrentMainEditor();
        ASSERT_EQ(left, m_windows->editorWindows().first());
        auto &remaining = dynamic_cast<TMainEditor &>(*left);
        QStatusTipEvent hint(QStringLiteral("Still here"));
        QCoreApplication::sendEvent(&remaining, &hint);
        EXPECT_EQ(remaining.hintCaption(), QStringLiteral("Still here"));
    }
}

// The commands of Customize Toolbars scroll in their list box's range bar: each arrow click moves the rows by one.
TEST_F(ThemedControlsWindow, CustomizeToolbarsCommandListScrollsARowForEachArrowOfItsRangeBar)
{
    TMainEditor &window = start(0xE0D0C8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bool scrolled = false;
    WindowDriving::whenModal<TToolbarEditForm>([&](TToolbarEditForm &form) {
        const auto closed = qScopeGuard([&form] { form.reject(); });
        QListWidget &list = *form.lbCommands;
        auto *bar = qobject_cast<RangeBarScrollBar *>(list.verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible()) << "more commands than the list shows";
        const auto topRow = [&list] { return list.indexAt(QPoint(2, 2)).row(); };
        ASSERT_EQ(topRow(), 0);
        for (const auto &[zone, expected] :
            { std::pair { hzNextButton, 1 }, std::pair { hzNextButton, 2 }, std::pair { hzPrevButton, 1 } }) {
            const QPoint arrow
                = bar->core().ZoneRect(zone).center() + QPoint(bar->core().FrameWidth(), bar->core().FrameWidth());
            pressAt(*bar, arrow);
            releaseAt(*bar, arrow);
            QCoreApplication::processEvents();
            EXPECT_EQ(topRow(), expected);
        }
        scrolled = true;
    });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&View"), QStringLiteral("Customize Toolbars") }));
    EXPECT_TRUE(scrolled);
}
