// Backups: archive names and numbers, the checks before a start, archives read back with libzip, encryption,
// updating an existing archive, stopping, the self-restoring script and the dialog around them.
#include "dialogs/backup/backupform.h"
#include "dialogs/backup/backupjob.h"
#include "dialogs/backup/backupsettings.h"
#include "dialogs/backup/selfextractor.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

namespace {

using Tree = std::map<QString, QByteArray>; // relative path -> content; folders end with "/" and have none

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray pseudoRandom(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245 + 12345;
        bytes[i] = char(seed >> 24);
    }
    return bytes;
}

// A small tree with nested and empty folders, a hidden file, an empty file, a packed picture and a file large
// enough for several progress steps.
Tree sampleTree()
{
    return {
        { "notes.qbx", QByteArray("Quillbox data ").repeated(500) },
        { ".hidden", "secret settings" },
        { "empty.txt", "" },
        { "pictures/", {} },
        { "pictures/photo.png", pseudoRandom(5000, 7) },
        { "pictures/deeper/", {} },
        { "pictures/deeper/big.bin", pseudoRandom(200000, 11) },
        { "nothing here/", {} },
    };
}

void writeTree(const QString &root, const Tree &tree)
{
    for (const auto &[name, content] : tree) {
        if (name.endsWith(QLatin1Char('/')))
            QDir().mkpath(root + QLatin1Char('/') + name);
        else
            writeFile(root + QLatin1Char('/') + name, content);
    }
}

Tree readFolder(const QString &root)
{
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            tree[name + QLatin1Char('/')] = {};
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            tree[name] = file.readAll();
        }
    }
    return tree;
}

struct ArchiveEntry
{
    QByteArray content;
    quint16 compression = 0;
    quint16 encryption = 0;
};

// Every entry of an archive read with libzip; a password opens encrypted entries.
std::map<QString, ArchiveEntry> readArchive(const QString &path, const char *password = nullptr)
{
    std::map<QString, ArchiveEntry> entries;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr) << path.toStdString();
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        ArchiveEntry entry { {}, st.comp_method, st.encryption_method };
        if (zip_file_t *file = zip_fopen_index_encrypted(archive, zip_uint64_t(i), 0, password)) {
            entry.content.resize(qsizetype(st.size));
            const zip_int64_t read = zip_fread(file, entry.content.data(), st.size);
            if (read != zip_int64_t(st.size))
                entry.content = "<unreadable>";
            zip_fclose(file);
        } else {
            entry.content = "<unreadable>";
        }
        entries[QString::fromUtf8(st.name)] = entry;
    }
    zip_close(archive);
    return entries;
}

Tree contentsOf(const std::map<QString, ArchiveEntry> &entries)
{
    Tree tree;
    for (const auto &[name, entry] : entries)
        tree[name] = entry.content;
    return tree;
}

TBackupOutcome runJob(const TBackupRequest &request, bool cancelFirst = false)
{
    TBackupJob job(request);
    TBackupOutcome outcome;
    QObject::connect(&job, &TBackupJob::finished, [&outcome](const TBackupOutcome &o) { outcome = o; });
    if (cancelFirst)
        job.cancel();
    job.run();
    return outcome;
}

class Backup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        source = folder.filePath(QStringLiteral("source")) + QLatin1Char('/');
        destination = folder.filePath(QStringLiteral("backups")) + QLatin1Char('/');
        QDir().mkpath(destination);
        writeTree(source, sampleTree());
    }

    TBackupRequest request(const QString &archiveName = QStringLiteral("Backup_1.zip")) const
    {
        TBackupRequest r;
        r.sourceFolder = source;
        r.destinationFolder = destination;
        r.archivePrefix = QStringLiteral("Backup");
        r.archivePath = destination + archiveName;
        return r;
    }

    QTemporaryDir folder;
    QString source;
    QString destination;
};

TEST(BackupSettings, NamesAndNumbers)
{
    EXPECT_EQ(TBackupSettings::archiveName(QStringLiteral("Backup"), 30, true), QStringLiteral("Backup_30"));
    EXPECT_EQ(TBackupSettings::archiveName(QStringLiteral("Backup"), 30, false), QStringLiteral("Backup_30.zip"));
    EXPECT_EQ(TBackupSettings::nextNumber(30, 30), 1);
    EXPECT_EQ(TBackupSettings::nextNumber(7, 30), 8);
    const struct
    {
        int current, maximum, expected;
    } currents[] = { { 0, 30, 1 }, { -4, 30, 1 }, { 31, 30, 1 }, { 30, 30, 30 }, { 5, 30, 5 } };
    for (const auto &entry : currents)
        EXPECT_EQ(TBackupSettings::clampedCurrent(entry.current, entry.maximum), entry.expected) << entry.current;
    const struct
    {
        int current, maximum;
        std::pair<int, int> expected;
    } maximums[] = { { 9, 5, { 5, 5 } }, { 3, 0, { 1, 1 } }, { 3, -2, { 1, 1 } }, { 3, 10, { 3, 10 } } };
    for (const auto &entry : maximums)
        EXPECT_EQ(TBackupSettings::clampedMaximum(entry.current, entry.maximum), entry.expected) << entry.maximum;
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/data/notes")), QStringLiteral("/data/notes/"));
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/data/notes/")), QStringLiteral("/data/notes/"));
}

TEST(BackupSettings, StartChecksInOrder)
{
    QTemporaryDir existing;
    const QString here = existing.path();
    const QString missing = here + QStringLiteral("/missing");
    const struct
    {
        TBackupStartInput input;
        std::optional<TBackupStartError::Field> field;
        const char *message;
    } cases[] = {
        { { "a", "b", false, here, here }, TBackupStartError::Password,
            "You must enter the same password in both boxes." },
        { { "", "", true, here, here }, TBackupStartError::Password,
            "You must enter a password if you want the archive encrypted." },
        { { "", "", false, missing, here }, TBackupStartError::Source,
            "Source folder doesn't exist or is unavailable." },
        { { "", "", false, "", here }, TBackupStartError::Source, "Source folder doesn't exist or is unavailable." },
        { { "", "", false, here, missing }, TBackupStartError::Destination,
            "Destination folder doesn't exist or is unavailable." },
        { { "pw", "pw", false, here, here }, std::nullopt, "" },
        { { "pw", "pw", true, here, here }, std::nullopt, "" },
    };
    for (const auto &entry : cases) {
        const auto error = backupStartError(entry.input);
        ASSERT_EQ(error.has_value(), entry.field.has_value()) << entry.message;
        if (error) {
            EXPECT_EQ(error->field, *entry.field);
            EXPECT_EQ(error->message, QString::fromLatin1(entry.message));
        }
    }
}

TEST(BackupSettings, RememberedAndLimited)
{
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))));
    TBackupSettings settings = TBackupSettings::load(registry, QStringLiteral("/program/Data/"));
    EXPECT_EQ(settings.source, QStringLiteral("/program/Data/"));
    EXPECT_EQ(settings.prefix, QStringLiteral("Backup"));
    EXPECT_EQ(settings.maximumNumber, 30);
    EXPECT_TRUE(settings.selfExtracting);
    for (int i = 0; i < 25; ++i)
        settings.recentSources << QStringLiteral("/source%1/").arg(i);
    settings.destination = QStringLiteral("/backups/");
    settings.currentNumber = 4;
    settings.selfExtracting = false;
    settings.lastBackup = 45000.5;
    settings.save(registry);
    const TBackupSettings loaded = TBackupSettings::load(registry, QStringLiteral("/program/Data/"));
    EXPECT_EQ(loaded.recentSources.size(), 20);
    EXPECT_EQ(loaded.recentSources.last(), QStringLiteral("/source19/"));
    EXPECT_EQ(loaded.destination, QStringLiteral("/backups/"));
    EXPECT_EQ(loaded.currentNumber, 4);
    EXPECT_FALSE(loaded.selfExtracting);
    EXPECT_DOUBLE_EQ(loaded.lastBackup, 45000.5);
}

TEST_F(Backup, ArchiveHoldsTheSourceTree)
{
    ASSERT_EQ(runJob(request()).kind, TBackupOutcome::Completed);
    const auto entries = readArchive(destination + QStringLiteral("Backup_1.zip"));
    EXPECT_EQ(contentsOf(entries), sampleTree());
    EXPECT_EQ(entries.at(QStringLiteral("pictures/photo.png")).compression, ZIP_CM_STORE);
    EXPECT_EQ(entries.at(QStringLiteral("notes.qbx")).compression, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.at(QStringLiteral("notes.qbx")).encryption, ZIP_EM_NONE);
}

TEST_F(Backup, EncryptionNeedsThePassword)
{
    TBackupRequest encrypted = request();
    encrypted.encrypted = true;
    encrypted.password = QStringLiteral("pässword");
    ASSERT_EQ(runJob(encrypted).kind, TBackupOutcome::Completed);
    const QString path = destination + QStringLiteral("Backup_1.zip");
    const auto withPassword = readArchive(path, "p\xc3\xa4ssword");
    EXPECT_EQ(contentsOf(withPassword), sampleTree());
    EXPECT_EQ(withPassword.at(QStringLiteral("notes.qbx")).encryption, ZIP_EM_AES_256);
    EXPECT_EQ(readArchive(path).at(QStringLiteral("notes.qbx")).content, QByteArray("<unreadable>"));
    EXPECT_EQ(readArchive(path, "wrong").at(QStringLiteral("notes.qbx")).content, QByteArray("<unreadable>"));

    // A password typed without "Encrypted" makes no difference to the archive.
    TBackupRequest plain = request(QStringLiteral("Backup_2.zip"));
    plain.password = QStringLiteral("typed");
    ASSERT_EQ(runJob(plain).kind, TBackupOutcome::Completed);
    EXPECT_EQ(readArchive(destination + QStringLiteral("Backup_2.zip")).at(QStringLiteral("notes.qbx")).encryption,
        ZIP_EM_NONE);
}

TEST_F(Backup, ADestinationInsideTheSourceLeavesItsArchivesOut)
{
    const QString inner = source + QStringLiteral("archives/");
    writeFile(inner + QStringLiteral("Backup_1.zip"), "old backup");
    writeFile(inner + QStringLiteral("Backup_2"), "old restore program");
    writeFile(inner + QStringLiteral("Backup notes.txt"), "kept");
    TBackupRequest r = request();
    r.destinationFolder = inner;
    r.archivePath = inner + QStringLiteral("Backup_3.zip");
    ASSERT_EQ(runJob(r).kind, TBackupOutcome::Completed);
    Tree expected = sampleTree();
    expected[QStringLiteral("archives/")] = {};
    expected[QStringLiteral("archives/Backup notes.txt")] = "kept";
    EXPECT_EQ(contentsOf(readArchive(r.archivePath)), expected);
}

TEST_F(Backup, AnExistingArchiveTakesNewerAndNewFiles)
{
    ASSERT_EQ(runJob(request()).kind, TBackupOutcome::Completed);
    writeFile(source + QStringLiteral("added.txt"), "new");
    writeFile(source + QStringLiteral("notes.qbx"), "changed");
    QFile notes(source + QStringLiteral("notes.qbx"));
    ASSERT_TRUE(notes.open(QIODevice::ReadWrite));
    notes.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime);
    notes.close();
    ASSERT_EQ(runJob(request()).kind, TBackupOutcome::Completed);
    Tree expected = sampleTree();
    expected[QStringLiteral("added.txt")] = "new";
    expected[QStringLiteral("notes.qbx")] = "changed";
    EXPECT_EQ(contentsOf(readArchive(destination + QStringLiteral("Backup_1.zip"))), expected);
}

TEST_F(Backup, StoppedOrFailedBackupsSayWhy)
{
    EXPECT_EQ(runJob(request(), true).kind, TBackupOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(destination + QStringLiteral("Backup_1.zip")));

    TBackupRequest nowhere = request();
    nowhere.archivePath = folder.filePath(QStringLiteral("no such folder/Backup_1.zip"));
    const TBackupOutcome failed = runJob(nowhere);
    EXPECT_EQ(failed.kind, TBackupOutcome::Failed);
    EXPECT_FALSE(failed.error.isEmpty());

    writeFile(destination + QStringLiteral("Backup_9.zip"), "not an archive");
    const TBackupOutcome damaged = runJob(request(QStringLiteral("Backup_9.zip")));
    EXPECT_EQ(damaged.kind, TBackupOutcome::Failed);
    EXPECT_FALSE(damaged.error.isEmpty());
}

QString sevenZip()
{
    return QStandardPaths::findExecutable(QStringLiteral("7z"));
}

TEST_F(Backup, TheRestoreScriptUnpacksIntoTheSourceFolder)
{
    if (sevenZip().isEmpty())
        GTEST_SKIP() << "7z is not installed";
    ASSERT_EQ(runJob(request()).kind, TBackupOutcome::Completed);
    // A folder name that would be commands if the script took it as shell text.
    const QString restoreFolder = folder.filePath(QStringLiteral("it's $(touch pwned) `touch pwned2`"));
    const QString program = destination + QStringLiteral("Backup_1");
    ASSERT_EQ(
        SelfExtractor::convert(destination + QStringLiteral("Backup_1.zip"), program, restoreFolder), std::nullopt);
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    const auto modeBits = QFileDevice::Permissions(0x7077);
    EXPECT_EQ(QFile::permissions(program) & modeBits, QFileDevice::Permissions(0x7055)); // 0755

    QProcess restore;
    restore.setWorkingDirectory(folder.path());
    restore.start(program, {});
    ASSERT_TRUE(restore.waitForFinished(60000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    EXPECT_EQ(readFolder(restoreFolder), sampleTree());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned2"))));

    // Asked before overwriting, "n" keeps the file there.
    writeFile(restoreFolder + QStringLiteral("/notes.qbx"), "newer work");
    QProcess again;
    again.start(program, { restoreFolder });
    again.write("n\nn\nn\nn\nn\nn\nn\n");
    again.closeWriteChannel();
    ASSERT_TRUE(again.waitForFinished(60000));
    QFile kept(restoreFolder + QStringLiteral("/notes.qbx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("newer work"));
}

TEST_F(Backup, TheRestoreScriptNamesTheToolItLacks)
{
    const QString program = destination + QStringLiteral("Backup_1");
    writeFile(destination + QStringLiteral("Backup_1.zip"), "zip");
    ASSERT_EQ(SelfExtractor::convert(destination + QStringLiteral("Backup_1.zip"), program, source), std::nullopt);
    QProcess restore;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), folder.filePath(QStringLiteral("empty")));
    restore.setProcessEnvironment(environment);
    restore.start(QStringLiteral("/bin/sh"), { program });
    ASSERT_TRUE(restore.waitForFinished(30000));
    EXPECT_EQ(restore.exitCode(), 1);
    EXPECT_TRUE(restore.readAllStandardError().contains("7z (Debian package p7zip-full)"));
}

TEST_F(Backup, EncryptedArchivesOpenIn7zWithThePassword)
{
    if (sevenZip().isEmpty())
        GTEST_SKIP() << "7z is not installed";
    TBackupRequest encrypted = request();
    encrypted.encrypted = true;
    encrypted.password = QStringLiteral("secret");
    ASSERT_EQ(runJob(encrypted).kind, TBackupOutcome::Completed);
    const QString out = folder.filePath(QStringLiteral("unpacked"));
    QProcess unpack;
    unpack.start(sevenZip(),
        { QStringLiteral("x"), QStringLiteral("-psecret"), QStringLiteral("-o") + out,
            destination + QStringLiteral("Backup_1.zip") });
    ASSERT_TRUE(unpack.waitForFinished(60000));
    EXPECT_EQ(unpack.exitCode(), 0);
    EXPECT_EQ(readFolder(out), sampleTree());
}

class BackupDialog : public Backup
{
protected:
    void SetUp() override
    {
        Backup::SetUp();
        form.showError = [this](const QString &message) { errors << message; };
        form.confirmUpdate = [this](const QString &) { return continueUpdate; };
        form.confirmStop = [] { return true; };
        form.RzComboBox1->setCurrentText(source.chopped(1));
        form.RzComboBox2->setCurrentText(destination);
        form.zarnRadioButton2->setChecked(true);
    }

    bool runBackup()
    {
        bool ended = false;
        const auto connection = QObject::connect(&form, &TBackupForm::backupEnded, [&ended] { ended = true; });
        form.B_ConnectClick();
        const bool finished = !form.isBusy() || processEventsUntil([&ended] { return ended; }, 60000);
        QObject::disconnect(connection);
        return finished;
    }

    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))) };
    TBackupForm form { registry, QString() };
    QStringList errors;
    bool continueUpdate = true;
};

TEST_F(BackupDialog, ASuccessfulBackupLogsAndCountsOn)
{
    form.show();
    form.grab().save(testOutputPath(QStringLiteral("backup-settings.png")));
    ASSERT_TRUE(runBackup());
    EXPECT_TRUE(QFile::exists(destination + QStringLiteral("Backup_1.zip")));
    EXPECT_EQ(form.RzPanel1->text(), QStringLiteral("Backup completed successfully"));
    EXPECT_EQ(form.RzMultiEdit1->value(), 2);
    EXPECT_EQ(form.zarnEdit1->text(), QStringLiteral("Backup_2.zip"));
    EXPECT_EQ(form.RzComboBox1->currentText(), source);
    const QString log = form.rzm->toPlainText();
    EXPECT_TRUE(log.startsWith(QLatin1String("Started backup at ")));
    EXPECT_TRUE(log.contains(QLatin1String("Finished backup at ")));
    EXPECT_TRUE(form.B_Connect->isEnabled());
    EXPECT_FALSE(form.MMButton5->isEnabled());
    EXPECT_NE(form.lblLastBackup->text(), QStringLiteral("Never"));
    form.grab().save(testOutputPath(QStringLiteral("backup-progress.png")));
}

TEST_F(BackupDialog, TheSelfRestoringKindReplacesTheZip)
{
    form.zarnRadioButton1->setChecked(true);
    EXPECT_EQ(form.zarnEdit1->text(), QStringLiteral("Backup_1"));
    ASSERT_TRUE(runBackup());
    EXPECT_FALSE(QFile::exists(destination + QStringLiteral("Backup_1.zip")));
    EXPECT_TRUE(QFileInfo(destination + QStringLiteral("Backup_1")).isExecutable());
    EXPECT_EQ(form.RzPanel1->text(), QStringLiteral("Backup completed successfully"));
}

TEST_F(BackupDialog, TheLogNamesTheFileThatIsWritten)
{
    for (const bool selfRestoring : { false, true }) {
        SCOPED_TRACE(selfRestoring ? "self-restoring" : "zip");
        (selfRestoring ? form.zarnRadioButton1 : form.zarnRadioButton2)->setChecked(true);
        const QString written = destination + form.zarnEdit1->text();
        ASSERT_TRUE(runBackup());
        EXPECT_TRUE(QFile::exists(written));
        const QStringList log = form.rzm->toPlainText().split(QLatin1Char('\n'));
        const qsizetype saving = log.indexOf(QStringLiteral("Saving backup file to: "));
        ASSERT_GE(saving, 0);
        EXPECT_EQ(log.value(saving + 1), written);
    }
}

TEST_F(BackupDialog, AFailedConversionKeepsTheZipAndClaimsNoSuccess)
{
    form.zarnRadioButton1->setChecked(true);
    QDir().mkpath(destination + QStringLiteral("Backup_1/in the way"));
    ASSERT_TRUE(runBackup());
    EXPECT_TRUE(QFile::exists(destination + QStringLiteral("Backup_1.zip")));
    EXPECT_NE(form.RzPanel1->text(), QStringLiteral("Backup completed successfully"));
    EXPECT_TRUE(form.rzm->toPlainText().contains(QLatin1String("could not be made")));
    EXPECT_FALSE(form.isBusy());
    EXPECT_EQ(form.RzMultiEdit1->value(), 1);
}

TEST_F(BackupDialog, AFailureIsLoggedWithItsReasonAndTheDialogGoesIdle)
{
    writeFile(destination + QStringLiteral("Backup_1.zip"), "not an archive");
    ASSERT_TRUE(runBackup());
    EXPECT_FALSE(form.isBusy());
    EXPECT_TRUE(
        form.rzm->toPlainText().contains(QLatin1String("Backup not completed. Error in backup file creation at ")));
    EXPECT_EQ(form.rzm->toPlainText().split(QLatin1Char('\n')).size(), 5);
    EXPECT_EQ(form.RzMultiEdit1->value(), 1);
}

TEST_F(BackupDialog, ErrorsAndTheExistingArchiveQuestionStopBeforeAnythingIsWritten)
{
    form.zarnCheckBox1->setChecked(true);
    form.B_ConnectClick();
    EXPECT_EQ(errors, QStringList { QStringLiteral("You must enter a password if you want the archive encrypted.") });
    EXPECT_FALSE(form.isBusy());
    form.zarnCheckBox1->setChecked(false);

    writeFile(destination + QStringLiteral("Backup_1.zip"), "earlier");
    continueUpdate = false;
    form.B_ConnectClick();
    EXPECT_FALSE(form.isBusy());
    QFile earlier(destination + QStringLiteral("Backup_1.zip"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(BackupDialog, StopReturnsToIdleWithoutCountingOn)
{
    form.B_ConnectClick();
    ASSERT_TRUE(form.isBusy());
    form.MMButton5Click();
    EXPECT_FALSE(form.isBusy());
    EXPECT_TRUE(form.rzm->toPlainText().contains(QLatin1String("Aborted backup at ")));
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(form.RzMultiEdit1->value(), 1);
}

} // namespace
