// TVersionCheck: asks the version server for the text naming the current version and compares it with ours.
#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class AbstractRegistry;
class QNetworkAccessManager;
class QNetworkReply;

struct TVersionCheckResult
{
    enum Kind { NoNewVersion, DifferentVersion, ConnectionError, AnswerFileError };
    Kind kind = ConnectionError;
    // The server's answer, trimmed (for a different version).
    QString serverText;
    // What went wrong with the answer file, naming it.
    QString fileError;
};

// One GET of "/checkversion.php?gapp=QBP&gver=4.3" below the server's base URL, never from a cache, with the
// connection given 5,000 ms. Redirects are followed and the final answer counts. An answer other than status
// 200, an empty one or one over 4 KB is a connection error: no version text is that long. With an answer file the
// answer is written into it and read back from it; the file stays until the next check deletes it.
class TVersionCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *OwnVersionText = "Quillbox Pro 4.3 (18 October 2005)";
    static constexpr const char *UserAgent = "Quillbox Pro 4.3";
    static constexpr int ConnectTimeoutMs = 5000;
    static constexpr qint64 MaxAnswerBytes = 4096;
    static constexpr int MaxRedirects = 10;
    // The setting below "Software\Quillbox Pro 4" that names the server, and its start value.
    static constexpr const char *ServerSetting = "UpdateServerURL";
    static constexpr const char *DefaultServer = "http://updates.quillbox.invalid";
    // The answer file's name in the program folder.
    static constexpr const char *AnswerFileName = "tmp.$$$";

    explicit TVersionCheck(QUrl serverBase, QObject *parent = nullptr);

    static QUrl serverBaseFrom(AbstractRegistry &registry);
    QUrl checkUrl() const;
    QUrl downloadPageUrl() const;

    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    void setAnswerFile(const QString &fileName) { m_answerFileName = fileName; }
    // Starts the request; finished() follows once, also on failure.
    void start();
    static TVersionCheckResult compare(const QByteArray &answer);

    // The texts of the three answers' message boxes.
    static QString noNewVersionText();
    static QString differentVersionText(const QString &serverText);
    static QString connectionErrorText();

signals:
    void finished(const TVersionCheckResult &result);

private:
    void get(const QUrl &url);
    std::optional<QUrl> redirectTarget(QNetworkReply &reply);
    void replyFinished();
    void readAnswer();
    std::optional<QString> createAnswerFile();
    TVersionCheckResult answerFromFile();
    void finish(const TVersionCheckResult &result);

    QUrl m_serverBase;
    int m_timeoutMs = ConnectTimeoutMs;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
    bool m_tooLong = false;
    int m_redirects = 0;
    QString m_answerFileName;
    std::unique_ptr<QFile> m_answerFile;
};
