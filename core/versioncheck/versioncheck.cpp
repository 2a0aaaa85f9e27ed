// TVersionCheck: asks the version server for the text naming the current version and compares it with ours.
#include "core/versioncheck/versioncheck.h"

#include "platform/registry/abstractregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Fetches a short version text over HTTP, compares it with the program's own and reports the
// outcome through the finished signal. start() resets the redirect count, prepares the answer file
// if a name is set, and sends the request. Incoming bytes gather in m_answer up to a limit; when
// the reply ends, a redirect starts another request, and otherwise the result goes to finish().
// m_reply holds the request in progress and is null between requests. With an answer file, the
// text is written to disk and read back before it is compared.
const QString SettingsKey = QStringLiteral("Software\\Quillbox Pro 4");

// Trailing slashes of the base are removed because the given path brings its own: "/app/" plus
// "/checkversion.php" becomes "/app/checkversion.php".
QUrl withPath(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}

} // namespace

TVersionCheck::TVersionCheck(QUrl serverBase, QObject *parent)
    : QObject(parent)
    , m_serverBase(std::move(serverBase))
    , m_network(new QNetworkAccessManager(this))
{
}

QUrl TVersionCheck::serverBaseFrom(AbstractRegistry &registry)
{
    // The default serves twice: when the key cannot be opened, and as the fallback handed to
    // readString.
    QString server = QString::fromLatin1(DefaultServer);
    if (registry.openKey(SettingsKey, false)) {
        server = registry.readString(QString::fromLatin1(ServerSetting), server);
        registry.closeKey();
    }
    return QUrl(server);
}

QUrl TVersionCheck::checkUrl() const
{
    QUrl url = withPath(m_serverBase, QStringLiteral("/checkversion.php"));
    url.setQuery(QStringLiteral("gapp=QBP&gver=4.3"));
    return url;
}

QUrl TVersionCheck::downloadPageUrl() const
{
    return withPath(m_serverBase, QStringLiteral("/quillboxpro_download.php"));
}

void TVersionCheck::start()
{
    // Reset here and not in get(), which also runs for each redirect; the limit holds for the
    // whole chain of one check.
    m_redirects = 0;
    if (!m_answerFileName.isEmpty())
        if (const std::optional<QString> error = createAnswerFile()) {
            // Told once the caller is back from start(), as for every other ending.
            QMetaObject::invokeMethod(
                this,
                [this, error] {
                    // The queued call is bound to this object and is dropped if the object is
                    // destroyed first.
                    finish({ TVersionCheckResult::AnswerFileError, {}, *error });
                },
                Qt::QueuedConnection);
            return;
        }
    get(checkUrl());
}

// The left-over answer of the last check is deleted and an empty file made for this one.
std::optional<QString> TVersionCheck::createAnswerFile()
{
    const QString shown = QDir::toNativeSeparators(m_answerFileName);
    if (QFileInfo::exists(m_answerFileName) && !QFile::remove(m_answerFileName))
        return QStringLiteral("The file \"%1\" cannot be deleted.").arg(shown);
    // The result is not tested: if the folder cannot be made, opening the file fails and supplies
    // the message.
    QDir().mkpath(QFileInfo(m_answerFileName).absolutePath());
    m_answerFile = std::make_unique<QFile>(m_answerFileName);
    if (m_answerFile->open(QIODevice::WriteOnly))
        return std::nullopt;
    const QString error
        = QStringLiteral("The file \"%1\" cannot be created: %2").arg(shown, m_answerFile->errorString());
    // The message above needs the file object, so it is released only after the text is built.
    m_answerFile.reset();
    return error;
}

TVersionCheckResult TVersionCheck::answerFromFile()
{
    const QString shown = QDir::toNativeSeparators(m_answerFileName);
    // flush() belongs to the test because write() may only fill a buffer, and a full disk can show
    // up first when the buffer is written out.
    const bool written = m_answerFile->write(m_answer) == m_answer.size() && m_answerFile->flush();
    // Taken before close(), which clears the file's error.
    const QString writeError = m_answerFile->errorString();
    m_answerFile->close();
    m_answerFile.reset();
    if (!written)
        return { TVersionCheckResult::AnswerFileError, {},
            QStringLiteral("The file \"%1\" cannot be written: %2").arg(shown, writeError) };
    QFile file(m_answerFileName);
    if (!file.open(QIODevice::ReadOnly))
        return { TVersionCheckResult::AnswerFileError, {},
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(shown, file.errorString()) };
    // One byte more than allowed is read, so that compare() can tell an overlong file from one
    // exactly at the limit.
    return compare(file.read(MaxAnswerBytes + 1));
}

void TVersionCheck::finish(const TVersionCheckResult &result)
{
    // Closes the file when the check ended without an answer to store, before any receiver of the
    // signal runs; the file then stays behind empty.
    m_answerFile.reset();
    emit finished(result);
}

void TVersionCheck::get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(UserAgent));
    // The answer must come from the server: a cached one could name an outdated version. The two
    // raw headers ask the same of proxies on the way.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // Redirects are followed here: a 302 without a target still has its body compared.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    // Cleared for each request, so the body of a redirect does not end up in front of the final
    // answer.
    m_answer.clear();
    m_tooLong = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &TVersionCheck::readAnswer);
    connect(m_reply, &QNetworkReply::finished, this, &TVersionCheck::replyFinished);
}

void TVersionCheck::readAnswer()
{
    if (!m_reply || m_tooLong)
        return;
    // Reads at most one byte past the limit, which is enough to recognise an overlong answer
    // without holding all of it.
    m_answer += m_reply->read(MaxAnswerBytes + 1 - m_answer.size());
    if (m_answer.size() > MaxAnswerBytes) {
        // Set before abort(), which can emit finished() at once and so run replyFinished() inside
        // this call; the flag makes the nested readAnswer() return and keeps the partial answer
        // from being compared.
        m_tooLong = true;
        m_reply->abort();
    }
}

void TVersionCheck::replyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Collects bytes that arrived after the last readyRead.
    readAnswer();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (const auto target = redirectTarget(*reply)) {
        // This runs in a slot of the reply's own signal, so the reply is deleted later, from the
        // event loop. m_reply is cleared before get() stores the next one.
        reply->deleteLater();
        m_reply = nullptr;
        get(*target);
        return;
    }
    // A 302 that redirectTarget() declined ends up here and has its body compared; other redirect
    // codes leave the result at its default.
    const bool answered = reply->error() == QNetworkReply::NoError && (status == 200 || status == 302);
    TVersionCheckResult result;
    if (answered && !m_tooLong)
        result = m_answerFile ? answerFromFile() : compare(m_answer);
    reply->deleteLater();
    // Cleared before finish(), so that a receiver starting the next check does not have its new
    // reply overwritten.
    m_reply = nullptr;
    finish(result);
}

std::optional<QUrl> TVersionCheck::redirectTarget(QNetworkReply &reply)
{
    const QVariant location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!location.isValid() || m_redirects >= MaxRedirects)
        return std::nullopt;
    // A relative target is resolved against the address that sent it: "/new" stays on the same
    // host.
    const QUrl target = reply.url().resolved(location.toUrl());
    // Never from an encrypted connection to a plain one.
    if (reply.url().scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))
        return std::nullopt;
    if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
        return std::nullopt;
    // Counted only for redirects that are really followed.
    ++m_redirects;
    return target;
}

TVersionCheckResult TVersionCheck::compare(const QByteArray &answer)
{
    // An empty answer names no version, and so differs from ours.
    const QString text = QString::fromUtf8(answer).trimmed();
    // Measures the raw bytes, not the trimmed text, so padding with blanks counts towards the
    // limit.
    if (answer.size() > MaxAnswerBytes)
        return {};
    // Tests for equality only, with no ordering of versions: an older version on the server also
    // counts as different.
    if (text == QLatin1String(OwnVersionText))
        return { TVersionCheckResult::NoNewVersion, text, {} };
    return { TVersionCheckResult::DifferentVersion, text, {} };
}

QString TVersionCheck::noNewVersionText()
{
    return QStringLiteral("You are using: \n%1. \n\nThere is no new version available at this time.")
        .arg(QLatin1String(OwnVersionText));
}

QString TVersionCheck::differentVersionText(const QString &serverText)
{
    // Both texts go into a single arg() call, so a "%1" or "%2" inside the server's text is shown
    // as it is and not replaced.
    return QStringLiteral("You are using: \n%1. \n\nThere is a different version available: \n%2")
        .arg(QLatin1String(OwnVersionText), serverText);
}

QString TVersionCheck::connectionErrorText()
{
    return QStringLiteral("A connection cannot be established with the Zarn server. Please check your internet "
                          "settings in the Windows Control Panel.");
}
