// Applying a component tree to model objects.
#include "componentreader.h"

#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertyreader.h"

namespace {
void runLoaded(const std::vector<StreamObject *> &readOrder)
{
    for (StreamObject *object : readOrder)
        object->loaded();
}

QString describe(const StreamComponent &record)
{
    return record.name.isEmpty() ? QStringLiteral("a \"%1\"").arg(record.className)
                                 : QStringLiteral("\"%1\" (%2)").arg(record.name, record.className);
}
} // namespace

ComponentReader::ComponentReader(const ClassRegistry &registry, ReadMode mode)
    : m_registry(registry)
    , m_mode(mode)
{
}

StreamStatus ComponentReader::readInto(QByteArrayView stream, StreamObject &root) const
{
    StreamResult<StreamComponent> record = ComponentStream::read(stream);
    if (!record)
        return StreamError { record.errorMessage() };
    return readInto(record.value(), root);
}

StreamStatus ComponentReader::readInto(const StreamComponent &record, StreamObject &root) const
{
    std::vector<StreamObject *> readOrder;
    StreamStatus status = readRecord(record, root, &root, readOrder);
    if (status)
        runLoaded(readOrder);
    return status;
}

StreamResult<std::unique_ptr<StreamObject>> ComponentReader::readNew(QByteArrayView stream, StreamObject *owner) const
{
    StreamResult<StreamComponent> record = ComponentStream::read(stream);
    if (!record)
        return StreamError { record.errorMessage() };
    return readNew(record.value(), owner);
}

StreamResult<std::unique_ptr<StreamObject>> ComponentReader::readNew(
    const StreamComponent &record, StreamObject *owner) const
{
    StreamResult<std::unique_ptr<StreamObject>> created = m_registry.create(record.className, owner);
    if (!created)
        return created;
    std::unique_ptr<StreamObject> object = std::move(created).value();
    std::vector<StreamObject *> readOrder;
    StreamStatus status = readRecord(record, *object, object.get(), readOrder);
    if (!status)
        return StreamError { status.errorMessage() };
    runLoaded(readOrder);
    return object;
}

StreamStatus ComponentReader::readRecord(const StreamComponent &record, StreamObject &object, StreamObject *owner,
    std::vector<StreamObject *> &readOrder) const
{
    readOrder.push_back(&object);
    object.setComponentName(record.name);
    StreamStatus status = readProperties(record, object);
    if (!status)
        return status;
    return readChildren(record, object, owner, readOrder);
}

StreamStatus ComponentReader::readProperties(const StreamComponent &record, StreamObject &object) const
{
    PreservedProperties &preserved = object.preservedProperties();
    preserved.clear();
    for (const StreamProperty &property : record.properties) {
        PropertyReader reader(property);
        const bool known = object.readProperty(reader);
        if (reader.failed())
            return StreamError { QStringLiteral("The property \"%1\" of %2 cannot be read: %3.")
                                     .arg(property.name, describe(record), reader.error()) };
        if (known && m_mode == ReadMode::Preserving)
            preserved.recordModelled(property.name);
        else if (!known && m_mode == ReadMode::Preserving)
            preserved.recordUnmodelled(property);
        else if (!known)
            return StreamError { QStringLiteral("The stream gives %1 the property \"%2\", which it does not have.")
                                     .arg(describe(record), property.name) };
    }
    return streamSuccess();
}

StreamStatus ComponentReader::readChildren(const StreamComponent &record, StreamObject &object, StreamObject *owner,
    std::vector<StreamObject *> &readOrder) const
{
    for (const StreamComponent &childRecord : record.children) {
        StreamResult<std::unique_ptr<StreamObject>> created = m_registry.create(childRecord.className, owner);
        if (!created)
            return StreamError { created.errorMessage() };
        std::unique_ptr<StreamObject> child = std::move(created).value();
        StreamObject &childObject = *child;
        // The child is attached before its own properties and children are read, as the stream nests them.
        StreamStatus attached = object.adoptChild(std::move(child));
        if (!attached)
            return attached;
        StreamStatus status = readRecord(childRecord, childObject, owner, readOrder);
        if (!status)
            return status;
    }
    return streamSuccess();
}
