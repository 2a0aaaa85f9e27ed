// TDownloadQueue: the rows of the download dialog, its counters and what each column shows.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class TDownloadState { Waiting = 0, Finished = 1, Downloading = 2 };

struct TDownloadRow
{
    bool queued = false;
    QString url; // at most 250 characters
    QString fileName; // the address's own file name
    QString type; // its extension without the dot
    QString text; // the entry as given, at most 250 characters
    TDownloadState state = TDownloadState::Waiting;
    QString statusText; // the transfer's last status text
    qint64 size = 0; // announced by the server, 0 when unknown
    qint64 received = 0;
    int responseCode = 0; // -1: no answer arrived
    QDateTime finishTime;
    int finishCount = 0;
};

// What a transfer reports, at progress and at its end.
struct TDownloadReport
{
    QString url;
    int responseCode = -1;
    qint64 size = 0;
    qint64 received = 0;
    QString statusText;
};

// Widget-free: the dialog shows the rows and labels and runs the transfers this queue hands out, at most
// MaxActive at once. A transfer that ends with an answer below 300, with a refusal (400 to 499) or without any
// answer counts as done; a redirect that was not followed, a server error (500 and above) or an answer of 0 does
// not, so that the row can be started again and a dialog that closes itself when all are done waits for it.
class TDownloadQueue
{
public:
    static constexpr int MaxActive = 10;
    static constexpr int MaxUrlLength = 250;

    enum Column { Number, Url, FileName, Type, Text, Progress, Status, Size, ElapsedTime, EstimatedFinish, Speed };
    static constexpr int ColumnCount = 11;
    static QStringList columnTitles();

    // Replaces the rows by the entries ("*" before an address is dropped); entries without a file name in
    // their address are left out. An empty list changes nothing.
    void addUrls(const QStringList &entries);
    const std::vector<TDownloadRow> &rows() const { return m_rows; }

    // Queues the given rows (those with an address) afresh; the totals grow by each.
    void queue(const std::vector<int> &rowIndexes);
    // The first queued row that waits, when a transfer may start now.
    std::optional<int> nextToStart() const;
    void started(int rowIndex);
    void progressed(const TDownloadReport &report);
    void finished(const TDownloadReport &report);
    // The running transfers were stopped; their rows stay "Downloading" until queued again.
    void stopped(int stoppedTransfers);
    static bool countsAsDone(int responseCode);

    int total() const { return m_total; }
    int done() const { return m_done; }
    int remaining() const { return m_remaining; }
    int active() const { return m_active; }
    // The bytes of the transfers ended since the first of the running ones started: each counts with the size its
    // server announced, or with what arrived when none was announced.
    qint64 bytesReceived() const { return m_bytesReceived; }
    bool allDone() const { return m_total > 0 && m_done >= m_total; }

    QString cellText(int rowIndex, int column) const;
    static QString statusTextOf(const TDownloadRow &row);
    // The part of the "Progress" cell a bar fills (0 to 1) while the row downloads; none without one.
    static std::optional<double> progressFraction(const TDownloadRow &row);

private:
    TDownloadRow *rowOf(const QString &url);

    std::vector<TDownloadRow> m_rows;
    int m_total = 0;
    int m_done = 0;
    int m_remaining = 0;
    int m_active = 0;
    qint64 m_bytesReceived = 0;
};
