// The limits of the settings dialog's number edits, applied on every change of their text.
#pragma once

#include <QString>

struct TSettingsNumberLimit
{
    int lowest;
    int highest;
};

namespace SettingsNumberLimits {
constexpr TSettingsNumberLimit AutoSaveMinutes { 1, 1440 };
constexpr TSettingsNumberLimit PixelsToEdge { 1, 100 };
constexpr TSettingsNumberLimit RecentFiles { 2, 50 };
} // namespace SettingsNumberLimits

// The text's integer value (0 for a text that is no number) held within the limit.
int ClampedSettingsNumber(const QString &text, TSettingsNumberLimit limit);
