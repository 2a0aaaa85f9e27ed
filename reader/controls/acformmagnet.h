// TacFormMagnet: the window magnet of the reader's main window: snapping to the work area and other magnets.
#pragma once

#include "reader/controls/magnetsnap.h"
#include "ui/windowmagnet.h"

#include <QPointer>
#include <functional>

// Where the window system lets a program place its windows (X11), a move of the window that has settled is
// corrected by the magnet's snap rule: onto the edges of other visible windows with an active magnet within
// Power pixels, else onto the work area's edges within ScreenPower pixels. The window system drags the window
// itself, so the magnet snaps once when the move ends. With Glue, the magnet windows that touch this one when a
// move starts are glued to it: they move with it, keeping their places beside it, and do not snap on their own
// meanwhile. Elsewhere it does nothing.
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
    // Keeps the window above the others; setting the value it has does nothing.
    bool FormTopmost() const;
    void setFormTopmost(bool topmost);
    // A press of the left button on the window's own client area, where no control lies, drags the window.
    bool FormDragable = false;
    // Asked before the window is pulled onto another magnet window that it overlaps by less than Power: with
    // this magnet, the other window and accept (true on entry), which the handler clears to refuse.
    std::function<void(TacFormMagnet *magnet, QWidget *other, bool &accept)> OnMagnet;
    // With Glue, asked before a window touching this one is glued to it when a move starts; as OnMagnet.
    std::function<void(TacFormMagnet *magnet, QWidget *other, bool &accept)> OnGlue;
    // Told of each move of the window (a drag comes as a run of them), but not of the moves the magnet makes
    // itself or of those of a window moved along by the one it is glued to.
    std::function<void(TacFormMagnet *magnet)> OnDragMove;
    static TacFormMagnet *of(const QWidget *form);

    // The magnets glued to this one while it moves.
    std::vector<TacFormMagnet *> gluedMagnets() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool correctionWanted() const override;
    // Where the move that settled puts the window; the move ends with it.
    QPoint correctedPosition(const QRect &frame) const override;
    void correctPosition() override;

private:
    // Another magnet window and where its frame stands from this one's.
    struct TGluedWindow
    {
        QPointer<TacFormMagnet> magnet;
        QPoint offset;
    };
    // The other magnet windows this one snaps to.
    std::vector<TacFormMagnet *> targetMagnets() const;
    TMagnetRect area() const;
    std::vector<TacFormMagnet *> otherActiveMagnets() const;
    // A press that starts dragging the window by its client area.
    bool dragsByClientArea(QEvent *event) const;
    // The magnet windows touching the frame by their coordinates alone (one edge on the opposite edge) that
    // OnGlue lets glue.
    void buildGlueList(const TMagnetRect &frame);
    // What a handler with the signature of OnMagnet and OnGlue answers about the other window; yes without one.
    bool accepts(const std::function<void(TacFormMagnet *, QWidget *, bool &)> &handler, QWidget *other) const;
    void moveGluedWindows(QPoint frameTopLeft);
    void releaseGluedWindows();
    void moveEnded();

    bool m_active = true;
    bool m_moving = false;
    bool m_movedByGlue = false;
    // Set while the magnet moves the window itself.
    bool m_placing = false;
    std::vector<TGluedWindow> m_glued;
};
