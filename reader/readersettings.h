// TReaderSettings: what the reader remembers of its window between starts, in section "Main" of its INI file.
#pragma once

#include "platform/graphics/color.h"

#include <QRect>
#include <QString>
#include <optional>

class TzarnRegistry;

// Each value is kept only when the file has it; a missing one leaves the window's default.
struct TReaderSettings
{
    // The default base colour of the theme.
    static constexpr TColor ZarnDefaultTheme = 0xF5E6D6;

    std::optional<bool> maximized;
    std::optional<int> top, left, width, height;
    std::optional<bool> navigatorShrunken;
    std::optional<int> navigatorWidth;
    std::optional<int> openFilterIndex;
    std::optional<QString> openFilename;
    std::optional<TColor> themeColor;

    // The settings file of the running program: "<program name>.ini" in the settings folder.
    static QString fileIn(const QString &folder);
    static TReaderSettings load(TzarnRegistry &store);
    // Bounds are written only for a window that is not maximised.
    void save(TzarnRegistry &store) const;
};
