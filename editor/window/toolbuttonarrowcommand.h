// TToolButtonArrowCommand: a second command behind the drop-down arrow of a command's toolbar buttons.
#pragma once

#include "editor/window/toolbuttonwatch.h"

#include <QRect>

#include <memory>

class QMenu;

// The button's click runs its own command; a press on its arrow runs the other command instead of opening a menu
// (the "Insert Table..." button's arrow opens "Quick Table...", for one).
class TToolButtonArrowCommand : public TToolButtonWatch
{
public:
    TToolButtonArrowCommand(QAction &command, QAction &arrowCommand, QObject *parent = nullptr);
    ~TToolButtonArrowCommand() override;

    // Where the arrow of a button lies.
    static QRect arrowRect(const QToolButton &button);

protected:
    void equip(QToolButton &button) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction &m_arrowCommand;
    // Never shown: it gives the buttons their arrow.
    std::unique_ptr<QMenu> m_arrowMenu;
};
