// PageStyleZoom: scaling a note page's text styles.
#include "pagestylezoom.h"

#include "platform/richtext/rvstyle.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace PageStyleZoom {

// Scales a page's font sizes and fixed table widths by a percentage. Font sizes are cut to whole
// points, so 11 at 75 % is 8.25 and becomes 8. Both apply functions overwrite the values they
// read, so they need freshly loaded ones: a second call would zoom what is already zoomed.
int zoomedSize(int size, int zoom)
{
    return int(std::trunc(std::max(double(size) * zoom / 100.0, double(MinimumSize))));
}

void apply(RVStyle &style, int zoom)
{
    for (TFontInfo &textStyle : style.TextStyles)
        textStyle.Size = zoomedSize(textStyle.Size, zoom);
}

namespace {

QTextLength zoomedLength(const QTextLength &length, int zoom)
{
    if (length.type() != QTextLength::FixedLength)
        return length;
    return QTextLength(QTextLength::FixedLength, length.rawValue() * zoom / 100.0);
}

void zoomTables(QTextFrame &frame, int zoom)
{
    for (QTextFrame *child : frame.childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            QTextTableFormat format = table->format();
            QList<QTextLength> columns = format.columnWidthConstraints();
            for (QTextLength &column : columns)
                column = zoomedLength(column, zoom);
            // The list and the format are copies, so the table changes only once setFormat is
            // called.
            format.setColumnWidthConstraints(columns);
            format.setWidth(zoomedLength(format.width(), zoom));
            table->setFormat(format);
        }
        // Goes into every child frame, table or not, to reach tables nested in cells.
        zoomTables(*child, zoom);
    }
}

} // namespace

void applyToTables(QTextDocument &document, int zoom)
{
    if (zoom != 100)
        zoomTables(*document.rootFrame(), zoom);
}

} // namespace PageStyleZoom
