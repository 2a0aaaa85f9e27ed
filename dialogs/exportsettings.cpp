// The export dialog's remembered values in the settings store.
#include "dialogs/exportsettings.h"

#include "platform/registry/abstractregistry.h"

namespace {

// Carries the export dialog's choices between an open registry key and a TExportSettings value,
// and converts that value to and from an export request. load() starts from the member defaults
// and replaces what it finds, while save() writes the same value names back, so a name changed on
// one side must change on the other. rememberRequest() folds a request into the settings and
// request() goes the opposite way. The list and placement helpers work on whichever key is open,
// so they belong between openKey() and closeKey().
const QString ExportKey = QStringLiteral("Software\\Quillbox Pro 4\\NoteExport");
// A prefix is completed with "Count" or an entry's index, which gives MRU.ExportPath.Count,
// MRU.ExportPath.0, MRU.ExportPath.1 and so on.
const QString RecentFolders = QStringLiteral("MRU.ExportPath.");
const QString RecentFiles = QStringLiteral("MRU.ExportFile.");

struct WhichValue
{
    const char *name;
    TExportWhich which;
};
constexpr WhichValue WhichValues[] = { { "WhichNotes.OnlySelected", TExportWhich::OnlySelected },
    { "WhichNotes.NoteBook", TExportWhich::SameLevel }, { "WhichNotes.AllNotes", TExportWhich::AllContent } };

// A negative count gives an empty list. A missing entry is skipped without ending the loop and a
// duplicate is dropped, so the list can be shorter than the count: a count of 4 over A, B, A and a
// missing value gives A, B.
QStringList readList(AbstractRegistry &registry, const QString &prefix)
{
    QStringList list;
    const int count
        = std::min(registry.readInteger(prefix + QStringLiteral("Count"), 0), TExportSettings::MaxRecentEntries);
    for (int n = 0; n < count; ++n)
        if (const auto entry = registry.readString(prefix + QString::number(n)); entry && !list.contains(*entry))
            list << *entry;
    return list;
}

// Entries of a longer earlier list are not deleted; the count keeps readList() from reaching them.
// Going from five entries to three rewrites 0 to 2 and leaves 3 and 4 unread.
void writeList(AbstractRegistry &registry, const QString &prefix, const QStringList &list)
{
    registry.writeInteger(prefix + QStringLiteral("Count"), int(list.size()));
    for (int n = 0; n < list.size(); ++n)
        registry.writeString(prefix + QString::number(n), list[n]);
}

void readPlacement(AbstractRegistry &registry, QRect &placement)
{
    // Without both of these values the caller's rectangle stays untouched, which for load() means
    // empty.
    if (!registry.valueExists(QStringLiteral("Top")) || !registry.valueExists(QStringLiteral("Width")))
        return;
    placement = QRect(registry.readInteger(QStringLiteral("Left"), 0), registry.readInteger(QStringLiteral("Top"), 0),
        registry.readInteger(QStringLiteral("Width"), 0), registry.readInteger(QStringLiteral("Height"), 0));
}

} // namespace

TExportSettings TExportSettings::load(AbstractRegistry &registry)
{
    TExportSettings settings;
    if (!registry.openKey(ExportKey, false))
        return settings;
    readPlacement(registry, settings.placement);
    settings.formatRow = registry.readInteger(QStringLiteral("LastExportIndex"), settings.formatRow);
    settings.recentFolders = readList(registry, RecentFolders);
    settings.recentFiles = readList(registry, RecentFiles);
    settings.lastFolder = registry.readString(QStringLiteral("LastExportPath"), QString());
    settings.lastFile = registry.readString(QStringLiteral("LastExportFile"), QString());
    // The two flags are opposites, and the second is consulted only when the first is absent. With
    // neither stored the default stays.
    if (const auto oneFile = registry.readBool(QStringLiteral("AllNotesInOneFile")))
        settings.oneFile = *oneFile;
    else if (const auto perItem = registry.readBool(QStringLiteral("CreateOneFilePerNote")))
        settings.oneFile = !*perItem;
    // The last true flag in table order wins: OnlySelected and AllNotes both true give AllContent.
    // With none true the default stays.
    for (const WhichValue &value : WhichValues)
        if (registry.readBool(QString::fromLatin1(value.name), false))
            settings.which = value.which;
    settings.overwrite = registry.readBool(QStringLiteral("OverwriteExistingFiles"), settings.overwrite);
    settings.picturesAsJpeg = registry.readBool(QStringLiteral("ConvertImgToJPG"), settings.picturesAsJpeg);
    // A stored 9 becomes 5 and a stored -2 becomes 0.
    settings.separator = std::clamp(registry.readInteger(QStringLiteral("ExportSeparateNotesWith"), 0), 0, 5);
    settings.showTitle = registry.readBool(QStringLiteral("ExportNotesTitleAfterSep"), settings.showTitle);
    registry.closeKey();
    return settings;
}

void TExportSettings::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(ExportKey, true))
        return;
    // An empty rectangle means no placement is known, so the values already stored are kept.
    if (!placement.isEmpty()) {
        registry.writeInteger(QStringLiteral("Top"), placement.top());
        registry.writeInteger(QStringLiteral("Left"), placement.left());
        registry.writeInteger(QStringLiteral("Width"), placement.width());
        registry.writeInteger(QStringLiteral("Height"), placement.height());
    }
    registry.writeInteger(QStringLiteral("LastExportIndex"), formatRow);
    writeList(registry, RecentFolders, recentFolders);
    writeList(registry, RecentFiles, recentFiles);
    registry.writeString(QStringLiteral("LastExportPath"), lastFolder);
    registry.writeString(QStringLiteral("LastExportFile"), lastFile);
    // Both flags are written so that they cannot disagree when load() reads them.
    registry.writeBool(QStringLiteral("CreateOneFilePerNote"), !oneFile);
    registry.writeBool(QStringLiteral("AllNotesInOneFile"), oneFile);
    for (const WhichValue &value : WhichValues)
        registry.writeBool(QString::fromLatin1(value.name), which == value.which);
    registry.writeBool(QStringLiteral("OverwriteExistingFiles"), overwrite);
    registry.writeBool(QStringLiteral("ConvertImgToJPG"), picturesAsJpeg);
    registry.writeInteger(QStringLiteral("ExportSeparateNotesWith"), separator);
    registry.writeBool(QStringLiteral("ExportNotesTitleAfterSep"), showTitle);
    registry.closeKey();
}

// An entry already listed keeps its position. The length is not limited here: adding to 50 entries
// makes 51, save() writes them all, and the next load() leaves out the last.
void TExportSettings::remember(QStringList &list, const QString &entry)
{
    if (!entry.isEmpty() && !list.contains(entry))
        list.prepend(entry);
}

void TExportSettings::rememberRequest(const TExportRequest &request)
{
    formatRow = request.formatRow;
    lastFolder = request.folder;
    remember(recentFolders, request.folder);
    oneFile = request.oneFile;
    // An export to a file per item leaves the last file name and its list as they were for the
    // next one-file export.
    if (request.oneFile) {
        lastFile = request.fileName;
        remember(recentFiles, request.fileName);
    }
    which = request.which;
    overwrite = request.overwrite;
    picturesAsJpeg = request.picturesAsJpeg;
    separator = request.separator;
    showTitle = request.showTitle;
}

TExportRequest TExportSettings::request() const
{
    TExportRequest request;
    request.folder = lastFolder;
    request.formatRow = formatRow;
    request.oneFile = oneFile;
    request.fileName = lastFile;
    request.which = which;
    request.overwrite = overwrite;
    request.picturesAsJpeg = picturesAsJpeg;
    request.separator = separator;
    request.showTitle = showTitle;
    return request;
}
