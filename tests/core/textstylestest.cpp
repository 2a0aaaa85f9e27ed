// The shared style sheet: its built-in styles and the styles file.
#include "core/controller/textstyles.h"
#include "platform/ini/inifile.h"

#include <gtest/gtest.h>

TEST(TextStyles, TheBuiltInSheetHasFourTextAndThreeParagraphStyles)
{
    const RVStyle sheet = BuiltInTextStyles();
    ASSERT_EQ(sheet.TextStyles.size(), 4);
    const struct
    {
        const char *name;
        int style;
        TColor color;
    } text[] = { { "Normal text", 0, clWindowText }, { "Heading", RichFontStyle::Bold, clBlue },
        { "Subheading", RichFontStyle::Bold, clNavy }, { "Keywords", RichFontStyle::Italic, clMaroon } };
    for (int index = 0; index < 4; ++index) {
        const TFontInfo &style = sheet.TextStyles.at(index);
        EXPECT_EQ(style.StyleName, QString::fromLatin1(text[index].name));
        EXPECT_EQ(style.FontName, QStringLiteral("Verdana"));
        EXPECT_EQ(style.Size, 8);
        EXPECT_EQ(style.Style, text[index].style);
        EXPECT_EQ(style.Color, text[index].color);
        EXPECT_TRUE(style.Unicode);
    }
    ASSERT_EQ(sheet.ParaStyles.size(), 3);
    EXPECT_EQ(sheet.ParaStyles.at(0).StyleName, QStringLiteral("Normal Left"));
    EXPECT_EQ(sheet.ParaStyles.at(1).Alignment, RichAlignment::Center);
    const TParaInfo &outlined = sheet.ParaStyles.at(2);
    EXPECT_EQ(outlined.StyleName, QStringLiteral("Centered Outline"));
    EXPECT_EQ(outlined.BorderColor, clMaroon);
    EXPECT_EQ(outlined.LeftIndent, 5);
    EXPECT_EQ(outlined.BackgroundColor, TColor(0x80000018));
}

TEST(TextStyles, TheSheetSurvivesTheStylesFile)
{
    RVStyle sheet = BuiltInTextStyles();
    sheet.TextStyles[1].Size = 14;
    sheet.TextStyles[3].Jump = true;
    TFontInfo added;
    added.StyleName = QStringLiteral("Quote = \"wise\"");
    sheet.TextStyles << added;
    sheet.ParaStyles[2].LineSpacingType = RichLineSpacing::Pixels;
    sheet.ParaStyles[0].Alignment = RichAlignment::Justify;

    IniFile written;
    WriteTextStyles(written, sheet);
    const IniFile reread = IniFile::fromBytes(written.toBytes());
    RVStyle loaded;
    ASSERT_TRUE(ReadTextStyles(reread, loaded));
    EXPECT_EQ(loaded.TextStyles, sheet.TextStyles);
    EXPECT_EQ(loaded.ParaStyles, sheet.ParaStyles);
}

TEST(TextStyles, AFileWithoutTextStylesOrWithAnImpossibleCountKeepsTheSheet)
{
    const char *files[] = {
        "",
        "[QuillboxStyles]\nTextStyleCount=0\n",
        "[QuillboxStyles]\nTextStyleCount=2000000000\nFontName0=Arial\n",
        "[QuillboxStyles]\nTextStyleCount=1\nParaStyleCount=-3\n",
        "[Other]\nTextStyleCount=1\n",
    };
    for (const char *bytes : files) {
        RVStyle sheet = BuiltInTextStyles();
        EXPECT_FALSE(ReadTextStyles(IniFile::fromBytes(bytes), sheet)) << bytes;
        EXPECT_EQ(sheet, BuiltInTextStyles());
    }
}

TEST(TextStyles, MissingValuesOfAStyleTakeTheStylesDefaults)
{
    RVStyle sheet = BuiltInTextStyles();
    ASSERT_TRUE(ReadTextStyles(
        IniFile::fromBytes("[QuillboxStyles]\r\nTextStyleCount=1\r\nFontName0=Georgia\r\nStyle0=1\r\n"), sheet));
    ASSERT_EQ(sheet.TextStyles.size(), 1);
    EXPECT_EQ(sheet.TextStyles[0].FontName, QStringLiteral("Georgia"));
    EXPECT_TRUE(sheet.TextStyles[0].bold());
    EXPECT_EQ(sheet.TextStyles[0].Size, TFontInfo().Size);
    // Without paragraph styles in the file the sheet keeps its own.
    EXPECT_EQ(sheet.ParaStyles, BuiltInTextStyles().ParaStyles);
}
