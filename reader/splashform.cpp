// TSplashForm: the plain reader's start-up picture.
#include "reader/splashform.h"

#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int PumpIntervalMs = 10;

} // namespace

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Splash"));
    setFixedSize(PictureSize);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    auto *title = new QLabel(QStringLiteral("Zarn eBook Reader v4.6"), this);
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::showNow()
{
    show();
    repaint();
    QCoreApplication::processEvents();
    m_shownAt = Clock::current().tickCount();
}

bool TSplashForm::shownLongEnough() const
{
    return m_shownAt < 0 || Clock::current().tickCount() - m_shownAt > MinimumShownMs;
}

void TSplashForm::closeWhenShownLongEnough()
{
    while (!shownLongEnough()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, PumpIntervalMs);
        QThread::msleep(PumpIntervalMs);
    }
    close();
}
