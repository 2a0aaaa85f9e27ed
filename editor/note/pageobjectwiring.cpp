// Wiring the page objects inside notes: their changes become changes of the note, their widgets join the window.
#include "editor/note/pageobjectwiring.h"

#include "editor/note/annotationmenu.h"
#include "editor/note/popupeditorfocus.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/pagecontentclasses.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/paintpagewidget.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/richpayloadobject.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/richviewedit.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {
// Set on a page widget once it is wired (a widget is polished more than once).
constexpr char WiredProperty[] = "noteObjectWired";
} // namespace

// Objects are wired as the editor reports them through controlAction, so ones loaded before this
// connection are not picked up here. contentChanged is later called without a check and must not
// be empty.
TPageObjectWiring::TPageObjectWiring(RichViewEdit *editor, std::function<void()> contentChanged, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_contentChanged(std::move(contentChanged))
    , m_annotationMenu(new TAnnotationMenu(editor))
    , m_popupFocus(new TPopupEditorFocus(this))
{
    connect(editor, &RichView::controlAction, this, &TPageObjectWiring::rveControlAction);
    watchEditor(*editor);
}

TPageObjectWiring::~TPageObjectWiring() = default;

void TPageObjectWiring::registerEditorPageClasses()
{
    PageObjectFactory &factory = PageObjectFactory::instance();
    // One class stands for the whole set: once it is registered, later calls do nothing.
    // Registering it alone elsewhere beforehand would make this skip the other classes too.
    if (!factory.isRegistered(QString::fromLatin1(PaintPageObject::ClassName))) {
        registerPageContentClasses(factory);
        registerEditorPageContentClasses(factory);
    }
}

// By the object's own type, not its class name: a placeholder keeps the class name of what it stands for.
void TPageObjectWiring::rveControlAction(RichControlAction action, PageObject *object)
{
    if (action != RichControlAction::AfterLoad)
        return;
    if (auto *painting = dynamic_cast<PaintPageObject *>(object))
        wirePainting(*painting);
    else if (auto *richText = dynamic_cast<RichPayloadObject *>(object))
        wireRichText(*richText);
    // Outside the else chain, so an object that matched a branch above is still tested for being
    // an annotation.
    if (auto *annotation = dynamic_cast<AnnotationObject *>(object))
        AnnotationPageWidget::useEditorImages(*annotation);
}

void TPageObjectWiring::wirePainting(PaintPageObject &object)
{
    const std::shared_ptr<PaintCanvas> &canvas = object.canvas();
    canvas->Tool = PaintCanvas::ToolPen;
    // The canvas is shared and may outlive this wiring, so the handler holds a weak pointer and
    // does nothing once the wiring is gone. Assigning replaces the earlier handler, so wiring a
    // painting again does not report changes twice.
    canvas->OnPaintChange = [wiring = QPointer<TPageObjectWiring>(this)] {
        if (wiring)
            wiring->m_contentChanged();
    };
}

void TPageObjectWiring::wireRichText(RichPayloadObject &object)
{
    RichDocument &document = object.document();
    // With this as the context object, Qt drops the connection when either the document or the
    // wiring is destroyed.
    connect(&document, &QTextDocument::contentsChanged, this, [this] { m_contentChanged(); });
    wireControlsIn(document);
}

// Recurses through rveControlAction: for a box that holds a painting, wireRichText on the box
// comes here, finds the painting and leads to wirePainting. A box inside the box goes one level
// deeper the same way.
void TPageObjectWiring::wireControlsIn(const RichDocument &document)
{
    // The objects are collected first and wired after the walk has ended, so nothing done while
    // wiring can disturb the walk.
    std::vector<PageObject *> objects;
    document.walk(RichWalkDirection::Forward, [&objects](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        if (item.kind == RichItemKind::Control && item.object->control.object)
            objects.push_back(item.object->control.object.get());
        return true;
    });
    for (PageObject *object : objects)
        rveControlAction(RichControlAction::AfterLoad, object);
}

// --- live widgets -----------------------------------------------------------------------------------------

void TPageObjectWiring::watchEditor(RichView &editor)
{
    // Two filters are needed: key presses arrive at the editor, while page widgets are children of
    // the viewport and are announced there.
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
    m_popupFocus->watchNoteEditor(editor);
}

bool TPageObjectWiring::eventFilter(QObject *watched, QEvent *event)
{
    // Polishing comes after construction, so qobject_cast sees the child's real class; when a
    // child is merely added, its constructor may still be running.
    if (event->type() == QEvent::ChildPolished) {
        wireWidget(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool altReturn
        = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::AltModifier);
    auto *editor = qobject_cast<RichView *>(watched);
    // The key is consumed only when an annotation was clicked; otherwise Alt+Return goes on to the
    // editor.
    return altReturn && editor && clickAnnotationAtCaret(*editor);
}

void TPageObjectWiring::wireWidget(QObject *child)
{
    // Without the mark, a second polish would repeat the connections and one right click would ask
    // for the menu twice.
    if (!child || child->property(WiredProperty).toBool())
        return;
    if (auto *annotation = qobject_cast<AnnotationPageWidget *>(child)) {
        child->setProperty(WiredProperty, true);
        wireAnnotation(*annotation);
    } else if (auto *box = qobject_cast<NestedBoxPageWidget *>(child)) {
        child->setProperty(WiredProperty, true);
        wireBox(*box);
    }
}

void TPageObjectWiring::wireAnnotation(AnnotationPageWidget &widget)
{
    TZarnRVAnnotate *annotation = widget.annotation();
    // Qt emits customContextMenuRequested only under this policy.
    annotation->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(annotation, &QWidget::customContextMenuRequested, this,
        [this, widget = QPointer<AnnotationPageWidget>(&widget)](const QPoint &at) {
            if (widget)
                m_annotationMenu->popupFor(widget, widget->annotation()->mapToGlobal(at));
        });
    // Jumps from the popup are re-emitted by the note's editor, so listeners need only connect
    // there.
    connect(annotation->popup()->editor(), &RichView::jump, m_editor, &RichView::jump);
    m_popupFocus->watchPopup(*annotation->popup());
}

void TPageObjectWiring::wireBox(NestedBoxPageWidget &widget)
{
    TZarnRVE *box = widget.editor();
    // Goes straight to the note's editor even for a box within a box, not through the outer box.
    connect(box, &RichView::jump, m_editor, &RichView::jump);
    // Objects inserted or pasted into the box later.
    connect(box, &RichView::controlAction, this, &TPageObjectWiring::rveControlAction);
    // The box's own viewport now reports its children to wireWidget, which is how boxes nested
    // deeper get wired in turn.
    watchEditor(*box);
}

bool TPageObjectWiring::clickAnnotationAtCaret(const RichView &editor)
{
    const RichItemRef current = editor.currentItem();
    if (!current.isValid())
        return false;
    const RichItem &item = current.list->item(current.index);
    if (item.kind != RichItemKind::Control || !item.object)
        return false;
    const PageObject *object = item.object->control.object.get();
    // The cast gives null both for a control of another kind and for one without a live widget;
    // either way the key is left to the editor.
    auto *widget = qobject_cast<AnnotationPageWidget *>(editor.controlWidget(object));
    if (!widget)
        return false;
    widget->annotation()->click();
    return true;
}

// --- sizes ------------------------------------------------------------------------------------------------

RichViewEdit *TPageObjectWiring::hostEditorOf(QWidget &pageWidget)
{
    // A page widget sits in the viewport and the viewport in the editor, hence two steps up. A
    // host that is not a RichViewEdit gives null.
    QWidget *viewport = pageWidget.parentWidget();
    return viewport ? qobject_cast<RichViewEdit *>(viewport->parentWidget()) : nullptr;
}

bool TPageObjectWiring::fitToPainting(TZarnPaint &canvas)
{
    auto *widget = qobject_cast<PaintPageWidget *>(canvas.parentWidget());
    RichViewEdit *editor = widget ? hostEditorOf(*widget) : nullptr;
    if (!editor)
        return false;
    // The control holds the picture inside a one-pixel frame.
    const QSize picture = canvas.canvas().picture().size();
    // One pixel on each side adds two to each dimension: a 300 by 200 picture needs a control of
    // 302 by 202.
    return editor->resizeControl(&widget->object(), picture + QSize(2, 2));
}
