// NestedBoxPageWidget: the page widget the note editor places over a nested text box: a TZarnRVE filling it.
#pragma once

#include "platform/richtext/pagewidget.h"

#include <memory>

class NestedTextObject;
class RichView;
class TZarnRVE;

// Typing in the box changes the box's own document at once; each change is reported as stateChanged, so the
// note counts it as a change of its own.
class NestedBoxPageWidget : public PageWidget
{
    Q_OBJECT

public:
    NestedBoxPageWidget(std::shared_ptr<NestedTextObject> object, QWidget *parent);
    ~NestedBoxPageWidget() override;

    TZarnRVE *editor() const { return m_editor; }

    // The view the caret stands in: the view itself, or the live box at its caret, followed inwards.
    static const RichView &innermostAtCaret(const RichView &view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TZarnRVE *m_editor;
};
