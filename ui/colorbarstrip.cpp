// TColorBarStrip: which swatches of the text colour bar are shown, where they lie and what a click hits.
#include "ui/colorbarstrip.h"

#include <algorithm>

TColorBarStrip::TColorBarStrip(std::vector<TColor> colors)
    : m_colors(std::move(colors))
{
}

void TColorBarStrip::setColors(std::vector<TColor> colors)
{
    m_colors = std::move(colors);
    setFirstShown(m_firstShown);
}

void TColorBarStrip::setFirstShown(int index)
{
    m_firstShown = std::clamp(index, 0, std::max(0, count() - 1));
}

int TColorBarStrip::shownCount(int width) const
{
    int shown = 0;
    for (int index = m_firstShown; index < count(); ++index) {
        ++shown;
        // The swatch just drawn started at x; the next one needs room up to x + 2 pitches.
        if (swatchLeft(shown - 1) + 2 * SwatchPitch >= width)
            break;
    }
    return shown;
}

bool TColorBarStrip::canScrollRight(int width) const
{
    return m_firstShown + shownCount(width) < count();
}

void TColorBarStrip::scrollLeft()
{
    setFirstShown(m_firstShown - ScrollStep);
}

void TColorBarStrip::scrollRight()
{
    setFirstShown(m_firstShown + ScrollStep);
}

std::optional<int> TColorBarStrip::colorIndexAt(int x, int width) const
{
    if (x < 0)
        return std::nullopt;
    const int shownIndex = x / SwatchPitch;
    if (x - swatchLeft(shownIndex) >= SwatchWidth || shownIndex >= shownCount(width))
        return std::nullopt;
    return m_firstShown + shownIndex;
}
