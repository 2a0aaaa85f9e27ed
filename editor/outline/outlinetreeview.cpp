// The outline tree: a QTreeView over the outline model with the outline's header, search and keys.
#include "editor/outline/outlinetreeview.h"

#include "editor/outline/outlinebackground.h"
#include "editor/outline/outlineitemdelegate.h"
#include "editor/outline/outlinemodel.h"
#include "platform/graphics/color.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Shows the outline model as a tree and turns keys, mouse and drags into model changes, signals or
// calls to a drag handler. Expansion is kept in step both ways: applyExpandedStates() opens what
// the items record, and opening or closing a branch writes back to the model. Row heights are
// treated as uniform until a node with its own height appears. A drag asks the handler for its
// data, has each move checked by acceptsDrop(), and leaves the change to the handler's drop().
// Branch lines, expand buttons and grid lines are painted here instead of by the style.
constexpr int HeaderHeight = 19;
constexpr int NameColumnWidth = 150;
constexpr int Indent = 12;
const QString HeaderFontName = QStringLiteral("Verdana");
constexpr int HeaderFontSize = 8;
// Half the size of the expand button the tree lines leave free.
constexpr int ButtonRadius = 5;
constexpr int FlagPictureSize = 16;

bool hasNextSibling(const QModelIndex &index)
{
    return index.sibling(index.row() + 1, 0).isValid();
}

} // namespace

TOutlineTreeView::TOutlineTreeView(TOutlineModel &model, TOutlineIcons &icons, QWidget *parent)
    : TzarnScrollableControl(parent)
    , m_model(model)
    , m_delegate(new TOutlineItemDelegate(icons, this))
{
    setObjectName(QStringLiteral("vst"));
    // Must come before the header is set up: resizeSection() below has no effect until the model
    // has given the header its sections.
    setModel(&model);
    setItemDelegate(m_delegate);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    // F2, and a click on the name of the item already selected, rename it; a double click opens or closes it.
    setEditTriggers(EditKeyPressed | SelectedClicked);
    setIndentation(Indent);
    followRowHeights();
    setExpandsOnDoubleClick(true);
    setAllColumnsShowFocus(true);
    QHeaderView *columns = header();
    columns->setFixedHeight(HeaderHeight);
    // Every attribute is set, so that none is taken over from the outline's own font (bold, a larger size).
    QFont headerFont(HeaderFontName, HeaderFontSize);
    headerFont.setBold(false);
    headerFont.setItalic(false);
    headerFont.setUnderline(false);
    headerFont.setStrikeOut(false);
    columns->setFont(headerFont);
    columns->setSectionsMovable(true);
    columns->setSortIndicatorShown(true);
    columns->setStretchLastSection(false);
    columns->resizeSection(OutlineColumn::Name, NameColumnWidth);
    connect(this, &QTreeView::expanded, this, &TOutlineTreeView::nodeExpanded);
    connect(this, &QTreeView::collapsed, this, &TOutlineTreeView::nodeCollapsed);
    connect(&model, &QAbstractItemModel::modelReset, this, &TOutlineTreeView::followRowHeights);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &TOutlineTreeView::followRowHeights);
    // Inserted rows are checked with their descendants, because a pasted or moved node arrives
    // with its whole subtree. A data change concerns just the rows it names, so the next
    // connection leaves descendants out.
    connect(&model, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &parent, int first, int last) { followRowHeightsOf(parent, first, last, true); });
    connect(&model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
            followRowHeightsOf(topLeft.parent(), topLeft.row(), bottomRight.row(), false);
        });
}

// With uniform heights QTreeView measures one row and applies the result to all, which is fast but
// wrong as soon as one node has a height of its own. This method asks the whole model and can
// switch in both directions, while followRowHeightsOf() can only switch uniform heights off.
void TOutlineTreeView::followRowHeights()
{
    const bool uniform = !m_model.anyOwnRowHeight();
    if (uniform == uniformRowHeights())
        return;
    setUniformRowHeights(uniform);
    scheduleDelayedItemsLayout();
}

void TOutlineTreeView::followRowHeightsOf(const QModelIndex &parent, int first, int last, bool withDescendants)
{
    // Once heights are mixed, further rows cannot change the answer, so the search is skipped.
    if (!uniformRowHeights())
        return;
    bool found = false;
    // The walk over descendants is not stopped early; instead, the short circuit skips the height
    // test after the first hit.
    const auto check = [&](const TOutlineNode &node, int32_t) { found = found || m_model.hasOwnRowHeight(node); };
    for (int row = first; row <= last && !found; ++row) {
        const TOutlineNode *node = m_model.nodeOf(m_model.index(row, 0, parent));
        if (!node)
            continue;
        check(*node, 0);
        if (withDescendants)
            node->forEachDescendant(check);
    }
    if (!found)
        return;
    setUniformRowHeights(false);
    scheduleDelayedItemsLayout();
}

TOutlineNode *TOutlineTreeView::focusedNode() const
{
    return m_model.nodeOf(currentIndex());
}

void TOutlineTreeView::focusNode(TOutlineNode *node, ScrollHint hint)
{
    const QModelIndex index = m_model.indexOf(node);
    // Opens the ancestors first, so that the row is visible when it becomes current. This also
    // records them as expanded in the model, through nodeExpanded(). For an invalid index the loop
    // does not run, the selection is cleared and nothing is scrolled.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (index.isValid())
        scrollTo(index, hint);
}

// Builds the selection from the model, so nodes in collapsed branches are included. A selection
// range can cover only siblings under one parent, hence one range per parent: five children give
// rows 0 to 4 across all columns.
void TOutlineTreeView::selectAllNodes()
{
    TOutlineDocument *document = m_model.document();
    if (!document)
        return;
    QItemSelection all;
    const auto addChildren = [&](const TOutlineNode &parent) {
        if (parent.children().empty())
            return;
        all.select(m_model.indexOf(parent.children().front().get()),
            m_model.indexOf(parent.children().back().get(), OutlineColumn::Count - 1));
    };
    addChildren(document->root());
    document->root().forEachDescendant([&](const TOutlineNode &node, int32_t) { addChildren(node); });
    // One call with the complete selection updates the view once; the current index stays where it
    // is.
    selectionModel()->select(all, QItemSelectionModel::Select);
}

void TOutlineTreeView::applyExpandedStates()
{
    TOutlineDocument *document = m_model.document();
    if (!document)
        return;
    // Collected first: expanding a node writes its Expanded value back through nodeExpanded().
    std::vector<QModelIndex> toExpand;
    document->root().forEachDescendant([&](TOutlineNode &node, int32_t) {
        // Nodes without children are left out, and nodes not marked as expanded are not closed:
        // this method only opens.
        if (node.item.Expanded && !node.children().empty())
            toExpand.push_back(m_model.indexOf(&node));
    });
    for (const QModelIndex &index : toExpand)
        expand(index);
}

void TOutlineTreeView::nodeExpanded(const QModelIndex &index)
{
    m_model.setExpanded(index, true);
}

void TOutlineTreeView::nodeCollapsed(const QModelIndex &index)
{
    m_model.setExpanded(index, false);
    const TOutlineNode *collapsedNode = m_model.nodeOf(index);
    const TOutlineNode *focused = focusedNode();
    // A focus inside the closed branch would sit on a hidden row, so it moves up to the node that
    // was closed. A focus elsewhere, or on that node itself, is left alone.
    if (focused && focused != collapsedNode && focused->isInside(collapsedNode))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TOutlineTreeView::sizeHintForColumn(int column) const
{
    // The delegate also paints the cells, so its measuring mode is on just for this call and must
    // be switched off again before returning.
    m_delegate->setMeasuringWidths(true);
    const int width = QTreeView::sizeHintForColumn(column);
    m_delegate->setMeasuringWidths(false);
    return width;
}

void TOutlineTreeView::keyboardSearch(const QString &search)
{
    const bool continuing = m_typed.add(search);
    // A new search starts after the focused node; a longer text first tries the node found so far.
    if (TOutlineNode *found = m_model.findIncremental(m_typed.text(), focusedNode(), continuing))
        focusNode(found);
}

void TOutlineTreeView::keyPressEvent(QKeyEvent *event)
{
    // Keys the name editor leaves unused (its Return among them, which ends the editing) reach the tree too: they
    // must not move the focus away while the editor closes.
    if (editingName()) {
        QTreeView::keyPressEvent(event);
        return;
    }
    const bool ctrlTab = event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || ctrlTab) {
        // The key is consumed here and only reported by the signal, so the base class does not act
        // on it. Delete is handled in the same way: the tree itself removes nothing.
        event->accept();
        emit pageFocusRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        emit deleteRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TOutlineTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click renames only on the name itself.
    if (trigger == SelectedClicked && index.column() != OutlineColumn::Name)
        return false;
    // The current index may lie in any column, so F2 pressed in another one still edits the name.
    const QModelIndex name = index.siblingAtColumn(OutlineColumn::Name);
    if (!QTreeView::edit(name, trigger, event))
        return false;
    // Remembered for closeEditor(), which receives the editor widget but not the item it belonged
    // to.
    m_editedIndex = name;
    emit nameEditingStarted(m_model.nodeOf(name));
    // The name shown without its number refills the editor: the whole name is selected again, so that typing
    // replaces it.
    if (auto *editor = qobject_cast<QLineEdit *>(indexWidget(name)))
        editor->selectAll();
    return true;
}

void TOutlineTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    // The node is looked up before the index is cleared, and the signal goes out last, so a slot
    // that starts a new edit does not have its index wiped afterwards.
    TOutlineNode *edited = m_model.nodeOf(m_editedIndex);
    m_editedIndex = QPersistentModelIndex();
    emit nameEditingEnded(edited);
}

// A null handler turns off both dragging and dropping. The handler is called again on later drag
// events, so replace it with null before it is destroyed.
void TOutlineTreeView::setDragHandler(TOutlineDragHandler *handler)
{
    m_dragHandler = handler;
    setDragEnabled(handler != nullptr);
    setAcceptDrops(handler != nullptr);
    setDropIndicatorShown(true);
    setDragDropMode(handler ? DragDrop : NoDragDrop);
}

void TOutlineTreeView::startDrag(Qt::DropActions)
{
    QMimeData *data = m_dragHandler ? m_dragHandler->dragData() : nullptr;
    if (!data)
        return;
    auto *drag = new QDrag(this);
    // The drag object takes ownership of the data.
    drag->setMimeData(data);
    // The result is ignored on purpose: the base class would remove the selected rows after a
    // move, but here the handler's drop() has already moved or deleted the nodes, and removing
    // rows again would lose them. Link is offered as well, because dropEffect() can answer with
    // it.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

// Whether a drop is taken is decided row by row as the pointer moves. Files are let in too, although the model takes
// outline items only: a drop on a row then says why it is refused.
void TOutlineTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_dragHandler) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
    if (!event->isAccepted() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TOutlineTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class runs first, since it scrolls near the edges and works out the indicator
    // position that attachModeAt() reads at the drop. Its verdict on the event is then replaced by
    // the handler's.
    QTreeView::dragMoveEvent(event);
    const TOutlineNode *target = m_model.nodeOf(indexAt(event->position().toPoint()));
    if (!target || !m_dragHandler || !m_dragHandler->acceptsDrop(event->mimeData(), target))
        event->ignore();
    else
        event->accept();
}

TAttachMode TOutlineTreeView::attachModeAt(const QModelIndex &target) const
{
    if (!target.isValid())
        return TAttachMode::NoWhere;
    // The indicator position is the one left by the last drag move. Near a row's upper or lower
    // edge it means a sibling before or after, on the row itself a last child; the empty viewport
    // gives NoWhere.
    switch (dropIndicatorPosition()) {
    case AboveItem:
        return TAttachMode::InsertBefore;
    case OnItem:
        return TAttachMode::AddChildLast;
    case BelowItem:
        return TAttachMode::InsertAfter;
    default:
        return TAttachMode::NoWhere;
    }
}

void TOutlineTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    TOutlineNode *targetNode = m_model.nodeOf(target);
    if (targetNode && m_dragHandler && m_dragHandler->acceptsDrop(event->mimeData(), targetNode)) {
        // The base dropEvent() is not called, as it would have the model insert the data a second
        // time. The action returned here is reported to the drag's source, and IgnoreAction marks
        // the drop as refused.
        const Qt::DropAction done = m_dragHandler->drop(
            event->mimeData(), targetNode, attachModeAt(target), event->modifiers(), event->possibleActions());
        event->setDropAction(done);
        event->setAccepted(done != Qt::IgnoreAction);
    } else {
        event->ignore();
    }
    // Without the base dropEvent() the view would remain in its dragging state, and the drop
    // indicator would stay on screen until the next repaint.
    setState(NoState);
    viewport()->update();
}

void TOutlineTreeView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The base class also scrolls sideways to show the column. Restoring the old value keeps the
    // columns still, so only the vertical position follows the item.
    const int columnsScrolled = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(columnsScrolled);
}

void TOutlineTreeView::setViewOptions(const TOutlineViewOptions &options)
{
    m_viewOptions = options;
    viewport()->update();
}

void TOutlineTreeView::setBackground(const TOutlineBackground *background)
{
    // Only the pointer is kept, so the background must outlive its use here; null means none.
    m_background = background;
    viewport()->update();
}

void TOutlineTreeView::paintEvent(QPaintEvent *event)
{
    if (m_background && m_background->pictureShown()) {
        // The picture goes below the rows and is therefore painted first. The block ends this
        // painter before the base class opens its own on the same viewport, as two cannot be
        // active there at once.
        QPainter painter(viewport());
        const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_background->paint(painter, event->rect(), offset, palette().color(QPalette::Base));
    }
    QTreeView::paintEvent(event);
}

void TOutlineTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The grid comes after the row's content, so that cell backgrounds do not cover it.
    QTreeView::drawRow(painter, option, index);
    if (!m_viewOptions.horizontalGridLines && !m_viewOptions.verticalGridLines)
        return;
    painter->save();
    painter->setPen(QPen(colorToQColor(clBtnFace), 1));
    if (m_viewOptions.horizontalGridLines)
        painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(), option.rect.bottom());
    if (m_viewOptions.verticalGridLines) {
        for (int column = 0; column < header()->count(); ++column) {
            if (header()->isSectionHidden(column))
                continue;
            // The last pixel inside the column: a column starting at 0 with a width of 150 gets
            // its line at 149. The viewport position already accounts for scrolling and for
            // columns the user has moved.
            const int right = columnViewportPosition(column) + columnWidth(column) - 1;
            painter->drawLine(right, option.rect.top(), right, option.rect.bottom());
        }
    }
    painter->restore();
}

// Replaces the style's branch drawing, since the base method is not called. The lines are drawn
// first and the button over them.
void TOutlineTreeView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (m_viewOptions.treeLines)
        paintTreeLines(painter, rect, index);
    if (model()->hasChildren(index)) {
        // The rectangle spans the indentation of all levels, and its last step belongs to this
        // row. With a right edge at 35 and a step of 12, the centre lies at 36 - 12 + 6 = 30, the
        // same x that paintTreeLines() uses.
        const QPoint centre(rect.right() + 1 - indentation() + indentation() / 2, rect.top() + rect.height() / 2);
        paintExpandButton(painter, centre, isExpanded(index));
    }
}

// The expand button in the style the "&View" menu chose.
void TOutlineTreeView::paintExpandButton(QPainter *painter, QPoint centre, bool expanded) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, m_viewOptions.buttonStyle != TOutlineViewOptions::ButtonNormal);
    const QColor ink = palette().color(QPalette::Text);
    // Nine pixels square around the centre; drawRect's outline covers width + 1, so the frame is drawn one smaller.
    const QRect box(
        centre.x() - ButtonRadius + 1, centre.y() - ButtonRadius + 1, 2 * ButtonRadius - 1, 2 * ButtonRadius - 1);
    // For a centre at 20 the box covers pixels 16 to 24. The frame is 8 wide, and its outline
    // again ends at 24.
    const QRect frame = box.adjusted(0, 0, -1, -1);
    // The horizontal bar alone is the minus of an open node; the vertical one makes it a plus for
    // a closed node. Both stay two pixels clear of the box edge.
    const auto drawSign = [&](const QColor &color) {
        painter->setPen(QPen(color, 1));
        painter->drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
        if (!expanded)
            painter->drawLine(centre.x(), box.top() + 2, centre.x(), box.bottom() - 2);
    };
    switch (m_viewOptions.buttonStyle) {
    case TOutlineViewOptions::ButtonTriangles: {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        // The triangle points down when the node is open and to the right when it is closed.
        const QPolygonF triangle = expanded
            ? QPolygonF({ QPointF(box.left(), box.top() + 2), QPointF(box.right(), box.top() + 2),
                QPointF(centre.x(), box.bottom() - 1) })
            : QPolygonF({ QPointF(box.left() + 2, box.top()), QPointF(box.left() + 2, box.bottom()),
                QPointF(box.right() - 1, centre.y()) });
        painter->drawPolygon(triangle);
        break;
    }
    case TOutlineViewOptions::ButtonSquare:
        painter->setPen(Qt::NoPen);
        painter->setBrush(colorToQColor(clBtnShadow));
        // With no pen the fill covers exactly the nine pixels, so the full box is used here and
        // not the smaller frame.
        painter->drawRect(box);
        drawSign(palette().color(QPalette::Base));
        break;
    case TOutlineViewOptions::ButtonDiamond: {
        painter->setPen(QPen(ink, 1));
        painter->setBrush(palette().color(QPalette::Base));
        const QPolygonF diamond({ QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
            QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y()) });
        painter->drawPolygon(diamond);
        drawSign(ink);
        break;
    }
    case TOutlineViewOptions::ButtonDotty:
        painter->setPen(QPen(ink, 1));
        // This style has no sign: an open node is a hollow circle and a closed one a filled
        // circle. Radius 3.5 plus half the pen width reaches 4 pixels from the centre, as far as
        // the box does.
        painter->setBrush(expanded ? QBrush(palette().color(QPalette::Base)) : QBrush(ink));
        painter->drawEllipse(QPointF(centre), ButtonRadius - 1.5, ButtonRadius - 1.5);
        break;
    default:
        painter->setPen(QPen(colorToQColor(clBtnShadow), 1));
        painter->setBrush(palette().color(QPalette::Base));
        painter->drawRect(frame);
        drawSign(ink);
        break;
    }
    painter->restore();
}

void TOutlineTreeView::paintTreeLines(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int step = indentation();
    int columnLeft = rect.right() + 1 - step;
    const int midX = columnLeft + step / 2;
    const int midY = rect.top() + rect.height() / 2;
    // Leaves room for the expand button, so that the dotted lines stop at its edge instead of
    // running through it.
    const int gap = model()->hasChildren(index) ? ButtonRadius : 0;
    painter->save();
    QPen dotted(colorToQColor(clBtnShadow), 1);
    dotted.setDashPattern({ 1, 1 }); // every other pixel
    painter->setPen(dotted);
    // The row's own column: down from the previous sibling (or the parent), across to the item and on to the next.
    const bool firstAtTop = !index.parent().isValid() && index.row() == 0;
    // The first top-level row has nothing above it to connect to, so its line starts at the item.
    if (!firstAtTop)
        painter->drawLine(midX, rect.top(), midX, midY - gap);
    if (hasNextSibling(index))
        painter->drawLine(midX, midY + gap, midX, rect.bottom());
    painter->drawLine(midX + gap, midY, columnLeft + step - 1, midY);
    // Each ancestor that has a sibling below carries its line on through this row.
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        // The step to the left is taken for each ancestor, with or without a line, so that the
        // columns stay aligned with their levels. Starting from a column at 24 with a step of 12,
        // the parent's line is at 12 + 6 = 18 and the grandparent's at 6.
        columnLeft -= step;
        if (hasNextSibling(ancestor))
            painter->drawLine(columnLeft + step / 2, rect.top(), columnLeft + step / 2, rect.bottom());
    }
    painter->restore();
}

TOutlineNode *TOutlineTreeView::flagPictureNodeAt(QPoint pos) const
{
    // A position in any column is mapped to the row's name cell, and the rectangle test below then
    // decides. Below the last row the index is invalid and the result is null.
    const QModelIndex name = indexAt(pos).siblingAtColumn(OutlineColumn::Name);
    if (!name.isValid() || !name.data(OutlineRole::FlagIcon).isValid())
        return nullptr;
    const QRect cell = visualRect(name);
    // The picture area is a square at the left edge of the name cell, centred vertically: for a
    // cell centre at y 10 it covers rows 2 to 17. It has to agree with where the flag is painted,
    // or clicks would miss it.
    const QRect picture(cell.left(), cell.center().y() - FlagPictureSize / 2, FlagPictureSize, FlagPictureSize);
    return picture.contains(pos) ? m_model.nodeOf(name) : nullptr;
}

// With no button or modifier held, the hint names the flag of the item under the pointer and the hand shows
// over a flag picture.
void TOutlineTreeView::mouseMoveEvent(QMouseEvent *event)
{
    QTreeView::mouseMoveEvent(event);
    // While a button or modifier is held, the hint and cursor stay as they were.
    if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint at = event->position().toPoint();
    const TOutlineNode *node = m_model.nodeOf(indexAt(at));
    if (!node) {
        viewport()->setCursor(Qt::ArrowCursor);
        setToolTip(QString());
        return;
    }
    // The hint is set for the whole tree and renewed on each such move, which is why it is emptied
    // above when the pointer is over no item.
    setToolTip(m_model.FlagName(node->item.FlagId));
    viewport()->setCursor(flagPictureNodeAt(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TOutlineTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    TOutlineNode *flagNode
        = event->button() == Qt::LeftButton ? flagPictureNodeAt(event->position().toPoint()) : nullptr;
    // Emitted for every button, after the base class has finished with the release. The node is
    // null unless the left button was released on a flag picture, so receivers must allow for
    // null.
    emit mouseReleased(flagNode, event->globalPosition().toPoint());
}
