// The page-object classes of the page content.
#include "pagecontentclasses.h"

#include "pagecontent/drawingview/zarndtppagewidget.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "pagecontent/pageobjects/flashmovieobject.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/paintpagewidget.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/richtext/pageobjectfactory.h"

namespace {
// Pairs a class's stream name with a function that makes an empty object of it. T needs a
// ClassName and a default constructor. createWidget is not set here; callers that want a live
// widget add it.
template <typename T> PageClass pageClass()
{
    return { QString::fromLatin1(T::ClassName), [] { return std::make_unique<T>(); } };
}
} // namespace

void registerPageContentClasses(PageObjectFactory &factory)
{
    // These entries have no createWidget.
    factory.RegisterPageClasses({ pageClass<AnnotationObject>(), pageClass<NestedTextObject>(),
        pageClass<PaintPageObject>(), pageClass<FlashMovieObject>() });
}

void registerEditorPageContentClasses(PageObjectFactory &factory)
{
    // Each entry starts from pageClass and then gets the function that builds its live widget.
    PageClass drawing = pageClass<ZarnDTPObject>();
    drawing.createWidget = [](const std::shared_ptr<PageObject> &object, QWidget *parent) -> PageWidget * {
        // The cast is unchecked: it relies on the object having been made by this same entry's
        // maker. The same holds for the other casts below.
        return new ZarnDTPPageWidget(std::static_pointer_cast<ZarnDTPObject>(object), parent);
    };
    PageClass painting = pageClass<PaintPageObject>();
    painting.createWidget = [](const std::shared_ptr<PageObject> &object, QWidget *parent) -> PageWidget * {
        // The painting's widget takes a reference to the object, while the other three receive a
        // share in its ownership.
        return new PaintPageWidget(static_cast<PaintPageObject &>(*object), parent);
    };
    PageClass annotation = pageClass<AnnotationObject>();
    annotation.createWidget = [](const std::shared_ptr<PageObject> &object, QWidget *parent) -> PageWidget * {
        return new AnnotationPageWidget(std::static_pointer_cast<AnnotationObject>(object), parent);
    };
    PageClass box = pageClass<NestedTextObject>();
    box.createWidget = [](const std::shared_ptr<PageObject> &object, QWidget *parent) -> PageWidget * {
        return new NestedBoxPageWidget(std::static_pointer_cast<NestedTextObject>(object), parent);
    };
    // The older doodle control reads as a painting of its size and picture, and is kept as one from then on.
    PageClass doodle = painting;
    // Only the name differs. The copy is taken after createWidget was set, so doodles get the
    // painting's widget too, and PaintPageObject accepts this name when it reads.
    doodle.className = QString::fromLatin1(PaintPageObject::DoodleClassName);
    // The Flash movie is not in this list, as it has no live widget.
    factory.RegisterPageClasses({ drawing, painting, doodle, annotation, box });
}
