// ZarnDTPPageWidget: the page widget the note editor places over an embedded drawing: a TZarnDTP filling it.
#pragma once

#include "platform/richtext/pagewidget.h"

#include <memory>

class TZarnDTP;
class ZarnDTPObject;

// The editor shares the object's drawing, so every change is in the object at once; stateChanged follows each
// change the drawing announces, once the event loop has let the change happen, and each change of the view
// values (zoom, grid, rulers, smoothing), which the object keeps for saving.
class ZarnDTPPageWidget : public PageWidget
{
    Q_OBJECT

public:
    ZarnDTPPageWidget(std::shared_ptr<ZarnDTPObject> object, QWidget *parent);

    TZarnDTP *editor() const { return m_editor; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TZarnDTP *m_editor;
};
