// A named point of a drawing block: a grip, a vertex, a snap point or a connector end.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <memory>

namespace drawing {

class Block;

class BlockPoint
{
public:
    // A point of block (none for a free-standing point), with an automatic name "BlockPoint" + number.
    explicit BlockPoint(Block *owner = nullptr);
    // A point whose name is still to come (from a stream); nameAutomatically gives it one should none come.
    struct NameLater
    {
    };
    BlockPoint(Block *owner, NameLater);
    void nameAutomatically();
    ~BlockPoint();
    BlockPoint(const BlockPoint &) = delete;
    BlockPoint &operator=(const BlockPoint &) = delete;

    Block *owner() const { return m_owner; }
    QPointF position() const { return QPointF(x, y); }
    void setPosition(QPointF position);
    bool isConnector() const { return connect; }

    // Name of the centre point, empty without one.
    QString centerPointName() const;
    // The attached connector points as "blockname=pointname" entries joined by ",".
    QString connectedPointsList() const;
    // Only store the text; links are resolved by resolveLinks (after reading) and copyFrom.
    void setCenterPointName(const QString &name);
    void setConnectedPointsList(const QString &list);
    QString storedCenterPointName() const { return m_storedLinks ? m_storedLinks->centerName : QString(); }
    QString storedConnectedPointsList() const { return m_storedLinks ? m_storedLinks->connectedList : QString(); }
    bool hasStoredLinks() const
    {
        return m_storedLinks && (!m_storedLinks->centerName.isEmpty() || !m_storedLinks->connectedList.isEmpty());
    }

    // Finds the centre point and the attached points named by the stored texts.
    void resolveLinks();
    // Copies the published values and resolves the source's links among this point's own block and tree.
    void copyFrom(const BlockPoint &source);
    // The published values and the link texts, without resolving them.
    void copyValuesFrom(const BlockPoint &source);

    // Attaches a connector point to this snap point, and takes it off again.
    void attach(BlockPoint *connector);
    void detach(BlockPoint *connector);

    double x = 0;
    double y = 0;
    QString name;
    PointAlign align = paScale;
    PointKind kind = pkLeft;
    MoveStyle moveStyle = msFree;
    bool connect = false; // the psConnect member of the point's Style set
    bool enabled = true;

    BlockPoint *centerPoint = nullptr;
    QList<BlockPoint *> attachedPoints;
    Block *attachedTo = nullptr;
    bool highlighted = false;
    bool hot = false;
    bool hotRedraw = false;

private:
    void resolveCenter(const QString &name);
    void resolveConnections(const QString &list);

    // The link texts as read or copied: few points have any, and a big drawing has hundreds of thousands of points.
    struct StoredLinks
    {
        QString centerName;
        QString connectedList;
    };
    StoredLinks &storedLinks();

    Block *m_owner = nullptr;
    std::unique_ptr<StoredLinks> m_storedLinks;
};

} // namespace drawing
