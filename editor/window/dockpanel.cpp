// TDockPanel: one side panel of the editor window.
#include "editor/window/dockpanel.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// Builds a side panel as a page, a header over the content, which the dock widget holds itself or
// lends to a host's stack. The content comes late: the page's first Show event, caught by the
// event filter, or a direct call runs content(), which uses up the maker. What shows follows from
// stored state: the setters change a field and then call applyPageHeader() or applyCaptionBar(),
// which work out the visible parts anew.
TDockPanel::TDockPanel(const QString &name, const QString &caption, std::function<QWidget *()> makeContent,
    bool dockable, QWidget *parent, const QString &closeButtonName)
    : QDockWidget(caption, parent)
    , m_makeContent(std::move(makeContent))
    , m_page(new QWidget(this))
    , m_header(new QWidget(m_page))
    , m_headerCaption(new QLabel(caption, m_header))
    , m_dockable(dockable)
{
    setObjectName(name);
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(4, 1, 1, 1);
    headerLayout->addWidget(m_headerCaption, 1);
    if (!closeButtonName.isEmpty()) {
        m_closeButton = new QToolButton(m_header);
        m_closeButton->setObjectName(closeButtonName);
        m_closeButton->setText(QStringLiteral("x"));
        m_closeButton->setAutoRaise(true);
        m_closeButton->setToolTip(QStringLiteral("Close"));
        headerLayout->addWidget(m_closeButton, 0, Qt::AlignRight);
        connect(m_closeButton, &QToolButton::clicked, this, &TDockPanel::closeClicked);
    }
    auto *pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_header);
    // The filter sees the page's Show event even while the page sits in a host's stack and the
    // dock widget itself is hidden.
    m_page->installEventFilter(this);
    applyPageHeader();
    setWidget(m_page);
    setDockable(dockable);
    // Floating and docking again both pass here, so a panel docked after floating follows the window's choice.
    connect(this, &QDockWidget::topLevelChanged, this, [this] { applyCaptionBar(); });
    // topLevelChanged reports changes only, so the starting state needs this call.
    applyCaptionBar();
}

QWidget *TDockPanel::content() const
{
    if (m_content)
        return m_content;
    // The maker is emptied before it runs, so it must not ask for content() itself: m_content is
    // still null then and the call would reach an empty function.
    m_content = std::exchange(m_makeContent, nullptr)();
    m_page->layout()->addWidget(m_content);
    static_cast<QVBoxLayout *>(m_page->layout())->setStretchFactor(m_content, 1);
    m_page->setFocusProxy(m_content);
    // A page shown already shows its new content at once, laid out, rather than after its next pass.
    if (m_page->isVisible()) {
        m_content->show();
        m_page->layout()->activate();
    }
    return m_content;
}

bool TDockPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Show)
        content();
    return QDockWidget::eventFilter(watched, event);
}

void TDockPanel::setDockable(bool dockable)
{
    m_dockable = dockable;
    setAllowedAreas(dockable ? Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea : Qt::NoDockWidgetArea);
}

void TDockPanel::setPlace(TPanelPlace place)
{
    m_place = place;
    applyPageHeader();
}

void TDockPanel::setShowCaptionWhenDocked(bool show)
{
    m_showCaptionWhenDocked = show;
    applyCaptionBar();
    applyPageHeader();
}

QString TDockPanel::headerCaption() const
{
    return m_headerCaption->text();
}

void TDockPanel::setHeaderCaption(const QString &text)
{
    m_headerCaption->setText(text);
}

bool TDockPanel::pageCaptionShown() const
{
    // isHidden() rather than isVisible(), so the answer also holds while the page is not on
    // screen.
    return !m_header->isHidden() && !m_headerCaption->isHidden();
}

void TDockPanel::applyPageHeader()
{
    const bool inHost = m_place == TPanelPlace::Navigator || m_place == TPanelPlace::Tools;
    const bool captionShown = inHost && m_showCaptionWhenDocked;
    m_headerCaption->setVisible(captionShown);
    // A close button keeps the header even without a caption: a panel docked at the left shows the
    // button alone.
    m_header->setVisible(captionShown || m_closeButton);
}

void TDockPanel::applyCaptionBar()
{
    const bool shown = isFloating() || m_showCaptionWhenDocked;
    if (shown == captionShown())
        return;
    if (shown) {
        // The caption bar is given back before the empty widget that stood in for it is deleted.
        setTitleBarWidget(nullptr);
        delete m_hiddenCaption;
        m_hiddenCaption = nullptr;
    } else {
        m_hiddenCaption = new QWidget(this);
        setTitleBarWidget(m_hiddenCaption);
    }
}

QWidget *TDockPanel::lendContent()
{
    if (widget() == m_page)
        setWidget(nullptr);
    return m_page;
}

void TDockPanel::takeBackContent()
{
    if (widget() != m_page)
        setWidget(m_page);
    // A page coming back from a stack may be hidden there, and setWidget() does not show it.
    m_page->show();
}

void TDockPanel::moveEvent(QMoveEvent *event)
{
    QDockWidget::moveEvent(event);
    // Moves made by the program come with no mouse button down and are not reported.
    if (isFloating() && QGuiApplication::mouseButtons() != Qt::NoButton)
        emit draggedWhileFloating();
}

void TDockPanel::contextMenuEvent(QContextMenuEvent *event)
{
    emit panelMenuRequested(event->globalPos());
    event->accept();
}
