// TFlagMenu: the outline's flag menus: the document's flag markers, and the choice applied.
#include "editor/marks/flagmenu.h"

#include "document/outlinenode.h"

#include <QMenu>

// Fills flag menus when they open and applies the chosen flag to outline nodes. A choice goes to
// the node set by setTarget if it can be found, else to the selected nodes. setFlag changes one
// node and reports it; the caller marks the document modified once.
TFlagMenu::TFlagMenu(TFlagMenuContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

void TFlagMenu::attach(QMenu &menu)
{
    // Filled at each opening, so the menu follows the current flag markers.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { fill(menu); });
}

void TFlagMenu::fill(QMenu &menu)
{
    menu.clear();
    if (m_editCommand) {
        menu.addAction(m_editCommand);
        menu.addSeparator();
    }
    const auto addEntry = [this, &menu](const QString &caption, int imageIndex, int32_t flagId) {
        QAction *entry = menu.addAction(m_context.flagIcon(imageIndex), caption);
        connect(entry, &QAction::triggered, this, [this, flagId] { tbiSelectFlagClick(flagId); });
    };
    // Flag id 0 stands for no flag and is offered ahead of the document's markers.
    addEntry(QStringLiteral("None"), 0, 0);
    for (const TvFlags &marker : m_context.flagMarkers())
        addEntry(marker.Name, marker.ImageIndex, marker.Id);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

void TFlagMenu::setTarget(const TOutlineNode *node)
{
    // Keeps the id instead of the pointer, so the node is looked up again when a flag is chosen.
    if (node)
        m_targetId = node->item.Id;
    else
        m_targetId.reset();
}

TOutlineNode *TFlagMenu::target() const
{
    return m_targetId ? m_context.nodeById(*m_targetId) : nullptr;
}

void TFlagMenu::tbiSelectFlagClick(int32_t flagId)
{
    if (TOutlineNode *node = target()) {
        setFlag(node, flagId);
        m_context.markModified();
        // The target serves for one choice; the next one goes to the selection unless a target is
        // set again.
        clearTarget();
        return;
    }
    const std::vector<TOutlineNode *> nodes = m_context.selectedNodes();
    if (nodes.empty())
        return;
    for (TOutlineNode *node : nodes)
        setFlag(node, flagId);
    m_context.markModified();
}

void TFlagMenu::setFlag(TOutlineNode *node, int32_t flagId)
{
    node->item.FlagId = flagId;
    m_context.nodeChanged(node);
}
