// The settings dialog: controls filled from the request and read back, limits, enabling, the naming sample, the
// page tree, the file-type button and the hot key around the dialog.
#include "dialogs/settingsform.h"
#include "dialogs/settingsprompt.h"
#include "platform/delphi/tdatetime.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using S = TProgramSettings;

// Every on/off setting the dialog shows, hidden ones included.
const std::vector<std::pair<const char *, bool S::*>> shownSwitches = {
    { "RunAtStartup", &S::RunAtStartup },
    { "LoadLastTime", &S::LoadLastTime },
    { "StartMinimized", &S::StartMinimized },
    { "WantSplashGraphic", &S::WantSplashGraphic },
    { "ShowLayoutChooserAtStartup", &S::ShowLayoutChooserAtStartup },
    { "MinimiseToTray", &S::MinimiseToTray },
    { "SaveFileOnMinimize", &S::SaveFileOnMinimize },
    { "MinimiseInsteadOfClose", &S::MinimiseInsteadOfClose },
    { "ShowHint", &S::ShowHint },
    { "AlwaysOnTop", &S::AlwaysOnTop },
    { "AskBeforeLaunchingURL", &S::AskBeforeLaunchingURL },
    { "FSnapToDesk", &S::FSnapToDesk },
    { "KeepInsideDesktop", &S::KeepInsideDesktop },
    { "AutoShowDrawingProps", &S::AutoShowDrawingProps },
    { "AutoShowPaintingProps", &S::AutoShowPaintingProps },
    { "AutoShowTableProps", &S::AutoShowTableProps },
    { "AssocLex", &S::AssocLex },
    { "AlwaysUseDataDefaultFolder", &S::AlwaysUseDataDefaultFolder },
    { "AlwaysMakeBak", &S::AlwaysMakeBak },
    { "EnableAutoSave", &S::EnableAutoSave },
    { "AlwaysBakInOtherFolder", &S::AlwaysBakInOtherFolder },
    { "PasteImagesAsJPG", &S::PasteImagesAsJPG },
    { "PasteImagesAsJPGProg", &S::PasteImagesAsJPGProg },
    { "KeepHistoryTabs", &S::KeepHistoryTabs },
    { "AutoScanForHyperLinks", &S::AutoScanForHyperLinks },
    { "WantStrictDomains", &S::WantStrictDomains },
    { "DefURLFontBold", &S::DefURLFontBold },
    { "DefURLFontItalic", &S::DefURLFontItalic },
    { "DefURLFontUnderline", &S::DefURLFontUnderline },
    { "DefURLFontStrikeout", &S::DefURLFontStrikeout },
    { "AutoRefreshHyperlinksList", &S::AutoRefreshHyperlinksList },
    { "AskPassOnlyOnce", &S::AskPassOnlyOnce },
    { "UseQuillbox_hotkey", &S::UseQuillbox_hotkey },
    { "WantToCompressNotes", &S::WantToCompressNotes },
};

// Numbers within their controls' ranges and apart from the start values.
const std::vector<std::tuple<const char *, qint32 S::*, qint32>> shownNumbers = {
    { "FThreshold", &S::FThreshold, 37 },
    { "AutoSaveMinutes", &S::AutoSaveMinutes, 45 },
    { "PasteImagesAsJPGQuality", &S::PasteImagesAsJPGQuality, 63 },
    { "ShowExtendedDocTabHint", &S::ShowExtendedDocTabHint, 3 },
    { "MaxNumOfDocTabs", &S::MaxNumOfDocTabs, 17 },
    { "MaxCharsOfDocTabsTitle", &S::MaxCharsOfDocTabsTitle, 123 },
    { "AskUserIfModified", &S::AskUserIfModified, 2 },
    { "HyperlinkClickMode", &S::HyperlinkClickMode, 3 },
    { "DefURLFontSize", &S::DefURLFontSize, 13 },
    { "DefURLFontColor", &S::DefURLFontColor, 0x123456 },
};

// Texts are UTF-8 literals and go through fromUtf8. The naming patterns carry their own double
// quotes, which must come back unchanged. The hot key has to be written the way the key edit gives
// it back, such as "Ctrl+Alt+K", or the round trip fails on spelling alone.
const std::vector<std::tuple<const char *, QString S::*, const char *>> shownTexts = {
    { "DataDefaultFolder", &S::DataDefaultFolder, "/home/u/notes" },
    { "OtherBakFolder", &S::OtherBakFolder, "/home/u/bak" },
    { "DefNavName_NOTEBOOK_DOC", &S::DefNavName_NOTEBOOK_DOC, "\"Book\" ii" },
    { "DefNavName_NOTES_DOC", &S::DefNavName_NOTES_DOC, "\"Page\" ii" },
    { "DefNavName_DRAW_DOC", &S::DefNavName_DRAW_DOC, "\"Sketch\" ii" },
    { "DefNavName_PAINT_DOC", &S::DefNavName_PAINT_DOC, "\"Picture\" ii" },
    { "Quillbox_hotkeytext", &S::Quillbox_hotkeytext, "Ctrl+Alt+K" },
};

// Starts from the default request and moves the shown settings away from it. Switches are inverted
// rather than set to true, so they differ from the start value whichever way that stands. A
// setting added to one of the tables above is picked up here and in expectSameShownValues without
// further edits.
TSettingsRequest changedRequest()
{
    TSettingsRequest request;
    for (const auto &[name, field] : shownSwitches)
        request.settings.*field = !(request.settings.*field);
    for (const auto &[name, field, value] : shownNumbers)
        request.settings.*field = value;
    for (const auto &[name, field, value] : shownTexts)
        request.settings.*field = QString::fromUtf8(value);
    request.settings.DefURLFontName = QStringLiteral("Courier New");
    // The tables hold pointers to members of TProgramSettings. The list's limit sits behind a
    // setter and the fields below belong to the request itself, so they are set by hand here and
    // compared by hand in expectSameShownValues. 33 lies within the 2 to 50 that the recent-files
    // edit allows; a number outside would be pulled back and the comparison would fail.
    request.settings.MRUList.setMaxItems(33);
    request.askBeforeDialling = !request.askBeforeDialling;
    request.askBeforeNewWindow = !request.askBeforeNewWindow;
    request.openInNewWindow = !request.openInNewWindow;
    request.outlineDefaultPasteMode = 2;
    return request;
}

// Compares the settings the dialog shows and leaves the rest of the request alone. The checks are
// EXPECT, so one run lists every setting that differs instead of stopping at the first. The value
// column of the tables is not used, because the expected values come from the second request.
void expectSameShownValues(const TSettingsRequest &actual, const TSettingsRequest &expected)
{
    // A member pointer prints nothing useful, so the name from the table is what tells a reader of
    // the log which setting failed.
    for (const auto &[name, field] : shownSwitches)
        EXPECT_EQ(actual.settings.*field, expected.settings.*field) << name;
    for (const auto &[name, field, value] : shownNumbers)
        EXPECT_EQ(actual.settings.*field, expected.settings.*field) << name;
    for (const auto &[name, field, value] : shownTexts)
        EXPECT_EQ(actual.settings.*field, expected.settings.*field) << name;
    EXPECT_EQ(actual.settings.DefURLFontName, expected.settings.DefURLFontName);
    EXPECT_EQ(actual.settings.MRUList.maxItems(), expected.settings.MRUList.maxItems());
    EXPECT_EQ(actual.askBeforeDialling, expected.askBeforeDialling);
    EXPECT_EQ(actual.askBeforeNewWindow, expected.askBeforeNewWindow);
    EXPECT_EQ(actual.openInNewWindow, expected.openInNewWindow);
    EXPECT_EQ(actual.outlineDefaultPasteMode, expected.outlineDefaultPasteMode);
}

} // namespace

// Fills a form and reads it back with nothing touched in between. The two requests hold opposite
// values for the switches, so a control that is not filled, or a setting that is read back as a
// constant, fails in at least one of the passes.
TEST(SettingsForm, EveryShownSettingComesBackAsItWasFilled)
{
    for (const TSettingsRequest &request : { TSettingsRequest(), changedRequest() }) {
        TSettingsForm form(request);
        expectSameShownValues(form.result(), request);
    }
}

// Covers the way from control to setting: one control is changed by hand and the result must hold
// the matching value. The rows also record the numbers behind the radio buttons, for instance 3
// for tooltips by file name and 0 for none.
TEST(SettingsForm, ControlsChangedByTheUserGiveTheirSettings)
{
    // The rows hold functions because controls and settings differ in type. They take the form as
    // a parameter, since it does not exist yet when the table is built.
    const struct
    {
        const char *what;
        std::function<void(TSettingsForm &)> change;
        std::function<bool(const TSettingsRequest &)> holds;
    } cases[] = {
        { "minimise to tray", [](TSettingsForm &f) { f.rbMinimizeToTray->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.MinimiseToTray; } },
        { "tooltips by file name", [](TSettingsForm &f) { f.rbTabHintFilename->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.ShowExtendedDocTabHint == 3; } },
        { "no tooltips", [](TSettingsForm &f) { f.rbTabHintNone->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.ShowExtendedDocTabHint == 0; } },
        { "custom tab width cleared", [](TSettingsForm &f) { f.cbCustomTabWidth->setChecked(false); },
            [](const TSettingsRequest &r) { return r.settings.MaxCharsOfDocTabsTitle == -1; } },
        { "custom tab width set",
            [](TSettingsForm &f) {
                // The width counts with the box ticked: cleared, the row above expects -1, and
                // ticked, this one expects the number in the spin box.
                f.cbCustomTabWidth->setChecked(true);
                // QSpinBox pulls setValue into its range, so 250 has to lie within the range the
                // form sets or the expected value would not come back.
                f.spTabWidth->setValue(250);
            },
            [](const TSettingsRequest &r) { return r.settings.MaxCharsOfDocTabsTitle == 250; } },
        { "exit without saving", [](TSettingsForm &f) { f.rbExitDiscard->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.AskUserIfModified == 2; } },
        { "exit saving", [](TSettingsForm &f) { f.rbExitSave->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.AskUserIfModified == 1; } },
        { "double click launches", [](TSettingsForm &f) { f.rbClickDouble->setChecked(true); },
            [](const TSettingsRequest &r) { return r.settings.HyperlinkClickMode == 3; } },
        { "paste as first child", [](TSettingsForm &f) { f.rbPasteFirstChild->setChecked(true); },
            [](const TSettingsRequest &r) { return r.outlineDefaultPasteMode == 3; } },
        { "always ask for passwords", [](TSettingsForm &f) { f.rbAskPassAlways->setChecked(true); },
            [](const TSettingsRequest &r) { return !r.settings.AskPassOnlyOnce; } },
        { "hot key typed",
            [](TSettingsForm &f) { f.edHotkey->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+Q"))); },
            [](const TSettingsRequest &r) { return r.settings.Quillbox_hotkeytext == QLatin1String("Ctrl+Alt+Q"); } },
        { "recent files", [](TSettingsForm &f) { f.edRecentFiles->setText(QStringLiteral("12")); },
            [](const TSettingsRequest &r) { return r.settings.MRUList.maxItems() == 12; } },
    };
    for (const auto &c : cases) {
        // A new form per row keeps one row's change out of the next. The braces matter: with round
        // brackets this line would declare a function taking a function, not a form.
        TSettingsForm form { TSettingsRequest() };
        c.change(form);
        EXPECT_TRUE(c.holds(form.result())) << c.what;
    }
}

// Pins the limits of the three number edits: 1 to 1440 for the auto-save minutes, 1 to 100 for the
// threshold and 2 to 50 for the recent files. Empty text and text that is no number give the lower
// limit.
TEST(SettingsForm, NumberEditsAreHeldWithinTheirLimitsAtOnce)
{
    TSettingsForm form { TSettingsRequest() };
    const struct
    {
        // The rows point at the controls of the form above, so the form must be built before the
        // table. One form serves all rows, since a row replaces the whole text of its edit.
        TzarnEdit *edit;
        const char *typed;
        // The limits themselves are allowed: for recent files 50 stays 50, while 51 becomes 50 and
        // 1 becomes 2.
        const char *shown;
    } cases[] = {
        { form.edAutoSaveMinutes, "", "1" },
        { form.edAutoSaveMinutes, "0", "1" },
        { form.edAutoSaveMinutes, "-5", "1" },
        { form.edAutoSaveMinutes, "2000", "1440" },
        { form.edAutoSaveMinutes, "1440", "1440" },
        { form.edAutoSaveMinutes, "abc", "1" },
        { form.edThreshold, "150", "100" },
        { form.edThreshold, "", "1" },
        { form.edThreshold, "42", "42" },
        { form.edRecentFiles, "", "2" },
        { form.edRecentFiles, "1", "2" },
        { form.edRecentFiles, "51", "50" },
        { form.edRecentFiles, "50", "50" },
    };
    for (const auto &c : cases) {
        c.edit->setText(QString::fromLatin1(c.typed));
        // The text is read straight after setText, with no focus change and no event loop in
        // between, so the edit has to correct itself while the text is being set.
        EXPECT_EQ(c.edit->text(), QLatin1String(c.shown)) << c.typed;
    }
}

// Checks that the controls which depend on a switch follow it in both directions, for check boxes
// and for pairs of radio buttons alike.
TEST(SettingsForm, SwitchesEnableTheControlsThatDependOnThem)
{
    TSettingsForm form { TSettingsRequest() };
    const struct
    {
        const char *what;
        // The button that enables the dependents. A check box stands in both this field and the
        // next; a radio pair has two different buttons, because a radio button is switched off by
        // choosing its neighbour.
        QAbstractButton *on;
        QAbstractButton *off;
        std::vector<QWidget *> dependents;
    } cases[] = {
        { "auto save", form.cbAutoSave, form.cbAutoSave, { form.edAutoSaveMinutes } },
        { "snapping", form.cbSnapToDesk, form.cbSnapToDesk, { form.edThreshold } },
        { "bak folder", form.cbBakInOtherFolder, form.cbBakInOtherFolder, { form.edBakFolder, form.btnBakFolder } },
        { "default folder", form.rbUseDefaultFolder, form.rbUseLastFolder,
            { form.edDefaultFolder, form.btnDefaultFolder } },
        { "hot key", form.cbUseHotkey, form.cbUseHotkey, { form.edHotkey } },
        { "tab width", form.cbCustomTabWidth, form.cbCustomTabWidth, { form.spTabWidth } },
        { "JPG", form.rbPasteAsJPG, form.rbPasteOriginal, { form.spJPGQuality, form.cbJPGProgressive } },
    };
    for (const auto &c : cases) {
        // The first step settles the state whatever the form started with; the next two then cross
        // from on to off and back.
        for (const bool enable : { true, false, true }) {
            // The button must end up checked as wanted, and is clicked if it is not. For a check
            // box sw equals c.on, so the wanted state is enable itself. For "JPG" with enable
            // false, sw is rbPasteOriginal, which is not c.on, so the wanted state is !false: the
            // button that switches the dependents off must itself be checked.
            QAbstractButton *sw = enable ? c.on : c.off;
            // A click toggles a check box; a radio button is only ever switched on by it.
            if (sw->isChecked() != (sw == c.on ? enable : !enable))
                sw->click();
            // isEnabled does not depend on the form being shown, so the test works without opening
            // a window.
            for (QWidget *dependent : c.dependents)
                EXPECT_EQ(dependent->isEnabled(), enable) << c.what;
        }
    }
}

// The first ii becomes the number 1 and a later one stays as text, so "Note" ii ii gives Note 1
// ii. What remains is a Delphi date-time pattern: text in single or double quotes is copied as it
// stands, mm is the month and nn the minutes. Blanks around the outcome are cut off.
TEST(SettingsForm, NamingSampleReplacesTheFirstNumberMarkAndFormatsTheRestAsDateAndTime)
{
    // A fixed moment keeps the samples independent of the clock. Month, day and minute have one
    // digit, so the samples also show the padding: 7 March at 14:05 gives 03, 07 and 05.
    const Delphi::TDateTime moment = Delphi::encodeDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    const struct
    {
        const char *pattern;
        const char *sample;
    } cases[] = {
        { "ii", "1" },
        { "\"Note\" ii", "Note 1" },
        { "\"Note\" ii ii", "Note 1 ii" },
        { "ii-yyyy-mm-dd", "1-2026-03-07" },
        { "\"Meeting\" hh:nn", "Meeting 14:05" },
        { "  \"Padded\" ii  ", "Padded 1" },
        { "'dd' dd", "dd 07" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TSettingsForm::namingPreview(QString::fromLatin1(c.pattern), moment), QLatin1String(c.sample))
            << c.pattern;

    TSettingsForm form { TSettingsRequest() };
    // The table tests the static function; this tests that typing in a name edit refreshes the
    // form's own sample. The pattern has no date part, because the moment the form uses is not
    // under the test's control.
    form.edNameDrawings->setText(QStringLiteral("\"Sketch\" ii"));
    EXPECT_EQ(form.samplePreviewText(), QLatin1String("Sketch 1"));
}

// Checks both ways to a page: showPage with a number, and the choice of a node in the tree. Page 8
// is the empty one of the test's name and is refused although 7 and 9 are accepted.
TEST(SettingsForm, TheTreeLeadsToEveryPageButTheEmptyOneAndNamesTheHeading)
{
    TSettingsForm form { TSettingsRequest() };
    form.show();
    EXPECT_EQ(form.currentPage(), 0);
    EXPECT_EQ(form.heading(), QLatin1String("Startup"));
    const struct
    {
        int page;
        const char *heading; // nullptr: refused
    } cases[] = {
        { 12, "HotKey" },
        { 7, "Exiting" },
        { 1, "Minimizing" },
        { 8, nullptr },
        { 13, nullptr },
        { -1, nullptr },
        { 9, "Outline" },
    };
    for (const auto &c : cases) {
        // A refused number must leave the page where it was. The refused rows come after page 1,
        // so staying put means page 1; falling back to the opening page 0 would fail.
        const int before = form.currentPage();
        EXPECT_EQ(form.showPage(c.page), c.heading != nullptr) << c.page;
        EXPECT_EQ(form.currentPage(), c.heading ? c.page : before) << c.page;
        if (c.heading) {
            EXPECT_EQ(form.heading(), QLatin1String(c.heading));
        }
    }
    // The table ended on page 9, so page 10 and its heading can only come from the tree's change
    // of current item.
    form.tvPages->setCurrentItem(form.pageNode(10));
    EXPECT_EQ(form.currentPage(), 10);
    EXPECT_EQ(form.heading(), QLatin1String("Hyperlinks"));
}

// Covers the button's two outcomes. The form has to turn the answer of registerFileTypes into
// exactly one message, of the right kind and with the right text.
TEST(SettingsForm, TheFileTypeButtonReportsSuccessOnlyWhenTheFilesWereWritten)
{
    for (const bool written : { true, false }) {
        TSettingsForm form { TSettingsRequest() };
        // The optional holds the error, not a success value: nullopt means the files were written,
        // and a text says why they were not.
        form.registerFileTypes = [written]() -> std::optional<QString> {
            return written ? std::nullopt : std::optional(QStringLiteral("/x/mimeapps.list could not be written"));
        };
        std::vector<std::tuple<bool, QString, QString>> messages;
        form.showMessage = [&messages](bool information, const QString &text, const QString &topic) {
            messages.emplace_back(information, text, topic);
        };
        form.btnAssociate->click();
        // ASSERT rather than EXPECT, because the lines below read messages[0], which does not
        // exist when no message came.
        ASSERT_EQ(messages.size(), 1u);
        // The flag is true for information and false for an error, so it has to equal written. On
        // failure the text of the hook is shown unchanged.
        EXPECT_EQ(std::get<0>(messages[0]), written);
        EXPECT_EQ(std::get<1>(messages[0]),
            written ? TSettingsForm::AssociatedText : QStringLiteral("/x/mimeapps.list could not be written"));
    }
}

// The font and colour choosers are replaced by fixed answers. Both buttons are clicked before the
// result is read, so choosing the colour must not undo the font chosen before it.
TEST(SettingsForm, TheHyperlinkStyleButtonsChangeTheSampleAndTheColourButton)
{
    TSettingsForm form { TSettingsRequest() };
    form.chooseFont = [](const QFont &) { return std::optional(QFont(QStringLiteral("Serif"), 15)); };
    // A TColor holds blue, green and red from the high byte down. In 0x00FF00 the middle byte
    // alone is set, which is the QColor(0, 255, 0) expected of the sample below.
    form.chooseColor = [](TColor) { return std::optional<TColor>(0x00FF00); };
    form.btnLinkFont->click();
    form.btnLinkColor->click();
    const TSettingsRequest result = form.result();
    EXPECT_EQ(result.settings.DefURLFontName, QLatin1String("Serif"));
    EXPECT_EQ(result.settings.DefURLFontSize, 15);
    EXPECT_EQ(result.settings.DefURLFontColor, 0x00FF00);
    EXPECT_EQ(form.lblLinkSample->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The sample stands on the note background from the settings, so the link is seen against that
    // colour; choosing a link colour must not change it.
    EXPECT_EQ(
        form.lblLinkSample->palette().color(QPalette::Window), colorToQColor(result.settings.DefScribNoteBackColor));
}

// Runs the bak folder button once confirmed and once cancelled. The chooser's folder argument
// works both ways: it brings in the folder to start from and takes back the chosen one.
TEST(SettingsForm, FolderButtonsTakeTheChosenFolderAndKeepTheTextWhenCancelled)
{
    for (const bool confirmed : { true, false }) {
        TSettingsRequest request;
        // The button is enabled by this setting. Without it click() would do nothing on the
        // disabled button, the chooser would not be asked and the caption would stay empty.
        request.settings.AlwaysBakInOtherFolder = true;
        request.settings.OtherBakFolder = QStringLiteral("/old");
        TSettingsForm form(request);
        QString askedCaption;
        QString askedStart;
        form.selectFolder = [&](const QString &caption, QString &folder) {
            askedCaption = caption;
            askedStart = folder;
            // The folder is overwritten even when the answer is a cancel, so the form must go by
            // the returned bool and not by whether the text changed.
            folder = QStringLiteral("/new");
            return confirmed;
        };
        form.btnBakFolder->click();
        EXPECT_EQ(askedCaption, QLatin1String("Choose a folder to store bak files in"));
        EXPECT_EQ(askedStart, QLatin1String("/old"));
        EXPECT_EQ(form.result().settings.OtherBakFolder, confirmed ? QLatin1String("/new") : QLatin1String("/old"));
    }
}

// Pins the order around the dialog: release, show, register. Registering follows the other answers
// as well as Yes; otherwise a cancelled dialog would leave the program without its hot key.
TEST(SettingsPrompt, TheHotKeyIsReleasedWhileTheDialogIsOpenAndRegisteredAfterWhateverTheAnswer)
{
    const struct
    {
        int answer;
        bool applied;
    } cases[] = { { mrYes, true }, { mrNo, false }, { mrCancel, false } };
    for (const auto &c : cases) {
        TSettingsRequest request;
        request.settings.UseQuillbox_hotkey = true;
        request.settings.Quillbox_hotkeytext = QStringLiteral("Ctrl+Alt+A");
        // One list takes the entries of all three hooks, which is what makes their order
        // checkable.
        std::vector<QString> calls;
        TSettingsHotkey hotkey;
        hotkey.unregisterHotkey = [&calls] { calls.push_back(QStringLiteral("unregister")); };
        hotkey.registerHotkey = [&calls](const TProgramSettings &settings) -> std::optional<QString> {
            calls.push_back(QStringLiteral("register ") + settings.Quillbox_hotkeytext);
            return std::nullopt;
        };
        // The last argument runs in place of the modal dialog: it gets the filled form and returns
        // the answer as a modal result.
        const std::optional<TSettingsRequest> result
            = AskSettings(request, nullptr, hotkey, [&calls, &c](TSettingsForm &form) {
                  calls.push_back(QStringLiteral("shown"));
                  // The key is changed whatever the answer will be. No and Cancel must therefore
                  // drop the edit and register Ctrl+Alt+A from the request, while Yes registers
                  // Ctrl+Alt+B.
                  form.edHotkey->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+B")));
                  return c.answer;
              });
        EXPECT_EQ(result.has_value(), c.applied);
        const std::vector<QString> expected = { QStringLiteral("unregister"), QStringLiteral("shown"),
            c.applied ? QStringLiteral("register Ctrl+Alt+B") : QStringLiteral("register Ctrl+Alt+A") };
        EXPECT_EQ(calls, expected) << c.answer;
    }
}

// Registration fails in both passes, but the user hears of it only if the hot key is wanted. The
// test accepts either way of staying quiet: not registering at all, or ignoring the failure.
TEST(SettingsPrompt, AHotKeyThatCannotBeHadIsReportedOnlyWhileItIsSwitchedOn)
{
    for (const bool switchedOn : { true, false }) {
        TSettingsRequest request;
        request.settings.UseQuillbox_hotkey = switchedOn;
        std::vector<QString> errors;
        TSettingsHotkey hotkey;
        hotkey.registerHotkey
            = [](const TProgramSettings &) { return std::optional(QStringLiteral("taken by another program")); };
        hotkey.showError = [&errors](const QString &message) { errors.push_back(message); };
        // With No the request's settings stay in force, so switchedOn alone decides whether an
        // error is due. The cast makes the lambda return a plain int.
        AskSettings(request, nullptr, hotkey, [](TSettingsForm &) { return int(mrNo); });
        EXPECT_EQ(errors.size(), switchedOn ? 1u : 0u);
    }
}
