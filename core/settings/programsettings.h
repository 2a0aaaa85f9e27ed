// TProgramSettings: the editor's program-wide settings as plain fields, each with its start value.
#pragma once

#include "core/settings/recentlist.h"

#include <QString>
#include <QStringList>

// The controller owns one; editor windows, dialogs and the utility routines read and change its fields directly.
// The fields get their start values from the one table of settings (settingstable.h), which also gives each its
// stored name and write order.
struct TProgramSettings
{
    // Every field at its start value; the folders among them lie in programFolder.
    explicit TProgramSettings(const QString &programFolder = QString());

    // Can be called again at any time: it overwrites every field that has a table row and also
    // resets the custom colours, the recently-used lists and Language. Folder values are worked
    // out from programFolder here, once, and do not follow a later change of folder.
    void setStartValues(const QString &programFolder);
    // The toolbar layouts key that "ToolIconMode" selects.
    QString toolBarLayoutsKey() const;

    // Only 0 and 1 remain after loading: a stored 5 becomes 0. The number and bool fields from
    // here on have no initialisers, so each depends on its row in ProgramSettingsTable; a new
    // field without a row would hold an indeterminate value and would be neither loaded nor saved.
    qint32 ToolIconMode;
    // The table reaches a field through a member pointer and keeps the stored name as a separate
    // string. Renaming a field therefore leaves stored settings readable, while changing the
    // string in the table makes the old value unreachable.
    bool StartMinimized;
    bool FSnapToDesk;
    qint32 FThreshold;
    bool KeepInsideDesktop;
    qint32 PasteImagesAsJPGQuality;
    bool PasteImagesAsJPG;
    bool PasteImagesAsJPGProg;
    qint32 MacroInfoWindowPos;
    bool ShowMacroPlayConfirm;
    bool ShowMacroRecordConfirm;
    bool ShowAnimatedGIFs;
    bool ShowOutlineItemNumber;
    bool UseFirstLineTextOnAddBookmark;
    bool AutoExpandSearchResults;
    bool AutoExpandHeaderOnSearch;
    // Changing the type of a field also means changing its row. A value already stored with the
    // former type is then passed over on loading, and the start value stays.
    qint32 ThemeColor;
    qint32 LastItemsTextBackColor;
    qint32 LastItemsTextColor;
    bool AutoShowTableProps;
    bool AutoShowPaintingProps;
    bool AutoShowDrawingProps;
    bool KeepHistoryTabs;
    bool AutoHideToolbars;
    // A text field starts either with the literal text of its row or with a path inside the
    // program folder, as the row's Start member says. A stored text replaces it as it is, without
    // being resolved against the program folder again.
    QString TopRootFolder;
    QString CurrentLayoutFileName;
    QString LastSelectedToolsTabName;
    QString DefNavName_NOTEBOOK_DOC;
    QString DefNavName_NOTES_DOC;
    QString DefNavName_DRAW_DOC;
    QString DefNavName_PAINT_DOC;
    QString LastOpenPicturePath;
    QString LastImportTextPath;
    qint32 LastImportFilterIndex;
    qint32 LastSaveFilterIndex;
    qint32 LastQuickBullet;
    bool RememberLastGraphicBullet;
    bool StoreVSTColumnsInLayout;
    qint32 AutoScanHyperLinksDelay;
    bool AutoRefreshHyperlinksList;
    bool AutoScanForHyperLinks;
    QString xPublicationPath;
    bool Draw_ShowSnapPoint;
    bool Draw_SnapToGrid;
    bool ShowFullPathInItemHistory;
    bool SuggestWordsWhileTyping;
    qint32 WordSuggestBubbleHintsCount;
    bool ShowAppTipsOnStartup;
    bool MinimiseInsteadOfClose;
    // Besides being stored like the other fields, this drives the autostart entry: SaveSettings
    // writes the entry when it is true and removes it when false. Changing the field alone has no
    // effect on the entry until the next save.
    bool RunAtStartup;
    bool ShowHint;
    bool MinimiseToTray;
    bool AlwaysOnTop;
    bool OnlyAllowOneInstance;
    bool AssocLex;
    bool LoadLastTime;
    bool WantBlankNotes;
    bool ShowLayoutChooserAtStartup;
    qint32 HyperlinkClickMode;
    bool AskBeforeLaunchingURL;
    bool ShowHyperlinkURLhintasTitle;
    qint32 ShowExtendedDocTabHint;
    bool DocTabsShowFilenameHint;
    qint32 MaxCharsOfDocTabsTitle;
    qint32 MaxNumOfDocTabs;
    bool AskPassOnlyOnce;
    // SettingsKeys also has a constant for this stored name, so the name must stay the same in
    // both places.
    bool WantSplashGraphic;
    bool WantStrictDomains;
    bool WantToCompressNotes;
    bool ShowHelperNoteMargins;
    bool AlwaysMakeBak;
    bool SaveFileOnMinimize;
    bool UseQuillbox_hotkey;
    QString Quillbox_hotkeytext;
    bool AlwaysUseDataDefaultFolder;
    QString DataDefaultFolder;
    bool AlwaysBakInOtherFolder;
    QString OtherBakFolder;
    bool AlwaysExportTxt;
    QString AlwaysExportPath;
    bool EnableAutoSave;
    qint32 AutoSaveMinutes;
    qint32 AskUserIfModified;
    bool AutoInsertDateTime;
    qint32 AutoInsertDateTimeSep;
    // Fonts are spread over separate fields for size, colour, name and the four style flags,
    // because a table row can only point to a bool, a qint32 or a QString.
    qint32 DefScribFontSize;
    qint32 DefScribFontColor;
    QString DefScribFontName;
    qint32 DefScribNoteBackColor;
    bool DefScribFontBold;
    bool DefScribFontItalic;
    bool DefScribFontUnderline;
    bool DefScribFontStrikeout;
    qint32 DefDateTimeFontSize;
    qint32 DefDateTimeFontColor;
    QString DefDateTimeFontName;
    bool DefDateTimeFontBold;
    bool DefDateTimeFontItalic;
    bool DefDateTimeFontUnderline;
    bool DefDateTimeFontStrikeout;
    qint32 DefURLFontSize;
    qint32 DefURLFontColor;
    QString DefURLFontName;
    bool DefURLFontBold;
    bool DefURLFontItalic;
    bool DefURLFontUnderline;
    bool DefURLFontStrikeout;
    QString DefScribFontBackTexture;
    QString DefTreeBackTexture;
    qint32 DefTreeFontSize;
    qint32 DefTreeFontColor;
    QString DefTreeFontName;
    qint32 DefTreeBackColor;
    bool DefTreeFontBold;
    bool DefTreeFontItalic;
    bool DefTreeFontUnderline;
    bool DefTreeFontStrikeout;
    qint32 LastDateFormatIndex;
    qint32 LastTimeFormatIndex;
    bool PrintNotesOnSeparatePages;
    bool PrintNotesTitleAfterSep;
    qint32 PrintSeparateNotesWith;
    bool TransparentBackground;
    qint32 LeftMarginMM;
    qint32 RightMarginMM;
    qint32 TopMarginMM;
    qint32 BottomMarginMM;
    bool header_showonpage;
    QString header_text;
    qint32 header_alignment;
    qint32 header_FontSize;
    qint32 header_FontColor;
    QString header_FontName;
    bool header_FontBold;
    bool header_FontItalic;
    bool header_FontUnderline;
    bool header_FontStrikeout;
    bool footer_showonpage;
    QString footer_text;
    qint32 footer_alignment;
    qint32 footer_FontSize;
    qint32 footer_FontColor;
    QString footer_FontName;
    bool footer_FontBold;
    bool footer_FontItalic;
    bool footer_FontUnderline;
    bool footer_FontStrikeout;

    // The 16 custom colours of the shared colour dialog, each "ColorA=FFFFFF" as the dialog keeps them.
    QStringList CustomColors;
    // The lists are reached through RecentListsTable, not the settings table, and a new list needs
    // a row there to be reset, loaded and saved. The file lists hold absolute paths, so the same
    // file added by a relative and by a full path appears once.
    TRecentList MRUList;
    TRecentList MRUTemplates;
    TRecentList MRULayoutsList;
    TRecentList MRUMacro;
    // Holds texts, so terms are kept exactly as typed; "Note" and "note" still count as one entry,
    // and the one added last wins.
    TRecentList MRUSearchTerms;

    // Read at start-up only; never written.
    QString Language;
};
