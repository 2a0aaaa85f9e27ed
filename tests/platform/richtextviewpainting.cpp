// The view's own painting over Qt's layout: paragraph borders, background pictures, checkpoint, search and spelling
// marks, and animated GIF pictures.
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "richtexttesthelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Paints views into images and checks the colours of single pixels or counts pixels of one colour,
// as most of what is tested here is drawn over Qt's layout and leaves no trace in the document.
// Places to look at come from the layout or from cursor rectangles, in the viewport's own
// coordinates. Search marks and GIF frames are read from the view and the picture object instead.
// The spelling tests share a view whose set of misspelled words can be changed while it is open,
// and often compare a view painted before a change with a fresh one.
constexpr TColor Red = 0x0000FF;

// Allows a difference of 2 in each colour channel and ignores alpha: (253, 2, 1) still counts as
// red, (252, 0, 0) does not.
bool near(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2
        && qAbs(actual.blue() - expected.blue()) <= 2;
}

// The size is set before the view is shown, so the text is laid out for it at once. The image
// holds the viewport only, without the frame or scroll bars, so its pixel (0, 0) is the viewport's
// corner.
QImage shotOf(RichView &view)
{
    view.resize(300, 200);
    view.show();
    return view.viewport()->grab().toImage();
}

// A picture of 20 x 10 pixels: the left half green, the right half blue.
QByteArray halvesPng()
{
    // A new QImage holds undefined pixels; the two rectangles together cover all 20 x 10 of them.
    QImage image(20, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 10, Qt::green);
    painter.fillRect(10, 0, 10, 10, Qt::blue);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 1 x 1 GIF of two frames, red then blue, 10 hundredths of a second each, looping.
QByteArray twoFrameGif()
{
    const unsigned char bytes[] = {
        'G',
        'I',
        'F',
        '8',
        '9',
        'a',
        1,
        0,
        1,
        0,
        0x80,
        0,
        0, // screen: 1 x 1, global table of 2 colours
        0xFF,
        0x00,
        0x00,
        0x00,
        0x00,
        0xFF, // red, blue
        0x21,
        0xFF,
        0x0B,
        'N',
        'E',
        'T',
        'S',
        'C',
        'A',
        'P',
        'E',
        '2',
        '.',
        '0',
        0x03,
        0x01,
        0x00,
        0x00,
        0x00,
        0x21,
        0xF9,
        0x04,
        0x00,
        0x0A,
        0x00,
        0x00,
        0x00, // frame 1: delay 10
        0x2C,
        0,
        0,
        0,
        0,
        1,
        0,
        1,
        0,
        0x00,
        0x02,
        0x02,
        0x44,
        0x01,
        0x00, // pixel 0
        0x21,
        0xF9,
        0x04,
        0x00,
        0x0A,
        0x00,
        0x00,
        0x00, // frame 2
        0x2C,
        0,
        0,
        0,
        0,
        1,
        0,
        1,
        0,
        0x00,
        0x02,
        0x02,
        0x4C,
        0x01,
        0x00, // pixel 1
        0x3B,
    };
    // The length is passed because the data contains zero bytes, at which a plain C string would
    // end. QByteArray copies the bytes, so the local array may go out of scope.
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

} // namespace

TEST(RichViewPainting, ParagraphBordersAreDrawnOnTheirSides)
{
    // Each case names the sides to draw and whether red is then expected at the left and top
    // edges. The left and right pair shows that a side left out stays unpainted.
    const struct
    {
        int sides;
        bool left;
        bool top;
    } cases[] = { { RichBorderSide::All, true, true }, { RichBorderSide::Top, false, true },
        { RichBorderSide::Left | RichBorderSide::Right, true, false } };
    for (const auto &test : cases) {
        RichView view;
        TParaInfo bordered;
        bordered.BorderStyle = 1;
        bordered.BorderWidth = 2;
        // A TColor keeps red in its lowest byte, so 0x0000FF is the red that the pixels are
        // compared with.
        bordered.BorderColor = Red;
        bordered.BorderSides = test.sides;
        // The indent and the space before leave room inside the viewport for borders that are
        // drawn outside the text block.
        bordered.LeftIndent = 20;
        bordered.SpaceBefore = 20;
        view.style().ParaStyles.append(bordered);
        // The last two arguments are text style 0 and paragraph style 1. The bordered style was
        // appended behind the default one, so it has index 1.
        view.richDocument().addPlainText(QStringLiteral("Bordered paragraph"), 0, 1);
        const QImage shot = shotOf(view);
        const QRectF block = view.document()->documentLayout()->blockBoundingRect(view.document()->begin());
        // Both points lie 2 pixels outside the block, halfway along their edge, so corners shared
        // with a neighbouring side cannot mislead. The layout's coordinates serve as viewport
        // coordinates because the view is not scrolled.
        const QPoint leftEdge(int(block.left()) - 2, int(block.center().y()));
        const QPoint topEdge(int(block.center().x()), int(block.top()) - 2);
        EXPECT_EQ(near(shot.pixelColor(leftEdge), Qt::red), test.left) << "sides " << test.sides;
        EXPECT_EQ(near(shot.pixelColor(topEdge), Qt::red), test.top) << "sides " << test.sides;
    }
}

TEST(RichViewPainting, BackgroundPicturesAreTiledStretchedOrCentred)
{
    const QColor green(Qt::green);
    const QColor blue(Qt::blue);
    // The picture is 20 pixels wide, green up to x = 10 and blue after it. Tiled, x = 25 is again
    // x = 5 of the next copy, and y = 15 lies in the second row of copies. Stretched over a view
    // about 300 wide, the colours meet near x = 150, so 60 is green and 230 blue, with room to
    // spare for a frame.
    const struct
    {
        RichBackgroundStyle style;
        QPoint at;
        QColor expected;
    } cases[] = {
        { RichBackgroundStyle::Tiled, { 5, 5 }, green },
        { RichBackgroundStyle::Tiled, { 15, 5 }, blue },
        { RichBackgroundStyle::Tiled, { 25, 15 }, green },
        { RichBackgroundStyle::Stretched, { 60, 150 }, green },
        { RichBackgroundStyle::Stretched, { 230, 20 }, blue },
    };
    for (const auto &test : cases) {
        RichView view;
        view.richDocument().background = RichBackground { test.style, QStringLiteral("TPNGObject"), halvesPng() };
        const QImage shot = shotOf(view);
        EXPECT_TRUE(near(shot.pixelColor(test.at), test.expected))
            << int(test.style) << " at " << test.at.x() << "," << test.at.y() << " "
            << shot.pixelColor(test.at).name().toStdString();
    }
    RichView centred;
    centred.richDocument().background = RichBackground { RichBackgroundStyle::Centered, QString(), halvesPng() };
    const QImage shot = shotOf(centred);
    // Centred, the picture reaches 10 pixels to either side of the middle, so 5 pixels left and
    // right fall well inside its two halves.
    const QPoint middle = centred.viewport()->rect().center();
    EXPECT_TRUE(near(shot.pixelColor(middle - QPoint(5, 0)), green));
    EXPECT_TRUE(near(shot.pixelColor(middle + QPoint(5, 0)), blue));
    EXPECT_FALSE(near(shot.pixelColor(2, 2), green) || near(shot.pixelColor(2, 2), blue)) << "only the middle";
}

TEST(RichViewPainting, CheckpointsAreMarkedOnlyWhenShown)
{
    for (bool show : { false, true }) {
        RichViewEdit edit;
        edit.richDocument().addPlainText(QStringLiteral("First\nSecond\nThird"));
        // "First" and its line break take 6 positions, so 8 lies inside "Second" and the
        // checkpoint belongs to the middle paragraph.
        edit.setCaretPosition(8);
        edit.setCheckpoint(QStringLiteral("here"));
        edit.setShowCheckpoints(show);
        const QImage shot = shotOf(edit);
        // Asks the view for the height of the mark, so the test does not depend on font sizes.
        // Only this row of pixels is searched.
        const int y = int(edit.checkpointY(edit.currentItem()));
        int lime = 0;
        for (int x = 0; x < shot.width(); ++x)
            lime += near(shot.pixelColor(x, y), QColor(0, 255, 0)) ? 1 : 0;
        // More than 20 is asked for, not an exact count, which leaves the pattern and the ends of
        // the line open. The same limit must not be passed when checkpoints are hidden.
        EXPECT_EQ(lime > 20, show) << lime << " lime pixels";
    }
}

TEST(RichViewPainting, TablesWithoutBordersGetGuideLinesOnlyWhenShown)
{
    for (const bool show : { false, true }) {
        RichViewEdit edit;
        QTextCursor cursor(edit.document());
        QTextTableFormat format;
        // With no border of its own the table paints no lines, so pixels in the guide colour can
        // be put down to the guides. The fixed width keeps an empty table from shrinking to almost
        // nothing.
        format.setBorder(0);
        format.setWidth(QTextLength(QTextLength::FixedLength, 200));
        cursor.insertTable(2, 2, format);
        edit.setShowTableGuides(show);
        const QImage shot = shotOf(edit);
        const QPalette palette = edit.palette();
        // The colour comes from the view's palette, so the test holds under a light or a dark
        // theme.
        const QColor guide = palette.color(QPalette::Mid);
        int marked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                marked += near(shot.pixelColor(x, y), guide) ? 1 : 0;
        // The limit of 40 lets a few stray pixels of a similar grey pass when guides are off,
        // while guide lines along a table 200 wide go well beyond it.
        EXPECT_EQ(marked > 40, show) << marked << " guide pixels";
    }
}

TEST(RichViewPainting, SearchMarksCoverEveryOccurrenceOfTheWords)
{
    RichView view;
    view.richDocument().addPlainText(QStringLiteral("world, Hello World\nworldly worlds and a world"));
    // Letter case is ignored, but only whole words count: "worldly" and "worlds" stay unmarked,
    // which leaves three marks in the order of the text.
    view.setSearchMarks({ QStringLiteral("WORLD") });
    QStringList marked;
    for (const QTextEdit::ExtraSelection &mark : view.extraSelections())
        marked.append(mark.cursor.selectedText());
    EXPECT_EQ(marked, QStringList({ "world", "World", "world" }));
    // An empty list of words takes the old marks away.
    view.setSearchMarks({});
    EXPECT_TRUE(view.extraSelections().isEmpty());
}

TEST(RichViewPainting, AnimatedGifsPlayOnlyWhenSwitchedOn)
{
    RichViewEdit edit;
    edit.insertPicture(RichPicture { QStringLiteral("TGIFImage"), twoFrameGif() });
    const RichObjectPtr picture = edit.richDocument().topLevel().object(0);
    ASSERT_TRUE(picture);
    // Reads the picture anew at each call, so it gives the frame that is current at that moment.
    // The frames are a single colour each, so one pixel tells them apart.
    const auto colourShown = [&] { return picture->decodedPicture().pixelColor(0, 0); };
    EXPECT_EQ(colourShown(), QColor(Qt::red));

    edit.setAnimateGifs(true);
    QElapsedTimer waited;
    waited.start();
    // The animation moves on only while events are handled, so the loop runs them in slices of up
    // to 20 ms. A frame lasts a tenth of a second; the limit of 3 seconds leaves room for a slow
    // machine and ends the wait if the frame never changes.
    while (colourShown() != QColor(Qt::blue) && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(colourShown(), QColor(Qt::blue)) << "the second frame shows";

    edit.setAnimateGifs(false);
    EXPECT_EQ(colourShown(), QColor(Qt::red)) << "stopped, the first frame shows again";
}

namespace {

// A view of a few wrapped paragraphs whose words in misspelled are marked.
struct SpellingView
{
    // Shared with the check that is handed to the view, so a test can change the words here and
    // the view's next check sees it. The check holds its own reference, so the set lives as long
    // as either needs it.
    std::shared_ptr<QSet<QString>> misspelled = std::make_shared<QSet<QString>>(
        QSet<QString> { QStringLiteral("hosue"), QStringLiteral("thier"), QStringLiteral("lien") });
    RichView view;

    // The text goes in before the marks are switched on and the view is shown.
    explicit SpellingView(const QString &text)
    {
        view.richDocument().addPlainText(text);
        show();
    }
    explicit SpellingView(const RichContent &content)
    {
        view.richDocument().setContent(content);
        show();
    }
    void show()
    {
        // Copies the pointer and not the set; with a copy of the set, words added or removed later
        // would go unnoticed. Changing the set does not tell the view anything, so a test that
        // does so on a painted view calls refreshSpellingMarks() as well.
        view.setSpellingMarks([words = misspelled](QStringView word) { return words->contains(word.toString()); });
        view.resize(300, 200);
        view.show();
    }

    // Unlike shotOf, this leaves the size alone, so a case that narrows the view is painted
    // narrow.
    QImage shot() { return view.viewport()->grab().toImage(); }

    // The viewport as the screen shows it after the pending repaints, not painted afresh.
    QImage onScreen()
    {
        // Carries out the repaints that were asked for. An area the view failed to mark for
        // repainting keeps its old pixels, and that is what a test using this picture can detect.
        QCoreApplication::processEvents();
        // The window is grabbed with its frame and scroll bars, so the viewport's place within the
        // view is needed to cut it out.
        const QRect viewport(view.viewport()->mapTo(&view, QPoint()), view.viewport()->size());
        return view.screen()->grabWindow(view.winId()).toImage().copy(viewport);
    }

    // Without a second position nothing is selected. With one, the anchor stays at the first:
    // cursorAt(2, 7) selects the five characters from 2 up to but not including 7, "good " in the
    // spelling text.
    QTextCursor cursorAt(int position, int selectedUpTo = -1) const
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(position);
        if (selectedUpTo >= 0)
            cursor.setPosition(selectedUpTo, QTextCursor::KeepAnchor);
        return cursor;
    }
};

// Counts the red pixels of the area that lie inside the image; an area wholly outside gives 0. The
// loops include the last row and column because QRect's bottom() and right() still belong to the
// rectangle.
int redPixels(const QImage &shot, const QRect &area)
{
    int red = 0;
    for (int y = std::max(0, area.top()); y <= std::min(shot.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(shot.width() - 1, area.right()); ++x)
            red += near(shot.pixelColor(x, y), Qt::red) ? 1 : 0;
    return red;
}

// The first paragraph is too long for one line in a view 300 wide, so marks are needed on wrapped
// lines too. "hosue" stands in both paragraphs, which gives one word with marks on two lines.
const QString SpellingText = QStringLiteral("A good hosue by the lake where thier friends stood on a long and sunny "
                                            "afternoon in the late summer of that year.\nThe next lien is "
                                            "here, a hosue again, and the last words of the note.");

} // namespace

TEST(RichViewPainting, SpellingMarksLieUnderTheMisspelledWordsOnly)
{
    SpellingView spelling(SpellingText);
    const QImage shot = spelling.shot();
    const struct
    {
        const char *word;
        bool marked;
    } cases[] = { { "good", false }, { "hosue", true }, { "lake", false }, { "thier", true }, { "lien", true },
        { "again", false } };
    for (const auto &test : cases) {
        const QString word = QString::fromUtf8(test.word);
        // Finds the first occurrence. An index in the string is also a position in the document,
        // as the line break takes one position in both.
        const int start = int(SpellingText.indexOf(word));
        const QRect first = spelling.view.cursorRect(spelling.cursorAt(start));
        const QRect last = spelling.view.cursorRect(spelling.cursorAt(start + int(word.size())));
        // The width below is taken from the word's two ends, which makes sense only if both lie on
        // the same line.
        ASSERT_EQ(first.top(), last.top()) << test.word << " lies on one line";
        // Starts at the middle of the line and reaches below it, where the mark is drawn. The
        // sides are drawn in slightly so that a neighbouring word's mark is not counted.
        const QRect under(first.left() + 1, first.center().y(), last.left() - first.left() - 2, first.height());
        EXPECT_EQ(redPixels(shot, under) > 0, test.marked) << test.word;
    }
    // An empty check switches the marks off, and then the whole viewport must be free of red.
    spelling.view.setSpellingMarks({});
    EXPECT_EQ(redPixels(spelling.shot(), spelling.view.viewport()->rect()), 0) << "marks switched off";
}

// The marks of a view painted before a change equal those of a view that sees only the changed text: no mark is
// left where a word was.
TEST(RichViewPainting, SpellingMarksFollowEditsLayoutAndWordsMarked)
{
    const int lake = int(SpellingText.indexOf(QStringLiteral("lake")));
    const struct
    {
        const char *change;
        std::function<void(SpellingView &)> apply;
    } cases[] = {
        { "typing before a mark on its line",
            [](SpellingView &s) { s.cursorAt(2).insertText(QStringLiteral("very ")); } },
        { "deleting before a mark", [](SpellingView &s) { s.cursorAt(2, 7).removeSelectedText(); } },
        { "a paragraph break before a mark", [](SpellingView &s) { s.cursorAt(7).insertBlock(); } },
        { "a larger font before a mark, the text kept",
            [](SpellingView &s) {
                // Only the size changes while the text stays the same, so marks remembered by
                // their text alone would be left at the old places.
                QTextCharFormat larger;
                larger.setFontPointSize(20);
                s.cursorAt(2, 6).mergeCharFormat(larger);
            } },
        { "typing undone after a paint",
            [lake](SpellingView &s) {
                // The later place is changed first, so that the insertion at 2 does not shift the
                // index of "lake".
                s.cursorAt(lake).insertText(QStringLiteral("blue "));
                s.cursorAt(2).insertText(QStringLiteral("very "));
                // Paints while both words are in, so the view has marks for a text that the undo
                // then takes back. Undo removes only the last insertion, "very ", and "blue "
                // stays, so the result still differs from the first picture.
                s.shot();
                s.view.document()->undo();
            } },
        { "a narrower view", [](SpellingView &s) { s.view.resize(170, 200); } },
        { "the paragraph aligned to the right",
            [](SpellingView &s) {
                QTextBlockFormat right;
                right.setAlignment(Qt::AlignRight);
                // A block format applies to the cursor's paragraph, so only the first one moves to
                // the right and the marks of the second must stay in place.
                s.cursorAt(0).mergeBlockFormat(right);
            } },
        { "a word marked from now on",
            [](SpellingView &s) {
                s.misspelled->insert(QStringLiteral("lake"));
                // Neither the text nor the layout has changed, so the view has to be told that the
                // verdicts may be different.
                s.view.refreshSpellingMarks();
            } },
        { "a word no longer marked",
            [](SpellingView &s) {
                s.misspelled->remove(QStringLiteral("hosue"));
                s.view.refreshSpellingMarks();
            } },
        { "a word marked from now on, named to the view",
            [](SpellingView &s) {
                s.misspelled->insert(QStringLiteral("lake"));
                // Names the one word whose verdict changed, which must lead to the same picture as
                // the refresh without names.
                s.view.refreshSpellingMarks({ QStringLiteral("lake") });
            } },
        { "a word on two lines no longer marked, named to the view",
            [](SpellingView &s) {
                s.misspelled->remove(QStringLiteral("hosue"));
                // The word stands in both paragraphs, so naming it once has to clear the marks on
                // both lines.
                s.view.refreshSpellingMarks({ QStringLiteral("hosue") });
            } },
    };
    for (const auto &test : cases) {
        SpellingView painted(SpellingText);
        const QImage before = painted.shot();
        test.apply(painted);
        const QImage after = painted.shot();
        // This view gets the change before its first picture is taken, so it has no earlier marks
        // to leave behind and serves as the model for the other.
        SpellingView fresh(SpellingText);
        test.apply(fresh);
        // Guards the comparison below: if a change had no visible effect, both views would agree
        // without proving anything.
        EXPECT_TRUE(after != before) << test.change << " changes the view";
        EXPECT_TRUE(after == fresh.shot()) << test.change;
    }
}

// Naming the words whose verdicts changed repaints only their lines: what the screen shows then equals a fresh view.
TEST(RichViewPainting, SpellingMarksOfNamedWordsReachTheScreen)
{
    // One word gains a mark and one loses its marks, so both drawing and clearing on a partly
    // repainted screen are covered.
    const struct
    {
        const char *word;
        bool marked;
    } cases[] = { { "lake", true }, { "hosue", false } };
    for (const auto &test : cases) {
        const QString word = QString::fromUtf8(test.word);
        const auto change = [&](SpellingView &s) {
            if (test.marked)
                s.misspelled->insert(word);
            else
                s.misspelled->remove(word);
        };
        SpellingView painted(SpellingText);
        // The screen is read here because shot() paints the whole viewport anew and would hide a
        // line that the view forgot to repaint.
        const QImage before = painted.onScreen();
        change(painted);
        painted.view.refreshSpellingMarks({ word });
        const QImage after = painted.onScreen();
        SpellingView fresh(SpellingText);
        // No refresh is needed here: the set is changed before this view's events are handled and
        // its first screen picture is taken.
        change(fresh);
        EXPECT_TRUE(after != before) << test.word;
        EXPECT_TRUE(after == fresh.onScreen()) << test.word;
    }
}

namespace {

// A table whose first cell of the last row and of the rows listed holds a misspelled word and whose other cells good
// ones.
RichContentItem spellingTable(int rows, int columns, const QList<int> &misspelledRows = {})
{
    // With 2 rows and 2 columns only the cell at row 1, column 0 holds "thier"; the other three
    // hold "good". Listed rows get a "thier" in column 0 as well.
    return gridTableItem(rows, columns, [&](int row, int column) {
        return column == 0 && (row == rows - 1 || misspelledRows.contains(row)) ? QStringLiteral("thier")
                                                                                : QStringLiteral("good");
    });
}

// Scrolls the view until the caret placed there shows.
void showCaret(RichView &view, const QTextCursor &caret)
{
    view.setTextCursor(caret);
    view.ensureCursorVisible();
    // Lets the scrolling and any layout it sets off finish, so that positions read afterwards are
    // final.
    QCoreApplication::processEvents();
}

// Starts a paragraph of its own in style 0; an empty text gives an empty line.
RichContentItem spellingLine(const QString &text)
{
    return textItem(0, text, true);
}

// Where each whole occurrence of the word lies in the viewport, for those lying wholly inside it.
QList<QRect> shownPlaces(SpellingView &spelling, const QString &word)
{
    QList<QRect> places;
    const QRect viewport = spelling.view.viewport()->rect();
    // Each search goes on from the last find, and a null cursor ends the loop. Whole words are
    // asked for so that parts of longer words are not taken for the word.
    for (QTextCursor found = spelling.view.document()->find(word, 0, QTextDocument::FindWholeWords); !found.isNull();
         found = spelling.view.document()->find(word, found, QTextDocument::FindWholeWords)) {
        const QRect first = spelling.view.cursorRect(spelling.cursorAt(found.selectionStart()));
        const QRect last = spelling.view.cursorRect(spelling.cursorAt(found.selectionEnd()));
        // The lower half of the line, drawn in by a pixel or so at the sides. It ends at the
        // bottom of the line, so what is drawn in the line below is not counted.
        const QRect under(QPoint(first.left() + 1, first.center().y()), QPoint(last.left() - 2, first.bottom()));
        // Leaves out a word broken over two lines, whose ends give no usable rectangle, and one
        // that is cut off by the edge of the viewport, whose mark may be hidden.
        if (first.top() == last.top() && viewport.contains(under))
            places << under;
    }
    return places;
}

} // namespace

// Notes with tables: the misspelled words in the cells and in the lines after the tables are marked, wherever the
// tables stand and however long they are; the good words are not.
TEST(RichViewPainting, SpellingMarksReachTheWordsInAndAfterTables)
{
    // Asks for the number of rows a part holds with two columns, so the test follows that limit if
    // it changes. With 100 rows to a part, say, the table below has 203 rows and "thier" stands in
    // rows 99, 100 and 202: on both sides of the first join and in the last row.
    const int partRows = RichTableParts::rowsPerPart(2);
    const RichContentItems longTable { spellingLine(QStringLiteral("A hosue")),
        spellingTable(2 * partRows + 3, 2, { partRows - 1, partRows }), spellingLine(QStringLiteral("The next lien")),
        spellingLine(QStringLiteral("A good hosue")) };
    using Shown = QList<std::pair<QString, qsizetype>>; // misspelled words and the times each lies wholly in view
    const QString thier = QStringLiteral("thier");
    const QString lien = QStringLiteral("lien");
    const QString hosue = QStringLiteral("hosue");
    const struct
    {
        const char *note;
        RichContentItems items;
        std::function<void(RichView &)> scroll; // none: the note's start shows
        Shown marked;
    } cases[] = {
        { "starting with a table", { spellingTable(2, 2), spellingLine(QStringLiteral("The next lien")) }, {},
            { { thier, 1 }, { lien, 1 } } },
        { "an empty line before a table",
            { spellingLine(QString()), spellingTable(2, 2), spellingLine(QStringLiteral("The next lien")) }, {},
            { { thier, 1 }, { lien, 1 } } },
        { "two tables in a row",
            { spellingLine(QStringLiteral("A hosue")), spellingTable(2, 2), spellingTable(2, 3),
                spellingLine(QStringLiteral("The next lien")) },
            {}, { { hosue, 1 }, { thier, 2 }, { lien, 1 } } },
        { "a long table held in parts, where two parts meet", longTable,
            [](RichView &view) {
                const auto *first = qobject_cast<QTextTable *>(view.document()->rootFrame()->childFrames().front());
                // The root's first child frame is the first part of the table, and the first cell
                // of the next part lies just below the join.
                showCaret(view, RichTableParts::nextPart(first)->firstCursorPosition());
                // The last row of the first part and the first of the next in the middle of the view.
                const QRect caret = view.cursorRect();
                // Moves the bar by the caret's distance from the middle: with a viewport 200 high
                // and the caret at 180, it goes 80 further and the caret ends at 100. The rows on
                // both sides of the join are then in view, hence two "thier".
                view.verticalScrollBar()->setValue(
                    view.verticalScrollBar()->value() + caret.top() - view.viewport()->height() / 2);
                QCoreApplication::processEvents();
            },
            { { thier, 2 } } },
        { "a long table held in parts, its end", longTable,
            [](RichView &view) {
                // At the end of the note the table's last row and the two lines after it are in
                // view, and the misspelled rows at the join are far above. Each of the three words
                // is therefore expected once.
                QTextCursor end(view.document());
                end.movePosition(QTextCursor::End);
                showCaret(view, end);
            },
            { { thier, 1 }, { lien, 1 }, { hosue, 1 } } },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.note);
        RichContent content;
        content.items = test.items;
        SpellingView spelling(content);
        if (test.scroll) {
            test.scroll(spelling.view);
            // Shows that the note is longer than the view and was really scrolled; otherwise the
            // case would only test the start again.
            ASSERT_GT(spelling.view.verticalScrollBar()->value(), 0);
        }
        // Taken after scrolling, with nothing moved before the places are looked up, so the image
        // and the rectangles use the same viewport coordinates.
        const QImage shot = spelling.shot();
        for (const auto &[word, times] : test.marked) {
            const QList<QRect> places = shownPlaces(spelling, word);
            // The count is checked first, since with no places found the loop below would pass
            // without looking at a single mark.
            EXPECT_EQ(places.size(), times) << word.toStdString();
            for (const QRect &under : places)
                EXPECT_GT(redPixels(shot, under), 0) << word.toStdString() << " at " << under.y();
        }
        // The number of good words in view is left open, as it depends on the row height; those
        // that show must have no red under them.
        for (const QRect &under : shownPlaces(spelling, QStringLiteral("good")))
            EXPECT_EQ(redPixels(shot, under), 0) << "good at " << under.y();
    }
}
