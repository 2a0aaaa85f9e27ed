// AskSettings: shows the settings dialog with the global hot key released while it is open.
#pragma once

#include "dialogs/settingsrequest.h"

#include <functional>
#include <optional>

class QWidget;
class TSettingsForm;

// The hot key is released before the dialog opens so that typing the same combination into its hot-key field
// reaches the field, and registered again after it closes whatever the answer; registerHotkey gets the settings
// then in force and gives the reason when the key could not be had, which the user is told when the hot key is on.
struct TSettingsHotkey
{
    std::function<void()> unregisterHotkey;
    std::function<std::optional<QString>(const TProgramSettings &settings)> registerHotkey;
    std::function<void(const QString &message)> showError;
};

// The read-back request on "Apply", nothing on "Cancel" or the close box. exec shows the form modally (tests
// replace it); it may also answer the form's prompts.
std::optional<TSettingsRequest> AskSettings(const TSettingsRequest &request, QWidget *owner,
    const TSettingsHotkey &hotkey, const std::function<int(TSettingsForm &form)> &exec = {});
