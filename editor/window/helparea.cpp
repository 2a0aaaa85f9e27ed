// The "&Help" menu's commands.
#include "editor/window/helparea.h"

#include "dialogs/aboutform.h"
#include "editor/window/actionregistry.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

// Registers the help commands: those that just open a topic come from a table and share one
// handler, while the web site and the about box have their own. All of them act through the
// prompts object, which the area holds by reference and which must outlive it.
struct HelpTopicCommand
{
    TActionEntry entry;
    const char *topic;
};

const HelpTopicCommand HelpTopicCommands[] = {
    // The help file at its first page.
    { { "qbaHelp", "Help", QKeySequence(Qt::Key_F1), When::Always, "help" }, "" },
    { { "qbaGettingStarted", "Getting Started", {}, When::Always, "help" }, "Getting Started.html" },
    { { "qbaKeyboardShortcuts", "Keyboard Shortcuts", QKeySequence(Qt::CTRL | Qt::Key_F1), When::Always, "help" },
        "Keyboard Shortcuts.html" },
    { { "qbaCustomerSupport", "Customer Support", {}, When::Always, "help" }, "Support.html" },
    { { "qbaFeedback", "Feedback", {}, When::Always, "help" }, "Feedback.html" },
};

} // namespace

THelpArea::THelpArea(THelpPrompts &prompts, const QString &makerAddress)
    : m_prompts(prompts)
    , m_makerAddress(makerAddress)
{
}

void THelpArea::registerActions(TActionRegistry &actions)
{
    for (const HelpTopicCommand &command : HelpTopicCommands) {
        // The handler captures its own copy of the topic, because the loop variable is gone by the
        // time the command runs.
        const QString topic = QString::fromLatin1(command.topic);
        actions.add(command.entry, [this, topic] { m_prompts.showHelpTopic(topic); });
    }
    // Without an address the command is still registered but hidden; this is decided once, at
    // registration.
    actions
        .add({ "qbaZarnWebSite", "Zarn Online", {}, When::Always, "help" },
            [this] { m_prompts.openAddress(m_makerAddress); })
        .setVisible(!m_makerAddress.isEmpty());
    actions.add({ "qbaAbout", "About Quillbox Pro", {}, When::Always, "help" }, [this] {
        m_prompts.showAbout({ TfAbout::ProductLine, m_makerAddress });
    });
}
