// The note ruler: the caret paragraph's indents, a marker dragged as one undo step, the column edges of a table,
// and its units.
#include "editor/note/noteruler.h"
#include "editor/note/tablecolumns.h"
#include "editortesthelpers.h"
#include "windowdriving.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextTable>

#include <functional>
#include <vector>

namespace {

// Drives the ruler of an open note with mouse events sent straight to it, and reads the outcome
// back from the caret paragraph's indents, the marker positions and the column edges. A window
// test calls openNote first, because the other helpers reach the editor through the window it
// creates. The drag helpers start from pixel positions that the ruler itself reports, so no test
// depends on where the page begins. Two further tests need no window and check the unit sizes and
// the arithmetic of a moved column edge directly.
class NoteRulerTest : public EditorWindowTest
{
protected:
    TNoteRuler &openNote()
    {
        openWindow(writeDataFile(QStringLiteral("ruler.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Beta"));
        note().setFocus();
        note().setCaretPosition(2);
        return *window->notePage()->RVRuler1();
    }
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // The reference leads into the note's style table, so a caller that compares across an edit
    // takes a copy first, as dragEachMarker does.
    const TParaInfo &caretParagraph() const { return note().style().ParaStyles.at(note().curParaStyleNo()); }
    // Where the note draws a caret at that position, in the ruler's x.
    int caretX(const TNoteRuler &ruler, int position) const
    {
        // A cursor of its own measures the position, so the note's caret stays where it is. The
        // point goes from the viewport through the screen to the ruler, because the two widgets
        // have different origins.
        QTextCursor at(note().document());
        at.setPosition(position);
        return ruler.mapFromGlobal(note().viewport()->mapToGlobal(note().cursorRect(at).topLeft())).x();
    }
    // A table of two 150-pixel columns, the caret in its second cell's text.
    QTextBlock caretInSecondCell()
    {
        EXPECT_TRUE(note().insertTable(1, 2));
        // The padding holds the text away from the cell's edge, so a marker standing on the edge
        // instead of the text would miss the tolerance of one pixel.
        EXPECT_TRUE(note().changeTable([](RichTableProps &props) { props.cellPadding = 7; }));
        QTextTable *table = note().textCursor().currentTable();
        TableColumns::SetBestWidths(*note().document(), table, { 150, 150 });
        note().setTextCursor(table->cellAt(0, 1).firstCursorPosition());
        note().insertText(QStringLiteral("cell text"));
        return note().textCursor().block();
    }

    // The first-line marker is taken at the top edge, the others at the bottom edge.
    void drag(TNoteRuler &ruler, TRulerMarker marker, int fromX, int toX) const
    {
        const int y = marker == TRulerMarker::FirstIndent ? 3 : TNoteRuler::RulerHeight - 3;
        const auto send = [&ruler, y](QEvent::Type type, int x) {
            const QPointF at(x, y);
            // A release names the button let go but reports no button as still held, as Qt does
            // for a real mouse.
            QMouseEvent event(type, at, ruler.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // The event is handled before sendEvent returns, so a check may follow a drag without
            // running the event loop.
            QCoreApplication::sendEvent(&ruler, &event);
        };
        send(QEvent::MouseButtonPress, fromX);
        send(QEvent::MouseMove, toX);
        send(QEvent::MouseButtonRelease, toX);
    }
    // One row of a marker test. The distance is signed and the indent is not: the right marker
    // moves left to widen its indent, so -30 gives 30.
    struct MarkerDrag
    {
        TRulerMarker marker;
        int by;
        // A pointer to the member lets one loop read whichever indent the row is about.
        int TParaInfo::*indent;
        int expected;
    };
    // Drags each marker by its distance: the indent it sets, the marker where it was dropped, what else is to be
    // checked, and one undo bringing the paragraph back (the caret put back where it was).
    void dragEachMarker(TNoteRuler &ruler, const std::vector<MarkerDrag> &drags,
        const std::function<void(const MarkerDrag &)> &alsoCheck = {})
    {
        const QTextCursor caret = note().textCursor();
        for (const MarkerDrag &c : drags) {
            const TParaInfo before = caretParagraph();
            // Read anew for each row, since the markers stand at the page's margin in one test and
            // inside a cell in another.
            const int from = ruler.markerX(c.marker);
            drag(ruler, c.marker, from, from + c.by);
            EXPECT_EQ(caretParagraph().*c.indent, c.expected) << int(c.marker);
            EXPECT_EQ(ruler.markerX(c.marker), from + c.by) << int(c.marker);
            if (alsoCheck)
                alsoCheck(c);
            // The whole gesture has to be one step: were the move and the release recorded apart,
            // this single undo would leave part of the drag standing.
            note().undo();
            note().setTextCursor(caret);
            EXPECT_EQ(caretParagraph(), before) << int(c.marker);
        }
    }
};

// The expected sizes rest on 96 pixels to the inch: a centimetre is 96 / 2.54, about 37.8, a pica
// is a sixth of an inch, 16, and a point is 96 / 72, about 1.33.
TEST(NoteRulerUnits, EachUnitInScreenPixels)
{
    const struct
    {
        int units;
        double pixels;
    } cases[] = {
        { TNoteRuler::Inches, 96 },
        { TNoteRuler::Centimeters, 96 / 2.54 },
        { TNoteRuler::Millimeters, 96 / 25.4 },
        { TNoteRuler::Picas, 16 },
        { TNoteRuler::Pixels, 1 },
        { TNoteRuler::Points, 96.0 / 72 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TNoteRuler::pixelsPerUnit(c.units), c.pixels) << c.units;
}

TEST_F(NoteRulerTest, DraggingAMarkerSetsThatIndentAsOneUndoStep)
{
    TNoteRuler &ruler = openNote();
    ASSERT_TRUE(ruler.isVisibleTo(window.get()));
    dragEachMarker(ruler,
        {
            { TRulerMarker::LeftIndent, 40, &TParaInfo::LeftIndent, 40 },
            { TRulerMarker::FirstIndent, 25, &TParaInfo::FirstIndent, 25 },
            { TRulerMarker::RightIndent, -30, &TParaInfo::RightIndent, 30 },
        });
    // A press away from every marker moves nothing.
    const TParaInfo before = caretParagraph();
    // The press lands 60 pixels to the right of the left marker. A ruler that took the nearest
    // marker at whatever distance would change an indent here.
    drag(ruler, TRulerMarker::LeftIndent, ruler.markerX(TRulerMarker::LeftIndent) + 60,
        ruler.markerX(TRulerMarker::LeftIndent) + 90);
    EXPECT_EQ(caretParagraph(), before);
}

TEST(TableColumnWidths, AMovedEdgeTakesItsWidthFromTheNextColumnAndKeepsBothUsable)
{
    // Each column is a start and a width. Moving edge 0 by 80 can take only 50 from the
    // neighbour's 60 before that reaches the least width of 10, which gives 150, 10, 40. Moving
    // edge 1 by -70 likewise stops after 50, and the third column grows from 40 to 90. The sum
    // stays 200 except at the last edge, which has no neighbour to trade with.
    const QList<TColumnExtent> columns = { { 0, 100 }, { 102, 60 }, { 164, 40 } };
    const struct
    {
        int column;
        int delta;
        QList<int> widths;
    } cases[] = {
        { 0, 30, { 130, 30, 40 } }, { 0, -30, { 70, 90, 40 } },
        { 0, 80, { 150, 10, 40 } }, // the neighbour keeps its least width
        { 1, -70, { 100, 10, 90 } }, // the column itself keeps it too
        { 2, 25, { 100, 60, 65 } }, // the last edge widens the table
        { 2, -45, { 100, 60, 10 } }, { 3, 10, { 100, 60, 40 } }, // no such column: nothing moves
    };
    for (const auto &c : cases)
        EXPECT_EQ(TableColumns::WidthsAfterMove(columns, c.column, c.delta), c.widths) << c.column << " " << c.delta;
    // Columns already below the least width (empty cells of a narrow table) give and take nothing.
    const QList<TColumnExtent> narrow = { { 0, 8 }, { 10, 6 } };
    // Clamping the results to the least width of 10 would widen these columns, so both directions
    // are tried.
    EXPECT_EQ(TableColumns::WidthsAfterMove(narrow, 0, 30), QList<int>({ 8, 6 }));
    EXPECT_EQ(TableColumns::WidthsAfterMove(narrow, 0, -5), QList<int>({ 8, 6 }));
}

TEST_F(NoteRulerTest, ACaretInATableShowsItsColumnEdgesAndDraggingOneIsOneUndoStep)
{
    TNoteRuler &ruler = openNote();
    EXPECT_TRUE(ruler.columnEdges().isEmpty()) << "no table at the caret";
    ASSERT_TRUE(note().insertTable(2, 3));
    ASSERT_TRUE(note().changeTable([](RichTableProps &props) { props.bestWidth = 300; }));
    const QTextCursor inTable = note().textCursor();
    const QList<int> before = ruler.columnEdges();
    ASSERT_EQ(before.size(), 3);
    EXPECT_LT(before[0], before[1]);
    EXPECT_LT(before[1], before[2]);
    const struct
    {
        int column;
        int by;
    } cases[] = { { 0, 30 }, { 1, -25 }, { 2, -40 } };
    for (const auto &c : cases) {
        // Taken at the top edge, where only the first-line marker could compete.
        drag(ruler, TRulerMarker::FirstIndent, before[c.column], before[c.column] + c.by);
        const QList<int> after = ruler.columnEdges();
        ASSERT_EQ(after.size(), 3);
        // The column after the dragged edge makes up the difference, so the other edges stay: edge
        // 0 moved by 30 widens the first column and narrows the second by 30, and edge 1 does not
        // move. One pixel is allowed for rounding.
        for (int column = 0; column < 3; ++column) {
            const int expected = before[column] + (column == c.column ? c.by : 0);
            EXPECT_NEAR(after[column], expected, 1) << "dragged " << c.column << ", edge " << column;
        }
        note().undo();
        // The ruler shows edges only while the caret is in the table, so the caret goes back there
        // before they are compared.
        note().setTextCursor(inTable);
        EXPECT_EQ(ruler.columnEdges(), before) << "one undo step, column " << c.column;
    }
    note().setCaretPosition(0);
    EXPECT_TRUE(ruler.columnEdges().isEmpty()) << "the caret left the table";
}

TEST_F(NoteRulerTest, InATableCellTheMarkersStandOnTheCellsTextAndDragTheCellsParagraph)
{
    TNoteRuler &ruler = openNote();
    const QTextBlock cell = caretInSecondCell();
    const QList<int> edges = ruler.columnEdges();
    ASSERT_EQ(edges.size(), 2);
    EXPECT_GT(ruler.markerX(TRulerMarker::LeftIndent), edges[0]) << "not on the page's margin";
    EXPECT_NEAR(ruler.markerX(TRulerMarker::LeftIndent), caretX(ruler, cell.position()), 1);
    EXPECT_NEAR(ruler.markerX(TRulerMarker::FirstIndent), caretX(ruler, cell.position()), 1);
    note().applyParaConversion([](TParaInfo paragraph) {
        paragraph.Alignment = RichAlignment::Right;
        return paragraph;
    });
    // A block's length counts its closing separator, so this is the place after the last
    // character: "cell text" at position 20 has length 10 and gives 29. Aligned right, the text
    // ends at the cell's right text edge.
    EXPECT_NEAR(ruler.markerX(TRulerMarker::RightIndent), caretX(ruler, cell.position() + cell.length() - 1), 2)
        << "the right marker at the cell's right text edge";
    EXPECT_LT(ruler.markerX(TRulerMarker::RightIndent), edges[1]);

    dragEachMarker(ruler,
        {
            { TRulerMarker::LeftIndent, 30, &TParaInfo::LeftIndent, 30 },
            { TRulerMarker::FirstIndent, 20, &TParaInfo::FirstIndent, 20 },
            { TRulerMarker::RightIndent, -25, &TParaInfo::RightIndent, 25 },
        },
        [&](const MarkerDrag &c) {
            EXPECT_EQ(ruler.columnEdges(), edges) << "an indented paragraph moves no column edge, " << int(c.marker);
        });
}

TEST_F(NoteRulerTest, TheUnitsMenuChecksTheShownUnits)
{
    TNoteRuler &ruler = openNote();
    QMenu &units = ruler.unitsMenu();
    ASSERT_EQ(units.actions().size(), 6);
    EXPECT_EQ(units.actions()[1]->text(), QStringLiteral("Centimeters"));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("&View"), units.title(), units.actions()[5]->text() }));
    EXPECT_EQ(ruler.unitsDisplay(), TNoteRuler::Points);
    emit units.aboutToShow();
    for (QAction *item : units.actions())
        EXPECT_EQ(item->isChecked(), item->data().toInt() == TNoteRuler::Points) << item->text().toStdString();
    // A number that stands for no unit is ignored, and the shown unit stays.
    ruler.setUnitsDisplay(9);
    EXPECT_EQ(ruler.unitsDisplay(), TNoteRuler::Points);
}

} // namespace
