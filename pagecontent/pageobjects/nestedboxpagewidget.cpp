// NestedBoxPageWidget: placing the nested box's editor and reporting its changes.
#include "nestedboxpagewidget.h"

#include "pagecontent/pageobjects/zarnrve.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"

#include <QResizeEvent>

// Fills itself with a live editor of a nested text box and passes the editor's changes on as
// stateChanged. The box is moved into the editor, so the constructor's body must not use object.
// The static innermostAtCaret follows carets from a view into the boxes they stand on.
NestedBoxPageWidget::NestedBoxPageWidget(std::shared_ptr<NestedTextObject> object, QWidget *parent)
    : PageWidget(parent)
    , m_editor(new TZarnRVE(std::move(object), this))
{
    m_editor->setObjectName(QStringLiteral("ZarnRVE"));
    connect(m_editor, &RichView::change, this, &PageWidget::stateChanged);
}

NestedBoxPageWidget::~NestedBoxPageWidget()
{
    // The editor holds the box: it goes first, while its document is whole.
    delete m_editor;
}

void NestedBoxPageWidget::resizeEvent(QResizeEvent *event)
{
    m_editor->setGeometry(rect());
    PageWidget::resizeEvent(event);
}

const RichView &NestedBoxPageWidget::innermostAtCaret(const RichView &view)
{
    const RichItemRef current = view.currentItem();
    if (!current.isValid())
        return view;
    const RichItem &item = current.list->item(current.index);
    if (item.kind != RichItemKind::Control || !item.object)
        return view;
    // The control at the caret may be of another class, and a box may have no live widget of this
    // kind; either way the search ends at the present view.
    const auto *box = dynamic_cast<const NestedTextObject *>(item.object->control.object.get());
    const auto *widget = box ? qobject_cast<const NestedBoxPageWidget *>(view.controlWidget(box)) : nullptr;
    // With the caret on box A, and A's own caret on box B, the result is B's editor.
    return widget ? innermostAtCaret(*widget->editor()) : view;
}
