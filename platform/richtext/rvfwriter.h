// RvfWriter: writes RichContent in our RVF form (the grammar is at the top of rvfreader.cpp).
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <optional>

class QIODevice;
class RichItemSource;
class RichWorkSteps;

class RvfWriter
{
public:
    static QByteArray write(const RichContent &content);
    // The same, a table cell written being a unit of the steps; nothing once they were stopped.
    static std::optional<QByteArray> write(const RichContent &content, RichWorkSteps &steps);
    // The source's items piece by piece to the device, never holding more than a piece of them: the same bytes as
    // the content of all the pieces with the source's sheet, background and page. False when the device or the
    // temporary file the records wait in fails.
    static bool write(const RichItemSource &source, QIODevice &device);
};
