// TDrawingContext: what the drawing commands reach of the window: the drawing they act on, the prompts, the
// settings and a few of the window's steps.
#pragma once

#include <functional>

class MindscapeModel;
class PaintCanvas;
class QString;
class TBlockEditor;
class TEditorPrompts;
struct TChooseNodeRequest;
struct TDrawingPrompts;
struct TEditorSettings;

struct TDrawingContext
{
    TEditorPrompts &prompts;
    TDrawingPrompts &drawingPrompts;
    TEditorSettings &settings;
    // The window's drawing view ("BlockDraw").
    TBlockEditor &view;
    // The drawing the commands act on, found anew at every call: the shown drawing item's view or the drawing at
    // the note's caret; nullptr for none.
    std::function<TBlockEditor *()> currentEditor;
    std::function<void()> markModified;
    // The update pass: asked for after a change of the drawing's focus, and run now before a key's command.
    std::function<void()> requestUpdate;
    std::function<void()> updateNow;
    // Follows a "quillbox://" link of a shape.
    std::function<bool(const QString &)> followInternalLink;
    // The window's outline and item icons, for the item chooser of the shape's hyperlink form.
    std::function<TChooseNodeRequest()> chooserRequest;
    // Ctrl+Tab in a drawing: the keyboard focus goes to the outline.
    std::function<void()> focusOutline;
    // The drawing settings changed here go to the other windows.
    std::function<void()> settingsChanged;
    // The "Draw" side panel: shown (the keys stay where they are), hidden, and whether it shows.
    std::function<void()> showShapePanel;
    std::function<void()> hideShapePanel;
    std::function<bool()> shapePanelShown;
    // The panel sits in the tools host (not floating, not docked at an edge of its own).
    std::function<bool()> shapePanelInTools;
    // The views the zoom and grid commands reach when no drawing is available: the paint canvas of a shown
    // painting or image (zoom), and the shown notebook's board (grid and snapping); nullptr for none.
    std::function<PaintCanvas *()> currentCanvas;
    std::function<MindscapeModel *()> shownBoard;
};
