// The state and behaviour of a range bar (the program's own scroll bar), free of any widget.
#include "ui/rangebarcore.h"

#include "platform/delphi/rounding.h"

#include <algorithm>

namespace {

// The bar's geometry rounds to the nearest integer, ties to even.
int roundHalfEven(double value)
{
    return static_cast<int>(Delphi::Round(value));
}

} // namespace

void RangeBarCore::setKind(Qt::Orientation kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    repaint();
}

void RangeBarCore::setStyle(TRBStyle style)
{
    m_style = style;
    repaint();
}

void RangeBarCore::setBorderStyle(RangeBarBorder border)
{
    if (border == m_border)
        return;
    m_border = border;
    repaint();
}

void RangeBarCore::setShowArrows(bool show)
{
    if (show == m_showArrows)
        return;
    m_showArrows = show;
    repaint();
}

void RangeBarCore::setButtonSize(int size)
{
    if (size == m_buttonSize)
        return;
    m_buttonSize = size;
    repaint();
}

void RangeBarCore::setEnabled(bool enabled)
{
    m_enabled = enabled;
    repaint();
}

void RangeBarCore::setIncrement(int increment)
{
    m_increment = std::clamp(increment, 1, 32768);
}

// Centring and clamping may move the position here, which is repainted but not reported through
// changed; only SetPosition() reports.
void RangeBarCore::SetRangeAndWindow(int range, int window)
{
    range = std::max(range, 0);
    window = std::max(window, 0);
    if (range == m_range && window == m_effectiveWindow)
        return;
    const int oldRange = m_range;
    const int oldWindow = m_effectiveWindow;
    m_range = range;
    m_window = window;
    RecalcEffectiveWindow();
    if (m_centring && m_range > m_effectiveWindow) {
        // The visible centre is kept as a fraction of the range: range 1000, window 200 and
        // position 300 give 0.4, and a new range of 2000 turns that into 0.4 * 2000 - 100 = 700.
        // Content that fitted completely before has no such centre and starts in the middle, at
        // 0.5.
        const double centre = oldRange > oldWindow && oldRange != 0 ? (m_position + oldWindow * 0.5) / oldRange : 0.5;
        m_position = static_cast<float>(centre * m_range - m_effectiveWindow * 0.5);
    }
    ClampPosition();
    repaint();
}

void RangeBarCore::SetPosition(float position)
{
    if (position == m_position)
        return;
    const float old = m_position;
    m_position = position;
    ClampPosition();
    // Compared again after the clamp, so pushing against a limit stays silent: at position 0 a
    // request for -8 ends at 0 and reports nothing.
    if (m_position != old) {
        repaint();
        notifyChange();
    }
}

void RangeBarCore::resize(QSize size)
{
    m_size = size;
    if (m_centring)
        recentre(m_range, m_effectiveWindow);
    // Centring can leave the valid range: with range 1000 at position 0, a window growing from 200
    // to 400 gives 0.1 * 1000 - 200 = -100, which is pulled back to 0.
    ClampPosition();
    repaint();
}

void RangeBarCore::recentre(int range, int oldWindow)
{
    RecalcEffectiveWindow();
    const double centre = range > oldWindow ? (m_position + oldWindow * 0.5) / range : 0.5;
    m_position = static_cast<float>(centre * range - m_effectiveWindow * 0.5);
}

void RangeBarCore::RecalcEffectiveWindow()
{
    // A window of 0 stands for the length of the control itself, frame included, so a bar 100
    // pixels long shows 100 units of its range.
    m_effectiveWindow = m_window > 0 ? m_window : controlLength();
}

void RangeBarCore::ClampPosition()
{
    // The upper limit goes first because it is negative when the range is smaller than the window:
    // range 50 and window 100 give -50, and the second test then lifts that to 0.
    if (m_position > m_range - m_effectiveWindow)
        m_position = static_cast<float>(m_range - m_effectiveWindow);
    if (m_position < 0)
        m_position = 0;
}

// --- geometry

int RangeBarCore::controlLength() const
{
    return m_kind == Qt::Horizontal ? m_size.width() : m_size.height();
}

QRect RangeBarCore::clientRect() const
{
    const int frame = FrameWidth();
    return QRect(0, 0, std::max(m_size.width() - 2 * frame, 0), std::max(m_size.height() - 2 * frame, 0));
}

int RangeBarCore::length() const
{
    const QRect client = clientRect();
    return m_kind == Qt::Horizontal ? client.width() : client.height();
}

int RangeBarCore::thickness() const
{
    const QRect client = clientRect();
    return m_kind == Qt::Horizontal ? client.height() : client.width();
}

QRect RangeBarCore::alongBar(int start, int end) const
{
    if (m_kind == Qt::Horizontal)
        return QRect(start, 0, end - start, thickness());
    return QRect(0, start, thickness(), end - start);
}

int RangeBarCore::EffectiveButtonSize() const
{
    if (!m_showArrows)
        return 0;
    // An automatic button is square up to 32 pixels: a framed horizontal bar of 100 x 16 has a
    // thickness of 14 and so starts from 14-pixel buttons.
    int size = m_buttonSize != 0 ? m_buttonSize : std::min(thickness(), MaxAutoButtonSize);
    if (2 * size >= length())
        size = length() / 2;
    if (m_style == rbsMac)
        --size;
    return size < 2 ? 0 : size;
}

QRect RangeBarCore::TrackArea() const
{
    const int button = EffectiveButtonSize();
    return alongBar(button, length() - button);
}

QRect RangeBarCore::HandleRect() const
{
    const int button = EffectiveButtonSize();
    const int trackLength = length() - 2 * button;
    if (trackLength <= MinHandleLength)
        return QRect();
    // Returning here also keeps the divisions below from a zero range or a zero Range - Window.
    if (m_range <= m_effectiveWindow)
        return TrackArea();
    // A track of 70 pixels with range 400, window 100 and position 150 gives a size of 17.5,
    // rounded to 18, and an offset of 26.25, rounded to 26.
    int size = roundHalfEven(double(trackLength) * m_effectiveWindow / m_range);
    int offset;
    if (size < MinHandleLength) {
        size = MinHandleLength;
        // A handle raised to the minimum length is longer than its share, so the offset is scaled
        // to the track it leaves free: at the last position a 70-pixel track gives offset 53, and
        // 53 + 17 ends exactly at the track's end.
        offset = roundHalfEven(double(trackLength - MinHandleLength) * m_position / (m_range - m_effectiveWindow));
    } else {
        offset = roundHalfEven(double(trackLength) * m_position / m_range);
    }
    return alongBar(button + offset, button + offset + size);
}

QRect RangeBarCore::ZoneRect(TRBHitZone zone) const
{
    const int button = EffectiveButtonSize();
    switch (zone) {
    case hzNone:
        return QRect();
    case hzPrevButton:
        return alongBar(0, button);
    case hzNextButton:
        return alongBar(length() - button, length());
    default:
        break;
    }
    const int trackStart = button;
    const int trackEnd = length() - button;
    const QRect handle = HandleRect();
    // Without a drawn handle both tracks meet in the middle, so together they still cover the
    // whole track: 14 to 84 splits at 49.
    int handleStart = (trackStart + trackEnd) / 2;
    int handleEnd = handleStart;
    if (IsDrawnEnabled() && !handle.isEmpty()) {
        handleStart = m_kind == Qt::Horizontal ? handle.left() : handle.top();
        // Start plus width, since QRect::right() is one less than the end that alongBar() expects.
        handleEnd = handleStart + (m_kind == Qt::Horizontal ? handle.width() : handle.height());
    }
    if (zone == hzPrevTrack)
        return alongBar(trackStart, handleStart);
    if (zone == hzHandle)
        return alongBar(handleStart, handleEnd);
    return alongBar(handleEnd, trackEnd);
}

TRBHitZone RangeBarCore::ZoneAt(QPoint point) const
{
    const QRect client = clientRect();
    if (!client.contains(point))
        return hzNone;
    const int along = m_kind == Qt::Horizontal ? point.x() : point.y();
    const int button = EffectiveButtonSize();
    if (along < button)
        return hzPrevButton;
    if (along >= length() - button)
        return hzNextButton;
    const QRect handle = HandleRect();
    if (handle.contains(point))
        return hzHandle;
    const int handleStart = m_kind == Qt::Horizontal ? handle.x() : handle.y();
    const int handleEnd = handleStart + (m_kind == Qt::Horizontal ? handle.width() : handle.height());
    if (0 < along && along < handleStart)
        return hzPrevTrack;
    if (handleEnd <= along && along < length() - 1)
        return hzNextTrack;
    return hzNone;
}

bool RangeBarCore::IsDrawnEnabled() const
{
    return m_enabled && m_range > m_effectiveWindow;
}

// --- mouse, wheel and timer

bool RangeBarCore::mousePress(QPoint point, bool leftButton)
{
    m_lastMouse = point;
    if (m_range <= m_effectiveWindow) {
        m_pressedZone = hzNone;
        return false;
    }
    if (!leftButton)
        return true;
    m_pressedZone = ZoneAt(point);
    repaint();
    m_pressPoint = point;
    // Takes the first step at once, so the pressed zone and the last mouse point have to be set
    // before it.
    BeginPressRepeat();
    if (m_pressedZone == hzHandle) {
        // A handle follows the mouse, not the timer, so its repeat gives way to the hover watch;
        // the step just taken did nothing for this zone.
        EndPressRepeat();
        m_positionBeforeDrag = m_position;
    }
    return true;
}

void RangeBarCore::mouseMove(QPoint point)
{
    m_lastMouse = point;
    // Hover watch and press repeat share one timer, so a new hover zone during a press would cut
    // the repeat short.
    if (m_pressedZone == hzNone && IsDrawnEnabled()) {
        const TRBHitZone zone = ZoneAt(point);
        if (zone != m_hoveredZone) {
            m_hoveredZone = zone;
            if (zone != hzNone)
                BeginHoverWatch();
            repaint();
        }
    }
    if (m_pressedZone == hzHandle && m_range > m_effectiveWindow)
        dragHandle(point);
}

void RangeBarCore::dragHandle(QPoint point)
{
    const int moved = m_kind == Qt::Horizontal ? point.x() - m_pressPoint.x() : point.y() - m_pressPoint.y();
    // The framed bar measures its drag track 2 pixels shorter than its handle track.
    const int track = length() - 2 * EffectiveButtonSize() - (m_border == RangeBarBorder::Single ? 2 : 0);
    if (track <= MinHandleLength)
        return;
    const int window = m_effectiveWindow;
    double delta;
    // The same two cases as in HandleRect(). On a 68-pixel track with window 100, a move of 10
    // pixels gives 4000 / 68 = 58.8 at range 400, but 9000 / 51, rounded to 176, at range 1000.
    if (roundHalfEven(double(track) * window / m_range) > MinHandleLength - 1)
        delta = double(moved) * m_range / track;
    else
        delta = roundHalfEven(double(moved) * (m_range - window) / (track - MinHandleLength));
    // Counting from the press rather than from the last move lets no rounding add up, and a cursor
    // back at the press point restores the old position.
    setUserPosition(static_cast<float>(m_positionBeforeDrag + delta));
}

void RangeBarCore::mouseRelease()
{
    m_pressedZone = hzNone;
    repaint();
    EndPressRepeat();
}

void RangeBarCore::wheel(int delta)
{
    SetPosition(static_cast<float>(m_position + m_increment * delta / double(WheelDeltaPerStep)));
}

void RangeBarCore::BeginPressRepeat()
{
    m_timerMode = TimerMode::Repeating;
    timerTick();
    // The first step may already have hit a limit and switched to watching the hover instead.
    if (m_timerMode == TimerMode::Repeating)
        setTimer(TimerMode::FirstDelay, FirstRepeatDelay);
}

void RangeBarCore::BeginHoverWatch()
{
    setTimer(TimerMode::HoverWatch, HoverWatchInterval);
}

void RangeBarCore::EndHoverWatch()
{
    setTimer(TimerMode::Off, 0);
    m_hoveredZone = hzNone;
    repaint();
}

void RangeBarCore::setTimer(TimerMode mode, int intervalMs)
{
    m_timerMode = mode;
    if (timerChanged)
        timerChanged(intervalMs);
}

void RangeBarCore::timerTick()
{
    if (m_timerMode == TimerMode::FirstDelay) {
        setTimer(TimerMode::Repeating, RepeatInterval);
    } else if (m_timerMode == TimerMode::HoverWatch) {
        if (!clientRect().contains(m_lastMouse)) {
            EndHoverWatch();
            repaint();
        }
    }
    // notifyChange() reads this flag inside the step, and clearing it afterwards keeps later calls
    // from the program from counting as the user's.
    m_userChange = true;
    stepPressedZone();
    m_userChange = false;
}

void RangeBarCore::stepPressedZone()
{
    switch (m_pressedZone) {
    case hzPrevButton:
    case hzNextButton: {
        const float old = m_position;
        SetPosition(m_pressedZone == hzPrevButton ? m_position - m_increment : m_position + m_increment);
        if (m_position == old)
            EndPressRepeat();
        break;
    }
    case hzPrevTrack:
        pageTowardsCursor(hzPrevTrack, hzPrevButton, -float(m_effectiveWindow));
        break;
    case hzNextTrack:
        pageTowardsCursor(hzNextTrack, hzNextButton, float(m_effectiveWindow));
        break;
    default:
        break;
    }
}

// A held track pages until the handle reaches the cursor.
void RangeBarCore::pageTowardsCursor(TRBHitZone trackZone, TRBHitZone buttonZone, float step)
{
    const QRect client = clientRect();
    QPoint cursor = m_lastMouse;
    // A cursor dragged off the bar counts as its nearest point. The inner maximum matters for an
    // empty client area, where right() is left() - 1 and std::clamp would get reversed limits.
    cursor.setX(std::clamp(cursor.x(), client.left(), std::max(client.left(), client.right())));
    cursor.setY(std::clamp(cursor.y(), client.top(), std::max(client.top(), client.bottom())));
    const TRBHitZone zone = ZoneAt(cursor);
    // The button beyond the track counts as well, since the cursor may slide onto it; over the
    // handle or on its far side paging pauses.
    if (zone == trackZone || zone == buttonZone)
        SetPosition(m_position + step);
}

void RangeBarCore::setUserPosition(float position)
{
    m_userChange = true;
    SetPosition(position);
    m_userChange = false;
}

void RangeBarCore::repaint()
{
    if (repaintRequested)
        repaintRequested();
}

void RangeBarCore::notifyChange()
{
    if (changed)
        changed(m_userChange);
}
