// RichListNumbering: the marker texts of a document's list markers, numbered from their list styles.
#pragma once

#include "platform/richtext/listinfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>

class RichDocument;
struct RichListMarker;

// Counts markers one after another in document order, per list style: a marker continues its level's count (or
// restarts it when it says so), and a marker of a level resets the counts of the deeper levels.
class RichListCounter
{
public:
    // The next marker's text by the sheet's list styles; empty for a marker of no list style.
    QString next(const QList<TListInfo> &styles, const RichListMarker &marker);

private:
    struct Counts
    {
        QList<int> counts;
        QList<bool> started;
    };
    std::map<int, Counts> m_lists;
};

namespace RichListNumbering {

// Marker text by the document position of each list marker, counted by RichListCounter in document order.
QHash<int, QString> number(const RichDocument &document);

// The text of one marker given the current counts of levels 0..level.
QString markerText(const TListInfo &list, int level, const QList<int> &counts);

// A number in the style of a level ("3", "c", "C", "iii", "III").
QString formatNumber(RichListType type, int number);

} // namespace RichListNumbering
