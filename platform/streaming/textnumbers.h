// Numbers of the component text form: floats with their type suffixes, exactly as the binary form holds them.
#pragma once

#include "platform/streaming/streamresult.h"
#include "platform/streaming/streamvalue.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace TextNumbers {

// The text of an Extended, Single, Date or Currency value ("1.5", "0.5s", "45000.5d", "12.34c"); nothing for
// an infinite or NaN value, which the text form cannot hold.
std::optional<QByteArray> formatFloat(const StreamValue &value);
// A number token as written by formatFloat or as an integer; an error message when it is no number.
StreamResult<StreamValue> parseNumber(const QString &token);

} // namespace TextNumbers
