// The view's caret, selection, search, geometry and signals in the positions the stored files count.
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richview.h"
#include "platform/richtext/richviewedit.h"
#include "support/rvffixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using RvfFixture::line;
using RvfFixture::text;

// "Hello don't-stop world" (style 0), "link" (style 1, a jump style with a tag), then "Second line".
QByteArray wordsAndLink()
{
    QByteArray out = RvfFixture::header("2 1 0 3");
    out += RvfFixture::normalTextStyle();
    out += line("10 16711680 536870911 255 536870911 4 0 1 1 1 0 0") + text("Link") + text("Arial");
    out += RvfFixture::leftParaStyle();
    // The tests take their numbers from these items. The first text is 23 characters long with its
    // closing space, so it covers 0 to 23; "link" covers 23 to 27; the paragraph break takes one
    // position, so "Second line" starts at 28 and ends at 39. Changing a text here shifts the
    // expected numbers in the tests.
    out += line("0 0 1") + text("") + text("Hello don't-stop world ");
    out += line("1 0 0") + text("quillbox://id.3") + text("link");
    out += line("0 0 1") + text("") + text("Second line");
    return out;
}

// Reads the selection back through Qt's own cursor, so a selection made in linear positions is
// compared with the characters it really covers.
QString selected(const RichView &view)
{
    return view.textCursor().selectedText();
}

// ASSERT_EQ returns only from the function it stands in, which must return void. A failed load is
// reported here, but the calling test runs on with whatever the view holds.
void loadInto(RichView &view, const QByteArray &bytes)
{
    ASSERT_EQ(view.loadRvf(bytes), RichLoadResult::Loaded);
}

} // namespace

TEST(RichView, WordsAreSelectedByTheOneWordRule)
{
    RichView view;
    loadInto(view, wordsAndLink());
    // "Hello" covers 0 to 5, "don't-stop" 6 to 16 and "world" 17 to 22. Carets 5 and 22 stand
    // right behind a word and still select it, and caret 8 shows that neither the apostrophe nor
    // the hyphen ends a word.
    const struct
    {
        int caret;
        const char *word;
    } cases[] = { { 1, "Hello" }, { 5, "Hello" }, { 8, "don't-stop" }, { 19, "world" }, { 22, "world" } };
    for (const auto &test : cases) {
        view.setCaretPosition(test.caret);
        view.selectWord();
        EXPECT_EQ(selected(view), QString::fromLatin1(test.word)) << "caret " << test.caret;
    }
}

TEST(RichView, CaretAndSelectionCountLinearPositions)
{
    RichViewEdit edit;
    loadInto(edit, wordsAndLink());
    // A checkpoint adds a character to Qt's text but nothing to the linear count.
    edit.setCaretPosition(0);
    // Set at the very start, so that every later position in Qt's text is shifted against the
    // linear count. A method that passed Qt's position through unchanged would be off by one
    // below.
    edit.setCheckpoint(QStringLiteral("start"));
    edit.setCaretPosition(29);
    EXPECT_EQ(edit.caretPosition(), 29);
    // Position 29 is one behind the start of the second paragraph at 28. The block's first
    // character shows that the caret really reached that paragraph and did not merely report the
    // number back.
    EXPECT_EQ(edit.textCursor().block().text().at(0), QLatin1Char('S'));
    edit.setSelection(6, 10);
    EXPECT_EQ(selected(edit), QStringLiteral("don't-stop"));
    EXPECT_EQ(edit.selectionStart(), 6);
    EXPECT_EQ(edit.selectionLength(), 10);
}

TEST(RichView, TheCurrentItemIsTheOneBeforeABoundary)
{
    RichView view;
    loadInto(view, wordsAndLink());
    // Position 23 lies between the first text and the link and belongs to the text before it; the
    // link is current from 24 up to its end at 27. Positions 0 and 28 have no item before them in
    // their paragraph, so there the item that follows counts.
    const struct
    {
        int caret;
        int item;
    } cases[] = { { 0, 0 }, { 23, 0 }, { 24, 1 }, { 27, 1 }, { 28, 2 } };
    for (const auto &test : cases) {
        view.setCaretPosition(test.caret);
        EXPECT_EQ(view.currentItem().index, test.item) << "caret " << test.caret;
    }
    view.setCaretPosition(25);
    view.selectCurrentItem();
    EXPECT_EQ(selected(view), QStringLiteral("link"));
    EXPECT_EQ(view.curTextStyleNo(), 1);
}

TEST(RichView, SearchFindsForwardAndBackwardWithOptions)
{
    RichView view;
    loadInto(view, wordsAndLink());
    // The search starts at the caret and ignores case by default. "LINE" is found at 28 + 7 = 35,
    // behind "Second "; the "lin" of "link" is no match.
    EXPECT_TRUE(view.searchText(QStringLiteral("LINE")));
    EXPECT_EQ(view.selectionStart(), 35);
    // The search goes on from the match just selected and does not wrap round to the start, so the
    // only "line" is not found twice.
    EXPECT_FALSE(view.searchText(QStringLiteral("line")));
    // With the first option false the search runs backward, from the match at 35 to the "Hello" at
    // 0.
    EXPECT_TRUE(view.searchText(QStringLiteral("hello"), RichSearchOptions { false, false, false }));
    EXPECT_EQ(view.selectionStart(), 0);
    // Forward again from the selected "Hello", with nothing more of that spelling ahead of it.
    EXPECT_FALSE(view.searchText(QStringLiteral("Hello"), RichSearchOptions { true, true, false }));
    view.setCaretPosition(0);
    // The third option accepts whole words only, and "lin" occurs just as a part of "link" and
    // "line".
    EXPECT_FALSE(view.searchText(QStringLiteral("lin"), RichSearchOptions { true, false, true }));
}

TEST(RichView, ItemsLieInDocumentOrderAndScrollingReachesThem)
{
    RichView view;
    loadInto(view, wordsAndLink());
    view.resize(300, 60);
    view.show();
    // Forty more lines make the content far taller than the 60 pixels of the view, so there is
    // something to scroll.
    for (int line = 0; line < 40; ++line)
        view.richDocument().addPlainText(QStringLiteral("more"));
    const QRectF hello = view.itemRect({ &view.richDocument().topLevel(), 0 });
    const QRectF link = view.itemRect({ &view.richDocument().topLevel(), 1 });
    const QRectF second = view.itemRect({ &view.richDocument().topLevel(), 2 });
    EXPECT_GT(link.left(), hello.left());
    EXPECT_DOUBLE_EQ(link.top(), hello.top());
    // One pixel of tolerance, because the rectangles of neighbouring lines may touch or overlap
    // slightly.
    EXPECT_GT(second.top(), hello.bottom() - 1);

    view.scrollToY(100);
    EXPECT_EQ(view.scrollY(), 100);
    const QRectF last = view.itemRect({ &view.richDocument().topLevel(), view.richDocument().itemCount() - 1 });
    view.scrollToY(int(last.top()));
    // itemRect answers in document coordinates while itemAtPoint expects a point in the viewport,
    // so the scroll offset is taken off. It is read back from the view because the last item
    // cannot be brought to the top when less than a viewport of content follows it.
    const QPoint inside = (last.center() - QPointF(0, view.scrollY())).toPoint();
    EXPECT_EQ(view.itemAtPoint(inside).index, view.richDocument().itemCount() - 1);
}

TEST(RichView, HyperlinksJumpOnClickInTheViewAndOnCtrlClickInTheEditor)
{
    // A plain click in the editor has to place the caret, so only Ctrl+click jumps there; the
    // plain view jumps without a modifier.
    const struct
    {
        bool editor;
        Qt::KeyboardModifiers modifiers;
        bool jumps;
    } cases[]
        = { { false, Qt::NoModifier, true }, { true, Qt::NoModifier, false }, { true, Qt::ControlModifier, true } };
    for (const auto &test : cases) {
        std::unique_ptr<RichView> view(test.editor ? new RichViewEdit : new RichView);
        loadInto(*view, wordsAndLink());
        view->resize(400, 200);
        view->show();
        // Stays empty unless the signal arrives, which is how the case without a jump is
        // recognised.
        QString target;
        QObject::connect(
            view.get(), &RichView::jump, [&](const QString &tag, const QString &text) { target = tag + '|' + text; });
        const QRectF link = view->itemRect({ &view->richDocument().topLevel(), 1 });
        // The view is not scrolled, so the document point serves as the viewport point as well.
        const QPointF at = link.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, test.modifiers);
        // The buttons argument is the state after the event: the left button is down after the
        // press, and none is after the release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, test.modifiers);
        // A scroll area gets its mouse events through its viewport. sendEvent delivers them before
        // it returns, so the target can be checked without running an event loop.
        QApplication::sendEvent(view->viewport(), &press);
        QApplication::sendEvent(view->viewport(), &release);
        EXPECT_EQ(target, test.jumps ? QStringLiteral("quillbox://id.3|link") : QString())
            << "editor " << test.editor << " modifiers " << test.modifiers;
    }
}

TEST(RichViewEdit, ChangeAndStyleSignalsFollowEditsAndTheCaret)
{
    RichViewEdit edit;
    int changes = 0;
    int textStyles = 0;
    // Connected before the content is loaded, so that a change reported by the loading itself
    // would be counted.
    QObject::connect(&edit, &RichView::change, [&] { ++changes; });
    QObject::connect(&edit, &RichView::curTextStyleChanged, [&] { ++textStyles; });
    loadInto(edit, wordsAndLink());
    EXPECT_EQ(changes, 0) << "loading is no change";
    // Loading may report the style at the caret, so the count starts afresh here.
    textStyles = 0;

    // Position 25 is inside the link, so the style goes from 0 to 1; the move to 2 below brings it
    // back to 0. Each move is one signal.
    edit.setCaretPosition(25);
    EXPECT_EQ(textStyles, 1);
    EXPECT_EQ(edit.curTextStyleNo(), 1);
    edit.setCaretPosition(2);
    EXPECT_EQ(textStyles, 2);
    edit.insertText(QStringLiteral("x"));
    // At least one, since how many signals a single edit gives is not fixed here.
    EXPECT_GE(changes, 1);
}

TEST(RichViewEdit, CopiedSelectionPastesWithItsStylesAndTags)
{
    RichViewEdit edit;
    loadInto(edit, wordsAndLink());
    // Positions 17 to 27 hold "world " from the first text and the whole link, so the copy spans
    // two styles and a tag.
    edit.setSelection(17, 10);
    const QByteArray rvf = edit.selectionRvf();
    // 38 is 28 + 10, between "Second lin" and "e". The pasted "world " has the style of the text
    // before it and joins that item, the link stays an item of its own with its tag, and the "e"
    // is split off behind it.
    edit.setCaretPosition(38);
    ASSERT_TRUE(edit.insertRvf(rvf));
    EXPECT_EQ(RichItemDump::dump(edit.richDocument()).toStdString(),
        R"(- 0 text 0 P "Hello don't-stop world " tag="" cp=-
- 1 text 1 - "link" tag="quillbox://id.3" cp=-
- 2 text 0 P "Second linworld " tag="" cp=-
- 3 text 1 - "link" tag="quillbox://id.3" cp=-
- 4 text 0 - "e" tag="" cp=-
)");
}

namespace {

// Lines of RTF, more than a megabyte of them: content the view lays out after it is read.
QByteArray largeRtf(const QString &word, int lines = 20000)
{
    // With the word "First" the 20000 lines come to 1048890 bytes, just above 2^20 = 1048576. A
    // shorter sentence or fewer lines would drop the content below a megabyte.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n";
    for (int line = 0; line < lines; ++line)
        rtf += word.toLatin1() + " line " + QByteArray::number(line) + " of a large note to be laid out\\par\r\n";
    return rtf + "}";
}

} // namespace

// A view shown before and hidden now reads large content without laying it out at the hidden size: it is laid out
// once the view shows, at the size it shows at, and at the place scrolled to meanwhile. Whatever comes between (the
// content saved, another content read, the view resized) neither loses the content nor mixes the two places.
TEST(RichView, LargeContentReadWhileTheViewIsHiddenIsLaidOutWhenItShows)
{
    // Each case gives what happens between hiding and showing, then the first line and the scroll
    // place expected once the view shows. An ASSERT inside one of these functions leaves only that
    // function, and the checks after show() still run.
    const struct
    {
        const char *meanwhile;
        std::function<void(RichView &view)> whileHidden;
        QString firstLine;
        int scroll;
    } cases[] = {
        { "nothing", [](RichView &) {}, QStringLiteral("First line 0 of a large note to be laid out"), 900 },
        { "the content saved and read back",
            [](RichView &view) {
                // Saving must give the whole content although nothing was laid out yet. Reading it
                // back starts at the top again, so the 900 from before must not return, and 700 is
                // the place that counts.
                const QByteArray saved = view.saveRvf();
                ASSERT_EQ(view.loadRvf(saved), RichLoadResult::Loaded);
                EXPECT_EQ(view.scrollY(), 0);
                EXPECT_EQ(view.document()->findBlockByNumber(19999).text(),
                    QStringLiteral("First line 19999 of a large note to be laid out"));
                view.scrollTo(0, 700);
            },
            QStringLiteral("First line 0 of a large note to be laid out"), 700 },
        { "another content read",
            [](RichView &view) { ASSERT_TRUE(view.loadRtf(largeRtf(QStringLiteral("Second")))); },
            QStringLiteral("Second line 0 of a large note to be laid out"), 0 },
        { "a small content read",
            [](RichView &view) { ASSERT_TRUE(view.loadRtf("{\\rtf1\\ansi Small}")); },
            QStringLiteral("Small"), 0 },
        { "the view resized", [](RichView &view) { view.resize(500, 300); },
            QStringLiteral("First line 0 of a large note to be laid out"), 900 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        QWidget host;
        // The host owns the view and deletes it at the end of each round.
        auto *view = new RichView(&host);
        view->setGeometry(0, 0, 300, 200);
        host.resize(300, 200);
        host.show();
        // Hidden only after it was shown with its host, since the test is about a view that
        // already has a size from an earlier showing.
        view->hide();

        ASSERT_TRUE(view->loadRtf(largeRtf(QStringLiteral("First"))));
        // The caret goes into the second line (the first has 43 characters) before the scrolling,
        // so the place asked for last is 900 and not the caret's.
        view->setCaretPosition(60);
        view->scrollTo(0, 900);
        EXPECT_EQ(view->scrollY(), 900);
        // A block without layout lines has not been laid out; asking for its layout object does
        // not start the work.
        EXPECT_EQ(view->document()->firstBlock().layout()->lineCount(), 0) << "laid out at the hidden size";
        c.whileHidden(*view);

        view->show();
        // The page width must follow the viewport as it is now, which in the resized case differs
        // from the width at the time of reading.
        EXPECT_EQ(view->document()->pageSize().width(), view->viewport()->width());
        EXPECT_EQ(view->document()->firstBlock().text(), c.firstLine);
        EXPECT_EQ(view->scrollY(), c.scroll);
        // The scroll bar is compared too, so the place the view reports and the one it displays
        // cannot drift apart.
        EXPECT_EQ(view->verticalScrollBar()->value(), c.scroll);
        // The small content has a single block, which is both first and last and may be laid out
        // at once. In large content the end must still be waiting when show() returns.
        if (view->document()->blockCount() > 1)
            EXPECT_EQ(view->document()->lastBlock().layout()->lineCount(), 0) << "laid out at once when shown";
    }
}
