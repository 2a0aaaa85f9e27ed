// NoteBullets: the quick-bullet pictures ("ImageListNoteBullets") that notes of both programs refer to by index.
#pragma once

#include <QImage>
#include <QString>

namespace NoteBullets {

// Seven shapes in seven colours: one palette row per shape.
inline constexpr int Count = 49;
inline constexpr int PaletteColumns = 7;
inline constexpr int PictureSize = 16;

// The name the bullet items of notes give their image list.
QString listName();

// The bullet picture at index; an empty picture outside 0 .. Count - 1.
QImage picture(int index);

// The picture a note's bullet or hotspot refers to. Whatever list it names, the bullets are given: notes written
// elsewhere name their lists otherwise. Made for the rich-text document's image-list look-up.
QImage notePicture(const QString &imageList, int index);

} // namespace NoteBullets
