// TzarnRVPrintPreview: the themed print preview: a sunken frame with face-coloured inner lines and range bars.
#include "ui/zarnrvprintpreview.h"

#include "ui/middlebuttonpanner.h"
#include "ui/rangebarscrollbar.h"

// The surround of the page keeps the preview's own shadow colour; the corner square takes the theme's face.
TzarnRVPrintPreview::TzarnRVPrintPreview(QWidget *parent)
    : SunkenFramed(parent,
        SunkenFrameLook { .innerUpperLeft = &ThemeColorTable::BtnFace,
            .innerLowerRight = &ThemeColorTable::BtnFace,
            .corner = &ThemeColorTable::BtnFace },
        &ThemeColorTable::BtnShadow)
{
    // Held down, the middle button pans the view towards the pointer.
    new MiddleButtonPanner(this);
    // An arrow moves the preview by a page; the pixel step stays for the wheel and the keys.
    setArrowSteps(this, RangeBarScrollBar::ArrowStep::Page);
}
