// ThemedColor: a control's Color, either a fixed colour or a role of the theme read when the control paints.
#pragma once

#include "platform/graphics/color.h"
#include "ui/themecolors.h"

#include <QColor>

// Own controls keep no copy of a theme colour: a control whose Color is "the theme's window colour" reads
// ThemeColors.Window each time it paints, so a change of theme reaches it at its next repaint. A colour set
// by the caller stays as it was set.
class ThemedColor
{
public:
    using Role = TColor ThemeColorTable::*;

    constexpr ThemedColor(Role role)
        : m_role(role)
    {
    }
    constexpr ThemedColor(TColor fixed)
        : m_fixed(fixed)
    {
    }

    bool followsTheme() const { return m_role != nullptr; }
    // The colour now (a system colour stays a reference; see toQColor).
    TColor value() const { return m_role ? ThemeColors.*m_role : m_fixed; }
    QColor toQColor() const { return colorToQColor(value()); }

    bool operator==(const ThemedColor &) const = default;

private:
    Role m_role = nullptr;
    TColor m_fixed = clNone;
};
