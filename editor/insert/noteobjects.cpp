// The page objects of the Insert commands.
#include "editor/insert/noteobjects.h"

#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/flashmovieobject.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"

#include <QScrollBar>

namespace {

// Builds the objects that go into a note and inserts them at the caret. Each New function returns
// a fully set up object that belongs to no note yet; InsertObject then takes it over and places
// it. The annotation title is worked out separately from the item at the caret, so it has to be
// read before an insertion changes that item.
constexpr int AnnotationTitleLength = 30;
constexpr int ObjectSide = 200;
constexpr TColor PaintingColor = 0xC0C0C0; // clSilver

} // namespace

namespace NoteObjects {

QString AnnotationTitle(const RichView &editor)
{
    const RichItemRef item = editor.currentItem();
    // Without an item at the caret there is no list to ask for a kind, so this test must precede
    // the switch.
    if (!item.isValid())
        return QStringLiteral("Annotation");
    switch (item.list->kind(item.index)) {
    case RichItemKind::Table:
        return QStringLiteral("Table Annotation");
    case RichItemKind::Picture:
    case RichItemKind::HotPicture:
        return QStringLiteral("Image Annotation");
    case RichItemKind::Bullet:
    case RichItemKind::Hotspot:
        return QStringLiteral("Bullet Annotation");
    case RichItemKind::Control:
        return QStringLiteral("Object Annotation");
    case RichItemKind::Text:
        // Trimming comes before the cut, so leading blanks do not use up the 30 characters.
        return item.list->text(item.index).trimmed().left(AnnotationTitleLength);
    default:
        return QStringLiteral("Annotation");
    }
}

std::shared_ptr<PageObject> NewAnnotation(const QString &title)
{
    auto annotation = std::make_shared<AnnotationObject>();
    annotation->TitleCaption = title;
    annotation->ImageIndexOpen = 0;
    return annotation;
}

std::shared_ptr<PageObject> NewDrawing(bool showGrid)
{
    auto drawing = std::make_shared<ZarnDTPObject>();
    TDrawingViewValues view;
    view.showGrid = showGrid;
    view.showRulers = false;
    drawing->setViewValues(view);
    // A reference into the object's own document: the setters below change the drawing that is
    // returned.
    drawing::PaperOptions &paper = drawing->content()->document().paper();
    paper.setKind(drawing::Custom);
    paper.setWidth(1);
    paper.setHeight(1);
    return drawing;
}

std::shared_ptr<PageObject> NewPainting()
{
    auto painting = std::make_shared<PaintPageObject>();
    PaintCanvas &canvas = *painting->canvas();
    canvas.Color = PaintingColor;
    QImage picture(ObjectSide, ObjectSide, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before use. The pixels are white; the
    // silver goes only into the canvas's Color.
    picture.fill(Qt::white);
    canvas.setPicture(picture);
    return painting;
}

std::shared_ptr<PageObject> NewNestedNote()
{
    return std::make_shared<NestedTextObject>();
}

std::shared_ptr<FlashMovieObject> NewFlashMovie(const QString &fileName)
{
    auto movie = std::make_shared<FlashMovieObject>();
    // The half-built movie is dropped on failure, so callers must test for null before inserting.
    if (!movie->LoadMovieFromFile(fileName))
        return nullptr;
    return movie;
}

void InsertObject(RichViewEdit &editor, std::shared_ptr<PageObject> object, const QString &name, QSize size,
    bool resizable, bool select)
{
    // Read before the insertion, because inserting and selecting can both move the view; it is put
    // back last.
    const int scroll = editor.verticalScrollBar()->value();
    editor.insertControl(std::move(object), name, size.width(), size.height(), RichVAlign::Baseline, resizable);
    if (select) {
        // The object takes one position, just before the caret: with the caret at 12 afterwards,
        // the selection starts at 11 and is 1 long.
        const int after = editor.caretPosition();
        editor.setSelection(after - 1, 1);
    }
    editor.verticalScrollBar()->setValue(scroll);
}

} // namespace NoteObjects
