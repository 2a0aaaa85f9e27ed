// TzarnDrawGrid: the themed grid of cells: a sunken frame, range bars and a face-coloured corner square.
#pragma once

#include "ui/sunkenframed.h"

#include <QTableWidget>

// A grid made in code keeps the theme's face as its background; a grid that a form describes takes the
// theme's window colour once the form has built it (Loaded).
class TzarnDrawGrid : public SunkenFramed<QTableWidget>
{
    Q_OBJECT

public:
    explicit TzarnDrawGrid(QWidget *parent = nullptr);

    // Called by a form after it has built and filled the grid from its description.
    void Loaded() { setColor(&ThemeColorTable::Window); }
};
