// RichContentText: paragraphs of items joined as the document joins them when it is loaded.
#include "platform/richtext/richcontenttext.h"

#include "platform/richtext/richwords.h"

#include <algorithm>

namespace {

enum class ParagraphText { Plain, TextOnly };

bool hasItemOf(const RichContent &content, std::initializer_list<RichItemKind> kinds)
{
    return std::any_of(content.items.begin(), content.items.end(), [&kinds](const RichContentItem &item) {
        return std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end();
    });
}

// Characters that the document turns into paragraph breaks when it takes in the text.
bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

bool hasParagraphBreakInText(const RichContent &content)
{
    return std::any_of(content.items.begin(), content.items.end(), [](const RichContentItem &item) {
        return item.kind == RichItemKind::Text && std::any_of(item.text.begin(), item.text.end(), breaksParagraph);
    });
}

// Calls visit for each paragraph of a content without tables: a paragraph starts at each item that starts one
// (and at the first); objects part words in TextOnly, and show as a tab (tabs) or not at all in Plain.
void forEachParagraph(
    const RichContentItems &items, ParagraphText what, const std::function<void(const QString &)> &visit)
{
    QString paragraph;
    bool started = false;
    for (const RichContentItem &item : items) {
        if (item.paraStart || !started) {
            if (started)
                visit(paragraph);
            paragraph.clear();
            started = true;
        }
        if (item.kind == RichItemKind::Text)
            paragraph += item.text;
        else if (item.kind == RichItemKind::Checkpoint)
            continue; // belongs to the next item; no character of the text
        else if (what == ParagraphText::TextOnly)
            paragraph += QLatin1Char(' ');
        else if (item.kind == RichItemKind::Tab)
            paragraph += QLatin1Char('\t');
    }
    if (started)
        visit(paragraph);
}

} // namespace

namespace RichContentText {

std::optional<QString> plainText(const RichContent &content)
{
    if (hasItemOf(content, { RichItemKind::Table, RichItemKind::ListMarker }) || hasParagraphBreakInText(content))
        return std::nullopt;
    static const QString ParagraphBreak = QStringLiteral("\r\n");
    QString text;
    bool first = true;
    forEachParagraph(content.items, ParagraphText::Plain, [&](const QString &paragraph) {
        if (!first)
            text += ParagraphBreak;
        text += paragraph;
        first = false;
    });
    return text;
}

bool enumerateWords(const RichContent &content, const std::function<void(QStringView word)> &found)
{
    if (hasItemOf(content, { RichItemKind::Table }))
        return false;
    forEachParagraph(content.items, ParagraphText::TextOnly, [&found](const QString &paragraph) {
        const QStringView text(paragraph);
        RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) { found(text.mid(start, length)); });
    });
    return true;
}

} // namespace RichContentText
