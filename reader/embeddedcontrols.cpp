// TEmbeddedControls: making and placing the live widgets of a note page.
#include "embeddedcontrols.h"

#include "pagecontent/balloon/balloonbuild.h"
#include "pagecontent/pageobjects/annotationimages.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richview.h"
#include "ui/zarnpngimagelist.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <map>

// Lays live widgets over the control items of a rich text page and keeps them at the items'
// places. rebuild discards the old widgets, makes new ones from the page's objects and places
// them. After that, scrolling or a change of the document's size queues a reposition, which looks
// up afresh where each object stands. m_placed ties each widget to the address of its object, and
// that address is the key for every lookup.
TEmbeddedControls::TEmbeddedControls(RichView &page)
    : QObject(&page)
    , m_page(page)
    , m_smallImages(new TZarnPngImageList(QSize(SmallIconSide, SmallIconSide), this))
    , m_largeImages(new TZarnPngImageList(QSize(LargeIconSide, LargeIconSide), this))
{
    AnnotationImages::fill(*m_smallImages);
    AnnotationImages::fill(*m_largeImages);
    // Placing waits for the event loop: these signals also come in the middle of the page's own changes, when
    // its items cannot be looked at.
    connect(m_page.verticalScrollBar(), &QScrollBar::valueChanged, this, &TEmbeddedControls::scheduleReposition);
    connect(m_page.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TEmbeddedControls::scheduleReposition);
    connect(m_page.richDocument().documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &TEmbeddedControls::scheduleReposition);
}

TEmbeddedControls::~TEmbeddedControls()
{
    clear();
}

void TEmbeddedControls::clear()
{
    // Deleting a null pointer does nothing, so an entry whose widget is null needs no test here.
    for (Placed &placed : m_placed)
        delete placed.widget.data();
    m_placed.clear();
}

void TEmbeddedControls::forEachControlItem(
    const std::function<void(const RichItemRef &, const std::shared_ptr<PageObject> &)> &found) const
{
    m_page.richDocument().walk(RichWalkDirection::Forward, [&found](const RichItemPosition &position) {
        const RichObjectPtr item = position.list->object(position.index);
        // Controls that carry no object are passed over, so callers may use the object without a
        // null test.
        if (item && item->kind == RichItemKind::Control && item->control.object)
            found(RichItemRef { position.list, position.index }, item->control.object);
        return true;
    });
}

void TEmbeddedControls::rebuild()
{
    // The old widgets go first; otherwise they would stay on the viewport beside the new ones.
    clear();
    forEachControlItem([this](const RichItemRef &, const std::shared_ptr<PageObject> &object) {
        // An object of a kind makeWidget does not know gets no entry, and widgetOf then answers
        // null for it.
        if (QWidget *widget = makeWidget(object))
            m_placed.push_back({ object.get(), widget });
    });
    // Called directly, not queued, so the widgets have their places when rebuild returns. The
    // page's items must therefore be readable when rebuild is called.
    reposition();
}

// Tries the known object kinds in turn. The caller has to record the result in m_placed, since
// clear deletes only what is listed there.
QWidget *TEmbeddedControls::makeWidget(const std::shared_ptr<PageObject> &object)
{
    QWidget *viewport = m_page.viewport();
    if (auto annotation = std::dynamic_pointer_cast<AnnotationObject>(object)) {
        annotation->setImageLists(m_smallImages, m_largeImages);
        auto *widget = new TZarnRVAnnotate(annotation, BalloonBuild::reader(), viewport);
        widget->setReadOnly(true);
        // An annotation's text sits in the editor of its popup, so the links are followed there
        // and not on the widget itself.
        followLinks(*widget->popup()->editor());
        return widget;
    }
    if (auto box = std::dynamic_pointer_cast<NestedTextObject>(object)) {
        auto *widget = new TZarnRVE(box, viewport);
        widget->setReadOnly(true);
        followLinks(*widget);
        return widget;
    }
    if (auto painting = std::dynamic_pointer_cast<PaintPageObject>(object))
        return new TZarnPaint(painting->canvas(), viewport);
    return nullptr;
}

// As on the page itself, a plain click follows a link of the read-only text.
void TEmbeddedControls::followLinks(RichViewEdit &text)
{
    text.setLinkClick(RichViewEdit::LinkClick::Click);
    connect(&text, &RichView::jump, this, &TEmbeddedControls::jump);
}

QWidget *TEmbeddedControls::widgetOf(const PageObject *object) const
{
    for (const Placed &placed : m_placed) {
        if (placed.object == object)
            return placed.widget;
    }
    return nullptr;
}

void TEmbeddedControls::scheduleReposition()
{
    // One queued call serves a whole run of signals: if both scroll bars and the document size
    // change before the event loop runs, the first queues the call and the other two return here.
    if (m_repositionPending || m_placed.empty())
        return;
    m_repositionPending = true;
    QMetaObject::invokeMethod(this, &TEmbeddedControls::reposition, Qt::QueuedConnection);
}

void TEmbeddedControls::reposition()
{
    // Cleared ahead of the early return; if it stayed set, scheduleReposition would never queue
    // another call.
    m_repositionPending = false;
    if (m_placed.empty())
        return;
    // Collected in one walk, so placing many widgets does not mean walking the document once for
    // each.
    std::map<const PageObject *, RichItemRef> places;
    forEachControlItem(
        [&places](const RichItemRef &item, const std::shared_ptr<PageObject> &object) { places[object.get()] = item; });
    // Item rectangles are in document coordinates and widgets in viewport ones: an item at y 500
    // on a page scrolled by 480 puts its widget at y 20.
    const QPoint scroll(m_page.horizontalScrollBar()->value(), m_page.verticalScrollBar()->value());
    for (const Placed &placed : m_placed) {
        if (!placed.widget)
            continue;
        const auto place = places.find(placed.object);
        // A widget whose object left the page stays hidden until the widgets are made again.
        const QRect rect
            = place == places.end() ? QRect() : m_page.itemRect(place->second).toAlignedRect().translated(-scroll);
        placed.widget->setGeometry(rect);
        // The empty rectangle of a missing object hides its widget, and a later pass that finds
        // the object shows it again.
        placed.widget->setVisible(!rect.isEmpty());
    }
}
