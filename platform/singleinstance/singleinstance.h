// One running instance per user and name: a second start hands its words to the first over a local socket.
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The socket lives in the user's private runtime folder and is open to that user only, so another user can
// neither receive nor fake a hand-over. A socket file left by a crashed instance is removed and replaced.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Primary, // no other instance ran; this one now listens for hand-overs
        HandedOver, // another instance runs and was given the message; this one should end
        Unavailable, // neither listening nor reaching another instance worked; run without the check
    };

    // name is the program's instance name (e.g. "QuillboxAppV4"); the user id is added to it.
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Waits at most timeoutMs at each step for a running instance to take and confirm the message.
    Outcome becomePrimaryOrHandOver(const QStringList &message, int timeoutMs = 5000);
    bool isPrimary() const;
    QString socketPath() const { return m_socketPath; }

signals:
    // On the primary: the message a later start handed over, sent from the event loop after the connection
    // that brought it was answered, so a receiver may run an event loop of its own.
    void messageReceived(const QStringList &message);

private:
    bool handOver(const QStringList &message, int timeoutMs);
    bool listen();
    void acceptConnections();
    void readFrom(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
