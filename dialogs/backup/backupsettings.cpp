// TBackupSettings: what the backup dialog remembers, its archive names and numbers, and the checks before a start.
#include "dialogs/backup/backupsettings.h"

#include "platform/registry/abstractregistry.h"

#include <QDir>

namespace {

// Keeps the backup dialog's settings in the registry and supplies the rules for numbering
// archives, checking the input and showing times. load() and save() use the same value names under
// one key and must be changed together. The number helpers, the start check and the time texts
// hold no state and work on their arguments alone, so they can be called in any order.
const QString BackupKey = QStringLiteral("Software\\Quillbox Pro 4\\Backup");

// A missing or negative count gives an empty list, and a missing item is skipped, so the result
// can be shorter than the count.
QStringList readList(AbstractRegistry &registry, const QString &name, int limit)
{
    QStringList list;
    const int count = std::min(registry.readInteger(name + QStringLiteral(".itemcount"), 0), limit);
    for (int n = 0; n < count; ++n)
        if (const auto item = registry.readString(name + QStringLiteral(".item.") + QString::number(n)))
            list << *item;
    return list;
}

// Items beyond the limit of 20 are not written. Items left over from a longer list stay in the
// registry but are ignored, because readList() stops at the stored count.
void writeList(AbstractRegistry &registry, const QString &name, const QStringList &list)
{
    const int count = std::min(int(list.size()), TBackupSettings::MaxRecentFolders);
    registry.writeInteger(name + QStringLiteral(".itemcount"), count);
    for (int n = 0; n < count; ++n)
        registry.writeString(name + QStringLiteral(".item.") + QString::number(n), list[n]);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Leading units that are zero are dropped and fractions of a second are cut off: 59999 ms gives
// "59 secs", 125000 ms "02 mins 05 secs" and 3725000 ms "1 hours 02 mins 05 secs". The prefix
// appears only in the form with hours.
QString durationText(qint64 ms, const QString &hourPrefix)
{
    const qint64 seconds = ms / 1000;
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
    if (seconds < 60)
        return twoDigits(secs) + QStringLiteral(" secs");
    if (hours > 0)
        return hourPrefix
            + QStringLiteral("%1 hours %2 mins %3 secs").arg(hours).arg(twoDigits(minutes), twoDigits(secs));
    return QStringLiteral("%1 mins %2 secs").arg(twoDigits(minutes), twoDigits(secs));
}

} // namespace

TBackupSettings TBackupSettings::load(AbstractRegistry &registry, const QString &defaultSource)
{
    TBackupSettings settings;
    settings.source = defaultSource;
    // Without the key, the member defaults apply, together with the source folder set just before.
    if (!registry.openKey(BackupKey, false))
        return settings;
    // The presence of "Top" alone decides whether a stored position exists; the 0 read for a
    // missing value could not be told from a real coordinate.
    settings.hasPlacement = registry.valueExists(QStringLiteral("Top"));
    settings.maximized = registry.readBool(QStringLiteral("Maximized"), false);
    settings.top = registry.readInteger(QStringLiteral("Top"), 0);
    settings.left = registry.readInteger(QStringLiteral("Left"), 0);
    settings.recentSources = readList(registry, QStringLiteral("FromFolders"), std::numeric_limits<int>::max());
    settings.source = registry.readString(QStringLiteral("FromFolders.text"), defaultSource);
    settings.recentDestinations = readList(registry, QStringLiteral("ToFolders"), MaxRecentFolders);
    settings.destination = registry.readString(QStringLiteral("ToFolders.text"), QString());
    settings.prefix = registry.readString(QStringLiteral("Filename.prefix"), settings.prefix);
    settings.maximumNumber = registry.readInteger(QStringLiteral("Filename.maximumbackupnumber"), 30);
    settings.currentNumber = registry.readInteger(QStringLiteral("Filename.currentbackupnumber"), 1);
    // The number is stored as text; missing or unreadable text gives 0, which stands for never.
    settings.lastBackup = registry.readString(QStringLiteral("Filename.lastbackup"), QStringLiteral("0")).toDouble();
    const bool asZip = registry.readBool(QStringLiteral("Backup.AsZIP"), false);
    // "Backup.AsEXE" wins when present. Otherwise the opposite of "Backup.AsZIP" applies, so with
    // neither value stored the self-restoring kind is chosen.
    settings.selfExtracting = registry.readBool(QStringLiteral("Backup.AsEXE"), !asZip);
    settings.exitAfterBackup = registry.readBool(QStringLiteral("ExitAfterBackup"), false);
    registry.closeKey();
    return settings;
}

void TBackupSettings::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(BackupKey, true))
        return;
    registry.writeBool(QStringLiteral("Maximized"), maximized);
    registry.writeInteger(QStringLiteral("Top"), top);
    registry.writeInteger(QStringLiteral("Left"), left);
    writeList(registry, QStringLiteral("FromFolders"), recentSources);
    registry.writeString(QStringLiteral("FromFolders.text"), source);
    writeList(registry, QStringLiteral("ToFolders"), recentDestinations);
    registry.writeString(QStringLiteral("ToFolders.text"), destination);
    registry.writeString(QStringLiteral("Filename.prefix"), prefix);
    registry.writeInteger(QStringLiteral("Filename.currentbackupnumber"), currentNumber);
    registry.writeInteger(QStringLiteral("Filename.maximumbackupnumber"), maximumNumber);
    // 17 significant digits are enough for a double to come back from its text exactly as it was.
    registry.writeString(QStringLiteral("Filename.lastbackup"), QString::number(lastBackup, 'g', 17));
    registry.writeBool(QStringLiteral("Backup.AsEXE"), selfExtracting);
    // Written as the exact opposite of "Backup.AsEXE", so the two values cannot contradict each
    // other after a save.
    registry.writeBool(QStringLiteral("Backup.AsZIP"), !selfExtracting);
    registry.writeBool(QStringLiteral("ExitAfterBackup"), exitAfterBackup);
    registry.closeKey();
}

QString TBackupSettings::archiveName(const QString &prefix, int number, bool selfExtracting)
{
    return prefix + QLatin1Char('_') + QString::number(number) + (selfExtracting ? QString() : QStringLiteral(".zip"));
}

int TBackupSettings::clampedCurrent(int current, int maximum)
{
    // With a maximum of 30, the number 30 stays and 31 becomes 1.
    return current <= 0 || current > maximum ? 1 : current;
}

std::pair<int, int> TBackupSettings::clampedMaximum(int current, int maximum)
{
    // The maximum is raised to 1 first, so the current number is compared with a valid limit: (12,
    // 5) gives (5, 5) and (3, 0) gives (1, 1). A current number below 1 is not corrected here.
    const int clampedMax = std::max(maximum, 1);
    return { std::min(current, clampedMax), clampedMax };
}

int TBackupSettings::nextNumber(int current, int maximum)
{
    // The wrap comes from clampedCurrent(): 7 of 30 gives 8, while 30 of 30 gives 31 and from that
    // 1.
    return clampedCurrent(current + 1, maximum);
}

void TBackupSettings::addRecent(QStringList &list, const QString &folder)
{
    // The comparison is exact, so the same folder with and without a trailing slash counts as two
    // entries.
    if (!folder.isEmpty() && !list.contains(folder))
        list << folder;
}

QString withTrailingSlash(const QString &folder)
{
    // Backslashes are converted only on Windows. Elsewhere they stay, which is why a trailing one
    // is removed separately. An empty folder comes back as "/".
    QString path = QDir::fromNativeSeparators(folder);
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

std::optional<TBackupStartError> backupStartError(const TBackupStartInput &input)
{
    // The first problem found is the one reported. The passwords are compared even when encryption
    // is off.
    if (input.password != input.passwordAgain)
        return TBackupStartError { TBackupStartError::Password,
            QStringLiteral("You must enter the same password in both boxes.") };
    if (input.encrypted && input.password.isEmpty())
        return TBackupStartError { TBackupStartError::Password,
            QStringLiteral("You must enter a password if you want the archive encrypted.") };
    // The test for blank text is needed because a QDir made from an empty path means the current
    // directory, which would pass as existing.
    if (input.source.trimmed().isEmpty() || !QDir(input.source).exists())
        return TBackupStartError { TBackupStartError::Source,
            QStringLiteral("Source folder doesn't exist or is unavailable.") };
    if (input.destination.trimmed().isEmpty() || !QDir(input.destination).exists())
        return TBackupStartError { TBackupStartError::Destination,
            QStringLiteral("Destination folder doesn't exist or is unavailable.") };
    return std::nullopt;
}

QString backupElapsedText(qint64 ms)
{
    return durationText(ms, QString());
}

QString backupRemainingText(qint64 ms)
{
    return durationText(ms, QStringLiteral("approx "));
}
