// AnnotationPageWidget: the page widget the note editor places over an annotation: a TZarnRVAnnotate filling it.
#pragma once

#include "platform/richtext/pagewidget.h"

#include <memory>

class AnnotationObject;
class TZarnRVAnnotate;

// The annotation draws from the editor's two image lists; its text and title are edited in its pop-up, and
// every change the page stores (the text, the title, the pop-up's size, the icon) is reported as stateChanged.
class AnnotationPageWidget : public PageWidget
{
    Q_OBJECT

public:
    AnnotationPageWidget(std::shared_ptr<AnnotationObject> object, QWidget *parent);

    TZarnRVAnnotate *annotation() const { return m_annotation; }
    AnnotationObject &object() const { return *m_object; }
    // The icon shown for the closed annotation (its open one is AnnotationObject::OpenIconShift places on).
    void setIcon(int index);

    // Gives the object the editor's image lists: the page paints the icon from them too.
    static void useEditorImages(AnnotationObject &object);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<AnnotationObject> m_object;
    TZarnRVAnnotate *m_annotation;
};
