// The note-template commands: new single-item windows, templates opened, added, inserted and saved, the default
// note.
#include "editor/modes/templatesarea.h"

#include "core/settings/recentlist.h"
#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"
#include "editor/modes/editormode.h"
#include "editor/modes/singleitemfile.h"
#include "editor/outline/outlineadding.h"
#include "editor/window/actionregistry.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using When = TEnabledWhen;

// Runs the commands that switch to a single-item mode, bring note templates into a window, the
// outline or the shown note, and write the focused note out as a template or as the default for
// new notes. registerActions ties the commands to their handlers, and updateActions later sets
// marks and enabling from the window state and the settings. The reading commands go through
// chooseTemplate, which remembers the folder last picked from. The writing ones go through
// storedFocusedNote, so that the page's current text reaches the record before the disk. A file
// enters the recent list only after its command has succeeded.
const QString DialogTitlePrefix = QStringLiteral("Zarn Quillbox Pro - ");
const QString TemplateExtension = QStringLiteral("qbp");
const QString TemplateFilter = QStringLiteral("Quillbox Note Template(*.qbp)|*.qbp");
const QString TemplatesFolder = QStringLiteral("Templates");
const QString DefaultNoteTemplate = QStringLiteral("Templates\\Default.qbp");

namespace Texts {
const QString CannotApply = QStringLiteral("Unable to load and apply this template file.");
const QString NewNotesBlank = QStringLiteral("New Notes added to the Outline, will now be blank.");
const QString NewNotesLikeThis = QStringLiteral("New Notes added to the Outline, will now be the same as the current "
                                                "Note.");
const QString DefaultNotWritten = QStringLiteral("Unable to make this note the default note: %1");
// Fills the %1 of DefaultNotWritten, hence the lower-case start.
const QString NoTemplatesFolder = QStringLiteral("the templates folder cannot be created.");
} // namespace Texts

bool showsNote(const TEditorState &state)
{
    // A note hidden behind the unlock panel does not count as shown, which keeps the save and
    // make-default commands grey for it.
    return state.ShownItemKind == ItemKind::Note && !state.UnlockPanelShown;
}

} // namespace

TTemplatesArea::TTemplatesArea(TTemplatesContext context)
    : m_context(std::move(context))
{
}

// The handlers capture this, so the area has to live as long as the actions can be triggered.
void TTemplatesArea::registerActions(TActionRegistry &actions)
{
    actions.add(
        { "qbaTemplateNew", "New Note Template File", {}, When::Always, "file" }, [this] { qbaTemplateNewExecute(); });
    actions.add(
        { "qbaDrawingNew", "New Shape Drawing File", {}, When::Always, "file" }, [this] { qbaDrawingNewExecute(); });
    actions.add({ "qbaTemplateOpen", "Open a Template File...", {}, When::Always, "file" },
        [this] { qbaTemplateOpenExecute(); });
    actions.add({ "qbaAddNoteFromTemplate", "Add Note from a Template...", {}, When::DataFile, "outline" },
        [this] { addNoteFromTemplate(false); });
    actions.add({ "qbaAddSubNoteFromTemplate", "Add Sub Note from a Template", {}, When::FocusedItem, "outline" },
        [this] { addNoteFromTemplate(true); });
    // Always is only the starting rule here; updateActions narrows it to a shown note, as it does
    // for qbaMakeNoteAsDefault.
    actions.add({ "qbaSaveNoteAsTemplate", "Save Note as a Template...", {}, When::Always, "outline" },
        [this] { qbaSaveNoteAsTemplateExecute(); });
    actions.add({ "qbaInsertTemplate", "Insert Template from File...", {}, When::NoteFocused, "outline",
                    "Insert Template from File into Note at current cursor " },
        [this] { qbaInsertTemplateExecute(); });
    actions.add({ "qbaMakeNoteAsDefault", "Set Current Note as the Default", {}, When::Always, "file",
                    "Sets new Notes the same as the current note" },
        [this] { qbaMakeNoteAsDefaultExecute(); });
    actions.add({ "qbaMakeNewNotesClear", "Set New Notes as Blank", {}, When::Always, "doc" },
        [this] { qbaMakeNewNotesClearExecute(); });
    // Both commands carry a check mark that updateActions derives from WantBlankNotes, so they
    // read like a pair of options.
    for (const char *name : { "qbaMakeNoteAsDefault", "qbaMakeNewNotesClear" })
        actions.get(name).setCheckable(true);
}

void TTemplatesArea::updateActions(TActionRegistry &actions, const TEditorState &state)
{
    actions.get("qbaSaveNoteAsTemplate").setEnabled(showsNote(state));
    QAction &makeDefault = actions.get("qbaMakeNoteAsDefault");
    makeDefault.setEnabled(showsNote(state));
    // The two marks are opposites of one setting, so exactly one is set. Qt flips a checkable
    // action's mark on a click by itself; setting both from WantBlankNotes also puts the mark back
    // after a command that failed or changed nothing.
    makeDefault.setChecked(!m_context.settings.WantBlankNotes);
    actions.get("qbaMakeNewNotesClear").setChecked(m_context.settings.WantBlankNotes);
}

QString TTemplatesArea::templatesFolder() const
{
    // The order matters: the folder of the last choice wins, then a templates folder that the
    // program folder can already supply, then the user's own.
    if (!m_dialogFolder.isEmpty())
        return m_dialogFolder;
    if (const std::optional<QString> shipped = m_context.programFolder.readPath(TemplatesFolder))
        return *shipped;
    // The user's templates folder is made on first use, so that the dialog opens in a folder that exists.
    const QString own = m_context.programFolder.overlayRoot() + QStringLiteral("/") + TemplatesFolder;
    // mkpath also succeeds when the folder exists already, so the home folder is used only when
    // the templates folder can be neither found nor made.
    return QDir().mkpath(own) ? own : QDir::homePath();
}

std::optional<TFileChoice> TTemplatesArea::chooseTemplate(const QString &title)
{
    TFileDialogRequest request;
    request.title = DialogTitlePrefix + title;
    request.initialFolder = templatesFolder();
    request.defaultExtension = TemplateExtension;
    request.filter = TemplateFilter;
    std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    // Only a confirmed choice moves the remembered folder; cancelling leaves it as it was. Picking
    // C:/Work/a.qbp stores C:/Work.
    if (choice)
        m_dialogFolder = QFileInfo(choice->fileName).absolutePath();
    return choice;
}

void TTemplatesArea::reportTemplateFailure()
{
    m_context.prompts.showMessage(TMessageKind::Error, Texts::CannotApply);
}

void TTemplatesArea::newMode(int mode)
{
    // When the save question does not return true, the mode and the current document stay as they
    // are.
    if (m_context.lifecycle.askSaveQuestion())
        m_context.lifecycle.SetEditorMode(mode);
}

void TTemplatesArea::qbaTemplateNewExecute()
{
    newMode(TEditorMode::SingleNote);
}

void TTemplatesArea::qbaDrawingNewExecute()
{
    newMode(TEditorMode::Drawing);
}

// Only a ".qbp" file is taken, in any case; the shown document stays when the template does not open.
void TTemplatesArea::qbaTemplateOpenExecute()
{
    const std::optional<TFileChoice> choice = chooseTemplate(QStringLiteral("Open a file"));
    // Tested before the save question, so a cancelled dialog or a file of another type does not
    // trouble the user about unsaved changes. "Plan.QBP" passes because the suffix is lowered
    // first.
    if (!choice || QFileInfo(choice->fileName).suffix().toLower() != TemplateExtension)
        return;
    TDocumentLifecycle &lifecycle = m_context.lifecycle;
    // The save question comes first, and the other windows are asked only if it was passed. A file
    // already held elsewhere ends the command here, so it is not opened twice.
    if (!lifecycle.askSaveQuestion(true) || m_context.showFileInOtherWindow(choice->fileName))
        return;
    if (!lifecycle.OpenFile(choice->fileName))
        return;
    // The name, the recent entry and the cleared modified flag are set only after OpenFile
    // succeeded, so a failed open does not attach the new name to the old document.
    lifecycle.setOpenFilename(choice->fileName);
    m_context.recentTemplates().add(choice->fileName);
    lifecycle.setIsModified(false);
}

void TTemplatesArea::addNoteFromTemplate(bool asChild)
{
    const std::optional<TFileChoice> choice = chooseTemplate(QStringLiteral("Choose a Quillbox Note Template"));
    if (!choice)
        return;
    // The file is read once as a check before the outline is touched: an unreadable template stops
    // the condition before AddItem runs. AddItem is then given the file name, not the item read
    // here.
    if (!SingleItemFile::readNoteTemplate(choice->fileName).item
        || !m_context.adding().AddItem(m_context.focusedNode(), ItemKind::Note, choice->fileName, asChild)) {
        reportTemplateFailure();
        return;
    }
    m_context.recentTemplates().add(choice->fileName);
}

TOutlineNode *TTemplatesArea::storedFocusedNote()
{
    // Stored before the record is handed out, because edits on the page would otherwise be missing
    // from the written file. This happens even when the focused item turns out not to be a note.
    m_context.storeShownItem();
    TOutlineNode *node = m_context.focusedNode();
    return node && node->item.Kind == ItemKind::Note ? node : nullptr;
}

QString TTemplatesArea::templateFileName(const QString &noteName)
{
    QString name = noteName;
    // Removed characters leave no replacement: "Plan: A/B?" becomes "Plan AB", and the result is
    // "Plan AB.qbp".
    name.remove(QRegularExpression(QStringLiteral("[/|\\\\<>?*:\"]")));
    return name + QStringLiteral(".") + TemplateExtension;
}

void TTemplatesArea::qbaSaveNoteAsTemplateExecute()
{
    const TOutlineNode *note = storedFocusedNote();
    if (!note)
        return;
    // The request is built here and not by chooseTemplate, so the folder a note is saved to does
    // not become the remembered one.
    TFileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Note As Template");
    request.initialFolder = templatesFolder();
    request.defaultExtension = TemplateExtension;
    request.filter = TemplateFilter;
    request.proposedName = templateFileName(note->item.Name);
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    const QFileInfo chosen(choice->fileName);
    // The extension is forced whatever was typed. completeBaseName drops only the part after the
    // last dot, so "notes.v2.txt" is written as "notes.v2.qbp".
    const QString fileName = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".") + TemplateExtension);
    // write returns an error text on failure and nothing on success, so a filled optional is the
    // failure case.
    if (const std::optional<QString> error = SingleItemFile::write(fileName, note->item)) {
        m_context.prompts.showMessage(
            TMessageKind::Error, QDir::toNativeSeparators(fileName) + QStringLiteral("\r\n\r\n") + *error);
        return;
    }
    m_context.recentTemplates().add(fileName);
}

bool TTemplatesArea::insertTemplate(const QString &fileName)
{
    RichViewEdit *editor = m_context.shownNoteEditor();
    const TOutlineNode *node = m_context.focusedNode();
    // Both are needed: an open note editor to receive the content and a focused item that is a
    // note. The test is repeated here because insertTemplate is public and can be called without
    // qbaInsertTemplateExecute.
    if (!editor || !node || node->item.Kind != ItemKind::Note)
        return false;
    const TSingleItemRead read = SingleItemFile::readNoteTemplate(fileName);
    // An unreadable file yields no item, and insertRvf is then not reached, so the note stays
    // unchanged.
    return read.item && editor->insertRvf(read.item->content);
}

void TTemplatesArea::qbaInsertTemplateExecute()
{
    const TOutlineNode *node = m_context.focusedNode();
    // Checked before the dialog opens, so the user is not asked for a file that could not be
    // inserted.
    if (!node || node->item.Kind != ItemKind::Note)
        return;
    const std::optional<TFileChoice> choice
        = chooseTemplate(QStringLiteral("Choose a Quillbox Note Template To Insert"));
    if (!choice)
        return;
    if (!insertTemplate(choice->fileName)) {
        reportTemplateFailure();
        return;
    }
    m_context.recentTemplates().add(choice->fileName);
}

// "WantBlankNotes" turns off only once the default note has been written.
void TTemplatesArea::qbaMakeNoteAsDefaultExecute()
{
    const TOutlineNode *note = storedFocusedNote();
    if (!note)
        return;
    const std::optional<QString> target = m_context.programFolder.writePath(DefaultNoteTemplate);
    // Two failures end up in one optional: no path to write to gives the fixed text, otherwise
    // write supplies its own. Empty means the default note is on disk.
    const std::optional<QString> error
        = target ? SingleItemFile::write(*target, note->item) : std::optional(Texts::NoTemplatesFolder);
    if (error) {
        m_context.prompts.showMessage(TMessageKind::Error, Texts::DefaultNotWritten.arg(*error));
        return;
    }
    m_context.settings.WantBlankNotes = false;
    // Called after the field has changed, since it passes the new value on.
    m_context.settingsChanged();
    m_context.prompts.showMessage(TMessageKind::Information, Texts::NewNotesLikeThis);
}

void TTemplatesArea::qbaMakeNewNotesClearExecute()
{
    // Only the setting changes; a default note written earlier is not touched here.
    m_context.settings.WantBlankNotes = true;
    m_context.settingsChanged();
    m_context.prompts.showMessage(TMessageKind::Information, Texts::NewNotesBlank);
}
