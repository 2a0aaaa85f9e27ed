// The table of the editor window's modes.
#include "editor/modes/editormode.h"

#include "core/utils/itemkinds.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

// The rows must stand in the order of the mode numbers 0 to 3, because of() uses the number as the
// index.
const std::array<TEditorMode, 4> &modes()
{
    static const std::array<TEditorMode, 4> table { {
        { TEditorMode::DataFile, QStringLiteral("untitled.qbx"), QStringLiteral("Note"), ItemKind::Note, 16 },
        { TEditorMode::SingleNote, QStringLiteral("untitled.qbp"), QStringLiteral("Template Note"), ItemKind::Note,
            16 },
        { TEditorMode::Drawing, QStringLiteral("untitled.qbd"), QStringLiteral("Drawing"), ItemKind::Drawing, 181 },
        { TEditorMode::Painting, QStringLiteral("untitled.bmp"), QStringLiteral("Painting"), ItemKind::Painting, 182 },
    } };
    return table;
}

} // namespace

const TEditorMode &TEditorMode::of(int number)
{
    // A debug build stops on a wrong number; a release build clamps it, so -1 gives the data file
    // row and 7 the painting row.
    Q_ASSERT(number >= DataFile && number <= Painting);
    return modes()[size_t(std::clamp(number, int(DataFile), int(Painting)))];
}

std::optional<int> TEditorMode::ofFile(const QString &fileName)
{
    // Only the part after the last dot counts, in lower case: "Plan.v2.QBX" gives "qbx" and opens
    // as a data file.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("qbx"))
        return DataFile;
    if (extension == QLatin1String("qbp") || extension == QLatin1String("rvf") || extension == QLatin1String("rtf"))
        return SingleNote;
    if (extension == QLatin1String("qbd") || extension == QLatin1String("qbs"))
        return Drawing;
    if (extension == QLatin1String("bmp"))
        return Painting;
    // No extension or an unknown one gives no mode, which callers must tell apart from DataFile,
    // whose number is 0.
    return std::nullopt;
}
