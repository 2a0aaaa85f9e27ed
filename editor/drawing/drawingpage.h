// TDrawingPage: the page `PanelDrawing` that shows a drawing item in the editable drawing view `BlockDraw`.
#pragma once

#include <QByteArray>
#include <QWidget>

class TBlockEditor;
struct TOutlineItem;

// Showing an item never changes it: the item is written back only after the drawing changed, so an item only
// looked at keeps its bytes (painting sizes the drawing's Root to the paper, which would otherwise be stored).
class TDrawingPage : public QWidget
{
    Q_OBJECT

public:
    explicit TDrawingPage(QWidget *parent = nullptr);

    TBlockEditor &BlockDraw() const { return *m_view; }

    // Replaces the shown drawing with the item's, with no undo history; connector points and snapping follow the
    // settings. Bytes that read as no drawing are kept and shown read-only with a notice.
    void loadItem(const TOutlineItem &item, bool showSnapPoints, bool snapToGrid);
    // The drawing and a 64 x 64 preview of the view into the item, when the drawing changed since it was shown.
    void storeItem(TOutlineItem &item);
    bool changed() const { return m_changed; }

    // The view as it shows on the screen, fitted into the preview box, as a BMP file; empty when the view has no
    // area.
    QByteArray previewStream() const;

private:
    TBlockEditor *m_view;
    bool m_changed = false;
};
