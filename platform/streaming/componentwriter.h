// Writes model objects as a component stream: their properties (merged with what a preserving read kept) and children.
#pragma once

#include "platform/streaming/streamcomponent.h"
#include "platform/streaming/streamobject.h"

#include <QByteArray>

namespace ComponentWriter {

StreamComponent toRecord(const StreamObject &object);
// The binary form, signature first.
QByteArray write(const StreamObject &object);

} // namespace ComponentWriter
