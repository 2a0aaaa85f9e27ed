// The editor window's copy of the program settings, taken from the controller and given back to it.
#include "editor/window/editorsettings.h"

#include "core/settings/programsettings.h"

namespace {

// Moves settings between the program's struct and the window's copy through tables of
// member-pointer pairs, one table per value type, so both directions walk the same lists.
// fromProgram fills a fresh copy from them; storeChanges compares the copy with an earlier one and
// writes back what differs. The outline's font stands outside the tables, because the program
// keeps it as eight separate values and the window as one record.
template <typename Value> struct SharedSetting
{
    Value TEditorSettings::*window;
    Value TProgramSettings::*program;
};

// Pairs the two members of the same name, so a setting must be spelled alike in both structs and
// have exactly the table's value type, or the table does not compile. A setting that is declared
// but not listed is neither read nor stored.
#define SHARED(name)                                                                                                   \
    {                                                                                                                  \
        &TEditorSettings::name, &TProgramSettings::name                                                                \
    }

const SharedSetting<bool> boolSettings[] = {
    SHARED(ShowOutlineItemNumber),
    SHARED(KeepHistoryTabs),
    SHARED(MinimiseInsteadOfClose),
    SHARED(MinimiseToTray),
    SHARED(WantBlankNotes),
    SHARED(AskPassOnlyOnce),
    SHARED(WantToCompressNotes),
    SHARED(AlwaysMakeBak),
    SHARED(SaveFileOnMinimize),
    SHARED(AlwaysUseDataDefaultFolder),
    SHARED(AlwaysBakInOtherFolder),
    SHARED(EnableAutoSave),
    SHARED(SuggestWordsWhileTyping),
    SHARED(ShowHelperNoteMargins),
    SHARED(ShowAnimatedGIFs),
    SHARED(PasteImagesAsJPG),
    SHARED(PasteImagesAsJPGProg),
    SHARED(AutoHideToolbars),
    SHARED(ShowLayoutChooserAtStartup),
    SHARED(Draw_ShowSnapPoint),
    SHARED(Draw_SnapToGrid),
    SHARED(AutoShowDrawingProps),
};

const SharedSetting<int> intSettings[] = {
    SHARED(AutoSaveMinutes),
    SHARED(AskUserIfModified),
    SHARED(WordSuggestBubbleHintsCount),
    SHARED(PasteImagesAsJPGQuality),
    SHARED(ToolIconMode),
};

const SharedSetting<QString> textSettings[] = {
    SHARED(DataDefaultFolder),
    SHARED(OtherBakFolder),
    SHARED(LastOpenPicturePath),
    SHARED(DefNavName_NOTEBOOK_DOC),
    SHARED(DefNavName_NOTES_DOC),
    SHARED(DefNavName_DRAW_DOC),
    SHARED(DefNavName_PAINT_DOC),
    SHARED(CurrentLayoutFileName),
    SHARED(LastSelectedToolsTabName),
};

#undef SHARED

template <typename Value, size_t Count>
void take(const SharedSetting<Value> (&settings)[Count], const TProgramSettings &program, TEditorSettings &window)
{
    for (const SharedSetting<Value> &setting : settings)
        window.*setting.window = program.*setting.program;
}

// Compares the window with its own earlier copy, not with the program. With AutoSaveMinutes 30 in
// both copies and 10 in the program by now, the 10 stays; if the window went from 30 to 15, the
// program gets 15 whatever it held.
template <typename Value, size_t Count>
void giveChanged(const SharedSetting<Value> (&settings)[Count], const TEditorSettings &before,
    const TEditorSettings &now, TProgramSettings &program)
{
    for (const SharedSetting<Value> &setting : settings) {
        if (now.*setting.window != before.*setting.window)
            program.*setting.program = now.*setting.window;
    }
}

TOutlineFontRecord treeFontOf(const TProgramSettings &program)
{
    TOutlineFontRecord font;
    font.Name = program.DefTreeFontName;
    font.FontSize = program.DefTreeFontSize;
    // The casts keep a colour's bits: -1 becomes 4294967295 here, and storeTreeFont turns that
    // back into -1.
    font.FontColor = uint32_t(program.DefTreeFontColor);
    font.BackColor = uint32_t(program.DefTreeBackColor);
    font.Bold = program.DefTreeFontBold;
    font.Italic = program.DefTreeFontItalic;
    font.Underline = program.DefTreeFontUnderline;
    font.StrikeOut = program.DefTreeFontStrikeout;
    return font;
}

void storeTreeFont(const TOutlineFontRecord &font, TProgramSettings &program)
{
    program.DefTreeFontName = font.Name;
    program.DefTreeFontSize = font.FontSize;
    program.DefTreeFontColor = qint32(font.FontColor);
    program.DefTreeBackColor = qint32(font.BackColor);
    // A flag of the record counts as set for any value other than 0.
    program.DefTreeFontBold = font.Bold != 0;
    program.DefTreeFontItalic = font.Italic != 0;
    program.DefTreeFontUnderline = font.Underline != 0;
    program.DefTreeFontStrikeout = font.StrikeOut != 0;
}

} // namespace

TEditorSettings TEditorSettings::fromProgram(const TProgramSettings &program)
{
    TEditorSettings settings;
    take(boolSettings, program, settings);
    take(intSettings, program, settings);
    take(textSettings, program, settings);
    settings.DefTreeFont = treeFontOf(program);
    return settings;
}

void TEditorSettings::storeChanges(const TEditorSettings &before, TProgramSettings &program) const
{
    giveChanged(boolSettings, before, *this, program);
    giveChanged(intSettings, before, *this, program);
    giveChanged(textSettings, before, *this, program);
    // The font is compared and stored as one value: a change of its size alone writes all eight
    // program values.
    if (DefTreeFont != before.DefTreeFont)
        storeTreeFont(DefTreeFont, program);
}
