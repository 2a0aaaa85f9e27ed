// Reading an enumeration property of a drawing stream by the name of its value.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"
#include "platform/streaming/propertyreader.h"

namespace drawing {

// The value named by the property's identifier; an unknown name or another value type fails the property.
template <typename Enum> std::optional<Enum> readEnumProperty(PropertyReader &property)
{
    const QString ident = property.toIdent();
    if (property.failed())
        return std::nullopt;
    const std::optional<Enum> value = enumFromName<Enum>(ident);
    if (!value)
        property.fail(QStringLiteral("\"%1\" is not one of its values").arg(ident));
    return value;
}

} // namespace drawing
