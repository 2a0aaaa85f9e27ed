// The window's prompts on the program's message box form and Qt's file dialogs.
#include "editor/window/windowprompts.h"

#include "core/capture/asgscreencapture.h"
#include "core/messages/helptopics.h"
#include "core/messages/messageboxes.h"
#include "core/printing/pagesprintdialog.h"
#include "core/prompts/folderprompt.h"
#include "core/prompts/passwdform.h"
#include "core/prompts/qtfilefilters.h"
#include "core/utils/itemkinds.h"
#include "dialogs/aboutform.h"
#include "dialogs/backup/backupform.h"
#include "dialogs/canvassizeform.h"
#include "dialogs/csvimportform.h"
#include "dialogs/flagmarkers/flagmarkersform.h"
#include "dialogs/format/fontform.h"
#include "dialogs/format/paragraphform.h"
#include "dialogs/html/downloaddataform.h"
#include "dialogs/iconlib/iconlibform.h"
#include "dialogs/memotextform.h"
#include "dialogs/passwdchangeform.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/requesturlform.h"
#include "dialogs/settingsform.h"
#include "dialogs/shapehyperlinkform.h"
#include "dialogs/spelling/spellcheckform.h"
#include "dialogs/spelling/spelloptionsform.h"
#include "dialogs/spelling/thesaurusform.h"
#include "dialogs/statistics/documentstatisticsform.h"
#include "dialogs/tablesizeform.h"
#include "dialogs/toolbareditform.h"
#include "document/outlineitem.h"
#include "editor/imports/importsprompts.h"
#include "editor/pages/imageitem.h"
#include "editor/table/tablepanel.h"
#include "platform/clock/clock.h"
#include "platform/graphics/imageformat.h"
#include "platform/registry/registry.h"
#include "ui/colorbutton.h"
#include "ui/modalresult.h"

#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QProcess>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The chooser's preview of an image (in its own format) or a painting (PNG).
QImage chooserPicture(const TOutlineItem &item)
{
    // Only a painting has its format fixed here, so its ImageFormat is not read; every other kind
    // goes by that field.
    const int32_t format = item.Kind == ItemKind::Painting ? ImageFormat::Png : item.ImageFormat;
    return ImageItem::DecodeImageStream(format, item.ContentStream).image;
}

} // namespace

// The window is kept as the parent for the dialogs and is not owned, so it must outlive their use.
TWindowPrompts::TWindowPrompts(QWidget *window)
    : m_window(window)
{
}

// captions.value() gives an empty text for a caption the list lacks, so a short list is no error.
// The answer goes back as the box gave it, unlike in the two-choice methods.
ModalResult TWindowPrompts::askThreeChoices(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    return ModalResult(
        AskThreeChoices(quint8(kind), text, helpTopic, captions.value(0), captions.value(1), captions.value(2)));
}

// The box closed by its frame or Esc counts as the second answer.
ModalResult TWindowPrompts::askTwoChoices(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    return AskTwoChoices(quint8(kind), text, helpTopic, captions.value(0), captions.value(1)) == mrYes ? mrYes : mrNo;
}

// For callers that must tell a refusal from a closed box: whatever is neither mrYes nor mrNo comes
// back as mrCancel, where askTwoChoices would say mrNo.
ModalResult TWindowPrompts::askTwoChoicesOrClose(
    TMessageKind kind, const QString &text, const QStringList &captions, const QString &helpTopic)
{
    const int answer = AskTwoChoices(quint8(kind), text, helpTopic, captions.value(0), captions.value(1));
    return answer == mrYes || answer == mrNo ? ModalResult(answer) : mrCancel;
}

void TWindowPrompts::showMessage(TMessageKind kind, const QString &text, const QString &helpTopic)
{
    ShowMessageBox(quint8(kind), text, helpTopic);
}

// The optional, not the text, tells whether the prompt was accepted; an accepted prompt hands back
// the typed text even if it is empty.
std::optional<QString> TWindowPrompts::askPassword(const QString &caption, const QString &fileName)
{
    QString typed;
    return AskPassword(caption, fileName, typed) ? std::optional<QString>(typed) : std::nullopt;
}

// Turns the request into a Qt file dialog and the selection into a TFileChoice. Filter numbers
// count from 1 in both directions, while Qt's list counts from 0.
std::optional<TFileChoice> TWindowPrompts::chooseFile(const TFileDialogRequest &request)
{
    QFileDialog dialog(m_window, request.title, request.initialFolder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving needs AnyFile because the file need not exist yet. The wish for several files matters
    // only when opening.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
            : request.multiple      ? QFileDialog::ExistingFiles
                                    : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExtension);
    // Qt's option says the opposite of the request's field, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = QtFileFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index outside the list, 0 included, leaves the filter Qt selects by itself.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // If the second of three filters is selected, indexOf gives 1 and the caller gets 2. A filter
    // that is not in the list gives -1 and so 0. The first selected file is also the single file
    // name.
    return TFileChoice { dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1,
        dialog.selectedFiles() };
}

std::optional<QString> TWindowPrompts::changePassword(
    const QString &caption, const QString &label, const QString &currentPassword)
{
    TPasswdChangeForm form(m_window);
    form.setWindowTitle(caption);
    form.lblName->setText(label);
    form.ExistingPassword = currentPassword;
    // The new password is read only after OK; any other way out counts as cancelled.
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.NewPassword();
}

// Qt's font dialog has no colour; the outline keeps the colour it has.
std::optional<std::pair<QFont, QColor>> TWindowPrompts::chooseFont(const QFont &font, const QColor &color)
{
    bool ok = false;
    // On cancel getFont returns the font it started with, so only the flag tells whether the user
    // chose one.
    const QFont chosen = QFontDialog::getFont(&ok, font, m_window);
    return ok ? std::optional(std::pair { chosen, color }) : std::nullopt;
}

std::optional<QColor> TWindowPrompts::chooseColor(const QColor &color)
{
    // A cancelled colour dialog returns an invalid colour, which becomes an empty result here.
    const QColor chosen = QColorDialog::getColor(color, m_window);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

void TWindowPrompts::showHelpTopic(const QString &topic)
{
    ShowHelpTopic(topic);
}

void TWindowPrompts::openAddress(const QString &address)
{
    // Qt passes the address to the desktop's handler for its scheme, a web address to the browser,
    // for example.
    QDesktopServices::openUrl(QUrl(address));
}

void TWindowPrompts::showAbout(const TAboutRequest &request)
{
    TfAbout about(request, m_window);
    about.exec();
}

std::optional<TSettingsRequest> TWindowPrompts::askSettings(
    const TSettingsRequest &request, const TSettingsHotkey &hotkey)
{
    return AskSettings(request, m_window, hotkey);
}

// A cancelled dialog gives an empty name here, not an empty optional, and the same holds for
// askLayoutFileToOpen.
QString TWindowPrompts::askLayoutFileToSave(const QString &startFolder)
{
    const std::optional<TFileChoice> choice = chooseFile(layoutSaveDialog(startFolder));
    return choice ? choice->fileName : QString();
}

QString TWindowPrompts::askLayoutFileToOpen(const QString &startFolder)
{
    const std::optional<TFileChoice> choice = chooseFile(layoutOpenDialog(startFolder));
    return choice ? choice->fileName : QString();
}

void TWindowPrompts::showLayoutError(const QString &text)
{
    ShowMessageBox(quint8(TMessageKind::Error), text, {});
}

// The form lives on the stack, so its choice is taken out before the return destroys it. Anything
// but mrOk counts as cancelled.
std::optional<TLayoutChoice> TWindowPrompts::chooseLayout(const TLayoutChooserRequest &request)
{
    TLayoutChooserForm chooser(request, m_window);
    if (chooser.exec() != mrOk)
        return std::nullopt;
    return chooser.choice();
}

std::optional<std::vector<TToolbarContent>> TWindowPrompts::customizeToolbars(const TToolbarEditRequest &request)
{
    TToolbarEditForm customizer(request, m_window);
    if (customizer.exec() != mrOk)
        return std::nullopt;
    return customizer.toolbars();
}

// What the form remembers goes back even after a cancel, while the export request is filled only
// after OK. Callers must therefore look at the two parts separately.
TExportFormAnswer TWindowPrompts::askExport(const TExportFormRequest &request)
{
    TExportForm form(request, m_window);
    const bool exported = form.exec() == mrOk;
    return { exported ? std::optional(form.request()) : std::nullopt, form.remembered() };
}

std::optional<TPageSetupValues> TWindowPrompts::askPageSetup(const TPageSetupRequest &request)
{
    TPageSetupForm form(request, m_window);
    return form.exec() == mrOk ? std::optional(form.values()) : std::nullopt;
}

// There is nothing to accept or refuse: the placement is read once the preview has closed, however
// that happened.
TPrintPreviewPlacement TWindowPrompts::showPrintPreview(const TPrintPreviewRequest &request)
{
    TPrintPrev preview(request, m_window);
    preview.exec();
    return preview.placement();
}

bool TWindowPrompts::askPrint(QPrinter &printer, int pageCount)
{
    return RunPagesPrintDialog(printer, pageCount, m_window);
}

// The dialog puts the accepted page settings into the caller's printer itself, so yes or no is all
// there is to return.
bool TWindowPrompts::askPrinterSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, m_window);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<TPublishValues> TWindowPrompts::askPublish(const TPublishRequest &request)
{
    TPublishEBookForm form(request, m_window);
    return form.exec() == mrOk ? std::optional(form.values()) : std::nullopt;
}

void TWindowPrompts::startProgram(const QString &program)
{
    // A detached program keeps running after the editor ends, and the result tells only whether it
    // started. The name is passed apart from the empty argument list, so a path with spaces is not
    // split.
    if (!QProcess::startDetached(program, {}))
        ShowMessageBox(
            quint8(TMessageKind::Error), QStringLiteral("The program could not be started: %1").arg(program));
}

void TWindowPrompts::showStatistics(const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck)
{
    TDocumentStatisticsForm form(input, spellCheck, TCommonWords::fromProgramFolder(), m_window);
    form.exec();
}

// The form's own result goes back unmapped, so the caller has to handle every way in which the
// form can end.
ModalResult TWindowPrompts::runBackup(AbstractRegistry &registry, const QString &defaultSource)
{
    TBackupForm form(registry, defaultSource, m_window);
    return ModalResult(form.exec());
}

std::optional<QImage> TWindowPrompts::captureScreenArea()
{
    TASGScreenCapture capture;
    const std::optional<TASGScreenCapture::Capture> captured = capture.CaptureRect();
    // A picture that was captured but did not reach the clipboard is treated like a cancelled
    // capture.
    if (!captured || !captured->onClipboard)
        return std::nullopt;
    return captured->picture;
}

std::optional<QString> TWindowPrompts::askImageUrl(const QString &proposal)
{
    TRequestURLForm form(proposal, m_window);
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.address();
}

// The mode and the addresses are set before exec, which returns only after the form has closed.
// The caller gets one file name even when it passed several addresses.
std::optional<QString> TWindowPrompts::downloadUrls(const TDownloadRequest &request)
{
    TDownloadDataForm form(request.cacheFolder, request.registry, m_window);
    form.setAutomatic(request.automatic);
    form.AddUrls(request.addresses);
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.lastSavedFile();
}

std::optional<TPasteAsChoice> TWindowPrompts::askPasteKind(const TPasteAsRequest &request)
{
    TfrmRVList form(request, m_window);
    // The formats must be in the list before the form runs. OK without a chosen format leaves a
    // kind below 0, which counts as cancelled.
    form.FillFormats();
    if (form.exec() != mrOk || form.ChosenKind() < 0)
        return std::nullopt;
    return TPasteAsChoice { form.ChosenKind(), form.quality(), form.progressive() };
}

std::optional<QString> TWindowPrompts::askShapeText(const QString &text)
{
    TMemoTextForm form(m_window);
    form.setText(text);
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.text();
}

// Runs the same text form as askShapeText, so a change there affects card comments too.
std::optional<QString> TWindowPrompts::askCardComments(const QString &comments)
{
    return askShapeText(comments);
}

std::optional<TCanvasSizeResult> TWindowPrompts::askCanvasSize(const TCanvasSizeRequest &request)
{
    TCanvasSizeForm form(request, m_window);
    // The chooser function calls back into this object, which outlives the form on the stack.
    form.cpb1->chooseColor = colorChooser();
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.result();
}

// Both methods run the same form; the work is done in editHyperlink.
std::optional<TShapeHyperlinkResult> TWindowPrompts::askShapeHyperlink(
    const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser)
{
    return editHyperlink(request, chooser);
}

// The form reaches item chooser, file dialog, colours and help through the functions set on it
// here, which run while its exec is still in progress. They capture local variables by reference,
// which holds only because the form is gone before this method returns.
std::optional<TShapeHyperlinkResult> TWindowPrompts::editHyperlink(
    const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser)
{
    Registry registry;
    TShapeHyperlinkForm form(request, registry, m_window);
    form.chooseItem = [&]() -> std::optional<QString> {
        // The caller's request is const, so the preview decoder is added to a copy.
        TChooseNodeRequest withPictures = chooser;
        withPictures.decodePicture = chooserPicture;
        // The parent is the hyperlink form, not the main window, so the chooser opens above the
        // modal form that called it.
        TChooseNodeForm items(withPictures, registry, &form);
        items.showHelp = [this](const QString &topic) { showHelpTopic(topic); };
        // OK can come without a chosen item; the id is then below 0 and the link form gets
        // nothing.
        if (items.exec() != mrOk || items.chosenId() < 0)
            return std::nullopt;
        return InternalLinkTarget(items.chosenId(), items.ChosenAnchor());
    };
    form.chooseFile = [&]() -> std::optional<QString> {
        const QString path
            = QFileDialog::getOpenFileName(&form, QString(), QString(), QString(), nullptr, QFileDialog::ReadOnly);
        // An empty path is Qt's sign for a cancelled dialog.
        return path.isEmpty() ? std::nullopt : std::optional(path);
    };
    form.chooseColor = colorChooser();
    form.showHelp = [this](const QString &topic) { showHelpTopic(topic); };
    const int result = form.exec();
    // Two results keep the edited link, OK and the form's own GoResult; a test for mrOk alone
    // would throw away the edit in the second case.
    if (result != mrOk && result != TShapeHyperlinkForm::GoResult)
        return std::nullopt;
    return form.result();
}

// The same chooser that editHyperlink opens, but above the main window and returning just the
// item's id, without an anchor.
std::optional<qint32> TWindowPrompts::chooseSearchItem(const TChooseNodeRequest &request)
{
    Registry registry;
    TChooseNodeRequest withPictures = request;
    withPictures.decodePicture = chooserPicture;
    TChooseNodeForm items(withPictures, registry, m_window);
    items.showHelp = [this](const QString &topic) { showHelpTopic(topic); };
    if (items.exec() != mrOk || items.chosenId() < 0)
        return std::nullopt;
    return items.chosenId();
}

std::optional<TFontFormResult> TWindowPrompts::editFont(const TFontFormRequest &request)
{
    TFontForm form(request, m_window);
    return form.exec() == mrOk ? std::optional(form.result()) : std::nullopt;
}

std::optional<TParagraphFormResult> TWindowPrompts::editParagraph(const TParagraphFormRequest &request)
{
    TParagraphForm form(request, m_window);
    return form.exec() == mrOk ? std::optional(form.result()) : std::nullopt;
}

// A new form is made for each request, so its position is carried over in m_spellFormPosition;
// without it the form would not reopen where the user left it. The first request has no position
// yet and leaves the placing to Qt. The answer is returned however the form was closed.
TSpellCheckAnswer TWindowPrompts::checkSpellingOf(const TSpellCheckRequest &request)
{
    TSpellCheckForm form(request, m_window);
    if (m_spellFormPosition)
        form.move(*m_spellFormPosition);
    form.exec();
    // Has to follow exec, since the user may move the form until it closes.
    m_spellFormPosition = form.pos();
    return form.answer();
}

std::optional<QString> TWindowPrompts::lookUpInThesaurus(const TThesaurusRequest &request)
{
    TThesaurusForm form(request, m_window);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.replacement();
}

std::optional<TSpellOptionsValues> TWindowPrompts::editSpellingOptions(const TSpellOptionsRequest &request)
{
    TSpellOptionsForm form(request, m_window);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.values();
}

std::optional<TTableSize> TWindowPrompts::chooseTableSize(bool grid)
{
    TTableSizeForm form(grid, m_window);
    // The grid opens at the mouse pointer; the other variant is left where Qt places it.
    if (grid)
        form.move(QCursor::pos());
    // A size without a row or a column counts as cancelled, so a returned size is at least 1 by 1.
    if (form.exec() != QDialog::Accepted || form.rows() < 1 || form.columns() < 1)
        return std::nullopt;
    return TTableSize { form.rows(), form.columns() };
}

// The panel's boxes in a dialog: the changes are collected and handed back together on OK.
std::optional<NoteTables::TTablePanelValues> TWindowPrompts::editTableProperties(
    const NoteTables::TTablePanelValues &values)
{
    QDialog dialog(m_window);
    dialog.setWindowTitle(QStringLiteral("Table and Cell Properties"));
    // The layout and the widgets made with new belong to the dialog, which deletes them when it
    // goes out of scope.
    auto *layout = new QVBoxLayout(&dialog);
    auto *boxes = new TTablePanel(&dialog);
    // Filling comes before the connection to fieldChanged, so a signal sent while the boxes are
    // filled is not taken for an edit.
    boxes->fill(values);
    boxes->advancedButton().hide();
    boxes->hideBackgroundPictures();
    boxes->setColorChooser(colorChooser());
    // Starts as a copy, so fields the user leaves alone come back as they were. Changes go only
    // into this copy, which leaves nothing to undo on Cancel.
    NoteTables::TTablePanelValues edited = values;
    QObject::connect(boxes, &TTablePanel::fieldChanged, &dialog,
        [&edited](NoteTables::TTableField field, int value) { NoteTables::SetField(edited, field, value); });
    // The panel's own close request ends the dialog like Cancel and drops the collected changes.
    QObject::connect(boxes, &TTablePanel::closeClicked, &dialog, &QDialog::reject);
    layout->addWidget(boxes);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edited;
}

std::optional<TCsvImportResult> TWindowPrompts::importCsv(const TCsvImportRequest &request)
{
    // Declared before the form, which gets its address, so that it is destroyed after the form.
    Registry registry;
    TCSVImportForm form(m_window, &registry);
    form.chooseColor = colorChooser();
    // Loaded before exec, so the form has the file's contents when it appears.
    form.LoadCsvFile(request.fileName);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.result();
}

// Lets forms that work with TColor use chooseColor: the current colour is converted to QColor for
// the dialog and the chosen one back again. A cancelled dialog gives an empty result. The function
// holds this object's pointer and must not be called after the object is gone.
std::function<std::optional<TColor>(TColor)> TWindowPrompts::colorChooser()
{
    return [this](TColor current) -> std::optional<TColor> {
        const std::optional<QColor> chosen = chooseColor(colorToQColor(colorToRgb(current)));
        return chosen ? std::optional(qColorToColor(*chosen)) : std::nullopt;
    };
}

std::optional<std::vector<TvFlags>> TWindowPrompts::editFlagMarkers(const TFlagMarkersRequest &request)
{
    TFlagMarkersForm form(request, m_window);
    form.askThreeChoices = [this](MessageKind kind, const QString &text, const QStringList &captions) {
        // The cast carries the number over unchanged, so both types must number their kinds alike.
        return askThreeChoices(TMessageKind(kind), text, captions, QString());
    };
    // Asks for the current clock at each call, not once when the form is set up.
    form.tickCount = [] { return Clock::current().tickCount(); };
    if (form.exec() != mrOk)
        return std::nullopt;
    return form.savedMarkers();
}

std::optional<QByteArray> TWindowPrompts::chooseIconFromLibrary(TIconLibRequest &request)
{
    TIconLibForm form(request, m_window);
    // The functions are set before OpenLibrary below, because a library that fails to open already
    // needs a message shown.
    form.askThreeChoices = [this](MessageKind kind, const QString &text, const QStringList &captions) {
        return askThreeChoices(TMessageKind(kind), text, captions, QString());
    };
    form.showMessage = [this](MessageKind kind, const QString &text) { showMessage(TMessageKind(kind), text); };
    form.showHelpTopic = [this](const QString &topic) { showHelpTopic(topic); };
    form.chooseIconFiles = [this](bool multiple) {
        TFileDialogRequest files;
        files.filter = QStringLiteral("Icon files (*.ico)|*.ico");
        files.multiple = multiple;
        const std::optional<TFileChoice> choice = chooseFile(files);
        // The form expects a list: several names are passed on as they are, a single one is
        // wrapped, and a cancelled dialog gives an empty list.
        return choice ? (choice->fileNames.isEmpty() ? QStringList { choice->fileName } : choice->fileNames)
                      : QStringList();
    };
    form.OpenLibrary(); // a library that cannot be opened shows empty, the dialog saying why
    QByteArray icon;
    // The icon is asked for only after OK. If the form has none to give, the result is the same as
    // for a cancel.
    if (form.exec() != mrOk || !form.GetSelectedIcon(icon))
        return std::nullopt;
    return icon;
}

ModalResult TWindowPrompts::askRemembered(bool &askOption, const QString &text, const QStringList &captions)
{
    const int answer = AskThreeChoicesRemembered(
        askOption, mkConfirmation, text, QString(), captions.value(0), captions.value(1), captions.value(2));
    // The third answer and a closed box both come back as mrCancel, so the caller cannot tell them
    // apart.
    return answer == mrYes || answer == mrNo ? ModalResult(answer) : mrCancel;
}

std::optional<QString> TWindowPrompts::chooseFolder(const QString &caption, const QString &folder)
{
    // Starts as the proposed folder and is handed to the dialog to change. After a cancel it is
    // not returned, so the proposal cannot pass for a choice.
    QString chosen = folder;
    if (!SelectDiskFolder(caption, caption, chosen))
        return std::nullopt;
    return chosen;
}
