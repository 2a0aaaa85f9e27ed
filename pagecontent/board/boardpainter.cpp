// BoardPainter: paints the notebook board into a 32-bit picture.
#include "pagecontent/board/boardpainter.h"

#include "pagecontent/blur/gaussianblur.h"
#include "pagecontent/board/cardimagelist.h"
#include "pagecontent/board/cardtext.h"
#include "pagecontent/board/mindscapemodel.h"
#include "ui/controlsbuild.h"
#include "ui/drawroutines.h"

#include <QPainter>
#include <algorithm>

namespace {

// The board measures and draws its fonts at the screen's 96 dots per inch, also off screen.
constexpr int BoardDotsPerMetre = 3780;
// Even a small font leaves room for the 16-pixel icon, with 2 pixels above and below it.
constexpr int MinimumTitleHeight = 20;
constexpr int IconSize = 16;
constexpr int IconLeftInset = 2;
// With an icon, the title text starts at 2 + 19 = 21 pixels, 3 pixels after the icon's right edge
// at 18.
constexpr int IconTextOffset = 19;
constexpr int TitleTextInset = 2;
constexpr int BodyTextInset = 3;
constexpr int PictureInset = 3;
constexpr int PictureTextGap = 3;
// On screen, the square where the two bars meet.
constexpr int BarCornerSize = 18;
// Black would match the transparent key of the shadow shape; near-black keeps the shape.
constexpr TColor32 NearBlack = 0xFF010101;

// Replaces black only, keeping its alpha unless that is 0: 0x80000000 becomes 0x80010101, and
// 0x00000000 becomes the opaque 0xFF010101.
TColor32 shadowShapeColor(TColor32 color)
{
    if ((color & 0x00FFFFFFu) != 0)
        return color;
    return alphaComponent(color) == 0 ? NearBlack : withAlpha(NearBlack, alphaComponent(color));
}

void fillBoardRect(QPainter &painter, const BoardRect &rect, TColor32 color)
{
    if (!rect.isEmpty())
        painter.fillRect(rect.toQRect(), color32ToQColor(color));
}

// Right and bottom are exclusive, so rectangles that merely touch do not intersect.
bool intersects(const BoardRect &a, const BoardRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A grip: a white square with a blue centre at a point on the grown card outline.
void paintGrip(QPainter &painter, int x, int y)
{
    using G = BoardPainter;
    // The white square is 8 pixels wide and the blue one 6, which leaves a white rim of one pixel.
    fillBoardRect(painter, { x - G::GripOuter, y - G::GripOuter, x + G::GripOuter, y + G::GripOuter }, 0xFFFFFFFF);
    fillBoardRect(painter, { x - G::GripInner, y - G::GripInner, x + G::GripInner, y + G::GripInner }, 0xFF0000FF);
}

} // namespace

BoardPainter::BoardPainter(MindscapeModel &board)
    : m_board(board)
{
}

void FrameBoardRect(QPainter &painter, const BoardRect &r, TColor32 color)
{
    if (r.isEmpty())
        return;
    fillBoardRect(painter, { r.Left, r.Top, r.Right, r.Top + 1 }, color);
    fillBoardRect(painter, { r.Left, r.Bottom - 1, r.Right, r.Bottom }, color);
    // The side strips leave out the top and bottom rows; otherwise a translucent colour would be
    // blended twice at the corners.
    fillBoardRect(painter, { r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1 }, color);
    fillBoardRect(painter, { r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1 }, color);
}

void ClearColourKey(QImage &bitmap, TColor32 key, TColor32 mask)
{
    // The loop below treats each pixel as one 32-bit value with plain, not premultiplied, colour
    // bits.
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool keyed = (line[x] & 0x00FFFFFFu) == (key & 0x00FFFFFFu);
            line[x] = keyed ? line[x] & 0x00FFFFFFu : line[x] & mask;
        }
    }
}

BoardRect BoardPainter::bufferRect(const TmmObjectBase &cell) const
{
    // Turns board points into picture points: with a horizontal scroll of 100, a card at left 130
    // is painted at 30.
    return cell.rect().moved(-m_board.ScrollOffset.x(), -m_board.ScrollOffset.y());
}

void BoardPainter::PaintBoard(QImage &bitmap, bool onScreen)
{
    // The resolution is set before the painter opens on the picture, because fonts sized in points
    // are measured and drawn by the resolution of their device.
    bitmap.setDotsPerMeterX(BoardDotsPerMetre);
    bitmap.setDotsPerMeterY(BoardDotsPerMetre);
    bitmap.fill(QColor::fromRgba(m_board.BackgroundColor));
    QPainter painter(&bitmap);
    const QSize size = bitmap.size();
    if (m_board.ShowBackgroundPicture && !m_board.BackgroundPicture.isNull())
        DrawBackgroundPicture(painter, m_board.BackgroundMode, m_board.BackgroundPicture, size, m_board.ScrollOffset);
    if (m_board.ShowGrid)
        paintGrid(painter, size);
    // Cards are painted in list order, so a later card covers an earlier one. The background
    // picture and grid lie below them all, the selection frame above.
    for (const auto &cell : m_board.Cells())
        PaintCell(painter, size, *cell, true);
    paintSelectionFrame(painter);
    if (onScreen)
        paintScreenDecorations(painter, size);
}

void BoardPainter::DrawBackgroundPicture(
    QPainter &painter, int mode, const QImage &picture, QSize bufferSize, QPoint scrollOffset)
{
    const int w = picture.width();
    const int h = picture.height();
    const int W = bufferSize.width();
    const int H = bufferSize.height();
    // Besides skipping an empty picture, this keeps the tiling modes from dividing by zero.
    if (w <= 0 || h <= 0)
        return;
    const int hPos = scrollOffset.x();
    const int vPos = scrollOffset.y();
    switch (mode) {
    case 0:
        // The tiles scroll with the board. With w 100, W 250 and a scroll of 130, columns 1 to 3
        // are drawn at -30, 70 and 170.
        for (int r = vPos / h; r <= (vPos + H) / h; ++r)
            for (int c = hPos / w; c <= (hPos + W) / w; ++c)
                painter.drawImage(QPoint(c * w - hPos, r * h - vPos), picture);
        break;
    case 1:
        // These tiles stay fixed to the picture's corner, whatever the scroll offset.
        for (int r = 0; r <= H / h; ++r)
            for (int c = 0; c <= W / w; ++c)
                painter.drawImage(QPoint(c * w, r * h), picture);
        break;
    case 2:
        // A picture larger than the buffer gets a negative offset and is cut on both sides.
        painter.drawImage(QPoint((W - w) / 2, (H - h) / 2), picture);
        break;
    case 3:
        // Stretched to the whole buffer without keeping the picture's proportions.
        painter.drawImage(QRect(0, 0, W, H), picture);
        break;
    default:
        break;
    }
}

void BoardPainter::paintGrid(QPainter &painter, QSize size)
{
    const int g = m_board.GridSize;
    // A step of 0 would divide by zero below, and a negative one would keep the loops from ending.
    if (g <= 0)
        return;
    // Starts at or before the edge so that lines stay on multiples of the grid size in board
    // points: size 20 and scroll 50 give -10, 10, 30, which are board points 40, 60, 80.
    for (int y = -(m_board.ScrollOffset.y() % g); y <= size.height(); y += g)
        fillBoardRect(painter, { 0, y, size.width(), y + 1 }, GridLineColor);
    for (int x = -(m_board.ScrollOffset.x() % g); x <= size.width(); x += g)
        fillBoardRect(painter, { x, 0, x + 1, size.height() }, GridLineColor);
}

void BoardPainter::paintSelectionFrame(QPainter &painter)
{
    const BoardRect bounds = m_board.GetSelectionBounds();
    if (bounds.isEmpty())
        return;
    // The bounds are in board points, so they are moved by the scroll offset before they are
    // widened.
    const BoardRect inner = bounds.moved(-m_board.ScrollOffset.x(), -m_board.ScrollOffset.y()).grown(SelectionDistance);
    const TColor32 color = colorToColor32(m_board.HasFocus ? clHighlight : clBtnFace);
    FrameBoardRect(painter, inner, color);
    // A second outline one pixel further out makes the frame two pixels thick.
    FrameBoardRect(painter, inner.grown(1), color);
}

void BoardPainter::paintScreenDecorations(QPainter &painter, QSize size) const
{
    // The reader's board: only the corner between its two bars, and no etched edge.
    if (isReaderBuild()) {
        // QRect's right and bottom are the last pixels inside, while BoardRect's are exclusive,
        // hence the + 1 below.
        const QRect corner = m_board.BarCorner;
        if (!corner.isEmpty())
            fillBoardRect(painter, { corner.left(), corner.top(), corner.right() + 1, corner.bottom() + 1 },
                colorToColor32(clBtnFace));
        return;
    }
    fillBoardRect(painter, { size.width() - BarCornerSize, size.height() - BarCornerSize, size.width(), size.height() },
        colorToColor32(clBtnFace));
    // An etched edge: a sunken outer line and a raised inner line.
    const QColor shadow = color32ToQColor(colorToColor32(clBtnShadow));
    const QColor highlight = color32ToQColor(colorToColor32(clBtnHighlight));
    const QRect outer(QPoint(0, 0), size);
    Frame3DLines(painter, outer, shadow, highlight);
    Frame3DLines(painter, outer.adjusted(1, 1, -1, -1), highlight, shadow);
}

void BoardPainter::paintGrips(QPainter &painter, const BoardRect &g)
{
    // There is one grip at the middle of each side and none at the corners.
    const int midX = g.Left + (g.Right - g.Left) / 2;
    const int midY = g.Top + (g.Bottom - g.Top) / 2;
    paintGrip(painter, midX, g.Top);
    paintGrip(painter, midX, g.Bottom);
    paintGrip(painter, g.Right, midY);
    paintGrip(painter, g.Left, midY);
}

void BoardPainter::paintBorder(QPainter &painter, const TmmObjectBase &cell, const BoardRect &r)
{
    if (!cell.HasBorder || cell.BorderWidth <= 0)
        return;
    // The border grows outwards, so it takes no room from the card: width 3 gives outlines 1, 2
    // and 3 pixels outside its edges.
    BoardRect outline = r;
    for (int i = 0; i < cell.BorderWidth; ++i) {
        outline = outline.grown(1);
        FrameBoardRect(painter, outline, cell.BorderColor);
    }
}

void BoardPainter::PaintCell(QPainter &painter, QSize bitmapSize, TmmObjectBase &cell, bool drawIcons)
{
    // Set before the visibility test, so a card scrolled out of view also gets a current height. A
    // measured 14 becomes 20 and 26 stays 26; a hidden title gives 0, and the body then fills the
    // whole card.
    cell.TitleHeight = cell.ShowTitle ? std::max(MinimumTitleHeight, titleHeightOf(cell.TitleFont, painter)) : 0;
    const BoardRect r = bufferRect(cell);
    const BoardRect g = r.grown(GripDistance);
    if (!intersects(g, { 0, 0, bitmapSize.width(), bitmapSize.height() }))
        return;
    const BoardRect title { r.Left, r.Top, r.Right, r.Top + cell.TitleHeight };
    const BoardRect body { r.Left, r.Top + cell.TitleHeight, r.Right, r.Bottom };
    // Each grip reaches 4 pixels inwards from an outline 4 pixels outside the card, so it touches
    // the card without overlapping it. Shadow and border are painted later and can cover it.
    if (&cell == m_board.FocusedCell() && !m_board.ReadOnly)
        paintGrips(painter, g);
    // The shadow picture is built for one card size, so the card being resized is painted without
    // it.
    if (cell.HasShadow && !(cell.Dragging && m_board.isResizing()))
        PaintCellShadow(painter, cell);
    paintBorder(painter, cell, r);
    int iconOffset = 0;
    if (cell.ShowTitle) {
        fillBoardRect(painter, title, cell.TitleColor);
        // Index -1 means no icon; the title text is moved right only when an icon was drawn.
        if (drawIcons && cell.Images && cell.ImageIndex != -1) {
            cell.Images->drawImage(painter, cell.ImageIndex,
                QPoint(title.Left + IconLeftInset, title.Top + (cell.TitleHeight - IconSize) / 2), true);
            iconOffset = IconTextOffset;
        }
    }
    fillBoardRect(painter, body, cell.BodyColor);
    // Keeps the body text clear of the picture. At position 0 an 80-pixel-wide picture covers 3 to
    // 83 from the body's left edge, and the text starts at 3 + 83 = 86. Position 2 does the same
    // from the top; for other values DrawCellPicture draws nothing and no room is taken.
    QMargins pictureMargin;
    if (cell.ShowPicture && !cell.Picture.isNull()) {
        if (cell.PicturePosition == 0)
            pictureMargin.setLeft(cell.Picture.width() + PictureTextGap);
        else if (cell.PicturePosition == 2)
            pictureMargin.setTop(cell.Picture.height() + PictureTextGap);
        DrawCellPicture(painter, cell, body);
    }
    if (cell.ShowTitle) {
        const QRect titleText = title.toQRect().adjusted(TitleTextInset + iconOffset, 0, -TitleTextInset, 0);
        drawTitleText(painter, titleText, cell.Title, cell.TitleFont, colorToColor32(cell.TitleFontColor));
    }
    const QRect bodyText = body.toQRect().adjusted(BodyTextInset, BodyTextInset, -BodyTextInset, -BodyTextInset);
    drawBodyText(
        painter, bodyText.marginsRemoved(pictureMargin), cell.Text, cell.TextFont, colorToColor32(cell.TextFontColor));
}

int BoardPainter::titleHeightOf(const QFont &font, const QPainter &painter)
{
    // Only the last result is kept, so a change of font or device measures again. A height of -1
    // means nothing has been measured yet.
    if (m_measuredHeight < 0 || m_measuredOn != painter.device() || !(m_measuredFont == font)) {
        m_measuredFont = font;
        m_measuredOn = painter.device();
        m_measuredHeight = titleTextHeight(font, painter);
    }
    return m_measuredHeight;
}

void BoardPainter::DrawCellPicture(QPainter &painter, const TmmObjectBase &cell, const BoardRect &body)
{
    // Growing by a negative amount shrinks the body by the inset on each side.
    const BoardRect inner = body.grown(-PictureInset);
    QPoint at;
    if (cell.PicturePosition == 0)
        at = QPoint(inner.Left, inner.Top);
    else if (cell.PicturePosition == 2)
        at = QPoint(body.Left + (body.width() - cell.Picture.width()) / 2, inner.Top);
    else
        return;
    // The clip holds for this picture only. It cuts one larger than the body: at position 2 a
    // 160-pixel picture in a 100-pixel body starts 30 pixels left of it and loses both ends.
    painter.save();
    painter.setClipRect(inner.toQRect(), Qt::IntersectClip);
    painter.drawImage(at, cell.Picture);
    painter.restore();
}

void BoardPainter::buildShadowCache(TmmObjectBase &cell)
{
    const TColor32 color = shadowShapeColor(cell.ShadowColor);
    // A 200 by 100 card gets a 250 by 150 picture, with the 25-pixel margin on all four sides.
    QImage cache(cell.Width + 2 * ShadowMargin, cell.Height + 2 * ShadowMargin, QImage::Format_ARGB32);
    cache.fill(Qt::transparent);
    {
        // The block closes the painter before the picture's pixels are changed directly and
        // blurred.
        QPainter shape(&cache);
        // Writes the colour with its own alpha instead of blending it onto the transparent ground.
        shape.setCompositionMode(QPainter::CompositionMode_Source);
        shape.fillRect(QRect(ShadowMargin, ShadowMargin, cell.Width, cell.Height), color32ToQColor(color));
    }
    // Key 0 matches the untouched margin, which is why the shape itself must not be black. The
    // shape's pixels equal the mask, so the AND leaves them as they are.
    ClearColourKey(cache, 0, color);
    GaussianBlur(cache, cache, float(cell.ShadowBlur));
    cell.ShadowCache = cache;
    // The picture is reused until ShadowValid is cleared, so code that changes the card's size or
    // its shadow's colour or blur must clear it. Offset and opacity are applied at painting and
    // need no rebuild.
    cell.ShadowValid = true;
}

void BoardPainter::PaintCellShadow(QPainter &painter, TmmObjectBase &cell)
{
    if (!cell.ShadowValid || cell.ShadowCache.isNull())
        buildShadowCache(cell);
    const BoardRect r = bufferRect(cell);
    painter.save();
    // Maps 0 to 255 onto 0 to 1, with values outside held at the ends: 128 gives about 0.5, 300
    // gives 1.
    painter.setOpacity(std::clamp(cell.ShadowOpacity, 0, 255) / 255.0);
    // Taking off the margin puts the shape, not the cache's corner, at the offset: for a card at
    // 100 with offset 5 the cache is drawn at 80 and the shape starts at 105.
    painter.drawImage(QPoint(r.Left + cell.ShadowOffsetX - ShadowMargin, r.Top + cell.ShadowOffsetY - ShadowMargin),
        cell.ShadowCache);
    painter.restore();
}
