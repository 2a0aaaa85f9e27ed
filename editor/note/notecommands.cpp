// The commands on the focused rich text: undo, duplicate, select all and copy, copying on select, anchors.
#include "editor/note/notecommands.h"

#include "editor/note/notepage.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "editor/window/workingplace.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// Registers the commands for undo, duplicating, copying, anchors and view options, and keeps their
// marks in step with the editor and the settings. Two routes lead to an editor: undo asks for the
// working place, while the copy commands ask the activeEditor callback; the view options act on
// the note page's own editor. Auto copy is driven by the note editor's selection signal, which the
// constructor connects.
const QString AnchorsHelpTopic = QStringLiteral("::/Using Quillbox\\Anchors.htm");
const QString AnchorAlreadyHere = QStringLiteral("There's an Anchor here already.");
const QString AnchorNotHere = QStringLiteral("An Anchor cannot be placed at this location.");

} // namespace

TNoteCommands::TNoteCommands(QWidget *window, TNotePage &notePage, TEditorPrompts &prompts, ActiveEditor activeEditor,
    TEditorSettings &settings, std::function<void()> settingsChanged)
    : QObject(window)
    , m_window(window)
    , m_notePage(notePage)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_settingsChanged(std::move(settingsChanged))
    , m_activeEditor(std::move(activeEditor))
{
    connect(notePage.rve(), &QTextEdit::selectionChanged, this, &TNoteCommands::rveSelect);
}

void TNoteCommands::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaUndo", "Undo", {}, TEnabledWhen::Always, "edit" }, [this] { qbaUndoExecute(); });
    actions.add(
        { "rvaDuplicate", "Duplicate Selected", QKeySequence(QStringLiteral("Ctrl+K")), TEnabledWhen::Always, "edit" },
        [this] { rvaDuplicateExecute(); });
    actions.add({ "qbaSelectAllAndCopy", "Select All and Copy", {}, TEnabledWhen::Always, "edit" },
        [this] { qbaSelectAllAndCopyExecute(); });
    // The command's check is the setting itself.
    m_autoCopy = &actions.add({ "qbaAutoCopyonSelect", "Auto Copy on Select", {}, TEnabledWhen::Always, "edit" }, {});
    // The action has no handler: Qt toggles the mark on a click, and rveSelect reads that mark at
    // the next selection change.
    m_autoCopy->setCheckable(true);
    actions.add({ "qbaAnchorInsert", "Anchor", QKeySequence(QStringLiteral("Ctrl+F11")), TEnabledWhen::Always, "insert",
                    "Insert Anchor" },
        [this] { qbaAnchorInsertExecute(); });
    actions
        .add({ "qbaShowAnchorsInNote", "Show Anchor Markers", {}, TEnabledWhen::Always, "view" },
            [this] { setAnchorMarkersShown(!anchorMarkersShown()); })
        .setCheckable(true);
    actions
        .add({ "qbaShowPageBreaks", "Show Page Breaks", {}, TEnabledWhen::Always, "view" },
            [this] { m_notePage.rve()->setShowPageBreaks(!m_notePage.rve()->showPageBreaks()); })
        .setCheckable(true);
    actions
        .add({ "tbaShowHelperNoteMargins", "Show Margin Guidelines", {}, TEnabledWhen::Always, "view" },
            [this] {
                // The flipped setting is applied to the page first and then announced through the
                // callback. The GIF command below follows the same order.
                m_settings.ShowHelperNoteMargins = !m_settings.ShowHelperNoteMargins;
                m_notePage.applyMarginSetting();
                m_settingsChanged();
            })
        .setCheckable(true);
    actions
        .add({ "qbaShowAnimatedGIFs", "Play Animated GIFs", {}, TEnabledWhen::Always, "view" },
            [this] {
                m_settings.ShowAnimatedGIFs = !m_settings.ShowAnimatedGIFs;
                m_notePage.rve()->setAnimateGifs(m_settings.ShowAnimatedGIFs);
                m_settingsChanged();
            })
        .setCheckable(true);
}

bool TNoteCommands::anchorMarkersShown() const
{
    return m_notePage.rve()->showCheckpoints();
}

void TNoteCommands::setAnchorMarkersShown(bool shown)
{
    m_notePage.rve()->setShowCheckpoints(shown);
    // Asks for a repaint so that the markers appear or vanish at once.
    m_notePage.rve()->viewport()->update();
}

void TNoteCommands::updateActions(TActionRegistry &actions, const TEditorState &)
{
    // Grey when there is nothing to take back: a note shown again after another item has lost its undo steps.
    const auto *focused = qobject_cast<RichViewEdit *>(TWorkingPlace::of(m_notePage));
    // The cast gives null when the working place is not a rich-text editor, and undo is then grey
    // as well.
    actions.get("qbaUndo").setEnabled(focused && focused->document()->isUndoAvailable());
    actions.get("qbaShowAnchorsInNote").setChecked(anchorMarkersShown());
    actions.get("qbaShowPageBreaks").setChecked(m_notePage.rve()->showPageBreaks());
    actions.get("tbaShowHelperNoteMargins").setChecked(m_settings.ShowHelperNoteMargins);
    actions.get("qbaShowAnimatedGIFs").setChecked(m_settings.ShowAnimatedGIFs);
}

bool TNoteCommands::autoCopyOnSelect() const
{
    // A missing action counts as off, so a selection made before the actions are registered copies
    // nothing.
    return m_autoCopy && m_autoCopy->isChecked();
}

void TNoteCommands::setAutoCopyOnSelect(bool on)
{
    if (m_autoCopy)
        m_autoCopy->setChecked(on);
}

void TNoteCommands::qbaUndoExecute()
{
    if (auto *editor = qobject_cast<RichViewEdit *>(TWorkingPlace::of(m_notePage)))
        editor->undo();
}

void TNoteCommands::rvaDuplicateExecute()
{
    RichViewEdit *editor = m_activeEditor();
    if (!editor)
        return;
    // With "ab" selected, the text is copied, the first paste puts it back over the selection, and
    // the second adds the duplicate: "abab". Without a selection only the last paste runs,
    // inserting what the clipboard already holds. Duplicating therefore replaces the clipboard's
    // content.
    if (editor->textCursor().hasSelection()) {
        editor->copy();
        editor->paste();
    }
    editor->paste();
}

void TNoteCommands::qbaSelectAllAndCopyExecute()
{
    RichViewEdit *editor = m_activeEditor();
    if (!editor)
        return;
    editor->selectAll();
    // An empty text has nothing to select, and skipping the copy then leaves the clipboard alone.
    if (editor->textCursor().hasSelection())
        editor->copy();
}

void TNoteCommands::rveSelect()
{
    if (!autoCopyOnSelect())
        return;
    RichViewEdit *editor = m_activeEditor();
    // The signal also comes when a selection is cleared, so the test keeps a plain caret move from
    // copying. The editor is the active one, which need not be the one that sent the signal.
    if (editor && editor->textCursor().hasSelection())
        editor->copy();
}

void TNoteCommands::qbaAnchorInsertExecute()
{
    // Only a real insertion repaints and emits anchorsChanged; the other two results leave the
    // note as it was and explain why, with the anchors help topic attached.
    switch (m_notePage.insertAnchorAtCaret()) {
    case TNoteAnchors::InsertResult::Inserted:
        m_notePage.rve()->viewport()->update();
        emit anchorsChanged();
        break;
    case TNoteAnchors::InsertResult::AlreadyThere:
        m_prompts.showMessage(TMessageKind::Information, AnchorAlreadyHere, AnchorsHelpTopic);
        break;
    case TNoteAnchors::InsertResult::Refused:
        m_prompts.showMessage(TMessageKind::Information, AnchorNotHere, AnchorsHelpTopic);
        break;
    }
}
