// Editor windows for the controller: each frees itself when it closes.
#include "editor/editorwindowfactory.h"

#include "core/controller/appcontroller.h"
#include "editor/documentlifecycle.h"
#include "editor/maineditor.h"
#include "editor/notepage.h"
#include "editor/notetyping.h"

namespace {

// The program settings an editor window reads, as the controller holds them now.
TEditorSettings editorSettingsFrom(const TProgramSettings &program)
{
    // The fields are copied one at a time, so a setting added to both structs reaches an editor
    // window only once it has a line here too. The result is a separate object: a later change to
    // the controller's settings does not alter it.
    TEditorSettings settings;
    settings.ShowOutlineItemNumber = program.ShowOutlineItemNumber;
    settings.KeepHistoryTabs = program.KeepHistoryTabs;
    settings.MinimiseInsteadOfClose = program.MinimiseInsteadOfClose;
    settings.MinimiseToTray = program.MinimiseToTray;
    settings.WantBlankNotes = program.WantBlankNotes;
    settings.AskPassOnlyOnce = program.AskPassOnlyOnce;
    settings.WantToCompressNotes = program.WantToCompressNotes;
    settings.AlwaysMakeBak = program.AlwaysMakeBak;
    settings.SaveFileOnMinimize = program.SaveFileOnMinimize;
    settings.AlwaysUseDataDefaultFolder = program.AlwaysUseDataDefaultFolder;
    settings.DataDefaultFolder = program.DataDefaultFolder;
    settings.AlwaysBakInOtherFolder = program.AlwaysBakInOtherFolder;
    settings.OtherBakFolder = program.OtherBakFolder;
    settings.EnableAutoSave = program.EnableAutoSave;
    settings.AutoSaveMinutes = program.AutoSaveMinutes;
    settings.AskUserIfModified = program.AskUserIfModified;
    settings.SuggestWordsWhileTyping = program.SuggestWordsWhileTyping;
    settings.WordSuggestBubbleHintsCount = program.WordSuggestBubbleHintsCount;
    settings.ShowHelperNoteMargins = program.ShowHelperNoteMargins;
    settings.PasteImagesAsJPG = program.PasteImagesAsJPG;
    settings.PasteImagesAsJPGQuality = program.PasteImagesAsJPGQuality;
    settings.PasteImagesAsJPGProg = program.PasteImagesAsJPGProg;
    settings.LastOpenPicturePath = program.LastOpenPicturePath;
    settings.DefNavName_NOTEBOOK_DOC = program.DefNavName_NOTEBOOK_DOC;
    settings.DefNavName_NOTES_DOC = program.DefNavName_NOTES_DOC;
    settings.DefNavName_DRAW_DOC = program.DefNavName_DRAW_DOC;
    settings.DefNavName_PAINT_DOC = program.DefNavName_PAINT_DOC;
    settings.DefTreeFont.Name = program.DefTreeFontName;
    settings.DefTreeFont.FontSize = program.DefTreeFontSize;
    // The conversion keeps the low 32 bits, so a negative colour value survives as a bit pattern:
    // -1 becomes 0xFFFFFFFF.
    settings.DefTreeFont.FontColor = uint32_t(program.DefTreeFontColor);
    settings.DefTreeFont.BackColor = uint32_t(program.DefTreeBackColor);
    settings.DefTreeFont.Bold = program.DefTreeFontBold;
    settings.DefTreeFont.Italic = program.DefTreeFontItalic;
    settings.DefTreeFont.Underline = program.DefTreeFontUnderline;
    settings.DefTreeFont.StrikeOut = program.DefTreeFontStrikeout;
    return settings;
}

} // namespace

MainEditorWindow *TEditorWindowFactory::createMainEditor(TAppController &controller, const QString &openFileName)
{
    auto *window = new TMainEditor(editorSettingsFrom(controller.settings()), nullptr, &controller);
    // Qt deletes the window once its close is accepted, so it has to be created with new, and the
    // returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Writes a changed hint count back to the program settings, where editorSettingsFrom picks it
    // up for the next window. Naming the controller as the context object ends the connection when
    // either side is destroyed, so the captured reference is not used after the controller has
    // gone.
    QObject::connect(&window->notePage()->typing(), &TNoteTyping::bubbleHintsCountChanged, &controller,
        [&controller](int count) { controller.settings().WordSuggestBubbleHintsCount = count; });
    // Only the untitled name gets a document here, with the name set before NewDocument runs. For
    // other names the window is returned without a file being opened at this point.
    if (openFileName == DocumentNames::UntitledDataFile) {
        window->setOpenFilename(openFileName);
        window->lifecycle().NewDocument();
    }
    return window;
}
