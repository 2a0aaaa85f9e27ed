// TFlagMenu: the "Set Flag Marker" menu of the outline: the document's flag markers, and the choice applied.
#pragma once

#include "document/flagmarker.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <vector>

class QMenu;
class TOutlineNode;

struct TFlagMenuContext
{
    std::function<const std::vector<TvFlags> &()> flagMarkers;
    std::function<QIcon(int imageIndex)> flagIcon;
    // The selected outline nodes, in outline order.
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    std::function<void(TOutlineNode *node)> nodeChanged;
    std::function<void()> markModified;
};

class TFlagMenu : public QObject
{
    Q_OBJECT

public:
    explicit TFlagMenu(TFlagMenuContext context, QObject *parent = nullptr);

    // Fills the menu anew each time it opens: "None", one entry per marker in list order, then "Cancel".
    void attach(QMenu &menu);
    void fill(QMenu &menu);
    // Sets the flag on the selected items; 0 is none.
    void tbiSelectFlagClick(int32_t flagId);

private:
    TFlagMenuContext m_context;
};
