// Language files: a hand-written Russian file in CP-1251 applied to a dialog, the font it asks for, what stays,
// and the language chosen for the process.
#include "core/language/applylanguagefile.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Written by hand in CP-1251: "Настройки", "Да", "Отмена", "Подсказка", "Общие".
QByteArray russianFile()
{
    // The section name matches the dialog's object name, and each key below it is made of the
    // form's class, a control's name and a property. The bytes stay raw CP-1251, so the reader has
    // to decode them by LangCharset. The bad font size, the separator's caption and the hint for a
    // label without one are there to be turned down.
    return QByteArray("[Zarn Application Language Def]\r\n"
                      "LangName=Russian\r\n"
                      "LangFont=DejaVu Sans\r\n"
                      "LangFontSize=abc\r\n"
                      "LangCharset=RUSSIAN_CHARSET\r\n"
                      "Author=Translator\r\n"
                      "[TestForm]\r\n"
                      "QDialog.Caption=\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8\r\n"
                      "QDialog.btnOK.Caption=\xC4\xE0\r\n"
                      "QDialog.btnCancel.Caption=\xCE\xF2\xEC\xE5\xED\xE0\r\n"
                      "QDialog.btnCancel.Hint=\xCF\xEE\xE4\xF1\xEA\xE0\xE7\xEA\xE0\r\n"
                      "QDialog.lblTwoLines.Caption=First/nSecond/Rthird\r\n"
                      "QDialog.btnSeparator.Caption=Separator\r\n"
                      "QDialog.lblNoHint.Hint=Never shown\r\n"
                      "QDialog.edName.Text=\xC4\xE0\r\n"
                      "QDialog.tsGeneral.Caption=\xCE\xE1\xF9\xE8\xE5\r\n");
}

// A dialog of the named controls the file translates, and the label "Yes/No" it has no key for.
class TestForm
{
public:
    // Must stay the first member: the initialisers below pass its address as the parent of their
    // widgets. It also owns them, so the raw pointers need no deletion.
    QDialog form;
    QPushButton *ok = add<QPushButton>("btnOK", QStringLiteral("OK"));
    QPushButton *cancel = add<QPushButton>("btnCancel", QStringLiteral("Cancel"));
    QLabel *twoLines = add<QLabel>("lblTwoLines", QStringLiteral("Two lines"));
    // A button whose text is just "-" counts as a separator, and its caption must survive the key
    // the file has for it.
    QPushButton *separator = add<QPushButton>("btnSeparator", QStringLiteral("-"));
    QLabel *noHint = add<QLabel>("lblNoHint", QStringLiteral("No hint"));
    QLabel *yesNo = add<QLabel>("lblYesNo", QStringLiteral("Yes/No"));
    QLineEdit *name = add<QLineEdit>("edName", QStringLiteral("Name"));
    QTabWidget *tabs = add<QTabWidget>("pcPages", QString());
    // Has no parent until the constructor adds it as a tab page, which hands its ownership to the
    // tab widget.
    QWidget *general = new QWidget;

    TestForm()
    {
        form.setObjectName(QStringLiteral("TestForm"));
        form.setWindowTitle(QStringLiteral("Settings"));
        // An explicit size of 11 differs from the sizes 8 and 12 that the files lead to, so the
        // tests can tell a kept size from a changed one.
        QFont font = form.font();
        font.setPointSize(11);
        form.setFont(font);
        // Gives this button a hint to be replaced. The label noHint gets none, which is the
        // opposite case.
        cancel->setToolTip(QStringLiteral("Close without changes"));
        // The tab's caption is looked up by the name of its page, so the page needs one, not only
        // the tab widget.
        general->setObjectName(QStringLiteral("tsGeneral"));
        tabs->addTab(general, QStringLiteral("General"));
    }

private:
    // Runs while the members are being initialised and relies on the form being built already.
    template <typename Widget> Widget *add(const char *name, const QString &text)
    {
        auto *widget = new Widget(&form);
        widget->setObjectName(QString::fromLatin1(name));
        // A tab widget has no setText. The branch must be chosen at compile time, since an
        // ordinary "if" would still have to compile the call.
        if constexpr (std::is_same_v<Widget, QTabWidget>)
            return widget;
        else
            widget->setText(text);
        return widget;
    }
};

class LanguageFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;

    // The file closes when it goes out of scope on return, so the bytes are written out before the
    // caller hands the path to ApplyLanguageFile.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

TEST_F(LanguageFileTest, ARussianFileReplacesCaptionsAndHintsAndSetsTheFont)
{
    TestForm test;
    ASSERT_EQ(
        ApplyLanguageFile(test.form, write(QStringLiteral("Russian.zlf"), russianFile())), TLanguageApplied::Applied);
    EXPECT_EQ(test.form.windowTitle(), QStringLiteral("Настройки"));
    EXPECT_EQ(test.ok->text(), QStringLiteral("Да"));
    EXPECT_EQ(test.cancel->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(test.cancel->toolTip(), QStringLiteral("Подсказка"));
    // For a line edit the key is "Text" where buttons and labels use "Caption".
    EXPECT_EQ(test.name->text(), QStringLiteral("Да"));
    EXPECT_EQ(test.tabs->tabText(0), QStringLiteral("Общие"));
    // "/n" is a carriage return and "/r" a line feed, in either case.
    EXPECT_EQ(test.twoLines->text(), QStringLiteral("First\rSecond\nthird"));
    // A separator's "-" and an empty hint stay; a text without a key keeps even its slashes.
    EXPECT_EQ(test.separator->text(), QStringLiteral("-"));
    EXPECT_TRUE(test.noHint->toolTip().isEmpty());
    EXPECT_EQ(test.yesNo->text(), QStringLiteral("Yes/No"));
    // "abc" is no number: size 8.
    EXPECT_EQ(test.form.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(test.form.font().pointSize(), 8);
    // The header outlives the call: it can be read back from LanguageFiles without the form or the
    // path.
    EXPECT_EQ(LanguageFiles::keptHeader().LangName, QStringLiteral("Russian"));
    EXPECT_EQ(LanguageFiles::keptHeader().Author, QStringLiteral("Translator"));
}

TEST_F(LanguageFileTest, WithoutTheFormsSectionOnlyTheFontChangesAndWithoutAFileNothing)
{
    // A null family means that the form's own family must remain. It cannot be written as a
    // constant because it depends on the platform.
    const struct
    {
        const char *fileText;
        const char *family;
        int size;
    } cases[] = {
        { "[Zarn Application Language Def]\nLangFont=DejaVu Serif\nLangFontSize=12\n[OtherForm]\n"
          "QDialog.btnOK.Caption=Elsewhere\n",
            "DejaVu Serif", 12 },
        // "0" and an empty font name keep what the form has.
        { "[Zarn Application Language Def]\nLangFont=\nLangFontSize=0\n", nullptr, 11 },
        // The header's defaults: Verdana, the form's size.
        { "[TestForm]\n", "Verdana", 11 },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.fileText);
        // A fresh form for each case, because applying a file changes the font that the next case
        // would start from.
        TestForm form;
        // Read before the file is applied, to have the starting value for the case with an empty
        // LangFont.
        const QString family = form.form.font().family();
        ApplyLanguageFile(form.form, write(QStringLiteral("Other.zlf"), test.fileText));
        EXPECT_EQ(form.ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(form.form.windowTitle(), QStringLiteral("Settings"));
        // QFont returns the family that was asked for, not the one found on the system, so the
        // check does not need Verdana or DejaVu Serif to be installed.
        EXPECT_EQ(form.form.font().family(), test.family ? QString::fromLatin1(test.family) : family);
        EXPECT_EQ(form.form.font().pointSize(), test.size);
    }
    TestForm form;
    const QFont before = form.form.font();
    // A missing file differs from a file without a header: the header's defaults are not applied
    // either, so the font compares equal as a whole.
    EXPECT_EQ(ApplyLanguageFile(form.form, folder.filePath(QStringLiteral("Missing.zlf"))), TLanguageApplied::NoFile);
    EXPECT_EQ(form.form.font(), before);
    EXPECT_EQ(form.ok->text(), QStringLiteral("OK"));
}

TEST_F(LanguageFileTest, AValidUtf8FileIsReadAsUtf8WhateverItsCharset)
{
    TestForm test;
    // The header claims a single-byte charset, but the bytes are valid UTF-8 and that wins. Read
    // as CP-1251, the six letters of the caption would come out as twelve characters.
    ApplyLanguageFile(test.form,
        write(QStringLiteral("Utf8.zlf"),
            QStringLiteral("[Zarn Application Language Def]\nLangCharset=RUSSIAN_CHARSET\n[TestForm]\n"
                           "QDialog.btnOK.Caption=Готово\n")
                .toUtf8()));
    EXPECT_EQ(test.ok->text(), QStringLiteral("Готово"));
}

TEST(LanguageControlNames, UnnamedControlsAreNamedByTheirKindAndCaption)
{
    QDialog form;
    form.setObjectName(QStringLiteral("NamingForm"));
    // A layout installed on the form makes the form the parent of each widget added, so the naming
    // function can reach them as its children and they are deleted with it.
    auto *layout = new QVBoxLayout(&form);
    const auto add = [layout](QWidget *control) {
        layout->addWidget(control);
        return control;
    };
    QWidget *check = add(new QCheckBox(QStringLiteral("Start &minimized")));
    QWidget *radio = add(new QRadioButton(QStringLiteral("Open in a new window")));
    // "..." has no letters to build a name from, so the name comes from the hint: "Click to choose
    // a folder" gives "ClickToChooseAFolder" after the prefix "btn".
    QWidget *folder = add(new QPushButton(QStringLiteral("...")));
    folder->setToolTip(QStringLiteral("Click to choose a folder"));
    QWidget *group = add(new QGroupBox(QStringLiteral(" Window ")));
    QWidget *first = add(new QLabel(QStringLiteral("minutes")));
    // The same caption as the label before it. Names must differ, so the second gets the number 2
    // and the first stays without one.
    QWidget *second = add(new QLabel(QStringLiteral("minutes")));
    QWidget *named = add(new QLabel(QStringLiteral("Named")));
    // A name that is already set is kept, even though the caption would give another.
    named->setObjectName(QStringLiteral("lblKept"));
    // With neither a text nor a hint there is nothing to build from, and the name stays empty. The
    // separator below ends up the same way.
    QWidget *plain = add(new QLabel);
    QWidget *separator = add(new QPushButton(QStringLiteral("-")));
    // Called after the texts, hints and the one fixed name are in place, since names are made from
    // what the controls hold at this moment. "Start &minimized" loses its "&" and blank, and its
    // words are capitalised and joined: "cbStartMinimized".
    NameUnnamedControls(form);
    const struct
    {
        QWidget *control;
        const char *name;
    } cases[] = {
        { check, "cbStartMinimized" },
        { radio, "rbOpenInANewWindow" },
        { folder, "btnClickToChooseAFolder" },
        { group, "gbWindow" },
        { first, "lblMinutes" },
        { second, "lblMinutes2" },
        { named, "lblKept" },
        { plain, "" },
        { separator, "" },
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(testCase.control->objectName(), QString::fromLatin1(testCase.name));
}

TEST(LanguageCharsets, NamesAreComparedExactly)
{
    // The lower-case spelling of a known name gives no value, so a charset written in the wrong
    // case is treated like an unknown one.
    const struct
    {
        const char *name;
        // Optional, because 0 is the real value of ANSI_CHARSET and could not also mean "unknown".
        std::optional<int> value;
    } cases[] = {
        { "ANSI_CHARSET", 0 },
        { "DEFAULT_CHARSET", 1 },
        { "MAC_CHARSET", 77 },
        { "SHIFTJIS_CHARSET", 128 },
        { "RUSSIAN_CHARSET", 204 },
        { "EASTEUROPE_CHARSET", 238 },
        { "OEM_CHARSET", 255 },
        { "russian_charset", std::nullopt },
        { "KLINGON_CHARSET", std::nullopt },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(TLanguageFile::charsetValue(QString::fromLatin1(test.name)), test.value);
    }
}

TEST_F(LanguageFileTest, TheChosenLanguagesFileIsFoundInTheProgramFolder)
{
    // The form of ApplyLanguageFile without a path looks here for the file of the chosen language,
    // so the test has to place its file in this folder.
    const QString overlay
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quillbox");
    ASSERT_TRUE(QDir().mkpath(overlay));
    QFile file(overlay + QStringLiteral("/Russian.zlf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(russianFile());
    // Closed before the loop, otherwise the bytes could still be in the buffer when the file is
    // read.
    file.close();
    // "../quillbox/Russian" would lead back to the very file written above if it were joined to
    // the folder as a path. It must give NoFile: a language is a plain name, not a way to other
    // folders.
    const struct
    {
        const char *language;
        TLanguageApplied applied;
    } cases[] = {
        { "Russian", TLanguageApplied::Applied },
        { "English", TLanguageApplied::NoFile },
        { "../quillbox/Russian", TLanguageApplied::NoFile },
        { "", TLanguageApplied::NoFile },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.language);
        // The choice belongs to the process, not to the form, so it has to be made before the file
        // is applied.
        LanguageFiles::setLanguage(QString::fromLatin1(test.language));
        TestForm form;
        EXPECT_EQ(ApplyLanguageFile(form.form), test.applied);
    }
    // The choice and the file would both outlast this test, so a language without a file is set
    // and the file is deleted.
    LanguageFiles::setLanguage(QStringLiteral("English"));
    file.remove();
}

} // namespace
