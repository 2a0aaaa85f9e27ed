// "Settings and Preferences".
#include "editor/window/settingsarea.h"

#include "editor/window/actionregistry.h"

#include <QAction>

// Runs the settings dialog as one round trip: the registered command copies the referenced values
// into a request, the prompt hands back an edited copy, and an accepted answer is written through
// the same references before the applied callback runs. An empty answer writes nothing back.
TSettingsArea::TSettingsArea(TSettingsContext context)
    : m_context(std::move(context))
{
}

void TSettingsArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaSettings", "Settings and Preferences", QKeySequence(Qt::CTRL | Qt::Key_T), TEnabledWhen::Always,
                    "tools" },
        [this] { qbaSettingsExecute(); });
}

void TSettingsArea::qbaSettingsExecute()
{
    // Has to come before the request is filled: the dialog works on a copy, which a later
    // hand-over would not reach.
    if (m_context.storePending)
        m_context.storePending();
    TSettingsRequest request;
    request.settings = m_context.program;
    request.askBeforeDialling = m_context.askBeforeDialling;
    request.askBeforeNewWindow = m_context.askWhereToOpenFile;
    request.openInNewWindow = m_context.openFileInNewWindow;
    request.outlineDefaultPasteMode = m_context.outlinePasteMode;
    const std::optional<TSettingsRequest> answer = m_context.prompts.askSettings(request, m_context.hotkey);
    if (!answer)
        return;
    // A copy, because the next line overwrites the values that the callback needs as the old ones.
    const TProgramSettings before = m_context.program;
    m_context.program = answer->settings;
    m_context.askBeforeDialling = answer->askBeforeDialling;
    m_context.askWhereToOpenFile = answer->askBeforeNewWindow;
    m_context.openFileInNewWindow = answer->openInNewWindow;
    m_context.outlinePasteMode = answer->outlineDefaultPasteMode;
    if (m_context.applied)
        m_context.applied(before);
}
