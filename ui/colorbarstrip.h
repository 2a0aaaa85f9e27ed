// TColorBarStrip: which swatches of the text colour bar are shown, where they lie and what a click hits.
#pragma once

#include "platform/graphics/color.h"

#include <optional>
#include <vector>

// The swatches stand side by side from the first shown one, each SwatchPitch pixels wide: the colour covers
// SwatchWidth pixels and a gap follows. A swatch is drawn only while the next one still fits, so the bar never
// shows a part of one; a bar too narrow for two still shows one.
class TColorBarStrip
{
public:
    static constexpr int SwatchPitch = 14;
    static constexpr int SwatchWidth = 13;
    static constexpr int ScrollStep = 4;

    explicit TColorBarStrip(std::vector<TColor> colors = {});

    const std::vector<TColor> &colors() const { return m_colors; }
    void setColors(std::vector<TColor> colors);
    int count() const { return int(m_colors.size()); }

    // The index of the first swatch shown (the paint box's tag).
    int firstShown() const { return m_firstShown; }
    void setFirstShown(int index);

    // How many swatches a bar of this width shows from the first shown one.
    int shownCount(int width) const;
    // The scroll buttons: left while swatches lie before the first shown, right while some lie past the room.
    bool canScrollLeft() const { return m_firstShown > 0; }
    bool canScrollRight(int width) const;
    void scrollLeft();
    void scrollRight();

    // The left edge of the k-th shown swatch.
    static int swatchLeft(int shownIndex) { return shownIndex * SwatchPitch; }
    // The colour index under x in a bar of this width; none in a gap or past the shown swatches.
    std::optional<int> colorIndexAt(int x, int width) const;

private:
    std::vector<TColor> m_colors;
    int m_firstShown = 0;
};
