// THostPanel: a docked panel that gathers side panels as pages chosen through a tab strip.
#include "editor/window/hostpanel.h"

#include "ui/namedicons.h"
#include "ui/zarntabset.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The strip's scroll arrows are the outline's left and right arrows.
QPixmap picture(const QString &name)
{
    QPixmap pixmap;
    pixmap.loadFromData(namedIconPng(name, 16), "PNG");
    return pixmap;
}

} // namespace

THostPanel::THostPanel(const QString &name, const QString &caption, TabRule rule, QWidget *parent)
    : QDockWidget(caption, parent)
    , m_rule(rule)
{
    setObjectName(name);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto *frame = new QWidget(this);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new TzarnTabset(frame);
    m_tabs->setScrollPictures(picture(QStringLiteral("TVO_0107")), picture(QStringLiteral("TVO_0106")));
    m_stack = new QStackedWidget(frame);
    m_blankPage = new QWidget(m_stack);
    m_stack->addWidget(m_blankPage);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    setWidget(frame);
}

bool THostPanel::contains(const TDockPanel *panel) const
{
    return std::find(m_pages.begin(), m_pages.end(), panel) != m_pages.end();
}

void THostPanel::join(TDockPanel &panel)
{
    if (contains(&panel))
        return;
    m_pages.push_back(&panel);
    m_stack->addWidget(panel.lendContent());
    panel.hide();
    rebuildTabs();
}

void THostPanel::leave(TDockPanel &panel)
{
    if (!contains(&panel))
        return;
    if (m_shown == &panel)
        showPage(nullptr);
    std::erase(m_pages, &panel);
    m_stack->removeWidget(panel.content());
    panel.takeBackContent();
    rebuildTabs();
}

void THostPanel::moveToFront(TDockPanel &panel)
{
    if (!contains(&panel))
        return;
    std::erase(m_pages, &panel);
    m_pages.insert(m_pages.begin(), &panel);
}

void THostPanel::showPage(TDockPanel *panel)
{
    m_shown = contains(panel) ? panel : nullptr;
    m_stack->setCurrentWidget(m_shown ? m_shown->content() : m_blankPage);
    const int tab = m_shown ? tabOf(*m_shown) : -1;
    m_tabs->markSelected(tab);
}

void THostPanel::hidePage(TDockPanel &panel)
{
    if (m_shown == &panel)
        showPage(nullptr);
}

void THostPanel::rebuildTabs()
{
    m_tabs->clear();
    if (m_rule == TabRule::EveryPageHiddenWhenClosed) {
        for (TDockPanel *page : m_pages)
            m_tabs->tab(m_tabs->addTab(page->caption())).Visible = page->State != psClosed;
    } else {
        for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page)
            if ((*page)->State == psListed)
                m_tabs->addTab((*page)->caption());
    }
    m_tabs->markSelected(m_shown ? tabOf(*m_shown) : -1);
}

TDockPanel *THostPanel::pageOfTab(int index) const
{
    if (index < 0 || index >= m_tabs->count())
        return nullptr;
    const QString caption = m_tabs->tab(index).Caption;
    for (TDockPanel *page : m_pages)
        if (page->caption().compare(caption, Qt::CaseInsensitive) == 0)
            return page;
    return nullptr;
}

int THostPanel::tabOf(const TDockPanel &panel) const
{
    return m_tabs->indexOf(panel.caption());
}

void THostPanel::setTabsVisible(bool visible)
{
    m_tabs->setVisible(visible);
}

bool THostPanel::tabsVisible() const
{
    return !m_tabs->isHidden();
}
