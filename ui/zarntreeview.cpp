// TzarnTreeView: the themed tree view: window-coloured, with a sunken frame, a band in its colour and range bars.
#include "ui/zarntreeview.h"

TzarnTreeView::TzarnTreeView(QWidget *parent)
    : SunkenFramed(
        parent, SunkenFrameLook { .colorBand = true, .corner = &ThemeColorTable::BtnFace }, &ThemeColorTable::Window)
{
}
