// TBalloon: a borderless speech-balloon window with a title, a text, an icon and a tail pointing at a point.
#pragma once

#include "pagecontent/balloon/balloonbuild.h"

#include <QPainterPath>
#include <QWidget>

class ClockTimer;
class QLabel;

// Shown without taking the focus and above other windows; hides itself after a number of seconds (0: never) or
// when clicked. The reader's build differs in font, "&" handling, label sizes, margins, corners and frame.
class TBalloon : public QWidget
{
    Q_OBJECT

public:
    // Where the tail sits on the balloon.
    enum Tail { BottomRight = 0, BottomLeft = 1, TopRight = 2, TopLeft = 3 };
    // Height of the tail's band.
    static constexpr int TailBand = 18;

    explicit TBalloon(QWidget *owner = nullptr, BalloonBuild build = BalloonBuild::editor());
    ~TBalloon() override;

    // (X, Y): the screen point of the tail's tip. Kind 0 "INFO", 1 "ERROR", 2 "WARNING", others "INFO".
    void ShowBalloon(int X, int Y, const QString &Title, const QString &Text, int Kind, int Seconds, int Tail);
    void HideBalloon();

    // The name of the picture the icon shows, the outline of the balloon and the labels' texts as shown.
    QString iconName() const { return m_iconName; }
    const QPainterPath &outline() const { return m_outline; }
    QString shownTitle() const;
    QString shownText() const;
    bool hideTimerActive() const;

    static QString iconNameOfKind(int kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString labelText(const QString &text) const;
    void layoutLabels(bool topTail);
    void placeOnDesktop(int X, int Y, int tail);
    void shape(int tail);

    BalloonBuild m_build;
    QLabel *m_title;
    QLabel *m_text;
    QLabel *m_icon;
    ClockTimer *m_hideTimer;
    QString m_iconName;
    QPainterPath m_outline;
};
