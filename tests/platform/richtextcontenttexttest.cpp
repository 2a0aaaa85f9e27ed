// Text and words taken from read content without a document: the same as a document loaded with it gives.
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"
#include "richtexttesthelpers.h"

#include <gtest/gtest.h>

namespace {

// Takes the item by value and returns the changed copy, so it can wrap another helper's result
// inside an initializer list.
RichContentItem withCheckpoint(RichContentItem item)
{
    // The checkpoint is optional and must be filled before its name can be set through the arrow.
    item.checkpoint = RichCheckpoint();
    item.checkpoint->name = QStringLiteral("here");
    return item;
}

// One row of two cells.
RichContentItem twoCellTable()
{
    return tableItem(1, 2, { cellAt(0, 0, QStringLiteral("cell words")), cellAt(0, 1, QStringLiteral("cell words")) });
}

// The first row is one cell across both columns, so three cells fill four places. This is the
// smallest table that has a merged cell.
RichContentItem mergedTableItem()
{
    RichContentCell wide = cellAt(0, 0, QStringLiteral("wide"));
    wide.columnSpan = 2;
    return tableItem(2, 2, { wide, cellAt(1, 0, QStringLiteral("a")), cellAt(1, 1, QStringLiteral("b")) });
}

// Collects the words as the loaded document gives them, which is the expected result for the words
// taken from the content.
QStringList wordsOf(const RichDocument &document)
{
    QStringList words;
    document.enumerateWords([&words](const QString &word) { words << word; });
    return words;
}

} // namespace

// Each case goes two ways: through a loaded document and straight from the content. The direct way
// may decline, but when it answers it must give the same as the document, so the expected text is
// not written out here.
TEST(RichContentText, GivesTheLoadedDocumentsTextAndWordsOrLeavesThemToIt)
{
    const QString word = QStringLiteral("word");
    // The two flags are separate. A list marker's number or a line break inside a text stops the
    // plain text but not the words; a merged or missing cell stops both. In the case with runs,
    // "al" and "pha be" stand in one paragraph and give the words "alpha" and "be", so a word may
    // span items.
    const struct
    {
        const char *what;
        RichContentItems items;
        bool givesText, givesWords;
    } cases[] = {
        { "nothing", {}, true, true },
        { "paragraphs", { textItem(0, QStringLiteral("one two"), true), textItem(0, QStringLiteral("three"), true) },
            true, true },
        { "runs of a paragraph, the first starting none",
            { textItem(0, QStringLiteral("al"), false), textItem(1, QStringLiteral("pha be"), false),
                textItem(0, QStringLiteral("x-y"), true) },
            true, true },
        { "empty paragraphs",
            { textItem(0, QString(), true), textItem(0, QString(), true), textItem(0, QStringLiteral("last"), true) },
            true, true },
        { "an object parts words it stands in",
            { textItem(0, QStringLiteral("co"), true), objectItem(RichItemKind::Break),
                textItem(0, QStringLiteral("operate well-"), false), objectItem(RichItemKind::Picture),
                textItem(0, QStringLiteral("known"), false) },
            true, true },
        { "a tab", { textItem(0, QStringLiteral("a"), true), objectItem(RichItemKind::Tab), textItem(0, word) }, true,
            true },
        { "a checkpoint joins nothing",
            { textItem(0, QStringLiteral("abc"), true), withCheckpoint(textItem(0, QStringLiteral("def"))) }, true,
            true },
        { "a list marker is numbered by the document",
            { objectItem(RichItemKind::ListMarker, true), textItem(0, QStringLiteral("item one")) }, false, true },
        { "line breaks inside a text become paragraphs", { textItem(0, QStringLiteral("a\r\nb\nc\rd-\u2029e"), true) },
            false, true },
        { "a table's cells between paragraphs, the one after it starting none",
            { textItem(0, QStringLiteral("before"), true), twoCellTable(), textItem(0, QStringLiteral("after")) }, true,
            true },
        { "a table first and last", { twoCellTable() }, true, true },
        { "two tables in a row", { twoCellTable(), twoCellTable(), textItem(0, word, true) }, true, true },
        { "cells given out of order, one empty, one of two paragraphs",
            { tableItem(2, 2,
                { cellAt(1, 1, QStringLiteral("four")), cellAt(0, 1, QStringLiteral("two")),
                    cellAt(0, 0, RichContentItems()),
                    cellAt(1, 0, { textItem(0, QStringLiteral("three"), true), textItem(0, word, true) }) }) },
            true, true },
        { "a table in a cell, with text after it",
            { tableItem(1, 2,
                  { cellAt(0, 0, { twoCellTable(), textItem(0, QStringLiteral("below"), false) }),
                      cellAt(0, 1, QStringLiteral("beside")) }),
                textItem(0, word, true) },
            true, true },
        { "objects and a checkpoint in a cell",
            { tableItem(1, 1,
                { cellAt(0, 0,
                    { textItem(0, QStringLiteral("a"), true), objectItem(RichItemKind::Tab),
                        withCheckpoint(textItem(0, QStringLiteral("b"))), objectItem(RichItemKind::Picture),
                        textItem(0, QStringLiteral("c")) }) }) },
            true, true },
        { "a list marker in a cell is numbered by the document",
            { tableItem(1, 1, { cellAt(0, 0, { objectItem(RichItemKind::ListMarker, true), textItem(0, word) }) }) },
            false, true },
        { "a line break in a cell's text", { tableItem(1, 1, { cellAt(0, 0, QStringLiteral("a\nb")) }) }, false, true },
        { "merged cells are laid out by the document", { textItem(0, word, true), mergedTableItem() }, false, false },
        { "a missing cell is made by the document", { tableItem(1, 2, { cellAt(0, 1, QStringLiteral("right")) }) },
            false, false },
        { "a merged table inside a table", { tableItem(1, 1, { cellAt(0, 0, { mergedTableItem() }) }) }, false, false },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        RichContent content;
        content.items = each.items;
        RichDocument document;
        // The same content is loaded here, which makes the document the measure for both results
        // below.
        document.setContent(content);

        // An empty optional means that the text is left to the document. That differs from an
        // empty text, which the case without items must give.
        const std::optional<QString> text = RichContentText::plainText(content);
        EXPECT_EQ(text.has_value(), each.givesText);
        if (text)
            EXPECT_EQ(*text, document.plainText());

        QStringList words;
        // The return value says whether the words were given; the words themselves go to the
        // callback.
        const bool gaveWords
            = RichContentText::enumerateWords(content, [&words](QStringView found) { words << found.toString(); });
        EXPECT_EQ(gaveWords, each.givesWords);
        // When the words are declined, the callback must not have heard a single one. A caller can
        // then turn to the document without getting some words twice.
        EXPECT_EQ(words, each.givesWords ? wordsOf(document) : QStringList());
    }
}
