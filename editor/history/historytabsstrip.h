// THistoryTabsStrip: shows the document tabs of a window on its tab strip and passes the user's clicks back.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class THistoryTabs;
struct THistoryTab;
class TzarnTabset;

// The strip mirrors the tabs it is given: each change to them is followed by show(). A click on a tab is passed on
// as tabActivated and changes nothing by itself; the owner records and shows again.
class THistoryTabsStrip : public QObject
{
    Q_OBJECT

public:
    // The hint of a tab as its tool tip shows it; empty for none.
    using HintText = std::function<QString(const THistoryTab &tab)>;

    THistoryTabsStrip(TzarnTabset &strip, const THistoryTabs &tabs, HintText hintText);

    TzarnTabset &strip() const { return m_strip; }
    void show();

signals:
    void tabActivated(int index);
    void menuRequested(QPoint globalPosition);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TzarnTabset &m_strip;
    const THistoryTabs &m_tabs;
    HintText m_hintText;
    bool m_showing = false;
};
