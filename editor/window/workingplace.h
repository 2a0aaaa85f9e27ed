// TWorkingPlace: the part of an editor window the user works in (the outline, a note, a drawing, a panel's list).
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The window's commands act on, and are enabled by, the place the user works in, not by whatever holds the keyboard
// focus this moment: the menu bar takes the focus while Alt+letter opens a menu, a box of a toolbar while a font
// size is typed, a dialog while a colour is chosen. So the working place is the widget of the window (or of one of
// its floating panels or pop-up editors) that took the focus last, leaving out the menu bar, menus, toolbars and
// what sits on them, dialogs and pop-up lists.
class TWorkingPlace : public QObject
{
    Q_OBJECT

public:
    explicit TWorkingPlace(QWidget &window);
    ~TWorkingPlace() override;

    // The widget worked in: the focused widget when it is a working place, else the one that was last; null while
    // there is none or it is hidden.
    QWidget *widget() const;
    // The widget worked in is this one.
    bool is(const QWidget &candidate) const { return widget() == &candidate; }
    // The widget worked in is this one or lies inside it.
    bool isIn(const QWidget &widget) const;

    // The working place of the editor window that holds the widget; for a widget of no editor window, the keyboard
    // focus.
    static QWidget *of(const QWidget &widget);
    // The working place of the widget's editor window is the widget or lies inside it.
    static bool worksIn(const QWidget &widget);

private:
    void focusMoved(QWidget *now);
    // The widget belongs to this window and is no menu, toolbar, dialog or pop-up list (or part of one).
    bool isWorkingPlace(const QWidget &widget) const;

    QWidget &m_window;
    QPointer<QWidget> m_place;
};
