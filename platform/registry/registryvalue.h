// One typed value of the settings store: a 32-bit integer (booleans too, as 0 and 1), a text or bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

// The order matches the alternatives of RegistryValue::data.
enum class RegistryValueType { Integer, String, Binary };

struct RegistryValue
{
    std::variant<qint32, QString, QByteArray> data;

    RegistryValueType type() const { return static_cast<RegistryValueType>(data.index()); }
    bool operator==(const RegistryValue &other) const = default;
};
