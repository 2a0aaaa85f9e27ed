// ZarnDTPPageWidget: placing the embedded drawing's editor and reporting its changes.
#include "zarndtppagewidget.h"

#include "pagecontent/drawingview/zarndtp.h"

#include <QResizeEvent>

ZarnDTPPageWidget::ZarnDTPPageWidget(ZarnDTPObject &object, QWidget *parent)
    : PageWidget(parent)
    , m_editor(new TZarnDTP(object, this))
{
    m_editor->SetViewKind(drawing::vkBlank);
    m_editor->SetShowRulers(false);
    connect(m_editor, &TBlockEditor::OnDrawingChange, this, &PageWidget::stateChanged, Qt::QueuedConnection);
}

void ZarnDTPPageWidget::resizeEvent(QResizeEvent *event)
{
    m_editor->setGeometry(rect());
    PageWidget::resizeEvent(event);
}
