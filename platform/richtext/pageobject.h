// PageObject: the model of a control embedded in rich text (annotation, nested note box, drawing ...).
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QString>

// A page object keeps its state as properties and reads and writes it as a component stream (the bytes an RVF
// control record carries). The view, the print path and the reader all draw it through paint(); the editor
// places a live widget over it while it is visible.
class PageObject
{
public:
    virtual ~PageObject() = default;

    virtual QString className() const = 0;
    // Reads the object's state from its component stream; false when the stream does not fit the class.
    virtual bool load(const QByteArray &stream) = 0;
    // The component stream of the current state.
    virtual QByteArray save() const = 0;
    virtual void paint(QPainter &painter, const QRectF &rect) const = 0;
    // True for the stand-in of a class this program does not know.
    virtual bool isPlaceholder() const { return false; }
    // False for a stand-in that the program leaves out: it takes no room on the page.
    virtual bool paintsItself() const { return true; }
};
