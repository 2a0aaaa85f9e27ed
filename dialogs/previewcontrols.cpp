// TPreviewControls: keeps the live widgets of a previewed note from taking changes.
#include "dialogs/previewcontrols.h"

#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "platform/richtext/richview.h"

#include <QChildEvent>

// Makes annotation and nested box widgets read-only as they turn up in a previewed view. It
// filters the viewport's events and also watches each nested box's editor, so boxes inside boxes
// are reached. Create it before the view's widgets are polished, since earlier ones are not seen;
// the view owns it.
TPreviewControls::TPreviewControls(RichView &view)
    : QObject(&view)
{
    watch(view);
}

void TPreviewControls::watch(RichView &view)
{
    view.viewport()->installEventFilter(this);
}

bool TPreviewControls::eventFilter(QObject *, QEvent *event)
{
    // ChildAdded would be too early: the child may still be under construction, and qobject_cast
    // would not recognise its class.
    if (event->type() == QEvent::ChildPolished)
        makeReadOnly(static_cast<QChildEvent *>(event)->child());
    return false;
}

void TPreviewControls::makeReadOnly(QObject *child)
{
    if (auto *annotation = qobject_cast<AnnotationPageWidget *>(child)) {
        annotation->annotation()->setReadOnly(true);
    } else if (auto *box = qobject_cast<NestedBoxPageWidget *>(child)) {
        box->editor()->setReadOnly(true);
        watch(*box->editor());
    }
}
