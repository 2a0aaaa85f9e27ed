// A new document's flag markers under a clock that has run past 2^31 milliseconds.
#include "editor/window/newdocument.h"
#include "platform/clock/fakeclock.h"

#include <gtest/gtest.h>

#include <set>

TEST(DefaultFlagMarkers, ANewDocumentsTenMarkersHaveDifferentPositiveIdsAfterLongUptime)
{
    FakeClock clock;
    Clock::setCurrent(&clock);
    clock.tick((qint64(1) << 31) - 3); // the 10 ids straddle the end of the 31-bit range
    const TOutlineDocument document = NewDataDocument({}, std::nullopt);
    Clock::setCurrent(nullptr);
    ASSERT_EQ(document.FlagMarkers.size(), 10u);
    std::set<int32_t> ids;
    for (int n = 0; n < 10; ++n) {
        const TvFlags &marker = document.FlagMarkers[size_t(n)];
        EXPECT_EQ(marker.Name, QStringLiteral("Flag %1").arg(n + 1));
        EXPECT_EQ(marker.ImageIndex, n + 1);
        EXPECT_GT(marker.Id, 0);
        ids.insert(marker.Id);
    }
    EXPECT_EQ(ids.size(), 10u);
}
