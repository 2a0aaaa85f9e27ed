// The print preview's zoom steps, status texts and thumbnail strip.
#include "dialogs/printpreviewmodel.h"

#include <gtest/gtest.h>

using namespace PrintPreviewModel;

TEST(PrintPreviewModel, ZoomStepsStopAtTheirLimits)
{
    EXPECT_EQ(ZoomIn(498), 503);
    EXPECT_EQ(ZoomIn(503), 503);
    EXPECT_EQ(ZoomOut(12), 7);
    EXPECT_EQ(ZoomOut(7), 7);
    EXPECT_EQ(ZoomText(100), QStringLiteral("Zoom: 100% "));
    EXPECT_EQ(PageText(1, 1), QStringLiteral("Page 1 of 1"));
}

TEST(PrintPreviewModel, ThumbnailsAreAbout76PixelsWide)
{
    const ThumbnailScale a4 = ThumbnailScaleOf(794, 1123);
    EXPECT_EQ(a4.percent, 10);
    EXPECT_EQ(a4.width, 79);
    EXPECT_EQ(a4.step, 114);
    const ThumbnailScale none = ThumbnailScaleOf(0, 1123);
    EXPECT_EQ(none.step, 0);
    EXPECT_TRUE(VisibleThumbnails(none, 5, 0, 300).empty());
}

TEST(PrintPreviewModel, TheStripSkipsPagesAboveAndStopsAtItsBottom)
{
    const ThumbnailScale scale = ThumbnailScaleOf(794, 1123); // step 114
    // Scrolled by 250: pages 1 (0..114) and 2 (114..228) lie wholly above, page 3 is cut at the top, page 5 is
    // the first to reach the bottom of a strip 200 high.
    const std::vector<Thumbnail> shown = VisibleThumbnails(scale, 10, 250, 200);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].page, 3);
    EXPECT_EQ(shown[0].rect, QRect(0, -22, 79, 114));
    EXPECT_EQ(shown[1].page, 4);
    EXPECT_EQ(shown[2].page, 5);
    EXPECT_EQ(shown[2].rect.top(), 206);
    EXPECT_EQ(ThumbnailAt(shown, QPoint(10, 50)), 3);
    EXPECT_EQ(ThumbnailAt(shown, QPoint(10, 150)), 4);
    EXPECT_EQ(ThumbnailAt(shown, QPoint(100, 50)), -1);
}
