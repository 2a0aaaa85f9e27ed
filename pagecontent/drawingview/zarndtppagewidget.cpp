// ZarnDTPPageWidget: placing the embedded drawing's editor and reporting its changes.
#include "zarndtppagewidget.h"

#include "pagecontent/drawingview/zarndtp.h"
#include "pagecontent/pageobjects/zarndtpobject.h"

#include <QResizeEvent>

ZarnDTPPageWidget::ZarnDTPPageWidget(std::shared_ptr<ZarnDTPObject> object, QWidget *parent)
    : PageWidget(parent)
    , m_editor(new TZarnDTP(*object, this))
{
    m_editor->SetViewKind(drawing::vkBlank);
    const TDrawingViewValues &values = object->viewValues();
    m_editor->SetScale(values.scale);
    m_editor->SetShowGrid(values.showGrid);
    m_editor->SetShowRulers(values.showRulers);
    m_editor->SetSmooth(values.smooth);
    connect(m_editor, &TBlockEditor::OnDrawingChange, this, &PageWidget::stateChanged, Qt::QueuedConnection);
    // The view values are stored with the note: a change is a change of the note.
    connect(m_editor, &TBlockViewer::viewSettingsChanged, this, [this, object] {
        object->setViewValues({ m_editor->Scale(), m_editor->ShowGrid(), m_editor->ShowRulers(), m_editor->Smooth() });
        emit stateChanged();
    });
}

void ZarnDTPPageWidget::resizeEvent(QResizeEvent *event)
{
    m_editor->setGeometry(rect());
    PageWidget::resizeEvent(event);
}
