// TReaderPrint: the note on the page printed on the printer's paper.
#include "reader/readerprint.h"

#include "platform/richtext/richpagination.h"

#include <QPrinter>

namespace {

// Lays a note out on the printer's paper and prints the chosen pages. The constructor paginates
// once with the setup made here; print then narrows the range to the existing pages, lets
// SheetOrder list the sheets and hands that list to the pagination. The paper size is read only at
// construction, so a change of paper calls for a new TReaderPrint.
RichPageSetup pageSetupOf(const QPrinter &printer)
{
    RichPageSetup setup;
    setup.paperMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const qreal margin = TReaderPrint::MarginMm;
    setup.marginsMm = QMarginsF(margin, margin, margin, margin);
    setup.printBackground = false;
    return setup;
}

} // namespace

TReaderPrint::TReaderPrint(const RichDocument &note, const QPrinter &printer)
    : m_pages(std::make_unique<RichPagination>(note, pageSetupOf(printer)))
{
}

// Defined here because unique_ptr needs the complete RichPagination to delete it, and the header
// only declares that class.
TReaderPrint::~TReaderPrint() = default;

int TReaderPrint::pageCount() const
{
    return m_pages->pageCount();
}

// Pages 1 to 2 in 2 copies come out as 1 2 1 2 when collated, else as 1 1 2 2. No copies, or a
// range that ends before it starts, gives an empty list.
std::vector<int> TReaderPrint::SheetOrder(int fromPage, int toPage, int copies, bool collate)
{
    std::vector<int> sheets;
    const int outer = collate ? copies : 1;
    const int inner = collate ? 1 : copies;
    for (int copy = 0; copy < outer; ++copy) {
        for (int page = fromPage; page <= toPage; ++page)
            sheets.insert(sheets.end(), size_t(std::max(inner, 0)), page);
    }
    return sheets;
}

std::optional<QString> TReaderPrint::print(QPrinter &printer) const
{
    const int count = pageCount();
    const QSizeF paper = m_pages->pageSize();
    if (count <= 0 || paper.width() <= 0 || paper.height() <= 0)
        return QStringLiteral("There is nothing to print on a page of this size.");
    int from = 1;
    int to = count;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(1, printer.fromPage());
        // A last page of 0 means none was set, so the note's last page is used. In a note of 5
        // pages, 2 to 9 becomes 2 to 5, and 7 to 9 becomes 7 to 5, which yields no sheets and ends
        // without an error.
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    const bool byPrinter = printer.supportsMultipleCopies();
    // A printer that makes the copies itself gets each page once; multiplying here too would print
    // 3 copies as 9.
    const std::vector<int> sheets
        = SheetOrder(from, to, byPrinter ? 1 : printer.copyCount(), byPrinter || printer.collateCopies());
    if (sheets.empty())
        return std::nullopt;
    printer.setDocName(DocumentName);
    // Measures from the paper's edge, since the layout already contains the margins.
    printer.setFullPage(true);
    if (!m_pages->print(printer, sheets))
        return QStringLiteral("Printing could not start on \"%1\".")
            .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
    return std::nullopt;
}
