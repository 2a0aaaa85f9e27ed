// Test stand-in for the window's prompts: answers from a script, and a record of everything asked and shown.
#pragma once

#include "dialogs/aboutform.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/statistics/documentstatistics.h"
#include "editor/export/exportprompts.h"
#include "editor/window/chromeprompts.h"
#include "editor/window/editorprompts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

class ScriptedPrompts : public TEditorPrompts, public TChromePrompts, public TExportPrompts
{
public:
    // Answers of the question boxes, in order; a question beyond the script fails the test.
    std::deque<ModalResult> answers;
    std::vector<QString> questions;
    std::vector<QStringList> questionButtons;
    std::vector<QString> messages;
    std::vector<TMessageKind> messageKinds;
    // The password prompt's answers (nothing = Cancel).
    std::deque<std::optional<QString>> passwords;
    std::vector<QString> passwordCaptions;
    std::deque<std::optional<TFileChoice>> files;
    std::vector<TFileDialogRequest> fileRequests;
    // The password-change dialog's new passwords (nothing = Cancel), and what it was opened with.
    std::deque<std::optional<QString>> newPasswords;
    std::deque<std::optional<std::pair<QFont, QColor>>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::vector<QString> changeCaptions;
    std::vector<QString> changeCurrentPasswords;

    ModalResult askThreeChoices(
        TMessageKind, const QString &text, const QStringList &captions, const QString &) override
    {
        return answer(text, captions);
    }
    ModalResult askTwoChoices(TMessageKind, const QString &text, const QStringList &captions, const QString &) override
    {
        return answer(text, captions);
    }
    void showMessage(TMessageKind kind, const QString &text, const QString & = {}) override
    {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    std::optional<QString> askPassword(const QString &caption, const QString &) override
    {
        passwordCaptions.push_back(caption);
        return next(passwords, "password prompt");
    }
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) override
    {
        fileRequests.push_back(request);
        return next(files, "file dialog");
    }
    std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &, const QColor &) override
    {
        return next(fonts, "font dialog");
    }
    std::optional<QColor> chooseColor(const QColor &) override { return next(colors, "colour dialog"); }
    std::optional<QString> changePassword(const QString &caption, const QString &, const QString &current) override
    {
        changeCaptions.push_back(caption);
        changeCurrentPasswords.push_back(current);
        return next(newPasswords, "password-change dialog");
    }

    // The frame's dialogs: what they were opened with, and the scripted answers.
    std::vector<QString> helpTopics;
    std::vector<QString> openedAddresses;
    std::vector<QString> aboutProductLines;
    std::vector<TSettingsRequest> settingsRequests;
    std::deque<std::optional<TSettingsRequest>> settingsAnswers;
    std::vector<TLayoutChooserRequest> chooserRequests;
    std::deque<std::optional<TLayoutChoice>> chooserAnswers;
    // The hyperlink dialog's answers (nothing = Cancel), and what it was opened with.
    std::vector<TShapeHyperlinkRequest> hyperlinkRequests;
    std::deque<std::optional<TShapeHyperlinkResult>> hyperlinkAnswers;
    // The table dialogs' answers (nothing = Cancel), and what they were opened with.
    std::deque<std::optional<TTableSize>> tableSizes;
    std::vector<bool> tableSizeGrids;
    std::deque<std::function<void(NoteTables::TTablePanelValues &)>> tablePropertyEdits;
    std::vector<NoteTables::TTablePanelValues> tablePropertyRequests;
    std::deque<std::optional<TCsvImportResult>> csvAnswers;
    std::vector<QString> csvFiles;
    QString layoutFileToSave;
    QString layoutFileToOpen;
    QStringList layoutErrors;
    // The customizer: what it was given, and the toolbars it gives back (nothing = Cancel).
    std::vector<TToolbarEditRequest> toolbarRequests;
    std::deque<std::optional<std::vector<TToolbarContent>>> toolbarAnswers;

    void showHelpTopic(const QString &topic) override { helpTopics.push_back(topic); }
    void openAddress(const QString &address) override { openedAddresses.push_back(address); }
    void showAbout(const TAboutRequest &request) override { aboutProductLines.push_back(request.productLine); }
    std::optional<TSettingsRequest> askSettings(const TSettingsRequest &request, const TSettingsHotkey &hotkey) override
    {
        settingsRequests.push_back(request);
        hotkey.unregisterHotkey();
        std::optional<TSettingsRequest> answer = next(settingsAnswers, "settings dialog");
        hotkey.registerHotkey(answer ? answer->settings : request.settings);
        return answer;
    }
    std::optional<TTableSize> chooseTableSize(bool grid) override
    {
        tableSizeGrids.push_back(grid);
        return next(tableSizes, "table size dialog");
    }
    // Each edit changes the values as a user would in the dialog; none left: Cancel.
    std::optional<NoteTables::TTablePanelValues> editTableProperties(
        const NoteTables::TTablePanelValues &values) override
    {
        tablePropertyRequests.push_back(values);
        if (tablePropertyEdits.empty())
            return std::nullopt;
        NoteTables::TTablePanelValues edited = values;
        tablePropertyEdits.front()(edited);
        tablePropertyEdits.pop_front();
        return edited;
    }
    std::optional<TCsvImportResult> importCsv(const TCsvImportRequest &request) override
    {
        csvFiles.push_back(request.fileName);
        return next(csvAnswers, "CSV import dialog");
    }
    QString askLayoutFileToSave(const QString &) override { return layoutFileToSave; }
    QString askLayoutFileToOpen(const QString &) override { return layoutFileToOpen; }
    void showLayoutError(const QString &text) override { layoutErrors << text; }
    std::optional<TLayoutChoice> chooseLayout(const TLayoutChooserRequest &request) override
    {
        chooserRequests.push_back(request);
        return next(chooserAnswers, "layout chooser");
    }
    std::optional<std::vector<TToolbarContent>> customizeToolbars(const TToolbarEditRequest &request) override
    {
        toolbarRequests.push_back(request);
        return next(toolbarAnswers, "toolbar customizer");
    }

    // The export, printing and publishing dialogs: each script step gets the real form, made from the request
    // and not shown, sets its controls as a user would and gives the form's answer.
    std::deque<std::function<TExportFormAnswer(TExportForm &)>> exportAnswers;
    std::deque<std::function<std::optional<TPageSetupValues>(TPageSetupForm &)>> pageSetupAnswers;
    std::deque<std::function<void(TPrintPrev &)>> previewSteps;
    std::deque<std::function<std::optional<TPublishValues>(TPublishEBookForm &)>> publishAnswers;
    // The print dialog: accepted or not, and the range it chose (from 0: all pages).
    struct PrintChoice
    {
        bool accepted = true;
        int from = 0;
        int to = 0;
    };
    std::deque<PrintChoice> printChoices;
    std::vector<int> printPageCounts;
    std::deque<bool> printerSetups;
    std::vector<QString> startedPrograms;
    std::vector<QString> formMessages;

    TExportFormAnswer askExport(const TExportFormRequest &request) override
    {
        TExportForm form(request);
        form.showError = [this](const QString &message) { formMessages.push_back(message); };
        auto step = next(exportAnswers, "export dialog");
        return step ? step(form) : TExportFormAnswer { std::nullopt, form.remembered() };
    }
    std::optional<TPageSetupValues> askPageSetup(const TPageSetupRequest &request) override
    {
        TPageSetupForm form(request);
        auto step = next(pageSetupAnswers, "page setup dialog");
        return step ? step(form) : std::nullopt;
    }
    TPrintPreviewPlacement showPrintPreview(const TPrintPreviewRequest &request) override
    {
        TPrintPrev preview(request);
        if (auto step = next(previewSteps, "print preview"))
            step(preview);
        return preview.placement();
    }
    bool askPrint(QPrinter &printer, int pageCount) override
    {
        printPageCounts.push_back(pageCount);
        const PrintChoice choice = next(printChoices, "print dialog");
        printer.setPrintRange(choice.from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(choice.from, choice.to);
        return choice.accepted;
    }
    bool askPrinterSetup(QPrinter &) override { return next(printerSetups, "printer set-up"); }
    std::optional<TPublishValues> askPublish(const TPublishRequest &request) override
    {
        TPublishEBookForm form(request);
        form.showMessage = [this](int, const QString &message) { formMessages.push_back(message); };
        auto step = next(publishAnswers, "publish dialog");
        return step ? step(form) : std::nullopt;
    }
    void startProgram(const QString &program) override { startedPrograms.push_back(program); }

    // The tools' dialogs: what the statistics counted, the backup dialog's result, the captured pictures.
    std::vector<TStatisticsInput> statistics;
    std::vector<TWordTable::SpellCheck> statisticsSpellChecks;
    std::deque<ModalResult> backupResults;
    std::vector<QString> backupSources;
    std::deque<std::optional<QImage>> captures;

    // When set, the statistics are shown in this dialog instead of being only noted.
    std::function<void(const TStatisticsInput &, const TWordTable::SpellCheck &)> statisticsDialog;
    void showStatistics(const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck) override
    {
        statistics.push_back(input);
        statisticsSpellChecks.push_back(spellCheck);
        if (statisticsDialog)
            statisticsDialog(input, spellCheck);
    }
    ModalResult runBackup(AbstractRegistry &, const QString &defaultSource) override
    {
        backupSources.push_back(defaultSource);
        return next(backupResults, "backup dialog");
    }
    // A capture goes onto the clipboard, as the capture component puts it there.
    std::optional<QImage> captureScreenArea() override
    {
        std::optional<QImage> captured = next(captures, "screen capture");
        if (captured)
            QGuiApplication::clipboard()->setImage(*captured);
        return captured;
    }
    // The address box and the download dialog: what they were opened with and their answers.
    std::vector<QString> imageUrlProposals;
    std::deque<std::optional<QString>> imageUrls;
    std::vector<TDownloadRequest> downloadRequests;
    std::deque<std::optional<QString>> downloadResults;
    std::optional<QString> askImageUrl(const QString &proposal) override
    {
        imageUrlProposals.push_back(proposal);
        return next(imageUrls, "address box");
    }
    std::optional<QString> downloadUrls(const TDownloadRequest &request) override
    {
        downloadRequests.push_back(request);
        return next(downloadResults, "download dialog");
    }
    // The Paste-As dialog: the kinds it offered and whether settings were read; the choices (nothing = Cancel).
    std::vector<std::vector<int>> offeredPasteKinds;
    std::vector<bool> pasteAsNoLoadSettings;
    std::deque<std::optional<TPasteAsChoice>> pasteChoices;
    // When set, the Paste-As dialog is this one instead of the script.
    std::function<std::optional<TPasteAsChoice>(const TPasteAsRequest &)> pasteAsDialog;
    std::optional<TPasteAsChoice> askPasteKind(const TPasteAsRequest &request) override
    {
        if (pasteAsDialog)
            return pasteAsDialog(request);
        std::vector<int> kinds;
        for (const TPasteKindRow &row : TPasteKinds::available(*request.clipboard, bool(request.pasteHtml)))
            kinds.push_back(row.kind);
        offeredPasteKinds.push_back(kinds);
        pasteAsNoLoadSettings.push_back(request.noLoadSettings);
        return next(pasteChoices, "paste-as dialog");
    }

    // The drawing commands' forms: what they were opened with, and the answers (nothing = Cancel).
    std::vector<QString> shapeTextRequests;
    std::deque<std::optional<QString>> shapeTexts;
    std::vector<QString> shapeHyperlinkRequests;
    std::deque<std::optional<QString>> shapeHyperlinks;
    // Answers "Go" rather than OK for the next shape hyperlink answers, while it holds entries.
    std::deque<bool> shapeHyperlinkGo;
    std::vector<bool> shapeHyperlinkColoursShown;
    std::optional<QString> askShapeText(const QString &text) override
    {
        shapeTextRequests.push_back(text);
        return next(shapeTexts, "shape text form");
    }
    std::optional<TShapeHyperlinkResult> askShapeHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &) override
    {
        shapeHyperlinkRequests.push_back(request.target);
        shapeHyperlinkColoursShown.push_back(request.showLinkAppearance);
        const std::optional<QString> target = next(shapeHyperlinks, "shape hyperlink form");
        if (!target)
            return std::nullopt;
        TShapeHyperlinkResult result;
        result.target = *target;
        if (!shapeHyperlinkGo.empty()) {
            result.follow = shapeHyperlinkGo.front();
            shapeHyperlinkGo.pop_front();
        }
        return result;
    }
    // The font and paragraph dialogs' answers (nothing = Cancel), and what they were opened with.
    std::vector<TFontFormRequest> fontRequests;
    std::deque<std::optional<TFontFormResult>> fontAnswers;
    std::vector<TParagraphFormRequest> paragraphRequests;
    std::deque<std::optional<TParagraphFormResult>> paragraphAnswers;
    std::optional<TFontFormResult> editFont(const TFontFormRequest &request) override
    {
        fontRequests.push_back(request);
        return next(fontAnswers, "font dialog");
    }
    std::optional<TParagraphFormResult> editParagraph(const TParagraphFormRequest &request) override
    {
        paragraphRequests.push_back(request);
        return next(paragraphAnswers, "paragraph dialog");
    }
    // The board's and paintings' forms.
    std::vector<QString> cardCommentsRequests;
    std::deque<std::optional<QString>> cardComments;
    std::vector<TCanvasSizeRequest> canvasSizeRequests;
    std::deque<std::optional<TCanvasSizeResult>> canvasSizes;
    std::optional<QString> askCardComments(const QString &comments) override
    {
        cardCommentsRequests.push_back(comments);
        return next(cardComments, "card comments form");
    }
    std::optional<TCanvasSizeResult> askCanvasSize(const TCanvasSizeRequest &request) override
    {
        canvasSizeRequests.push_back(request);
        return next(canvasSizes, "canvas size form");
    }
    // The search panel's item chooser: what it was opened with, and the chosen ids (an empty script: Cancel).
    std::vector<TChooseNodeRequest> searchItemRequests;
    std::deque<std::optional<qint32>> searchItems;
    std::optional<qint32> chooseSearchItem(const TChooseNodeRequest &request) override
    {
        searchItemRequests.push_back(request);
        return next(searchItems, "search item chooser");
    }
    std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &) override
    {
        hyperlinkRequests.push_back(request);
        return next(hyperlinkAnswers, "hyperlink dialog");
    }

    // The spelling dialogs: what they were opened with, and the answers (an empty script: Cancel).
    std::vector<TSpellCheckRequest> spellCheckRequests;
    std::deque<TSpellCheckAnswer> spellCheckAnswers;
    std::vector<TThesaurusRequest> thesaurusRequests;
    std::deque<std::optional<QString>> thesaurusAnswers;
    std::vector<TSpellOptionsRequest> spellOptionsRequests;
    std::deque<std::optional<TSpellOptionsValues>> spellOptionsAnswers;
    TSpellCheckAnswer checkSpellingOf(const TSpellCheckRequest &request) override
    {
        spellCheckRequests.push_back(request);
        return next(spellCheckAnswers, "spelling dialog");
    }
    std::optional<QString> lookUpInThesaurus(const TThesaurusRequest &request) override
    {
        thesaurusRequests.push_back(request);
        return next(thesaurusAnswers, "thesaurus dialog");
    }
    std::optional<TSpellOptionsValues> editSpellingOptions(const TSpellOptionsRequest &request) override
    {
        spellOptionsRequests.push_back(request);
        return next(spellOptionsAnswers, "spelling options dialog");
    }

    // The flag-marker dialog: each edit gets the request and gives the saved markers (nothing = Cancel).
    std::deque<std::function<std::optional<std::vector<TvFlags>>(const TFlagMarkersRequest &)>> flagMarkerEdits;
    std::vector<std::vector<TvFlags>> flagMarkerRequests;
    // The icon library: the chosen icon files' bytes (nothing = Cancel), and the library files it was opened on.
    std::deque<std::optional<QByteArray>> libraryIcons;
    std::vector<QString> libraryFiles;

    std::optional<std::vector<TvFlags>> editFlagMarkers(const TFlagMarkersRequest &request) override
    {
        flagMarkerRequests.push_back(request.markers);
        auto edit = next(flagMarkerEdits, "flag-marker dialog");
        return edit ? edit(request) : std::nullopt;
    }
    std::optional<QByteArray> chooseIconFromLibrary(TIconLibRequest &request) override
    {
        libraryFiles.push_back(request.libraryFile);
        return next(libraryIcons, "icon library");
    }
    // The files explorer: remembered questions share the question script; ticking "Don't show this again." is
    // scripted by rememberAnswers. The folder chooser's answers (nothing = Cancel) and its captions.
    bool rememberAnswers = false;
    std::deque<std::optional<QString>> folders;
    std::vector<QString> folderCaptions;
    ModalResult askRemembered(bool &askOption, const QString &text, const QStringList &captions) override
    {
        const ModalResult result = answer(text, captions);
        if (rememberAnswers)
            askOption = false;
        return result;
    }
    std::optional<QString> chooseFolder(const QString &caption, const QString &) override
    {
        folderCaptions.push_back(caption);
        return next(folders, "folder chooser");
    }

private:
    ModalResult answer(const QString &text, const QStringList &captions)
    {
        questions.push_back(text);
        questionButtons.push_back(captions);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return mrCancel;
        }
        const ModalResult result = answers.front();
        answers.pop_front();
        return result;
    }
    template <typename T> T next(std::deque<T> &script, const char *what)
    {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return T {};
        }
        T value = script.front();
        script.pop_front();
        return value;
    }
};
