// The "T&ools" menu's smaller tools.
#include "editor/tools/toolsarea.h"

#include "core/settings/settingstransfer.h"
#include "core/utils/filenames.h"
#include "core/utils/waitcursor.h"
#include "core/versioncheck/versioncheck.h"
#include "dialogs/html/htmlpicturesource.h"
#include "dialogs/itemjoin.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/paste/pastekinds.h"
#include "dialogs/requesturlform.h"
#include "dialogs/statistics/documentstatistics.h"
#include "document/outlinenode.h"
#include "editor/imports/importsprompts.h"
#include "editor/tools/statisticssource.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "platform/registry/registry.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <QTextCursor>

#include <set>

namespace {

using When = TEnabledWhen;

// Registers the tools commands and runs them against the window through the callbacks in
// m_context; dialogs are reached through its two prompt interfaces. A command typically fetches
// the editor, node or registry afresh, gives up quietly when there is none, asks the user, and
// then acts. Screen capture and image download both end by inserting a RichPicture into the note,
// and the picture commands share pictureAtCaret. The version check is the one that outlives its
// command: it is kept in m_versionCheck until its finished signal arrives.
bool noteShown(const TEditorState &state)
{
    return state.ShownItemKind == 2 && !state.UnlockPanelShown;
}

// A picture format's file extension and save-dialog filter.
struct PictureFileKind
{
    const char *className;
    const char *extension;
    const char *filter;
};

// The first entry doubles as the fallback of pictureFileKind, so reordering the table changes what
// an unlisted class gets.
const PictureFileKind PictureFileKinds[] = {
    { "TPNGObject", "png", "PNG Images (*.png)|*.png" },
    { "TJPEGImage", "jpg", "JPEG Images (*.jpg)|*.jpg" },
    { "TBitmap", "bmp", "Bitmaps (*.bmp)|*.bmp" },
    { "TGIFImage", "gif", "GIF Images (*.gif)|*.gif" },
    { "TIcon", "ico", "Icons (*.ico)|*.ico" },
    { "TMetafile", "emf", "Enhanced Metafiles (*.emf)|*.emf" },
};

// Finds the format by exact, case-sensitive class name. An empty or unlisted name gets the PNG
// entry, so callers have an extension and a filter in every case.
const PictureFileKind &pictureFileKind(const QString &className)
{
    for (const PictureFileKind &kind : PictureFileKinds) {
        if (className == QLatin1String(kind.className))
            return kind;
    }
    return PictureFileKinds[0];
}

// Pairs a menu entry with the scope number that qbaDocStatsExecute hands to the join.
struct DocStatsCommand
{
    TActionEntry entry;
    int scope;
};

// The first two commands share scope 0 and differ only in name and caption; both count the
// selected items.
const DocStatsCommand DocStatsCommands[] = {
    { { "qbaDocStats", "Word Count and Statistics...", {}, When::DataFile, "tools" }, 0 },
    { { "qbaDocStatsCurrentItem", "Selected Outline Item...", {}, When::DataFile, "tools" }, 0 },
    { { "qbaDocStatsAll", "All Outline Items...", {}, When::DataFile, "tools" }, 1 },
    { { "qbaDocStatsSameLevel", "Items on Same Level...", {}, When::FocusedItem, "tools" }, 2 },
    { { "qbaDocStatsSelectedText", "Word Count Stats for Selected Text...", {}, When::DataFile, "tools" }, 3 },
};

} // namespace

TToolsArea::TToolsArea(TToolsContext context)
    : m_context(std::move(context))
{
}

TToolsArea::~TToolsArea()
{
    // The check has no parent, so this object must delete it. Deleting it also drops the finished
    // connection, whose lambda uses this object. The pointer is null when no check is running, and
    // deleting null does nothing.
    delete m_versionCheck.data();
}

void TToolsArea::registerActions(TActionRegistry &actions)
{
    // Turns a plain rule over the editor state into an updater that enables or disables an action.
    // The rule pointer is captured by value because the updater is used after this function has
    // returned.
    const auto enabledWhen = [](bool (*rule)(const TEditorState &)) {
        return [rule](QAction &action, const TEditorState &state) { action.setEnabled(rule(state)); };
    };
    actions.add(
        { "qbaDocumentStatistics", "Word Count and Statistics...", {}, When::Always, "tools" },
        [this] { qbaDocumentStatisticsExecute(); }, enabledWhen(noteShown));
    for (const DocStatsCommand &command : DocStatsCommands)
        actions.add(command.entry, [this, scope = command.scope] { qbaDocStatsExecute(scope); });
    actions.add(
        { "qbaCaptureAreaOfScreen", "Capture Area of Screen...", {}, When::Always, "tools" },
        [this] { qbaCaptureAreaOfScreenExecute(); }, enabledWhen(noteShown));
    // The registry is asked for at each update rather than once here, so the actions follow its
    // presence.
    const auto withRegistry
        = [this](QAction &action, const TEditorState &) { action.setEnabled(m_context.registry() != nullptr); };
    actions.add(
        { "actBackupFiles", "Backup Files to ZIP Archive", {}, When::Always, "tools" },
        [this] { actBackupFilesExecute(); }, withRegistry);
    actions.add(
        { "qbaCheckForUpdates", "Check For Quillbox Pro Updates", {}, When::Always, "tools" },
        [this] { qbaCheckForUpdatesExecute(); },
        [this](QAction &action, const TEditorState &) { action.setEnabled(!versionCheckRunning()); });
    // These two are kept hidden in the menu.
    QAction &save = actions.add(
        { "tbiSaveSettings", "Save Settings...", {}, When::Always, "tools" }, [this] { saveSettingsExecute(); },
        withRegistry);
    QAction &restore = actions.add(
        { "tbiRestoreSettings", "Restore Settings...", {}, When::Always, "tools" },
        [this] { restoreSettingsExecute(); }, withRegistry);
    save.setVisible(false);
    restore.setVisible(false);
    actions.add(
        { "qbaInsertImageFromURL", "Insert Image from URL...", {}, When::Always, "tools" },
        [this] { qbaInsertImageFromURLExecute(); }, enabledWhen(noteShown));
    actions.add({ "qbaDownloadFromURLs", "Download Files from Selected Hyperlinks...", {}, When::NoteFocused, "tools" },
        [this] { qbaDownloadFromURLsExecute(); });
    actions.add(
        { "actSaveSelectedImageAs", "Save Selected Image as...", {}, When::Always, "tools" },
        [this] { actSaveSelectedImageAsExecute(); },
        [this](QAction &action, const TEditorState &state) {
            // The caret is examined only when a note is shown, because && stops at the first
            // false. The same answer drives both enabling and visibility, so the command
            // disappears from the menu when there is no picture to save.
            const bool atPicture = noteShown(state) && pictureAtCaret().has_value();
            action.setEnabled(atPicture);
            action.setVisible(atPicture);
        });
    actions.add({ "tbiCopyFilenameAndId", "Copy Filename and Outline Id to clipboard", {}, When::FocusedItem, "tools" },
        [this] { copyFileNameAndIdExecute(); });
}

void TToolsArea::qbaDocumentStatisticsExecute()
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return;
    // This counts the editor's live document, so text just typed is included without storing the
    // page first.
    m_context.tools.showStatistics(StatisticsSource::inputOf(editor->richDocument()), m_context.spellCheck);
}

// Joins the items of the given scope into one temporary document and counts that, so the
// statistics cover them as a single text. The outline is only read through the join; the temporary
// document goes away when the dialog closes.
void TToolsArea::qbaDocStatsExecute(int scope)
{
    RichDocument joined; // the hidden print editor's document
    {
        // The inner block ends the wait cursor before the modal statistics dialog opens; otherwise
        // the user would work in the dialog under a busy cursor.
        WaitCursor wait;
        // This must come before the join, which reads the items' records: edits still held only in
        // the editor would be missing from the counts.
        m_context.storeCurrentItem();
        const std::vector<TOutlineNode *> selected = m_context.selectedNodes();
        // The set makes the membership test cheap for each node the join asks about. The lambda
        // below holds it by reference, so the request must not be used beyond this block.
        const std::set<const TOutlineNode *> selectedSet(selected.begin(), selected.end());
        TJoinRequest request;
        request.scope = scope;
        request.focused = m_context.focusedNode();
        request.isSelected = [&selectedSet](const TOutlineNode &node) { return selectedSet.count(&node) > 0; };
        TItemJoin(m_context.document(), joined).join(request);
    }
    m_context.tools.showStatistics(StatisticsSource::inputOf(joined), m_context.spellCheck);
}

QString TToolsArea::captureQuestion()
{
    return QStringLiteral("Click on \"Capture\" button below, to mark and take a section of your screen into your "
                          "note. \n\nQuillboxPro will minimize and a small cross will appear. \nClick and drag the "
                          "mouse over the area of your screen you want to capture.");
}

// The capture goes onto the clipboard; the Paste-As dialog then lets the user choose the picture's form (a
// cancelled capture leaves the clipboard as it was, and the dialog offers what it holds). The window comes back
// before the dialog, so that the dialog is not hidden with it.
void TToolsArea::qbaCaptureAreaOfScreenExecute()
{
    // Only the Capture button goes on; both other buttons, and closing the box, end the command
    // with the window untouched.
    if (m_context.prompts.askThreeChoices(TMessageKind::Confirmation, captureQuestion(),
            { QStringLiteral("&Capture"), QStringLiteral("Do &Not Capture"), QStringLiteral("&Cancel") }, {})
        != mrYes)
        return;
    // The earlier state is remembered so that a window the user had minimized stays that way after
    // the capture.
    const bool wasMinimized = m_context.isMinimized();
    if (!wasMinimized)
        m_context.minimize();
    // The returned image is not used, because pasteCapture takes the picture from the clipboard.
    m_context.tools.captureScreenArea();
    // The second test leaves the window alone when it has already come back during the capture.
    if (!wasMinimized && m_context.isMinimized())
        m_context.restore();
    pasteCapture();
}

// Offers the clipboard in the Paste-As dialog and, when a picture kind is chosen, encodes the
// clipboard image in that format and inserts it at the caret. A missing dialog, a read-only note,
// a cancelled dialog or a failed encoding all leave the note unchanged.
void TToolsArea::pasteCapture()
{
    RichViewEdit *editor = m_context.noteEditor();
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard has nothing to offer.
    if (!m_context.pasteAs || !editor || editor->isReadOnly() || !clipboard || clipboard->formats().isEmpty())
        return;
    TPasteAsRequest request;
    request.clipboard = clipboard;
    request.registry = m_context.registry();
    // The callback is optional, and calling an empty std::function throws, so it is tested first;
    // without it the flag is false.
    request.noLoadSettings = m_context.noLoadSettings && m_context.noLoadSettings();
    const std::optional<TPasteAsChoice> choice = m_context.pasteAs->askPasteKind(request);
    // Kinds that are not pictures are dropped here, since the code below can only encode an image.
    if (!choice || !TPasteKinds::isPictureKind(choice->kind))
        return;
    const std::optional<QByteArray> bytes = TPasteKinds::encodePicture(
        qvariant_cast<QImage>(clipboard->imageData()), choice->kind, choice->quality, choice->progressive);
    if (!bytes)
        return;
    RichPicture picture;
    // The class name must match the encoding of the bytes: pictureFileKind later picks the file
    // extension from it when the picture is saved.
    picture.className = QString::fromLatin1(TPasteKinds::pictureClassOf(choice->kind));
    picture.bytes = *bytes;
    editor->insertPicture(picture);
}

QString TToolsArea::unsavedChangesNote(const QString &fileName)
{
    return QStringLiteral("The changes to this document that are not saved yet are not in the backup archive:\n%1"
                          "\n\nSave the document first to have them backed up.")
        .arg(fileName.isEmpty() ? QStringLiteral("(not saved yet)") : QDir::toNativeSeparators(fileName));
}

// A backup starts from the folder of the open document, whose unsaved changes the note above speaks of; a
// document never saved (an untitled name without a folder) starts it from the program's data folder.
QString TToolsArea::backupSource() const
{
    const QFileInfo document(m_context.openFileName());
    // The absolute test matters because a bare untitled name would otherwise be looked up in the
    // current directory and could match an unrelated file there. An open file /docs/notes gives
    // the source "/docs/".
    if (document.isAbsolute() && document.isFile())
        return document.absolutePath() + QLatin1Char('/');
    return m_context.dataFolder;
}

void TToolsArea::actBackupFilesExecute()
{
    AbstractRegistry *registry = m_context.registry();
    if (!registry)
        return;
    // The note only informs: the backup dialog opens afterwards whether or not the changes have
    // been saved.
    if (m_context.documentModified && m_context.documentModified())
        m_context.prompts.showMessage(TMessageKind::Information, unsavedChangesNote(m_context.openFileName()));
    // Closing comes last, so nothing here touches the window after it has been told to close.
    if (m_context.tools.runBackup(*registry, backupSource()) == mrYes)
        m_context.closeForGood();
}

bool TToolsArea::versionCheckRunning() const
{
    // The check counts as running from its creation until the finished handler clears the pointer.
    // QPointer also becomes null by itself if the object is deleted elsewhere.
    return m_versionCheck != nullptr;
}

// Starts a check that answers later through its finished signal. The pointer serves as the guard
// against a second check, which would overwrite the first one and push another wait cursor.
void TToolsArea::qbaCheckForUpdatesExecute()
{
    if (versionCheckRunning())
        return;
    m_versionCheck = new TVersionCheck(versionServer());
    m_versionCheck->setAnswerFile(
        QDir(m_context.programFolder).filePath(QString::fromLatin1(TVersionCheck::AnswerFileName)));
    // Override cursors form a stack, so this call needs exactly one restore, which the finished
    // handler makes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The check is its own context object, so the connection ends with it. Connecting before
    // start() means that even an answer given during start() is handled.
    QObject::connect(m_versionCheck.data(), &TVersionCheck::finished, m_versionCheck.data(),
        [this](const TVersionCheckResult &result) {
            QApplication::restoreOverrideCursor();
            // The handler runs inside the check's own signal, so deleting it at once would destroy
            // an object still in use; deleteLater waits for the event loop.
            m_versionCheck->deleteLater();
            // Cleared before the result is shown, so that the command no longer counts as running
            // while the message box is open.
            m_versionCheck = nullptr;
            showVersionResult(result);
        });
    m_versionCheck->start();
}

void TToolsArea::showVersionResult(const TVersionCheckResult &result)
{
    switch (result.kind) {
    case TVersionCheckResult::AnswerFileError:
        m_context.prompts.showMessage(TMessageKind::Error, result.fileError);
        break;
    case TVersionCheckResult::ConnectionError:
        m_context.prompts.showMessage(TMessageKind::Error, TVersionCheck::connectionErrorText());
        break;
    case TVersionCheckResult::NoNewVersion:
        m_context.prompts.showMessage(TMessageKind::Information, TVersionCheck::noNewVersionText());
        break;
    case TVersionCheckResult::DifferentVersion:
        if (m_context.prompts.askTwoChoices(TMessageKind::Confirmation,
                TVersionCheck::differentVersionText(result.serverText),
                { QStringLiteral("&Go to Update"), QStringLiteral("&Cancel") }, {})
            == mrYes) {
            // This second check object is never started; it only builds the download page's
            // address from the configured server.
            m_context.openAddress(TVersionCheck(versionServer()).downloadPageUrl().toString());
        }
        break;
    }
}

QUrl TToolsArea::versionServer() const
{
    AbstractRegistry *registry = m_context.registry();
    // With no registry the built-in default server is used, so the check still works in a window
    // without a settings store.
    return registry ? TVersionCheck::serverBaseFrom(*registry)
                    : QUrl(QString::fromLatin1(TVersionCheck::DefaultServer));
}

QString TToolsArea::settingsFileName() const
{
    // Saving and restoring both use this path, so a restore reads the file that the last save
    // wrote.
    return QDir(m_context.programFolder).filePath(QString::fromLatin1(SettingsTransfer::FileName));
}

void TToolsArea::saveSettingsExecute()
{
    // The transfer needs the concrete Registry. The cast gives null both for no store and for
    // another kind of store, and the command then does nothing.
    auto *registry = dynamic_cast<Registry *>(m_context.registry());
    if (!registry)
        return;
    // The current settings go into the store first; the export copies the store, so without this
    // step the file would hold older values.
    m_context.saveSettings();
    // A returned string is the error text and an empty optional means success, so the branch is
    // the failure path.
    if (const std::optional<QString> error = SettingsTransfer::exportTo(*registry, settingsFileName())) {
        m_context.prompts.showMessage(TMessageKind::Error, *error);
        return;
    }
    m_context.prompts.showMessage(
        TMessageKind::Information, QStringLiteral("The settings were saved to:\n%1").arg(settingsFileName()));
}

void TToolsArea::restoreSettingsExecute()
{
    auto *registry = dynamic_cast<Registry *>(m_context.registry());
    if (!registry)
        return;
    const QString fileName = settingsFileName();
    // The user is asked before anything is read, because the import replaces the present settings.
    if (m_context.prompts.askTwoChoices(TMessageKind::Confirmation,
            QStringLiteral("The settings will be restored from:\n%1\n\nThe settings you have now are replaced.")
                .arg(fileName),
            { QStringLiteral("&Restore Settings"), QStringLiteral("&Cancel") }, {})
        != mrYes)
        return;
    if (const std::optional<QString> error = SettingsTransfer::importFrom(*registry, fileName)) {
        m_context.prompts.showMessage(TMessageKind::Error, *error);
        return;
    }
    // Reached only after a successful import, so the window never takes over values from a failed
    // one.
    m_context.settingsRestored();
    m_context.prompts.showMessage(TMessageKind::Information, QStringLiteral("The settings were restored."));
}

void TToolsArea::copyFileNameAndIdExecute()
{
    const TOutlineNode *node = m_context.focusedNode();
    if (!node)
        return;
    // The quotes keep a path with spaces together as one argument: file /my docs/notes and Id 7
    // give "/my docs/notes" -id 7.
    QApplication::clipboard()->setText(
        QStringLiteral("\"%1\" -id %2").arg(m_context.openFileName()).arg(node->item.Id));
}

QString TToolsArea::downloadCache() const
{
    return QDir(m_context.programFolder).filePath(QStringLiteral("downloadcache"));
}

// Looks at the editor's current item first and then at the item at the caret's position, and
// returns a copy of the first picture found. Between two adjacent pictures, the current item
// therefore wins.
std::optional<RichPicture> TToolsArea::pictureAtCaret() const
{
    const RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return std::nullopt;
    // A click on a picture's left half puts the caret before it, on its right half after it: either way the picture
    // is the one at the caret.
    for (const RichItemRef &item : { editor->currentItem(), editor->itemAtPosition(editor->textCursor().position()) }) {
        if (!item.isValid())
            continue;
        const RichItemKind kind = item.list->kind(item.index);
        const RichObjectPtr object = item.list->object(item.index);
        // An item may have no object, so that is tested before its picture is read. Other kinds
        // are passed over even when they do have an object.
        if (object && (kind == RichItemKind::Picture || kind == RichItemKind::HotPicture))
            return object->picture;
    }
    return std::nullopt;
}

// Proposes the address of the picture at the caret, downloads what the user enters into the cache
// folder, then loads the saved file and inserts it. Nothing in the note changes until the file has
// been loaded as a picture.
void TToolsArea::qbaInsertImageFromURLExecute()
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return;
    const std::optional<RichPicture> current = pictureAtCaret();
    // A picture still waiting for its download names its address after a "*".
    QString proposal = current ? current->fileName : QString();
    if (proposal.startsWith(QLatin1Char('*')))
        proposal.remove(0, 1);
    const std::optional<QString> address = m_context.tools.askImageUrl(proposal);
    if (!address || address->trimmed().isEmpty())
        return;
    const QStringList lines = TRequestURLForm::addressLines(*address);
    // The true asks the dialog to start at once and close by itself, unlike the download of
    // selected hyperlinks below.
    const std::optional<QString> saved
        = m_context.tools.downloadUrls({ lines, downloadCache(), true, m_context.registry() });
    // No value and an empty value differ: the first means the user closed the dialog and ends
    // silently, the second means nothing was saved and leads to the error message.
    if (!saved)
        return; // closed by the user
    const std::optional<THtmlPicture> loaded
        = saved->isEmpty() ? std::nullopt : THtmlPictureSource::pictureFromFile(*saved);
    if (!loaded) {
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("No picture could be downloaded from:\n%1").arg(lines.join(QLatin1Char('\n'))));
        return;
    }
    RichPicture picture = loaded->picture;
    // The picture keeps its web address as its file name, not the cache path, so running the
    // command on it again proposes that address.
    picture.fileName = lines.constLast();
    if (!editor->isReadOnly())
        editor->insertPicture(picture);
}

void TToolsArea::qbaDownloadFromURLsExecute()
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return;
    QString selected = editor->textCursor().selectedText();
    // selectedText() separates paragraphs with U+2029 and soft line breaks with U+2028 instead of
    // newlines, so both are converted before the text is split into address lines.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // An embedded object appears in the text as this placeholder character, which would otherwise
    // end up inside an address.
    selected.remove(QChar::ObjectReplacementCharacter);
    const QStringList lines = TRequestURLForm::addressLines(selected);
    if (lines.isEmpty()) {
        m_context.prompts.showMessage(
            TMessageKind::Information, QStringLiteral("Select the web addresses to download, one on each line."));
        return;
    }
    m_context.tools.downloadUrls({ lines, downloadCache(), false, m_context.registry() });
}

QString TToolsArea::proposedPictureName(const RichPicture &picture)
{
    const PictureFileKind &kind = pictureFileKind(picture.className);
    QString name = RemoveInvalidFileNameChars(UrlFileName(picture.fileName));
    name = QFileInfo(name).completeBaseName();
    // No stored name, or one such as ".png" with nothing before the dot, leaves an empty base and
    // gives "Image".
    if (name.isEmpty())
        name = QStringLiteral("Image");
    return name + QLatin1Char('.') + QLatin1String(kind.extension);
}

void TToolsArea::actSaveSelectedImageAsExecute()
{
    const std::optional<RichPicture> picture = pictureAtCaret();
    if (!picture)
        return;
    // The bytes are written as they are, without conversion, so the extension and the filter
    // follow the picture's format.
    const PictureFileKind &kind = pictureFileKind(picture->className);
    TFileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Zarn Quillbox Pro - Save Image");
    request.defaultExtension = QLatin1String(kind.extension);
    request.filter = QLatin1String(kind.filter);
    request.proposedName = proposedPictureName(*picture);
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    QSaveFile file(choice->fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // open, a short write or a failed commit leaves an existing file as it was. The tests stop at
    // the first failure, so commit() is not reached after an incomplete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(picture->bytes) != picture->bytes.size() || !file.commit())
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("The picture could not be saved to:\n%1\n%2").arg(choice->fileName, file.errorString()));
}
