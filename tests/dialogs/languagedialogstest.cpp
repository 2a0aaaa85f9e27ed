// The dialogs that take the chosen language's file: each translates its own texts when it is made.
#include "core/language/applylanguagefile.h"
#include "dialogs/aboutform.h"
#include "dialogs/csvimportform.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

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

} // namespace
