// CSV files imported as tables: the table's cells after small fixtures, its look, one undo step, the progress
// captions, and the files that give no table.
#include "editor/table/csvtable.h"

#include "core/utils/workprogress.h"
#include "dialogs/csvimport.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemdump.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtext/rvfwriter.h"
#include "platform/tableformatlisting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Googletest builds a new fixture object for each test, so the folder, options, progress record
// and editor below start fresh every time and nothing carries over between tests. Within one test
// they are shared: a second import goes into the same note, and its steps are added to the same
// progress record.
class CsvTableTest : public ::testing::Test
{
protected:
    // Gives the path of a file in the temporary folder holding exactly these bytes. WriteOnly
    // truncates, so loops may reuse one name. The local QFile closes as the function returns,
    // which flushes the bytes before an import opens the file. It uses EXPECT because googletest's
    // ASSERT macros need a void function.
    QString fixture(const char *name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Records each step's text; stops the work at the step numbered stopAt.
    class RecordedProgress : public TWorkProgress
    {
    public:
        // The text is added before the comparison, so steps count from 1: with stopAt 2 the first
        // call returns true and the second false. The default of -1 never equals a size, so the
        // work then runs to its end. The count is the list's length, so clear texts before another
        // import that is to stop at a given step.
        bool step(const QString &text, qint64, qint64) override
        {
            texts << text;
            return texts.size() != stopAt;
        }
        QStringList texts;
        qsizetype stopAt = -1;
    };

    // Imports into the fixture's own editor with its options and progress, and keeps only the
    // outcome. Tests that need the row and column counts, or another note, call CsvTable::Import
    // themselves.
    CsvTable::TImportOutcome import(const QString &fileName)
    {
        return CsvTable::Import(editor, fileName, options, &progress).outcome;
    }
    std::string dump() const { return RichItemDump::dump(editor.richDocument()).toStdString(); }
    // The note's last table as it is saved (a long table is held in parts).
    std::shared_ptr<RichContentTable> lastTable() const
    {
        // The content is a local object, but the returned shared pointer keeps the table alive
        // after it is gone. The search runs from the end, so with several tables in the note the
        // newest one appended is found.
        const RichContent content = editor.richDocument().content();
        for (auto item = content.items.rbegin(); item != content.items.rend(); ++item)
            if (item->table)
                return item->table;
        return nullptr;
    }
    // Gives the text of the cell's first item only, so a field of several paragraphs needs another
    // check. An empty string can mean an empty cell, a cell without items or no cell at that
    // position.
    QString cell(int row, int column) const
    {
        for (const RichContentCell &cell : lastTable()->cells)
            if (cell.row == row && cell.column == column)
                return cell.items.empty() ? QString() : cell.items.front().text;
        return QString();
    }

    QTemporaryDir folder;
    TCsvImportResult options;
    RecordedProgress progress;
    RichViewEdit editor;
};

} // namespace

TEST_F(CsvTableTest, QuotedCommasDoubledQuotesAndRaggedLinesFillTheCells)
{
    // The lines have two, three and one fields. The longest sets three columns, and the shorter
    // lines are filled up with empty cells. The line end after "lone" adds no fourth row.
    ASSERT_EQ(import(fixture("small.csv", "name,\"city, land\"\n\"say \"\"hi\"\"\",b,extra\nlone\n")),
        CsvTable::TImportOutcome::Inserted);
    // Item 0 is the empty text a new note starts with and item 1 is the table, which is why other
    // tests here ask for table(1). The lines beginning with "row,column" are the items inside that
    // cell.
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
    // Builds "0,1,...,59", where each field's text is its own column number. The last column kept
    // is therefore recognised by its text: with 50 columns it is number 49.
    QByteArray line;
    for (int field = 0; field < 60; ++field)
        line += (field ? "," : "") + QByteArray::number(field);
    const QByteArray longField(300, 'x');
    // The byte E9 followed by a line end is not valid UTF-8, so the file can't be read as that,
    // and the expected letter shows the CP-1252 reading. This second line has only two fields
    // against the first line's sixty.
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
    // Text put in beforehand gives the single undo something to return to: an undo that went too
    // far would take "Before" away as well, and the dump would differ.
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

TEST_F(CsvTableTest, TheTableAndCellFormatsListAsExpected)
{
    // The sizes 2 to 6 are all different, so two settings swapped on their way to the formats
    // would show in the listing. The colours hold red in the low byte: 0x112233 is listed as
    // #ff332211.
    options.options.borderWidth = 3;
    options.options.cellBorderWidth = 2;
    options.options.cellPadding = 6;
    options.options.cellHSpacing = 4;
    options.options.borderVSpacing = 5;
    options.options.borderColor = 0x112233;
    options.options.cellBorderColor = 0x445566;
    options.options.tableColor = 0x00FFEE;
    // Two widths for three columns. The third column gets no width of its own: the listing shows
    // it as 0:0 in the table's constraints and as width 0 in F5, beside 80 in F1 and 120 in F4.
    options.columnWidths = { 80, 120 };
    editor.insertText(QStringLiteral("Before"));
    // The empty line stands between lines with fields and so becomes a row of three empty cells,
    // giving four rows in all.
    ASSERT_EQ(import(fixture("look.csv", "a,b,c\n\"x, y\",\"say \"\"hi\"\"\"\n\nlone\n")),
        CsvTable::TImportOutcome::Inserted);
    // Each cell's format holds the cell's look, its stored values and text style 0 for typing into it.
    EXPECT_EQ(TableFormatListing(editor.richDocument().topLevel().table(1)).text(), R"(table 4x3 F0
0,0 span 1x1 F1 | block F2 chars F1 "a" F3
0,1 span 1x1 F4 | block F2 chars F4 "b" F3
0,2 span 1x1 F5 | block F2 chars F5 "c" F3
1,0 span 1x1 F1 | block F2 chars F1 "x, y" F3
1,1 span 1x1 F4 | block F2 chars F4 "say "hi"" F3
1,2 span 1x1 F5 | block F2 chars F5
2,0 span 1x1 F1 | block F2 chars F1
2,1 span 1x1 F4 | block F2 chars F4
2,2 span 1x1 F5 | block F2 chars F5
3,0 span 1x1 F1 | block F2 chars F1 "lone" F3
3,1 span 1x1 F4 | block F2 chars F4
3,2 span 1x1 F5 | block F2 chars F5
F0 = type 5: 820=#ffeeff00/1 2f00=2 4000=3 4001=5 4003=2:100 4005=5 4006=5 4007=5 4008=5 4009=#ff332211/1 4010=3 4100=3 4101=[1:80,1:120,0:0] 4102=4 4103=6 100003=0 100006={width -100 border 3/2 padding 6 spacing 0/4/5/0 colours 65518/1122867/4478310 rows 0 0 0 0}
F1 = type 2: 0=1 820=#ffeeff00/1 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=6 4813=6 4814=6 4815=6 4816=2 4817=2 4818=2 4819=2 481e=#ff665544/1 481f=#ff665544/1 4820=#ff665544/1 4821=#ff665544/1 100001=0 100007={colour 65518 border 536870911 width 80 height 0 align 0 picture 0}
F2 = type 1: 1010=17 1030=0 1031=0 1032=0 1033=0 1034=0 100003=0
F3 = type 2: 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2023=0 2030=false 100001=0
F4 = type 2: 0=1 820=#ffeeff00/1 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=6 4813=6 4814=6 4815=6 4816=2 4817=2 4818=2 4819=2 481e=#ff665544/1 481f=#ff665544/1 4820=#ff665544/1 4821=#ff665544/1 100001=0 100007={colour 65518 border 536870911 width 120 height 0 align 0 picture 0}
F5 = type 2: 0=1 820=#ffeeff00/1 821=#ff000000/1 1fe7=[Arial] 2001=10 2003=400 2004=false 2006=false 2007=false 2021=4 2023=0 2030=false 2f00=3 4812=6 4813=6 4814=6 4815=6 4816=2 4817=2 4818=2 4819=2 481e=#ff665544/1 481f=#ff665544/1 4820=#ff665544/1 4821=#ff665544/1 100001=0 100007={colour 65518 border 536870911 width 0 height 0 align 0 picture 0})");
}

// The file is read with a step every 250 lines, then the table goes in RowsPerStep rows a step; Cancel at a step
// of either leaves the note as it was, with nothing to undo or redo.
TEST_F(CsvTableTest, LongImportsShowTheirProgressAndCancelLeavesTheNote)
{
    QByteArray lines;
    // Twenty rows beyond two full steps leave a remainder, so the last caption differs from those
    // of the full steps.
    for (int line = 0; line < 2 * CsvTable::RowsPerStep + 20; ++line)
        lines += "a" + QByteArray::number(line) + ",b\n";
    const QString file = fixture("long.csv", lines);
    // This run isn't stopped. It fixes the list of steps from which the stopping points below are
    // counted, and it leaves a table in the note, so the cancelled imports go into a note that
    // already has content.
    ASSERT_EQ(import(file), CsvTable::TImportOutcome::Inserted);
    QStringList expected;
    // The reading captions. The bound leaves out the last 20 lines, so this holds only while no
    // multiple of 250 falls among them; keep that in mind when changing RowsPerStep.
    for (int line = 250; line <= 2 * CsvTable::RowsPerStep; line += 250)
        expected << QStringLiteral("Importing...%1").arg(line);
    for (int row = CsvTable::RowsPerStep; row <= 2 * CsvTable::RowsPerStep; row += CsvTable::RowsPerStep)
        expected << QStringLiteral("Importing...%1").arg(row);
    // Once more when the table is in, before it is laid out.
    expected << QStringLiteral("Importing...%1").arg(2 * CsvTable::RowsPerStep + 20);
    EXPECT_EQ(progress.texts, expected);
    EXPECT_EQ(lastTable()->rows, 2 * CsvTable::RowsPerStep + 20) << "the steps make one table";
    EXPECT_EQ(cell(2 * CsvTable::RowsPerStep + 19, 0), QStringLiteral("a%1").arg(2 * CsvTable::RowsPerStep + 19));

    // A longer table is not undone but the note's content put back: the caret and the note's modified state too.
    QByteArray longer;
    // The loop includes its bound, so the file has one row more than RowsUndoneQuickly.
    for (int line = 0; line <= CsvTable::RowsUndoneQuickly; ++line)
        longer += "c" + QByteArray::number(line) + ",d\n";
    const QString longFile = fixture("longer.csv", longer);
    // The division gives the steps taken while reading, and one more is the first step of putting
    // rows in. Stopping at longSteps + 3 is therefore the fourth step after reading, when some
    // rows are already in the note.
    const qsizetype longSteps = (CsvTable::RowsUndoneQuickly + 1) / 250 + 1;
    const struct
    {
        const char *when;
        // A reference, not a copy, because the check on undo steps below compares addresses to
        // tell the short file from the long one. With a copy the addresses would never match and
        // that check would silently be skipped.
        const QString &file;
        // Counted from 1. The last three expected captions belong to putting the rows in, so size
        // - 2 is the first step of that, size - 1 the second and size the last one, with the whole
        // table in.
        qsizetype stopAt;
    } cases[] = { { "reading", file, 2 }, { "first rows in", file, expected.size() - 2 },
        { "more rows in", file, expected.size() - 1 }, { "every row in", file, expected.size() },
        { "a longer table's rows in", longFile, longSteps + 3 } };
    for (const auto &c : cases)
        for (const bool modified : { false, true }) {
            SCOPED_TRACE(std::string(c.when) + (modified ? ", modified note" : ", saved note"));
            // Both states are tried, since a cancel that always cleared or always set the flag
            // would pass with one of them.
            editor.document()->setModified(modified);
            QTextCursor caret = editor.textCursor();
            // Position 1 is not the start of the note, so a caret reset to 0 when the content is
            // put back would be noticed.
            caret.setPosition(1);
            editor.setTextCursor(caret);
            const QByteArray before = editor.saveRvf();
            const int undoSteps = editor.document()->availableUndoSteps();
            // The steps of the previous import must go first, as stopAt is compared with the
            // length of this list.
            progress.texts.clear();
            progress.stopAt = c.stopAt;
            EXPECT_EQ(import(c.file), CsvTable::TImportOutcome::Cancelled);
            EXPECT_EQ(editor.saveRvf(), before);
            // Only for the short file, whose rows are undone. For the longer one the content is
            // put back instead, and the number of undo steps is not compared.
            if (&c.file == &file)
                EXPECT_EQ(editor.document()->availableUndoSteps(), undoSteps) << "no step to undo";
            EXPECT_FALSE(editor.document()->isRedoAvailable()) << "nothing to redo";
            EXPECT_EQ(editor.document()->isModified(), modified);
            EXPECT_EQ(editor.textCursor().position(), 1) << "the caret where it was";
        }
}

TEST_F(CsvTableTest, FilesWithoutFieldsOrMissingInsertNothing)
{
    // A file that opens but yields no field gives NoColumns, whether it has no bytes or only line
    // ends. NoFile is kept for one that can't be found.
    EXPECT_EQ(import(fixture("empty.csv", "")), CsvTable::TImportOutcome::NoColumns);
    EXPECT_EQ(import(fixture("blank.csv", "\n\n")), CsvTable::TImportOutcome::NoColumns);
    EXPECT_EQ(import(folder.filePath(QStringLiteral("missing.csv"))), CsvTable::TImportOutcome::NoFile);
    // After all three attempts the note still has just the one text item it started with.
    EXPECT_EQ(editor.richDocument().itemCount(), 1);
    EXPECT_EQ(editor.richDocument().itemKind(0), RichItemKind::Text);
}

namespace {

// Two fields a line, each naming its row and column.
std::vector<QStringList> twoColumnLines(int rows)
{
    // Row 3 gives "r3" and "v21". The second field is a multiple of the row number, so cells
    // swapped between columns or rows don't compare equal. No field holds a comma, quote or line
    // break, so joining them with commas makes valid CSV.
    std::vector<QStringList> lines;
    lines.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row)
        lines.push_back({ QStringLiteral("r%1").arg(row), QStringLiteral("v%1").arg(row * 7) });
    return lines;
}

// The table alone in a content, with the default look, made without an editor or a file.
RichContent contentWithTableOf(const std::vector<QStringList> &lines)
{
    RichContentItem item;
    item.kind = RichItemKind::Table;
    item.paraStart = true;
    item.table = std::make_shared<RichContentTable>(CsvTable::TableOf(lines, TCsvImportResult()));
    RichContent content;
    content.items.push_back(std::move(item));
    return content;
}

// An ASSERT here ends only this helper, not the test that called it. The sizes are compared first
// because a cell's row and column then index into the lines.
void expectCellsOf(const RichContentTable &table, const std::vector<QStringList> &lines, const char *what)
{
    ASSERT_EQ(table.rows, int(lines.size())) << what;
    ASSERT_EQ(table.columns, 2) << what;
    ASSERT_EQ(table.cells.size(), lines.size() * 2) << what;
    for (const RichContentCell &cell : table.cells) {
        ASSERT_EQ(cell.items.size(), 1u) << what;
        ASSERT_EQ(cell.items[0].text, lines[size_t(cell.row)][cell.column]) << what << " " << cell.row;
    }
}

} // namespace

// A file imported into a note in parts, the note saved and reopened, gives the file's cells back; the most cells
// a table holds are written and read back.
TEST_F(CsvTableTest, TablesUpToTheMostCellsAreImportedSavedAndReadBackEqual)
{
    for (const int cells : { 1000, 70000, Rvf::MaxTableCells }) {
        SCOPED_TRACE(cells);
        const std::vector<QStringList> lines = twoColumnLines(cells / 2);
        // The largest size goes only through the writer and the reader. The two smaller ones, 500
        // and 35000 rows, take the whole way through a CSV file, an editor and a reopened note.
        if (cells > 70000) {
            const RvfReadResult read = RvfReader::read(RvfWriter::write(contentWithTableOf(lines)));
            ASSERT_TRUE(read.content) << read.error.toStdString();
            expectCellsOf(*read.content->items.back().table, lines, "read back");
            continue;
        }
        QByteArray csv;
        // Lines end in CR LF here, unlike the other fixtures, so a CR left in the last field would
        // show in the comparison.
        for (const QStringList &fields : lines)
            csv += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        // A note for each size, so that the table just imported is the only one in it and the last
        // item after reopening.
        RichViewEdit note;
        ASSERT_EQ(
            CsvTable::Import(note, fixture("cells.csv", csv), options).outcome, CsvTable::TImportOutcome::Inserted);
        RichDocument reopened;
        ASSERT_EQ(reopened.loadRvf(note.saveRvf()), RichLoadResult::Loaded);
        expectCellsOf(*reopened.content().items.back().table, lines, "the note saved and reopened");
    }
}

TEST_F(CsvTableTest, AFileOfMoreCellsThanATableHoldsIsRefusedAndTheNoteStays)
{
    QByteArray lines;
    lines.reserve(8 * (Rvf::MaxTableCells / 2 + 1));
    // The loop includes its bound, giving one row more than fits: with two columns that is the
    // smallest excess possible, MaxTableCells + 2 cells.
    for (int row = 0; row <= Rvf::MaxTableCells / 2; ++row)
        lines += "a,b\n";
    const QByteArray before = editor.saveRvf();
    const CsvTable::TImportResult result = CsvTable::Import(editor, fixture("huge.csv", lines), options, &progress);
    EXPECT_EQ(result.outcome, CsvTable::TImportOutcome::TooManyCells);
    // A refused import still reports the size it found, which the message below needs.
    EXPECT_EQ(result.rows * result.columns, Rvf::MaxTableCells + 2);
    EXPECT_EQ(editor.saveRvf(), before);
    // The limit may be written with or without group separators, so either form is accepted.
    EXPECT_TRUE(CsvImport::TooManyCellsText(result.rows, result.columns).contains(QStringLiteral("1,000,000"))
        || CsvImport::TooManyCellsText(result.rows, result.columns).contains(QStringLiteral("1000000")));
}

TEST_F(CsvTableTest, AQuotedLineBreakMakesTwoParagraphsOfOneCell)
{
    ASSERT_EQ(import(fixture("breaks.csv", "name,note\nAnn,\"first line\nsecond line\"\n")),
        CsvTable::TImportOutcome::Inserted);
    const RichItemList &items = editor.richDocument().topLevel();
    // The table is the last item, and the same index is used again below to reach its cell in row
    // 1, column 1.
    const QTextTable *table = items.item(items.count() - 1).table;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 2) << "the line break stays inside its field";
    const RichItemList &cell = items.cell(items.count() - 1, 1, 1);
    ASSERT_EQ(cell.count(), 2);
    EXPECT_EQ(cell.text(0), QStringLiteral("first line"));
    EXPECT_EQ(cell.text(1), QStringLiteral("second line"));
    // Two items could also be two pieces of one paragraph; this tells that the second one starts
    // its own.
    EXPECT_TRUE(cell.isParaStart(1));
}

namespace {

// The first table of a note and the parts that follow it.
std::vector<QTextTable *> tableParts(const RichViewEdit &note)
{
    // The cast gives null for a frame that isn't a table, so such frames are passed over. A note
    // without tables gives an empty list.
    for (QTextFrame *frame : note.document()->rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return RichTableParts::partsOf(table);
    return {};
}

} // namespace

// Rows that go in a step at a time, into the last part or into new parts, get the same cells, formats and text as
// the same table put into a note at once: whether the columns look alike or each has a width of its own.
TEST_F(CsvTableTest, RowsGoneInStepByStepListAsTheTablePutInAtOnce)
{
    // The first two sizes take two full steps and a remainder of 30 rows. An empty list of widths
    // leaves the columns alike, while three widths give each of the three columns its own cell
    // format.
    const struct
    {
        const char *what;
        int rows;
        std::vector<int> widths;
    } cases[] = {
        { "one part, columns alike", 2 * CsvTable::RowsPerStep + 30, {} },
        { "one part, widths of their own", 2 * CsvTable::RowsPerStep + 30, { 80, 120, 60 } },
        { "several parts, columns alike", 1700, {} },
        { "several parts, widths of their own", 1700, { 80, 120, 60 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Ragged lines, an empty one and a field of two paragraphs among plain ones.
        QByteArray csv;
        // The kinds of line fall at different intervals, so they land at varying places within the
        // steps: row 5 is empty, row 7 has one field, row 9 a quoted line break. That break stays
        // inside its field, so each pass still makes one row. Row 0 is plain and has the three
        // fields.
        for (int row = 0; row < c.rows; ++row) {
            if (row % 97 == 5)
                csv += "\n";
            else if (row % 89 == 7)
                csv += "short " + QByteArray::number(row) + "\n";
            else if (row % 101 == 9)
                csv += "a,\"two\nlines\"," + QByteArray::number(row) + "\n";
            else
                csv += "name " + QByteArray::number(row) + ",town," + QByteArray::number(row * 13) + "\n";
        }
        const QString file = fixture("steps.csv", csv);
        // A look of its own for each case, so the widths of one do not reach the next.
        TCsvImportResult look;
        look.options.tableColor = 0x00FFEE;
        look.columnWidths = c.widths;
        RichViewEdit imported;
        ASSERT_EQ(CsvTable::Import(imported, file, look).outcome, CsvTable::TImportOutcome::Inserted);
        RichViewEdit atOnce;
        RichContentItem item;
        item.kind = RichItemKind::Table;
        item.paraStart = true;
        // The same reader and the same look serve both notes, so a difference in the listings
        // points to how the rows went in.
        item.table = std::make_shared<RichContentTable>(CsvTable::TableOf(*CsvImport::ReadLines(file, {}), look));
        RichContent content;
        content.items.push_back(std::move(item));
        atOnce.richDocument().setContent(content);
        const std::vector<QTextTable *> parts = tableParts(imported);
        const std::vector<QTextTable *> expected = tableParts(atOnce);
        ASSERT_EQ(parts.size(), expected.size());
        for (size_t part = 0; part < parts.size(); ++part) {
            // Compared line by line, so that a failure shows the one line that differs and the
            // table's own format can be left out. The test for "F0 = " matches only the line
            // defining that format, not the heading that names it.
            const QStringList lines = QString::fromStdString(TableFormatListing(parts[part]).text()).split(QLatin1Char('\n'));
            const QStringList expectedLines = QString::fromStdString(TableFormatListing(expected[part]).text()).split(QLatin1Char('\n'));
            ASSERT_EQ(lines.size(), expectedLines.size()) << "part " << part;
            // The table's own format (F0) tells the rows it was made with, which the cells do not depend on.
            for (qsizetype line = 0; line < lines.size(); ++line)
                if (!lines[line].startsWith(QStringLiteral("F0 = ")))
                    ASSERT_EQ(lines[line].toStdString(), expectedLines[line].toStdString()) << "part " << part;
        }
    }
}
