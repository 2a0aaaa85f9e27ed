// TChromeArea: the commands of the window's frame.
#include "editor/window/chromearea.h"

#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/windowframe.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

using When = TEnabledWhen;

// Pairs a registry row with the object name of the panel it opens. registerPanelCommands reads it
// for each command, and showPanel finds it again by the panel name.
struct TPanelCommand
{
    TActionEntry entry;
    const char *panelName;
    // The panel's list takes the keys once it shows; a panel without one leaves them where they were.
    bool takesFocus = true;
};

// Each row fills a TActionEntry in member order: name, caption, shortcut, rule, category, hint,
// picture. A row that ends at the category, such as the one for dpShapeProps, has the defaults for
// the rest, and takesFocus is true unless a row says otherwise.
const TPanelCommand PanelCommands[] = {
    { { "qbaShowPanelOutline", "Outline", {}, When::Always, "aapanels", "", "0249" }, "dpOutline" },
    { { "qbaShowPanelCommons", "Common Phrases", {}, When::Always, "aapanels", "", "0255" }, "dpCommonPhrases" },
    { { "qbaShowPanelSearch", "Advanced Search", {}, When::Always, "aapanels", "", "0250" }, "dpSearch" },
    { { "qbaShowPanelFiles", "Recently Opened Files", {}, When::Always, "aapanels", "", "0257" }, "dpFiles" },
    { { "qbaShowPanelBookmarks", "Bookmarks", {}, When::Always, "aapanels", "", "0251" }, "dpBookmarks" },
    { { "qbaShowPanelHyperlinks", "Hyperlinks", {}, When::Always, "aapanels", "", "0252" }, "dpHyperlinks" },
    { { "qbaShowPanelAnchors", "Anchors", {}, When::Always, "aapanels", "", "0253" }, "dpAnchors" },
    { { "qbaShowPanelStyles", "Text and Paragraph Styles", {}, When::Always, "aapanels", "", "0258" }, "dpStyles",
        false },
    { { "qbaShowPanelTableProps", "Table Properties", {}, When::Always, "aapanels", "", "0259" }, "dpTableProps",
        false },
    { { "qbaShowPanelArt", "Files Explorer", {}, When::Always, "aapanels", "", "0256" }, "dpArt" },
    { { "qbaShowPanelShapeProps", "Draw Properties", {}, When::Always, "aapanels" }, "dpShapeProps" },
    { { "qbaShowPanelPaintingProps", "Painting Properties", {}, When::Always, "aapanels" }, "dpPaintingProps" },
};

} // namespace

TChromeArea::TChromeArea(TChromeContext context)
    : m_context(std::move(context))
{
}

void TChromeArea::registerActions(TActionRegistry &actions)
{
    // Kept for the methods that run after registration. Until then the pointer is null, isCommand
    // answers false and toolbarCommands returns an empty list.
    m_actions = &actions;
    registerPanelCommands(actions);
    registerToolTabSideCommands(actions);
    registerToolBarCommands(actions);
    registerCategoryCommands(actions);
}

void TChromeArea::registerPanelCommands(TActionRegistry &actions)
{
    for (const TPanelCommand &command : PanelCommands) {
        // The lambdas copy this pointer and not the address of the loop variable; it points to a
        // string literal, so it stays valid for as long as the commands exist.
        const char *panelName = command.panelName;
        QAction &action = actions.add(
            command.entry, [this, panelName] { showPanel(panelName, false); },
            [this, panelName](QAction &action, const TEditorState &) {
                // A panel whose area has not come yet has no command to offer.
                const TDockPanel *panel = m_context.docks.panel(QString::fromLatin1(panelName));
                // The entry's rule is Always, so it is this update, run after the rule, that greys
                // out a command without a panel.
                action.setEnabled(panel != nullptr);
                action.setChecked(panel && m_context.docks.isPanelShown(*panel));
                // Menus draw the entry of a panel in use in bold.
                const bool bold = action.isChecked() || (panel && m_context.docks.isPanelInUse(*panel));
                if (action.font().bold() != bold) {
                    QFont font = action.font();
                    font.setBold(bold);
                    action.setFont(font);
                }
            });
        action.setCheckable(true);
    }
}

// Looks the panel up by name at the moment of the call, so a panel created after registration is
// found; an unknown name does nothing. The command passes false for force, which lets
// ShowDockPanel hide a free-standing panel that is already showing.
void TChromeArea::showPanel(const char *panelName, bool force)
{
    TDockPanel *panel = m_context.docks.panel(QString::fromLatin1(panelName));
    if (!panel)
        return;
    m_context.docks.ShowDockPanel(panel->caption(), *panel, force);
    const auto command = std::find_if(std::begin(PanelCommands), std::end(PanelCommands),
        [panelName](const TPanelCommand &c) { return qstrcmp(c.panelName, panelName) == 0; });
    // A panel missing from the table is focused as well; only a row with takesFocus false, such as
    // the one for dpStyles, keeps the focus where it was. focusPanel itself skips a panel that the
    // call above has just hidden.
    if (command == std::end(PanelCommands) || command->takesFocus)
        m_context.docks.focusPanel(*panel);
}

void TChromeArea::registerToolTabSideCommands(TActionRegistry &actions)
{
    TDockLayer &docks = m_context.docks;
    actions
        .add(
            { "qbaShowDockedPanelHeaders", "Show Docked Panel Headers", {}, When::Always, "aapanels" },
            [&docks] { docks.setShowCaptionsWhenDocked(!docks.showCaptionsWhenDocked()); },
            [&docks](QAction &action, const TEditorState &) { action.setChecked(docks.showCaptionsWhenDocked()); })
        .setCheckable(true);
    // The strip stands at that side of the tool panels, its tabs laid from that end.
    const struct
    {
        TActionEntry entry;
        TzarnTabset::TabPositions position;
        THostPanel::TabsSide side;
    } sides[] = {
        { { "qbaToolTabsOnLeft", "Tabs On Left", {}, When::Always, "aapanels" }, TzarnTabset::tpLeft,
            THostPanel::TabsSide::Left },
        { { "qbaToolTabsOnRight", "Tabs On Right", {}, When::Always, "aapanels" }, TzarnTabset::tpRight,
            THostPanel::TabsSide::Right },
    };
    // The captures copy position and side, because the sides array is gone when this method
    // returns and the commands run later.
    for (const auto &[entry, position, side] : sides) {
        QAction &action = actions.add(
            entry,
            [this, position = position, side = side] {
                m_context.docks.tools().tabs().setTabPosition(position);
                m_context.docks.tools().setTabsSide(side);
            },
            [this, side = side](QAction &action, const TEditorState &) {
                action.setChecked(m_context.docks.tools().tabsSide() == side);
            });
        action.setCheckable(true);
    }
    // The commands are looked up each time the menu is filled. The registry is held by reference
    // and has to outlive the dock layer's use of this hook.
    m_context.docks.extendToolsMenu = [&actions](QMenu &menu) {
        menu.addAction(&actions.get("qbaToolTabsOnLeft"));
        menu.addAction(&actions.get("qbaToolTabsOnRight"));
    };
}

void TChromeArea::registerToolBarCommands(TActionRegistry &actions)
{
    TWindowFrame &frame = m_context.frame;
    QAction &autoHide = actions.add(
        { "qbaAutoHideToolbars", "Auto Hide Toolbars", {}, When::Always, "view", "", "0271" },
        [this] { m_context.setAutoHideToolbars(!m_context.autoHideToolbars()); },
        [this](QAction &action, const TEditorState &) { action.setChecked(m_context.autoHideToolbars()); });
    autoHide.setCheckable(true);
    QAction &helperBar = actions.add(
        { "qbaShowZarnHelpBar", "Show Helper Bar", {}, When::Always, "view" },
        [&frame] { frame.setHelperBarShown(!frame.helperBarShown()); },
        [&frame](QAction &action, const TEditorState &) { action.setChecked(frame.helperBarShown()); });
    helperBar.setCheckable(true);
    QAction &logo = actions.add(
        { "qbaShowZarnLogo", "Show Zarn Logo", {}, When::Always, "view" },
        [&frame] { frame.setLogoShown(!frame.logoShown()); },
        [&frame](QAction &action, const TEditorState &) {
            // Greyed out while the helper bar is hidden, but the mark still follows logoShown().
            action.setEnabled(frame.helperBarShown());
            action.setChecked(frame.logoShown());
        });
    logo.setCheckable(true);
    for (const auto &[entry, set] :
        { std::pair { TActionEntry { "qbaSimple", "Simple", {}, When::Always, "help" }, TToolBarSet::Simple },
            std::pair {
                TActionEntry { "qbaAdvanced", "Advanced", {}, When::Always, "help" }, TToolBarSet::Advanced } }) {
        QAction &action = actions.add(
            entry, [this, set = set] { chooseToolBarSet(set); },
            [this, set = set](
                QAction &action, const TEditorState &) { action.setChecked(m_context.toolBarSet() == set); });
        action.setCheckable(true);
    }
    actions.add(
        { "qbaCustomizeToolbars", "Customize Toolbars", {}, When::Always, "view" }, [this] { customizeToolbars(); });
}

void TChromeArea::chooseToolBarSet(TToolBarSet set)
{
    // The set is stored first because selectSetTab reads it back from the context. The marks are
    // then set directly, so Simple and Advanced agree with the choice without waiting for an
    // update pass.
    m_context.setToolBarSet(set);
    m_context.frame.applyToolBarSet(set, arrangementOf(set));
    selectSetTab();
    if (m_actions) {
        m_actions->get("qbaSimple").setChecked(set == TToolBarSet::Simple);
        m_actions->get("qbaAdvanced").setChecked(set == TToolBarSet::Advanced);
    }
}

void TChromeArea::customizeToolbars()
{
    // Read before the dialog opens, so that the result is filed under the set whose toolbars were
    // offered for editing.
    const TToolBarSet set = m_context.toolBarSet();
    const std::optional<std::vector<TToolbarContent>> chosen
        = m_context.toolbarPrompts.customizeToolbars({ m_context.frame.arrangement().toolbars(), toolbarCommands() });
    if (!chosen)
        return;
    const TToolbarArrangement arrangement(*chosen);
    keepArrangement(set, arrangement);
    m_context.frame.applyArrangement(arrangement);
}

// Reads the kept arrangement from the store when there is one, passing isCommand so that read can
// tell known command names from unknown ones, and falls back to the built-in arrangement when read
// returns nothing. Without a store the map plays the same part.
TToolbarArrangement TChromeArea::arrangementOf(TToolBarSet set) const
{
    // Both an empty function and a null result count as no store; keepArrangement makes the same
    // test, so reading and writing go to the same place.
    if (AbstractRegistry *store = m_context.arrangementStore ? m_context.arrangementStore() : nullptr) {
        const auto isKnown = [this](const QString &name) { return isCommand(name); };
        return TToolbarArrangement::read(*store, set, isKnown).value_or(TToolbarArrangement::builtIn(set));
    }
    const auto kept = m_keptArrangements.find(set);
    return kept == m_keptArrangements.end() ? TToolbarArrangement::builtIn(set) : kept->second;
}

void TChromeArea::keepArrangement(TToolBarSet set, const TToolbarArrangement &arrangement)
{
    if (AbstractRegistry *store = m_context.arrangementStore ? m_context.arrangementStore() : nullptr)
        arrangement.write(*store, set);
    else
        m_keptArrangements.insert_or_assign(set, arrangement);
}

bool TChromeArea::isCommand(const QString &name) const
{
    return m_actions && m_actions->contains(name.toStdString());
}

// Every command with a caption, by the category it was registered with.
std::vector<TToolbarCommand> TChromeArea::toolbarCommands() const
{
    std::vector<TToolbarCommand> commands;
    if (!m_actions)
        return commands;
    for (const std::string &name : m_actions->names()) {
        const QAction &action = m_actions->get(name);
        // The category commands, which only carry whether their menu shows, have no caption.
        if (action.text().isEmpty())
            continue;
        QString caption = action.text();
        // The ampersand marks a menu's shortcut letter and has no meaning in a list: "&Bold"
        // becomes "Bold".
        caption.remove(QLatin1Char('&'));
        commands.push_back({ QString::fromStdString(name), caption, m_actions->category(name), action.icon() });
    }
    return commands;
}

void TChromeArea::selectSetTab()
{
    // Tab 0 stands for Simple and tab 1 for Advanced; connectSetTabs maps a clicked index back by
    // the same rule.
    m_context.frame.setTabs().markSelected(m_context.toolBarSet() == TToolBarSet::Simple ? 0 : 1);
}

void TChromeArea::connectSetTabs()
{
    // The strip is both sender and context, so the connection ends with it. Call this once, as a
    // second connection would run chooseToolBarSet twice for one click, and keep this area alive
    // as long as the strip can be clicked.
    QObject::connect(&m_context.frame.setTabs(), &TzarnTabset::tabClicked, &m_context.frame.setTabs(),
        [this](int index) { chooseToolBarSet(index == 0 ? TToolBarSet::Simple : TToolBarSet::Advanced); });
}

void TChromeArea::registerCategoryCommands(TActionRegistry &actions)
{
    for (const char *name : CategoryActions) {
        const QString category = QString::fromLatin1(name);
        // These commands get an empty run function and an empty caption: they carry a visible and
        // enabled state that follows categoryMenuShown. The empty caption is what keeps them out
        // of toolbarCommands.
        actions.add(
            { name, "", {}, When::Always, "Main Menu" }, {}, [category](QAction &action, const TEditorState &state) {
                const bool shown = categoryMenuShown(category, state);
                action.setVisible(shown);
                action.setEnabled(shown);
            });
    }
}
