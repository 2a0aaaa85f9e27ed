// AskSettings: shows the settings dialog with the global hot key released while it is open.
#include "dialogs/settingsprompt.h"

#include "dialogs/settingsform.h"
#include "ui/modalresult.h"

// Releases the hot key, runs the dialog and registers the key again under the settings then in
// force. The form lives in an inner block, so it is destroyed before registration; result() is
// copied out while it still exists.
std::optional<TSettingsRequest> AskSettings(const TSettingsRequest &request, QWidget *owner,
    const TSettingsHotkey &hotkey, const std::function<int(TSettingsForm &form)> &exec)
{
    if (hotkey.unregisterHotkey)
        hotkey.unregisterHotkey();
    std::optional<TSettingsRequest> applied;
    {
        TSettingsForm form(request, owner);
        const int answer = exec ? exec(form) : form.exec();
        if (answer == mrYes)
            applied = form.result();
    }
    // Any answer but mrYes leaves applied empty, so the settings handed in are registered again.
    const TProgramSettings &inForce = applied ? applied->settings : request.settings;
    if (hotkey.registerHotkey) {
        const std::optional<QString> error = hotkey.registerHotkey(inForce);
        if (error && inForce.UseQuillbox_hotkey && hotkey.showError)
            hotkey.showError(*error);
    }
    return applied;
}
