// The paper a drawing is laid out on.
#include "paperoptions.h"

#include "pagecontent/drawing/drawingunits.h"

#include <utility>

namespace drawing {

namespace {
// Keeps the paper's sides in step with its kind and orientation: choosing a kind overwrites both
// sides from a table, and a change of orientation swaps them.
struct PaperSize
{
    double width;
    double height;
};

// Portrait sizes in inches, in PaperKind order.
constexpr PaperSize kPaperSizes[] = { { 23.39, 33.11 }, { 16.54, 23.39 }, { 11.69, 16.54 }, { 8.27, 11.69 }, { 5, 6 } };
} // namespace

PaperOptions::PaperOptions()
{
    // Replaces the initial zero sides with 8.27 by 11.69, as the orientation is already Portrait.
    setKind(A4);
}

void PaperOptions::setKind(PaperKind kind)
{
    m_kind = kind;
    // The kind's number is the index, so a new PaperKind needs its entry at the same place in the
    // table.
    const PaperSize size = kPaperSizes[int(kind)];
    m_width = size.width;
    m_height = size.height;
    if (m_orientation == Landscape)
        std::swap(m_width, m_height);
}

void PaperOptions::setOrientation(PaperOrientation orientation)
{
    // Without this check, setting the same orientation twice would swap the sides and leave them
    // contradicting it.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    std::swap(m_width, m_height);
}

void PaperOptions::convertUnits(UnitType from, UnitType to)
{
    m_width = DrawingUnits::convert(from, to, m_width);
    m_height = DrawingUnits::convert(from, to, m_height);
}

bool PaperOptions::operator==(const PaperOptions &other) const
{
    // The sides are compared exactly, so a rounding difference left by a unit conversion makes two
    // papers unequal.
    return m_kind == other.m_kind && m_orientation == other.m_orientation && m_width == other.m_width
        && m_height == other.m_height;
}

} // namespace drawing
