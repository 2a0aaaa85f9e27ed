// PaintCanvas: the model of the paint canvas: the picture, the tools, the view's scale and scroll, and undo.
#pragma once

#include "pagecontent/paintcanvas/painthistory.h"
#include "pagecontent/paintcanvas/paintops.h"
#include "platform/graphics/color.h"
#include "platform/graphics/color32.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// Knows nothing of a widget: the view gives it its size and the mouse in view pixels and repaints when it is
// told. Painting tools act on the picture's pixels directly; each mouse step ends with one change notification.
class PaintCanvas
{
public:
    // The values of `Tool`.
    static constexpr int ToolSelect = 0;
    static constexpr int ToolPan = 2;
    static constexpr int ToolPen = 7;
    static constexpr int ToolEraser = 9;
    static constexpr int ToolBrush = 10;
    static constexpr int ToolSpray = 11;
    static constexpr int ToolFill = 12;
    static constexpr int ToolPicker = 15;
    static constexpr int ToolStamp = 17;

    // Scroll-bar steps in view pixels.
    static constexpr int LineStep = 8;
    static constexpr int PageStep = 32;

    PaintCanvas();

    // --- set by the host ---
    int Tool = ToolPan;
    TColor32 PaintColor = color32(0, 0, 0);
    TColor32 EraseColor = color32(255, 255, 255);
    int BrushSize = 40;
    int EraserSize = 10;
    int SpraySize = 10;
    int StampSize = 0;
    QImage StampBitmap;
    int DefaultWidth = 500;
    int DefaultHeight = 400;
    bool Modified = false;
    // A picture only looked at (an image item, a painting that could not be read): the painting tools leave it
    // alone; panning and selecting still act.
    bool ViewOnly = false;
    TColor Color = clWindow; // around the picture
    std::function<void()> OnColorPicked;
    std::function<void()> OnPaintChange;
    // The view repaints (the picture or its placement changed).
    std::function<void()> onRepaint;

    // --- the picture ---
    const QImage &picture() const { return m_picture; }
    // A new or resized picture is centred in the view.
    void setPicture(const QImage &picture);
    // After the canvas was read from a page: centred on the picture's middle.
    void loaded();

    // --- view ---
    double Scale() const { return m_scale; }
    void setScale(double scale);
    QSize viewSize() const { return m_viewSize; }
    void setViewSize(QSize size);
    QPoint scrollPosition() const { return m_scroll; }
    // The picture's top-left corner in the view.
    QPoint offset() const { return m_offset; }
    // Where the picture's top-left corner lies in a view of that size at the current scroll: centred on each
    // axis where the picture is smaller than the view.
    QPoint offsetIn(QSize view) const;
    // The picture's size on screen (its size times the scale).
    QSize onScreenSize() const;
    void ScrollBy(int dx, int dy);
    void ScrollTo(int x, int y);
    void CenterOn(int x, int y);
    void UpdateOffsets();
    // The picture pixel under a view point.
    QPoint pictureAt(QPoint viewPoint) const;

    // --- tools ---
    void UpdateBrush();
    const QImage &nib() const { return m_nib; }
    void setRandomSource(PaintOps::RandomSource random) { m_random = std::move(random); }
    void mouseDown(Qt::MouseButton button, QPoint viewPoint);
    void mouseMove(Qt::MouseButtons buttons, QPoint viewPoint);
    void mouseUp();

    // The rubber band of the select tool, in picture pixels. While it shows, a press of the select tool on one of
    // its handles (corners and edge middles) drags that corner or edge, a press inside it moves it, and a press
    // elsewhere starts a new one.
    bool selectionVisible() const { return m_selectionVisible; }
    QRect selection() const { return m_selection; }
    void setSelection(const QRect &selection, bool visible);
    // The selection's place in the view.
    QRectF selectionInView() const;
    // The centres of its eight handles in the view.
    std::vector<QPointF> selectionHandles() const;
    // The handles are squares of this side in view pixels, and a press this close to one's centre grabs it.
    static constexpr int HandleSide = 7;

    // --- undo ---
    void SaveUndo() { m_history.SaveUndo(m_picture); }
    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    void ClearUndo() { m_history.ClearUndo(); }
    const PaintHistory &history() const { return m_history; }

private:
    // The edges of the selection a handle moves, as flags.
    enum SelectionEdge { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };
    static const int HandleEdges[8];
    // A press of the select tool: grabs a handle, the whole selection, or starts a new one.
    void grabSelection(QPoint viewPoint);
    void dragSelection(QPoint viewPoint);
    void applyTool(QPoint at);
    void pickColor(QPoint at);
    void painted();
    void repaint();
    static bool savesUndo(int tool);

    QImage m_picture;
    QImage m_nib;
    PaintHistory m_history;
    PaintOps::RandomSource m_random;
    double m_scale = 1.0;
    QSize m_viewSize;
    QPoint m_scroll;
    QPoint m_offset;
    QPoint m_lastMouse;
    QPoint m_lastPicture { -1, -1 };
    bool m_hasLastPicture = false; // false between strokes
    QPoint m_selectionAnchor;
    QRect m_selection;
    bool m_selectionVisible = false;
    // What the select tool's press grabbed: edges of a handle, or the whole selection; the selection then.
    int m_grabbedEdges = 0;
    bool m_movingSelection = false;
    QRect m_grabbedSelection;
    bool m_buttonDown = false;
};
