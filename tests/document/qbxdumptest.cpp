// The qbxdump test tool: JSON of a file's records and items, re-saves, and failures with the message.
#include "document/passwordscrambler.h"
#include "documenttesthost.h"
#include "support/datafilefixtures.h"
#include "support/testoutput.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Runs the qbxdump program as a process of its own and judges it by exit code, output and error
// text, which this struct carries. The test writes a sample file with a password, tries it
// without, with a wrong and with the right one, and compares the printed JSON with the sample.
// Then it has the file saved again in an older version and reads that with the document code
// directly.
struct ToolRun
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ToolRun qbxdump(const QStringList &arguments)
{
    // The tool needs no display: it runs here with none and no platform chosen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qbxdump"), arguments);
    // Waits up to 30 seconds. QProcess gathers both streams in the meantime, so they can be read
    // after the end.
    process.waitForFinished(30000);
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

// Replaces what an earlier run left under this name. The file is closed on return, before the tool
// opens it.
QString writtenFile(const QString &name, const QByteArray &bytes)
{
    const QString path = testOutputPath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(Qbxdump, PrintsTheDocumentAndResavesIt)
{
    // The tool is a separate program expected beside the test program, so a build without it skips
    // the test and does not fail.
    if (!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/qbxdump")))
        GTEST_SKIP() << "qbxdump is not built";
    DataFileFixture::Document sample = DataFileFixture::sampleDocument("4.0");
    // The document stores the scrambled form, while the command line takes the password as typed.
    sample.password = ScrambleTypedPassword(QStringLiteral("sesame"));
    const QString path = writtenFile(QStringLiteral("qbxdump-sample.qbx"), DataFileFixture::dataFile("4.0", sample));

    const ToolRun locked = qbxdump({ path });
    EXPECT_NE(locked.exitCode, 0);
    EXPECT_FALSE(locked.err.isEmpty());
    const ToolRun wrong = qbxdump({ QStringLiteral("--password"), QStringLiteral("nope"), path });
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.err.contains("The password you entered was incorrect."));

    const ToolRun dump = qbxdump({ QStringLiteral("--password"), QStringLiteral("sesame"), path });
    ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
    const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
    EXPECT_EQ(json["version"].toString(), QStringLiteral("4.0"));
    EXPECT_EQ(json["focusedItemId"].toInt(), 12);
    const QJsonArray items = json["items"].toArray();
    // The items are one flat list in outline order, and depth tells the nesting: the second entry
    // is the note at depth 1.
    ASSERT_EQ(items.size(), 4);
    const QJsonObject note = items[1].toObject();
    EXPECT_EQ(note["Name"].toString(), QStringLiteral("First note"));
    EXPECT_EQ(note["depth"].toInt(), 1);
    EXPECT_EQ(note["FontName"].toString(), QStringLiteral("Arial"));
    const QByteArray content("-8 1 3\r\nnote text");
    // Contents are printed as length and SHA-256, not as bytes, so the hash is worked out here
    // from the sample's known text.
    EXPECT_EQ(note["ContentStream"].toObject()["length"].toInt(), content.size());
    EXPECT_EQ(note["ContentStream"].toObject()["sha256"].toString(),
        QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));

    const QString out = testOutputPath(QStringLiteral("qbxdump-resaved.qbx"));
    // 36 asks for version 3.6, as the signature checked below shows. The source comes before the
    // file to write.
    const ToolRun resave
        = qbxdump({ QStringLiteral("--password"), QStringLiteral("sesame"), QStringLiteral("--compress"),
            QStringLiteral("on"), QStringLiteral("--resave"), QStringLiteral("36"), path, out });
    ASSERT_EQ(resave.exitCode, 0) << resave.err.constData();
    QFile resaved(out);
    ASSERT_TRUE(resaved.open(QIODevice::ReadOnly));
    const QByteArray bytes = resaved.readAll();
    EXPECT_TRUE(bytes.startsWith("Zarn - Quillbox v3.6 - "));
    TestHost host;
    host.password = QStringLiteral("sesame");
    TOutlineDocument document;
    ASSERT_TRUE(readBytes(bytes, document, host).ok);
    // The same note as items[1] above. Its compressed format shows that --compress took effect in
    // the saved file.
    EXPECT_EQ(nodesInOrder(document)[1]->item.ContentFormat, ContentFormat::CompressedRichText);
}
