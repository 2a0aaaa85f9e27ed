// Comma-separated files: fields split at commas outside quotes, lines read as UTF-8 or CP-1252, the widest line's
// columns, the dialog's preview and its clamped options, and a missing file.
#include "dialogs/csvimport.h"
#include "dialogs/csvimportform.h"

#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"
#include "platform/richtext/rvfformat.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is closed when the local object goes out of scope, so the bytes are on disk before the
// caller opens the returned path. The opening is checked with EXPECT because ASSERT cannot be used
// in a function that returns a value.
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
    // A comma at the end of a line opens no further field, while empty fields at the start or in
    // the middle are kept, and an empty line has no fields at all. Inside quotes a doubled quote
    // stands for one, so four quotes in a row give a single quote character. Quotes that open in
    // the middle of a field protect commas too and are removed.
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
    // The encoding is chosen line by line. The first line is valid UTF-8 behind a byte order mark,
    // which must not end up in the first field. In the second, E9 followed by a comma is invalid
    // UTF-8, so the line is read as CP-1252, where 80 is the euro sign.
    const QString file = fixture(folder, "mixed.csv",
        QByteArray("\xEF\xBB\xBFna\xC3\xAFve,caf\xC3\xA9\r\n") + "caf\xE9,\x80uro,x\r\n" + "last\n");
    const std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(file);
    ASSERT_TRUE(lines);
    // Both kinds of line ending are accepted, and the break after the last line starts no fourth
    // one.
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
    // The comma goes before each number except the first, so the line has 60 fields and no
    // trailing comma.
    for (int field = 0; field < 60; ++field)
        wide += (field ? "," : "") + QByteArray::number(field);
    QByteArray many;
    for (int line = 0; line < 600; ++line)
        many += wide + "\n";
    std::vector<int> reported;
    const auto lines
        = CsvImport::ReadLines(fixture(folder, "wide.csv", many), [&](int line) {
              reported.push_back(line);
              return true;
          });
    ASSERT_TRUE(lines);
    // Reading keeps all 60 fields; the limit of 50 applies only when the columns are counted.
    EXPECT_EQ((*lines)[0].size(), 60);
    EXPECT_EQ(CsvImport::ColumnCount(*lines), 50);
    // The calls come at full steps of 250, so 600 lines give two calls and none at the end.
    // Returning true from the callback lets the reading go on.
    EXPECT_EQ(reported, (std::vector<int> { 250, 500 }));
}

TEST(CsvImport, AQuotedFieldKeepsItsLineBreaksAndStoppingReadsNothing)
{
    QTemporaryDir folder;
    // Seven lines of text make four records here, since a break inside quotes belongs to the
    // field. Such a break is stored as a single newline even where the file has a carriage return
    // before it.
    const QString file = fixture(folder, "breaks.csv",
        "a,\"two\r\nlines\",c\r\n\"say \"\"x\"\"\nthen\",y\nnext,row\n\"never\nclosed");
    const auto lines = CsvImport::ReadLines(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_EQ((*lines)[0], (QStringList { "a", "two\nlines", "c" }));
    EXPECT_EQ((*lines)[1], (QStringList { "say \"x\"\nthen", "y" }));
    EXPECT_EQ((*lines)[2], (QStringList { "next", "row" }));
    EXPECT_EQ((*lines)[3], (QStringList { "never\nclosed" })) << "a quote open at the end ends with the file";

    QByteArray many;
    for (int line = 0; line < 600; ++line)
        many += "a,b\n";
    int asked = 0;
    // The callback agrees once and refuses the second time. Stopping discards the lines read so
    // far and returns no value, and the count of two shows that no further call follows a refusal.
    EXPECT_FALSE(CsvImport::ReadLines(fixture(folder, "many.csv", many), [&](int) { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
}

TEST(CsvImport, MissingEmptyAndBinaryFilesReadWithoutFault)
{
    QTemporaryDir folder;
    EXPECT_FALSE(CsvImport::ReadLines(folder.filePath(QStringLiteral("missing.csv"))));
    EXPECT_FALSE(CsvImport::ReadLines(folder.path())) << "a folder is no file";
    // An empty file is a successful read with no lines, unlike a missing one, so callers can tell
    // the two apart.
    const auto empty = CsvImport::ReadLines(fixture(folder, "empty.csv", {}));
    ASSERT_TRUE(empty);
    EXPECT_EQ(CsvImport::ColumnCount(*empty), 0);
    // There is no line break in this data, so nothing but the length limit can divide it, and
    // three times the limit must give at least three pieces. The FF byte also makes it invalid as
    // UTF-8.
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
    // The second line has three fields and the first only two, so the column count must come from
    // the widest line, and the result holds one width for each column.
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
    // The boxes are addressed by their place among the form's children, so the count is checked
    // first. Adding or moving a box shifts the indexes: 0 is the border width and 2 the cell
    // padding.
    ASSERT_EQ(numbers.size(), 7);
    numbers[0]->setValue(5000);
    numbers[2]->setValue(-4);
    const TCsvTableOptions options = form.result().options;
    EXPECT_EQ(options.borderWidth, 1000);
    EXPECT_EQ(options.cellPadding, 0);
    EXPECT_EQ(numbers[0]->value(), 1000) << "the box shows the clamped value";
    // This box was not touched and shows its default, so clamping the others did not spill over.
    EXPECT_EQ(options.cellBorderWidth, 1);
}

namespace {

// A left click as the mouse gives it: pressed and released over the button's middle.
void clickButton(QPushButton *button)
{
    ASSERT_NE(button, nullptr);
    const QPointF at = QRectF(button->rect()).center();
    // The button reacts when the release follows a press, so both are sent. On release no button
    // is held any more, which is why the held buttons differ between the two events.
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // The event is delivered before the call returns, so the caller can check the outcome of
        // the click at once, and the event may live on the stack.
        QApplication::sendEvent(button, &event);
    }
}

} // namespace

TEST(CsvImportForm, OkWarnsWhileTheFormStaysOpenWithoutColumnsOrWithTooManyCells)
{
    QTemporaryDir folder;
    QByteArray tooMany;
    tooMany.reserve(Rvf::MaxTableCells * 2 + 8);
    // The loop includes the limit itself, so the single column gives exactly one cell more than a
    // table may have.
    for (int line = 0; line <= Rvf::MaxTableCells; ++line)
        tooMany += "x\n";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *warningStart; // nullptr: OK closes the form
    };
    const Case cases[] = {
        { "blank.csv", "\n\n", "Please define which columns" },
        { "huge.csv", tooMany, "This file makes a table of" },
        { "fine.csv", "a,b\n", nullptr },
    };
    for (const Case &test : cases) {
        TCSVImportForm form;
        QStringList warnings;
        // The warning is collected instead of shown, so the test needs nobody to dismiss a
        // message.
        form.showWarning = [&](const QString &text) { warnings << text; };
        form.LoadCsvFile(fixture(folder, test.name, test.bytes));
        form.show();
        clickButton(form.findChild<QPushButton *>(QStringLiteral("bSaveQ")));
        EXPECT_EQ(form.isVisible(), test.warningStart != nullptr) << test.name;
        // The form has a result of its own, so the dialog's code needs the qualified name. It
        // stays 0 as long as the dialog has not been accepted.
        EXPECT_EQ(form.QDialog::result(), test.warningStart ? 0 : int(QDialog::Accepted)) << test.name;
        if (test.warningStart) {
            ASSERT_EQ(warnings.size(), 1) << test.name;
            EXPECT_TRUE(warnings[0].startsWith(QString::fromLatin1(test.warningStart))) << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty());
        }
    }
}

TEST(CsvImportForm, KeepsItsPlaceAndSizeUnderItsOwnKey)
{
    QTemporaryDir folder;
    Registry registry(std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json"))));
    {
        TCSVImportForm form(nullptr, &registry);
        form.setGeometry(40, 60, 700, 540);
        // Closing by rejection must store the geometry too; the place is remembered whether or not
        // the import goes ahead.
        form.reject();
    }
    ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\Quillbox Pro 4\\CSVImportForm"), false));
    // The fallback values differ from the expected ones here and in the next two checks, so an
    // entry that was never written fails the test instead of passing by default.
    EXPECT_EQ(registry.readInteger(QStringLiteral("MainWindow.Width"), 0), 700);
    EXPECT_EQ(registry.readInteger(QStringLiteral("MainWindow.Top"), 0), 60);
    EXPECT_FALSE(registry.readBool(QStringLiteral("MainWindow.Maximized"), true));
    registry.closeKey();
    // The second form is not shown, so the stored size must already be applied while it is
    // constructed.
    const TCSVImportForm again(nullptr, &registry);
    EXPECT_EQ(again.geometry().size(), QSize(700, 540));
    EXPECT_NE(again.findChild<QPushButton *>(QStringLiteral("btnHelp")), nullptr);
}
