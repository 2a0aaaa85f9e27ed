// Printing commands: the joined items laid out with the print settings, previewed or printed through the dialogs.
#include "editor/export/printcommands.h"

#include "core/printing/dateformats.h"
#include "core/settings/programsettings.h"
#include "dialogs/itemjoin.h"
#include "dialogs/notesprint.h"
#include "editor/export/exportprompts.h"
#include "editor/window/documentlifecycle.h"
#include "platform/graphics/color.h"
#include "platform/registry/abstractregistry.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"

#include <QApplication>

namespace {

// Joins the items of a scope into one document, lays it out as pages for the printer, and previews
// or prints them. Both commands start with layOut; printing then passes through the print dialog
// to print(). One QPrinter is shared throughout, so what a dialog sets on it applies to later
// layouts and prints. The width commands apply the printer's paper width, or the window's, to the
// note editor.
constexpr qreal MillimetresPerInch = 25.4;

// Qt stacks override cursors, so each one set needs one restore. Tying the pair to a scope keeps
// them balanced on early returns, and when one hourglass is nested in another.
class HourglassCursor
{
public:
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TPrintCommands::TPrintCommands(
    TExportContext &context, std::function<std::function<bool(const TOutlineNode &)>()> selection)
    : m_context(context)
    , m_selection(std::move(selection))
{
}

TPrintCommands::~TPrintCommands() = default;

QPrinter &TPrintCommands::printer()
{
    // Created at first use and then kept, so printer choices last as long as this object.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void TPrintCommands::qbaPageSetupExecute()
{
    TProgramSettings &program = m_context.program;
    // One moment serves both samples, so date and time cannot fall on different sides of midnight.
    const Delphi::TDateTime now = Delphi::Now();
    TPageSetupRequest request;
    request.values = TPageSetupValues::fromSettings(program);
    request.sampleDate = DateFormats::FormatDate(program.LastDateFormatIndex, now);
    request.sampleTime = DateFormats::FormatTime(program.LastTimeFormatIndex, now);
    request.sampleBackground = colorToQColor(colorToRgb(TColor(program.DefScribNoteBackColor)));
    if (const std::optional<TPageSetupValues> values = m_context.dialogs.askPageSetup(request))
        values->store(program);
}

std::shared_ptr<TNotesPrint> TPrintCommands::layOut(TPrintScope scope)
{
    HourglassCursor hourglass;
    // Has to come before the join, which reads the document and would otherwise miss edits still
    // in the shown page.
    m_context.storeCurrentItem();
    const TProgramSettings &program = m_context.program;
    TJoinRequest request;
    request.scope = int(scope);
    request.separator = program.PrintSeparateNotesWith;
    request.showTitles = program.PrintNotesTitleAfterSep;
    request.forPrinting = true;
    request.separatePages = program.PrintNotesOnSeparatePages;
    request.focused = m_context.focusedNode();
    request.isSelected = m_selection();
    request.rememberedItemPassword = m_context.lifecycle.RememberedItemPassword;
    RichDocument joined;
    const std::vector<TJoinedItem> items = TItemJoin(m_context.lifecycle.document(), joined).join(request);
    // The layout is made for the printer as it is set now; after a change of printer the pages
    // have to be laid out again.
    return std::make_shared<TNotesPrint>(joined, items, program, printer(), Delphi::Now());
}

void TPrintCommands::qbaPrintPreviewExecute(TPrintScope scope)
{
    std::shared_ptr<TNotesPrint> pages = layOut(scope);
    if (pages->pageCount() <= 0)
        return;
    AbstractRegistry *registry = m_context.registry();
    TPrintPreviewRequest request;
    // The local pointer is empty after this move; the pages are reached through the request from
    // here on.
    request.pages = std::move(pages);
    if (registry)
        request.placement = TPrintPreviewPlacement::load(*registry);
    // The callbacks print the pages they are handed rather than a captured layout, because a
    // printer change can replace the pages while the preview is open.
    request.print = [this](const TNotesPrint &shown) { printWithDialog(shown); };
    request.printPage = [this](const TNotesPrint &shown, int page) { printPage(shown, page); };
    // Returns a fresh layout for the changed printer, or nullptr when the set-up is cancelled. The
    // return type is spelled out because the two return statements have different types.
    request.printerSetup = [this, scope]() -> std::shared_ptr<TNotesPrint> {
        if (!m_context.dialogs.askPrinterSetup(printer()))
            return nullptr;
        return layOut(scope);
    };
    const TPrintPreviewPlacement placement = m_context.dialogs.showPrintPreview(request);
    if (registry)
        placement.save(*registry);
}

void TPrintCommands::qbaPrintDocExecute(TPrintScope scope)
{
    const std::shared_ptr<TNotesPrint> pages = layOut(scope);
    if (pages->pageCount() > 0)
        printWithDialog(*pages);
}

void TPrintCommands::printWithDialog(const TNotesPrint &pages)
{
    if (!m_context.dialogs.askPrint(printer(), pages.pageCount()))
        return;
    // The range is read from the printer after the dialog has set it. Without a usable range
    // nothing is printed and the user is told how many pages there are.
    if (const std::optional<TPageRange> range = pages.chosenRange(printer()))
        print(pages, range->from, range->to);
    else
        m_context.prompts.showMessage(TMessageKind::Information,
            QStringLiteral("The chosen pages are not part of this print of %1 pages.").arg(pages.pageCount()));
}

void TPrintCommands::printPage(const TNotesPrint &pages, int page)
{
    if (!m_context.dialogs.askPrint(printer(), pages.pageCount()))
        return;
    // Set after the dialog, so a number of copies chosen there is overridden: this prints the
    // given page once, whatever range was chosen.
    printer().setCopyCount(1);
    printer().setCollateCopies(false);
    print(pages, page, page);
}

void TPrintCommands::print(const TNotesPrint &pages, int from, int to)
{
    HourglassCursor hourglass;
    if (const std::optional<QString> error = pages.print(printer(), { from, to }))
        m_context.prompts.showMessage(TMessageKind::Error, *error);
}

void TPrintCommands::qbaPrintSetupExecute()
{
    m_context.dialogs.askPrinterSetup(printer());
}

void TPrintCommands::qbaNoteWidthToPrinterExecute()
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return;
    const TProgramSettings &program = m_context.program;
    const qreal paperMm = printer().pageLayout().fullRect(QPageLayout::Millimeter).width();
    // Margins wider than the paper give 0 instead of a negative width.
    const qreal textMm = std::max<qreal>(0, paperMm - program.LeftMarginMM - program.RightMarginMM);
    editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Converts millimetres to screen pixels through inches. A 210 mm page with 20 mm margins
    // leaves 170 mm; at 96 dpi that is 170 / 25.4 * 96 = 642.5, rounded to 643 pixels.
    editor->setLineWrapColumnOrWidth(qRound(textMm / MillimetresPerInch * editor->logicalDpiX()));
}

void TPrintCommands::qbaNoteWidthToWindowExecute()
{
    if (RichViewEdit *editor = m_context.noteEditor())
        editor->setLineWrapMode(QTextEdit::WidgetWidth);
}

bool TPrintCommands::noteWidthFollowsWindow() const
{
    RichViewEdit *editor = m_context.noteEditor();
    // Without an editor the answer is true, and any wrap mode other than a fixed pixel width also
    // counts as following the window.
    return !editor || editor->lineWrapMode() != QTextEdit::FixedPixelWidth;
}
