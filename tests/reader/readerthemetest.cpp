// The reader's colour theme: the theme menu's choices, the colour dialog, and the theme kept for the next start.
#include "reader/mainreaderform.h"
#include "reader/readerthememenu.h"
#include "readerwindowfixture.h"
#include "ui/themecolors.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ReaderThemeTest : public ReaderWindowFixture
{
protected:
    void TearDown() override
    {
        SetThemeColor(TReaderThemeMenu::ZarnDefault);
        ReaderWindowFixture::TearDown();
    }

    static QList<QToolButton *> paletteCells(TMainReaderForm &window)
    {
        auto *palette = window.ThemeMenu->findChild<QWidget *>(QStringLiteral("ThemeColorPalette"));
        return palette ? palette->findChildren<QToolButton *>() : QList<QToolButton *>();
    }
};

TEST_F(ReaderThemeTest, EachChoiceOfTheMenuBecomesTheThemeAndIsApplied)
{
    struct Case
    {
        const char *choice;
        std::function<void(TMainReaderForm &)> choose;
        TColor expected;
    };
    const Case cases[] = {
        { "Windows Style", [](TMainReaderForm &w) { w.ThemeMenu->miWindowsStyle->trigger(); }, clBtnFace },
        { "palette row 2, column 4", [](TMainReaderForm &w) { paletteCells(w).at(9)->click(); }, 0xFFA395 },
        { "last palette cell", [](TMainReaderForm &w) { paletteCells(w).at(35)->click(); }, 0xCEFFEE },
        { "Zarn Default", [](TMainReaderForm &w) { w.ThemeMenu->miZarnDefault->trigger(); }, 0xF5E6D6 },
    };
    auto window = makeWindow({}, plainProgram());
    ASSERT_EQ(paletteCells(*window).size(), 36);
    window->ThemeColor = 0x010203;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.choice);
        each.choose(*window);
        EXPECT_EQ(window->ThemeColor, each.expected);
        EXPECT_EQ(ThemeColors.BtnFace, each.expected);
    }
}

TEST_F(ReaderThemeTest, OtherColorOpensOnTheThemeAndCancellingChangesNothing)
{
    auto window = makeWindow({}, plainProgram());
    window->ChooseTheme(0xC0D1C0);
    prompts->colors = { std::nullopt, TColor(0x336699) };
    window->ThemeMenu->miOtherColor->trigger();
    EXPECT_EQ(window->ThemeColor, 0xC0D1C0);
    EXPECT_EQ(ThemeColors.BtnFace, 0xC0D1C0);
    window->ThemeMenu->miOtherColor->trigger();
    EXPECT_EQ(window->ThemeColor, 0x336699);
    EXPECT_EQ(ThemeColors.BtnFace, 0x336699);
    EXPECT_EQ(prompts->colorRequests, (std::vector<TColor> { 0xC0D1C0, 0xC0D1C0 }));
}

TEST_F(ReaderThemeTest, TheCommandPopsUpTheMenuAndCancelClosesIt)
{
    auto window = makeWindow({}, plainProgram());
    QAction *command = window->command(QStringLiteral("actColorTheme"));
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    EXPECT_TRUE(window->ThemeMenu->isVisible());
    window->ThemeMenu->miCancel->trigger();
    EXPECT_FALSE(window->ThemeMenu->isVisible());
    EXPECT_EQ(window->ThemeColor, TReaderThemeMenu::ZarnDefault);
}

TEST_F(ReaderThemeTest, TheChosenThemeIsAppliedAtTheNextStartsFirstShowing)
{
    {
        auto window = makeWindow({}, plainProgram());
        window->ChooseTheme(0xD2FBEA);
        window->close();
    }
    SetThemeColor(TReaderThemeMenu::ZarnDefault);
    auto window = makeWindow({}, plainProgram());
    EXPECT_EQ(window->ThemeColor, 0xD2FBEA);
    window->show();
    EXPECT_EQ(ThemeColors.BtnFace, 0xD2FBEA);
}

} // namespace
