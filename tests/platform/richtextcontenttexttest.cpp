// Text and words taken from read content without a document: the same as a document loaded with it gives.
#include "platform/richtext/richcontenttext.h"
#include "platform/richtext/richdocument.h"
#include "richtexttesthelpers.h"

#include <gtest/gtest.h>

namespace {

RichContentItem objectItem(RichItemKind kind, bool paraStart = false)
{
    RichContentItem item;
    item.kind = kind;
    item.paraStart = paraStart;
    item.object = std::make_shared<RichObject>();
    item.object->kind = kind;
    return item;
}

RichContentItem withCheckpoint(RichContentItem item)
{
    item.checkpoint = RichCheckpoint();
    item.checkpoint->name = QStringLiteral("here");
    return item;
}

RichContentItem tableItem()
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>();
    item.table->rows = 1;
    item.table->columns = 2;
    for (int column = 0; column < 2; ++column) {
        RichContentCell cell;
        cell.column = column;
        cell.items = { textItem(0, QStringLiteral("cell words"), true) };
        item.table->cells.push_back(cell);
    }
    return item;
}

QStringList wordsOf(const RichDocument &document)
{
    QStringList words;
    document.enumerateWords([&words](const QString &word) { words << word; });
    return words;
}

} // namespace

TEST(RichContentText, GivesTheLoadedDocumentsTextAndWordsOrLeavesThemToIt)
{
    const QString word = QStringLiteral("word");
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
        { "table cells are laid out by the document",
            { textItem(0, QStringLiteral("before"), true), tableItem(), textItem(0, QStringLiteral("after")) }, false,
            false },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.what);
        RichContent content;
        content.items = each.items;
        RichDocument document;
        document.setContent(content);

        const std::optional<QString> text = RichContentText::plainText(content);
        EXPECT_EQ(text.has_value(), each.givesText);
        if (text)
            EXPECT_EQ(*text, document.plainText());

        QStringList words;
        const bool gaveWords
            = RichContentText::enumerateWords(content, [&words](QStringView found) { words << found.toString(); });
        EXPECT_EQ(gaveWords, each.givesWords);
        EXPECT_EQ(words, each.givesWords ? wordsOf(document) : QStringList());
    }
}
