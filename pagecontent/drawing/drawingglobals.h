// The values every drawing of the process shares: the screen pixel size, the grid step and the issued names.
#pragma once

#include <QString>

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
    // Makes a block name from a component name: the first of name+"1" ... name+"1000" not issued before in
    // this process, or the name itself when all are taken. Issued names are never given back.
    static QString issueBlockName(const QString &componentName);
    // Restores the start-up values (for tests and for a library that starts over).
    static void reset();
};

} // namespace drawing
