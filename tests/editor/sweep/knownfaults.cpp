// The known faults the sweep and the monkey hold back until their mend lands.
#include "knownfaults.h"

namespace {

// The list's two entries share this text, so a key held back is shown with the same words wherever
// it is listed.
const QString ClipboardKeyLoop = QStringLiteral("the clipboard command sends the same key to the focused widget "
                                                "again, which hands it back to the command: a stack overflow");

SweepKey ctrl(Qt::Key key)
{
    return { Qt::ControlModifier | key };
}

} // namespace

const QList<KnownFault> &knownFaults()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. Places are matched by their exact text: a name spelled differently from the sweep's
    // holds nothing back and raises no error. Ctrl+C is missing from the Hyperlinks entry, so it
    // is still pressed there.
    static const QList<KnownFault> faults {
        { { QStringLiteral("outline"), QStringLiteral("notebook board"), QStringLiteral("image item"),
              QStringLiteral("painting"), QStringLiteral("drawing, a shape selected"),
              QStringLiteral("drawing, no shape selected"), QStringLiteral("panel: Search results"),
              QStringLiteral("panel: Reopen"), QStringLiteral("panel: Explorer"), QStringLiteral("panel: Bookmarks"),
              QStringLiteral("panel: Anchors"), QStringLiteral("panel: Styles") },
            { ctrl(Qt::Key_C), ctrl(Qt::Key_X), ctrl(Qt::Key_V) }, ClipboardKeyLoop },
        { { QStringLiteral("panel: Hyperlinks") }, { ctrl(Qt::Key_X), ctrl(Qt::Key_V) }, ClipboardKeyLoop },
    };
    return faults;
}

const QList<KnownFaultSeed> &knownFaultSeeds()
{
    // With no entries, seedHeldBack() gives an empty text for every seed, so none is skipped.
    static const QList<KnownFaultSeed> seeds {};
    return seeds;
}

QList<std::pair<SweepKey, QString>> keysHeldBackIn(const QString &place)
{
    // "outline" gets three pairs (Ctrl+C, Ctrl+X, Ctrl+V), "panel: Hyperlinks" two, and a place in
    // no entry an empty list.
    QList<std::pair<SweepKey, QString>> held;
    for (const KnownFault &fault : knownFaults())
        if (fault.places.contains(place))
            for (const SweepKey &key : fault.keys)
                held.append({ key, fault.fault });
    return held;
}

QList<SweepKey> keysHeldBackEverywhere()
{
    // Places play no part here: Ctrl+C is in the result though one of the listed panels does not
    // hold it back.
    QList<SweepKey> keys;
    for (const KnownFault &fault : knownFaults())
        keys = joinedKeys({ keys, fault.keys });
    return keys;
}

QString seedHeldBack(quint32 seed)
{
    // The first entry with the seed decides. An entry needs a fault text, since an empty one reads
    // as a seed that runs.
    for (const KnownFaultSeed &held : knownFaultSeeds())
        if (held.seed == seed)
            return held.fault;
    return QString();
}
