// TFullScreenMode: "Full Screen" and "Back to Normal Window", the window's two ways of showing.
#pragma once

#include <QKeySequence>
#include <QRect>
#include <functional>

class QAction;
class QWidget;

// What the full-screen switch works on.
struct TFullScreenContext
{
    QWidget &window;
    QAction &fullScreen;
    QAction &normalWindow;
    // Set while the switch hides and shows the window, so its first-showing work does not run again.
    std::function<void(bool)> suppressShow;
};

// The two commands take turns: only the one that applies is visible, and F12 belongs to it, so F12 goes in and out
// again; Escape too leads back to the normal window. Full screen covers the screen without a border; the normal
// window comes back with its border where it was.
class TFullScreenMode
{
public:
    inline static const QKeySequence ToggleKey = QKeySequence(Qt::Key_F12);
    inline static const QKeySequence LeaveKey = QKeySequence(Qt::Key_Escape);

    explicit TFullScreenMode(const TFullScreenContext &context);

    void FullScreen();
    void NormalWindow();
    bool isFullScreen() const { return m_fullScreen; }
    // The window's bounds before "Full Screen".
    QRect normalBounds() const { return m_normalBounds; }

private:
    void switchTo(bool fullScreen, const QRect &bounds);
    void showCommandsFor(bool fullScreen);

    TFullScreenContext m_context;
    QRect m_normalBounds;
    bool m_fullScreen = false;
};
