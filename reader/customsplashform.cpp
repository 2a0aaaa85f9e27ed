// TcustomSplashForm: layout, sizing around the cover, and the fade.
#include "customsplashform.h"

#include "platform/clock/clocktimer.h"
#include "reader/coverpicture.h"
#include "reader/dialogplacement.h"
#include "ui/modalresult.h"
#include "ui/zarnpanel.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

// Shows a book's title and cover in a frameless dialog that ends with mrOk for Open and mrCancel
// for Close. setBook supplies the picture and its starting opacity and has to come before the
// dialog is shown, because showEvent sizes the window from the picture held at that moment.
// Showing also starts the timer whose ticks raise the opacity, and done stops it. The title,
// picture, credit and button bands have no common layout: resizeEvent places them from fixed
// heights.
TcustomSplashForm::TcustomSplashForm(QWidget *owner, const QString &makerAddress)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_title(new TzarnPanel(this))
    , m_picture(new TCoverPicture(this))
    , m_creditPanel(new QWidget(this))
    , m_credit(new QLabel(CreatedWith, m_creditPanel))
    , m_maker(new QLabel(makerAddress, m_creditPanel))
    , m_buttonsPanel(new QWidget(this))
    , m_open(new QPushButton(QStringLiteral("&Open..."), m_buttonsPanel))
    , m_close(new QPushButton(QStringLiteral("&Close"), m_buttonsPanel))
    , m_fadeTimer(new ClockTimer(FadeIntervalMs, this))
    , m_makerAddress(makerAddress)
{
    setWindowTitle(Caption);
    setMinimumSize(MinimumSize);
    resize(DesignedSize);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    auto *credits = new QHBoxLayout(m_creditPanel);
    credits->setContentsMargins(PictureMargin, 0, PictureMargin, 0);
    credits->addWidget(m_credit);
    credits->addStretch();
    credits->addWidget(m_maker);
    m_maker->setVisible(!m_makerAddress.isEmpty());
    // Without an address the labels keep the normal cursor and get no filter here, so clicking the
    // credit emits no signal.
    if (!m_makerAddress.isEmpty()) {
        for (QLabel *label : { m_credit, m_maker }) {
            label->setCursor(Qt::PointingHandCursor);
            label->installEventFilter(this);
        }
    }

    auto *buttons = new QHBoxLayout(m_buttonsPanel);
    buttons->setContentsMargins(PictureMargin, 4, PictureMargin, 6);
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(m_close);
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(m_close, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(m_fadeTimer, &ClockTimer::timeout, this, &TcustomSplashForm::fadeStep);
    connect(
        this, &TcustomSplashForm::makerLinkClicked, this, [this] { QDesktopServices::openUrl(QUrl(m_makerAddress)); });
}

void TcustomSplashForm::setBook(const QString &title, const QImage &cover, bool fadeIn)
{
    m_title->setCaption(title);
    m_picture->setPicture(cover);
    m_picture->setMasterOpacity(fadeIn ? 0 : TCoverPicture::Opaque);
}

bool TcustomSplashForm::fading() const
{
    return m_fadeTimer->isActive();
}

void TcustomSplashForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    fitToPicture();
    m_fadeTimer->start();
}

void TcustomSplashForm::fitToPicture()
{
    const QSize picture = m_picture->picture().size();
    // Both sides must exceed the small size, so a picture of 400 x 150 leaves the window as it is.
    // One of 400 x 300 gives 418 x 402, from which resizeEvent leaves the picture view 402 x 302,
    // one spare pixel on each side.
    if (picture.width() > SmallPicture.width() && picture.height() > SmallPicture.height())
        resize(picture.width() + 2 * PictureMargin + 2,
            TitleHeight + CreditHeight + ButtonsHeight + picture.height() + 2 * PictureMargin + 2);
    // Centring comes after the resize because it works from the dialog's present size.
    CentreOnOwnerOrScreen(*this);
}

void TcustomSplashForm::fadeStep()
{
    int opacity = m_picture->masterOpacity() + FadeStep;
    // From 0, the 24th tick reaches 240 and jumps to 255, about 1.2 seconds after the start. A
    // cover that began opaque computes 265 and stays at 255.
    if (opacity > FadeFullAbove)
        opacity = TCoverPicture::Opaque;
    m_picture->setMasterOpacity(opacity);
}

void TcustomSplashForm::done(int result)
{
    m_fadeTimer->stop();
    TWinMagnetDialog::done(result);
}

void TcustomSplashForm::resizeEvent(QResizeEvent *event)
{
    TWinMagnetDialog::resizeEvent(event);
    const int bottoms = CreditHeight + ButtonsHeight;
    m_title->setGeometry(0, 0, width(), TitleHeight);
    // At the designed 340 x 330 the picture gets 324 x 230 at (8, 34). It ends at 264, one margin
    // above the credit band at 272.
    m_picture->setGeometry(PictureMargin, TitleHeight + PictureMargin, width() - 2 * PictureMargin,
        height() - TitleHeight - bottoms - 2 * PictureMargin);
    m_creditPanel->setGeometry(0, height() - bottoms, width(), CreditHeight);
    m_buttonsPanel->setGeometry(0, height() - ButtonsHeight, width(), ButtonsHeight);
}

bool TcustomSplashForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        emit makerLinkClicked();
        return true;
    }
    return TWinMagnetDialog::eventFilter(watched, event);
}
