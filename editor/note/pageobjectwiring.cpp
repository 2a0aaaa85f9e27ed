// Wiring the page objects inside notes: their changes become changes of the note.
#include "editor/note/pageobjectwiring.h"

#include "pagecontent/pageobjects/pagecontentclasses.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/richpayloadobject.h"
#include "platform/richtext/pageobjectfactory.h"

#include <QPointer>

TPageObjectWiring::TPageObjectWiring(RichView *editor, std::function<void()> contentChanged, QObject *parent)
    : QObject(parent)
    , m_contentChanged(std::move(contentChanged))
{
    connect(editor, &RichView::controlAction, this, &TPageObjectWiring::rveControlAction);
}

void TPageObjectWiring::registerEditorPageClasses()
{
    PageObjectFactory &factory = PageObjectFactory::instance();
    if (!factory.isRegistered(QString::fromLatin1(PaintPageObject::ClassName))) {
        registerPageContentClasses(factory);
        registerEditorPageContentClasses(factory);
    }
}

// By the object's own type, not its class name: a placeholder keeps the class name of what it stands for.
void TPageObjectWiring::rveControlAction(RichControlAction action, PageObject *object)
{
    if (action != RichControlAction::AfterLoad)
        return;
    if (auto *painting = dynamic_cast<PaintPageObject *>(object))
        wirePainting(*painting);
    else if (auto *richText = dynamic_cast<RichPayloadObject *>(object))
        wireRichText(*richText);
}

void TPageObjectWiring::wirePainting(PaintPageObject &object)
{
    const std::shared_ptr<PaintCanvas> &canvas = object.canvas();
    canvas->Tool = PaintCanvas::ToolPen;
    canvas->OnPaintChange = [wiring = QPointer<TPageObjectWiring>(this)] {
        if (wiring)
            wiring->m_contentChanged();
    };
}

void TPageObjectWiring::wireRichText(RichPayloadObject &object)
{
    RichDocument &document = object.document();
    connect(&document, &QTextDocument::contentsChanged, this, [this] { m_contentChanged(); });
}
