// Printing joined items: page setup from the settings and printer, page titles, header and footer, the print.
#include "dialogs/notesprint.h"

#include "core/printing/dateformats.h"
#include "core/settings/programsettings.h"
#include "dialogs/itemjoin.h"

#include <QPrinter>

// Lays the joined document out on pages once, in the constructor, and prints from that layout. The
// page titles need the finished pagination, and the header and footer need the titles, so these
// steps keep their order. An opener takes the range from chosenRange() and hands it to print(),
// which expands it into sheets with SheetOrder().
TNotesPrint::TNotesPrint(const RichDocument &joined, const std::vector<TJoinedItem> &items,
    const TProgramSettings &settings, const QPrinter &printer, Delphi::TDateTime now)
    : m_pagination(std::make_unique<RichPagination>(joined, PageSetupOf(settings, printer)))
    , m_joinedAny(!items.empty())
{
    m_pageTitles = TItemJoin::PageTitles(items, m_pagination->pageStartPositions());
    // The hook owns its header and footer lines, with date and time already formatted, so it does
    // not depend on the settings later and each page shows the same moment.
    m_pagination->setPageHook(
        [lines = TPageHeaderFooter(TPrintLineSettings::header(settings), TPrintLineSettings::footer(settings),
             m_pageTitles, DateFormats::FormatDate(settings.LastDateFormatIndex, now),
             DateFormats::FormatTime(settings.LastTimeFormatIndex, now))](
            QPainter &painter, const RichPageInfo &page) { lines.paint(painter, page); });
}

TNotesPrint::~TNotesPrint() = default;

RichPageSetup TNotesPrint::PageSetupOf(const TProgramSettings &settings, const QPrinter &printer)
{
    RichPageSetup setup;
    // The full sheet is measured, without the printer's own margins; this fits the
    // setFullPage(true) in print().
    setup.paperMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    setup.marginsMm
        = QMarginsF(settings.LeftMarginMM, settings.TopMarginMM, settings.RightMarginMM, settings.BottomMarginMM);
    setup.printBackground = !settings.TransparentBackground;
    return setup;
}

int TNotesPrint::pageCount() const
{
    return m_joinedAny ? m_pagination->pageCount() : 0;
}

std::optional<TPageRange> TNotesPrint::chosenRange(const QPrinter &printer) const
{
    const int count = pageCount();
    if (count <= 0)
        return std::nullopt;
    if (printer.printRange() != QPrinter::PageRange)
        return TPageRange { 1, count };
    // With 5 pages, a choice of 4 to 9 becomes 4 to 5, while 7 to 9 leaves from above to and gives
    // nothing. A last page of 0 counts as not set and means the final page.
    const int from = std::max(1, printer.fromPage());
    const int to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    if (from > to)
        return std::nullopt;
    return TPageRange { from, to };
}

// Pages 1 to 2 in two copies give 1, 2, 1, 2 when collated and 1, 1, 2, 2 otherwise.
std::vector<int> TNotesPrint::SheetOrder(TPageRange range, int copies, bool collate)
{
    std::vector<int> sheets;
    const int rounds = collate ? copies : 1;
    const int repeats = collate ? 1 : copies;
    for (int round = 0; round < rounds; ++round)
        for (int page = range.from; page <= range.to; ++page)
            sheets.insert(sheets.end(), size_t(repeats), page);
    return sheets;
}

std::optional<QString> TNotesPrint::print(QPrinter &printer, TPageRange range) const
{
    const QSizeF paper = m_pagination->pageSize();
    if (paper.width() <= 0 || paper.height() <= 0 || pageCount() <= 0)
        return QStringLiteral("There is nothing to print on a page of this size.");
    printer.setDocName(QStringLiteral("Quillbox Pro Printing"));
    printer.setFullPage(true);
    // A printer that makes no copies itself (a PDF file) is given each sheet.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (!m_pagination->print(printer, SheetOrder(range, copies, printer.collateCopies())))
        return QStringLiteral("Printing could not start on \"%1\".")
            .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
    return std::nullopt;
}
