// PageObjectFactory: registered classes and the placeholder for the others.
#include "pageobjectfactory.h"

#include "platform/richtext/unknownpageobject.h"

// The one registry is built on the first call and shared by every later caller, so a class
// registered through it is known to all of them.
PageObjectFactory &PageObjectFactory::instance()
{
    static PageObjectFactory factory;
    return factory;
}

void PageObjectFactory::RegisterPageClasses(std::initializer_list<PageClass> classes)
{
    for (const PageClass &pageClass : classes)
        m_classes.insert(pageClass.className, pageClass);
}

bool PageObjectFactory::isRegistered(const QString &className) const
{
    return m_classes.contains(className);
}

// The result is never null: an unregistered name, a null from the class's create function or a
// failed load() all end in an UnknownPageObject given the name and stream.
std::shared_ptr<PageObject> PageObjectFactory::create(const QString &className, const QByteArray &stream) const
{
    const auto found = m_classes.constFind(className);
    if (found != m_classes.constEnd()) {
        std::unique_ptr<PageObject> object = found->create();
        if (object && object->load(stream))
            return object;
    }
    return std::make_shared<UnknownPageObject>(className, stream, m_showUnknown);
}

PageWidget *PageObjectFactory::createWidget(const std::shared_ptr<PageObject> &object, QWidget *parent) const
{
    // Tested before the lookup, since a placeholder can also stem from a registered class whose
    // stream failed to load.
    if (!object || object->isPlaceholder())
        return nullptr;
    const auto found = m_classes.constFind(object->className());
    // A class may be registered without a widget function; callers then get null.
    if (found == m_classes.constEnd() || !found->createWidget)
        return nullptr;
    return found->createWidget(object, parent);
}
