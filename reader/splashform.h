// TSplashForm: the plain reader's start-up picture, shown while the main window is made.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

// Borderless and black, centred on the screen, with the program's name and version; it stays up at least
// MinimumShownMs after it was shown, however fast the main window is ready.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize PictureSize { 329, 421 };
    static constexpr int MinimumShownMs = 1000;

    TSplashForm();

    // Shows and paints the splash at once.
    void showNow();
    // Waits, handling events, until the splash has been up long enough, then closes it.
    void closeWhenShownLongEnough();

private:
    QElapsedTimer m_shown;
};
