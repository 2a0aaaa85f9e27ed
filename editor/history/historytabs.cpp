// THistoryTabs: recording, renaming and removing the document tabs.
#include "editor/history/historytabs.h"

// Keeps the ordered list of tabs and the index of the active one, which is -1 when there is none.
// File name and item id together identify a tab, and recording an item that already has one only
// activates it. Methods that remove tabs adjust the active index themselves, so a caller just
// redraws afterwards. The settings in force at the time of a call decide its hint texts and
// limits.
void THistoryTabs::RecordHistoryTab(const QString &fileName, int32_t itemId, const QString &name, int32_t imageIndex)
{
    for (int index = 0; index < int(m_tabs.size()); ++index) {
        if (m_tabs[size_t(index)].FileName == fileName && m_tabs[size_t(index)].ItemId == itemId) {
            m_active = index;
            return;
        }
    }
    const QString hint = m_settings.DocTabsShowFilenameHint ? fileName : name;
    m_tabs.push_back({ name, fileName, hint, itemId, imageIndex });
    // With a limit of 15, the sixteenth tab pushes out the one at index 0. With a limit of 0 the
    // new tab itself goes, and the line below gives -1.
    if (m_settings.MaxNumOfDocTabs < int(m_tabs.size()))
        m_tabs.erase(m_tabs.begin());
    m_active = int(m_tabs.size()) - 1;
}

void THistoryTabs::RenameHistoryTab(const QString &fileName, int32_t itemId, const QString &name)
{
    for (THistoryTab &tab : m_tabs) {
        if (tab.FileName == fileName && tab.ItemId == itemId) {
            tab.Caption = name;
            if (!m_settings.DocTabsShowFilenameHint)
                tab.Hint = name;
        }
    }
}

void THistoryTabs::RefreshHistoryTabs(const QString &fileName, const std::function<QString(int32_t id)> &ItemNameOfId)
{
    // Runs backwards because removeAt shifts only the later tabs, which have already been visited.
    for (int index = int(m_tabs.size()) - 1; index >= 0; --index) {
        THistoryTab &tab = m_tabs[size_t(index)];
        if (tab.FileName != fileName)
            continue;
        const QString name = ItemNameOfId(tab.ItemId);
        if (name.isEmpty())
            removeAt(index);
        else
            RenameHistoryTab(fileName, tab.ItemId, name);
    }
}

void THistoryTabs::RetargetHistoryTabs(const QString &oldFileName, const QString &newFileName)
{
    for (THistoryTab &tab : m_tabs) {
        if (tab.FileName != oldFileName)
            continue;
        tab.FileName = newFileName;
        if (m_settings.DocTabsShowFilenameHint)
            tab.Hint = newFileName;
    }
}

void THistoryTabs::clearInactive()
{
    if (m_active < 0) {
        RemoveHistoryTabs();
        return;
    }
    // Copied out first, since the assignment below replaces the list it comes from.
    const THistoryTab kept = m_tabs[size_t(m_active)];
    m_tabs = { kept };
    m_active = 0;
}

void THistoryTabs::RemoveHistoryTabs()
{
    m_tabs.clear();
    m_active = -1;
}

void THistoryTabs::activate(int index)
{
    if (index >= 0 && index < int(m_tabs.size()))
        m_active = index;
}

void THistoryTabs::removeAt(int index)
{
    m_tabs.erase(m_tabs.begin() + index);
    // Keeps the highlight on the same tab when an earlier one goes: active 3 becomes 2 after
    // removing 1. If the active tab was the last it moves to its left neighbour, and removing the
    // sole tab gives -1.
    if (m_active > index || m_active >= int(m_tabs.size()))
        --m_active;
}

QString THistoryTabs::drawnCaption(const THistoryTab &tab) const
{
    const int limit = m_settings.MaxCharsOfDocTabsTitle;
    // With a limit of 10, a caption of 14 characters is drawn as 10 characters and three dots. A
    // limit of 0 or less leaves it whole.
    if (limit > 0 && tab.Caption.size() > limit)
        return tab.Caption.left(limit) + QStringLiteral("...");
    return tab.Caption;
}

int THistoryTabs::tabWidth() const
{
    return m_settings.MaxCharsOfDocTabsTitle >= 1 ? m_settings.MaxCharsOfDocTabsTitle : AutomaticWidth;
}

QString ItemPathText(const QStringList &columnTexts, const QString &itemName)
{
    constexpr int LongestPath = 99;
    const QString path = columnTexts.join(QLatin1Char('\\'));
    // A path of exactly 100 characters is kept whole by the cut and still gets the dots and the
    // name.
    if (path.size() > LongestPath)
        return path.left(LongestPath + 1) + QStringLiteral("...\\") + itemName;
    return path;
}
