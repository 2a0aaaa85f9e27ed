// MenuScrollHover: which scroll button of a long menu the pointer rests on.
#pragma once

#include <QObject>
#include <QRect>

class QMenu;
class QWidget;

// A menu too long for the screen scrolls with a button at its top and one at its bottom, and a button shows hot while
// the pointer rests on it. The menu hands its painter only a button's rectangle, so this watches the pointer over
// the menus it is given and repaints the bands of the buttons when the pointer enters or leaves one.
class MenuScrollHover : public QObject
{
    Q_OBJECT

public:
    explicit MenuScrollHover(QObject *parent = nullptr);

    void watch(QMenu *menu);
    void forget(QMenu *menu);

    // Whether the pointer rests inside that rectangle of the menu (a scroll button's).
    static bool isHot(const QWidget *menu, const QRect &button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pointerAt(QMenu *menu, const QVariant &position);
};
