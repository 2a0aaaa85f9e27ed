// Turning model objects into component records.
#include "componentwriter.h"

#include "platform/io/binarywriter.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertywriter.h"
#include "platform/streaming/streamencoder.h"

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

// An object without properties kept from a preserving read has nothing to merge: its properties go straight
// into the stream. Each record is written before its children's: a big tree never stands whole.
void writeObject(StreamEncoder &encoder, const StreamObject &object)
{
    if (object.preservedProperties().isEmpty()) {
        encoder.writeComponentHead(object.streamClassName(), object.componentName());
        PropertyWriter direct(encoder);
        object.writeProperties(direct);
        encoder.writeEnd();
    } else {
        encoder.writeComponentStart(recordWithoutChildren(object));
    }
    for (const StreamObject *child : object.streamChildren())
        writeObject(encoder, *child);
    encoder.writeEnd();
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
    {
        StreamEncoder encoder(writer);
        writeObject(encoder, object);
    }
    return writer.takeBytes();
}

} // namespace ComponentWriter
