// The registry-shaped settings store: typed values on disk, damaged files, names, keys and a second process.
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "platform/registry/registryjson.h"
#include "support/settingsfixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Backslashes part the keys of a path, so this names three nested keys: Software, Quillbox Pro 4
// and Main. There is no leading backslash, so the path is taken from the root only while no key is
// open; use it on a fresh Registry or after closeKey.
const QString kMainKey = QStringLiteral("Software\\Quillbox Pro 4\\Main");

// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// temporary folder and no settings file.
class RegistryTest : public ::testing::Test
{
protected:
    // The quillbox folder does not exist at the start. Tests that skip writeFile leave it to the
    // store to create the folder when it saves.
    QString fileName() const { return m_folder.filePath(QStringLiteral("quillbox/registry.json")); }
    // A new file object is what a new process (or the next start) sees: nothing shared in memory.
    std::shared_ptr<RegistryFile> newProcess() const { return std::make_shared<RegistryFile>(fileName()); }
    // A failed ASSERT leaves just this helper, which must therefore return void; the calling test
    // is marked as failed but runs on.
    void writeFile(const QByteArray &bytes) const
    {
        // QFile creates a file but not its folder, so without this step the open below would fail
        // in a fresh temporary folder.
        QDir().mkpath(QFileInfo(fileName()).absolutePath());
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as no bytes, the same as an empty file. Comparing with
    // non-empty expected bytes therefore also proves that the file is there.
    QByteArray readFile(const QString &name) const
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives bare file names without their folder, so a caller that opens or removes one must put
    // the folder in front. A folder that does not exist gives an empty list.
    QStringList setAsideFiles() const
    {
        return QDir(QFileInfo(fileName()).absolutePath()).entryList({ QStringLiteral("registry.json.damaged-*") });
    }

    // Deletes the folder and its contents when the fixture is destroyed, so nothing passes from
    // one test to the next.
    QTemporaryDir m_folder;
};

// The name serves both as the value's name in the registry and as the trace text of a failure. It
// is converted as Latin-1, so keep to ASCII here.
struct StoredValue
{
    const char *name;
    RegistryValue value;
};

// Writes through one Registry, lets it go out of scope, then reads everything back through a
// second one with its own file object. No flush is called, so the test also relies on the first
// Registry saving when it is destroyed.
TEST_F(RegistryTest, TypedValuesSurviveARestart)
{
    // The rows sit at the edges of each type. 0x8000000F does not fit a positive qint32 and
    // becomes -2147483633, so the sign bit must survive. The binary row gives its length of 4
    // because its first byte is zero and would otherwise end the literal. Qt compares null and
    // empty strings or byte arrays as equal, so the empty rows check type and emptiness, not
    // nullness.
    const std::vector<StoredValue> values = {
        { "ToolIconMode", { qint32(1) } },
        { "LastItemsTextColor", { std::numeric_limits<qint32>::min() } },
        { "ThemeColor", { qint32(0x8000000F) } },
        { "MaxCharsOfDocTabsTitle", { qint32(-1) } },
        { "Language", { QStringLiteral("English") } },
        { "LastParams", { QStringLiteral("/home/zoë/Notes \"2024\"\\Ünïcødé ✓.qbx") } },
        { "DataDefaultFolder", { QString() } },
        { "ToolbarState", { QByteArray("\x00\x01\xFF\x7F", 4) } },
        { "EmptyBinary", { QByteArray() } },
    };
    {
        // The braces around this Registry matter: its end is what saves the values before the
        // second one starts to read.
        Registry registry(newProcess());
        ASSERT_TRUE(registry.openKey(kMainKey, true));
        // The write method is picked by the type the variant holds, as std::get throws when asked
        // for an alternative that is not there.
        for (const StoredValue &stored : values) {
            const RegistryValue &value = stored.value;
            const QString name = QString::fromLatin1(stored.name);
            if (value.type() == RegistryValueType::Integer)
                registry.writeInteger(name, std::get<qint32>(value.data));
            else if (value.type() == RegistryValueType::String)
                registry.writeString(name, std::get<QString>(value.data));
            else
                registry.writeBinary(name, std::get<QByteArray>(value.data));
        }
        registry.writeBool(QStringLiteral("WantSplashGraphic"), false);
        registry.writeBool(QStringLiteral("AlwaysMakeBak"), true);
    }

    Registry restarted(newProcess());
    // With false, a missing key is not created, so this fails at once if the path did not reach
    // the disk.
    ASSERT_TRUE(restarted.openKey(kMainKey, false));
    for (const StoredValue &stored : values) {
        const QString name = QString::fromLatin1(stored.name);
        SCOPED_TRACE(stored.name);
        // The type is checked before the value because values alone cannot tell all rows apart: an
        // empty binary also reads as an empty string.
        ASSERT_EQ(restarted.valueType(name), stored.value.type());
        const RegistryValue &value = stored.value;
        if (value.type() == RegistryValueType::Integer)
            EXPECT_EQ(restarted.readInteger(name), std::get<qint32>(value.data));
        else if (value.type() == RegistryValueType::String)
            EXPECT_EQ(restarted.readString(name), std::get<QString>(value.data));
        else
            EXPECT_EQ(restarted.readBinary(name), std::get<QByteArray>(value.data));
    }
    EXPECT_EQ(restarted.readBool(QStringLiteral("WantSplashGraphic")), false);
    EXPECT_EQ(restarted.readBool(QStringLiteral("AlwaysMakeBak")), true);
    // Booleans are the integers 0 and 1, as the registry keeps them.
    EXPECT_EQ(restarted.readInteger(QStringLiteral("AlwaysMakeBak")), 1);
    // The file is UTF-8 text, the characters themselves.
    EXPECT_TRUE(readFile(fileName()).contains(QStringLiteral("zoë/Notes").toUtf8()));
}

// Reads a fixture that this code did not write, so a mistake made alike in writer and reader
// cannot hide as it could in a round trip.
TEST_F(RegistryTest, AFileWrittenByHandReads)
{
    writeFile(SettingsFixture::settingsJson());
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4"), false));
    EXPECT_EQ(registry.readString(QStringLiteral("LastParams")), QStringLiteral("/home/user/Notes.qbx"));
    // Without a leading backslash the path continues from the open key, so this opens Main below
    // Quillbox Pro 4.
    ASSERT_TRUE(registry.openKey(QStringLiteral("Main"), false));
    EXPECT_EQ(registry.readInteger(QStringLiteral("FThreshold")), 8);
    // The read gives an optional. Comparing it with false passes only if it holds false; an empty
    // optional is unequal to false.
    EXPECT_EQ(registry.readBool(QStringLiteral("WantSplashGraphic")), false);
    EXPECT_EQ(registry.readString(QStringLiteral("Language")), QStringLiteral("Deutsch"));
    EXPECT_EQ(registry.readBinary(QStringLiteral("Bar")), QByteArray("\x00\xFF\x10", 3));
    // Setting aside happens to files that cannot be read; a file that reads well must leave no
    // such copy behind.
    EXPECT_TRUE(setAsideFiles().isEmpty());
}

// Builds the tree directly, without a Registry or a file, and compares it with the fixture that
// the test above reads. Reader and writer are thus held to the same text.
TEST(RegistryJson, WritesTheTreeInTheOrderOfCreation)
{
    RegistryKey root;
    // One call makes both levels and returns the inner one, so main is the key Quillbox Pro 4,
    // while settings below is the key called Main.
    RegistryKey &main = root.findOrCreate({ QStringLiteral("Software"), QStringLiteral("Quillbox Pro 4") });
    main.setValue(QStringLiteral("LastParams"), { QStringLiteral("/home/user/Notes.qbx") });
    RegistryKey &settings = main.addSubkey(QStringLiteral("Main"));
    settings.setValue(QStringLiteral("FThreshold"), { qint32(8) });
    settings.setValue(QStringLiteral("WantSplashGraphic"), { qint32(0) });
    settings.setValue(QStringLiteral("Language"), { QStringLiteral("Deutsch") });
    settings.setValue(QStringLiteral("Bar"), { QByteArray("\x00\xFF\x10", 3) });
    // Compared as JSON documents: the layout of blanks is the JSON writer's.
    EXPECT_EQ(
        QJsonDocument::fromJson(RegistryJson::write(root)), QJsonDocument::fromJson(SettingsFixture::settingsJson()));
}

// An empty optional in a column means that this read must give no value at all, which differs from
// giving 0, false or an empty string.
struct CrossTypeRead
{
    const char *stored;
    RegistryValue value;
    std::optional<qint32> asInteger;
    std::optional<bool> asBool;
    std::optional<QString> asString;
    std::optional<QByteArray> asBinary;
};

// Stores one value after another and reads each through all four read methods, so every row fixes
// what a type gives when asked for as another.
TEST_F(RegistryTest, ReadingAnotherTypeGivesNoValue)
{
    // Any integer but 0 reads as true, so -2 does too. A string is not parsed: "12" gives no
    // integer. A string ends at its first NUL, so "ab", NUL, "cd" reads as "ab". Four bytes that
    // could be taken for an integer stay binary, while an empty binary is the one row that reads
    // both as binary and as string.
    const std::vector<CrossTypeRead> cases = {
        { "integer 5", { qint32(5) }, 5, true, std::nullopt, std::nullopt },
        { "integer 0", { qint32(0) }, 0, false, std::nullopt, std::nullopt },
        { "integer -2", { qint32(-2) }, -2, true, std::nullopt, std::nullopt },
        { "string \"12\"", { QStringLiteral("12") }, std::nullopt, std::nullopt, QStringLiteral("12"), std::nullopt },
        { "string with a NUL", { QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") }, std::nullopt, std::nullopt,
            QStringLiteral("ab"), std::nullopt },
        { "four bytes", { QByteArray("\x01\x00\x00\x00", 4) }, std::nullopt, std::nullopt, std::nullopt,
            QByteArray("\x01\x00\x00\x00", 4) },
        { "no bytes", { QByteArray() }, std::nullopt, std::nullopt, QString(), QByteArray() },
    };
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    // Each round writes to the same name, so a write must also replace a value of another type:
    // the string "12" takes the place of the integer -2.
    for (const CrossTypeRead &read : cases) {
        SCOPED_TRACE(read.stored);
        const QString name = QStringLiteral("Value");
        if (read.value.type() == RegistryValueType::Integer)
            registry.writeInteger(name, std::get<qint32>(read.value.data));
        else if (read.value.type() == RegistryValueType::String)
            registry.writeString(name, std::get<QString>(read.value.data));
        else
            registry.writeBinary(name, std::get<QByteArray>(read.value.data));
        // Two empty optionals compare as equal, so these four lines cover the rows without a value
        // as well.
        EXPECT_EQ(registry.readInteger(name), read.asInteger);
        EXPECT_EQ(registry.readBool(name), read.asBool);
        EXPECT_EQ(registry.readString(name), read.asString);
        EXPECT_EQ(registry.readBinary(name), read.asBinary);
    }
}

// A read without a fallback gives an empty optional for a missing value; with one it gives the
// fallback.
TEST_F(RegistryTest, MissingValuesGiveTheFallback)
{
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    // Stores text under a name that is read as an integer further down, to show that the fallback
    // covers a wrong type too.
    registry.writeString(QStringLiteral("FThreshold"), QStringLiteral("eight"));
    const QString missing = QStringLiteral("NotThere");
    EXPECT_FALSE(registry.valueExists(missing));
    EXPECT_EQ(registry.readInteger(missing), std::nullopt);
    EXPECT_EQ(registry.readInteger(missing, 8), 8);
    EXPECT_EQ(registry.readBool(missing, true), true);
    EXPECT_EQ(registry.readString(missing, QStringLiteral("Verdana")), QStringLiteral("Verdana"));
    EXPECT_EQ(registry.readBinary(missing), std::nullopt);
    // A value of another type than asked for is no value either: the start value stays.
    EXPECT_EQ(registry.readInteger(QStringLiteral("FThreshold"), 8), 8);
}

// Looks up keys and values in other spellings than they were created with. The spelling of the
// first write is the one that enumeration gives back.
TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    registry.writeBool(QStringLiteral("AskPassOnlyOnce"), true);
    // Goes back to the root. Otherwise the path below would be looked for under Main.
    registry.closeKey();

    // Opened with false on purpose: with true, a lookup that minds case would create a second key
    // and the mistake would go unseen here.
    ASSERT_TRUE(registry.openKey(QStringLiteral("SOFTWARE\\quillbox pro 4\\MAIN"), false));
    EXPECT_TRUE(registry.valueExists(QStringLiteral("askpassonlyonce")));
    registry.writeBool(QStringLiteral("askpassonlyonce"), false);
    EXPECT_EQ(registry.readBool(QStringLiteral("AskPassOnlyOnce")), false);
    // Exactly one name is left, so the write in lower case changed the existing value and did not
    // add a second one.
    EXPECT_EQ(registry.valueNames(), QStringList { QStringLiteral("AskPassOnlyOnce") });

    // The leading backslash starts at the root although Main is open. Creating is allowed here,
    // yet the existing key is found, as the single root key at the end proves.
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\software"), true));
    // currentPath repeats the spelling used for opening, whereas keyNames gives the stored one. Do
    // not compare the two with regard to case.
    EXPECT_EQ(registry.currentPath(), QStringLiteral("software"));
    EXPECT_EQ(registry.keyNames(), QStringList { QStringLiteral("Quillbox Pro 4") });
    registry.closeKey();
    EXPECT_EQ(registry.keyNames(), QStringList { QStringLiteral("Software") });
}

// Moves through the tree by relative and absolute paths and follows the open key with currentPath
// after each step.
TEST_F(RegistryTest, KeyPathsAreRelativeToTheOpenKeyUnlessTheyStartAtTheRoot)
{
    Registry registry(newProcess());
    // The closing backslash adds no empty key and does not show up in currentPath.
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4\\"), true));
    EXPECT_EQ(registry.currentPath(), QStringLiteral("Software\\Quillbox Pro 4"));
    // Creates two levels below the open key in one call and opens the lower one.
    ASSERT_TRUE(registry.openKey(QStringLiteral("ToolBarLayouts\\Simple"), true));
    EXPECT_EQ(registry.currentPath(), QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple"));
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Zarn"), true));
    EXPECT_EQ(registry.currentPath(), QStringLiteral("Software\\Zarn"));

    // A missing key is not opened without creating it, and the open key stays.
    EXPECT_FALSE(registry.openKey(QStringLiteral("eBook Reader"), false));
    EXPECT_EQ(registry.currentPath(), QStringLiteral("Software\\Zarn"));
    // Asked with absolute paths while Zarn is open, so the key is found without being opened.
    EXPECT_TRUE(registry.keyExists(QStringLiteral("\\Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple")));
    EXPECT_FALSE(registry.keyExists(QStringLiteral("\\Software\\Quillbox Pro 4\\ToolBarLayouts\\Advanced")));
}

// Names are created in an order that sorting would change: ATextValue comes last but would sort
// first, and the three keys run backwards through the alphabet. A sorted store would fail both in
// memory and after a reload.
TEST_F(RegistryTest, EnumerationKeepsTheOrderOfCreation)
{
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    // Each openKey moves the open key, so the paths must start at the root; a bare IconLibForm in
    // the second round would land below Main.
    for (const char *key : { "Main", "IconLibForm", "DownloadDataForm" })
        registry.openKey(QStringLiteral("\\Software\\Quillbox Pro 4\\") + QLatin1String(key), true);
    registry.openKey(QStringLiteral("\\Software\\Quillbox Pro 4\\Main"), false);
    for (const char *value : { "MRU.Count", "MRU0", "MRU1", "ATextValue" })
        registry.writeInteger(QLatin1String(value), 0);
    // The first Registry is still alive when the second one reads, so its changes have to be saved
    // explicitly.
    registry.flush();

    Registry restarted(newProcess());
    restarted.openKey(QStringLiteral("Software\\Quillbox Pro 4"), false);
    EXPECT_EQ(restarted.keyNames(),
        (QStringList { QStringLiteral("Main"), QStringLiteral("IconLibForm"), QStringLiteral("DownloadDataForm") }));
    restarted.openKey(QStringLiteral("Main"), false);
    EXPECT_EQ(restarted.valueNames(),
        (QStringList { QStringLiteral("MRU.Count"), QStringLiteral("MRU0"), QStringLiteral("MRU1"),
            QStringLiteral("ATextValue") }));
}

// Deletes a key in the middle of a chain of five and checks that the keys below it go while those
// above it stay.
TEST_F(RegistryTest, DeletingAKeyTakesEverythingBelowIt)
{
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple\\MainEditor"), true));
    registry.writeInteger(QStringLiteral("Visible"), 1);
    registry.closeKey();

    // With no key open, the empty path could only mean the root itself, and deleting that is
    // refused.
    EXPECT_FALSE(registry.deleteKey(QString()));
    EXPECT_FALSE(registry.deleteKey(QStringLiteral("Software\\Nothing")));
    EXPECT_TRUE(registry.deleteKey(QStringLiteral("software\\quillbox pro 4\\toolbarlayouts")));
    EXPECT_FALSE(registry.keyExists(QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple")));
    EXPECT_TRUE(registry.keyExists(QStringLiteral("Software\\Quillbox Pro 4")));
    registry.flush();
    // Asks a new file object, so the key must be gone from disk and not just from this Registry's
    // memory.
    EXPECT_FALSE(Registry(newProcess()).keyExists(QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts")));
}

// Covers deletion of single values first, then the removal of a key from under the Registry that
// has it open.
TEST_F(RegistryTest, AKeyDeletedWhileOpenTakesNoMoreValues)
{
    Registry registry(newProcess());
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    registry.writeInteger(QStringLiteral("FThreshold"), 8);
    // Deleting ignores case like reading does. The second attempt below returns false because
    // nothing is left to delete.
    EXPECT_TRUE(registry.deleteValue(QStringLiteral("fthreshold")));
    EXPECT_FALSE(registry.valueExists(QStringLiteral("FThreshold")));
    EXPECT_FALSE(registry.deleteValue(QStringLiteral("FThreshold")));

    // Removes the parent of the open key Main, and Main with it.
    EXPECT_TRUE(registry.deleteKey(QStringLiteral("\\Software\\Quillbox Pro 4")));
    // The write must fail and say so. Creating the path again would bring back a key that was just
    // deleted, which the next line rules out.
    EXPECT_FALSE(registry.writeInteger(QStringLiteral("FThreshold"), 8));
    EXPECT_FALSE(registry.keyExists(QStringLiteral("\\Software\\Quillbox Pro 4")));
}

// The text names the case in a failure; the bytes become the whole settings file.
struct DamagedFile
{
    const char *what;
    QByteArray bytes;
};

// For every damaged file the store must act as if it were empty, keep the damaged bytes under
// another name and be able to save again.
TEST_F(RegistryTest, ADamagedFileIsSetAsideAndStartValuesAreUsed)
{
    // Header and footer wrap a single value entry into an otherwise complete file, so a case fails
    // for that entry alone. The footer also holds a Software key, which lets the test see whether
    // parts of a damaged file are kept.
    const QByteArray header = R"({"format": "Quillbox settings", "root": {"values": [)";
    const QByteArray footer = R"(], "keys": [{"name": "Software", "values": [], "keys": []}]}})";
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, so it must be
    // refused, not wrapped. "abc" is one and a half bytes. In the last case JSON reads the double
    // backslash as one, which gives a key name containing the separator of paths.
    const std::vector<DamagedFile> cases = {
        { "not JSON", "\x89PNG\r\n\x1a\n garbage" },
        { "cut short", header + R"({"name": "FThreshold", "integer": 8)" },
        { "another JSON file", R"({"version": 3, "items": []})" },
        { "a JSON array", "[1, 2, 3]" },
        { "a fractional integer", header + R"({"name": "FThreshold", "integer": 8.5})" + footer },
        { "an integer beyond 32 bits", header + R"({"name": "FThreshold", "integer": 4294967296})" + footer },
        { "a number far beyond any integer", header + R"({"name": "FThreshold", "integer": -6.4e29})" + footer },
        { "bytes that are not hexadecimal", header + R"({"name": "Bar", "binary": "0g"})" + footer },
        { "an odd number of hex digits", header + R"({"name": "Bar", "binary": "abc"})" + footer },
        { "a value without data", header + R"({"name": "FThreshold"})" + footer },
        { "a value without a name", header + R"({"integer": 8})" + footer },
        { "a key named with a backslash",
            R"({"format": "Quillbox settings", "root": {"values": [], "keys": [{"name": "A\\B", "values": [], "keys": []}]}})" },
    };
    for (const DamagedFile &damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // All rounds share one folder. Without this cleaning the count of set-aside files would
        // include those of earlier rounds.
        for (const QString &old : setAsideFiles())
            QFile::remove(QFileInfo(fileName()).absolutePath() + QLatin1Char('/') + old);
        writeFile(damaged.bytes);

        Registry registry(newProcess());
        // The Software key stands in the footer behind the damaged value. It must not open,
        // because a damaged file is dropped as a whole and not entry by entry.
        EXPECT_FALSE(registry.openKey(QStringLiteral("Software"), false));
        EXPECT_EQ(registry.readInteger(QStringLiteral("FThreshold"), 8), 8);
        const QStringList setAside = setAsideFiles();
        ASSERT_EQ(setAside.size(), 1);
        // The copy must match byte for byte, so that the user's data can still be recovered by
        // hand.
        EXPECT_EQ(readFile(QFileInfo(fileName()).absolutePath() + QLatin1Char('/') + setAside.first()), damaged.bytes);
        // The file is moved, not copied: its old name is free for the next save.
        EXPECT_FALSE(QFile::exists(fileName()));

        // The next save writes a sound file again.
        ASSERT_TRUE(registry.openKey(kMainKey, true));
        // 12 differs from the fallback of 8, so the read after the restart cannot pass by falling
        // back.
        registry.writeInteger(QStringLiteral("FThreshold"), 12);
        ASSERT_TRUE(registry.flush());
        Registry restarted(newProcess());
        ASSERT_TRUE(restarted.openKey(kMainKey, false));
        EXPECT_EQ(restarted.readInteger(QStringLiteral("FThreshold")), 12);
    }
}

// Counts on three states: changes in memory without a file, a file after closeKey, and no pending
// changes after writing equal values.
TEST_F(RegistryTest, WritesReachTheDiskOnlyWhenFlushedOrClosed)
{
    // The file object is kept beside the Registry because hasUnsavedChanges is asked of it
    // directly.
    auto file = newProcess();
    Registry registry(file);
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    for (int i = 0; i < 250; ++i)
        registry.writeInteger(QStringLiteral("Setting%1").arg(i), i);
    EXPECT_FALSE(QFile::exists(fileName()));
    registry.closeKey();
    ASSERT_TRUE(QFile::exists(fileName()));

    // Writing what is stored already leaves nothing to write.
    registry.openKey(kMainKey, false);
    // The lower-case names mean the same values as before, so a mere change of spelling must not
    // count as a change either.
    for (int i = 0; i < 250; ++i)
        registry.writeInteger(QStringLiteral("setting%1").arg(i), i);
    EXPECT_FALSE(file->hasUnsavedChanges());
    // Setting7 holds 7, so writing 70 is a real change and must be noticed.
    registry.writeInteger(QStringLiteral("Setting7"), 70);
    EXPECT_TRUE(file->hasUnsavedChanges());
}

// The running Registry must take up a file changed by another file object without being reopened
// or told.
TEST_F(RegistryTest, AnotherProcessSeesWhatWasWritten)
{
    // The running editor has read its settings; a second start leaves the file to open and ends.
    Registry running(newProcess());
    ASSERT_TRUE(running.openKey(QStringLiteral("Software\\Quillbox Pro 4"), true));
    running.writeString(QStringLiteral("LastParams"), QStringLiteral("old.qbx"));
    running.flush();
    // Makes sure the old value has been read into memory; the last read therefore cannot succeed
    // merely by loading the file for the first time.
    EXPECT_EQ(running.readString(QStringLiteral("LastParams")), QStringLiteral("old.qbx"));
    {
        // Saved by going out of scope at the end of the block, like a process that ends without
        // flushing.
        Registry secondStart(newProcess());
        ASSERT_TRUE(secondStart.openKey(QStringLiteral("Software\\Quillbox Pro 4\\"), true));
        secondStart.writeString(QStringLiteral("LastParams"), QStringLiteral("/home/user/new.qbx"));
    }
    EXPECT_EQ(running.readString(QStringLiteral("LastParams")), QStringLiteral("/home/user/new.qbx"));
}

// Both objects start from the same empty state and change overlapping values. The merge goes value
// by value, not file by file.
TEST_F(RegistryTest, UnwrittenChangesStayOverAnotherProcesssWrite)
{
    Registry first(newProcess());
    Registry second(newProcess());
    ASSERT_TRUE(first.openKey(kMainKey, true));
    ASSERT_TRUE(second.openKey(kMainKey, true));
    first.writeInteger(QStringLiteral("FThreshold"), 20);
    second.writeString(QStringLiteral("LastParams"), QStringLiteral("b.qbx"));
    // After the flush below the disk holds 30 and b.qbx, while the first Registry still has its
    // unwritten 20.
    second.writeInteger(QStringLiteral("FThreshold"), 30);
    ASSERT_TRUE(second.flush());

    // The first process still sees its own unwritten value, and the other's new one.
    EXPECT_EQ(first.readInteger(QStringLiteral("FThreshold")), 20);
    EXPECT_EQ(first.readString(QStringLiteral("LastParams")), QStringLiteral("b.qbx"));
    // Must write its own 20 over the 30 but keep LastParams, which it never wrote itself. Saving
    // its tree as it was at the start would lose the other's value.
    ASSERT_TRUE(first.flush());

    Registry restarted(newProcess());
    ASSERT_TRUE(restarted.openKey(kMainKey, false));
    EXPECT_EQ(restarted.readInteger(QStringLiteral("FThreshold")), 20);
    EXPECT_EQ(restarted.readString(QStringLiteral("LastParams")), QStringLiteral("b.qbx"));
}

// RegistryFile::shared returns the same object for the same name, unlike newProcess, so two
// Registry objects can work on one tree in memory.
TEST_F(RegistryTest, RegistriesOfOneProcessShareUnwrittenChanges)
{
    EXPECT_EQ(RegistryFile::shared(fileName()), RegistryFile::shared(fileName()));
    Registry controller(RegistryFile::shared(fileName()));
    Registry dialog(RegistryFile::shared(fileName()));
    ASSERT_TRUE(controller.openKey(kMainKey, true));
    controller.writeInteger(QStringLiteral("FThreshold"), 5);
    // Opened without creating and without any flush before it: the key can be found only through
    // the shared object.
    ASSERT_TRUE(dialog.openKey(kMainKey, false));
    EXPECT_EQ(dialog.readInteger(QStringLiteral("FThreshold")), 5);
}

// Makes saving impossible, checks that nothing is lost, then clears the way and saves the same
// changes.
TEST_F(RegistryTest, AFailedWriteKeepsTheChangesAndSaysWhy)
{
    QFile blocker(m_folder.filePath(QStringLiteral("quillbox")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    auto file = newProcess();
    Registry registry(file);
    ASSERT_TRUE(registry.openKey(kMainKey, true));
    registry.writeInteger(QStringLiteral("FThreshold"), 5);
    // The failure shows in the return value and in errorString; the two lines after them check
    // that the change is still pending and can be read.
    EXPECT_FALSE(registry.flush());
    EXPECT_FALSE(registry.errorString().isEmpty());
    EXPECT_TRUE(file->hasUnsavedChanges());
    EXPECT_EQ(registry.readInteger(QStringLiteral("FThreshold")), 5);

    // With the blocking file gone the folder can be created. The value is not written again, so
    // the flush must save the change kept from the failed attempt.
    blocker.remove();
    EXPECT_TRUE(registry.flush());
    EXPECT_FALSE(file->hasUnsavedChanges());
}

// The expected path is taken from the environment, so this test needs XDG_CONFIG_HOME to be set
// where it runs.
TEST_F(RegistryTest, TheDefaultFileIsInTheUsersSettingsFolder)
{
    EXPECT_EQ(RegistryFile::defaultFileName(),
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/quillbox/registry.json"));
}

} // namespace
