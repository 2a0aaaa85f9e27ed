// TableFormatListing: every Qt format of a table and its cells as text, for holding two ways of building a table
// to the very same result.
#pragma once

#include "platform/richtext/richtableprops.h"

#include <QBrush>
#include <QDebug>
#include <QStringList>
#include <QTextLength>
#include <QTextTable>

#include <string>

// A line for the table and one per cell (its spans, its format, and per paragraph the block format, the block's
// char format and each run's text and format), then each distinct format once under its number.
// Every Qt format of a table and its cells, each distinct format listed once under its number, so that two ways of
// building a table can be held to the very same result.
class TableFormatListing
{
public:
    // Needs a table that is not null. The table's own format is numbered first and becomes F0; the
    // cells follow row by row, and a new format gets the next number when it is first met. Tables
    // built alike therefore give identical text, while one differing format can also shift the
    // numbers after it.
    explicit TableFormatListing(QTextTable *table)
    {
        lines
            << QStringLiteral("table %1x%2 F%3").arg(table->rows()).arg(table->columns()).arg(number(table->format()));
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // For a position covered by a merged cell, cellAt returns the merged cell, whose
                // row and column are those of its top left corner. A cell at 0,0 that spans two
                // columns is thus listed at 0,0 and passed over at 0,1.
                if (cell.row() == row && cell.column() == column) // not covered by a merged cell
                    listCell(cell);
            }
        }
    }
    // The numbered lines come first and the formats they refer to after them. The result is a
    // std::string so that a test can compare and print it directly.
    std::string text() const { return (lines + formats).join(QLatin1Char('\n')).toStdString(); }

private:
    void listCell(const QTextTableCell &cell)
    {
        QString line = QStringLiteral("%1,%2 span %3x%4 F%5")
                           .arg(cell.row())
                           .arg(cell.column())
                           .arg(cell.rowSpan())
                           .arg(cell.columnSpan())
                           .arg(number(cell.format()));
        // A cell holds paragraphs and nested frames in document order; currentFrame is null when
        // the iterator stands on a paragraph.
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
            // An inner table adds just its size and format. Its cells are not descended into, so
            // comparing them takes a listing of its own.
            if (const auto *inner = qobject_cast<QTextTable *>(it.currentFrame())) {
                line += QStringLiteral(" | table %1x%2 F%3")
                            .arg(inner->rows())
                            .arg(inner->columns())
                            .arg(number(inner->format()));
                continue;
            }
            const QTextBlock block = it.currentBlock();
            // The block's char format is listed apart from the runs because an empty paragraph has
            // no runs, and its font would otherwise not show.
            line += QStringLiteral(" | block F%1 chars F%2")
                        .arg(number(block.blockFormat()))
                        .arg(number(block.charFormat()));
            for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run)
                line += QStringLiteral(" \"%1\" F%2")
                            .arg(run.fragment().text())
                            .arg(number(run.fragment().charFormat()));
        }
        lines << line;
    }
    // Gives equal formats the same number, where equal means the same type and the same properties
    // as text. Whatever valueText leaves out is therefore not told apart here either.
    int number(const QTextFormat &format)
    {
        QStringList properties;
        const QMap<int, QVariant> all = format.properties();
        // QMap iterates in key order, so the order in which the properties were set does not
        // matter. Keys are in hex, as Qt's header writes them: the background brush appears as
        // 820.
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            properties << QStringLiteral("%1=%2").arg(it.key(), 0, 16).arg(valueText(it.value()));
        const QString text = QStringLiteral("type %1: %2").arg(format.type()).arg(properties.join(QLatin1Char(' ')));
        qsizetype found = known.indexOf(text);
        if (found < 0) {
            // The number is the index the text is about to get, so it must be taken before the
            // append. The third distinct format finds two known texts and becomes F2.
            found = known.size();
            known << text;
            formats << QStringLiteral("F%1 = %2").arg(found).arg(text);
        }
        return int(found);
    }
    // Turns a property value into text. The two structs of the program come first because their
    // meta type ids are not constants and cannot be case labels.
    static QString valueText(const QVariant &value)
    {
        if (value.metaType() == QMetaType::fromType<RichTableProps>()) {
            const auto props = value.value<RichTableProps>();
            // The number of rows varies, so the heights are joined into one string, which fills
            // the last placeholder.
            QString rows;
            for (int height : props.rowBestHeights)
                rows += QString::number(height) + QLatin1Char(' ');
            // A struct has no text form of its own here, so a member shows in the comparison only
            // if it is written out in this string.
            return QStringLiteral("{width %1 border %2/%3 padding %4 spacing %5/%6/%7/%8 colours %9/%10/%11 rows %12}")
                .arg(props.bestWidth)
                .arg(props.borderWidth)
                .arg(props.cellBorderWidth)
                .arg(props.cellPadding)
                .arg(props.cellVSpacing)
                .arg(props.cellHSpacing)
                .arg(props.borderVSpacing)
                .arg(props.borderHSpacing)
                .arg(props.color)
                .arg(props.borderColor)
                .arg(props.cellBorderColor)
                .arg(rows.trimmed());
        }
        if (value.metaType() == QMetaType::fromType<RichCellProps>()) {
            const auto props = value.value<RichCellProps>();
            // The picture is represented by its size alone; two pictures of equal size read the
            // same.
            return QStringLiteral("{colour %1 border %2 width %3 height %4 align %5 picture %6}")
                .arg(props.color)
                .arg(props.borderColor)
                .arg(props.bestWidth)
                .arg(props.bestHeight)
                .arg(int(props.vAlign))
                .arg(props.background.picture.size());
        }
        switch (value.metaType().id()) {
        case QMetaType::QBrush: {
            // The colour includes its alpha, followed by the pattern number: a solid opaque red
            // gives "#ffff0000/1".
            const auto brush = value.value<QBrush>();
            return brush.color().name(QColor::HexArgb) + QLatin1Char('/') + QString::number(brush.style());
        }
        case QMetaType::QTextLength: {
            // The raw value is the stored one, independent of any layout width. Half the width as
            // a percentage gives "2:50".
            const auto length = value.value<QTextLength>();
            return QStringLiteral("%1:%2").arg(length.type()).arg(length.rawValue());
        }
        case QMetaType::QVariantList: {
            // Each item goes through valueText again, so a list of column widths shows every
            // QTextLength in full.
            QStringList items;
            for (const QVariant &item : value.toList())
                items << valueText(item);
            return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        case QMetaType::QStringList:
            return QLatin1Char('[') + value.toStringList().join(QLatin1Char(',')) + QLatin1Char(']');
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Double:
            return value.toString();
        default:
            break;
        }
        // Other kinds are printed by QDebug, so a property of a type not handled above still
        // appears in the listing.
        QString text;
        QDebug(&text).nospace() << value;
        return text;
    }

    QStringList lines;
    // The text of each format at the index that is its number. The list of formats grows in step
    // with it and holds the same texts with their "F" labels.
    QStringList known;
    QStringList formats;
};
