// The editor's toolbars and menus as the user sees them under a theme colour: the buttons' faces at rest, under the
// mouse and pressed, a button with a drop-down part, the chevron, the separators, the menu entries under the mouse
// and the faded pictures of disabled commands, each sampled from the real window; and the theme's smaller parts (menu
// frames, submenu arrows and check marks, edit, spin and drop-down boxes, check boxes and radio buttons, the toolbar's
// handle and the size grip) each in the colour the theme derives for it.
#include "../windowdriving.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace {

class ThemedToolbarWindow : public ThemedEditorWindow
{
protected:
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
    void expectMenuScrolling(TColor base);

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
    TMainEditor &window = startShowingNote(base);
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
        TMainEditor &window = startShowingNote(base);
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
    TMainEditor &window = startShowingNote(base);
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
            // The pointer comes from the lowest entry shown, not from a scroll button, which would scroll the menu.
            QTest::mouseMove(&menu, QPoint(place.center().x() + 1, WindowDriving::menuEntriesShown(menu).bottom() - 2));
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

namespace {

// --- the theme's smaller parts, one case each: what the user opens, where on it the part lies, its colour

QMenu *openedMenu(TMainEditor &window, const QString &title)
{
    QMenuBar &bar = *window.menuBar();
    QAction *entry = WindowDriving::entryCaptioned(bar.actions(), title);
    if (!entry || !entry->menu())
        return nullptr;
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(entry).center());
    QMenu *menu = entry->menu();
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000) ? menu : nullptr;
}

// The first entry of the menu that the test picks, shown within the menu's visible part.
QAction *shownEntry(const QMenu &menu, const std::function<bool(const QAction &)> &picked)
{
    for (QAction *entry : menu.actions())
        if (entry->isVisible() && !entry->isSeparator() && picked(*entry)
            && WindowDriving::menuEntriesShown(menu).contains(menu.actionGeometry(entry)))
            return entry;
    return nullptr;
}

// The widget of that name in the window, after the command that shows its panel when it is not shown yet.
// A panel's widget, the panel shown by its command first unless it shows already; a panel's boxes may be made only
// when it first shows.
template <typename Widget> Widget *shownInPanel(TMainEditor &window, const char *command, const char *name)
{
    auto *widget = window.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget || !widget->isVisible()) {
        if (!WindowDriving::chooseCommand(window, *window.action(QString::fromLatin1(command))))
            return nullptr;
        QCoreApplication::processEvents();
        widget = window.findChild<Widget *>(QString::fromLatin1(name));
    }
    return widget && widget->isVisible() ? widget : nullptr;
}

template <typename Widget> Widget *firstShown(QWidget *parent)
{
    if (!parent)
        return nullptr;
    for (Widget *child : parent->findChildren<Widget *>())
        if (child->isVisible())
            return child;
    return nullptr;
}

QWidget *searchBox(TMainEditor &window)
{
    return shownInPanel<QLineEdit>(window, "qbaShowPanelSearch", "edSearch");
}

// The Advanced Search panel, shown by its command: its search box sits in the panel's first group.
QWidget *searchPanel(TMainEditor &window)
{
    QWidget *box = searchBox(window);
    return box ? box->parentWidget()->parentWidget() : nullptr;
}

// A dot of a grip: seven pixels of a 3 x 3 cell, each the face mixed with a darker or a lighter colour.
struct DotCell
{
    int column, row;
    bool light;
    int weight;
};
using DotCells = std::array<DotCell, 7>;
constexpr DotCells HandleDot { { { 0, 0, false, 64 }, { 1, 0, false, 48 }, { 0, 1, false, 32 }, { 1, 1, false, 16 },
    { 2, 1, true, 96 }, { 1, 2, true, 72 }, { 2, 2, true, 128 } } };
constexpr DotCells SizeGripDot { { { 0, 0, false, 16 }, { 1, 0, false, 48 }, { 0, 1, false, 32 }, { 1, 1, false, 64 },
    { 2, 1, true, 96 }, { 1, 2, true, 72 }, { 2, 2, true, 128 } } };

QColor dotShade(const DotCell &cell, const QColor &darker, const QColor &lighter)
{
    return BlendColors(entry(ThemeColors.BtnFace), cell.light ? lighter : darker, cell.weight);
}

// Where the picture shows a whole dot of these cells; outside the picture when it shows none.
QPoint dotIn(const QImage &image, const DotCells &cells, const QColor &darker, const QColor &lighter)
{
    for (int y = 0; y + 2 < image.height(); ++y)
        for (int x = 0; x + 2 < image.width(); ++x) {
            const bool whole = std::all_of(cells.begin(), cells.end(), [&](const DotCell &cell) {
                return pixelIs(image, { x + cell.column, y + cell.row }, dotShade(cell, darker, lighter));
            });
            if (whole)
                return { x, y };
        }
    return { -1, -1 };
}

QColor handleDarker()
{
    return entry(ShiftColorChannels(ThemeColors.BtnFace, -48));
}
QColor handleLighter()
{
    return entry(ShiftColorChannels(ThemeColors.BtnFace, 32));
}

QRect imageColumn(const QMenu &menu, QAction &entry)
{
    const QRect place = menu.actionGeometry(&entry);
    const int iconSize = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    return { place.x(), place.y(), std::max(iconSize, 16) + 6, place.height() };
}

QRect spinButtons(const QSpinBox &spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.frame = spin.hasFrame();
    option.buttonSymbols = spin.buttonSymbols();
    option.subControls
        = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QStyle &style = *spin.style();
    return style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin)
        .united(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &spin))
        .adjusted(1, 0, 0, 0);
}

QRect dropDownButton(const QComboBox &box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box)
        .adjusted(1, 0, 0, 0);
}

QRect indicator(const QAbstractButton &button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

struct ThemedPart
{
    const char *part;
    // Opens what shows the part and gives the widget whose picture is sampled.
    std::function<QWidget *(TMainEditor &)> open;
    // Where on that picture the part lies.
    std::function<QPoint(QWidget &, const QImage &)> where;
    // The colour the theme derives for it, read once the window has derived its colours.
    std::function<QColor(QWidget &)> expected;
};

QWidget *navigatorMenu(TMainEditor &window)
{
    return openedMenu(window, QStringLiteral("&Navigator"));
}
QWidget *viewMenu(TMainEditor &window)
{
    return openedMenu(window, QStringLiteral("&View"));
}
QWidget *spinBox(TMainEditor &window)
{
    return shownInPanel<QSpinBox>(window, "qbaShowPanelTableProps", "speTableBorderWidth");
}
QWidget *fontNames(TMainEditor &window)
{
    QToolBar *bar = window.frame().toolBar(QStringLiteral("tbFontFormat"));
    if (bar)
        bar->show();
    auto *box = window.findChild<QComboBox *>(QStringLiteral("lstFonts"));
    return box && box->isVisible() ? box : nullptr;
}

QAction *checkedEntry(QWidget &menu)
{
    return shownEntry(static_cast<QMenu &>(menu), [](const QAction &entry) {
        return entry.isCheckable() && entry.isChecked() && entry.icon().isNull() && !entry.menu();
    });
}

QColor fromEntry(TColor ThemeColorTable::*role)
{
    return entry(ThemeColors.*role);
}

const ThemedPart ThemedParts[] = {
    { "popup menu frame, left edge", navigatorMenu,
        [](QWidget &menu, const QImage &) { return QPoint(0, menu.height() / 2); },
        [](QWidget &) { return BlendColors(entry(ThemeColors.BtnShadow), Qt::black, 127); } },
    { "popup menu frame, bottom edge", navigatorMenu,
        [](QWidget &menu, const QImage &) { return QPoint(menu.width() / 2, menu.height() - 1); },
        [](QWidget &) { return BlendColors(entry(ThemeColors.BtnShadow), Qt::black, 127); } },
    { "submenu arrow", navigatorMenu,
        [](QWidget &widget, const QImage &) {
            auto &menu = static_cast<QMenu &>(widget);
            QAction *submenu = shownEntry(menu, [](const QAction &entry) { return entry.menu() && entry.isEnabled(); });
            if (!submenu)
                return QPoint(-1, -1);
            const QRect place = menu.actionGeometry(submenu);
            return QPoint(place.x() + place.width() - 13 * 2 / 3 + 1, place.y() + place.height() / 2);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::MenuText); } },
    { "menu check mark, drawn in the menu text", viewMenu,
        [](QWidget &menu, const QImage &image) {
            QAction *checked = checkedEntry(menu);
            if (!checked)
                return QPoint(-1, -1);
            const QRect column = imageColumn(static_cast<QMenu &>(menu), *checked);
            const QColor text = fromEntry(&ThemeColorTable::MenuText);
            for (int y = column.top(); y <= column.bottom(); ++y)
                for (int x = column.left(); x <= column.right(); ++x)
                    if (pixelIs(image, { x, y }, text))
                        return QPoint(x, y);
            return QPoint(-1, -1);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::MenuText); } },
    { "menu check mark, its face", viewMenu,
        [](QWidget &menu, const QImage &) {
            QAction *checked = checkedEntry(menu);
            return checked ? imageColumn(static_cast<QMenu &>(menu), *checked).topLeft() + QPoint(2, 2)
                           : QPoint(-1, -1);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::InfoBk); } },
    { "menu check mark, its outline below the face", viewMenu,
        [](QWidget &menu, const QImage &) {
            QAction *checked = checkedEntry(menu);
            if (!checked)
                return QPoint(-1, -1);
            const QRect column = imageColumn(static_cast<QMenu &>(menu), *checked);
            return QPoint(column.center().x(), column.bottom());
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::DkShadow3D); } },
    { "edit box, outer frame at the left", searchBox,
        [](QWidget &box, const QImage &) { return QPoint(0, box.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnShadow); } },
    { "edit box, outer frame at the right", searchBox,
        [](QWidget &box, const QImage &) { return QPoint(box.width() - 1, box.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnHighlight); } },
    { "edit box, face ring", searchBox, [](QWidget &box, const QImage &) { return QPoint(1, box.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnFace); } },
    { "edit box, inside", searchBox,
        [](QWidget &box, const QImage &) { return QPoint(box.width() - 4, box.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::Window); } },
    { "check box, frame at the left",
        [](TMainEditor &window) -> QWidget * { return firstShown<QCheckBox>(searchPanel(window)); },
        [](QWidget &box, const QImage &) {
            const QRect r = indicator(static_cast<QCheckBox &>(box), QStyle::SE_CheckBoxIndicator);
            return QPoint(r.left(), r.center().y());
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnShadow); } },
    { "check box, frame at the bottom",
        [](TMainEditor &window) -> QWidget * { return firstShown<QCheckBox>(searchPanel(window)); },
        [](QWidget &box, const QImage &) {
            const QRect r = indicator(static_cast<QCheckBox &>(box), QStyle::SE_CheckBoxIndicator);
            return QPoint(r.center().x(), r.bottom());
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnHighlight); } },
    { "check box, inside", [](TMainEditor &window) -> QWidget * { return firstShown<QCheckBox>(searchPanel(window)); },
        [](QWidget &box, const QImage &) {
            return indicator(static_cast<QCheckBox &>(box), QStyle::SE_CheckBoxIndicator).topLeft() + QPoint(2, 2);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::Window); } },
    { "radio button, the middle of one not chosen",
        [](TMainEditor &window) -> QWidget * {
            return searchPanel(window) ? shownInPanel<QRadioButton>(window, "qbaASearchShowOptions", "rbSearchAllWords")
                                       : nullptr;
        },
        [](QWidget &button, const QImage &) {
            const QRect r = indicator(static_cast<QRadioButton &>(button), QStyle::SE_RadioButtonIndicator);
            return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::Window); } },
    { "spin box, outer frame at the left", spinBox,
        [](QWidget &spin, const QImage &) { return QPoint(0, spin.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnShadow); } },
    { "spin box, up arrow", spinBox,
        [](QWidget &spin, const QImage &) {
            const QRect r = spinButtons(static_cast<QSpinBox &>(spin));
            const int top = r.top(), bottom = r.bottom() + 1;
            return QPoint((r.left() + r.right() + 1) / 2, (3 * top + bottom) / 4);
        },
        [](QWidget &spin) { return spin.isEnabled() ? entry(clBtnText) : fromEntry(&ThemeColorTable::BtnShadow); } },
    { "spin box, upper button's first row", spinBox,
        [](QWidget &spin, const QImage &) {
            return spinButtons(static_cast<QSpinBox &>(spin)).topLeft() + QPoint(3, 2);
        },
        [](QWidget &spin) {
            return spin.isEnabled() ? fromEntry(&ThemeColorTable::BtnHighlight) : fromEntry(&ThemeColorTable::BtnFace);
        } },
    { "drop-down box, outer frame at the left", fontNames,
        [](QWidget &box, const QImage &) { return QPoint(0, box.height() / 2); },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnShadow); } },
    { "drop-down button, its sunken edge", fontNames,
        [](QWidget &box, const QImage &) {
            const QRect r = dropDownButton(static_cast<QComboBox &>(box));
            return QPoint(r.left(), r.top() + 2);
        },
        [](QWidget &) { return fromEntry(&ThemeColorTable::BtnShadow); } },
    { "drop-down button, its arrow", fontNames,
        [](QWidget &box, const QImage &) {
            const QRect r = dropDownButton(static_cast<QComboBox &>(box));
            return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
        },
        [](QWidget &box) { return box.isEnabled() ? entry(clBtnText) : fromEntry(&ThemeColorTable::GrayText); } },
    { "toolbar handle, a whole dot",
        [](TMainEditor &window) -> QWidget * { return window.frame().toolBar(QStringLiteral("tbMain")); },
        [](QWidget &, const QImage &image) { return dotIn(image, HandleDot, handleDarker(), handleLighter()); },
        [](QWidget &) { return dotShade(HandleDot[0], handleDarker(), handleLighter()); } },
    { "size grip, a whole dot",
        [](TMainEditor &window) -> QWidget * { return firstShown<QSizeGrip>(window.statusBar()); },
        [](QWidget &, const QImage &image) {
            return dotIn(image, SizeGripDot, entry(ThemeColors.BtnShadow), entry(ThemeColors.BtnHighlight));
        },
        [](QWidget &) {
            return dotShade(SizeGripDot[0], entry(ThemeColors.BtnShadow), entry(ThemeColors.BtnHighlight));
        } },
};

void closeMenus()
{
    for (int left = 0; left < 5 && QApplication::activePopupWidget(); ++left) {
        QApplication::activePopupWidget()->close();
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST_F(ThemedToolbarWindow, MenusBoxesButtonsAndGripsTakeTheColoursTheThemeDerives)
{
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = startShowingNote(base);
        window.showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const ThemedPart &part : ThemedParts) {
            SCOPED_TRACE(part.part);
            QWidget *shown = part.open(window);
            if (!shown) {
                ADD_FAILURE() << "nothing shows the part";
                closeMenus();
                continue;
            }
            QCoreApplication::processEvents();
            const QImage image = shown->grab().toImage();
            const QPoint at = part.where(*shown, image);
            EXPECT_TRUE(pixelIs(image, at, part.expected(*shown)));
            closeMenus();
        }
    }
}

// The "View" menu holds more entries than the screen is tall: it scrolls with a scroll button at its bottom, a face
// in a cut outline with an arrow pointing down. The pointer resting on the button shows it hot and scrolls the menu,
// the upper button shows once the menu has scrolled, and an entry that lay below the screen is then clicked.
void ThemedToolbarWindow::expectMenuScrolling(TColor base)
{
    TMainEditor &window = startShowingNote(base);
    QMenu *view = openedMenu(window, QStringLiteral("&View"));
    ASSERT_NE(view, nullptr);
    ASSERT_LE(view->height(), view->screen()->availableGeometry().height());
    QAction *hideTabs = window.action(QStringLiteral("qbaDocTabsHidden"));
    ASSERT_NE(hideTabs, nullptr);
    ASSERT_FALSE(hideTabs->isChecked());
    const QRect lower = WindowDriving::menuScrollButton(*view, true);
    ASSERT_GT(view->actionGeometry(hideTabs).top(), lower.top()) << "the entry lies below the menu's bottom";

    const QColor face = entry(ThemeColors.BtnFace), arrow = colorToQColor(clBtnText);
    const QColor outline = BlendColors(entry(ThemeColors.Window), entry(ThemeColors.BtnShadow), 64);
    const auto middleOf = [](const QRect &r) { return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2); };
    const QPoint onFace(lower.left() + 4, middleOf(lower).y());
    const QImage idle = view->grab().toImage();
    expectSamples(idle,
        {
            { "lower button, face", onFace, face },
            { "lower button, outline at its top", QPoint(lower.left() + 4, lower.top()), outline },
            { "lower button, outline at its left", QPoint(lower.left(), onFace.y()), outline },
            { "lower button, top left corner", lower.topLeft(), colorToQColor(clBtnFace) },
            { "lower button, bottom right corner", lower.bottomRight(), colorToQColor(clBtnFace) },
            { "lower button, arrow", middleOf(lower), arrow },
        });

    // The pointer rests on the lower button: it shows hot, and the menu scrolls.
    QAction *first = view->actions().first();
    const int firstTop = view->actionGeometry(first).top();
    QTest::mouseMove(view, onFace);
    const QImage hot = view->grab().toImage();
    hot.save(testOutputPath(QStringLiteral("editor-menu-scrolling-%1.png").arg(base, 6, 16, QLatin1Char('0'))));
    EXPECT_TRUE(checkered(hot, onFace, face, entry(ThemeColors.BtnHighlight))) << "lower button, hot";
    EXPECT_TRUE(pixelIs(hot, middleOf(lower), arrow)) << "lower button, hot, arrow";
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->actionGeometry(first).top() < firstTop; }, 3000))
        << "the menu scrolls";
    const QRect upper = WindowDriving::menuScrollButton(*view, false);
    const QImage scrolled = view->grab().toImage();
    expectSamples(scrolled,
        {
            { "upper button, face at rest", QPoint(upper.left() + 4, middleOf(upper).y()), face },
            { "upper button, arrow", middleOf(upper), arrow },
        });

    // Scrolled on to the entry, a click chooses it.
    ASSERT_TRUE(WindowDriving::scrollMenuTo(*view, *hideTabs));
    const QPoint onEntry = view->actionGeometry(hideTabs).center();
    QTest::mouseMove(view, onEntry);
    QTest::mouseClick(view, Qt::LeftButton, {}, onEntry);
    EXPECT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000));
    EXPECT_TRUE(hideTabs->isChecked());
}

TEST_F(ThemedToolbarWindow, AMenuTallerThanTheScreenScrollsWithItsScrollButtonsInTheDefaultTint)
{
    expectMenuScrolling(0xE0D0C8);
}

TEST_F(ThemedToolbarWindow, AMenuTallerThanTheScreenScrollsWithItsScrollButtonsInADarkTheme)
{
    expectMenuScrolling(0x303030);
}

namespace {

// How many pixels of the part of the picture are exactly of the colour.
int pixelsOf(const QImage &image, const QRect &part, const QColor &colour)
{
    int count = 0;
    const QRect inside = part.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    return count;
}

} // namespace

// While none of the program's windows is active, the menu bar's titles are grey; the window activated again writes
// them in the menu text colour.
TEST_F(ThemedToolbarWindow, TheMenuBarOfAnInactiveProgramIsWrittenInGrey)
{
    TMainEditor &window = startShowingNote(0xE0D0C8);
    QMenuBar &bar = *window.menuBar();
    QAction *file = WindowDriving::entryCaptioned(bar.actions(), QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    const QRect title = bar.actionGeometry(file);
    const QColor grey = entry(ThemeColors.GrayText);
    const QColor text = entry(ThemeColors.MenuText);
    ASSERT_NE(grey, text);
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QImage picture = bar.grab().toImage();
    EXPECT_GT(pixelsOf(picture, title, grey), 0) << "grey titles";
    EXPECT_EQ(pixelsOf(picture, title, text), 0);
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    picture = bar.grab().toImage();
    EXPECT_GT(pixelsOf(picture, title, text), 0) << "titles in the menu text colour";
}

// The keyboard moving down a menu stops on a disabled entry too: it shows on the highlight with its text in the
// shadow colour, not in the text colour of an enabled entry under the pointer.
TEST_F(ThemedToolbarWindow, ADisabledMenuEntryReachedWithTheKeyboardIsWrittenInTheShadowColour)
{
    for (const TColor base : { TColor(0xE0D0C8), TColor(0x303030) }) {
        SCOPED_TRACE(base);
        TMainEditor &window = startShowingNote(base);
        QMenuBar &bar = *window.menuBar();
        QMenu *menu = nullptr;
        QAction *disabled = nullptr;
        for (QAction *title : bar.actions()) {
            if (!title->menu() || !title->isVisible())
                continue;
            QMenu *opened = openedMenu(window, title->text());
            if (!opened)
                continue;
            disabled = shownEntry(*opened, [](const QAction &entry) { return !entry.isEnabled() && !entry.menu(); });
            if (disabled) {
                menu = opened;
                break;
            }
            QTest::keyClick(opened, Qt::Key_Escape);
            QTest::qWaitFor([opened] { return !opened->isVisible(); }, 1000);
        }
        ASSERT_NE(disabled, nullptr) << "some menu shows a disabled command";
        ASSERT_TRUE(WindowDriving::keysReach(*menu, disabled)) << disabled->text().toStdString();
        QCoreApplication::processEvents();
        const QImage picture = menu->grab().toImage();
        const QRect place = menu->actionGeometry(disabled);
        EXPECT_TRUE(pixelIs(picture, QPoint(place.right() - 2, place.center().y()), entry(ThemeColors.Highlight)))
            << "the entry shows hovered";
        const QColor shadow = entry(ThemeColors.BtnShadow);
        EXPECT_GT(pixelsOf(picture, place, shadow), 0) << "text in the shadow colour";
        // Not in the text colour of enabled hovered entries (a dark theme derives the same colour for both).
        if (entry(ThemeColors.HighlightText) != shadow)
            EXPECT_EQ(pixelsOf(picture, place, entry(ThemeColors.HighlightText)), 0);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000);
    }
}

// A checked toolbar button that shows its caption, under a dark theme: the caption in the light button text stands
// out on the checked face, which the theme makes a lighter shade of its dark base.
TEST_F(ThemedToolbarWindow, ACheckedButtonsCaptionCanBeReadUnderADarkTheme)
{
    TMainEditor &window = startShowingNote(0x303030);
    QToolButton *numbers = buttonOf(window, "tbOutlineView", "qbaShowNavAutoNumber");
    ASSERT_NE(numbers, nullptr);
    // The toolbar shows its captions, as a layout with text buttons sets it.
    qobject_cast<QToolBar *>(numbers->parentWidget())->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QCoreApplication::processEvents();
    if (!numbers->isChecked())
        QTest::mouseClick(numbers, Qt::LeftButton, {}, numbers->rect().center());
    QTest::mouseMove(&window, QPoint(window.width() - 5, window.height() - 5));
    ASSERT_TRUE(numbers->isChecked());
    const QImage image = shot(window);
    const QPoint button = numbers->mapTo(&window, QPoint(0, 0));
    const QColor face = image.pixelColor(button + QPoint(2, 2));
    EXPECT_EQ(face, entry(ThemeColors.InfoBk));
    EXPECT_LT(face.lightness(), 128) << "a dark face under the light caption";
    int caption = 0;
    for (int y = 3; y < numbers->height() - 3; ++y)
        for (int x = 3; x < numbers->width() - 3; ++x)
            caption += std::abs(image.pixelColor(button + QPoint(x, y)).lightness() - face.lightness()) > 100;
    EXPECT_GT(caption, 20) << "the caption stands out on the face";
}
