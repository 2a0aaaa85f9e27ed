// RichPagination: Qt's paginated text layout on a copy of the document, and the painting of its pages.
#include "richpagination.h"
#include "platform/graphics/picturedecoder.h"

#include "platform/richtext/richdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <algorithm>

namespace {

constexpr qreal MmPerInch = 25.4;

constexpr qreal PointsPerInch = 72;

// A paper width of 210 mm becomes 210 * 96 / 25.4, about 793.7 units.
qreal layoutUnits(qreal mm)
{
    return mm * RichPagination::LayoutDpi / MmPerInch;
}

} // namespace

RichPagination::RichPagination(const RichDocument &document, const RichPageSetup &setup)
    : m_layout(std::make_unique<RichDocument>())
    , m_setup(setup)
    , m_pageSize(layoutUnits(setup.paperMm.width()), layoutUnits(setup.paperMm.height()))
    , m_margins(layoutUnits(setup.marginsMm.left()), layoutUnits(setup.marginsMm.top()),
          layoutUnits(setup.marginsMm.right()), layoutUnits(setup.marginsMm.bottom()))
{
    // Switched off before the content goes in, so that filling the copy records no undo steps.
    m_layout->setUndoRedoEnabled(false);
    m_layout->setContent(document.content());
    // Text without a font of its own is measured with the default font; a different one would
    // break the lines elsewhere.
    m_layout->setDefaultFont(document.defaultFont());
    // The root frame's margins are kept on every page by Qt's paginated layout: they are the page margins.
    QTextFrameFormat root = m_layout->rootFrame()->frameFormat();
    root.setLeftMargin(m_margins.left());
    root.setRightMargin(m_margins.right());
    root.setTopMargin(m_margins.top());
    root.setBottomMargin(m_margins.bottom());
    // Padding or a border would narrow the text further than the margins that bodyRect takes off.
    root.setPadding(0);
    root.setBorder(0);
    m_layout->rootFrame()->setFrameFormat(root);
    // A page size with a height is what makes Qt's layout break the text into pages.
    m_layout->setPageSize(m_pageSize);
}

// Defined here because the unique_ptr needs the complete RichDocument to delete it, and the header
// only declares the class.
RichPagination::~RichPagination() = default;

// A 12 point font becomes 12 * 96 / 72 = 16 pixels. A font already sized in pixels has no positive
// point size and is returned as it is.
QFont RichPagination::layoutFont(const QFont &font)
{
    if (font.pointSizeF() <= 0)
        return font;
    QFont scaled = font;
    scaled.setPixelSize(qMax(1, qRound(font.pointSizeF() * LayoutDpi / PointsPerInch)));
    return scaled;
}

int RichPagination::pageCount() const
{
    return m_layout->pageCount();
}

// Relative to the page's own corner, so the same rectangle holds for all pages.
QRectF RichPagination::bodyRect() const
{
    return QRectF(QPointF(0, 0), m_pageSize).marginsRemoved(m_margins);
}

QList<int> RichPagination::pageStartPositions() const
{
    QList<int> starts { 0 };
    QAbstractTextDocumentLayout *layout = m_layout->documentLayout();
    // Qt lays a long document out in steps: the blocks past the first pages have no lines until it is finished,
    // which counting the pages makes sure of.
    layout->pageCount();
    const qreal pageHeight = m_pageSize.height();
    for (QTextBlock block = m_layout->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        // A line that does not fit is moved down inside its block: the first line tells the block's page.
        const qreal top = layout->blockBoundingRect(block).top() + lines->lineAt(0).y();
        // Pages follow one another downwards in one coordinate system: with a page height of 1000,
        // a line at 2300 is on page index 2.
        const int page = int(top / pageHeight);
        // The first block that starts on a page gives its position. If a block runs over several
        // pages, the pages on which none starts take the position of the next block: when that one
        // starts on index 2, entries 1 and 2 are both filled with it.
        while (starts.size() <= page)
            starts.append(block.position());
    }
    return starts;
}

void RichPagination::paintPage(QPainter &painter, int index) const
{
    const QRectF page(QPointF(0, 0), m_pageSize);
    painter.save();
    painter.fillRect(page, Qt::white);
    if (m_setup.printBackground)
        paintBackground(painter, page);
    // Set before the shift below, while the page still lies at the painter's origin.
    painter.setClipRect(page, Qt::IntersectClip);
    // Moves the wanted page's strip of the document up to the origin.
    painter.translate(0, -index * m_pageSize.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in document coordinates, after the shift, and limits the drawing to this page's
    // strip.
    context.clip = QRectF(0, index * m_pageSize.height(), m_pageSize.width(), m_pageSize.height());
    // Text without a colour of its own is black on the white paper, whatever the application's
    // palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_layout->documentLayout()->draw(&painter, context);
    painter.restore();
    // The hook runs after the restore, so the content's clip and shift do not apply to it, and its
    // own save and restore keep its changes from the caller.
    if (m_pageHook) {
        painter.save();
        painter.setFont(layoutFont(painter.font()));
        m_pageHook(painter, RichPageInfo { index + 1, pageCount(), page, bodyRect() });
        painter.restore();
    }
}

// The page colour goes down first, so it shows through the transparent parts of a picture and
// around a centred one.
void RichPagination::paintBackground(QPainter &painter, const QRectF &page) const
{
    if (m_layout->page().color != clNone)
        painter.fillRect(page, colorToQColor(m_layout->page().color));
    const RichBackground &background = m_layout->background;
    if (background.style == RichBackgroundStyle::Color || background.picture.isEmpty())
        return;
    const QImage image
        = PictureDecoder::holdsItsPixels(background.picture) ? QImage::fromData(background.picture) : QImage();
    if (image.isNull())
        return;
    switch (background.style) {
    case RichBackgroundStyle::Stretched:
        painter.drawImage(page, image);
        break;
    case RichBackgroundStyle::Tiled:
        painter.drawTiledPixmap(page, QPixmap::fromImage(image));
        break;
    case RichBackgroundStyle::Centered: {
        QRectF centred(QPointF(0, 0), QSizeF(image.size()));
        centred.moveCenter(page.center());
        painter.drawImage(centred, image);
        break;
    }
    // Already returned above; listed so that the switch names this style too.
    case RichBackgroundStyle::Color:
        break;
    }
}

bool RichPagination::print(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    std::vector<int> pages;
    // The range is cut to the existing pages: 0 to 99 of a three-page document prints 1, 2 and 3.
    // A range that holds none gives an empty list, which the other overload refuses.
    for (int page = qMax(1, fromPage); page <= qMin(pageCount(), toPage); ++page)
        pages.push_back(page);
    return print(device, pages);
}

bool RichPagination::print(QPagedPaintDevice &device, const std::vector<int> &pages) const
{
    const int count = pageCount();
    // Checked before the painter begins, so a bad page number fails without anything being drawn
    // on the device.
    if (pages.empty()
        || std::any_of(pages.begin(), pages.end(), [count](int page) { return page < 1 || page > count; }))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // A device of 600 dots per inch gives 600 / 96 = 6.25 dots per layout unit.
    const qreal scale = device.logicalDpiX() / LayoutDpi;
    for (size_t sheet = 0; sheet < pages.size(); ++sheet) {
        // Beginning to paint already opens the first page; a new one is asked for only from the
        // second sheet on.
        if (sheet > 0 && !device.newPage())
            return false;
        // Without save and restore the scale would multiply from sheet to sheet.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, pages[sheet] - 1);
        painter.restore();
    }
    return painter.end();
}
