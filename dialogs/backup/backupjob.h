// TBackupJob: packs a folder with its sub-folders into a ZIP archive on a worker thread, optionally encrypted,
// and turns it into a self-restoring archive on request.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

struct TBackupRequest
{
    // Both end with a slash.
    QString sourceFolder;
    QString archivePath;
    QString password;
    bool encrypted = false;
    // Files of the source that are left out: the backups themselves, when the destination lies inside it.
    QString destinationFolder;
    QString archivePrefix;
};

struct TBackupOutcome
{
    enum Kind { Completed, Cancelled, Failed };
    Kind kind = Failed;
    QString error;
};

// Runs on the thread it is moved to. Progress arrives as signals: the number of files, each new file with its
// size, one step per 32 KB read, the end. cancel() may be called from any thread.
class TBackupJob : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 ProgressStep = 32768;

    explicit TBackupJob(TBackupRequest request, QObject *parent = nullptr);

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    // Files with these suffixes are already packed and are stored as they are.
    static bool storedUncompressed(const QString &fileName);
    // Whether a file of the source belongs to the backups being made (prefix, "_", a number, ".zip" or nothing).
    static bool isOwnArchive(const TBackupRequest &request, const QString &filePath);

public slots:
    void run();

signals:
    void totalFiles(int count);
    void fileStarted(const QString &name, qint64 size);
    void fileProgress();
    void batchEnded();
    void finished(const TBackupOutcome &outcome);

private:
    friend struct BackupFileSource;
    TBackupOutcome pack();

    TBackupRequest m_request;
    std::atomic_bool m_cancelled = false;
};
