// A message that travels from a drawing block up to the root and down the whole tree.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace drawing {

class Block;
class BlockPoint;

enum BlockNotificationCode {
    bnInvalidateAll = 0,
    bnInvalidateRect = 1,
    bnDeselectOthers = 4,
    bnDemoteFocus = 5,
    bnSetCursor = 6,
    bnConnectorHover = 7,
    bnConnect = 8,
    bnDisconnect = 9,
    bnFindFocused = 10,
    bnGetGraphics = 11,
    bnRubberBand = 13,
    bnDrawSelection = 14,
    bnMoveSelected = 15,
    bnFindByName = 16,
    bnResolveLinks = 17,
    bnCollectSelected = 18,
    bnEditText = 19,
    bnEditImage = 20,
    bnFocusChanged = 21,
    bnBlockAdded = 22,
    bnPointRect = 23,
    bnDrawPoint = 24,
    bnHoverPoint = 25,
    bnBeforeChange = 26
};

// The arguments a code uses are filled in; the others stay empty. Results are the first match in the tree.
struct BlockNotification
{
    explicit BlockNotification(BlockNotificationCode notificationCode, Block *from = nullptr)
        : code(notificationCode)
        , sender(from)
    {
    }

    BlockNotificationCode code;
    Block *sender;
    QRectF box; // bnInvalidateRect and bnRubberBand, page space
    QPointF offset; // bnMoveSelected
    QPointF position; // bnDrawPoint and bnHoverPoint, the point's block space
    int cursor = 0;
    int hot = 0;
    QString name;
    Block *block = nullptr;
    BlockPoint *point = nullptr;
    QPainter *graphics = nullptr;
    QList<Block *> *list = nullptr;

    Block *resultBlock = nullptr;
    QPainter *resultGraphics = nullptr;
    std::optional<QRectF> resultRect;
};

} // namespace drawing
