// Comma-separated files: fields split at commas outside quotes, lines read as UTF-8 or CP-1252, the widest line's
// columns, the dialog's preview and its clamped options, and a missing file.
#include "dialogs/csvimport.h"
#include "dialogs/csvimportform.h"

#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixture(const QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

} // namespace

TEST(CsvImport, FieldsSplitAtCommasOutsideQuotes)
{
    struct Case
    {
        const char *line;
        QStringList fields;
    };
    const Case cases[] = {
        { "a,\"b,c\",d", { "a", "b,c", "d" } },
        { "a,b,", { "a", "b" } },
        { "a,,b", { "a", "", "b" } },
        { ",a", { "", "a" } },
        { "", {} },
        { "\"say \"\"hi\"\"\",x", { "say \"hi\"", "x" } },
        { "\"\"\"\"", { "\"" } },
        { "\"\",x", { "", "x" } },
        { "un\"quoted, still\" one", { "unquoted, still one" } },
    };
    for (const Case &test : cases)
        EXPECT_EQ(CsvImport::SplitQuoted(QString::fromUtf8(test.line)), test.fields) << test.line;
}

TEST(CsvImport, LinesAreUtf8ElseCp1252AndTheWidestLineGivesTheColumns)
{
    QTemporaryDir folder;
    const QString file = fixture(folder, "mixed.csv",
        QByteArray("\xEF\xBB\xBFna\xC3\xAFve,caf\xC3\xA9\r\n") + "caf\xE9,\x80uro,x\r\n" + "last\n");
    const std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0], (QStringList { QStringLiteral("na\u00EFve"), QStringLiteral("caf\u00E9") }));
    EXPECT_EQ(
        (*lines)[1], (QStringList { QStringLiteral("caf\u00E9"), QStringLiteral("\u20ACuro"), QStringLiteral("x") }));
    EXPECT_EQ(CsvImport::ColumnCount(*lines), 3) << "the widest line, not the last";
}

TEST(CsvImport, ColumnsStopAtFiftyAndProgressComesEvery250Lines)
{
    QTemporaryDir folder;
    QByteArray wide;
    for (int field = 0; field < 60; ++field)
        wide += (field ? "," : "") + QByteArray::number(field);
    QByteArray many;
    for (int line = 0; line < 600; ++line)
        many += wide + "\n";
    std::vector<int> reported;
    const auto lines
        = CsvImport::ReadLines(fixture(folder, "wide.csv", many), [&](int line) { reported.push_back(line); });
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0].size(), 60);
    EXPECT_EQ(CsvImport::ColumnCount(*lines), 50);
    EXPECT_EQ(reported, (std::vector<int> { 250, 500 }));
}

TEST(CsvImport, MissingEmptyAndBinaryFilesReadWithoutFault)
{
    QTemporaryDir folder;
    EXPECT_FALSE(CsvImport::ReadLines(folder.filePath(QStringLiteral("missing.csv"))));
    EXPECT_FALSE(CsvImport::ReadLines(folder.path())) << "a folder is no file";
    const auto empty = CsvImport::ReadLines(fixture(folder, "empty.csv", {}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(CsvImport::ColumnCount(*empty), 0);
    QByteArray binary(3 * CsvImport::MaxLineBytes, '\0');
    binary[10] = '\xFF';
    const auto noise = CsvImport::ReadLines(fixture(folder, "noise.bin", binary));
    ASSERT_TRUE(noise);
    EXPECT_GE(noise->size(), 3u) << "read in bounded pieces";
}

TEST(CsvImportForm, ThePreviewCutsLongFieldsAndShowsTheWidestLinesColumns)
{
    QTemporaryDir folder;
    const QByteArray longField(300, 'x');
    TCSVImportForm form;
    form.LoadCsvFile(fixture(folder, "long.csv", "a,b\n" + longField + ",c,d\n"));
    EXPECT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.columnCount(), 3);
    EXPECT_EQ(form.result().columnWidths.size(), 3u);

    TCSVImportForm missing;
    missing.LoadCsvFile(folder.filePath(QStringLiteral("missing.csv")));
    EXPECT_EQ(missing.rowCount(), 0);
    EXPECT_EQ(missing.columnCount(), 0);
}

TEST(CsvImportForm, TypedOptionsStayWithinTheirLimits)
{
    TCSVImportForm form;
    const QList<QSpinBox *> numbers = form.findChildren<QSpinBox *>();
    ASSERT_EQ(numbers.size(), 7);
    numbers[0]->setValue(5000);
    numbers[2]->setValue(-4);
    const TCsvTableOptions options = form.result().options;
    EXPECT_EQ(options.borderWidth, 1000);
    EXPECT_EQ(options.cellPadding, 0);
    EXPECT_EQ(numbers[0]->value(), 1000) << "the box shows the clamped value";
    EXPECT_EQ(options.cellBorderWidth, 1);
}
