// TBalloon: laying out, placing, shaping and painting the balloon.
#include "balloon.h"

#include "platform/clock/clocktimer.h"
#include "ui/namedicons.h"
#include "ui/themecolors.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace {

// Shows a short message in a speech-balloon window whose tail tip touches a given screen point.
// ShowBalloon works in a fixed order: the texts, the label layout, the window size taken from the
// labels, the position and outline taken from that size, and last the showing and the hide timer.
// The outline is shared state: shape() stores it and cuts the window to it, and paintEvent() draws
// the frame along it. The timer, a press on the balloon and a press on a label all end in
// HideBalloon.
constexpr int kIconSize = 16;
constexpr QPoint kIconAt { 10, 10 };
constexpr QPoint kTitleAt { 34, 12 };
constexpr int kTopTailTop = 28;
constexpr int kTextLeft = 10;
constexpr int kTextGap = 8;
constexpr int kBottomRoomTopTail = 10;
// Of these 30 pixels TailBand takes 18, which leaves 12 of the body under the text.
constexpr int kBottomRoomBottomTail = 30;
// Distance of the tail's tip from the side edge. tailTriangle and placeOnDesktop both use it,
// which is what makes the tip meet the requested point.
constexpr int kTailInset = 20;
// Measured from the side edge, not from the inset: the tail's base runs from 20 to 40 and is 20
// wide.
constexpr int kTailWidth = 40;
constexpr int kTopTailBand = 22;

// "&x" shows "x" and "&&" one "&", as platform labels show their accelerators.
QString withoutAccelerators(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping to the next character shows it whatever it is, so "&Save && exit" gives "Save &
        // exit". A lone "&" at the very end has nothing to mark and is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

// Corner points in window coordinates. A bottom tail has its tip on the lower edge and its base 20
// above it, which is 2 pixels inside the body, as that ends 18 above the edge. A top tail has its
// tip at y = 2 and its base on the body's top at 22.
QPolygonF tailTriangle(int tail, int width, int height)
{
    switch (tail) {
    case TBalloon::BottomRight:
        return QPolygonF({ QPointF(width - kTailWidth, height - kTailInset), QPointF(width - kTailInset, height),
            QPointF(width - kTailInset, height - kTailInset) });
    case TBalloon::BottomLeft:
        return QPolygonF({ QPointF(kTailInset, height - kTailInset), QPointF(kTailInset, height),
            QPointF(kTailWidth, height - kTailInset) });
    case TBalloon::TopRight:
        return QPolygonF({ QPointF(width - kTailInset, 2), QPointF(width - kTailInset, kTopTailBand),
            QPointF(width - kTailWidth, kTopTailBand) });
    default:
        return QPolygonF(
            { QPointF(kTailInset, 2), QPointF(kTailInset, kTopTailBand), QPointF(kTailWidth, kTopTailBand) });
    }
}

bool isTopTail(int tail)
{
    return tail == TBalloon::TopRight || tail == TBalloon::TopLeft;
}

} // namespace

TBalloon::TBalloon(QWidget *owner, BalloonBuild build)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_build(std::move(build))
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_icon(new QLabel(this))
    , m_hideTimer(new ClockTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont font(m_build.fontName);
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    m_title->setFont(bold);
    // Plain text keeps markup in a title or message from being interpreted; it shows as typed.
    for (QLabel *label : { m_title, m_text })
        label->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(m_build.maxTextWidth > 0);
    m_icon->setGeometry(QRect(kIconAt, QSize(kIconSize, kIconSize)));
    // The labels cover much of the balloon, so presses on them are watched too.
    for (QLabel *label : { m_title, m_text, m_icon })
        label->installEventFilter(this);
    connect(m_hideTimer, &ClockTimer::timeout, this, &TBalloon::HideBalloon);
}

TBalloon::~TBalloon() = default;

QString TBalloon::iconNameOfKind(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("ERROR");
    case 2:
        return QStringLiteral("WARNING");
    default:
        return QStringLiteral("INFO");
    }
}

QString TBalloon::labelText(const QString &text) const
{
    return m_build.accelerators ? withoutAccelerators(text) : text;
}

QString TBalloon::shownTitle() const
{
    return m_title->text();
}

QString TBalloon::shownText() const
{
    return m_text->text();
}

bool TBalloon::hideTimerActive() const
{
    return m_hideTimer->isActive();
}

void TBalloon::ShowBalloon(int X, int Y, const QString &Title, const QString &Text, int Kind, int Seconds, int Tail)
{
    m_title->setText(labelText(Title));
    m_text->setText(labelText(Text));
    layoutLabels(isTopTail(Tail));
    m_iconName = iconNameOfKind(Kind);
    QPixmap icon;
    icon.loadFromData(namedIconPng(m_iconName, kIconSize), "PNG");
    m_icon->setPixmap(icon);

    const int bottomRoom = isTopTail(Tail) ? kBottomRoomTopTail : kBottomRoomBottomTail;
    // QRect::right() is the last column inside the label, hence the + 1. A text label 200 wide at
    // x = 10 ends at 209; with the wider right end and a margin of 10 the balloon is 220 wide.
    const int width = std::max(m_title->geometry().right() + 1, m_text->geometry().right() + 1) + m_build.rightMargin;
    resize(width, m_text->geometry().bottom() + 1 + bottomRoom);
    placeOnDesktop(X, Y, Tail);
    shape(Tail);

    hide();
    show();
    raise();
    // A timer left from an earlier call would hide this message too soon, so it is stopped even
    // when no new one starts.
    m_hideTimer->stop();
    if (Seconds > 0)
        m_hideTimer->start(Seconds * 1000);
}

void TBalloon::layoutLabels(bool topTail)
{
    const int top = topTail ? kTopTailTop : kTitleAt.y();
    m_icon->move(kIconAt.x(), topTail ? kTopTailTop : kIconAt.y());
    // The title must have its final size and place before the text is set, as the text starts 8
    // pixels below the title's bottom.
    m_title->adjustSize();
    m_title->move(kTitleAt.x(), top);
    QSize textSize = m_text->sizeHint();
    if (m_build.maxTextWidth > 0) {
        // A wrapping label's own size hint is a guess at a pleasing shape, not its text's width: the text takes
        // the width of its longest line, wrapped only beyond the widest the balloon allows.
        const int margins = m_text->contentsMargins().left() + m_text->contentsMargins().right();
        const int textWidth = m_text->fontMetrics()
                                  .boundingRect(QRect(0, 0, m_build.maxTextWidth - margins, QWIDGETSIZE_MAX),
                                      Qt::TextWordWrap, m_text->text())
                                  .width()
            + margins;
        // With the reader's range of 200 to 450 a longest line of 120 gives 200. The minimum
        // counts only when a maximum is set, and must not exceed it.
        const int width = std::clamp(textWidth, m_build.minTextWidth, m_build.maxTextWidth);
        textSize = QSize(width, m_text->heightForWidth(width));
    }
    if (m_build.maxTextHeight > 0)
        textSize.setHeight(std::min(textSize.height(), m_build.maxTextHeight));
    m_text->setGeometry(QRect(QPoint(kTextLeft, m_title->geometry().bottom() + 1 + kTextGap), textSize));
}

// Works back from the tip to the window's corner. For a 220 by 100 balloon and the point (300,
// 200), BottomRight gives left 100 and top 100, and the tip at (200, 100) inside the window falls
// on the point.
void TBalloon::placeOnDesktop(int X, int Y, int tail)
{
    int left = (tail == BottomRight || tail == TopRight) ? X - width() + kTailInset : X - kTailInset;
    int top = isTopTail(tail) ? Y - 2 : Y - height();
    const QScreen *screen = QGuiApplication::screenAt(QPoint(X, Y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    top = std::max(top, desktop.top());
    left = std::max(left, desktop.left());
    // A balloon pushed back onto the desktop keeps its tail shape, so its tip then no longer meets
    // the point. These checks come after the top and left ones, so for a balloon larger than the
    // desktop the bottom and right edges win.
    if (top + height() > desktop.top() + desktop.height())
        top = desktop.top() + desktop.height() - height();
    if (left + width() > desktop.left() + desktop.width())
        left = desktop.left() + desktop.width() - width();
    move(left, top);
}

void TBalloon::shape(int tail)
{
    const int w = width();
    const int h = height();
    const QRectF body = isTopTail(tail) ? QRectF(0, kTopTailBand, w, h - kTopTailBand) : QRectF(0, 0, w, h - TailBand);
    QPainterPath bodyPath;
    const double radius = m_build.cornerSize / 2.0;
    bodyPath.addRoundedRect(body, radius, radius);
    QPainterPath tailPath;
    tailPath.addPolygon(tailTriangle(tail, w, h));
    tailPath.closeSubpath();
    // Uniting the two paths removes the line between body and tail, so the frame runs round both
    // as one.
    m_outline = bodyPath.united(tailPath);
    setMask(QRegion(m_outline.toFillPolygon().toPolygon()));
}

void TBalloon::HideBalloon()
{
    hide();
    m_hideTimer->stop();
}

void TBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colorToQColor(clInfoBk));
    const TColor frame = m_build.themedFrame ? ThemeColors.BtnShadow : m_build.frameColor;
    painter.setPen(QPen(colorToQColor(frame), 1));
    painter.setBrush(Qt::NoBrush);
    // The outline's right and bottom edges lie at the window's full width and height, just past
    // the last pixel; half a pixel back puts them inside it.
    painter.drawPath(m_outline.translated(-0.5, -0.5));
}

void TBalloon::mousePressEvent(QMouseEvent *)
{
    HideBalloon();
}

bool TBalloon::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        HideBalloon();
        // The press is used up here and goes no further to the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TBalloon::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Undoes minimizing at once. The state change this causes arrives without the minimized flag,
    // so it does not repeat.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
}
