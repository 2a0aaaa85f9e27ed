// Applying a component stream, or a component tree, to model objects.
#include "componentreader.h"

#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertyreader.h"

namespace {
// Hands a component tree to a visitor as the stream reader would hand the components it reads.
StreamStatus visitTree(const StreamComponent &record, ComponentVisitor &visitor)
{
    StreamStatus status = visitor.componentStarted(record);
    for (auto child = record.children.begin(); status && child != record.children.end(); ++child)
        status = visitTree(*child, visitor);
    if (status)
        visitor.componentEnded();
    return status;
}

QString describe(const StreamComponent &record)
{
    return record.name.isEmpty() ? QStringLiteral("a \"%1\"").arg(record.className)
                                 : QStringLiteral("\"%1\" (%2)").arg(record.name, record.className);
}
} // namespace

// Makes and fills the objects of components handed to it one at a time, parents before their children: the top
// component fills the given root, or makes a new object of its class when there is none.
class ComponentReader::ObjectBuilder : public ComponentVisitor
{
public:
    ObjectBuilder(const ComponentReader &reader, StreamObject *root, StreamObject *owner)
        : m_reader(reader)
        , m_root(root)
        , m_owner(owner)
    {
    }

    StreamStatus componentStarted(const StreamComponent &record) override
    {
        StreamResult<StreamObject *> object = m_open.empty() ? topObject(record) : childObject(record);
        if (!object)
            return StreamError { object.errorMessage() };
        m_readOrder.push_back(object.value());
        object.value()->setComponentName(record.name);
        StreamStatus status = m_reader.readProperties(record, *object.value());
        if (status)
            m_open.push_back(object.value());
        return status;
    }

    void componentEnded() override { m_open.pop_back(); }

    // The objects read, each once its properties and children are in.
    void runLoaded() const
    {
        for (StreamObject *object : m_readOrder)
            object->loaded();
    }

    std::unique_ptr<StreamObject> takeCreated() { return std::move(m_created); }

private:
    StreamResult<StreamObject *> topObject(const StreamComponent &record)
    {
        if (m_root)
            return m_root;
        StreamResult<std::unique_ptr<StreamObject>> created = m_reader.m_registry.create(record.className, m_owner);
        if (!created)
            return StreamError { created.errorMessage() };
        m_created = std::move(created).value();
        m_owner = m_created.get();
        return m_created.get();
    }

    StreamResult<StreamObject *> childObject(const StreamComponent &record)
    {
        StreamResult<std::unique_ptr<StreamObject>> created = m_reader.m_registry.create(record.className, m_owner);
        if (!created)
            return StreamError { created.errorMessage() };
        std::unique_ptr<StreamObject> child = std::move(created).value();
        StreamObject *childObject = child.get();
        // The child is attached before its own properties and children are read, as the stream nests them.
        StreamStatus attached = m_open.back()->adoptChild(std::move(child));
        if (!attached)
            return StreamError { attached.errorMessage() };
        return childObject;
    }

    const ComponentReader &m_reader;
    StreamObject *m_root;
    StreamObject *m_owner;
    std::unique_ptr<StreamObject> m_created;
    std::vector<StreamObject *> m_open;
    std::vector<StreamObject *> m_readOrder;
};

ComponentReader::ComponentReader(const ClassRegistry &registry, ReadMode mode)
    : m_registry(registry)
    , m_mode(mode)
{
}

// A stream is checked whole before anything is read from it, so a damaged one changes nothing; then each
// component is applied as it is read, and no tree of the whole stream is kept.
StreamStatus ComponentReader::readInto(QByteArrayView stream, StreamObject &root) const
{
    StreamStatus checked = ComponentStream::check(stream);
    if (!checked)
        return checked;
    ObjectBuilder builder(*this, &root, &root);
    StreamStatus status = ComponentStream::walk(stream, builder);
    if (status)
        builder.runLoaded();
    return status;
}

StreamStatus ComponentReader::readInto(const StreamComponent &record, StreamObject &root) const
{
    ObjectBuilder builder(*this, &root, &root);
    StreamStatus status = visitTree(record, builder);
    if (status)
        builder.runLoaded();
    return status;
}

StreamResult<std::unique_ptr<StreamObject>> ComponentReader::readNew(QByteArrayView stream, StreamObject *owner) const
{
    StreamStatus checked = ComponentStream::check(stream);
    if (!checked)
        return StreamError { checked.errorMessage() };
    ObjectBuilder builder(*this, nullptr, owner);
    StreamStatus status = ComponentStream::walk(stream, builder);
    if (!status)
        return StreamError { status.errorMessage() };
    builder.runLoaded();
    return builder.takeCreated();
}

StreamResult<std::unique_ptr<StreamObject>> ComponentReader::readNew(
    const StreamComponent &record, StreamObject *owner) const
{
    ObjectBuilder builder(*this, nullptr, owner);
    StreamStatus status = visitTree(record, builder);
    if (!status)
        return StreamError { status.errorMessage() };
    builder.runLoaded();
    return builder.takeCreated();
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
