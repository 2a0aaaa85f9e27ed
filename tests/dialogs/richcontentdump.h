// A line per item of rich content, for checking imports against hand-written listings.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QStringList>
#include <ostream>

// <indent><P|-> <kind> s<style> p<para> ["text"] [tag="..."] [cp="..."]; pictures show their class, display size,
// file name and alternative text, markers their list, level and number, tables their size and then their cells
// ("cell row,column rowSpan x columnSpan") with the cells' items indented below.
inline void dumpItems(const RichContentItems &items, const QString &indent, QStringList &out)
{
    for (const RichContentItem &item : items) {
        QString line = indent + (item.paraStart ? QStringLiteral("P ") : QStringLiteral("- "));
        switch (item.kind) {
        case RichItemKind::Text:
            line += QStringLiteral("text s%1 p%2 \"%3\"").arg(item.styleNo).arg(item.paraNo).arg(item.text);
            break;
        case RichItemKind::Picture:
        case RichItemKind::HotPicture: {
            const RichPicture &picture = item.object->picture;
            line += QStringLiteral("%1 p%2 %3 %4x%5 \"%6\" alt=\"%7\"")
                        .arg(richKindName(item.kind))
                        .arg(item.paraNo)
                        .arg(picture.className)
                        .arg(picture.width)
                        .arg(picture.height)
                        .arg(picture.fileName, picture.altText);
            break;
        }
        case RichItemKind::ListMarker: {
            const RichListMarker &marker = item.object->marker;
            line += QStringLiteral("marker p%1 list%2 level%3 #%4")
                        .arg(item.paraNo)
                        .arg(marker.listNo)
                        .arg(marker.level)
                        .arg(marker.startFrom);
            break;
        }
        case RichItemKind::Table:
            line += QStringLiteral("table p%1 %2x%3").arg(item.paraNo).arg(item.table->rows).arg(item.table->columns);
            break;
        default:
            line += QStringLiteral("%1 p%2").arg(richKindName(item.kind)).arg(item.paraNo);
            break;
        }
        if (!item.tag.isEmpty())
            line += QStringLiteral(" tag=\"%1\"").arg(item.tag);
        if (item.checkpoint)
            line += QStringLiteral(" cp=\"%1\"").arg(item.checkpoint->name);
        out.append(line);
        if (item.kind != RichItemKind::Table)
            continue;
        for (const RichContentCell &cell : item.table->cells) {
            out.append(indent
                + QStringLiteral("  cell %1,%2 %3x%4")
                      .arg(cell.row)
                      .arg(cell.column)
                      .arg(cell.rowSpan)
                      .arg(cell.columnSpan));
            dumpItems(cell.items, indent + QStringLiteral("    "), out);
        }
    }
}

inline QStringList dumpItems(const RichContentItems &items)
{
    QStringList out;
    dumpItems(items, QString(), out);
    return out;
}

// A text style as "<font> <size>[ B][ I][ U][ S][ jump][ shift<n>] #<colour in hex>".
inline QString styleText(const RVStyle &sheet, int styleNo)
{
    const TFontInfo &style = sheet.TextStyles.at(styleNo);
    QString text = QStringLiteral("%1 %2").arg(style.FontName).arg(style.Size);
    if (style.bold())
        text += QStringLiteral(" B");
    if (style.italic())
        text += QStringLiteral(" I");
    if (style.underline())
        text += QStringLiteral(" U");
    if (style.strikeOut())
        text += QStringLiteral(" S");
    if (style.Jump)
        text += QStringLiteral(" jump");
    if (style.VShift != 0)
        text += QStringLiteral(" shift%1").arg(style.VShift);
    return text + QStringLiteral(" #%1").arg(quint32(style.Color), 0, 16);
}

inline QStringList styleTexts(const RVStyle &sheet)
{
    QStringList texts;
    for (int index = 0; index < sheet.TextStyles.size(); ++index)
        texts.append(styleText(sheet, index));
    return texts;
}

// Lets failing comparisons show the texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
