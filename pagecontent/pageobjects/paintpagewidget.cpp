// PaintPageWidget: placing the embedded painting's canvas and reporting its changes.
#include "pagecontent/pageobjects/paintpagewidget.h"

#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/paintcanvas/zarnpaint.h"

#include <QResizeEvent>

// Builds one TZarnPaint on the object's own canvas, keeps it fitted to the whole widget on each
// resize, and passes its paintChanged on as stateChanged through the event queue, so listeners run
// after the painting handler has returned.
PaintPageWidget::PaintPageWidget(PaintPageObject &object, QWidget *parent)
    : PageWidget(parent)
    , m_object(object)
    , m_canvas(new TZarnPaint(object.canvas(), this))
{
    m_canvas->setObjectName(QStringLiteral("EmbeddedPainting"));
    connect(m_canvas, &TZarnPaint::paintChanged, this, &PageWidget::stateChanged, Qt::QueuedConnection);
}

void PaintPageWidget::resizeEvent(QResizeEvent *event)
{
    m_canvas->setGeometry(rect());
    PageWidget::resizeEvent(event);
}
