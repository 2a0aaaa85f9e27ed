// ExportNames: the file names under which items are exported, shared by the content export and the tree's links.
#pragma once

#include <QString>

struct TOutlineItem;

namespace ExportNames {

// The item's name without / | \ < > ? * : the double quote and control characters, so that no name reaches
// outside the export folder.
QString CleanName(const QString &name);
// The extension an item's own content is exported with: noteExtension for a note, the picture format's for an
// image (none when the format is unknown), ".png" for a painting, ".qbd" for a drawing; empty for a notebook.
QString ContentExtension(const TOutlineItem &item, const QString &noteExtension);
// CleanName of the item's name followed by ContentExtension.
QString ItemFileName(const TOutlineItem &item, const QString &noteExtension);

} // namespace ExportNames
