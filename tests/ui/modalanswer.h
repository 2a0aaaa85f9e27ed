// Answering the program's next modal dialog of a class from a test, once the dialog runs its modal loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Watches for a modal dialog of the class while it lives and answers it once as the user would.
template <class Dialog> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(Dialog &)> answer)
        : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *dialog = dynamic_cast<Dialog *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_shown = true;
                m_answer(*dialog);
            }
        });
        m_timer.start(5);
    }
    bool shown() const { return m_shown; }

private:
    std::function<void(Dialog &)> m_answer;
    QTimer m_timer;
    bool m_shown = false;
};
