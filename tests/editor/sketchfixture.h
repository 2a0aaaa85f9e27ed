// The document of every kind of item whose drawing "Sketch" holds one rectangle, for tests that click a shape.
#pragma once

#include "editortesthelpers.h"
#include "support/drawingfixtures.h"

inline DataFileFixture::Document everyKindWithARectangleSketch()
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    for (DataFileFixture::Item &item : file.items)
        if (item.name == QLatin1String("Sketch"))
            item.content = drawingfixtures::rectDrawing();
    return file;
}
