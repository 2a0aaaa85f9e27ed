// Look-up in the component tree.
#include "streamcomponent.h"

// Compares names exactly, case included; the pointer aims into properties, so changing that vector
// can invalidate it.
const StreamValue *StreamComponent::property(QStringView propertyName) const
{
    for (const StreamProperty &entry : properties) {
        if (entry.name == propertyName)
            return &entry.value;
    }
    return nullptr;
}
