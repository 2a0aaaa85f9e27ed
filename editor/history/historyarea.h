// THistoryArea: the item history of a window, walked by "Back" and "Forward".
#pragma once

#include "core/history/itemhistory.h"
#include "editor/window/editorarea.h"

#include <functional>

struct THistoryContext
{
    // Clears the outline's selection and makes the item's node the focused and only selected one, which shows it.
    std::function<bool(int32_t id)> showItem;
    std::function<bool(int32_t id)> itemExists;
    bool &showFullPath;
    std::function<void()> settingsChanged;
    // The commands' states need an update pass.
    std::function<void()> historyChanged;
};

class THistoryArea : public TEditorArea
{
public:
    explicit THistoryArea(THistoryContext context);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // An item was shown; recorded unless a history command is showing it.
    void itemShown(int32_t id);
    const TItemHistory &history() const { return m_history; }

    void back();
    void forward();
    void clear();

private:
    void goTo(std::optional<int> index);

    THistoryContext m_context;
    TItemHistory m_history;
    bool m_suppressed = false;
};
