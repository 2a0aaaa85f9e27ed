// THistoryTabsStrip: shows the document tabs of a window on its tab strip and passes the user's clicks back.
#include "editor/history/historytabsstrip.h"

#include "editor/history/historytabs.h"
#include "ui/zarntabset.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>

// Rebuilds the strip's tabs from the list on each show() and turns clicks, tool tips and context
// menu requests into signals or hint lookups. It changes nothing in the list itself: the receiver
// of tabActivated does that and then calls show() again. m_showing marks a rebuild, so that
// selection changes caused by it are not taken for the user's.
THistoryTabsStrip::THistoryTabsStrip(TzarnTabset &strip, const THistoryTabs &tabs, HintText hintText)
    : QObject(&strip)
    , m_strip(strip)
    , m_tabs(tabs)
    , m_hintText(std::move(hintText))
{
    m_strip.setChangeHandler([this](int) { return !m_showing; });
    connect(&m_strip, &TzarnTabset::tabClicked, this, [this](int index) {
        if (!m_showing)
            emit tabActivated(index);
    });
    m_strip.installEventFilter(this);
}

void THistoryTabsStrip::show()
{
    m_showing = true;
    m_strip.clear();
    for (const THistoryTab &tab : m_tabs.tabs()) {
        // Tabs are added in list order, so an index on the strip is also an index into the list.
        const int index = m_strip.addTab(m_tabs.drawnCaption(tab));
        m_strip.tab(index).ImageIndex = tab.ImageIndex;
        m_strip.tab(index).Width = m_tabs.tabWidth();
    }
    // Comes after all tabs are added, because the active index refers to the full list.
    m_strip.markSelected(m_tabs.activeIndex());
    m_strip.update();
    m_showing = false;
}

bool THistoryTabsStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_strip)
        return false;
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = m_strip.tabAt(help->pos());
        const QString hint
            = index >= 0 && index < int(m_tabs.tabs().size()) ? m_hintText(m_tabs.tabs()[size_t(index)]) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, &m_strip);
        // Handled even without a hint, so the strip's own tool tip handling does not run.
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        emit menuRequested(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return false;
}
