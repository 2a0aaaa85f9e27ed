// TzarnListView: the themed list view (report view): window-coloured, with a sunken frame, a band in its colour and
// range bars.
#include "ui/zarnlistview.h"

TzarnListView::TzarnListView(QWidget *parent)
    : SunkenFramed(
        parent, SunkenFrameLook { .colorBand = true, .corner = &ThemeColorTable::BtnFace }, &ThemeColorTable::Window)
{
}
