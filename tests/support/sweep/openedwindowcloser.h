// Closes what a key or click opened, as a user who wants back to the window does: a pop-up menu or a dialog gets
// Esc, and one that stays up gets its Cancel (the dialog's reject) or is closed; a new window of its own is closed.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

class OpenedWindowCloser : public QObject
{
public:
    OpenedWindowCloser();

    // The windows shown now are the ones worked in (the program's window, a place's own dialog): they stay.
    void keepShownWindows();
    // While paused nothing is closed: the test works a menu or a dialog itself.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    // A pop-up menu is left open this long before it is closed, so that keys can work it meanwhile.
    void setPopupGraceMs(int milliseconds) { m_popupGraceMs = milliseconds; }

    // What was closed since last asked, one line each: the window's class, title and first text.
    QStringList takeClosed();
    // Nothing is open but the kept windows.
    bool nothingOpen() const { return openedWindow() == nullptr; }
    // Runs the event loop, closing as it goes, until nothing is open; false when something stays that long.
    bool waitUntilNothingOpen(int timeoutMs);

private:
    // The pop-up, the modal dialog or the other window that is open now and is not kept; null for none.
    QWidget *openedWindow() const;
    void closeWhatIsOpen();
    void closeStep(QPointer<QWidget> open, bool escapeFirst);

    QTimer m_poll;
    QList<QPointer<QWidget>> m_kept;
    QPointer<QWidget> m_escaped;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_seenFor;
    int m_popupGraceMs = 0;
    QStringList m_closed;
    bool m_paused = false;
    bool m_stepPending = false;
};
