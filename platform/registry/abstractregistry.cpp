// The shared rules of registry-shaped stores: booleans kept as integers.
#include "abstractregistry.h"

AbstractRegistry::~AbstractRegistry() = default;

bool AbstractRegistry::writeBool(const QString &name, bool value)
{
    return writeInteger(name, value ? 1 : 0);
}

std::optional<bool> AbstractRegistry::readBoolValue(const QString &name) const
{
    const std::optional<qint32> number = readIntegerValue(name);
    if (!number)
        return std::nullopt;
    return *number != 0;
}
