// TToolButtonWatch: finds a command's buttons on watched toolbars, also after a toolbar was customised.
#pragma once

#include <QObject>

class QAction;
class QToolBar;
class QToolButton;

// Each button the toolbars make for the command is handed to equip() once it exists.
class TToolButtonWatch : public QObject
{
public:
    explicit TToolButtonWatch(QAction &command, QObject *parent = nullptr);

    void watch(QToolBar &toolBar);

protected:
    QAction &command() const { return m_command; }
    // Called again for a button already equipped: an implementation does only what is missing.
    virtual void equip(QToolButton &button) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void equipOn(QToolBar &toolBar);

    QAction &m_command;
};
