// The bar settings forwarder: reads the primary bar, writes both.
#include "ui/arrowbaraccess.h"

#include <gtest/gtest.h>

TEST(ArrowBarAccess, ReadsThePrimaryBarAndWritesBoth)
{
    TRangeBar horizontal;
    TRangeBar vertical;
    // The bars must differ here: with the vertical arrows off, a true from ShowArrows() can only
    // come from the horizontal bar.
    vertical.setShowArrows(false);
    TArrowBarAccess access(&horizontal, &vertical);
    EXPECT_TRUE(access.ShowArrows());
    access.setHandleColor(clRed);
    access.setStyle(rbsMac);
    access.setShowArrows(true);
    EXPECT_EQ(horizontal.colors().HandleColor, clRed);
    EXPECT_EQ(vertical.colors().HandleColor, clRed);
    EXPECT_EQ(vertical.colors().Color, clScrollBar) << "the other colours stay";
    EXPECT_EQ(vertical.Style(), rbsMac);
    EXPECT_TRUE(vertical.ShowArrows());
}

// The second bar is left out, so both the write and the read have to manage with the primary one.
TEST(ArrowBarAccess, WorksWithOneBar)
{
    TRangeBar bar;
    TArrowBarAccess access(&bar);
    access.setBackgnd(bgSolid);
    EXPECT_EQ(access.Backgnd(), bgSolid);
}
