// THistoryArea: the item history of a window, walked by "Back" and "Forward", and its document tabs.
#pragma once

#include "core/history/itemhistory.h"
#include "editor/history/historytabs.h"
#include "editor/window/editorarea.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIcon;
class QMenu;
class QToolBar;
class TEditorPrompts;
class THistoryTabsStrip;
class TToolButtonDropDown;
class TzarnTabset;
struct TOutlineItem;
struct TProgramSettings;

struct THistoryContext
{
    // Clears the outline's selection and makes the item's node the focused and only selected one, which shows it.
    std::function<bool(int32_t id)> showItem;
    std::function<bool(int32_t id)> itemExists;
    bool &showFullPath;
    std::function<void()> settingsChanged;
    // The commands' states need an update pass.
    std::function<void()> historyChanged;
    // The first item of the shown outline with the id, or null.
    std::function<const TOutlineItem *(int32_t id)> findItem;
    // The outline texts of the item's node and its parents from the top (automatic numbers included).
    std::function<QStringList(int32_t id)> outlineTexts;
    std::function<QIcon(int32_t imageIndex)> treeIcon;
};

// What the document tabs need of the window.
struct THistoryTabsContext
{
    TzarnTabset &strip;
    TEditorPrompts &prompts;
    const TProgramSettings &settings;
    std::function<QString()> openFileName;
    // The first item of the shown outline with the id, or null.
    std::function<const TOutlineItem *(int32_t id)> findItem;
    // Asks to save unsaved changes before another file replaces them; false stops.
    std::function<bool()> mayReplaceDocument;
    // Opens another data file in place of the shown one; false when it could not, and then the window names no
    // file ("untitled.qbx") and has no unsaved changes.
    std::function<bool(const QString &fileName)> openFile;
    // "HistoryTabs.Position": 1 on top of the document, 0 below it.
    int &position;
    // Puts the strip where the position says.
    std::function<void()> placeStrip;
};

class THistoryArea : public TEditorArea
{
public:
    explicit THistoryArea(THistoryContext context);
    ~THistoryArea() override;

    // The window's tab strip; without it the history keeps no tabs.
    void attachTabs(THistoryTabsContext context);

    void registerActions(TActionRegistry &actions) override;
    // The "Back" and "Forward" buttons on these toolbars get their drop-down menus.
    void attachDropDowns(const std::vector<QToolBar *> &toolBars);
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // An item was shown; recorded unless a history command or tab is showing it.
    void itemShown(const TOutlineItem &item);
    // Another document replaced the shown one: the history starts again; the tabs go unless they are kept.
    void documentReplaced(bool keepTabs);
    // Items were renamed or deleted: the tabs of the open file follow once the burst of changes is over.
    void itemsChanged();
    void RefreshHistoryTabs();
    // "Save As": the tabs of the old file name the new one.
    void RetargetHistoryTabs(const QString &oldFileName, const QString &newFileName);

    const TItemHistory &history() const { return m_history; }
    const THistoryTabs &tabs() const { return m_tabs; }

    void back();
    void forward();
    void clear();
    // The drop-down menus: the entries nearest first, then the history commands and "Cancel".
    void fillBackMenu(QMenu &menu);
    void fillForwardMenu(QMenu &menu);

    // A click on the tab of that index.
    void HistoryTabsActiveTabChange(int index);
    // "Clear Tabs": every tab but the active one goes.
    void clearTabs();
    // The document tabs' menu: "Clear Tabs" and where the tabs show.
    void fillTabsMenu(QMenu &menu);
    void showTabsOnTop();
    void showTabsOnBottom();
    void hideTabs();
    // What a tab's tool tip shows, by "ShowExtendedDocTabHint".
    QString tabHint(const THistoryTab &tab) const;

private:
    void goTo(std::optional<int> index);
    void activateTabOf(int32_t itemId);
    void fillMenu(QMenu &menu, const std::vector<int> &entries);
    void showTabsAt(int position);
    void placeTabPictures();
    void tabsChanged();
    void popUpTabsMenu(QPoint globalPosition);
    QString itemHint(const TOutlineItem &item) const;

    THistoryContext m_context;
    TItemHistory m_history;
    THistoryTabs m_tabs;
    std::unique_ptr<THistoryTabsContext> m_tabsContext;
    THistoryTabsStrip *m_strip = nullptr;
    TActionRegistry *m_actions = nullptr;
    std::unique_ptr<TToolButtonDropDown> m_backDropDown;
    std::unique_ptr<TToolButtonDropDown> m_forwardDropDown;
    bool m_suppressed = false;
    bool m_refreshQueued = false;
};
