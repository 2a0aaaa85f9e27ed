// RichPictureFile: a picture file's bytes as a picture a note stores.
#pragma once

#include "platform/richtext/richobject.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace RichPictureFile {

// The picture, by the file name's extension alone (a picture named ".rtf" is no picture): the bytes as they are for
// the classes notes store (BMP, JPEG, PNG, GIF, ICO), else converted to PNG. Nothing when the bytes do not decode.
std::optional<RichPicture> read(const QString &fileName, const QByteArray &bytes);

} // namespace RichPictureFile
