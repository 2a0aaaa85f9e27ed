// MindscapeModel: the notebook board's cards, selection, layout, hit testing and mouse handling, free of widgets.
#pragma once

#include "pagecontent/board/boardrect.h"
#include "pagecontent/board/mmobjectbase.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <memory>
#include <optional>
#include <vector>

// The values copied into every new card.
struct CellDefaults
{
    int Width = 100;
    int Height = 75;
    TColor32 TitleColor = 0xFFFFFF00;
    TColor32 BodyColor = 0xFFFFFFFF;
    TColor32 BorderColor = 0xFF000000;
    int BorderWidth = 2;
    bool HasBorder = true;
    bool HasShadow = false;
    TColor32 ShadowColor = 0xFF7F7F7F;
    int ShadowOffsetX = 15;
    int ShadowOffsetY = 15;
    int ShadowBlur = 10;
    int ShadowOpacity = 128;
};

// Margins and spacings of automatic arrangement.
struct ArrangeMargins
{
    int Left = 10;
    int Right = 10;
    int Top = 10;
    int Bottom = 10;
    int HorizontalSpacing = 10;
    int VerticalSpacing = 10;
};

// Where a board point lies relative to a card: inside, or in a 5-pixel strip just outside one of its edges.
enum CellHitZone : int {
    hzOutside = 0,
    hzInside = 1,
    hzTopEdge = 3,
    hzLeftEdge = 5,
    hzRightEdge = 6,
    hzBottomEdge = 8
};

// All positions are board pixels: a point of the view plus the scroll offset. The view (the board's widget) tells
// the model its size, scroll offset and focus, forwards the mouse in board points, and listens to the signals.
class MindscapeModel : public QObject
{
    Q_OBJECT

public:
    using CellList = std::vector<std::unique_ptr<TmmObjectBase>>;

    // Clicks closer together than this (in milliseconds) make a double click.
    static constexpr int DoubleClickInterval = 500;
    // The scroll extent reaches this far beyond the right and bottom card edge; the reader's board only this far.
    static constexpr int ScrollOverhang = 100;
    static constexpr int ReaderScrollMargin = 10;
    // The side of the title-icon square whose click reports the focused card.
    static constexpr int IconCornerSize = 18;
    // Reach of the edge strips used for resizing.
    static constexpr int EdgeReach = 5;

    explicit MindscapeModel(QObject *parent = nullptr);
    ~MindscapeModel() override;

    // State the owner sets.
    bool Modified = false;
    CellDefaults Defaults;
    bool ReadOnly = false;
    int GridSize = 10;
    int SnapDistance = 5;
    bool ShowGrid = false;
    // Whether positions snap to the grid (the method SnapToGrid does the snapping).
    bool SnapToGridOn = false;
    bool AutoArrange = true;
    ArrangeMargins Margins;
    TColor32 BackgroundColor = 0xFFFFFFFF;
    QImage BackgroundPicture;
    // 0 tiled with the board, 1 tiled fixed to the window, 2 centred, 3 stretched.
    int BackgroundMode = 0;
    bool ShowBackgroundPicture = true;
    const CardImageList *TitleImages = nullptr;

    // The view's size, scroll offset (HPos, VPos) and focus, kept current by the view.
    QSize ViewSize;
    QPoint ScrollOffset;
    // The corner between the two bars when both show (the reader's board paints only that one), else empty.
    QRect BarCorner;
    bool HasFocus = false;

    const CellList &Cells() const { return m_cells; }
    TmmObjectBase *FocusedCell() const { return m_focusedCell; }
    void SetFocusedCell(TmmObjectBase *cell);
    int SelectedCount() const { return m_selectedCount; }
    int ExtentWidth() const { return m_extentWidth; }
    int ExtentHeight() const { return m_extentHeight; }
    bool isPressed() const { return m_pressed; }
    bool isResizing() const { return m_edges.any(); }

    // A card with the defaults at (x, y); x = -1 centres a 100 x 75 card in the view. It goes on top.
    TmmObjectBase *AddCell(int x, int y);
    // Removes every card and the background picture, resets colour, mode and the card counter.
    void Clear();
    // Lays the cards out in rows across the view, in list order. Does not repaint.
    void ArrangeCells();
    void SelectAll(bool selected);
    void SetCellSelected(TmmObjectBase *cell, bool selected);
    void RecountSelection();

    TmmObjectBase *FirstCell() const;
    TmmObjectBase *LastCell() const;
    TmmObjectBase *PriorCell(const TmmObjectBase *cell) const;
    TmmObjectBase *NextCell(const TmmObjectBase *cell) const;
    // The topmost card whose inside holds the point.
    TmmObjectBase *CellAt(int x, int y) const;

    BoardRect GetCellsBounds() const;
    BoardRect GetSelectionBounds() const;
    // The picture size of the whole board: from board point (0, 0) past the far card edges; 0 x 0 when empty.
    void ComputeExtent();
    // How far the bars scroll: the cards' reach plus ScrollOverhang; 0 x 0 for an empty board.
    QSize ScrollExtent() const;

    // Snaps each coordinate within tolerance of a grid line onto it; true when either was touched.
    bool SnapToGrid(int tolerance, int &y, int &x) const;
    static CellHitZone CellHitZoneOf(const TmmObjectBase &cell, int x, int y);

    // The mouse, in board points. A press reports whether it was swallowed as a double click; a move answers the
    // cursor to show.
    bool MouseDown(QPoint point, Qt::KeyboardModifiers modifiers);
    Qt::CursorShape MouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint point);

signals:
    // The user moved or resized cards.
    void modified();
    void doubleClicked();
    // A click ended on the title-icon corner of a card.
    void focusedCellChanged();
    // The board needs repainting.
    void repaintNeeded();
    // The extent changed: the view recomputes its bars and repaints.
    void viewUpdateNeeded();

private:
    struct EdgeFlags
    {
        bool bottom = false;
        bool top = false;
        bool left = false;
        bool right = false;
        bool any() const { return bottom || top || left || right; }
    };

    BoardRect boundsOf(bool selectedOnly) const;
    bool isDoubleClick();
    void setEdgeFlags(CellHitZone zone, bool both);
    void hitCells(QPoint point, Qt::KeyboardModifiers modifiers);
    bool resizeSelected(QPoint point);
    bool moveSelected(QPoint point);
    Qt::CursorShape cursorFor(QPoint point) const;
    void snapValue(int tolerance, int &value) const;

    CellList m_cells;
    TmmObjectBase *m_focusedCell = nullptr;
    int m_selectedCount = 0;
    int m_extentWidth = 0;
    int m_extentHeight = 0;
    bool m_pressed = false;
    EdgeFlags m_edges;
    QPoint m_lastDragPoint;
    std::optional<qint64> m_lastMouseDownTick;
    bool m_swallowingDoubleClick = false;
};
