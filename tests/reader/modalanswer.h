// Answering a modal dialog of the reader from a test, once the dialog runs its modal loop and has the keys.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Answers the dialog of type D with act once the dialog is the active modal window. Made before the step that
// opens the dialog; at its end the answer must have been given unless the dialog may not come (a failure otherwise,
// and a dialog left open then is closed so that the test goes on).
template <typename D> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(D &)> act, bool mayNotCome = false)
        : m_act(std::move(act))
        , m_mayNotCome(mayNotCome)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
        m_waited.start();
    }
    ~ModalAnswer()
    {
        m_poll.stop();
        EXPECT_TRUE(m_answered || m_mayNotCome) << "no " << D::staticMetaObject.className() << " came";
    }
    bool answered() const { return m_answered; }

private:
    void poll()
    {
        // The dialog takes the keys once it is the active window.
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && QApplication::activeWindow() == dialog) {
            m_poll.stop();
            m_answered = true;
            QApplication::processEvents();
            m_act(*dialog);
        } else if (m_waited.elapsed() > 5000 && !m_mayNotCome) {
            m_poll.stop();
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
        }
    }

    std::function<void(D &)> m_act;
    QTimer m_poll;
    QElapsedTimer m_waited;
    bool m_mayNotCome;
    bool m_answered = false;
};
