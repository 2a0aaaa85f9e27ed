// TSplashForm: the plain reader's start-up picture.
#include "reader/splashform.h"

#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QThread>
#include <QWindow>

namespace {

constexpr int PumpIntervalMs = 10;
// How long the splash waits for the screen to show it before it counts as shown all the same.
constexpr int ScreenWaitMs = 2000;

} // namespace

// Resources of a static library are registered by name, outside any namespace.
static void initReaderSplashResources()
{
    Q_INIT_RESOURCE(readersplash);
}

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_picture(picture())
{
    setWindowTitle(QStringLiteral("Splash"));
    setFixedSize(PictureSize);
    // The picture covers the whole window: no background is painted under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *title = new QLabel(QStringLiteral("Zarn eBook Reader v4.6"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, TitleTop, PictureSize.width(), PictureSize.height() - TitleTop);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QImage TSplashForm::picture()
{
    initReaderSplashResources();
    QImage picture(PictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QSvgRenderer renderer(QStringLiteral(":/reader/readersplash.svg"));
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_picture);
    if (windowHandle() && windowHandle()->isExposed())
        m_paintedOnScreen = true;
}

void TSplashForm::showNow()
{
    show();
    // A window manager puts the window on the screen a moment after it was asked to: the splash counts as shown
    // once its picture is painted there, so that it is seen for the whole time however busy the start is after.
    QElapsedTimer waiting;
    waiting.start();
    repaint();
    QCoreApplication::processEvents();
    while (!m_paintedOnScreen && waiting.elapsed() < ScreenWaitMs) {
        QThread::msleep(PumpIntervalMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents, PumpIntervalMs);
    }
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
