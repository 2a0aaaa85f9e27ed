// TDownloadDataForm: the "Download Data" dialog that fetches web addresses into the download cache.
#include "dialogs/html/downloaddataform.h"

#include "dialogs/dialogplacement.h"
#include "dialogs/html/downloadprogressdelegate.h"
#include "dialogs/html/htmlpicturecache.h"
#include "dialogs/html/urlconnection.h"
#include "dialogs/wrappedlabel.h"
#include "platform/clock/clock.h"
#include "platform/clock/clocktimer.h"
#include "platform/registry/abstractregistry.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnscrollablecontrol.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

namespace Texts {
// Lists web addresses and downloads the chosen ones into a cache folder, several at a time.
// AddUrls fills m_queue, btnStartClick queues the selected rows, and startNext pairs a waiting row
// with a free connection. The connections report back through connectionProgress and
// connectionFinished, which update the queue, redraw the list and totals from it and, after a
// finish, start further rows. The queue is the one record of progress; the widgets only mirror it.
// In automatic mode the dialog starts by itself when shown and closes with mrOk once the queue is
// done. done() stops the transfers and saves the layout before the dialog closes.
const QString Caption = QStringLiteral("QuillboxPro - Download Data");
const QString Header = QStringLiteral("Web Based Image Data");
const QString Explanation = QStringLiteral(
    "The data you have pasted contains URLs of image data that is not found in the clipboard. This data can be "
    "downloaded from the respective URLs by connecting to the Internet. The table below shows a summary of the "
    "items. Click on Download to access the data from the Internet and automatically place the image data into "
    "your document.");
const QString None = QStringLiteral("None");
} // namespace Texts

// Transfers go through the proxy the desktop names.
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override { return systemProxyForQuery(query); }
};

// Size and the columns after it start hidden, so the order of the queue's column numbers decides
// what a new user sees.
constexpr int FirstHiddenColumn = TDownloadQueue::Size;

QString columnKey(const char *what, int column)
{
    // "Wid" and column 2 give "vstDownloads.ListViewColWid.2". These keys address stored settings,
    // so a changed pattern would lose the saved layout.
    return QStringLiteral("vstDownloads.ListViewCol%1.%2").arg(QLatin1String(what)).arg(column);
}

const QString SortColumnKey = QStringLiteral("vstDownloads.Header.SortColumn");
const QString SortDirectionKey = QStringLiteral("vstDownloads.Header.SortDirection");
// The row number is kept under a role of its own, apart from the cell's visible text that
// refreshList rewrites.
constexpr int RowRole = Qt::UserRole + 1;

// A row of the list; it knows its row of the queue, and sorts by number as a number.
class TDownloadItem : public QTreeWidgetItem
{
public:
    explicit TDownloadItem(int row) { setData(TDownloadQueue::Number, RowRole, row); }
    int row() const { return data(TDownloadQueue::Number, RowRole).toInt(); }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        // An item that is not in a tree has no sort column and falls back to the order of the
        // queue.
        const int column = treeWidget() ? treeWidget()->sortColumn() : -1;
        // As text, "10" would sort before "2"; comparing rows avoids that. The cast relies on the
        // list holding only TDownloadItem objects, which is what refreshList creates.
        if (column < 0 || column == TDownloadQueue::Number)
            return row() < static_cast<const TDownloadItem &>(other).row();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TDownloadDataForm::TDownloadDataForm(const QString &cacheFolder, AbstractRegistry *registry, QWidget *owner)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_registry(registry)
    , m_transferTimeoutMs(TlcURLConnection::TransferTimeoutMs)
{
    setObjectName(QStringLiteral("DownloadDataForm"));
    setWindowTitle(Texts::Caption);
    setMinimumSize(546, 400);
    // If the folder cannot be made, m_cacheFolder stays empty and showEvent closes the dialog
    // instead of downloading.
    if (QDir().mkpath(cacheFolder))
        m_cacheFolder = cacheFolder;

    auto *header = new QLabel(Texts::Header);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    vstDownloads = new QTreeWidget;
    vstDownloads->setObjectName(QStringLiteral("vstDownloads"));
    TzarnScrollableControl::scrollLikeATree(*vstDownloads);
    vstDownloads->setRootIsDecorated(false);
    vstDownloads->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vstDownloads->setHeaderLabels(TDownloadQueue::columnTitles());
    // A view does not take ownership of its delegate, so the list is made the delegate's parent to
    // have it deleted.
    vstDownloads->setItemDelegateForColumn(TDownloadQueue::Progress, new TDownloadProgressDelegate(vstDownloads));
    // No sort until the user clicks a column's header: the rows keep the order of the page.
    vstDownloads->header()->setSectionsClickable(true);
    vstDownloads->header()->setSortIndicatorShown(true);
    // Section -1 means no sorted column. It is set before the handler below is connected, and the
    // handler ignores it as well.
    vstDownloads->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Runs for a click on a header and also when loadPlacement restores a saved sort column, so it
    // must be connected before loadPlacement is called.
    connect(vstDownloads->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (column < 0)
            return;
        vstDownloads->setSortingEnabled(true);
        vstDownloads->sortByColumn(column, order);
    });
    for (int column = FirstHiddenColumn; column < TDownloadQueue::ColumnCount; ++column)
        vstDownloads->setColumnHidden(column, true);
    const std::pair<int, int> startWidths[] = { { TDownloadQueue::Number, 56 }, { TDownloadQueue::Url, 200 },
        { TDownloadQueue::FileName, 100 }, { TDownloadQueue::Type, 40 }, { TDownloadQueue::Text, 90 },
        { TDownloadQueue::Progress, 90 }, { TDownloadQueue::Status, 130 } };
    for (const auto &[column, width] : startWidths)
        vstDownloads->setColumnWidth(column, width);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setVisible(false);

    btnHelp = new TzarnButton(QStringLiteral("&Help"));
    btnStart = new TzarnButton(QStringLiteral("&Start Download"));
    btnStop = new TzarnButton(QStringLiteral("&Stop Download"));
    btnClose = new TzarnButton(QStringLiteral("&Close"));
    btnStop->setEnabled(false);
    // The help has no page on downloads, so the button is shown but cannot be pressed.
    btnHelp->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnStop);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(WrappedLabel(Texts::Explanation));
    layout->addWidget(vstDownloads, 1);
    layout->addWidget(createTotals());
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    Timer1 = new ClockTimer(250, this);
    connect(Timer1, &ClockTimer::timeout, this, &TDownloadDataForm::Timer1Timer);
    connect(btnStart, &QPushButton::clicked, this, &TDownloadDataForm::btnStartClick);
    connect(btnStop, &QPushButton::clicked, this, &TDownloadDataForm::btnStopClick);
    connect(btnClose, &QPushButton::clicked, this, &TDownloadDataForm::btnCloseClick);
    resize(760, 460);
    // Comes last, so that stored sizes, widths and sorting replace the defaults set above.
    loadPlacement();
}

TDownloadDataForm::~TDownloadDataForm()
{
    // Covers a form deleted without going through done(). The timer goes first, since its handler
    // can start another transfer.
    Timer1->stop();
    stopAll();
}

QWidget *TDownloadDataForm::createTotals()
{
    auto *totals = new QWidget;
    auto *grid = new QGridLayout(totals);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each value takes two grid columns, its caption and the number beside it: column 1 puts the
    // caption in grid column 2 and the value in 3. That is why grid columns 1 and 3 get the
    // stretch below.
    const auto addValue = [grid](int row, int column, const QString &caption, const char *name) {
        auto *value = new QLabel(Texts::None);
        value->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(caption), row, column * 2);
        grid->addWidget(value, row, column * 2 + 1);
        return value;
    };
    labTotNumOfItems = addValue(0, 0, QStringLiteral("Total number of items:"), "labTotNumOfItems");
    labTotNumOfItemsDone = addValue(1, 0, QStringLiteral("Items downloaded:"), "labTotNumOfItemsDone");
    labTotNumOfItemsToDo = addValue(2, 0, QStringLiteral("Items remaining:"), "labTotNumOfItemsToDo");
    labBytesRecd = addValue(0, 1, QStringLiteral("Total bytes received:"), "labBytesRecd");
    labDuration = addValue(1, 1, QStringLiteral("Current Duration:"), "labDuration");
    labRemainingTime = addValue(2, 1, QStringLiteral("Time remaining:"), "labRemainingTime");
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return totals;
}

void TDownloadDataForm::AddUrls(const QStringList &entries)
{
    m_queue.addUrls(entries);
    refreshList();
}

void TDownloadDataForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    if (m_cacheFolder.isEmpty()) {
        // Closing waits for the event loop, so the dialog is not closed while its own show event
        // is still being handled.
        QTimer::singleShot(0, this, [this] { done(mrCancel); });
        return;
    }
    if (m_automatic) {
        // Start queues only selected rows, so an automatic run has to select them all first.
        vstDownloads->selectAll();
        btnStartClick();
        // Nothing to fetch is all done: an automatic dialog would otherwise wait for ever.
        if (m_queue.total() == 0)
            QTimer::singleShot(0, this, [this] { done(mrOk); });
    }
}

void TDownloadDataForm::btnStartClick()
{
    if (m_queue.rows().empty())
        return;
    std::vector<int> selected;
    // Once the list is sorted, an item's position no longer equals its row in the queue, so the
    // row is read from the item itself.
    for (int index = 0; index < vstDownloads->topLevelItemCount(); ++index) {
        if (vstDownloads->topLevelItem(index)->isSelected())
            selected.push_back(static_cast<TDownloadItem *>(vstDownloads->topLevelItem(index))->row());
    }
    // Puts the rows back in queue order, whatever order the list displays.
    std::sort(selected.begin(), selected.end());
    m_queue.queue(selected);
    btnStart->setEnabled(false);
    btnStop->setEnabled(true);
    // One attempt for each transfer that may run at once; startNext simply returns when no row
    // waits or no slot is free, so surplus attempts do nothing.
    for (int attempt = 0; attempt < TDownloadQueue::MaxActive; ++attempt)
        startNext();
    refreshList();
    updateLabels();
}

void TDownloadDataForm::startNext()
{
    const std::optional<int> rowIndex = m_queue.nextToStart();
    if (!rowIndex)
        return;
    // A slot is free when it has no connection yet or its connection is idle, so connections are
    // made on first need and then reused.
    auto freeSlot
        = std::find_if(m_slots.begin(), m_slots.end(), [](TlcURLConnection *slot) { return !slot || !slot->busy(); });
    if (freeSlot == m_slots.end())
        return;
    // Asked before started() below records the new transfer. Only a start from idle sets the
    // clock; a transfer joining others leaves the running duration alone.
    if (m_queue.active() == 0) {
        m_startTick = Clock::current().tickCount();
        Timer1->setEnabled(true);
    }
    if (!*freeSlot) {
        // A client of its own for each slot: one shared client would hold back transfers to the same server
        // beyond its own limit of connections per server.
        auto *network = new QNetworkAccessManager;
        // The network manager takes ownership of the factory.
        network->setProxyFactory(new SystemProxyFactory);
        *freeSlot = new TlcURLConnection(*network, int(freeSlot - m_slots.begin()) + 1, this);
        // Goes with its connection, after the connection has let go of its transfer.
        network->setParent(*freeSlot);
        (*freeSlot)->onProgress = [this](TlcURLConnection &connection) { connectionProgress(connection); };
        (*freeSlot)->onFinished = [this](TlcURLConnection &connection) { connectionFinished(connection); };
    }
    TlcURLConnection &connection = **freeSlot;
    connection.setTransferTimeoutMs(m_transferTimeoutMs);
    // This refers to a string inside the queue's rows, so no row may be added or removed before
    // start() below has used it.
    const QString &url = m_queue.rows()[size_t(*rowIndex)].url;
    // The row is marked as started before the transfer begins, so a report arriving early finds it
    // already under way.
    m_queue.started(*rowIndex);
    connection.start(url, QDir(m_cacheFolder).filePath(THtmlPictureCache::DownloadFileName(url)));
}

void TDownloadDataForm::connectionProgress(TlcURLConnection &connection)
{
    // stopAll has already told the queue about stopped transfers; a late report from one of them
    // must not change the row again.
    if (connection.cancelled())
        return;
    m_queue.progressed(connection.report());
    refreshList();
    updateLabels();
}

void TDownloadDataForm::connectionFinished(TlcURLConnection &connection)
{
    // Late reports are dropped here too, which also keeps a stopped transfer from starting the
    // next row.
    if (connection.cancelled())
        return;
    m_queue.finished(connection.report());
    if (m_queue.remaining() == 0)
        Timer1->stop();
    // A transfer that saved nothing leaves the name of the last successful file in place.
    if (!connection.savedFile().isEmpty())
        m_lastSavedFile = connection.savedFile();
    refreshList();
    // In automatic mode this call may already close the dialog; the queue then has nothing left to
    // start.
    updateLabels();
    for (int attempt = 0; attempt < TDownloadQueue::MaxActive; ++attempt)
        startNext();
    // Between a finish and the next start no transfer may be active, and the call above then
    // enables Start and disables Stop. Updating again after the new starts sets both buttons
    // right.
    updateLabels();
}

void TDownloadDataForm::btnStopClick()
{
    stopAll();
    btnStart->setEnabled(true);
    btnStop->setEnabled(false);
}

void TDownloadDataForm::stopAll()
{
    // Counts only the busy connections, and asks each one before stop() is called on it, so the
    // queue learns how many active transfers ended. With nothing running the count is 0, so the
    // method can be called repeatedly, as btnCloseClick followed by done() does.
    int stopped = 0;
    for (TlcURLConnection *connection : m_slots) {
        if (!connection)
            continue;
        if (connection->busy())
            ++stopped;
        connection->stop();
    }
    m_queue.stopped(stopped);
}

void TDownloadDataForm::btnCloseClick()
{
    stopAll();
    done(mrCancel);
}

void TDownloadDataForm::done(int result)
{
    // Only the first call takes effect. The delayed closings in showEvent, the automatic one in
    // updateLabels and the Close button can overlap, and a second pass would save and close again.
    if (m_closing)
        return;
    m_closing = true;
    stopAll();
    Timer1->stop();
    // Saved before the base class closes the dialog, while the window and its columns are still as
    // the user left them.
    savePlacement();
    TWinMagnetDialog::done(result);
}

void TDownloadDataForm::Timer1Timer()
{
    const qint64 elapsed = Clock::current().tickCount() - m_startTick;
    // No time has passed yet, so there is no rate to show; this also keeps the division below away
    // from zero.
    if (elapsed <= 0) {
        labBytesRecd->setText(Texts::None);
        labDuration->setText(QStringLiteral("00:00:00"));
        labRemainingTime->setText(Texts::None);
    } else {
        const qint64 seconds = elapsed / 1000;
        // Bytes per millisecond equal thousands of bytes per second: 50000 bytes in 2000 ms show
        // as 25.0.
        labBytesRecd->setText(QStringLiteral("%1  %2kbs")
                                  .arg(m_queue.bytesReceived())
                                  .arg(double(m_queue.bytesReceived()) / double(elapsed), 4, 'f', 1));
        // 3725000 ms are 3725 seconds and read 01:02:05.
        labDuration->setText(QStringLiteral("%1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0')));
        labRemainingTime->setText(QStringLiteral("Unknown"));
    }
    // Rows that remain with no transfer active have no finish to start them, so the timer tries
    // the next one.
    if (m_queue.active() == 0 && m_queue.remaining() > 0)
        startNext();
}

void TDownloadDataForm::refreshList()
{
    const std::vector<TDownloadRow> &rows = m_queue.rows();
    // Items are rebuilt only when the number of rows changes; otherwise their texts are updated in
    // place, which keeps the user's selection during a download.
    if (m_rowItems.size() != rows.size()) {
        // clear() deletes the items, so the pointers kept in m_rowItems are dropped right after it
        // and before anything uses them.
        vstDownloads->clear();
        m_rowItems.clear();
        for (int index = 0; index < int(rows.size()); ++index)
            m_rowItems.push_back(new TDownloadItem(index));
        QList<QTreeWidgetItem *> items(m_rowItems.begin(), m_rowItems.end());
        vstDownloads->addTopLevelItems(items);
    }
    for (int index = 0; index < int(rows.size()); ++index) {
        // m_rowItems is indexed by queue row, not by position in the list, so the right item is
        // found even while the list is sorted or reorders itself as texts change.
        QTreeWidgetItem *item = m_rowItems[size_t(index)];
        for (int column = 0; column < TDownloadQueue::ColumnCount; ++column)
            item->setText(column, m_queue.cellText(index, column));
        const std::optional<double> fraction = TDownloadQueue::progressFraction(rows[size_t(index)]);
        // An unknown fraction is stored as an empty variant, which stays distinct from a fraction
        // of 0.
        item->setData(TDownloadQueue::Progress, TDownloadProgressDelegate::FractionRole,
            fraction ? QVariant(*fraction) : QVariant());
    }
}

void TDownloadDataForm::updateLabels()
{
    labTotNumOfItems->setText(QString::number(m_queue.total()));
    labTotNumOfItemsDone->setText(QString::number(m_queue.done()));
    labTotNumOfItemsToDo->setText(QString::number(m_queue.remaining()));
    ProgressBar1->setMaximum(m_queue.total());
    ProgressBar1->setValue(m_queue.done());
    // Start and Stop are opposites that depend on the active count alone, so exactly one of them
    // is enabled after each update.
    btnStop->setEnabled(m_queue.active() > 0);
    btnStart->setEnabled(m_queue.active() == 0);
    // This can close the dialog in the middle of a caller, so code that runs after updateLabels
    // must cope with a dialog that is already done.
    if (m_automatic && m_queue.allDone())
        done(mrOk);
}

void TDownloadDataForm::loadPlacement()
{
    if (!m_registry || !m_registry->openKey(QString::fromLatin1(SettingsKey), false))
        return;
    TDialogPlacement::load(*m_registry).applyTo(*this);
    QHeaderView *header = vstDownloads->header();
    for (int column = 0; column < TDownloadQueue::ColumnCount; ++column) {
        // A hidden column is saved with width 0; skipping that value leaves the column its
        // starting width for when it is shown again.
        if (const std::optional<qint32> width = m_registry->readInteger(columnKey("Wid", column)); width && *width > 0)
            vstDownloads->setColumnWidth(column, *width);
        if (const std::optional<bool> visible = m_registry->readBool(columnKey("Vis", column)))
            vstDownloads->setColumnHidden(column, !*visible);
        // Positions outside the columns are ignored. The current position is looked up anew for
        // each move, because earlier moves shift the other sections.
        if (const std::optional<qint32> position = m_registry->readInteger(columnKey("Pos", column));
            position && *position >= 0 && *position < TDownloadQueue::ColumnCount)
            header->moveSection(header->visualIndex(column), *position);
    }
    const std::optional<qint32> sortColumn = m_registry->readInteger(SortColumnKey);
    const std::optional<qint32> direction = m_registry->readInteger(SortDirectionKey);
    // A saved -1 means the list was never sorted, and the rows then keep the queue's order.
    // Otherwise setting the indicator triggers the handler from the constructor, which does the
    // sorting. A missing direction counts as ascending.
    if (sortColumn && *sortColumn >= 0 && *sortColumn < TDownloadQueue::ColumnCount)
        header->setSortIndicator(*sortColumn, direction.value_or(0) == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_registry->closeKey();
}

void TDownloadDataForm::savePlacement()
{
    // Without a registry, or when the key does not open, nothing is saved and closing goes on as
    // usual.
    if (!m_registry || !m_registry->openKey(QString::fromLatin1(SettingsKey), true))
        return;
    TDialogPlacement::of(*this).save(*m_registry);
    QHeaderView *header = vstDownloads->header();
    for (int column = 0; column < TDownloadQueue::ColumnCount; ++column) {
        // Columns are stored by their fixed number and not by their place on screen; the place is
        // a value of its own, so loadPlacement can put back a rearranged header.
        m_registry->writeInteger(columnKey("Wid", column), header->sectionSize(column));
        m_registry->writeInteger(columnKey("Pos", column), header->visualIndex(column));
        m_registry->writeBool(columnKey("Vis", column), !header->isSectionHidden(column));
    }
    m_registry->writeInteger(SortColumnKey, header->sortIndicatorSection());
    // Writes 1 for descending and 0 for ascending, the same coding that loadPlacement tests for.
    m_registry->writeInteger(SortDirectionKey, header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0);
    m_registry->closeKey();
}
