// The page setup dialog: margin edits, the unit switch, enabling, samples and an unchanged OK.
#include "dialogs/pagesetupform.h"
#include "support/testoutput.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"

#include <gtest/gtest.h>

namespace {

// Gives the same starting values on each call, so a test can build the form from one copy and
// compare its result with another. The tests then act on the form's own controls and read back
// either the texts shown or values(), which is what OK would give. The date and time samples are
// fixed texts, so the sample lines do not depend on the clock.
TPageSetupRequest request()
{
    TPageSetupRequest result;
    result.values.marginsMm = { 20, 20, 20, 20 };
    result.values.header.text = QStringLiteral("[NoteTitle] - [CurrentDate]");
    result.values.header.bold = true;
    result.values.footer.text = QStringLiteral("Page: [PageNumber] of [PageCount]");
    result.values.footer.alignment = 1;
    result.values.footer.italic = true;
    result.sampleDate = QStringLiteral("5 Mar 26");
    result.sampleTime = QStringLiteral("14:07");
    return result;
}

} // namespace

TEST(PageSetupForm, AnUnchangedOkGivesBackWhatItWasGiven)
{
    TPageSetupForm form(request());
    EXPECT_EQ(form.values(), request().values);
    // The samples fill in the tokens: the title becomes a stock text, the date comes from the
    // request, and the page tokens show 0.
    EXPECT_EQ(form.header.sample->Caption(), QStringLiteral("Sample Title Of Item - 5 Mar 26"));
    EXPECT_EQ(form.footer.sample->Caption(), QStringLiteral("Page: 0 of 0"));
    form.grab().save(testOutputPath(QStringLiteral("page-setup.png")));
}

TEST(PageSetupForm, MarginEditsUnitsAndEnabling)
{
    TPageSetupForm form(request());
    form.marginEdits[0]->setText(QStringLiteral("-5"));
    form.marginEdits[1]->setText(QStringLiteral("700"));
    EXPECT_EQ(form.marginEdits[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(form.marginEdits[1]->text(), QStringLiteral("600"));

    // 20 mm is 20 / 25.4 = 0.787 inches, shown as 0.79.
    form.rbInches->click();
    EXPECT_EQ(form.marginEdits[2]->text(), QStringLiteral("0.79"));
    EXPECT_EQ(form.unitLabels[2]->text(), QStringLiteral("inches"));
    form.marginEdits[3]->setText(QStringLiteral("1"));
    // One inch is 25.4 mm, and values() gives whole millimetres even while inches are shown, so
    // the result is 25.
    EXPECT_EQ(form.values().marginsMm[TPageSetupValues::Bottom], 25);
    // 0.79 inches is 20.07 mm, so rounding brings back the 20 it started from.
    form.rbMillimeters->click();
    EXPECT_EQ(form.marginEdits[2]->text(), QStringLiteral("20"));

    form.footer.shown->click();
    EXPECT_FALSE(form.footer.text->isEnabled());
    EXPECT_FALSE(form.footer.sample->isEnabled());
    EXPECT_TRUE(form.header.text->isEnabled());
    // Switching the footer off disables its controls but keeps its text, so that switching it on
    // again would lose nothing.
    EXPECT_EQ(form.values().footer.text, QStringLiteral("Page: [PageNumber] of [PageCount]"));
    EXPECT_FALSE(form.values().footer.showOnPage);

    form.header.text->setText(QStringLiteral("[CurrentDateTime]"));
    EXPECT_EQ(form.header.sample->Caption(), QStringLiteral("5 Mar 26 14:07"));
}
