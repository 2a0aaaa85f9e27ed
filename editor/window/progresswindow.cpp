// TProgressWindow: a step's text, a bar and Cancel, shown while long work runs.
#include "editor/window/progresswindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// The bar counts in steps of an int; large totals are scaled into it.
constexpr qint64 BarSteps = 1000;
// How long a window just shown may take to come on the screen before the work goes on.
constexpr int ExposeWaitMs = 250;

// Hands what the program asked of the window system (a window taken down) to it now: work that follows at once
// would otherwise hold it back, leaving an empty frame on the screen.
void flushWindowSystem()
{
    // Only on the X display: other platforms (the offscreen one among them) may answer for X without a connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}

} // namespace

TProgressWindow::TProgressWindow(const QString &title, QWidget *owner)
    : QDialog(owner)
    , m_owner(owner)
    , m_ownerCaption(owner ? owner->windowTitle() : QString())
    , m_text(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_bar->setRange(0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &TProgressWindow::reject);
    resize(360, sizeHint().height());
    m_started.start();
    m_answered.start();
}

TProgressWindow::~TProgressWindow()
{
    if (m_owner && m_captionShown)
        m_owner->setWindowTitle(m_ownerCaption);
    if (isVisible()) {
        hide();
        flushWindowSystem();
    }
}

// The window system puts the window on the screen, then asks for its face: the window is painted as soon as it is
// there, so that it never stands empty while the work goes on.
void TProgressWindow::showPainted()
{
    show();
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < ExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, AnswerEveryMs);
    repaint();
    flushWindowSystem();
}

bool TProgressWindow::step(const QString &text, qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    if (m_answered.elapsed() < AnswerEveryMs)
        return true;
    m_text->setText(text);
    if (m_owner) {
        m_owner->setWindowTitle(text);
        m_captionShown = true;
    }
    if (total > 0) {
        m_bar->setRange(0, int(BarSteps));
        m_bar->setValue(int(qBound<qint64>(0, done * BarSteps / total, BarSteps)));
    }
    if (!isVisible() && m_started.elapsed() >= showAfterMs)
        showPainted();
    QCoreApplication::processEvents();
    m_answered.restart();
    return !m_cancelled;
}

void TProgressWindow::reject()
{
    m_cancelled = true;
    hide();
    flushWindowSystem();
}
