// Pages of a rich document: page count and breaks for a known page size, the per-page hook, the preview's page
// against the printed one, and printing to a PDF file.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richimagelists.h"
#include "platform/richtext/richpagination.h"
#include "platform/richtext/richprintpreview.h"
#include "support/rvffixtures.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A layout unit is a 96th of an inch and an inch is 25.4 mm, so 400 units come to about 105.8 mm.
// Page setups take millimetres, while pictures and expected positions here are in layout units.
constexpr qreal MmPerLayoutUnit = 25.4 / 96;

// Paragraphs of one picture each, 300 layout units high: three fit a page body of 1000, a fourth does not.
RichContent picturePages(int paragraphs, const std::vector<int> &breaksBefore = {})
{
    RichContent content;
    for (int index = 0; index < paragraphs; ++index) {
        RichContentItem item;
        item.kind = RichItemKind::Picture;
        item.paraStart = true;
        // The numbers in breaksBefore count paragraphs from zero; a number at or beyond the
        // paragraph count has no effect.
        item.pageBreakBefore = std::find(breaksBefore.begin(), breaksBefore.end(), index) != breaksBefore.end();
        // Each item gets an object of its own, so a change to one picture does not reach the
        // others.
        item.object = std::make_shared<RichObject>();
        item.object->kind = RichItemKind::Picture;
        item.object->picture = RichPicture { QStringLiteral("TPNGObject"), RvfFixture::tinyPng(), 300, 300 };
        content.items.push_back(item);
    }
    return content;
}

// A page 400 x 1000 layout units without margins.
RichPageSetup bodyOf1000()
{
    RichPageSetup setup;
    setup.paperMm = QSizeF(400 * MmPerLayoutUnit, 1000 * MmPerLayoutUnit);
    setup.marginsMm = QMarginsF(0, 0, 0, 0);
    return setup;
}

// Counts the page objects in the raw PDF. Latin-1 turns each byte into one character, so
// compressed streams do no harm to the search, and the look-ahead skips "/Type /Pages", the node
// of the page tree. It relies on the page dictionaries standing uncompressed in the file.
int pdfPageCount(const QByteArray &pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

TEST(RichPagination, LinesThatDoNotFitMoveToTheNextPage)
{
    RichDocument document;
    document.setContent(picturePages(7));
    const RichPagination pages(document, bodyOf1000());
    // Seven pictures at three a page give 3 + 3 + 1, so the third page holds a single picture.
    EXPECT_EQ(pages.pageCount(), 3);
    // Every paragraph is an object and a paragraph mark: paragraph n starts at 2n.
    EXPECT_EQ(pages.pageStartPositions(), (QList<int> { 0, 6, 12 }));
}

TEST(RichPagination, PageBreaksStartNewPages)
{
    RichDocument document;
    document.setContent(picturePages(4, { 1, 3 }));
    const RichPagination pages(document, bodyOf1000());
    EXPECT_EQ(pages.pageCount(), 3);
    // Breaks before paragraphs 1 and 3 give the pages {0}, {1, 2} and {3}, which start at 0, 2 and
    // 6. By height alone the four pictures would take two pages.
    EXPECT_EQ(pages.pageStartPositions(), (QList<int> { 0, 2, 6 }));
}

TEST(RichPagination, MarginsShrinkTheBodyOnEveryPage)
{
    RichDocument document;
    document.setContent(picturePages(7));
    RichPageSetup setup = bodyOf1000();
    // The paper grows by 50 units, just what the top and bottom margins of 25 take away. The body
    // stays 1000 high, and so the page starts must be those of the page without margins.
    setup.paperMm.rheight() += 50 * MmPerLayoutUnit;
    setup.marginsMm = QMarginsF(10 * MmPerLayoutUnit, 25 * MmPerLayoutUnit, 10 * MmPerLayoutUnit, 25 * MmPerLayoutUnit);
    const RichPagination pages(document, setup);
    // The tolerance is for the way from layout units to millimetres and back, which need not end
    // on whole numbers.
    EXPECT_NEAR(pages.bodyRect().top(), 25, 0.01);
    EXPECT_NEAR(pages.bodyRect().height(), 1000, 0.01);
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(pages.pageStartPositions(), (QList<int> { 0, 6, 12 }));
}

TEST(RichPagination, TheHookPaintsEveryPageWithItsNumber)
{
    RichDocument document;
    document.setContent(picturePages(7));
    RichPagination pages(document, bodyOf1000());
    std::vector<std::pair<int, int>> calls;
    // The hook is called while a page is painted, so the list it fills by reference must outlive
    // the painting below.
    pages.setPageHook([&](QPainter &painter, const RichPageInfo &page) {
        calls.emplace_back(page.pageNumber, page.pageCount);
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    });
    QImage image(400, 1000, QImage::Format_ARGB32);
    for (int index = 0; index < pages.pageCount(); ++index) {
        // The painter lives for one turn of the loop: a picture takes only one active painter at a
        // time, so each must end before the next begins.
        QPainter painter(&image);
        pages.paintPage(painter, index);
    }
    // paintPage counts pages from zero, while the hook is told numbers from one: index 0 arrives
    // as page 1 of 3.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
}

TEST(RichPagination, BulletsComeFromTheProgramsImageListsAlsoAfterTheirDocumentIsGone)
{
    const QColor green(0, 170, 0);
    QImage bullet(16, 16, QImage::Format_ARGB32);
    bullet.fill(green);
    // The look-up is shared by the whole program, so this test takes it away again before it ends.
    // The bullet is captured by value, and any other list name or index gives a null image.
    RichImageLists::setLookup([bullet](const QString &listName, int index) {
        return listName == QStringLiteral("Bullets") && index == 4 ? bullet : QImage();
    });
    RichContentItem item;
    item.kind = RichItemKind::Bullet;
    item.paraStart = true;
    item.object = std::make_shared<RichObject>();
    item.object->kind = RichItemKind::Bullet;
    item.object->image.listName = QStringLiteral("Bullets");
    item.object->image.imageIndex = 4;
    RichContent content;
    content.items = { item };
    // Declared outside the inner block so that the pages outlive the document they were laid out
    // from.
    std::unique_ptr<RichPagination> pages;
    {
        // The pages are laid out from a joined document that is gone before they are drawn.
        RichDocument joined;
        joined.setContent(content);
        pages = std::make_unique<RichPagination>(joined, bodyOf1000());
    }
    // Paints the first page afresh on each call and counts the green dots in its top left corner.
    // The painter is ended before the pixels are read, so that all drawing has reached the image.
    const auto greenDots = [&] {
        QImage image(400, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pages->paintPage(painter, 0);
        painter.end();
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                count += image.pixelColor(x, y) == green;
        return count;
    };
    // A bullet of 16 x 16 drawn in full covers 256 dots; asking for more than 100 leaves room for
    // another size or soft edges.
    EXPECT_GT(greenDots(), 100);
    // Without a look-up a bullet draws nothing, and nothing fails.
    RichImageLists::setLookup({});
    // The same pages are painted again, so this also shows that the bullet's picture is looked up
    // at painting and not kept from the layout.
    EXPECT_EQ(greenDots(), 0);
}

TEST(RichPagination, ThePreviewShowsThePageThePrinterGets)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("A first line\nand a second"));
    RichPageSetup setup;
    setup.paperMm = QSizeF(100, 80);
    RichPagination pages(document, setup);
    // The header is text because its pixels depend on font and scale: a preview that scaled fonts
    // in another way than the print path would differ here.
    pages.setPageHook([](QPainter &painter, const RichPageInfo &page) {
        painter.setFont(RichPagination::layoutFont(QFont(QStringLiteral("Arial"), 12)));
        painter.drawText(page.pageRect, Qt::AlignTop | Qt::AlignLeft, QStringLiteral("HHHHHHHHHHHHHHHHHHHH"));
    });
    RichPrintPreview preview;
    preview.setPagination(&pages);
    // Page numbers of the preview start at one, so this is the page that paintPage below calls
    // index 0. Scale 2 makes 192 dots of the 96 layout units in an inch.
    const QImage previewed = preview.renderPage(1, 2.0);

    // The print path at 192 dots per inch, on a picture of that resolution.
    QImage printed(previewed.size(), QImage::Format_ARGB32_Premultiplied);
    // Qt keeps the resolution in dots per metre: 192 / 0.0254 is rounded to 7559.
    printed.setDotsPerMeterX(qRound(192 / 0.0254));
    printed.setDotsPerMeterY(qRound(192 / 0.0254));
    printed.fill(Qt::white);
    {
        QPainter painter(&printed);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(2.0, 2.0);
        pages.paintPage(painter, 0);
    }
    // This must come before the comparison: an empty preview would give an empty printed picture
    // as well, and the two would be equal.
    ASSERT_FALSE(previewed.isNull());
    EXPECT_EQ(previewed.convertToFormat(QImage::Format_ARGB32), printed.convertToFormat(QImage::Format_ARGB32));
    // Text and header are there: the page is not blank.
    int inked = 0;
    // Pixel row 16 is 8 layout units below the top at scale 2, where the hook's header runs.
    for (int x = 0; x < previewed.width(); ++x)
        inked += previewed.pixelColor(x, 16) != QColor(Qt::white);
    EXPECT_GT(inked, 0);
}

TEST(RichPagination, PrintingWritesTheChosenPages)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RichDocument document;
    document.setContent(picturePages(7));
    const RichPagination pages(document, bodyOf1000());
    const QString all = folder.filePath(QStringLiteral("all.pdf"));
    const QString two = folder.filePath(QStringLiteral("two.pdf"));
    {
        // The writers live in this block so that each file is finished and closed before it is
        // read back.
        QPdfWriter writer(all);
        EXPECT_TRUE(pages.print(writer, 1, 3));
        QPdfWriter second(two);
        EXPECT_TRUE(pages.print(second, 2, 2));
        QPdfWriter none(folder.filePath(QStringLiteral("none.pdf")));
        // The range is first to last page, counted from one. Pages 4 to 9 lie wholly behind the
        // last of the three, so there is nothing to print and the call returns false.
        EXPECT_FALSE(pages.print(none, 4, 9));
    }
    QFile allFile(all), twoFile(two);
    ASSERT_TRUE(allFile.open(QIODevice::ReadOnly) && twoFile.open(QIODevice::ReadOnly));
    const QByteArray allPdf = allFile.readAll(), twoPdf = twoFile.readAll();
    EXPECT_TRUE(allPdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(allPdf), 3);
    EXPECT_EQ(pdfPageCount(twoPdf), 1);
}

TEST(RichPrintPreview, ZoomModesFollowTheWindowAndPagesStayInRange)
{
    RichDocument document;
    document.setContent(picturePages(7));
    const RichPagination pages(document, bodyOf1000());
    RichPrintPreview preview;
    preview.resize(220 + 2 * RichPrintPreview::PageGap, 600);
    preview.show();
    // The preview is given a pointer, so the pages are declared before it and are destroyed after
    // it.
    preview.setPagination(&pages);
    preview.setZoomMode(RichPrintPreview::ZoomMode::FullPage);
    const int fullPage = preview.zoomPercent();
    // The page is 1000 units high: at 55 percent, for example, it needs 550 pixels, which must not
    // be more than the visible height.
    EXPECT_LE(fullPage * 1000 / 100, preview.viewport()->height());
    preview.setZoomMode(RichPrintPreview::ZoomMode::PageWidth);
    EXPECT_GE(preview.zoomPercent(), fullPage);
    // Setting a percentage by hand also leaves the page width mode, otherwise the next change of
    // the window would override it.
    preview.setZoomPercent(250);
    EXPECT_EQ(preview.zoomMode(), RichPrintPreview::ZoomMode::Custom);
    EXPECT_EQ(preview.zoomPercent(), 250);
    // The current page is brought into the range 1 to 3 from both sides, whereas renderPage
    // refuses a number out of range with a null image.
    preview.setCurrentPage(9);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.setCurrentPage(0);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.renderPage(4, 1).isNull());
}

// The page's colour is printed with the document's background picture, and left out with it.
TEST(RichPagination, ThePagesColourIsPrintedWhenTheBackgroundIs)
{
    RichDocument document;
    document.addPlainText(QStringLiteral("x"));
    document.setPage({ rgbColor(0xFF, 0xF8, 0xE0), QMargins(300, 300, 0, 0) });
    for (const bool printBackground : { true, false }) {
        RichPageSetup setup = bodyOf1000();
        setup.printBackground = printBackground;
        const RichPagination pages(document, setup);
        EXPECT_EQ(pages.pageCount(), 1);
        QImage image(400, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        pages.paintPage(painter, 0);
        painter.end();
        // The dot at 390, 990 lies near the lower right corner, far from the text, so it shows the
        // page's colour or the white the image was filled with.
        EXPECT_EQ(image.pixelColor(390, 990), printBackground ? QColor(0xFF, 0xF8, 0xE0) : QColor(Qt::white));
    }
}
