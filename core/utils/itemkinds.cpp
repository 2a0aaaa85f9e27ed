// What the item kinds are called and shown with: default names of new items and their icons.
#include "core/utils/itemkinds.h"
#include "core/settings/programsettings.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/delphi/tdatetime.h"

namespace {

QString namePattern(int kind, const TProgramSettings &settings)
{
    switch (kind) {
    case ItemKinds::Notebook:
        return settings.DefNavName_NOTEBOOK_DOC;
    case ItemKinds::Note:
        return settings.DefNavName_NOTES_DOC;
    case ItemKinds::Image:
        return QStringLiteral("\"Image\" ii");
    case ItemKinds::Painting:
        return settings.DefNavName_PAINT_DOC;
    case ItemKinds::Drawing:
        return settings.DefNavName_DRAW_DOC;
    case ItemKinds::File:
        return QStringLiteral("\"File\" ii");
    case ItemKinds::LibraryFolder:
        return QStringLiteral("\"Folder\" ii");
    default:
        return QString();
    }
}

} // namespace

QString MakeDefaultItemName(int kind, int number, const TProgramSettings &settings)
{
    QString pattern = namePattern(kind, settings);
    const qsizetype placeholder = pattern.indexOf(QStringLiteral("ii"));
    if (placeholder >= 0)
        pattern.replace(placeholder, 2, QString::number(number));
    return Delphi::FormatDateTime(pattern, Delphi::Now()).trimmed();
}

int DefaultKindImageIndex(int kind)
{
    switch (kind) {
    case ItemKinds::Notebook:
        return 0;
    case ItemKinds::Note:
        return 16;
    case ItemKinds::Image:
        return 183;
    case ItemKinds::Painting:
        return 182;
    case ItemKinds::Drawing:
        return 181;
    case ItemKinds::File:
        return 20;
    default:
        return -1;
    }
}

int KindImageIndex(int kind, int defaultIndex)
{
    switch (kind) {
    case ItemKinds::Notebook:
        return -1;
    case ItemKinds::LibraryRoot:
        return 186;
    case ItemKinds::LibraryFolder:
        return 185;
    default:
        return defaultIndex;
    }
}

int NormalizeKind(int kind)
{
    if (kind == ItemKinds::Notebook)
        return 0;
    if (kind == ItemKinds::LibraryRoot || kind == ItemKinds::LibraryFolder)
        return ItemKinds::LibraryRoot;
    return -1;
}
