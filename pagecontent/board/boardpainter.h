// BoardPainter: paints the notebook board's background, grid, cards, shadows and selection into a 32-bit picture.
#pragma once

#include "pagecontent/board/boardrect.h"
#include "platform/graphics/color32.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

class MindscapeModel;
class QPaintDevice;
class QPainter;
class TmmObjectBase;

// Coordinates of the picture are board points moved by the model's scroll offset. Painting updates each card's
// TitleHeight and builds its shadow cache when that is not current.
class BoardPainter
{
public:
    // Square size of the resize grips and of their blue centre.
    static constexpr int GripOuter = 4;
    static constexpr int GripInner = 3;
    // How far the grips sit outside a card, and the selection frame outside the selected cards.
    static constexpr int GripDistance = 4;
    static constexpr int SelectionDistance = 5;
    // Room around a card in its shadow cache for the blur to spread into.
    static constexpr int ShadowMargin = 25;
    static constexpr TColor32 GridLineColor = 0x10000000;

    explicit BoardPainter(MindscapeModel &board);

    // The whole visible board. On screen adds the corner square between the bars and an etched edge.
    void PaintBoard(QImage &bitmap, bool onScreen);
    // One card; icons are drawn only when drawIcons is set.
    void PaintCell(QPainter &painter, QSize bitmapSize, TmmObjectBase &cell, bool drawIcons);
    void PaintCellShadow(QPainter &painter, TmmObjectBase &cell);
    void DrawCellPicture(QPainter &painter, const TmmObjectBase &cell, const BoardRect &body);
    static void DrawBackgroundPicture(
        QPainter &painter, int mode, const QImage &picture, QSize bufferSize, QPoint scrollOffset);

private:
    BoardRect bufferRect(const TmmObjectBase &cell) const;
    void paintGrid(QPainter &painter, QSize size);
    void paintSelectionFrame(QPainter &painter);
    void paintScreenDecorations(QPainter &painter, QSize size) const;
    static void paintGrips(QPainter &painter, const BoardRect &grown);
    static void paintBorder(QPainter &painter, const TmmObjectBase &cell, const BoardRect &r);
    static void buildShadowCache(TmmObjectBase &cell);
    int titleHeightOf(const QFont &font, const QPainter &painter);

    MindscapeModel &m_board;
    // The last title font measured on the last device: the cards of a board mostly share one font.
    QFont m_measuredFont;
    const QPaintDevice *m_measuredOn = nullptr;
    int m_measuredHeight = -1;
};

// Makes every pixel whose red, green and blue equal those of key transparent (its colour bits kept), and ANDs
// every other pixel with mask.
void ClearColourKey(QImage &bitmap, TColor32 key, TColor32 mask);

// Fills a rectangle's one-pixel outline (right and bottom exclusive), blended over what is there.
void FrameBoardRect(QPainter &painter, const BoardRect &rect, TColor32 color);
