// TNotesPrint: joined items laid out on pages with the printed header and footer, printed to a QPrinter.
#pragma once

#include "core/printing/pageheaderfooter.h"
#include "platform/delphi/tdatetime.h"
#include "platform/richtext/richpagination.h"

#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class RichDocument;
struct TJoinedItem;
struct TProgramSettings;

struct TPageRange
{
    int from = 1;
    int to = 1;
};

class TNotesPrint
{
public:
    // The pages take their paper from the printer and their margins, background choice, header and footer from
    // the settings; date and time are today's in the chosen pictures.
    TNotesPrint(const RichDocument &joined, const std::vector<TJoinedItem> &items, const TProgramSettings &settings,
        const QPrinter &printer, Delphi::TDateTime now);
    ~TNotesPrint();

    // No page when no item was joined: the empty document is not printed.
    int pageCount() const;
    // Entry n - 1 is the title of page n: the item whose content page n starts in.
    const QStringList &pageTitles() const { return m_pageTitles; }
    const RichPagination &pagination() const { return *m_pagination; }

    // The pages the print dialog chose: all pages, or its range cut to the pages there are; nothing for a range
    // outside them.
    std::optional<TPageRange> chosenRange(const QPrinter &printer) const;
    // Prints the range under the job title "Quillbox Pro Printing", in the printer's copies and their order; the
    // message when printing cannot start.
    std::optional<QString> print(QPrinter &printer, TPageRange range) const;
    // The pages of the range in the order they are printed: each copy whole after the other when collated, else
    // each page's copies together.
    static std::vector<int> SheetOrder(TPageRange range, int copies, bool collate);

    static RichPageSetup PageSetupOf(const TProgramSettings &settings, const QPrinter &printer);

private:
    std::unique_ptr<RichPagination> m_pagination;
    QStringList m_pageTitles;
    bool m_joinedAny = false;
};
