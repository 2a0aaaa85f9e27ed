// TSplashForm: the start-up splash, shown while the controller gets ready and closed once the first window is up.
#include "core/startup/splashform.h"
#include "platform/clock/clock.h"
#include "platform/programfolder/programfolder.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QThread>

namespace {

// Builds one finished image, picture plus captions, and paints that image as the whole window. The
// constructor makes the hidden labels first; FormCreate then picks the picture, draws the label
// texts into it and takes the window's size, mask and position from the result. Showing the window
// stamps the tick count, and closing compares against that stamp to hold the splash for its
// minimum time. closeAtOnce clears the stamp to skip the hold.
const QSize BuiltInSize(426, 533);
const QColor LabelColor = QColor::fromRgba(0xFF333333);
constexpr int LabelLeft = 40;

} // namespace

// The resource function must be declared outside any namespace.
static void initSplashResources()
{
    Q_INIT_RESOURCE(splash);
}

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont labelFont(QStringLiteral("Trebuchet MS"));
    labelFont.setPointSize(8);
    labelFont.setStyleStrategy(QFont::NoAntialias);
    setFont(labelFont);
    Label1 = makeLabel(QStringLiteral("Quillbox Pro 4.3"), 458);
    Label2 = makeLabel(QStringLiteral("Copyright \u00A9 Zarn. Quillbox Pro is a product of Zarn."), 476);
    Label3 = makeLabel(QStringLiteral("All Rights Reserved"), 494);
    FormCreate();
}

QLabel *TSplashForm::makeLabel(const QString &caption, int top)
{
    auto *label = new QLabel(caption, this);
    label->move(LabelLeft, top);
    label->hide();
    return label;
}

void TSplashForm::FormCreate()
{
    const auto ownPicture = ProgramFolder().readPath(QStringLiteral("Quillbox.png"));
    if (ownPicture)
        Image1 = QImage(*ownPicture, "PNG");
    // Null covers both a missing file and one that cannot be decoded as PNG.
    if (Image1.isNull())
        Image1 = builtInPicture();
    composePicture();
    setFixedSize(m_composed.size());
    // Without a compositing window manager the transparent parts would show black; the mask leaves them out.
    setMask(QBitmap::fromImage(m_composed.createAlphaMask()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QImage TSplashForm::builtInPicture()
{
    initSplashResources();
    QImage picture(BuiltInSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the drawing goes on top.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/startup/splash.svg"));
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

void TSplashForm::composePicture()
{
    // The picture keeps its own transparency; the captions are drawn opaque and without anti-aliasing.
    m_composed = Image1.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&m_composed);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font());
    painter.setPen(LabelColor);
    for (const QLabel *label : { Label1, Label2, Label3 }) {
        // A caption may run from its label's left edge to the picture's right edge: 426 - 40 = 386
        // pixels with the built-in picture. The positions are not scaled for a picture of another
        // size.
        const QRect box(label->pos(), QSize(m_composed.width() - label->x(), painter.fontMetrics().height()));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, label->text());
    }
}

void TSplashForm::showEvent(QShowEvent *event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TSplashForm::FormShow()
{
    m_shownAt = Clock::current().tickCount();
}

void TSplashForm::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
}

void TSplashForm::closeAtOnce()
{
    // With -1 no hold time is running, so FormCloseQuery returns straight away when close() leads
    // to closeEvent.
    m_shownAt = -1;
    close();
}

void TSplashForm::FormCloseQuery()
{
    if (m_shownAt < 0)
        return;
    // Shown at tick 10000, the splash is held up to tick 13000 and let go at 13001. The sleep
    // keeps the loop from occupying the processor while events are still handled.
    while (Clock::current().tickCount() - m_shownAt <= LeastShowMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode replaces the window's pixels, alpha included, instead of blending the picture
    // with what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_composed);
}
