// TzarnMemo: the themed multi-line text box: window-coloured, with a sunken frame and range bars.
#include "ui/zarnmemo.h"

TzarnMemo::TzarnMemo(QWidget *parent)
    : SunkenFramed(parent, SunkenFrameLook { .innerUpperLeft = &ThemeColorTable::BtnFace, .corner = clBtnFace },
        &ThemeColorTable::Window)
{
}
