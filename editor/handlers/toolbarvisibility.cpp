// Hiding and listing the window's toolbars.
#include "editor/handlers/toolbarvisibility.h"

#include "editor/window/editorprompts.h"
#include "ui/namedicons.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

// Hides toolbars and lists them for showing again, without working against the auto-hide setting.
// Hiding from the context menu and closing a floating toolbar both go through askSwitchOffAutoHide
// when it matters, and go ahead only if the user gives the feature up. The list sets visibility
// without that question, so it leaves out the toolbars the feature controls.
TToolbarVisibility::TToolbarVisibility(TToolbarVisibilityContext context)
    : m_context(std::move(context))
{
}

bool TToolbarVisibility::askSwitchOffAutoHide()
{
    const ModalResult answer = m_context.prompts.askThreeChoices(TMessageKind::Confirmation,
        QStringLiteral("Do you want to switch off Auto-Hide Toolbars feature of QuillboxPro? You can switch "
                       "Auto-Hide back on using the View menu."),
        { QStringLiteral("&Switch Off"), QStringLiteral("&Use Auto-Hide"), QStringLiteral("&Cancel") }, {});
    if (answer != mrYes)
        return false;
    m_context.setAutoHideToolbars(false);
    return true;
}

void TToolbarVisibility::hideToolBar(QToolBar &toolBar)
{
    // The question comes last in the condition, so the user sees it only when both other tests
    // hold.
    if (m_context.followsShownItem(toolBar) && m_context.autoHideToolbars() && !askSwitchOffAutoHide())
        return;
    toolBar.hide();
}

bool TToolbarVisibility::mayCloseFloatingToolBar()
{
    return !m_context.autoHideToolbars() || askSwitchOffAutoHide();
}

void TToolbarVisibility::addHideItem(QMenu &menu, QToolBar &toolBar)
{
    menu.addSeparator();
    // The toolbar is the receiver, so the connection ends with it and the captured reference is
    // not used afterwards.
    menu.addAction(QStringLiteral("Hide this toolbar"), &toolBar, [this, &toolBar] { hideToolBar(toolBar); });
}

void TToolbarVisibility::fillShowToolbarsMenu(QMenu &menu)
{
    menu.clear();
    menu.addAction(&m_context.autoHideCommand);
    menu.addSeparator();
    const bool autoHide = m_context.autoHideToolbars();
    for (QToolBar *toolBar : m_context.toolBars()) {
        if (autoHide && m_context.followsShownItem(*toolBar))
            continue;
        QAction *item = menu.addAction(toolBar->windowTitle());
        item->setObjectName(toolBar->objectName());
        item->setCheckable(true);
        // isHidden is used because isVisible is also false while the window itself is not shown.
        // The check is set before connecting, so filling the menu toggles no toolbar.
        item->setChecked(!toolBar->isHidden());
        QObject::connect(item, &QAction::toggled, toolBar, &QToolBar::setVisible);
    }
    menu.addSeparator();
    menu.addAction(commandIcon(QStringLiteral("0361")), QStringLiteral("Cancel"));
}
