// The statistics' input from a rich-text document: its text items' text and the counts of its objects.
#include "editor/tools/statisticssource.h"

#include "pagecontent/pageobjects/annotationobject.h"
#include "platform/richtext/richdocument.h"

namespace StatisticsSource {

namespace {

// Turns a rich-text document into the numbers and plain text that the statistics work on. inputOf
// first counts the text styles, then walks the items once; for each item countObject raises at
// most one counter, and inputOf itself appends the text. The result is built up in a single
// TStatisticsInput passed by reference.
bool isAnnotation(const RichItem &item)
{
    return item.object && item.object->control.className == QLatin1String(AnnotationObject::ClassName);
}

void countObject(const RichDocument &document, const RichItemList &list, int index, TStatisticsInput &input)
{
    const RichItem &item = list.item(index);
    switch (item.kind) {
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
    case RichItemKind::Bullet:
        ++input.images;
        break;
    case RichItemKind::Break:
        ++input.horizontalLines;
        break;
    case RichItemKind::Hotspot:
        ++input.otherObjects;
        break;
    case RichItemKind::Control:
        // A control without an object is not an annotation and lands in the other objects.
        ++(isAnnotation(item) ? input.annotations : input.otherObjects);
        break;
    case RichItemKind::Text: {
        const auto &styles = document.style().TextStyles;
        // The range check comes first because a style number outside the style list must not index
        // it; such text counts as no hyperlink.
        if (item.styleNo >= 0 && item.styleNo < styles.size() && styles[item.styleNo].Jump)
            ++input.hyperlinks;
        break;
    }
    default:
        break;
    }
}

} // namespace

TStatisticsInput inputOf(const RichDocument &document)
{
    TStatisticsInput input;
    const auto &styles = document.style().TextStyles;
    input.totalStyles = int(styles.size());
    for (const TFontInfo &style : styles)
        input.unicodeStyles += style.Unicode ? 1 : 0;
    // A foreign document gets only its style counts; its text stays empty and its object counters
    // keep their initial values.
    if (document.isForeign())
        return input;
    bool first = true;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &position) {
        const RichItemList &list = *position.list;
        const RichItem &item = list.item(position.index);
        countObject(document, list, position.index, input);
        // Leaving before the paragraph code means a table adds no line break and does not clear
        // "first", so a document that opens with a table gets no leading CR LF.
        if (item.kind == RichItemKind::Table)
            return true;
        // The break is written before a paragraph rather than after it: paragraphs A and B give
        // "A\r\nB" with nothing at the end. Pictures and other non-text items that start a
        // paragraph add a break too.
        if (item.paraStart && !first)
            input.text += QStringLiteral("\r\n");
        first = false;
        if (item.kind == RichItemKind::Text)
            input.text += list.text(position.index);
        return true;
    });
    return input;
}

} // namespace StatisticsSource
