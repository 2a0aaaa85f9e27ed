// THostPanel: a docked panel that gathers side panels as pages chosen through a tab strip.
#include "editor/window/hostpanel.h"

#include "ui/captionclosebutton.h"
#include "ui/namedicons.h"
#include "ui/zarntabset.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The strip's scroll arrows are the outline's left and right arrows.
QPixmap picture(const QString &name)
{
    return QPixmap::fromImage(namedIconImage(name, 16));
}

} // namespace

THostPanel::THostPanel(const QString &name, const QString &caption, TabRule rule, const QString &closeButtonName,
    const QString &menuButtonName, QWidget *parent)
    : QDockWidget(caption, parent)
    , m_rule(rule)
    , m_menu(new QMenu(this))
{
    setObjectName(name);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { emit menuAboutToShow(*m_menu); });
    setTitleBarWidget(makeCaptionBar(caption, closeButtonName, menuButtonName));
    auto *frame = new QWidget(this);
    m_frameLayout = new QBoxLayout(QBoxLayout::TopToBottom, frame);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    m_frameLayout->setSpacing(0);
    m_tabs = new TzarnTabset(frame);
    m_tabs->setScrollPictures(picture(QStringLiteral("TVO_0107")), picture(QStringLiteral("TVO_0106")));
    m_stack = new QStackedWidget(frame);
    m_blankPage = new QWidget(m_stack);
    // Added first, the blank page is current until showPage picks another, and it stands in
    // whenever no page is shown.
    m_stack->addWidget(m_blankPage);
    m_frameLayout->addWidget(m_tabs);
    m_frameLayout->addWidget(m_stack, 1);
    setWidget(frame);
}

namespace {

// The caption's band is drawn by the style, as for a panel without buttons, so it follows the theme.
class CaptionBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The option's title stays empty, so the style draws the band alone and the label supplies
        // the text.
        QStyleOptionDockWidget option;
        option.initFrom(this);
        option.rect = rect();
        QPainter painter(this);
        style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
    }
};

} // namespace

// The caption with the menu and close buttons; the label lets mouse presses through, so the bar still drags the
// host.
QWidget *THostPanel::makeCaptionBar(
    const QString &caption, const QString &closeButtonName, const QString &menuButtonName)
{
    auto *bar = new CaptionBar(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(new QLabel(caption, bar), 1);
    m_menuButton = new QToolButton(bar);
    m_menuButton->setObjectName(menuButtonName);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setArrowType(Qt::DownArrow);
    m_menuButton->setToolTip(caption);
    m_menuButton->setMenu(m_menu);
    layout->addWidget(m_menuButton);
    m_closeButton = new TCaptionCloseButton(bar);
    m_closeButton->setObjectName(closeButtonName);
    m_closeButton->setToolTip(QStringLiteral("Close"));
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::hide);
    layout->addWidget(m_closeButton);
    return bar;
}

// Floating, the host has a caption bar of its own, so the dock widget draws no border: the style draws it here.
void THostPanel::paintEvent(QPaintEvent *event)
{
    QDockWidget::paintEvent(event);
    if (!isFloating())
        return;
    QStyleOptionFrame option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameDockWidget, &option, &painter, this);
}

void THostPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // The event's position and the bar's geometry are both in the dock widget's coordinates.
    // Accepting the event keeps it from going on to the parent window.
    if (titleBarWidget() && titleBarWidget()->geometry().contains(event->pos())) {
        m_menu->exec(event->globalPos());
        event->accept();
        return;
    }
    QDockWidget::contextMenuEvent(event);
}

bool THostPanel::contains(const TDockPanel *panel) const
{
    // A null panel is never found, because join takes references; showPage(nullptr) relies on
    // this.
    return std::find(m_pages.begin(), m_pages.end(), panel) != m_pages.end();
}

// The stack already has a current page, so adding another does not show it; that takes showPage. A
// second join of the same panel does nothing, which keeps m_pages free of duplicates.
void THostPanel::join(TDockPanel &panel)
{
    if (contains(&panel))
        return;
    m_pages.push_back(&panel);
    m_stack->addWidget(panel.lendContent());
    panel.hide();
    rebuildTabs();
}

// Undoes join in order: the page is unshown while the panel is still contained, so m_shown never
// points outside m_pages, and the stack lets go of the widget before the panel takes its content
// back.
void THostPanel::leave(TDockPanel &panel)
{
    if (!contains(&panel))
        return;
    if (m_shown == &panel)
        showPage(nullptr);
    std::erase(m_pages, &panel);
    m_stack->removeWidget(panel.page());
    panel.takeBackContent();
    rebuildTabs();
}

// Changes the list order alone: A, B, C with C moved becomes C, A, B. The tabs keep their old
// order until rebuildTabs runs.
void THostPanel::moveToFront(TDockPanel &panel)
{
    if (!contains(&panel))
        return;
    std::erase(m_pages, &panel);
    m_pages.insert(m_pages.begin(), &panel);
}

// A panel that is not a page here counts as null, so the blank page is shown and no tab is
// selected.
void THostPanel::showPage(TDockPanel *panel)
{
    m_shown = contains(panel) ? panel : nullptr;
    m_stack->setCurrentWidget(m_shown ? m_shown->page() : m_blankPage);
    const int tab = m_shown ? tabOf(*m_shown) : -1;
    m_tabs->markSelected(tab);
}

void THostPanel::hidePage(TDockPanel &panel)
{
    if (m_shown == &panel)
        showPage(nullptr);
}

// Under the first rule a tab's index equals its page's index, as closed pages keep a hidden tab.
// Under the other, pages A, B, C with A and C listed give the tabs C, A. The strip holds only what
// was read here, so run it again after a page's State changes. Clearing drops the old tabs, hence
// the selection is marked anew at the end.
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

// Goes by caption because tab and page indexes can differ: with tabs C, A over pages A, B, C, tab
// 0 is the third page. Case is ignored and the first match wins, so captions within one host have
// to be distinct.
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

void THostPanel::setTabsSide(TabsSide side)
{
    m_tabsSide = side;
    m_tabs->setVertical(side != TabsSide::Top);
    // The strip is the layout's first item, so turning the direction is enough to place it: right
    // to left puts it at the right edge.
    m_frameLayout->setDirection(side == TabsSide::Top ? QBoxLayout::TopToBottom
            : side == TabsSide::Left                  ? QBoxLayout::LeftToRight
                                                      : QBoxLayout::RightToLeft);
}

bool THostPanel::tabsVisible() const
{
    // isHidden asks for the strip's own setting; isVisible would also say no while the host or the
    // window is hidden, and a layout captured then would lose the tabs.
    return !m_tabs->isHidden();
}
