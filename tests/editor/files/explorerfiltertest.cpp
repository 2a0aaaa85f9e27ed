// The files explorer's file type filter and the folders that take a drop of dragged items.
#include "editor/files/explorerfilter.h"
#include "editor/files/explorerdrops.h"

#include <gtest/gtest.h>

namespace {

// Names and mask lists alternate between the bars, giving five pairs. "Anything" has an empty mask
// list, and "Quoted" has a mask with a semicolon inside quotation marks, where it does not
// separate masks.
const QString FilterText = QStringLiteral("All Files (*.*)|*.*|Quillbox Data files (*.qbx)|*.qbx|"
                                          "HTML files (*.html)|*.htm;*.html|Anything||Quoted|\"*.a;b\";*.png");

struct FilterCase
{
    const char *entry; // the display name chosen; nullptr for none
    const char *fileName;
    bool shown;
};

class ExplorerFilterTable : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ExplorerFilterTable, ShowsAFileExactlyWhenTheChosenEntrysMasksTakeItsExtension)
{
    const FilterCase &c = GetParam();
    TExplorerFilter filter(FilterText);
    // Without a choice the filter stays at -1 and shows no file. The entry must match a display
    // name exactly, since indexOf gives -1 for an unknown one.
    if (c.entry)
        filter.choose(int(filter.names().indexOf(QString::fromLatin1(c.entry))));
    EXPECT_EQ(filter.acceptsFile(QString::fromLatin1(c.fileName)), c.shown) << c.fileName;
}

// The rows pin down the edges: *.* also takes README, which has no dot, and an empty mask list
// takes any name. Case is ignored, notes.qbx.bak counts as .bak, and .xhtml does not pass for
// .html.
INSTANTIATE_TEST_SUITE_P(Cases, ExplorerFilterTable,
    ::testing::Values(FilterCase { nullptr, "notes.qbx", false }, FilterCase { nullptr, "picture.png", false },
        FilterCase { "All Files (*.*)", "picture.png", true }, FilterCase { "All Files (*.*)", "README", true },
        FilterCase { "Quillbox Data files (*.qbx)", "notes.qbx", true },
        FilterCase { "Quillbox Data files (*.qbx)", "NOTES.QBX", true },
        FilterCase { "Quillbox Data files (*.qbx)", "notes.qbx.bak", false },
        FilterCase { "Quillbox Data files (*.qbx)", "README", false },
        FilterCase { "HTML files (*.html)", "page.htm", true }, FilterCase { "HTML files (*.html)", "page.HTML", true },
        FilterCase { "HTML files (*.html)", "page.xhtml", false }, FilterCase { "Anything", "any.thing", true },
        FilterCase { "Quoted", "x.a;b", true }, FilterCase { "Quoted", "x.a", false },
        FilterCase { "Quoted", "x.PNG", true }));

TEST(ExplorerFilter, KeepsTheNamesAndMaskListsPositionForPosition)
{
    const TExplorerFilter filter(FilterText);
    ASSERT_EQ(filter.names().size(), 5);
    EXPECT_EQ(filter.names()[2], QStringLiteral("HTML files (*.html)"));
    EXPECT_EQ(filter.maskLists()[2], QStringLiteral("*.htm;*.html"));
    EXPECT_EQ(filter.chosen(), -1);
    // Splitting removes the quotation marks but keeps the semicolon between them, trims the space
    // before *.c and drops the empty parts after it.
    EXPECT_EQ(TExplorerFilter::SplitMasks(QStringLiteral("\"*.a;b\"; *.c ;;")),
        QStringList({ QStringLiteral("*.a;b"), QStringLiteral("*.c") }));
}

struct DropCase
{
    const char *target;
    const char *dragged;
    bool allowed;
};

// Paths are compared by whole folder names and not as plain text: /data/photos2 starts with
// /data/photos but is a sibling, so the drop is allowed. The root counts as the holder of /data
// and refuses it.
TEST(ExplorerDrops, RefusesFoldersInsideADraggedItemAndTheFolderThatHoldsIt)
{
    const DropCase cases[] = {
        { "/data/photos/2024", "/data/photos", false }, // its own subfolder
        { "/data/photos", "/data/photos", false }, // itself
        { "/data", "/data/photos", false }, // the folder that holds it
        { "/", "/data", false },
        { "/data/music", "/data/photos", true },
        { "/data/photos2", "/data/photos", true }, // a name that only starts alike
        { "/elsewhere", "/data/photos/a.png", true },
    };
    for (const DropCase &c : cases)
        EXPECT_EQ(ExplorerDropAllowed(QString::fromLatin1(c.target), { QString::fromLatin1(c.dragged) }), c.allowed)
            << c.target << " <- " << c.dragged;
    // With nothing dragged there is nothing to refuse, so the drop is allowed.
    EXPECT_TRUE(ExplorerDropAllowed(QStringLiteral("/data"), {}));
    // One refused item is enough to refuse the whole drop: /data/b/c is fine for a.png, but it
    // lies inside /data/b.
    EXPECT_FALSE(
        ExplorerDropAllowed(QStringLiteral("/data/b/c"), { QStringLiteral("/data/a.png"), QStringLiteral("/data/b") }));
}

} // namespace
