// TArrowBarAccess: one set of bar settings that reads from a primary range bar and writes to two.
#include "ui/arrowbaraccess.h"

#include "ui/rangebarscrollbar.h"

// Passes each setting on to the controllers of one or two range bars, so a pair of bars can be set
// up through one object. Both constructors reduce their bars to controller pointers, after which
// the kind of bar no longer matters. The primary bar must not be null, while the second may be.
// The controllers are not owned, so the bars must outlive this object.
TArrowBarAccess::TArrowBarAccess(TRangeBar *primary, TRangeBar *second)
    : m_primary(&primary->controller())
    , m_second(second ? &second->controller() : nullptr)
{
}

TArrowBarAccess::TArrowBarAccess(RangeBarScrollBar *primary, RangeBarScrollBar *second)
    : m_primary(&primary->controller())
    , m_second(second ? &second->controller() : nullptr)
{
}

void TArrowBarAccess::setBackgnd(TRBBackgnd value)
{
    forEachBar([value](RangeBarController &bar) { bar.setBackground(value); });
}

void TArrowBarAccess::setButtonSize(int value)
{
    forEachBar([value](RangeBarController &bar) { bar.core().setButtonSize(value); });
}

void TArrowBarAccess::setShowArrows(bool value)
{
    forEachBar([value](RangeBarController &bar) { bar.core().setShowArrows(value); });
}

void TArrowBarAccess::setShowHandleGrip(bool value)
{
    forEachBar([value](RangeBarController &bar) { bar.setShowHandleGrip(value); });
}

void TArrowBarAccess::setStyle(TRBStyle value)
{
    forEachBar([value](RangeBarController &bar) { bar.core().setStyle(value); });
}

void TArrowBarAccess::setColour(TColor RangeBarColorSettings::*field, TColor value)
{
    forEachBar([field, value](RangeBarController &bar) {
        // Each bar's own set is read, changed in one field and written back, so bars that differ
        // in their other colours keep those differences.
        RangeBarColorSettings colors = bar.colors();
        colors.*field = value;
        bar.setColors(colors);
    });
}
