// The OEM code page 437 of DOS text files, read into Unicode.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace Cp437 {

// Every byte decodes; the lower half is ASCII.
QString decode(QByteArrayView bytes);

} // namespace Cp437
