// The download dialog and its transfers against a small HTTP server on a free local port, and what its list
// shows of each row.
#include "dialogs/html/downloaddataform.h"
#include "dialogs/html/clipboardhtml.h"
#include "dialogs/html/downloadqueue.h"
#include "dialogs/html/htmlpicturecache.h"
#include "dialogs/html/rvhtmlimporter.h"
#include "dialogs/html/urlconnection.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "support/cannedhttpserver.h"
#include "support/eventwaiting.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Encodes a picture of one colour as a real PNG. The buffer writes straight into the byte array,
// so the array is complete once save() returns.
QByteArray pngBytes(QColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that can't be opened gives a marker text instead of an empty array, so a missing file
// isn't mistaken for an empty one and shows plainly in a failed comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The window's download step: the dialog in automatic mode, shown modally.
class DialogDownloader : public THtmlPictureDownloader
{
public:
    // Blocks in exec() until the automatic dialog closes itself, and reports success only for
    // mrOk. The form gets no registry, so nothing remembered from another run plays a part.
    bool download(const QStringList &entries, const QString &cacheFolder) override
    {
        ++dialogs;
        TDownloadDataForm form(cacheFolder, nullptr);
        form.setAutomatic(true);
        form.AddUrls(entries);
        return form.exec() == mrOk;
    }
    // Counts the dialogs opened, which tells a test whether a paste was served from the cache or
    // needed a download.
    int dialogs = 0;
};

class DownloadDialog : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Names a folder that doesn't exist yet; making it is left to the dialog.
    QString cachePath() const { return folder.filePath(QStringLiteral("downloadcache")); }
    // Asks the picture cache for the file name, so the tests look where the cache would look. The
    // address must be given without the leading star that a list entry may carry.
    QString savedPath(const QString &address) const
    {
        return QDir(cachePath()).filePath(THtmlPictureCache::DownloadFileName(address));
    }

    // Shows the dialog without a modal loop and waits until it closes; its result, none when it stays open.
    std::optional<int> runAutomatic(TDownloadDataForm &form, int waitMs = 10000)
    {
        // Stays empty until the dialog finishes, which keeps "still open" apart from every result
        // code, zero included.
        std::optional<int> result;
        // Connected before show(), so that a dialog which closes at once is noticed too.
        QObject::connect(&form, &QDialog::finished, [&result](int r) { result = r; });
        form.setAutomatic(true);
        form.show();
        processEventsUntil([&result] { return result.has_value(); }, waitMs);
        return result;
    }

    // Reads the list by its position on screen. That is the same as the queue's row only while the
    // list isn't sorted by a column.
    QString cell(const TDownloadDataForm &form, int row, int column) const
    {
        return form.vstDownloads->topLevelItem(row)->text(column);
    }

    // Each test gets its own folder, which is deleted with its contents when the fixture is
    // destroyed.
    QTemporaryDir folder;
    CannedHttpServer server;
};

} // namespace

TEST(DownloadQueue, EntriesBecomeRowsWithTheirFileNames)
{
    TDownloadQueue queue;
    const QString longPath = QString(300, QLatin1Char('p')) + QStringLiteral(".png");
    // Four kinds of entry: one with a leading star, one with a query, one ending in a slash, and
    // one of 13 + 304 = 317 characters, which is over the length limit.
    queue.addUrls({ QStringLiteral("*http://e.com/a/b.png"), QStringLiteral("http://e.com/get.php?id=7"),
        QStringLiteral("http://e.com/folder/"), QStringLiteral("http://e.com/") + longPath });
    ASSERT_EQ(queue.rows().size(), size_t(3)); // the folder has no file name
    EXPECT_EQ(queue.rows()[0].url, QStringLiteral("http://e.com/a/b.png"));
    // The star stays in the row's text but is taken off the address that is fetched.
    EXPECT_EQ(queue.rows()[0].text, QStringLiteral("*http://e.com/a/b.png"));
    EXPECT_EQ(queue.rows()[0].fileName, QStringLiteral("b.png"));
    EXPECT_EQ(queue.rows()[0].type, QStringLiteral("png"));
    // The file name keeps the query but loses the question mark.
    EXPECT_EQ(queue.rows()[1].fileName, QStringLiteral("get.phpid=7"));
    // The folder entry was skipped, so index 2 is the long address. Both its address and its text
    // are cut to the limit.
    EXPECT_EQ(queue.rows()[2].url.size(), TDownloadQueue::MaxUrlLength);
    EXPECT_EQ(queue.rows()[2].text.size(), TDownloadQueue::MaxUrlLength);

    queue.addUrls({});
    EXPECT_EQ(queue.rows().size(), size_t(3)) << "an empty list changes nothing";
}

TEST(DownloadQueue, StatusAndProgressTextsFollowTheAnswer)
{
    // A code of 0 means that no answer has come yet, and -1 that no connection was made. The other
    // codes are HTTP answers, of which only 200 and 201 are shown here without an error text.
    const struct
    {
        int code;
        qint64 size;
        qint64 received;
        const char *statusText;
        const char *shown;
        bool bar;
    } cases[] = {
        { 200, 0, 0, "Done", "OK", false },
        { 200, 2048, 2048, "Done", "2.0 kb", false },
        { 201, 30, 30, "Done", "30 bytes of 30 bytes", false },
        { 202, 0, 0, "Done", "Unable to download (202)", false },
        { 204, 0, 0, "Done", "Unable to download (204)", false },
        { 404, 10, 10, "Done", "Unable to download (404)", false },
        { 500, 0, 0, "Done", "Unable to download (500)", false },
        { 302, 0, 0, "Done", "Unable to download (302)", false },
        { -1, 0, 0, "Connection refused", "Unable to connect (Connection refused)", false },
        { 0, 1000, 250, "Receiving", "250 bytes of 1000 bytes", true },
        { 0, 0, 250, "Receiving", "250 bytes", false },
        { 0, 0, 0, "Connecting", "", false },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.shown);
        // Both functions are static and work from a bare row, so the texts can be checked without
        // a queue or a network. A fraction exists only while a transfer of known size runs: 250 of
        // 1000 has one, 250 of an unknown size has none.
        TDownloadRow row;
        row.queued = true;
        row.responseCode = entry.code;
        row.size = entry.size;
        row.received = entry.received;
        row.statusText = QString::fromLatin1(entry.statusText);
        EXPECT_EQ(TDownloadQueue::statusTextOf(row), QString::fromLatin1(entry.shown));
        EXPECT_EQ(TDownloadQueue::progressFraction(row).has_value(), entry.bar);
    }
}

TEST(DownloadQueue, OnlyAnswersBelow300RefusalsAndNoAnswerCountAsDone)
{
    // Codes below 300, those from 400 to 499 and -1 settle a row for good. Redirects and server
    // errors end the transfer but leave the row among the remaining ones, and so does 0.
    const struct
    {
        int code;
        bool done;
    } cases[] = { { 200, true }, { 204, true }, { 100, true }, { 404, true }, { 499, true }, { -1, true }, { 0, false },
        { 302, false }, { 399, false }, { 500, false }, { 503, false } };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.code);
        TDownloadQueue queue;
        queue.addUrls({ QStringLiteral("http://e.com/a.png") });
        // The calls follow a row's life: added, queued, started, finished. Adding alone doesn't
        // queue a row.
        queue.queue({ 0 });
        queue.started(0);
        // The end of a transfer is reported by address, not by row number. The two numbers after
        // the code are the announced size, here unknown, and the 12 bytes that arrived.
        queue.finished({ QStringLiteral("http://e.com/a.png"), entry.code, 0, 12, QStringLiteral("Done") });
        EXPECT_EQ(queue.done(), entry.done ? 1 : 0);
        EXPECT_EQ(queue.remaining(), entry.done ? 0 : 1);
        EXPECT_EQ(queue.allDone(), entry.done);
        // The transfer no longer counts as active even when its row isn't done, so a failed one
        // doesn't keep a place occupied.
        EXPECT_EQ(queue.active(), 0);
        // The progress text says only that the transfer ended, so it is the same for done and not
        // done.
        EXPECT_EQ(queue.cellText(0, TDownloadQueue::Progress), QStringLiteral("Finished"));
    }
}

TEST(DownloadQueue, RowsCountTheirBytesAndCountAnewWhenQueuedAgain)
{
    TDownloadQueue queue;
    queue.addUrls({ QStringLiteral("http://e.com/a.png"), QStringLiteral("http://e.com/b.png") });
    queue.queue({ 0, 1 });
    // Asking for the next row doesn't take it: started() does that, and only then does the
    // following question give row 1.
    ASSERT_EQ(queue.nextToStart(), 0);
    queue.started(0);
    ASSERT_EQ(queue.nextToStart(), 1);
    queue.started(1);
    EXPECT_FALSE(queue.nextToStart().has_value());
    queue.finished({ QStringLiteral("http://e.com/a.png"), 404, 0, 12, QStringLiteral("Done") });
    queue.finished({ QStringLiteral("http://e.com/b.png"), 200, 50, 30, QStringLiteral("Done") });
    EXPECT_EQ(queue.done(), 2);
    EXPECT_EQ(queue.remaining(), 0);
    // The first row announced no size, so its 12 received bytes count; the second announced 50,
    // which counts although 30 arrived: 12 + 50 = 62.
    EXPECT_EQ(queue.bytesReceived(), 62) << "the announced size, else the bytes that arrived, also of a failed answer";
    EXPECT_TRUE(queue.allDone());
    // The number column counts from one, the rows from zero.
    EXPECT_EQ(queue.cellText(1, TDownloadQueue::Number), QStringLiteral("2"));

    // Queuing a finished row raises the total from 2 to 3 while done stays at 2, so one remains.
    // The row's old "Finished" is cleared.
    queue.queue({ 1 });
    EXPECT_EQ(queue.total(), 3) << "queued again, the row counts anew";
    EXPECT_EQ(queue.remaining(), 1);
    EXPECT_EQ(queue.cellText(1, TDownloadQueue::Progress), QString());
}

TEST_F(DownloadDialog, TwelveAddressesRunTenAtOnceAndTheDialogClosesWithOkAfterTheLast)
{
    // Two servers, taking turns: the network keeps to six connections a server, the dialog to ten in all.
    CannedHttpServer other;
    QStringList entries;
    for (int index = 1; index <= 12; ++index) {
        // Odd numbers go to one server and even ones to the other, six each, so the limit for a
        // single server can't hide the dialog's own limit of ten.
        CannedHttpServer &host = index % 2 ? server : other;
        const QByteArray path = "/p" + QByteArray::number(index) + ".png";
        host.respond(path, CannedHttpServer::response("200 OK", "body" + QByteArray::number(index)));
        entries << QLatin1Char('*') + host.address(QString::fromLatin1(path));
    }
    // Both servers hold back their answers, so the requests pile up and can be counted. This must
    // come before the form is shown, because an automatic form starts by itself.
    server.hold();
    other.hold();
    const auto waiting = [&] { return server.waitingCount() + other.waitingCount(); };
    TDownloadDataForm form(cachePath(), nullptr);
    form.AddUrls(entries);
    form.setAutomatic(true);
    std::optional<int> result;
    QObject::connect(&form, &QDialog::finished, [&result](int r) { result = r; });
    form.show();
    ASSERT_TRUE(processEventsUntil([&] { return waiting() == 10; }));
    // Ten requests have arrived by now; handling further events gives an eleventh the chance to
    // show up before the count is checked again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(waiting(), 10) << "never more than ten at once";
    EXPECT_EQ(form.queue().active(), 10);
    EXPECT_FALSE(form.btnStart->isEnabled());
    EXPECT_TRUE(form.btnStop->isEnabled());
    EXPECT_EQ(form.labTotNumOfItems->text(), QStringLiteral("12"));
    // The items to do include the running ones, so the label still says 12 while ten transfers are
    // active.
    EXPECT_EQ(form.labTotNumOfItemsToDo->text(), QStringLiteral("12"));
    EXPECT_EQ(cell(form, 0, TDownloadQueue::Progress), QStringLiteral("Downloading"));
    // The last row is queued but hasn't started, so its progress cell is still empty.
    EXPECT_EQ(cell(form, 11, TDownloadQueue::Progress), QString());

    // The ten running transfers are five on each server. Answering the first server's five makes
    // room for numbers 11 and 12, and since 12 belongs to the other server, its waiting count
    // rises from five to six.
    server.release();
    ASSERT_TRUE(processEventsUntil([&] { return other.waitingCount() == 6; }));
    other.release();
    ASSERT_TRUE(processEventsUntil([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, mrOk);
    EXPECT_EQ(form.labTotNumOfItemsDone->text(), QStringLiteral("12"));
    // mid(1) drops the star, because the files are saved under the plain address.
    for (int index = 1; index <= 12; ++index)
        EXPECT_EQ(fileBytes(savedPath(entries[index - 1].mid(1))), "body" + QByteArray::number(index));
    // The twelfth body is "body12", six bytes long.
    EXPECT_EQ(cell(form, 11, TDownloadQueue::Status), QStringLiteral("6 bytes"));
    EXPECT_TRUE(server.lastRequest.contains("User-Agent: Mozilla/4.0 (Vennabin)\r\n"));
}

TEST_F(DownloadDialog, FailedAnswersSaveNothingAndServerErrorsKeepTheDialogOpen)
{
    server.respond("/missing.png", CannedHttpServer::response("404 Not Found", "no such page"));
    server.respond("/broken.png", CannedHttpServer::response("500 Internal Server Error", "oops"));
    // An ordinary redirect to an address that answers; this is the one transfer here that saves a
    // file.
    server.respond("/moved.png", CannedHttpServer::redirect(server.address(QStringLiteral("/there.png")).toLatin1()));
    server.respond("/there.png", CannedHttpServer::response("200 OK", "arrived"));
    // A redirect that leaves HTTP for a local file isn't followed, so the row keeps the 302 as its
    // answer.
    server.respond("/local.png", CannedHttpServer::redirect("file:///etc/hostname"));
    server.respond("/loop.png", CannedHttpServer::redirect(server.address(QStringLiteral("/loop.png")).toLatin1()));
    // A chain of more redirects than are followed, to an answer never reached.
    const int hops = TlcURLConnection::MaxRedirects + 2;
    // Each address but the last redirects to the next one, which makes one redirect more than are
    // followed. With a limit of 5 there would be 7 addresses and 6 redirects.
    for (int hop = 1; hop < hops; ++hop) {
        server.respond("/hop" + QByteArray::number(hop) + ".png",
            CannedHttpServer::redirect(server.address(QStringLiteral("/hop%1.png").arg(hop + 1)).toLatin1()));
    }
    server.respond("/hop" + QByteArray::number(hops) + ".png", CannedHttpServer::response("200 OK", "too far"));
    quint16 closedPort = 0;
    {
        // Listening on port 0 makes the system choose a free port. The probe closes at the end of
        // the block, so nothing listens there and a connection is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const QString refused = QStringLiteral("http://127.0.0.1:%1/r.png").arg(closedPort);
    // The order matters, since the expected texts below are matched by index. No answer is
    // registered for silent.png, so that transfer ends through the timeout.
    const QStringList addresses
        = { server.address(QStringLiteral("/missing.png")), server.address(QStringLiteral("/broken.png")),
              server.address(QStringLiteral("/moved.png")), server.address(QStringLiteral("/local.png")), refused,
              server.address(QStringLiteral("/silent.png")), server.address(QStringLiteral("/loop.png")),
              server.address(QStringLiteral("/hop1.png")) };
    TDownloadDataForm form(cachePath(), nullptr);
    // The short timeout lets the unanswered request end well within the three seconds that the
    // dialog is watched.
    form.setTransferTimeoutMs(300);
    form.AddUrls(addresses);
    EXPECT_EQ(runAutomatic(form, 3000), std::nullopt)
        << "a server error and redirects unfollowed or never ending are not done";
    // The dialog stays open, so its closing can't signal the end; the test waits until no transfer
    // is active instead.
    ASSERT_TRUE(processEventsUntil([&form] { return form.queue().active() == 0; }));
    // Done are the 404, the followed redirect, the refused connection and the timeout. The 500 and
    // the three redirects that led nowhere remain.
    EXPECT_EQ(form.queue().done(), 4);
    EXPECT_EQ(form.queue().remaining(), 4);
    EXPECT_EQ(form.labTotNumOfItemsToDo->text(), QStringLiteral("4"));

    const struct
    {
        const char *status;
        bool saved;
    } expected[] = {
        { "Unable to download (404)", false },
        { "Unable to download (500)", false },
        { "7 bytes", true },
        { "Unable to download (302)", false },
        { "Unable to connect (", false },
        { "Unable to connect (No answer in time)", false },
        { "Unable to download (302)", false },
        { "Unable to download (302)", false },
    };
    for (int index = 0; index < addresses.size(); ++index) {
        SCOPED_TRACE(addresses[index].toStdString());
        // Only the beginning is compared, because the reason given for a refused connection is the
        // system's own wording.
        EXPECT_TRUE(cell(form, index, TDownloadQueue::Status).startsWith(QString::fromLatin1(expected[index].status)))
            << cell(form, index, TDownloadQueue::Status).toStdString();
        EXPECT_EQ(QFile::exists(savedPath(addresses[index])), expected[index].saved);
        EXPECT_EQ(cell(form, index, TDownloadQueue::Progress), QStringLiteral("Finished"));
    }
    EXPECT_EQ(fileBytes(savedPath(addresses[2])), "arrived");
    // The file is saved under the address that was asked for, not under the one the redirect led
    // to.
    EXPECT_EQ(form.lastSavedFile(), savedPath(addresses[2]));
    EXPECT_EQ(QDir(cachePath()).entryList(QDir::Files).size(), 1) << "no partial or temporary file stays";
}

TEST_F(DownloadDialog, ARefusedAddressStillLetsTheAutomaticDialogCloseWithOk)
{
    server.respond("/missing.png", CannedHttpServer::response("404 Not Found", "no such page"));
    server.respond("/here.png", CannedHttpServer::response("200 OK", "here"));
    TDownloadDataForm form(cachePath(), nullptr);
    form.AddUrls({ server.address(QStringLiteral("/missing.png")), server.address(QStringLiteral("/here.png")) });
    // A 404 settles its row just as a 200 does, so with both rows done the dialog closes with OK
    // although one picture is missing.
    ASSERT_EQ(runAutomatic(form), std::optional<int>(mrOk));
    EXPECT_FALSE(QFile::exists(savedPath(server.address(QStringLiteral("/missing.png")))));
    EXPECT_EQ(fileBytes(savedPath(server.address(QStringLiteral("/here.png")))), "here");
}

TEST_F(DownloadDialog, AStoppedTransfersLateEndChangesNothingAndStartingAgainQueuesAnew)
{
    server.respond("/a.png", CannedHttpServer::response("200 OK", "late"));
    // The answer is held back so that the transfer is surely still running when Stop is clicked.
    server.hold();
    TDownloadDataForm form(cachePath(), nullptr);
    form.AddUrls({ server.address(QStringLiteral("/a.png")) });
    form.show();
    // This dialog isn't automatic, so nothing starts by itself: Start queues the rows selected in
    // the list.
    form.vstDownloads->selectAll();
    form.btnStart->click();
    ASSERT_TRUE(processEventsUntil([this] { return server.waitingCount() == 1; }));
    form.btnStop->click();
    // Stopping takes effect at once, without waiting for the network, and the two buttons change
    // places.
    EXPECT_EQ(form.queue().active(), 0);
    EXPECT_TRUE(form.btnStart->isEnabled());
    EXPECT_FALSE(form.btnStop->isEnabled());
    // The answer is let go only after the stop. Were the late end still handled, the row would
    // count as done and its file would appear.
    server.release();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_EQ(form.queue().done(), 0);
    EXPECT_EQ(form.queue().remaining(), 1);
    // Stopping doesn't touch the row's progress text, so the cell still shows what it did while
    // the transfer ran.
    EXPECT_EQ(cell(form, 0, TDownloadQueue::Progress), QStringLiteral("Downloading"));
    EXPECT_FALSE(QFile::exists(savedPath(server.address(QStringLiteral("/a.png")))));

    form.btnStart->click();
    // The row is still selected and is queued a second time; the stopped attempt stays in the
    // total, which gives 2.
    EXPECT_EQ(form.queue().total(), 2);
    ASSERT_TRUE(processEventsUntil([&form] { return form.queue().done() == 1; }));
    EXPECT_EQ(fileBytes(savedPath(server.address(QStringLiteral("/a.png")))), "late");
    EXPECT_FALSE(form.isHidden()) << "only an automatic dialog closes by itself";
}

TEST_F(DownloadDialog, OneFileNameOnTwoPathsKeepsBothFiles)
{
    // Both addresses end in pic.png. If the saved name came from that last part alone, the second
    // file would replace the first.
    server.respond("/one/pic.png", CannedHttpServer::response("200 OK", "first"));
    server.respond("/two/pic.png", CannedHttpServer::response("200 OK", "second"));
    const QString first = server.address(QStringLiteral("/one/pic.png"));
    const QString second = server.address(QStringLiteral("/two/pic.png"));
    TDownloadDataForm form(cachePath(), nullptr);
    form.AddUrls({ first, second });
    ASSERT_EQ(runAutomatic(form), std::optional<int>(mrOk));
    EXPECT_EQ(fileBytes(savedPath(first)), "first");
    EXPECT_EQ(fileBytes(savedPath(second)), "second");
}

TEST_F(DownloadDialog, ACacheFolderThatCannotBeMadeEndsTheDialogWithCancel)
{
    // An ordinary file stands where the parent folder would have to be, so making the cache folder
    // fails whatever rights the user has.
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TDownloadDataForm form(folder.filePath(QStringLiteral("file/downloadcache")), nullptr);
    form.AddUrls({ server.address(QStringLiteral("/a.png")) });
    // The constructor has already tried to make the folder, and an empty path is the sign that it
    // failed.
    EXPECT_TRUE(form.cacheFolder().isEmpty());
    EXPECT_EQ(runAutomatic(form), std::optional<int>(mrCancel));
}

TEST_F(DownloadDialog, PlacementAndColumnsAreKeptBetweenRuns)
{
    // One registry serves both forms, so what the first writes is there for the second to read. It
    // is declared first and so outlives them.
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
    {
        TDownloadDataForm form(cachePath(), &registry);
        form.setGeometry(40, 50, 700, 480);
        form.vstDownloads->setColumnWidth(TDownloadQueue::Url, 333);
        form.vstDownloads->setColumnHidden(TDownloadQueue::Speed, false);
        // Closing ends the first run, and the form is destroyed with the block before the second
        // one is built.
        form.btnClose->click();
    }
    TDownloadDataForm again(cachePath(), &registry);
    EXPECT_EQ(again.size(), QSize(700, 480));
    EXPECT_EQ(again.vstDownloads->columnWidth(TDownloadQueue::Url), 333);
    EXPECT_FALSE(again.vstDownloads->isColumnHidden(TDownloadQueue::Speed));
    // A column that nobody touched keeps its default and stays hidden, so showing one column
    // doesn't bring out the others.
    EXPECT_TRUE(again.vstDownloads->isColumnHidden(TDownloadQueue::Size));
}

namespace {

// Sends the press and the release straight to the widget, with the point in the widget's own
// coordinates. The held buttons are those after the event: the left one for the press, none for
// the release.
void click(QWidget *widget, const QPoint &at)
{
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

TEST_F(DownloadDialog, AClickedColumnSortsTheListAndTheSortIsKeptBetweenRuns)
{
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
    // The .invalid domain is reserved and never resolves, so these rows need no server. The
    // capital C shows whether sorting minds the case.
    const QStringList entries { QStringLiteral("*http://h.invalid/b.png"), QStringLiteral("*http://h.invalid/C.png"),
        QStringLiteral("*http://h.invalid/a.png") };
    const auto fileNames = [](const TDownloadDataForm &form) {
        QStringList names;
        for (int index = 0; index < form.vstDownloads->topLevelItemCount(); ++index)
            names << form.vstDownloads->topLevelItem(index)->text(TDownloadQueue::FileName);
        return names.join(QLatin1Char(' '));
    };
    const auto clickHeader = [](TDownloadDataForm &form, int column) {
        QHeaderView *header = form.vstDownloads->header();
        // The middle of the column's header, clear of the edges where a press would resize the
        // column. The position is relative to the header's viewport, so that is the widget which
        // gets the click.
        const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        click(header->viewport(), point);
    };
    {
        TDownloadDataForm form(cachePath(), &registry);
        form.AddUrls(entries);
        form.show();
        EXPECT_EQ(fileNames(form), QStringLiteral("b.png C.png a.png")) << "the page's order at first";
        clickHeader(form, TDownloadQueue::FileName);
        // Case is ignored: by character codes C.png would come first. A second click on the same
        // column reverses the order.
        EXPECT_EQ(fileNames(form), QStringLiteral("a.png b.png C.png"));
        clickHeader(form, TDownloadQueue::FileName);
        EXPECT_EQ(fileNames(form), QStringLiteral("C.png b.png a.png"));
        form.btnClose->click();
    }
    TDownloadDataForm again(cachePath(), &registry);
    again.AddUrls(entries);
    again.show();
    // The remembered sort applies to rows added after the form was built, without a click.
    EXPECT_EQ(fileNames(again), QStringLiteral("C.png b.png a.png"));
    // The row shown first is the one that starts.
    const QRect first = again.vstDownloads->visualItemRect(again.vstDownloads->topLevelItem(0));
    click(again.vstDownloads->viewport(), first.center());
    again.btnStart->click();
    // Sorting changes only the list; the queue keeps the page's order b, C, a. C.png is shown
    // first but is row 1 of the queue, and that is the row which must be queued.
    EXPECT_FALSE(again.queue().rows()[0].queued);
    EXPECT_TRUE(again.queue().rows()[1].queued);
    EXPECT_FALSE(again.queue().rows()[2].queued);
    // Sorting by number brings back the order in which the addresses were added.
    clickHeader(again, TDownloadQueue::Number);
    EXPECT_EQ(fileNames(again), QStringLiteral("b.png C.png a.png"));
}

TEST_F(DownloadDialog, PastedWebPicturesAreFetchedOnceWhileFreshAndPhpIsNeverFetched)
{
    server.respond("/pics/red.png", CannedHttpServer::response("200 OK", pngBytes(Qt::red)));
    server.respond("/pics/counter.php", CannedHttpServer::response("200 OK", pngBytes(Qt::blue)));
    // The picture addresses are relative and are resolved against the page address that wrap()
    // puts into the clipboard block.
    const QByteArray html = "<p>Look<img src=\"pics/red.png\"><img src=\"pics/counter.php\"></p>";
    const QByteArray block = TClipboardHtml::wrap(html, server.address(QStringLiteral("/page.html")));
    DialogDownloader downloader;
    TRvHtmlImporter importer;
    importer.setPictureCache(cachePath());
    importer.setDownloader(&downloader);

    ASSERT_EQ(importer.ImportClipboardHtml(block), THtmlPasteResult::Pasted);
    ASSERT_EQ(importer.ImportClipboardHtml(block), THtmlPasteResult::Pasted);
    // The php picture is not in the cache after the first paste either, yet it doesn't cause a
    // second dialog.
    EXPECT_EQ(downloader.dialogs, 1) << "the second paste takes the fresh picture from the cache";
    EXPECT_EQ(server.requestCount("/pics/red.png"), 1);
    EXPECT_EQ(server.requestCount("/pics/counter.php"), 0);
    QStringList names;
    // The content is that of the latest paste alone, so two names are expected after two pastes.
    // Items without an object are passed over.
    for (const RichContentItem &item : importer.importedContent().items) {
        if (item.object)
            names << item.object->picture.fileName;
    }
    // The picture that wasn't fetched keeps its address with a star in front; the fetched one has
    // none.
    EXPECT_EQ(names,
        QStringList({ server.address(QStringLiteral("/pics/red.png")),
            QLatin1Char('*') + server.address(QStringLiteral("/pics/counter.php")) }));

    // A day later the picture is stale: it is fetched again.
    QFile cached(savedPath(server.address(QStringLiteral("/pics/red.png"))));
    // The file has to be open before its time can be set. Opening it for reading and writing
    // leaves the content as it was.
    ASSERT_TRUE(cached.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cached.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    cached.close();
    ASSERT_EQ(importer.ImportClipboardHtml(block), THtmlPasteResult::Pasted);
    EXPECT_EQ(downloader.dialogs, 2);
    EXPECT_EQ(server.requestCount("/pics/red.png"), 2);
}
