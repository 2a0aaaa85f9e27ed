// Panning a scroll area with the middle mouse button: the view scrolls towards the pointer while held.
#pragma once

#include "platform/clock/clocktimer.h"
#include "ui/pancursorpictures.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <optional>

class QAbstractScrollArea;

// The cursor for a pointer offset (dx, dy) from where panning began: all directions within 7 pixels,
// otherwise the compass direction of the offset.
PanCursor panCursorFor(int dx, int dy);

// Installed on the rich-text views and the print preview: a middle-button press sets an anchor; while the
// button is held the view scrolls every 100 ms by the pointer's offset from the anchor (vertically in
// whole scroll steps, horizontally in pixels), and the cursor shows the direction. Any button release
// ends panning.
class MiddleButtonPanner : public QObject
{
    Q_OBJECT

public:
    static constexpr int PanInterval = 100;

    // The panner belongs to the area. verticalStep is the view's vertical scroll unit in pixels.
    explicit MiddleButtonPanner(QAbstractScrollArea *area, int verticalStep = 1);

    bool isPanning() const { return m_panning; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void panStep();
    void showCursor();
    void rememberCursor();
    void stop();

    QAbstractScrollArea *m_area;
    int m_verticalStep;
    ClockTimer m_timer;
    QPoint m_anchor;
    QPoint m_last;
    std::optional<QCursor> m_cursorBefore;
    bool m_panning = false;
};
