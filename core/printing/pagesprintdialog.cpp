// RunPagesPrintDialog: the print dialog both programs open before printing pages.
#include "core/printing/pagesprintdialog.h"

#include <QPrintDialog>
#include <algorithm>

// Sets up Qt's print dialog on the caller's printer and runs it modally. A pageCount of zero or
// less is raised to 1, which keeps the range valid as 1 to 1.
bool RunPagesPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, std::max(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}
