// TFlagMenu: the "Set Flag Marker" menu of the outline: the document's flag markers, and the choice applied.
#include "editor/marks/flagmenu.h"

#include "document/outlinenode.h"

#include <QMenu>

TFlagMenu::TFlagMenu(TFlagMenuContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

void TFlagMenu::attach(QMenu &menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { fill(menu); });
}

void TFlagMenu::fill(QMenu &menu)
{
    menu.clear();
    const auto addEntry = [this, &menu](const QString &caption, int imageIndex, int32_t flagId) {
        QAction *entry = menu.addAction(m_context.flagIcon(imageIndex), caption);
        connect(entry, &QAction::triggered, this, [this, flagId] { tbiSelectFlagClick(flagId); });
    };
    addEntry(QStringLiteral("None"), 0, 0);
    for (const TvFlags &marker : m_context.flagMarkers())
        addEntry(marker.Name, marker.ImageIndex, marker.Id);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
}

void TFlagMenu::tbiSelectFlagClick(int32_t flagId)
{
    const std::vector<TOutlineNode *> nodes = m_context.selectedNodes();
    if (nodes.empty())
        return;
    for (TOutlineNode *node : nodes) {
        node->item.FlagId = flagId;
        m_context.nodeChanged(node);
    }
    m_context.markModified();
}
