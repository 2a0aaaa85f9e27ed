// The page area's commands.
#include "editor/pages/pagesarea.h"

#include "editor/pages/itemheader.h"
#include "editor/window/actionregistry.h"

#include <QAction>

TPagesArea::TPagesArea(TItemHeader &header)
    : m_header(header)
{
}

void TPagesArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaToggleHeaderSize", "Toggle Header Display", QKeySequence(Qt::Key_F4), TEnabledWhen::Always,
                    "view", "Open or Close this Header Display" },
        [this] { m_header.toggleHeight(); });
}
