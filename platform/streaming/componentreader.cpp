// Applying a component stream, or a component tree, to model objects.
#include "componentreader.h"

#include "platform/io/binarywriter.h"
#include "platform/io/cp1252.h"
#include "platform/memory/prefetch.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertyreader.h"

namespace {
// Puts the names and values of a tree's component into the stream's form, as a stream walk hands them over.
ComponentEntries encodeEntries(const StreamComponent &record, QByteArray &bytes)
{
    BinaryWriter writer;
    std::vector<std::pair<qsizetype, qsizetype>> ends; // of each name and each value
    for (const StreamProperty &property : record.properties) {
        writer.writeBytes(Cp1252::encode(property.name));
        const qsizetype nameEnd = writer.size();
        ComponentStream::writeValue(writer, property.value);
        ends.emplace_back(nameEnd, writer.size());
    }
    bytes = writer.takeBytes();
    ComponentEntries component { record.className, record.name, {} };
    qsizetype start = 0;
    for (const auto &[nameEnd, valueEnd] : ends) {
        component.properties.push_back({ QByteArrayView(bytes).sliced(start, nameEnd - start),
            StreamValueView(QByteArrayView(bytes).sliced(nameEnd, valueEnd - nameEnd)) });
        start = valueEnd;
    }
    return component;
}

// Hands a component tree to a visitor as the stream reader would hand the components it reads.
StreamStatus visitTree(const StreamComponent &record, ComponentVisitor &visitor)
{
    QByteArray bytes;
    StreamStatus status = visitor.componentStarted(encodeEntries(record, bytes));
    for (auto child = record.children.begin(); status && child != record.children.end(); ++child)
        status = visitTree(*child, visitor);
    if (status)
        visitor.componentEnded();
    return status;
}

constexpr size_t kObjectsFetchedAhead = 3;

// The start of an object: its type and the members a parent sets as it adopts it.
constexpr size_t kObjectStartFetched = 256;

QString describe(const ComponentEntries &record)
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

    StreamStatus componentStarted(const ComponentEntries &record) override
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

    bool readsChildrenApart() const override { return m_open.back()->readsChildrenApart(); }
    bool readsGrandchildrenAhead() const override { return m_root && m_root->readsGrandchildrenAhead(); }

    // Children read apart are made for the same owner as the children read here.
    std::unique_ptr<ComponentVisitor> visitorForChildrenApart() override
    {
        auto run = std::make_unique<ObjectBuilder>(m_reader, nullptr, m_owner);
        run->m_readsRun = true;
        return run;
    }

    StreamStatus takeChildrenReadApart(ComponentVisitor &run, size_t wholeCount) override
    {
        auto &builder = static_cast<ObjectBuilder &>(run);
        StreamObject &parent = *m_open.back();
        for (size_t index = 0; index < wholeCount; ++index) {
            // Read on other threads, the children are out of this one's cache: the next few are fetched meanwhile.
            if (index + kObjectsFetchedAhead < wholeCount)
                prefetchBytes(builder.m_runObjects[index + kObjectsFetchedAhead].get(), kObjectStartFetched);
            StreamStatus adopted = parent.adoptChild(std::move(builder.m_runObjects[index]));
            if (!adopted)
                return adopted;
        }
        // The objects of the children read whole, which end where the next child's begin.
        const size_t readEnd
            = wholeCount < builder.m_runStarts.size() ? builder.m_runStarts[wholeCount] : builder.m_readOrder.size();
        m_readOrder.insert(
            m_readOrder.end(), builder.m_readOrder.begin(), builder.m_readOrder.begin() + qsizetype(readEnd));
        return streamSuccess();
    }

    // The objects read, each once its properties and children are in.
    void runLoaded() const
    {
        for (StreamObject *object : m_readOrder)
            object->loaded();
    }

    std::unique_ptr<StreamObject> takeCreated() { return std::move(m_created); }

private:
    StreamResult<StreamObject *> topObject(const ComponentEntries &record)
    {
        if (m_root)
            return m_root;
        StreamResult<std::unique_ptr<StreamObject>> created = m_reader.m_registry.create(record.className, m_owner);
        if (!created)
            return StreamError { created.errorMessage() };
        if (m_readsRun) {
            m_runStarts.push_back(m_readOrder.size());
            m_runObjects.push_back(std::move(created).value());
            return m_runObjects.back().get();
        }
        m_created = std::move(created).value();
        m_owner = m_created.get();
        return m_created.get();
    }

    StreamResult<StreamObject *> childObject(const ComponentEntries &record)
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
    // Reading a run of children apart: each is a top object, made for the same owner as the objects below it.
    bool m_readsRun = false;
    std::vector<std::unique_ptr<StreamObject>> m_runObjects;
    std::vector<size_t> m_runStarts; // where each one's objects begin in the reading order
    std::vector<StreamObject *> m_open;
    std::vector<StreamObject *> m_readOrder;
};

ComponentReader::ComponentReader(const ClassRegistry &registry, ReadMode mode)
    : m_registry(registry)
    , m_mode(mode)
{
}

// The walk checks the stream whole before anything is read from it, so a damaged one changes nothing; then each
// component is applied as it is read, and no tree of the whole stream is kept.
StreamStatus ComponentReader::readInto(QByteArrayView stream, StreamObject &root) const
{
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

StreamStatus ComponentReader::readProperties(const ComponentEntries &record, StreamObject &object) const
{
    PreservedProperties &preserved = object.preservedProperties();
    preserved.clear();
    for (const StreamPropertyView &entry : record.properties) {
        PropertyReader reader(entry);
        const bool known = object.readProperty(reader);
        if (reader.failed())
            return StreamError { QStringLiteral("The property \"%1\" of %2 cannot be read: %3.")
                                     .arg(reader.name(), describe(record), reader.error()) };
        if (known && m_mode == ReadMode::Preserving)
            preserved.recordModelled(reader.name());
        else if (!known && m_mode == ReadMode::Preserving)
            preserved.recordUnmodelled({ reader.name(), reader.value() });
        else if (!known)
            return StreamError { QStringLiteral("The stream gives %1 the property \"%2\", which it does not have.")
                                     .arg(describe(record), reader.name()) };
    }
    return streamSuccess();
}
