// A named point of a drawing block and the links it keeps to its centre point and attached connectors.
#include "blockpoint.h"

#include "pagecontent/drawing/block.h"

#include <atomic>
#include <cstdio>

namespace drawing {

namespace {
// Gives a block point its name, values and links. A link exists in two forms: as text put aside by
// the setters, and as live pointers, where a snap point lists its connectors and each connector
// refers back to the snap point's block. resolveLinks turns the texts into pointers by looking
// names up through the owner, so the named blocks and points must exist before it runs. Attaching,
// detaching and destruction keep both ends of a connection in step.
QString automaticPointName()
{
    // A number never handed out twice keeps names unique among the live points.
    static std::atomic<quint64> counter { 0 };
    // Made in one go: every point of every block read from a file gets one before its own name is read.
    char name[32];
    // The longest result is 10 letters and 20 digits, which with the closing zero takes 31 of the
    // 32 bytes.
    const int length = std::snprintf(name, sizeof name, "BlockPoint%llu", static_cast<unsigned long long>(++counter));
    return QString::fromLatin1(name, length);
}

// Splits comma text: entries separated by commas; a double-quoted entry may hold commas ("" is one quote).
QStringList splitCommaText(const QString &text)
{
    // The text A=1,"B,C=2" gives the two entries A=1 and B,C=2, as the comma inside the quotes
    // does not split.
    QStringList entries;
    QString current;
    bool quoted = false;
    bool inEntry = false;
    for (int index = 0; index < text.size(); ++index) {
        const QChar ch = text.at(index);
        if (quoted) {
            if (ch == u'"' && index + 1 < text.size() && text.at(index + 1) == u'"') {
                current += u'"';
                ++index;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                current += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
            inEntry = true;
        } else if (ch == u',') {
            entries << current;
            current.clear();
            inEntry = false;
        } else {
            current += ch;
            inEntry = true;
        }
    }
    // A trailing comma adds no empty entry, but a closing "" does, because the quote has set
    // inEntry.
    if (inEntry || !current.isEmpty())
        entries << current;
    return entries;
}
} // namespace

BlockPoint::BlockPoint(Block *owner)
    : name(automaticPointName())
    , m_owner(owner)
{
}

BlockPoint::BlockPoint(Block *owner, NameLater)
    : m_owner(owner)
{
}

void BlockPoint::nameAutomatically()
{
    name = automaticPointName();
}

BlockPoint::~BlockPoint()
{
    // A point that goes away must not be left behind in the lists of other blocks' points.
    if (attachedTo) {
        // attachedTo names a block and not the snap point, so each point of that block has to be
        // searched.
        for (const auto &snapPoint : attachedTo->points())
            snapPoint->attachedPoints.removeAll(this);
    }
    for (BlockPoint *connector : std::as_const(attachedPoints)) {
        // A connector that has since been attached to another block keeps that newer link.
        if (connector->attachedTo == m_owner)
            connector->attachedTo = nullptr;
    }
}

void BlockPoint::setPosition(QPointF position)
{
    x = position.x();
    y = position.y();
}

QString BlockPoint::centerPointName() const
{
    return centerPoint ? centerPoint->name : QString();
}

QString BlockPoint::connectedPointsList() const
{
    QStringList entries;
    for (const BlockPoint *connector : attachedPoints) {
        const QString blockName = connector->owner() ? connector->owner()->name() : QString();
        entries << blockName + u'=' + connector->name;
    }
    return entries.join(u',');
}

void BlockPoint::setCenterPointName(const QString &name)
{
    // An empty text allocates nothing, yet it still replaces an earlier text once there is
    // storage.
    if (m_storedLinks || !name.isEmpty())
        storedLinks().centerName = name;
}

void BlockPoint::setConnectedPointsList(const QString &list)
{
    if (m_storedLinks || !list.isEmpty())
        storedLinks().connectedList = list;
}

BlockPoint::StoredLinks &BlockPoint::storedLinks()
{
    if (!m_storedLinks)
        m_storedLinks = std::make_unique<StoredLinks>();
    return *m_storedLinks;
}

void BlockPoint::resolveLinks()
{
    if (!m_storedLinks)
        return;
    // A copy is used because resolveConnections writes its list back into the same storage.
    const StoredLinks links = *m_storedLinks;
    resolveCenter(links.centerName);
    resolveConnections(links.connectedList);
}

void BlockPoint::copyValuesFrom(const BlockPoint &source)
{
    name = source.name;
    x = source.x;
    y = source.y;
    kind = source.kind;
    connect = source.connect;
    moveStyle = source.moveStyle;
    align = source.align;
    enabled = source.enabled;
    // Links travel as names, since the source's pointers lead into its own tree. The centre name
    // comes from the live pointer, the connections from the stored text.
    setCenterPointName(source.centerPointName());
    setConnectedPointsList(source.storedConnectedPointsList());
}

void BlockPoint::copyFrom(const BlockPoint &source)
{
    copyValuesFrom(source);
    resolveLinks();
}

void BlockPoint::resolveCenter(const QString &centreName)
{
    // Without a name the present centre point stays as it is.
    if (centreName.isEmpty() || !m_owner)
        return;
    centerPoint = m_owner->findPoint(centreName);
}

void BlockPoint::resolveConnections(const QString &list)
{
    setConnectedPointsList(list);
    if (list.isEmpty() || !m_owner)
        return;
    for (const QString &entry : splitCommaText(list)) {
        // The first equals sign divides the entry: Box=P1 has it at 3, giving block Box and point
        // P1. Entries without one, or naming nothing that is found, are passed over.
        const int separator = entry.indexOf(u'=');
        if (separator < 0)
            continue;
        Block *block = m_owner->findBlock(entry.left(separator));
        BlockPoint *connector = block ? block->findPoint(entry.mid(separator + 1)) : nullptr;
        if (!connector)
            continue;
        attachedPoints.append(connector);
        connector->attachedTo = m_owner;
    }
}

void BlockPoint::attach(BlockPoint *connector)
{
    attachedPoints.append(connector);
    connector->attachedTo = m_owner;
}

void BlockPoint::detach(BlockPoint *connector)
{
    attachedPoints.removeAll(connector);
    if (connector->attachedTo == m_owner)
        connector->attachedTo = nullptr;
}

} // namespace drawing
