// The page area's commands.
#include "editor/pages/pagesarea.h"

#include "editor/pages/itemheader.h"
#include "editor/window/actionregistry.h"
#include "ui/zarntabset.h"

#include <QAction>

TPagesArea::TPagesArea(TItemHeader &header, TzarnTabset &documentTabs)
    : m_header(header)
    , m_documentTabs(documentTabs)
{
}

void TPagesArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaToggleHeaderSize", "Toggle Header Display", QKeySequence(Qt::Key_F4), TEnabledWhen::Always,
                    "view", "Open or Close this Header Display" },
        [this] { m_header.toggleHeight(); });
    // One step of the document tabs to the left and to the right.
    actions.add({ "Action1", "", {}, TEnabledWhen::Always }, [this] { m_documentTabs.scrollTabs(-1); });
    actions.add({ "Action2", "", {}, TEnabledWhen::Always }, [this] { m_documentTabs.scrollTabs(1); });
}

void TPagesArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    const bool scrolls = m_documentTabs.isVisible() && m_documentTabs.scrollArrowsShown();
    actions.get("Action1").setEnabled(scrolls && m_documentTabs.scrolledTabs() > 0);
    // The last tab still reaches under the strip's arrows: there is more to the right.
    const QRect lastTab = scrolls ? m_documentTabs.tabRect(m_documentTabs.count() - 1) : QRect();
    actions.get("Action2").setEnabled(
        !lastTab.isEmpty() && lastTab.right() >= m_documentTabs.scrollArrowRect(true).left());
}
