// TToolButtonDropDown: a drop-down menu beside a command's toolbar buttons, filled each time it opens.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolBar;

// The command's button keeps its click; its arrow opens the menu. Wherever the command sits on a watched toolbar,
// also after the toolbar was customised, its button gets the menu.
class TToolButtonDropDown : public QObject
{
public:
    TToolButtonDropDown(QAction &command, std::function<void(QMenu &menu)> fill, QObject *parent = nullptr);
    ~TToolButtonDropDown() override;

    void watch(QToolBar &toolBar);
    QMenu &menu() const { return *m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void equip(QToolBar &toolBar);

    QAction &m_command;
    std::function<void(QMenu &menu)> m_fill;
    std::unique_ptr<QMenu> m_menu;
};
