// TPaintCommands: the painting commands: tools, stamps, selection, clearing, canvas size, undo and saving.
#pragma once

#include "editor/paint/paintcontext.h"
#include "platform/graphics/color.h"
#include "platform/graphics/color32.h"

class PaintCanvas;
class QImage;

// Every command acts on the current canvas and does nothing without one.
class TPaintCommands
{
public:
    explicit TPaintCommands(TPaintContext context);

    TPaintContext &context() { return m_context; }
    TZarnPaint *CurrentDoodle() const { return m_context.currentDoodle(); }
    // The current canvas's tool; -1 without one.
    int tool() const;

    void setTool(int tool);
    // The cross cursor, the selection frame only with the select tool, and a repaint.
    void ApplyPaintTool();
    void qbaImgLoadStampExecute();
    // The file becomes the stamp (a PNG keeps its alpha); false, with a message naming it, when it does not read.
    bool LoadStampFile(const QString &fileName);
    void qbaImgStampFromSelectionExecute();
    void qbaImgCopySelectionToClipboardExecute();
    void qbaImgClearAllExecute();
    void qbaImgPropertiesExecute();
    void qbaImgUnusedBackgroundColorExecute();
    void qbaImgFitToPaintingExecute();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    bool hasStamp() const;
    bool isWindowCanvas() const;
    // "Resize to Painting" can act: a canvas inside a note, and a note that can resize its controls.
    bool canFitEmbedded() const;
    void qbaSavePaintingAsExecute();

    // --- the painting panel ---
    // The colour the panel shows and edits: the background colour with the eraser, else the drawing colour.
    TColor32 shownColor() const;
    // A colour taken from the colour panel, with the opacity field's alpha.
    void pickPanelColor(TColor32 color, double opacityPercent);
    // The opacity field: the shown colour keeps its RGB and gets the alpha trunc(percent / 100 * 255).
    void setOpacity(double percent);
    // "Other Color": the drawing colour, opaque, whatever the tool.
    void chooseOtherColor();
    // A palette cell: the drawing colour, opaque.
    void applyPaletteColor(TColor color);
    // The size field: at least 1, the spray, brush or eraser size by the tool; other tools keep their sizes.
    void setNibSize(double value);
    // The size field's label and value for the tool; an empty label where the tool has no size.
    QString nibLabel() const;
    int nibSize() const;

private:
    QImage selectedPart(const PaintCanvas &canvas) const;
    void changed(TZarnPaint &doodle);
    void setShownColor(TColor32 color);
    bool writeFile(const QString &fileName, const QByteArray &bytes);

    TPaintContext m_context;
};
