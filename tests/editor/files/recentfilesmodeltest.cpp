// The recent-files panel's rows: cell texts, the bold own file and sorting by a header click.
#include "editor/files/recentfilesmodel.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Checks the recent files model without a window: the texts it gives for its cells, which row is
// bold, and how header clicks order the rows. A helper builds single rows, and the fixture loads
// three of them whose order by name, by size and by time differs from one check to the next. The
// tests then sort the model and read the rows back through its indexes or its row list.
TRecentFileRow row(const char *fileName, qint64 size, qint64 secondsSinceEpoch, int index)
{
    TRecentFileRow r;
    r.fileName = QString::fromLatin1(fileName);
    r.size = size;
    r.index = index;
    r.modified = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    return r;
}

class RecentFilesModel : public ::testing::Test
{
protected:
    TRecentFilesModel model;

    void fill()
    {
        // Two names differ only in case and folder, and the second is the window's own file. Sizes
        // and times are chosen so that sorting by either gives a different order.
        model.setRows({ row("/a/Notes.qbx", 300, 1000, 0), row("/b/notes.qbx", 50000, 3000, 1),
                          row("/c/alpha.qbx", 10, 2000, 2) },
            QStringLiteral("/b/notes.qbx"));
    }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts.append(model.index(r, column).data().toString());
        return texts;
    }
    QStringList files() const
    {
        QStringList names;
        for (const TRecentFileRow &r : model.rows())
            names.append(r.fileName);
        return names;
    }
};

TEST_F(RecentFilesModel, NamesAFileWithoutFolderAndExtensionSoTwoFoldersMayShowTheSameName)
{
    fill();
    // The alpha row comes first although it was added last, and although a capital N sorts before
    // a small a when case counts: names are ordered without regard to case.
    EXPECT_EQ(column(TRecentFilesModel::NameColumn),
        QStringList({ QStringLiteral("alpha"), QStringLiteral("Notes"), QStringLiteral("notes") }));
    EXPECT_EQ(TRecentFilesModel::NameText(row("/x/archive.tar.qbx", 0, 0, 0)), QStringLiteral("archive.tar"));
    // The time is what decides here: a row at second 0 has no text, and one at second 1000 has.
    EXPECT_EQ(TRecentFilesModel::CreatedText(row("/x/a.qbx", 0, 0, 0)), QString());
    EXPECT_FALSE(TRecentFilesModel::CreatedText(row("/x/a.qbx", 0, 1000, 0)).isEmpty());
}

TEST_F(RecentFilesModel, DrawsOnlyTheWindowsOwnFileBoldComparingNamesExactly)
{
    fill();
    // If case were ignored, "/a/Notes.qbx" would still differ by its folder, so the full path is
    // what is compared here.
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_EQ(model.index(r, 0).data(Qt::FontRole).value<QFont>().bold(),
            model.rows()[size_t(r)].fileName == QLatin1String("/b/notes.qbx"))
            << r;
}

TEST_F(RecentFilesModel, AHeaderClickSortsUpAndASecondClickReverses)
{
    fill();
    model.headerClicked(TRecentFilesModel::SizeColumn);
    // The sizes are 10, 300 and 50000, from the smallest up.
    EXPECT_EQ(files(), QStringList({ "/c/alpha.qbx", "/a/Notes.qbx", "/b/notes.qbx" }));
    model.headerClicked(TRecentFilesModel::SizeColumn);
    EXPECT_EQ(files().first(), QStringLiteral("/b/notes.qbx")); // the largest first
    EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
    // The order was descending until now; a new column starts ascending again, here by the times
    // 1000, 2000 and 3000.
    model.headerClicked(TRecentFilesModel::CreatedColumn);
    EXPECT_EQ(files(), QStringList({ "/a/Notes.qbx", "/c/alpha.qbx", "/b/notes.qbx" }));
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
}

TEST_F(RecentFilesModel, KeepsItsSortingWhenTheRowsAreRebuilt)
{
    // Sorted while still empty, so the order can only come from the model applying its kept
    // sorting to the new rows.
    model.sort(TRecentFilesModel::SizeColumn, Qt::DescendingOrder);
    fill();
    EXPECT_EQ(column(TRecentFilesModel::SizeColumn).size(), 3);
    EXPECT_EQ(files().first(), QStringLiteral("/b/notes.qbx"));
    EXPECT_EQ(model.currentRow(), -1); // the rows mark no current file: RecentFileRows does
}

} // namespace
