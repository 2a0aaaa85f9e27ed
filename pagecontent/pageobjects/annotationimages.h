// AnnotationImages: the editor's two annotation image lists, the icons and the small icons.
#pragma once

class TZarnPngImageList;

// Made once for the process at first use (a QApplication must exist). Each list holds the closed pictures, then
// the open ones AnnotationObject::OpenIconShift places on.
namespace AnnotationImages {
// The icons, for annotations IconHeight pixels high (`ImageListAnnotations`).
constexpr int IconHeight = 16;
// The small icons, for annotations SmallIconHeight pixels high (`ImageListAnnotationsSmall`).
constexpr int SmallIconHeight = 10;
// Pictures per list.
constexpr int PictureCount = 20;

TZarnPngImageList &icons();
TZarnPngImageList &smallIcons();
// Appends the program's annotation pictures, drawn at the list's cell size.
void fill(TZarnPngImageList &list);
} // namespace AnnotationImages
