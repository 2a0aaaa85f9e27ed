// TExportPrompts: the dialogs of the export, printing and publishing commands, run by the window's prompts (on
// screen) or by a test's script.
#pragma once

#include "dialogs/exportform.h"
#include "dialogs/pagesetupform.h"
#include "dialogs/printprevform.h"
#include "dialogs/publishebookform.h"

#include <optional>

class QPrinter;

struct TExportPrompts
{
    virtual ~TExportPrompts() = default;
    virtual TExportFormAnswer askExport(const TExportFormRequest &request) = 0;
    // The page setup dialog; the values on OK.
    virtual std::optional<TPageSetupValues> askPageSetup(const TPageSetupRequest &request) = 0;
    // The preview, shown modally; where it was and its zoom as it closed.
    virtual TPrintPreviewPlacement showPrintPreview(const TPrintPreviewRequest &request) = 0;
    // The print dialog for pages 1..pageCount (all pages or a range; no selection choice), which sets the
    // printer; false on Cancel.
    virtual bool askPrint(QPrinter &printer, int pageCount) = 0;
    // The printer set-up dialog; false on Cancel.
    virtual bool askPrinterSetup(QPrinter &printer) = 0;
    // The publish dialog; the values on OK.
    virtual std::optional<TPublishValues> askPublish(const TPublishRequest &request) = 0;
    // Starts a published eBook.
    virtual void startProgram(const QString &program) = 0;
};
