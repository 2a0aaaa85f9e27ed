// TFlagMenu: the outline's flag menus ("Set Flag Marker" and the one a click on a flag picture pops up): the
// document's flag markers, and the choice applied.
#pragma once

#include "document/flagmarker.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class TOutlineNode;

struct TFlagMenuContext
{
    std::function<const std::vector<TvFlags> &()> flagMarkers;
    std::function<QIcon(int imageIndex)> flagIcon;
    // The selected outline nodes, in outline order.
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    // The node of the item with that id; null when the outline has none.
    std::function<TOutlineNode *(int32_t id)> nodeById;
    std::function<void(TOutlineNode *node)> nodeChanged;
    std::function<void()> markModified;
};

class TFlagMenu : public QObject
{
    Q_OBJECT

public:
    explicit TFlagMenu(TFlagMenuContext context, QObject *parent = nullptr);

    // "Edit Flag Markers", first in every flag menu.
    void setEditCommand(QAction *command) { m_editCommand = command; }
    // Fills the menu anew each time it opens: "Edit Flag Markers", "None", one entry per marker in list order,
    // then "Cancel".
    void attach(QMenu &menu);
    void fill(QMenu &menu);

    // The item a chosen flag applies to in place of the selection: the item focused last, or the one whose flag
    // picture was clicked; kept by id, so a deleted item is no target.
    void setTarget(const TOutlineNode *node);
    void clearTarget() { m_targetId.reset(); }
    TOutlineNode *target() const;

    // Sets the flag on the target, or else on the selected items; 0 is none.
    void tbiSelectFlagClick(int32_t flagId);

private:
    void setFlag(TOutlineNode *node, int32_t flagId);

    TFlagMenuContext m_context;
    QAction *m_editCommand = nullptr;
    std::optional<int32_t> m_targetId;
};
