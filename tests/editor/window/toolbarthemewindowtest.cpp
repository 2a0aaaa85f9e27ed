// The editor's toolbars and menus as the user sees them under a theme colour: the buttons' faces at rest, under the
// mouse and pressed, a button with a drop-down part, the chevron, the separators, the menu entries under the mouse
// and the faded pictures of disabled commands, each sampled from the real window.
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/toolbuttonarrowcommand.h"
#include "editor/window/windowframe.h"
#include "platform/richtext/richviewedit.h"
#include "support/datafilefixtures.h"
#include "support/rvffixtures.h"
#include "support/testoutput.h"
#include "themededitorwindow.h"
#include "ui/pixelsampling.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ThemedToolbarWindow : public ThemedEditorWindow
{
protected:
    // The window showing a note, the caret in it (put there by a click), so the formatting commands are on.
    TMainEditor &startShown(TColor base)
    {
        DataFileFixture::Document document;
        DataFileFixture::Item note;
        note.name = QStringLiteral("Note");
        note.content = RvfFixture::oneParagraph();
        document.items.push_back(note);
        TMainEditor &window = startWith(base, document);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        QWidget *text = window.notePage()->rve()->viewport();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(30, 10));
        QCoreApplication::processEvents();
        return window;
    }

    static QToolButton *buttonOf(TMainEditor &window, const char *toolBar, const char *command)
    {
        QToolBar *bar = window.frame().toolBar(QString::fromLatin1(toolBar));
        auto *action = window.findChild<QAction *>(QString::fromLatin1(command));
        if (!bar || !action)
            return nullptr;
        bar->show();
        QCoreApplication::processEvents();
        return qobject_cast<QToolButton *>(bar->widgetForAction(action));
    }

    // Each look is checked in a program of its own: the pointer's enter and leave tracking does not carry over to a
    // second window started in the same run.
    void expectSplitButtonLook(TColor base);
    void expectMenuLook(TColor base);

    // The window as it is on the screen now.
    static QImage shot(TMainEditor &window)
    {
        QCoreApplication::processEvents();
        return window.grab().toImage();
    }
};

// The two colours of a checkered fill meet at the point and its right neighbour, in either order.
::testing::AssertionResult checkered(const QImage &image, QPoint at, const QColor &one, const QColor &other)
{
    const auto first = pixelIs(image, at, one), second = pixelIs(image, at + QPoint(1, 0), other);
    if (first && second)
        return ::testing::AssertionSuccess();
    const auto swappedFirst = pixelIs(image, at, other), swappedSecond = pixelIs(image, at + QPoint(1, 0), one);
    if (swappedFirst && swappedSecond)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no checkered " << one.name().toStdString() << "/"
                                         << other.name().toStdString() << " at (" << at.x() << "," << at.y()
                                         << "): " << first.message() << "; " << second.message();
}

} // namespace

void ThemedToolbarWindow::expectSplitButtonLook(TColor base)
{
    TMainEditor &window = startShown(base);
    QToolButton *button = buttonOf(window, "tbFontFormat", "rvActionFontColor1");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    const QColor face = entry(ThemeColors.BtnFace), hilite = entry(ThemeColors.BtnHighlight);
    const QColor dkShadow = entry(ThemeColors.DkShadow3D);
    const QPoint origin = button->mapTo(&window, QPoint(0, 0));
    const QRect arrowPart = TToolButtonArrowCommand::arrowRect(*button);
    const int shared = arrowPart.left() - 1; // the border column of both parts
    const int right = button->width() - 1, bottom = button->height() - 1, middle = button->height() / 2;
    const auto in = [origin](int x, int y) { return origin + QPoint(x, y); };
    // The arrow: a triangle pointing down, its middle row one pixel below the drop-down part's middle.
    const QRect arrowFace = arrowPart.adjusted(-1, 0, 0, 0);
    const QPoint arrowTip = in(arrowFace.x() + arrowFace.width() / 2, arrowFace.y() + arrowFace.height() / 2);

    // The pointer passes over the button and leaves it.
    QTest::mouseMove(button, button->rect().center());
    QTest::mouseMove(&window, QPoint(window.width() - 5, window.height() - 5));
    ASSERT_TRUE(QTest::qWaitFor([button] { return !button->underMouse(); }, 1000));
    const QImage idle = shot(window);
    EXPECT_TRUE(pixelIs(idle, arrowTip, colorToQColor(clBtnText))) << "drop-down arrow at rest";
    EXPECT_EQ(idle.pixelColor(in(shared, middle)), idle.pixelColor(in(shared + 3, middle)))
        << "no face and no border between the parts at rest";

    QTest::mouseMove(button, button->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->underMouse(); }, 1000));
    const QImage hot = shot(window);
    const QRect around(origin - QPoint(40, 10), button->size() + QSize(80, 20));
    hot.copy(around).save(
        testOutputPath(QStringLiteral("editor-split-button-hot-%1.png").arg(base, 6, 16, QLatin1Char('0'))));
    idle.copy(around).save(
        testOutputPath(QStringLiteral("editor-split-button-%1.png").arg(base, 6, 16, QLatin1Char('0'))));
    expectSamples(hot,
        {
            { "outline, left edge", in(0, middle), dkShadow },
            { "outline shared by both parts", in(shared, middle), dkShadow },
            { "outline, right edge", in(right, middle), dkShadow },
            { "picture part: its top right corner cut by one pixel", in(shared - 1, 0), dkShadow },
            { "drop-down part: its top left corner cut by one pixel", in(shared + 1, 0), dkShadow },
            { "drop-down part: its top right corner cut by two pixels", in(right - 2, 0), dkShadow },
            { "drop-down part: bottom right", in(right, bottom - 2), dkShadow },
            { "arrow over the hover face", arrowTip, colorToQColor(clBtnText) },
        });
    for (const QPoint cut : { in(shared, 0), in(right, 1), in(right - 1, 0) })
        EXPECT_NE(hot.pixelColor(cut), dkShadow) << "a cut corner at " << cut.x() << "," << cut.y();
    const QColor hover = BlendColors(hilite, face, 192);
    EXPECT_TRUE(checkered(hot, in(3, 3), face, hover)) << "picture part, hovered";
    EXPECT_TRUE(checkered(hot, in(shared + 1, bottom - 3), face, hover)) << "drop-down part, hovered";

    // Held down on the picture part: both parts show the pushed face, the arrow one pixel lower and further right.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, middle));
    const QImage pushed = shot(window);
    const QColor pushedCell = BlendColors(hilite, face, 128);
    EXPECT_TRUE(checkered(pushed, in(3, 3), pushedCell, hilite)) << "picture part, pushed";
    EXPECT_TRUE(checkered(pushed, in(shared + 1, bottom - 3), pushedCell, hilite)) << "drop-down part, pushed";
    EXPECT_TRUE(pixelIs(pushed, arrowTip + QPoint(1, 1), colorToQColor(clBtnText))) << "pushed arrow";
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, -40));
    QCoreApplication::processEvents();
}

TEST_F(ThemedToolbarWindow, AButtonWithADropDownPartShowsBothFacesAndTheArrowInTheDefaultTint)
{
    expectSplitButtonLook(0xE0D0C8);
}

TEST_F(ThemedToolbarWindow, AButtonWithADropDownPartShowsBothFacesAndTheArrowInADarkTheme)
{
    expectSplitButtonLook(0x303030);
}

TEST_F(ThemedToolbarWindow, CheckedButtonsSeparatorsAndTheChevronOfAToolbarTooShortFollowTheTheme)
{
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = startShown(base);
        const QColor shadow = entry(ThemeColors.BtnShadow), hilite = entry(ThemeColors.BtnHighlight);

        // A toggle clicked on: the checked face in the info colour inside the dark chamfered outline.
        QToolButton *numbers = buttonOf(window, "tbOutlineView", "qbaShowNavAutoNumber");
        ASSERT_NE(numbers, nullptr);
        ASSERT_TRUE(numbers->isCheckable());
        if (numbers->isChecked())
            QTest::mouseClick(numbers, Qt::LeftButton, {}, numbers->rect().center());
        QTest::mouseClick(numbers, Qt::LeftButton, {}, numbers->rect().center());
        QTest::mouseMove(&window, QPoint(window.width() - 5, window.height() - 5));
        ASSERT_TRUE(numbers->isChecked());
        QImage image = shot(window);
        const QPoint button = numbers->mapTo(&window, QPoint(0, 0));
        expectSamples(image,
            {
                { "checked face", button + QPoint(2, 2), entry(ThemeColors.InfoBk) },
                { "checked face, next pixel", button + QPoint(3, 2), entry(ThemeColors.InfoBk) },
                { "outline, bottom", button + QPoint(numbers->width() / 2, numbers->height() - 1),
                    entry(ThemeColors.DkShadow3D) },
            });
        EXPECT_NE(image.pixelColor(button), entry(ThemeColors.DkShadow3D)) << "the corner is cut";

        // The separators between the groups of the main toolbar: a shadow line beside a highlight line.
        QToolBar *mainBar = window.frame().toolBar(QStringLiteral("tbMain"));
        ASSERT_NE(mainBar, nullptr);
        QWidget *separator = nullptr;
        for (QAction *action : mainBar->actions())
            if (action->isSeparator() && mainBar->widgetForAction(action)
                && mainBar->widgetForAction(action)->isVisible()) {
                separator = mainBar->widgetForAction(action);
                break;
            }
        ASSERT_NE(separator, nullptr);
        const QPoint line = separator->mapTo(&window, QPoint(separator->width() / 2, separator->height() / 2));
        expectSamples(image,
            { { "separator, shadow line", line, shadow },
                { "separator, highlight line", line + QPoint(1, 0), hilite } });

        // Every toolbar shown in a window made as narrow as it goes: a toolbar that no longer fits shows its chevron,
        // a double arrow in the window text.
        for (QToolBar *toolBar : window.findChildren<QToolBar *>())
            toolBar->show();
        window.resize(window.minimumSizeHint().width(), window.height());
        QCoreApplication::processEvents();
        QToolButton *chevron = nullptr;
        for (QToolButton *extension : window.findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            if (extension->isVisible() && qobject_cast<QToolBar *>(extension->parentWidget())
                && qobject_cast<QToolBar *>(extension->parentWidget())->orientation() == Qt::Horizontal)
                chevron = extension;
        ASSERT_NE(chevron, nullptr) << "a toolbar shows its chevron in a window " << window.width() << " wide";
        image = shot(window);
        const QPoint arrows = chevron->mapTo(&window, QPoint(2, 4));
        const QColor text = entry(ThemeColors.WindowText);
        expectSamples(image,
            {
                { "chevron, first row, first pixel", arrows, text },
                { "chevron, first row, second pixel", arrows + QPoint(1, 0), text },
                { "chevron, first row, fifth pixel", arrows + QPoint(4, 0), text },
                { "chevron, middle row", arrows + QPoint(2, 2), text },
            });
        EXPECT_NE(image.pixelColor(arrows + QPoint(2, 0)), text) << "the gap between the arrows";
    }
}

void ThemedToolbarWindow::expectMenuLook(TColor base)
{
    TMainEditor &window = startShown(base);
    QMenuBar &bar = *window.menuBar();
    const QColor menuColour = entry(ThemeColors.Menu);
    bool hotSeen = false;
    bool faintSeen = false;
    for (QAction *title : bar.actions()) {
        if (!title->menu() || !title->isVisible() || (hotSeen && faintSeen))
            continue;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
        QMenu &menu = *title->menu();
        if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
            continue;
        QAction *enabledEntry = nullptr;
        QAction *faintEntry = nullptr;
        for (QAction *entry : menu.actions()) {
            if (entry->isSeparator() || !entry->isVisible() || entry->menu())
                continue;
            if (entry->isEnabled() && entry->icon().isNull() && !enabledEntry)
                enabledEntry = entry;
            if (!entry->isEnabled() && !entry->icon().isNull() && !faintEntry)
                faintEntry = entry;
        }
        if (enabledEntry && !hotSeen) {
            const QRect place = menu.actionGeometry(enabledEntry);
            QTest::mouseMove(&menu, QPoint(place.center().x() + 1, menu.height() - 2));
            QTest::mouseMove(&menu, place.center());
            QTest::qWaitFor([&menu, enabledEntry] { return menu.activeAction() == enabledEntry; }, 1000);
            const QImage picture = menu.grab().toImage();
            // The text area reaches the entry's right end, past its text.
            EXPECT_TRUE(pixelIs(picture, QPoint(place.right() - 2, place.center().y()), entry(ThemeColors.Highlight)))
                << "hovered entry " << enabledEntry->text().toStdString();
            EXPECT_TRUE(pixelIs(picture, QPoint(place.left() + 2, place.top()), menuColour))
                << "the image column of an entry without a picture stays in the menu colour";
            hotSeen = true;
        }
        if (faintEntry && !faintSeen) {
            const QRect place = menu.actionGeometry(faintEntry);
            const QImage picture = menu.grab().toImage();
            // Every pixel of the image column lies near the menu colour: the picture shows at 48 of 255.
            int strongest = 0;
            for (int y = place.top() + 1; y < place.bottom(); ++y)
                for (int x = place.left() + 1; x < place.left() + 22; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    strongest = std::max({ strongest, std::abs(c.red() - menuColour.red()),
                        std::abs(c.green() - menuColour.green()), std::abs(c.blue() - menuColour.blue()) });
                }
            EXPECT_GT(strongest, 0) << "the disabled picture shows";
            EXPECT_LE(strongest, 49) << "faintly: " << faintEntry->text().toStdString();
            faintSeen = true;
        }
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTest::qWaitFor([&menu] { return !menu.isVisible(); }, 1000);
        if (QMenu *still = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            still->close();
    }
    EXPECT_TRUE(hotSeen);
    EXPECT_TRUE(faintSeen) << "some menu shows a disabled command with a picture";
    // The keyboard goes back to the outline, as after a click on it, before the window closes.
    QTest::mouseClick(window.vst()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
}

TEST_F(ThemedToolbarWindow, AMenuEntryUnderThePointerIsHighlightedAndDisabledPicturesAreFaintInTheDefaultTint)
{
    expectMenuLook(0xE0D0C8);
}

TEST_F(ThemedToolbarWindow, AMenuEntryUnderThePointerIsHighlightedAndDisabledPicturesAreFaintInADarkTheme)
{
    expectMenuLook(0x303030);
}
