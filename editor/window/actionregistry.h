// TActionRegistry: the window's commands ("ActionList1"), each a QAction made from one table row.
#pragma once

#include "editor/window/editorstate.h"

#include <QKeySequence>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

// One row of an area's command table.
struct TActionEntry
{
    const char *name; // the object name, with its prefix: "qbaAddNote"
    const char *caption;
    QKeySequence shortcut = {};
    TEnabledWhen enabledWhen = TEnabledWhen::Always;
    const char *category = "";
    const char *hint = "";
    // The command's picture by its name in the program's picture lists ("IL1_0012"); empty for none.
    const char *picture = "";
};

// Sets a command's checked state and caption in the update pass, after its enabling rule was applied.
using TActionUpdate = std::function<void(QAction &, const TEditorState &)>;

// The actions are children of the window and added to it, so their shortcuts work wherever they are shown.
class TActionRegistry
{
public:
    explicit TActionRegistry(QWidget &window);
    ~TActionRegistry();
    TActionRegistry(const TActionRegistry &) = delete;
    TActionRegistry &operator=(const TActionRegistry &) = delete;

    // The same name twice throws std::logic_error: two areas would fight over one command.
    QAction &add(const TActionEntry &entry, std::function<void()> run, TActionUpdate update = {});
    // An unknown name is a mistake in the program and stops it; never null.
    QAction &get(std::string_view name) const;
    // Null for an unknown name.
    QAction *find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The category a command was registered with.
    QString category(std::string_view name) const;
    // The names in the order they were registered.
    std::vector<std::string> names() const;

    // Adds the named commands to a menu or toolbar in order; "-" adds a separator.
    void fill(QWidget &menuOrToolBar, std::span<const char *const> names) const;

    // Applies every command's enabling rule, then its own update.
    void update(const TEditorState &state);

private:
    struct Command
    {
        QAction *action;
        TEnabledWhen enabledWhen;
        TActionUpdate update;
    };

    QWidget &m_window;
    std::vector<Command> m_commands;
    std::map<std::string, std::size_t, std::less<>> m_byName;
};
