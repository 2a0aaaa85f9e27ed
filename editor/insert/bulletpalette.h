// TBulletPalette: the grid of quick-bullet pictures shown in the "Quick Bullet" drop-downs.
#pragma once

#include <QWidget>

// Seven columns of picture buttons; a cell's index is columns x row + column.
class TBulletPalette : public QWidget
{
    Q_OBJECT
public:
    explicit TBulletPalette(QWidget *parent = nullptr);

signals:
    void cellClicked(int index);
};
