// CannedHttpServer: a small HTTP server on a free local port that answers each path with a canned response.
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>
#include <set>
#include <vector>

// A path without a response gets no answer at all (a silent server). While held, requests wait until release().
class CannedHttpServer : public QObject
{
public:
    CannedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received(socket); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }
    QString address(const QString &path) const { return base().toString() + path; }
    void respond(const QByteArray &path, const QByteArray &response) { m_responses[path] = response; }
    // The response is written and the connection stays open, as from a server that has more to send.
    void respondAndStayOpen(const QByteArray &path, const QByteArray &response)
    {
        respond(path, response);
        m_staysOpen.insert(path);
    }
    // Requests wait unanswered until release() answers them all.
    void hold() { m_holding = true; }
    void release()
    {
        m_holding = false;
        std::vector<std::pair<QTcpSocket *, QByteArray>> waiting;
        waiting.swap(m_waiting);
        for (const auto &[socket, path] : waiting)
            answer(socket, path);
    }
    int waitingCount() const { return int(m_waiting.size()); }
    int requestCount(const QByteArray &path) const
    {
        const auto found = m_requestCounts.find(path);
        return found == m_requestCounts.end() ? 0 : found->second;
    }
    QByteArray lastRequest;

    static QByteArray response(const QByteArray &status, const QByteArray &body, const QByteArray &headers = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers
            + "Connection: close\r\n\r\n" + body;
    }
    static QByteArray redirect(const QByteArray &location)
    {
        return response("302 Found", "moved", "Location: " + location + "\r\n");
    }

private:
    void received(QTcpSocket *socket)
    {
        m_requests[socket] += socket->readAll();
        const QByteArray &request = m_requests[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        lastRequest = request;
        const QByteArray path = request.split(' ').value(1);
        m_requests.erase(socket);
        ++m_requestCounts[path];
        if (m_holding)
            m_waiting.emplace_back(socket, path);
        else
            answer(socket, path);
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        const auto found = m_responses.find(path);
        if (found == m_responses.end())
            return;
        socket->write(found->second);
        if (!m_staysOpen.contains(path))
            socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QByteArray, QByteArray> m_responses;
    std::set<QByteArray> m_staysOpen;
    std::map<QTcpSocket *, QByteArray> m_requests;
    std::map<QByteArray, int> m_requestCounts;
    std::vector<std::pair<QTcpSocket *, QByteArray>> m_waiting;
    bool m_holding = false;
};
