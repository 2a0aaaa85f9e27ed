// One component of a component stream as a plain tree: class, name, flags, properties in order, children.
#pragma once

#include "platform/streaming/streamvalue.h"

#include <QString>
#include <optional>
#include <vector>

// The flags of the optional prefix byte (0xF0 + flags) in front of a component.
enum ComponentFlag : uint8_t {
    ComponentInherited = 1,
    ComponentHasChildPosition = 2,
    ComponentInline = 4,
};

struct StreamComponent
{
    QString className;
    QString name;
    // With a prefix byte: its flags; ComponentHasChildPosition is set exactly when childPosition holds a value.
    std::optional<uint8_t> prefixFlags;
    std::optional<StreamValue> childPosition; // an integer value
    std::vector<StreamProperty> properties;
    std::vector<StreamComponent> children;

    // The first property of that name, or nothing.
    const StreamValue *property(QStringView propertyName) const;
    bool operator==(const StreamComponent &other) const = default;
};
