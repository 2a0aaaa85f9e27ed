// The notification-area icon: its tip follows the window's caption; a click brings the window back.
#include "editor/window/editortrayicon.h"

#include "ui/namedicons.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// Builds the menu once and a new icon at each AddTrayIcon, and turns clicks into signals; showing
// or minimising the window is left to whoever receives them. The tip text is kept apart from the
// icon, so it can be set before there is one.
const QString MinimizeText = QStringLiteral("Minimize Window");
const QString RestoreText = QStringLiteral("Show and Restore Window");

} // namespace

TEditorTrayIcon::TEditorTrayIcon(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("pmSysTray"));
    m_showOrMinimize = m_menu->addAction(MinimizeText);
    connect(m_menu, &QMenu::aboutToShow, this, &TEditorTrayIcon::pmSysTrayPopup);
    // Looks at the window when the item is chosen, by the same test that picks the caption, and
    // does not rely on the caption's text.
    connect(m_showOrMinimize, &QAction::triggered, this, [this] {
        if (m_window->isVisible() && !m_window->isMinimized())
            emit minimizeRequested();
        else
            emit restoreRequested();
    });
}

TEditorTrayIcon::~TEditorTrayIcon() = default;

void TEditorTrayIcon::AddTrayIcon()
{
    // A second call replaces the icon instead of leaving two.
    RemoveTrayIcon();
    m_icon = new QSystemTrayIcon(QApplication::windowIcon(), this);
    m_icon->setContextMenu(m_menu);
    m_icon->setToolTip(m_tip);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the request for the context menu, must not bring the window up.
        if (reason == QSystemTrayIcon::Trigger)
            emit restoreRequested();
    });
    m_icon->show();
    m_shown = true;
}

void TEditorTrayIcon::RemoveTrayIcon()
{
    delete m_icon;
    m_icon = nullptr;
    m_shown = false;
}

void TEditorTrayIcon::UpdateTrayTip(const QString &text)
{
    // A caption of 80 characters keeps its first 63.
    m_tip = text.left(TipLength);
    if (m_icon)
        m_icon->setToolTip(m_tip);
}

QString TEditorTrayIcon::tip() const
{
    return m_tip;
}

void TEditorTrayIcon::pmSysTrayPopup()
{
    const bool showing = m_window->isVisible() && !m_window->isMinimized();
    m_showOrMinimize->setText(showing ? MinimizeText : RestoreText);
}
