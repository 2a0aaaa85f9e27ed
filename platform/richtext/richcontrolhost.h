// RichControlHost: the live widgets of a view's embedded controls, kept over their objects' rectangles.
#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

class PageObject;
class PageWidget;
class QWidget;
class RichView;

// Widgets are made (through the page-object factory) when their object first shows in the viewport, follow
// scrolling, resizing and edits, hide while their object is out of sight and go when it leaves the document; the
// object keeps the state, so an undo that brings it back shows it as it was.
class RichControlHost : public QObject
{
    Q_OBJECT
public:
    explicit RichControlHost(RichView *view);

    // Places every widget now.
    void place();
    // Places them once the current event is handled (edits come in bursts).
    void schedule();
    // Drops every widget without a word: the document is being replaced.
    void dropAll();
    PageWidget *widgetOf(const PageObject *object) const;

signals:
    void stateChanged(PageObject *object);
    // An object left the document with its widget.
    void objectRemoved(PageObject *object);

private:
    PageWidget *widgetFor(const std::shared_ptr<PageObject> &object);
    // Makes a control the current item when focus goes into its widget.
    void focusObjectOf(QWidget *focused);

    RichView *m_view;
    std::map<PageObject *, QPointer<PageWidget>> m_widgets;
    bool m_scheduled = false;
};
