// TArrowBarAccess: one set of bar settings that reads from a primary range bar and writes to two.
#include "ui/arrowbaraccess.h"

TArrowBarAccess::TArrowBarAccess(TRangeBar *primary, TRangeBar *second)
    : m_primary(primary)
    , m_second(second)
{
}

void TArrowBarAccess::setBackgnd(TRBBackgnd value)
{
    forEachBar([value](TRangeBar &bar) { bar.setBackgnd(value); });
}

void TArrowBarAccess::setButtonSize(int value)
{
    forEachBar([value](TRangeBar &bar) { bar.setButtonSize(value); });
}

void TArrowBarAccess::setShowArrows(bool value)
{
    forEachBar([value](TRangeBar &bar) { bar.setShowArrows(value); });
}

void TArrowBarAccess::setShowHandleGrip(bool value)
{
    forEachBar([value](TRangeBar &bar) { bar.setShowHandleGrip(value); });
}

void TArrowBarAccess::setStyle(TRBStyle value)
{
    forEachBar([value](TRangeBar &bar) { bar.setStyle(value); });
}

void TArrowBarAccess::setColour(TColor RangeBarColorSettings::*field, TColor value)
{
    forEachBar([field, value](TRangeBar &bar) {
        RangeBarColorSettings colors = bar.colors();
        colors.*field = value;
        bar.setColors(colors);
    });
}
