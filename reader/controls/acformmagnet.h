// TacFormMagnet: the window magnet of the reader's main window: snapping to the work area and other magnets.
#pragma once

#include "reader/controls/magnetsnap.h"
#include "ui/windowmagnet.h"

// Where the window system lets a program place its windows (X11), a move of the window that has settled is
// corrected by the magnet's snap rule: onto the edges of other visible windows with an active magnet within
// Power pixels, else onto the work area's edges within ScreenPower pixels. The window system drags the window
// itself, so the magnet snaps once when the move ends. Elsewhere it does nothing.
class TacFormMagnet : public WindowMagnet
{
    Q_OBJECT

public:
    enum class TMagnetArea { WorkArea, FullScreen };

    explicit TacFormMagnet(QWidget *form);

    bool Active() const { return m_active; }
    // Turning the magnet on snaps the window at once.
    void setActive(bool active);
    TMagnetSettings Settings;
    TMagnetArea Area = TMagnetArea::WorkArea;

    // Snaps the window where it stands.
    void SnapNow();
    static TacFormMagnet *of(const QWidget *form);

protected:
    bool correctionWanted() const override;
    QPoint correctedPosition(const QRect &frame) const override;

private:
    std::vector<TMagnetRect> targetWindows() const;
    TMagnetRect area() const;

    bool m_active = true;
};
