// TActionRegistry: the window's commands, made from table rows, placed in menus and toolbars by name.
#include "editor/window/actionregistry.h"

#include "ui/namedicons.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <stdexcept>

// Turns table rows into actions and hands them out by name to menus and toolbars. The commands are
// kept in order of registration, with a map from each name to its index. A command must be added
// before get or fill asks for it, since an unknown name ends the program there, while find answers
// null. Later, update applies an editor state to the commands. The actions are children of the
// window.
TActionRegistry::TActionRegistry(QWidget &window)
    : m_window(window)
{
}

TActionRegistry::~TActionRegistry() = default;

QAction &TActionRegistry::add(const TActionEntry &entry, std::function<void()> run, TActionUpdate update)
{
    // Checked before the action is made, so a duplicate name throws with window and registry
    // unchanged.
    if (contains(entry.name))
        throw std::logic_error(std::string("command registered twice: ") + entry.name);
    auto *action = new QAction(QString::fromUtf8(entry.caption), &m_window);
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setShortcut(entry.shortcut);
    action->setProperty("category", QString::fromLatin1(entry.category));
    const QString hint = QString::fromUtf8(entry.hint);
    // Without a hint the tooltip is the caption less its mnemonic mark: "Cu&t" shows as "Cut".
    // text() returns a copy, so the caption itself keeps the mark.
    action->setToolTip(hint.isEmpty() ? action->text().remove(QLatin1Char('&')) : hint);
    action->setStatusTip(hint);
    // An empty picture means a lookup by command name. The pointer is dereferenced, so it must not
    // be null.
    const QString picture
        = *entry.picture ? QString::fromLatin1(entry.picture) : commandPictureNumber(action->objectName());
    if (!picture.isEmpty())
        action->setIcon(commandIcon(picture));
    // An action that only holds a submenu has no function; calling an empty one would throw.
    if (run)
        QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] { run(); });
    // Makes the shortcut work in the window even when the action is in no menu or toolbar.
    m_window.addAction(action);
    // The size before push_back is the index the new command is about to get.
    m_byName.emplace(entry.name, m_commands.size());
    m_commands.push_back({ action, entry.enabledWhen, std::move(update) });
    return *action;
}

QAction *TActionRegistry::find(std::string_view name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : m_commands[found->second].action;
}

QAction &TActionRegistry::get(std::string_view name) const
{
    QAction *action = find(name);
    // qFatal does not return, so the reference handed out below is valid.
    if (!action)
        qFatal("unknown command %.*s", int(name.size()), name.data());
    return *action;
}

QString TActionRegistry::category(std::string_view name) const
{
    return get(name).property("category").toString();
}

std::vector<std::string> TActionRegistry::names() const
{
    // Sized first and filled by index, which restores the order of registration whatever the order
    // of the map.
    std::vector<std::string> names(m_commands.size());
    for (const auto &[name, index] : m_byName)
        names[index] = name;
    return names;
}

void TActionRegistry::fill(QWidget &menuOrToolBar, std::span<const char *const> names) const
{
    for (const char *name : names) {
        if (std::string_view(name) == "-") {
            // The separator belongs to this menu or toolbar and goes with it. The commands stay
            // the window's, so one action can appear in several places.
            auto *separator = new QAction(&menuOrToolBar);
            separator->setSeparator(true);
            menuOrToolBar.addAction(separator);
        } else {
            menuOrToolBar.addAction(&get(name));
        }
    }
}

void TActionRegistry::update(const TEditorState &state)
{
    for (const Command &command : m_commands) {
        const bool enabled = isEnabled(command.enabledWhen, state);
        if (command.action->isEnabled() != enabled)
            command.action->setEnabled(enabled);
        // Runs after the general rule and may overrule it, for example by disabling a command
        // whose rule is Always.
        if (command.update)
            command.update(*command.action, state);
    }
}
