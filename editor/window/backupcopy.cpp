// Backup copies of data files.
#include "editor/window/backupcopy.h"

#include "editor/window/editorsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString BackupExtension = QStringLiteral("bak");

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
    // Copied, not renamed: the data file stays whole under its name until the new one replaces it.
    const QString backupPath = QDir(folder).filePath(backupName);
    QFile::remove(backupPath);
    return QFile::copy(fileName, backupPath) ? backupPath : QString();
}
