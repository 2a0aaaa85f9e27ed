// The item history's commands.
#include "editor/history/historyarea.h"

#include "editor/window/actionregistry.h"

#include <QAction>

namespace {
using When = TEnabledWhen;
} // namespace

THistoryArea::THistoryArea(THistoryContext context)
    : m_context(std::move(context))
{
}

void THistoryArea::registerActions(TActionRegistry &actions)
{
    actions.add(
        { "qbaHistoryBackOne", "Back", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left), When::DataFile, "History" },
        [this] { back(); });
    actions.add({ "qbaHistoryForwardOne", "Forward", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right), When::DataFile,
                    "History" },
        [this] { forward(); });
    actions.add({ "qbaHistoryClearAll", "History Clear All", {}, When::Always, "History" }, [this] { clear(); });
    QAction &fullPath
        = actions.add({ "qbaShowFullHistoryPath", "Show Full Outline Path", {}, When::Always, "History" }, [this] {
              m_context.showFullPath = !m_context.showFullPath;
              m_context.settingsChanged();
          });
    fullPath.setCheckable(true);
}

void THistoryArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    QAction &back = actions.get("qbaHistoryBackOne");
    back.setEnabled(back.isEnabled() && m_history.canGoBack());
    QAction &forward = actions.get("qbaHistoryForwardOne");
    forward.setEnabled(forward.isEnabled() && m_history.canGoForward());
    actions.get("qbaShowFullHistoryPath").setChecked(m_context.showFullPath);
}

void THistoryArea::itemShown(int32_t id)
{
    if (!m_suppressed)
        m_history.record(id);
}

void THistoryArea::clear()
{
    m_history.clear();
    m_context.historyChanged();
}

void THistoryArea::back()
{
    goTo(m_history.backTarget(m_context.itemExists));
}

void THistoryArea::forward()
{
    goTo(m_history.forwardTarget(m_context.itemExists));
}

void THistoryArea::goTo(std::optional<int> index)
{
    if (!index)
        return;
    m_suppressed = true;
    const bool shown = m_context.showItem(m_history.entries()[size_t(*index)]);
    m_suppressed = false;
    if (shown)
        m_history.moveTo(*index);
    m_context.historyChanged();
}
