// RunPagesPrintDialog: the print dialog both programs open before printing pages.
#pragma once

class QPrinter;
class QWidget;

// The print dialog for pages 1..pageCount, preset to all of them, offering all pages or a range; a selection would
// print nothing, so it is not offered. It sets the printer; false on Cancel.
bool RunPagesPrintDialog(QPrinter &printer, int pageCount, QWidget *parent);
