// CSV files imported as tables: the table's cells after small fixtures, its look, one undo step, the progress
// captions, and the files that give no table.
#include "editor/table/csvtable.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richviewedit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

class CsvTableTest : public ::testing::Test
{
protected:
    QString fixture(const char *name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    CsvTable::TImportOutcome import(const QString &fileName)
    {
        return CsvTable::Import(editor, fileName, options, [this](const QString &caption) { captions << caption; });
    }
    std::string dump() const { return RichItemDump::dump(editor.richDocument()).toStdString(); }
    QString cell(int row, int column) const
    {
        const RichItemList &items = editor.richDocument().topLevel();
        return items.cell(items.count() - 1, row, column).text(0);
    }

    QTemporaryDir folder;
    TCsvImportResult options;
    QStringList captions;
    RichViewEdit editor;
};

} // namespace

TEST_F(CsvTableTest, QuotedCommasDoubledQuotesAndRaggedLinesFillTheCells)
{
    ASSERT_EQ(import(fixture("small.csv", "name,\"city, land\"\n\"say \"\"hi\"\"\",b,extra\nlone\n")),
        CsvTable::TImportOutcome::Inserted);
    EXPECT_EQ(dump(),
        "- 0 text 0 P \"\" tag=\"\" cp=-\n"
        "- 1 table -20 P \"\" tag=\"\" cp=-\n"
        "0,0 0 text 0 P \"name\" tag=\"\" cp=-\n"
        "0,1 0 text 0 P \"city, land\" tag=\"\" cp=-\n"
        "0,2 0 text 0 P \"\" tag=\"\" cp=-\n"
        "1,0 0 text 0 P \"say \"hi\"\" tag=\"\" cp=-\n"
        "1,1 0 text 0 P \"b\" tag=\"\" cp=-\n"
        "1,2 0 text 0 P \"extra\" tag=\"\" cp=-\n"
        "2,0 0 text 0 P \"lone\" tag=\"\" cp=-\n"
        "2,1 0 text 0 P \"\" tag=\"\" cp=-\n"
        "2,2 0 text 0 P \"\" tag=\"\" cp=-\n");
}

TEST_F(CsvTableTest, SixtyFieldsGiveFiftyColumnsAndLongFieldsStayWhole)
{
    QByteArray line;
    for (int field = 0; field < 60; ++field)
        line += (field ? "," : "") + QByteArray::number(field);
    const QByteArray longField(300, 'x');
    ASSERT_EQ(import(fixture("wide.csv", line + "\n" + longField + ",caf\xE9\n")), CsvTable::TImportOutcome::Inserted);
    QTextTable *table = editor.richDocument().topLevel().table(1);
    EXPECT_EQ(table->columns(), 50);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(cell(0, 49), QStringLiteral("49"));
    EXPECT_EQ(cell(1, 0).size(), 300);
    EXPECT_EQ(cell(1, 1), QStringLiteral("caf\u00E9")) << "a CP-1252 byte";
}

TEST_F(CsvTableTest, TheTableTakesTheOptionsLookInOneUndoStep)
{
    options.options.borderWidth = 3;
    options.options.cellPadding = 6;
    options.options.tableColor = 0x00FFEE;
    options.columnWidths = { 80, 120 };
    editor.insertText(QStringLiteral("Before"));
    const std::string before = dump();
    ASSERT_EQ(import(fixture("look.csv", "a,b\n")), CsvTable::TImportOutcome::Inserted);
    QTextTable *table = editor.richDocument().topLevel().table(1);
    const RichTableProps props = RichTableEditing::tableProps(table);
    EXPECT_EQ(props.bestWidth, -100);
    EXPECT_EQ(props.borderWidth, 3);
    EXPECT_EQ(props.cellPadding, 6);
    const RichCellProps second = RichTableEditing::cellProps(table->cellAt(0, 1));
    EXPECT_EQ(second.color, TColor(0x00FFEE));
    EXPECT_EQ(second.bestWidth, 120);
    editor.undo();
    EXPECT_EQ(dump(), before);
}

TEST_F(CsvTableTest, LongImportsShowTheirProgressThenTheCaptionComesBack)
{
    QByteArray lines;
    for (int line = 0; line < 520; ++line)
        lines += "a,b\n";
    ASSERT_EQ(import(fixture("long.csv", lines)), CsvTable::TImportOutcome::Inserted);
    EXPECT_EQ(
        captions, (QStringList { QStringLiteral("Importing...250"), QStringLiteral("Importing...500"), QString() }));
}

TEST_F(CsvTableTest, FilesWithoutFieldsOrMissingInsertNothing)
{
    EXPECT_EQ(import(fixture("empty.csv", "")), CsvTable::TImportOutcome::NoColumns);
    EXPECT_EQ(import(fixture("blank.csv", "\n\n")), CsvTable::TImportOutcome::NoColumns);
    EXPECT_EQ(import(folder.filePath(QStringLiteral("missing.csv"))), CsvTable::TImportOutcome::NoFile);
    EXPECT_EQ(editor.richDocument().itemCount(), 1);
    EXPECT_EQ(editor.richDocument().itemKind(0), RichItemKind::Text);
}
