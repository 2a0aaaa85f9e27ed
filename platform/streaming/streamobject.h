// The base of model classes that a component stream stores: published properties, children, a name.
#pragma once

#include "platform/streaming/preservedproperties.h"
#include "platform/streaming/streamresult.h"

#include <QString>
#include <memory>
#include <vector>

class PropertyReader;
class PropertyWriter;

// A class registers a factory in a ClassRegistry under its stream class name; ComponentReader creates it by that
// name, hands it each property in stream order, attaches the children it creates, and calls loaded() on every
// object once the whole stream is read. ComponentWriter writes it back from writeProperties and streamChildren.
class StreamObject
{
public:
    virtual ~StreamObject();

    virtual QString streamClassName() const = 0;
    virtual QString componentName() const { return m_componentName; }
    virtual void setComponentName(const QString &name) { m_componentName = name; }

    // One property of the stream; false when the class has no such property (an error in a strict read, kept
    // for writing back in a preserving read). A wrong value is reported through property.fail().
    virtual bool readProperty(PropertyReader &property) = 0;
    virtual void writeProperties(PropertyWriter &writer) const = 0;

    // A child record of this object's stream record, already read. The default takes no children.
    virtual StreamStatus adoptChild(std::unique_ptr<StreamObject> child);
    virtual std::vector<const StreamObject *> streamChildren() const { return {}; }
    // Whether a stream's children of this object may be made and read on other threads, apart from this object
    // and from each other, and adopted in stream order once all are read. Their classes must then make and read
    // objects without touching what other threads use.
    virtual bool readsChildrenApart() const { return false; }
    // Whether, read as the top of a stream, the grandchildren of this object may be read ahead on other threads
    // (ComponentVisitor::readsGrandchildrenAhead): every class its stream may name must then make and read
    // objects without touching what other threads use.
    virtual bool readsGrandchildrenAhead() const { return false; }

    // After every object of the stream has been read, in reading order.
    virtual void loaded() { }

    // What a preserving read kept; written back by ComponentWriter.
    const PreservedProperties &preservedProperties() const { return m_preserved; }
    PreservedProperties &preservedProperties() { return m_preserved; }

private:
    QString m_componentName;
    PreservedProperties m_preserved;
};
