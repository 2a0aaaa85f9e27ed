// TToolbarArrangement: the commands and visibility of the 22 customizable toolbars in one toolbar set, and how the
// customizer keeps them in the settings store.
#pragma once

#include "dialogs/toolbarcontent.h"
#include "editor/window/menulayout.h"

#include <functional>
#include <optional>
#include <vector>

class AbstractRegistry;

// Each toolbar is kept under the set's key, in "MainEditor\<toolbar name>": "Visible" (a boolean) and "Items" (the
// command names in order, separated by commas; "-" a separator). A toolbar that is not kept, or a value that is
// missing or of another type, keeps the set's built-in content; names that are not commands of the window and
// repeated commands are left out, and a toolbar takes at most MaxItems entries.
class TToolbarArrangement
{
public:
    using CommandCheck = std::function<bool(const QString &name)>;
    static constexpr int MaxItems = 256;

    // The toolbars in the order of the menu layout's list.
    explicit TToolbarArrangement(std::vector<TToolbarContent> toolbars);

    // The set's own arrangement: every toolbar with its commands of the menu layout, shown when the set places it.
    static TToolbarArrangement builtIn(TToolBarSet set);
    // The set's built-in arrangement with what the store keeps of it; nothing when it keeps no toolbar of the set.
    static std::optional<TToolbarArrangement> read(
        AbstractRegistry &registry, TToolBarSet set, const CommandCheck &isCommand);
    // False when a key could not be made.
    bool write(AbstractRegistry &registry, TToolBarSet set) const;

    const std::vector<TToolbarContent> &toolbars() const { return m_toolbars; }
    // Null for a name that is not one of the customizable toolbars.
    const TToolbarContent *toolbar(const QString &name) const;

    bool operator==(const TToolbarArrangement &) const = default;

private:
    // True when the store keeps the toolbar.
    static bool readToolbar(
        AbstractRegistry &registry, const QString &key, TToolbarContent &toolbar, const CommandCheck &isCommand);

    std::vector<TToolbarContent> m_toolbars;
};
