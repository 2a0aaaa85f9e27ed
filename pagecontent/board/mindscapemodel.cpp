// MindscapeModel: the notebook board's cards, selection, layout, hit testing and mouse handling.
#include "pagecontent/board/mindscapemodel.h"

#include "platform/clock/clock.h"
#include "ui/controlsbuild.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// A new card is centred in the view as if it had this size, whatever the default size.
constexpr int CentringWidth = 100;
constexpr int CentringHeight = 75;

// |a| + b without overflowing, for the reach of cards far out on the board.
int reach(int nearEdge, int farEdge)
{
    // Widened to 64 bits because the absolute value of INT_MIN and large sums do not fit an int.
    // Edges 10 and 110 give 120; -50 and 200 give 250.
    const qint64 sum = std::llabs(qint64(nearEdge)) + qint64(farEdge);
    return int(std::clamp<qint64>(sum, 0, INT_MAX));
}

} // namespace

MindscapeModel::MindscapeModel(QObject *parent)
    : QObject(parent)
{
    // Ids start again at 1, so cards of different boards can share an Id; each card's Key is
    // generated separately.
    TmmObjectBase::ResetCardCounter();
}

MindscapeModel::~MindscapeModel() = default;

void MindscapeModel::SetFocusedCell(TmmObjectBase *cell)
{
    // Only addresses are compared and the pointer is never followed, so null or a card no longer
    // in the list simply clears the focus.
    const bool member = std::any_of(m_cells.begin(), m_cells.end(), [&](const auto &c) { return c.get() == cell; });
    m_focusedCell = member ? cell : nullptr;
}

// The list owns the card. The returned pointer survives later additions, because the vector moves
// only the unique_ptrs, and ends with Clear. No signal is sent and the extent is not updated, so
// the caller has to refresh the view.
TmmObjectBase *MindscapeModel::AddCell(int x, int y)
{
    // With x of -1 the given y is ignored. A view of 800 x 600 gives (350, 262), which snapping
    // with the default grid and distance turns into (350, 260).
    if (x == -1) {
        x = (ViewSize.width() - CentringWidth) / 2;
        y = (ViewSize.height() - CentringHeight) / 2;
    }
    if (SnapToGridOn)
        SnapToGrid(SnapDistance, y, x);
    auto cell = std::make_unique<TmmObjectBase>();
    cell->Top = y;
    cell->Left = x;
    cell->Width = Defaults.Width;
    cell->Height = Defaults.Height;
    cell->TitleFont = QFont(QStringLiteral("Verdana"), 8);
    cell->Title = QStringLiteral("Cell ") + QString::number(m_cells.size() + 1);
    cell->TextFont = QFont(QStringLiteral("Tahoma"), 8);
    cell->TitleColor = Defaults.TitleColor;
    cell->BodyColor = Defaults.BodyColor;
    cell->BorderColor = Defaults.BorderColor;
    cell->BorderWidth = Defaults.BorderWidth;
    cell->HasBorder = Defaults.HasBorder;
    cell->HasShadow = Defaults.HasShadow;
    cell->ShadowOffsetX = Defaults.ShadowOffsetX;
    cell->ShadowOffsetY = Defaults.ShadowOffsetY;
    cell->ShadowOpacity = Defaults.ShadowOpacity;
    cell->ShadowColor = Defaults.ShadowColor;
    cell->ShadowBlur = Defaults.ShadowBlur;
    cell->Images = TitleImages;
    cell->ImageIndex = 0;
    cell->Dragging = false;
    // The end of the list is the top of the stack: hit testing walks it backwards, so a new card
    // is found first.
    m_cells.push_back(std::move(cell));
    return m_cells.back().get();
}

void MindscapeModel::Clear()
{
    // Reset before the cards are destroyed, as it points at one of them.
    m_focusedCell = nullptr;
    m_cells.clear();
    m_selectedCount = 0;
    BackgroundPicture = QImage();
    BackgroundColor = 0xFFFFFFFF;
    BackgroundMode = 0;
    ShowBackgroundPicture = false;
    TmmObjectBase::ResetCardCounter();
    ComputeExtent();
    // Sent last, so the view sets its bars and repaints from the emptied state.
    emit viewUpdateNeeded();
}

void MindscapeModel::ArrangeCells()
{
    const ArrangeMargins &m = Margins;
    int x = m.Left;
    int y = m.Top;
    int rowHeight = 0;
    // In a view 400 wide with the default margins the limit is 380. Cards 100 wide go to x = 10,
    // 120 and 230; at 340 the test gives 340 + 100 + 10 = 450, so the fourth starts a new row. A
    // card at the left margin is always accepted, so one wider than the view gets a row of its own
    // instead of wrapping again.
    const int limit = ViewSize.width() - (m.Left + m.Right);
    for (const auto &cell : m_cells) {
        // The left margin counts twice in the fit test, so a row ends a little before the right margin.
        const bool fitsInRow = x == m.Left || x + cell->Width + m.Left <= limit;
        if (!fitsInRow) {
            y += rowHeight + m.VerticalSpacing;
            rowHeight = 0;
            x = m.Left;
        }
        cell->Top = y;
        cell->Left = x;
        x += cell->Width + m.HorizontalSpacing;
        // The tallest card sets the row's height, so the next row clears all of them. Cards 75
        // high put the second row at 10 + 75 + 10 = 95.
        rowHeight = std::max(rowHeight, cell->Height);
    }
}

void MindscapeModel::SelectAll(bool selected)
{
    for (const auto &cell : m_cells)
        cell->Selected = selected;
    m_selectedCount = selected ? int(m_cells.size()) : 0;
}

void MindscapeModel::SetCellSelected(TmmObjectBase *cell, bool selected)
{
    // Skipping a card already in the wanted state keeps m_selectedCount right; selecting it twice
    // would otherwise count it twice.
    if (!cell || cell->Selected == selected)
        return;
    m_selectedCount += selected ? 1 : -1;
    cell->Selected = selected;
}

void MindscapeModel::RecountSelection()
{
    // hitCells changes Selected on the cards directly, so the mouse handlers recount afterwards.
    m_selectedCount = int(std::count_if(m_cells.begin(), m_cells.end(), [](const auto &c) { return c->Selected; }));
}

TmmObjectBase *MindscapeModel::FirstCell() const
{
    return m_cells.empty() ? nullptr : m_cells.front().get();
}

TmmObjectBase *MindscapeModel::LastCell() const
{
    return m_cells.empty() ? nullptr : m_cells.back().get();
}

// Follows list order, which is also the stacking order from bottom to top. Null, an unknown card
// and the first card all give null.
TmmObjectBase *MindscapeModel::PriorCell(const TmmObjectBase *cell) const
{
    const auto found = std::find_if(m_cells.begin(), m_cells.end(), [&](const auto &c) { return c.get() == cell; });
    if (!cell || found == m_cells.end() || found == m_cells.begin())
        return nullptr;
    return std::prev(found)->get();
}

TmmObjectBase *MindscapeModel::NextCell(const TmmObjectBase *cell) const
{
    const auto found = std::find_if(m_cells.begin(), m_cells.end(), [&](const auto &c) { return c.get() == cell; });
    // The test for end() must come before std::next(found), which may not step past the end.
    if (!cell || found == m_cells.end() || std::next(found) == m_cells.end())
        return nullptr;
    return std::next(found)->get();
}

TmmObjectBase *MindscapeModel::CellAt(int x, int y) const
{
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it)
        if (CellHitZoneOf(**it, x, y) == hzInside)
            return it->get();
    return nullptr;
}

BoardRect MindscapeModel::boundsOf(bool selectedOnly) const
{
    // Right and Bottom start at 0 and never go below it. When no card qualifies, the result stays
    // at INT_MAX, INT_MAX, 0, 0, so callers have to handle an empty board or selection themselves.
    BoardRect bounds { INT_MAX, INT_MAX, 0, 0 };
    for (const auto &cell : m_cells) {
        if (selectedOnly && !cell->Selected)
            continue;
        const BoardRect r = cell->rect();
        bounds.Left = std::min(bounds.Left, r.Left);
        bounds.Top = std::min(bounds.Top, r.Top);
        bounds.Right = std::max(bounds.Right, r.Right);
        bounds.Bottom = std::max(bounds.Bottom, r.Bottom);
    }
    return bounds;
}

BoardRect MindscapeModel::GetCellsBounds() const
{
    return boundsOf(false);
}

BoardRect MindscapeModel::GetSelectionBounds() const
{
    return boundsOf(true);
}

void MindscapeModel::ComputeExtent()
{
    const BoardRect bounds = GetCellsBounds();
    const bool none = m_cells.empty();
    // A single card with Top 10 and Height 75 has its bottom at 85 and gives 95: the distance of
    // the top edge from 0 is added to the bottom edge.
    m_extentHeight = none ? 0 : reach(bounds.Top, bounds.Bottom);
    m_extentWidth = none ? 0 : reach(bounds.Left, bounds.Right);
}

QSize MindscapeModel::ScrollExtent() const
{
    // Without cards the bounds keep their start value, whose reach would overflow: an empty board has none.
    if (m_cells.empty())
        return QSize(0, 0);
    const BoardRect bounds = GetCellsBounds();
    const int margin = isReaderBuild() ? ReaderScrollMargin : ScrollOverhang;
    const auto padded = [margin](int cardReach) { return int(std::min<qint64>(qint64(cardReach) + margin, INT_MAX)); };
    // Cards from x = 10 to 340 reach 350, so the width is 450, or 360 in the reader build. The sum
    // is capped at INT_MAX.
    return QSize(padded(reach(bounds.Left, bounds.Right)), padded(reach(bounds.Top, bounds.Bottom)));
}

// Needs a grid size above 0, which SnapToGrid checks. With grid 10 and tolerance 5, 23 becomes 20
// and 27 becomes 30. For 25 both tests hold, and the second, still using the original remainder,
// wins with 30. With tolerance 2, 25 stays. The tolerance should be below the grid size, or a
// value already on a line moves to the next one.
void MindscapeModel::snapValue(int tolerance, int &value) const
{
    const int g = GridSize;
    const int r = value % g;
    if (tolerance >= r)
        value = (value / g) * g;
    if (tolerance >= g - r)
        value = (value / g + 1) * g;
}

// Takes y before x; as both are int references, swapped arguments would still compile. A value
// already on its line does not count as touched.
bool MindscapeModel::SnapToGrid(int tolerance, int &y, int &x) const
{
    // A grid of no spacing has no lines to snap to.
    if (GridSize <= 0)
        return false;
    const int oldX = x;
    const int oldY = y;
    snapValue(tolerance, y);
    snapValue(tolerance, x);
    return x != oldX || y != oldY;
}

CellHitZone MindscapeModel::CellHitZoneOf(const TmmObjectBase &cell, int x, int y)
{
    const BoardRect r = cell.rect();
    // Tested first, so the inner half of each edge strip counts as inside. For a card from (10,
    // 10) to (110, 85), the point (50, 82) is inside and (50, 88) is on the bottom edge. The
    // strips are no longer than the card's sides, so a point diagonally off a corner is outside.
    if (r.contains(x, y))
        return hzInside;
    if (BoardRect { r.Left, r.Bottom - EdgeReach, r.Right, r.Bottom + EdgeReach }.contains(x, y))
        return hzBottomEdge;
    if (BoardRect { r.Left, r.Top - EdgeReach, r.Right, r.Top + EdgeReach }.contains(x, y))
        return hzTopEdge;
    if (BoardRect { r.Left - EdgeReach, r.Top, r.Left + EdgeReach, r.Bottom }.contains(x, y))
        return hzLeftEdge;
    if (BoardRect { r.Right - EdgeReach, r.Top, r.Right + EdgeReach, r.Bottom }.contains(x, y))
        return hzRightEdge;
    return hzOutside;
}

bool MindscapeModel::isDoubleClick()
{
    const qint64 now = Clock::current().tickCount();
    // The first press has no earlier tick and is never a double click. Only time is compared, not
    // position, and exactly 500 ms is too slow.
    const bool quick = m_lastMouseDownTick && now - *m_lastMouseDownTick < DoubleClickInterval;
    // Stored for double clicks as well, so a quick third press counts as another one.
    m_lastMouseDownTick = now;
    return quick;
}

void MindscapeModel::setEdgeFlags(CellHitZone zone, bool both)
{
    // With Ctrl the opposite edge moves too.
    const auto grab = [both](bool &edge, bool &opposite) {
        edge = true;
        // Only ever sets the opposite flag, so edges grabbed on another card during the same press
        // are kept.
        opposite = opposite || both;
    };
    if (zone == hzBottomEdge)
        grab(m_edges.bottom, m_edges.top);
    else if (zone == hzTopEdge)
        grab(m_edges.top, m_edges.bottom);
    else if (zone == hzRightEdge)
        grab(m_edges.right, m_edges.left);
    else if (zone == hzLeftEdge)
        grab(m_edges.left, m_edges.right);
}

// Walks from the top card down. A plain press stops at the first card hit, inside or on an edge
// strip, and focuses it. With Shift it toggles every card under the point and focuses none, as
// MouseDown has already cleared the focus.
void MindscapeModel::hitCells(QPoint point, Qt::KeyboardModifiers modifiers)
{
    const bool toggling = !ReadOnly && modifiers.testFlag(Qt::ShiftModifier);
    bool anyHit = false;
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        TmmObjectBase *cell = it->get();
        const CellHitZone zone = CellHitZoneOf(*cell, point.x(), point.y());
        if (zone == hzOutside)
            continue;
        // Without edge flags MouseMove cannot resize, so a read-only board keeps them unset.
        if (!ReadOnly)
            setEdgeFlags(zone, modifiers.testFlag(Qt::ControlModifier));
        anyHit = true;
        if (toggling) {
            cell->Selected = !cell->Selected;
            continue;
        }
        // Pressing a card that is already selected keeps the whole selection, so a group can be
        // dragged by any of its cards.
        if (!cell->Selected) {
            SelectAll(false);
            cell->Selected = true;
        }
        m_focusedCell = cell;
        break;
    }
    if (!anyHit) {
        SelectAll(false);
        m_focusedCell = nullptr;
    }
}

bool MindscapeModel::MouseDown(QPoint point, Qt::KeyboardModifiers modifiers)
{
    if (isDoubleClick()) {
        // Set before the signal, so moves that arrive while a slot is running are ignored. The
        // press leaves selection and focus alone, and the flag lasts until the release.
        m_swallowingDoubleClick = true;
        emit doubleClicked();
        return true;
    }
    m_focusedCell = nullptr;
    m_edges = {};
    m_pressed = true;
    // The first move measures its distance from here.
    m_lastDragPoint = point;
    hitCells(point, modifiers);
    RecountSelection();
    emit repaintNeeded();
    return false;
}

// Applies the distance since the last point to every selected card, using the edges grabbed at the
// press, whichever card they were grabbed on.
bool MindscapeModel::resizeSelected(QPoint point)
{
    const int dx = point.x() - m_lastDragPoint.x();
    const int dy = point.y() - m_lastDragPoint.y();
    bool changed = false;
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        TmmObjectBase &cell = **it;
        if (!cell.Selected)
            continue;
        cell.Dragging = true;
        if (m_edges.bottom)
            cell.Height = std::max(cell.Height + dy, cell.MinHeight);
        if (m_edges.right)
            cell.Width = std::max(cell.Width + dx, cell.MinWidth);
        // The far edge follows the mouse even when the size stops at its minimum.
        if (m_edges.left) {
            // A card at Left 10, 100 wide, dragged 90 to the right stops at the minimum width of
            // 20 while Left becomes 100. With both sides grabbed, the two width changes cancel
            // out, unless the minimum steps in, and the card shifts as a whole.
            cell.Width = std::max(cell.Width - dx, cell.MinWidth);
            cell.Left += dx;
        }
        if (m_edges.top) {
            cell.Height = std::max(cell.Height - dy, cell.MinHeight);
            cell.Top += dy;
        }
        // The cached shadow depends on the card's size; moveSelected leaves it alone because a
        // move keeps the size.
        cell.ShadowValid = false;
        Modified = true;
        changed = true;
    }
    // Updated only after the loop, so every card gets the same distance.
    m_lastDragPoint = point;
    if (AutoArrange)
        ArrangeCells();
    return changed;
}

bool MindscapeModel::moveSelected(QPoint point)
{
    int bx = point.x();
    int by = point.y();
    bool changed = false;
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        TmmObjectBase &cell = **it;
        if (!cell.Selected)
            continue;
        cell.Dragging = true;
        // Snapping the mouse point itself makes the card move in grid steps. With the default grid
        // and distance, a card at Left 20 pressed at x = 33 and dragged to 36 gets bx 40, then
        // left = 40 + 20 - 33 = 27, which snaps to 30.
        if (SnapToGridOn)
            SnapToGrid(SnapDistance, by, bx);
        // Each card is held at 0 by itself, so none goes beyond the top or left border of the
        // board.
        int left = std::max(bx + cell.Left - m_lastDragPoint.x(), 0);
        int top = std::max(by + cell.Top - m_lastDragPoint.y(), 0);
        if (SnapToGridOn)
            SnapToGrid(SnapDistance, top, left);
        cell.Left = left;
        cell.Top = top;
        Modified = true;
        changed = true;
    }
    // Stores the snapped point, so the next distance is counted from the grid line the cards have
    // already followed.
    m_lastDragPoint = QPoint(bx, by);
    return changed;
}

Qt::CursorShape MindscapeModel::cursorFor(QPoint point) const
{
    // During a press the arrow stays, whatever card the mouse passes over.
    if (m_pressed)
        return Qt::ArrowCursor;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        const CellHitZone zone = CellHitZoneOf(**it, point.x(), point.y());
        if (!ReadOnly && (zone == hzBottomEdge || zone == hzTopEdge))
            cursor = Qt::SizeVerCursor;
        else if (!ReadOnly && (zone == hzLeftEdge || zone == hzRightEdge))
            cursor = Qt::SizeHorCursor;
        else if (ReadOnly && zone == hzInside)
            cursor = Qt::PointingHandCursor;
        // With automatic arrangement cards cannot be dragged, so the inside of a card offers no
        // move cursor and the search goes on to the cards below.
        if (!AutoArrange && zone == hzInside)
            return ReadOnly ? cursor : Qt::SizeAllCursor;
    }
    return cursor;
}

Qt::CursorShape MindscapeModel::MouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers)
{
    if (m_swallowingDoubleClick)
        return Qt::ArrowCursor;
    // Resizing works with automatic arrangement too, because resizeSelected lays the cards out
    // again; a move would be undone by the next arrangement, so it is not offered.
    if (!ReadOnly && buttons.testFlag(Qt::LeftButton)) {
        bool changed = false;
        if (m_edges.any())
            changed = resizeSelected(point);
        else if (!AutoArrange && m_pressed)
            changed = moveSelected(point);
        if (changed) {
            emit repaintNeeded();
            emit modified();
        }
    }
    return cursorFor(point);
}

void MindscapeModel::MouseUp(QPoint point)
{
    // The release that ends a double click only lifts the flag: no recount, no view update and no
    // icon click.
    if (m_swallowingDoubleClick) {
        m_swallowingDoubleClick = false;
        return;
    }
    bool onIconCorner = false;
    for (const auto &cell : m_cells) {
        cell->Dragging = false;
        // For a card at (10, 10) this is the square from there to (28, 28). All cards are tested
        // whatever their stacking, and the signal names none, so listeners have to ask for
        // FocusedCell, set at the press.
        const BoardRect corner { cell->Left, cell->Top, cell->Left + IconCornerSize, cell->Top + IconCornerSize };
        onIconCorner = onIconCorner || corner.contains(point.x(), point.y());
    }
    RecountSelection();
    m_pressed = false;
    m_edges = {};
    // Moved or resized cards may have changed the reach, so it is measured before the view is told
    // to update.
    ComputeExtent();
    emit viewUpdateNeeded();
    // Sent last, when the press is over and the view is up to date.
    if (onIconCorner)
        emit focusedCellChanged();
}
