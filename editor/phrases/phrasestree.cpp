// TPhrasesTree: the tree of phrase folders and phrases, its nodes dragged, dropped, copied and pasted in its own
// format.
#include "editor/phrases/phrasestree.h"

#include "document/phrasesfile.h"
#include "ui/typedrowsearch.h"
#include "ui/zarnscrollablecontrol.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// The tree a drag's data came from.
constexpr const char *SourceProperty = "phrasesTree";

// Shared by event and keyPressEvent, so the keys claimed from the window are exactly the ones the
// tree then handles.
bool isCopyOrPaste(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste);
}

} // namespace

TPhrasesTree::TPhrasesTree(QWidget *parent)
    : QTreeWidget(parent)
{
    TzarnScrollableControl::scrollLikeATree(*this);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TPhrasesTree::keyboardSearch(const QString &search)
{
    // When no row fits the letters, the focus and the scroll position stay as they were.
    if (QTreeWidgetItem *row = FindTypedRow(*this, m_typed, search, 0)) {
        setCurrentItem(row);
        scrollToItem(row, QAbstractItemView::PositionAtCenter);
    }
}

Qt::DropAction TPhrasesTree::dropEffect(Qt::KeyboardModifiers modifiers)
{
    // The mask drops every other modifier, such as the keypad's, so that it cannot spoil the
    // comparisons below. The remaining keys must match exactly: Ctrl alone copies, but Ctrl with
    // Shift equals none of the tested sets and moves.
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (keys == Qt::AltModifier || keys == (Qt::AltModifier | Qt::ControlModifier))
        return Qt::LinkAction;
    if (keys == Qt::ControlModifier)
        return Qt::CopyAction;
    return Qt::MoveAction;
}

void TPhrasesTree::copyFocused()
{
    QTreeWidgetItem *focused = currentItem();
    if (!focused || !m_nodes.recordsOf)
        return;
    auto *data = new QMimeData;
    data->setData(TPhrasesFile::MimeType, m_nodes.recordsOf(*focused));
    // The row's name goes along as plain text, so a paste into an ordinary text field gives the
    // name. Pasting into the tree reads only the records.
    data->setText(focused->text(0));
    // The clipboard takes ownership of data.
    QApplication::clipboard()->setMimeData(data);
}

bool TPhrasesTree::pasteAfterFocused()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(TPhrasesFile::MimeType) || !m_nodes.insert)
        return false;
    // The focused row may be null here; insert gets it as it is. The last argument is null because
    // a paste takes no row away from its old place.
    return m_nodes.insert(data->data(TPhrasesFile::MimeType), currentItem(), TPhraseDropPlace::After, nullptr);
}

// Copy and paste keys belong to the tree while it has the focus, not to the window's editing commands.
bool TPhrasesTree::event(QEvent *event)
{
    // Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive as a
    // normal key press, which keyPressEvent handles. While a name is being edited the event goes
    // to the base class instead.
    if (event->type() == QEvent::ShortcutOverride && state() != EditingState
        && isCopyOrPaste(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QTreeWidget::event(event);
}

void TPhrasesTree::keyPressEvent(QKeyEvent *event)
{
    // Copy must be caught before the base class sees it, as QAbstractItemView answers the same key
    // by putting only the current cell's text on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
        copyFocused();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteAfterFocused();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QStringList TPhrasesTree::mimeTypes() const
{
    // The base class's dragEnterEvent compares a drag's formats with this list through the model,
    // so a drag of any other format is refused there.
    return { TPhrasesFile::MimeType };
}

Qt::DropActions TPhrasesTree::supportedDropActions() const
{
    // Link has to be listed too, or the base class would refuse a drag that enters with Alt held.
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

QMimeData *TPhrasesTree::dragData()
{
    QTreeWidgetItem *focused = currentItem();
    if (!focused || !m_nodes.recordsOf)
        return nullptr;
    auto *data = new QMimeData;
    data->setData(TPhrasesFile::MimeType, m_nodes.recordsOf(*focused));
    // The property sits on the QMimeData object and not in its bytes, so fromThisTree can know the
    // data by it when the event's source is not this tree. It is stored as a QObject pointer
    // because it is read back as that type.
    data->setProperty(SourceProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    return data;
}

bool TPhrasesTree::fromThisTree(const QDropEvent &event) const
{
    return event.mimeData()->hasFormat(TPhrasesFile::MimeType)
        && (event.source() == this
            || event.mimeData()->property(SourceProperty).value<QObject *>() == static_cast<const QObject *>(this));
}

// Replaces the base class's drag, which would remove the dragged rows itself after a move. Here
// the result of exec is not needed: dropEvent passes the moved row to insert, which takes it from
// its old place. The drag takes ownership of data.
void TPhrasesTree::startDrag(Qt::DropActions)
{
    QMimeData *data = dragData();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

// The checks do not depend on the drop action, so a copy or link is refused on the same rows as a
// move. Empty space below the rows is no target either.
QTreeWidgetItem *TPhrasesTree::dropTarget(const QDropEvent &event) const
{
    QTreeWidgetItem *focused = currentItem();
    QTreeWidgetItem *target = itemAt(event.position().toPoint());
    if (!focused || !target || !fromThisTree(event))
        return nullptr;
    if (target == focused || target->isSelected())
        return nullptr;
    // Climbs from the target to the top level, so that a node cannot land inside its own subtree.
    // With A focused, B its child and C the child of B, a drop on C climbs to B, then A, and is
    // refused.
    for (QTreeWidgetItem *above = target->parent(); above; above = above->parent())
        if (above == focused)
            return nullptr;
    return target;
}

TPhraseDropPlace TPhrasesTree::placeAt(const QTreeWidgetItem &target, QPoint point) const
{
    const QRect rect = visualItemRect(&target);
    // The bands at the top and bottom edge are the row's height divided by 5.5, kept within 2 to
    // 12 pixels. A row 22 pixels high has a margin of 4: offsets 0 to 3 mean Before, 18 to 21
    // After, and 4 to 17 LastChild.
    const int margin = qBound(2, int(rect.height() / 5.5), 12);
    if (point.y() - rect.top() < margin)
        return TPhraseDropPlace::Before;
    if (rect.bottom() - point.y() < margin)
        return TPhraseDropPlace::After;
    return TPhraseDropPlace::LastChild;
}

void TPhrasesTree::dragEnterEvent(QDragEnterEvent *event)
{
    if (fromThisTree(*event))
        QTreeWidget::dragEnterEvent(event);
    else
        event->ignore();
}

void TPhrasesTree::dragMoveEvent(QDragMoveEvent *event)
{
    // The base class goes first, for its scrolling and drop indicator. It also accepts or ignores
    // the event by its own rules, so the tree's decision has to come after it.
    QTreeWidget::dragMoveEvent(event);
    if (!dropTarget(*event)) {
        event->ignore();
        return;
    }
    event->setDropAction(dropEffect(event->modifiers()));
    event->accept();
}

void TPhrasesTree::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *target = dropTarget(*event);
    if (!target || !m_nodes.insert) {
        event->ignore();
    } else {
        const Qt::DropAction effect = dropEffect(event->modifiers());
        const TPhraseDropPlace place = placeAt(*target, event->position().toPoint());
        // Only a move names the row to take away; for a copy or link null is passed and the
        // dragged row stays.
        QTreeWidgetItem *moved = effect == Qt::MoveAction ? currentItem() : nullptr;
        m_nodes.insert(event->mimeData()->data(TPhrasesFile::MimeType), target, place, moved);
        event->setDropAction(effect);
        event->accept();
    }
    // The base class's dropEvent is not called, so the dragging state is ended here, for refused
    // drops as well. The repaint then clears the drop indicator.
    setState(NoState);
    viewport()->update();
}
