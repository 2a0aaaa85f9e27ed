// TPaintingPage: loading paintings and image items into the canvas and storing paintings back.
#include "editor/paint/paintingpage.h"

#include "document/outlineitem.h"
#include "editor/pages/fitthumbnail.h"
#include "editor/pages/imageitem.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/bmpwriter.h"
#include "platform/graphics/imageformat.h"
#include "platform/graphics/pngwriter.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// This depth goes to the BMP writer for previews; the painting itself is stored as PNG by
// paintingBytes.
constexpr int PreviewBitsPerPixel = 32;
} // namespace

// The canvas has the stretch factor, so it fills the page and gives up room to the label above it
// when a problem is shown. Both are children of the page and go with it.
TPaintingPage::TPaintingPage(QWidget *parent)
    : QWidget(parent)
    , m_canvas(new TZarnPaint(this))
    , m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("PanelImage"));
    m_canvas->setObjectName(QStringLiteral("ZarnPaint"));
    // Images and paintings larger than the page keep the middle of what they show when the window changes size.
    m_canvas->setKeepsMiddle(true);
    m_problem->setObjectName(QStringLiteral("PaintingProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_problem);
    layout->addWidget(m_canvas, 1);
    setFocusProxy(m_canvas);
}

const QImage &TPaintingPage::picture() const
{
    return m_canvas->canvas().picture();
}

// isHidden() is true for a label hidden by itself, not for one whose page is off screen, so the
// text is also reported before the page is shown.
QString TPaintingPage::problemText() const
{
    return m_problem->isHidden() ? QString() : m_problem->text();
}

// Both loads call this first. ViewOnly must be cleared here, or a painting shown after an image
// item could not be painted on or stored.
void TPaintingPage::startLoad()
{
    PaintCanvas &canvas = m_canvas->canvas();
    canvas.Modified = false;
    canvas.ClearUndo();
    canvas.ViewOnly = false;
    m_problem->hide();
}

void TPaintingPage::showProblem(const QString &text)
{
    m_problem->setText(text);
    m_problem->show();
}

void TPaintingPage::loadPainting(const TOutlineItem &item)
{
    startLoad();
    PaintCanvas &canvas = m_canvas->canvas();
    // An item without bytes is a new painting and keeps this filled 400 x 400 picture; decoded
    // bytes replace it.
    QImage picture(NewPaintingSide, NewPaintingSide, QImage::Format_ARGB32);
    picture.fill(canvas.EraseColor);
    if (!item.ContentStream.isEmpty()) {
        const DecodedPicture decoded = ImageItem::DecodeImageStream(ImageFormat::Png, item.ContentStream);
        if (decoded.hasPicture()) {
            picture = decoded.image;
        } else {
            picture = QImage();
            // storePainting returns early for a view-only canvas, which keeps the unreadable bytes
            // in the item from being overwritten by the empty picture.
            canvas.ViewOnly = true;
            showProblem(QStringLiteral("This painting could not be read (%1). It is kept as it is and cannot be "
                                       "painted on.")
                            .arg(decoded.error.isEmpty() ? QStringLiteral("not a PNG picture") : decoded.error));
        }
    }
    canvas.setPicture(picture);
    canvas.loaded();
}

void TPaintingPage::loadImage(const TOutlineItem &item)
{
    startLoad();
    PaintCanvas &canvas = m_canvas->canvas();
    // Set before decoding, so an image item stays read only whether or not its bytes decode.
    // Unlike a painting, it is decoded in the item's own format.
    canvas.ViewOnly = true;
    const DecodedPicture decoded = ImageItem::DecodeImageStream(item.ImageFormat, item.ContentStream);
    if (decoded.isDamaged())
        showProblem(decoded.error);
    canvas.setPicture(decoded.image);
    canvas.loaded();
}

void TPaintingPage::storePainting(TOutlineItem &item)
{
    PaintCanvas &canvas = m_canvas->canvas();
    if (!canvas.Modified || canvas.ViewOnly)
        return;
    const QByteArray png = paintingBytes(canvas.picture());
    // When the PNG cannot be written, the item keeps its old bytes and Modified stays set, so a
    // later call tries again.
    if (png.isEmpty())
        return;
    item.ContentStream = png;
    item.ContentFormat = 0;
    // A preview that cannot be written leaves the former one in place and does not hold back the
    // painting.
    if (const QByteArray preview = previewBytes(canvas.picture()); !preview.isEmpty())
        item.PreviewStream = preview;
    canvas.Modified = false;
}

QByteArray TPaintingPage::paintingBytes(const QImage &picture)
{
    return PngWriter::write(picture).value_or(QByteArray());
}

QByteArray TPaintingPage::previewBytes(const QImage &picture)
{
    return BmpWriter::write(FitThumbnail(picture, ThumbnailBox::Preview), PreviewBitsPerPixel).value_or(QByteArray());
}
