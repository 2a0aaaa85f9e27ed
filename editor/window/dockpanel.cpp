// TDockPanel: one side panel of the editor window.
#include "editor/window/dockpanel.h"

#include <QContextMenuEvent>
#include <QGuiApplication>

TDockPanel::TDockPanel(const QString &name, const QString &caption, QWidget *content, bool dockable, QWidget *parent)
    : QDockWidget(caption, parent)
    , m_content(content)
    , m_dockable(dockable)
{
    setObjectName(name);
    setWidget(content);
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

void TDockPanel::setShowCaptionWhenDocked(bool show)
{
    m_showCaptionWhenDocked = show;
    applyCaptionBar();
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
    if (widget() == m_content)
        setWidget(nullptr);
    return m_content;
}

void TDockPanel::takeBackContent()
{
    if (widget() != m_content)
        setWidget(m_content);
    m_content->show();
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
