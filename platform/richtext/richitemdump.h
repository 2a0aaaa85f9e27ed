// RichItemDump: a line per item of a rich document, for checking documents against expected listings.
#pragma once

#include <QString>

class RichDocument;

namespace RichItemDump {

// One line per item in walk order:
//   <cell> <index> <kind> <style> <P|-> "<text>" tag="<tag>" cp=<-|"name">
// <cell> is "-" at the top level, else the cell coordinates "row,column", nested cells joined by "/"; P marks an
// item that starts a paragraph; <text> is the text of a text item, the class name of a picture or control,
// "list:index" of a bullet or hotspot, the marker text of a list marker, and empty for the others.
QString dump(const RichDocument &document);

} // namespace RichItemDump
