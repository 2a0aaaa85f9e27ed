// ProgramImage: how many bytes of a program file its program takes, to tell what lies behind it.
#pragma once

#include <QtGlobal>
#include <optional>

class QIODevice;

namespace ProgramImage {

// The end of the ELF image at the device's start: the furthest of its headers, segments and sections (those that
// take file bytes). Nothing when the bytes are no ELF image or its headers point outside the device.
std::optional<qint64> size(QIODevice &device);

} // namespace ProgramImage
