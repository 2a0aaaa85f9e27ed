// Turning model objects into component records.
#include "componentwriter.h"

#include "platform/streaming/componentstream.h"
#include "platform/streaming/propertywriter.h"

namespace ComponentWriter {

StreamComponent toRecord(const StreamObject &object)
{
    StreamComponent record;
    record.className = object.streamClassName();
    record.name = object.componentName();
    PropertyWriter writer;
    object.writeProperties(writer);
    record.properties = object.preservedProperties().merge(writer.takeProperties());
    for (const StreamObject *child : object.streamChildren())
        record.children.push_back(toRecord(*child));
    return record;
}

QByteArray write(const StreamObject &object)
{
    return ComponentStream::write(toRecord(object));
}

} // namespace ComponentWriter
