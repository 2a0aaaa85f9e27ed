// TToolBarCloseQuery: a floating toolbar closed by the user (the window manager's close) stays open unless the
// window agrees.
#pragma once

#include <QObject>
#include <functional>

class QToolBar;

class TToolBarCloseQuery : public QObject
{
public:
    // mayClose is asked each time a watched toolbar is closed while it floats.
    TToolBarCloseQuery(std::function<bool()> mayClose, QObject *parent);

    void watch(QToolBar &toolBar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_mayClose;
};
