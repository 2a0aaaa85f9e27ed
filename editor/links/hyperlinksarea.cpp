// THyperlinksArea: the hyperlink commands of the note editor.
#include "editor/links/hyperlinksarea.h"

#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "editor/links/linkhints.h"
#include "editor/links/notehyperlinks.h"
#include "editor/window/actionregistry.h"
#include "platform/clock/clock.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

// The condition for the two scan commands: they need a note whose content is shown, but not the
// keyboard focus in it.
bool noteOpen(const TEditorState &state)
{
    return state.ShownItemKind == ItemKind::Note && !state.UnlockPanelShown;
}

} // namespace

THyperlinksArea::THyperlinksArea(TLinksContext context)
    : m_context(std::move(context))
{
    m_linkLook.showLinkAppearance = true;
    m_timer2.setSingleShot(true);
    // This interval is only a starting value; startTimer2 passes the delay from the settings with
    // each start.
    m_timer2.setInterval(2000);
    QObject::connect(&m_timer2, &ClockTimer::timeout, &m_timer2, [this] { Timer2Timer(); });
}

void THyperlinksArea::updateActions(TActionRegistry &, const TEditorState &)
{
    // The click mode is read again at each update, so a changed setting reaches the note without a
    // signal of its own. Before watchNote has run there is no note to set.
    if (m_note)
        m_note->setLinkClick(LinkClickOfMode(m_context.settings().HyperlinkClickMode));
}

void THyperlinksArea::watchNote(RichViewEdit &note)
{
    // The pointer is kept without ownership, and updateActions uses it later, so the note must
    // still exist then. Call this once for a note: each call adds another pair of connections, and
    // a click would then be followed twice.
    m_note = &note;
    QObject::connect(&note, &RichView::jump, &note, [this](const QString &tag, const QString &text) {
        // A link without a tag leads to its own text, the same choice that CollectNoteHyperlinks
        // makes for the rows of the panel.
        const QString target = tag.isEmpty() ? text : tag;
        if (!target.isEmpty())
            m_context.follow(target);
    });
    QObject::connect(&note, &RichView::itemHint, &note,
        [this, &note](const RichItemRef &item, QString &hint) { rveItemHint(note, item, hint); });
}

void THyperlinksArea::rveItemHint(const RichView &note, const RichItemRef &item, QString &hint) const
{
    if (!item.isValid())
        return;
    const TProgramSettings &settings = m_context.settings();
    // The link test comes before the picture test, so a picture that is also a link tells how to
    // launch it and not its size.
    if (note.isJumpItem(item)) {
        AddHyperlinkHint(hint, note.jumpTarget(item), settings.HyperlinkClickMode, settings.ShowHyperlinkURLhintasTitle,
            m_context.findItem);
        return;
    }
    const RichItemKind kind = item.list->kind(item.index);
    if ((kind == RichItemKind::Picture || kind == RichItemKind::HotPicture) && item.list->object(item.index))
        AddPictureHint(hint, *item.list->object(item.index));
}

void THyperlinksArea::noteChanged()
{
    // Without the m_scanning test, the edits made by a scan would start the timer for another
    // scan.
    if (!m_scanning && m_context.settings().AutoScanForHyperLinks)
        startTimer2();
}

void THyperlinksArea::itemShown(int kind)
{
    // The stop comes before the tests because a waiting scan was meant for the item shown before.
    // Moving to something other than a note thus leaves no scan waiting.
    m_timer2.stop();
    if (kind == ItemKind::Note && m_context.settings().AutoScanForHyperLinks)
        startTimer2();
}

void THyperlinksArea::startTimer2()
{
    // A negative delay in the settings counts as 0.
    m_timer2.start(std::max(0, m_context.settings().AutoScanHyperLinksDelay));
}

void THyperlinksArea::Timer2Timer()
{
    m_timer2.stop();
    // The question is asked when the delay has passed, not when it began, since the window may
    // have changed in between. A refused scan is dropped; the next change or shown item starts a
    // new delay.
    if (m_context.mayScanNow())
        runScan(false);
}

// Manual and automatic scans both come through here. Without a note editor it returns false and
// reports nothing. Otherwise it stops the waiting scan, edits the note with m_scanning set, clears
// the flag and only then calls scanned, which is called even when nothing changed.
bool THyperlinksArea::runScan(bool clearOnly)
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return false;
    m_timer2.stop();
    m_scanning = true;
    const qint64 start = Clock::current().tickCount();
    const bool changed = ScanNoteHyperlinks(*editor, clearOnly, m_context.settings());
    // Exactly 5000 ms still counts as fast; 5001 ms switches the automatic scan off. The time of a
    // manual scan is judged in the same way.
    if (Clock::current().tickCount() - start > SlowScanMs)
        setAutoScan(false);
    m_scanning = false;
    m_context.scanned();
    return changed;
}

void THyperlinksArea::registerActions(TActionRegistry &actions)
{
    // The two scan commands are registered with When::Always and get their enabled state from this
    // function.
    const TActionUpdate whenNoteOpen
        = [](QAction &action, const TEditorState &state) { action.setEnabled(noteOpen(state)); };
    actions.add({ "rvActionInsertHyperlink1", "Hyperlink...", QKeySequence(Qt::Key_F12), When::NoteFocused,
                    "hyperlinks", "Insert or edit a hyperlink" },
        [this] { insertHyperlink(); });
    actions.add({ "qbaNoteLaunchHyperlink", "Launch Hyperlink", QKeySequence(Qt::CTRL | Qt::Key_G), When::NoteFocused,
                    "hyperlinks" },
        [this] { launchHyperlink(); });
    actions.add(
        { "qbaScanAndMarkURLs", "Quick Scan and Mark URLs", {}, When::Always, "hyperlinks" },
        [this] { scanNote(false); }, whenNoteOpen);
    actions.add(
        { "qbaScanClearURLs", "Clear Auto Marked URLs", {}, When::Always, "hyperlinks" }, [this] { scanNote(true); },
        whenNoteOpen);
    QAction &autoScan = actions.add(
        { "qbaAutoScanForURLs", "Auto-detect Hyperlinks and URLs", {}, When::Always, "hyperlinks" },
        [this] { toggleAutoScan(); },
        [this](
            QAction &action, const TEditorState &) { action.setChecked(m_context.settings().AutoScanForHyperLinks); });
    // An action shows a check mark only when it is checkable, so the update function above depends
    // on this line.
    autoScan.setCheckable(true);
    actions.add({ "qbaNoteClearHyperlink", "Clear Hyperlink", {}, When::NoteFocused, "hyperlinks",
                    "Clear Assigned Hyperlink from Select Text" },
        [this] { clearHyperlink(); });
}

void THyperlinksArea::insertHyperlink()
{
    // The editor is fetched before the dialog opens and used again after it, so the link goes
    // where the caret was when the command began.
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    // The request is a copy: the target and default colour set on it do not alter the remembered
    // look.
    TShapeHyperlinkRequest request = m_linkLook;
    // Until the user picks colours of his own, links look as the program's links do ("DefURLFontColor").
    if (!m_linkLookChosen)
        request.textColor = TColor(m_context.settings().DefURLFontColor);
    request.target = HyperlinkTargetAtCaret(*editor);
    const std::optional<TShapeHyperlinkResult> link
        = m_context.prompts.editHyperlink(request, m_context.chooserRequest());
    // Cancelling leaves before anything is stored, so colours tried in a cancelled dialog are not
    // offered next time.
    if (!link)
        return;
    m_linkLook.textColor = link->textColor;
    m_linkLook.textBackColor = link->textBackColor;
    m_linkLook.hoverTextColor = link->hoverTextColor;
    m_linkLook.hoverTextBackColor = link->hoverTextBackColor;
    m_linkLookChosen = true;
    // The link goes into its own note before it is followed: following may show another item.
    if (!link->target.isEmpty())
        ApplyHyperlink(*editor, *link, HyperlinkFontStyle(m_context.settings()));
    m_context.markModified();
    if (link->follow)
        m_context.follow(link->target);
}

void THyperlinksArea::launchHyperlink()
{
    RichViewEdit *editor = m_context.activeEditor();
    const QString target = editor ? HyperlinkTargetAtCaret(*editor) : QString();
    // A missing editor and a caret outside a link both give an empty target, and then nothing
    // happens.
    if (!target.isEmpty())
        m_context.follow(target);
}

void THyperlinksArea::scanNote(bool clearOnly)
{
    // The automatic scan goes off before the manual one runs, so marks the user has just cleared
    // are not made again by the timer.
    setAutoScan(false);
    markAddresses(clearOnly);
}

void THyperlinksArea::markAddresses(bool clearOnly)
{
    if (!m_context.noteEditor())
        return;
    if (runScan(clearOnly))
        m_context.noteEditor()->viewport()->update();
    // The note counts as modified even if the scan changed nothing; scanShownNote differs by
    // leaving the modified state alone.
    m_context.markModified();
}

void THyperlinksArea::scanShownNote()
{
    // runScan gives false without a note editor, which is why the editor is used here without a
    // test of its own.
    if (runScan(false))
        m_context.noteEditor()->viewport()->update();
}

void THyperlinksArea::toggleAutoScan()
{
    const bool on = !m_context.settings().AutoScanForHyperLinks;
    setAutoScan(on);
    // Switching on scans at once, since the timer would otherwise wait for the next change or
    // shown item.
    if (on)
        scanShownNote();
}

void THyperlinksArea::clearHyperlink()
{
    if (RichViewEdit *editor = m_context.activeEditor()) {
        ClearHyperlink(*editor);
        m_context.markModified();
    }
}

void THyperlinksArea::setAutoScan(bool on)
{
    TProgramSettings &settings = m_context.settings();
    // Setting the value it already has stops here, so settingsChanged does not run for nothing. A
    // slow scan after scanNote has switched the setting off is such a case.
    if (settings.AutoScanForHyperLinks == on)
        return;
    settings.AutoScanForHyperLinks = on;
    m_context.settingsChanged();
}
