// The reader's build of the theme, the base form, the panel, the tab shape, the range bar and the image list.
#include "core/messages/messageboxes.h"
#include "desktopwindows.h"
#include "platform/clock/fakeclock.h"
#include "reader/controls/acformmagnet.h"
#include "reader/controls/loadpngicons.h"
#include "support/testoutput.h"
#include "ui/controlsbuild.h"
#include "ui/rangebar.h"
#include "ui/tabshape.h"
#include "ui/tedynamess.h"
#include "ui/themecolors.h"
#include "ui/themefont.h"
#include "ui/winmagnetform.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"
#include "ui/zarnpngimagelist.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

// Runs a test in the reader's build and puts the editor's build and the plain colours back after it.
struct ReaderControls : ::testing::Test
{
    void SetUp() override { SetControlsBuild(TControlsBuild::Reader); }
    // The build and the theme colours are shared by the whole process, and some tests switch them
    // half-way. GoogleTest runs this even after a failed ASSERT, so the next test doesn't inherit
    // them.
    void TearDown() override
    {
        SetControlsBuild(TControlsBuild::Editor);
        SetThemeColor(clBtnFace);
    }
};

// Makes a new bar on each call, so the picture shows the build that is set at that moment. The
// window is a tenth of the range, which keeps the handle shorter than the bar, and without a
// border the handle can use all 16 rows.
QImage rangeBarPicture()
{
    TRangeBar bar;
    bar.setBorderStyle(RangeBarBorder::None);
    bar.resize(100, 16);
    bar.setRange(1000);
    bar.setWindow(100);
    ThemeRangeBar(bar);
    // Rendered over a known colour, so that pixels the bar leaves alone compare alike in both pictures.
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    bar.render(&image);
    return image;
}

// The loops go by the size of the first picture, so the second must be at least as large.
std::vector<QPoint> differingPixels(const QImage &a, const QImage &b)
{
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                points.emplace_back(x, y);
        }
    }
    return points;
}

} // namespace

TEST_F(ReaderControls, ADarkBaseGivesWhiteTextOnLighterInfoColours)
{
    const TColor dark = rgbColor(40, 40, 40);
    const ThemeColorTable reader = DeriveThemeColors(dark, TControlsBuild::Reader);
    EXPECT_EQ(reader.WindowText, rgbColor(255, 255, 255));
    EXPECT_EQ(reader.BtnText, rgbColor(255, 255, 255));
    EXPECT_EQ(reader.InfoText, rgbColor(255, 255, 255));
    EXPECT_EQ(reader.InfoBk, rgbColor(72, 72, 72));
    // For this dark base the builds agree on the info background, 72 in each channel, and differ
    // in the text, which is 255 in the reader and 240 in the editor.
    const ThemeColorTable editor = DeriveThemeColors(dark, TControlsBuild::Editor);
    EXPECT_EQ(editor.WindowText, rgbColor(240, 240, 240));
    EXPECT_EQ(editor.InfoBk, rgbColor(72, 72, 72));
    EXPECT_EQ(editor.InfoText, rgbColor(240, 240, 240));
    // Everything else is the editor's table.
    ThemeColorTable rest = reader;
    // Copying the four fields checked above lets one comparison cover all the remaining ones,
    // including fields added to the table later, if its comparison takes them in.
    rest.WindowText = editor.WindowText;
    rest.BtnText = editor.BtnText;
    rest.InfoText = editor.InfoText;
    rest.InfoBk = editor.InfoBk;
    EXPECT_EQ(rest, editor);

    const TColor light = rgbColor(214, 230, 245);
    // On a light base, and on the plain button colour, the builds must not differ at all.
    EXPECT_EQ(DeriveThemeColors(light, TControlsBuild::Reader), DeriveThemeColors(light, TControlsBuild::Editor));
    EXPECT_EQ(
        DeriveThemeColors(clBtnFace, TControlsBuild::Reader), DeriveThemeColors(clBtnFace, TControlsBuild::Editor));
}

TEST_F(ReaderControls, FormsTakeTheThemeFontAndText)
{
    // A dark base is needed to tell the builds apart: the text must be the reader's 255, not the
    // editor's 240.
    SetThemeColor(rgbColor(40, 40, 40));
    TWinMagnetDialog dialog;
    EXPECT_EQ(dialog.font().family(), ThemeFont().Name);
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(40, 40, 40));
}

TEST_F(ReaderControls, TheMessageBoxNamesTheReaderAndOffersNoHelp)
{
    const struct
    {
        quint8 kind;
        const char *caption;
    } cases[] = {
        { mkWarning, "eBook Reader 4.6 - Warning" },
        { mkError, "eBook Reader 4.6 - Error" },
        { mkInformation, "eBook Reader 4.6 - Information" },
        { mkConfirmation, "eBook Reader 4.6 - Confirmation" },
    };
    for (const auto &c : cases) {
        TteDynaMess box;
        ApplyMessageKind(box, c.kind);
        EXPECT_EQ(box.windowTitle(), QString::fromLatin1(c.caption));
        // The box is never shown, so isVisible would be false for every button. isVisibleTo tells
        // whether the button would appear along with the box.
        EXPECT_FALSE(box.MMButton4->isVisibleTo(&box));
        EXPECT_FALSE(box.MMButton4->isEnabled());
        if (c.kind == mkError) {
            box.MessageLabel->setText(QStringLiteral("The password you entered was incorrect."));
            // The picture is saved for looking at; nothing checks it.
            box.grab().save(testOutputPath(QStringLiteral("reader-message-box.png")));
        }
    }
}

TEST_F(ReaderControls, AGradientPanelFillsInsideItsBevelFromColorToColor2)
{
    SetThemeColor(rgbColor(170, 150, 120));
    // The theme colour is neither red nor blue, so a pixel taken from the theme can't pass for one
    // end of the gradient.
    TzarnPanel panel;
    panel.resize(60, 40);
    panel.setColor(rgbColor(255, 0, 0));
    panel.setColor2(rgbColor(0, 0, 255));
    panel.setBackgroundPaintStyle(TPanelBackground::Gradient);
    panel.setBevelOuter(TPanelBevel::bvRaised);
    const QImage image = panel.grab().toImage();
    // The bevel takes rows 0 and 39 of the 40, so the gradient runs from row 1 to row 38 and must
    // reach both colours exactly there.
    EXPECT_EQ(QColor(image.pixel(30, 1)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(30, 38)), QColor(0, 0, 255));
    // The bevel's lines stay the panel's colour shifted, not the gradient.
    EXPECT_EQ(QColor(image.pixel(30, 0)), QColor(255, 64, 64));
    // From red (255, 0, 0), the top line adds 64 to each channel with 255 as the limit, giving
    // (255, 64, 64). The bottom line takes 48 away with 0 as the limit, giving (207, 0, 0).
    EXPECT_EQ(QColor(image.pixel(30, 39)), QColor(207, 0, 0));

    panel.setBackgroundPaintStyle(TPanelBackground::Solid);
    panel.setBevelOuter(TPanelBevel::bvSpace);
    const QImage spaced = panel.grab().toImage();
    const QColor shadow = colorToQColor(ThemeColors.BtnShadow);
    // This bevel has one colour on all four sides, the theme's shadow, where the raised one has a
    // light and a dark line. The points lie mid-side, away from the corners.
    for (QPoint side : { QPoint(30, 0), QPoint(0, 20), QPoint(59, 20), QPoint(30, 39) })
        EXPECT_EQ(QColor(spaced.pixel(side)), shadow) << side.x() << "," << side.y();
    // A solid panel fills with the first colour alone, though the second is still set.
    EXPECT_EQ(QColor(spaced.pixel(30, 20)), QColor(255, 0, 0));
}

TEST_F(ReaderControls, TabShapeTwoHasTheSmallerCorner)
{
    // Sets the build and leaves it set, so each call names the one it wants. The tab and its
    // second colour are both black on a white picture, so what stays white was not drawn on.
    const auto tab = [](TControlsBuild build, int shape) {
        SetControlsBuild(build);
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        DrawTabShape(image, image.rect(), rgbColor(0, 0, 0), shape, rgbColor(0, 0, 0));
        return image;
    };
    // The pixels the rounded corner leaves white.
    const auto cutAway = [](const QImage &image) {
        int white = 0;
        // Counts in the upper right square of 11 by 11 pixels, x 29 to 39 and y 0 to 10. A pixel
        // that smoothing turned to grey 250 or darker counts as drawn.
        for (int y = 0; y <= 10; ++y) {
            for (int x = 29; x < 40; ++x)
                white += qGray(image.pixel(x, y)) > 250;
        }
        return white;
    };
    const QImage reader = tab(TControlsBuild::Reader, tsRoundedUpperRight);
    const QImage editor = tab(TControlsBuild::Editor, tsRoundedUpperRight);
    // Without this, a square corner with no white pixels would pass as the smaller one.
    EXPECT_GT(cutAway(reader), 0);
    EXPECT_LT(cutAway(reader), cutAway(editor));
    // Outside the square that was counted, the two builds must draw the same tab.
    for (const QPoint &point : differingPixels(reader, editor))
        EXPECT_TRUE(point.x() >= 29 && point.y() <= 10) << point.x() << "," << point.y();
    EXPECT_EQ(
        tab(TControlsBuild::Reader, tsRoundedUpperRightPlain), tab(TControlsBuild::Editor, tsRoundedUpperRightPlain));
}

TEST_F(ReaderControls, TheFlatHandleDiffersOnlyInItsFourCornerPixels)
{
    SetThemeColor(rgbColor(170, 150, 120));
    // Drawn first, while the build chosen in SetUp still holds; the editor's picture follows after
    // the switch.
    const QImage reader = rangeBarPicture();
    SetControlsBuild(TControlsBuild::Editor);
    const QImage editor = rangeBarPicture();
    const std::vector<QPoint> differing = differingPixels(reader, editor);
    ASSERT_EQ(differing.size(), 4u);
    std::set<int> xs, ys;
    for (QPoint point : differing) {
        xs.insert(point.x());
        ys.insert(point.y());
    }
    // Four different points on two columns and two rows can only be the corners of a rectangle.
    // Rows 0 and 15 are the first and last of the 16, so the handle fills the bar's height.
    EXPECT_EQ(xs.size(), 2u);
    EXPECT_EQ(ys, (std::set<int> { 0, 15 }));
}

TEST_F(ReaderControls, PngIconsAreLoadedByNameAndSizedWhenAsked)
{
    TZarnPngImageList list(QSize(32, 32));
    // 13 is the last icon's number, not how many there are: 0 to 13 makes 14.
    LoadPngIcons(list, QStringLiteral("IL1_"), 13);
    EXPECT_EQ(list.Count(), 14);
    EXPECT_EQ(list.cachedImageCount(), 0);
    // Asking for a size is what decodes an icon, and only that one, so the cache goes from 0 to 1.
    EXPECT_EQ(list.GetImageSize(0), QSize(32, 32));
    EXPECT_EQ(list.cachedImageCount(), 1);
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    list.draw(painter, 0, QPoint(0, 0), true);
    EXPECT_EQ(list.cachedImageCount(), 1); // drawing decodes nothing more
    // 14 is one past the last icon; numbers outside the list give no size.
    EXPECT_FALSE(list.GetImageSize(14));
    EXPECT_FALSE(list.GetImageSize(-1));
}

// make test runs this again on an Xvfb display (the "X11" in its name selects it).
class ReaderWindowsOnX11 : public ReaderControls
{
};

TEST_F(ReaderWindowsOnX11, DialogsDoNotSnapButTheMagnetWindowDoes)
{
    if (!WindowMagnet::snappingSupported() || !DesktopWindows::toolsPresent())
        GTEST_SKIP() << "this window system places windows itself, or xwininfo is missing";
    FakeClock clock;
    TWinMagnetDialog dialog;
    dialog.resize(300, 200);
    dialog.show();
    // A window system places windows in its own time, so the work area is read only after the
    // dialog has come to rest.
    DesktopWindows::settleMoves(clock, { &dialog });
    const QRect area = dialog.magnet().WorkArea;
    // 5 pixels from the left edge is well within the distance at which the magnet window below
    // snaps, yet the dialog must stay where it was put.
    DesktopWindows::moveSettled(clock, dialog, area.topLeft() + QPoint(5, 100));
    EXPECT_EQ(dialog.frameGeometry().left(), area.left() + 5);

    TWinMagnetForm window;
    new TacFormMagnet(&window);
    window.resize(300, 200);
    window.show();
    DesktopWindows::settleMoves(clock, { &window });
    // 15 and 16 pixels lie on either side of the limit: at 15 the window jumps to the top edge, at
    // 16 it stays. The 100 pixels to the side keep the left edge out of it.
    DesktopWindows::moveSettled(clock, window, area.topLeft() + QPoint(100, 15));
    EXPECT_EQ(window.frameGeometry().top(), area.top());
    DesktopWindows::moveSettled(clock, window, area.topLeft() + QPoint(100, 16));
    EXPECT_EQ(window.frameGeometry().top(), area.top() + 16);
}

TEST_F(ReaderWindowsOnX11, GluedMagnetWindowsMoveTogether)
{
    if (!WindowMagnet::snappingSupported() || !DesktopWindows::toolsPresent())
        GTEST_SKIP() << "this window system places windows itself, or xwininfo is missing";
    FakeClock clock;
    TWinMagnetForm first, second;
    auto *magnet = new TacFormMagnet(&first);
    new TacFormMagnet(&second);
    // Only the first window's magnet is told to glue; the second keeps its own settings.
    magnet->Settings.Glue = true;
    for (TWinMagnetForm *window : { &first, &second }) {
        window->resize(300, 200);
        window->show();
    }
    DesktopWindows::settleMoves(clock, { &first, &second });
    const QRect area = magnet->WorkArea;
    // 100 pixels from the top and left edges, so the work area doesn't pull at the first window.
    DesktopWindows::moveSettled(clock, first, area.topLeft() + QPoint(100, 100));
    // The second comes within Power (20) of the first's right edge from outside: it snaps edge to edge.
    const int firstRight = first.frameGeometry().left() + first.frameGeometry().width();
    // The gap of 12 is within 20, so it closes. The tops are 50 apart, too far to be drawn level.
    DesktopWindows::moveSettled(clock, second, QPoint(firstRight + 12, area.top() + 150));
    ASSERT_EQ(second.frameGeometry().left(), firstRight);
    const QPoint offset = second.frameGeometry().topLeft() - first.frameGeometry().topLeft();

    // Moving the first takes the glued second along, at its place beside it.
    first.move(area.left() + 140, area.top() + 160);
    DesktopWindows::settleMoves(clock, { &first, &second });
    // The first window went 40 to the right and 60 down; the same offset as before shows that the
    // second went exactly as far.
    EXPECT_EQ(second.frameGeometry().topLeft() - first.frameGeometry().topLeft(), offset);
    // The first must also end exactly where it was sent, not be held back by its glued neighbour.
    EXPECT_EQ(first.frameGeometry().topLeft(), QPoint(area.left() + 140, area.top() + 160));
}
