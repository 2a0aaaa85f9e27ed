// TASGScreenCapture: runs a capture of a screen area: freezes the screen, lets the user drag the area and hands
// the picture back.
#include "core/capture/asgscreencapture.h"

#include "core/capture/capturerectform.h"
#include "core/messages/messageboxes.h"
#include "platform/clock/clocktimer.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QScreen>
#include <QWidget>

// Captures an area of a frozen screen picture. CaptureRect checks the platform, minimizes the
// program's windows, waits for the screen to settle, grabs it through grabScreen and runs the
// modal form over the picture. The constructor presets the function members for messages and
// grabbing, so a caller can replace them before a capture. The chosen area is returned, kept for
// lastCapture and, with Auto on, put on the clipboard.
TASGScreenCapture::TASGScreenCapture(QObject *parent)
    : QObject(parent)
{
    showMessage = [](const QString &message) { ShowMessageBox(mkError, message); };
    grabScreen = [] {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(0).toImage() : QImage();
    };
}

bool TASGScreenCapture::canGrabScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString TASGScreenCapture::cannotGrabText()
{
    return QStringLiteral("The screen cannot be captured here: capturing an area of the screen needs an X11 "
                          "display.");
}

void TASGScreenCapture::wait(int ms)
{
    if (ms <= 0)
        return;
    // A local event loop keeps events running during the delay, so that minimized windows can
    // really leave the screen before it is grabbed.
    QEventLoop loop;
    ClockTimer::singleShot(ms, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

void TASGScreenCapture::minimizeWindows()
{
    m_minimized.clear();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->isMinimized() && window->isWindow()
            && window->windowType() != Qt::ToolTip) {
            // Only windows minimized here are remembered, so those the user had minimized earlier
            // stay minimized after the capture.
            window->showMinimized();
            m_minimized << window;
        }
}

void TASGScreenCapture::restoreWindows()
{
    for (QWidget *window : std::as_const(m_minimized))
        window->showNormal();
    m_minimized.clear();
}

std::optional<TASGScreenCapture::Capture> TASGScreenCapture::CaptureRect()
{
    if (!canGrabScreen()) {
        if (showMessage)
            showMessage(cannotGrabText());
        return std::nullopt;
    }
    if (Minimize)
        minimizeWindows();
    wait(Delay);
    const QImage frozen = grabScreen();
    std::optional<Capture> capture;
    if (frozen.isNull()) {
        if (showMessage)
            showMessage(cannotGrabText());
    } else {
        TCaptureRectForm form(frozen);
        form.showHints = ShowHint;
        // Queued because exec() blocks: the callback runs once the form's own event loop is
        // turning.
        if (formShown)
            QMetaObject::invokeMethod(
                &form, [this, &form] { formShown(form); }, Qt::QueuedConnection);
        if (form.exec() == QDialog::Accepted) {
            wait(Delay);
            m_bitmap = form.result();
            capture = Capture { form.result(), false };
            if (Auto && capture->picture.width() >= 2 && capture->picture.height() >= 2) {
                QApplication::clipboard()->setImage(capture->picture);
                capture->onClipboard = true;
            }
            // Emitted after m_bitmap is set, so a slot can read lastCapture, but before the
            // program's windows are restored.
            emit OnCapture();
        }
    }
    if (Minimize)
        restoreWindows();
    return capture;
}
