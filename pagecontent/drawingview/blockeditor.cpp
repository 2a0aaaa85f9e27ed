// TBlockEditor: editing callbacks, grips, mouse, clipboard and undo of the drawing editor.
#include "blockeditor.h"

#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknames.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/drawingglobals.h"
#include "pagecontent/drawing/gripgeometry.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawingview/grippictures.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUuid>

using namespace drawing;
using GripGeometry::GripLook;

// Turns mouse, key, clipboard and undo requests into changes of the document's block tree. Mouse
// positions become page coordinates and go to the root block, which calls back through hooks for
// cursors, grips, host edits and undo saving. SetDocument() installs those hooks with the editing
// state and modes, and a successful undo or redo runs it again. The mouse handlers and the cut,
// paste and delete commands stop on read-only content, while copying stays possible.
const QString TBlockEditor::kBlockMimeType = QStringLiteral("application/x-quillbox-drawing-block");

namespace {
constexpr int kHoverRedrawPixels = 10;
constexpr int kHighlighted = 4;

Qt::CursorShape cursorShapeOf(BlockCursor cursor)
{
    switch (cursor) {
    case crCross:
        return Qt::CrossCursor;
    case crSizeNESW:
        // Qt's backward diagonal runs from bottom left to top right, which is the NE-SW direction.
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crArrow:
        break;
    }
    return Qt::ArrowCursor;
}

MouseButton buttonOf(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return mbRight;
    if (button == Qt::MiddleButton)
        return mbMiddle;
    // A button other than right or middle, extra mouse buttons included, counts as left.
    return mbLeft;
}

ShiftState shiftOf(const QMouseEvent *event)
{
    ShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    // These are the buttons still held: a press includes its own button, a release no longer does.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    // The flag depends on the event type, so mouseDoubleClickEvent() has to pass its event on
    // unchanged.
    if (event->type() == QEvent::MouseButtonDblClick)
        shift |= ssDouble;
    return shift;
}

bool componentNameTaken(const Block *block, const QString &name, const Block *except)
{
    // Skips the excepted block itself but not its children, which are still searched below.
    if (block != except && block->name() == name)
        return true;
    for (int index = 0; index < block->childCount(); ++index) {
        if (componentNameTaken(block->child(index), name, except))
            return true;
    }
    return false;
}
} // namespace

TBlockEditor::TBlockEditor(QWidget *parent)
    : TBlockEditor(std::make_shared<DrawingContent>(), parent)
{
}

TBlockEditor::TBlockEditor(std::shared_ptr<DrawingContent> content, QWidget *parent)
    : TBlockViewer(std::move(content), parent)
{
    // The base's constructor attached the document as a plain view; attach it again as an editor.
    SetDocument(this->content());
}

TBlockEditor::~TBlockEditor()
{
    if (Root *root = Document()->root()) {
        // The drawing may live on in a page object, which shows it without grips.
        root->setState(root->state() & ~Block::kEditing);
        // The hooks capture this editor, and a root that outlives it would call into a destroyed
        // object. A hook added in installEditCallbacks() must be cleared here too.
        root->onSetCursor = nullptr;
        root->onEditText = nullptr;
        root->onEditImage = nullptr;
        root->onFocusChanged = nullptr;
        root->onBlockAdded = nullptr;
        root->onDrawPoint = nullptr;
        root->onPointRect = nullptr;
        root->onBeforeChange = nullptr;
    }
}

void TBlockEditor::SetDocument(std::shared_ptr<DrawingContent> content)
{
    // Compared before the pointer is moved away. During construction the content is already the
    // same, so the missing history is what makes it count as another.
    const bool another = !m_history || content != this->content();
    TBlockViewer::SetDocument(std::move(content));
    // Runs after the base has taken the content, because the history is tied to the content now
    // held. The same content keeps its history; otherwise an undo, which ends in this method,
    // would lose the remaining steps.
    if (another)
        m_history = std::make_unique<DrawingHistory>(*this->content());
    installEditCallbacks();
    Root *root = Document()->root();
    root->setState(root->state() | Block::kEditing);
    // The editor holds these settings and hands them to the root on each call, so they carry over
    // to another drawing.
    root->setSnapToGrid(m_snapToGrid);
    root->setEditMode(m_editMode);
    root->setInsertMode(m_insertMode);
    // The host names the class to insert after choosing bimInsertBlockClass; until then a press makes nothing.
    root->setInsertClass(QString());
}

void TBlockEditor::installEditCallbacks()
{
    Root *root = Document()->root();
    root->onSetCursor = [this](BlockCursor cursor) { viewport()->setCursor(cursorShapeOf(cursor)); };
    root->onEditText = [this](TextBlock *block) { editText(block); };
    root->onEditImage = [this](Image *block) { editImage(block); };
    root->onFocusChanged = [this](Block *) { emit OnBlockChangeFocus(); };
    root->onBlockAdded = [this](Block *block) { emit OnBlockNewAdded(block); };
    // The same hook serves painting and hover changes; drawPoint() tells them apart by a null
    // painter.
    root->onDrawPoint = [this](QPainter *painter, int, Block *block, double x, double y, BlockPoint *point) {
        drawPoint(painter, block, x, y, point);
    };
    root->onPointRect = [this](Block *block, QRectF &rect, BlockPoint *point) { adjustPointRect(block, rect, point); };
    // Changes the root announces take the same way to the history as the editor's own commands.
    root->onBeforeChange = [this] { SaveUndo(); };
}

bool TBlockEditor::editable() const
{
    return !content()->isReadOnly();
}

// --- properties -------------------------------------------------------------------------------------------

void TBlockEditor::SetBlockEditMode(TBlockEditMode mode)
{
    Root *root = Document()->root();
    // The root goes back to bimSelect even when the edit mode stays the same; just the mode change
    // and the redraw are skipped then.
    root->setInsertMode(bimSelect);
    if (mode == m_editMode)
        return;
    m_editMode = mode;
    root->setInsertMode(bimSelect);
    root->setEditMode(mode);
    invalidateView();
}

void TBlockEditor::SetBlockInsertMode(TBlockInsertMode mode)
{
    Root *root = Document()->root();
    root->setInsertMode(bimSelect);
    if (mode == m_insertMode)
        return;
    m_insertMode = mode;
    root->setInsertMode(mode);
    invalidateView();
}

void TBlockEditor::SetSnapToGrid(bool snap)
{
    m_snapToGrid = snap;
    Document()->root()->setSnapToGrid(snap);
}

void TBlockEditor::SetGripSize(int size)
{
    m_gripSize = GripGeometry::clampGripSize(size);
    invalidateView();
}

void TBlockEditor::SetHotArrow(bool hotArrow)
{
    // The flag decides both how a grip looks and, through adjustPointRect(), the area it answers
    // to.
    m_hotArrow = hotArrow;
    invalidateView();
}

// --- blocks -----------------------------------------------------------------------------------------------

Block *TBlockEditor::FocusedBlock() const
{
    Root *root = Document()->root();
    Block *focused = root->focusedBlock();
    // A focused root counts as no focus, so the drawing as a whole cannot be copied or deleted as
    // a block.
    return focused == root ? nullptr : focused;
}

int TBlockEditor::SelectedCount() const
{
    QList<Block *> selected;
    BlockNotification collect(bnCollectSelected, Document()->root());
    // The notification carries a pointer to the local list, which therefore has to be set before
    // sending.
    collect.list = &selected;
    Document()->root()->sendNotification(collect);
    return int(selected.size());
}

void TBlockEditor::DeleteFocusedBlock()
{
    if (!editable())
        return;
    SaveUndo();
    Block *focused = FocusedBlock();
    if (!focused)
        return;
    // The block may sit deeper in the tree, so its own parent removes it. The pointer is not used
    // afterwards.
    focused->parent()->removeChild(focused);
    invalidateView();
}

void TBlockEditor::CopyToClipboard() const
{
    // There is no read-only check here, since copying leaves the drawing as it is.
    const Block *focused = FocusedBlock();
    if (!focused)
        return;
    auto *data = new QMimeData;
    data->setData(kBlockMimeType, BlockDocument::writeBlockStream(*focused));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void TBlockEditor::CutToClipboard()
{
    if (!editable())
        return;
    SaveUndo();
    if (!FocusedBlock())
        return;
    // Has to come before the deletion, as it reads the block that still has the focus.
    CopyToClipboard();
    DeleteFocusedBlock();
}

bool TBlockEditor::PasteFromClipboard()
{
    if (!editable())
        return false;
    SaveUndo();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(kBlockMimeType))
        return false;
    StreamResult<std::unique_ptr<Block>> read = BlockDocument::readBlockStream(data->data(kBlockMimeType));
    // Clipboard data that cannot be read as a block ends the paste before anything is added.
    if (!read)
        return false;
    // release() ends the smart pointer's ownership, so the block is handed to the root at once,
    // with no return in between. It is in the tree before the name checks, which is why they get
    // it as the exception: it would otherwise clash with itself.
    Block *block = std::move(read).value().release();
    Root *root = Document()->root();
    root->addChild(block);
    // A second paste of the same copy must not share its component name or its block name with the first.
    if (componentNameTaken(root, block->name(), block))
        block->setName(block->className() + QUuid::createUuid().toString(QUuid::Id128).toUpper());
    // Follows the component name's check because a free block name is derived from that name,
    // which may just have changed.
    if (BlockNames::taken(*root, block->blockName(), block))
        block->setBlockName(BlockNames::freeIn(*root, block->name(), block));
    // The other blocks give up their selection first, so the pasted block ends up as the focused
    // one.
    BlockNotification deselect(bnDeselectOthers, block);
    block->sendNotification(deselect);
    block->setState(block->state() | Block::kFocused);
    block->invalidateBlock();
    invalidateView();
    return true;
}

// --- undo -------------------------------------------------------------------------------------------------

void TBlockEditor::SaveUndo()
{
    // The callers in this class run this before they alter the drawing. The signal goes out with
    // each call, even if the command then finds nothing to change.
    emit OnDrawingChange();
    m_history->saveUndo([this] { emit OnDidUndo(); });
}

bool TBlockEditor::Undo()
{
    // Holds back painting while the drawing is being replaced. restored() switches it on again, so
    // each path has to reach it, also when nothing was undone.
    setUpdatesEnabled(false);
    const bool changed = m_history->undo();
    restored(changed);
    return changed;
}

bool TBlockEditor::Redo()
{
    setUpdatesEnabled(false);
    const bool changed = m_history->redo();
    restored(changed);
    return changed;
}

void TBlockEditor::restored(bool changed)
{
    if (changed) {
        emit OnDrawingChange();
        // The content is the same object, so the history stays, while the hooks, editing state and
        // modes are set again on the restored drawing's root.
        SetDocument(content());
    }
    setUpdatesEnabled(true);
}

// --- host requests ----------------------------------------------------------------------------------------

void TBlockEditor::editText(Block *block)
{
    auto *text = dynamic_cast<TextBlock *>(block);
    if (!text)
        return;
    SaveUndo();
    QString value = text->text();
    // Without a handler the value stays as read, and the same text is written back below.
    if (OnBlockEditText)
        OnBlockEditText(value);
    text->setText(value);
}

void TBlockEditor::editImage(Block *block)
{
    auto *image = dynamic_cast<Image *>(block);
    if (!image)
        return;
    SaveUndo();
    // Starts as a null picture; if no handler is set or it supplies none, the block keeps its
    // present image.
    QImage picture;
    if (OnBlockEditImage)
        OnBlockEditImage(picture);
    if (!picture.isNull())
        image->setImage(picture);
}

// --- grips ------------------------------------------------------------------------------------------------

void TBlockEditor::drawPoint(QPainter *painter, Block *block, double x, double y, BlockPoint *point)
{
    const QPointF local(x, y);
    if (!painter) {
        // A hover change: render the few pixels around the grip again.
        if (m_hotTrack) {
            const QPointF page = block->localToPage(local);
            // The distance of 10 pixels is turned into document units because the repaint
            // rectangle is given in page coordinates.
            const double reach = kHoverRedrawPixels * DrawingGlobals::pixelSize();
            PostRepaintRect(page.x() - reach, page.y() - reach, page.x() + reach, page.y() + reach);
        }
        return;
    }
    const bool hot = m_hotTrack && point->hot;
    // The look depends on the grip's kind and the arrow setting. Two looks are drawn as pictures,
    // Nothing leaves the grip out, and the rest become plain shapes.
    const GripLook look = GripGeometry::lookOf(point->kind, m_hotArrow);
    if (look == GripLook::ResizePicture || look == GripLook::RotatePicture)
        drawGripPicture(*painter, local, point, hot);
    else if (look != GripLook::Nothing)
        drawGripShape(*painter, block, local, point);
}

void TBlockEditor::drawGripShape(QPainter &painter, Block *block, QPointF local, BlockPoint *point)
{
    const bool hot = m_hotTrack && point->hot;
    const GripLook look = GripGeometry::lookOf(point->kind, m_hotArrow);
    // Taken in client pixels, as the transform is reset below; this way the shape keeps its size
    // at any zoom.
    const QPoint s = DocumentToScreen(block->localToPage(local));
    // Whole-number division: grip sizes 6 and 7 both reach 3 pixels to each side of the centre.
    const int h = m_gripSize / 2;
    // Hover wins over focus: red when hot, then green for a focused block and cyan for others. The
    // centre circle and the diamond replace the last two with a colour of their own.
    QColor color = hot ? Qt::red : (block->isFocused() ? QColor(Qt::green) : QColor(Qt::cyan));
    if (look == GripLook::CentreCircle)
        color = hot ? Qt::red : Qt::white;
    else if (look == GripLook::Diamond)
        color = hot ? Qt::red : Qt::yellow;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(color);
    switch (look) {
    case GripLook::Square:
        painter.drawRect(QRect(QPoint(s.x() - h, s.y() - h), QPoint(s.x() + h, s.y() + h)));
        break;
    case GripLook::Circle:
        painter.drawEllipse(QRect(QPoint(s.x() - h, s.y() - h), QPoint(s.x() + h, s.y() + h)));
        break;
    case GripLook::WideCircle:
    case GripLook::CentreCircle:
        // One pixel more on each side than the plain circle.
        painter.drawEllipse(QRect(QPoint(s.x() - h - 1, s.y() - h - 1), QPoint(s.x() + h + 1, s.y() + h + 1)));
        break;
    case GripLook::Diamond: {
        // The corners go around as left, top, right, bottom; another order could make the outline
        // cross itself.
        const QPoint corners[]
            = { { s.x() - h, s.y() }, { s.x(), s.y() - h }, { s.x() + h, s.y() }, { s.x(), s.y() + h } };
        painter.drawPolygon(corners, 4);
        break;
    }
    default:
        break;
    }
    painter.restore();
}

void TBlockEditor::drawGripPicture(QPainter &painter, QPointF local, BlockPoint *point, bool hot)
{
    const std::optional<GripGeometry::GripPicture> picture = GripGeometry::pictureOf(point->kind);
    if (!picture)
        return;
    // Unlike the shapes, pictures are drawn under the painter's current transform, so pixel sizes
    // and offsets are converted to units to look the same at any zoom.
    const double pixel = PixelsToUnits(1);
    const QRectF rect(local + picture->offsetPixels * pixel,
        QSizeF(GripGeometry::kPicturePixels, GripGeometry::kPicturePixels) * pixel);
    // The highlighted pictures stand four places after the plain ones: index 1 becomes 5 when hot.
    const int index = picture->index + (hot ? kHighlighted : 0);
    if (GripGeometry::lookOf(point->kind, true) == GripLook::RotatePicture)
        GripPictures::drawRotate(painter, index, rect);
    else
        GripPictures::drawResize(painter, index, rect);
}

void TBlockEditor::adjustPointRect(Block *, QRectF &rect, BlockPoint *point)
{
    // The rectangle is both input and result: the caller's area goes in and the grip's area
    // replaces it.
    rect = GripGeometry::gripArea(
        point->kind, point->position(), rect, m_hotArrow, m_gripSize, DrawingGlobals::pixelSize());
}

// --- mouse and keys ---------------------------------------------------------------------------------------

QPointF TBlockEditor::pagePoint(const QMouseEvent *event) const
{
    // Rounded to a whole pixel first, so the page point matches the pixel position the handlers
    // also pass to the root.
    return ScreenToDocument(event->position().toPoint());
}

void TBlockEditor::mousePressEvent(QMouseEvent *event)
{
    TBlockViewer::mousePressEvent(event);
    // Comes before the read-only check, so a click also gives a read-only editor the focus and the
    // copy key works there. A host that set Qt::NoFocus is respected.
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (!editable())
        return;
    const QPointF page = pagePoint(event);
    Document()->root()->mouseDown(
        buttonOf(event->button()), shiftOf(event), page.x(), page.y(), event->position().toPoint());
}

// The scroll area would drop it: it is a press like the first, with the double-click flag.
void TBlockEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TBlockEditor::mouseMoveEvent(QMouseEvent *event)
{
    // The base handles the event even for read-only content; just the editing by the root is left
    // out.
    TBlockViewer::mouseMoveEvent(event);
    if (!editable())
        return;
    const QPointF page = pagePoint(event);
    Document()->root()->mouseMove(shiftOf(event), page.x(), page.y(), event->position().toPoint());
}

void TBlockEditor::mouseReleaseEvent(QMouseEvent *event)
{
    TBlockViewer::mouseReleaseEvent(event);
    if (!editable())
        return;
    const QPointF page = pagePoint(event);
    Document()->root()->mouseUp(
        buttonOf(event->button()), shiftOf(event), page.x(), page.y(), event->position().toPoint());
}

bool TBlockEditor::viewportEvent(QEvent *event)
{
    // Lets the root know that the pointer is gone, as no further move event would tell it. The
    // event still goes on to the base.
    if (event->type() == QEvent::Leave)
        Document()->root()->mouseLeave();
    return TBlockViewer::viewportEvent(event);
}

void TBlockEditor::keyPressEvent(QKeyEvent *event)
{
    // A matched shortcut ends here and does not reach the base, even when read-only content or a
    // missing focus makes the command do nothing.
    if (event->matches(QKeySequence::Copy))
        CopyToClipboard();
    else if (event->matches(QKeySequence::Cut))
        CutToClipboard();
    else if (event->matches(QKeySequence::Paste))
        PasteFromClipboard();
    else
        TBlockViewer::keyPressEvent(event);
}
