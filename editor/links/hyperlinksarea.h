// THyperlinksArea: the hyperlink commands of the note editor: making a link, launching the link at the caret,
// the address scans and clearing a link.
#pragma once

#include "dialogs/choosenodeform.h"
#include "dialogs/hyperlinktarget.h"
#include "editor/window/editorarea.h"

#include <functional>
#include <optional>

class RichViewEdit;
struct TProgramSettings;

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
};

class THyperlinksArea : public TEditorArea
{
public:
    explicit THyperlinksArea(TLinksContext context);

    void registerActions(TActionRegistry &actions) override;

    // "Hyperlink...": asks for the target and colours, applies them, then follows the link after "Go".
    void insertHyperlink();
    void launchHyperlink();
    // The two manual scans switch the automatic scan off.
    void scanNote(bool clearOnly);
    void toggleAutoScan();
    void clearHyperlink();

private:
    void setAutoScan(bool on);

    TLinksContext m_context;
    // The colours of the link made last, offered for the next one.
    TShapeHyperlinkRequest m_linkLook;
};
