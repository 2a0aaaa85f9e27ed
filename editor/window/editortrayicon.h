// TEditorTrayIcon: an editor window's notification-area icon with its menu `pmSysTray`.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

class TEditorTrayIcon : public QObject
{
    Q_OBJECT

public:
    // The tip holds at most this many characters.
    static constexpr int TipLength = 63;

    explicit TEditorTrayIcon(QWidget *window);
    ~TEditorTrayIcon() override;

    void AddTrayIcon();
    void RemoveTrayIcon();
    bool TrayIconShown() const { return m_shown; }
    void UpdateTrayTip(const QString &text);
    QString tip() const;
    QMenu *pmSysTray() const { return m_menu; }
    // The menu's first item: "Minimize Window" or "Show and Restore Window", as the window stands.
    QAction *showOrMinimizeItem() const { return m_showOrMinimize; }
    void pmSysTrayPopup();

signals:
    // A left click on the icon: the window is to be shown and brought forward.
    void restoreRequested();
    void minimizeRequested();

private:
    QWidget *m_window;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu;
    QAction *m_showOrMinimize;
    QString m_tip;
    bool m_shown = false;
};
