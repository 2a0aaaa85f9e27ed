// TAutoCorrection: the auto-correction list (a misspelling and its correction a line), shipped as a starter list
// and kept by the user in the program folder's overlay.
#pragma once

#include "dialogs/spelling/spellingrequests.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class ProgramFolder;

class TAutoCorrection
{
public:
    using Entry = TAutoCorrectionEntry;

    static const QString ListPath;

    explicit TAutoCorrection(const ProgramFolder &folder);

    // The correction of a word: its own entry, else, for a word starting with a capital, the entry of the word
    // with a small first letter, given a capital in turn. None when the list holds neither.
    std::optional<QString> correctionOf(const QString &word) const;

    const QList<Entry> &entries() const { return m_entries; }
    // Saves the list at once; false when it could not be written (the list still applies in this session).
    bool setEntries(const QList<Entry> &entries);

private:
    const ProgramFolder &m_folder;
    QList<Entry> m_entries;
};
