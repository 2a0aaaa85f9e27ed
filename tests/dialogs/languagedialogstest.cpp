// The dialogs that take the chosen language's file: each translates its own texts when it is made, and a file
// naming every control of the settings dialog reaches each of them.
#include "core/language/applylanguagefile.h"
#include "dialogs/aboutform.h"
#include "dialogs/csvimportform.h"
#include "dialogs/settingsform.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(LanguageDialogs, DialogsTakeTheChosenLanguagesTextsWhenTheyAreMade)
{
    const QString overlay
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
    ASSERT_TRUE(QDir().mkpath(overlay));
    QFile file(overlay + QStringLiteral("/Pirate.zlf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CSVImportForm]\r\nTCSVImportForm.Caption=Plunder a Table\r\n"
               "TCSVImportForm.bSaveQ.Caption=Aye\r\n"
               "[fAbout]\r\nTfAbout.Caption=Who Be We\r\n");
    file.close();
    LanguageFiles::setLanguage(QStringLiteral("Pirate"));
    const TCSVImportForm csv;
    const TfAbout about(TAboutRequest {});
    LanguageFiles::setLanguage(QStringLiteral("English"));
    file.remove();

    EXPECT_EQ(csv.windowTitle(), QStringLiteral("Plunder a Table"));
    const auto *ok = csv.findChild<QPushButton *>(QStringLiteral("bSaveQ"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Aye"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Who Be We"));
}

// Names every control of the settings dialog that has a text, each with a text of its own.
const QByteArray SettingsFormTexts
    = "[SettingsForm]\r\n"
      "TSettingsForm.Caption=Tr SettingsForm\r\n"
      "TSettingsForm.lblHeading.Caption=Tr lblHeading\r\n"
      "TSettingsForm.cbUseHotkey.Caption=Tr cbUseHotkey\r\n"
      "TSettingsForm.lblAssignedHotkeyCombination.Caption=Tr lblAssignedHotkeyCombination\r\n"
      "TSettingsForm.lblToAssignASystemWideHotkey1TickTheAboveCh.Caption=Tr "
      "lblToAssignASystemWideHotkey1TickTheAboveCh\r\n"
      "TSettingsForm.rbAskPassOnce.Caption=Tr rbAskPassOnce\r\n"
      "TSettingsForm.rbAskPassAlways.Caption=Tr rbAskPassAlways\r\n"
      "TSettingsForm.cbAutoMarkURLs.Caption=Tr cbAutoMarkURLs\r\n"
      "TSettingsForm.rbStrictDomains.Caption=Tr rbStrictDomains\r\n"
      "TSettingsForm.rbAnyAddress.Caption=Tr rbAnyAddress\r\n"
      "TSettingsForm.lblSelectingStrictDomainsWillOnlyAcceptComm.Caption=Tr "
      "lblSelectingStrictDomainsWillOnlyAcceptComm\r\n"
      "TSettingsForm.lblDefaultHyperlinkStyle.Caption=Tr lblDefaultHyperlinkStyle\r\n"
      "TSettingsForm.lblLinkSample.Caption=Tr lblLinkSample\r\n"
      "TSettingsForm.btnLinkFont.Caption=Tr btnLinkFont\r\n"
      "TSettingsForm.btnLinkFont.Hint=Tr hint btnLinkFont\r\n"
      "TSettingsForm.btnLinkColor.Caption=Tr btnLinkColor\r\n"
      "TSettingsForm.btnLinkColor.Hint=Tr hint btnLinkColor\r\n"
      "TSettingsForm.gbLaunchHyperlinksMethod.Caption=Tr gbLaunchHyperlinksMethod\r\n"
      "TSettingsForm.rbClickCtrl.Caption=Tr rbClickCtrl\r\n"
      "TSettingsForm.rbClickSingle.Caption=Tr rbClickSingle\r\n"
      "TSettingsForm.rbClickDouble.Caption=Tr rbClickDouble\r\n"
      "TSettingsForm.cbAutoRefreshLinks.Caption=Tr cbAutoRefreshLinks\r\n"
      "TSettingsForm.gbNamingFormat.Caption=Tr gbNamingFormat\r\n"
      "TSettingsForm.lblNotebooks.Caption=Tr lblNotebooks\r\n"
      "TSettingsForm.lblNotes.Caption=Tr lblNotes\r\n"
      "TSettingsForm.lblDrawings.Caption=Tr lblDrawings\r\n"
      "TSettingsForm.lblPaintings.Caption=Tr lblPaintings\r\n"
      "TSettingsForm.lblSample.Caption=Tr lblSample\r\n"
      "TSettingsForm.lblHelpOnFormatVariables.Caption=Tr lblHelpOnFormatVariables\r\n"
      "TSettingsForm.gbWhenPastingOutlineItems.Caption=Tr gbWhenPastingOutlineItems\r\n"
      "TSettingsForm.rbPasteBefore.Caption=Tr rbPasteBefore\r\n"
      "TSettingsForm.rbPasteAfter.Caption=Tr rbPasteAfter\r\n"
      "TSettingsForm.rbPasteFirstChild.Caption=Tr rbPasteFirstChild\r\n"
      "TSettingsForm.rbPasteLastChild.Caption=Tr rbPasteLastChild\r\n"
      "TSettingsForm.rbExitSave.Caption=Tr rbExitSave\r\n"
      "TSettingsForm.rbExitAsk.Caption=Tr rbExitAsk\r\n"
      "TSettingsForm.rbExitDiscard.Caption=Tr rbExitDiscard\r\n"
      "TSettingsForm.gbDocumentTabTooltipsInformation.Caption=Tr gbDocumentTabTooltipsInformation\r\n"
      "TSettingsForm.rbTabHintExtended.Caption=Tr rbTabHintExtended\r\n"
      "TSettingsForm.rbTabHintTitle.Caption=Tr rbTabHintTitle\r\n"
      "TSettingsForm.rbTabHintFilename.Caption=Tr rbTabHintFilename\r\n"
      "TSettingsForm.rbTabHintNone.Caption=Tr rbTabHintNone\r\n"
      "TSettingsForm.gbOptions.Caption=Tr gbOptions\r\n"
      "TSettingsForm.lblMaximumNumberOfTabs.Caption=Tr lblMaximumNumberOfTabs\r\n"
      "TSettingsForm.cbCustomTabWidth.Caption=Tr cbCustomTabWidth\r\n"
      "TSettingsForm.cbKeepTabs.Caption=Tr cbKeepTabs\r\n"
      "TSettingsForm.lblNewNotesTakeTheFormatOfTheNoteThatYouMak.Caption=Tr "
      "lblNewNotesTakeTheFormatOfTheNoteThatYouMak\r\n"
      "TSettingsForm.gbPastingImages.Caption=Tr gbPastingImages\r\n"
      "TSettingsForm.rbPasteOriginal.Caption=Tr rbPasteOriginal\r\n"
      "TSettingsForm.rbPasteAsJPG.Caption=Tr rbPasteAsJPG\r\n"
      "TSettingsForm.lblCompressionQuality.Caption=Tr lblCompressionQuality\r\n"
      "TSettingsForm.cbJPGProgressive.Caption=Tr cbJPGProgressive\r\n"
      "TSettingsForm.cbMakeBak.Caption=Tr cbMakeBak\r\n"
      "TSettingsForm.cbAutoSave.Caption=Tr cbAutoSave\r\n"
      "TSettingsForm.lblMinutes.Caption=Tr lblMinutes\r\n"
      "TSettingsForm.cbBakInOtherFolder.Caption=Tr cbBakInOtherFolder\r\n"
      "TSettingsForm.btnBakFolder.Caption=Tr btnBakFolder\r\n"
      "TSettingsForm.btnBakFolder.Hint=Tr hint btnBakFolder\r\n"
      "TSettingsForm.cbCompressNotes.Caption=Tr cbCompressNotes\r\n"
      "TSettingsForm.lblMaximumNumberOfLastOpenedFiles.Caption=Tr lblMaximumNumberOfLastOpenedFiles\r\n"
      "TSettingsForm.cbAssocLex.Caption=Tr cbAssocLex\r\n"
      "TSettingsForm.gbDefaultFolderForOpeningAndSaving.Caption=Tr gbDefaultFolderForOpeningAndSaving\r\n"
      "TSettingsForm.rbUseLastFolder.Caption=Tr rbUseLastFolder\r\n"
      "TSettingsForm.rbUseDefaultFolder.Caption=Tr rbUseDefaultFolder\r\n"
      "TSettingsForm.btnDefaultFolder.Caption=Tr btnDefaultFolder\r\n"
      "TSettingsForm.btnDefaultFolder.Hint=Tr hint btnDefaultFolder\r\n"
      "TSettingsForm.gbFileAssociations.Caption=Tr gbFileAssociations\r\n"
      "TSettingsForm.btnAssociate.Caption=Tr btnAssociate\r\n"
      "TSettingsForm.gbOpeningFilesFromExplorer.Caption=Tr gbOpeningFilesFromExplorer\r\n"
      "TSettingsForm.rbOpenInSameWindow.Caption=Tr rbOpenInSameWindow\r\n"
      "TSettingsForm.rbOpenInNewWindow.Caption=Tr rbOpenInNewWindow\r\n"
      "TSettingsForm.cbShowHints.Caption=Tr cbShowHints\r\n"
      "TSettingsForm.cbAlwaysOnTop.Caption=Tr cbAlwaysOnTop\r\n"
      "TSettingsForm.gbConfirmations.Caption=Tr gbConfirmations\r\n"
      "TSettingsForm.cbAskBeforeLaunchingURL.Caption=Tr cbAskBeforeLaunchingURL\r\n"
      "TSettingsForm.cbAskBeforeDialling.Caption=Tr cbAskBeforeDialling\r\n"
      "TSettingsForm.cbAskBeforeNewWindow.Caption=Tr cbAskBeforeNewWindow\r\n"
      "TSettingsForm.gbWindow.Caption=Tr gbWindow\r\n"
      "TSettingsForm.cbSnapToDesk.Caption=Tr cbSnapToDesk\r\n"
      "TSettingsForm.lblNumberOfPixelsToEdge.Caption=Tr lblNumberOfPixelsToEdge\r\n"
      "TSettingsForm.rbKeepInsideDesktop.Caption=Tr rbKeepInsideDesktop\r\n"
      "TSettingsForm.rbAllowOutsideDesktop.Caption=Tr rbAllowOutsideDesktop\r\n"
      "TSettingsForm.gbAutoShowPropertyTabs.Caption=Tr gbAutoShowPropertyTabs\r\n"
      "TSettingsForm.cbAutoShowShapeTab.Caption=Tr cbAutoShowShapeTab\r\n"
      "TSettingsForm.cbAutoShowPaintingTab.Caption=Tr cbAutoShowPaintingTab\r\n"
      "TSettingsForm.cbAutoShowTableTab.Caption=Tr cbAutoShowTableTab\r\n"
      "TSettingsForm.rbMinimizeToTaskbar.Caption=Tr rbMinimizeToTaskbar\r\n"
      "TSettingsForm.rbMinimizeToTray.Caption=Tr rbMinimizeToTray\r\n"
      "TSettingsForm.cbSaveOnMinimize.Caption=Tr cbSaveOnMinimize\r\n"
      "TSettingsForm.cbMinimizeInsteadOfClose.Caption=Tr cbMinimizeInsteadOfClose\r\n"
      "TSettingsForm.cbRunAtStartup.Caption=Tr cbRunAtStartup\r\n"
      "TSettingsForm.cbLoadLastTime.Caption=Tr cbLoadLastTime\r\n"
      "TSettingsForm.cbStartMinimized.Caption=Tr cbStartMinimized\r\n"
      "TSettingsForm.cbShowSplash.Caption=Tr cbShowSplash\r\n"
      "TSettingsForm.cbShowLayoutChooser.Caption=Tr cbShowLayoutChooser\r\n"
      "TSettingsForm.btnHelp.Caption=Tr btnHelp\r\n"
      "TSettingsForm.btnApply.Caption=Tr btnApply\r\n"
      "TSettingsForm.btnCancel.Caption=Tr btnCancel\r\n";

// The texts shown by the controls that have one: caption and hint by the control's name.
std::map<QString, std::pair<QString, QString>> shownTexts(const QWidget &form)
{
    std::map<QString, std::pair<QString, QString>> texts;
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        QString caption;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            caption = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            caption = label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            caption = group->title();
        if (!caption.isEmpty() || !control->toolTip().isEmpty())
            texts[control->objectName()] = { caption, control->toolTip() };
    }
    return texts;
}

TEST(LanguageDialogs, AFileNamingEveryControlOfTheSettingsDialogTranslatesEachOne)
{
    const QString overlay
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
    ASSERT_TRUE(QDir().mkpath(overlay));
    QFile file(overlay + QStringLiteral("/Testish.zlf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SettingsFormTexts);
    file.close();
    LanguageFiles::setLanguage(QStringLiteral("Testish"));
    const TSettingsForm form { TSettingsRequest() };
    LanguageFiles::setLanguage(QStringLiteral("English"));
    file.remove();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tr SettingsForm"));
    // The naming sample shows the first pattern filled in, not a text of the dialog.
    const QString sample = form.lblNameSample->objectName();
    for (const auto &[name, texts] : shownTexts(form)) {
        SCOPED_TRACE(name.toStdString());
        if (name == sample)
            continue;
        if (!texts.first.isEmpty())
            EXPECT_EQ(texts.first, QStringLiteral("Tr ") + name);
        if (!texts.second.isEmpty())
            EXPECT_EQ(texts.second, QStringLiteral("Tr hint ") + name);
    }
}

} // namespace
