// ItemHintPicture: the pictures the insert-content menus show as the hints of their item entries.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QFont;
class QPalette;

namespace ItemHintPicture {

// A note's hint: its lines word-wrapped inside the margin of a picture of this size.
inline constexpr QSize NoteSize(165, 64);
inline constexpr int Margin = 5;
// A preview's hint: the preview at (Margin, Margin) in a picture this much larger than the preview, the lines
// to its right, TextGap pixels after it and TextTop pixels from the top.
inline constexpr QSize PreviewExtra(115, 30);
inline constexpr int TextGap = 5;
inline constexpr int TextTop = 10;

// Both drawn in the tool tips' font and colours on a cleared picture.
QImage ofNote(const QStringList &lines, const QFont &font, const QPalette &colours);
// None when the preview stream does not read as a picture.
std::optional<QImage> ofPreview(
    const QByteArray &previewStream, const QStringList &lines, const QFont &font, const QPalette &colours);

// The rich text of a tool tip that shows exactly the picture.
QString toolTip(const QImage &picture);

} // namespace ItemHintPicture
