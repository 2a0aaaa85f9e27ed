// TlcURLConnection: one HTTP transfer of the download dialog, its state, and its body streamed into a file.
#include "dialogs/html/urlconnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Errors of the connection itself, as opposed to an HTTP answer the server gave.
bool isConnectionError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

TlcURLConnection::TlcURLConnection(QNetworkAccessManager &network, int slot, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_slot(slot)
{
}

TlcURLConnection::~TlcURLConnection()
{
    detach();
}

void TlcURLConnection::start(const QString &url, const QString &savePath)
{
    detach();
    m_busy = true;
    m_cancelled = false;
    m_refusedRedirect = false;
    m_url = url;
    m_redirectTarget.clear();
    m_redirects = 0;
    m_redirectCode = 0;
    m_responseCode = -1;
    m_statusText.clear();
    m_contentType.clear();
    m_read = 0;
    m_received = 0;
    m_expected = 0;
    m_savedFile.clear();
    m_bodyFailed = false;
    if (!savePath.isEmpty())
        m_body = std::make_unique<QSaveFile>(savePath);

    QNetworkRequest request { QUrl(url) };
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network.get(request);
    m_statusText = QStringLiteral("Connecting");
    connect(m_reply, &QNetworkReply::redirected, this, &TlcURLConnection::redirected);
    connect(m_reply, &QNetworkReply::readyRead, this, &TlcURLConnection::bodyArrived);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &TlcURLConnection::progressed);
    connect(m_reply, &QNetworkReply::finished, this, &TlcURLConnection::replyFinished);
}

void TlcURLConnection::stop()
{
    m_cancelled = true;
    detach();
    m_busy = false;
}

void TlcURLConnection::detach()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_body) {
        m_body->cancelWriting();
        m_body.reset();
    }
}

void TlcURLConnection::redirected(const QUrl &target)
{
    if (!m_reply)
        return;
    // Another scheme (file:, ftp:, data:) would read or reach what a web page must not name.
    if (!isWebAddress(target)) {
        m_refusedRedirect = true;
        m_reply->abort();
        return;
    }
    ++m_redirects;
    m_redirectTarget = target.toString();
    m_redirectCode = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_read = 0;
    m_received = 0;
    m_expected = 0;
    emit m_reply->redirectAllowed();
}

void TlcURLConnection::readBody()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_read += chunk.size();
    // A packed body's length is not the length of what is read.
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray packing = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (announced.isValid() && announced.toLongLong() > 0 && (packing.isEmpty() || packing == "identity"))
        m_expected = announced.toLongLong();
    countReceived(m_read);
    if (!m_body || m_bodyFailed || chunk.isEmpty())
        return;
    if (!m_body->isOpen() && !m_body->open(QIODevice::WriteOnly))
        m_bodyFailed = true;
    else if (m_body->write(chunk) != chunk.size())
        m_bodyFailed = true;
}

// The client's own progress signal is held back when it comes soon after the one before, so the body's bytes are
// counted and reported as they are read as well.
void TlcURLConnection::bodyArrived()
{
    readBody();
    reportProgress();
}

void TlcURLConnection::progressed(qint64 received, qint64 total)
{
    if (total > 0)
        m_expected = total;
    countReceived(received);
    reportProgress();
}

// Both roads give the count of the whole body so far; the larger one stands, never beyond the expected size.
void TlcURLConnection::countReceived(qint64 received)
{
    m_received = qMax(m_received, received);
    if (m_expected > 0)
        m_received = qMin(m_received, m_expected);
}

void TlcURLConnection::reportProgress()
{
    m_statusText = QStringLiteral("Receiving");
    if (onProgress)
        onProgress(*this);
}

void TlcURLConnection::replyFinished()
{
    if (!m_reply)
        return;
    readBody();
    QNetworkReply *reply = m_reply;
    m_responseCode = finalCode(*reply);
    m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (m_responseCode >= 0)
        m_statusText = QStringLiteral("Done");
    else if (m_refusedRedirect)
        m_statusText = QStringLiteral("Redirected to an address that is not on the web");
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        m_statusText = QStringLiteral("No answer in time"); // only the transfer time-out cancels here
    else
        m_statusText = reply->errorString();
    const bool success = m_responseCode >= 200 && m_responseCode <= 299 && reply->error() == QNetworkReply::NoError;
    if (m_body) {
        if (success && !m_body->isOpen())
            m_bodyFailed = !m_body->open(QIODevice::WriteOnly); // an empty body is an empty file
        if (success && !m_bodyFailed && m_body->commit())
            m_savedFile = m_body->fileName();
        else
            m_body->cancelWriting();
        m_body.reset();
    }
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    m_busy = false;
    if (onFinished)
        onFinished(*this);
}

// The code of the server's last answer; -1 when none came. A transfer that ends while it follows redirects (past
// the limit, or with no final answer, as when the server stops answering an address that sends it back to itself)
// ends with the last redirect's code.
int TlcURLConnection::finalCode(const QNetworkReply &reply) const
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : -1;
    const QNetworkReply::NetworkError error = reply.error();
    const bool redirectsEnded = m_redirectCode > 0
        && (error == QNetworkReply::TooManyRedirectsError
            || (error == QNetworkReply::NoError && code < FirstFinalCode));
    if (redirectsEnded)
        return m_redirectCode;
    return status.isValid() && !isConnectionError(error) ? code : -1;
}

TDownloadReport TlcURLConnection::report() const
{
    TDownloadReport report;
    report.url = m_url;
    report.responseCode = m_busy ? 0 : m_responseCode;
    report.size = m_expected;
    report.received = m_received;
    report.statusText = m_statusText;
    return report;
}
