// TSettingsArea: "Settings and Preferences": the settings dialog filled from the program and the window, and what
// its "Apply" changes.
#pragma once

#include "dialogs/settingsprompt.h"
#include "dialogs/settingsrequest.h"
#include "editor/window/editorarea.h"

#include <functional>
#include <optional>

struct TSettingsPrompts
{
    virtual ~TSettingsPrompts() = default;
    // The dialog with the hot key released while it is open; the read-back values on "Apply".
    virtual std::optional<TSettingsRequest> askSettings(const TSettingsRequest &request, const TSettingsHotkey &hotkey)
        = 0;
};

// The values the dialog shows live in the controller (or in a window made without one) and in the window.
struct TSettingsContext
{
    TSettingsPrompts &prompts;
    TProgramSettings &program;
    bool &askWhereToOpenFile;
    bool &openFileInNewWindow;
    // The launcher's question before dialling a number; kept while the program runs, never stored.
    bool &askBeforeDialling;
    // The window's "Outline_DefaultPasteMode".
    int &outlinePasteMode;
    TSettingsHotkey hotkey;
    // Hands what the window changed itself to the program's settings first, so that the dialog shows it.
    std::function<void()> storePending;
    // After "Apply": the window follows the new values; before holds the values the dialog started from.
    std::function<void(const TProgramSettings &before)> applied;
};

class TSettingsArea : public TEditorArea
{
public:
    explicit TSettingsArea(TSettingsContext context);

    void registerActions(TActionRegistry &actions) override;

    void qbaSettingsExecute();

private:
    TSettingsContext m_context;
};
