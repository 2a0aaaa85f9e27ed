// TPageSetupValues: what the page setup dialog edits, with the rules of its margin edits and unit switch.
#pragma once

#include "core/printing/pageheaderfooter.h"

#include <QString>
#include <array>

struct TProgramSettings;

// The opener fills the values from the print settings and, after OK, stores them back; Cancel stores nothing.
struct TPageSetupValues
{
    enum Margin { Left, Right, Top, Bottom };
    std::array<int, 4> marginsMm { 20, 20, 20, 20 };
    bool transparentBackground = false;
    bool separatePages = true;
    int separatorKind = 0;
    bool printTitles = false;
    TPrintLineSettings header;
    TPrintLineSettings footer;

    static TPageSetupValues fromSettings(const TProgramSettings &settings);
    void store(TProgramSettings &settings) const;

    bool operator==(const TPageSetupValues &) const = default;
};

namespace PageSetupRules {

constexpr int MaxMargin = 600;

// Inches to whole millimetres (x 25.4, rounded).
int InchToMM(double inches);
// Millimetres to inches rounded to 2 decimals.
double MMToInch(int millimetres);

// A margin edit's text after a change: an integer below 0 becomes "0", above 600 "600"; any other text stays.
QString ClampedMarginText(const QString &text);
// The unit switch: the edit's text in inches ("0.79") or millimetres ("20").
QString MarginTextInInches(const QString &millimetreText);
QString MarginTextInMillimetres(const QString &inchText);
// The stored margin of an edit's text: whole millimetres, or inches converted; unreadable text counts 0.
int MarginFromText(const QString &text, bool inches);

} // namespace PageSetupRules
