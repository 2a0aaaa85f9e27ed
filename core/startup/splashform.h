// TSplashForm: the start-up splash, shown while the controller gets ready and closed once the first window is up.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

// A borderless stay-on-top window of the size of its picture, centred on the screen, with per-pixel
// transparency. The labels are never shown as controls: their captions are drawn onto the picture. Closing it
// earlier than three seconds after it appeared waits, with events still processed, until they have passed.
class TSplashForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint64 LeastShowMs = 3000;

    explicit TSplashForm(QWidget *parent = nullptr);

    // The picture shown, with the labels drawn on it.
    const QImage &composedPicture() const { return m_composed; }
    qint64 shownAtTick() const { return m_shownAt; }
    // Closes without the three-second wait: a dialog is about to ask something, and the splash, on top, would
    // hide it.
    void closeAtOnce();

    // "Quillbox.png" in the program folder when there is one, else the built-in picture.
    QImage Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    QLabel *makeLabel(const QString &caption, int top);
    static QImage builtInPicture();
    void composePicture();

    QImage m_composed;
    qint64 m_shownAt = -1;
};
