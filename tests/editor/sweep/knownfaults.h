// The faults the key sweep and the monkey found that are being mended on a branch of their own, kept in this one
// place: the keys listed are not pressed where they are listed (the table shows them as held back), the monkey does
// not press them, and the seeds listed are skipped with their fault. When the mend lands, its entries are removed
// here and the sweep and the monkey press those keys again.
#pragma once

#include "support/sweep/sweepkeys.h"

#include <QList>
#include <QString>

struct KnownFault
{
    QStringList places; // the sweep's places where the key goes wrong
    QList<SweepKey> keys;
    QString fault;
};

struct KnownFaultSeed
{
    quint32 seed;
    QString fault;
};

const QList<KnownFault> &knownFaults();
const QList<KnownFaultSeed> &knownFaultSeeds();

// The keys held back in the place, each with its fault.
QList<std::pair<SweepKey, QString>> keysHeldBackIn(const QString &place);
// Every key held back somewhere: the monkey, which goes everywhere, presses none of them.
QList<SweepKey> keysHeldBackEverywhere();
// The fault of a seed held back; empty when the seed runs.
QString seedHeldBack(quint32 seed);
