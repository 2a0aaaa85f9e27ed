// The advanced search over an outline: kinds, fields, protected items, the chosen item, the notes' text kept per
// content, and the run on a thread of its own with cancelling.
#include "editor/search/advancedsearch.h"
#include "core/compression/notecontentcompression.h"
#include "document/outlinedocument.h"
#include "editor/search/notetextcache.h"
#include "editor/search/quicksearchwalk.h"
#include "editor/search/searchrunner.h"
#include "editor/search/searchsnapshot.h"
#include "platform/richtext/richdocument.h"
#include "support/eventwaiting.h"

#include <gtest/gtest.h>

namespace {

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
    if (!text.isEmpty())
        record.ContentStream = noteContent(text);
    return record;
}

// Projects (1) { Plan (2) "the budget plan", Budget (3) "numbers\r\nbudget budget", Sketch (drawing 4) },
// Archive (5) { Old (6) "old budget", keywords "budget" }, Secret (7) "budget", protected.
class AdvancedSearchTest : public ::testing::Test
{
protected:
    AdvancedSearchTest()
    {
        TOutlineNode *projects = document.root().appendChild(item(1, QStringLiteral("Projects"), ItemKind::Notebook));
        projects->appendChild(item(2, QStringLiteral("Plan"), ItemKind::Note, QStringLiteral("the budget plan")));
        projects->appendChild(
            item(3, QStringLiteral("Budget"), ItemKind::Note, QStringLiteral("numbers\r\nbudget budget")));
        projects->appendChild(item(4, QStringLiteral("Sketch"), ItemKind::Drawing));
        TOutlineNode *archive = document.root().appendChild(item(5, QStringLiteral("Archive"), ItemKind::Notebook));
        TOutlineItem old = item(6, QStringLiteral("Old"), ItemKind::Note, QStringLiteral("old budget"));
        old.Keywords = QStringLiteral("budget");
        archive->appendChild(old);
        TOutlineItem secret = item(7, QStringLiteral("Secret"), ItemKind::Note, QStringLiteral("budget"));
        secret.Password = "scrambled";
        document.root().appendChild(secret);
    }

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

    static std::vector<int32_t> ids(const TSearchOutcome &outcome)
    {
        std::vector<int32_t> found;
        for (const TSearchHit &hit : outcome.hits)
            found.push_back(hit.item.Id);
        return found;
    }

    TOutlineDocument document;
    TNoteTextCache texts;
};

} // namespace

TEST_F(AdvancedSearchTest, FindListsMatchingNotesWithTheirExcerpts)
{
    const TSearchOutcome outcome = search(budget());
    EXPECT_EQ(ids(outcome), (std::vector<int32_t> { 2, 3, 6 }));
    EXPECT_EQ(outcome.excerptCount, 4);
    const TSearchHit &plan = outcome.hits[0];
    EXPECT_EQ(plan.item.Level, SearchResultRow::ItemLevel);
    EXPECT_EQ(plan.item.Count, 1);
    EXPECT_EQ(plan.item.MatchPosition, -1);
    EXPECT_EQ(plan.item.WhereFound, TSearchField::Content);
    EXPECT_EQ(plan.item.SearchText, QStringLiteral("budget"));
    ASSERT_EQ(plan.excerpts.size(), 1u);
    EXPECT_EQ(plan.excerpts[0].Excerpt, QStringLiteral("...budget plan..."));
    EXPECT_EQ(plan.excerpts[0].MatchPosition, 5);
    const TSearchHit &budgetNote = outcome.hits[1];
    ASSERT_EQ(budgetNote.excerpts.size(), 2u);
    // Paragraphs are joined by CR LF in the note's text.
    EXPECT_EQ(budgetNote.excerpts[0].MatchPosition, 10);
    EXPECT_EQ(budgetNote.excerpts[1].Number, 2);
}

TEST_F(AdvancedSearchTest, FieldsKindsAndTheLastMatchingFieldDecideTheRows)
{
    TSearchRequest byKeywords = budget();
    byKeywords.InContent = false;
    byKeywords.InKeywords = true;
    const TSearchOutcome keywordsOnly = search(byKeywords);
    EXPECT_EQ(ids(keywordsOnly), (std::vector<int32_t> { 6 }));
    EXPECT_EQ(keywordsOnly.hits[0].item.Count, 0);
    EXPECT_TRUE(keywordsOnly.hits[0].excerpts.empty());
    EXPECT_EQ(keywordsOnly.hits[0].item.WhereFound, TSearchField::Keywords);
    EXPECT_EQ(keywordsOnly.excerptCount, 0);

    TSearchRequest byName = budget();
    byName.InName = true;
    byName.CaseSensitive = false;
    const TSearchOutcome names = search(byName);
    EXPECT_EQ(ids(names), (std::vector<int32_t> { 2, 3, 6 }));
    EXPECT_EQ(names.hits[1].item.WhereFound, TSearchField::Content);

    TSearchRequest notesOff = byName;
    notesOff.SearchNotes = false;
    EXPECT_TRUE(search(notesOff).hits.empty());

    TSearchRequest drawings;
    drawings.Text = QStringLiteral("sketch");
    drawings.CaseSensitive = false;
    drawings.InName = true;
    EXPECT_EQ(ids(search(drawings)), (std::vector<int32_t> { 4 }));
    drawings.SearchDrawings = false;
    EXPECT_TRUE(search(drawings).hits.empty());
}

TEST_F(AdvancedSearchTest, AProtectedItemIsSearchedOnlyWithTheRememberedPassword)
{
    TSearchRequest request = budget();
    EXPECT_EQ(ids(search(request)), (std::vector<int32_t> { 2, 3, 6 }));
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

TEST_F(AdvancedSearchTest, ANotesTextIsMadeOncePerContentAndAgainWhenItChanges)
{
    search(budget());
    EXPECT_EQ(texts.size(), 3);
    const QByteArray stored = document.findItemById(2)->item.ContentStream;
    EXPECT_EQ(texts.text(2, ContentFormat::RichText, stored), QStringLiteral("the budget plan"));
    document.findItemById(2)->item.ContentStream = noteContent(QStringLiteral("no longer"));
    EXPECT_EQ(ids(search(budget())), (std::vector<int32_t> { 3, 6 }));
}

TEST(NotePlainText, CompressedAndRtfContentGiveTheEnginesText)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("one\r\ntwo"));
    QByteArray packed;
    CompressNoteContent(document.saveRvf(), packed);
    EXPECT_EQ(NotePlainText(ContentFormat::CompressedRichText, packed), document.plainText());
    EXPECT_EQ(NotePlainText(ContentFormat::Rtf, R"({\rtf1\ansi one\par two})"), QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(NotePlainText(ContentFormat::RichText, "not a note").isEmpty());
    EXPECT_TRUE(NotePlainText(ContentFormat::RichText, QByteArray()).isEmpty());
}

TEST_F(AdvancedSearchTest, TheQuickWalkStopsAtTheNextNoteHoldingTheText)
{
    const TSearchSnapshot snapshot(document.root());
    const auto walk = [&](const QString &text, int start, TQuickSearchOptions options = {}) {
        return *TQuickSearchWalk(*TSearchPattern::fromText(text), options, texts).run(snapshot, start);
    };
    EXPECT_EQ(walk(QStringLiteral("BUDGET"), 0), (TQuickWalkStop { 1, true }));
    EXPECT_EQ(walk(QStringLiteral("budget"), 2), (TQuickWalkStop { 2, true }));
    EXPECT_EQ(walk(QStringLiteral("old"), 0), (TQuickWalkStop { 5, true }));
    TQuickSearchOptions caseSensitive;
    caseSensitive.CaseSensitive = true;
    EXPECT_EQ(walk(QStringLiteral("BUDGET"), 0, caseSensitive), (TQuickWalkStop { 6, false }));
    // The protected note holds the text but is read only with its password.
    EXPECT_EQ(walk(QStringLiteral("budget"), 6), (TQuickWalkStop { 6, false }));
    TQuickSearchOptions unlocked;
    unlocked.RememberedItemPassword = "scrambled";
    EXPECT_EQ(walk(QStringLiteral("budget"), 6, unlocked), (TQuickWalkStop { 6, true }));
    TQuickSearchOptions wholeWords;
    wholeWords.WholeWords = true;
    EXPECT_EQ(walk(QStringLiteral("bud"), 0, wholeWords), (TQuickWalkStop { 6, false }));
}

TEST_F(AdvancedSearchTest, TheRunnerDeliversOnTheWindowsThreadAndACancelledRunFillsNothing)
{
    TSearchRunner runner(texts);
    std::vector<TSearchOutcome> outcomes;
    int lastDone = 0;
    QObject::connect(
        &runner, &TSearchRunner::searchFinished, [&](const TSearchOutcome &outcome) { outcomes.push_back(outcome); });
    QObject::connect(&runner, &TSearchRunner::itemsSearched, [&](int done, int) { lastDone = done; });
    runner.find(TSearchSnapshot(document.root()), budget());
    ASSERT_TRUE(processEventsUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(ids(outcomes[0]), (std::vector<int32_t> { 2, 3, 6 }));
    EXPECT_EQ(lastDone, 7);

    outcomes.clear();
    runner.find(TSearchSnapshot(document.root()), budget());
    runner.cancel();
    runner.wait();
    QCoreApplication::processEvents();
    EXPECT_TRUE(outcomes.empty());

    // A second "Find" replaces the first: only the second one's rows arrive.
    TSearchRequest plan;
    plan.Text = QStringLiteral("plan");
    runner.find(TSearchSnapshot(document.root()), budget());
    runner.find(TSearchSnapshot(document.root()), plan);
    runner.wait();
    ASSERT_TRUE(processEventsUntil([&] { return !outcomes.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(ids(outcomes[0]), (std::vector<int32_t> { 2 }));
}

TEST_F(AdvancedSearchTest, TheSearchReadsTheContentsAsStoredWhenItStarted)
{
    TSearchRunner runner(texts);
    std::optional<TSearchOutcome> outcome;
    QObject::connect(&runner, &TSearchRunner::searchFinished, [&](const TSearchOutcome &found) { outcome = found; });
    runner.find(TSearchSnapshot(document.root()), budget());
    document.findItemById(2)->item.ContentStream = noteContent(QStringLiteral("edited meanwhile"));
    document.root().clearChildren();
    ASSERT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(ids(*outcome), (std::vector<int32_t> { 2, 3, 6 }));
}
