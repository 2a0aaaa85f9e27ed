// MenuScreenFit: keeps a shown menu within the screen, so that a long menu keeps scrolling to the entry the keys reach.
#pragma once

#include <QObject>

class QMenu;

// A menu taller than the screen opens cut to the room below its top and scrolls. A command of it that changes while
// it shows (an entry enabled or checked by the window's update pass) makes the menu take its whole height again, past
// the screen's edge, where the entries the arrow keys reach lie out of sight. So a shown menu is held to the room it
// opened in, and let go when it closes.
class MenuScreenFit : public QObject
{
    Q_OBJECT

public:
    explicit MenuScreenFit(QObject *parent = nullptr);

    void watch(QMenu *menu);
    void forget(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
