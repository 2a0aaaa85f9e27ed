// PaintPageWidget: the page widget the note editor places over an embedded painting: a TZarnPaint filling it.
#pragma once

#include "platform/richtext/pagewidget.h"

class PaintPageObject;
class TZarnPaint;

// The canvas is the object's own, so every stroke is in the object at once; stateChanged follows each change.
class PaintPageWidget : public PageWidget
{
    Q_OBJECT

public:
    PaintPageWidget(PaintPageObject &object, QWidget *parent);

    TZarnPaint *canvas() const { return m_canvas; }
    PaintPageObject &object() const { return m_object; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PaintPageObject &m_object;
    TZarnPaint *m_canvas;
};
