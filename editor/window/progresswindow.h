// TProgressWindow: the progress of long work over a window, with a Cancel button, keeping the window answering.
#pragma once

#include "core/utils/workprogress.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

// Appears once the work has taken longer than showAfterMs and blocks input to the other windows meanwhile. Each
// step lets the event loop run when AnswerEveryMs have passed, so that the windows repaint and keys (Esc, a click
// on Cancel) are answered while the work goes on. The owner's caption shows the step's text until the work ends.
class TProgressWindow : public QDialog, public TWorkProgress
{
    Q_OBJECT
public:
    // Work quicker than this shows no window (tests may shorten it).
    static inline int showAfterMs = 500;
    static constexpr int AnswerEveryMs = 50;

    TProgressWindow(const QString &title, QWidget *owner);
    ~TProgressWindow() override;

    bool step(const QString &text, qint64 done, qint64 total) override;
    bool cancelled() const { return m_cancelled; }

protected:
    void reject() override;

private:
    void showPainted();

    QPointer<QWidget> m_owner;
    QString m_ownerCaption;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QElapsedTimer m_started;
    QElapsedTimer m_answered;
    bool m_cancelled = false;
    bool m_captionShown = false;
};
