// The flag markers: look-ups by id, new ids under any tick count, the dialog's edits and its icon palette.
#include "dialogs/flagmarkers/flagmarkerlist.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Exceeding the 32-bit range by a few ticks shows that an id is folded into range, not cut off:
// the tick leaves remainder 6 when divided by 0x7FFFFFFF, and the id expected for it below is 7.
constexpr qint64 PastInt32 = (qint64(1) << 31) + 5; // 24.8 days of uptime and a little more
constexpr int FlagPictures = 183;

// A set drops duplicates, so its size equals the number of rows only when no two markers share an
// id.
std::set<int32_t> idsOf(const std::vector<TvFlags> &markers)
{
    std::set<int32_t> ids;
    for (const TvFlags &marker : markers)
        ids.insert(marker.Id);
    return ids;
}

} // namespace

TEST(FlagMarkers, LookUpsTakeTheLastMarkerOfAnIdAndNegativeIdsStillFindTheirs)
{
    const std::vector<TvFlags> markers
        = { { 5, QStringLiteral("First"), 1 }, { -7, QStringLiteral("Old"), 2 }, { 5, QStringLiteral("Last"), 3 } };
    EXPECT_EQ(FindFlagMarker(markers, 5)->Name, QStringLiteral("Last"));
    EXPECT_EQ(FindFlagMarker(markers, -7)->Name, QStringLiteral("Old"));
    // An id that no marker carries, 0 included, gives a null pointer, so callers have to test the
    // result before using it.
    EXPECT_EQ(FindFlagMarker(markers, 0), nullptr);
    EXPECT_EQ(FindFlagMarker(markers, 6), nullptr);
}

TEST(FlagMarkers, NewIdsArePositiveAndUnusedWhateverTheTickCount)
{
    const std::vector<TvFlags> taken = { { 11, {}, 1 }, { 12, {}, 1 } };
    // The expected ids fit the tick modulo 0x7FFFFFFF, plus 1, then stepping past the taken ones.
    // The remainder is kept non-negative: -3 becomes 0x7FFFFFFC and gives 0x7FFFFFFD.
    const std::pair<qint64, int32_t> cases[] = {
        { 10, 11 + 2 }, // 11 and 12 are taken
        { 0, 1 },
        { PastInt32, 7 },
        { qint64(0x7FFFFFFE), 0x7FFFFFFF },
        { -3, 0x7FFFFFFD },
    };
    for (const auto &[tick, expected] : cases)
        EXPECT_EQ(NewFlagId(taken, tick), expected) << tick;
    // With the largest id taken, the search wraps round to 1 and does not overflow into negative
    // numbers.
    const std::vector<TvFlags> top = { { 0x7FFFFFFF, {}, 1 } };
    EXPECT_EQ(NewFlagId(top, qint64(0x7FFFFFFE)), 1);
}

TEST(FlagMarkerList, AddingTwoMarkersInOneMillisecondGivesTwoIdsNamesAndPictures)
{
    TFlagMarkerList list({});
    EXPECT_FALSE(list.changed());
    // The result is the row of the new marker. The second call passes the same tick, so only the
    // ids already in the list can tell the two apart.
    EXPECT_EQ(list.add(PastInt32), 0);
    EXPECT_EQ(list.add(PastInt32), 1);
    EXPECT_TRUE(list.changed());
    EXPECT_EQ(list.rows()[0].Name, QStringLiteral("Flag 1"));
    EXPECT_EQ(list.rows()[1].Name, QStringLiteral("Flag 2"));
    EXPECT_EQ(list.rows()[0].ImageIndex, 1);
    EXPECT_EQ(list.rows()[1].ImageIndex, 2);
    EXPECT_EQ(idsOf(list.rows()).size(), 2u);
    EXPECT_GT(list.rows()[0].Id, 0);
}

TEST(FlagMarkerList, PaletteCellsStandForTheirPictureAndCellsPastTheLastAreInert)
{
    // A cell is (column, row) in a grid 18 wide: 2 * 18 + 3 = 39.
    EXPECT_EQ(TFlagMarkerList::paletteImageIndex(3, 2, FlagPictures), 39);
    EXPECT_EQ(TFlagMarkerList::paletteImageIndex(2, 10, FlagPictures), 182);
    EXPECT_EQ(TFlagMarkerList::paletteImageIndex(3, 10, FlagPictures), std::nullopt);
    // Column 18 is outside the grid, although 18 + 0 * 18 would number an existing picture.
    EXPECT_EQ(TFlagMarkerList::paletteImageIndex(18, 0, FlagPictures), std::nullopt);
    TFlagMarkerList list({ { 4, QStringLiteral("Urgent"), 1 } });
    // Cell (17, 10) works out at 197, past the 183 pictures, so the edit is refused and the list
    // stays unchanged.
    EXPECT_FALSE(list.setPicture(0, 17, 10, FlagPictures));
    EXPECT_FALSE(list.changed());
    EXPECT_TRUE(list.setPicture(0, 3, 2, FlagPictures));
    EXPECT_EQ(list.rows()[0].ImageIndex, 39);
    EXPECT_TRUE(list.changed());
}

TEST(FlagMarkerList, EditsKeepTheirOrderAndSavingGivesMissingIdsOnly)
{
    TFlagMarkerList list(
        { { 4, QStringLiteral("A"), 1 }, { 0, QStringLiteral("B"), 2 }, { -9, QStringLiteral("C"), 3 } });
    // Each move returns the row where the marker ends up. The first row can't go up nor the last
    // one down, so only the middle call has an effect, and the order becomes B, A, C.
    EXPECT_EQ(list.moveUp(0), 0);
    EXPECT_EQ(list.moveDown(0), 1);
    EXPECT_EQ(list.moveDown(2), 2);
    list.rename(0, QString());
    const std::vector<TvFlags> saved = list.saved(4);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Name, QString());
    EXPECT_EQ(saved[1], (TvFlags { 4, QStringLiteral("A"), 1 }));
    EXPECT_EQ(saved[2].Id, -9);
    EXPECT_EQ(saved[0].Id, 5); // 4 is taken
    // Saving makes the current rows the new unchanged state, and the next edit sets the flag
    // again.
    EXPECT_FALSE(list.changed());
    list.remove(1);
    EXPECT_EQ(list.rows().size(), 2u);
    EXPECT_TRUE(list.changed());
}
