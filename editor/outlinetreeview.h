// TOutlineTreeView: the outline tree `vst`: header, selection, incremental search, collapsing and its keys.
#pragma once

#include <QTreeView>

class TOutlineIcons;
class TOutlineModel;
class TOutlineNode;

class TOutlineTreeView : public QTreeView
{
    Q_OBJECT

public:
    // How long typed letters add up to one search text.
    static constexpr int IncrementalSearchTimeoutMs = 3000;

    TOutlineTreeView(TOutlineModel &model, TOutlineIcons &icons, QWidget *parent = nullptr);

    TOutlineModel &outlineModel() const { return m_model; }
    TOutlineNode *focusedNode() const;
    // Makes the node the focused and only selected node, opening its parents and scrolling it into view.
    void focusNode(TOutlineNode *node, ScrollHint hint = EnsureVisible);
    // Selects every node, those inside collapsed notebooks too.
    void selectAllNodes();
    // The expanded state of every node follows its record's Expanded value.
    void applyExpandedStates();

    void keyboardSearch(const QString &search) override;

signals:
    // Delete in the tree: the outline's delete command.
    void deleteRequested();
    // Enter, or Ctrl+Tab: the keyboard focus moves into the item's page.
    void pageFocusRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void nodeExpanded(const QModelIndex &index);
    void nodeCollapsed(const QModelIndex &index);

    TOutlineModel &m_model;
    QString m_searchText;
    qint64 m_lastSearchTick = 0;
};
