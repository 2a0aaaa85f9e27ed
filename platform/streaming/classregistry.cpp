// Creating registered classes by name.
#include "classregistry.h"

void ClassRegistry::registerClass(const QString &className, Factory factory)
{
    const QString lowerName = className.toLower();
    // Without this, registering a class again in another case would leave the old spelling in the
    // exact map, where create looks first and would still find the old factory.
    forgetSpellingsOf(lowerName);
    // The copy has to come before the move in the next line, which empties factory.
    m_factoriesAsSpelled.insert(className, factory);
    m_factories.insert(lowerName, std::move(factory));
}

void ClassRegistry::unregisterClass(const QString &className)
{
    const QString lowerName = className.toLower();
    forgetSpellingsOf(lowerName);
    m_factories.remove(lowerName);
}

void ClassRegistry::forgetSpellingsOf(const QString &lowerName)
{
    m_factoriesAsSpelled.removeIf([&lowerName](const auto &entry) { return entry.key().toLower() == lowerName; });
}

bool ClassRegistry::contains(const QString &className) const
{
    return m_factories.contains(className.toLower());
}

StreamResult<std::unique_ptr<StreamObject>> ClassRegistry::create(const QString &className, StreamObject *owner) const
{
    const Factory *factory = nullptr;
    // The exact spelling is tried first; only when it misses is a lower-case copy made, so "TBOX"
    // still finds a class registered as "TBox".
    if (const auto spelled = m_factoriesAsSpelled.constFind(className); spelled != m_factoriesAsSpelled.constEnd())
        factory = &*spelled;
    else if (const auto lower = m_factories.constFind(className.toLower()); lower != m_factories.constEnd())
        factory = &*lower;
    // An empty factory can be registered; calling it would throw, so it is reported like an
    // unknown class.
    if (!factory || !*factory)
        return StreamError {
            QStringLiteral("The stream names the class \"%1\", which is not known here.").arg(className)
        };
    std::unique_ptr<StreamObject> object = (*factory)(owner);
    if (!object)
        return StreamError { QStringLiteral("An object of the class \"%1\" could not be made.").arg(className) };
    return object;
}
