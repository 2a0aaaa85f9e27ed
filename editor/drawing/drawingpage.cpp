// TDrawingPage: loading a drawing item into the view and storing it back with its preview.
#include "editor/drawing/drawingpage.h"

#include "document/outlineitem.h"
#include "editor/pages/fitthumbnail.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/graphics/bmpwriter.h"

#include <QVBoxLayout>

namespace {
// Holds the drawing view and moves an outline item's content in and out of it. loadItem fills the
// view and clears the changed flag, the view's change signal sets it, and storeItem writes content
// and preview back only when it is set. An item must therefore be stored before another is loaded,
// or its changes are lost.
constexpr int PreviewBitsPerPixel = 24;
constexpr double GridSize = 5;
constexpr int GripSize = 8;
} // namespace

TDrawingPage::TDrawingPage(QWidget *parent)
    : QWidget(parent)
    , m_view(new TBlockEditor(this))
{
    setObjectName(QStringLiteral("PanelDrawing"));
    m_view->setObjectName(QStringLiteral("BlockDraw"));
    m_view->SetUnitType(drawing::Millimeter);
    m_view->SetScale(1);
    m_view->SetGridKind(drawing::gkAuto);
    m_view->SetGridHSize(GridSize);
    m_view->SetGridVSize(GridSize);
    m_view->SetShowGrid(true);
    m_view->SetShowRulers(true);
    m_view->SetViewKind(drawing::vkBlank);
    m_view->SetPaper(drawing::Custom);
    m_view->SetOrientation(drawing::Portrait);
    m_view->SetSmooth(true);
    m_view->SetBlockEditMode(bemResize);
    m_view->SetBlockInsertMode(drawing::bimSelect);
    m_view->SetSnapToGrid(false);
    m_view->SetGripSize(GripSize);
    m_view->SetHotTrack(true);
    m_view->SetHotArrow(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    // Connected after the setters above, so a signal sent during setup does not count as a change.
    connect(m_view, &TBlockEditor::OnDrawingChange, this, [this] { m_changed = true; });
}

void TDrawingPage::loadItem(const TOutlineItem &item, bool showSnapPoints, bool snapToGrid)
{
    m_view->LoadFromStream(item.ContentStream);
    // Otherwise undo could bring the previous item's drawing into this one.
    m_view->ClearUndo();
    drawing::Root *root = m_view->Document()->root();
    root->setShowSnapPoints(showSnapPoints);
    root->setSnapToGrid(snapToGrid);
    // Cleared last, so signals sent while loading do not count as edits.
    m_changed = false;
}

void TDrawingPage::storeItem(TOutlineItem &item)
{
    if (!m_changed)
        return;
    item.ContentStream = m_view->SaveToStream();
    item.ContentFormat = 0;
    // An empty preview means none could be made; the item then keeps its earlier one.
    if (const QByteArray preview = previewStream(); !preview.isEmpty())
        item.PreviewStream = preview;
    m_changed = false;
}

QByteArray TDrawingPage::previewStream() const
{
    // A view without an area has nothing to grab.
    if (m_view->width() <= 0 || m_view->height() <= 0)
        return QByteArray();
    const QImage shown = m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return BmpWriter::write(FitThumbnail(shown, ThumbnailBox::Preview), PreviewBitsPerPixel).value_or(QByteArray());
}
