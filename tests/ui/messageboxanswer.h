// Answering the program's next message box from a test, once the box runs its modal loop.
#pragma once

#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

// Presses the button at its index (0 first, 1 second, 2 third; -1 closes the box by its frame), after ticking
// "Don't show this again." when asked to, and notes the box's text and caption.
inline void answerNextBox(int button, QString *text = nullptr, bool tick = false, QString *caption = nullptr)
{
    QTimer::singleShot(0, [button, text, tick, caption] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (text)
            *text = box->MessageLabel->text();
        if (caption)
            *caption = box->windowTitle();
        box->cbdaa->setChecked(tick);
        TzarnButton *buttons[] = { box->Button2, box->MMButton1, box->Button3 };
        if (button < 0)
            box->reject();
        else
            buttons[button]->click();
    });
}
