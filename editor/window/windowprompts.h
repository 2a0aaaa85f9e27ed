// TWindowPrompts: the editor window's questions and dialogs on screen: the program's message boxes and password
// prompt, file, font and colour dialogs.
#pragma once

#include "editor/window/chromeprompts.h"

#include "editor/export/exportprompts.h"
#include "editor/window/editorprompts.h"

#include <QPoint>
#include <optional>

// Puts the questions an editor window asks the user behind three base interfaces, so code that
// holds one of them can ask without knowing the dialog behind it. A caller passes a request or the
// current values and gets the answer as the return value, in a few calls through a reference
// argument. Where the answer is an optional, an empty one is a result of its own and has to be
// tested before use. Between calls the object keeps only the window pointer and the spelling
// dialog's last position.
class QWidget;

// One override serves every base that declares the same signature, so a changed parameter list has
// to be changed in those bases too; an override that matches none of them does not compile.
class TWindowPrompts : public TEditorPrompts, public TChromePrompts, public TExportPrompts
{
public:
    explicit TWindowPrompts(QWidget *window);

    ModalResult askThreeChoices(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic) override;
    ModalResult askTwoChoices(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic) override;
    ModalResult askTwoChoicesOrClose(
        TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic) override;
    // Default arguments follow the static type of the call: a call through a base interface uses
    // the default declared there, not this one.
    void showMessage(TMessageKind kind, const QString &text, const QString &helpTopic = {}) override;
    std::optional<QString> askPassword(const QString &caption, const QString &fileName) override;
    std::optional<TFileChoice> chooseFile(const TFileDialogRequest &request) override;
    std::optional<std::pair<QFont, QColor>> chooseFont(const QFont &font, const QColor &color) override;
    std::optional<QColor> chooseColor(const QColor &color) override;
    // An empty string inside the optional differs from an empty optional, so test the optional
    // itself and not the text.
    std::optional<QString> changePassword(
        const QString &caption, const QString &label, const QString &currentPassword) override;

    // The frame's dialogs.
    void showHelpTopic(const QString &topic) override;
    void openAddress(const QString &address) override;
    void showAbout(const TAboutRequest &request) override;
    std::optional<TSettingsRequest> askSettings(
        const TSettingsRequest &request, const TSettingsHotkey &hotkey) override;
    // Returns a plain string, unlike the optional answers here, so only the string's own value can
    // tell the caller that no file was chosen.
    QString askLayoutFileToSave(const QString &startFolder) override;
    QString askLayoutFileToOpen(const QString &startFolder) override;
    void showLayoutError(const QString &text) override;
    std::optional<TLayoutChoice> chooseLayout(const TLayoutChooserRequest &request) override;
    std::optional<std::vector<TToolbarContent>> customizeToolbars(const TToolbarEditRequest &request) override;

    // The export, printing and publishing dialogs.
    TExportFormAnswer askExport(const TExportFormRequest &request) override;
    std::optional<TPageSetupValues> askPageSetup(const TPageSetupRequest &request) override;
    TPrintPreviewPlacement showPrintPreview(const TPrintPreviewRequest &request) override;
    // The printer is the caller's own object, taken by non-const reference, so settings changed
    // during the call stay in it whichever bool comes back.
    bool askPrint(QPrinter &printer, int pageCount) override;
    bool askPrinterSetup(QPrinter &printer) override;
    std::optional<TPublishValues> askPublish(const TPublishRequest &request) override;
    void startProgram(const QString &program) override;
    void showStatistics(const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck) override;
    ModalResult runBackup(AbstractRegistry &registry, const QString &defaultSource) override;
    std::optional<QImage> captureScreenArea() override;
    std::optional<QString> askImageUrl(const QString &proposal) override;
    std::optional<QString> downloadUrls(const TDownloadRequest &request) override;
    std::optional<TPasteAsChoice> askPasteKind(const TPasteAsRequest &request) override;
    std::optional<QString> askShapeText(const QString &text) override;
    std::optional<TShapeHyperlinkResult> askShapeHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override;
    std::optional<TFontFormResult> editFont(const TFontFormRequest &request) override;
    std::optional<TParagraphFormResult> editParagraph(const TParagraphFormRequest &request) override;
    std::optional<TTableSize> chooseTableSize(bool grid) override;
    // The values passed in are const and stay as they were; the caller has to apply the returned
    // set itself.
    std::optional<NoteTables::TTablePanelValues> editTableProperties(
        const NoteTables::TTablePanelValues &values) override;
    std::optional<TCsvImportResult> importCsv(const TCsvImportRequest &request) override;
    std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override;
    std::optional<qint32> chooseSearchItem(const TChooseNodeRequest &request) override;
    std::optional<QString> askCardComments(const QString &comments) override;
    std::optional<TCanvasSizeResult> askCanvasSize(const TCanvasSizeRequest &request) override;

    TSpellCheckAnswer checkSpellingOf(const TSpellCheckRequest &request) override;
    std::optional<QString> lookUpInThesaurus(const TThesaurusRequest &request) override;
    std::optional<TSpellOptionsValues> editSpellingOptions(const TSpellOptionsRequest &request) override;
    // askOption carries a value in and out, so the caller needs a real variable that it can read
    // again after the call.
    ModalResult askRemembered(bool &askOption, const QString &text, const QStringList &captions) override;
    std::optional<QString> chooseFolder(const QString &caption, const QString &folder) override;

    std::optional<std::vector<TvFlags>> editFlagMarkers(const TFlagMarkersRequest &request) override;
    // The request is not const here, unlike the other request parameters, so a caller must not
    // count on it being unchanged afterwards.
    std::optional<QByteArray> chooseIconFromLibrary(TIconLibRequest &request) override;

private:
    // The colour dialog for boxes that hold TColor values.
    std::function<std::optional<TColor>(TColor)> colorChooser();
    // Not owned: no destructor is declared that would delete it, so the window has to outlive its
    // use here.
    QWidget *m_window;
    // The spelling dialog opens where it was last left (one dialog is shown for each word).
    std::optional<QPoint> m_spellFormPosition;
};
