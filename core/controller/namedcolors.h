// TNamedColors: the named colour table of the colour strip: forty named colours, then the web palette.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <vector>

class TNamedColors
{
public:
    struct Entry
    {
        QString name;
        TColor color;
    };
    static constexpr int MaxEntries = 255;
    static constexpr int MaxNameLength = 80;
    // The named colours' text numbers are FirstNameNumber and on.
    static constexpr int FirstNameNumber = 100;
    // The named colours come first; the web palette's entries follow them.
    static constexpr int NamedCount = 40;

    TNamedColors();

    const std::vector<Entry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }

private:
    void addNamedColors();
    void addWebPalette();

    std::vector<Entry> m_entries;
};
