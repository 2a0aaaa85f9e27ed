// TDownloadQueue: the rows of the download dialog, its counters and what each column shows.
#include "dialogs/html/downloadqueue.h"

#include "core/utils/filenames.h"
#include "core/utils/numbertext.h"
#include "platform/clock/clock.h"

#include <QFileInfo>

QStringList TDownloadQueue::columnTitles()
{
    return { QStringLiteral("Number"), QStringLiteral("URL"), QStringLiteral("Filename"), QStringLiteral("Type"),
        QStringLiteral("Text"), QStringLiteral("Progress"), QStringLiteral("Status"), QStringLiteral("Size"),
        QStringLiteral("Elapsed Time"), QStringLiteral("Estimated Finish"), QStringLiteral("Speed") };
}

void TDownloadQueue::addUrls(const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    m_rows.clear();
    for (const QString &entry : entries) {
        const QString address = entry.startsWith(QLatin1Char('*')) ? entry.mid(1) : entry;
        if (SafeFileNameFromUrl(address).isEmpty())
            continue;
        TDownloadRow row;
        row.url = address.left(MaxUrlLength);
        row.fileName = SafeFileNameFromUrl(row.url);
        row.type = QFileInfo(row.fileName).suffix();
        row.text = entry.left(MaxUrlLength);
        m_rows.push_back(row);
    }
}

void TDownloadQueue::queue(const std::vector<int> &rowIndexes)
{
    for (const int index : rowIndexes) {
        if (index < 0 || size_t(index) >= m_rows.size() || m_rows[size_t(index)].url.isEmpty())
            continue;
        TDownloadRow &row = m_rows[size_t(index)];
        row.queued = true;
        row.state = TDownloadState::Waiting;
        row.size = 0;
        row.received = 0;
        row.responseCode = 0;
        row.statusText.clear();
        row.finishTime = QDateTime();
        row.finishCount = 0;
        ++m_total;
        ++m_remaining;
    }
}

std::optional<int> TDownloadQueue::nextToStart() const
{
    if (m_remaining <= 0 || m_active >= MaxActive)
        return std::nullopt;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        if (m_rows[index].queued && m_rows[index].state == TDownloadState::Waiting)
            return int(index);
    }
    return std::nullopt;
}

void TDownloadQueue::started(int rowIndex)
{
    if (m_active == 0)
        m_bytesReceived = 0;
    ++m_active;
    m_rows[size_t(rowIndex)].state = TDownloadState::Downloading;
}

TDownloadRow *TDownloadQueue::rowOf(const QString &url)
{
    for (TDownloadRow &row : m_rows) {
        if (row.url == url)
            return &row;
    }
    return nullptr;
}

void TDownloadQueue::progressed(const TDownloadReport &report)
{
    TDownloadRow *row = rowOf(report.url);
    if (!row)
        return;
    row->received = report.received;
    row->size = report.size;
    row->responseCode = report.responseCode;
    row->statusText = report.statusText;
}

void TDownloadQueue::finished(const TDownloadReport &report)
{
    m_active = qMax(0, m_active - 1);
    if (countsAsDone(report.responseCode)) {
        m_remaining = qMax(0, m_remaining - 1);
        ++m_done;
    }
    // The size the server announced, as far as it announced one.
    m_bytesReceived += report.size > 0 ? report.size : report.received;
    TDownloadRow *row = rowOf(report.url);
    if (!row)
        return;
    row->finishTime = Clock::current().currentDateTime();
    ++row->finishCount;
    row->state = TDownloadState::Finished;
    row->size = report.size;
    row->received = report.received;
    row->responseCode = report.responseCode;
    row->statusText = report.statusText;
}

bool TDownloadQueue::countsAsDone(int responseCode)
{
    return responseCode == -1 || (responseCode >= 1 && responseCode <= 299)
        || (responseCode >= 400 && responseCode <= 499);
}

void TDownloadQueue::stopped(int stoppedTransfers)
{
    m_active = qMax(0, m_active - stoppedTransfers);
}

QString TDownloadQueue::statusTextOf(const TDownloadRow &row)
{
    const int code = row.responseCode;
    if (code == 200)
        return row.size <= 0 ? QStringLiteral("OK") : ByteSizeText(row.size);
    if (code >= 202)
        return QStringLiteral("Unable to download (%1)").arg(code);
    if (code < 0)
        return QStringLiteral("Unable to connect (%1)").arg(row.statusText);
    if (row.received <= 0)
        return QString();
    return row.size > 0 ? ByteSizeText(row.received) + QStringLiteral(" of ") + ByteSizeText(row.size)
                        : ByteSizeText(row.received);
}

std::optional<double> TDownloadQueue::progressFraction(const TDownloadRow &row)
{
    if (!row.queued || row.responseCode >= 200 || row.responseCode < 0 || row.received <= 0 || row.size <= 0)
        return std::nullopt;
    return qMin(1.0, double(row.received) / double(row.size));
}

QString TDownloadQueue::cellText(int rowIndex, int column) const
{
    const TDownloadRow &row = m_rows[size_t(rowIndex)];
    switch (column) {
    case Number:
        return QString::number(rowIndex + 1);
    case Url:
        return row.url;
    case FileName:
        return row.fileName;
    case Type:
        return row.type;
    case Text:
        return row.text;
    case Progress:
        if (!row.queued || row.state == TDownloadState::Waiting)
            return QString();
        return row.state == TDownloadState::Finished ? QStringLiteral("Finished") : QStringLiteral("Downloading");
    case Status:
        return row.queued ? statusTextOf(row) : QString();
    default:
        return QString();
    }
}
