// Defaults of the streamed model base.
#include "streamobject.h"

// Gives the base its defaults: adoptChild refuses the child with an error, so classes that hold
// children override it.
StreamObject::~StreamObject() = default;

StreamStatus StreamObject::adoptChild(std::unique_ptr<StreamObject> child)
{
    // This arg() fills all three places in one pass, so a "%1" inside a name stays as it is.
    return StreamError { QStringLiteral("A \"%1\" cannot hold the component \"%2\" of class \"%3\".")
                             .arg(streamClassName(), child->componentName(), child->streamClassName()) };
}
