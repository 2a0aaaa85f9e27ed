// The utility routines: relative times, numbers in words and Roman numerals, byte sizes, text, URL and file-name
// routines, item names and kinds.
#include "core/settings/programsettings.h"
#include "core/utils/bitmap32tools.h"
#include "core/utils/colortools.h"
#include "core/utils/contentformats.h"
#include "core/utils/filenames.h"
#include "core/utils/itemkinds.h"
#include "core/utils/numbertext.h"
#include "core/utils/relativetimetext.h"
#include "core/utils/texttools.h"
#include "core/utils/urlparts.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/delphi/tdatetime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr double Minute = 1.0 / (24 * 60);

} // namespace

TEST(RelativeTimeText, CountsDaysOrHoursAndMinutes)
{
    const double earlier = 46000.25;
    const struct
    {
        bool overdue;
        double span;
        const char *text;
    } cases[] = {
        { false, 30.0 / (24 * 60 * 60), "now" },
        { false, 0, "now" },
        { false, 1 * Minute, "1 min ago" },
        { false, 90 * Minute, "1 hr 30 mins ago" },
        { false, 120 * Minute, "2 hrs ago" },
        { false, 1.0, "1 day ago" },
        { false, 1.9, "1 day ago" },
        { false, 2.5, "2 days ago" },
        { true, 2.5, "2 days OVERDUE ago" },
        { true, 61 * Minute, "1 hr 1 min OVERDUE ago" },
        // Overdue only counts when the later time is after the earlier one.
        { true, -2.5, "2 days ago" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(
            RelativeTimeText(testCase.overdue, earlier + testCase.span, earlier), QString::fromLatin1(testCase.text))
            << testCase.span;
    }
}

TEST(NumberToWords, SpellsNumbersInEnglishWords)
{
    const struct
    {
        qint64 number;
        const char *words;
    } cases[] = {
        { 0, "Zero" },
        { 7, "Seven" },
        { 18, "Eighteen" },
        { 20, "Twenty" },
        { 21, "Twenty-One" },
        { 45, "Forty-Five" },
        { 60, "Sixty" },
        { 65, "Sixty-Five" },
        { 70, "Seventy" },
        { 80, "Eighty" },
        { 99, "Ninety-Nine" },
        { 100, "One Hundred" },
        { 105, "One Hundred Five" },
        { 118, "One Hundred Eighteen" },
        { 2000, "Two Thousand" },
        { 2300, "Two Thousand Three Hundred" },
        { 1000001, "One Million One" },
        { 2147483647,
            "Two Billion One Hundred Forty-Seven Million Four Hundred Eighty-Three Thousand Six Hundred "
            "Forty-Seven" },
        { -5, "" },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(NumberToWords(testCase.number), QString::fromLatin1(testCase.words)) << testCase.number;
    EXPECT_EQ(FloatToWords(42.9), QStringLiteral("Forty-Two"));
    EXPECT_EQ(FloatToWords(0.5), QString());
    EXPECT_EQ(FloatToWords(-3.0), QString());
}

TEST(RomanNumerals, ComposeGreedilyAndReadBothWays)
{
    const struct
    {
        int number;
        const char *roman;
    } cases[] = { { 1, "I" }, { 4, "IV" }, { 9, "IX" }, { 14, "XIV" }, { 40, "XL" }, { 1994, "MCMXCIV" },
        { 3999, "MMMCMXCIX" } };
    for (const auto &testCase : cases) {
        EXPECT_EQ(IntToRoman(testCase.number), QString::fromLatin1(testCase.roman));
        EXPECT_EQ(RomanToInt(QString::fromLatin1(testCase.roman)), testCase.number);
    }
    EXPECT_EQ(IntToRoman(0), QString());
    EXPECT_EQ(IntToRoman(-4), QString());
    EXPECT_EQ(RomanToInt(QString()), 0);
    EXPECT_EQ(RomanToInt(QStringLiteral("ABC")), -1);
    EXPECT_EQ(RomanToInt(QStringLiteral("xv")), 15000);
    EXPECT_EQ(RomanToInt(QStringLiteral("xiv")), -1);
    EXPECT_EQ(RomanToInt(QStringLiteral("IIX")), 10);
}

TEST(ByteSizeText, NamesTheLargestUnitWithOneDecimal)
{
    const struct
    {
        qint64 size;
        const char *text;
        const char *shortText;
    } cases[] = {
        { 0, "0 bytes", "0 b" },
        { 1023, "1023 bytes", "1023 b" },
        { 1024, "1.0 kb", "1.0 k" },
        { 1536, "1.5 kb", "1.5 k" },
        { 1048575, "1024.0 kb", "1024.0 k" },
        { 1048576, "1.0 MB", "1.0 M" },
        { 5 * 1048576 + 104858, "5.1 MB", "5.1 M" },
        { 1073741824, "1.0 GB", "1.0 G" },
        { 3 * 1073741824LL, "3.0 GB", "3.0 G" },
        { -1, "", "" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(ByteSizeText(testCase.size), QString::fromLatin1(testCase.text)) << testCase.size;
        EXPECT_EQ(ShortByteSizeText(testCase.size), QString::fromLatin1(testCase.shortText)) << testCase.size;
    }
}

TEST(InchesAndMillimetres, ConvertWithTheirRounding)
{
    EXPECT_EQ(InchToMM(1.0), 25);
    EXPECT_EQ(InchToMM(2.0), 51);
    EXPECT_EQ(InchToMM(0.5), 13);
    EXPECT_DOUBLE_EQ(MMToInch(20), 0.79);
    EXPECT_DOUBLE_EQ(MMToInch(254), 10.0);
}

TEST(TextTools, CapitalizeWordsAfterDelimiters)
{
    EXPECT_EQ(
        CapitalizeWords(QStringLiteral("hELLO wORLD-wide"), QStringLiteral(" -")), QStringLiteral("Hello World-Wide"));
    EXPECT_EQ(CapitalizeWords(QString(), QStringLiteral(" ")), QString());
}

TEST(TextTools, SplitQuotedKeepsDelimitersInsideQuotes)
{
    const struct
    {
        const char *text;
        QStringList fields;
    } cases[] = {
        { R"(a,"b,c",,d)", { "a", "b,c", "", "d" } },
        { "a,b,", { "a", "b" } },
        { R"("")", {} },
        { "", {} },
        { ",", { "" } },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(SplitQuoted(QString::fromLatin1(testCase.text), u','), testCase.fields) << testCase.text;
}

TEST(TextTools, PosOfOccurrenceCountsFromEitherEnd)
{
    const QString text = QStringLiteral("a-b-c-d");
    const struct
    {
        int n;
        qsizetype position;
    } cases[] = { { 1, 2 }, { 3, 6 }, { 4, 8 }, { -1, 6 }, { -3, 2 }, { -4, 0 }, { 0, 0 } };
    for (const auto &testCase : cases)
        EXPECT_EQ(PosOfOccurrence(QStringLiteral("-"), text, testCase.n), testCase.position) << testCase.n;
}

TEST(TextTools, AppendGuidCharsAddsThirtyTwoHexDigits)
{
    const QString first = AppendGuidChars(QStringLiteral("pic"));
    EXPECT_EQ(first.size(), 35);
    EXPECT_TRUE(first.startsWith(QStringLiteral("pic")));
    EXPECT_NE(first, AppendGuidChars(QStringLiteral("pic")));
}

TEST(SplitUrl, TakesTheUrlApart)
{
    const struct
    {
        const char *url;
        UrlParts parts;
    } cases[] = {
        { "", {} },
        { "http://www.example.com/a/b.html", { "http", "", "", "www.example.com", "", "/a/b.html" } },
        { "ftp://joe:secret@files.example.com:2121/pub",
            { "ftp", "joe", "secret", "files.example.com", "2121", "/pub" } },
        { "https://joe@example.com", { "https", "joe", "", "example.com", "", "" } },
        { "http://example.com:8080", { "http", "", "", "example.com", "8080", "" } },
        { "/local/page.html", { "http", "", "", "", "", "/local/page.html" } },
        { "http:/host/p", { "http", "", "", "", "", "/host/p" } },
        { "mailto:joe@example.com", { "mailto", "joe", "", "example.com", "", "" } },
        { "example.com/x", { "", "", "", "example.com", "", "/x" } },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(SplitUrl(QString::fromLatin1(testCase.url)), testCase.parts) << testCase.url;
}

TEST(FileNames, NamesTakenFromUrlsAndPictureExtensions)
{
    EXPECT_EQ(UrlFileName(QStringLiteral("http://host/dir/pic.png")), QStringLiteral("pic.png"));
    EXPECT_EQ(UrlFileName(QStringLiteral("C:\\dir\\notes.qbx")), QStringLiteral("notes.qbx"));
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("a/b|c\\d<e>f?g*h:i\"j")), QStringLiteral("abcdefghij"));
    EXPECT_EQ(SafeFileNameFromUrl(QStringLiteral("http://h/") + QString(300, u'x')).size(), 200);

    const struct
    {
        const char *name;
        bool image;
    } cases[] = { { "photo.JPG", true }, { "http://h/a/b.jpeg", true }, { "icon.ico", true }, { "x.jpe", true },
        { "notes.qbx", false }, { "noextension", false }, { "pic.png?size=2", false } };
    for (const auto &testCase : cases)
        EXPECT_EQ(IsImageFileName(QString::fromLatin1(testCase.name)), testCase.image) << testCase.name;

    EXPECT_TRUE(IsDataFileName(QStringLiteral("/home/u/NOTES.QBX")));
    EXPECT_FALSE(IsDataFileName(QStringLiteral("/home/u/notes.qbx.bak")));
    EXPECT_FALSE(IsDataFileName(QStringLiteral("/home/u.qbx/notes")));
}

TEST(FileNames, FileSizeOfIsZeroForMissingFiles)
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("five.bin"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    EXPECT_EQ(FileSizeOf(name), 5);
    EXPECT_EQ(FileSizeOf(folder.filePath(QStringLiteral("missing"))), 0);
    EXPECT_EQ(FileSizeOf(folder.path()), 0);
}

TEST(ContentFormats, NameAndExtensionByCode)
{
    EXPECT_EQ(ContentFormatName(0), QStringLiteral("Quillbox Rich Text"));
    EXPECT_EQ(ContentFormatExtension(0), QStringLiteral("qbp"));
    EXPECT_EQ(ContentFormatName(101), QStringLiteral("Joint Photographic Experts Group (JPG)"));
    EXPECT_EQ(ContentFormatExtension(111), QStringLiteral("psp"));
    EXPECT_EQ(ContentFormatExtension(1000), QStringLiteral("Data"));
    EXPECT_EQ(ContentFormatName(3), QString());
    EXPECT_EQ(ContentFormatExtension(112), QString());
}

TEST(ItemKinds, DefaultNamesFollowThePatternsOfTheSettings)
{
    TProgramSettings settings;
    EXPECT_EQ(MakeDefaultItemName(ItemKind::Note, 3, settings), QStringLiteral("Note 3"));
    EXPECT_EQ(MakeDefaultItemName(ItemKind::Notebook, 12, settings), QStringLiteral("Notebook 12"));
    EXPECT_EQ(MakeDefaultItemName(ItemKind::Image, 1, settings), QStringLiteral("Image 1"));
    EXPECT_EQ(MakeDefaultItemName(ItemKind::LibraryFolder, 2, settings), QStringLiteral("Folder 2"));
    settings.DefNavName_DRAW_DOC = QStringLiteral("\"Sketch ii of\" yyyy");
    EXPECT_EQ(MakeDefaultItemName(ItemKind::Drawing, 4, settings),
        QStringLiteral("Sketch 4 of %1").arg(QDate::currentDate().year()));
    // A kind without a pattern is named after the moment.
    const QString named = MakeDefaultItemName(9, 1, settings);
    EXPECT_FALSE(named.isEmpty());
    EXPECT_TRUE(named.contains(QString::number(QDate::currentDate().year())));
}

TEST(ItemKinds, IconIndexesAndNormalKinds)
{
    const struct
    {
        int kind;
        int defaultIndex;
        int kindIndex;
        int normal;
    } cases[] = { { 0, 0, -1, 0 }, { 2, 16, 16, -1 }, { 3, 183, 183, -1 }, { 4, 182, 182, -1 }, { 5, 181, 181, -1 },
        { 6, 20, 20, -1 }, { 1000, -1, 186, 1000 }, { 1001, -1, 185, 1000 }, { 7, -1, -1, -1 } };
    for (const auto &testCase : cases) {
        EXPECT_EQ(DefaultKindImageIndex(testCase.kind), testCase.defaultIndex) << testCase.kind;
        EXPECT_EQ(KindImageIndex(testCase.kind, DefaultKindImageIndex(testCase.kind)), testCase.kindIndex)
            << testCase.kind;
        EXPECT_EQ(NormalizeKind(testCase.kind), testCase.normal) << testCase.kind;
    }
}

TEST(ColorTools, LightenColorRaisesEachChannelUpTo255)
{
    EXPECT_EQ(LightenColor(rgbColor(10, 250, 100), 10), rgbColor(20, 255, 110));
    EXPECT_EQ(LightenColor(clBlack, 0), clBlack);
}

TEST(AlphaClipboard, CarriesThePixelCountAndOneAlphaBytePerPixelTopRowFirst)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(1, 2, 3, 10));
    image.setPixel(1, 0, qRgba(1, 2, 3, 20));
    image.setPixel(0, 1, qRgba(1, 2, 3, 30));
    image.setPixel(1, 1, qRgba(1, 2, 3, 255));
    const QByteArray bytes = AlphaClipboard::encode(image);
    EXPECT_EQ(bytes,
        QByteArray::fromHex("04000000"
                            "0a141eff"));
}
