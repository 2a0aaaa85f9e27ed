// A right click on the colour bar: the background colour goes to whatever has the focus, tried in order.
#include "editor/format/backcolortarget.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The focus as a test sets it; each colouring is written down.
struct FakeTarget : TBackColorTarget
{
    // Everything starts out unfocused and unselected, so a test case sets only the flags it is
    // about.
    bool outlineFocused = false;
    bool outlineSelection = false;
    bool boardFocused = false;
    bool boardSelection = false;
    bool richEditor = false;
    bool drawingText = false;
    bool noteFocused = false;
    // Holds one entry for each colouring, with its target and the colour in hexadecimal. An empty
    // list therefore proves that nothing was coloured, and a second entry would show that the
    // colour went to two places.
    QStringList coloured;

    bool outlineHasFocus() const override { return outlineFocused; }
    bool outlineHasSelection() const override { return outlineSelection; }
    void colorSelectedItems(TColor color) override { coloured << QStringLiteral("items %1").arg(color, 0, 16); }
    bool boardHasFocus() const override { return boardFocused; }
    bool boardHasSelectedCells() const override { return boardSelection; }
    void colorSelectedCells(TColor color) override { coloured << QStringLiteral("cells %1").arg(color, 0, 16); }
    bool richEditorActive() const override { return richEditor; }
    bool drawingTextShapeFocused() const override { return drawingText; }
    void fillFocusedShape(TColor color) override { coloured << QStringLiteral("shape %1").arg(color, 0, 16); }
    bool noteEditorHasFocus() const override { return noteFocused; }
    void applyNoteFontBackColor(TColor color) override { coloured << QStringLiteral("note %1").arg(color, 0, 16); }
};

} // namespace

// Runs each focus through ApplyBackColor on a fresh target. An outline with the focus ends the
// search even with nothing selected, whereas a board without selected cells lets the search go on
// to a drawing shape.
TEST(ApplyBackColor, TheColourGoesToTheFirstFocusedTargetThatHasSomethingToColour)
{
    // Red is the lowest byte of a TColor, so the value is 255 and is written as "ff" in the
    // expected entries.
    const TColor red = rgbColor(255, 0, 0);
    const struct
    {
        // Shown when a check fails, to tell which case it was.
        const char *what;
        TColor color;
        // Sets the flags on the target; those it leaves alone stay false.
        std::function<void(FakeTarget &)> focus;
        QStringList coloured;
    } cases[] = {
        { "outline with selected items", red, [](FakeTarget &t) { t.outlineFocused = t.outlineSelection = true; },
            { "items ff" } },
        { "outline with nothing selected", red, [](FakeTarget &t) { t.outlineFocused = true; }, {} },
        { "outline focus wins over a board selection", red,
            [](FakeTarget &t) { t.outlineFocused = t.boardFocused = t.boardSelection = true; }, {} },
        { "board with selected cells, system colour resolved", clWindow,
            [](FakeTarget &t) { t.boardFocused = t.boardSelection = true; },
            { QStringLiteral("cells %1").arg(colorToRgb(clWindow), 0, 16) } },
        { "board without a selection, drawing shape", red, [](FakeTarget &t) { t.boardFocused = t.drawingText = true; },
            { "shape ff" } },
        { "drawing shape with text", red, [](FakeTarget &t) { t.drawingText = true; }, { "shape ff" } },
        { "nothing focused", red, [](FakeTarget &) {}, {} },
        { "note editor", red, [](FakeTarget &t) { t.richEditor = t.noteFocused = true; }, { "note ff" } },
        { "a drawing shape does not take it while a rich text editor is active", red,
            [](FakeTarget &t) { t.richEditor = t.noteFocused = t.drawingText = true; }, { "note ff" } },
    };
    for (const auto &c : cases) {
        FakeTarget target;
        c.focus(target);
        // Starts at 0, which differs from the colours used, so the last check shows that the value
        // was really written.
        qint32 remembered = 0;
        ApplyBackColor(c.color, remembered, target);
        EXPECT_EQ(target.coloured, c.coloured) << c.what;
        // The colour is remembered as it was given, even when nothing took it. For clWindow that
        // means the system colour itself, while the cells receive the plain colour it resolves to.
        EXPECT_EQ(remembered, c.color) << c.what;
    }
}
