// TBlockEditor: the drawing view made editable: mouse to the model, grips, clipboard and snapshot undo.
#pragma once

#include "pagecontent/drawing/drawinghistory.h"
#include "pagecontent/drawingview/blockviewer.h"

#include <QImage>
#include <functional>

namespace drawing {
class Block;
class BlockPoint;
} // namespace drawing

enum TBlockEditMode { bemResize, bemRotate, bemSegment };

class TBlockEditor : public TBlockViewer
{
    Q_OBJECT

public:
    // The clipboard format of one drawing block: the block's binary stream.
    static const QString kBlockMimeType;

    explicit TBlockEditor(QWidget *parent = nullptr);
    TBlockEditor(std::shared_ptr<drawing::DrawingContent> content, QWidget *parent);
    ~TBlockEditor() override;

    void SetDocument(std::shared_ptr<drawing::DrawingContent> content) override;

    TBlockEditMode BlockEditMode() const { return m_editMode; }
    void SetBlockEditMode(TBlockEditMode mode);
    drawing::TBlockInsertMode BlockInsertMode() const { return m_insertMode; }
    void SetBlockInsertMode(drawing::TBlockInsertMode mode);
    bool SnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(bool snap);
    int GripSize() const { return m_gripSize; }
    void SetGripSize(int size);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool hotTrack) { m_hotTrack = hotTrack; }
    bool HotArrow() const { return m_hotArrow; }
    void SetHotArrow(bool hotArrow);

    drawing::Block *FocusedBlock() const;
    int SelectedCount() const;
    void DeleteFocusedBlock();
    void CopyToClipboard() const;
    void CutToClipboard();
    // False when the clipboard holds no block of ours or it does not read.
    bool PasteFromClipboard();

    void SaveUndo();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history->canUndo(); }
    bool CanRedo() const { return m_history->canRedo(); }
    void ClearUndo() { m_history->clear(); }
    const drawing::DrawingHistory &history() const { return *m_history; }

    // The host's answers to a text or picture request; unset leaves the block as it is.
    std::function<void(QString &text)> OnBlockEditText;
    std::function<void(QImage &picture)> OnBlockEditImage;

signals:
    void OnBlockChangeFocus();
    void OnBlockNewAdded(drawing::Block *block);
    void OnDidUndo();
    // The drawing is about to change (a move, an insertion, a paste, a deletion, an undo ...).
    void OnDrawingChange();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The second press of a double click, marked as such: it ends polygons and curves and edits a block's text.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The pointer leaving the paper puts out the grip it lit.
    bool viewportEvent(QEvent *event) override;

private:
    void installEditCallbacks();
    void editText(drawing::Block *block);
    void editImage(drawing::Block *block);
    void drawPoint(QPainter *painter, drawing::Block *block, double x, double y, drawing::BlockPoint *point);
    void drawGripShape(QPainter &painter, drawing::Block *block, QPointF local, drawing::BlockPoint *point);
    void drawGripPicture(QPainter &painter, QPointF local, drawing::BlockPoint *point, bool hot);
    void adjustPointRect(drawing::Block *block, QRectF &rect, drawing::BlockPoint *point);
    bool editable() const;
    QPointF pagePoint(const QMouseEvent *event) const;
    void restored(bool changed);

    std::unique_ptr<drawing::DrawingHistory> m_history;
    TBlockEditMode m_editMode = bemResize;
    drawing::TBlockInsertMode m_insertMode = drawing::bimSelect;
    bool m_snapToGrid = false;
    int m_gripSize = 8;
    bool m_hotTrack = true;
    bool m_hotArrow = false;
};
