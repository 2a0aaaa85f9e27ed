// Single instance: the hand-over bytes, the hand-over between two processes, and a socket left by a crash.
#include "platform/singleinstance/singleinstance.h"
#include "platform/singleinstance/handovermessage.h"

#include "support/eventwaiting.h"
#include "support/qtprinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString uniqueName(const char *test)
{
    // The process id keeps test runs going on side by side apart, and the test's name keeps the
    // tests of one run from meeting on the same socket.
    return QStringLiteral("QbTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(test));
}

// What a crashed instance leaves behind: a bound socket file nobody listens on.
void leaveStaleSocket(const QString &path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // Strictly less, so that at least one zero byte of the cleared address remains behind the path
    // to end it.
    ASSERT_LT(size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // bind creates the file, and closing the descriptor does not remove it. As listen is never
    // called, a connection to it is refused.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(descriptor);
    ASSERT_TRUE(QFile::exists(path));
}

// Runs the helper program as a second process. The tests rely on its exit code, 0 after it was
// primary and received a hand-over and 2 after it handed its texts over, and on the lines it
// prints: "primary", then one "text:" line for each text received.
class Peer
{
public:
    // Starts the process and returns without waiting; the first argument is the instance name, the
    // rest are the texts to hand over.
    explicit Peer(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(QB_SINGLE_INSTANCE_PEER));
        m_process.setArguments(arguments);
        m_process.start();
    }

    // Blocks without running the event loop. A test whose own process is the primary must have
    // received the message first, or the peer would wait for an answer nobody can give.
    int exitCode()
    {
        // The event loop may already have seen the process end, and waiting on an ended process reports false.
        EXPECT_TRUE(m_process.state() == QProcess::NotRunning || m_process.waitForFinished(15000));
        return m_process.exitCode();
    }
    // Reading empties the process's buffer, so the output is collected and each call returns all
    // lines so far. Decoding the whole collection also keeps a UTF-8 character intact that arrived
    // in two pieces.
    QStringList outputLines()
    {
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output).split(u'\n', Qt::SkipEmptyParts);
    }
    bool waitUntilPrimary()
    {
        // One deadline covers all the waits, so output arriving bit by bit cannot stretch the ten
        // seconds. The result is also false when the process ends without having printed the line.
        QDeadlineTimer deadline(10000);
        while (!outputLines().contains(QStringLiteral("primary"))) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
        return true;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A path with spaces and a non-ASCII letter, an empty text and one that looks like an option: each
// must arrive unchanged and in its place.
const QStringList kHandedOverTexts { QStringLiteral("/home/ann/My Notes/ärger.qbx"), QString(), QStringLiteral("-id") };

} // namespace

TEST(HandOverMessage, EncodesALengthPrefixedListOfUtf8Texts)
{
    // Numbers are 32 bits, lowest byte first. The leading 16 counts the bytes behind it: 4 for the
    // number of texts, then 4 + 2 for each of the two. Text lengths count bytes, so the single
    // letter "é" has length 2.
    const QByteArray expected = QByteArray::fromHex("10000000"
                                                    "02000000"
                                                    "02000000"
                                                    "6162"
                                                    "02000000"
                                                    "c3a9");
    EXPECT_EQ(HandOverMessage::encode({ "ab", QString::fromUtf8("é") }), expected);
    // The body is what follows the four length bytes.
    EXPECT_EQ(HandOverMessage::decodeBody(expected.mid(4)), QStringList({ "ab", QString::fromUtf8("é") }));
    // A count of zero is a valid, empty list, which differs from the missing result for damaged
    // bytes.
    EXPECT_EQ(HandOverMessage::decodeBody(QByteArray::fromHex("00000000")), QStringList());
}

TEST(HandOverMessage, DamagedBytesGiveNothing)
{
    const char *damaged[] = {
        "", // no count
        "010000", // count cut short
        "ffffffff", // negative count
        "ffffff7f", // more texts than bytes
        "01000000"
        "05000000"
        "6162", // text longer than the bytes left
        "01000000"
        "feffffff"
        "6162", // negative text length
        "01000000"
        "02000000"
        "6162"
        "00", // bytes after the last text
    };
    for (const char *hex : damaged)
        EXPECT_FALSE(HandOverMessage::decodeBody(QByteArray::fromHex(hex))) << hex;

    // Three bytes are too few for a length, so there is no answer yet; -1 means the length is
    // there but not acceptable. The last case reads as 1048577, one above a megabyte, so a sender
    // cannot announce content of any size.
    EXPECT_FALSE(HandOverMessage::announcedLength(QByteArray::fromHex("100000")));
    EXPECT_EQ(HandOverMessage::announcedLength(QByteArray::fromHex("10000000")), 16);
    EXPECT_EQ(HandOverMessage::announcedLength(QByteArray::fromHex("ffffffff")), -1);
    EXPECT_EQ(HandOverMessage::announcedLength(QByteArray::fromHex("01001000")), -1);
}

TEST(SingleInstance, ASecondProcessHandsItsTextsToThePrimary)
{
    SingleInstance primary(uniqueName("ToPrimary"));
    ASSERT_EQ(primary.becomePrimaryOrHandOver({}, 2000), SingleInstance::Outcome::Primary);
    EXPECT_TRUE(primary.isPrimary());
    // Optional, so that a received empty list would differ from nothing received.
    std::optional<QStringList> received;
    QObject::connect(&primary, &SingleInstance::messageReceived, [&](const QStringList &texts) { received = texts; });

    Peer second(QStringList { uniqueName("ToPrimary") } + kHandedOverTexts);
    // The primary lives in this process and takes connections only while events are processed, so
    // this has to come before the blocking exitCode().
    ASSERT_TRUE(processEventsUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, kHandedOverTexts);
    EXPECT_EQ(second.exitCode(), 2);
}

// A receiver that asks its user something runs an event loop of its own; meanwhile the handing-over start ends
// and its connection is closed and deleted. The primary lives on and takes the next hand-over.
TEST(SingleInstance, AReceiverMayWaitInAnEventLoopOfItsOwn)
{
    SingleInstance primary(uniqueName("Waiting"));
    ASSERT_EQ(primary.becomePrimaryOrHandOver({}, 2000), SingleInstance::Outcome::Primary);
    QStringList received;
    std::unique_ptr<Peer> sender;
    // The sender must be able to end while this receiver is still running, so its hand-over cannot
    // depend on the receiver returning.
    QObject::connect(&primary, &SingleInstance::messageReceived, [&](const QStringList &texts) {
        received += texts;
        QEventLoop prompt;
        // The sender has ended once its exit code is there; the loop runs on until the closed connection
        // was deleted.
        EXPECT_EQ(sender->exitCode(), 2);
        QTimer::singleShot(200, &prompt, &QEventLoop::quit);
        prompt.exec();
        // Carries out deletions still pending, so the connection is gone before control returns to
        // the code that emitted the signal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    // The second round shows that the primary still accepts connections after the first receiver
    // has returned.
    for (const char *text : { "first", "second" }) {
        // Set before any events are processed, so the receiver finds the sender of its own
        // message; the one replaced has already ended.
        sender = std::make_unique<Peer>(QStringList { uniqueName("Waiting"), text });
        ASSERT_TRUE(processEventsUntil([&] { return received.contains(QLatin1String(text)); })) << text;
    }
    EXPECT_TRUE(primary.isPrimary());
}

TEST(SingleInstance, ThisProcessHandsOverToAPrimaryInAnother)
{
    Peer first({ uniqueName("FromHere") });
    // Without this wait the process here could be the first to claim the name and become the
    // primary itself.
    ASSERT_TRUE(first.waitUntilPrimary());
    SingleInstance second(uniqueName("FromHere"));
    EXPECT_EQ(second.becomePrimaryOrHandOver(kHandedOverTexts, 5000), SingleInstance::Outcome::HandedOver);
    EXPECT_FALSE(second.isPrimary());
    EXPECT_EQ(first.exitCode(), 0);
    // Read after the process has ended, when its output is complete. The empty text still shows as
    // a bare "text:" line.
    EXPECT_EQ(
        first.outputLines(), QStringList({ "primary", "text:/home/ann/My Notes/ärger.qbx", "text:", "text:-id" }));
}

TEST(SingleInstance, TwoStartsAtOnceGiveOnePrimary)
{
    Peer a({ uniqueName("AtOnce"), "from a" });
    Peer b({ uniqueName("AtOnce"), "from b" });
    // Either process may win, so the codes are compared sorted: exactly one 0 and one 2. The
    // winner must then have printed the loser's text.
    const int codeA = a.exitCode();
    const int codeB = b.exitCode();
    ASSERT_EQ(std::min(codeA, codeB), 0);
    ASSERT_EQ(std::max(codeA, codeB), 2);
    Peer &primary = codeA == 0 ? a : b;
    EXPECT_EQ(primary.outputLines(), QStringList({ "primary", codeA == 0 ? "text:from b" : "text:from a" }));
}

TEST(SingleInstance, ASocketLeftByACrashIsReplaced)
{
    SingleInstance primary(uniqueName("Stale"));
    // The path is known before the instance claims it, so the dead socket can be put there first.
    // A file already at the path would make a plain bind fail.
    leaveStaleSocket(primary.socketPath());
    ASSERT_EQ(primary.becomePrimaryOrHandOver({}, 2000), SingleInstance::Outcome::Primary);
    std::optional<QStringList> received;
    QObject::connect(&primary, &SingleInstance::messageReceived, [&](const QStringList &texts) { received = texts; });

    Peer second({ uniqueName("Stale"), "after the crash" });
    ASSERT_TRUE(processEventsUntil([&] { return received.has_value(); }));
    EXPECT_EQ(*received, QStringList { "after the crash" });
    EXPECT_EQ(second.exitCode(), 2);
}

TEST(SingleInstance, ADamagedHandOverIsDroppedAndTheNextOneStillArrives)
{
    SingleInstance primary(uniqueName("Damaged"));
    ASSERT_EQ(primary.becomePrimaryOrHandOver({}, 2000), SingleInstance::Outcome::Primary);
    int messages = 0;
    QObject::connect(&primary, &SingleInstance::messageReceived, [&] { ++messages; });

    // The first announces a negative length. The second announces 8 bytes and delivers them, but
    // they hold one text of length 9 with nothing behind it, so the damage shows only when the
    // body is decoded.
    for (const char *hex : { "ffffffff",
             "08000000"
             "01000000"
             "09000000" }) {
        QLocalSocket client;
        client.connectToServer(primary.socketPath());
        ASSERT_TRUE(client.waitForConnected(2000));
        client.write(QByteArray::fromHex(hex));
        client.flush();
        // The primary ends the connection by itself, and no answer was sent that a sender could
        // take for a successful hand-over.
        ASSERT_TRUE(processEventsUntil([&] { return client.state() == QLocalSocket::UnconnectedState; })) << hex;
        EXPECT_EQ(client.bytesAvailable(), 0) << hex;
    }
    EXPECT_EQ(messages, 0);

    Peer second({ uniqueName("Damaged"), "fine" });
    ASSERT_TRUE(processEventsUntil([&] { return messages == 1; }));
    EXPECT_EQ(second.exitCode(), 2);
}

TEST(SingleInstance, TheSocketGoesWithThePrimary)
{
    QString path;
    {
        // The inner scope destroys the primary before the last check; its destruction is what must
        // remove the socket file.
        SingleInstance primary(uniqueName("Closing"));
        ASSERT_EQ(primary.becomePrimaryOrHandOver({}, 2000), SingleInstance::Outcome::Primary);
        path = primary.socketPath();
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
}
