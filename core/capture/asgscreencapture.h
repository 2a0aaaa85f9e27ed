// TASGScreenCapture: runs a capture of a screen area: freezes the screen, lets the user drag the area and hands
// the picture back.
#pragma once

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class TCaptureRectForm;

// The screen is grabbed on X11 only; elsewhere the capture says so and ends. The capture form is shown
// modally; a caller (a test) can reach it through formShown before the user does.
class TASGScreenCapture : public QObject
{
    Q_OBJECT

public:
    explicit TASGScreenCapture(QObject *parent = nullptr);

    bool Auto = true;
    bool Minimize = true;
    bool ShowCursor = false;
    bool ShowHint = true;
    int Delay = 500;
    static QString Version() { return QStringLiteral("TASGScreenCapture v3.1"); }

    struct Capture
    {
        QImage picture;
        // Only areas of at least 2 x 2 pixels go to the clipboard.
        bool onClipboard = false;
    };

    // The captured area, or none when the user cancelled or the screen could not be grabbed (the reason went to
    // showMessage).
    std::optional<Capture> CaptureRect();
    const QImage &lastCapture() const { return m_bitmap; }

    static bool canGrabScreen();
    static QString cannotGrabText();

    std::function<void(const QString &message)> showMessage;
    std::function<void(TCaptureRectForm &form)> formShown;
    // The frozen picture; the screen's picture by default.
    std::function<QImage()> grabScreen;

signals:
    void OnCapture();

private:
    void wait(int ms);
    void minimizeWindows();
    void restoreWindows();

    QImage m_bitmap;
    QList<QWidget *> m_minimized;
};
