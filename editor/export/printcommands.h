// TPrintCommands: page setup, print preview, printing of the selected, all or same-level items, the printer
// set-up, and the note width that follows the printer or the window.
#pragma once

#include "editor/export/exportcontext.h"

#include <QPrinter>
#include <functional>
#include <memory>

class TNotesPrint;
class TOutlineNode;

// The join scope of the preview and print commands.
enum class TPrintScope { Selected = 0, All = 1, SameLevel = 2 };

class TPrintCommands
{
public:
    TPrintCommands(TExportContext &context, std::function<std::function<bool(const TOutlineNode &)>()> selection);
    ~TPrintCommands();

    // The printer the print dialogs set up and the pages are printed on; made at its first use, as it asks the
    // system for its printers.
    QPrinter &printer();

    void qbaPageSetupExecute();
    // The items of the scope laid out on pages; nothing more happens when there is no page.
    void qbaPrintPreviewExecute(TPrintScope scope);
    // The print dialog, then the pages it chose.
    void qbaPrintDocExecute(TPrintScope scope);
    void qbaPrintSetupExecute();
    // The note's text as wide as the printer's text area, or following the window again.
    void qbaNoteWidthToPrinterExecute();
    void qbaNoteWidthToWindowExecute();
    // Whether the shown note's width follows the window.
    bool noteWidthFollowsWindow() const;

    // The joined items of the scope on pages of the printer's paper, with the print settings.
    std::shared_ptr<TNotesPrint> layOut(TPrintScope scope);

private:
    void printWithDialog(const TNotesPrint &pages);
    void printPage(const TNotesPrint &pages, int page);
    void print(const TNotesPrint &pages, int from, int to);

    TExportContext &m_context;
    std::function<std::function<bool(const TOutlineNode &)>()> m_selection;
    std::unique_ptr<QPrinter> m_printer;
};
