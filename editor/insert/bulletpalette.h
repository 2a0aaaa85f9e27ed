// TBulletPalette: the grid of quick-bullet pictures shown in the "Quick Bullet" drop-downs.
#pragma once

#include <QWidget>

#include <vector>

class QToolButton;

// Seven columns of picture buttons; a cell's index is columns x row + column. The pictures are drawn when the grid
// first shows, not when the window's menus are made.
class TBulletPalette : public QWidget
{
    Q_OBJECT
public:
    explicit TBulletPalette(QWidget *parent = nullptr);

signals:
    void cellClicked(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::vector<QToolButton *> m_cells;
    bool m_picturesShown = false;
};
