// TcustomSplashForm: the cover splash a published book shows before it opens, with its title and cover picture.
#pragma once

#include "core/utils/makeraddress.h"
#include "ui/winmagnetform.h"

#include <QImage>

class ClockTimer;
class QLabel;
class QPushButton;
class TCoverPicture;
class TzarnPanel;

// Borderless; "&Open..." (modal result 1) continues to the book, "&Close" (2) ends the reader. With fade-in the
// cover starts clear and every 50 ms becomes 10 steps more opaque, full from above 239.
class TcustomSplashForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    inline static const QString Caption = QStringLiteral("Quillbox eBook");
    inline static const QString CreatedWith = QStringLiteral("Created with Quillbox Pro");
    static constexpr QSize MinimumSize { 162, 206 };
    static constexpr QSize DesignedSize { 340, 330 };
    static constexpr int TitleHeight = 26;
    static constexpr int CreditHeight = 22;
    static constexpr int ButtonsHeight = 36;
    static constexpr int PictureMargin = 8;
    static constexpr int FadeIntervalMs = 50;
    static constexpr int FadeStep = 10;
    static constexpr int FadeFullAbove = 239;
    // Pictures at most this large keep the designed size.
    static constexpr QSize SmallPicture { 300, 150 };

    // makerAddress: the maker's web site, shown under the cover and opened by a click on either label; without
    // one only the credit shows, and it opens nothing.
    explicit TcustomSplashForm(QWidget *owner = nullptr, const QString &makerAddress = MakerWebAddress());

    // The title panel's text (also when empty), the cover picture, and whether it fades in.
    void setBook(const QString &title, const QImage &cover, bool fadeIn);

    TzarnPanel *titlePanel() const { return m_title; }
    TCoverPicture *pictureView() const { return m_picture; }
    QLabel *creditLabel() const { return m_credit; }
    QLabel *makerLabel() const { return m_maker; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *closeButton() const { return m_close; }
    bool fading() const;

signals:
    // A click on the credit or the maker's address, when there is an address; by default it is opened.
    void makerLinkClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fadeStep();
    void fitToPicture();

    TzarnPanel *m_title;
    TCoverPicture *m_picture;
    QWidget *m_creditPanel;
    QLabel *m_credit;
    QLabel *m_maker;
    QWidget *m_buttonsPanel;
    QPushButton *m_open;
    QPushButton *m_close;
    ClockTimer *m_fadeTimer;
    QString m_makerAddress;
};
