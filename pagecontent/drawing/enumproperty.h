// Reading an enumeration property of a drawing stream by the name of its value.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"
#include "platform/streaming/propertyreader.h"

namespace drawing {

// The value named by the property's identifier; an unknown name or another value type fails the property.
template <typename Enum> std::optional<Enum> readEnumProperty(PropertyReader &property)
{
    // Names are looked up by their bytes, without making a text of them.
    if (property.valueType() == ValueType::Ident) {
        const QByteArrayView stored = property.storedBytes();
        const QStringList &names = enumNames<Enum>();
        for (int index = 0; index < names.size(); ++index) {
            if (names.at(index).size() == stored.size() && PropertyReader::startsWithName(stored, names.at(index)))
                return static_cast<Enum>(index);
        }
    }
    const QString ident = property.toIdent();
    if (property.failed())
        return std::nullopt;
    const std::optional<Enum> value = enumFromName<Enum>(ident);
    if (!value)
        property.fail(QStringLiteral("\"%1\" is not one of its values").arg(ident));
    return value;
}

} // namespace drawing
