// The advanced search over an outline: kinds, fields, protected items, the chosen item, the notes' text kept per
// content, and the run on a thread of its own with cancelling.
#include "editor/search/advancedsearch.h"
#include "core/compression/notecontentcompression.h"
#include "document/outlinedocument.h"
#include "editor/note/notecontent.h"
#include "editor/search/notetextcache.h"
#include "editor/search/quicksearchwalk.h"
#include "editor/search/searchrunner.h"
#include "editor/search/searchsnapshot.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfwriter.h"
#include "platform/richtexttesthelpers.h"
#include "support/compressionfixtures.h"
#include "support/eventwaiting.h"
#include "support/rtffixtures.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>

namespace {

// Builds the stored form through a real RichDocument, so the tests read bytes that the engine
// itself wrote rather than a handmade imitation.
QByteArray noteContent(const QString &text)
{
    RichDocument document;
    document.addPlainText(text);
    return document.saveRvf();
}

TOutlineItem item(int32_t id, const QString &name, int32_t kind, const QString &text = QString())
{
    TOutlineItem record;
    record.Id = id;
    record.Name = name;
    record.Kind = kind;
    // An item without text keeps an empty ContentStream, not the saved form of an empty document,
    // so the notebooks and the drawing have no content at all.
    if (!text.isEmpty())
        record.ContentStream = noteContent(text);
    return record;
}

// Projects (1) { Plan (2) "the budget plan", Budget (3) "numbers\r\nbudget budget", Sketch (drawing 4) },
// Archive (5) { Old (6) "old budget", keywords "budget" }, Secret (7) "budget", protected.
class AdvancedSearchTest : public ::testing::Test
{
protected:
    // The order of the appendChild calls matters: the expected id lists follow it from parent to
    // children, and the quick walk counts positions in it, so Projects is 0, Plan 1 and Secret 6.
    // Adding or moving an item shifts the numbers in several tests.
    AdvancedSearchTest()
    {
        TOutlineNode *projects = document.root().appendChild(item(1, QStringLiteral("Projects"), ItemKind::Notebook));
        projects->appendChild(item(2, QStringLiteral("Plan"), ItemKind::Note, QStringLiteral("the budget plan")));
        projects->appendChild(
            item(3, QStringLiteral("Budget"), ItemKind::Note, QStringLiteral("numbers\r\nbudget budget")));
        projects->appendChild(item(4, QStringLiteral("Sketch"), ItemKind::Drawing));
        TOutlineNode *archive = document.root().appendChild(item(5, QStringLiteral("Archive"), ItemKind::Notebook));
        TOutlineItem old = item(6, QStringLiteral("Old"), ItemKind::Note, QStringLiteral("old budget"));
        // The keyword repeats a word of the note's content, so a test must switch content off to
        // see a hit that comes from the keywords alone.
        old.Keywords = QStringLiteral("budget");
        archive->appendChild(old);
        TOutlineItem secret = item(7, QStringLiteral("Secret"), ItemKind::Note, QStringLiteral("budget"));
        secret.Password = "scrambled";
        document.root().appendChild(secret);
    }

    // Takes a new snapshot on every call, so a change made to the document between two searches is
    // seen by the second. The text cache is shared by all calls within one test.
    TSearchOutcome search(const TSearchRequest &request)
    {
        return *TAdvancedSearch(request, texts).run(TSearchSnapshot(document.root()));
    }

    static TSearchRequest budget()
    {
        TSearchRequest request;
        request.Text = QStringLiteral("budget");
        return request;
    }

    // Keeps the order of the hits, so comparing with a list checks the order of the rows as well
    // as which items were found.
    static std::vector<int32_t> ids(const TSearchOutcome &outcome)
    {
        std::vector<int32_t> found;
        for (const TSearchHit &hit : outcome.hits)
            found.push_back(hit.item.Id);
        return found;
    }

    TOutlineDocument document;
    // The test framework builds a new fixture for each test, so the cache starts empty and the
    // size checks count only what that test put in.
    TNoteTextCache texts;
};

} // namespace

TEST_F(AdvancedSearchTest, FindListsMatchingNotesWithTheirExcerpts)
{
    const TSearchOutcome outcome = search(budget());
    // Secret also holds the word but is missing here, because the request carries no password for
    // it.
    EXPECT_EQ(ids(outcome), (std::vector<int32_t> { 2, 3, 6 }));
    // One match in Plan, two in Budget and one in Old make four.
    EXPECT_EQ(outcome.excerptCount, 4);
    const TSearchHit &plan = outcome.hits[0];
    EXPECT_EQ(plan.item.Level, SearchResultRow::ItemLevel);
    EXPECT_EQ(plan.item.Count, 1);
    // The item's own row has no position in the text; the positions are carried by the excerpts
    // beneath it.
    EXPECT_EQ(plan.item.MatchPosition, -1);
    EXPECT_EQ(plan.item.WhereFound, TSearchField::Content);
    EXPECT_EQ(plan.item.SearchText, QStringLiteral("budget"));
    ASSERT_EQ(plan.excerpts.size(), 1u);
    EXPECT_EQ(plan.excerpts[0].Excerpt, QStringLiteral("...budget plan..."));
    // Positions count from 1: in "the budget plan" four characters come before the match, which
    // gives 5. In the Budget note "numbers" and the two line-end characters make nine, which gives
    // 10.
    EXPECT_EQ(plan.excerpts[0].MatchPosition, 5);
    const TSearchHit &budgetNote = outcome.hits[1];
    ASSERT_EQ(budgetNote.excerpts.size(), 2u);
    // Paragraphs are joined by CR LF in the note's text.
    EXPECT_EQ(budgetNote.excerpts[0].MatchPosition, 10);
    // Excerpts are numbered from 1 within their own note.
    EXPECT_EQ(budgetNote.excerpts[1].Number, 2);
}

TEST_F(AdvancedSearchTest, FieldsKindsAndTheLastMatchingFieldDecideTheRows)
{
    TSearchRequest byKeywords = budget();
    byKeywords.InContent = false;
    byKeywords.InKeywords = true;
    const TSearchOutcome keywordsOnly = search(byKeywords);
    EXPECT_EQ(ids(keywordsOnly), (std::vector<int32_t> { 6 }));
    // Count covers matches in the content only, so an item found by its keywords is listed with a
    // count of 0 and no excerpts.
    EXPECT_EQ(keywordsOnly.hits[0].item.Count, 0);
    EXPECT_TRUE(keywordsOnly.hits[0].excerpts.empty());
    EXPECT_EQ(keywordsOnly.hits[0].item.WhereFound, TSearchField::Keywords);
    EXPECT_EQ(keywordsOnly.excerptCount, 0);

    TSearchRequest byName = budget();
    byName.InName = true;
    byName.CaseSensitive = false;
    const TSearchOutcome names = search(byName);
    EXPECT_EQ(ids(names), (std::vector<int32_t> { 2, 3, 6 }));
    // Budget matches by name and by content, and the row reports the content, the later of the two
    // fields.
    EXPECT_EQ(names.hits[1].item.WhereFound, TSearchField::Content);

    // Every item that matched was a note, and neither notebook's name holds the word, so leaving
    // notes out empties the result.
    TSearchRequest notesOff = byName;
    notesOff.SearchNotes = false;
    EXPECT_TRUE(search(notesOff).hits.empty());

    TSearchRequest drawings;
    drawings.Text = QStringLiteral("sketch");
    drawings.CaseSensitive = false;
    drawings.InName = true;
    // The drawing has no content, so it can be found only by its name, and "sketch" meets "Sketch"
    // only because case is ignored.
    EXPECT_EQ(ids(search(drawings)), (std::vector<int32_t> { 4 }));
    drawings.SearchDrawings = false;
    EXPECT_TRUE(search(drawings).hits.empty());
}

TEST_F(AdvancedSearchTest, AProtectedItemIsSearchedOnlyWithTheRememberedPassword)
{
    TSearchRequest request = budget();
    EXPECT_EQ(ids(search(request)), (std::vector<int32_t> { 2, 3, 6 }));
    // The remembered password is given in the same form as the one stored with the item. It adds
    // the protected note to the rows and changes nothing for the others.
    request.RememberedItemPassword = "scrambled";
    EXPECT_EQ(ids(search(request)), (std::vector<int32_t> { 2, 3, 6, 7 }));
}

TEST_F(AdvancedSearchTest, ASpecificItemLimitsTheSearchToItOrItsSubtree)
{
    struct ScopeCase
    {
        const char *name;
        bool specific;
        int32_t chosen;
        bool subitems;
        std::vector<int32_t> expected;
    };
    // The first row shows that the chosen id counts only when a specific item is asked for: item 1
    // is chosen, yet note 6 outside its subtree is found. An id of -1 searches everything, while
    // the unknown id 99 falls back to the first item, Projects, and with subitems yields its notes
    // 2 and 3.
    const ScopeCase cases[] = {
        { "all items", false, 1, true, { 2, 3, 6 } },
        { "subtree", true, 1, true, { 2, 3 } },
        { "the item alone", true, 3, false, { 3 } },
        { "a notebook alone holds no note text", true, 1, false, {} },
        { "none chosen yet", true, -1, false, { 2, 3, 6 } },
        { "a chosen item that is gone starts at the first", true, 99, true, { 2, 3 } },
    };
    for (const ScopeCase &test : cases) {
        TSearchRequest request = budget();
        request.SpecificItem = test.specific;
        request.ChosenItemId = test.chosen;
        request.IncludeSubitems = test.subitems;
        EXPECT_EQ(ids(search(request)), test.expected) << test.name;
    }
}

// A search reads every note and keeps none of their texts; a text asked for by itself (a result gone to) is kept for
// its content and made again when the content changes.
TEST_F(AdvancedSearchTest, ASearchKeepsNoTextAndANotesOwnTextIsMadeAgainWhenItChanges)
{
    search(budget());
    EXPECT_EQ(texts.size(), 0);
    // A copy of the byte array, so it keeps the old content when the note's stream is replaced
    // below.
    const QByteArray stored = document.findItemById(2)->item.ContentStream;
    EXPECT_EQ(texts.text(2, ContentFormat::RichText, stored), QStringLiteral("the budget plan"));
    EXPECT_EQ(texts.size(), 1);
    document.findItemById(2)->item.ContentStream = noteContent(QStringLiteral("no longer"));
    // The cache still holds "the budget plan" for item 2 at this point, so finding only 3 and 6
    // shows that the search does not take a kept text whose content has changed.
    EXPECT_EQ(ids(search(budget())), (std::vector<int32_t> { 3, 6 }));
    EXPECT_EQ(texts.text(2, ContentFormat::RichText, document.findItemById(2)->item.ContentStream),
        QStringLiteral("no longer"));
}

// Texts of 3 MB each: past the bound the kept ones go, while a text handed out stays readable.
TEST_F(AdvancedSearchTest, KeptTextsStayWithinTheirBound)
{
    const QString large(3 * 1024 * 1024, QLatin1Char('x'));
    const TNoteText first = texts.kept(1, ContentFormat::RichText, noteContent(QStringLiteral("a") + large));
    // Indexed by id - 1. Two texts fit within the bound; the third drops both and stays alone, so
    // ids 2, 3 and 4 leave 2, 1 and 2 texts. The entry for id 1 is not checked.
    const int keptAfter[] = { 1, 2, 1, 2 };
    for (int32_t id = 2; id <= 4; ++id) {
        texts.kept(id, ContentFormat::RichText, noteContent(QString::number(id) + large));
        EXPECT_EQ(texts.size(), keptAfter[id - 1]) << id;
    }
    // The store dropped this text when id 3 came in, so these reads show that the handed-out
    // TNoteText keeps its characters alive by itself. The extra character is the leading "a".
    EXPECT_EQ(first.size(), large.size() + 1);
    EXPECT_EQ(first.at(0), QLatin1Char('a'));
}

TEST_F(AdvancedSearchTest, AKeptTextStaysReadableWhileItsNoteIsMadeAgainAndAgain)
{
    using namespace RvfFixture;
    const auto note = [](const QString &value) {
        return header("1 1 0 1") + normalTextStyle() + leftParaStyle() + line("0 0 1") + text("") + text(value);
    };
    search(budget());
    const QString first = QStringLiteral("first ") + QString(300000, QLatin1Char('x'));
    const TNoteText held = texts.kept(2, ContentFormat::RichText, note(first));
    // Enough texts made again that the store moves the ones in use; every other one beyond 8-bit.
    QString last;
    for (int edit = 0; edit < 80; ++edit) {
        // Odd edits contain a check mark, which does not fit in 8 bits, and even ones do not, so
        // the width needed changes with every edit. The last edit is 79, so the final text is a
        // wide one.
        last = QStringLiteral("edit %1 %2 ").arg(edit).arg(edit % 2 ? QStringLiteral("✓") : QString())
            + QString(300000, QLatin1Char('y'));
        texts.kept(2, ContentFormat::RichText, note(last));
    }
    // Compares all 300006 characters, so a held text that was moved or overwritten in part would
    // show up.
    EXPECT_EQ(held.toString(), first);
    EXPECT_EQ(texts.text(2, ContentFormat::RichText, note(last)), last);
    EXPECT_EQ(texts.text(3, ContentFormat::RichText, document.findItemById(3)->item.ContentStream),
        QStringLiteral("numbers\r\nbudget budget"));
    // The edits went only to the cache under id 2 and never into the document, so the search must
    // find "the budget plan" there and not the cached "edit 79" text.
    EXPECT_EQ(ids(search(budget())), (std::vector<int32_t> { 2, 3, 6 })); // made again from what is stored
}

TEST(NotePlainText, CompressedAndRtfContentGiveTheEnginesText)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("one\r\ntwo"));
    QByteArray packed;
    CompressNoteContent(document.saveRvf(), packed);
    EXPECT_EQ(NotePlainText(ContentFormat::CompressedRichText, packed), document.plainText());
    EXPECT_EQ(NotePlainText(ContentFormat::Rtf, R"({\rtf1\ansi one\par two})"), QStringLiteral("one\r\ntwo"));
    // Bytes that are not a note, and no bytes at all, both give an empty text instead of an error.
    EXPECT_TRUE(NotePlainText(ContentFormat::RichText, "not a note").isEmpty());
    EXPECT_TRUE(NotePlainText(ContentFormat::RichText, QByteArray()).isEmpty());
}

namespace {

// The text the note editor shows for the content: its document loaded the editor's way.
QString loadedDocumentsText(int32_t contentFormat, const QByteArray &content)
{
    RichDocument document;
    // The loaders capture the local document by reference and fill it in place, so they may be
    // used only within this function. LoadNoteContent is handed both and the format.
    const TNoteLoaders loaders { [&document](const QByteArray &rvf) { return document.loadRvf(rvf); },
        [&document](const QByteArray &rtf) { return document.loadRtf(rtf); } };
    LoadNoteContent(loaders, contentFormat, content);
    return document.plainText();
}

// A table of rows x columns whose cells say where they are; with merged, the first row is one cell.
RichContentItem grid(int rows, int columns, bool merged = false)
{
    std::vector<RichContentCell> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The first cell of a merged row covers the other columns, so those cells are left
            // out: grid(2, 3, true) has one cell spanning 3 columns and three plain ones below it,
            // four in all.
            if (merged && row == 0 && column > 0)
                continue;
            cells.push_back(cellAt(row, column, QStringLiteral("cell %1 %2").arg(row).arg(column)));
            cells.back().columnSpan = merged && row == 0 ? columns : 1;
        }
    }
    return tableItem(rows, columns, std::move(cells));
}

QByteArray rvfOf(RichContentItems items)
{
    RichContent content;
    content.items = std::move(items);
    return RvfWriter::write(content);
}

} // namespace

TEST(NotePlainText, IsTheTextOfTheLoadedNoteDocument)
{
    const QByteArray styledWithTable = rvfOf({ textItem(0, QStringLiteral("first "), true),
        textItem(0, QStringLiteral("run")), objectItem(RichItemKind::Tab), textItem(0, QStringLiteral("after tab")),
        grid(3, 3), textItem(0, QStringLiteral("below"), true), objectItem(RichItemKind::Break) });
    const QByteArray withList = rvfOf({ textItem(0, QStringLiteral("intro"), true),
        objectItem(RichItemKind::ListMarker), textItem(0, QStringLiteral("item")) });
    const QByteArray mergedTable = rvfOf({ grid(2, 3, true), textItem(0, QStringLiteral("end"), true) });
    const struct
    {
        const char *what;
        int32_t format;
        QByteArray content;
        bool hasText;
    } cases[] = {
        { "one paragraph", ContentFormat::RichText, RvfFixture::oneParagraph(), true },
        { "every item kind with merged cells", ContentFormat::RichText, RvfFixture::everyItemKind(), true },
        { "paragraphs, a tab and a table", ContentFormat::RichText, styledWithTable, true },
        { "the same compressed", ContentFormat::CompressedRichText,
            CompressionFixture::compressedContent(styledWithTable), true },
        { "a list", ContentFormat::CompressedRichText, CompressionFixture::compressedContent(withList), true },
        { "merged cells", ContentFormat::RichText, mergedTable, true },
        { "plain content marked compressed", ContentFormat::CompressedRichText, styledWithTable, true },
        { "damaged compressed content", ContentFormat::CompressedRichText,
            CompressionFixture::compressedContent(styledWithTable).left(40), false },
        { "foreign bytes", ContentFormat::RichText, "not a note", false },
        { "styled RTF", ContentFormat::Rtf, RtfFixture::styledText(), true },
        { "RTF in other code pages", ContentFormat::Rtf, RtfFixture::unicodeText(), true },
        { "an RTF table with merged cells", ContentFormat::Rtf, RtfFixture::mergedTable(), true },
        { "an RTF cell merged down", ContentFormat::Rtf, RtfFixture::verticalTable(), true },
        { "RVF marked RTF", ContentFormat::Rtf, styledWithTable, true },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        const QString expected = loadedDocumentsText(each.format, each.content);
        EXPECT_EQ(NotePlainText(each.format, each.content), expected);
        // The expected text is itself computed, so two empty results would agree even if nothing
        // had loaded. This flag states separately which contents must give text; only the cut-off
        // and the foreign bytes give none.
        EXPECT_EQ(!expected.isEmpty(), each.hasText);
    }
}

TEST_F(AdvancedSearchTest, TheQuickWalkStopsAtTheNextNoteHoldingTheText)
{
    const TSearchSnapshot snapshot(document.root());
    // Start and result are positions in the snapshot counted from 0, not item ids. The pattern is
    // dereferenced unchecked, so each text passed here must make a valid one.
    const auto walk = [&](const QString &text, int start, TQuickSearchOptions options = {}) {
        return *TQuickSearchWalk(*TSearchPattern::fromText(text), options, texts).run(snapshot, start);
    };
    EXPECT_EQ(walk(QStringLiteral("BUDGET"), 0), (TQuickWalkStop { 1, true }));
    // The start position itself is examined: Budget stands at 2 and is returned at once.
    EXPECT_EQ(walk(QStringLiteral("budget"), 2), (TQuickWalkStop { 2, true }));
    EXPECT_EQ(walk(QStringLiteral("old"), 0), (TQuickWalkStop { 5, true }));
    TQuickSearchOptions caseSensitive;
    caseSensitive.CaseSensitive = true;
    // A walk that finds nothing ends on the last position, 6, with false; it does not go round to
    // the beginning.
    EXPECT_EQ(walk(QStringLiteral("BUDGET"), 0, caseSensitive), (TQuickWalkStop { 6, false }));
    // The protected note holds the text but is read only with its password.
    EXPECT_EQ(walk(QStringLiteral("budget"), 6), (TQuickWalkStop { 6, false }));
    TQuickSearchOptions unlocked;
    unlocked.RememberedItemPassword = "scrambled";
    EXPECT_EQ(walk(QStringLiteral("budget"), 6, unlocked), (TQuickWalkStop { 6, true }));
    TQuickSearchOptions wholeWords;
    wholeWords.WholeWords = true;
    // "bud" occurs only as the beginning of "budget", so as a whole word it is nowhere.
    EXPECT_EQ(walk(QStringLiteral("bud"), 0, wholeWords), (TQuickWalkStop { 6, false }));
}

TEST_F(AdvancedSearchTest, TheRunnerDeliversOnTheWindowsThreadAndACancelledRunFillsNothing)
{
    TSearchRunner runner(texts);
    std::vector<TSearchOutcome> outcomes;
    int lastDone = 0;
    // Connected without a context object, the lambdas run on the thread that emits the signal, so
    // the plain vector and counter rely on the runner emitting on this one.
    QObject::connect(
        &runner, &TSearchRunner::searchFinished, [&](const TSearchOutcome &outcome) { outcomes.push_back(outcome); });
    QObject::connect(&runner, &TSearchRunner::itemsSearched, [&](int done, int) { lastDone = done; });
    runner.find(TSearchSnapshot(document.root()), budget());
    ASSERT_TRUE(processEventsUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(ids(outcomes[0]), (std::vector<int32_t> { 2, 3, 6 }));
    // Progress counts all seven items of the outline, including the notebooks, the drawing and the
    // protected note that give no rows.
    EXPECT_EQ(lastDone, 7);

    outcomes.clear();
    runner.find(TSearchSnapshot(document.root()), budget());
    runner.cancel();
    runner.wait();
    // Once wait has returned, anything the run posted is already in the queue. Handling the events
    // here gives a stray result its chance to arrive; without it the empty list would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(outcomes.empty());

    // A second "Find" replaces the first: only the second one's rows arrive.
    TSearchRequest plan;
    plan.Text = QStringLiteral("plan");
    runner.find(TSearchSnapshot(document.root()), budget());
    runner.find(TSearchSnapshot(document.root()), plan);
    runner.wait();
    ASSERT_TRUE(processEventsUntil([&] { return !outcomes.empty(); }));
    // One more pass after the first result, so that a late one from the replaced search would be
    // counted below.
    QCoreApplication::processEvents();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(ids(outcomes[0]), (std::vector<int32_t> { 2 }));
}

TEST_F(AdvancedSearchTest, TheSearchReadsTheContentsAsStoredWhenItStarted)
{
    TSearchRunner runner(texts);
    // Optional, so that a search that has not yet reported differs from one that reported no rows.
    std::optional<TSearchOutcome> outcome;
    QObject::connect(&runner, &TSearchRunner::searchFinished, [&](const TSearchOutcome &found) { outcome = found; });
    runner.find(TSearchSnapshot(document.root()), budget());
    // The edit must come before the tree is cleared, since afterwards item 2 can no longer be
    // looked up.
    document.findItemById(2)->item.ContentStream = noteContent(QStringLiteral("edited meanwhile"));
    // Removes every node while the search may still be running, so the snapshot has to own what it
    // reads and the hits must not refer back to the tree.
    document.root().clearChildren();
    ASSERT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(ids(*outcome), (std::vector<int32_t> { 2, 3, 6 }));
}
