// Joined items given to the HTML writer without a document: the same page as the joined document gives.
#include "dialogs/joinedcontent.h"
#include "dialogs/itemjoin.h"
#include "document/outlinedocument.h"
#include "outlinetestitems.h"
#include "platform/richtext/htmlwriter.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/rvfwriter.h"
#include "platform/richtexttesthelpers.h"
#include "support/compressionfixtures.h"
#include "support/rtffixtures.h"
#include "support/rvffixtures.h"

#include <gtest/gtest.h>

namespace {

RichContentItem marker(int level)
{
    // Only the level is set, counted from 0; the marker's other fields keep what objectItem gives
    // them.
    RichContentItem item = objectItem(RichItemKind::ListMarker, true);
    item.object->marker.level = level;
    return item;
}

// A note of a list going on from the notes before, a centred first paragraph and a table with a list in a cell;
// its bold style has the number given.
QByteArray listNote(int boldStyle)
{
    RichContent content;
    // The new styles are copies of style 0, so a fresh RichContent must already have one text
    // style and one paragraph style.
    TFontInfo bold = content.sheet.TextStyles[0];
    bold.Style = RichFontStyle::Bold;
    TParaInfo centred = content.sheet.ParaStyles[0];
    centred.Alignment = RichAlignment::Center;
    TListLevel level;
    level.ListType = RichListType::Decimal;
    level.FormatString = QStringLiteral("%0:s)");
    TListInfo list;
    list.Levels << level;
    TFontInfo italic = bold;
    italic.Style = RichFontStyle::Italic;
    // Fills the numbers below boldStyle with italic so that bold lands exactly on boldStyle.
    // Starting from one style, boldStyle 1 adds no filler, while boldStyle 2 puts italic at 1 and
    // bold at 2. Style 1 then means bold in one note and italic in another, so notes can't share
    // style numbers unchanged when joined. The sheet must not already hold more than boldStyle
    // styles.
    while (content.sheet.TextStyles.size() < boldStyle)
        content.sheet.TextStyles << italic;
    content.sheet.TextStyles << bold;
    content.sheet.ParaStyles << centred;
    content.sheet.ListStyles << list;
    // The second cell of the table's single row; its list marker puts a list item inside the table
    // as well as around it.
    RichContentCell cell = cellAt(0, 1, { marker(0), textItem(boldStyle, QStringLiteral("in a cell")) });
    content.items
        = { textItem(boldStyle, QStringLiteral("centred?"), true, 1), marker(0), textItem(0, QStringLiteral("item")),
              textItem(0, QStringLiteral(" and more")), tableItem(1, 2, { cellAt(0, 0, QStringLiteral("left")), cell }),
              marker(0), textItem(boldStyle, QStringLiteral("last"), false) };
    // The last two of the seven items are a marker and its text. The marker has to start the
    // paragraph and "last" has to continue it, or the text would stand on a line of its own below
    // its number.
    content.items.back().paraStart = false;
    content.items[content.items.size() - 2].paraStart = true;
    return RvfWriter::write(content);
}

// Every kind of item and every stored form of note, some only a document can place, some not readable.
TOutlineDocument everyKindOfItem()
{
    TOutlineDocument document;
    TOutlineNode *book = document.root().appendChild(testItem(ItemKind::Notebook, "Book", QByteArray()));
    book->appendChild(testItem(ItemKind::Note, "Lists", listNote(1)));
    // A title of blanks only, for the cases that write titles.
    book->appendChild(testItem(ItemKind::Note, "  ", RvfFixture::everyItemKind()));
    book->appendChild(testItem(ItemKind::Drawing, "Drawing", "not read"));
    // The same list note, but with bold as style 2 and stored compressed, so its style numbers
    // clash with those of "Lists".
    book->appendChild(testItem(ItemKind::Note, "Packed", CompressionFixture::compressedContent(listNote(2)),
        ContentFormat::CompressedRichText));
    // The closing brace is missing, so this note can't be read, and both ways of making the page
    // have to treat it alike.
    book->appendChild(testItem(ItemKind::Note, "Damaged", "{\\rtf1 Hello", ContentFormat::Rtf));
    book->appendChild(testItem(ItemKind::Note, "Styled RTF", RtfFixture::styledText(), ContentFormat::Rtf));
    book->appendChild(testItem(ItemKind::Note, "Merged RTF", RtfFixture::mergedTable(), ContentFormat::Rtf));
    book->appendChild(testItem(ItemKind::Image, "Dot", RvfFixture::tinyPng(), 0, 102));
    book->appendChild(testItem(ItemKind::Painting, "Painted", RvfFixture::tinyPng()));
    // This item and the next stand outside Book, so that the scope of one level has something to
    // leave out.
    document.root().appendChild(testItem(ItemKind::Note, "Other sheet", RvfFixture::otherSheetFragment()));
    // The same bytes as "Lists", coming after notes with other styles and lists.
    document.root().appendChild(testItem(ItemKind::Note, "Lists again", listNote(1)));
    return document;
}

HtmlWriteOptions pageOptions(bool styleSheet)
{
    HtmlWriteOptions options;
    options.styleSheet = styleSheet;
    // Hands back the location it is given and stores nothing, so pictures leave no files behind
    // and both pages refer to them in the same way.
    options.savePicture = [](const HtmlPicture &picture) -> std::optional<QString> { return picture.location; };
    return options;
}

QByteArray documentPage(const TOutlineDocument &outline, const TJoinRequest &request, bool styleSheet)
{
    RichDocument joined;
    // The join has to fill the document before the writer reads it.
    TItemJoin(outline, joined).join(request);
    return HtmlWriter::write(joined, pageOptions(styleSheet)).html;
}

} // namespace

TEST(JoinedContent, GivesTheJoinedDocumentsPageForEverySeparatorTitleAndScope)
{
    const TOutlineDocument outline = everyKindOfItem();
    // Child 3 of Book, the note "Packed". It serves as the focused item in every case, but its
    // place matters only for scope 2, which takes the items of Book. The pointer belongs to
    // outline, which therefore has to outlive the loop.
    const TOutlineNode *inBook = outline.root().children().front()->children()[3].get();
    const struct
    {
        const char *what;
        int scope;
        int separator;
        bool titles;
        // Defaults to false so that only the last row has to name it. There scope 0 finds no item,
        // and the two pages must agree for an empty join too.
        bool noneSelected = false;
    } cases[] = {
        { "all items, nothing between them", 1, 0, false },
        { "one blank line and titles", 1, 1, true },
        { "two blank lines", 1, 2, false },
        { "thin divider lines and titles", 1, 3, true },
        { "medium divider lines", 1, 4, false },
        { "thick divider lines and titles", 1, 5, true },
        { "the notebook's items only", 2, 3, true },
        { "nothing selected", 0, 3, true, true },
    };
    for (const auto &test : cases) {
        TJoinRequest request;
        request.scope = test.scope;
        request.separator = test.separator;
        request.showTitles = test.titles;
        request.focused = inBook;
        request.isSelected = [&test](const TOutlineNode &) { return !test.noneSelected; };
        // Each case runs with and without a style sheet, 16 comparisons in all. Both sides get the
        // same outline and request, and the pages are compared with each other rather than with a
        // stored one, so a change to the writer that affects both equally doesn't show here.
        for (const bool styleSheet : { false, true })
            EXPECT_TRUE(sameBytes(HtmlWriter::write(TJoinedContent(outline, request), pageOptions(styleSheet)).html,
                documentPage(outline, request, styleSheet)))
                << test.what << (styleSheet ? ", with a style sheet" : "");
    }
}
