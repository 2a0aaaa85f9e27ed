// TzarnListView: the themed list view (report view): window-coloured, with a sunken frame, a band in its colour and
// range bars.
#include "ui/zarnlistview.h"

#include "ui/rangebarscrollbar.h"

TzarnListView::TzarnListView(QWidget *parent)
    : SunkenFramed(
        parent, SunkenFrameLook { .colorBand = true, .corner = &ThemeColorTable::BtnFace }, &ThemeColorTable::Window)
{
    // An arrow of either bar moves the list by a page, as the platform's list view reports its step.
    setArrowSteps(this, RangeBarScrollBar::ArrowStep::Page);
}
