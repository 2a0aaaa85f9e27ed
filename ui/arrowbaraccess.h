// TArrowBarAccess: one set of bar settings that reads from a primary range bar and writes to two.
#pragma once

#include "ui/rangebar.h"

class RangeBarScrollBar;

// The picture views expose their two bars' look through one object: reading gives the primary bar's value
// (the horizontal bar), writing sets it on the primary bar and then on the second one, when there is one. The bars
// are stand-alone range bars or the range bars of a scroll area.
class TArrowBarAccess
{
public:
    TArrowBarAccess(TRangeBar *primary, TRangeBar *second = nullptr);
    TArrowBarAccess(RangeBarScrollBar *primary, RangeBarScrollBar *second = nullptr);

    TRBBackgnd Backgnd() const { return m_primary->background(); }
    void setBackgnd(TRBBackgnd value);
    int ButtonSize() const { return m_primary->core().buttonSize(); }
    void setButtonSize(int value);
    bool ShowArrows() const { return m_primary->core().showArrows(); }
    void setShowArrows(bool value);
    bool ShowHandleGrip() const { return m_primary->showHandleGrip(); }
    void setShowHandleGrip(bool value);
    TRBStyle Style() const { return m_primary->core().style(); }
    void setStyle(TRBStyle value);

    TColor Color() const { return m_primary->colors().Color; }
    void setColor(TColor value) { setColour(&RangeBarColorSettings::Color, value); }
    TColor HandleColor() const { return m_primary->colors().HandleColor; }
    void setHandleColor(TColor value) { setColour(&RangeBarColorSettings::HandleColor, value); }
    TColor HighLightColor() const { return m_primary->colors().HighLightColor; }
    void setHighLightColor(TColor value) { setColour(&RangeBarColorSettings::HighLightColor, value); }
    TColor ShadowColor() const { return m_primary->colors().ShadowColor; }
    void setShadowColor(TColor value) { setColour(&RangeBarColorSettings::ShadowColor, value); }
    TColor ButtonColor() const { return m_primary->colors().ButtonColor; }
    void setButtonColor(TColor value) { setColour(&RangeBarColorSettings::ButtonColor, value); }
    TColor BorderColor() const { return m_primary->colors().BorderColor; }
    void setBorderColor(TColor value) { setColour(&RangeBarColorSettings::BorderColor, value); }

private:
    template <typename Apply> void forEachBar(Apply apply)
    {
        apply(*m_primary);
        if (m_second)
            apply(*m_second);
    }
    void setColour(TColor RangeBarColorSettings::*field, TColor value);

    RangeBarController *m_primary;
    RangeBarController *m_second;
};
