// TExplorerFilter: the file types the files explorer's list can be limited to, and the test of a file against one.
#pragma once

#include <QString>
#include <QStringList>

// Built from an open-dialog filter text ("All Files (*.*)|*.*|HTML files (*.html)|*.htm;*.html"): the display
// names, and the mask list of each name, position for position.
class TExplorerFilter
{
public:
    explicit TExplorerFilter(const QString &filterText = {});

    const QStringList &names() const { return m_names; }
    const QStringList &maskLists() const { return m_maskLists; }

    // The entry the list shows; -1 while none is chosen (nothing is shown then).
    int chosen() const { return m_chosen; }
    void choose(int entry) { m_chosen = entry; }

    // Whether the list shows a file of this name: its extension, lower-cased and with its dot, is tested against
    // each mask of the chosen entry in turn. An empty mask list shows every file; "*.*" every file, with or
    // without an extension. A mask that is no valid pattern ends the test with the file left out.
    bool acceptsFile(const QString &fileName) const;

    // The masks of a list: split at ";", a double-quoted part keeping its ";", the quotes dropped.
    static QStringList SplitMasks(const QString &maskList);

private:
    QStringList m_names;
    QStringList m_maskLists;
    int m_chosen = -1;
};
