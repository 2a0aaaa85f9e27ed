// TBackupSettings: what the backup dialog remembers, its archive names and numbers, and the checks before a start.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class AbstractRegistry;

struct TBackupSettings
{
    static constexpr int MaxRecentFolders = 20;

    QStringList recentSources;
    QString source;
    QStringList recentDestinations;
    QString destination;
    QString prefix = QStringLiteral("Backup");
    int currentNumber = 1;
    int maximumNumber = 30;
    // A date-time number; 0 means never.
    double lastBackup = 0;
    bool selfExtracting = true;
    bool exitAfterBackup = false;
    bool hasPlacement = false;
    bool maximized = false;
    int top = 0;
    int left = 0;

    // Reads "Software\Quillbox Pro 4\Backup"; the source folder defaults to defaultSource.
    static TBackupSettings load(AbstractRegistry &registry, const QString &defaultSource);
    void save(AbstractRegistry &registry) const;

    // prefix + "_" + number, and ".zip" for the ZIP kind; the self-restoring kind has no extension.
    static QString archiveName(const QString &prefix, int number, bool selfExtracting);
    // A current number of 0 or less, or above the maximum, becomes 1.
    static int clampedCurrent(int current, int maximum);
    // A maximum of 0 or less becomes 1; a maximum below the current number pulls the current number down.
    static std::pair<int, int> clampedMaximum(int current, int maximum);
    // The number after a successful backup: one more, and 1 again after the maximum.
    static int nextNumber(int current, int maximum);
    static void addRecent(QStringList &list, const QString &folder);
};

// What the start of a backup finds wrong, and which input gets the focus.
struct TBackupStartError
{
    enum Field { Password, Source, Destination };
    Field field;
    QString message;
};

struct TBackupStartInput
{
    QString password;
    QString passwordAgain;
    bool encrypted = false;
    QString source;
    QString destination;
};

std::optional<TBackupStartError> backupStartError(const TBackupStartInput &input);
// The folder with a trailing slash (a trailing backslash of an older setting counts as one).
QString withTrailingSlash(const QString &folder);
// Elapsed and remaining times as the progress page shows them.
QString backupElapsedText(qint64 ms);
QString backupRemainingText(qint64 ms);
