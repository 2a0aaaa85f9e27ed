// THistoryTabsBar: the row of the document tabs: the tab strip and the drop-down button of the tabs' menu.
#pragma once

#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;
class TzarnTabset;

// The row shows exactly while its strip is not hidden, so whoever shows or hides the strip moves the row with it.
// The button's menu is filled each time it opens.
class THistoryTabsBar : public QWidget
{
    Q_OBJECT

public:
    explicit THistoryTabsBar(QWidget *parent = nullptr);

    TzarnTabset &strip() const { return *m_strip; }
    QToolButton &menuButton() const { return *m_menuButton; }
    std::function<void(QMenu &)> fillMenu;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TzarnTabset *m_strip;
    QToolButton *m_menuButton;
    QMenu *m_menu;
};
