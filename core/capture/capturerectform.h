// TCaptureRectForm: the full-screen form over a frozen picture of the screen on which the user drags the area
// to capture.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

class ClockTimer;

// Shows the frozen picture; a drag with the left button draws the marching-ants border and, with hints on, the
// size "width x height pixels". Releasing the left button closes the form with OK and the dragged area of the
// frozen picture as the result (empty for a click); Esc or any close without release cancels.
class TCaptureRectForm : public QDialog
{
    Q_OBJECT

public:
    explicit TCaptureRectForm(QImage frozenScreen, QWidget *parent = nullptr);

    bool showHints = true;
    const QImage &result() const { return m_result; }
    QRect selection() const { return m_rect; }
    quint8 patternStart() const { return m_patternStart; }
    const QString &hint() const { return m_hint; }

    ClockTimer *Timer1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void FormMouseDown(const QPoint &point);
    void FormMouseMove(const QPoint &point);
    void FormMouseUp(const QPoint &point);
    void Timer1Timer();
    void showHint(const QString &text, const QPoint &point);
    void eraseBorder();

    QImage m_frozenScreen;
    QImage m_result;
    QPoint m_start;
    QPoint m_end;
    QRect m_rect;
    bool m_dragging = false;
    quint8 m_patternStart;
    QString m_hint;
};
