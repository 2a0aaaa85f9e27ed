// The document lifecycle: the questions before changes are dropped, opening, saving with backups, autosave.
#include "editor/window/documentlifecycle.h"

#include "core/messages/localizedtext.h"
#include "core/utils/numbertext.h"
#include "core/utils/workprogress.h"
#include "document/datafilereader.h"
#include "editor/modes/editormode.h"
#include "editor/modes/singleitemfile.h"
#include "editor/window/backupcopy.h"
#include "editor/window/documentview.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "editor/window/newdocument.h"
#include "platform/clock/clock.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/delphi/tdatetime.h"
#include "platform/programfolder/programfolder.h"
#include "ui/outlineicons.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// Opens, saves, closes and autosaves the document of one editor window, and asks before changes
// are dropped or a file changed elsewhere is replaced. Opening reads the file whole into a local
// document and only then swaps it in through replaceDocument(). A save runs from its command
// through SaveToFile(), which picks the writer by extension; for data files writeDataFile() asks,
// backs up and writes, and its caller turns the outcome into messages and new state. The file
// name, the changed flag, the disk stamp and the time of the last load or save tie these paths to
// the autosave timer.
const QString ProgramTitle = QStringLiteral("Zarn ") + QStringLiteral("Quillbox Pro 4.3");
const QString ChangedMark = QStringLiteral(" (Has Changed) ");
const QString DialogTitlePrefix = QStringLiteral("Zarn Quillbox Pro - ");
const QString DefaultNoteTemplate = QStringLiteral("Templates\\Default.qbp");

namespace Texts {
const QString SaveChanges = QStringLiteral("Do you want to save changes to: %1");
const QString CloseWithoutSavingTopic = QStringLiteral("::/Application Dialog Messages/Close without saving.htm");
const QString ReplaceOlderLayout = QStringLiteral("If you save this file now, you will not be able to open this file "
                                                  "in an older version of Quillbox.\r\n\r\nAre you sure you want to "
                                                  "save this file?");
const QString ReplaceWithLayout36
    = QStringLiteral("You are about to save a version 3.6 qbx file over a version 4 format. You will be able to open "
                     "this file in Quillbox 3.6 and Quillbox Pro v4. Some formatting features will be lost.\r\n\r\n"
                     "Are you sure you want to save this file?");
const QString OpenFilter = QStringLiteral("Quillbox Data files (*.qbx)|*.qbx|Template Note files (*.qbp)|*.qbp|Rich "
                                          "Text Format files (*.rtf)|*.rtf|Quillbox Drawing files (*.qbd)|*.qbd");
// The order of the entries counts: SaveToFile() takes the second as the 3.6 layout, and
// qbaSaveAsExecute() moves the window to the chosen file only for the first.
const QString SaveFilter = QStringLiteral("QuillboxPro v4 files|*.qbx|Quillbox v3.6 files|*.qbx");
const QString LastSavedOn = QStringLiteral("Last saved on: ");
const QString AutosavingIn = QStringLiteral(" Autosaving in %1 seconds");
const QString Autosaving = QStringLiteral(" Autosaving...");
const QString Autosaved = QStringLiteral(" Autosaved");
const QString AutosaveFailed = QStringLiteral(" Autosave failed: %1");
const QString AutosaveWaits = QStringLiteral(" Not autosaved: the file on disk is of an older layout; save it to "
                                             "replace it");
const QString FileMissing = QStringLiteral("Unable to open this file, it no longer exists.");
const QString ChangedOnDisk
    = QStringLiteral("%1\r\n\r\nThis file has been changed by another program since it was opened or saved here. "
                     "Saving now replaces those changes with this window's document.\r\n\r\nDo you want to "
                     "overwrite it, save this document under another name, or cancel?");
const QString AutosaveChangedOnDisk = QStringLiteral(" Not autosaved: another program changed the file on disk; "
                                                     "save it to decide what to keep");
} // namespace Texts

// Save As by the extension of the open file: the default extension and the filter of the save dialog.
struct SaveAsKind
{
    // In lower case, as extensionOf() gives it, since the comparison minds case.
    const char *extension;
    const char *defaultExtension;
    const char *filter;
};
// An extension may be saved as another: for an open "qbs" file the dialog offers "qbd".
constexpr SaveAsKind SingleItemSaveAsKinds[] = {
    { "qbp", "qbp", "Quillbox Template Note files (*.qbp)|*.qbp" },
    { "rtf", "rtf", "Rich Text Format files (*.rtf)|*.rtf" },
    { "rvf", "rvf", "Template Note files (*.rvf)|*.rvf" },
    { "qbd", "qbd", "Quillbox Drawing files (*.qbd)|*.qbd" },
    { "qbs", "qbd", "Quillbox Drawing files (*.qbd)|*.qbd" },
};

// Null for an extension not in the table; Save As then opens no dialog and reports that nothing
// was saved.
const SaveAsKind *saveAsKindOf(const QString &extension)
{
    for (const SaveAsKind &kind : SingleItemSaveAsKinds)
        if (extension == QLatin1String(kind.extension))
            return &kind;
    return nullptr;
}

constexpr int SaveFilterV36 = 2;
constexpr int SecondsPerMinute = 60;
// The countdown hint shows only while at most this many seconds are left before an autosave.
constexpr qint64 LastMinute = 60;

QString extensionOf(const QString &fileName)
{
    // Only the part after the last dot counts: "plan.old.QBX" gives "qbx", and a name without a
    // dot gives an empty text.
    return QFileInfo(fileName).suffix().toLower();
}

QString nameWithoutFolder(const QString &fileName)
{
    return QFileInfo(fileName).fileName();
}

} // namespace

TDocumentLifecycle::TDocumentLifecycle(TDocumentView &view, TEditorPrompts &prompts, const TEditorSettings &settings,
    TOutlineIcons &icons, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_icons(icons)
    , m_autosaveFollowed(settings.EnableAutoSave)
    , m_timer1(AutosaveTickMs, this)
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&m_timer1, &ClockTimer::timeout, this, &TDocumentLifecycle::Timer1Timer);
    // Set directly rather than through updateCaption(), so the first caption emits no signal and
    // later ones are compared with it.
    m_caption = caption();
}

TDocumentLifecycle::~TDocumentLifecycle() = default;

void TDocumentLifecycle::setOpenFilename(const QString &fileName)
{
    m_openFilename = fileName;
    // Worked out here with each new name, so the flag cannot disagree with it; the autosave tick
    // relies on it.
    m_holdsDataFile = extensionOf(fileName) == DocumentNames::DataFileExtension;
    updateCaption();
}

void TDocumentLifecycle::setIsModified(bool modified)
{
    if (modified == m_isModified)
        return;
    // The flag and the caption are both up to date before the signal goes out, so a listener reads
    // the new state.
    m_isModified = modified;
    updateCaption();
    emit modifiedChanged(modified);
}

QString TDocumentLifecycle::caption() const
{
    // The folder is left out: for "C:/docs/plan.qbx" the title is followed by " - plan.qbx", then
    // by the mark while there are changes.
    QString text = ProgramTitle + QStringLiteral(" - ") + nameWithoutFolder(m_openFilename);
    if (m_isModified)
        text += ChangedMark;
    return text;
}

void TDocumentLifecycle::updateCaption()
{
    const QString text = caption();
    if (text != m_caption) {
        m_caption = text;
        emit captionChanged(text);
    }
}

QString TDocumentLifecycle::fileStatusText() const
{
    // Zero stands for "not known" in both values. After a load only the size shows, since loading
    // passes 0 as the save time; after a save both parts show, two spaces apart.
    QString text = m_fileSize > 0 ? ByteSizeText(m_fileSize) : QString();
    if (m_lastSaveTime > 0) {
        if (!text.isEmpty())
            text += QStringLiteral("  ");
        text += Texts::LastSavedOn + Delphi::FormatDateTime(QStringLiteral("c"), m_lastSaveTime);
    }
    return text;
}

qint64 TDocumentLifecycle::nowSeconds() const
{
    // Milliseconds of the tick count cut to whole seconds. This is no date: only the difference of
    // two readings means something.
    return Clock::current().tickCount() / 1000;
}

QString TDocumentLifecycle::initialFolder() const
{
    // The configured folder wins while it exists, then the folder of the last file chosen in a
    // dialog, then the open file's own.
    if (m_settings.AlwaysUseDataDefaultFolder && QFileInfo(m_settings.DataDefaultFolder).isDir())
        return m_settings.DataDefaultFolder;
    if (!m_dialogFolder.isEmpty())
        return m_dialogFolder;
    const QFileInfo open(m_openFilename);
    // A name without a folder, such as an untitled one, has the path "."; it gives an empty text
    // rather than the process's current directory.
    return open.path() == QStringLiteral(".") ? QString() : open.absolutePath();
}

// The controller's shared file dialog for data files; it remembers the folder of the file chosen.
std::optional<TFileChoice> TDocumentLifecycle::chooseDataFile(
    bool save, const QString &title, const QString &filter, const QString &defaultExtension)
{
    TFileDialogRequest request;
    request.save = save;
    request.title = DialogTitlePrefix + title;
    request.initialFolder = initialFolder();
    request.defaultExtension = defaultExtension;
    request.filter = filter;
    // Save As proposes the document's own name.
    if (save)
        request.proposedName = nameWithoutFolder(m_openFilename);
    std::optional<TFileChoice> choice = m_prompts.chooseFile(request);
    // Kept as soon as a file is chosen, even if opening or saving it fails afterwards.
    if (choice)
        m_dialogFolder = QFileInfo(choice->fileName).absolutePath();
    return choice;
}

// --- the question before changes are dropped ---

bool TDocumentLifecycle::askSaveQuestion(bool evenBeforeShown)
{
    // True means the caller may go on. Before the window's first show the question is left out
    // unless the caller insists.
    if (!m_isModified || (!ShownOnce && !evenBeforeShown))
        return true;
    const ModalResult answer = m_prompts.askThreeChoices(TMessageKind::Confirmation,
        Texts::SaveChanges.arg(nameWithoutFolder(m_openFilename)),
        { LocalizedText(TextNumbers::Save, QStringLiteral("&Save")),
            LocalizedText(TextNumbers::DoNotSave, QStringLiteral("Do &Not Save")),
            LocalizedText(TextNumbers::Cancel, QStringLiteral("&Cancel")) },
        Texts::CloseWithoutSavingTopic);
    if (answer == mrYes)
        return qbaSaveQbxFileExecute(); // a save that wrote nothing keeps the document and stops the command
    // "Do Not Save" goes on and lets the changes go; any other answer stops the command.
    return answer == mrNo;
}

// --- new and open ---

void TDocumentLifecycle::replaceDocument(TOutlineDocument document)
{
    m_document = std::move(document);
    m_view.showDocument();
}

void TDocumentLifecycle::setFileStatus(qint64 fileSize, double lastSaveTime)
{
    m_fileSize = fileSize;
    m_lastSaveTime = lastSaveTime;
    emit fileStatusChanged();
}

// The checksums are read once the window has shown the file: its first paint does not wait for them.
void TDocumentLifecycle::stampFile(const QString &fileName)
{
    m_fileStamp.take(fileName);
    // With this object as the context, the call is dropped if the object is destroyed first. The
    // lambda works on the stamp as it is when it runs, so after two quick loads it reads for the
    // later one.
    QTimer::singleShot(0, this, [this] { m_fileStamp.readChecksums(); });
}

std::optional<QByteArray> TDocumentLifecycle::defaultNoteContent() const
{
    // No value means a new note starts blank: by choice, or because the template is missing or
    // cannot be read. An empty template is different, as it gives an empty array.
    if (m_settings.WantBlankNotes)
        return std::nullopt;
    if (const auto path = ProgramFolder().readPath(DefaultNoteTemplate)) {
        QFile file(*path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return std::nullopt;
}

void TDocumentLifecycle::NewDocument()
{
    // Neither asks about changes nor sets the file name; qbaNewExecute() does both first.
    enterMode(TEditorMode::DataFile, NewDataDocument(m_settings.DefTreeFont, defaultNoteContent()));
}

void TDocumentLifecycle::SetEditorMode(int mode)
{
    // No question is asked here and the shown document is replaced, so changes worth keeping must
    // be dealt with before the call.
    setOpenFilename(TEditorMode::of(mode).untitledName);
    enterMode(mode, ModeDocument(TEditorMode::of(mode), m_settings.DefTreeFont));
}

// The shown document is replaced only here, once what replaces it is whole.
void TDocumentLifecycle::enterMode(int mode, TOutlineDocument document)
{
    m_icons.resetToBuiltIns();
    // The new document has no file behind it yet. openSingleItemFile(), which does have one, takes
    // its stamp after this method returns.
    m_fileStamp.forget();
    setFileStatus(0, 0);
    // Set before the document is shown, so that a view asking for the mode meanwhile gets the new
    // one.
    m_editorMode = mode;
    replaceDocument(std::move(document));
    m_view.editorModeChanged(mode);
    // Comes last, so that a change the view may report while it shows the document does not leave
    // it marked as changed.
    setIsModified(false);
}

void TDocumentLifecycle::qbaNewExecute()
{
    if (!askSaveQuestion())
        return;
    setOpenFilename(DocumentNames::UntitledDataFile);
    NewDocument();
}

void TDocumentLifecycle::qbaFileOpenExecute()
{
    if (!askSaveQuestion())
        return;
    const std::optional<TFileChoice> choice
        = chooseDataFile(false, QStringLiteral("Open a file"), Texts::OpenFilter, DocumentNames::DataFileExtension);
    // When another window takes the file, this one keeps its document.
    if (!choice || m_view.showFileInOtherWindow(choice->fileName))
        return;
    // A file that does not open leaves the shown document as it was, its name and changes included.
    if (OpenFile(choice->fileName)) {
        setOpenFilename(choice->fileName);
        m_view.addRecentFile(choice->fileName);
        setIsModified(false);
    }
}

bool TDocumentLifecycle::OpenFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        m_prompts.showMessage(TMessageKind::Error, fileName + QStringLiteral("\r\n\r\n") + Texts::FileMissing);
        return false;
    }
    // Loading may wait at a password prompt; with the timer running, an autosave could start in
    // the middle of it. Both branches below come back to the line that starts it again.
    SetAutosaveTimer(false);
    const QString extension = extensionOf(fileName);
    bool opened = false;
    if (extension == DocumentNames::DataFileExtension) {
        opened = loadDataFile(fileName);
    } else {
        opened = openSingleItemFile(fileName);
    }
    SetAutosaveTimer(true);
    return opened;
}

// The shown document, its icons and its remembered password stay as they are until the new file has loaded.
bool TDocumentLifecycle::loadDataFile(const QString &fileName)
{
    m_loadedIconFiles.clear();
    TOutlineDocument loaded;
    // This object is the reader's host: the reader calls back for passwords, the default outline
    // font and the file's icons.
    const TDataFileLoadResult result = LoadDataFile(fileName, *this, loaded);
    // This list only served to give out indexes while reading; the icons' bytes are kept in
    // m_loadedIconFiles.
    m_loadIcons.reset();
    if (!result.ok) {
        // A cancelled password prompt needs no message (a wrong password was told before it was asked again);
        // every other failure says why, naming the file.
        if (!result.message.isEmpty())
            m_prompts.showMessage(TMessageKind::Error,
                QDir::toNativeSeparators(fileName) + QStringLiteral("\r\n\r\n") + result.message, result.helpTopic);
        m_loadedIconFiles.clear();
        return false;
    }
    // The icons are added again in the order they were read, on top of the built-in ones, so the
    // indexes already stored in the loaded items still fit. This has to precede replaceDocument(),
    // which shows those items.
    m_icons.resetToBuiltIns();
    for (const QByteArray &iconFile : m_loadedIconFiles)
        m_icons.appendCustomIcon(iconFile);
    m_loadedIconFiles.clear();
    // The password belonged to items of the document being replaced.
    RememberedItemPassword.clear();
    // The autosave period counts from here, so a file just opened is not saved at once on its
    // first change.
    m_lastLoadOrSaveSeconds = nowSeconds();
    stampFile(fileName);
    setFileStatus(QFileInfo(fileName).size(), 0);
    // The caption names the file once its document is shown. A data file read over a note, drawing or painting file
    // takes the window back to the data-file mode, with its outline.
    setOpenFilename(fileName);
    m_editorMode = TEditorMode::DataFile;
    m_view.editorModeChanged(TEditorMode::DataFile);
    replaceDocument(std::move(loaded));
    setIsModified(false);
    return true;
}

// Single-note, drawing and painting files are read whole before the window changes its mode: a file that does not
// read as its kind leaves the shown document as it was.
bool TDocumentLifecycle::openSingleItemFile(const QString &fileName)
{
    const TSingleItemRead read = SingleItemFile::read(fileName);
    if (!read.item) {
        m_prompts.showMessage(
            TMessageKind::Error, QDir::toNativeSeparators(fileName) + QStringLiteral("\r\n\r\n") + read.message);
        return false;
    }
    // The mode comes from what the reader found in the file.
    const TEditorMode &mode = TEditorMode::of(read.item->mode);
    TOutlineDocument document = ModeDocument(mode, m_settings.DefTreeFont);
    // Relies on ModeDocument() giving the root at least one child; the file's content goes into
    // the first.
    TOutlineItem &item = document.root().children().front()->item;
    item.ContentStream = read.item->content;
    item.ContentFormat = read.item->contentFormat;
    item.PreviewStream = read.item->preview;
    RememberedItemPassword.clear();
    setOpenFilename(fileName);
    enterMode(mode.number, std::move(document));
    // The stamp and size must follow enterMode(), which forgets the stamp and sets the status back
    // to zero.
    m_lastLoadOrSaveSeconds = nowSeconds();
    stampFile(fileName);
    setFileStatus(QFileInfo(fileName).size(), 0);
    return true;
}

// --- save ---

bool TDocumentLifecycle::qbaSaveQbxFileExecute()
{
    SetAutosaveTimer(false);
    // The item being edited is stored into the document first; if that fails, nothing is written.
    // The 1 asks for the current layout, whatever was chosen in an earlier Save As.
    const bool saved = m_view.StoreCurrentItemShowingProgress() && SaveToFile(m_openFilename, 1);
    SetAutosaveTimer(true);
    return saved;
}

// A name without a folder that is "untitled." and its extension has never been saved: Save As runs instead.
bool TDocumentLifecycle::SaveToFile(const QString &fileName, int filterIndex)
{
    const QString extension = extensionOf(fileName);
    const bool dataFile = extension == DocumentNames::DataFileExtension;
    // A name that is neither a data file nor of a known mode is refused without a message.
    if (!dataFile && !TEditorMode::ofFile(fileName))
        return false;
    if (fileName == QStringLiteral("untitled.") + extension)
        return qbaSaveAsExecute();
    if (!dataFile)
        return saveSingleItemFile(fileName);
    // The filter index matters for data files only; the other kinds have one layout each.
    return filterIndex == SaveFilterV36 ? SaveDataFileV36(fileName) : SaveDataFile(fileName);
}

// The shown item, stored back into its record, goes to the file; a changed file on disk is asked about first.
bool TDocumentLifecycle::saveSingleItemFile(const QString &fileName)
{
    bool saveElsewhere = false;
    // When the file may not be overwritten, the result is that of Save As if the user chose it,
    // and false after a cancel.
    if (!mayOverwriteOpenFile(fileName, saveElsewhere))
        return saveElsewhere && qbaSaveAsExecute();
    const auto &items = m_document.root().children();
    // These files hold exactly one item, so a document with none or several is an error and leaves
    // the file untouched.
    const std::optional<QString> error = items.size() == 1
        ? SingleItemFile::write(fileName, items.front()->item)
        : std::optional(QStringLiteral("This window holds no single item to save."));
    if (error) {
        m_prompts.showMessage(
            TMessageKind::Error, QDir::toNativeSeparators(fileName) + QStringLiteral("\r\n\r\n") + *error);
        return false;
    }
    m_lastLoadOrSaveSeconds = nowSeconds();
    stampFile(fileName);
    setFileStatus(QFileInfo(fileName).size(), Delphi::Now());
    setIsModified(false);
    return true;
}

bool TDocumentLifecycle::qbaSaveAsExecute()
{
    // Stored before the dialog opens, so the file gets what the editor shows; a failure ends the
    // command with no dialog.
    if (!m_view.StoreCurrentItemShowingProgress())
        return false;
    const QString extension = extensionOf(m_openFilename);
    std::optional<TFileChoice> choice;
    if (extension == DocumentNames::DataFileExtension) {
        choice = chooseDataFile(true, QStringLiteral("Save file"), Texts::SaveFilter, DocumentNames::DataFileExtension);
    } else if (const SaveAsKind *kind = saveAsKindOf(extension)) {
        choice = chooseDataFile(true, QStringLiteral("Save file"), QString::fromLatin1(kind->filter),
            QString::fromLatin1(kind->defaultExtension));
    }
    // Empty after a cancelled dialog, and also for an extension that has no kind in the table.
    if (!choice)
        return false;
    SetAutosaveTimer(false);
    const bool saved = SaveToFile(choice->fileName, choice->filterIndex);
    // A copy in the 3.6 layout (filter 2) does not become the window's file: its name stays, and
    // later saves go to the old one.
    if (saved && choice->filterIndex == 1) {
        // Read before the name is replaced, since the signal needs both.
        const QString oldFileName = m_openFilename;
        setOpenFilename(choice->fileName);
        m_view.addRecentFile(choice->fileName);
        setIsModified(false);
        if (oldFileName != choice->fileName)
            emit savedUnderNewName(oldFileName, choice->fileName);
    }
    SetAutosaveTimer(true);
    return saved;
}

bool TDocumentLifecycle::mayOverwriteOpenFile(const QString &fileName, bool &saveElsewhere)
{
    // Reset first, so the flag is true only for the "Save As" answer. It has a meaning only when
    // the method returns false.
    saveElsewhere = false;
    if (!m_fileStamp.changedOnDisk(fileName))
        return true;
    const ModalResult answer
        = m_prompts.askThreeChoices(TMessageKind::Warning, Texts::ChangedOnDisk.arg(QDir::toNativeSeparators(fileName)),
            { QStringLiteral("&Overwrite"), QStringLiteral("Save &As..."), QStringLiteral("&Cancel") }, {});
    // The answers go by the buttons' order: the first is mrYes, the second mrNo, and the rest
    // counts as a cancel.
    saveElsewhere = answer == mrNo;
    return answer == mrYes;
}

TDocumentLifecycle::DataFileSave TDocumentLifecycle::writeDataFile(const QString &fileName, TDataFileLayout layout)
{
    bool saveElsewhere = false;
    // Questions come first and the writing last, so a refusal at any of them leaves the disk as it
    // was.
    if (!mayOverwriteOpenFile(fileName, saveElsewhere))
        return { saveElsewhere ? SaveOutcome::SaveElsewhere : SaveOutcome::Declined, {} };
    const bool layout40 = layout == TDataFileLayout::Version40;
    const int existing = layout40 ? ExistingFileVersion40(fileName) : ExistingFileVersion36(fileName);
    // 1 is the answer that calls for a question: the file there is of the other layout and would
    // be replaced by this one. Any other value goes on without asking.
    if (existing == 1) {
        const ModalResult answer = layout40
            ? m_prompts.askThreeChoices(TMessageKind::Warning, Texts::ReplaceOlderLayout,
                { QStringLiteral("&Save File"), QStringLiteral("Do &Not Save"), QStringLiteral("&Cancel") }, {})
            : m_prompts.askTwoChoices(TMessageKind::Warning, Texts::ReplaceWithLayout36,
                { QStringLiteral("&Save as Version 3.6"), QStringLiteral("Do &Not Save") }, {});
        if (answer != mrYes)
            return { SaveOutcome::Declined, {} };
    }
    // Made after the last question and before the write, so a declined save leaves no backup and
    // the copy holds the old content.
    MakeBackupCopy(fileName, m_settings);
    // Put into the document before it is written, so the save takes the focused item along.
    m_document.focusedItemId = m_view.focusedItemId();
    const std::unique_ptr<TWorkProgress> progress = m_view.startProgress(QStringLiteral("Save"));
    // The leading "::" picks the free function; without it the member of the same name would be
    // found.
    const TDataFileSaveResult result
        = ::SaveDataFile(fileName, m_document, layout, { m_settings.WantToCompressNotes }, progress.get());
    // A cancel during the write counts as declined, so no error is shown for it.
    if (result.cancelled)
        return { SaveOutcome::Declined, {} };
    return { result.ok ? SaveOutcome::Saved : SaveOutcome::Failed, result.message };
}

bool TDocumentLifecycle::reportSave(const DataFileSave &save)
{
    // Only a failure is told; after a declined save the user has just answered and needs no
    // message. SaveElsewhere has to be handled by the caller before this, or it would pass
    // silently as not saved.
    if (save.outcome == SaveOutcome::Failed)
        m_prompts.showMessage(TMessageKind::Error, save.message);
    return save.outcome == SaveOutcome::Saved;
}

void TDocumentLifecycle::noteSaved(const QString &fileName)
{
    // Restarts the autosave period, so a save by hand also puts off the next autosave.
    m_lastLoadOrSaveSeconds = nowSeconds();
    // Taken anew after every write; otherwise the window's own save would look like a change by
    // another program.
    stampFile(fileName);
    setFileStatus(QFileInfo(fileName).size(), Delphi::Now());
    setIsModified(false);
    // A successful save settles the layout question, so autosave may write this file again.
    m_autosaveDeclinedFile.clear();
    m_view.addRecentFile(fileName);
}

// When the user chose to save under another name instead, Save As runs and notes its own file.
bool TDocumentLifecycle::SaveDataFile(const QString &fileName)
{
    const DataFileSave save = writeDataFile(fileName, TDataFileLayout::Version40);
    if (save.outcome == SaveOutcome::SaveElsewhere)
        return qbaSaveAsExecute();
    if (!reportSave(save))
        return false;
    noteSaved(fileName);
    return true;
}

bool TDocumentLifecycle::SaveDataFileV36(const QString &fileName)
{
    const DataFileSave save = writeDataFile(fileName, TDataFileLayout::Version36);
    if (save.outcome == SaveOutcome::SaveElsewhere)
        return qbaSaveAsExecute();
    if (!reportSave(save))
        return false;
    // A copy in the older layout under another name leaves the open file's own changes unsaved.
    if (QFileInfo(fileName) == QFileInfo(m_openFilename)) {
        stampFile(fileName);
        setIsModified(false);
    }
    return true;
}

// --- close ---

bool TDocumentLifecycle::CloseQuery()
{
    // False keeps the window open. The end of the session and quitting the program go past this
    // setting, or the window would hold them up by minimising.
    if (!EndingSession && !m_view.quitting() && m_settings.MinimiseInsteadOfClose) {
        m_view.minimiseInsteadOfClose();
        return false;
    }
    // Holds for one query only: if the close is cancelled below, the next ordinary close follows
    // the minimise setting again.
    EndingSession = false;
    if (!m_isModified || !ShownOnce)
        return true;
    // 0 asks, 1 saves without asking, and any other value closes and drops the changes.
    switch (m_settings.AskUserIfModified) {
    case 0:
        return askSaveQuestion();
    case 1:
        return qbaSaveQbxFileExecute(); // a failed save keeps the window and its changes
    default:
        return true;
    }
}

// --- autosave ---

void TDocumentLifecycle::SetAutosaveTimer(bool enabled)
{
    // Callers may pass true after any work: with autosave switched off in the settings the timer
    // stays off.
    m_timer1.setEnabled(enabled && m_settings.EnableAutoSave);
}

void TDocumentLifecycle::followAutosaveSetting()
{
    // Compared with the value last followed, so a change to other settings leaves a running timer
    // alone.
    if (m_settings.EnableAutoSave == m_autosaveFollowed)
        return;
    m_autosaveFollowed = m_settings.EnableAutoSave;
    SetAutosaveTimer(m_autosaveFollowed);
}

void TDocumentLifecycle::Timer1Timer()
{
    // Autosave writes straight to the open name without Save As, so an untitled document is left
    // out, as are note and drawing files.
    if (m_view.destroying() || !m_settings.EnableAutoSave || !m_isModified || !ShownOnce
        || m_openFilename == DocumentNames::UntitledDataFile || !m_holdsDataFile)
        return;
    const qint64 period = qint64(m_settings.AutoSaveMinutes) * SecondsPerMinute;
    const qint64 elapsed = nowSeconds() - m_lastLoadOrSaveSeconds;
    const qint64 left = period - elapsed;
    // With 5 minutes set the period is 300 seconds: 239 seconds after the last save 61 are left
    // and nothing shows, at 250 the hint says 50, and at 300 none are left and the save runs.
    if (left >= 1 && left <= LastMinute)
        m_view.setHintCaption(Texts::AutosavingIn.arg(left));
    // Not a test for equality: a tick may come late, and the save must still run then.
    if (elapsed >= period)
        autosave();
}

void TDocumentLifecycle::autosave()
{
    // Stopped for the whole attempt, as the save may ask a question and a further tick meanwhile
    // could start a second one.
    m_timer1.stop();
    // Both must hold: the save was declined for this very file, and the file is still of the older
    // layout. Once it is replaced or the window has another name, autosave tries again.
    if (m_autosaveDeclinedFile == m_openFilename && ExistingFileVersion40(m_openFilename) == 1) {
        m_view.setHintCaption(Texts::AutosaveWaits);
    } else if (m_fileStamp.changedOnDisk(m_openFilename)) {
        // Autosave never asks: the user decides at the next save.
        m_view.setHintCaption(Texts::AutosaveChangedOnDisk);
    } else {
        m_view.setHintCaption(Texts::Autosaving);
        const DataFileSave save = m_view.StoreCurrentItemShowingProgress()
            ? writeDataFile(m_openFilename, TDataFileLayout::Version40)
            : DataFileSave { SaveOutcome::Declined, {} };
        if (save.outcome == SaveOutcome::Saved) {
            noteSaved(m_openFilename);
            m_view.setHintCaption(Texts::Autosaved);
        } else if (save.outcome == SaveOutcome::Declined) {
            // Remembered so that the layout question is not put again after every period.
            m_autosaveDeclinedFile = m_openFilename;
            m_view.setHintCaption(Texts::AutosaveWaits);

        } else {
            m_view.setHintCaption(Texts::AutosaveFailed.arg(save.message));
        }
    }
    // Set whatever the outcome, so an autosave that wrote nothing is tried again after a full
    // period and not at the next tick.
    m_lastLoadOrSaveSeconds = nowSeconds();
    SetAutosaveTimer(true);
}

// --- the data-file reader's host ---

std::optional<QString> TDocumentLifecycle::askFilePassword(const QString &caption, const QString &fileName)
{
    return m_prompts.askPassword(caption, fileName);
}

bool TDocumentLifecycle::askAgainAfterWrongPassword(const QString &message, const QString &helpTopic)
{
    m_prompts.showMessage(TMessageKind::Error, message, helpTopic);
    // Always asks again, so the user leaves the loop with the right password or by cancelling the
    // prompt.
    return true;
}

TOutlineFontRecord TDocumentLifecycle::defaultOutlineFont() const
{
    return m_settings.DefTreeFont;
}

// The icons of a file being read go to a list of their own first: a file that fails to load leaves the shown
// document's icons alone. The same bytes give the same indexes when they are added for real.
std::optional<int32_t> TDocumentLifecycle::appendCustomIcon(const QByteArray &iconFile)
{
    if (!m_loadIcons)
        m_loadIcons = std::make_unique<TOutlineIcons>();
    const std::optional<int32_t> index = m_loadIcons->appendCustomIcon(iconFile);
    // An icon that was refused got no index, so it is left out here too; otherwise the later ones
    // would shift when loadDataFile() adds them again.
    if (index)
        m_loadedIconFiles.push_back(iconFile);
    return index;
}
