// TToolPrompts: the answers qbxexport gives the window's questions and dialogs: the outline file and format, the
// export, print and publish requests it was started with, and every message kept as the failure to report.
#pragma once

#include "editor/export/exportprompts.h"
#include "editor/window/editorprompts.h"

class TToolPrompts : public TEditorPrompts, public TExportPrompts
{
public:
    // The save dialog's answer (the outline tree export).
    std::optional<TFileChoice> fileChoice;
    // The export dialog's answer.
    std::optional<TExportRequest> exportRequest;
    // The publish dialog's folder and kind; it publishes and reports what stopped it.
    QString publishFolder;
    int publishKind = TPublishValues::StandaloneProgram;
    // Messages shown, in order; an error or warning fails the run.
    QStringList messages;
    bool failed = false;

    ModalResult askThreeChoices(TMessageKind, const QString &text, const QStringList &, const QString &) override;
    ModalResult askTwoChoices(TMessageKind, const QString &text, const QStringList &, const QString &) override;
    void showMessage(TMessageKind kind, const QString &text, const QString &helpTopic = {}) override;
    std::optional<QString> askPassword(const QString &caption, const QString &fileName) override;
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) override;
    std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &font, const QColor &color) override;
    std::optional<QColor> chooseColor(const QColor &color) override;
    std::optional<QString> changePassword(const QString &, const QString &, const QString &) override;

    TExportFormAnswer askExport(const TExportFormRequest &request) override;
    std::optional<TPageSetupValues> askPageSetup(const TPageSetupRequest &request) override;
    TPrintPreviewPlacement showPrintPreview(const TPrintPreviewRequest &request) override;
    bool askPrint(QPrinter &printer, int pageCount) override;
    bool askPrinterSetup(QPrinter &printer) override;
    std::optional<TPublishValues> askPublish(const TPublishRequest &request) override;
    void startProgram(const QString &program) override;

private:
    // A question the tool cannot answer ends the run as a failure.
    ModalResult unanswered(const QString &text);
};
