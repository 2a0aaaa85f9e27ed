// TDockPanel: one side panel of the editor window.
#include "editor/window/dockpanel.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TDockPanel::TDockPanel(const QString &name, const QString &caption, QWidget *content, bool dockable, QWidget *parent,
    const QString &closeButtonName)
    : QDockWidget(caption, parent)
    , m_content(content)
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
    pageLayout->addWidget(content, 1);
    m_page->setFocusProxy(content);
    applyPageHeader();
    setWidget(m_page);
    setDockable(dockable);
    // Floating and docking again both pass here, so a panel docked after floating follows the window's choice.
    connect(this, &QDockWidget::topLevelChanged, this, [this] { applyCaptionBar(); });
    applyCaptionBar();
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
    return !m_header->isHidden() && !m_headerCaption->isHidden();
}

void TDockPanel::applyPageHeader()
{
    const bool inHost = m_place == TPanelPlace::Navigator || m_place == TPanelPlace::Tools;
    const bool captionShown = inHost && m_showCaptionWhenDocked;
    m_headerCaption->setVisible(captionShown);
    m_header->setVisible(captionShown || m_closeButton);
}

void TDockPanel::applyCaptionBar()
{
    const bool shown = isFloating() || m_showCaptionWhenDocked;
    if (shown == captionShown())
        return;
    if (shown) {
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
    m_page->show();
}

void TDockPanel::moveEvent(QMoveEvent *event)
{
    QDockWidget::moveEvent(event);
    if (isFloating() && QGuiApplication::mouseButtons() != Qt::NoButton)
        emit draggedWhileFloating();
}

void TDockPanel::contextMenuEvent(QContextMenuEvent *event)
{
    emit panelMenuRequested(event->globalPos());
    event->accept();
}
