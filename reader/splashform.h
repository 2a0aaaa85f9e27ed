// TSplashForm: the plain reader's start-up picture, shown while the main window is made.
#pragma once

#include <QImage>
#include <QWidget>

// Borderless, the size of its picture and centred on the screen, with the program's name and version over the
// picture; it stays up at least MinimumShownMs after it was shown, however fast the main window is ready.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize PictureSize { 329, 421 };
    static constexpr int MinimumShownMs = 1000;
    // Where the name and version start, over the lower part of the picture.
    static constexpr int TitleTop = 340;

    TSplashForm();

    // Shows the splash and returns once its picture is painted on the screen.
    void showNow();
    // Whether more than MinimumShownMs have passed since the splash was shown.
    bool shownLongEnough() const;
    // Waits, handling events, until the splash has been up long enough, then closes it.
    void closeWhenShownLongEnough();

    // The picture as the splash shows it.
    static QImage picture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    qint64 m_shownAt = -1; // the tick count when shown
    bool m_paintedOnScreen = false;
};
