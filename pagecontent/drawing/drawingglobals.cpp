// The values every drawing of the process shares.
#include "drawingglobals.h"

namespace drawing {

namespace {
constexpr double kInitialGridSize = 0.125;

struct SharedValues
{
    double pixelSize = 0;
    double gridSize = kInitialGridSize;
};

// The static is built on the first call, so static initialisers elsewhere may use it too. Later
// reads and writes take no lock.
SharedValues &shared()
{
    static SharedValues values;
    return values;
}
} // namespace

double DrawingGlobals::pixelSize()
{
    return shared().pixelSize;
}

void DrawingGlobals::setPixelSize(double size)
{
    shared().pixelSize = size;
}

double DrawingGlobals::gridSize()
{
    return shared().gridSize;
}

void DrawingGlobals::setGridSize(double size)
{
    shared().gridSize = size;
}

void DrawingGlobals::reset()
{
    // Assigning a fresh struct restores both values, 0 and 0.125, from its member initialisers.
    shared() = SharedValues();
}

} // namespace drawing
