// Exporting and publishing as a user does it: the outline tree through the File menu and the save dialog, items
// through Ctrl+Shift+E and the export dialog, the eBook through the publish dialog, each worked with mouse and keys.
#include "dialogs/exportform.h"
#include "dialogs/exportsettings.h"
#include "dialogs/itemexport.h"
#include "dialogs/publishebookform.h"
#include "document/outlinedocument.h"
#include "editor/export/publishcommand.h"
#include "support/filebytes.h"
#include "support/qtprinters.h"
#include "tools/toolstestwindow.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"
#include "windowdriving.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

using namespace WindowDriving;

namespace {

class ExportMenuTest : public ToolsWindowTest
{
protected:
    void SetUp() override
    {
        openControllerWindow(true);
        settle();
        QDir().mkpath(out());
    }

    QString out() const { return path(QStringLiteral("out")); }
    QString outFile(const QString &name) const { return QDir(out()).filePath(name); }

    // The next save dialog: the name typed into its name box, its file type chosen with the keys, then "Save".
    static void answerSaveDialog(const QString &fileName, int typeRow)
    {
        whenModal<QFileDialog>([fileName, typeRow](QFileDialog &dialog) {
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (!types) {
                ADD_FAILURE() << "the save dialog has no file types";
                dialog.reject();
                return;
            }
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Home);
            for (int row = 0; row < typeRow; ++row)
                QTest::keyClick(types, Qt::Key_Down);
            typeFileNameAndAccept(dialog, fileName);
        });
    }

    void pressCtrlShiftEOnTheOutline()
    {
        QApplication::setActiveWindow(window.get());
        window->vst()->setFocus();
        QCoreApplication::processEvents();
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(focused, window->vst());
        QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    }

    void chooseExportOutlineTree()
    {
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Export Outline Tree...") }));
    }
};

void clickChoice(QAbstractButton *choice)
{
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

TEST_F(ExportMenuTest, TheOutlineTreeIsWrittenInTheTypeChosenInTheSaveDialog)
{
    const struct
    {
        int typeRow;
        const char *typed;
        const char *written;
        const char *holds;
    } cases[] = {
        { 0, "tree", "tree.txt", "Alpha" },
        { 1, "page", "page.html", "<a href=\"Alpha.html\"" },
        { 2, "frames", "frames.html", "<frameset" },
        { 3, "contents", "contents.hhc", "<param name=\"Local\" value=\"Alpha.html\">" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        answerSaveDialog(outFile(QString::fromLatin1(c.typed)), c.typeRow);
        chooseExportOutlineTree();
        const QByteArray written = readFileBytes(outFile(QString::fromLatin1(c.written)));
        EXPECT_TRUE(written.contains(c.holds)) << written.left(400).constData();
    }
    EXPECT_TRUE(QFileInfo::exists(outFile(QStringLiteral("frames_outline.html"))));
}

TEST_F(ExportMenuTest, TheOutlineTreeReplacesAFileOnlyAfterTheQuestionNamingItIsAnsweredYes)
{
    const QString html = outFile(QStringLiteral("tree.html"));
    ASSERT_TRUE(writeFileBytes(html, "old page"));
    const struct
    {
        const char *answer;
        bool replaced;
    } cases[] = { { "&No", false }, { "&Yes", true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        QString asked;
        // Typed without extension: the HTML type writes tree.html, and the question names that file.
        answerSaveDialog(outFile(QStringLiteral("tree")), 1);
        answerBox(QString::fromLatin1(c.answer), &asked);
        chooseExportOutlineTree();
        EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(html))) << asked.toStdString();
        EXPECT_EQ(readFileBytes(html) == QByteArray("old page"), !c.replaced);
    }
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("tree.txt"))));
}

TEST_F(ExportMenuTest, CtrlShiftEExportsEachItemAndKeepsExistingNotesWhenOverwriteIsOff)
{
    ASSERT_TRUE(writeFileBytes(outFile(QStringLiteral("Alpha.rtf")), "old note"));
    ASSERT_TRUE(writeFileBytes(outFile(QStringLiteral("Doodle.png")), "old painting"));
    QStringList errors;
    whenModal<TExportForm>([&](TExportForm &form) {
        clickRow(form.ListBox1, ExportRtf);
        typeInto(form.ComboBox1, QString());
        // Export with no folder: the dialog says so and stays open.
        answerBox(QStringLiteral("&OK"), &errors.emplace_back());
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        typeInto(form.ComboBox1, out());
        clickChoice(form.RadioButton1);
        if (form.CheckBox1->isChecked())
            clickChoice(form.CheckBox1);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Please choose a valid folder to export your Notes into."));
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("Alpha.rtf"))), QByteArray("old note"));
    EXPECT_TRUE(readFileBytes(outFile(QStringLiteral("Beta.rtf"))).startsWith("{\\rtf"));
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("Doodle.png"))), QByteArray("painting bytes"))
        << "pictures are written whatever the overwrite choice";
    EXPECT_TRUE(QFileInfo::exists(outFile(QStringLiteral("Sketch.qbd"))));

    // Opened again it shows what was chosen; Cancel writes nothing.
    QFile::remove(outFile(QStringLiteral("Beta.rtf")));
    whenModal<TExportForm>([&](TExportForm &form) {
        EXPECT_EQ(form.ComboBox1->Text(), out());
        EXPECT_EQ(form.ListBox1->currentRow(), int(ExportRtf));
        EXPECT_FALSE(form.CheckBox1->isChecked());
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Cancel")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("Beta.rtf"))));
}

namespace {

void clickNode(QTreeWidget *tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
}

} // namespace

TEST_F(ExportMenuTest, PublishWorkedWithTheMouseWritesThePublicationAndOkKeepsTheChoices)
{
    const QPoint movedTo(37, 41);
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        typeInto(form.RzMultiEdit4, QStringLiteral("Typed Title"));
        typeInto(form.RzMultiEdit1, out());
        clickChoice(form.RadioButton8);
        clickNode(form.tree, QStringLiteral("Startup Splash"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::SplashPage);
        EXPECT_FALSE(form.MFButton7->isEnabled());
        clickChoice(form.RadioButton2);
        EXPECT_TRUE(form.MFButton7->isEnabled()) << "a custom cover can be loaded";
        EXPECT_TRUE(form.CheckBox7->isEnabled());
        clickNode(form.tree, QStringLiteral("Reader Visuals"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::VisualsPage);
        const bool printing = form.switches[3]->isChecked();
        clickChoice(form.switches[3]);
        EXPECT_NE(form.switches[3]->isChecked(), printing);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::ResultPage);
        EXPECT_EQ(form.Label20->text(), QStringLiteral("Publishing Complete"));
        EXPECT_EQ(form.Label23->text(), QStringLiteral("tools.qbe"));
        EXPECT_FALSE(form.MFButton3->isVisible()) << "a publication file has no preview";
        form.move(movedTo);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("tools.qbe"))), readFileBytes(window->OpenFilename()));
    const TPublicationSettings &stored = document().PublicationSettings;
    EXPECT_EQ(stored.Title(), QStringLiteral("Typed Title"));
    EXPECT_EQ(stored.SplashMode(), 1);

    // Opened again where it was left, with the stored values; Cancel keeps them.
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        EXPECT_EQ(form.pos(), movedTo);
        EXPECT_EQ(form.RzMultiEdit4->text(), QStringLiteral("Typed Title"));
        EXPECT_TRUE(form.RadioButton8->isChecked());
        typeInto(form.RzMultiEdit4, QStringLiteral("Dropped"));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Cancel")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(document().PublicationSettings.Title(), QStringLiteral("Typed Title"));
    TPublishCommand::PublicationKind = TPublishValues::StandaloneProgram;
}
