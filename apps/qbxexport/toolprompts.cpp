// qbxexport's answers to the window: fixed by its command line, with every message kept.
#include "toolprompts.h"

#include <QPrinter>

// Answers what the window asks during a command from values set beforehand, so nothing waits for a
// user. A question or password request without a prepared answer ends up here: its text is kept,
// failed is set and the question counts as cancelled. File, export and publish requests use fields
// that must be filled in before the command is triggered. Both messages and failed only gather, so
// they are read after the command has returned.
ModalResult TToolPrompts::unanswered(const QString &text)
{
    messages << text;
    failed = true;
    return mrCancel;
}

ModalResult TToolPrompts::askThreeChoices(TMessageKind, const QString &text, const QStringList &, const QString &)
{
    return unanswered(text);
}

ModalResult TToolPrompts::askTwoChoices(TMessageKind, const QString &text, const QStringList &, const QString &)
{
    return unanswered(text);
}

void TToolPrompts::showMessage(TMessageKind kind, const QString &text, const QString &)
{
    messages << text;
    // Other kinds are kept in messages too but leave failed as it was.
    if (kind == TMessageKind::Error || kind == TMessageKind::Warning)
        failed = true;
}

std::optional<QString> TToolPrompts::askPassword(const QString &caption, const QString &)
{
    unanswered(caption);
    return std::nullopt;
}

std::optional<TFileChoice> TToolPrompts::chooseFile(const TFileDialogRequest &)
{
    return fileChoice;
}

std::optional<std::pair<QFont, QColor>> TToolPrompts::chooseFont(const QFont &, const QColor &)
{
    return std::nullopt;
}

std::optional<QColor> TToolPrompts::chooseColor(const QColor &)
{
    return std::nullopt;
}

std::optional<QString> TToolPrompts::changePassword(const QString &caption, const QString &, const QString &)
{
    unanswered(caption);
    return std::nullopt;
}

TExportFormAnswer TToolPrompts::askExport(const TExportFormRequest &request)
{
    TExportSettings remembered = request.settings;
    // No dialog is there to correct a bad request, so a problem found here fails the run and no
    // request is returned.
    if (exportRequest) {
        if (const std::optional<TExportProblem> problem = ItemExportRules::Check(*exportRequest)) {
            unanswered(problem->message);
            return { std::nullopt, remembered };
        }
    }
    return { exportRequest, remembered };
}

std::optional<TPageSetupValues> TToolPrompts::askPageSetup(const TPageSetupRequest &)
{
    return std::nullopt;
}

TPrintPreviewPlacement TToolPrompts::showPrintPreview(const TPrintPreviewRequest &request)
{
    return request.placement;
}

bool TToolPrompts::askPrint(QPrinter &printer, int)
{
    // The whole document is printed, whatever range the printer held before.
    printer.setPrintRange(QPrinter::AllPages);
    return true;
}

bool TToolPrompts::askPrinterSetup(QPrinter &)
{
    return false;
}

std::optional<TPublishValues> TToolPrompts::askPublish(const TPublishRequest &request)
{
    TPublishValues values = request.values;
    values.folder = publishFolder;
    values.kind = publishKind;
    const TPublishOutcome outcome = request.publish(values);
    if (!outcome.complete)
        showMessage(TMessageKind::Error, outcome.reason.value_or(outcome.status));
    // Publishing has already happened through request.publish, so no values go back even on
    // success; failed tells the outcomes apart.
    return std::nullopt;
}

void TToolPrompts::startProgram(const QString &) { }
