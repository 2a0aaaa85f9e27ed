// NoteObjects: the page objects the Insert commands put into a note, and how each one goes in.
#pragma once

#include <QSize>
#include <QString>

#include <memory>

class FlashMovieObject;
class PageObject;
class RichView;
class RichViewEdit;

namespace NoteObjects {

// The title a new annotation takes from the item at the caret: "Table Annotation", "Image Annotation", "Bullet
// Annotation", "Object Annotation", the first 30 characters of a text item (trimmed), else "Annotation".
QString AnnotationTitle(const RichView &editor);

std::shared_ptr<PageObject> NewAnnotation(const QString &title);
// A blank drawing on a custom paper of 1 x 1 inch, without rulers, its grid shown or not.
std::shared_ptr<PageObject> NewDrawing(bool showGrid);
// A 200 x 200 silver canvas.
std::shared_ptr<PageObject> NewPainting();
std::shared_ptr<PageObject> NewNestedNote();
// The movie read from the file; null when the file cannot be read.
std::shared_ptr<FlashMovieObject> NewFlashMovie(const QString &fileName);

// Inserts the object at the caret as one undo step (base-line aligned) and keeps the note's scroll position;
// with select, the new object becomes the selection.
void InsertObject(RichViewEdit &editor, std::shared_ptr<PageObject> object, const QString &name, QSize size,
    bool resizable, bool select);

} // namespace NoteObjects
