// RichInputHold: the user's keys, clicks and drops held back from the program's windows while a scope lives.
#pragma once

#include <QObject>

// Work that lets the window answer between its steps (so that it repaints, and its progress window shows and takes
// a Cancel) must not have the note edited under it: until the progress window comes up, which holds the other
// windows' input itself, the input goes nowhere. The modal window on top, once there, gets its own.
class RichInputHold : public QObject
{
public:
    RichInputHold();
    ~RichInputHold() override;
    RichInputHold(const RichInputHold &) = delete;
    RichInputHold &operator=(const RichInputHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
