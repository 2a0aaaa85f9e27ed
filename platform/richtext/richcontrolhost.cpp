// RichControlHost: making, placing, hiding and dropping the live widgets of embedded controls.
#include "richcontrolhost.h"

#include "platform/richtext/pageobject.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/pagewidget.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <set>

// Keeps at most one live widget for each control object, in a map of guarded pointers. Requests to
// schedule() run together into one later place(), which walks the view's control items, makes
// widgets for those on view, moves or hides the rest, and then drops the entries whose object the
// walk did not meet. Focus travels the other way: when it enters one of the widgets, the caret
// moves to that widget's object.
RichControlHost::RichControlHost(RichView *view)
    : QObject(view)
    , m_view(view)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusObjectOf(now); });
}

void RichControlHost::schedule()
{
    // The flag stays set until place() runs, so ten calls within one event still queue a single
    // pass.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &RichControlHost::place);
}

PageWidget *RichControlHost::widgetOf(const PageObject *object) const
{
    // The cast only serves the lookup, as the map's keys are non-const; the object is not changed.
    const auto found = m_widgets.find(const_cast<PageObject *>(object));
    return found == m_widgets.end() ? nullptr : found->second.data();
}

PageWidget *RichControlHost::widgetFor(const std::shared_ptr<PageObject> &object)
{
    // A widget destroyed elsewhere leaves a null guarded pointer, which reads as no widget here,
    // so a new one takes over the same map entry.
    if (PageWidget *existing = widgetOf(object.get()))
        return existing;
    PageWidget *widget = PageObjectFactory::instance().createWidget(object, m_view->viewport());
    if (!widget)
        return nullptr;
    connect(widget, &PageWidget::stateChanged, this, [this, raw = object.get()] { emit stateChanged(raw); });
    m_widgets[object.get()] = widget;
    return widget;
}

namespace {

// Qt keeps every format a document ever used: a document whose formats name no control has none, which spares
// a walk over a long note after each edit.
bool mayHoldControls(const QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(), [](const QTextFormat &format) {
        const RichObjectPtr object = richObjectOf(format);
        return object && object->kind == RichItemKind::Control;
    });
}

} // namespace

void RichControlHost::place()
{
    // Cleared before the work, so that a request made during this pass queues another one.
    m_scheduled = false;
    // Widgets still in the map need the removal loop below even when no control is left, so both
    // conditions must hold to skip the pass.
    if (m_widgets.empty() && !mayHoldControls(m_view->richDocument()))
        return;
    const QRect viewport = m_view->viewport()->rect();
    const QPoint scroll(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
    std::set<PageObject *> present;
    m_view->forEachControlItem([&](const RichItemRef &item, PageObject *object) {
        present.insert(object);
        const QRectF area = m_view->itemRect(item);
        // Item rectangles count from the top of the document and widgets from the viewport: an
        // item at y 500 with the view scrolled by 480 goes to y 20.
        const QRect rect = QRect(area.topLeft().toPoint(), area.size().toSize()).translated(-scroll);
        const bool visible = !rect.isEmpty() && rect.intersects(viewport) && m_view->isVisible();
        // Only an object on view gets a new widget; one out of sight is merely looked up, so that
        // an existing widget can be hidden.
        PageWidget *widget = visible ? widgetFor(item.list->item(item.index).object->control.object) : widgetOf(object);
        if (!widget)
            return;
        widget->setGeometry(rect);
        widget->setVisible(visible);
    });
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second)
            it->second->deleteLater();
        // The key is read before erase() destroys the entry, and the signal goes out once the map
        // no longer holds the object.
        PageObject *object = it->first;
        it = m_widgets.erase(it);
        emit objectRemoved(object);
    }
}

void RichControlHost::dropAll()
{
    for (auto &[object, widget] : m_widgets) {
        if (widget)
            widget->deleteLater();
    }
    m_widgets.clear();
}

void RichControlHost::focusObjectOf(QWidget *focused)
{
    // A control may hold the focus in a child widget; isAncestorOf() is false for the widget
    // itself, hence the separate comparisons with focused.
    const auto owns = [focused](const PageWidget *widget) { return widget && widget->isAncestorOf(focused); };
    if (!focused || std::none_of(m_widgets.begin(), m_widgets.end(), [&](const auto &entry) {
            return entry.second == focused || owns(entry.second);
        }))
        return;
    // The caret goes right after the focused control, which makes it the current item.
    m_view->forEachControlItem([&](const RichItemRef &item, PageObject *object) {
        const PageWidget *widget = widgetOf(object);
        if (!widget || (widget != focused && !owns(widget)))
            return;
        QTextCursor cursor = m_view->textCursor();
        cursor.setPosition(item.list->item(item.index).position + 1);
        m_view->setTextCursor(cursor);
    });
}
