// RichPagination: a rich document laid out on pages of a paper size with margins, painted page by page.
#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPagedPaintDevice;
class QPainter;
class RichDocument;

// Paper and margins in millimetres, as the page setup keeps them.
struct RichPageSetup
{
    QSizeF paperMm = QSizeF(210, 297);
    QMarginsF marginsMm = QMarginsF(20, 20, 20, 20);
    bool printBackground = true; // the document's background picture
};

// What the per-page hook gets: the page (1-based), the count, the page and its text area in layout units.
struct RichPageInfo
{
    int pageNumber = 0;
    int pageCount = 0;
    QRectF pageRect;
    QRectF bodyRect;
};

// Pages are laid out in layout units of 96 per inch (the pixels of the styles) on a copy of the document, so the
// document's own view keeps its layout. Qt's layout breaks pages: a line or a table row that does not fit moves to
// the next page, and a paragraph whose format asks for a page break before it starts a new page. The same pages
// are painted for printing and for the preview; page objects paint themselves through their models.
class RichPagination
{
public:
    static constexpr qreal LayoutDpi = 96;

    RichPagination(const RichDocument &document, const RichPageSetup &setup);
    ~RichPagination();

    int pageCount() const;
    QSizeF pageSize() const { return m_pageSize; }
    QRectF bodyRect() const;
    // The document position where each page begins (the first is 0).
    QList<int> pageStartPositions() const;

    // Called after each page is painted, for headers and footers. The hook paints in layout units on whatever
    // device the page goes to; its fonts are sized in layout units (layoutFont) so that they keep their size on
    // a printer's resolution as on the screen.
    using PageHook = std::function<void(QPainter &painter, const RichPageInfo &page)>;
    void setPageHook(PageHook hook) { m_pageHook = std::move(hook); }

    // The font with its point size turned into a pixel size in layout units.
    static QFont layoutFont(const QFont &font);

    // Paints page index (0-based) with its top left corner at the painter's origin, in layout units: the paper,
    // the background when printed, the content, then the hook.
    void paintPage(QPainter &painter, int index) const;
    // Prints pages from..to (1-based, inclusive) on the device, one per sheet, scaled to its resolution; false when
    // the range holds no page or painting on the device fails. The page's corner is the device's origin: a printer
    // prints its full page (QPrinter::setFullPage), a PDF writer has no margins of its own.
    bool print(QPagedPaintDevice &device, int fromPage, int toPage) const;
    // Prints the pages (1-based) in the order given, one per sheet, as above; a page outside the pagination or
    // none at all is a failure.
    bool print(QPagedPaintDevice &device, const std::vector<int> &pages) const;

private:
    void paintBackground(QPainter &painter, const QRectF &page) const;

    std::unique_ptr<RichDocument> m_layout;
    RichPageSetup m_setup;
    QSizeF m_pageSize;
    QMarginsF m_margins;
    PageHook m_pageHook;
};
