// TDockPanel: one side panel of the editor window, floating, docked at an edge or a page of a host.
#pragma once

#include <QDockWidget>

// Where a side panel is.
enum class TPanelPlace { Navigator, Tools, Left, Right, Floating };

// A panel's state number, kept in layouts.
enum TPanelState : int {
    psListed = 0, // it has a tab in its host's strip
    psClosed = 500, // closed by the user: no tab shows it
    psAutoShown = 1000, // shown by the program when it is needed
};

// While the panel is a page of a host, its content lives in the host's stack and the dock widget itself is
// hidden; the host decides which page is shown. The caption bar shows while floating, and while docked at an
// edge only when the window asks for docked headers.
class TDockPanel : public QDockWidget
{
    Q_OBJECT

public:
    TDockPanel(const QString &name, const QString &caption, QWidget *content, bool dockable, QWidget *parent);

    QString caption() const { return windowTitle(); }
    QWidget *content() const { return m_content; }

    int State = psListed;
    TPanelPlace place() const { return m_place; }
    void setPlace(TPanelPlace place) { m_place = place; }

    // May dock at the window's edges; one that may not only floats or joins a host.
    bool dockable() const { return m_dockable; }
    void setDockable(bool dockable);

    void setShowCaptionWhenDocked(bool show);
    bool showCaptionWhenDocked() const { return m_showCaptionWhenDocked; }
    // Whether the caption bar is shown now.
    bool captionShown() const { return titleBarWidget() == nullptr; }

    // Gives the content to a host's stack, or takes it back.
    QWidget *lendContent();
    void takeBackContent();

signals:
    // A floating panel was moved by the user (a mouse button is down).
    void draggedWhileFloating();
    // The user asked for the panel's menu at that point of the screen.
    void panelMenuRequested(QPoint globalPosition);

protected:
    void moveEvent(QMoveEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyCaptionBar();

    QWidget *m_content;
    QWidget *m_hiddenCaption = nullptr;
    TPanelPlace m_place = TPanelPlace::Floating;
    bool m_dockable;
    bool m_showCaptionWhenDocked = false;
};
