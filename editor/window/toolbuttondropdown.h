// TToolButtonDropDown: a drop-down menu beside a command's toolbar buttons, filled each time it opens.
#pragma once

#include "editor/window/toolbuttonwatch.h"

#include <functional>
#include <memory>

class QMenu;

// The command's button keeps its click; its arrow opens the menu. A sub-menu command instead opens its own menu at
// a click anywhere on its button, as it does in a menu. Wherever the command sits on a watched toolbar, also after
// the toolbar was customised, its button is equipped so.
class TToolButtonDropDown : public TToolButtonWatch
{
public:
    TToolButtonDropDown(QAction &command, std::function<void(QMenu &menu)> fill, QObject *parent = nullptr);
    // A command that holds a sub-menu (QAction::menu()).
    explicit TToolButtonDropDown(QAction &subMenu, QObject *parent = nullptr);
    ~TToolButtonDropDown() override;

    // The drop-down of a command with its own click; a sub-menu command's menu is its own.
    QMenu &menu() const;

protected:
    void equip(QToolButton &button) override;

private:
    std::function<void(QMenu &menu)> m_fill;
    std::unique_ptr<QMenu> m_menu;
};
