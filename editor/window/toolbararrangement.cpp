// TToolbarArrangement: the commands and visibility of the customizable toolbars of one set, kept in the settings.
#include "editor/window/toolbararrangement.h"

#include "core/settings/settingsstorage.h"
#include "platform/registry/abstractregistry.h"

#include <algorithm>

namespace {

// Keeps the items and visibility of one set's toolbars in the registry, laid over the built-in
// arrangement. Reading starts from builtIn(), lets readToolbar() replace what a toolbar's key
// holds, and yields nothing when no key opened. Writing stores the same two values under the same
// keys. Both passes open keys by their full path from the root and close the registry once at the
// end.
const QString FormKey = QStringLiteral("MainEditor\\");
const QString VisibleValue = QStringLiteral("Visible");
const QString ItemsValue = QStringLiteral("Items");
constexpr QChar ItemSeparator = QLatin1Char(',');

// From the root, so that one key after another opens without closing the last.
QString toolbarKey(TToolBarSet set, const QString &toolbarName)
{
    return QLatin1Char('\\') + SettingsKeys::ProgramKey + toolBarSetKey(set) + FormKey + toolbarName;
}

// One placement entry has to meet all three conditions: the name, an edge other than Hidden, and
// shown at first. A toolbar the set does not list therefore starts hidden.
bool placedBySet(TToolBarSet set, const char *toolbarName)
{
    const auto placements = toolBarSetPlacements(set);
    return std::any_of(placements.begin(), placements.end(), [toolbarName](const TToolBarPlacement &placement) {
        return std::string_view(placement.name) == toolbarName && placement.edge != TToolBarEdge::Hidden
            && placement.shownAtFirst;
    });
}

// An empty stored string gives an empty list, so a toolbar saved without items stays empty instead
// of returning to its built-in ones. The limit is tested against the entries kept so far, so
// rejected names do not use it up.
QStringList keptItems(const QString &stored, const TToolbarArrangement::CommandCheck &isCommand)
{
    TToolbarContent kept;
    for (const QString &name : stored.split(ItemSeparator, Qt::SkipEmptyParts)) {
        if (kept.items.size() >= TToolbarArrangement::MaxItems)
            break;
        const QString trimmed = name.trimmed();
        if (trimmed == TToolbarContent::Separator || isCommand(trimmed))
            kept.add(trimmed, -1);
    }
    return kept.items;
}

} // namespace

TToolbarArrangement::TToolbarArrangement(std::vector<TToolbarContent> toolbars)
    : m_toolbars(std::move(toolbars))
{
}

TToolbarArrangement TToolbarArrangement::builtIn(TToolBarSet set)
{
    std::vector<TToolbarContent> toolbars;
    for (const TToolBarLayout &layout : ToolBarLayouts) {
        TToolbarContent toolbar { QString::fromLatin1(layout.name), QString::fromUtf8(layout.caption), {},
            placedBySet(set, layout.name) };
        for (const char *item : layout.items)
            toolbar.items << QString::fromLatin1(item);
        toolbars.push_back(std::move(toolbar));
    }
    return TToolbarArrangement(std::move(toolbars));
}

std::optional<TToolbarArrangement> TToolbarArrangement::read(
    AbstractRegistry &registry, TToolBarSet set, const CommandCheck &isCommand)
{
    TToolbarArrangement arrangement = builtIn(set);
    bool kept = false;
    // The call stands on the right of |=, which does not short-circuit, so the remaining toolbars
    // are still read after the first one was found.
    for (TToolbarContent &toolbar : arrangement.m_toolbars)
        kept |= readToolbar(registry, toolbarKey(set, toolbar.name), toolbar, isCommand);
    registry.closeKey();
    return kept ? std::optional(std::move(arrangement)) : std::nullopt;
}

bool TToolbarArrangement::readToolbar(
    AbstractRegistry &registry, const QString &key, TToolbarContent &toolbar, const CommandCheck &isCommand)
{
    if (!registry.openKey(key, false))
        return false;
    if (const std::optional<bool> visible = registry.readBool(VisibleValue))
        toolbar.visible = *visible;
    if (const std::optional<QString> items = registry.readString(ItemsValue))
        toolbar.items = keptItems(*items, isCommand);
    // An opened key counts as kept even when neither value could be read from it.
    return true;
}

bool TToolbarArrangement::write(AbstractRegistry &registry, TToolBarSet set) const
{
    bool written = true;
    for (const TToolbarContent &toolbar : m_toolbars) {
        // A key that fails to open is skipped and remembered in the result; the other toolbars are
        // still written.
        if (!registry.openKey(toolbarKey(set, toolbar.name), true)) {
            written = false;
            continue;
        }
        written &= registry.writeBool(VisibleValue, toolbar.visible);
        written &= registry.writeString(ItemsValue, toolbar.items.join(ItemSeparator));
    }
    registry.closeKey();
    return written;
}

const TToolbarContent *TToolbarArrangement::toolbar(const QString &name) const
{
    const auto found = std::find_if(
        m_toolbars.begin(), m_toolbars.end(), [&name](const TToolbarContent &toolbar) { return toolbar.name == name; });
    return found == m_toolbars.end() ? nullptr : &*found;
}
