// TDrawingCommands: what the drawing commands do to the current drawing, and when they may run.
#pragma once

#include "editor/drawing/drawingcontext.h"
#include "pagecontent/drawing/drawingtypes.h"
#include "pagecontent/drawingview/blockeditor.h"

#include <QPointF>
#include <QString>
#include <optional>

namespace drawing {
class Block;
class TextBlock;
} // namespace drawing

// Every command acts on the context's current drawing editor and does nothing without one (or without the block
// it needs). A command that changes the drawing stores an undo snapshot first and marks the document modified.
class TDrawingCommands
{
public:
    static constexpr double ZoomStep = 0.1;
    static constexpr double SmallestZoomOutScale = 0.2;
    // The nudge commands move a block by this many screen pixels.
    static constexpr double NudgePixels = 2;
    static const char SaveDrawingTitle[];
    static const char DrawingFilter[];
    static const char InsertDrawingTitle[];
    static const char InsertDrawingFilter[];
    static const char InsertDrawingFailed[];
    static const char ArrowClass[];

    explicit TDrawingCommands(TDrawingContext context);

    const TDrawingContext &context() const { return m_context; }
    TBlockEditor *CurrentDrawingEditor() const { return m_context.currentEditor(); }
    // The focused block of the current drawing; nullptr without one.
    drawing::Block *CurrentShape() const;
    // The focused block's text block (its first child, or the block itself when it is a text); nullptr for none.
    drawing::TextBlock *CurrentTextBlock() const;

    // --- what the update pass asks ---
    bool editorFocused() const;
    // The drawing editor has the focus and its focused block has a text block.
    bool focusedTextShape() const;
    bool canUngroup() const;
    bool moreThanOneSelected() const;
    bool canUndo() const;
    bool canRedo() const;
    bool canZoomOut() const;
    bool zoomNot100() const;
    // A drawing, painting or image can be zoomed now.
    bool canZoom() const;
    // "Show Grid" and "Snap To Grid" act: a drawing or a notebook's board is available; and their check marks.
    bool gridAvailable() const;
    bool gridShown() const;
    bool snapChecked() const;
    // The mode that the user sees: the insert mode the drawing follows now.
    drawing::TBlockInsertMode insertMode() const;
    bool editModeChecked(TBlockEditMode mode) const;
    bool arrowModeChecked() const;
    bool verticalAlignChecked(drawing::TextAlignType align) const;
    // The rulers of the current drawing, else of the window's drawing view, are shown.
    bool rulersShown() const;

    // --- the commands ---
    void SaveDrawingUndo();
    void setEditMode(TBlockEditMode mode);
    void setInsertMode(drawing::TBlockInsertMode mode);
    void qbaArrowModeExecute();
    void beaShowGridExecute();
    void beaSnapToGridExecute();
    void beaShowSnapPointsExecute();
    void beaShowAsOutlinesExecute();
    void qbaDrawingQualityHighExecute();
    // "Drawing Ruler Bar": shows or hides the rulers of the current drawing, else of the window's drawing view.
    void toggleRulers();
    void setUnit(drawing::UnitType unit);
    void beaZoomInExecute();
    void beaZoomOutExecute();
    void beaZoom100Execute();
    // The "25%", "50%" and "150%" items: the scale is the tag / 100; nothing for tag 0.
    void zoomToTag(int tag);
    void qbaBERefreshDrawingScrollBarsExecute();
    void qbaDeleteShapeExecute();
    void qbaShapeGroupExecute();
    void qbaShapeUngroupExecute();
    void qbaShapeFlipHExecute();
    void qbaShapeFlipVExecute();
    void qbaShapeForwardExecute();
    void qbaShapeBackExecute();
    void nudge(int dx, int dy);
    void qbaEditShapeTextExecute();
    void setVerticalTextAlign(drawing::TextAlignType align);
    void qbaEditHyperlinkExecute();
    void beaInsertImageExecute();
    void beaResetBlockImageSizeExecute();
    void qbaShapeSaveSelectedAsExecute();
    void beaInsertShapeFromFileExecute();
    // A drawing file's top-level blocks (binary, else text form) into the editor's drawing; false with a message.
    bool insertDrawingFile(TBlockEditor &editor, const QString &fileName);
    // A picture block of the file at its natural size, selected; centred on a document point when given, else at
    // the drawing's top-left corner. False, with a message, for a file that is no picture.
    bool insertPicture(TBlockEditor &editor, const QString &fileName, std::optional<QPointF> centre);
    void qbaBEUndoExecute();
    void qbaBERedoExecute();

    // A change made without an undo snapshot (units, paper, the shape panel's text) still reaches whoever keeps
    // the drawing: the view's item or the note holding it.
    static void announceChange(TBlockEditor &editor);

private:
    // The focused block when the editor has the focus and the block a text block.
    drawing::Block *focusedTextShapeBlock() const;
    // Undo snapshot, the change, the block repainted, the document modified.
    template <typename Change> void changeShape(drawing::Block *block, Change change);
    void zoomTo(double scale);
    // The scale of the view the zoom commands act on; 0 without one.
    double zoomScale() const;
    PaintCanvas *zoomCanvas() const;
    MindscapeModel *gridBoard() const;

    TDrawingContext m_context;
    QString m_insertDrawingFolder;
};
