// SunkenFramed: the Color and frame members every wrapped scroll-area control shares.
#pragma once

#include "ui/sunkenframe.h"

// A scroll-area control (list, tree, grid, memo) with a sunken frame installed at construction. The frame
// holds the control's Color, read when the control paints; the look says how the border is drawn.
template <class ScrollArea>
class SunkenFramed : public ScrollArea
{
public:
    // The background colour, by default the theme's role read when the control paints.
    ThemedColor Color() const { return m_frame->color(); }
    void setColor(ThemedColor color) { m_frame->setColor(color); }
    SunkenFrame &frame() { return *m_frame; }

protected:
    SunkenFramed(QWidget *parent, const SunkenFrameLook &look, ThemedColor color)
        : ScrollArea(parent)
        , m_frame(new SunkenFrame(this, look, color))
    {
    }

private:
    SunkenFrame *m_frame;
};
