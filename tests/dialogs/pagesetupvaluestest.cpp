// The page setup's margin rules, unit switch and the round trip of the print settings.
#include "dialogs/pagesetupvalues.h"
#include "core/settings/programsettings.h"

#include <gtest/gtest.h>

// These tests exercise the margin rules and the settings conversion directly, without making a
// dialog. The rules take and return the text of an edit, except MarginFromText, which gives the
// whole millimetres to store. The last test carries the settings through TPageSetupValues and back
// to check that nothing changes on the way.
TEST(PageSetupRules, MarginEditsStayBetweenZeroAnd600)
{
    // Just numbers outside the range are replaced. An empty text or "abc" comes back as it was,
    // not as 0.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = { { "-5", "0" }, { "700", "600" }, { "600", "600" }, { "20", "20" }, { "0.79", "0.79" }, { "", "" },
        { "abc", "abc" } };
    for (const auto &testCase : cases)
        EXPECT_EQ(
            PageSetupRules::ClampedMarginText(QString::fromLatin1(testCase.typed)), QString::fromLatin1(testCase.shown))
            << testCase.typed;
}

TEST(PageSetupRules, UnitSwitchAndStoredMillimetres)
{
    EXPECT_EQ(PageSetupRules::MarginTextInInches(QStringLiteral("20")), QStringLiteral("0.79"));
    EXPECT_EQ(PageSetupRules::MarginTextInMillimetres(QStringLiteral("0.79")), QStringLiteral("20"));
    // Inches are rounded to the nearest millimetre: 2 inches is 50.8 mm, stored as 51. Half a
    // millimetre gives 0, not 1.
    const struct
    {
        const char *text;
        bool inches;
        int millimetres;
    } cases[]
        = { { "1", true, 25 }, { "0.79", true, 20 }, { "2", true, 51 }, { "20", false, 20 }, { "0.5", false, 0 } };
    for (const auto &testCase : cases)
        EXPECT_EQ(
            PageSetupRules::MarginFromText(QString::fromLatin1(testCase.text), testCase.inches), testCase.millimetres)
            << testCase.text;
}

TEST(PageSetupValues, AnUnchangedOkKeepsEverySettingAndEachLinesOwnStyle)
{
    TProgramSettings settings;
    settings.LeftMarginMM = 11;
    settings.BottomMarginMM = 44;
    settings.PrintSeparateNotesWith = 4;
    // Header and footer have opposite styles, so mixing up the two lines, or bold and italic,
    // would fail the checks.
    settings.header_FontBold = true;
    settings.header_FontItalic = false;
    settings.footer_FontBold = false;
    settings.footer_FontItalic = true;
    settings.footer_text = QStringLiteral("[PageNumber]");
    settings.footer_showonpage = false;
    // Three settings are changed in the copy, so store has to write them back; had the copy been
    // left equal, a store that did nothing would pass.
    TProgramSettings stored = settings;
    stored.header_FontBold = false;
    stored.footer_FontItalic = false;
    stored.footer_text.clear();
    TPageSetupValues::fromSettings(settings).store(stored);
    EXPECT_TRUE(stored.header_FontBold);
    EXPECT_FALSE(stored.header_FontItalic);
    EXPECT_FALSE(stored.footer_FontBold);
    EXPECT_TRUE(stored.footer_FontItalic);
    EXPECT_EQ(stored.footer_text, QStringLiteral("[PageNumber]"));
    EXPECT_EQ(TPageSetupValues::fromSettings(stored), TPageSetupValues::fromSettings(settings));
}
