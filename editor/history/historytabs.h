// THistoryTabs: the document tabs under the page, one per item shown, across the data files opened in a window.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// A tab names its item by file and id. The file is kept apart from the hint, so that a tab finds its file again
// whatever the hint shows.
struct THistoryTab
{
    QString Caption;
    QString FileName;
    QString Hint;
    int32_t ItemId = 0; // the tab's tag
    int32_t ImageIndex = 0;
    bool operator==(const THistoryTab &) const = default;
};

struct THistoryTabSettings
{
    bool DocTabsShowFilenameHint = true;
    int MaxCharsOfDocTabsTitle = -1; // 1 or more: captions cut to it and tabs that many pixels wide
    int MaxNumOfDocTabs = 15;
};

class THistoryTabs
{
public:
    // The tab width that leaves the strip to size the tab itself.
    static constexpr int AutomaticWidth = -1;

    THistoryTabs() = default;
    explicit THistoryTabs(THistoryTabSettings settings)
        : m_settings(settings)
    {
    }
    void setSettings(const THistoryTabSettings &settings) { m_settings = settings; }
    const THistoryTabSettings &settings() const { return m_settings; }

    // Oldest first.
    const std::vector<THistoryTab> &tabs() const { return m_tabs; }
    int activeIndex() const { return m_active; }

    // Activates the item's tab of that file, or adds one (dropping the oldest beyond the maximum) and activates it.
    void RecordHistoryTab(const QString &fileName, int32_t itemId, const QString &name, int32_t imageIndex);
    // The tabs of the file that show the item take its new name.
    void RenameHistoryTab(const QString &fileName, int32_t itemId, const QString &name);
    // The tabs of the file take their items' current names; a tab whose item is gone (empty name) goes.
    void RefreshHistoryTabs(const QString &fileName, const std::function<QString(int32_t id)> &ItemNameOfId);
    // After "Save As": the tabs of the old file belong to the new one.
    void RetargetHistoryTabs(const QString &oldFileName, const QString &newFileName);
    // "Clear Tabs": every tab but the active one goes.
    void clearInactive();
    void RemoveHistoryTabs();
    void activate(int index);

    // The caption as drawn: cut to the setting's characters followed by "...".
    QString drawnCaption(const THistoryTab &tab) const;
    int tabWidth() const;

private:
    void removeAt(int index);

    THistoryTabSettings m_settings;
    std::vector<THistoryTab> m_tabs;
    int m_active = -1;
};

// The outline path of an item: the outline's texts of its ancestors and itself from the top down, joined by "\";
// a path longer than 99 characters becomes its first 100 characters, "...\" and the item's name.
QString ItemPathText(const QStringList &columnTexts, const QString &itemName);
