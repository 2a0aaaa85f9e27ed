// Page setup values: loading from and storing into the print settings, margin text rules.
#include "dialogs/pagesetupvalues.h"

#include "core/settings/programsettings.h"
#include "platform/delphi/rounding.h"

#include <cmath>

// Moves the page setup between the program settings and one value struct, and holds the rules for
// margin text. fromSettings and store mirror each other field by field, so a setting added to one
// must be added to the other. Margins are kept as whole millimetres; inches exist only as edit
// text, which the PageSetupRules functions convert both ways.
TPageSetupValues TPageSetupValues::fromSettings(const TProgramSettings &settings)
{
    TPageSetupValues values;
    // The order must follow the Margin enum, because store reads the array by Left, Right, Top and
    // Bottom.
    values.marginsMm = { settings.LeftMarginMM, settings.RightMarginMM, settings.TopMarginMM, settings.BottomMarginMM };
    values.transparentBackground = settings.TransparentBackground;
    values.separatePages = settings.PrintNotesOnSeparatePages;
    values.separatorKind = settings.PrintSeparateNotesWith;
    values.printTitles = settings.PrintNotesTitleAfterSep;
    values.header = TPrintLineSettings::header(settings);
    values.footer = TPrintLineSettings::footer(settings);
    return values;
}

void TPageSetupValues::store(TProgramSettings &settings) const
{
    settings.LeftMarginMM = marginsMm[Left];
    settings.RightMarginMM = marginsMm[Right];
    settings.TopMarginMM = marginsMm[Top];
    settings.BottomMarginMM = marginsMm[Bottom];
    settings.TransparentBackground = transparentBackground;
    settings.PrintNotesOnSeparatePages = separatePages;
    settings.PrintSeparateNotesWith = separatorKind;
    settings.PrintNotesTitleAfterSep = printTitles;
    header.storeAsHeader(settings);
    footer.storeAsFooter(settings);
}

namespace PageSetupRules {

int InchToMM(double inches)
{
    return static_cast<int>(Delphi::Round(inches * 25.4));
}

double MMToInch(int millimetres)
{
    // Rounds to hundredths: 20 / 25.4 * 100 = 78.74, then 79, then 0.79. The error is at most
    // 0.005 inch or 0.127 mm, so InchToMM gets the same whole millimetre back (0.79 * 25.4 =
    // 20.07, then 20).
    return static_cast<double>(Delphi::Round(millimetres / 25.4 * 100)) / 100;
}

QString ClampedMarginText(const QString &text)
{
    bool isInteger = false;
    const int value = text.toInt(&isInteger);
    // toInt fails for empty text, a lone minus sign and "0.79", so half-typed input and decimal
    // inches pass through unchanged.
    if (isInteger && value < 0)
        return QStringLiteral("0");
    if (isInteger && value > MaxMargin)
        return QString::number(MaxMargin);
    return text;
}

QString MarginTextInInches(const QString &millimetreText)
{
    return QString::number(MMToInch(millimetreText.toInt()));
}

QString MarginTextInMillimetres(const QString &inchText)
{
    return QString::number(InchToMM(inchText.toDouble()));
}

int MarginFromText(const QString &text, bool inches)
{
    return inches ? InchToMM(text.toDouble()) : text.toInt();
}

} // namespace PageSetupRules
