// The dialogs that take the chosen language's file: each translates its own texts when it is made, and a file
// naming every control of the settings dialog reaches each of them.
#include "core/language/applylanguagefile.h"
#include "dialogs/aboutform.h"
#include "dialogs/csvimportform.h"
#include "dialogs/settingsform.h"
#include "support/languagefixtures.h"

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

// Each test writes a language file into the user's "quillbox" data folder, makes that language the
// chosen one, builds its dialogs, and goes back to English and removes the file before checking
// any text. The chosen language is shared by the whole program, so this order keeps a failed check
// from leaving a test language behind. It also shows that a dialog keeps the texts it was made
// with. shownTexts gathers what a form displays, so the second test can check each control by its
// name.
TEST(LanguageDialogs, DialogsTakeTheChosenLanguagesTextsWhenTheyAreMade)
{
    const QString overlay
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
    ASSERT_TRUE(QDir().mkpath(overlay));
    // The file's base name is the language name given to setLanguage below, so the two must stay
    // the same.
    QFile file(overlay + QStringLiteral("/Pirate.zlf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CSVImportForm]\r\nTCSVImportForm.Caption=Plunder a Table\r\n"
               "TCSVImportForm.bSaveQ.Caption=Aye\r\n"
               "[fAbout]\r\nTfAbout.Caption=Who Be We\r\n");
    // The bytes must be on disk before the language is chosen, since QFile buffers what it writes.
    file.close();
    LanguageFiles::setLanguage(QStringLiteral("Pirate"));
    const TCSVImportForm csv;
    const TfAbout about(TAboutRequest {});
    LanguageFiles::setLanguage(QStringLiteral("English"));
    file.remove();

    EXPECT_EQ(csv.windowTitle(), QStringLiteral("Plunder a Table"));
    // The file names the button as "TCSVImportForm.bSaveQ.Caption", and the same "bSaveQ" is the
    // widget's object name.
    const auto *ok = csv.findChild<QPushButton *>(QStringLiteral("bSaveQ"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Aye"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Who Be We"));
}

// The texts shown by the controls that have one: caption and hint by the control's name.
std::map<QString, std::pair<QString, QString>> shownTexts(const QWidget &form)
{
    // Keyed by object name, so controls without a name share the empty key and the last one
    // visited wins.
    std::map<QString, std::pair<QString, QString>> texts;
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        QString caption;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            caption = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            caption = label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            caption = group->title();
        // A control with neither caption nor hint is left out; one with only a hint is kept with
        // an empty caption.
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
    file.write(LanguageFixtures::Settings);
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
        // Caption and hint are checked apart, because a control may have just one. A control named
        // X must show "Tr X" and, as its hint, "Tr hint X".
        if (!texts.first.isEmpty())
            EXPECT_EQ(texts.first, QStringLiteral("Tr ") + name);
        if (!texts.second.isEmpty())
            EXPECT_EQ(texts.second, QStringLiteral("Tr hint ") + name);
    }
}

} // namespace
