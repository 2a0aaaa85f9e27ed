// RichImageLists: the one program-wide look-up of the pictures that documents name by image list and index.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Bullets and hotspots name their picture by an image list and an index. Every document, shown, laid out on pages,
// printed or written to a file, asks this one look-up, so a copy of a document draws what its original draws.
namespace RichImageLists {

using Lookup = std::function<QImage(const QString &listName, int index)>;

// The program sets the look-up once, when it registers its pictures.
void setLookup(Lookup lookup);
// The picture of the list at the index; a null image (which draws nothing) when no look-up is set or it has none.
QImage picture(const QString &listName, int index);

} // namespace RichImageLists
