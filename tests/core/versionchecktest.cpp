// The version check against a small HTTP server on a free local port: equal and other answers, redirects,
// errors, empty and oversized answers and a server that never answers.
#include "core/versioncheck/versioncheck.h"
#include "support/cannedhttpserver.h"
#include "support/eventwaiting.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

const QByteArray CheckPath = "/checkversion.php?gapp=QBP&gver=4.3";

std::optional<TVersionCheckResult> runCheck(const QUrl &base, int timeoutMs = 5000)
{
    TVersionCheck check(base);
    check.setTimeoutMs(timeoutMs);
    std::optional<TVersionCheckResult> result;
    QObject::connect(&check, &TVersionCheck::finished, [&result](const TVersionCheckResult &r) { result = r; });
    check.start();
    processEventsUntil([&result] { return result.has_value(); }, 15000);
    return result;
}

TEST(VersionCheck, AnswersOfTheServerGiveTheirResult)
{
    using R = TVersionCheckResult;
    const QByteArray own = TVersionCheck::OwnVersionText;
    const struct
    {
        const char *what;
        QByteArray response;
        R::Kind kind;
        const char *serverText;
    } cases[] = {
        { "equal with trailing blanks", CannedHttpServer::response("200 OK", own + "   \r\n\r\n"), R::NoNewVersion,
            "Quillbox Pro 4.3 (18 October 2005)" },
        { "another text", CannedHttpServer::response("200 OK", "Quillbox Pro 4.4 (1 May 2006)"), R::DifferentVersion,
            "Quillbox Pro 4.4 (1 May 2006)" },
        { "an older text", CannedHttpServer::response("200 OK", "Quillbox Pro 4.2"), R::DifferentVersion,
            "Quillbox Pro 4.2" },
        { "redirect", CannedHttpServer::response("302 Found", "moved", "Location: /final\r\n"), R::NoNewVersion,
            "Quillbox Pro 4.3 (18 October 2005)" },
        { "302 with a body and nowhere to go", CannedHttpServer::response("302 Found", own), R::NoNewVersion,
            "Quillbox Pro 4.3 (18 October 2005)" },
        { "not found", CannedHttpServer::response("404 Not Found", own), R::ConnectionError, "" },
        { "server error", CannedHttpServer::response("500 Internal Server Error", ""), R::ConnectionError, "" },
        { "empty", CannedHttpServer::response("200 OK", ""), R::DifferentVersion, "" },
        { "blanks only", CannedHttpServer::response("200 OK", "  \r\n"), R::DifferentVersion, "" },
        { "over 4 KB", CannedHttpServer::response("200 OK", QByteArray(4097, 'x')), R::ConnectionError, "" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        CannedHttpServer server;
        server.respond(CheckPath, entry.response);
        server.respond("/final", CannedHttpServer::response("200 OK", own));
        const auto result = runCheck(server.base());
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->kind, entry.kind);
        EXPECT_EQ(result->serverText, QString::fromLatin1(entry.serverText));
    }
}

TEST(VersionCheck, SendsTheRequestUncached)
{
    CannedHttpServer server;
    server.respond(CheckPath, CannedHttpServer::response("200 OK", "x"));
    ASSERT_TRUE(runCheck(server.base()).has_value());
    EXPECT_TRUE(server.lastRequest.startsWith("GET " + CheckPath + " HTTP/1.1\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("User-Agent: Quillbox Pro 4.3\r\n"));
    EXPECT_TRUE(server.lastRequest.contains("Cache-Control: no-cache\r\n"));
}

TEST(VersionCheck, NoServerOrNoAnswerIsAConnectionError)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const auto refused = runCheck(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->kind, TVersionCheckResult::ConnectionError);

    CannedHttpServer silent;
    const auto timedOut = runCheck(silent.base(), 300);
    ASSERT_TRUE(timedOut.has_value());
    EXPECT_EQ(timedOut->kind, TVersionCheckResult::ConnectionError);
}

TEST(VersionCheck, UrlsAndTextsOfTheCheck)
{
    TVersionCheck check(QUrl(QStringLiteral("http://updates.example.invalid/")));
    EXPECT_EQ(check.checkUrl().toString(),
        QStringLiteral("http://updates.example.invalid/checkversion.php?gapp=QBP&gver=4.3"));
    EXPECT_EQ(
        check.downloadPageUrl().toString(), QStringLiteral("http://updates.example.invalid/quillboxpro_download.php"));
    EXPECT_EQ(TVersionCheck::noNewVersionText(),
        QStringLiteral("You are using: \nQuillbox Pro 4.3 (18 October 2005). \n\nThere is no new version "
                       "available at this time."));
    EXPECT_EQ(TVersionCheck::differentVersionText(QStringLiteral("Quillbox Pro 5")),
        QStringLiteral("You are using: \nQuillbox Pro 4.3 (18 October 2005). \n\nThere is a different version "
                       "available: \nQuillbox Pro 5"));
}

} // namespace
