// Saving and restoring the settings through the registry editor's text form: exact text, round trip, other
// keys, damaged files.
#include "core/settings/settingstransfer.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTransferTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test works with paths in
    // a folder that could not be created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The name picks the file: different names give stores independent of each other, the same
    // name opens the same file again.
    std::unique_ptr<Registry> registry(const QString &name)
    {
        return std::make_unique<Registry>(std::make_shared<RegistryFile>(folder.filePath(name)));
    }

    // Puts the byte order mark in front by hand, because the encoder writes none by default. "A"
    // becomes FF FE 41 00.
    static QByteArray utf16(const QString &text)
    {
        auto encoder = QStringEncoder(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
    }

    QTemporaryDir folder;
};

TEST_F(SettingsTransferTest, ExportsOurKeyInTheRegistryEditorsText)
{
    auto settings = registry(QStringLiteral("a.json"));
    ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    settings->writeInteger(QStringLiteral("FThreshold"), 8);
    settings->writeInteger(QStringLiteral("Negative"), -1);
    settings->writeString(QStringLiteral("LastFile"), QStringLiteral("C:\\notes\\\"a\" – b.qbx"));
    // The length is given explicitly, so the number of bytes doesn't depend on where a zero byte
    // ends the literal.
    settings->writeBinary(QStringLiteral("Placement"), QByteArray("\x01\xff", 2));
    settings->closeKey();
    ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4\\Backup"), true));
    settings->writeString(QStringLiteral("Filename.prefix"), QStringLiteral("Backup"));
    settings->closeKey();
    // Lies beside the exported key and must show up neither in the text nor in the restored store.
    ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Other"), true));
    settings->writeString(QStringLiteral("Left"), QStringLiteral("out"));
    settings->closeKey();

    // The whole text is compared byte by byte: values in the order they were written, the subkey
    // in a section of its own after its parent, and an empty line after each section. Numbers take
    // eight small hexadecimal digits, so -1 appears as ffffffff. In strings, both backslashes and
    // quotes get a backslash in front.
    EXPECT_EQ(SettingsTransfer::exportText(*settings),
        utf16(QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n"
                             "\"FThreshold\"=dword:00000008\r\n"
                             "\"Negative\"=dword:ffffffff\r\n"
                             "\"LastFile\"=\"C:\\\\notes\\\\\\\"a\\\" – b.qbx\"\r\n"
                             "\"Placement\"=hex:01,ff\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4\\Backup]\r\n"
                             "\"Filename.prefix\"=\"Backup\"\r\n"
                             "\r\n")));

    const QString file = folder.filePath(QString::fromLatin1(SettingsTransfer::FileName));
    ASSERT_EQ(SettingsTransfer::exportTo(*settings, file), std::nullopt);
    // An empty second store, so everything found in it comes from the file. Exporting both stores
    // and comparing the texts covers names, types, values and order in one step.
    auto restored = registry(QStringLiteral("b.json"));
    ASSERT_EQ(SettingsTransfer::importFrom(*restored, file), std::nullopt);
    EXPECT_EQ(SettingsTransfer::exportText(*restored), SettingsTransfer::exportText(*settings));
    EXPECT_FALSE(restored->keyExists(QStringLiteral("Software\\Other")));
}

TEST_F(SettingsTransferTest, RestoresOnlyOurKeyAndKeepsOtherValues)
{
    auto settings = registry(QStringLiteral("a.json"));
    ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    settings->writeInteger(QStringLiteral("Kept"), 5);
    settings->writeInteger(QStringLiteral("FThreshold"), 8);
    settings->closeKey();
    // Three foreign sections come before ours: another key, the same key under another root, and a
    // key whose name merely begins like ours, so comparing beginnings is not enough. The text is
    // plain 8-bit without a byte order mark, which the import accepts too. In "Bytes" the
    // backslash at the line end continues the value on the next line, giving 00, 01, 02.
    const QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"x\"=\"1\"\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Quillbox Pro 4]\r\n\"FThreshold\"=dword:00000001\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Quillbox Pro 40]\r\n\"y\"=\"2\"\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n\"FThreshold\"=dword:0000000c\r\n"
                            "\"Bytes\"=hex:00,01,\\\r\n  02\r\n";
    ASSERT_EQ(SettingsTransfer::importText(*settings, text), std::nullopt);
    EXPECT_FALSE(settings->keyExists(QStringLiteral("Software\\Other")));
    EXPECT_FALSE(settings->keyExists(QStringLiteral("Software\\Quillbox Pro 40")));
    ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4"), false));
    // Hexadecimal 0000000c is 12, which replaces the 8 stored before. "Kept" isn't mentioned in
    // the text and so must survive: the import merges and does not clear the key first.
    EXPECT_EQ(settings->readInteger(QStringLiteral("FThreshold")), 12);
    EXPECT_EQ(settings->readInteger(QStringLiteral("Kept")), 5);
    // Needs the explicit length, since the first byte is zero and the literal would otherwise
    // count as empty.
    EXPECT_EQ(settings->readBinary(QStringLiteral("Bytes")), QByteArray("\x00\x01\x02", 3));
}

TEST_F(SettingsTransferTest, ADamagedFileChangesNothing)
{
    // The first two fail as a whole: no text, and a different header. The other four each hold a
    // valid FThreshold line before the broken one, so the import has to check the entire text
    // before it writes anything. Broken are, in turn, digits that aren't hexadecimal, a name not
    // followed by an equals sign, a byte above ff, and a number of nine digits that exceeds 32
    // bits.
    const char *const damaged[] = {
        "",
        "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n\"FThreshold\"=dword:00000001\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n"
        "\"FThreshold\"=dword:00000001\r\n\"Broken\"=dword:xyz\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n"
        "\"FThreshold\"=dword:00000001\r\n\"Open=\"text\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n"
        "\"FThreshold\"=dword:00000001\r\n\"Bytes\"=hex:100\r\n",
        "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Quillbox Pro 4]\r\n"
        "\"FThreshold\"=dword:00000001\r\n\"Big\"=dword:123456789\r\n",
    };
    for (const char *text : damaged) {
        SCOPED_TRACE(text);
        auto settings = registry(QStringLiteral("damaged.json"));
        ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
        // Each round uses the same file and sets the value to 8 again. Reading 1 afterwards would
        // mean that the valid line was applied before the error was found.
        settings->writeInteger(QStringLiteral("FThreshold"), 8);
        settings->closeKey();
        EXPECT_TRUE(SettingsTransfer::importText(*settings, text).has_value());
        ASSERT_TRUE(settings->openKey(QStringLiteral("Software\\Quillbox Pro 4"), false));
        EXPECT_EQ(settings->readInteger(QStringLiteral("FThreshold")), 8);
        // Also rules out that a new name was added on the way to the error.
        EXPECT_EQ(settings->valueNames(), QStringList { QStringLiteral("FThreshold") });
        settings->closeKey();
    }
}

} // namespace
