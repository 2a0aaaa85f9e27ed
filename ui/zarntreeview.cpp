// TzarnTreeView: the themed tree view: window-coloured, with a sunken frame, a band in its colour and range bars.
#include "ui/zarntreeview.h"

#include "ui/rangebarscrollbar.h"

TzarnTreeView::TzarnTreeView(QWidget *parent)
    : SunkenFramed(
        parent, SunkenFrameLook { .colorBand = true, .corner = &ThemeColorTable::BtnFace }, &ThemeColorTable::Window)
{
    // An arrow of either bar moves the tree by a page, as the platform's tree view reports its step.
    setArrowSteps(this, RangeBarScrollBar::ArrowStep::Page);
}
