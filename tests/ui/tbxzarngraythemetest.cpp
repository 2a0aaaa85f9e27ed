// The toolbar and menu theme: menu bar, menu items, popup frame, toolbar buttons, handles, dock captions
// and the status bar painted in the theme colours, sampled from offscreen pictures.
#include "ui/tbxzarngraytheme.h"
#include "pixelsampling.h"
#include "ui/drawroutines.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QStyleOption>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

QColor entry(TColor c)
{
    return colorToQColor(c);
}

// Paints with the theme on a fresh picture in a light tint; each test names the parts it samples.
struct ThemePainting : ::testing::Test
{
    TTBXZarnGrayTheme theme;
    QToolBar toolBar;
    // A child of the tool bar, which deletes it.
    QToolButton *toolButton = nullptr;
    QMenuBar menuBar;
    QMenu menu;

    // The tint is set before anything is painted, and the tests read ThemeColors afterwards, so
    // painting and expectation use the same entries.
    void SetUp() override
    {
        SetThemeColor(rgbColor(170, 150, 120));
        toolButton = new QToolButton(&toolBar);
        menuBar.resize(300, 24);
    }
    // The theme colours are shared by all tests in the program, so the tint must not outlast this
    // one.
    void TearDown() override { SetThemeColor(clBtnFace); }

    // The canvas reaches to the far corner of the option's rectangle, including its offset, so
    // samples use the same coordinates as the option. Pixels the theme leaves alone stay magenta.
    QImage paintControl(QStyle::ControlElement element, const QStyleOption &option, const QWidget *widget)
    {
        QImage image = canvas(option.rect.size() + QSize(option.rect.x(), option.rect.y()), Qt::magenta);
        QPainter painter(&image);
        theme.drawControl(element, &option, &painter, widget);
        return image;
    }
    // The canvas has just the rectangle's size, so the rectangle must start at (0, 0). Magenta
    // again shows what was not painted.
    QImage paintPrimitive(QStyle::PrimitiveElement element, const QStyleOption &option, const QWidget *widget)
    {
        QImage image = canvas(option.rect.size(), Qt::magenta);
        QPainter painter(&image);
        theme.drawPrimitive(element, &option, &painter, widget);
        return image;
    }

    QStyleOptionMenuItem menuItem(QStyle::State state, const QString &text, QSize size)
    {
        QStyleOptionMenuItem o;
        // initFrom() also sets the rectangle and the state from the widget, so it has to come
        // before the lines that give the test's own values.
        o.initFrom(&menu);
        o.rect = QRect(QPoint(0, 0), size);
        o.state = state;
        o.text = text;
        o.menuItemType = QStyleOptionMenuItem::Normal;
        // The widest icon sets the width of the image column, to which the theme adds 6 pixels.
        o.maxIconWidth = 16;
        return o;
    }
    QStyleOption toolButtonOption(QStyle::State state)
    {
        QStyleOption o;
        // As for menu items, the widget's values come first and the test's rectangle and state
        // replace them.
        o.initFrom(toolButton);
        o.rect = QRect(0, 0, 24, 22);
        o.state = state;
        return o;
    }
};

} // namespace

TEST_F(ThemePainting, MenuBarIsAGradientToTheMenuColourAndHighlightsTheOpenItem)
{
    QStyleOptionMenuItem idle = menuItem(QStyle::State_Enabled, QStringLiteral("File"), QSize(40, 24));
    const QImage bar = paintControl(QStyle::CE_MenuBarItem, idle, &menuBar);
    const QColor menuColor = entry(ThemeColors.Menu);
    // Column 1 keeps clear of the text. The weight given to BlendColors belongs to its first
    // colour, out of 255, so the top row is 64 parts menu colour and 191 parts shadow.
    expectSamples(bar,
        { { "menu bar top row", QPoint(1, 0), BlendColors(menuColor, entry(ThemeColors.BtnShadow), 64) },
            { "menu bar bottom row", QPoint(1, 23), menuColor } });

    // Selected together with sunken stands for an item whose menu is open. The two samples lie one
    // pixel inside opposite corners of the 40 x 24 item, so the highlight has to span it.
    QStyleOptionMenuItem open = menuItem(
        QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Sunken, QStringLiteral("File"), QSize(40, 24));
    const QImage active = paintControl(QStyle::CE_MenuBarItem, open, &menuBar);
    expectSamples(active,
        { { "open item, corner", QPoint(1, 1), entry(ThemeColors.Highlight) },
            { "open item, bottom", QPoint(38, 22), entry(ThemeColors.Highlight) } });
}

TEST_F(ThemePainting, MenuItemsFillTheTextAreaWithTheHighlightWhenHovered)
{
    const QSize size(160, 22);
    // The idle and the hovered item differ in State_Selected alone, so a difference between the
    // two pictures comes from the hover painting.
    const QImage idle
        = paintControl(QStyle::CE_MenuItem, menuItem(QStyle::State_Enabled, QStringLiteral("&Open"), size), &menu);
    const QImage hovered = paintControl(QStyle::CE_MenuItem,
        menuItem(QStyle::State_Enabled | QStyle::State_Selected, QStringLiteral("&Open"), size), &menu);
    // The image column is 16 + 6 pixels wide; the text starts after it.
    expectSamples(idle,
        { { "idle image column", QPoint(2, 2), entry(ThemeColors.Menu) },
            { "idle text area", QPoint(150, 2), entry(ThemeColors.Menu) } });
    // Column 2 lies in the image column and column 30 in the text area. Rows 2 and 20 are close to
    // the item's edges, to stay away from the letters.
    expectSamples(hovered,
        { { "hovered image column stays", QPoint(2, 2), entry(ThemeColors.Menu) },
            { "hovered text area", QPoint(30, 2), entry(ThemeColors.Highlight) },
            { "hovered text area, far end", QPoint(150, 20), entry(ThemeColors.Highlight) } });
}

TEST_F(ThemePainting, SubmenuArrowAndSeparatorUseTheirEntries)
{
    QStyleOptionMenuItem sub = menuItem(QStyle::State_Enabled, QStringLiteral("Recent"), QSize(160, 22));
    // menuItem() makes normal items, so the type is changed afterwards.
    sub.menuItemType = QStyleOptionMenuItem::SubMenu;
    const QImage arrow = paintControl(QStyle::CE_MenuItem, sub, &menu);
    // Arrow at x = 160 - 13 * 2 / 3 = 152, y = 11, pointing right: (152, 8) .. (152, 14) and (155, 11).
    expectSamples(arrow,
        { { "arrow base", QPoint(152, 11), entry(ThemeColors.MenuText) },
            { "arrow tip", QPoint(155, 11), entry(ThemeColors.MenuText) },
            { "beyond the tip", QPoint(157, 11), entry(ThemeColors.Menu) } });

    // An empty text and a low row, as a separator has. The odd height of 7 puts the line on the
    // middle row.
    QStyleOptionMenuItem separator = menuItem(QStyle::State_Enabled, QString(), QSize(160, 7));
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    const QImage line = paintControl(QStyle::CE_MenuItem, separator, &menu);
    // A dotted line from x = 3 at y = 7 / 2 = 3.
    expectSamples(line,
        { { "separator dot", QPoint(3, 3), entry(ThemeColors.BtnShadow) },
            { "separator gap", QPoint(4, 3), entry(ThemeColors.Menu) },
            { "above the separator", QPoint(3, 1), entry(ThemeColors.Menu) } });
}

TEST_F(ThemePainting, DisabledMenuTextIsGrey)
{
    // The missing State_Enabled is what makes the item disabled. The row of wide letters gives the
    // search below many strokes to hit.
    QStyleOptionMenuItem disabled = menuItem(QStyle::State_None, QStringLiteral("MMMMMMMM"), QSize(200, 22));
    const QImage image = paintControl(QStyle::CE_MenuItem, disabled, &menu);
    const QColor grey = entry(ThemeColors.GrayText);
    bool found = false;
    // Where the letters fall depends on the font, and smoothed edges are mixed colours. The search
    // therefore accepts one pixel of the exact grey anywhere in the text area, from column 22 on,
    // and stops at the first.
    for (int x = 22; x < 120 && !found; ++x)
        for (int y = 0; y < 22 && !found; ++y)
            found = pixelIs(image, QPoint(x, y), grey);
    EXPECT_TRUE(found) << "the text shows in the theme's grey text colour";
}

TEST_F(ThemePainting, PopupMenuHasADarkOnePixelFrameAroundTheMenuColour)
{
    QStyleOption o;
    o.rect = QRect(0, 0, 50, 40);
    QImage image = canvas(o.rect.size(), Qt::magenta);
    QPainter painter(&image);
    // The panel goes first and the frame over it, the order in which QMenu paints them.
    theme.drawPrimitive(QStyle::PE_PanelMenu, &o, &painter, &menu);
    theme.drawPrimitive(QStyle::PE_FrameMenu, &o, &painter, &menu);
    // Painting is finished before the picture is read.
    painter.end();
    // The weight 127 of 255 makes the frame about half shadow and half black.
    const QColor frame = BlendColors(entry(ThemeColors.BtnShadow), Qt::black, 127);
    expectSamples(image,
        { { "frame top", QPoint(20, 0), frame }, { "frame right", QPoint(49, 20), frame },
            { "inside", QPoint(20, 20), entry(ThemeColors.Menu) } });
}

TEST_F(ThemePainting, ToolBarButtonsShowHoverCheckedAndPushedFaces)
{
    const QColor face = entry(ThemeColors.BtnFace);
    const QColor hilite = entry(ThemeColors.BtnHighlight);
    const QColor dkShadow = entry(ThemeColors.DkShadow3D);

    // The magenta canvas has to show through, since an idle button leaves the tool bar's own
    // background visible.
    const QImage idle = paintPrimitive(QStyle::PE_PanelButtonTool, toolButtonOption(QStyle::State_Enabled), toolButton);
    EXPECT_TRUE(pixelIs(idle, QPoint(10, 10), Qt::magenta)) << "an idle button draws nothing";

    // Hovering gives a checkerboard inside a chamfered outline: (10, 10) is an even cell in the
    // plain face, (11, 10) an odd one that is 192 parts highlight. The corner pixel is left out of
    // the outline.
    const QImage hovered = paintPrimitive(QStyle::PE_PanelButtonTool,
        toolButtonOption(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised), toolButton);
    expectSamples(hovered,
        { { "hover chamfer top", QPoint(10, 0), dkShadow }, { "hover chamfer left", QPoint(0, 10), dkShadow },
            { "cut corner", QPoint(0, 0), Qt::magenta }, { "hover even cell", QPoint(10, 10), face },
            { "hover odd cell", QPoint(11, 10), BlendColors(hilite, face, 192) } });

    const QImage checked = paintPrimitive(
        QStyle::PE_PanelButtonTool, toolButtonOption(QStyle::State_Enabled | QStyle::State_On), toolButton);
    // Two neighbouring cells of one colour show that the checked face is solid, not a
    // checkerboard. Row 21 is the last of the 22 rows.
    expectSamples(checked,
        { { "checked face", QPoint(10, 10), entry(ThemeColors.InfoBk) },
            { "checked face, next", QPoint(11, 10), entry(ThemeColors.InfoBk) },
            { "checked chamfer", QPoint(10, 21), dkShadow } });

    const QImage pushed = paintPrimitive(
        QStyle::PE_PanelButtonTool, toolButtonOption(QStyle::State_Enabled | QStyle::State_Sunken), toolButton);
    // Pushed, the checkerboard is lighter than when hovered: even cells are about half highlight
    // and odd cells are pure highlight.
    expectSamples(pushed,
        { { "pushed even cell", QPoint(10, 10), BlendColors(hilite, face, 128) },
            { "pushed odd cell", QPoint(11, 10), hilite } });
}

TEST_F(ThemePainting, ToolBarIsAGradientAroundTheFaceWithADottedHandle)
{
    QStyleOptionToolBar o;
    o.initFrom(&toolBar);
    o.rect = QRect(0, 0, 100, 26);
    // Added to the state from initFrom() rather than replacing it.
    o.state |= QStyle::State_Horizontal;
    const QImage bar = paintControl(QStyle::CE_ToolBar, o, &toolBar);
    const QColor face = entry(ThemeColors.BtnFace);
    // Rows 0 and 25 belong to the bevel. Between them the face is shifted by 16 - 32 * y / 25 in
    // whole numbers: 15 in row 1 and 16 - 30 = -14 in row 24.
    expectSamples(bar,
        { { "outer bevel top", QPoint(50, 0), shiftChannels(face, 64) },
            { "outer bevel bottom", QPoint(50, 25), shiftChannels(face, -64) },
            { "gradient near the top", QPoint(50, 1), shiftChannels(face, 16 - 32 * 1 / 25) },
            { "gradient near the bottom", QPoint(50, 24), shiftChannels(face, 16 - 32 * 24 / 25) } });

    QStyleOption handle;
    // A narrow upright strip, the handle of a horizontal tool bar.
    handle.rect = QRect(0, 0, 8, 26);
    handle.state = QStyle::State_Horizontal;
    // The second dot starts three columns right of the first and four rows below it, so the dots
    // are staggered and (1, 8) lies between them. It stays magenta because the handle paints its
    // dots without a background.
    const QImage dots = paintPrimitive(QStyle::PE_IndicatorToolBarHandle, handle, &toolBar);
    // The first dot's top-left cell at (1, 4): the face mixed 64 to 191 with its shadow (face - 48).
    expectSamples(dots,
        { { "dot, darkest cell", QPoint(1, 4), BlendColors(face, shiftChannels(face, -48), 64) },
            { "dot, lightest cell", QPoint(3, 6), BlendColors(face, shiftChannels(face, 32), 128) },
            { "second dot", QPoint(4, 8), BlendColors(face, shiftChannels(face, -48), 64) },
            { "between dots", QPoint(1, 8), Qt::magenta } });
}

TEST_F(ThemePainting, DockCaptionIsABandFromHighlightToFaceInAShadowOutline)
{
    QStyleOptionDockWidget o;
    o.rect = QRect(0, 0, 120, 22);
    // Without a title no letters cover the middle of the band, where one of the samples is taken.
    o.title = QString();
    o.state = QStyle::State_Enabled;
    const QImage caption = paintControl(QStyle::CE_DockWidgetTitle, o, nullptr);
    const QColor hilite = entry(ThemeColors.BtnHighlight);
    const QColor face = entry(ThemeColors.BtnFace);
    // The expected band colour of a row, channel by channel: the highlight in row 0 and the face
    // in row 19. The product is formed before the division, because row / 19 alone would be 0 for
    // the rows above 19. A channel going from 200 to 162 is 200 - 380 / 19 = 180 in row 10.
    const auto bandAt = [&](int row) {
        return QColor(hilite.red() + (face.red() - hilite.red()) * row / 19,
            hilite.green() + (face.green() - hilite.green()) * row / 19,
            hilite.blue() + (face.blue() - hilite.blue()) * row / 19);
    };
    // The outline starts one row below the band's top, so row 0 still shows the band itself. It
    // closes in row 19, and the rest of the 22 rows is plain face.
    expectSamples(caption,
        { { "band top row", QPoint(60, 0), hilite }, { "outline top", QPoint(60, 1), entry(ThemeColors.BtnShadow) },
            { "outline left", QPoint(0, 10), entry(ThemeColors.BtnShadow) },
            { "outline right", QPoint(119, 10), entry(ThemeColors.BtnShadow) },
            { "outline bottom", QPoint(60, 19), entry(ThemeColors.BtnShadow) },
            { "band middle", QPoint(60, 10), bandAt(10) }, { "below the band", QPoint(60, 21), face } });
}

TEST_F(ThemePainting, StatusBarHasAShadowAndHighlightLineOverAGradient)
{
    // A rectangle is all the option carries, and no widget is passed, so the painting has to
    // manage without either.
    QStyleOption o;
    o.rect = QRect(0, 0, 200, 20);
    const QImage bar = paintPrimitive(QStyle::PE_PanelStatusBar, o, nullptr);
    // The gradient ends in the highlight in the last row, the same colour as the line in row 1.
    expectSamples(bar,
        { { "top line", QPoint(100, 0), entry(ThemeColors.BtnShadow) },
            { "line below it", QPoint(100, 1), entry(ThemeColors.BtnHighlight) },
            { "bottom row", QPoint(100, 19), entry(ThemeColors.BtnHighlight) } });
}

TEST_F(ThemePainting, CheckBoxIsASunkenWindowColouredBoxWithATick)
{
    QStyleOption o;
    o.rect = QRect(0, 0, 13, 13);
    // State_On asks for the tick; without it the box would be empty.
    o.state = QStyle::State_Enabled | QStyle::State_On;
    const QImage box = paintPrimitive(QStyle::PE_IndicatorCheckBox, o, nullptr);
    // The tick around the centre (6, 6): its outline passes (3, 7) and (9, 5).
    expectSamples(box,
        { { "outer frame top", QPoint(6, 0), entry(ThemeColors.BtnShadow) },
            { "outer frame bottom", QPoint(6, 12), entry(ThemeColors.BtnHighlight) },
            { "face ring", QPoint(6, 1), entry(ThemeColors.BtnFace) },
            { "window fill", QPoint(3, 3), entry(ThemeColors.Window) },
            { "tick outline", QPoint(3, 7), entry(ThemeColors.BtnText) } });
}

TEST(ToolbarThemes, AreSelectedByName)
{
    // The factory hands over a plain pointer that the caller has to delete.
    std::unique_ptr<QStyle> theme(createToolbarTheme(QStringLiteral("ZarnGray")));
    // The cast gives null both for a missing theme and for a style of another class, so one check
    // covers the two.
    EXPECT_NE(dynamic_cast<TTBXZarnGrayTheme *>(theme.get()), nullptr);
    // An unknown name gives null, so nothing has to be deleted here.
    EXPECT_EQ(createToolbarTheme(QStringLiteral("Office")), nullptr);
}

TEST_F(ThemePainting, MenuScrollButtonsAreAFaceInACutOutlineWithAnArrowInTheSystemButtonText)
{
    // Taken from the system colour and not from ThemeColors.BtnText, which the tick of a check box
    // uses.
    const QColor arrow = colorToQColor(clBtnText);
    // In a 60 x 12 button the arrow is centred on column 30 and covers rows 4 to 8. Column 27 is a
    // corner of its base, so on the base's row it has the arrow's colour and on the apex's row the
    // face. The two directions swap these rows, which tells an up arrow from a down arrow.
    const struct
    {
        const char *button;
        QStyle::State state;
        QPoint baseCorner; // set only when the arrow's base is on that row
        QPoint apexRowCorner; // a point beside the apex, left of it
    } buttons[] = {
        { "up", QStyle::State_Enabled, QPoint(27, 8), QPoint(27, 4) },
        { "down", QStyle::State_Enabled | QStyle::State_DownArrow, QPoint(27, 4), QPoint(27, 8) },
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.button);
        // State_DownArrow in the state is what chooses the direction; the rest of the option is
        // the same for both buttons.
        QStyleOptionMenuItem o = menuItem(b.state, QString(), QSize(60, 12));
        o.menuItemType = QStyleOptionMenuItem::Scroller;
        const QImage image = paintControl(QStyle::CE_MenuScroller, o, &menu);
        // The outline is 64 parts window colour and 191 parts shadow. It skips the corner pixel,
        // which shows the system face colour instead of the tinted one.
        expectSamples(image,
            {
                { "face", QPoint(10, 6), entry(ThemeColors.BtnFace) },
                { "outline", QPoint(10, 0), BlendColors(entry(ThemeColors.Window), entry(ThemeColors.BtnShadow), 64) },
                { "corner", QPoint(0, 0), colorToQColor(clBtnFace) },
                { "arrow's middle", QPoint(30, 6), arrow },
                { "arrow's base", b.baseCorner, arrow },
                { "beside the apex", b.apexRowCorner, entry(ThemeColors.BtnFace) },
            });
    }
}

TEST_F(ThemePainting, SpinBoxButtonsAreGradientHalvesWithArrowsInTheSystemButtonTextOrShadowWhenDisabled)
{
    for (const bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        QSpinBox box;
        // setStyle() does not take ownership. The box is local to the loop and so is gone before
        // the fixture destroys the theme.
        box.setStyle(&theme);
        box.resize(80, 24);
        // Set before both the picture and initFrom(), which copies the enabled state into the
        // option.
        box.setEnabled(enabled);
        const QImage image = box.grab().toImage();
        // The same kind of option the box paints itself with, so the theme can be asked where the
        // buttons are instead of repeating its layout here.
        QStyleOptionSpinBox o;
        o.initFrom(&box);
        o.rect = box.rect();
        o.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        o.frame = box.hasFrame();
        // Both halves together, without the leftmost column. The arrow positions below are
        // fractions of this whole rectangle.
        const QRect buttons = theme.subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, &box)
                                  .united(theme.subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxDown, &box))
                                  .adjusted(1, 0, 0, 0);
        // QRect::right() is the last column inside, so 1 is added to get the far edge: columns 60
        // to 77 give (60 + 77 + 1) / 2 = 69.
        const int x = (buttons.left() + buttons.right() + 1) / 2;
        // The arrows sit around a quarter and three quarters of the height. For rows 0 to 23 the
        // upper one starts at 24 / 4 - 1 = 5 and the lower one at 72 / 4 - 1 = 17.
        const int upApex = (3 * buttons.top() + buttons.bottom() + 1) / 4 - 1;
        const int downBase = (buttons.top() + 3 * (buttons.bottom() + 1)) / 4 - 1;
        // The enabled arrow ignores the tint, while the disabled one uses the theme's shadow
        // entry.
        const QColor arrow = enabled ? colorToQColor(clBtnText) : entry(ThemeColors.BtnShadow);
        // Both arrows are sampled one row below their first row. The background sample is near the
        // left edge, away from them: the gradient starts in the highlight when enabled and the
        // half is face-coloured there when disabled.
        expectSamples(image,
            {
                { "up arrow", QPoint(x, upApex + 1), arrow },
                { "down arrow", QPoint(x, downBase + 1), arrow },
                { "upper half, first row", QPoint(buttons.left() + 3, buttons.top() + 2),
                    enabled ? entry(ThemeColors.BtnHighlight) : entry(ThemeColors.BtnFace) },
            });
    }
}

TEST_F(ThemePainting, ComboBoxDropDownButtonIsASunkenGradientWithTheArrow)
{
    QComboBox box;
    // The theme stays the fixture's; the box is destroyed first, at the end of the test.
    box.setStyle(&theme);
    box.addItem(QStringLiteral("One"));
    box.resize(120, 24);
    const QImage image = box.grab().toImage();
    // Describes the box as it was painted, so that the sub-rectangle below is the one the picture
    // shows.
    QStyleOptionComboBox o;
    o.initFrom(&box);
    o.rect = box.rect();
    o.subControls = QStyle::SC_All;
    o.frame = box.hasFrame();
    // The leftmost column of the arrow's area is not part of the button's face, so it is cut off
    // before the centre is computed.
    const QRect button
        = theme.subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, &box).adjusted(1, 0, 0, 0);
    // One row above the middle: a button of 20 rows starting at row 2 gives y = 11, and the arrow
    // is sampled at row 12.
    const int x = button.left() + button.width() / 2, y = button.top() + button.height() / 2 - 1;
    // Shadow on top and highlight at the bottom make the bevel look sunken. The gradient sample is
    // one pixel inside it, in the corner away from the arrow.
    expectSamples(image,
        {
            { "bevel, top", QPoint(x, button.top()), entry(ThemeColors.BtnShadow) },
            { "bevel, bottom", QPoint(x, button.bottom()), entry(ThemeColors.BtnHighlight) },
            { "gradient, first row", QPoint(button.left() + 2, button.top() + 1), entry(ThemeColors.BtnHighlight) },
            { "arrow", QPoint(x, y + 1), colorToQColor(clBtnText) },
        });
}

TEST_F(ThemePainting, AToolBarTooShortForItsButtonsShowsADoubleArrowChevronInTheWindowText)
{
    QToolBar bar;
    bar.setStyle(&theme);
    // Twenty captions need far more than 200 pixels, so Qt adds its extension button.
    for (int n = 0; n < 20; ++n)
        bar.addAction(QStringLiteral("Command %1").arg(n));
    bar.resize(200, 26);
    bar.show();
    // The layout decides whether the extension button is shown, and it runs while events are
    // processed.
    QApplication::processEvents();
    // The button is internal to QToolBar and can be reached just by its object name. The pointer
    // may be null, so it is asserted before use.
    auto *chevron = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_TRUE(chevron && chevron->isVisible());
    // A style set on a widget is not passed on to its children, so the bar's own setStyle() does
    // not reach the button.
    chevron->setStyle(&theme); // as the application's style, the theme reaches every widget
    const QImage image = chevron->grab().toImage();
    const QColor text = entry(ThemeColors.WindowText);
    // The rows 1100 1100 and, two rows below, 0011 0011, two pixels in from the button's left and four from its top.
    expectSamples(image, { { "first row", QPoint(2, 4), text }, { "middle row", QPoint(8, 6), text } });
    // The first row covers columns 2, 3, 6 and 7, so column 4 must be free. Without this check a
    // solid block would pass as well.
    EXPECT_FALSE(pixelIs(image, QPoint(4, 4), text)) << "a gap of the first row";
}

TEST_F(ThemePainting, AButtonWithADropDownPartPaintsTwoChamferedFacesSharingABorderColumnAndTheArrow)
{
    // The tool bar deletes this button. The menu stays the fixture's, as setMenu() does not take
    // it over.
    QToolButton *split = new QToolButton(&toolBar);
    split->setPopupMode(QToolButton::MenuButtonPopup);
    split->setMenu(&menu);
    QStyleOptionToolButton o;
    o.initFrom(split);
    o.rect = QRect(0, 0, 36, 22);
    // Both parts are requested, so one call paints the picture part and the drop-down part
    // together.
    o.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    o.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::Menu;
    o.toolButtonStyle = Qt::ToolButtonIconOnly;
    // The theme is asked for the split, so the samples follow its width for the drop-down part.
    const QRect arrowPart = theme.subControlRect(QStyle::CC_ToolButton, &o, QStyle::SC_ToolButtonMenu, split);
    // The last column of the picture part, which also serves as the left border of the drop-down
    // part.
    const int shared = arrowPart.left() - 1;
    // Each call paints on a new magenta canvas, so nothing of an earlier state remains. The option
    // is captured by reference and just its state changes between calls.
    const auto paint = [&](QStyle::State state) {
        o.state = state;
        QImage image = canvas(o.rect.size(), Qt::magenta);
        QPainter painter(&image);
        theme.drawComplexControl(QStyle::CC_ToolButton, &o, &painter, split);
        return image;
    };
    const QColor dkShadow = entry(ThemeColors.DkShadow3D);
    const QColor arrow = colorToQColor(clBtnText);
    // The drop-down face includes the shared column, so it is one wider than its rectangle and
    // starts one earlier. A part at 24 with a width of 12 gives 23 + 13 / 2 = 29.
    const int arrowX = arrowPart.left() - 1 + (arrowPart.width() + 1) / 2;
    const int arrowY = arrowPart.height() / 2;

    // Auto-raise without hover or press is the resting state: no faces and no borders, but the
    // arrow is still painted.
    const QImage idle = paint(QStyle::State_Enabled | QStyle::State_AutoRaise);
    EXPECT_TRUE(pixelIs(idle, QPoint(shared, 10), Qt::magenta)) << "no border at rest";
    EXPECT_TRUE(pixelIs(idle, QPoint(arrowX, arrowY), arrow)) << "the arrow at rest";

    // A cell of the drop-down part's face above the arrow; the checkerboard's cells with an even x + y take the
    // first colour.
    const QPoint even(shared + 2 + (shared + 2 + 3) % 2, 3);
    const QImage hot = paint(QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_MouseOver);
    // The outer corners are cut by two pixels and the ones at the shared column by one, so the top
    // borders begin at columns 2 and shared + 1 and end at shared - 1 and 33. The face cells have
    // the hover colours of an ordinary tool button.
    expectSamples(hot,
        {
            { "shared border column", QPoint(shared, 10), dkShadow },
            { "picture part's right corner cut by one", QPoint(shared - 1, 0), dkShadow },
            { "drop-down part's left corner cut by one", QPoint(shared + 1, 0), dkShadow },
            { "drop-down part's right corner cut by two", QPoint(35 - 2, 0), dkShadow },
            { "picture part's left corner cut by two", QPoint(2, 0), dkShadow },
            { "hover cell", even, entry(ThemeColors.BtnFace) },
            { "hover cell, next", even + QPoint(1, 0),
                BlendColors(entry(ThemeColors.BtnHighlight), entry(ThemeColors.BtnFace), 192) },
        });
    // Because the outer corners lose two pixels, the pixels beside them, (1, 0) and (35, 1), stay
    // unpainted too.
    for (const QPoint cut : { QPoint(shared, 0), QPoint(35, 1), QPoint(1, 0) })
        EXPECT_TRUE(pixelIs(hot, cut, Qt::magenta)) << "cut corner " << cut.x() << "," << cut.y();

    const QImage pushed = paint(QStyle::State_Enabled | QStyle::State_AutoRaise | QStyle::State_Sunken);
    // One pixel right of and below the point used at rest, matching the arrow's shift.
    EXPECT_TRUE(pixelIs(pushed, QPoint(arrowX + 1, arrowY + 1), arrow)) << "the pushed arrow moves by (1, 1)";
    // The same cells as in the hover picture, now in the pushed colours. (3, 3) is an even cell of
    // the picture part, so it must show the first colour there too.
    expectSamples(pushed,
        { { "pushed cell", even, BlendColors(entry(ThemeColors.BtnHighlight), entry(ThemeColors.BtnFace), 128) },
            { "pushed cell, next", even + QPoint(1, 0), entry(ThemeColors.BtnHighlight) },
            { "picture part pushed too", QPoint(3, 3), BlendColors(entry(ThemeColors.BtnHighlight),
                entry(ThemeColors.BtnFace), 128) } });
}

// The pictures the theme shares among widgets are those of the style beneath it, each in the direction asked for,
// whichever direction was asked for first.
TEST(ThemeStandardIcons, SharedPicturesFollowTheDirectionAskedFor)
{
    // An independent Fusion style supplies the expected pictures, so the test stores no images of
    // its own.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    // Icons are compared as 16 x 16 images, pixel by pixel. The direction is passed through the
    // option.
    const auto picture = [](const QStyle &style, QStyle::StandardPixmap which, Qt::LayoutDirection direction) {
        QStyleOption option;
        option.direction = direction;
        return style.standardIcon(which, &option).pixmap(16, 16).toImage();
    };
    // The extension button is listed with each direction first, because sharing that ignored the
    // direction would keep returning whichever picture was made first.
    const struct
    {
        QStyle::StandardPixmap which;
        Qt::LayoutDirection first;
    } cases[] = {
        { QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft },
        { QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight },
        { QStyle::SP_TitleBarCloseButton, Qt::RightToLeft },
        { QStyle::SP_DockWidgetCloseButton, Qt::LeftToRight },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.which));
        const Qt::LayoutDirection second = c.first == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
        // A new theme for each case, so that its first request for the picture really is the
        // direction in the table.
        TTBXZarnGrayTheme theme;
        // The first direction is asked for again at the end, to show that the request in between
        // did not replace its picture.
        for (const Qt::LayoutDirection direction : { c.first, second, c.first }) {
            const QImage shown = picture(theme, c.which, direction);
            // Two null images compare equal, so without this check a picture missing from both
            // styles would pass.
            EXPECT_FALSE(shown.isNull());
            EXPECT_EQ(shown, picture(*fusion, c.which, direction)) << "direction " << int(direction);
        }
    }
}
