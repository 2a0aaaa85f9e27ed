// The "&Window" menu's commands.
#include "editor/window/windowmenuarea.h"

#include "editor/window/actionregistry.h"

#include <QAction>

namespace {

using When = TEnabledWhen;

} // namespace

TWindowMenuArea::TWindowMenuArea(TWindowMenuContext context)
    : m_context(std::move(context))
{
}

// The handlers capture this object, so it must live as long as the commands can run. They also
// need the context's functions to be set, as calling an empty std::function throws.
void TWindowMenuArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaCreateNewEditor", "New Quillbox Window", {}, When::Always, "Window" },
        [this] { m_context.createNewEditor(); });
    actions.add({ "qbaCloseAllOtherWindows", "Close All Editors Except Current", {}, When::Always, "Window" },
        [this] { m_context.closeAllOtherWindows(); });
    actions.add({ "qbaShowAllEditors", "Show All Windows", {}, When::Always, "Window" },
        [this] { m_context.showAllEditors(); });
    actions.add({ "qbaMinimizeAllEditors", "Minimize All Edit Windows", {}, When::Always, "Window" },
        [this] { m_context.minimizeAllEditors(); });
    // Name and caption come from the size: 800 by 600 gives "qbaSize800x600" and "Set Size to 800
    // by 600". An entry added to FixedSizes thus becomes a command without a change here.
    for (const QSize size : FixedSizes) {
        const QByteArray name = QStringLiteral("qbaSize%1x%2").arg(size.width()).arg(size.height()).toLatin1();
        const QByteArray caption = QStringLiteral("Set Size to %1 by %2").arg(size.width()).arg(size.height()).toUtf8();
        actions.add({ name.constData(), caption.constData(), {}, When::Always, "Window" },
            [this, size] { m_context.setSizeAtDesktopCorner(size); });
    }
}
