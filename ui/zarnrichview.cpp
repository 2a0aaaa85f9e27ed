// TzarnRichView: the themed rich-text view.
#include "ui/zarnrichview.h"

#include "ui/middlebuttonpanner.h"
#include "ui/rangebarscrollbar.h"

namespace {

SunkenFrameLook richViewLook(bool alignClient)
{
    return SunkenFrameLook { .innerUpperLeft
        = alignClient ? ThemedColor(&ThemeColorTable::DkShadow3D) : ThemedColor(&ThemeColorTable::BtnFace),
        .corner = clBtnFace };
}

} // namespace

TzarnRichView::TzarnRichView(QWidget *parent)
    : SunkenFramed(parent, richViewLook(false), clWindow)
{
    // Held down, the middle button pans the view towards the pointer.
    new MiddleButtonPanner(this);
    // The horizontal arrows step as far as the vertical ones.
    stepHorizontalArrowsAsVertical(this);
}

void TzarnRichView::setAlignClient(bool client)
{
    m_alignClient = client;
    frame().setLook(richViewLook(client));
}
