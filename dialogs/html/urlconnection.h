// TlcURLConnection: one HTTP transfer of the download dialog, its state, and its body streamed into a file.
#pragma once

#include "dialogs/html/downloadqueue.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// A GET on the GUI thread. The body goes into a temporary file beside its target, which takes the target's name
// only when the server answered 2xx and the whole body arrived; anything else leaves no file. Redirects are
// followed to http and https addresses only. A transfer that receives nothing for the transfer time-out ends as
// unanswered. A stopped transfer reports nothing more.
class TlcURLConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *UserAgent = "Mozilla/4.0 (Vennabin)";
    static constexpr int TransferTimeoutMs = 10000;
    static constexpr int MaxRedirects = 10;
    // Codes below this one (1xx) only say that more is to come.
    static constexpr int FirstFinalCode = 200;

    TlcURLConnection(QNetworkAccessManager &network, int slot, QObject *parent = nullptr);
    ~TlcURLConnection() override;

    std::function<void(TlcURLConnection &)> onProgress;
    std::function<void(TlcURLConnection &)> onFinished;

    void setTransferTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // Starts the GET of url; the body is saved as savePath (none: not saved).
    void start(const QString &url, const QString &savePath);
    void stop();

    bool busy() const { return m_busy; }
    bool cancelled() const { return m_cancelled; }
    int slot() const { return m_slot; }
    const QString &url() const { return m_url; }
    const QString &redirectTarget() const { return m_redirectTarget; }
    // -1 until an answer arrived (and for a transfer that broke off).
    int responseCode() const { return m_responseCode; }
    const QString &statusText() const { return m_statusText; }
    const QString &contentType() const { return m_contentType; }
    qint64 receivedCount() const { return m_received; }
    qint64 expectedSize() const { return m_expected; }
    // The file the body was saved as; empty when nothing was saved.
    const QString &savedFile() const { return m_savedFile; }
    // What the download list shows of the transfer; code 0 while it runs.
    TDownloadReport report() const;

private:
    void redirected(const QUrl &target);
    void readBody();
    void bodyArrived();
    void progressed(qint64 received, qint64 total);
    void countReceived(qint64 received);
    void reportProgress();
    void replyFinished();
    int finalCode(const QNetworkReply &reply) const;
    void detach();

    QNetworkAccessManager &m_network;
    int m_slot;
    int m_timeoutMs = TransferTimeoutMs;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_body;
    bool m_bodyFailed = false;
    bool m_busy = false;
    bool m_cancelled = false;
    bool m_refusedRedirect = false;
    QString m_url;
    QString m_redirectTarget;
    int m_redirects = 0;
    int m_redirectCode = 0; // the status of the last redirect followed
    int m_responseCode = -1;
    QString m_statusText;
    QString m_contentType;
    qint64 m_read = 0; // bytes of the body read so far
    qint64 m_received = 0;
    qint64 m_expected = 0;
    QString m_savedFile;
};
