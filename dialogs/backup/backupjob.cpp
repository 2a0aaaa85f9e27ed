// TBackupJob: packs a folder with its sub-folders into a ZIP archive on a worker thread, optionally encrypted,
// and turns it into a self-restoring archive on request.
#include "dialogs/backup/backupjob.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <zip.h>

namespace {

// Lists what lies below the source folder, queues it in a libzip archive and lets libzip write the
// result when the archive is closed. run() passes the outcome of pack() on through finished().
// pack() hands libzip a BackupFileSource for each file to add or replace, and zip_close() calls
// back into these objects to read the data, so the per-file progress signals come out of the close
// and not out of the queuing loop. The atomic cancel flag is polled by both the read callback and
// libzip's cancel callback.
const char *const StoredSuffixes[] = { "gif", "png", "z", "zip", "zoo", "arc", "lzh", "arj", "taz", "tgz", "lha", "rar",
    "ace", "cab", "gz", "gzip", "jar" };

struct SourceEntry
{
    QString path;
    QString name; // inside the archive, with slashes; folders end with one
    bool folder = false;
};

QString libzipError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

} // namespace

// Reads one file for libzip while telling the job how far it got, so the progress bars follow the packing.
struct BackupFileSource
{
    // Not owned. The job must outlive the archive handle, because the callbacks use this pointer
    // while the archive is being closed.
    TBackupJob *job;
    QString path;
    QString name;
    QFile file;
    qint64 size = 0;
    // Bytes read but not yet reported as a step; less than ProgressStep between two reads.
    qint64 sinceStep = 0;
    time_t modified = 0;
    zip_error_t error;

    // libzip takes a plain function pointer, so this static function casts the state back to the
    // object and forwards the command.
    static zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<BackupFileSource *>(state)->handle(data, length, command);
    }

    zip_int64_t handle(void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            if (!file.open(QIODevice::ReadOnly)) {
                zip_error_set(&error, ZIP_ER_OPEN, 0);
                return -1;
            }
            sinceStep = 0;
            emit job->fileStarted(path, size);
            return 0;
        case ZIP_SOURCE_READ:
            return read(static_cast<char *>(data), length);
        case ZIP_SOURCE_CLOSE:
            file.close();
            return 0;
        case ZIP_SOURCE_STAT:
            return stat(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_FREE:
            // libzip sends this command last, when it lets go of the source. The object must
            // therefore come from new, and nothing else may delete it once zip_source_function()
            // has succeeded.
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Seeking is not among the supported commands, so libzip reads the file from front to
            // back.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t read(char *data, zip_uint64_t length)
    {
        if (job->isCancelled()) {
            zip_error_set(&error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        // At most 1 MiB (1 << 20 bytes) is read per call; a return value of 0 tells libzip that
        // the file has ended.
        const qint64 count = file.read(data, qint64(std::min<zip_uint64_t>(length, 1 << 20)));
        if (count < 0) {
            zip_error_set(&error, ZIP_ER_READ, EIO);
            return -1;
        }
        sinceStep += count;
        // One read can cover several steps: 100000 bytes on a count of 0 emit three signals and
        // leave 1696. A file shorter than 32768 bytes emits none.
        while (sinceStep >= TBackupJob::ProgressStep) {
            sinceStep -= TBackupJob::ProgressStep;
            emit job->fileProgress();
        }
        return count;
    }

    zip_int64_t stat(void *data, zip_uint64_t length)
    {
        if (length < sizeof(zip_stat_t)) {
            zip_error_set(&error, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(size);
        st->mtime = modified;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
};

TBackupJob::TBackupJob(TBackupRequest request, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
{
}

bool TBackupJob::storedUncompressed(const QString &fileName)
{
    // suffix() returns what follows the last dot, so "notes.tar.gz" is tested as "gz". A name
    // without a dot has an empty suffix and matches nothing.
    const QString suffix = QFileInfo(fileName).suffix();
    for (const char *stored : StoredSuffixes)
        if (suffix.compare(QLatin1String(stored), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only files directly in the destination folder can match; the same name in one of its sub-folders
// is packed like any other file.
bool TBackupJob::isOwnArchive(const TBackupRequest &request, const QString &filePath)
{
    const QFileInfo info(filePath);
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(request.destinationFolder))
        return false;
    // The prefix is escaped because it may contain characters with a meaning in a pattern. With
    // the prefix "Backup", both "Backup_12.zip" and "Backup_3" match, but "Backup_x.zip" does not.
    const QRegularExpression name(
        QStringLiteral("^%1_\\d+(\\.zip)?$").arg(QRegularExpression::escape(request.archivePrefix)));
    return name.match(info.fileName()).hasMatch() || QDir::cleanPath(filePath) == QDir::cleanPath(request.archivePath);
}

void TBackupJob::run()
{
    emit finished(pack());
}

namespace {

std::vector<SourceEntry> sourceEntries(const TBackupRequest &request)
{
    std::vector<SourceEntry> entries;
    const QDir root(request.sourceFolder);
    QDirIterator it(request.sourceFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The iterator does not descend into linked folders, so the link itself is left out too. A
        // link to a file stays and is packed with the content it points to.
        if (info.isSymLink() && info.isDir())
            continue;
        if (!info.isDir() && TBackupJob::isOwnArchive(request, path))
            continue;
        const QString name = root.relativeFilePath(path);
        entries.push_back({ path, info.isDir() ? name + QLatin1Char('/') : name, info.isDir() });
    }
    // A folder's name ends with a slash and is a prefix of its content's names, so "docs/" sorts
    // before "docs/a.txt" and the folder entry is added first.
    std::sort(
        entries.begin(), entries.end(), [](const SourceEntry &a, const SourceEntry &b) { return a.name < b.name; });
    return entries;
}

int cancelRequested(zip_t *, void *state)
{
    return static_cast<TBackupJob *>(state)->isCancelled() ? 1 : 0;
}

} // namespace

TBackupOutcome TBackupJob::pack()
{
    if (m_request.encrypted && !zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        return { TBackupOutcome::Failed, QStringLiteral("AES-256 encryption is not available.") };
    const std::vector<SourceEntry> entries = sourceEntries(m_request);
    int fileCount = 0;
    for (const SourceEntry &entry : entries)
        fileCount += entry.folder ? 0 : 1;
    emit totalFiles(fileCount);

    int errorCode = 0;
    // ZIP_CREATE also opens an archive that is already there, which makes this run an update of
    // it. Nothing is written to disk before zip_close().
    zip_t *archive = zip_open(QFile::encodeName(m_request.archivePath).constData(), ZIP_CREATE, &errorCode);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return { TBackupOutcome::Failed, reason };
    }
    zip_register_cancel_callback_with_state(archive, cancelRequested, nullptr, this);
    // Every failure while queuing must drop the handle this way: zip_discard() frees it and leaves
    // the file on disk unchanged.
    const auto fail = [archive](const QString &reason) {
        zip_discard(archive);
        return TBackupOutcome { TBackupOutcome::Failed, reason };
    };
    for (const SourceEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const zip_int64_t existing = zip_name_locate(archive, name.constData(), 0);
        if (entry.folder) {
            // zip_dir_add() fails on a name that already exists, so a folder known to the archive
            // is passed over.
            if (existing < 0 && zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(libzipError(archive));
            continue;
        }
        const QFileInfo info(entry.path);
        if (existing >= 0) {
            zip_stat_t st;
            // An entry at least as new as the file is kept as it is, including its compression and
            // encryption. Without a valid time in the entry, the file is packed again.
            if (zip_stat_index(archive, zip_uint64_t(existing), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)
                && st.mtime >= info.lastModified().toSecsSinceEpoch())
                continue;
        }
        // Size and time are taken now and reported later through the stat command.
        auto *state = new BackupFileSource { this, entry.path, entry.name, QFile(entry.path), info.size(), 0,
            time_t(info.lastModified().toSecsSinceEpoch()), {} };
        zip_error_init(&state->error);
        zip_source_t *source = zip_source_function(archive, &BackupFileSource::callback, state);
        if (!source) {
            // No source exists that could free the state, so it is deleted by hand here.
            delete state;
            return fail(libzipError(archive));
        }
        const zip_int64_t index = existing >= 0
            ? (zip_file_replace(archive, zip_uint64_t(existing), source, ZIP_FL_ENC_UTF_8) == 0 ? existing : -1)
            : zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when adding or replacing succeeds. After a failure
            // it is freed here, which also deletes the state through ZIP_SOURCE_FREE.
            zip_source_free(source);
            return fail(libzipError(archive));
        }
        const auto method = storedUncompressed(entry.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        zip_set_file_compression(archive, zip_uint64_t(index), method, method == ZIP_CM_STORE ? 0 : 9);
        if (m_request.encrypted) {
            const QByteArray password = m_request.password.toUtf8();
            if (zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) < 0)
                return fail(libzipError(archive));
        }
    }
    // A failed close leaves the handle open, so the error text is fetched first and the handle
    // discarded afterwards. A cancel also ends up here as a failure, and the flag tells the two
    // apart.
    if (zip_close(archive) < 0) {
        const QString reason = libzipError(archive);
        zip_discard(archive);
        if (m_cancelled)
            return { TBackupOutcome::Cancelled, {} };
        return { TBackupOutcome::Failed, reason };
    }
    emit batchEnded();
    return { m_cancelled ? TBackupOutcome::Cancelled : TBackupOutcome::Completed, {} };
}
