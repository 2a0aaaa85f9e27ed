// THyperlinksArea: the hyperlink commands of the note editor: making a link, launching the link at the caret,
// the address scans and clearing a link.
#pragma once

#include "dialogs/choosenodeform.h"
#include "dialogs/hyperlinktarget.h"
#include "editor/links/hyperlinkrows.h"
#include "editor/window/editorarea.h"
#include "platform/clock/clocktimer.h"

#include <functional>
#include <optional>

class RichViewEdit;
struct TProgramSettings;

struct RichItemRef;

// The hyperlink dialog as the window runs it; scripted in tests.
struct TLinksPrompts
{
    virtual ~TLinksPrompts() = default;
    // Nothing when cancelled; "Choose Item" opens the item chooser with the chooser request.
    virtual std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser)
        = 0;
};

struct TLinksContext
{
    TLinksPrompts &prompts;
    // The focused rich-text editor; null without one.
    std::function<RichViewEdit *()> activeEditor;
    // The note editor while a note is shown (its content open); null otherwise.
    std::function<RichViewEdit *()> noteEditor;
    // The window's outline and item icons, for the item chooser.
    std::function<TChooseNodeRequest()> chooserRequest;
    std::function<TProgramSettings &()> settings;
    // A program setting changed: it is handed on to the other windows and saved.
    std::function<void()> settingsChanged;
    std::function<void()> markModified;
    // Follows a link text as the window does.
    std::function<void(const QString &link)> follow;
    // The automatic scan may run: the window is not closing or minimised and shows a note.
    std::function<bool()> mayScanNow;
    // Names internal links in hints.
    TItemLookup findItem;
    // A scan of the note ran (the Hyperlinks list may follow).
    std::function<void()> scanned;
};

class THyperlinksArea : public TEditorArea
{
public:
    // A scan that takes longer switches the automatic scan off for the whole program.
    static constexpr qint64 SlowScanMs = 5000;

    explicit THyperlinksArea(TLinksContext context);

    void registerActions(TActionRegistry &actions) override;
    // Keeps the note's link clicks in step with "HyperlinkClickMode".
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The note editor's clicks on links follow them, and its hints tell how.
    void watchNote(RichViewEdit &note);
    // Each change of the note restarts the delay of the automatic scan ("Timer2").
    void noteChanged();
    // A shown item stops a waiting scan; a note is scanned once the delay has passed.
    void itemShown(int kind);
    void Timer2Timer();
    ClockTimer &Timer2() { return m_timer2; }
    // The note's hint for an item: how a link is launched, or a picture's file, size and kind.
    void rveItemHint(const RichView &note, const RichItemRef &item, QString &hint) const;

    // "Hyperlink...": asks for the target and colours, applies them, then follows the link after "Go".
    void insertHyperlink();
    void launchHyperlink();
    // The two manual scans switch the automatic scan off.
    void scanNote(bool clearOnly);
    // Marks the addresses of the shown note (or clears its marks) without touching the automatic scan; the
    // document counts as changed.
    void markAddresses(bool clearOnly);
    // Marks the addresses of the shown note as the automatic scan does: marks made by the program alone leave the
    // document unchanged (they are saved with the next change).
    void scanShownNote();
    // The edits of the note come from a scan, not from the user.
    bool scanning() const { return m_scanning; }
    void toggleAutoScan();
    void clearHyperlink();

private:
    void setAutoScan(bool on);
    // One scan of the note; a slow one switches the automatic scan off. True when a link was made or taken back.
    bool runScan(bool clearOnly);
    void startTimer2();

    TLinksContext m_context;
    // The colours of the link made last, offered for the next one.
    TShapeHyperlinkRequest m_linkLook;
    // The dialog gave colours: they stay as the next link's defaults.
    bool m_linkLookChosen = false;
    ClockTimer m_timer2;
    RichViewEdit *m_note = nullptr;
    // Set while a scan edits the note, so that its own changes do not arm the next scan.
    bool m_scanning = false;
};
