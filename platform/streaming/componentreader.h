// Reads a component stream into model objects: the classes from a registry, their properties, their children.
#pragma once

#include "platform/streaming/classregistry.h"
#include "platform/streaming/streamcomponent.h"
#include "platform/streaming/streamresult.h"

#include <QByteArrayView>
#include <memory>
#include <vector>

// Strict: a property the class does not have is an error (drawings). Preserving: such properties are kept in
// the object's PreservedProperties and written back unchanged (page objects inside notes).
enum class ReadMode { Strict, Preserving };

struct ComponentEntries;

class ComponentReader
{
public:
    ComponentReader(const ClassRegistry &registry, ReadMode mode);

    // The stream's top record sets root's name and properties; its child records become root's children.
    StreamStatus readInto(QByteArrayView stream, StreamObject &root) const;
    StreamStatus readInto(const StreamComponent &record, StreamObject &root) const;
    // The stream's top record makes a new object of the registered class it names.
    StreamResult<std::unique_ptr<StreamObject>> readNew(QByteArrayView stream, StreamObject *owner = nullptr) const;
    StreamResult<std::unique_ptr<StreamObject>> readNew(
        const StreamComponent &record, StreamObject *owner = nullptr) const;

private:
    class ObjectBuilder;

    StreamStatus readProperties(const ComponentEntries &record, StreamObject &object) const;

    const ClassRegistry &m_registry;
    ReadMode m_mode;
};
