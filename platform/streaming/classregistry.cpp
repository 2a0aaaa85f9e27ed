// Creating registered classes by name.
#include "classregistry.h"

void ClassRegistry::registerClass(const QString &className, Factory factory)
{
    m_factories.insert(className.toLower(), std::move(factory));
}

void ClassRegistry::unregisterClass(const QString &className)
{
    m_factories.remove(className.toLower());
}

bool ClassRegistry::contains(const QString &className) const
{
    return m_factories.contains(className.toLower());
}

StreamResult<std::unique_ptr<StreamObject>> ClassRegistry::create(const QString &className, StreamObject *owner) const
{
    const auto found = m_factories.constFind(className.toLower());
    if (found == m_factories.constEnd() || !*found)
        return StreamError {
            QStringLiteral("The stream names the class \"%1\", which is not known here.").arg(className)
        };
    std::unique_ptr<StreamObject> object = (*found)(owner);
    if (!object)
        return StreamError { QStringLiteral("An object of the class \"%1\" could not be made.").arg(className) };
    return object;
}
