// TDrawingCommands: the drawing commands' effects on the current drawing.
#include "editor/drawing/drawingcommands.h"

#include "editor/drawing/drawingprompts.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "editor/window/picturefiledialog.h"
#include "editor/window/workingplace.h"
#include "pagecontent/board/mindscapemodel.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/blocknotification.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/zarnmetaimage.h"
#include "pagecontent/paintcanvas/paintcanvas.h"

#include <QFileInfo>
#include <QImageReader>

using namespace drawing;

// Carries out the drawing commands and answers the questions that enable or check them. A command
// looks up the current editor anew, reaches the focused block through it, and gives up early when
// what it needs is missing. Edits of one shape, such as flipping, ordering and text, pass through
// changeShape, while grouping, nudging and inserting keep the same order of snapshot, change and
// modified mark themselves. Zoom and grid commands fall back to a paint canvas or a board when
// there is no drawing. Dialogs run before the snapshot, so cancelling one leaves no undo step.
const char TDrawingCommands::SaveDrawingTitle[] = "Zarn Quillbox Pro - Save Drawing";
const char TDrawingCommands::DrawingFilter[] = "Quillbox Drawing files (*.qbd)|*.qbd";
const char TDrawingCommands::InsertDrawingTitle[] = "Zarn Quillbox Pro - Insert a Drawing file into Drawing";
const char TDrawingCommands::InsertDrawingFilter[] = "Quillbox Drawing files (qbd)|*.qbd";
const char TDrawingCommands::InsertDrawingFailed[] = "Unable to load and insert this drawing file.";
// The arrow command sets this class on the root and arrowModeChecked compares with it, so the two
// must keep sharing one text.
const char TDrawingCommands::ArrowClass[] = "Arrow";

namespace {

const QString DrawingExtension = QStringLiteral("qbd");
const QPointF InsertedImageCorner(10, 10);

// The format is taken from the file's bytes, not from its extension. canRead looks at little more
// than the header, so the picture is decoded as well: a good header with broken data can pass the
// first test and still give a null image.
bool decodesAsPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() && !reader.read().isNull();
}

} // namespace

// The context's references (prompts, settings, view) must outlive this object. currentEditor and
// markModified are called without a test and must be set; currentCanvas and shownBoard may be left
// empty.
TDrawingCommands::TDrawingCommands(TDrawingContext context)
    : m_context(std::move(context))
{
}

// --- what the commands act on -----------------------------------------------------------------------------

Block *TDrawingCommands::CurrentShape() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor ? editor->FocusedBlock() : nullptr;
}

TextBlock *TDrawingCommands::CurrentTextBlock() const
{
    Block *shape = CurrentShape();
    return shape ? shape->innerTextBlock() : nullptr;
}

bool TDrawingCommands::editorFocused() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && TWorkingPlace::worksIn(*editor);
}

// The gate that many shape commands share. Commands that start from CurrentShape instead, such as
// nudge, also act on a block without a text block and while the focus is elsewhere.
Block *TDrawingCommands::focusedTextShapeBlock() const
{
    return editorFocused() && CurrentTextBlock() ? CurrentShape() : nullptr;
}

bool TDrawingCommands::focusedTextShape() const
{
    return focusedTextShapeBlock() != nullptr;
}

bool TDrawingCommands::canUngroup() const
{
    Block *shape = focusedTextShapeBlock();
    return shape && shape->canUngroup();
}

bool TDrawingCommands::moreThanOneSelected() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && editor->SelectedCount() > 1;
}

bool TDrawingCommands::canUndo() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && editor->CanUndo();
}

bool TDrawingCommands::canRedo() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && editor->CanRedo();
}

// A drawing takes precedence: with an editor present the result is nullptr even if a canvas is
// shown. The callback is tested first because calling an empty std::function throws.
PaintCanvas *TDrawingCommands::zoomCanvas() const
{
    return !CurrentDrawingEditor() && m_context.currentCanvas ? m_context.currentCanvas() : nullptr;
}

MindscapeModel *TDrawingCommands::gridBoard() const
{
    return !CurrentDrawingEditor() && m_context.shownBoard ? m_context.shownBoard() : nullptr;
}

// The 0 for "no view" fails the tests of both canZoom and canZoomOut, so neither has to look for a
// view itself.
double TDrawingCommands::zoomScale() const
{
    if (TBlockEditor *editor = CurrentDrawingEditor())
        return editor->Scale();
    const PaintCanvas *canvas = zoomCanvas();
    return canvas ? canvas->Scale() : 0;
}

bool TDrawingCommands::canZoom() const
{
    return zoomScale() > 0;
}

bool TDrawingCommands::canZoomOut() const
{
    // Steps of 0.1 leave a trace of rounding: three steps down from 0.5 give a hair above 0.2, which is 0.2.
    constexpr double Rounding = 1e-9;
    // The limit is tested before the step, not after it: from 0.3 a step leads to about 0.2 and
    // zooming out ends there, while from 0.25 it leads to 0.15.
    return zoomScale() > SmallestZoomOutScale + Rounding;
}

bool TDrawingCommands::zoomNot100() const
{
    // Without a view the scale is 0, which also differs from 1, so canZoom has to be asked too.
    return canZoom() && zoomScale() != 1;
}

bool TDrawingCommands::gridAvailable() const
{
    return CurrentDrawingEditor() || gridBoard();
}

bool TDrawingCommands::gridShown() const
{
    if (const TBlockEditor *editor = CurrentDrawingEditor())
        return editor->ShowGrid();
    const MindscapeModel *board = gridBoard();
    return board && board->ShowGrid;
}

bool TDrawingCommands::snapChecked() const
{
    if (CurrentDrawingEditor())
        return m_context.settings.Draw_SnapToGrid;
    const MindscapeModel *board = gridBoard();
    return board && board->SnapToGridOn;
}

// Read from the root rather than from the editor's BlockInsertMode: the two differ once the
// drawing has gone back to selecting while the editor still holds the last mode chosen.
TBlockInsertMode TDrawingCommands::insertMode() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor ? editor->Document()->root()->insertMode() : bimSelect;
}

// While the drawing follows an insert mode no edit mode shows as checked, although the editor
// still holds one.
bool TDrawingCommands::editModeChecked(TBlockEditMode mode) const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && editor->BlockEditMode() == mode && insertMode() == bimSelect;
}

bool TDrawingCommands::arrowModeChecked() const
{
    TBlockEditor *editor = CurrentDrawingEditor();
    return editor && insertMode() == bimInsertBlockClass
        && editor->Document()->root()->insertClass() == QLatin1String(ArrowClass);
}

bool TDrawingCommands::verticalAlignChecked(TextAlignType align) const
{
    const TextBlock *text = CurrentTextBlock();
    return text && text->verticalTextAlign() == align;
}

// --- changes ----------------------------------------------------------------------------------------------

void TDrawingCommands::SaveDrawingUndo()
{
    if (TBlockEditor *editor = CurrentDrawingEditor())
        editor->SaveUndo();
}

// TDrawingPage listens to this signal on its view and takes it as the sign that the item must be
// stored. It neither takes a snapshot nor calls markModified.
void TDrawingCommands::announceChange(TBlockEditor &editor)
{
    emit editor.OnDrawingChange();
}

// The block may be nullptr, so callers pass the result of a lookup straight in. The snapshot has
// to precede the change, or undo would bring back the changed state. The change runs before this
// returns, which is why callers may capture locals by reference.
template <typename Change> void TDrawingCommands::changeShape(Block *block, Change change)
{
    if (!block)
        return;
    SaveDrawingUndo();
    change(*block);
    block->invalidateBlock();
    m_context.markModified();
}

// --- modes ------------------------------------------------------------------------------------------------

void TDrawingCommands::setEditMode(TBlockEditMode mode)
{
    if (TBlockEditor *editor = CurrentDrawingEditor()) {
        editor->SetBlockEditMode(mode);
        // Ends a running insert; editModeChecked needs bimSelect before it reports the new edit
        // mode as checked.
        editor->SetBlockInsertMode(bimSelect);
    }
}

// Choosing the mode the editor holds puts the drawing back to selecting; choosing it once more takes it up again
// (the editor alone would stay in selecting until another mode was chosen in between).
void TDrawingCommands::setInsertMode(TBlockInsertMode mode)
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor)
        return;
    Root *root = editor->Document()->root();
    // Example: the editor holds bimInsertRect and the root is back at bimSelect, so the root alone
    // is set to bimInsertRect. If both hold it, the call goes to the editor, which returns to
    // selecting.
    if (editor->BlockInsertMode() == mode && root->insertMode() != mode)
        root->setInsertMode(mode);
    else
        editor->SetBlockInsertMode(mode);
}

void TDrawingCommands::qbaArrowModeExecute()
{
    setInsertMode(bimInsertBlockClass);
    // The insert mode alone does not say which class to make. When the call above has switched the
    // mode off, the class is still set, but arrowModeChecked stays false because it tests the mode
    // first.
    if (TBlockEditor *editor = CurrentDrawingEditor())
        editor->Document()->root()->setInsertClass(QString::fromLatin1(ArrowClass));
}

// --- display ----------------------------------------------------------------------------------------------

void TDrawingCommands::beaShowGridExecute()
{
    if (TBlockEditor *editor = CurrentDrawingEditor()) {
        editor->SetShowGrid(!editor->ShowGrid());
    } else if (MindscapeModel *board = gridBoard()) {
        board->ShowGrid = !board->ShowGrid;
        // The board's flag is a plain field, so changing it repaints nothing; the signal must be
        // sent by hand.
        emit board->repaintNeeded();
    }
}

void TDrawingCommands::beaSnapToGridExecute()
{
    if (TBlockEditor *editor = CurrentDrawingEditor()) {
        editor->SetSnapToGrid(!editor->SnapToGrid());
    } else if (MindscapeModel *board = gridBoard()) {
        board->SnapToGridOn = !board->SnapToGridOn;
        emit board->repaintNeeded();
    }
}

void TDrawingCommands::beaShowSnapPointsExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor)
        return;
    // A reference, so the flip below changes the stored setting itself. The one new value then
    // goes to the window's view and to the current drawing, which brings them into step even if
    // they differed before.
    bool &shown = m_context.settings.Draw_ShowSnapPoint;
    shown = !shown;
    m_context.view.Document()->root()->setShowSnapPoints(shown);
    Root *root = editor->Document()->root();
    root->setShowSnapPoints(shown);
    root->invalidateBlock();
    editor->PostRepaintAll();
    // Comes last, so the setting already has its new value when it is passed on.
    m_context.settingsChanged();
}

void TDrawingCommands::beaShowAsOutlinesExecute()
{
    if (TBlockEditor *editor = CurrentDrawingEditor())
        editor->SetShowAsOutlines(!editor->ShowAsOutlines());
}

bool TDrawingCommands::rulersShown() const
{
    const TBlockEditor *editor = CurrentDrawingEditor();
    return (editor ? *editor : m_context.view).ShowRulers();
}

void TDrawingCommands::toggleRulers()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    TBlockEditor &target = editor ? *editor : m_context.view;
    target.SetShowRulers(!target.ShowRulers());
}

void TDrawingCommands::qbaDrawingQualityHighExecute()
{
    if (TBlockEditor *editor = CurrentDrawingEditor())
        editor->SetSmooth(!editor->Smooth());
}

// Every length of the drawing is converted, so the drawing is stored anew.
void TDrawingCommands::setUnit(UnitType unit)
{
    TBlockEditor *editor = CurrentDrawingEditor();
    // Choosing the unit already in use ends here, so no change is announced for it.
    if (!editor || editor->unitType() == unit)
        return;
    announceChange(*editor);
    editor->SetUnitType(unit);
}

// The scale is a factor, 1 being 100%, and no limit is applied here. With neither a drawing nor a
// canvas nothing happens, so beaZoom100Execute and zoomToTag call it without asking canZoom.
void TDrawingCommands::zoomTo(double scale)
{
    if (TBlockEditor *editor = CurrentDrawingEditor())
        editor->SetScale(scale);
    else if (PaintCanvas *canvas = zoomCanvas())
        canvas->setScale(scale);
}

void TDrawingCommands::beaZoomInExecute()
{
    if (canZoom())
        zoomTo(zoomScale() + ZoomStep);
}

void TDrawingCommands::beaZoomOutExecute()
{
    if (canZoomOut())
        zoomTo(zoomScale() - ZoomStep);
}

void TDrawingCommands::beaZoom100Execute()
{
    zoomTo(1);
}

void TDrawingCommands::zoomToTag(int tag)
{
    // Dividing by 100.0 keeps the fraction: tag 25 gives 0.25 and tag 150 gives 1.5, where integer
    // division would give 0 and 1.
    if (tag != 0)
        zoomTo(tag / 100.0);
}

// The paper grows to hold every block (it never shrinks here); then the scroll ranges follow it.
void TDrawingCommands::qbaBERefreshDrawingScrollBarsExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor || !editor->Document()->root())
        return;
    Root &root = *editor->Document()->root();
    QRectF bounds;
    // Uniting with the null rectangle at the start returns the other one, so the page's corner is
    // not pulled into the bounds and left and top remain those of the blocks.
    for (int index = 0; index < root.childCount(); ++index)
        bounds = bounds.united(root.child(index)->getTreeBounds());
    PaperOptions &paper = editor->Document()->paper();
    // Adding the left edge leaves an equal margin on the right: blocks from 10 to 200 need a width
    // of 210, so paper 150 wide grows to 210 and paper 300 wide stays. Without blocks the sums are
    // 0 and nothing grows.
    const double width = bounds.right() + bounds.left();
    const double height = bounds.bottom() + bounds.top();
    // Announced only if the paper is about to grow; a mere refresh of the scroll ranges does not
    // cause the drawing to be stored again.
    if (paper.width() < width || paper.height() < height)
        announceChange(*editor);
    if (paper.width() < width)
        paper.setWidth(width);
    if (paper.height() < height)
        paper.setHeight(height);
    editor->RefreshScrollRanges();
}

// --- shapes -----------------------------------------------------------------------------------------------

void TDrawingCommands::qbaDeleteShapeExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor || !focusedTextShapeBlock())
        return;
    editor->DeleteFocusedBlock();
    m_context.markModified();
}

void TDrawingCommands::qbaShapeGroupExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor || editor->SelectedCount() < 2)
        return;
    SaveDrawingUndo();
    editor->Document()->groupSelected();
    editor->PostRepaintAll();
    m_context.markModified();
}

void TDrawingCommands::qbaShapeUngroupExecute()
{
    Block *shape = focusedTextShapeBlock();
    if (!shape)
        return;
    SaveDrawingUndo();
    if (!shape->canUngroup())
        return;
    // Used without a test because the focused shape could only be found through an editor.
    TBlockEditor *editor = CurrentDrawingEditor();
    shape->ungroup();
    // The emptied group goes, and with it what stayed locked in it (its text block).
    if (Block *parent = shape->parent())
        parent->removeChild(shape);
    editor->PostRepaintAll();
    m_context.markModified();
}

void TDrawingCommands::qbaShapeFlipHExecute()
{
    changeShape(focusedTextShapeBlock(), [](Block &block) { block.flipHorizontal(); });
}

void TDrawingCommands::qbaShapeFlipVExecute()
{
    changeShape(focusedTextShapeBlock(), [](Block &block) { block.flipVertical(); });
}

void TDrawingCommands::qbaShapeForwardExecute()
{
    changeShape(focusedTextShapeBlock(), [](Block &block) { block.bringToFront(); });
}

void TDrawingCommands::qbaShapeBackExecute()
{
    changeShape(focusedTextShapeBlock(), [](Block &block) { block.sendToBack(); });
}

// Up and left stop at a block already above or left of the page's edge; down and right have no limit.
void TDrawingCommands::nudge(int dx, int dy)
{
    TBlockEditor *editor = CurrentDrawingEditor();
    Block *shape = CurrentShape();
    if (!editor || !shape)
        return;
    const QRectF box = shape->getBoundsRect();
    // The position before the move counts: a block with its top at 0 can still go up one step and
    // end just outside, and the next step up is refused. A diagonal move is refused as a whole if
    // one direction is blocked.
    if ((dy < 0 && box.top() < 0) || (dx < 0 && box.left() < 0))
        return;
    // The distance is fixed on the screen, so in document units it depends on the view. dx and dy
    // count steps: -1 and 0 move the block left by one step.
    const double step = editor->PixelsToUnits(NudgePixels);
    SaveDrawingUndo();
    shape->setBoundsRect(box.translated(dx * step, dy * step));
    editor->PostRepaintAll();
    m_context.markModified();
}

void TDrawingCommands::qbaEditShapeTextExecute()
{
    Block *shape = focusedTextShapeBlock();
    if (!shape)
        return;
    const std::optional<QString> text = m_context.drawingPrompts.askShapeText(shape->getText());
    // No value means that the user cancelled. An empty text is a value and goes on to setText.
    if (!text)
        return;
    changeShape(shape, [&](Block &block) { block.setText(*text); });
}

void TDrawingCommands::setVerticalTextAlign(TextAlignType align)
{
    TextBlock *text = CurrentTextBlock();
    if (!text)
        return;
    // The text block itself is changed, not the shape around it. The cast holds because
    // changeShape hands the lambda the same block it was given.
    changeShape(text, [align](Block &block) { static_cast<TextBlock &>(block).setVerticalTextAlign(align); });
}

void TDrawingCommands::qbaEditHyperlinkExecute()
{
    Block *shape = focusedTextShapeBlock();
    if (!shape)
        return;
    TShapeHyperlinkRequest request;
    request.target = shape->hyperlink();
    request.showLinkAppearance = false;
    const std::optional<TShapeHyperlinkResult> link
        = m_context.drawingPrompts.askShapeHyperlink(request, m_context.chooserRequest());
    if (!link)
        return;
    // "Go" follows the target without storing it in the shape.
    if (link->follow) {
        if (!link->target.isEmpty())
            m_context.followInternalLink(link->target);
        return;
    }
    // Only this path touches the shape, so following a link leaves no undo step and no modified
    // mark. An empty target is stored here like any other.
    changeShape(shape, [&](Block &block) { block.setHyperlink(link->target); });
}

// --- pictures and files -----------------------------------------------------------------------------------

// A file that no decoder reads is refused with a message before anything changes.
void TDrawingCommands::beaInsertImageExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor)
        return;
    const QString fileName = AskPictureFile(m_context.prompts, m_context.settings.LastOpenPicturePath);
    if (!fileName.isEmpty())
        insertPicture(*editor, fileName, std::nullopt);
}

bool TDrawingCommands::insertPicture(TBlockEditor &editor, const QString &fileName, std::optional<QPointF> centre)
{
    if (!decodesAsPicture(fileName)) {
        m_context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("This file cannot be read as a picture: %1").arg(fileName));
        return false;
    }
    SaveDrawingUndo();
    auto image = std::make_unique<ZarnMetaImage>();
    image->loadFromFile(fileName);
    // From here the unique_ptr no longer deletes the picture; the raw pointer goes to the root,
    // whose child it becomes.
    ZarnMetaImage *added = image.release();
    editor.Document()->root()->addChild(added);
    // Sets just the position; the size comes from resetSize below.
    added->setBoundsRect(QRectF(InsertedImageCorner, QSizeF(0, 0)));
    BlockNotification focus(bnDeselectOthers, added);
    added->sendNotification(focus);
    // The flag is added with OR so that the picture's other state bits survive.
    added->setState(added->state() | Block::kFocused);
    added->resetSize();
    // Must follow resetSize, since centring needs the final size: a 40 by 20 picture centred on
    // (100, 50) gets its corner at (80, 40).
    if (centre) {
        QRectF bounds = added->getBoundsRect();
        bounds.moveCenter(*centre);
        added->setBoundsRect(bounds);
    }
    editor.PostRepaintAll();
    m_context.markModified();
    return true;
}

void TDrawingCommands::beaResetBlockImageSizeExecute()
{
    // The cast gives nullptr both for no block and for a block of another kind, and changeShape
    // then does nothing.
    auto *image = dynamic_cast<ZarnMetaImage *>(CurrentShape());
    changeShape(image, [](Block &block) { static_cast<ZarnMetaImage &>(block).resetSize(); });
}

void TDrawingCommands::qbaShapeSaveSelectedAsExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor)
        return;
    TFileDialogRequest request;
    request.save = true;
    request.title = QString::fromLatin1(SaveDrawingTitle);
    request.defaultExtension = DrawingExtension;
    request.filter = QString::fromLatin1(DrawingFilter);
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // Saving leaves the drawing as it is, so there is no snapshot and no modified mark; a failure
    // is shown with the stream's own message.
    if (const StreamStatus saved = editor->SaveToFile(choice->fileName); !saved)
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("The drawing could not be saved as %1: %2").arg(choice->fileName, saved.errorMessage()));
}

// The binary form first, then the text form; only the last failure is reported. The undo snapshot stays.
void TDrawingCommands::beaInsertShapeFromFileExecute()
{
    TBlockEditor *editor = CurrentDrawingEditor();
    if (!editor)
        return;
    TFileDialogRequest request;
    request.title = QString::fromLatin1(InsertDrawingTitle);
    request.initialFolder = m_insertDrawingFolder;
    request.defaultExtension = DrawingExtension;
    request.filter = QString::fromLatin1(InsertDrawingFilter);
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // Kept before the insert is tried, so the next dialog starts in this folder even if the file
    // turns out unreadable. It lasts as long as this object.
    m_insertDrawingFolder = QFileInfo(choice->fileName).absolutePath();
    insertDrawingFile(*editor, choice->fileName);
}

bool TDrawingCommands::insertDrawingFile(TBlockEditor &editor, const QString &fileName)
{
    SaveDrawingUndo();
    BlockDocument &document = *editor.Document();
    // One reader succeeding is enough. When both fail, the method returns before the repaint and
    // the modified mark.
    if (!document.insertBlockFromFile(fileName) && !document.insertBlocksFromTextFile(fileName)) {
        m_context.prompts.showMessage(TMessageKind::Error, QString::fromLatin1(InsertDrawingFailed));
        return false;
    }
    editor.PostRepaintAll();
    m_context.markModified();
    return true;
}

// --- undo -------------------------------------------------------------------------------------------------

void TDrawingCommands::qbaBEUndoExecute()
{
    // If Undo returns false, the document is not marked as modified.
    if (TBlockEditor *editor = CurrentDrawingEditor(); editor && editor->Undo())
        m_context.markModified();
}

void TDrawingCommands::qbaBERedoExecute()
{
    if (TBlockEditor *editor = CurrentDrawingEditor(); editor && editor->Redo())
        m_context.markModified();
}
