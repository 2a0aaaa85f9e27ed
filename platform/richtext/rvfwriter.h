// RvfWriter: writes RichContent in our RVF form (the grammar is at the top of rvfreader.cpp).
#pragma once

#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <optional>

class RichWorkSteps;

class RvfWriter
{
public:
    static QByteArray write(const RichContent &content);
    // The same, a table cell written being a unit of the steps; nothing once they were stopped.
    static std::optional<QByteArray> write(const RichContent &content, RichWorkSteps &steps);
};
