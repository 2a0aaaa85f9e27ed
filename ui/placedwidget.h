// placed: a control put at a fixed place in its form, as forms laid out by coordinates make them.
#pragma once

template <typename Widget> Widget *placed(Widget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}
