// TzarnDrawGrid: the themed grid of cells: a sunken frame, range bars and a face-coloured corner square.
#include "ui/zarndrawgrid.h"

TzarnDrawGrid::TzarnDrawGrid(QWidget *parent)
    : SunkenFramed(parent, SunkenFrameLook { .corner = &ThemeColorTable::BtnFace }, &ThemeColorTable::BtnFace)
{
}
