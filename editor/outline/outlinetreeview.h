// TOutlineTreeView: the outline tree `vst`: header, selection, incremental search, collapsing and its keys.
#pragma once

#include "editor/outline/outlinedraghandler.h"
#include "editor/outline/outlineviewoptions.h"
#include "ui/typedletters.h"
#include "ui/zarnscrollablecontrol.h"

class TOutlineBackground;
class TOutlineDragHandler;
class TOutlineIcons;
class TOutlineItemDelegate;
class TOutlineModel;
class TOutlineNode;

class TOutlineTreeView : public TzarnScrollableControl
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
    int sizeHintForColumn(int column) const override;
    // Brings the row into view vertically; the columns stay where the user scrolled them, so that the names and
    // their tree lines do not slide out of sight when a wide row is focused.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    using QTreeView::edit;

    // Nodes are dragged and dropped through the handler (none: no dragging).
    void setDragHandler(TOutlineDragHandler *handler);
    // A name is being edited in place.
    bool editingName() const { return state() == EditingState; }

    // The "&View" menu's switches: tree lines, expand-button style and grid lines as the outline paints them.
    void setViewOptions(const TOutlineViewOptions &options);
    const TOutlineViewOptions &viewOptions() const { return m_viewOptions; }
    // The picture or colour behind the rows (none: the palette's base colour).
    void setBackground(const TOutlineBackground *background);
    // The node whose flag picture lies under the point (viewport coordinates); null elsewhere.
    TOutlineNode *flagPictureNodeAt(QPoint pos) const;

signals:
    // Delete in the tree: the outline's delete command.
    void deleteRequested();
    // Enter, or Ctrl+Tab: the keyboard focus moves into the item's page.
    void pageFocusRequested();
    // vstEditing and vstEdited: editing a node's name in place starts and ends.
    void nameEditingStarted(TOutlineNode *node);
    void nameEditingEnded(TOutlineNode *node);
    // A mouse button was released over the tree; flagNode is the node whose flag picture the left button was
    // released on, else null.
    void mouseReleased(TOutlineNode *flagNode, QPoint globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void nodeExpanded(const QModelIndex &index);
    void nodeCollapsed(const QModelIndex &index);
    // Rows share one height while no item has a font that changes it, so that laying out thousands of rows does
    // not measure each of them; the first row of another height makes the tree measure them all.
    void followRowHeights();
    void followRowHeightsOf(const QModelIndex &parent, int first, int last, bool withDescendants);

    // Dotted lines join each row to its parent and its siblings; they leave the expand button free.
    void paintTreeLines(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintExpandButton(QPainter *painter, QPoint centre, bool expanded) const;
    TAttachMode attachModeAt(const QModelIndex &target) const;

    TOutlineModel &m_model;
    TOutlineItemDelegate *m_delegate;
    TOutlineDragHandler *m_dragHandler = nullptr;
    QPersistentModelIndex m_editedIndex;
    TypedLetters m_typed { IncrementalSearchTimeoutMs };
    TOutlineViewOptions m_viewOptions;
    const TOutlineBackground *m_background = nullptr;
};
