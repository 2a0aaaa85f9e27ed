// Closes what a key or click opened: Esc first, then the dialog's Cancel or the window's close.
#include "support/sweep/openedwindowcloser.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int PollEveryMs = 25;

// "TteDynaMess "Quillbox Pro": Are you sure you want to delete, Beta"
QString describe(const QWidget &window)
{
    QString text = QString::fromLatin1(window.metaObject()->className());
    if (!window.windowTitle().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(window.windowTitle());
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && !label->text().trimmed().isEmpty()) {
            text += QStringLiteral(": ") + label->text().simplified().left(60);
            break;
        }
    return text;
}

// A window of the program's own that a key can open beside the kept ones: not a tool tip, a docked panel shown
// floating or a toolbar pulled off.
bool isOwnWindow(const QWidget &widget)
{
    return widget.isWindow() && widget.isVisible() && widget.windowType() != Qt::ToolTip
        && widget.windowType() != Qt::Desktop && !qobject_cast<const QDockWidget *>(&widget)
        && !qobject_cast<const QToolBar *>(&widget);
}

} // namespace

OpenedWindowCloser::OpenedWindowCloser()
{
    m_poll.setInterval(PollEveryMs);
    connect(&m_poll, &QTimer::timeout, this, &OpenedWindowCloser::closeWhatIsOpen);
    m_poll.start();
}

void OpenedWindowCloser::keepShownWindows()
{
    m_kept.clear();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            m_kept.append(window);
}

QStringList OpenedWindowCloser::takeClosed()
{
    return std::exchange(m_closed, {});
}

bool OpenedWindowCloser::waitUntilNothingOpen(int timeoutMs)
{
    const bool wasPaused = std::exchange(m_paused, false);
    QDeadlineTimer deadline(timeoutMs);
    while ((!nothingOpen() || m_stepPending) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, PollEveryMs);
    m_paused = wasPaused;
    return nothingOpen();
}

QWidget *OpenedWindowCloser::openedWindow() const
{
    const auto kept = [this](const QWidget *window) { return m_kept.contains(const_cast<QWidget *>(window)); };
    if (QWidget *popup = QApplication::activePopupWidget(); popup && !kept(popup))
        return popup;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !kept(modal))
        return modal;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (isOwnWindow(*window) && !kept(window) && window->windowType() != Qt::Popup)
            return window;
    return nullptr;
}

// Each step runs from a timer of its own, so that a dialog the step opens in turn (a question on Esc) runs its loop
// while this poll goes on and closes that one too.
void OpenedWindowCloser::closeWhatIsOpen()
{
    if (m_paused || m_stepPending)
        return;
    QWidget *open = openedWindow();
    if (!open) {
        m_escaped = nullptr;
        m_seen = nullptr;
        return;
    }
    if (m_seen != open) {
        m_seen = open;
        m_seenFor.start();
    }
    if (open == QApplication::activePopupWidget() && m_seenFor.elapsed() < m_popupGraceMs)
        return;
    const bool escapeFirst = m_escaped != open;
    if (escapeFirst) {
        m_escaped = open;
        m_closed.append(describe(*open));
    }
    m_stepPending = true;
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(open), escapeFirst] {
        m_stepPending = false;
        closeStep(target, escapeFirst);
    });
}

void OpenedWindowCloser::closeStep(QPointer<QWidget> open, bool escapeFirst)
{
    if (!open || !open->isVisible())
        return;
    if (escapeFirst && open->windowHandle()) {
        QTest::keyClick(open->windowHandle(), Qt::Key_Escape);
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(open.data()); dialog && dialog->isVisible())
        dialog->reject();
    else if (open->isVisible() && !open->close() && open)
        open->hide();
}
