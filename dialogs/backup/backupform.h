// TBackupForm: the "Backup Data Files" dialog: settings of the numbered archives, and the progress of a backup.
#pragma once

#include "dialogs/backup/backupjob.h"
#include "dialogs/backup/backupsettings.h"
#include "ui/winmagnetform.h"

#include <QPointer>
#include <functional>

class AbstractRegistry;
class ClockTimer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QThread;
class QToolButton;

// Packing runs on a worker thread; the dialog follows its progress and can stop it. Closing the dialog stops a
// running backup first. Ends with mrYes when "Exit QuillboxPro after backup has finished" was set and the backup
// succeeded.
class TBackupForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    TBackupForm(AbstractRegistry &registry, const QString &defaultSource, QWidget *owner = nullptr);
    ~TBackupForm() override;

    QTabBar *RecordTabs;
    QStackedWidget *pages;
    QComboBox *RzComboBox1;
    QComboBox *RzComboBox2;
    QToolButton *btnSourceFolder;
    QToolButton *btnDestinationFolder;
    QLineEdit *RzMultiEdit3;
    QSpinBox *RzMultiEdit1;
    QSpinBox *RzMultiEdit2;
    QRadioButton *zarnRadioButton1;
    QRadioButton *zarnRadioButton2;
    QLineEdit *zarnEdit1;
    QCheckBox *zarnCheckBox2;
    QLineEdit *zarnEdit2;
    QLineEdit *zarnEdit3;
    QCheckBox *zarnCheckBox1;
    QLabel *lblLastBackup;
    QLabel *lblLastBackupAgo;
    QLabel *lblCurrentFile;
    QProgressBar *pbCurrentFile;
    QProgressBar *pbAllFiles;
    QLabel *lblElapsed;
    QLabel *lblRemaining;
    QLabel *lblTotalProgress;
    QLabel *lblFilesToGo;
    QPlainTextEdit *rzm;
    QLabel *RzPanel1;
    QPushButton *B_Connect;
    QPushButton *MMButton5;
    QPushButton *MMButton1;

    bool isBusy() const { return m_busy; }
    const TBackupSettings &settings() const { return m_settings; }

    // The message boxes; callers (tests) may answer them instead.
    std::function<void(const QString &message)> showError;
    std::function<bool(const QString &archiveName)> confirmUpdate;
    std::function<bool()> confirmStop;

public slots:
    void B_ConnectClick();
    void MMButton5Click();

signals:
    void backupEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    QWidget *buildSettingsPage();
    QWidget *buildProgressPage();
    void loadSettings();
    void storeSettings();
    void updateArchiveName();
    void currentNumberEdited();
    void maximumNumberEdited();
    void showLastBackup();
    void setBusy(bool busy);
    void log(const QString &line);
    void startJob(const TBackupRequest &request);
    void jobFinished(const TBackupOutcome &outcome);
    void backupSucceeded();
    void stopJob();
    void chooseFolder(QComboBox *combo, const QString &caption);
    void Timer1Timer();
    void totalFiles(int count);
    void fileStarted(const QString &name, qint64 size);
    void fileProgress();
    void batchEnded();

    AbstractRegistry &m_registry;
    TBackupSettings m_settings;
    bool m_busy = false;
    QThread *m_thread = nullptr;
    QPointer<TBackupJob> m_job;
    TBackupRequest m_request;
    qint64 m_startTick = 0;
    ClockTimer *Timer1;
};
