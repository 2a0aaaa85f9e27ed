// TEditorMode: the four kinds of document an editor window holds, and the files each of them opens.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// A window holds a data file (mode 0) or one item of a single-item file: a note (".qbp", ".rvf", ".rtf"), a drawing
// (".qbd", ".qbs") or a painting (".bmp"). A reset to a mode leaves one item of the mode's kind in the outline.
struct TEditorMode
{
    static constexpr int DataFile = 0;
    static constexpr int SingleNote = 1;
    static constexpr int Drawing = 2;
    static constexpr int Painting = 3;

    int number;
    QString untitledName;
    QString itemName;
    int32_t kind;
    int32_t imageIndex;

    // The mode of that number (0 .. 3).
    static const TEditorMode &of(int number);
    // The mode a file opens in, by its extension in any case; none for a file no mode holds.
    static std::optional<int> ofFile(const QString &fileName);
};
