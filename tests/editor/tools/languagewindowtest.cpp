// The chosen language's file reaches every control of each dialog that takes it, with each dialog opened from the
// editor window's menus with the mouse: settings, about, publish and export.
#include "core/language/applylanguagefile.h"
#include "dialogs/aboutform.h"
#include "dialogs/exportform.h"
#include "dialogs/publishebookform.h"
#include "dialogs/settingsform.h"
#include "support/languagefixtures.h"
#include "realdialogswindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>

namespace {

struct ShownText
{
    QString caption, hint;
};

// The texts shown by the controls that have one, by the control's name (an unnamed one under "").
std::multimap<QString, ShownText> shownTexts(const QWidget &form)
{
    std::multimap<QString, ShownText> texts;
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        QString caption;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            caption = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            caption = label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            caption = group->title();
        if (!caption.isEmpty() || !control->toolTip().isEmpty())
            texts.insert({ control->objectName(), { caption, control->toolTip() } });
    }
    return texts;
}

class LanguageWindowTest : public RealDialogsWindowTest
{
protected:
    ~LanguageWindowTest() override
    {
        LanguageFiles::setLanguage(QStringLiteral("English"));
        if (!languageFile.isEmpty())
            QFile::remove(languageFile);
    }

    // The user's language file "Testish.zlf" holding the texts, and that language chosen.
    void chooseLanguage(const QByteArray &texts)
    {
        const QString overlay
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
        ASSERT_TRUE(QDir().mkpath(overlay));
        languageFile = overlay + QStringLiteral("/Testish.zlf");
        QFile file(languageFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texts);
        file.close();
        LanguageFiles::setLanguage(QStringLiteral("Testish"));
    }

    QString languageFile;
};

// Notes what the dialog shows, then closes it with Esc.
void noteAndClose(QDialog &dialog, QString &title, std::multimap<QString, ShownText> &texts)
{
    title = dialog.windowTitle();
    texts = shownTexts(dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    if (dialog.isVisible())
        dialog.reject();
}

TEST_F(LanguageWindowTest, AFileNamingEveryControlOfADialogTranslatesEachOneAsTheWindowOpensIt)
{
    openRealWindow();
    const struct
    {
        const char *section;
        const QByteArray &texts;
        // Opens the dialog from the window; the dialog's own step is given.
        std::function<void(std::function<void(QDialog &)>)> open;
        // Controls whose text is the data shown, not a text of the dialog.
        QStringList data;
    } dialogs[] = {
        { "fAbout", LanguageFixtures::About,
            [this](auto step) {
                whenModal<TfAbout>(step);
                chooseFromMenu({ QStringLiteral("&Help") }, "qbaAbout");
            },
            LanguageFixtures::AboutData },
        { "SettingsForm", LanguageFixtures::Settings,
            [this](auto step) {
                whenModal<TSettingsForm>(step);
                chooseFromMenu({ QStringLiteral("T&ools") }, "qbaSettings");
            },
            LanguageFixtures::SettingsData },
        { "PublishEBookForm", LanguageFixtures::Publish,
            [this](auto step) {
                whenModal<TPublishEBookForm>(step);
                chooseFromMenu({ QStringLiteral("&File") }, "qbaPublishToEBook");
            },
            LanguageFixtures::PublishData },
        { "ExportForm", LanguageFixtures::Export,
            [this](auto step) {
                whenModal<TExportForm>(step);
                chooseFromMenu({ QStringLiteral("&File") }, "qbaExportMultipleItems");
            },
            LanguageFixtures::ExportData },
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.section);
        chooseLanguage(dialog.texts);
        QString title;
        std::multimap<QString, ShownText> texts;
        bool seen = false;
        dialog.open([&](QDialog &shown) {
            seen = true;
            noteAndClose(shown, title, texts);
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(title, QStringLiteral("Tr ") + QString::fromLatin1(dialog.section));
        for (const auto &[name, text] : texts) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(name.isEmpty()) << "a control with a text has a name: " << text.caption.toStdString();
            if (dialog.data.contains(name))
                continue;
            if (!text.caption.isEmpty())
                EXPECT_EQ(text.caption, QStringLiteral("Tr ") + name);
            if (!text.hint.isEmpty())
                EXPECT_EQ(text.hint, QStringLiteral("Tr hint ") + name);
        }
    }
}

} // namespace
