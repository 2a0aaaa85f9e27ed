// TzarnTabset: a strip of tabs painted with the program's tab shapes (the tool tabs and the colour bar's tabs).
#pragma once

#include "platform/graphics/color.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// One tab of the strip.
struct TzarnTab
{
    QString Caption;
    bool Visible = true;
    int ImageIndex = -1;
    TColor TextColor = clWindowText;
    TColor TabColor = clBtnFace;
    TColor TabColorTo = clBtnFace;
    // The tab's own width in pixels; 0 or less: as wide as its caption needs.
    int Width = -1;
};

// Tabs are laid out from the strip's left or right end (TabPosition), hidden tabs taking no room. Setting the
// tab index asks the change handler first; a refused change keeps the index. Clicking a tab sets the index.
// A vertical strip runs from top to bottom with its captions turned a quarter clockwise; its tabs start at the
// top. Tab rectangles are in the strip's own running direction (x along it, y across it).
class TzarnTabset : public QWidget
{
    Q_OBJECT

public:
    enum TabPositions { tpLeft = 0, tpRight = 1 };
    // The handler gets the new index and answers whether the change is allowed.
    using ChangeHandler = std::function<bool(int newIndex)>;

    explicit TzarnTabset(QWidget *parent = nullptr);

    int addTab(const QString &caption);
    void clear();
    int count() const { return int(m_tabs.size()); }
    TzarnTab &tab(int index) { return m_tabs.at(std::size_t(index)); }
    const TzarnTab &tab(int index) const { return m_tabs.at(std::size_t(index)); }
    // The first tab with exactly this caption, or -1.
    int indexOf(const QString &caption) const;
    void setTabVisible(int index, bool visible);

    int TabIndex() const { return m_tabIndex; }
    // Asks the change handler, sets the index and emits tabClicked; false when the handler refused.
    bool setTabIndex(int index);
    // Shows the tab as selected without asking or telling anyone: the strip follows what its owner shows.
    void markSelected(int index);
    // The next or previous visible tab, wrapping round; nothing with fewer than two visible tabs.
    void selectNextTab(bool forward);
    void setChangeHandler(ChangeHandler handler) { m_changeHandler = std::move(handler); }

    TabPositions TabPosition() const { return m_tabPosition; }
    void setTabPosition(TabPositions position);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);

    // Colours of the strip (repaint after changing them); a tab takes TextColor and the unselected colours when
    // it is added.
    TColor BackgroundColor = clBtnFace;
    TColor SelectedColor = clWindow;
    TColor SelectedColorTo = clWindow;
    TColor UnselectedColor = clBtnFace;
    TColor UnSelectedColorTo = clBtnFace;
    TColor TextColor = clWindowText;
    TColor TabBorderColor = clBtnShadow;
    TColor TabHoverColor = clNone;
    TColor TabHoverBorder = clNone;

    // The picture of a tab's ImageIndex, drawn before its caption; none without it or for a null picture.
    std::function<QPixmap(int imageIndex)> TabPicture;
    // How many pixels above its middle a tab's picture is drawn.
    int PictureRaise = 0;

    // The pictures of the scroll arrows, shown at the strip's right end while its tabs do not fit.
    void setScrollPictures(const QPixmap &left, const QPixmap &right);
    bool scrollArrowsShown() const;
    // Scrolls the tabs by one tab; the first tab shown never passes the last.
    void scrollTabs(int step);
    // The visible tabs scrolled out of sight at the left.
    int scrolledTabs() const { return m_scrolled; }
    QRect scrollArrowRect(bool left) const;

    // Where a visible tab is drawn along the strip; empty for a hidden one or one scrolled out of sight.
    QRect tabRect(int index) const;
    // The tab under a point of the widget, or -1.
    int tabAt(QPoint point) const;

    QSize sizeHint() const override;

signals:
    void tabClicked(int index);
    // A tab was pressed and the button let go well away from the strip, at that point of the screen.
    void tabDraggedOut(int index, QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int tabWidth(const TzarnTab &tab) const;
    QPixmap tabPicture(const TzarnTab &tab) const;
    // The strip's length along its tabs and its thickness across them.
    int stripLength() const;
    int stripThickness() const;
    // A point of the widget in the strip's running direction.
    QPoint alongStrip(QPoint widgetPoint) const;
    int tabAtStripPoint(QPoint point) const;
    int tabsWidth() const;
    void paintTab(QImage &strip, int index) const;

    std::vector<TzarnTab> m_tabs;
    int m_tabIndex = -1;
    int m_hoverIndex = -1;
    TabPositions m_tabPosition = tpLeft;
    bool m_vertical = false;
    int m_pressedTab = -1;
    ChangeHandler m_changeHandler;
    QPixmap m_scrollLeft;
    QPixmap m_scrollRight;
    int m_scrolled = 0;
};
