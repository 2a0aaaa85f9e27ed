// The paper a drawing is laid out on: an A size or a custom size, portrait or landscape.
#pragma once

#include "pagecontent/drawing/drawingtypes.h"

namespace drawing {

class PaperOptions
{
public:
    // A4 portrait in inches.
    PaperOptions();

    PaperKind kind() const { return m_kind; }
    // Takes the kind's portrait size in inches, turned when the paper is landscape.
    void setKind(PaperKind kind);
    PaperOrientation orientation() const { return m_orientation; }
    // Turns the paper when the orientation changes; the orientation it already has changes nothing.
    void setOrientation(PaperOrientation orientation);
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    void convertUnits(UnitType from, UnitType to);

    bool operator==(const PaperOptions &other) const;

private:
    PaperKind m_kind = A4;
    PaperOrientation m_orientation = Portrait;
    double m_width = 0;
    double m_height = 0;
};

} // namespace drawing
