// TEditorSettings: the program settings an editor window reads, with their start values.
#pragma once

#include "document/outlinefontrecord.h"

#include <QString>

struct TProgramSettings;

// The window reads these through its controller; a window made without one (tests, tools) uses the start values.
struct TEditorSettings
{
    // The values as the controller holds them now.
    static TEditorSettings fromProgram(const TProgramSettings &program);
    // The values this copy changed since it was the copy before go into the controller's settings; the others
    // stay as they are there, since another window may have changed them meanwhile.
    void storeChanges(const TEditorSettings &before, TProgramSettings &program) const;

    bool ShowOutlineItemNumber = true;
    bool KeepHistoryTabs = false;
    bool MinimiseInsteadOfClose = false;
    bool MinimiseToTray = false;
    bool WantBlankNotes = false;
    bool AskPassOnlyOnce = true;
    bool WantToCompressNotes = false;
    bool AlwaysMakeBak = true;
    bool SaveFileOnMinimize = false;
    bool AlwaysUseDataDefaultFolder = false;
    QString DataDefaultFolder;
    bool AlwaysBakInOtherFolder = false;
    QString OtherBakFolder;
    bool EnableAutoSave = false;
    int AutoSaveMinutes = 30;
    // Closing a modified document: 0 ask, 1 save, any other value do not save.
    int AskUserIfModified = 0;
    // The note editor: word completion while typing, its help balloons left to show, the margin guides, and
    // pictures pasted as JPEG with their quality and progressive encoding.
    bool SuggestWordsWhileTyping = true;
    int WordSuggestBubbleHintsCount = 30;
    bool ShowHelperNoteMargins = false;
    bool ShowAnimatedGIFs = false;
    bool PasteImagesAsJPG = true;
    int PasteImagesAsJPGQuality = 75;
    bool PasteImagesAsJPGProg = true;
    // The folder pictures were last chosen from ("LastOpenPicturePath").
    QString LastOpenPicturePath;
    // Date-time pictures of new items' default names, "ii" standing for their number ("DefNavName_...").
    QString DefNavName_NOTEBOOK_DOC = QStringLiteral("\"Notebook\" ii");
    QString DefNavName_NOTES_DOC = QStringLiteral("\"Note\" ii");
    QString DefNavName_DRAW_DOC = QStringLiteral("\"Drawing\" ii");
    QString DefNavName_PAINT_DOC = QStringLiteral("\"Painting\" ii");
    // "DefTreeFontName", "DefTreeFontSize", "DefTreeFontColor", "DefTreeBackColor" and the four style flags.
    TOutlineFontRecord DefTreeFont;
    // The frame: context toolbars following the shown item, the toolbar set (0 "Simple", 1 "Advanced"), the layout
    // the window starts with and whether the chooser asks for one, and the tool tab the user chose last.
    bool AutoHideToolbars = true;
    int ToolIconMode = 0;
    QString CurrentLayoutFileName;
    bool ShowLayoutChooserAtStartup = false;
    QString LastSelectedToolsTabName;
    // Drawings: connector points shown, new and loaded blocks snapping to the grid, and the "Draw" panel shown
    // with a drawing item.
    bool Draw_ShowSnapPoint = true;
    bool Draw_SnapToGrid = true;
    bool AutoShowDrawingProps = true;

    bool operator==(const TEditorSettings &) const = default;
};
