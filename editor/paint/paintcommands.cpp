// TPaintCommands: the painting commands on the current canvas.
#include "editor/paint/paintcommands.h"

#include "core/utils/bitmap32tools.h"
#include "core/utils/contentformats.h"
#include "core/utils/filenames.h"
#include "dialogs/canvassizerequest.h"
#include "document/outlineitem.h"
#include "editor/board/boardprompts.h"
#include "editor/window/editorprompts.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/picturedecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

// The one tool for which ApplyPaintTool shows the arrow; the others get the cross.
constexpr int NoCursorTool = 13;
// At 24 bits a pixel has no alpha, so a painting saved from a note loses its transparency in the
// file.
constexpr int BmpBitsPerPixel = 24;

const QString ClearQuestion = QStringLiteral("Are you sure you want to clear the canvas?");
const QString StampDialogTitle = QStringLiteral("Zarn Quillbox Pro - Opem Image As Painting Stamp");

// The stamp's picture: a PNG with its own alpha, any other picture as it reads; null when it does not read.
QImage readStamp(const QString &fileName)
{
    // The suffix is compared in lower case, so "Leaf.PNG" takes this branch as well.
    if (QFileInfo(fileName).suffix().toLower() == QLatin1String("png")) {
        QImage picture;
        // A file named as PNG that does not load ends as a null picture; it is not tried again
        // with the general decoder.
        if (LoadPngToBitmap32(fileName, picture) == 0 && !picture.isNull())
            return picture;
        return {};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PictureDecoder::decodeAny(file.readAll()).image;
}

// The alpha of an opacity in per cent, its fraction dropped.
int alphaOfPercent(double percent)
{
    // 50 per cent gives 127.5 and so 127, and 100 per cent gives 255. Values outside the range are
    // held at its ends: 120 per cent comes to 306 and is cut to 255, -5 per cent becomes 0.
    return std::clamp(int(std::trunc(percent / 100.0 * 255.0)), 0, 255);
}

} // namespace

TPaintCommands::TPaintCommands(TPaintContext context)
    : m_context(std::move(context))
{
}

int TPaintCommands::tool() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    // Without a canvas the result is -1, which equals no tool of the command table that can be
    // checked.
    return doodle ? doodle->canvas().Tool : -1;
}

bool TPaintCommands::isWindowCanvas() const
{
    // Compares addresses: any other current canvas counts as one embedded in a note.
    return CurrentDoodle() == &m_context.windowCanvas;
}

// A change made by a command: the canvas tells its host as a stroke does (a note learns that its painting changed).
void TPaintCommands::changed(TZarnPaint &doodle)
{
    PaintCanvas &canvas = doodle.canvas();
    // Set before OnPaintChange is called, so that the host finds the canvas already marked.
    canvas.Modified = true;
    doodle.viewport()->update();
    if (canvas.OnPaintChange)
        canvas.OnPaintChange();
    m_context.markModified();
}

void TPaintCommands::setTool(int tool)
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    // The tool has to be stored first, as ApplyPaintTool reads it from the canvas and the panel's
    // size and color depend on it.
    doodle->canvas().Tool = tool;
    ApplyPaintTool();
    m_context.refreshPanel();
}

void TPaintCommands::ApplyPaintTool()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    doodle->viewport()->setCursor(canvas.Tool == NoCursorTool ? Qt::ArrowCursor : Qt::CrossCursor);
    // The rectangle goes back unchanged; only the flag differs, and it is true for the selection
    // tool alone.
    canvas.setSelection(canvas.selection(), canvas.Tool == PaintCanvas::ToolSelect);
    doodle->viewport()->update();
}

void TPaintCommands::qbaImgLoadStampExecute()
{
    if (!CurrentDoodle())
        return;
    TFileDialogRequest request;
    request.title = StampDialogTitle;
    request.initialFolder = m_context.stampFolder;
    request.filter = QStringLiteral("Pictures (*.png;*.bmp;*.jpg;*.jpeg;*.gif)|*.png;*.bmp;*.jpg;*.jpeg;*.gif");
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // The folder is remembered as soon as a file is chosen, even if that file then does not read
    // as a stamp.
    m_context.stampFolder = QFileInfo(choice->fileName).absolutePath();
    // The tool changes only after the stamp is loaded, so a failed load leaves the old tool and
    // the old stamp in place.
    if (QFileInfo::exists(choice->fileName) && LoadStampFile(choice->fileName))
        setTool(PaintCanvas::ToolStamp);
}

bool TPaintCommands::LoadStampFile(const QString &fileName)
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return false;
    const QImage stamp = readStamp(fileName);
    if (stamp.isNull()) {
        m_context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("The picture \"%1\" could not be read as a stamp.").arg(fileName));
        return false;
    }
    PaintCanvas &canvas = doodle->canvas();
    canvas.StampBitmap = stamp.convertToFormat(QImage::Format_ARGB32);
    // The width alone sets the size: a stamp of 40 by 60 pixels gives 40. A size above 0 is also
    // how hasStamp knows that there is a stamp.
    canvas.StampSize = canvas.StampBitmap.width();
    return true;
}

QImage TPaintCommands::selectedPart(const PaintCanvas &canvas) const
{
    const QRect frame = canvas.selection();
    // An empty selection gives a null image, which both callers take as nothing to do.
    QImage part(std::max(0, frame.width()), std::max(0, frame.height()), QImage::Format_ARGB32);
    if (part.isNull())
        return part;
    // A new QImage holds undefined pixels. Clearing it leaves any part of the selection outside
    // the picture transparent.
    part.fill(0);
    QPainter painter(&part);
    // Copies color and alpha as they are instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), canvas.picture(), frame);
    return part;
}

void TPaintCommands::qbaImgStampFromSelectionExecute()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    const QImage part = selectedPart(canvas);
    if (part.isNull())
        return;
    canvas.StampBitmap = part;
    canvas.StampSize = part.width();
    setTool(PaintCanvas::ToolStamp);
}

void TPaintCommands::qbaImgCopySelectionToClipboardExecute()
{
    const TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    const QImage part = selectedPart(doodle->canvas());
    if (!part.isNull())
        CopyBitmap32ToClipboard(part);
}

void TPaintCommands::qbaImgClearAllExecute()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    const ModalResult answer = m_context.prompts.askThreeChoices(TMessageKind::Confirmation, ClearQuestion,
        { QStringLiteral("Clear &All"), QStringLiteral("Do &Not Clear"), QStringLiteral("&Cancel") }, QString());
    // Any answer but mrYes leaves the picture alone.
    if (answer != mrYes)
        return;
    PaintCanvas &canvas = doodle->canvas();
    QImage cleared = canvas.picture();
    // The picture keeps its size and is filled with the eraser's color, so a cleared canvas looks
    // like one that was erased all over.
    cleared.fill(canvas.EraseColor);
    canvas.setPicture(cleared);
    changed(*doodle);
}

void TPaintCommands::qbaImgPropertiesExecute()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    const int kind = m_context.shownItemKind();
    // Fitting is offered only for a canvas inside another item; a painting or image item fills the
    // page itself and has no frame to fit.
    const bool embedded = kind != ItemKind::Painting && kind != ItemKind::Image;
    const std::optional<TCanvasSizeResult> chosen = m_context.formPrompts.askCanvasSize(
        { canvas.picture().width(), canvas.picture().height(), canvas.Color, embedded && canFitEmbedded() });
    if (!chosen)
        return;
    QImage resized(chosen->width, chosen->height, QImage::Format_ARGB32);
    // The old picture is laid unscaled at the top left over the eraser's color. Going from 200 by
    // 100 to 300 by 80 adds 100 filled columns on the right and cuts 20 rows off the bottom.
    resized.fill(canvas.EraseColor);
    {
        // The inner block ends the painter before the image is handed on; a picture still being
        // painted on must not be passed to the canvas.
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), canvas.picture());
    }
    canvas.setPicture(resized);
    canvas.Color = chosen->unusedColor;
    // Comes after setPicture, so that the host fits its frame to the new size and not to the old
    // one.
    if (embedded && chosen->resizeToFit)
        qbaImgFitToPaintingExecute();
    changed(*doodle);
}

void TPaintCommands::qbaImgUnusedBackgroundColorExecute()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    if (const auto chosen = m_context.prompts.chooseColor(colorToQColor(colorToRgb(canvas.Color))))
        canvas.Color = qColorToColor(*chosen);
    doodle->viewport()->update();
    m_context.markModified();
}

bool TPaintCommands::canFitEmbedded() const
{
    // fitEmbedded is a callback that may be unset; the command is then not available.
    return CurrentDoodle() && !isWindowCanvas() && m_context.fitEmbedded;
}

void TPaintCommands::qbaImgFitToPaintingExecute()
{
    // The test also ensures that there is a current canvas to dereference, so callers need no
    // check of their own.
    if (canFitEmbedded())
        m_context.fitEmbedded(*CurrentDoodle());
}

void TPaintCommands::undo()
{
    // When Undo reports that it did nothing, the item is not marked as modified; redo works the
    // same way.
    if (TZarnPaint *doodle = CurrentDoodle(); doodle && doodle->canvas().Undo())
        changed(*doodle);
}

void TPaintCommands::redo()
{
    if (TZarnPaint *doodle = CurrentDoodle(); doodle && doodle->canvas().Redo())
        changed(*doodle);
}

bool TPaintCommands::canUndo() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    return doodle && doodle->canvas().CanUndo();
}

bool TPaintCommands::canRedo() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    return doodle && doodle->canvas().CanRedo();
}

bool TPaintCommands::hasStamp() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    return doodle && doodle->canvas().StampSize > 0;
}

bool TPaintCommands::writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    // QSaveFile puts the bytes in a temporary file and replaces the target at commit, so a failed
    // write leaves an existing file as it was. A short write counts as a failure too.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    m_context.prompts.showMessage(
        TMessageKind::Error, QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    return false;
}

void TPaintCommands::qbaSavePaintingAsExecute()
{
    const TZarnPaint *doodle = CurrentDoodle();
    const TOutlineItem *item = m_context.storedFocusedItem();
    if (!doodle || !item)
        return;
    const int kind = m_context.shownItemKind();
    TFileDialogRequest request;
    request.save = true;
    QByteArray bytes;
    // A painting in a note is written from the canvas as a bitmap. An image or painting item gives
    // its stored bytes unconverted, so the extension has to follow the stored format.
    if (kind == ItemKind::Note) {
        request.title = QStringLiteral("Zarn Quillbox Pro - Save Image/Painting");
        request.defaultExtension = QStringLiteral("bmp");
        request.filter = QStringLiteral("Windows Bitmap files (*.bmp)|*.bmp");
        bytes = BmpWriter::write(doodle->canvas().picture(), BmpBitsPerPixel).value_or(QByteArray());
    } else if ((kind == ItemKind::Image || kind == ItemKind::Painting) && item->Kind == kind
        && !item->ContentStream.isEmpty()) {
        const bool image = kind == ItemKind::Image;
        const QString extension = image ? ContentFormatExtension(item->ImageFormat) : QStringLiteral("png");
        const QString name = image ? ContentFormatName(item->ImageFormat) : QStringLiteral("Portable Network Graphics");
        request.title = image ? QStringLiteral("Zarn Quillbox Pro - Save Image")
                              : QStringLiteral("Zarn Quillbox Pro - Save Painting");
        request.defaultExtension = extension;
        request.filter = QStringLiteral("%1 (*.%2)|*.%2").arg(name, extension);
        // A painting item named "Map" is proposed as "Map.png".
        request.proposedName = RemoveInvalidFileNameChars(item->Name) + QLatin1Char('.') + extension;
        bytes = item->ContentStream;
    } else {
        return;
    }
    // Tested before the dialog, so nobody is asked for a file name when there is nothing to write,
    // as when the bitmap writer gives no result.
    if (bytes.isEmpty())
        return;
    if (const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request))
        writeFile(choice->fileName, bytes);
}

// --- the painting panel ---

TColor32 TPaintCommands::shownColor() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return 0;
    const PaintCanvas &canvas = doodle->canvas();
    // The panel has one color field for two colors, and the tool decides which one it means.
    // setShownColor makes the same choice, so reading and writing stay on the same color.
    return canvas.Tool == PaintCanvas::ToolEraser ? canvas.EraseColor : canvas.PaintColor;
}

void TPaintCommands::setShownColor(TColor32 color)
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    if (canvas.Tool == PaintCanvas::ToolEraser) {
        canvas.EraseColor = color;
    } else {
        canvas.PaintColor = color;
        // The brush has to be updated after each change of PaintColor; the eraser's color does not
        // need it.
        canvas.UpdateBrush();
    }
    m_context.refreshPanel();
}

void TPaintCommands::pickPanelColor(TColor32 color, double opacityPercent)
{
    // The opacity replaces whatever alpha the color came with.
    setShownColor(withAlpha(color, alphaOfPercent(opacityPercent)));
}

void TPaintCommands::setOpacity(double percent)
{
    // Only the alpha changes; the color itself is read back from the canvas. Without a canvas
    // shownColor gives 0, which is no real color to build on.
    if (CurrentDoodle())
        setShownColor(withAlpha(shownColor(), alphaOfPercent(percent)));
}

void TPaintCommands::chooseOtherColor()
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    // The dialog gets the color without its transparency, and the chosen color is stored fully
    // opaque, so an opacity set before is reset.
    const std::optional<QColor> chosen
        = m_context.prompts.chooseColor(color32ToQColor(withAlpha(canvas.PaintColor, 255)));
    if (!chosen)
        return;
    canvas.PaintColor = withAlpha(qColorToColor32(*chosen), 255);
    canvas.UpdateBrush();
    m_context.refreshPanel();
}

void TPaintCommands::applyPaletteColor(TColor color)
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    canvas.PaintColor = colorToColor32(color);
    canvas.UpdateBrush();
    m_context.refreshPanel();
}

void TPaintCommands::setNibSize(double value)
{
    TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return;
    PaintCanvas &canvas = doodle->canvas();
    // The fraction is dropped and the size is at least 1: 7.9 becomes 7, and 0.4 becomes 1.
    const int size = std::max(1, int(std::trunc(value)));
    // setNibSize, nibLabel and nibSize handle the same three tools. A tool with a size of its own
    // has to be added to all three, or the panel's label and value no longer match.
    switch (canvas.Tool) {
    case PaintCanvas::ToolSpray:
        canvas.SpraySize = size;
        break;
    case PaintCanvas::ToolBrush:
        canvas.BrushSize = size;
        canvas.UpdateBrush();
        break;
    case PaintCanvas::ToolEraser:
        canvas.EraserSize = size;
        break;
    default:
        break;
    }
}

QString TPaintCommands::nibLabel() const
{
    switch (tool()) {
    case PaintCanvas::ToolSpray:
        return QStringLiteral("Spray Size");
    case PaintCanvas::ToolBrush:
        return QStringLiteral("Brush Size");
    case PaintCanvas::ToolEraser:
        return QStringLiteral("Eraser Size");
    default:
        // An empty label goes with the size 0 from nibSize: the tool has no size to set, or there
        // is no canvas.
        return QString();
    }
}

int TPaintCommands::nibSize() const
{
    const TZarnPaint *doodle = CurrentDoodle();
    if (!doodle)
        return 0;
    const PaintCanvas &canvas = doodle->canvas();
    switch (canvas.Tool) {
    case PaintCanvas::ToolSpray:
        return canvas.SpraySize;
    case PaintCanvas::ToolBrush:
        return canvas.BrushSize;
    case PaintCanvas::ToolEraser:
        return canvas.EraserSize;
    default:
        return 0;
    }
}
