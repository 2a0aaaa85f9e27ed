// TDockPanel: one side panel of the editor window, floating, docked at an edge or a page of a host.
#pragma once

#include <QDockWidget>

#include <functional>

class QLabel;
class QToolButton;

// Where a side panel is.
enum class TPanelPlace { Navigator, Tools, Left, Right, Floating };

// A panel's state number, kept in layouts.
enum TPanelState : int {
    psListed = 0, // it has a tab in its host's strip
    psClosed = 500, // closed by the user: no tab shows it
    psAutoShown = 1000, // shown by the program when it is needed
};

// While the panel is a page of a host, its page (a header over the content) lives in the host's stack and the dock
// widget itself is hidden; the host decides which page is shown. The caption bar shows while floating, and while
// docked at an edge only when the window asks for docked headers; inside a host the page's header shows the caption
// then. A panel with a close button of its own shows it in the page's header wherever the panel is.
// The content is made when the page is first shown, or when it is first asked for, not with the panel: a window
// opens without building the panels it does not show.
class TDockPanel : public QDockWidget
{
    Q_OBJECT

public:
    // closeButtonName: the object name of the header's close button ("spbBookmarksClose"); empty for none.
    TDockPanel(const QString &name, const QString &caption, std::function<QWidget *()> makeContent, bool dockable,
        QWidget *parent, const QString &closeButtonName = {});

    QString caption() const { return windowTitle(); }
    // The text the page's header shows: the caption unless the panel gives its own.
    QString headerCaption() const;
    void setHeaderCaption(const QString &text);
    // The area's own widget, made now when it was not yet.
    QWidget *content() const;
    bool contentMade() const { return m_content != nullptr; }
    // The header over the content, as the panel or a host's stack shows it.
    QWidget *page() const { return m_page; }
    // The header's close button; null for a panel without one.
    QToolButton *closeButton() const { return m_closeButton; }
    // Whether the page's header shows the caption now.
    bool pageCaptionShown() const;

    int State = psListed;
    TPanelPlace place() const { return m_place; }
    void setPlace(TPanelPlace place);

    // May dock at the window's edges; one that may not only floats or joins a host.
    bool dockable() const { return m_dockable; }
    void setDockable(bool dockable);

    void setShowCaptionWhenDocked(bool show);
    bool showCaptionWhenDocked() const { return m_showCaptionWhenDocked; }
    // Whether the caption bar is shown now.
    bool captionShown() const { return titleBarWidget() == nullptr; }

    // Gives the page to a host's stack, or takes it back.
    QWidget *lendContent();
    void takeBackContent();

signals:
    // A floating panel was moved by the user (a mouse button is down).
    void draggedWhileFloating();
    // The user asked for the panel's menu at that point of the screen.
    void panelMenuRequested(QPoint globalPosition);
    // The header's close button was clicked.
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyCaptionBar();
    void applyPageHeader();

    // Made once, at the first show of the page or the first ask; the maker is dropped then.
    mutable std::function<QWidget *()> m_makeContent;
    mutable QWidget *m_content = nullptr;
    QWidget *m_page;
    QWidget *m_header;
    QLabel *m_headerCaption;
    QToolButton *m_closeButton = nullptr;
    QWidget *m_hiddenCaption = nullptr;
    TPanelPlace m_place = TPanelPlace::Floating;
    bool m_dockable;
    bool m_showCaptionWhenDocked = false;
};
