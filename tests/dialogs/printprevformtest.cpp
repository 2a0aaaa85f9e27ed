// The print preview window over real pages: toolbar commands, status texts, track bar, thumbnails and placement.
#include "dialogs/printprevform.h"
#include "dialogs/previewthumbnails.h"
#include "dialogs/ticklabelledslider.h"
#include "printednotes.h"
#include "ui/zarnrvprintpreview.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// Notes "Note 1" .. "Note n", each on a page of its own.
std::shared_ptr<TNotesPrint> pagesOf(int noteCount, QPageSize::PageSizeId paper = QPageSize::A4)
{
    QStringList names;
    for (int n = 1; n <= noteCount; ++n)
        names << QStringLiteral("Note %1").arg(n);
    return printedNotes(names, {}, paper);
}

// The remaining fields stay at their defaults, so a test sets the callbacks or a stored zoom on
// the returned request before it builds the window.
TPrintPreviewRequest requestOf(std::shared_ptr<TNotesPrint> pages)
{
    TPrintPreviewRequest request;
    request.pages = std::move(pages);
    return request;
}

} // namespace

// Whichever control moves the page, the label, the track bar and the preview must agree on it
// afterwards. Pages count from 1 in all three.
TEST(PrintPrev, PagesMoveByToolbarTrackBarAndThumbnails)
{
    TPrintPrev preview(requestOf(pagesOf(3)));
    EXPECT_EQ(preview.Label2()->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(preview.TrackBar1()->maximum(), 3);
    preview.command("TBItem2")->trigger();
    EXPECT_EQ(preview.Label2()->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_EQ(preview.TrackBar1()->value(), 3);
    preview.command("TBItem3")->trigger();
    EXPECT_EQ(preview.rvpp()->currentPage(), 2);
    // A slider reports a change of value only when the value differs. The bar stands at 2 here,
    // after the step back from page 3, so setting 1 does move the page.
    preview.TrackBar1()->setValue(1);
    EXPECT_EQ(preview.Label2()->text(), QStringLiteral("Page 1 of 3"));
    // Emitting the strip's signal directly stands in for a mouse click, so the test needs no
    // thumbnail positions.
    emit preview.thumbnails()->pageClicked(3);
    EXPECT_EQ(preview.rvpp()->currentPage(), 3);
    EXPECT_EQ(preview.TrackBar1()->value(), 3);
}

TEST(PrintPrev, OnePageGivesATrackBarOfOneAndA4ThumbnailsOfTenPercent)
{
    TPrintPrev preview(requestOf(pagesOf(1)));
    preview.resize(800, 600);
    preview.show();
    EXPECT_EQ(preview.TrackBar1()->minimum(), 1);
    EXPECT_EQ(preview.TrackBar1()->maximum(), 1);
    EXPECT_EQ(preview.Label2()->text(), QStringLiteral("Page 1 of 1"));
    const std::vector<PrintPreviewModel::Thumbnail> thumbnails = preview.thumbnails()->layout();
    ASSERT_EQ(thumbnails.size(), 1u);
    // The width 79 and the height 114 are the values the model test gets for a page of 794 x 1123.
    // The top is 0 because nothing is scrolled.
    EXPECT_EQ(thumbnails[0].rect, QRect(0, 0, 79, 114));
}

TEST(PrintPrev, ZoomStepsAStoredZoomAndBestFit)
{
    TPrintPreviewRequest request = requestOf(pagesOf(1));
    // The stored zoom is one step below the limit: the first zoom in gives 498 + 5 = 503, and the
    // second must leave it there.
    request.placement.zoomPercent = 498;
    TPrintPrev preview(request);
    EXPECT_EQ(preview.Label1()->text(), QStringLiteral("Zoom: 498% "));
    preview.command("TBItem7")->trigger();
    preview.command("TBItem7")->trigger();
    EXPECT_EQ(preview.rvpp()->zoomPercent(), 503);
    preview.command("TBItem11")->trigger();
    EXPECT_EQ(preview.Label1()->text(), QStringLiteral("Zoom: 100% "));
    preview.command("TBItem5")->trigger();
    EXPECT_EQ(preview.rvpp()->zoomMode(), RichPrintPreview::ZoomMode::FullPage);
    // Best fit depends on the size of the window, so the percentage is compared with the preview's
    // own and not with a fixed number.
    EXPECT_EQ(preview.placement().zoomPercent, preview.rvpp()->zoomPercent());
}

TEST(PrintPrev, PrintCommandsGoToTheOpenerAndThePrinterSetUpLaysThePagesOutAgain)
{
    TPrintPreviewRequest request = requestOf(pagesOf(2));
    std::vector<int> printedPages;
    int printedJobs = 0;
    request.print = [&](const TNotesPrint &) { ++printedJobs; };
    request.printPage = [&](const TNotesPrint &, int page) { printedPages.push_back(page); };
    bool setUpAccepted = false;
    // The flag is captured by reference and read at each call, so one callback can play a
    // cancelled set-up first, returning null, and an accepted one later.
    request.printerSetup
        = [&]() -> std::shared_ptr<TNotesPrint> { return setUpAccepted ? pagesOf(2, QPageSize::A5) : nullptr; };
    TPrintPrev preview(request);
    preview.command("TBItem4")->trigger();
    preview.command("TBItem12")->trigger();
    preview.command("TBItem8")->trigger();
    // Three commands ran, yet the opener must be asked for a single page, number 2 of the two, and
    // for one whole job.
    EXPECT_EQ(printedPages, std::vector<int> { 2 });
    EXPECT_EQ(printedJobs, 1);

    // Kept as a value before the set-up runs, because the pages it was read from may be replaced.
    const QSizeF a4 = preview.pages().pagination().pageSize();
    preview.command("TBItem9")->trigger();
    EXPECT_EQ(preview.pages().pagination().pageSize(), a4);
    setUpAccepted = true;
    preview.command("TBItem9")->trigger();
    // A5 is 148 mm wide against the 210 mm of A4, so a narrower page proves that the new pages are
    // in use. The preview must then stand on page 1.
    EXPECT_LT(preview.pages().pagination().pageSize().width(), a4.width());
    EXPECT_EQ(preview.rvpp()->currentPage(), 1);
}

TEST(PrintPrev, TheTrackBarNumbersItsTicksAndWritesThePageOnItsThumb)
{
    TPrintPrev preview(requestOf(pagesOf(3)));
    preview.resize(700, 500);
    preview.show();
    preview.command("TBItem2")->trigger(); // the last page
    auto *trackBar = qobject_cast<TTickLabelledSlider *>(preview.TrackBar1());
    ASSERT_TRUE(trackBar);
    const std::vector<TTickLabelledSlider::Label> labels = trackBar->labels();
    // Three ticks and the thumb make four labels, with the thumb's last. The test stops here on
    // another count, since the indexes below reach up to 3.
    ASSERT_EQ(labels.size(), 4u);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(labels[size_t(tick)].text, QString::number(tick + 1));
    EXPECT_LT(labels[0].topLeft.x(), labels[1].topLeft.x());
    EXPECT_LT(labels[1].topLeft.x(), labels[2].topLeft.x());
    EXPECT_GE(labels[0].topLeft.x(), -2) << "the first tick lies inside the bar";
    EXPECT_LT(labels[2].topLeft.x(), trackBar->width());
    EXPECT_EQ(labels[3].text, QStringLiteral("3")) << "the thumb shows the current page";
    // With three pages, neighbouring ticks lie about half a bar apart, so a tolerance of a sixth
    // of the width cannot confuse the last tick with the middle one.
    EXPECT_NEAR(labels[3].topLeft.x(), labels[2].topLeft.x(), trackBar->width() / 6) << "over the last tick";

    // The labels are painted over the bar: its picture differs from that of a bar without them.
    const QImage painted = trackBar->grab().toImage();
    // The plain slider gets the same range, value, tick position and size, which leaves the labels
    // as the difference to be found.
    QSlider bare(Qt::Horizontal);
    bare.setRange(trackBar->minimum(), trackBar->maximum());
    bare.setValue(trackBar->value());
    bare.setTickPosition(trackBar->tickPosition());
    bare.resize(trackBar->size());
    EXPECT_NE(painted, bare.grab().toImage());
}
