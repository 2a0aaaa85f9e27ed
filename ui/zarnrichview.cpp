// TzarnRichView: the themed rich-text view.
#include "ui/zarnrichview.h"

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
}

void TzarnRichView::setAlignClient(bool client)
{
    m_alignClient = client;
    frame().setLook(richViewLook(client));
}
