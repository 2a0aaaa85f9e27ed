// The chosen language's file reaches every control of each dialog that takes it, with each dialog opened from the
// editor window's menus with the mouse: settings, about, publish, export, CSV import and the item chooser.
#include "core/language/applylanguagefile.h"
#include "dialogs/aboutform.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/csvimportform.h"
#include "dialogs/exportform.h"
#include "dialogs/publishebookform.h"
#include "dialogs/settingsform.h"
#include "editor/note/notepage.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "support/languagefixtures.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>

namespace {

// The two texts of a control that a language file can replace: its caption and its tooltip.
struct ShownText
{
    QString caption, hint;
};

// The texts shown by the controls that have one, by the control's name (an unnamed one under "").
std::multimap<QString, ShownText> shownTexts(const QWidget &form)
{
    // A multimap, because several controls may share a name and the unnamed ones all fall under
    // the empty key; a plain map would keep just the first of them.
    std::multimap<QString, ShownText> texts;
    // The search goes down through nested containers and includes hidden controls, such as those
    // on a page that is not in front. The form itself is not among its children, so its title is
    // read separately.
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        QString caption;
        if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            caption = button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(control))
            caption = label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(control))
            caption = group->title();
        // A control of another class, such as an edit field, has no caption here but is still kept
        // when it has a tooltip. One with neither text is left out.
        if (!caption.isEmpty() || !control->toolTip().isEmpty())
            texts.insert({ control->objectName(), { caption, control->toolTip() } });
    }
    return texts;
}

// Holds the language file for the length of a test. The chosen language is set through a static
// call and outlives the window, so it has to be put back for the tests that follow.
class LanguageWindowTest : public RealDialogsWindowTest
{
protected:
    ~LanguageWindowTest() override
    {
        // English is chosen before the file is removed, so the language in use is not one whose
        // file has just gone.
        LanguageFiles::setLanguage(QStringLiteral("English"));
        if (!languageFile.isEmpty())
            QFile::remove(languageFile);
    }

    // The user's language file "Testish.zlf" holding the texts, and that language chosen.
    void chooseLanguage(const QByteArray &texts)
    {
        // A void method, as the ASSERT macros require. A failed ASSERT leaves this method but not
        // the test that called it.
        const QString overlay
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
        ASSERT_TRUE(QDir().mkpath(overlay));
        // Stored before the file is opened, so the destructor knows the path even when a later
        // step fails. Repeated calls write the same file, so one path is enough to clean up.
        languageFile = overlay + QStringLiteral("/Testish.zlf");
        QFile file(languageFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texts);
        // Closing writes out the buffered text; it has to come before the language is chosen by
        // the file's base name.
        file.close();
        LanguageFiles::setLanguage(QStringLiteral("Testish"));
    }

    QString languageFile;
};

// Notes what the dialog shows, then closes it with Esc.
void noteAndClose(QDialog &dialog, QString &title, std::multimap<QString, ShownText> &texts)
{
    // Title and texts are copied first, since the dialog may be gone once the command that opened
    // it returns.
    title = dialog.windowTitle();
    texts = shownTexts(dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // A dialog that does not close on Esc is rejected, so that the menu command waiting for it can
    // return.
    if (dialog.isVisible())
        dialog.reject();
}

TEST_F(LanguageWindowTest, AFileNamingEveryControlOfADialogTranslatesEachOneAsTheWindowOpensIt)
{
    openRealWindow();
    // One row per dialog. Each open function sets the given step as the handler and then chooses
    // the command, because the step has to run while the dialog is up.
    const struct
    {
        const char *section;
        const QByteArray &texts;
        // Opens the dialog from the window; the dialog's own step is given.
        std::function<void(std::function<void(QDialog &)>)> open;
        // Controls whose text is the data shown, not a text of the dialog.
        QStringList data;
        // A data control and the text it keeps whatever the file says.
        std::pair<QString, QString> kept {};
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
        { "CSVImportForm", LanguageFixtures::CsvImport,
            [this](auto step) {
                const QString table = writeFile(QStringLiteral("table.csv"), "name,count\r\nfirst,1\r\n");
                // The file dialog comes before the import form, so the form's handler is set
                // inside the file dialog's handler, before the name is accepted.
                whenModal<QFileDialog>([this, step, table](QFileDialog &files) {
                    whenModal<TCSVImportForm>(step);
                    WindowDriving::typeFileNameAndAccept(files, table);
                });
                window->activateWindow();
                processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
                window->notePage()->rve()->setFocus();
                QCoreApplication::processEvents();
                chooseFromMenu({ QStringLiteral("&Table") }, "qbaImportCSVasTable");
            },
            LanguageFixtures::CsvImportData },
        { "ChooseNodeForm", LanguageFixtures::ChooseNode,
            [this](auto step) {
                chooseFromMenu({ QStringLiteral("&Search") }, "qbaShowPanelSearch");
                auto *chooser = window->findChild<QToolButton *>(QStringLiteral("ButtonSearchFolder"));
                // In a lambda an ASSERT returns from the lambda alone. The step has then not run,
                // seen stays false, and the ASSERT_TRUE in the loop below ends the test.
                ASSERT_NE(chooser, nullptr);
                // The button may be hidden after the panel is shown; the second command is chosen
                // just in that case, and the next check confirms that it brought the button out.
                if (!chooser->isVisible())
                    chooseFromMenu({ QStringLiteral("&Search") }, "qbaASearchShowFolders");
                ASSERT_TRUE(chooser->isVisible());
                whenModal<TChooseNodeForm>(step);
                // Apart from the menu's click, so that the two are not taken for a double click.
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QTest::mouseClick(chooser, Qt::LeftButton, {}, chooser->rect().center());
            },
            LanguageFixtures::ChooseNodeData,
            { QStringLiteral("Label3"),
                QStringLiteral("Choose an Item or a NoteBook that you wish to search under.") } },
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.section);
        chooseLanguage(dialog.texts);
        QString title;
        std::multimap<QString, ShownText> texts;
        // Set by the step itself, which tells a dialog that did not open from one that opened
        // without texts.
        bool seen = false;
        dialog.open([&](QDialog &shown) {
            seen = true;
            noteAndClose(shown, title, texts);
        });
        ASSERT_TRUE(seen);
        // The section's name is the expected title after "Tr ": for the section "fAbout" the title
        // must read "Tr fAbout".
        EXPECT_EQ(title, QStringLiteral("Tr ") + QString::fromLatin1(dialog.section));
        // Rows without a kept text have an empty pair and skip this. For "ChooseNodeForm" the
        // control "Label3" must still show its own sentence.
        if (!dialog.kept.first.isEmpty()) {
            const auto kept = texts.find(dialog.kept.first);
            ASSERT_NE(kept, texts.end());
            EXPECT_EQ(kept->second.caption, dialog.kept.second);
        }
        for (const auto &[name, text] : texts) {
            SCOPED_TRACE(name.toStdString());
            // The name check comes before the data controls are skipped, so those need a name too,
            // although their text is free.
            EXPECT_FALSE(name.isEmpty()) << "a control with a text has a name: " << text.caption.toStdString();
            if (dialog.data.contains(name))
                continue;
            // The expected text is made from the control's own name, so a text given to the wrong
            // control fails. An empty caption or hint is not compared.
            if (!text.caption.isEmpty())
                EXPECT_EQ(text.caption, QStringLiteral("Tr ") + name);
            if (!text.hint.isEmpty())
                EXPECT_EQ(text.hint, QStringLiteral("Tr hint ") + name);
        }
    }
}

// The file's header gives the dialog its font as the window opens it: the face named, and the size given (a size that
// is no number gives 8; "0" keeps the dialog's own size).
TEST_F(LanguageWindowTest, TheFontOfTheFilesHeaderIsTheFontOfTheDialogTheWindowOpens)
{
    openRealWindow();
    const auto exportDialogFont = [this](const QByteArray &header) {
        // The header lines go between the first section's heading and "[ExportForm]", so they
        // belong to the first section. Each must end with a line break, or the next heading would
        // join its line.
        chooseLanguage("[Zarn Application Language Def]\r\n" + header + "[ExportForm]\r\nTExportForm.Caption=Tr\r\n");
        QFont font;
        bool seen = false;
        whenModal<TExportForm>([&](TExportForm &form) {
            seen = true;
            font = form.font();
            QTest::keyClick(&form, Qt::Key_Escape);
        });
        chooseFromMenu({ QStringLiteral("&File") }, "qbaExportMultipleItems");
        // EXPECT and not ASSERT, because this lambda returns a font and ASSERT works only in
        // functions returning void. If the dialog did not open, the default QFont is returned.
        EXPECT_TRUE(seen);
        return font;
    };
    // An empty header gives the dialog's own font, measured first so that the rows below do not
    // depend on the platform's default.
    const QFont own = exportDialogFont({});
    const struct
    {
        const char *header;
        QString family;
        int size;
    } cases[] = {
        { "LangFont=Testish Serif\r\nLangFontSize=14\r\n", QStringLiteral("Testish Serif"), 14 },
        { "LangFontSize=abc\r\n", own.family(), 8 },
        { "LangFontSize=0\r\n", own.family(), own.pointSize() },
    };
    // Family and size are checked apart: "abc" changes the size to 8 but leaves the family as it
    // was, and "0" leaves both.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.header);
        const QFont font = exportDialogFont(QByteArray(c.header));
        EXPECT_EQ(font.family(), c.family);
        EXPECT_EQ(font.pointSize(), c.size);
    }
}

} // namespace
