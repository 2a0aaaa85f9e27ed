// Turning model objects into component records.
#include "componentwriter.h"

#include "platform/io/binarywriter.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertywriter.h"

namespace {
StreamComponent recordWithoutChildren(const StreamObject &object)
{
    StreamComponent record;
    record.className = object.streamClassName();
    record.name = object.componentName();
    PropertyWriter writer;
    object.writeProperties(writer);
    record.properties = object.preservedProperties().merge(writer.takeProperties());
    return record;
}

// Each object's record is written and dropped before its children are made: a big tree never stands whole.
void writeObject(BinaryWriter &writer, const StreamObject &object)
{
    ComponentStream::writeComponentStart(writer, recordWithoutChildren(object));
    for (const StreamObject *child : object.streamChildren())
        writeObject(writer, *child);
    ComponentStream::writeComponentEnd(writer);
}
} // namespace

namespace ComponentWriter {

StreamComponent toRecord(const StreamObject &object)
{
    StreamComponent record = recordWithoutChildren(object);
    for (const StreamObject *child : object.streamChildren())
        record.children.push_back(toRecord(*child));
    return record;
}

QByteArray write(const StreamObject &object)
{
    BinaryWriter writer;
    writer.writeBytes(QByteArrayView(ComponentStream::signature));
    writeObject(writer, object);
    return writer.takeBytes();
}

} // namespace ComponentWriter
