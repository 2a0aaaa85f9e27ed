// Backup copies of data files.
#include "editor/window/backupcopy.h"

#include "editor/window/editorsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString BackupExtension = QStringLiteral("bak");

// A name beside the backup that no file has yet.
QString unusedNameBeside(const QString &backupPath)
{
    QString name;
    do
        name = backupPath + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    while (QFileInfo::exists(name));
    return name;
}

// The data file itself under a second name: no byte is read or written. The save then writes the new file beside
// it and renames that over the data file's name, which leaves the old bytes under this one.
bool linkedAs(const QString &fileName, const QString &name)
{
    return linkat(AT_FDCWD, QFile::encodeName(fileName).constData(), AT_FDCWD, QFile::encodeName(name).constData(),
               AT_SYMLINK_FOLLOW)
        == 0;
}

// The backup takes the place of an older one in one step, so that some backup is there whenever the program stops.
// Where no link can be made (another disk, a file system without links) the bytes are copied.
bool keptAs(const QString &fileName, const QString &backupPath)
{
    const QString next = unusedNameBeside(backupPath);
    if (!linkedAs(fileName, next) && !QFile::copy(fileName, next))
        return false;
    const bool renamed = ::rename(QFile::encodeName(next).constData(), QFile::encodeName(backupPath).constData()) == 0;
    // A rename between two names of one file leaves both: the backup already was this file.
    QFile::remove(next);
    return renamed;
}

} // namespace

QString MakeBackupCopy(const QString &fileName, const TEditorSettings &settings)
{
    const QFileInfo file(fileName);
    if (!settings.AlwaysMakeBak || !file.exists())
        return QString();
    const QString backupName = file.completeBaseName() + QLatin1Char('.') + BackupExtension;
    QString folder = file.absolutePath();
    if (settings.AlwaysBakInOtherFolder) {
        if (settings.OtherBakFolder.isEmpty() || !QFileInfo(settings.OtherBakFolder).isDir())
            return QString();
        folder = settings.OtherBakFolder;
    }
    const QString backupPath = QDir(folder).filePath(backupName);
    return keptAs(fileName, backupPath) ? backupPath : QString();
}
