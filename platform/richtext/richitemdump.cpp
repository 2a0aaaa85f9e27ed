// RichItemDump: the listing of items.
#include "richitemdump.h"

#include "platform/richtext/richdocument.h"

namespace {

// Lists a document as text by walking it forward and appending one formatted line for each item it
// is handed. The line joins the walk's cell path and index with the kind, style, tag and
// checkpoint from the item's list, while itemText picks the field that stands for the item's
// content.
QString cellText(const std::vector<std::pair<int, int>> &path)
{
    if (path.empty())
        return QStringLiteral("-");
    QStringList cells;
    // A path of (0, 2) and (1, 0) gives "0,2/1,0".
    for (const auto &[row, column] : path)
        cells.append(QStringLiteral("%1,%2").arg(row).arg(column));
    return cells.join(QLatin1Char('/'));
}

QString itemText(const RichDocument &document, const RichItemList &list, int index)
{
    const RichItem &item = list.item(index);
    switch (item.kind) {
    case RichItemKind::Text:
        return list.text(index);
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        return item.object->picture.className;
    case RichItemKind::Control:
        return item.object->control.className;
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot:
        return QStringLiteral("%1:%2").arg(item.object->image.listName).arg(item.object->image.imageIndex);
    case RichItemKind::ListMarker:
        return document.listMarkerText(item.position);
    default:
        return QString();
    }
}

} // namespace

QString RichItemDump::dump(const RichDocument &document)
{
    QString out;
    document.walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItemList &list = *where.list;
        const std::optional<RichCheckpoint> checkpoint = list.checkpoint(where.index);
        // The quotes tell a checkpoint with an empty name, written "", from an item without a
        // checkpoint, written as a dash.
        const QString checkpointText
            = checkpoint ? QLatin1Char('"') + checkpoint->name + QLatin1Char('"') : QStringLiteral("-");
        // All eight values go into one arg call, which fills the places in a single pass: with
        // chained calls, a "%1" inside an item's text or tag would be taken for a place.
        out += QStringLiteral("%1 %2 %3 %4 %5 \"%6\" tag=\"%7\" cp=%8\n")
                   .arg(cellText(where.cellPath), QString::number(where.index), richKindName(list.kind(where.index)),
                       QString::number(list.styleNo(where.index)),
                       list.isParaStart(where.index) ? QStringLiteral("P") : QStringLiteral("-"),
                       itemText(document, list, where.index), list.tag(where.index), checkpointText);
        return true;
    });
    return out;
}
