// TAutostartEntry: the desktop's autostart entry that starts the editor when the user logs in.
#pragma once

#include <QString>

// The entry is one file of our own name in the user's autostart folder; it holds the program's full path as
// the one quoted word of its command, so no other word of a command line can come from that path.
class TAutostartEntry
{
public:
    // $XDG_CONFIG_HOME/autostart/QuillboxPro.desktop, starting the running program.
    TAutostartEntry();
    TAutostartEntry(QString entryFileName, QString programFileName);

    const QString &entryFileName() const { return m_entryFileName; }
    bool exists() const;
    // Writes the entry when wanted, removes it otherwise; false when that failed.
    bool apply(bool wanted) const;

    // The text of the entry.
    QString contents() const;
    // The program as one argument of a desktop entry's command: quoted, with its special characters escaped.
    static QString quotedExecArgument(const QString &programFileName);

private:
    QString m_entryFileName;
    QString m_programFileName;
};
