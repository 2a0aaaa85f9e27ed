// The reader's names and folders.
#include "reader/readerfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Works out the program's name from its file and turns folder index numbers into paths.
// SpecialFolderPath asks locationOf for the matching Qt location and ends the path with a slash,
// and AppDataSubFolder builds on that result. An empty text stands for "no such folder" all the
// way through, so callers test for it before adding a name.
constexpr int AppDataIndex = 5;

std::optional<QStandardPaths::StandardLocation> locationOf(int index)
{
    switch (index) {
    case 0:
        return QStandardPaths::DesktopLocation;
    case 4:
        return QStandardPaths::DocumentsLocation;
    // Both indexes lead to the same folder here, so files stored under one are found under the
    // other.
    case AppDataIndex:
    case 16:
        return QStandardPaths::GenericDataLocation;
    case 6:
        return QStandardPaths::FontsLocation;
    case 10:
        return QStandardPaths::GenericCacheLocation;
    case 19:
        return QStandardPaths::TempLocation;
    default:
        return std::nullopt;
    }
}

QString withSlash(const QString &path)
{
    // An empty path stays empty; with a slash added it would name the root folder.
    return path.isEmpty() || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

QString ProgramNameOf(const QString &programFileName)
{
    // Programs here carry no extension, and an eBook's name may hold dots ("Notes 1.5"): only a
    // Windows-style ".exe" is taken off.
    static const QString WindowsProgramExtension = QStringLiteral(".exe");
    // "Reader.EXE" gives "Reader", while "Notes 1.5" comes back whole.
    if (programFileName.endsWith(WindowsProgramExtension, Qt::CaseInsensitive))
        return programFileName.chopped(WindowsProgramExtension.size());
    return programFileName;
}

QString ProgramName()
{
    return ProgramNameOf(ProgramFileName());
}

QString ProgramFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString SpecialFolderPath(int index)
{
    const std::optional<QStandardPaths::StandardLocation> location = locationOf(index);
    return location ? withSlash(QStandardPaths::writableLocation(*location)) : QString();
}

QString AppDataSubFolder(const QString &name, bool create)
{
    const QString appData = SpecialFolderPath(AppDataIndex);
    if (appData.isEmpty())
        return {};
    const QString folder = withSlash(appData + name);
    if (create)
        QDir().mkpath(folder);
    // This test decides the result, not mkpath: a failed creation gives an empty text, and a
    // folder that already exists is returned even when create is false.
    return QFileInfo(folder).isDir() ? folder : QString();
}
