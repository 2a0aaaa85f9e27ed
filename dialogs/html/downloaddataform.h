// TDownloadDataForm: the "Download Data" dialog that fetches web addresses into the download cache.
#pragma once

#include "dialogs/html/downloadqueue.h"
#include "ui/winmagnetform.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class AbstractRegistry;
class ClockTimer;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class TlcURLConnection;
class TzarnButton;

// Up to ten transfers at once. In automatic mode the dialog starts every row when shown and closes with mrOk
// once all are done; "&Close" (and a cache folder that cannot be made) ends it with mrCancel. Placement and
// column widths are kept below "Software\Quillbox Pro 4\DownloadDataForm" when a settings store is given.
class TDownloadDataForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static constexpr const char *SettingsKey = "Software\\Quillbox Pro 4\\DownloadDataForm";

    TDownloadDataForm(const QString &cacheFolder, AbstractRegistry *registry, QWidget *owner = nullptr);
    ~TDownloadDataForm() override;

    void AddUrls(const QStringList &entries);
    void setAutomatic(bool automatic) { m_automatic = automatic; }
    // The file saved last; empty when none was.
    const QString &lastSavedFile() const { return m_lastSavedFile; }
    // The cache folder; empty when it could not be made.
    const QString &cacheFolder() const { return m_cacheFolder; }
    const TDownloadQueue &queue() const { return m_queue; }
    // Shorter in tests.
    void setTransferTimeoutMs(int timeoutMs) { m_transferTimeoutMs = timeoutMs; }

    QTreeWidget *vstDownloads;
    QLabel *labTotNumOfItems;
    QLabel *labTotNumOfItemsDone;
    QLabel *labTotNumOfItemsToDo;
    QLabel *labBytesRecd;
    QLabel *labDuration;
    QLabel *labRemainingTime;
    TzarnButton *btnStart;
    TzarnButton *btnStop;
    TzarnButton *btnClose;
    TzarnButton *btnHelp;
    QProgressBar *ProgressBar1;
    ClockTimer *Timer1;

public slots:
    void btnStartClick();
    void btnStopClick();
    void btnCloseClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QWidget *createTotals();
    void startNext();
    void connectionProgress(TlcURLConnection &connection);
    void connectionFinished(TlcURLConnection &connection);
    void stopAll();
    void refreshList();
    void updateLabels();
    void loadPlacement();
    void savePlacement();

    QString m_cacheFolder;
    AbstractRegistry *m_registry;
    std::array<TlcURLConnection *, TDownloadQueue::MaxActive> m_slots {};
    TDownloadQueue m_queue;
    bool m_automatic = false;
    bool m_closing = false;
    qint64 m_startTick = 0;
    int m_transferTimeoutMs;
    QString m_lastSavedFile;
    // The list's item of each row of the queue, whatever the order the list is sorted in.
    std::vector<QTreeWidgetItem *> m_rowItems;
};
