// The editor window's main menu bar and toolbars as lists of command names, and the context toolbars' rules.
#include "editor/window/menulayout.h"

#include "core/utils/itemkinds.h"

namespace {

// Feeds the main menu bar and the toolbars from tables of command names and decides from the
// editor's state which of the changing ones apply. The plain name lists come first, and the layout
// tables further down pair each with a caption and a key, so a name reaches the window as text
// that the compiler cannot check for spelling. A command may stand in several lists. Category
// menus and context toolbars have separate rules over the same TEditorState, so a menu and its
// toolbar can differ in when they show. Placement tables add where each toolbar stands in the
// simple and advanced sets.
constexpr const char *FileMenu[] = { "qbaNew", "qbaFileOpen", "-", "qbaTemplateNew", "qbaDrawingNew", "qbaTemplateOpen",
    "qbaMakeNoteAsDefault", "qbaMakeNewNotesClear", "-", "qbaSaveQbxFile", "qbaSaveAs", "qbaShapeSaveSelectedAs",
    "qbaSavePaintingAs", "-", "qbaSetFilePassword", "qbaSetDocumentPassword", "-", "qbaImportFile", "qbaSaveTreeAs",
    "qbaExportMultipleItems", "-", "qbaPublishToEBook", "-", "qbaPageSetup", "qbaPrintSetup", "qbaPrintPreviewSelected",
    "qbaPrintPreviewAll", "qbaPrintPreviewSameLevel", "qbaPrintCurrentItem", "qbaPrintSelected", "qbaPrintAll",
    "qbaPrintSameLevel", "-", "qbaClearFilesHistory", "-", "qbaSaveAndMinimize", "qbaMinimize", "qbaSaveAndExit",
    "qbaExit" };
// Three undo commands stand side by side here, while the main toolbar offers just qbaUndo.
constexpr const char *EditMenu[] = { "qbaUndo", "qbaBEUndo", "qbaBERedo", "qbaImgUndo", "qbaImgRedo", "-",
    "rvActionPasteSpecial1", "qbaAddNoteFromClipboard", "-", "qbaGenCut", "qbaGenCopy", "qbaGenPaste",
    "qbaCopyAsPlainText", "qbaPasteAsPlainText", "-", "rvaDuplicate", "qbaSelectAllAndCopy", "qbaAutoCopyonSelect", "-",
    "qbaSelectWord", "qbaSelectLine", "qbaSelectParagraph", "qbaDeleteCurrentLine", "-", "sbmiSpecialConversion", "-",
    "qbaSpelling", "qbaSpellAsYouType", "qbaAutoCorrectWords", "qbaSpellOptions", "-", "qbaThesaurusLookup",
    "actAutoWordSuggestions" };
// The outline's icon, grid line, button and background commands are repeated in
// OutlineDisplayItems, so a command added to or dropped from those groups needs the same change
// there. The search and art panels' commands are not among the panels listed here: they stand in
// the Search and Tools menus.
constexpr const char *ViewMenu[] = { "qbaShowPanelOutline", "qbaShowPanelFiles", "qbaShowPanelBookmarks",
    "qbaShowPanelCommons",
    "qbaShowPanelStyles", "qbaShowPanelHyperlinks", "qbaShowPanelAnchors", "qbaShowPanelTableProps",
    "qbaShowPanelShapeProps", "qbaShowPanelPaintingProps", "-", "qbaToolTabsOnLeft", "qbaToolTabsOnRight",
    "qbaShowDockedPanelHeaders", "-", "qbaAutoHideToolbars", "qbaShowZarnHelpBar", "qbaShowZarnLogo",
    "qbaCustomizeToolbars", "-", "qbaSaveCurrentLayout", "qbaSaveLayoutAs", "qbaOpenLayout", "qbaChooseLayout", "-",
    "qbaShowOutlineIcons", "qbaFlagNextToIcon", "qbaShowOutlineHorzGridLine", "qbaShowOutlineVertGridLine",
    "qbaShowConnectingTreeLines", "-", "qbaShowOutlineButtonNormal", "qbaShowOutlineButtonTriangles",
    "qbaShowOutlineButtonSquare", "qbaShowOutlineButtonDiamond", "qbaShowOutlineButtonDotty", "-", "qbaLoadTreeTexture",
    "qbaRemoveOutlineBackgroundImage", "qbaOutlineBackgroundColor", "-", "qbaShowAnchorsInNote", "qbaShowPageBreaks",
    "tbaShowHelperNoteMargins", "qbaShowAnimatedGIFs", "qbaDrawingRulerBar", "-", "qbaToggleHeaderSize", "-",
    "qbaDocTabsTop", "qbaDocTabsBottom", "qbaDocTabsHidden" };
constexpr const char *SearchMenu[] = { "qbaQuickSearch", "qbaQSearchFirst", "qbaQSearchNext", "-", "qbaShowPanelSearch",
    "-", "qbaASearchGo", "qbaASearchNew", "-", "qbaASearchFirst", "qbaASearchPrev", "qbaASearchNext", "qbaASearchLast",
    "qbaASearchGoToResult", "-", "qbaASearchSelectResults", "qbaExpandAllSearchResults", "qbaCollapseAllSearchResults",
    "-", "qbaASearchShowOptions", "qbaASearchShowFolders", "qbaASearchShowIn", "qbaAutoExpandSearchResults",
    "qbaOpenHeaderOnGoToSearch", "-", "qbaASearchClearHistory" };
// This menu is always in the bar's table without a category, which matters because the outline
// toolbars and the notebook toolbar draw on its commands: adding, moving and deleting items stay
// reachable here when those toolbars are hidden.
constexpr const char *NavigatorMenu[] = { "qbaHistoryBackOne", "qbaHistoryForwardOne", "qbaHistoryClearAll",
    "qbaShowFullHistoryPath", "-", "qbaGoToParent", "qbaGoToNoteBook", "qbaGoToNextNote", "qbaGoToPrevNote", "-",
    "qbaExpandAll", "qbaCollapseAll", "qbaExpandBranch", "qbaCollapseBranch", "-", "qbaShowNavAutoNumber",
    "qbaOutlineSelectAll", "-", "qbaAddNotebook", "qbaAddNote", "qbaAddDrawing", "qbaAddPainting", "qbaAddImage",
    "qbaAddSubNoteBook", "qbaAddSubNote", "qbaAddSubDrawing", "qbaAddSubPainting", "qbaAddSubImage", "-",
    "qbaAddNoteFromTemplate", "qbaAddSubNoteFromTemplate", "qbaSaveNoteAsTemplate", "-", "qbaRenameNavItem",
    "qbaDeleteNavItem", "qbaDuplicate", "qbaCopyOutlineItem", "qbaPasteOutlineItem", "-", "qbaMoveUp", "qbaMoveDown",
    "qbaMoveLeft", "qbaMoveRight", "-", "qbaItemUppercase", "qbaItemLowercase", "qbaItemPropercase",
    "qbaSetOutlineNameToSelected", "-", "qbaOutlineDefaultFont", "qbaItemUseDefaultFont", "qbaCustomizeOutline" };
// Gathers the outline's display commands from two menus into one list: qbaShowNavAutoNumber and
// qbaOutlineDefaultFont come from the Navigator menu, the others from the View menu. It is no menu
// of the bar itself and leaves this unit through OutlineDisplayMenu.
constexpr const char *OutlineDisplayItems[] = { "qbaShowOutlineIcons", "qbaFlagNextToIcon", "qbaShowNavAutoNumber", "-",
    "qbaShowOutlineHorzGridLine", "qbaShowOutlineVertGridLine", "qbaShowConnectingTreeLines", "-",
    "qbaShowOutlineButtonNormal", "qbaShowOutlineButtonTriangles", "qbaShowOutlineButtonSquare",
    "qbaShowOutlineButtonDiamond", "qbaShowOutlineButtonDotty", "-", "qbaLoadTreeTexture",
    "qbaRemoveOutlineBackgroundImage", "qbaOutlineBackgroundColor", "-", "qbaOutlineDefaultFont" };
// Inserting a table is not offered here but in the Table menu, although the insert toolbar does
// carry rvActionInsertTable1.
constexpr const char *InsertMenu[] = { "qbaAnchorInsert", "-", "rvActionInsertHyperlink1", "qbaNoteLaunchHyperlink",
    "qbaNoteClearHyperlink", "-", "qbaScanAndMarkURLs", "qbaScanClearURLs", "qbaAutoScanForURLs", "-",
    "qbaInsertAnnotation", "qbaInsertDrawing", "qbaInsertEmbeddedPicture", "qbaInsertEmbeddedNote", "qbaInsertFlash",
    "-", "rvActionInsertHLine1", "qbaInsertQuickBullet", "-", "qbaInsertDateAndTime", "qbaInsertDate", "qbaInsertTime",
    "-", "qbaInsertTemplate", "-", "qbaInsertOutlineTOC", "qbaInsertTOCall", "qbaInsertTOCnextlevel",
    "qbaInsertTOCsamelevel", "qbaInsertTOCsubitems" };
constexpr const char *ToolsMenu[]
    = { "qbaDocumentStatistics", "qbaDocStatsCurrentItem", "qbaDocStatsAll", "qbaDocStatsSameLevel",
          "qbaDocStatsSelectedText", "-", "qbaCaptureAreaOfScreen", "qbaInsertImageFromURL", "qbaDownloadFromURLs",
          "actSaveSelectedImageAs", "-", "actBackupFiles", "-", "qbaShowPanelArt", "qbaEditFlagMarkers", "-",
          "qbaSettings", "tbiSaveSettings", "tbiRestoreSettings", "-", "tbiCopyFilenameAndId", "qbaCheckForUpdates" };
constexpr const char *BookmarksMenu[]
    = { "qbaAddBookmark", "qbaGoToBookmark", "-", "qbaRenameBookmark", "qbaDeleteBookmark", "-", "qbaMoveBookmarkUp",
          "qbaMoveBookmarkDown", "-", "qbaUseFirstLineTextOnBkAdd", "-", "qbaShowPanelBookmarks" };
constexpr const char *WindowMenu[] = { "qbaCreateNewEditor", "-", "qbaShowAllEditors", "qbaMinimizeAllEditors", "-",
    "qbaCloseAllOtherWindows", "-", "qbaSize800x600", "qbaSize1024x768", "qbaSize750x550", "qbaSize1000x740" };
constexpr const char *HelpMenu[] = { "qbaHelp", "qbaGettingStarted", "qbaKeyboardShortcuts", "-", "qbaCustomerSupport",
    "qbaFeedback", "qbaZarnWebSite", "-", "qbaSimple", "qbaAdvanced", "-", "qbaAbout" };
// The entries up to qbaDrawPolygonOpen match DrawingToolBar one for one, in the same order, so
// keep the two in step when a drawing mode changes. The zoom commands are on DrawingOptionsToolBar
// instead, because that toolbar also serves paintings and images.
constexpr const char *DrawingMenu[] = { "beaSelectMode", "beaRotate", "beaSegmentMode", "-", "beaDrawRectangle",
    "beaDrawRoundRect", "beaEllipse", "beaLine", "qbaArrowMode", "qbaBezierClosed", "qbaBezierOpen",
    "qbaShapeFreehandOpen", "qbaShapeFreehandClosed", "qbaDrawPolygonClosed", "qbaDrawPolygonOpen", "-",
    "beaInsertShapeFromFile", "beaInsertImage", "beaResetBlockImageSize", "qbaBERefreshDrawingScrollBars", "-",
    "sbmiDrawingDisplay", "-", "beaZoomIn", "beaZoomOut", "beaZoom100", "beaZoom50", "-", "sbmiSetMeasurements" };
// Every command on ShapeToolBar is also here; sbmiAlignShapeText and sbmiConnectorPoints are in
// the menu alone.
constexpr const char *ShapeMenu[] = { "qbaDeleteShape", "-", "qbaShapeGroup", "qbaShapeUngroup", "-",
    "sbmiAlignShapeText", "qbaEditShapeText", "-", "qbaShapeFlipH", "qbaShapeFlipV", "-", "qbaShapeForward",
    "qbaShapeBack", "sbmiConnectorPoints", "-", "qbaEditHyperlink" };
constexpr const char *FormatMenu[]
    = { "rvActionFontEx1", "rvActionParagraph1", "-", "qbaFormatBold", "rvActionFontItalic1", "rvActionFontUnderline1",
          "rvActionFontStrikeout1", "-", "rvActionFontColor1", "qbaOutlineTextColor", "-", "rvActionAlignLeft1",
          "rvActionAlignCenter1", "rvActionAlignRight1", "-", "qbaCopyFormatting", "qbaPasteFormatting" };
constexpr const char *NotebookMenu[] = { "qbaNBGoToItem", "qbaEditItemComments", "-", "qbaNBArrangeInColumns",
    "qbaNBLocked", "qbaNBScatterAll", "qbaNBScatterSelected", "qbaNBSelectAll", "-", "qbaNBShowTitle", "qbaNBShadow",
    "qbaNBBorderWidth", "qbaNBBorderColor", "qbaNBDescColor", "qbaNBTitleBackColor", "qbaNBCellFitImg", "-",
    "qbaNBCanvasBackgroundColor", "qbaNBCanvasBackimg", "qbaNBCanvasBackImageClear", "sbmiNBBackImageStyle", "-",
    "qbaNBExportCanvas" };
// Not the same set as PaintingToolBar: the toolbar adds qbaImgSelectMode and qbaImgFillMode, while
// qbaImgFitToPainting and qbaImgStampFromSelection are found in this menu alone. A change to one
// list therefore does not simply carry over to the other.
constexpr const char *PaintingMenu[] = { "qbaImgPanMoveMode", "qbaImgPenMode", "qbaImgBrushMode", "qbaImgSprayMode",
    "qbaImgEraserMode", "qbaImgStampMode", "qbaImgPickerMode", "-", "qbaImgClearAll", "qbaImgProperties",
    "qbaImgFitToPainting", "-", "qbaImgLoadStamp", "qbaImgStampFromSelection" };
// What an image item offers: panning, zooming, saving its picture and copying a selection.
constexpr const char *ImageMenu[]
    = { "qbaImgSelectMode", "qbaImgPanMoveMode", "-", "beaZoomIn", "beaZoomOut", "beaZoom100", "beaZoom50", "-",
          "qbaImgCopySelectionToClipboard", "qbaSavePaintingAs", "-", "actSaveSelectedImageAs" };

constexpr const char *MainToolBar[] = { "qbaNew", "qbaFileOpen", "qbaSaveQbxFile", "-", "qbaUndo", "-",
    "qbaHistoryBackOne", "qbaHistoryForwardOne", "-", "qbaCreateNewEditor" };
constexpr const char *OutlineToolBar[]
    = { "qbaAddNotebook", "qbaAddNote", "qbaAddDrawing", "qbaAddPainting", "qbaAddImage", "-", "qbaMoveUp",
          "qbaMoveDown", "qbaMoveLeft", "qbaMoveRight", "-", "qbaDeleteNavItem", "-", "SpTBXSubmenuItem29" };
constexpr const char *OutlineViewToolBar[] = { "qbaExpandAll", "qbaCollapseAll", "-", "qbaShowNavAutoNumber",
    "qbaSortOutlineChildItemsA", "qbaSortOutlineChildItemsD" };
// rvActionFontBackColor1 is offered on this toolbar and in no menu list here, so hiding the
// toolbar takes it out of reach of the Format menu's user.
constexpr const char *FontFormatToolBar[] = { "qbaFormatBold", "rvActionFontItalic1", "rvActionFontUnderline1",
    "rvActionFontStrikeout1", "-", "rvActionFontColor1", "rvActionFontBackColor1", "-" };
constexpr const char *ParagraphToolBar[]
    = { "rvActionAlignLeft1", "rvActionAlignCenter1", "rvActionAlignRight1", "-", "rvActionParagraph1" };
constexpr const char *InsertToolBar[] = { "qbaAnchorInsert", "rvActionInsertHyperlink1", "-", "qbaInsertAnnotation",
    "qbaInsertDrawing", "qbaInsertEmbeddedPicture", "rvActionInsertHLine1", "qbaInsertQuickBullet",
    "qbaInsertDateAndTime", "qbaInsertOutlineTOC", "rvActionInsertTable1" };
// There is no command for inserting a table, since tableShown lets this toolbar show only while
// the caret is already in one. InsertToolBar, which shows for a note with or without a table,
// carries that command.
constexpr const char *TableToolBar[] = { "qbaShowPanelTableProps", "-", "rvActionTableInsertRowsAbove1",
    "rvActionTableInsertRowsBelow1", "rvActionTableInsertColLeft1", "rvActionTableInsertColRight1", "-",
    "rvActionTableDeleteRows1", "rvActionTableDeleteCols1", "rvActionTableMergeCells1", "rvActionTableSplitCells1", "-",
    "rvActionTableProperties1" };
// Unlike the table toolbar, this menu begins with the commands that make a table, which is why its
// category rule asks for a focused note and not for a caret in a table.
constexpr const char *TableMenu[] = { "rvActionInsertTable1", "qbaInsertTableUI", "qbaImportCSVasTable", "-",
    "rvActionTableInsertRowsAbove1", "rvActionTableInsertRowsBelow1", "rvActionTableInsertColLeft1",
    "rvActionTableInsertColRight1", "-", "rvActionTableDeleteRows1", "rvActionTableDeleteCols1",
    "rvActionTableDeleteTable1", "-", "rvActionTableMergeCells1", "rvActionTableSplitCells1", "-", "qbaJoinTables",
    "qbaRVTableToText", "-", "rvActionTableProperties1", "qbaShowPanelTableProps" };
constexpr const char *AdvSearchToolBar[] = { "qbaShowPanelSearch", "-", "qbaASearchFirst", "qbaASearchPrev",
    "qbaASearchNext", "qbaASearchLast", "-", "qbaASearchNew" };
constexpr const char *QuickSearchToolBar[] = { "qbaQSearchFirst", "qbaQSearchNext" };
constexpr const char *FilesToolBar[] = { "qbaShowPanelFiles", "-", "qbaMRUFileOpen", "qbaMRUFileOpenNewWindow",
    "qbaMRURemoveEntry", "qbaClearFilesHistory" };
constexpr const char *BookmarksToolBar[] = { "qbaShowPanelBookmarks", "qbaAddBookmark", "qbaGoToBookmark" };
constexpr const char *PhrasesToolBar[]
    = { "qbaShowPanelCommons", "qbaAddCommonPhrase", "qbaInsertPhraseWithFmt", "qbaInsertPhraseWithoutFmt" };
constexpr const char *StylesToolBar[] = { "qbaShowPanelStyles" };
constexpr const char *HyperlinksToolBar[] = { "qbaShowPanelHyperlinks" };
constexpr const char *ArtToolBar[] = { "qbaShowPanelArt", "-", "qbaArtUpOneFolder", "qbaArtChangeHomeRootFolder", "-",
    "qbaArtThumbnailView", "qbaArtIconsView", "qbaArtListView", "qbaArtDetailsView", "-", "qbaArtSmallThumbnails",
    "qbaArtMediumThumbnails", "qbaArtLargeThumbnails" };
constexpr const char *AnchorsToolBar[]
    = { "qbaShowPanelAnchors", "qbaAnchorInsert", "qbaAnchorGo", "qbaAnchorRename", "qbaAnchorDelete" };
// Both commands come from the Navigator menu and neither is in NotebookMenu, so the toolbar and
// the menu of that name share nothing but the kind of item they show for.
constexpr const char *NotebookToolBar[] = { "qbaAddSubNote", "qbaAddSubNoteBook" };
constexpr const char *DrawingToolBar[] = { "beaSelectMode", "beaRotate", "beaSegmentMode", "-", "beaDrawRectangle",
    "beaDrawRoundRect", "beaEllipse", "beaLine", "qbaArrowMode", "qbaBezierClosed", "qbaBezierOpen",
    "qbaShapeFreehandOpen", "qbaShapeFreehandClosed", "qbaDrawPolygonClosed", "qbaDrawPolygonOpen" };
// The grid commands stand in no other list here, while the zoom commands are shared with the
// Drawing and Image menus. That sharing is the reason for the wider rule in drawingOptionsShown.
constexpr const char *DrawingOptionsToolBar[]
    = { "beaShowGrid", "beaSnapToGrid", "-", "beaZoomIn", "beaZoomOut", "beaZoom100", "beaZoom50" };
constexpr const char *ShapeToolBar[]
    = { "qbaDeleteShape", "-", "qbaShapeGroup", "qbaShapeUngroup", "-", "qbaShapeFlipH", "qbaShapeFlipV", "-",
          "qbaShapeForward", "qbaShapeBack", "-", "qbaEditHyperlink", "qbaEditShapeText" };
constexpr const char *PaintingToolBar[] = { "qbaImgSelectMode", "qbaImgPanMoveMode", "qbaImgPenMode", "qbaImgBrushMode",
    "qbaImgSprayMode", "qbaImgEraserMode", "qbaImgPickerMode", "qbaImgFillMode", "qbaImgStampMode", "-",
    "qbaImgClearAll", "-", "qbaImgProperties", "-", "qbaImgLoadStamp" };
constexpr const char *StatusBarToolBar[] = { "qbaAutoHideToolbars", "qbaShowPanelOutline" };

// Looks at DrawingAvailable alone and not at the item's kind, so a drawing open within another
// kind of item brings its tools as well. It serves both tbDrawing and tbShape: the shape toolbar
// does not wait for a focused shape, so it stays put while shapes are picked and left, unlike the
// Shape menu.
bool drawingShown(const TEditorState &state)
{
    return state.DrawingAvailable;
}

// Any one of the three flags is enough, because zooming applies to a painting or an image as much
// as to a drawing. With only ImageAvailable set, this toolbar shows while tbDrawing and tbShape
// stay hidden.
bool drawingOptionsShown(const TEditorState &state)
{
    return state.DrawingAvailable || state.PaintingAvailable || state.ImageAvailable;
}

// Does not ask for NoteFocused, as the Insert and Format menus do, so the note's toolbars stay
// when the focus moves elsewhere, for example to a panel.
bool noteShown(const TEditorState &state)
{
    return state.ShownItemKind == ItemKind::Note;
}

// The kind is tested as well as the caret, so a CaretInTable flag that is set while another kind
// of item is shown does not bring up the table tools.
bool tableShown(const TEditorState &state)
{
    return state.ShownItemKind == ItemKind::Note && state.CaretInTable;
}

// Both parts must hold: a Painting item or a note, and a painting available in it. The Painting
// menu checks PaintingAvailable alone, so for an item of another kind with that flag set the menu
// shows and this toolbar does not.
bool paintingShown(const TEditorState &state)
{
    return (state.ShownItemKind == ItemKind::Painting || state.ShownItemKind == ItemKind::Note)
        && state.PaintingAvailable;
}

bool notebookShown(const TEditorState &state)
{
    return state.ShownItemKind == ItemKind::Notebook;
}

// Every toolbar has one place in each set, so a toolbar keeps its place whenever it shows. The context toolbars
// other than the painting tools, which stand on the right, share the second top row: as the shown item's kind changes
// one takes the place of another there, and a toolbar that always shows ("Outline Tree" in the simple set, "Font
// Format" in the advanced one) keeps that row in place whatever is shown.
constexpr bool NewRow = true;
// Stands for the fourth value of a placement, so passing it sets that value to false. Placements
// are filled by position, so an entry that gives it must also write out the third value, the row
// flag, as the plain false before it.
constexpr bool NotShownAtFirst = false;
// Five of the 22 toolbars leave out NotShownAtFirst: tbMain, tbOutlineBar, tbInsertTools,
// tbNoteBookTools and tbStatusBarTools. Two of these are context toolbars, so their rules in
// ContextToolBars still bear on them. The order of entries matters: NewRow on tbOutlineBar parts
// the first three top toolbars from those after it, so moving an entry across that line moves the
// toolbar to the other row.
constexpr TToolBarPlacement SimplePlacements[] = {
    { "tbMain", TToolBarEdge::Top },
    { "tbOutlineView", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbFilesBar", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbOutlineBar", TToolBarEdge::Top, NewRow },
    { "tbFontFormat", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbInsertTools", TToolBarEdge::Top },
    { "tbParagraph", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbTable", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbNoteBookTools", TToolBarEdge::Top },
    { "tbDrawing", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbShape", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbDrawingOptions", TToolBarEdge::Top, false, NotShownAtFirst },
    { "tbPainting", TToolBarEdge::Right, false, NotShownAtFirst },
    { "tbAdvSearch", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbQuickSearch", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbBookmarks", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbPhrases", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbStyles", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbHyperlinks", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbArt", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbAnchors", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbStatusBarTools", TToolBarEdge::Bottom },
};

// The opposite balance to the simple set: only tbPhrases, tbStyles, tbHyperlinks, tbArt and
// tbAnchors are marked NotShownAtFirst. The second top row begins at tbFontFormat, since
// tbOutlineBar has moved up beside tbMain. A new toolbar needs an entry here and in
// SimplePlacements, under the same name as in ToolBarLayouts.
constexpr TToolBarPlacement AdvancedPlacements[] = {
    { "tbMain", TToolBarEdge::Top },
    { "tbOutlineBar", TToolBarEdge::Top },
    { "tbOutlineView", TToolBarEdge::Top },
    { "tbFilesBar", TToolBarEdge::Top },
    { "tbFontFormat", TToolBarEdge::Top, NewRow },
    { "tbParagraph", TToolBarEdge::Top },
    { "tbInsertTools", TToolBarEdge::Top },
    { "tbTable", TToolBarEdge::Top },
    { "tbNoteBookTools", TToolBarEdge::Top },
    { "tbDrawing", TToolBarEdge::Top },
    { "tbShape", TToolBarEdge::Top },
    { "tbDrawingOptions", TToolBarEdge::Top },
    { "tbPainting", TToolBarEdge::Right },
    { "tbAdvSearch", TToolBarEdge::Bottom },
    { "tbQuickSearch", TToolBarEdge::Bottom },
    { "tbBookmarks", TToolBarEdge::Bottom },
    { "tbPhrases", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbStyles", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbHyperlinks", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbArt", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbAnchors", TToolBarEdge::Bottom, false, NotShownAtFirst },
    { "tbStatusBarTools", TToolBarEdge::Bottom },
};

} // namespace

// A view and not a copy: it points at the array above, which lives as long as the program, so it
// can be passed around freely.
const std::span<const char *const> OutlineDisplayMenu = OutlineDisplayItems;

// Each entry holds the caption, the category action or an empty string, and the commands, in the
// order of the bar. The letter after each "&" is the menu's Alt key in Qt, and all 17 differ,
// which is why some captions mark a later letter: "Noteboo&k" leaves N to "&Navigator", and
// "Sh&ape" leaves S to "&Search". Choose an unused letter for a new menu. The category names must
// match CategoryActions and the cases in categoryMenuShown exactly.
const std::array<TMenuLayout, 17> MainMenuLayout = { {
    { "&File", "", FileMenu },
    { "&Edit", "", EditMenu },
    { "&View", "", ViewMenu },
    { "&Search", "", SearchMenu },
    { "&Navigator", "", NavigatorMenu },
    { "Noteboo&k", "actNotebook", NotebookMenu },
    { "&Insert", "actInsert", InsertMenu },
    { "Fo&rmat", "actFormat", FormatMenu },
    { "&Table", "actTable", TableMenu },
    { "&Drawing", "actDrawing", DrawingMenu },
    { "Sh&ape", "actShape", ShapeMenu },
    { "I&mage", "", ImageMenu },
    { "&Painting", "actPainting", PaintingMenu },
    { "T&ools", "", ToolsMenu },
    { "&Bookmarks", "actBookmarks", BookmarksMenu },
    { "&Window", "", WindowMenu },
    { "&Help", "", HelpMenu },
} };

// The first string is the key that the placements and ContextToolBars use to refer to a toolbar,
// the second its caption. Renaming a key means changing it in all of these tables, as they are
// joined by text alone. The size is fixed at 22: a longer list does not compile, but a shorter one
// does and leaves blank entries at the end.
const std::array<TToolBarLayout, 22> ToolBarLayouts = { {
    { "tbMain", "Main", MainToolBar },
    { "tbFontFormat", "Font Format", FontFormatToolBar },
    { "tbInsertTools", "Insert Tools", InsertToolBar },
    { "tbParagraph", "Paragraph Format", ParagraphToolBar },
    { "tbTable", "Table Tools", TableToolBar },
    { "tbAdvSearch", "Advanced Search", AdvSearchToolBar },
    { "tbQuickSearch", "Quick Search", QuickSearchToolBar },
    { "tbFilesBar", "Recent Files", FilesToolBar },
    { "tbOutlineBar", "Outline Tree", OutlineToolBar },
    { "tbOutlineView", "Outline View", OutlineViewToolBar },
    { "tbBookmarks", "Bookmarks", BookmarksToolBar },
    { "tbPhrases", "Phrases", PhrasesToolBar },
    { "tbStyles", "Styles List", StylesToolBar },
    { "tbHyperlinks", "Hyperlinks List", HyperlinksToolBar },
    { "tbArt", "Art Explorer", ArtToolBar },
    { "tbAnchors", "Anchors List", AnchorsToolBar },
    { "tbDrawing", "Drawing Tools", DrawingToolBar },
    { "tbDrawingOptions", "Drawing View Options", DrawingOptionsToolBar },
    { "tbShape", "Drawing Shape Tools", ShapeToolBar },
    { "tbPainting", "Painting Tools", PaintingToolBar },
    { "tbNoteBookTools", "Notebook Tools", NotebookToolBar },
    { "tbStatusBarTools", "StatusBar Tools", StatusBarToolBar },
} };

// Walks the table and compares names exactly, case included, so "tbmain" does not find "tbMain".
// The result points into the constant table: it stays valid for the whole run and must not be
// deleted.
const TToolBarLayout *findToolBarLayout(const QString &name)
{
    for (const TToolBarLayout &layout : ToolBarLayouts)
        if (name == QLatin1String(layout.name))
            return &layout;
    // An unknown name is an ordinary outcome, so callers must test for null before using the
    // layout.
    return nullptr;
}

// The same eight names, in the same order, as the non-empty categories in MainMenuLayout. A new
// category needs an entry in both and its own case in categoryMenuShown; without the case its menu
// would count as shown in every state.
const std::array<const char *, 8> CategoryActions
    = { "actNotebook", "actInsert", "actFormat", "actTable", "actDrawing", "actShape", "actPainting", "actBookmarks" };

// Tests the name against each category in turn and answers from the state alone, keeping nothing
// between calls, so it has to be asked again after the state changes. For a focused note with no
// drawing, painting or bookmarks panel it gives true for actInsert, actFormat and actTable and
// false for the other five categories.
bool categoryMenuShown(const QString &categoryAction, const TEditorState &state)
{
    if (categoryAction == QLatin1String("actNotebook"))
        return state.ShownItemKind == ItemKind::Notebook;
    // The focus counts here, not just the item's kind: these menus go when the focus leaves the
    // note, though its toolbars remain.
    if (categoryAction == QLatin1String("actInsert") || categoryAction == QLatin1String("actFormat")
        || categoryAction == QLatin1String("actTable"))
        return state.ShownItemKind == ItemKind::Note && state.NoteFocused;
    if (categoryAction == QLatin1String("actDrawing"))
        return state.DrawingAvailable;
    // Narrower than the drawing case: a shape must also have the focus, so an open drawing with
    // nothing picked has the Drawing menu but not the Shape menu.
    if (categoryAction == QLatin1String("actShape"))
        return state.DrawingAvailable && state.ShapeFocused;
    if (categoryAction == QLatin1String("actPainting"))
        return state.PaintingAvailable;
    // Depends on an open data file and a visible bookmarks panel, whatever kind of item is shown.
    // With the panel hidden, the View menu still has the command qbaShowPanelBookmarks.
    if (categoryAction == QLatin1String("actBookmarks"))
        return state.DataFile && state.BookmarksPanelShown;
    // A name that is no category counts as shown. This covers the empty category of menus such as
    // "&File" and "I&mage", and also a misspelt name, which would go unnoticed.
    return true;
}

// Pairs each toolbar that follows the shown item with its rule. Toolbars missing from this table,
// such as tbMain or tbFontFormat, have no rule tied to the item. Every entry needs a rule, because
// contextToolBarsShown calls it without a check.
const std::array<TContextToolBar, 8> ContextToolBars = { {
    { "tbDrawing", drawingShown },
    { "tbShape", drawingShown },
    { "tbDrawingOptions", drawingOptionsShown },
    { "tbInsertTools", noteShown },
    { "tbParagraph", noteShown },
    { "tbTable", tableShown },
    { "tbPainting", paintingShown },
    { "tbNoteBookTools", notebookShown },
} };

// Asks each rule in table order and collects the names that pass, so the result keeps that order
// and may be empty. A note with the caret in a table and no drawing, painting or image gives
// tbInsertTools, tbParagraph and tbTable. If a drawing is available too, tbDrawing, tbShape and
// tbDrawingOptions come before them. A toolbar not in the result is either hidden by its rule or
// no context toolbar at all, so check ContextToolBars before hiding one for its absence.
std::vector<QString> contextToolBarsShown(const TEditorState &state)
{
    std::vector<QString> shown;
    for (const TContextToolBar &toolBar : ContextToolBars)
        if (toolBar.shownIn(state))
            shown.push_back(QString::fromLatin1(toolBar.name));
    return shown;
}

// Returns a view of a constant table, so nothing is copied and the span stays valid for the whole
// run.
std::span<const TToolBarPlacement> toolBarSetPlacements(TToolBarSet set)
{
    if (set == TToolBarSet::Simple)
        return SimplePlacements;
    // Every value other than Simple ends here, the same fallback as in toolBarSetKey, so a set's
    // placements and its key always agree.
    return AdvancedPlacements;
}

QString toolBarSetKey(TToolBarSet set)
{
    return set == TToolBarSet::Simple ? QStringLiteral("ToolBarLayouts\\Simple\\")
                                      : QStringLiteral("ToolBarLayouts\\Advanced\\");
}
