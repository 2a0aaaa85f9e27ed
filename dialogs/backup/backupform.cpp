// TBackupForm: the "Backup Data Files" dialog: settings of the numbered archives, and the progress of a backup.
#include "dialogs/backup/backupform.h"

#include "core/messages/messageboxes.h"
#include "core/prompts/folderprompt.h"
#include "core/utils/relativetimetext.h"
#include "dialogs/backup/selfextractor.h"
#include "platform/clock/clock.h"
#include "platform/clock/clocktimer.h"
#include "platform/delphi/tdatetime.h"
#include "ui/modalresult.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Runs the backup dialog: stored settings fill the controls, a start click checks them and turns
// them into a request, and a TBackupJob packs the files on a worker thread. The job's signals move
// the progress bars, and its last one leads to jobFinished, which joins the thread and on success
// lets backupSucceeded convert the archive, record the date and advance the number. m_busy,
// changed through setBusy, decides which inputs are live and whether the window may close. Both
// done and the destructor stop the thread, and done also saves the controls' values.
QString nowText()
{
    return Clock::current().currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The text is set after the items because filling an empty combo box selects its first entry,
// which would otherwise replace the stored folder. The text need not be one of the items.
QComboBox *folderCombo(const QStringList &recent, const QString &text)
{
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems(recent);
    combo->setCurrentText(text);
    return combo;
}

// Reads the list entries, not the edit field: a folder that was typed in counts once it has been
// added as an item.
QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// The settings are loaded in the initialiser list because buildSettingsPage already reads the
// folders from them. loadSettings has to wait until both pages exist, since it writes to their
// controls.
TBackupForm::TBackupForm(AbstractRegistry &registry, const QString &defaultSource, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_registry(registry)
    , m_settings(TBackupSettings::load(registry, defaultSource))
    , Timer1(new ClockTimer(1000, this))
{
    setObjectName(QStringLiteral("BackupForm"));
    setWindowTitle(QStringLiteral("Backup Data Files"));
    showError = [](const QString &message) { ShowMessageBox(mkError, message); };
    confirmUpdate = [](const QString &archiveName) {
        // "&Cancel" is the default button (6); "&Continue Backup" answers 7.
        return AskTwoChoices(mkWarning,
                   archiveName
                       + QStringLiteral("\n\nFiles that already exist inside this archive will be replaced with newer "
                                        "ones and brand new files will be added."),
                   QString(), QStringLiteral("&Cancel"), QStringLiteral("&Continue Backup"))
            == mrNo;
    };
    // Here the first button, which answers mrYes, is the one that acts. In confirmUpdate it is the
    // second button, answering mrNo, that goes ahead.
    confirmStop = [] {
        return AskTwoChoices(mkConfirmation, QStringLiteral("Are you sure you want to stop the current backup?"),
                   QString(), QStringLiteral("&Stop Backup"), QStringLiteral("&Continue"))
            == mrYes;
    };
    auto *layout = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("<b>Creating a Backup File Archive</b><br>All files and sub-folders of "
                                             "the source folder are packed into one numbered archive file."));
    header->setWordWrap(true);
    layout->addWidget(header);
    RecordTabs = new QTabBar(this);
    RecordTabs->addTab(QStringLiteral("&Settings"));
    RecordTabs->addTab(QStringLiteral("&Progress"));
    layout->addWidget(RecordTabs);
    pages = new QStackedWidget(this);
    pages->addWidget(buildSettingsPage());
    pages->addWidget(buildProgressPage());
    // Tab and page are matched by index alone, so tabs and pages must be added in the same order:
    // 0 for the settings, 1 for the progress.
    connect(RecordTabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    layout->addWidget(pages);
    auto *buttons = new QHBoxLayout;
    B_Connect = new QPushButton(QStringLiteral("&Start backup"), this);
    MMButton5 = new QPushButton(QStringLiteral("S&top backup"), this);
    MMButton1 = new QPushButton(QStringLiteral("&Close"), this);
    MMButton5->setEnabled(false);
    connect(B_Connect, &QPushButton::clicked, this, &TBackupForm::B_ConnectClick);
    connect(MMButton5, &QPushButton::clicked, this, &TBackupForm::MMButton5Click);
    // Goes through the overridden done, so the settings are saved. mrOk marks an ordinary close,
    // in contrast to the mrYes that backupSucceeded passes.
    connect(MMButton1, &QPushButton::clicked, this, [this] { done(mrOk); });
    buttons->addStretch();
    for (QPushButton *button : { B_Connect, MMButton5, MMButton1 })
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(Timer1, &ClockTimer::timeout, this, &TBackupForm::Timer1Timer);
    loadSettings();
    RecordTabs->setCurrentIndex(0);
}

// Covers a dialog destroyed without passing through done: a QThread must not be destroyed while it
// runs. After done the call finds no thread and returns at once.
TBackupForm::~TBackupForm()
{
    stopJob();
}

QWidget *TBackupForm::buildSettingsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // combo and button are references to the member pointers, so each call fills in two members.
    // The click handler copies the pointer and the caption because it outlives this call.
    const auto folderRow = [&](const QString &caption, QComboBox *&combo, QToolButton *&button, const QString &hint,
                               const QString &chooserCaption, const QStringList &recent, const QString &text) {
        layout->addWidget(new QLabel(caption));
        auto *row = new QHBoxLayout;
        combo = folderCombo(recent, text);
        button = new QToolButton;
        button->setText(QStringLiteral("..."));
        button->setToolTip(hint);
        connect(button, &QToolButton::clicked, this,
            [this, combo, chooserCaption] { chooseFolder(combo, chooserCaption); });
        row->addWidget(combo, 1);
        row->addWidget(button);
        layout->addLayout(row);
    };
    folderRow(
        QStringLiteral("Source Folder to backup:    (all sub-folders and files to be added into the archive file)"),
        RzComboBox1, btnSourceFolder, QStringLiteral("Choose Source Folder"),
        QStringLiteral("Choose a folder to backup"), m_settings.recentSources, m_settings.source);
    folderRow(QStringLiteral("Destination Folder:    (where the resulting archive file will be saved to)"), RzComboBox2,
        btnDestinationFolder, QStringLiteral("Choose Destination Folder"),
        QStringLiteral("Choose a folder to store the backup file"), m_settings.recentDestinations,
        m_settings.destination);

    auto *settingsBox = new QGroupBox(QStringLiteral(" Backup Settings "), page);
    auto *form = new QFormLayout(settingsBox);
    RzMultiEdit3 = new QLineEdit;
    RzMultiEdit1 = new QSpinBox;
    RzMultiEdit2 = new QSpinBox;
    // The boxes themselves accept -1 to 99999. How the two numbers limit each other is left to
    // clampedCurrent and clampedMaximum once an edit is finished.
    for (QSpinBox *box : { RzMultiEdit1, RzMultiEdit2 })
        box->setRange(-1, 99999);
    zarnRadioButton1 = new QRadioButton(QStringLiteral("Easy Restore Archive (Creates a self extracting file)"));
    zarnRadioButton2 = new QRadioButton(QStringLiteral("ZIP Compatible Archive (Third party software is needed)"));
    zarnEdit1 = new QLineEdit;
    // Read-only because updateArchiveName derives the name from the prefix, the number and the
    // archive type.
    zarnEdit1->setReadOnly(true);
    zarnEdit1->setToolTip(QStringLiteral("This will be the filename of the resulting archive"));
    zarnCheckBox2 = new QCheckBox(QStringLiteral("Exit QuillboxPro after backup has finished (use with care)"));
    form->addRow(QStringLiteral("Archive Filename prefix"), RzMultiEdit3);
    form->addRow(QStringLiteral("Current backup number"), RzMultiEdit1);
    form->addRow(QStringLiteral("Maximum backup number"), RzMultiEdit2);
    form->addRow(QStringLiteral("Archive Type:"), zarnRadioButton1);
    form->addRow(QString(), zarnRadioButton2);
    form->addRow(QStringLiteral("Archive Filename"), zarnEdit1);
    form->addRow(zarnCheckBox2);
    layout->addWidget(settingsBox);

    auto *securityBox = new QGroupBox(QStringLiteral(" Optional Backup Security "), page);
    auto *security = new QFormLayout(securityBox);
    // Neither the passwords nor the Encrypted tick are part of loadSettings or storeSettings, so
    // they start out empty in a new dialog.
    zarnEdit2 = new QLineEdit;
    zarnEdit3 = new QLineEdit;
    for (QLineEdit *edit : { zarnEdit2, zarnEdit3 })
        edit->setEchoMode(QLineEdit::Password);
    zarnCheckBox1 = new QCheckBox(QStringLiteral("Encrypted"));
    security->addRow(QStringLiteral("Optional Password"), zarnEdit2);
    security->addRow(QStringLiteral("Password (again)"), zarnEdit3);
    security->addRow(zarnCheckBox1);
    layout->addWidget(securityBox);

    auto *lastBox = new QGroupBox(QStringLiteral(" Last Backup was made on "), page);
    auto *last = new QHBoxLayout(lastBox);
    lblLastBackup = new QLabel;
    lblLastBackupAgo = new QLabel;
    last->addWidget(lblLastBackup);
    last->addWidget(lblLastBackupAgo, 1);
    layout->addWidget(lastBox);
    return page;
}

QWidget *TBackupForm::buildProgressPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral(" Progress "), page);
    auto *form = new QFormLayout(box);
    lblCurrentFile = new QLabel;
    pbCurrentFile = new QProgressBar;
    pbAllFiles = new QProgressBar;
    lblElapsed = new QLabel;
    lblRemaining = new QLabel;
    lblTotalProgress = new QLabel;
    lblFilesToGo = new QLabel;
    form->addRow(QStringLiteral("Current file:"), lblCurrentFile);
    form->addRow(QString(), pbCurrentFile);
    form->addRow(QStringLiteral("Backup progress:"), pbAllFiles);
    form->addRow(QStringLiteral("Time Elapsed:"), lblElapsed);
    form->addRow(QStringLiteral("Time Remaining:"), lblRemaining);
    form->addRow(QStringLiteral("Total Progress:"), lblTotalProgress);
    form->addRow(QStringLiteral("Remaining:"), lblFilesToGo);
    layout->addWidget(box);
    rzm = new QPlainTextEdit(page);
    rzm->setReadOnly(true);
    layout->addWidget(rzm, 1);
    // A status banner: shown when a backup starts, hidden by totalFiles once counting is over, and
    // shown again with the result.
    RzPanel1 = new QLabel(page);
    RzPanel1->setAutoFillBackground(true);
    RzPanel1->setStyleSheet(QStringLiteral("background: #2e8b57; color: white; padding: 6px;"));
    RzPanel1->setAlignment(Qt::AlignCenter);
    layout->addWidget(RzPanel1);
    return page;
}

// The controls are filled before their signals are connected, so that loading does not set off the
// edit handlers halfway through. The closing call to currentNumberEdited then brings the stored
// number into range and builds the archive name once.
void TBackupForm::loadSettings()
{
    RzMultiEdit3->setText(m_settings.prefix);
    RzMultiEdit2->setValue(m_settings.maximumNumber);
    RzMultiEdit1->setValue(m_settings.currentNumber);
    (m_settings.selfExtracting ? zarnRadioButton1 : zarnRadioButton2)->setChecked(true);
    zarnCheckBox2->setChecked(m_settings.exitAfterBackup);
    // Without a stored placement the position is left alone, so 0, 0 is not mistaken for a saved
    // one.
    if (m_settings.hasPlacement)
        move(m_settings.left, m_settings.top);
    connect(RzMultiEdit3, &QLineEdit::textChanged, this, &TBackupForm::updateArchiveName);
    // Limits are applied when editing finishes, so a half-typed number is not corrected under the
    // user's hands. The archive name follows valueChanged and so keeps up with the typing.
    connect(RzMultiEdit1, &QSpinBox::editingFinished, this, &TBackupForm::currentNumberEdited);
    connect(RzMultiEdit2, &QSpinBox::editingFinished, this, &TBackupForm::maximumNumberEdited);
    connect(RzMultiEdit1, &QSpinBox::valueChanged, this, &TBackupForm::updateArchiveName);
    // One radio button is enough: the two exclude each other, so choosing either one toggles this
    // one.
    connect(zarnRadioButton1, &QRadioButton::toggled, this, &TBackupForm::updateArchiveName);
    currentNumberEdited();
    showLastBackup();
}

// Copies the controls back into m_settings before saving. The date of the last backup has no input
// control; backupSucceeded puts it into m_settings directly, and it is saved from there.
void TBackupForm::storeSettings()
{
    m_settings.source = RzComboBox1->currentText();
    m_settings.destination = RzComboBox2->currentText();
    m_settings.recentSources = comboItems(RzComboBox1);
    m_settings.recentDestinations = comboItems(RzComboBox2);
    m_settings.prefix = RzMultiEdit3->text();
    m_settings.currentNumber = RzMultiEdit1->value();
    m_settings.maximumNumber = RzMultiEdit2->value();
    m_settings.selfExtracting = zarnRadioButton1->isChecked();
    m_settings.exitAfterBackup = zarnCheckBox2->isChecked();
    m_settings.hasPlacement = true;
    m_settings.top = y();
    m_settings.left = x();
    m_settings.save(m_registry);
}

void TBackupForm::updateArchiveName()
{
    zarnEdit1->setText(
        TBackupSettings::archiveName(RzMultiEdit3->text(), RzMultiEdit1->value(), zarnRadioButton1->isChecked()));
}

// setValue emits valueChanged just when the number really changes, so the name is refreshed
// explicitly for the case where it was in range already.
void TBackupForm::currentNumberEdited()
{
    RzMultiEdit1->setValue(TBackupSettings::clampedCurrent(RzMultiEdit1->value(), RzMultiEdit2->value()));
    updateArchiveName();
}

void TBackupForm::maximumNumberEdited()
{
    // Both results are computed before either box is written, so neither depends on a half-updated
    // pair. A new maximum can thus change the current number as well.
    const auto [current, maximum] = TBackupSettings::clampedMaximum(RzMultiEdit1->value(), RzMultiEdit2->value());
    RzMultiEdit2->setValue(maximum);
    RzMultiEdit1->setValue(current);
    updateArchiveName();
}

void TBackupForm::showLastBackup()
{
    // The date is a Delphi day count in which 1.0 is 31 December 1899, so a value up to that means
    // no backup has been recorded.
    if (m_settings.lastBackup > 1.0) {
        lblLastBackup->setText(
            Delphi::toQDateTime(m_settings.lastBackup).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        lblLastBackupAgo->setText(RelativeTimeText(false, Delphi::Now(), m_settings.lastBackup));
    } else {
        lblLastBackup->setText(QStringLiteral("Never"));
        lblLastBackupAgo->clear();
    }
}

// The combo's present text is handed to the prompt as the starting folder. What the variable holds
// afterwards goes back with a trailing slash, the same form B_ConnectClick gives the folders.
void TBackupForm::chooseFolder(QComboBox *combo, const QString &caption)
{
    QString folder = combo->currentText();
    SelectDiskFolder(caption, caption, folder);
    combo->setCurrentText(withTrailingSlash(folder));
}

void TBackupForm::log(const QString &line)
{
    rzm->appendPlainText(line);
}

void TBackupForm::setBusy(bool busy)
{
    // The flag and the controls change together here, since closeEvent, jobFinished and
    // MMButton5Click rely on the flag.
    m_busy = busy;
    // The list type is spelled out because the controls have different classes, from which the
    // compiler could not deduce a common pointer type.
    for (QWidget *input : std::initializer_list<QWidget *> { RzComboBox1, RzComboBox2, RzMultiEdit3, RzMultiEdit1,
             RzMultiEdit2, B_Connect, MMButton1, btnSourceFolder, btnDestinationFolder })
        input->setEnabled(!busy);
    MMButton5->setEnabled(busy);
}

void TBackupForm::B_ConnectClick()
{
    const TBackupStartInput input { zarnEdit2->text(), zarnEdit3->text(), zarnCheckBox1->isChecked(),
        RzComboBox1->currentText(), RzComboBox2->currentText() };
    if (const auto error = backupStartError(input)) {
        showError(error->message);
        QWidget *focus[] = { zarnEdit2, RzComboBox1, RzComboBox2 };
        // The error's field is used as an index, so this array must keep the order of the field
        // values: 0 password, 1 source, 2 destination.
        focus[error->field]->setFocus();
        return;
    }
    // The archive path is a plain concatenation of folder and name, so the slash has to be there:
    // "D:/Backup" would otherwise run straight into the file name.
    RzComboBox1->setCurrentText(withTrailingSlash(input.source));
    RzComboBox2->setCurrentText(withTrailingSlash(input.destination));
    TBackupRequest request;
    request.sourceFolder = RzComboBox1->currentText();
    request.destinationFolder = RzComboBox2->currentText();
    request.archivePrefix = RzMultiEdit3->text();
    // The false asks for the ZIP name whatever archive type is chosen, because the job writes a
    // ZIP file and backupSucceeded converts it afterwards.
    request.archivePath
        = request.destinationFolder + TBackupSettings::archiveName(request.archivePrefix, RzMultiEdit1->value(), false);
    request.password = input.password;
    request.encrypted = input.encrypted;
    // The question is asked just for an archive that exists. Declining returns before anything has
    // been marked busy or started, so there is nothing to undo.
    if (QFile::exists(request.archivePath) && !confirmUpdate(request.archivePath))
        return;
    RecordTabs->setCurrentIndex(1);
    RzPanel1->setText(QStringLiteral("Calculating backup...."));
    RzPanel1->show();
    setBusy(true);
    // Taken before the timer starts, because Timer1Timer measures the elapsed time from it.
    m_startTick = Clock::current().tickCount();
    Timer1->start();
    rzm->clear();
    log(QStringLiteral("Started backup at %1....").arg(nowText()));
    log(QStringLiteral("Saving backup file to: "));
    // A self-restoring archive is made from the ZIP archive, which goes once it is made.
    log(zarnRadioButton1->isChecked() ? request.destinationFolder
                + TBackupSettings::archiveName(request.archivePrefix, RzMultiEdit1->value(), true)
                                      : request.archivePath);
    startJob(request);
}

void TBackupForm::startJob(const TBackupRequest &request)
{
    // A stopped job may still be winding down.
    stopJob();
    // Kept so that backupSucceeded works with the paths this run was started with, not with what
    // the fields say later.
    m_request = request;
    m_thread = new QThread(this);
    // Created without a parent, since Qt does not move an object that has one to another thread.
    auto *job = new TBackupJob(request);
    m_job = job;
    job->moveToThread(m_thread);
    // The job now belongs to the new thread, so run executes there. The progress signals in turn
    // are queued to the dialog's thread, which is what lets their slots touch widgets. The
    // connections are made before the thread starts so that no signal is missed.
    connect(m_thread, &QThread::started, job, &TBackupJob::run);
    // The job is deleted as its thread ends, and the QPointer m_job then becomes null by itself.
    connect(m_thread, &QThread::finished, job, &QObject::deleteLater);
    connect(job, &TBackupJob::totalFiles, this, &TBackupForm::totalFiles);
    connect(job, &TBackupJob::fileStarted, this, &TBackupForm::fileStarted);
    connect(job, &TBackupJob::fileProgress, this, &TBackupForm::fileProgress);
    connect(job, &TBackupJob::batchEnded, this, &TBackupForm::batchEnded);
    connect(job, &TBackupJob::finished, this, &TBackupForm::jobFinished);
    m_thread->start();
}

// Cancels the job and blocks until its thread has ended. It may be called at any time and
// repeatedly, because without a thread it returns at once.
void TBackupForm::stopJob()
{
    if (!m_thread)
        return;
    // A direct call from the dialog's thread: a queued one would wait in the worker's event loop
    // until run had returned.
    if (m_job)
        m_job->cancel();
    // quit takes effect once run has returned to the thread's event loop, so wait lasts until the
    // job has reacted to the cancel.
    m_thread->quit();
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
}

void TBackupForm::jobFinished(const TBackupOutcome &outcome)
{
    // The signal is queued, so one from an earlier job can arrive after startJob has put another
    // in its place. It must not end the new run.
    if (sender() != m_job)
        return;
    // Comes before the busy test so that the thread of a backup stopped by the user is cleaned up
    // as well.
    stopJob();
    Timer1->stop();
    if (!m_busy)
        return; // stopped by the user, who was told already
    if (outcome.kind == TBackupOutcome::Completed) {
        backupSucceeded();
    } else {
        log(QStringLiteral("Backup not completed. Error in backup file creation at %1").arg(nowText()));
        if (!outcome.error.isEmpty())
            log(outcome.error);
        RzPanel1->setText(QStringLiteral("Backup not completed"));
        RzPanel1->show();
        setBusy(false);
    }
    // Sent after success and failure alike, but not for a run the user stopped, which has returned
    // above.
    emit backupEnded();
}

void TBackupForm::backupSucceeded()
{
    pbCurrentFile->setValue(pbCurrentFile->maximum());
    pbAllFiles->setValue(pbAllFiles->maximum());
    if (zarnRadioButton1->isChecked()) {
        const QString target = m_request.destinationFolder
            + TBackupSettings::archiveName(m_request.archivePrefix, RzMultiEdit1->value(), true);
        // The target name uses the current number, so converting has to come before the number is
        // advanced. If it fails, the ZIP archive stays, and the number and the last backup date
        // keep their values.
        if (const auto error = SelfExtractor::convert(m_request.archivePath, target, m_request.sourceFolder)) {
            log(QStringLiteral("The self-restoring archive could not be made: %1").arg(*error));
            log(QStringLiteral("The backup is kept as the ZIP archive %1").arg(m_request.archivePath));
            RzPanel1->setText(QStringLiteral("Backup kept as a ZIP archive only"));
            RzPanel1->show();
            setBusy(false);
            return;
        }
        // The ZIP archive is deleted after the conversion has reported no error, so one usable
        // copy exists throughout.
        QFile::remove(m_request.archivePath);
    }
    RzPanel1->setText(QStringLiteral("Backup completed successfully"));
    RzPanel1->show();
    log(QStringLiteral("Finished backup at %1").arg(nowText()));
    m_settings.lastBackup = Delphi::fromQDateTime(Clock::current().currentDateTime());
    showLastBackup();
    // Advanced after success alone, so a failed or stopped backup is tried again under the same
    // number.
    RzMultiEdit1->setValue(TBackupSettings::nextNumber(RzMultiEdit1->value(), RzMultiEdit2->value()));
    updateArchiveName();
    setBusy(false);
    TBackupSettings::addRecent(m_settings.recentSources, RzComboBox1->currentText());
    // findText returns -1 for a folder not yet listed, which keeps duplicates out. storeSettings
    // takes the recent folders from these lists.
    if (RzComboBox1->findText(RzComboBox1->currentText()) < 0)
        RzComboBox1->addItem(RzComboBox1->currentText());
    if (RzComboBox2->findText(RzComboBox2->currentText()) < 0)
        RzComboBox2->addItem(RzComboBox2->currentText());
    // Has to be last: done saves the settings, and by now the new date, number and folders are in
    // place.
    if (zarnCheckBox2->isChecked())
        done(mrYes);
}

void TBackupForm::MMButton5Click()
{
    // The busy test comes first, so no question appears when nothing is running.
    if (!m_busy || !confirmStop())
        return;
    if (m_job)
        m_job->cancel();
    Timer1->stop();
    log(QStringLiteral("Aborted backup at %1").arg(nowText()));
    setBusy(false);
}

void TBackupForm::Timer1Timer()
{
    const qint64 elapsed = Clock::current().tickCount() - m_startTick;
    lblElapsed->setText(backupElapsedText(elapsed));
    // The bar starts at 1, so the files done are the value less the minimum. With 10 files the
    // range is 1 to 11; at value 5, 4 are done and 6 are left.
    const int done = pbAllFiles->value() - pbAllFiles->minimum();
    const int left = pbAllFiles->maximum() - pbAllFiles->value();
    // The average time per file is multiplied by the files left: 20000 elapsed over 4 files is
    // 5000 each, so 6 more give 30000. With none done the text stays empty, which also avoids a
    // division by zero.
    lblRemaining->setText(done > 0 ? backupRemainingText(elapsed / done * left) : QString());
    lblTotalProgress->setText(QStringLiteral("%1 of %2").arg(pbAllFiles->value()).arg(pbAllFiles->maximum()));
    lblFilesToGo->setText(QStringLiteral("%1 to go").arg(left));
}

void TBackupForm::totalFiles(int count)
{
    // For a count of 0 or 1 the banner and the bar are left as they are.
    if (count <= 1)
        return;
    RzPanel1->hide();
    // The extra step lets the bar stand at 1 before the first file: 10 files give 1 to 11, with
    // one step for each fileStarted that counts.
    pbAllFiles->setRange(1, count + 1);
    pbAllFiles->setValue(1);
}

void TBackupForm::fileStarted(const QString &name, qint64 size)
{
    // Entries without a size move neither bar, so the total may fall short of its maximum until
    // batchEnded fills it.
    if (size <= 0)
        return;
    pbAllFiles->setValue(std::min(pbAllFiles->value() + 1, pbAllFiles->maximum()));
    lblCurrentFile->setText(name);
    // A file under 65536 bytes gets two steps, a larger one a step for each full ProgressStep plus
    // one. Three full steps and a remainder give a range of 1 to 4, filled by three fileProgress
    // calls.
    const int steps = size < 65536 ? 2 : int(size / TBackupJob::ProgressStep) + 1;
    pbCurrentFile->setRange(1, steps);
    // A file smaller than one ProgressStep is shown as full from the start.
    pbCurrentFile->setValue(size < TBackupJob::ProgressStep ? steps : 1);
}

void TBackupForm::fileProgress()
{
    // Capped at the maximum, so more reports than planned steps leave the bar full.
    pbCurrentFile->setValue(std::min(pbCurrentFile->value() + 1, pbCurrentFile->maximum()));
}

// Fills both bars whatever the count reached, which makes up for entries that fileStarted skipped.
void TBackupForm::batchEnded()
{
    pbCurrentFile->setValue(pbCurrentFile->maximum());
    pbAllFiles->setValue(pbAllFiles->maximum());
    lblCurrentFile->clear();
}

void TBackupForm::closeEvent(QCloseEvent *event)
{
    // While a backup runs the window refuses to close; it has to be stopped or to finish first.
    if (m_busy) {
        event->ignore();
        return;
    }
    TWinMagnetDialog::closeEvent(event);
}

void TBackupForm::done(int result)
{
    // The worker is joined before anything else, so no job outlives the dialog's closing. The
    // settings are saved while the controls and the window position can still be read.
    stopJob();
    Timer1->stop();
    storeSettings();
    TWinMagnetDialog::done(result);
}
