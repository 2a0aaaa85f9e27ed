// The themed print preview: the sunken frame with face-coloured inner lines, the corner square and the range bars
// that scroll a zoomed page.
#include "ui/zarnrvprintpreview.h"
#include "pixelsampling.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richpagination.h"
#include "ui/rangebarscrollbar.h"
#include "ui/sunkenframe.h"
#include "ui/themecolors.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

QColor q(TColor c)
{
    return colorToQColor(c);
}

struct PrintPreviewControl : ::testing::Test
{
    // The document gets its text before it is paginated, and the theme is set before a test
    // creates its preview.
    void SetUp() override
    {
        SetThemeColor(rgbColor(180, 190, 200));
        document.addPlainText(QStringLiteral("A page to preview"));
        RichPageSetup setup;
        setup.paperMm = QSizeF(100, 150);
        pages = std::make_unique<RichPagination>(document, setup);
    }
    void TearDown() override { SetThemeColor(clBtnFace); }

    // Every shot uses the same size, so two images of one preview can be compared. Processing the
    // events lets the bars take their new range and visibility before a test reads them.
    QImage shoot(TzarnRVPrintPreview &preview)
    {
        preview.resize(200, 160);
        preview.show();
        QApplication::processEvents();
        return preview.grab().toImage();
    }

    // Members are destroyed in reverse order, so the pagination goes before the document it was
    // built from. Both outlive the previews, which are local to the tests and get just a plain
    // pointer to the pages.
    RichDocument document;
    std::unique_ptr<RichPagination> pages;
};

} // namespace

TEST_F(PrintPreviewControl, HasAFaceColouredInnerFrameAroundTheShadowColouredSurround)
{
    TzarnRVPrintPreview preview;
    preview.setPagination(pages.get());
    const QImage image = shoot(preview);
    const int w = image.width(), h = image.height();
    // The point (4, 4) lies past the two frame lines but before the page, so it shows the
    // surround. That has the same shadow colour as the outer top line, and the face-coloured inner
    // line keeps the two apart.
    expectSamples(image,
        { { "outer top", { w / 2, 0 }, q(ThemeColors.BtnShadow) },
            { "outer left", { 0, h / 2 }, q(ThemeColors.BtnShadow) },
            { "outer bottom", { w / 2, h - 1 }, q(ThemeColors.BtnHighlight) },
            { "inner top", { w / 2, 1 }, q(ThemeColors.BtnFace) },
            { "inner left", { 1, h / 2 }, q(ThemeColors.BtnFace) },
            { "inner right", { w - 2, h / 3 }, q(ThemeColors.BtnFace) },
            { "surround", { 4, 4 }, q(ThemeColors.BtnShadow) } });
    EXPECT_EQ(static_cast<CornerSquare *>(preview.cornerWidget())->color().value(), ThemeColors.BtnFace);
}

TEST_F(PrintPreviewControl, RangeBarsScrollAZoomedPage)
{
    TzarnRVPrintPreview preview;
    preview.setPagination(pages.get());
    shoot(preview);
    // ASSERT ends the test here if a bar is of another class, since the scrolling checks below
    // would then say nothing about range bars.
    ASSERT_TRUE(qobject_cast<RangeBarScrollBar *>(preview.verticalScrollBar()));
    ASSERT_TRUE(qobject_cast<RangeBarScrollBar *>(preview.horizontalScrollBar()));
    EXPECT_FALSE(preview.verticalScrollBar()->isVisible()) << "a full page fits";
    // At the first zoom the whole page fits and no vertical bar shows. At 300 percent it is taller
    // than the 160 pixel control, but the bar is checked after the next shot, once events have
    // been processed.
    preview.setZoomPercent(300);
    const QImage top = shoot(preview);
    EXPECT_TRUE(preview.verticalScrollBar()->isVisible());
    EXPECT_GT(preview.verticalScrollBar()->maximum(), 0);
    // The largest value is the end of the scroll range, so the second image shows the lower end of
    // the page at the same zoom and size as the first.
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum());
    const QImage bottom = shoot(preview);
    EXPECT_NE(top, bottom) << "scrolling shows another part of the page";
}
