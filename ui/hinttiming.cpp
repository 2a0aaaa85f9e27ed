// THintTiming: the application's tool tip pauses.
#include "ui/hinttiming.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace {

THintTiming *timing = nullptr;

} // namespace

THintTiming::THintTiming(QObject *parent)
    : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, [] { QToolTip::hideText(); });
}

THintTiming *THintTiming::instance()
{
    if (!timing && qApp) {
        timing = new THintTiming(qApp);
        qApp->installEventFilter(timing);
        connect(timing, &QObject::destroyed, [] { timing = nullptr; });
    }
    return timing;
}

void THintTiming::Apply(int hintPause, int hintHidePause)
{
    THintTiming *shared = instance();
    if (!shared)
        return;
    shared->m_pause = hintPause;
    shared->m_hidePause = hintHidePause;
    shared->m_hideTimer.stop();
}

int THintTiming::HintPause()
{
    return timing ? timing->m_pause : PlatformTiming;
}

int THintTiming::HintHidePause()
{
    return timing ? timing->m_hidePause : PlatformTiming;
}

bool THintTiming::eventFilter(QObject *watched, QEvent *event)
{
    // The tip a resting mouse asks for is shown by its widget; it goes once the hide pause has passed.
    if (event->type() == QEvent::ToolTip && m_hidePause >= 0 && watched->isWidgetType())
        m_hideTimer.start(m_hidePause);
    return QObject::eventFilter(watched, event);
}
