// Helpers of the rich-text benchmarks: words, sentences, a sheet of many text styles and text items.
#pragma once

#include "platform/graphics/color.h"
#include "platform/richtext/richcontent.h"

#include <QRandomGenerator>
#include <QStringList>
#include <iterator>

namespace RichBenchNote {

inline const char *const Words[] = { "note", "quill", "outline", "board", "drawing", "anchor", "picture", "table",
    "style", "paragraph", "reader", "the", "of", "and", "a", "notebook", "template", "phrase" };

inline QString sentence(QRandomGenerator &random, int words)
{
    QStringList parts;
    for (int index = 0; index < words; ++index)
        parts.append(QString::fromLatin1(Words[random.bounded(int(std::size(Words)))]));
    return parts.join(QLatin1Char(' ')) + QStringLiteral(". ");
}

// Style 0 "Normal" and styleCount - 1 more in two fonts, ten sizes and many colours.
inline RVStyle manyStyles(int styleCount)
{
    RVStyle sheet;
    for (int index = 1; index < styleCount; ++index) {
        TFontInfo style;
        style.StyleName = QStringLiteral("Style %1").arg(index);
        style.FontName = index % 2 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
        style.Size = 8 + index % 10;
        style.Color = rgbColor(index * 5, 255 - index * 5, index * 3);
        style.Style = index % 4;
        sheet.TextStyles.append(style);
    }
    return sheet;
}

inline RichContentItem textItem(int styleNo, const QString &text, bool paraStart)
{
    RichContentItem item;
    item.styleNo = styleNo;
    item.paraStart = paraStart;
    item.text = text;
    return item;
}

// A table of sentences of the given number of words, one paragraph in each cell, in text style 0.
inline RichContentItem tableItem(QRandomGenerator &random, int side, int words)
{
    auto table = std::make_shared<RichContentTable>();
    table->rows = side;
    table->columns = side;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            RichContentCell cell;
            cell.row = row;
            cell.column = column;
            cell.items.push_back(textItem(0, sentence(random, words), true));
            table->cells.push_back(cell);
        }
    }
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = table;
    return item;
}

} // namespace RichBenchNote
