// The values every drawing of the process shares: the screen pixel size and the grid step.
#pragma once

namespace drawing {

class DrawingGlobals
{
public:
    // Length of one screen pixel in document units at the current zoom; 0 until a view has rendered.
    static double pixelSize();
    static void setPixelSize(double size);
    // Step of the snap grid in document units.
    static double gridSize();
    static void setGridSize(double size);
    // Restores the start-up values (for tests and for a library that starts over).
    static void reset();
};

} // namespace drawing
