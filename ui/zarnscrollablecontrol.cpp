// TzarnScrollableControl: the base of the program's trees and lists, scrolled with two themed range bars.
#include "ui/zarnscrollablecontrol.h"

#include "ui/rangebarscrollbar.h"
#include "ui/zarnpanel.h"

#include <QScrollBar>

TzarnScrollableControl::TzarnScrollableControl(QWidget *parent)
    : QTreeView(parent)
    , m_corner(new TzarnPanel)
{
    installRangeBars(this);
    m_corner->setBevelOuter(TPanelBevel::bvNone);
    m_corner->setBevelInner(TPanelBevel::bvNone);
    m_corner->setColor(&ThemeColorTable::BtnFace);
    // The scroll area shows the corner only while both bars show.
    setCornerWidget(m_corner);
}

void TzarnScrollableControl::ApplyThemeColors()
{
    horizontalScrollBar()->update();
    verticalScrollBar()->update();
    m_corner->update();
}
