// The classes a component stream may create, by class name; a name not registered is never created.
#pragma once

#include "platform/streaming/streamobject.h"
#include "platform/streaming/streamresult.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

// Each reading context keeps its own registry (the drawing library its block classes, each program its page
// objects). Names compare without regard to case, as the stream's own class look-up did.
class ClassRegistry
{
public:
    // owner: the object the whole stream is read into (the drawing document), or nothing.
    using Factory = std::function<std::unique_ptr<StreamObject>(StreamObject *owner)>;

    void registerClass(const QString &className, Factory factory);
    template <typename T> void registerClass(const QString &className)
    {
        registerClass(className, [](StreamObject *) { return std::make_unique<T>(); });
    }
    void unregisterClass(const QString &className);
    bool contains(const QString &className) const;

    StreamResult<std::unique_ptr<StreamObject>> create(const QString &className, StreamObject *owner) const;

private:
    void forgetSpellingsOf(const QString &lowerName);

    QHash<QString, Factory> m_factories; // by lower-case name
    // By the name as registered, which streams nearly always use: found without making a lower-case copy.
    QHash<QString, Factory> m_factoriesAsSpelled;
};
