// The outline tree: texts, child counts, fonts, icons and row colours of its rows; searching and collapsing.
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "platform/clock/fakeclock.h"
#include "platform/graphics/color.h"
#include "ui/incrementalmatch.h"
#include "ui/outlineicons.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Pixels kept clear of the middle of a row when looking for the lines above and below it: those of the
// expand button, and two for the line across to the item.
constexpr int ButtonClearance = 6;
constexpr int AcrossLineClearance = 2;

// A negative `icon` means "take the default of the kind"; 0 is kept as a real icon index, so only
// values below zero fall back.
TOutlineItem item(const char *name, int32_t kind, int32_t icon = -1)
{
    TOutlineItem item;
    item.Name = QString::fromLatin1(name);
    item.Kind = kind;
    item.ImageIndex = icon < 0 ? DefaultIconOfKind(kind) : icon;
    return item;
}

// Gives each test a fresh model over one small tree, without a view, so the tests ask the model
// directly. `icons` has to stay declared above `model`, which is constructed from it.
class OutlineTreeTest : public ::testing::Test
{
protected:
    TOutlineIcons icons;
    TOutlineModel model { icons };
    TOutlineDocument document;
    // These point at nodes that `document` owns; the tests change the records through them and
    // must not delete them.
    TOutlineNode *notebook = nullptr;
    TOutlineNode *third = nullptr;
    TOutlineNode *grandchild = nullptr;
    TOutlineNode *emptyNotebook = nullptr;
    TOutlineNode *noteWithChild = nullptr;

    // Builds Projects (Plan, Budget, Calendar holding Monday), then Empty, then Letter holding
    // Reply. The nodes are appended to the document without telling the model, so `resetDocument`
    // comes after the last of them.
    void SetUp() override
    {
        notebook = document.root().appendChild(item("Projects", ItemKind::Notebook, 3));
        notebook->appendChild(item("Plan", ItemKind::Note));
        notebook->appendChild(item("Budget", ItemKind::Note));
        third = notebook->appendChild(item("Calendar", ItemKind::Notebook));
        grandchild = third->appendChild(item("Monday", ItemKind::Note));
        emptyNotebook = document.root().appendChild(item("Empty", ItemKind::Notebook));
        noteWithChild = document.root().appendChild(item("Letter", ItemKind::Note));
        // A note with a child keeps two conditions apart: being a notebook and having children.
        // Tests of counts and icons need both.
        noteWithChild->appendChild(item("Reply", ItemKind::Note));
        model.resetDocument(&document);
        model.setTreeFont(QFont(QStringLiteral("Verdana"), 8), 0x80000008);
    }

    // Looks the index up on each call, so that a node moved by an insertion is still read at its
    // present row.
    QVariant data(const TOutlineNode *node, int role, int column = OutlineColumn::Name) const
    {
        return model.data(model.indexOf(node, column), role);
    }
};

TEST_F(OutlineTreeTest, NamesCarryTheirNumberAmongTheirSiblingsExceptWhileEdited)
{
    EXPECT_EQ(data(third, Qt::DisplayRole).toString(), QStringLiteral("3. Calendar"));
    EXPECT_EQ(data(notebook, Qt::DisplayRole).toString(), QStringLiteral("1. Projects"));
    model.setEditedNode(third);
    EXPECT_EQ(data(third, Qt::DisplayRole).toString(), QStringLiteral("Calendar"));
    // The edit is ended before the numbers are switched off, so the plain name expected next can
    // only come from that setting.
    model.setEditedNode(nullptr);
    model.setShowItemNumbers(false);
    EXPECT_EQ(data(third, Qt::DisplayRole).toString(), QStringLiteral("Calendar"));
}

TEST_F(OutlineTreeTest, OnlyNotebooksWithChildrenShowTheirChildCount)
{
    // Only direct children count: Projects has four nodes below it, but Monday belongs to
    // Calendar, which gives 3.
    EXPECT_EQ(data(notebook, OutlineRole::StaticText).toString(), QStringLiteral("(3)"));
    EXPECT_EQ(data(third, OutlineRole::StaticText).toString(), QStringLiteral("(1)"));
    // No count is an invalid variant, not "(0)" or an empty text.
    EXPECT_FALSE(data(emptyNotebook, OutlineRole::StaticText).isValid());
    EXPECT_FALSE(data(noteWithChild, OutlineRole::StaticText).isValid());
}

TEST_F(OutlineTreeTest, ColumnsShowTheRecordsFields)
{
    // The record is written in place with no notice to the model. That is enough here because the
    // test asks `data` again after each change; a view would not know to repaint.
    TOutlineItem &record = noteWithChild->item;
    // Dates are days since 30 December 1899 with the time as a fraction: 45000 is 15 March 2023
    // and .5 is noon.
    record.Created = 45000.5;
    // 1536 bytes divided by 1024 gives the 1.5 kb expected below.
    record.ContentStream = QByteArray(1536, 'x');
    record.Author = QStringLiteral("Ann");
    record.Keywords = QStringLiteral("post");
    record.Comments = QStringLiteral("answered");
    record.FlagId = 7;
    // The record stores only the marker's id; its name and picture are looked up in this list, so
    // id 7 gives "Later" and picture 5.
    document.FlagMarkers = { { 7, QStringLiteral("Later"), 5 } };
    const std::pair<int, QString> columns[] = {
        { OutlineColumn::CreatedOn, QStringLiteral("3/15/2023 12:00:00 PM") },
        { OutlineColumn::Size, QStringLiteral("1.5 kb") },
        { OutlineColumn::CustomDate, QString() },
        { OutlineColumn::Author, QStringLiteral("Ann") },
        { OutlineColumn::Keywords, QStringLiteral("post") },
        { OutlineColumn::FlagMarker, QStringLiteral("Later") },
        { OutlineColumn::Comments, QStringLiteral("answered") },
    };
    for (const auto &[column, text] : columns)
        EXPECT_EQ(data(noteWithChild, Qt::DisplayRole, column).toString(), text) << column;
    EXPECT_EQ(data(notebook, Qt::DisplayRole, OutlineColumn::Size).toString(), QStringLiteral("0 bytes"));
    // No marker has id 8, as when a record refers to one the document does not list: the text is
    // empty and the picture index is 0.
    record.FlagId = 8;
    EXPECT_EQ(data(noteWithChild, Qt::DisplayRole, OutlineColumn::FlagMarker).toString(), QString());
    EXPECT_EQ(model.FlagImageIndex(8), 0);
    EXPECT_EQ(model.FlagImageIndex(7), 5);
}

TEST_F(OutlineTreeTest, ItemFontsApplyOnlyWithAFontSizeAndASizeFromFiveTo99)
{
    // Size 0 means the record has no font of its own, so its name and bold flag are ignored too. 4
    // and 100 lie just outside the accepted range and fall back to the tree's 8 points, while 99
    // is still taken. An empty name with a valid size keeps the tree's family.
    const struct
    {
        int32_t fontSize;
        const char *fontName;
        uint8_t bold;
        const char *family;
        int pointSize;
        bool isBold;
    } cases[] = {
        { 0, "Courier New", 1, "Verdana", 8, false },
        { 12, "Courier New", 1, "Courier New", 12, true },
        { 100, "", 0, "Verdana", 8, false },
        { 99, "", 0, "Verdana", 99, false },
        { 4, "", 0, "Verdana", 8, false },
    };
    for (const auto &font : cases) {
        SCOPED_TRACE(font.fontSize);
        // One record serves all the cases, so each case sets all three font fields and leaves
        // nothing over from the one before.
        TOutlineItem &record = emptyNotebook->item;
        record.FontSize = font.fontSize;
        record.FontName = QString::fromLatin1(font.fontName);
        record.Bold = font.bold;
        // QFont reports the family and size it was asked for, not the font the system puts in
        // their place, so the checks hold on a machine without these fonts.
        const QFont shown = data(emptyNotebook, Qt::FontRole).value<QFont>();
        EXPECT_EQ(shown.family(), QString::fromLatin1(font.family));
        EXPECT_EQ(shown.pointSize(), font.pointSize);
        EXPECT_EQ(shown.bold(), font.isBold);
    }
}

TEST_F(OutlineTreeTest, ItemColoursOtherThanTheTreesAreShown)
{
    TOutlineItem &record = emptyNotebook->item;
    EXPECT_FALSE(data(emptyNotebook, Qt::ForegroundRole).isValid());
    // Red is the lowest byte in this colour format, the reverse of the order in a Qt RGB value, so
    // 0x000000FF is pure red.
    record.FontColor = 0x000000FF;
    EXPECT_EQ(data(emptyNotebook, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // The same value `SetUp` gives as the tree's font colour. An invalid variant leaves the choice
    // of colour to the view.
    record.FontColor = 0x80000008;
    EXPECT_FALSE(data(emptyNotebook, Qt::ForegroundRole).isValid());
    // The limit lies between 200 and 201: a background value up to 200 in these cases paints
    // nothing. The first element is spelled out as a pair because the type of the list is deduced
    // from it.
    for (const auto &[backColor, painted] : { std::pair { 150u, false }, { 200u, false }, { 201u, true } }) {
        record.BackColor = backColor;
        EXPECT_EQ(data(emptyNotebook, Qt::BackgroundRole).isValid(), painted) << backColor;
    }
}

TEST_F(OutlineTreeTest, ExpandedNotebooksWithChildrenShowTheirOpenedIcon)
{
    // Icon 3 turns into 11 only when the node is expanded, is a notebook and has children; the
    // last two rows each break one of these conditions. Icon 9 stays 9 even on an expanded
    // notebook, so not every icon has an opened form.
    const struct
    {
        TOutlineNode *node;
        int32_t icon;
        bool expanded;
        int shown;
    } cases[] = {
        { notebook, 3, true, 11 },
        { notebook, 3, false, 3 },
        { notebook, 9, true, 9 },
        { emptyNotebook, 3, true, 3 },
        { noteWithChild, 2, true, 2 },
    };
    for (const auto &icon : cases) {
        icon.node->item.ImageIndex = icon.icon;
        model.setExpanded(model.indexOf(icon.node), icon.expanded);
        EXPECT_EQ(model.iconIndexOf(*icon.node), icon.shown) << icon.icon << " " << icon.expanded;
    }
}

TEST_F(OutlineTreeTest, IncrementalSearchComparesOverTheShorterTextIgnoringCase)
{
    // Only as many letters as the shorter text has are compared. "Calendars and more" therefore
    // matches on its first eight letters, "Cam" fails on its third, and an empty search compares
    // nothing and matches.
    const struct
    {
        const char *typed;
        const char *name;
        bool matches;
    } cases[] = {
        { "cal", "Calendar", true },
        { "CALENDAR", "Calendar", true },
        { "Calendars and more", "Calendar", true },
        { "Cam", "Calendar", false },
        { "", "Calendar", true },
    };
    for (const auto &search : cases) {
        EXPECT_EQ(IncrementalMatch::matches(QString::fromLatin1(search.typed), QString::fromLatin1(search.name)),
            search.matches)
            << search.typed;
    }
}

// Adds a shown view to the tree of the base fixture. Being a member of the derived class, the view
// is destroyed before the model and icons it was built on.
class OutlineViewTest : public OutlineTreeTest
{
protected:
    // Nothing hands this clock to the view; the tests let time pass just by ticking it, without
    // waiting.
    FakeClock clock;
    std::unique_ptr<TOutlineTreeView> view;

    void SetUp() override
    {
        // The base part runs first, so that the view is created on a filled model.
        OutlineTreeTest::SetUp();
        view = std::make_unique<TOutlineTreeView>(model, icons);
        view->show();
    }
};

TEST_F(OutlineViewTest, TypedLettersFindNodesInsideCollapsedNotebooksAndAddUpForThreeSeconds)
{
    // Monday lies inside Calendar, so finding it also has to open that notebook.
    view->keyboardSearch(QStringLiteral("m"));
    EXPECT_EQ(view->focusedNode(), grandchild);
    EXPECT_TRUE(view->isExpanded(model.indexOf(third)));
    // One millisecond past the limit drops the "m", so the next letter starts a new search.
    clock.tick(TOutlineTreeView::IncrementalSearchTimeoutMs + 1);
    view->keyboardSearch(QStringLiteral("L"));
    // Exactly at the limit the letters still add up: "Le" stays on Letter, whereas a new search
    // for "e" would have gone to Empty.
    clock.tick(TOutlineTreeView::IncrementalSearchTimeoutMs);
    view->keyboardSearch(QStringLiteral("e"));
    EXPECT_EQ(view->focusedNode(), noteWithChild);
    clock.tick(TOutlineTreeView::IncrementalSearchTimeoutMs + 1);
    view->keyboardSearch(QStringLiteral("p"));
    EXPECT_EQ(view->focusedNode(), notebook); // a new search, wrapping round to the top
}

TEST_F(OutlineViewTest, CollapsingMovesTheFocusOutOfTheCollapsedBranch)
{
    view->focusNode(grandchild);
    view->collapse(model.indexOf(notebook));
    EXPECT_EQ(view->focusedNode(), notebook);
    // The selection has to move along with the focus; a row left selected inside the closed branch
    // would make this 2.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
    // Collapsing in the view is also written back to the record.
    EXPECT_FALSE(notebook->item.Expanded);
}

TEST_F(OutlineViewTest, RowColourAndSelectionFillTheNameCellUnderTheFlagPicture)
{
    TOutlineNode *plan = notebook->children().front().get();
    plan->item.BackColor = 0x00FFFF; // yellow
    view->resize(400, 300);
    // The focus goes to another row than the coloured one, so the row colour is seen without the
    // selection over it.
    view->focusNode(grandchild);
    // One picture serves all the pixel checks. `visualRect` is in viewport coordinates too, so its
    // points can be looked up directly while a logical pixel equals an image pixel.
    const QImage picture = view->viewport()->grab().toImage();
    const struct
    {
        const TOutlineNode *node;
        const char *row;
    } rows[] = { { plan, "coloured" }, { grandchild, "selected" } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.row);
        const QRect cell = view->visualRect(model.indexOf(row.node));
        // Below the 16-pixel flag picture at the cell's left edge, and at the far end of the name cell.
        const QPoint underFlag(cell.left() + 1, cell.bottom());
        const QPoint besideName(cell.right() - 2, cell.bottom());
        // Comparing two pixels of one row needs no knowledge of the style's selection colour. Two
        // unpainted pixels would also be equal, so the yellow is checked by value after the loop.
        EXPECT_EQ(picture.pixelColor(underFlag).name(), picture.pixelColor(besideName).name());
    }
    EXPECT_EQ(picture.pixelColor(view->visualRect(model.indexOf(plan)).bottomLeft() + QPoint(1, 0)).name(),
        QColor(Qt::yellow).name());
}

TEST_F(OutlineViewTest, TreeLinesJoinRowsToTheirSiblingsAndStopAtTheLastChild)
{
    view->resize(400, 300);
    view->expandAll();
    const QImage picture = view->viewport()->grab().toImage();
    const QColor line = colorToQColor(clBtnShadow);
    const int step = view->indentation();
    // Dotted pixels of the line colour in the given column of a row, above and below its middle.
    const auto dotsIn = [&](const TOutlineNode *node, int column, bool below) {
        const QRect row = view->visualRect(model.indexOf(node));
        // `visualRect` starts after the indentation, so the line columns lie to its left, and the
        // line is sought in the middle of each. With a step of 20 and a row starting at 40, column
        // 0 is at x 30 and column 1 at x 10.
        const int x = row.left() - step * (column + 1) + step / 2;
        const int middle = row.center().y();
        // The expand button, or the line across to the item, could have pixels of the same colour,
        // so the rows of pixels next to the middle are left out.
        const int clearance = model.hasChildren(model.indexOf(node)) ? ButtonClearance : AcrossLineClearance;
        int dots = 0;
        for (int y = below ? middle + clearance : row.top(); y <= (below ? row.bottom() : middle - clearance); ++y)
            dots += picture.pixelColor(x, y) == line ? 1 : 0;
        return dots;
    };
    const TOutlineNode *plan = notebook->children().front().get();
    // Plan's parent column is drawn because Projects has later siblings. Monday is an only child,
    // so it is also the last one and its line ends at its middle.
    const struct
    {
        const char *where;
        const TOutlineNode *node;
        int column; // 0: the row's own column, 1: its parent's
        bool below;
        bool drawn;
    } cases[] = {
        { "a first child, up to its parent", plan, 0, false, true },
        { "a first child, on to its sibling", plan, 0, true, true },
        { "the parent's line past a first child", plan, 1, true, true },
        { "a last child, up to its sibling", grandchild, 0, false, true },
        { "below a last child", grandchild, 0, true, false },
        { "below the last top-level row", noteWithChild, 0, true, false },
        { "above the first top-level row", notebook, 0, false, false },
    };
    // The line is dotted, so a drawn one is any count above zero rather than a fixed number.
    for (const auto &entry : cases)
        EXPECT_EQ(dotsIn(entry.node, entry.column, entry.below) > 0, entry.drawn) << entry.where;
}

// Each row takes the height of its font: a taller row, from a record's font, a node put in or a document read with
// it, grows alone, and a new tree font reaches every row, whether the rows share one height or not.
TEST_F(OutlineViewTest, RowsTakeTheHeightOfTheirFontAndFollowANewTreeFont)
{
    view->resize(400, 600);
    view->expandAll();
    const auto heightOf = [&](const TOutlineNode *node) { return view->visualRect(model.indexOf(node)).height(); };
    // Taken before the insertion further down, which shifts the child indexes; the pointer goes on
    // naming the same node.
    TOutlineNode *budget = notebook->children()[1].get();
    const int startHeight = heightOf(budget);
    // All rows share one height at this point; the second font change at the end meets rows of
    // different heights.
    model.setTreeFont(QFont(QStringLiteral("Verdana"), 20), 0x80000008);
    const int plainHeight = heightOf(budget);
    EXPECT_GT(plainHeight, startHeight);
    EXPECT_EQ(heightOf(grandchild), plainHeight);
    // Sets the font first and then resets the model to its own document, which stands in for
    // reading a file with such a record. The branches are expanded again so that the rows measured
    // have a height.
    const auto readWithALargeItem = [&] {
        TOutlineNode *last = notebook->children().back().get();
        last->item.FontSize = 30;
        model.resetDocument(model.document());
        view->expandAll();
        return last;
    };
    const auto grownRecord = [&] {
        TOutlineNode *plan = notebook->children().front().get();
        plan->item.FontSize = 30;
        // The record was changed behind the model's back; this call is what lets the view learn of
        // the new height.
        model.nodeChanged(plan);
        return plan;
    };
    const auto largeNodePutIn = [&] {
        auto node = std::make_unique<TOutlineNode>();
        node->item = item("Large", ItemKind::Note);
        node->item.FontSize = 30;
        // The new node becomes the first child and belongs to the tree from here on. `grownRecord`
        // picks the first child as Plan, so it has to run before this one.
        return model.insertNode(notebook, 0, std::move(node));
    };
    using TallerRow = std::function<TOutlineNode *()>;
    // Each lambda has a type of its own, so all are wrapped in one function type to form a list.
    // The large fonts are not undone between the rounds, so later rounds start with rows already
    // unequal.
    for (const TallerRow &taller :
        { TallerRow(readWithALargeItem), TallerRow(grownRecord), TallerRow(largeNodePutIn) }) {
        const TOutlineNode *tall = taller();
        EXPECT_GT(heightOf(tall), plainHeight);
        // The height laid out by the view has to agree with the one the model gives, not merely be
        // larger.
        EXPECT_EQ(heightOf(tall), data(tall, OutlineRole::RowHeight).toInt());
        EXPECT_EQ(heightOf(budget), plainHeight);
        EXPECT_EQ(heightOf(grandchild), plainHeight);
    }
    // Three rows now have 30-point fonts of their own. Budget has none, so it has to follow the
    // tree font from 20 to 28 points.
    model.setTreeFont(QFont(QStringLiteral("Verdana"), 28), 0x80000008);
    EXPECT_GT(heightOf(budget), plainHeight);
    EXPECT_EQ(heightOf(budget), data(budget, OutlineRole::RowHeight).toInt());
}

// A double click on the header's divider after a column fits the column to the longest text in it.
TEST_F(OutlineViewTest, DoubleClickOnTheColumnDividerFitsTheColumnToItsNames)
{
    view->resize(600, 300);
    TOutlineNode *plan = notebook->children().front().get();
    plan->item.Name = QStringLiteral("A plan with a name much longer than the column is wide at the start");
    view->expandAll();
    QHeaderView *header = view->header();
    // The last pixel inside the section, which still lies in the zone where the header takes hold
    // of the divider.
    const QPoint divider(
        header->sectionViewportPosition(OutlineColumn::Name) + header->sectionSize(OutlineColumn::Name) - 1,
        header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, divider);
    // Measured with the number in front, as the row shows it. The column must be wider than the
    // text alone, since the indentation takes room in it as well.
    const int nameWidth = QFontMetrics(model.treeFont()).horizontalAdvance(data(plan, Qt::DisplayRole).toString());
    EXPECT_GT(header->sectionSize(OutlineColumn::Name), nameWidth);
}

TEST_F(OutlineViewTest, EnterAndCtrlTabAskForThePageDeleteForTheDeleteCommand)
{
    int pageRequests = 0;
    int deleteRequests = 0;
    QObject::connect(view.get(), &TOutlineTreeView::pageFocusRequested, [&] { ++pageRequests; });
    QObject::connect(view.get(), &TOutlineTreeView::deleteRequested, [&] { ++deleteRequests; });
    for (const auto &[key, modifiers] : { std::pair { Qt::Key_Return, Qt::NoModifier },
             { Qt::Key_Tab, Qt::ControlModifier }, { Qt::Key_Delete, Qt::NoModifier } }) {
        // Sent straight to the view, so the test does not depend on its window being active, and
        // the signals have fired when `sendEvent` returns.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view.get(), &press);
    }
    // Return and Ctrl+Tab each ask once; Delete must not add a third.
    EXPECT_EQ(pageRequests, 2);
    EXPECT_EQ(deleteRequests, 1);
}

} // namespace
