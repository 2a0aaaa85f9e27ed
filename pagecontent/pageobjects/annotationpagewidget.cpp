// AnnotationPageWidget: placing the annotation icon and reporting what changes in it.
#include "annotationpagewidget.h"

#include "pagecontent/balloon/balloonbuild.h"
#include "pagecontent/pageobjects/annotationimages.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "platform/richtext/richdocument.h"

#include <QResizeEvent>

// Puts a live annotation over its object and turns changes into stateChanged. The object gets its
// image lists and caption first, then the widget that shares it is made, and last the signals are
// connected, so the setup itself is not reported through them.
AnnotationPageWidget::AnnotationPageWidget(std::shared_ptr<AnnotationObject> object, QWidget *parent)
    : PageWidget(parent)
    , m_object(std::move(object))
{
    useEditorImages(*m_object);
    // A caption that is already set is kept.
    if (m_object->popupCaption.isEmpty())
        m_object->popupCaption = m_object->TitleCaption;
    m_annotation = new TZarnRVAnnotate(m_object, BalloonBuild::editor(), this);
    m_annotation->setObjectName(QStringLiteral("ZarnRVAnnotate"));
    connect(m_annotation, &TZarnRVAnnotate::changed, this, &PageWidget::stateChanged);
    // Text edits are heard from the document itself, whichever view makes them.
    connect(&m_object->document(), &QTextDocument::contentsChanged, this, &PageWidget::stateChanged);
}

void AnnotationPageWidget::useEditorImages(AnnotationObject &object)
{
    // The 16-pixel icons go in first because AnnotationObject uses its first list at height 16 and
    // the second at other heights.
    object.setImageLists(&AnnotationImages::icons(), &AnnotationImages::smallIcons());
}

void AnnotationPageWidget::setIcon(int index)
{
    // Choosing the same icon again must not count as a change of the note.
    if (m_object->ImageIndexOpen == index)
        return;
    m_object->ImageIndexOpen = index;
    m_annotation->update();
    emit stateChanged();
}

void AnnotationPageWidget::resizeEvent(QResizeEvent *event)
{
    m_annotation->setGeometry(rect());
    PageWidget::resizeEvent(event);
}
