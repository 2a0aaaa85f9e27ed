// ReadLayoutEntries: the layout files of the "Layouts" folder with their titles and previews.
#include "dialogs/layoutentries.h"

#include "platform/ini/inifile.h"
#include "platform/programfolder/programfolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Turns the layout files of the program folder into entries for a list. ReadLayoutEntries finds
// the files and ReadLayoutEntry reads the title and description of each from its ini section, then
// adds the picture found here. The picture's name drops only the last extension, so "My.Desk.qbw"
// looks for "My.Desk.png"; a file that cannot be opened gives an empty array.
QByteArray previewBeside(const QFileInfo &layout)
{
    QFile preview(layout.absolutePath() + QLatin1Char('/') + layout.completeBaseName() + QStringLiteral(".png"));
    return preview.open(QIODevice::ReadOnly) ? preview.readAll() : QByteArray();
}

} // namespace

TLayoutEntry ReadLayoutEntry(const QString &path)
{
    const QFileInfo info(path);
    const IniFile file(path);
    TLayoutEntry entry;
    entry.title = file.readString(LayoutFiles::InformationSection, QStringLiteral("Title"), info.completeBaseName());
    entry.description = file.readString(
        LayoutFiles::InformationSection, QStringLiteral("Description"), LayoutFiles::DefaultDescription);
    entry.path = info.absoluteFilePath();
    entry.preview = previewBeside(info);
    return entry;
}

std::vector<TLayoutEntry> ReadLayoutEntries(const ProgramFolder &programFolder)
{
    std::vector<TLayoutEntry> entries;
    for (const QFileInfo &info :
        programFolder.entries(LayoutFiles::Folder, { QLatin1Char('*') + LayoutFiles::Extension })) {
        entries.push_back(ReadLayoutEntry(info.absoluteFilePath()));
    }
    return entries;
}

int CurrentLayoutIndex(const std::vector<TLayoutEntry> &entries, const QString &currentLayoutFileName)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // Whole path strings are compared, so the current name must be absolute like entry.path; a
        // bare file name does not match.
        if (entries[i].path.compare(currentLayoutFileName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}
