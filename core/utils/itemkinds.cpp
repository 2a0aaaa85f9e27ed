// What the item kinds are called and shown with: default names of new items and their icons.
#include "core/utils/itemkinds.h"
#include "core/settings/programsettings.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/delphi/tdatetime.h"

namespace {

// Maps item kinds to names, type texts and icon indexes through plain case lists, each with its
// own answer for kinds it does not list. A default name starts as a pattern, taken from the
// settings or fixed here, and FormatItemNamePattern then puts in the item number and the date.
// Patterns use the Delphi date format, where text in double quotes is copied as it stands.
QString namePattern(int kind, const TProgramSettings &settings)
{
    switch (kind) {
    case ItemKind::Notebook:
        return settings.DefNavName_NOTEBOOK_DOC;
    case ItemKind::Note:
        return settings.DefNavName_NOTES_DOC;
    case ItemKind::Image:
        return QStringLiteral("\"Image\" ii");
    case ItemKind::Painting:
        return settings.DefNavName_PAINT_DOC;
    case ItemKind::Drawing:
        return settings.DefNavName_DRAW_DOC;
    case ItemKind::File:
        return QStringLiteral("\"File\" ii");
    case ItemKind::LibraryFolder:
        return QStringLiteral("\"Folder\" ii");
    default:
        return QString();
    }
}

} // namespace

QString MakeDefaultItemName(int kind, int number, const TProgramSettings &settings)
{
    return FormatItemNamePattern(namePattern(kind, settings), number, Delphi::Now());
}

QString FormatItemNamePattern(QString pattern, int number, Delphi::TDateTime dateTime)
{
    // The number goes in before the date formatting, and only at the first ii. With number 7,
    // "Image" ii becomes "Image" 7, which is formatted to Image 7.
    const qsizetype placeholder = pattern.indexOf(QStringLiteral("ii"));
    if (placeholder >= 0)
        pattern.replace(placeholder, 2, QString::number(number));
    return Delphi::FormatDateTime(pattern, dateTime).trimmed();
}

QString KindTypeText(int kind)
{
    switch (kind) {
    case ItemKind::Notebook:
        return QStringLiteral("NoteBook");
    case ItemKind::Note:
        return QStringLiteral("Note - Rich Format Text Document");
    case ItemKind::Image:
        return QStringLiteral("Image/Photograph");
    case ItemKind::Painting:
        return QStringLiteral("Painting/Doodle");
    case ItemKind::Drawing:
        return QStringLiteral("Drawing");
    default:
        return QStringLiteral("Unknown");
    }
}

int DefaultKindImageIndex(int kind)
{
    switch (kind) {
    case ItemKind::Notebook:
        return 0;
    case ItemKind::Note:
        return 16;
    case ItemKind::Image:
        return 183;
    case ItemKind::Painting:
        return 182;
    case ItemKind::Drawing:
        return 181;
    case ItemKind::File:
        return 20;
    default:
        return -1;
    }
}

int KindImageIndex(int kind, int defaultIndex)
{
    // Only the three kinds listed ignore defaultIndex; an image passed with 183 keeps 183.
    switch (kind) {
    case ItemKind::Notebook:
        return -1;
    case ItemKind::LibraryRoot:
        return 186;
    case ItemKind::LibraryFolder:
        return 185;
    default:
        return defaultIndex;
    }
}

// Folds the kinds into three results: 0 for a notebook, LibraryRoot for the library root and
// library folders alike, and -1 for the rest. A library folder and the root therefore compare
// equal once both are normalized.
int NormalizeKind(int kind)
{
    if (kind == ItemKind::Notebook)
        return 0;
    if (kind == ItemKind::LibraryRoot || kind == ItemKind::LibraryFolder)
        return ItemKind::LibraryRoot;
    return -1;
}
