// The themed rich-text view and editor: frames, corner squares, range bars and the editor's pixel step.
#include "ui/zarnrichview.h"
#include "pixelsampling.h"
#include "ui/rangebarscrollbar.h"
#include "ui/sunkenframe.h"
#include "ui/themecolors.h"
#include "ui/zarnrichviewedit.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

QColor q(TColor c)
{
    return colorToQColor(c);
}

// The theme is set before the test body creates its controls and reads ThemeColors for the
// expected values, then restored because it is global.
struct ThemedRichText : ::testing::Test
{
    void SetUp() override { SetThemeColor(rgbColor(180, 190, 200)); }
    void TearDown() override { SetThemeColor(clBtnFace); }
};

// Scroll bars and layout settle through events, so the control is shown and the queue processed
// before the grab. Callers also use it just for that effect and ignore the image.
QImage shoot(QWidget &control)
{
    control.resize(160, 120);
    control.show();
    QApplication::processEvents();
    return control.grab().toImage();
}

void fillLines(RichView &view, int lines)
{
    for (int line = 0; line < lines; ++line)
        view.richDocument().addPlainText(QStringLiteral("Line %1").arg(line));
}

// The cast is unchecked: the area must already have a CornerSquare as its corner widget.
TColor cornerOf(QAbstractScrollArea &area)
{
    return static_cast<CornerSquare *>(area.cornerWidget())->color().value();
}

} // namespace

TEST_F(ThemedRichText, InnerFrameLinesFollowTheVariantAndTheViewsPlacement)
{
    // The inner upper-left colour is what varies between the cases: dark shadow for a view that
    // fills its parent, face colour otherwise. The table reads ThemeColors when it is built, so
    // the theme has to be in place by then.
    const struct
    {
        const char *name;
        bool editor;
        bool alignClient;
        TColor innerUpperLeft;
    } cases[] = { { "view", false, false, ThemeColors.BtnFace }, { "client view", false, true, ThemeColors.DkShadow3D },
        { "editor", true, false, ThemeColors.BtnFace } };
    for (const auto &test : cases) {
        TzarnRichView view;
        TzarnRichViewEdit edit;
        view.setAlignClient(test.alignClient);
        const QImage image = test.editor ? shoot(edit) : shoot(view);
        const int w = image.width(), h = image.height();
        SCOPED_TRACE(test.name);
        // The documents are empty, so no text can cover the background sample. Its expected colour
        // is the system's clWindow, not the window colour of the theme.
        expectSamples(image,
            { { "outer top", { w / 2, 0 }, q(ThemeColors.BtnShadow) },
                { "outer bottom", { w / 2, h - 1 }, q(ThemeColors.BtnHighlight) },
                { "inner left", { 1, h / 2 }, q(test.innerUpperLeft) },
                { "inner right", { w - 2, h / 3 }, q(ThemeColors.BtnFace) },
                { "background", { w / 2, h - 20 }, q(clWindow) } });
    }
}

TEST_F(ThemedRichText, BarsAreRangeBarsAndTheCornersTakeTheirColours)
{
    TzarnRichView view;
    TzarnRichViewEdit edit;
    // The corners differ by class: the view's is the system constant clBtnFace, the editor's is
    // the face colour of the theme.
    EXPECT_EQ(cornerOf(view), clBtnFace);
    EXPECT_EQ(cornerOf(edit), ThemeColors.BtnFace);
    for (RichView *control : { static_cast<RichView *>(&view), static_cast<RichView *>(&edit) }) {
        // Sixty lines cannot fit into a height of 120 pixels, so the vertical bar has to appear.
        fillLines(*control, 60);
        shoot(*control);
        EXPECT_TRUE(qobject_cast<RangeBarScrollBar *>(control->verticalScrollBar()));
        EXPECT_TRUE(control->verticalScrollBar()->isVisible());
    }
}

TEST_F(ThemedRichText, TheEditorsBarCountsPixelsWhileTheWheelMovesLines)
{
    TzarnRichViewEdit edit;
    fillLines(edit, 100);
    shoot(edit);
    EXPECT_EQ(edit.verticalScrollBar()->singleStep(), 1);
    // Starting from the top makes the final scrollY equal to the distance the wheel moved.
    edit.scrollToY(0);
    const QPointF at(40, 40);
    // An angle of -120 is one notch towards the user, which scrolls down. By Qt's usual rule a
    // notch moves the wheel's line count times the single step, just 3 pixels for 3 lines here;
    // the editor must move whole lines instead, 48 pixels if a line is 16 high.
    QWheelEvent notch(at, edit.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &notch);
    EXPECT_EQ(edit.scrollY(), QApplication::wheelScrollLines() * edit.fontMetrics().height());
}
