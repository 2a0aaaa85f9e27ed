// RichListNumbering: the marker texts of a document's list markers, numbered from their list styles.
#pragma once

#include "platform/richtext/listinfo.h"

#include <QHash>
#include <QList>
#include <QString>

class RichDocument;

namespace RichListNumbering {

// Marker text by the document position of each list marker. Markers are numbered in document order per list
// style: a marker continues its level's count (or restarts it when it says so), and a marker of a level resets
// the counts of the deeper levels.
QHash<int, QString> number(const RichDocument &document);

// The text of one marker given the current counts of levels 0..level.
QString markerText(const TListInfo &list, int level, const QList<int> &counts);

// A number in the style of a level ("3", "c", "C", "iii", "III").
QString formatNumber(RichListType type, int number);

} // namespace RichListNumbering
