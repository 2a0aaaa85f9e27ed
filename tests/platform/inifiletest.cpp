// INI files with the Windows rules: names without case, first one wins, quotes, numbers, comments kept, code pages.
#include "platform/ini/inifile.h"
#include "support/settingsfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks IniFile first on bytes in memory and then, through the IniFileOnDisk fixture, on real
// files in a temporary folder. The reading tests run tables of small files and compare each answer
// with an expected one. The writing tests change values and look at the bytes that result. This
// fallback text occurs in none of the files written out here, so getting it back means that no
// value was found.
const QString kFallback = QStringLiteral("(fallback)");

// Expected texts hold letters outside ASCII, such as € and é, so they are decoded explicitly as
// UTF-8.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One lookup in one small file. A null expected stands for a key that must not be found, which is
// different from "", a key found with an empty value.
struct StringRead
{
    const char *rule;
    const char *file;
    const char *section;
    const char *key;
    const char *expected; // nullptr: the fallback
};

TEST(IniFile, ReadsWithTheWindowsRules)
{
    const std::vector<StringRead> cases = {
        { "sections and keys ignore case", "[Main]\nLeft=10\n", "MAIN", "left", "10" },
        { "the first of two keys wins", "[Main]\nLeft=1\nleft=2\n", "Main", "Left", "1" },
        { "only the first of two sections counts", "[Main]\nLeft=1\n[main]\nTop=2\n", "Main", "Top", nullptr },
        { "blanks around key and value go", "[Main]\n  Title  =   A layout  \n", "Main", "Title", "A layout" },
        { "a blank header name is trimmed", "[ LayoutInformation ]\nTitle=T\n", "LayoutInformation", "Title", "T" },
        { "one pair of double quotes goes", "[Main]\nName=\"Quoted text\"\n", "Main", "Name", "Quoted text" },
        { "one pair of single quotes goes", "[Main]\nName='It'\n", "Main", "Name", "It" },
        { "quotes that do not pair stay", "[Main]\nName=\"Notebook\" ii\n", "Main", "Name", "\"Notebook\" ii" },
        { "a value may hold =", "[Main]\nFormula=a=b\n", "Main", "Formula", "a=b" },
        { "an empty value is a value", "[Main]\nEmpty=\n", "Main", "Empty", "" },
        { "a comment line is no key", "[Main]\n;Left=5\n", "Main", ";Left", nullptr },
        { "keys before any section belong to none", "Left=5\n[Main]\n", "Main", "Left", nullptr },
        { "a missing section", "[Main]\nLeft=5\n", "Other", "Left", nullptr },
        { "CR LF and lone CR end lines", "[Main]\r\nA=1\rB=2\r\n", "Main", "B", "2" },
    };
    for (const StringRead &read : cases) {
        SCOPED_TRACE(read.rule);
        const IniFile ini = IniFile::fromBytes(read.file);
        const QString expected = read.expected ? text(read.expected) : kFallback;
        EXPECT_EQ(ini.readString(text(read.section), text(read.key), kFallback), expected);
        // Existence is checked apart from the text: "Empty=" must read as "" and exist, while
        // ";Left" must give the fallback and not exist.
        EXPECT_EQ(ini.valueExists(text(read.section), text(read.key)), read.expected != nullptr);
    }
}

// A value as it stands in the file and the number it must give; -99 marks text that is refused as
// a number.
struct NumberRead
{
    const char *value;
    qint32 expected; // read with the fallback -99
};

TEST(IniFile, ReadsIntegersAsDecimalOrHexadecimal)
{
    // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while $100000000 needs
    // a 33rd bit and is refused. Decimal numbers must fit the signed range: 2147483647 is read,
    // 2147483648 gives the fallback. Text after the digits refuses the whole value, as in 12abc.
    const std::vector<NumberRead> cases = {
        { "12", 12 }, { "-5", -5 }, { "+7", 7 }, { "$FF", 255 }, { "0x1f", 31 }, { "$FFFFFFFF", -1 },
        { "$F5E6D6", 0xF5E6D6 }, { "2147483647", 2147483647 }, { "-2147483648", std::numeric_limits<qint32>::min() },
        { "2147483648", -99 }, { "$100000000", -99 }, { "12abc", -99 }, { "1.5", -99 }, { "0x", -99 }, { "", -99 },
        { "true", -99 }, { "\xD9\xA3", -99 }, // an Arabic-Indic digit three
    };
    for (const NumberRead &read : cases) {
        SCOPED_TRACE(read.value);
        const IniFile ini = IniFile::fromBytes(QByteArray("[Main]\nValue=") + read.value + "\n");
        EXPECT_EQ(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Value"), -99), read.expected);
    }
}

TEST(IniFile, ReadsBooleansAsIntegers)
{
    // A number other than zero counts as true, so Two is true as well. The word true is no number
    // and leaves the answer to the fallback.
    const IniFile ini = IniFile::fromBytes("[Main]\nOne=1\nZero=0\nTwo=2\nWord=true\n");
    const QString main = QStringLiteral("Main");
    EXPECT_TRUE(ini.readBool(main, QStringLiteral("One"), false));
    // The fallback is the opposite of the expected answer, so a value that was not read would fail
    // the test.
    EXPECT_FALSE(ini.readBool(main, QStringLiteral("Zero"), true));
    EXPECT_TRUE(ini.readBool(main, QStringLiteral("Two"), false));
    // Asked with both fallbacks, Word returns each of them, which shows that its text plays no
    // part.
    EXPECT_FALSE(ini.readBool(main, QStringLiteral("Word"), false));
    EXPECT_TRUE(ini.readBool(main, QStringLiteral("Word"), true));
    EXPECT_TRUE(ini.readBool(main, QStringLiteral("Missing"), true));
}

TEST(IniFile, FloatsUseAPointAndRoundTrip)
{
    // C, D and E must give the fallback: inf is not accepted as a number, and a decimal comma is
    // not taken for a point.
    IniFile ini = IniFile::fromBytes("[Main]\nA=1.5\nB=-2.5E3\nC=abc\nD=inf\nE=1,5\n");
    const QString main = QStringLiteral("Main");
    EXPECT_EQ(ini.readFloat(main, QStringLiteral("A"), 0), 1.5);
    EXPECT_EQ(ini.readFloat(main, QStringLiteral("B"), 0), -2500.0);
    for (const char *key : { "C", "D", "E" })
        EXPECT_EQ(ini.readFloat(main, QLatin1String(key), 9.25), 9.25) << key;

    // The comparison is exact, so the written text must carry enough digits to give the same
    // double again. 9.25 is not among the values, so a text that cannot be read back is noticed.
    for (const double value : { 0.1, 1e20, -1.5e-7, 123456.789, 0.0 }) {
        ini.writeFloat(main, QStringLiteral("F"), value);
        EXPECT_EQ(ini.readFloat(main, QStringLiteral("F"), 9.25), value);
    }
    ini.writeFloat(main, QStringLiteral("F"), 1e20);
    // Fixes the spelling of the exponent in the file: a capital E and no plus sign.
    EXPECT_EQ(ini.readString(main, QStringLiteral("F"), kFallback), QStringLiteral("1E20"));
}

TEST(IniFile, WrittenValuesReadBackAsWritten)
{
    IniFile ini;
    const QString section = QStringLiteral("Book.qbe");
    // Reading strips outer blanks and one pair of quotes, so these values would come back changed
    // if they were stored bare. The lone quote and the quotes inside a text must survive too. A
    // null QString equals an empty one here, but must not give the fallback.
    for (const QString &value : { QStringLiteral("  padded  "), QStringLiteral("\"quoted\""),
             QStringLiteral("'single'"), QStringLiteral("\""), QStringLiteral("Zoë's \"notes\""), QString() }) {
        ini.writeString(section, QStringLiteral("Bookmarks.Name.1"), value);
        EXPECT_EQ(ini.readString(section, QStringLiteral("Bookmarks.Name.1"), kFallback), value);
    }
    ini.writeInteger(section, QStringLiteral("Count"), -42);
    ini.writeBool(section, QStringLiteral("Shown"), true);
    // The key was written as Count; written keys are found without regard to case, like loaded
    // ones.
    EXPECT_EQ(ini.readInteger(section, QStringLiteral("count"), 0), -42);
    EXPECT_EQ(ini.readString(section, QStringLiteral("Shown"), kFallback), QStringLiteral("1"));
}

TEST(IniFile, ALineBreakInWrittenTextStartsNoNewLine)
{
    IniFile ini;
    // Each break character turns into one blank, so CR LF leaves two blanks between a and [Evil].
    // Otherwise the rest of the text would be read as a section and a key of its own.
    ini.writeString(QStringLiteral("Main"), QStringLiteral("Name"), QStringLiteral("a\r\n[Evil]\nOpenFilename=x"));
    ini.writeString(QStringLiteral("Main\n[Other]"), QStringLiteral("Key\nInjected=1"), QStringLiteral("v"));
    // The bytes are parsed afresh because a break that slipped through would only show as extra
    // lines on the next reading.
    const IniFile reread = IniFile::fromBytes(ini.toBytes());
    EXPECT_EQ(reread.readSections(), (QStringList { QStringLiteral("Main"), QStringLiteral("Main [Other]") }));
    EXPECT_EQ(reread.readSection(QStringLiteral("Main")), QStringList { QStringLiteral("Name") });
    EXPECT_EQ(reread.readString(QStringLiteral("Main"), QStringLiteral("Name"), kFallback),
        QStringLiteral("a  [Evil] OpenFilename=x"));
}

TEST(IniFile, ListsAndRemovesSectionsAndKeys)
{
    // Left and Main both occur twice in different case. The lists name each once, in the spelling
    // and at the place of its first appearance, and Width from the second Main is not listed.
    IniFile ini = IniFile::fromBytes("[Main]\nLeft=1\nTop=2\nleft=3\n; note\n[Layout]\nTitle=\"T\"\n[MAIN]\nWidth=4\n");
    EXPECT_EQ(ini.readSections(), (QStringList { QStringLiteral("Main"), QStringLiteral("Layout") }));
    EXPECT_EQ(ini.readSection(QStringLiteral("main")), (QStringList { QStringLiteral("Left"), QStringLiteral("Top") }));
    const QList<IniFile::Entry> values = ini.readSectionValues(QStringLiteral("Layout"));
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].key, QStringLiteral("Title"));
    // The entries carry the value as readString gives it, without its quotes.
    EXPECT_EQ(values[0].value, QStringLiteral("T"));
    EXPECT_TRUE(ini.readSection(QStringLiteral("Nothing")).isEmpty());
    // Reading and listing must not mark the file as changed.
    EXPECT_FALSE(ini.isModified());

    // Deleting a key takes its second line too, so the old value does not come back.
    ini.deleteKey(QStringLiteral("MAIN"), QStringLiteral("LEFT"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Main"), QStringLiteral("Left")));
    EXPECT_TRUE(ini.isModified());

    // Erasing a section takes every section of that name.
    ini.eraseSection(QStringLiteral("main"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Main")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("layout")));
    // The comment inside Main goes with its section, while the line that was not touched keeps its
    // quotes.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Layout]\nTitle=\"T\"\n"));
}

TEST(IniFile, RewritingKeepsCommentsBlankLinesAndLineEnds)
{
    const QByteArray original = "; Quillbox window layout\r\n"
                                "\r\n"
                                "[Main]\r\n"
                                "Left = 10\r\n"
                                "Top=20\r\n"
                                "\r\n"
                                "; the panels\r\n"
                                "[MiscPanels]\r\n"
                                "DocRuler.visible=1\r\n";
    IniFile ini = IniFile::fromBytes(original);
    // Without a change the bytes come back exactly, including the blanks in "Left = 10" and the CR
    // LF ends.
    EXPECT_EQ(ini.toBytes(), original);

    // The changed line is written anew: "Left = 10" becomes "Left=15", without the blanks but with
    // the file's spelling of the key rather than the caller's.
    ini.writeInteger(QStringLiteral("main"), QStringLiteral("left"), 15);
    // A new key goes right after the last key of its section, before the blank line, so that the
    // comment about the panels stays next to the section it precedes.
    ini.writeInteger(QStringLiteral("Main"), QStringLiteral("Width"), 800);
    ini.writeBool(QStringLiteral("MiscPanels"), QStringLiteral("HistoryTabs.visible"), false);
    // A new section is added at the end with a blank line before it, and its lines take the CR LF
    // ends of the file.
    ini.writeString(QStringLiteral("LayoutInformation"), QStringLiteral("Title"), QStringLiteral("Wide"));
    EXPECT_EQ(ini.toBytes(),
        QByteArray("; Quillbox window layout\r\n"
                   "\r\n"
                   "[Main]\r\n"
                   "Left=15\r\n"
                   "Top=20\r\n"
                   "Width=800\r\n"
                   "\r\n"
                   "; the panels\r\n"
                   "[MiscPanels]\r\n"
                   "DocRuler.visible=1\r\n"
                   "HistoryTabs.visible=0\r\n"
                   "\r\n"
                   "[LayoutInformation]\r\n"
                   "Title=Wide\r\n"));
}

TEST(IniFile, ReadsALayoutFileAsWindowsWritesIt)
{
    const IniFile ini = IniFile::fromBytes(SettingsFixture::layoutIni());
    EXPECT_EQ(ini.readSections(),
        (QStringList { QStringLiteral("LayoutInformation"), QStringLiteral("Main"), QStringLiteral("MiscPanels") }));
    EXPECT_EQ(ini.readString(QStringLiteral("LayoutInformation"), QStringLiteral("Title"), kFallback),
        QStringLiteral("Wide screen"));
    // A semicolon within a value starts no comment; the text after it belongs to the value.
    EXPECT_EQ(ini.readString(QStringLiteral("LayoutInformation"), QStringLiteral("Description"), kFallback),
        QStringLiteral("Two panels; the outline on the left"));
    EXPECT_EQ(ini.readSection(QStringLiteral("Main")),
        (QStringList { QStringLiteral("Maximized"), QStringLiteral("Left"), QStringLiteral("Width") }));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Left"), 0), 16);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Width"), 0), 800);
    // Here and in the next line the fallback is the opposite of the expected answer, so a missing
    // key could not pass.
    EXPECT_FALSE(ini.readBool(QStringLiteral("Main"), QStringLiteral("Maximized"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("MiscPanels"), QStringLiteral("DocRuler.visible"), false));
    EXPECT_EQ(ini.toBytes(), SettingsFixture::layoutIni());

    const IniFile language = IniFile::fromBytes(SettingsFixture::cp1252LanguageIni());
    // The dash and the euro sign tell CP-1252 from Latin-1, which has control characters at their
    // places, 0x96 and 0x80.
    EXPECT_EQ(language.readString(QStringLiteral("TMainEditor"), QStringLiteral("Caption"), kFallback),
        text("Übersicht – €"));
}

TEST(IniFile, FilesFromElsewhereAreReadAsCp1252WhenNotUtf8)
{
    struct Encoded
    {
        const char *what;
        QByteArray bytes;
    };
    // The same text in three encodings. In the last, 0xE9 is followed by a bracket, which is not
    // valid UTF-8, so the bytes are read as CP-1252. The byte order mark must be dropped, or the
    // first header would not start its line.
    const std::vector<Encoded> cases = {
        { "UTF-8", "[Caf\xC3\xA9]\nTitle=\xE2\x82\xAC 5 \xE2\x80\x93 Zo\xC3\xAB\n" },
        { "UTF-8 with a byte order mark", "\xEF\xBB\xBF[Caf\xC3\xA9]\nTitle=\xE2\x82\xAC 5 \xE2\x80\x93 Zo\xC3\xAB\n" },
        { "CP-1252", "[Caf\xE9]\nTitle=\x80 5 \x96 Zo\xEB\n" },
    };
    for (const Encoded &encoded : cases) {
        SCOPED_TRACE(encoded.what);
        const IniFile ini = IniFile::fromBytes(encoded.bytes);
        EXPECT_EQ(ini.readSections(), QStringList { text("Café") });
        // The name is asked for with a capital É, so ignoring case has to reach beyond ASCII.
        EXPECT_EQ(ini.readString(text("CAFÉ"), QStringLiteral("Title"), kFallback), text("€ 5 – Zoë"));
    }
}

// Gives each test a fresh temporary folder, which is removed with the fixture, so files from one
// test do not reach another.
class IniFileOnDisk : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_folder.filePath(QLatin1String(name)); }
    QByteArray contents(const QString &fileName) const
    {
        QFile file(fileName);
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    void write(const QString &fileName, const QByteArray &bytes) const
    {
        // The file closes when this goes out of scope, so the bytes are on disk before an IniFile
        // opens it.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_folder;
};

TEST_F(IniFileOnDisk, ChangesReachTheFileOnlyOnUpdate)
{
    const QString fileName = path("CustomBookmarks.ini");
    write(fileName, "[Book.qbe]\n; kept\nBookmarks.Count=1\n");
    IniFile ini(fileName);
    EXPECT_TRUE(ini.loadError().isEmpty());
    ini.writeInteger(QStringLiteral("Book.qbe"), QStringLiteral("Bookmarks.Count"), 2);
    // The write so far changed only the object; the file still holds 1.
    EXPECT_EQ(contents(fileName), QByteArray("[Book.qbe]\n; kept\nBookmarks.Count=1\n"));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_FALSE(ini.isModified());
    EXPECT_EQ(contents(fileName), QByteArray("[Book.qbe]\n; kept\nBookmarks.Count=2\n"));
    // A second object loads the file anew, so the 2 comes from disk and not from the memory of
    // ini.
    EXPECT_EQ(IniFile(fileName).readInteger(QStringLiteral("book.QBE"), QStringLiteral("bookmarks.count"), 0), 2);
}

TEST_F(IniFileOnDisk, AMissingFileIsEmptyAndCreatedOnUpdate)
{
    const QString fileName = path("Reader.ini");
    IniFile ini(fileName);
    // A missing file is no load error; that is what lets the later update create it.
    EXPECT_TRUE(ini.loadError().isEmpty());
    EXPECT_TRUE(ini.readSections().isEmpty());
    ini.writeInteger(QStringLiteral("Main"), QStringLiteral("ThemeColor"), 0xF5E6D6);
    ASSERT_TRUE(ini.updateFile());
    // Integers are written in decimal whatever form they had in the source: 0xF5E6D6 is 16115414.
    EXPECT_EQ(contents(fileName), QByteArray("[Main]\nThemeColor=16115414\n"));
}

TEST_F(IniFileOnDisk, ACp1252FileIsWrittenBackAsUtf8)
{
    const QString fileName = path("German.zlf");
    // The literal is split after \xDC because b and e are hexadecimal digits and would otherwise
    // be taken into the escape.
    write(fileName,
        "[Form]\nCaption=\xDC"
        "bersicht\n");
    IniFile ini(fileName);
    ini.writeString(QStringLiteral("Form"), QStringLiteral("Hint"), text("Grüße"));
    ASSERT_TRUE(ini.updateFile());
    // The whole file changes its encoding, not just the new line: the old Ü goes from the one byte
    // DC to C3 9C.
    EXPECT_EQ(contents(fileName),
        QByteArray("[Form]\nCaption=\xC3\x9C"
                   "bersicht\nHint=Gr\xC3\xBC\xC3\x9F"
                   "e\n"));
}

TEST_F(IniFileOnDisk, AFileThatCouldNotBeReadIsNotOverwritten)
{
    const QString fileName = path("Layouts");
    ASSERT_TRUE(QDir().mkpath(fileName)); // a folder where the file should be cannot be read as one
    IniFile ini(fileName);
    EXPECT_FALSE(ini.loadError().isEmpty());
    ini.writeString(QStringLiteral("Main"), QStringLiteral("Left"), QStringLiteral("1"));
    // The load error blocks the update, since writing would replace content that was never read.
    EXPECT_FALSE(ini.updateFile());
    EXPECT_FALSE(ini.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(fileName).isDir());
}

TEST_F(IniFileOnDisk, AFailedUpdateSaysWhy)
{
    // The parent folder does not exist, and the update does not create it.
    IniFile ini(path("missing folder/Reader.ini"));
    ini.writeString(QStringLiteral("Main"), QStringLiteral("Left"), QStringLiteral("1"));
    EXPECT_FALSE(ini.updateFile());
    EXPECT_FALSE(ini.errorString().isEmpty());
    // After a failed update the changes still count as unsaved.
    EXPECT_TRUE(ini.isModified());

    // An object made without a file name has nowhere to write, so its update fails.
    IniFile inMemory;
    EXPECT_FALSE(inMemory.updateFile());
}

} // namespace
