// TReaderPrint: the note on the page laid out on the printer's paper and printed as its print dialog chose.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class RichDocument;
class RichPagination;

// The note is laid out on the printer's paper with margins of 20 mm on every side and without its background.
// The printer's range (all pages or from..to) is printed under the document name "eBook printing"; copies and
// their collation are made here when the printer makes one copy only (a PDF file), else by the printer.
class TReaderPrint
{
public:
    static constexpr qreal MarginMm = 20;
    inline static const QString DocumentName = QStringLiteral("eBook printing");

    TReaderPrint(const RichDocument &note, const QPrinter &printer);
    ~TReaderPrint();

    int pageCount() const;
    // Prints the pages the printer's range chose; the reason when printing could not start, else nothing.
    std::optional<QString> print(QPrinter &printer) const;

    // The pages (1-based) in the order their sheets come out: the range once per copy when collated, else each
    // page as many times as there are copies.
    static std::vector<int> SheetOrder(int fromPage, int toPage, int copies, bool collate);

private:
    std::unique_ptr<RichPagination> m_pages;
};
