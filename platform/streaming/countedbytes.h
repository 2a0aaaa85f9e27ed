// The payload form of the page objects' binary properties: a signed 32-bit byte count, then the bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace CountedBytes {

QByteArray wrap(QByteArrayView payload);
// A count of 0 or less gives an empty payload; a count past the end gives nothing. Bytes after the payload
// are not looked at.
std::optional<QByteArray> unwrap(QByteArrayView value);
// The same as a view of the value's bytes.
std::optional<QByteArrayView> payloadOf(QByteArrayView value);

} // namespace CountedBytes
