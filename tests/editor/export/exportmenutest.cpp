// Exporting and publishing as a user does it: the outline tree through the File menu and the save dialog, items
// through Ctrl+Shift+E and the export dialog, the eBook through the publish dialog, each worked with mouse and keys.
#include "bulletednote.h"
#include "core/messages/helptopics.h"
#include "dialogs/coverpictureview.h"
#include "dialogs/exportform.h"
#include "dialogs/exportsettings.h"
#include "dialogs/itemexport.h"
#include "dialogs/publishebookform.h"
#include "document/outlinedocument.h"
#include "editor/export/publishcommand.h"
#include "editor/note/notepage.h"
#include "platform/programfolder/programfolder.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rvfreader.h"
#include "platform/richtexttesthelpers.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/openedurls.h"
#include "support/picturefixtures.h"
#include "support/qtprinters.h"
#include "support/rvffixtures.h"
#include "tools/toolstestwindow.h"
#include "ui/notebullets.h"
#include "ui/sunkenframesamples.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"
#include "windowdriving.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <thread>

using namespace WindowDriving;

namespace {

// Base fixture of the export and publish tests. It opens a window on the document that opened()
// returns and gives the exports a folder of their own. A derived fixture changes the document
// either by overriding opened(), which SetUp calls, or by replacing SetUp as a whole; then
// opened() is no longer asked, and the new SetUp must create the out folder itself.
class ExportMenuTest : public ToolsWindowTest
{
protected:
    void SetUp() override
    {
        // The virtual call reaches the derived opened(), since the test framework runs SetUp after
        // the object is fully constructed; the same call in a constructor would get this class's
        // own version.
        openControllerWindow(true, opened());
        settle();
        // Tests write old files into this folder before the first export and list its files
        // afterwards, so it has to exist, and hold nothing, when the test body starts.
        QDir().mkpath(out());
    }

    // The document the window starts with. Tests address its items by name, so an override should
    // keep the names its tests use.
    virtual DataFileFixture::Document opened() const { return EditorFixture::everyKind(); }

    // A subfolder of the test's folder, so that a listing of it shows exported files and not the
    // other files a test writes with path().
    QString out() const { return path(QStringLiteral("out")); }
    // Joins the names without looking at the disk: "missing/tree" gives a path below a folder that
    // need not exist, which some tests use to make an export fail.
    QString outFile(const QString &name) const { return QDir(out()).filePath(name); }

    // The next save dialog: the name typed into its name box, its file type chosen with the keys, then "Save".
    static void answerSaveDialog(const QString &fileName, int typeRow)
    {
        // The values are captured by copy because the handler runs later, when the command opens
        // the dialog and this function has long returned. For the same reason it must be called
        // before the command that opens the dialog.
        whenModal<QFileDialog>([fileName, typeRow](QFileDialog &dialog) {
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            // Without the type box the dialog is still rejected. A modal dialog left open would
            // hold the test for good instead of letting it fail.
            if (!types) {
                ADD_FAILURE() << "the save dialog has no file types";
                dialog.reject();
                return;
            }
            types->setFocus();
            // Home first makes the choice independent of the type the dialog starts with. For
            // typeRow 2 the keys go to row 0 and then down twice.
            QTest::keyClick(types, Qt::Key_Home);
            for (int row = 0; row < typeRow; ++row)
                QTest::keyClick(types, Qt::Key_Down);
            // Accepting closes the dialog, so the type has to be chosen before the name is typed.
            typeFileNameAndAccept(dialog, fileName);
        });
    }

    // Opens the export dialog through its shortcut. The dialog is modal, so the key click returns
    // after the handler registered with whenModal has worked it and it has closed; callers read
    // the written files straight after this call.
    void pressCtrlShiftEOnTheOutline()
    {
        QApplication::setActiveWindow(window.get());
        window->vst()->setFocus();
        QCoreApplication::processEvents();
        QWidget *focused = QApplication::focusWidget();
        // A failed assertion returns from this helper and not from the test that called it: the
        // key is not pressed, and the caller goes on to fail at its own checks.
        ASSERT_EQ(focused, window->vst());
        QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Answers to the save dialog and to the boxes after it must be registered before this call,
    // since the menu command does not return until they are closed.
    void chooseExportOutlineTree()
    {
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Export Outline Tree...") }));
    }
};

// Clicks a radio button or check box near its left edge, where the mark is. The centre of a widget
// wider than its caption can lie outside the part that reacts. A check box is toggled by this, so
// callers who need a certain state look at isChecked() first.
void clickChoice(QAbstractButton *choice)
{
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
}

// Replaces the text by typing over the selection. An empty text sends no keys and so leaves the
// old text in place, merely selected; a caller who must empty a filled box presses Delete as well.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The row's rectangle is in viewport coordinates, so the click goes to the viewport and not to the
// list itself. The row has to be scrolled into view already.
void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The outline with a background picture, "Alpha" bold, italic and underlined, and the note "Deep" below "Sketch",
// so that the tree goes down to a third level and back to the first.
class ExportTreeMenuTest : public ExportMenuTest
{
protected:
    DataFileFixture::Document opened() const override
    {
        DataFileFixture::Document outline = EditorFixture::everyKind();
        outline.background = PictureFixtures::flatPictureFile(QSize(8, 8), Qt::blue, "BMP");
        // Index 1 is "Alpha" in the order everyKind() lists its items. The reference is used up
        // before the insertion below, which may move the items in memory and leave it dangling.
        DataFileFixture::Item &alpha = outline.items[1];
        alpha.bold = alpha.italic = alpha.underline = 1;
        DataFileFixture::Item deep = EditorFixture::item(2, 8, "Deep", 2, 16);
        deep.content = RvfFixture::oneParagraph();
        // Goes in before the last item, "Empty". An item belongs to the nearest earlier item one
        // level up, so depth 2 right after "Sketch" at depth 1 makes "Deep" a child of "Sketch";
        // placed after "Empty" it would not be.
        outline.items.insert(outline.items.end() - 1, deep);
        return outline;
    }
};

// Each name of a help contents file with the depth of the lists it stands in, the outermost list 0.
QStringList contentsLevels(const QByteArray &hhc)
{
    static const QRegularExpression name(QStringLiteral("<param name=\"Name\" value=\"([^\"]*)\">"));
    QStringList levels;
    // Starts one below the outermost list, so that the first "<ul>" brings it to 0. For example
    // "<ul>", Notebook, "<ul>", Alpha, "</ul>", "</ul>" gives "Notebook 0" and "Alpha 1" and ends
    // at -1 again.
    int depth = -1;
    // Works line by line and compares the trimmed line as a whole, so a list tag counts when it
    // stands alone on its line. Two tags on one line would leave the depth unchanged.
    for (const QByteArray &line : hhc.split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (text == QStringLiteral("<ul>"))
            ++depth;
        else if (text == QStringLiteral("</ul>"))
            --depth;
        else if (const QRegularExpressionMatch match = name.match(text); match.hasMatch())
            levels << QStringLiteral("%1 %2").arg(match.captured(1)).arg(depth);
    }
    return levels;
}

} // namespace

// Runs the command once per file type on the same window. The files stay side by side in the out
// folder, so the frames and contents files can be examined together after the loop.
TEST_F(ExportTreeMenuTest, TheOutlineTreeIsWrittenInTheTypeChosenInTheSaveDialog)
{
    const struct
    {
        int typeRow;
        // Typed without an extension; the written name beside it shows which one the chosen type
        // must add.
        const char *typed;
        const char *written;
        QList<QByteArray> holds;
    } cases[] = {
        { 0, "tree", "tree.txt", { "Notebook", "\tAlpha", "\tSketch" } },
        { 1, "page", "page.html",
            { "background=\"background.jpg\">", "<a href=\"Alpha.html\"", "<img src=\"treeicon_",
                "<font size=\"2\" color=\"#", "<b><i><u>Alpha</u></i></b></font>", "\">Beta</font>",
                "<a href=\"Deep.html\"" } },
        { 2, "frames", "frames.html", { "<frameset", "frames_outline.html" } },
        { 3, "contents", "contents.hhc",
            { "<param name=\"Name\" value=\"Notebook\">", "<param name=\"Local\" value=\"Alpha.html\">" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // Registered ahead of the menu command, which opens the dialog and blocks until it has
        // been answered.
        answerSaveDialog(outFile(QString::fromLatin1(c.typed)), c.typeRow);
        chooseExportOutlineTree();
        const QByteArray written = readFileBytes(outFile(QString::fromLatin1(c.written)));
        for (const QByteArray &part : c.holds)
            EXPECT_TRUE(written.contains(part)) << part.constData() << " in " << written.left(600).constData();
        // Every level of the contents opened is closed again.
        EXPECT_EQ(written.count("<ul>"), written.count("</ul>"));
    }
    // The frames type writes a second file beside the frameset, holding the outline itself. It
    // takes its name from the typed one: "frames" gives frames_outline.html.
    EXPECT_TRUE(QFileInfo::exists(outFile(QStringLiteral("frames_outline.html"))));
    EXPECT_TRUE(
        readFileBytes(outFile(QStringLiteral("frames_outline.html"))).contains("background=\"background.jpg\">"));
    const QImage background(outFile(QStringLiteral("background.jpg")), "JPEG");
    ASSERT_FALSE(background.isNull()) << "the page's background picture is written beside it";
    // The document holds an 8 by 8 BMP, while the page refers to background.jpg. JPEG may shift
    // colours a little, so the size is compared and not the pixels.
    EXPECT_EQ(background.size(), QSize(8, 8));
    // Checks the nesting as well as the names. After "Deep" at level 2 comes "Empty" at level 0,
    // so two lists have to be closed between them; a writer that closed one per step would give
    // "Empty 1".
    EXPECT_EQ(contentsLevels(readFileBytes(outFile(QStringLiteral("contents.hhc")))),
        QStringList({ QStringLiteral("Notebook 0"), QStringLiteral("Alpha 1"), QStringLiteral("Beta 1"),
            QStringLiteral("Picture 1"), QStringLiteral("Doodle 1"), QStringLiteral("Sketch 1"),
            QStringLiteral("Deep 2"), QStringLiteral("Empty 0") }));
}

TEST_F(ExportMenuTest, TheOutlineTreeReplacesAFileOnlyAfterTheQuestionNamingItIsAnsweredYes)
{
    const QString html = outFile(QStringLiteral("tree.html"));
    ASSERT_TRUE(writeFileBytes(html, "old page"));
    // The order matters: "&No" leaves the old page standing, so the second round still finds a
    // file to ask about. After "&Yes" the old content is gone.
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
        // Registered after the save dialog's answer, because the question about the existing file
        // follows the accepted name.
        answerBox(QString::fromLatin1(c.answer), &asked);
        chooseExportOutlineTree();
        EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(html))) << asked.toStdString();
        // Compares two truth values: after "&No" the old bytes must still be there, after "&Yes"
        // they must not. What the new page holds is left to the tree test above.
        EXPECT_EQ(readFileBytes(html) == QByteArray("old page"), !c.replaced);
    }
    // The text type, row 0 of the same dialog, would have written tree.txt. Its absence shows that
    // the HTML type was in force in both rounds.
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("tree.txt"))));
}

// One export meets two existing files, a note's and a painting's, because the overwrite choice is
// expected to protect the first and not the second.
TEST_F(ExportMenuTest, CtrlShiftEExportsEachItemAndKeepsExistingNotesWhenOverwriteIsOff)
{
    ASSERT_TRUE(writeFileBytes(outFile(QStringLiteral("Alpha.rtf")), "old note"));
    ASSERT_TRUE(writeFileBytes(outFile(QStringLiteral("Doodle.png")), "old painting"));
    QStringList errors;
    // Capturing by reference works here because the handler runs inside
    // pressCtrlShiftEOnTheOutline(), while this function and its variables are still alive.
    whenModal<TExportForm>([&](TExportForm &form) {
        // The list of formats in its sunken frame: a dark inner line on the upper left.
        expectSunkenFrame(*form.ListBox1, colorToQColor(ThemeColors.DkShadow3D), colorToQColor(ThemeColors.BtnFace));
        clickRow(form.ListBox1, ExportRtf);
        typeInto(form.ComboBox1, QString());
        // Export with no folder: the dialog says so and stays open.
        answerBox(QStringLiteral("&OK"), &errors.emplace_back());
        // The error box that this click brings up is answered by the handler registered just
        // before. The click returns once the box is gone, so the next line can look at the dialog
        // itself.
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        typeInto(form.ComboBox1, out());
        clickChoice(form.RadioButton1);
        // Clicked only if ticked: a click toggles the box, and the test needs it off whatever
        // state the dialog opens in.
        if (form.CheckBox1->isChecked())
            clickChoice(form.CheckBox1);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Please choose a valid folder to export your Notes into."));
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("Alpha.rtf"))), QByteArray("old note"));
    EXPECT_TRUE(readFileBytes(outFile(QStringLiteral("Beta.rtf"))).startsWith("{\\rtf"));
    // The fixture's painting is the plain text "painting bytes", not a real PNG. Finding exactly
    // that shows the stored content is copied as it is, without decoding.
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
    // Beta.rtf was removed before the dialog was opened again, so finding it here could only mean
    // that Cancel had exported.
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("Beta.rtf"))));
}

// The outline page links each item to the file the export dialog wrote for it: pictures, paintings and drawings
// keep the names they are written under, so that no link of the page leads nowhere.
namespace {

// The document with every kind of item, its image "Picture" a Windows bitmap.
class ExportLinksTest : public ExportMenuTest
{
protected:
    // Replaces the base SetUp completely, because it changes one field of an otherwise unchanged
    // document. With this image format the test expects "Picture.bmp" as the exported name.
    void SetUp() override
    {
        DataFileFixture::Document content = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : content.items)
            if (item.name == QLatin1String("Picture"))
                item.imageFormat = 100;
        openControllerWindow(true, content);
        settle();
        QDir().mkpath(out());
    }
};

} // namespace

// Two commands have to agree on file names: the export dialog writes the items, then the outline
// page is written into the same folder. The items go first, and the page is then read back and its
// links compared with what is on disk.
TEST_F(ExportLinksTest, TheOutlinePageLinksEachItemToTheFileItsContentWasExportedTo)
{
    whenModal<TExportForm>([&](TExportForm &form) {
        clickRow(form.ListBox1, ExportHtml);
        typeInto(form.ComboBox1, out());
        clickChoice(form.RadioButton1);
        // Selects a file per item. With RadioButton7 the content would go into one joined file,
        // and the page's links would have no separate files to lead to.
        clickChoice(form.RadioButton6);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    answerSaveDialog(outFile(QStringLiteral("outline")), 1);
    chooseExportOutlineTree();

    const QString page = QString::fromLatin1(readFileBytes(outFile(QStringLiteral("outline.html"))));
    QStringList linked;
    // Takes the href of each anchor as it stands in the page. The page lies in the out folder, so
    // a relative target can be looked up there with outFile().
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : link.globalMatch(page))
        linked << match.captured(1);
    const struct
    {
        const char *item;
        const char *file;
    } cases[] = {
        { "Alpha", "Alpha.html" },
        { "Picture", "Picture.bmp" },
        { "Doodle", "Doodle.png" },
        { "Sketch", "Sketch.qbd" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(linked.contains(QString::fromLatin1(c.file))) << linked.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(outFile(QString::fromLatin1(c.file))));
    }
    // The table above covers four known items; this loop covers whatever else the page links to,
    // so a link to an item that was not exported fails here by name.
    for (const QString &target : linked)
        EXPECT_TRUE(QFileInfo::exists(outFile(target))) << "a link leads nowhere: " << target.toStdString();
}

namespace {

// Finds the node by its exact caption at whatever depth and clicks its row. The caption must be
// unique and the node on view: one inside a collapsed branch has no rectangle to click. A failed
// assertion ends this helper, and the caller goes on.
void clickNode(QTreeWidget *tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
}

} // namespace

// Works through the dialog's pages in one opening, publishes, and confirms with OK; a second
// opening then shows what was remembered. Publish writes the file and leaves the dialog open,
// while OK closes it.
TEST_F(ExportMenuTest, PublishWorkedWithTheMouseWritesThePublicationAndOkKeepsTheChoices)
{
    const QPoint movedTo(37, 41);
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        typeInto(form.RzMultiEdit4, QStringLiteral("Typed Title"));
        typeInto(form.RzMultiEdit1, out());
        // Chooses the publication file: the result page then names "tools.qbe" and offers no
        // preview. The preview test below picks RadioButton7 instead and gets a program named
        // "tools".
        clickChoice(form.RadioButton8);
        clickNode(form.tree, QStringLiteral("Startup Splash"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::SplashPage);
        // The button for loading a cover depends on the choice of a custom cover. It is looked at
        // before and after RadioButton2 is clicked, so that the change is what is tested.
        EXPECT_FALSE(form.MFButton7->isEnabled());
        clickChoice(form.RadioButton2);
        EXPECT_TRUE(form.MFButton7->isEnabled()) << "a custom cover can be loaded";
        EXPECT_TRUE(form.CheckBox7->isEnabled());
        clickNode(form.tree, QStringLiteral("Reader Visuals"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::VisualsPage);
        // The state before the click is kept and compared, so the test does not depend on whether
        // the switch starts on or off.
        const bool printing = form.switches[3]->isChecked();
        clickChoice(form.switches[3]);
        EXPECT_NE(form.switches[3]->isChecked(), printing);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::ResultPage);
        EXPECT_EQ(form.Label20->text(), QStringLiteral("Publishing Complete"));
        EXPECT_EQ(form.Label23->text(), QStringLiteral("tools.qbe"));
        EXPECT_FALSE(form.MFButton3->isVisible()) << "a publication file has no preview";
        // The node still selected from before the result brings its page back when clicked.
        clickNode(form.tree, QStringLiteral("Reader Visuals"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::VisualsPage);
        // Moved just before OK, so that the place the dialog reopens at has to be the one it was
        // closed at and not the one it was first shown at.
        form.move(movedTo);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    // The publication is expected to be a byte-for-byte copy of the window's own file on disk,
    // both read after the dialog has closed.
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("tools.qbe"))), readFileBytes(window->OpenFilename()));
    const TPublicationSettings &stored = document().PublicationSettings;
    EXPECT_EQ(stored.Title(), QStringLiteral("Typed Title"));
    // Follows from the click on RadioButton2 in the splash page.
    EXPECT_EQ(stored.SplashMode(), 1);

    // Opened again where it was left, with the stored values; Cancel keeps them.
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        EXPECT_EQ(form.pos(), movedTo);
        EXPECT_EQ(form.RzMultiEdit4->text(), QStringLiteral("Typed Title"));
        EXPECT_TRUE(form.RadioButton8->isChecked());
        // Typed over the stored title and then cancelled; the check after the command expects
        // "Typed Title" still.
        typeInto(form.RzMultiEdit4, QStringLiteral("Dropped"));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Cancel")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(document().PublicationSettings.Title(), QStringLiteral("Typed Title"));
    // The kind is a static of the command and outlives the window and this fixture. Set back here,
    // the choice of RadioButton8 does not carry over into a later test of the same process.
    TPublishCommand::PublicationKind = TPublishValues::StandaloneProgram;
}

namespace {

// A note of one paragraph holding the text.
QByteArray noteSaying(const QString &text)
{
    // Builds the note from its parts: header, styles, the line and then the texts. The empty text
    // in front adds nothing to what is read, as noteText() of "Beta" is expected to be exactly
    // "Beta text".
    return RvfFixture::header("1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle()
        + RvfFixture::line("0 0 1") + RvfFixture::text(QString()) + RvfFixture::text(text);
}

// "Notebook" holding "Alpha" (a link to Beta) and "Beta", and "Other" holding "Gamma" (a link to an e-mail
// address); Beta is shown.
DataFileFixture::Document threeNotes()
{
    DataFileFixture::Document document;
    auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto alpha = EditorFixture::item(1, 2, "Alpha", 2, 16);
    // The link names its target by item id: id.3 is "Beta", the third item made here. Changing
    // Beta's id breaks the link, and with it the check that Alpha's page points to Beta.html.
    alpha.content = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.3"), QStringLiteral("Alpha text"));
    auto beta = EditorFixture::item(1, 3, "Beta", 2, 16);
    beta.content = noteSaying(QStringLiteral("Beta text"));
    auto other = EditorFixture::item(0, 4, "Other", 0, 3);
    other.expanded = 1;
    auto gamma = EditorFixture::item(1, 5, "Gamma", 2, 16);
    gamma.content = RvfFixture::linkParagraph(QStringLiteral("ann@example.com"), QStringLiteral("Gamma text"));
    document.items = { notebook, alpha, beta, other, gamma };
    // "Beta" is the selected item, which "Only selected" exports and whose siblings "All in Same
    // Level" takes.
    document.focusedId = 3;
    return document;
}

// The list's row chosen with the keys: Home, then Down to it.
void chooseRowWithKeys(QListWidget *list, int row)
{
    // Keys reach the list only while it has the focus, so this comes before them.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int press = 0; press < row; ++press)
        QTest::keyClick(list, Qt::Key_Down);
}

// The drop-down list's entry chosen with the keys: Home, then Down to it.
void chooseWithKeys(TzarnComboBox *combo, const QString &entry)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // The number of presses is bounded by the number of entries, so an entry that is not in the
    // list ends the loop instead of repeating it for good. Nothing is reported in that case; the
    // caller sees it in the exported text.
    for (qsizetype press = 0; press < combo->Items().size() && combo->Text() != entry; ++press)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Brings Windows line ends to "\n", so that the expected texts can be written with plain "\n".
// Latin-1 maps each byte to one character, so the conversion cannot fail on unexpected bytes.
QString textLines(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class ExportJoinMenuTest : public ExportMenuTest
{
protected:
    void SetUp() override
    {
        openControllerWindow(true, threeNotes());
        // Selects "Beta" through the tree as well, since the tests of this fixture depend on it
        // being both the selected item and the shown note.
        focus(QStringLiteral("Beta"));
        settle();
        QDir().mkpath(out());
    }

    // The next export dialog, for one file: the format row chosen with the keys, the folder and name typed, the
    // items, separator and title chosen, then "&Export".
    void answerOneFile(int formatRow, const QString &which, const QString &separator, bool titles, const QString &name,
        const QString &folder = {})
    {
        // Copies the arguments, as the handler runs after this function has returned; "this" is
        // needed for out(). The fixture outlives the dialog, so the pointer stays valid.
        whenModal<TExportForm>([=, this](TExportForm &form) {
            chooseRowWithKeys(form.ListBox1, formatRow);
            // An empty folder argument stands for the out folder, so callers name one only when
            // they need files kept apart.
            typeInto(form.ComboBox1, folder.isEmpty() ? out() : folder);
            clickChoice(buttonCaptioned<QRadioButton>(form, which));
            // Has to come before the name, separator and title are set: those controls are
            // disabled as long as a file per item is chosen.
            clickChoice(form.RadioButton7);
            typeInto(form.ComboBox2, name);
            chooseWithKeys(form.ComboBox3, separator);
            // Clicks only when the state differs from the wanted one, because the dialog remembers
            // its choices from one opening to the next and a click toggles.
            if (form.CheckBox4->isChecked() != titles)
                clickChoice(form.CheckBox4);
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
        });
    }
};

} // namespace

// Covers the choice of items, the separator and the titles in four combinations. Each case writes
// a file of its own name, so no replacement is involved and a leftover of one case cannot satisfy
// the next.
TEST_F(ExportJoinMenuTest, OneFileJoinsTheChosenItemsWithTheChosenSeparatorAndTitles)
{
    const struct
    {
        int formatRow;
        const char *which;
        const char *separator;
        bool titles;
        const char *written;
        // Receives the file's text with its line ends already made "\n" by textLines(), so the
        // expectations count line breaks and not bytes.
        std::function<void(const QString &)> check;
    } cases[] = {
        { ExportText, "Only selected", "Nothing", false, "selected.txt",
            [](const QString &text) { EXPECT_EQ(text.trimmed(), QStringLiteral("Beta text")); } },
        { ExportText, "All in Same Level", "Single blank line", true, "level.txt",
            [](const QString &text) {
                // With titles on, an item is its name on one line and then its text. One blank
                // line between items is two line breaks: the one ending "Alpha text" and one more
                // before "Beta".
                EXPECT_TRUE(text.contains(QStringLiteral("Alpha\nAlpha text\n\nBeta\nBeta text")));
                // "Gamma" is at the same depth as "Beta" but lies in "Other", so "same level" has
                // to mean the same parent.
                EXPECT_FALSE(text.contains(QStringLiteral("Gamma")));
            } },
        { ExportText, "All Content", "Double blank line", false, "all.txt",
            [](const QString &text) {
                // Two blank lines are three line breaks. The chain runs from Notebook's last note
                // to Other's first one, so the notebooks between them add no separator of their
                // own.
                EXPECT_TRUE(text.contains(QStringLiteral("Alpha text\n\n\nBeta text\n\n\nGamma text")));
                // Searches for the name followed by a line break, which is how a title would look.
                // Plain "Alpha" would also be found in "Alpha text".
                EXPECT_FALSE(text.contains(QStringLiteral("Alpha\n")));
            } },
        { ExportHtml, "All Content", "Thick divider line", true, "all.htm",
            [](const QString &html) {
                // Three notes give three dividers: one stands before the first item too, not
                // merely between items.
                EXPECT_EQ(html.count(QStringLiteral("<hr")), 3) << "a divider before each item";
                const qsizetype alpha = html.indexOf(QStringLiteral(">Alpha<"));
                const qsizetype beta = html.indexOf(QStringLiteral(">Beta<"));
                const qsizetype gamma = html.indexOf(QStringLiteral(">Gamma<"));
                // indexOf gives -1 for a missing title. "alpha > 0" catches that for the first,
                // and the comparisons catch it for the others, since -1 is not greater than a
                // found place.
                EXPECT_TRUE(alpha > 0 && alpha < beta && beta < gamma) << alpha << " " << beta << " " << gamma;
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        // The name goes in without its extension, "level.txt" as "level"; the chosen format has to
        // add it again.
        answerOneFile(c.formatRow, QString::fromLatin1(c.which), QString::fromLatin1(c.separator), c.titles,
            QFileInfo(QString::fromLatin1(c.written)).completeBaseName());
        pressCtrlShiftEOnTheOutline();
        const QString written = outFile(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFileInfo::exists(written));
        const QString text = textLines(readFileBytes(written));
        c.check(text);
        // Prints the exported text next to the failure. HasFailure() looks at the whole test so
        // far, so once one case has failed the later ones print their text too.
        if (HasFailure())
            ADD_FAILURE() << text.toStdString();
    }
}

// Looks at the three kinds of reference a page can hold: a link to another note, an address
// outside the document and a picture written beside the page. The bullet is typed by hand, since
// the fixture's notes have none.
TEST_F(ExportJoinMenuTest, HtmlPagesOfEachItemLinkToTheirPagesAndAddressesAndKeepTheirBullets)
{
    // Beta gets a Quick Bullet (F11) typed into its note.
    QApplication::setActiveWindow(window.get());
    window->notePage()->rve()->setFocus();
    QWidget *note = QApplication::focusWidget();
    ASSERT_EQ(note, window->notePage()->rve());
    // Brings the commands' enabled state up to date now that the note has the focus; F11 below
    // reaches its command through that state.
    window->updateActions();
    QCoreApplication::processEvents();
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClick(note, Qt::Key_F11);
    QTest::keyClicks(note, QStringLiteral(" bulleted"));

    whenModal<TExportForm>([this](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportHtml);
        EXPECT_EQ(form.ListBox1->currentItem()->text(), QStringLiteral("Simple HTML (HTML)"));
        typeInto(form.ComboBox1, out());
        clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("All Content")));
        clickChoice(form.RadioButton6);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    const QString alpha = QString::fromUtf8(readFileBytes(outFile(QStringLiteral("Alpha.html"))));
    EXPECT_TRUE(alpha.contains(QStringLiteral("<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">")))
        << alpha.toStdString();
    EXPECT_TRUE(alpha.contains(QStringLiteral("href=\"Beta.html\""))) << "a note link points to the note's page";
    const QString gamma = QString::fromUtf8(readFileBytes(outFile(QStringLiteral("Gamma.html"))));
    EXPECT_TRUE(gamma.contains(QStringLiteral("href=\"mailto:ann@example.com\""))) << gamma.toStdString();
    const QString beta = QString::fromUtf8(readFileBytes(outFile(QStringLiteral("Beta.html"))));
    // Catches the picture's file name, such as bullet_ with a number and ".png", because the
    // number is the export's own choice. The name caught is then used to load the picture.
    static const QRegularExpression bulletPicture(QStringLiteral("src=\"(bullet_\\d+\\.png)\""));
    const QRegularExpressionMatch bullet = bulletPicture.match(beta);
    ASSERT_TRUE(bullet.hasMatch()) << beta.toStdString();
    EXPECT_FALSE(QImage(outFile(bullet.captured(1))).isNull()) << "the bullet's picture is written beside the page";
    EXPECT_TRUE(beta.contains(QStringLiteral("bulleted")));
}

namespace {

// "Notebook" holding the note "Alpha", the PNG image "Photo", the painting "Doodle", the note "Locked" behind an item
// password and the empty note "Blank"; Alpha is shown.
DataFileFixture::Document notesPicturesLockedAndEmpty()
{
    DataFileFixture::Document document;
    auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto alpha = EditorFixture::item(1, 2, "Alpha", 2, 16);
    alpha.content = noteSaying(QStringLiteral("Alpha text"));
    auto photo = EditorFixture::item(1, 3, "Photo", 3, 183);
    photo.content = PictureFixtures::flatPictureFile(QSize(30, 20), Qt::red);
    photo.imageFormat = 102;
    auto doodle = EditorFixture::item(1, 4, "Doodle", 4, 182);
    doodle.content = PictureFixtures::flatPictureFile(QSize(20, 10), Qt::green);
    auto locked = EditorFixture::item(1, 5, "Locked", 2, 16);
    locked.content = noteSaying(QStringLiteral("Locked text"));
    // The password is what marks this note as locked. Its text is there in the file, so leaving it
    // out of an export has to be a decision and not a lack of content.
    locked.password = QByteArray("x");
    // No content is given, which makes this the empty note. It comes last, after the locked one,
    // so both kinds of skipped item follow the exported ones.
    auto blank = EditorFixture::item(1, 6, "Blank", 2, 16);
    document.items = { notebook, alpha, photo, doodle, locked, blank };
    // The selected item is "Alpha", an ordinary note that is neither locked nor empty.
    document.focusedId = 2;
    return document;
}

class ExportJoinKindsTest : public ExportJoinMenuTest
{
protected:
    void SetUp() override
    {
        openControllerWindow(true, notesPicturesLockedAndEmpty());
        settle();
        QDir().mkpath(out());
    }
};

// Notes enough that joining them takes a while.
class ExportJoinManyNotesTest : public ExportJoinMenuTest
{
protected:
    // HourglassWatch looks about once a millisecond, so the join has to last clearly longer than
    // that to be noticed. Lowering this number makes the test unreliable on a fast machine.
    static constexpr int Notes = 1500;

    void SetUp() override
    {
        DataFileFixture::Document document;
        auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
        notebook.expanded = 1;
        document.items = { notebook };
        for (int index = 0; index < Notes; ++index) {
            // The notebook has id 1, so the notes take 2 to 1501. They share the name "Note" and
            // differ in their text, by which the test finds them.
            auto note = EditorFixture::item(1, uint32_t(index + 2), "Note", 2, 16);
            note.content = noteSaying(QStringLiteral("Note %1 text").arg(index));
            document.items.push_back(note);
        }
        // The first of the notes, whose id is index 0 plus 2.
        document.focusedId = 2;
        openControllerWindow(true, document);
        settle();
        QDir().mkpath(out());
    }
};

// Notes from a thread of its own whether the program shows the hourglass at some moment while it lives: the
// window's thread, busy with the work, runs no timer then. Only the pointer to the cursor is looked at.
class HourglassWatch
{
public:
    // Starts watching at once and stops when the object is destroyed. The lambda uses m_stop and
    // m_seen, which therefore have to be initialised before the thread; see the order of the
    // members.
    HourglassWatch()
        : m_thread([this] {
            while (!m_stop) {
                if (QGuiApplication::overrideCursor())
                    m_seen = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~HourglassWatch()
    {
        // The flag has to be set before join(), or the loop would not end and join() would wait
        // for ever. The join itself is needed, as destroying a std::thread that is still running
        // ends the program.
        m_stop = true;
        m_thread.join();
    }
    // Once true it stays true: a short appearance of the hourglass counts even if the cursor has
    // been restored by the time this is read.
    bool seen() const { return m_seen; }

private:
    // Both flags are atomic because the watching thread and the window's thread use them at the
    // same time.
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_seen { false };
    // Declared last on purpose. Members are initialised in the order of declaration, so the flags
    // exist before the thread starts to read them.
    std::thread m_thread;
};

} // namespace

// Joining every note into one file shows the hourglass while it works and restores the cursor; every note's text
// is in the file once, in the order of the outline, under one header.
TEST_F(ExportJoinManyNotesTest, TheHourglassShowsWhileTheNotesAreJoinedIntoOneFile)
{
    const struct
    {
        int formatRow;
        const char *written;
        const char *header; // what starts the file, once
    } cases[] = {
        { ExportRtf, "many.rtf", "{\\rtf1" },
        { ExportText, "many.txt", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        answerOneFile(c.formatRow, QStringLiteral("All Content"), QStringLiteral("Nothing"), false,
            QFileInfo(QString::fromLatin1(c.written)).completeBaseName());
        bool shown = false;
        {
            // Lives in a block of its own, so that the watching thread has ended before the cursor
            // and the file are examined.
            const HourglassWatch watch;
            pressCtrlShiftEOnTheOutline();
            // Read while the watch is still alive; the key click has returned by now, so the whole
            // export lies between the start of the watch and this line.
            shown = watch.seen();
        }
        EXPECT_TRUE(shown) << "the hourglass while the notes are joined";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is restored";
        const QByteArray bytes = readFileBytes(outFile(QString::fromLatin1(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.header));
        if (*c.header)
            EXPECT_EQ(bytes.count(c.header), 1);
        qsizetype at = 0;
        for (int index = 0; index < Notes && at >= 0; ++index) {
            // Searches onward from the previous hit, so a note out of order is not found and fails
            // like a missing one. The word " text" after the number keeps "Note 1" from matching
            // inside "Note 10".
            at = bytes.indexOf("Note " + QByteArray::number(index) + " text", at);
            EXPECT_GE(at, 0) << "note " << index;
        }
    }
}

// One file of all the content: the image and the painting follow their titles as pictures; the locked note and the
// empty one are left out.
TEST_F(ExportJoinKindsTest, OneFileTakesImagesAndPaintingsAsPicturesAndLeavesOutLockedAndEmptyItems)
{
    // Titles are on, so that an item that is wrongly taken shows by its name even if it brings no
    // text, as "Blank" would.
    answerOneFile(ExportHtml, QStringLiteral("All Content"), QStringLiteral("Nothing"), true, QStringLiteral("joined"));
    pressCtrlShiftEOnTheOutline();
    const QString written = outFile(QStringLiteral("joined.htm"));
    ASSERT_TRUE(QFileInfo::exists(written));
    const QString html = QString::fromUtf8(readFileBytes(written));
    const qsizetype alpha = html.indexOf(QStringLiteral(">Alpha<"));
    const qsizetype photo = html.indexOf(QStringLiteral(">Photo<"));
    const qsizetype doodle = html.indexOf(QStringLiteral(">Doodle<"));
    EXPECT_TRUE(alpha > 0 && alpha < photo && photo < doodle) << html.toStdString();
    // One picture for "Photo" and one for "Doodle". A third would mean that some other item had
    // been written as a picture.
    EXPECT_EQ(html.count(QStringLiteral("<img")), 2) << html.toStdString();
    // Searches from the title onward: without a picture after it indexOf gives -1, which is not
    // greater than the title's place.
    EXPECT_GT(html.indexOf(QStringLiteral("<img"), photo), photo);
    EXPECT_GT(html.indexOf(QStringLiteral("<img"), doodle), doodle);
    EXPECT_TRUE(html.contains(QStringLiteral("Alpha text")));
    // The names are enough for both checks: the locked note's text, "Locked text", contains its
    // title.
    for (const char *left : { "Locked", "Blank" })
        EXPECT_FALSE(html.contains(QString::fromLatin1(left))) << left;
}

TEST_F(ExportJoinMenuTest, AFileTheExportCannotWriteIsNamedInAMessageAndNothingIsLost)
{
    // A file stands where the path "plain/joined.txt" needs a folder, so writing there has to fail
    // without any change of access rights, which would not stop a test running as root.
    ASSERT_TRUE(writeFileBytes(outFile(QStringLiteral("plain")), "a file, not a folder"));
    // A folder where the per-item export would write Beta's file.
    ASSERT_TRUE(QDir().mkpath(outFile(QStringLiteral("Beta.rtf"))));
    const struct
    {
        // Decides which export runs below; the second case uses the file per item, because its
        // obstacle is a folder with the name of Beta's file.
        const char *name; // one file when given, else a file per item (RTF, overwriting)
        const char *failing;
        const char *why;
    } cases[] = { { "plain/joined", "plain/joined.txt", "" }, { "", "Beta.rtf", "Is a directory" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failing);
        const QString name = QString::fromLatin1(c.name);
        if (!name.isEmpty())
            answerOneFile(ExportText, QStringLiteral("All Content"), QStringLiteral("Nothing"), false, name);
        else
            whenModal<TExportForm>([this](TExportForm &form) {
                // These choices are set in full, as the dialog remembers what the case before left
                // in it.
                chooseRowWithKeys(form.ListBox1, ExportRtf);
                typeInto(form.ComboBox1, out());
                clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("All Content")));
                clickChoice(form.RadioButton6);
                if (!form.CheckBox1->isChecked())
                    clickChoice(form.CheckBox1);
                QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
            });
        QString told;
        // Registered after the export dialog's handler, because the message appears once "&Export"
        // has been clicked there.
        answerBox(QStringLiteral("&OK"), &told);
        pressCtrlShiftEOnTheOutline();
        EXPECT_TRUE(told.startsWith(QStringLiteral("The file could not be written: ")
            + QDir::toNativeSeparators(outFile(QString::fromLatin1(c.failing)))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.why))) << told.toStdString();
        // A failed export must leave the document as it was: not marked as changed, both top-level
        // notebooks present and Beta still on show. These are checked after each failure, not once
        // at the end.
        EXPECT_FALSE(window->IsModified());
        EXPECT_EQ(document().root().children().size(), 2u);
        EXPECT_EQ(noteText(), QStringLiteral("Beta text"));
    }
    // The file that stood in the way still has its own content, so the export did not replace it
    // to make room for a folder.
    EXPECT_EQ(readFileBytes(outFile(QStringLiteral("plain"))), QByteArray("a file, not a folder"));
    EXPECT_TRUE(readFileBytes(outFile(QStringLiteral("Alpha.rtf"))).startsWith("{\\rtf")) << "written before Beta";
}

// The message of a failed export offers Help: a click on it opens the exporting page of the program's help and leaves
// the message up until it is answered.
TEST_F(ExportJoinMenuTest, HelpInTheMessageOfAFailedExportOpensTheExportingPage)
{
    // The place where the program looks for its exporting page. An empty file is put there, so
    // that Help has something to open and its address can be compared.
    const std::optional<QString> page
        = ProgramFolder().writePath(HelpTopics::HelpFolder + QStringLiteral("/Exporting.html"));
    ASSERT_TRUE(page.has_value());
    QFile pageFile(*page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.close();
    // Removes the page on each way out from here on, including a failed ASSERT, which returns
    // early. The page lies in the program's folder and not in the test's, so it would otherwise
    // remain for later tests.
    const auto removePage = qScopeGuard([&page] { QFile::remove(*page); });
    // A folder where the export would write Beta's file.
    ASSERT_TRUE(QDir().mkpath(outFile(QStringLiteral("Beta.rtf"))));
    OpenedUrls opened(QStringLiteral("file"));
    whenModal<TExportForm>([this](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportRtf);
        typeInto(form.ComboBox1, out());
        clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("Only selected")));
        clickChoice(form.RadioButton6);
        if (!form.CheckBox1->isChecked())
            clickChoice(form.CheckBox1);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    bool helpShown = false;
    bool stillUp = false;
    whenModal<TteDynaMess>([&](TteDynaMess &box) {
        // Kept in variables and checked after the command. The button is clicked only if it is
        // shown, and OK is pressed in either case, so that a missing Help button fails the test
        // instead of leaving the box up.
        helpShown = box.MMButton4->isVisible();
        if (helpShown)
            QTest::mouseClick(box.MMButton4, Qt::LeftButton);
        // Read after Help and before OK: at this moment a box that Help had closed would already
        // be gone.
        stillUp = box.isVisible();
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("&OK")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    EXPECT_TRUE(helpShown) << "the message shows Help";
    EXPECT_TRUE(stillUp) << "Help leaves the message up";
    // The whole list is compared, so opening the page twice or opening something else as well
    // fails too.
    EXPECT_EQ(opened.urls, QList<QUrl> { QUrl::fromLocalFile(*page) });
}

TEST_F(ExportJoinMenuTest, AnExportOntoAFullDiskKeepsTheFileItWouldHaveReplaced)
{
    const QString earlier = outFile(QStringLiteral("Beta.txt"));
    // Written before the limit is in force; its 17 bytes would not fit under the four allowed
    // later.
    ASSERT_TRUE(writeFileBytes(earlier, "an earlier export"));
    // Optional, so that the limit can start in the middle of the dialog's handler and be lifted
    // from the handler of the message.
    std::optional<FileSizeLimit> full;
    whenModal<TExportForm>([&](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportText);
        typeInto(form.ComboBox1, out());
        clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("Only selected")));
        clickChoice(form.RadioButton6);
        if (!form.CheckBox1->isChecked())
            clickChoice(form.CheckBox1);
        // The disk fills up after four bytes of the new file.
        full.emplace(4);
        // Makes sure the limit is really in force. Without it the export would succeed, and the
        // test would fail in a misleading place.
        EXPECT_TRUE(full->isSet());
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    QString told;
    whenModal<TteDynaMess>([&](TteDynaMess &box) {
        // Lifted as the first thing when the failure is reported, so that nothing the test or the
        // program writes from now on runs into it.
        full.reset();
        told = box.MessageLabel->text();
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("&OK")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    // Covers the case that no message came. Resetting an optional that is already empty does
    // nothing.
    full.reset();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The file could not be written: ") + QDir::toNativeSeparators(earlier)))
        << told.toStdString();
    EXPECT_EQ(readFileBytes(earlier), QByteArray("an earlier export"));
    // The listing must show the old file alone: a temporary file left behind by the failed write
    // would appear here even if the old one is intact.
    EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList({ QStringLiteral("Beta.txt") }))
        << "no part-written file is left";
}

// All three cases are tried in one opening of the dialog, since a refused export is expected to
// leave it open. What goes wrong is collected in variables and checked after the command has
// ended.
TEST_F(ExportJoinMenuTest, ExportNamesWhatIsMissingInABoxPutsTheFocusThereAndWritesNothing)
{
    const struct
    {
        const char *what;
        QString folder;
        bool oneFile;
        QString message;
        bool focusOnFolder; // else on the file name
    } cases[] = {
        { "no folder", QString(), false, QStringLiteral("Please choose a valid folder to export your Notes into."),
            true },
        { "a folder that does not exist", path(QStringLiteral("missing")), false,
            QStringLiteral("Please choose a valid folder to export your Notes into."), true },
        { "one file without a name", out(), true,
            QStringLiteral("Please enter a filename. You don't need to enter the file extension."), false },
    };
    QStringList told;
    QStringList focusWrong;
    bool stillOpen = true;
    // The box's text typed over, or deleted.
    const auto retype = [](QLineEdit *edit, const QString &text) {
        typeInto(edit, text);
        // With an empty text typeInto() merely selects the old one; Delete then removes the
        // selection, which really empties the box.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
    };
    whenModal<TExportForm>([&](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportText);
        for (const auto &c : cases) {
            retype(form.ComboBox1, c.folder);
            // Comes before the name is typed, as the file name box is disabled as long as a file
            // per item is chosen.
            clickChoice(c.oneFile ? form.RadioButton7 : form.RadioButton6);
            if (c.oneFile)
                retype(form.ComboBox2, QString());
            // The pointer to the new element is used while the box is answered, during the click
            // below. The next round adds another element, which may move the list, but by then the
            // pointer is no longer needed.
            answerBox(QStringLiteral("&OK"), &told.emplace_back());
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
            QWidget *expected = c.focusOnFolder ? static_cast<QWidget *>(form.ComboBox1) : form.ComboBox2;
            QWidget *focused = form.focusWidget();
            // The focus may lie on the box or on a child inside it, so both are accepted. The
            // dialog's own focusWidget() is asked, which holds even when its window is not the
            // active one.
            if (!focused || (focused != expected && !expected->isAncestorOf(focused)))
                focusWrong << QString::fromLatin1(c.what);
            stillOpen = stillOpen && form.isVisible();
        }
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Cancel")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    // One message per case. The assertion also protects the loop below, which uses the same index
    // for both lists.
    ASSERT_EQ(told.size(), std::size(cases));
    for (size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(told[at], cases[at].message) << cases[at].what;
    EXPECT_TRUE(focusWrong.isEmpty()) << focusWrong.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(stillOpen) << "the dialog stays open for the missing value";
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportJoinMenuTest, TheFolderChosenThroughItsButtonIsWhereTheItemsGo)
{
    const QString chosen = path(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    QString caption;
    whenModal<TExportForm>([&](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportText);
        // Registered inside the export dialog's handler, because the folder chooser opens from a
        // button of that dialog while it is still up.
        whenModal<QFileDialog>([&](QFileDialog &dialog) {
            caption = dialog.windowTitle();
            typeFileNameAndAccept(dialog, chosen);
        });
        QTest::mouseClick(form.MMButton3, Qt::LeftButton);
        // The box shows the folder in the platform's own notation, so the expected path is
        // converted as well.
        EXPECT_EQ(form.ComboBox1->Text(), QDir::toNativeSeparators(chosen));
        clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("Only selected")));
        clickChoice(form.RadioButton6);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    EXPECT_EQ(caption, QStringLiteral("Choose a folder to store the exported files in"));
    // The text is read from the chosen folder itself. Its final line end is trimmed away, as the
    // test is about the place and not the layout.
    EXPECT_EQ(textLines(readFileBytes(QDir(chosen).filePath(QStringLiteral("Beta.txt")))).trimmed(),
        QStringLiteral("Beta text"));
    EXPECT_FALSE(QFileInfo::exists(QDir(chosen).filePath(QStringLiteral("Alpha.txt")))) << "only the selected item";
}

namespace {

// For tests that need more in "Beta" than plain text. The content is typed with the keys and not
// put into the fixture, so the exports start from what the editor itself makes of it.
class ExportedNoteMenuTest : public ExportJoinMenuTest
{
protected:
    // Typed into the shown Beta: a Quick Bullet, a web address and a line.
    void typeBulletAddressAndLine() { BulletedNote::typeBulletAddressAndLine(*window); }
};

// The start of a picture file in that format.
bool isPicture(const QByteArray &bytes, const QString &extension)
{
    // Compares the first bytes with the signatures of the two formats, so a PNG merely named
    // ".jpg" is noticed. The extension is given with its dot, and everything but ".jpg" is taken
    // to mean PNG.
    return extension == QLatin1String(".jpg") ? bytes.startsWith("\xFF\xD8") : bytes.startsWith("\x89PNG");
}

} // namespace

// Every one-file format chosen in the real dialog keeps what the note shows: the bullet, the web address as a link,
// Alpha's note link pointing inside the file, and the line.
TEST_F(ExportedNoteMenuTest, EveryOneFileFormatKeepsTheBulletTheLinksAndTheLine)
{
    // Typed once for all formats: the exports run one after the other on the same note, and none
    // of them may change it.
    typeBulletAddressAndLine();
    for (const BulletedNote::OneFileCase &c : BulletedNote::oneFileCases("Alpha text")) {
        SCOPED_TRACE(c.file);
        // A folder per format, since several formats write the same file name: both text formats
        // write joined.txt and both HTML formats joined.htm. The bullet pictures are kept apart in
        // the same way.
        const QString folder = outFile(QStringLiteral("row-%1").arg(c.row));
        ASSERT_TRUE(QDir().mkpath(folder));
        answerOneFile(
            c.row, QStringLiteral("All Content"), QStringLiteral("Nothing"), false, QStringLiteral("joined"), folder);
        pressCtrlShiftEOnTheOutline();
        BulletedNote::expectHolds(c, readFileBytes(QDir(folder).filePath(QString::fromLatin1(c.file))), folder);
    }
}

namespace {

// Has to be long enough for the editor to split the table into parts; a short table would not test
// whether the parts are joined again.
constexpr int LongTableRows = 5000;

// "Table", shown: a note holding one table of 5,000 rows and 2 columns, which the window holds as several parts.
class ExportLongTableTest : public ExportJoinMenuTest
{
protected:
    void SetUp() override
    {
        RichContent content;
        // The text of a cell tells its place, "R0C0" for the first and "R4999C1" for the last, so
        // a lost or displaced part shows in the texts and not only in the row count.
        content.items = { gridTableItem(
            LongTableRows, 2, [](int row, int column) { return QStringLiteral("R%1C%2").arg(row).arg(column); }) };
        // A RichDocument turns the content into the bytes of the note format, so the fixture does
        // not have to write a table of this size by hand.
        RichDocument stored;
        stored.setContent(content);
        DataFileFixture::Document document;
        DataFileFixture::Item table = EditorFixture::item(0, 1, "Table", 2, 16);
        table.content = stored.saveRvf();
        document.items = { table };
        document.focusedId = 1;
        openControllerWindow(true, document);
        settle();
        QDir().mkpath(out());
    }
};

QString cellText(const RichContentTable &table, int row, int column)
{
    // The cells carry their own row and column, so the whole list is searched and no order is
    // assumed. A place without a cell gives an empty text.
    QString text;
    for (const RichContentCell &cell : table.cells)
        if (cell.row == row && cell.column == column)
            for (const RichContentItem &item : cell.items)
                text += item.text;
    return text;
}

// The tables at the top level of the content read back, as "rows x columns", each followed by the texts of its
// first and last cells.
QString tablesOf(const std::optional<RichContent> &content)
{
    // A file that could not be read gives a word of its own, so the comparison in the test fails
    // with a readable reason and nothing is taken from an empty optional.
    if (!content)
        return QStringLiteral("unreadable");
    QStringList tables;
    // Each top-level table becomes an entry. If an export wrote the parts separately, the result
    // would be several entries with a comma between them, which cannot equal the single one
    // expected.
    for (const RichContentItem &item : content->items)
        if (item.kind == RichItemKind::Table)
            tables << QStringLiteral("%1 x %2 %3..%4")
                          .arg(item.table->rows)
                          .arg(item.table->columns)
                          .arg(cellText(*item.table, 0, 0), cellText(*item.table, item.table->rows - 1, 1));
    return tables.join(QStringLiteral(", "));
}

// The same for a page: its tables with their rows and cells counted.
QString tablesOf(const QString &html)
{
    // The shortest match that ends in "</table>", across line breaks. That separates tables
    // standing one after another; a table nested in another would end the match early, so this
    // suits pages without nesting.
    static const QRegularExpression table(QStringLiteral("<table.*?</table>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QStringList tables;
    for (const QRegularExpressionMatch &found : table.globalMatch(html)) {
        const QString whole = found.captured();
        const qsizetype rows = whole.count(QStringLiteral("<tr"), Qt::CaseInsensitive);
        QStringList texts;
        // Tags inside the cell are dropped and runs of white space reduced to one space, so that
        // the text can be compared with what the two other readers give.
        for (const QRegularExpressionMatch &each : cell.globalMatch(whole))
            texts << each.captured(1).remove(tags).simplified();
        // Columns are worked out as cells divided by rows: 10,000 cells in 5,000 rows give 2. With
        // no rows the division is skipped, and value() gives an empty text for a place outside the
        // list.
        tables << QStringLiteral("%1 x %2 %3..%4")
                      .arg(rows)
                      .arg(rows ? texts.size() / rows : 0)
                      .arg(texts.value(0), texts.value(texts.size() - 1));
    }
    return tables.join(QStringLiteral(", "));
}

} // namespace

// A table longer than a part, with a word typed into its first cell, is written to one file as one table in the
// note format, RTF and HTML: read back, it has its 5,000 rows and 2 columns and their texts.
TEST_F(ExportLongTableTest, ALongTableGoesToOneFileAsOneTable)
{
    QApplication::setActiveWindow(window.get());
    RichViewEdit &note = *window->notePage()->rve();
    // A point just inside the note's upper left corner falls into the first cell, as the table is
    // the first thing in the note. The assertion on currentTable() makes sure of it before
    // anything is typed.
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, QPoint(12, 12));
    ASSERT_EQ(QApplication::focusWidget(), &note);
    ASSERT_TRUE(note.textCursor().currentTable());
    QTest::keyClick(&note, Qt::Key_Home);
    QTest::keyClicks(&note, QStringLiteral("Typed "));
    // One entry for the whole table. "Typed " went in before "R0C0" because Home had put the
    // cursor at the start of the cell.
    const QString expected = QStringLiteral("5000 x 2 Typed R0C0..R4999C1");

    const struct
    {
        int row;
        const char *file;
        // Reads the written bytes back with the reader that fits the format and reduces them to
        // the same kind of line, so one expected text serves all three.
        std::function<QString(const QByteArray &)> tables;
    } cases[] = {
        { ExportQbp, "table.qbp", [](const QByteArray &bytes) { return tablesOf(RvfReader::read(bytes).content); } },
        { ExportRtf, "table.rtf", [](const QByteArray &bytes) { return tablesOf(RtfReader::read(bytes).content); } },
        { ExportHtml, "table.htm", [](const QByteArray &bytes) { return tablesOf(QString::fromUtf8(bytes)); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        answerOneFile(c.row, QStringLiteral("Only selected"), QStringLiteral("Nothing"), false, QStringLiteral("table"));
        pressCtrlShiftEOnTheOutline();
        const QString written = outFile(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFileInfo::exists(written));
        EXPECT_EQ(c.tables(readFileBytes(written)), expected);
    }
}

// "Convert images in Notes to JPG" ticked: the pages' pictures are JPEG files, and so are the icons of the outline
// tree exported next; unticked, both are PNG again.
TEST_F(ExportedNoteMenuTest, ThePictureChoiceOfTheExportDecidesThePicturesOfThePagesAndOfTheTreeExportedNext)
{
    typeBulletAddressAndLine();
    // JPEG comes first, so the second round shows that unticking really returns to PNG and that
    // the earlier choice does not stick.
    const struct
    {
        bool jpeg;
        const char *extension;
    } cases[] = { { true, ".jpg" }, { false, ".png" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        const QString extension = QString::fromLatin1(c.extension);
        // Gives "pages.jpg" and "pages.png", two folders whose names merely end like files;
        // pictures from one round cannot be taken for those of the other.
        const QString folder = outFile(QStringLiteral("pages") + extension);
        ASSERT_TRUE(QDir().mkpath(folder));
        whenModal<TExportForm>([&](TExportForm &form) {
            chooseRowWithKeys(form.ListBox1, ExportHtml);
            typeInto(form.ComboBox1, folder);
            clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("All Content")));
            clickChoice(form.RadioButton6);
            if (form.CheckBox5->isChecked() != c.jpeg)
                clickChoice(form.CheckBox5);
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
        });
        pressCtrlShiftEOnTheOutline();
        const QString beta = QString::fromUtf8(readFileBytes(QDir(folder).filePath(QStringLiteral("Beta.html"))));
        // The backslash that ends the first literal escapes the dot with which the extension
        // starts: for ".jpg" the pattern reads src="(bullet_\d+)\.jpg". The group leaves the
        // extension out, which is why it is added again below.
        const QRegularExpression bullet(QStringLiteral("src=\"(bullet_\\d+)\\") + extension + QStringLiteral("\""));
        const QRegularExpressionMatch match = bullet.match(beta);
        ASSERT_TRUE(match.hasMatch()) << beta.toStdString();
        EXPECT_TRUE(isPicture(readFileBytes(QDir(folder).filePath(match.captured(1) + extension)), extension));

        // The save dialog of the tree is given no picture choice here, so the icons have to follow
        // the choice made in the export dialog just before. The order of the two exports is what
        // is being tested.
        answerSaveDialog(QDir(folder).filePath(QStringLiteral("tree")), 1);
        chooseExportOutlineTree();
        const QString tree = QString::fromUtf8(readFileBytes(QDir(folder).filePath(QStringLiteral("tree.html"))));
        const QRegularExpression icon(QStringLiteral("src=\"(treeicon_\\d+)\\") + extension + QStringLiteral("\""));
        const QRegularExpressionMatch iconMatch = icon.match(tree);
        // Shows only the first 600 characters on failure, enough to see the page's start and its
        // first icons.
        ASSERT_TRUE(iconMatch.hasMatch()) << tree.left(600).toStdString();
        EXPECT_TRUE(isPicture(readFileBytes(QDir(folder).filePath(iconMatch.captured(1) + extension)), extension));
    }
}

// The one-file controls are enabled only with "Place content in one file:"; its "..." button's save dialog gives
// the dialog the type, folder and name chosen there, and the export writes that file.
TEST_F(ExportJoinMenuTest, TheOneFileButtonsSaveDialogGivesTheExportItsTypeFolderAndName)
{
    const QString chosen = outFile(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    whenModal<TExportForm>([&](TExportForm &form) {
        chooseRowWithKeys(form.ListBox1, ExportHtml);
        typeInto(form.ComboBox1, out());
        clickChoice(buttonCaptioned<QRadioButton>(form, QStringLiteral("All Content")));
        // The controls that belong to the joined file. They are looked at after both radio buttons
        // have been clicked in turn, so the test does not rely on the choice the dialog opens
        // with.
        const QList<QWidget *> oneFileControls = { form.ComboBox2, form.MMButton1, form.ComboBox3, form.CheckBox4 };
        clickChoice(form.RadioButton6);
        for (QWidget *control : oneFileControls)
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString() << " with a file per item";
        clickChoice(form.RadioButton7);
        for (QWidget *control : oneFileControls)
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString() << " with one file";
        QString title;
        // Registered while the export dialog is up, as its "..." button opens the save dialog on
        // top of it.
        whenModal<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (!types) {
                ADD_FAILURE() << "the save dialog has no file types";
                dialog.reject();
                return;
            }
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Home); // RTF
            typeFileNameAndAccept(dialog, QDir(chosen).filePath(QStringLiteral("picked.rtf")));
        });
        QTest::mouseClick(form.MMButton1, Qt::LeftButton);
        EXPECT_EQ(title, QStringLiteral("Save as..."));
        // The dialog stood at HTML and the out folder before the button was used, so the three
        // values seen here can only have come from the save dialog.
        EXPECT_EQ(form.ListBox1->currentRow(), int(ExportRtf));
        EXPECT_EQ(form.ComboBox1->Text(), chosen);
        EXPECT_EQ(form.ComboBox2->Text(), QStringLiteral("picked.rtf"));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
    });
    pressCtrlShiftEOnTheOutline();
    // The name came back with its extension, "picked.rtf"; reading that very name shows that the
    // export did not add a second one.
    const QByteArray written = readFileBytes(QDir(chosen).filePath(QStringLiteral("picked.rtf")));
    EXPECT_TRUE(written.startsWith("{\\rtf")) << written.left(40).constData();
    // "Gamma" lies in the other notebook, so its text shows that "All Content", chosen before the
    // save dialog, was still in force.
    EXPECT_TRUE(written.contains("Gamma text"));
}

// A path typed into the one-file box is where the file goes: an absolute one anywhere, a relative one below the
// chosen folder.
TEST_F(ExportJoinMenuTest, APathTypedIntoTheOneFileBoxIsWhereTheFileGoes)
{
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    // Both folders are made beforehand, since the test is about where the path leads and not about
    // creating folders.
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir(out()).mkpath(QStringLiteral("sub")));
    const struct
    {
        int row;
        QString typed;
        // The typed path with the extension of the format: "sub/inner" as text becomes
        // sub/inner.txt below the out folder, while the absolute path ignores the out folder.
        QString written;
    } cases[] = {
        { ExportRtf, elsewhere + QStringLiteral("/typed"), QDir(elsewhere).filePath(QStringLiteral("typed.rtf")) },
        { ExportText, QStringLiteral("sub/inner"), outFile(QStringLiteral("sub/inner.txt")) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        answerOneFile(c.row, QStringLiteral("All Content"), QStringLiteral("Nothing"), false, c.typed);
        pressCtrlShiftEOnTheOutline();
        EXPECT_TRUE(readFileBytes(c.written).contains("Beta text")) << c.written.toStdString();
        // Lists the files directly in the out folder, so sub/inner.txt does not count. A file here
        // would mean that the path had been cut down to its last part.
        EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty())
            << QDir(out()).entryList(QDir::Files).join(' ').toStdString();
    }
}

// The export dialog left partly off the work area comes back whole inside it.
TEST_F(ExportMenuTest, TheExportDialogLeftPartlyOffTheScreenOpensWholeInsideTheWorkArea)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    whenModal<TExportForm>([&](TExportForm &form) {
        // Leaves 40 pixels of the dialog's width and 30 of its height on the work area, so the
        // remembered place cannot be used as it is.
        form.move(workArea.right() - 40, workArea.bottom() - 30);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    pressCtrlShiftEOnTheOutline();
    // Stays a null rectangle if the dialog does not open again, and contains() gives false for
    // that, so the check at the end fails then too.
    QRect shown;
    whenModal<TExportForm>([&](TExportForm &form) {
        // The frame is measured and not the inner area, because the title bar has to be within
        // reach as well.
        shown = form.frameGeometry();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    pressCtrlShiftEOnTheOutline();
    EXPECT_TRUE(workArea.contains(shown)) << shown.x() << "," << shown.y();
}

// Export Outline Tree's own save dialog; a folder typed there that does not exist ends the command without a word;
// a page that cannot be written is named in a box, and the command works again afterwards.
TEST_F(ExportMenuTest, ExportOutlineTreeEndsSilentlyForAMissingFolderAndNamesAPageItCannotWrite)
{
    QString title;
    whenModal<QFileDialog>([&title, this](QFileDialog &dialog) {
        title = dialog.windowTitle();
        typeFileNameAndAccept(dialog, outFile(QStringLiteral("missing/tree")));
    });
    QStringList boxes;
    {
        // No box is expected, so none can be waited for. The timer looks every ten milliseconds,
        // also while a modal dialog runs, notes a box that does appear and closes it so that the
        // test is not held up. It ends with the block and does not disturb the boxes of the second
        // part.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget())) {
                boxes << box->MessageLabel->text();
                box->reject();
            }
        });
        watch.start(10);
        chooseExportOutlineTree();
    }
    EXPECT_EQ(title, QStringLiteral("Save Outline Tree"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The command must not create the missing folder on the way either.
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("missing"))));

    // The frameset's outline page stands where a folder of its name is.
    const QString blocked = outFile(QStringLiteral("frames_outline.html"));
    // A folder with the name of the outline page makes that one file impossible to write, while
    // the frameset itself could be written.
    ASSERT_TRUE(QDir().mkpath(blocked));
    QString asked;
    QString told;
    answerSaveDialog(outFile(QStringLiteral("frames")), 2);
    whenModal<TteDynaMess>([&](TteDynaMess &box) {
        asked = box.MessageLabel->text();
        // Registered before "&Yes" is clicked: that click lets the command go on to the write that
        // fails, and the message about it has to find its answer ready.
        answerBox(QStringLiteral("&OK"), &told);
        QTest::mouseClick(buttonCaptioned(box, QStringLiteral("&Yes")), Qt::LeftButton);
    });
    chooseExportOutlineTree();
    EXPECT_TRUE(asked.contains(blocked)) << asked.toStdString();
    EXPECT_TRUE(told.contains(blocked)) << told.toStdString();
    // The replacement was agreed to, and still the folder must not have been removed to make room
    // for the page.
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // Row 0 is the text type, which needs neither the blocked page nor the pictures, so it shows
    // that the failure left nothing behind that stops the command.
    answerSaveDialog(outFile(QStringLiteral("after")), 0);
    chooseExportOutlineTree();
    EXPECT_TRUE(readFileBytes(outFile(QStringLiteral("after.txt"))).contains("Alpha")) << "the command works again";
}

// With the folder left empty the publication goes into the program's Data/Publications folder, which the folder box
// then shows; texts typed longer than the publication keeps are stored cut to its lengths.
TEST_F(ExportMenuTest, PublishWithNoFolderGoesIntoThePublicationsFolderAndLongTextsAreKeptCut)
{
    // Lies under the program's writable root and not in the test's folder, so the publication is
    // written outside of what the other tests look at.
    const QString publications = QDir(ProgramFolder().overlayRoot()).filePath(QStringLiteral("Data/Publications"));
    QString shownFolder;
    QString result;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        // Emptied with Delete by hand, since typeInto() with an empty text would leave the old
        // folder in the box.
        form.RzMultiEdit1->setFocus();
        form.RzMultiEdit1->selectAll();
        QTest::keyClick(form.RzMultiEdit1, Qt::Key_Delete);
        typeInto(form.RzMultiEdit4, QString(100, u't'));
        typeInto(form.RzMultiEdit2, QString(90, u'a'));
        typeInto(form.RzMultiEdit3, QString(300, u'c'));
        clickChoice(form.RadioButton8);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        result = form.Label20->text();
        // Read after publishing, because the box was empty before and is filled with the folder
        // that was used.
        shownFolder = form.RzMultiEdit1->text();
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(result, QStringLiteral("Publishing Complete"));
    // Both sides go through QDir, so a different spelling of the same path, such as a doubled
    // separator, does not count as a difference.
    EXPECT_EQ(QDir(shownFolder).absolutePath(), QDir(publications).absolutePath());
    EXPECT_EQ(
        readFileBytes(QDir(publications).filePath(QStringLiteral("tools.qbe"))), readFileBytes(window->OpenFilename()));
    const TPublicationSettings &stored = document().PublicationSettings;
    EXPECT_EQ(stored.Title(), QString(79, u't'));
    EXPECT_EQ(stored.AuthorName(), QString(79, u'a'));
    EXPECT_EQ(stored.Copyright(), QString(254, u'c'));
}

TEST_F(ExportMenuTest, ThePublishDialogClosedByItsCloseBoxKeepsNothingTypedButItsPlace)
{
    const QString before = document().PublicationSettings.Title();
    QPoint leftAt;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        typeInto(form.RzMultiEdit4, QStringLiteral("Typed, then closed"));
        // Moved relative to where it stands, so the new place differs from the first one wherever
        // the dialog was opened.
        form.move(form.pos() + QPoint(30, 20));
        leftAt = form.pos();
        // The close box: the window system asks the dialog to close.
        QCloseEvent close;
        // sendEvent delivers the event at once. This takes the way of the window's close box,
        // which is neither the "&Cancel" button nor the Escape key.
        QApplication::sendEvent(&form, &close);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(document().PublicationSettings.Title(), before);
    // Remembering the dialog's place must not mark the document as changed.
    EXPECT_FALSE(window->IsModified());
    QPoint reopenedAt;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        reopenedAt = form.pos();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_EQ(reopenedAt, leftAt);
}

namespace {

// A picture file of that size and format: a gradient, so that a part of it shows where it lies.
QString writePicture(const QString &fileName, QSize size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    // The format given here decides what is written, not the ending of the name; a test uses that
    // to make a PNG file called other.jpg.
    EXPECT_TRUE(picture.save(fileName, format));
    return fileName;
}

// The next file dialog: the name typed, then Open.
void answerFileDialog(const QString &fileName)
{
    // Copies the name, as the dialog opens after this function has returned.
    whenModal<QFileDialog>([fileName](QFileDialog &dialog) { typeFileNameAndAccept(dialog, fileName); });
}

// One press, one move and one release, so the widget sees the whole distance in a single step. The
// points are in the widget's own coordinates, which for a scrolling view means those of its
// viewport.
void dragWith(QWidget *widget, Qt::MouseButton button, QPoint from, QPoint to)
{
    QTest::mousePress(widget, button, {}, from);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, {}, to);
}

} // namespace

// A document whose eBook settings were never confirmed (a zero record, as a file of an older version loads): the
// dialog shows every switch off and only a JPEG cover; OK marks the settings confirmed, keeps the switches off and
// keeps only a cover it showed.
TEST_F(ExportMenuTest, ConfirmingTheUnconfirmedSettingsMarksThemAndKeepsOnlyACoverTheDialogShowed)
{
    QBuffer jpegBuffer;
    // The picture is encoded in memory, as the cover is put straight into the document and no file
    // is needed for it.
    jpegBuffer.open(QIODevice::WriteOnly);
    QImage(40, 30, QImage::Format_RGB32).save(&jpegBuffer, "JPEG");
    const QByteArray jpeg = jpegBuffer.data();
    const QByteArray png = readFileBytes(writePicture(path(QStringLiteral("cover.png")), QSize(40, 30), "PNG"));
    // A cover has to decode as a JPEG to be shown. The third case has the right first bytes and
    // nothing after them, so looking at the signature alone would not be enough.
    const struct
    {
        const char *what;
        QByteArray cover;
        bool shown;
    } cases[] = {
        { "a JPEG cover", jpeg, true },
        { "a PNG cover", png, false },
        { "the two bytes that begin a JPEG", QByteArray("\xFF\xD8"), false },
        { "no cover", QByteArray(), false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // Set directly in the open document before each round, because OK in the round before has
        // marked the settings as confirmed and may have dropped the cover.
        document().PublicationSettings = TPublicationSettings();
        document().coverPicture = testCase.cover;
        // Starts as the opposite of what is expected, so the check fails if the dialog did not
        // open and the handler never set it.
        bool coverShown = !testCase.shown;
        QList<bool> switchesOn;
        whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
            coverShown = !form.iv->picture().isNull();
            for (TzarnCheckBox *choice : form.switches)
                switchesOn << choice->isChecked();
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
        EXPECT_EQ(coverShown, testCase.shown);
        // Eight switches, all off. A list of another length fails as well, so adding a switch to
        // the dialog means changing this line.
        EXPECT_EQ(switchesOn, QList<bool>(8, false));
        const TPublicationSettings &stored = document().PublicationSettings;
        // OK fills in these values although nothing in the dialog was touched: the settings now
        // count as confirmed, which the default-constructed record did not.
        EXPECT_EQ(stored.HasPublicationSettings(), 1);
        EXPECT_EQ(stored.Reserved1(), 0);
        EXPECT_EQ(stored.Reserved2(), 300);
        for (int32_t value : { stored.ShowMainToolbar(), stored.ShowNavigator(), stored.AllowCopy(),
                 stored.AllowPrinting(), stored.AllowHideNavigator(), stored.AllowSearch(),
                 stored.AllowBookmarkEditing(), stored.AllowFontResizing() })
            EXPECT_EQ(value, 0);
        // A cover the dialog could not show is dropped by OK and not kept unseen in the document;
        // the PNG and the two loose bytes are the cases where something was there to drop.
        if (testCase.shown)
            EXPECT_TRUE(document().coverPicture.startsWith("\xFF\xD8"));
        else
            EXPECT_TRUE(document().coverPicture.isEmpty());
    }
}

TEST_F(ExportMenuTest, TheCoverIsLoadedThroughItsButtonPannedAndZoomedWithTheMouseAndCleared)
{
    // 900 pixels square is within the limit of 1000 and yet larger than the view, which the
    // zooming and panning below need. The second picture exceeds the limit by one pixel in width
    // alone.
    const QString cover = writePicture(path(QStringLiteral("cover.jpg")), QSize(900, 900), "JPEG");
    const QString tooWide = writePicture(path(QStringLiteral("wide.jpg")), QSize(1001, 20), "JPEG");
    const QString notJpeg = writePicture(path(QStringLiteral("other.jpg")), QSize(20, 20), "PNG");
    QStringList told;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        clickNode(form.tree, QStringLiteral("Startup Splash"));
        clickChoice(form.RadioButton2);
        // The order of this list decides which message is told[0] and which told[1] further down.
        for (const QString &refused : { tooWide, notJpeg }) {
            answerFileDialog(refused);
            // Registered after the file dialog's answer, as the refusal comes once the file has
            // been picked.
            answerBox(QStringLiteral("&OK"), &told.emplace_back());
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Load image...")), Qt::LeftButton);
            EXPECT_TRUE(form.iv->picture().isNull());
        }
        answerFileDialog(cover);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Load image...")), Qt::LeftButton);
        ASSERT_EQ(form.iv->picture().size(), QSize(900, 900));
        // The scale the view starts with depends on its size, so it is remembered and the zoom is
        // checked against it and not against a fixed number.
        const qreal fitted = form.iv->scale();
        EXPECT_LT(fitted, 1) << "a cover larger than the view is shown whole";

        // The right button dragged up zooms in by a hundredth per pixel; the left one pans with the pointer.
        QWidget *view = form.iv->viewport();
        const QPoint middle = view->rect().center();
        dragWith(view, Qt::RightButton, middle, middle - QPoint(0, 50));
        // 50 pixels up at a hundredth each add 0.5 to the scale, whatever the fitted scale was.
        EXPECT_NEAR(form.iv->scale(), fitted + 0.5, 0.001);
        QScrollBar *across = form.iv->horizontalScrollBar();
        QScrollBar *down = form.iv->verticalScrollBar();
        // The bars need more room than the drag uses; with less the values would stop at the
        // maximum and the comparison below would mean nothing.
        ASSERT_GT(across->maximum(), 40);
        ASSERT_GT(down->maximum(), 30);
        across->setValue(0);
        down->setValue(0);
        // From 0 the pointer goes 40 to the left and 30 up. The picture follows it, so the bars
        // move the other way, to exactly 40 and 30.
        dragWith(view, Qt::LeftButton, middle, middle - QPoint(40, 30));
        EXPECT_EQ(across->value(), 40);
        EXPECT_EQ(down->value(), 30);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(
        told[0], QStringLiteral("This image is too large. The maximum size is 1000 pixels high by 1000 pixels wide."));
    EXPECT_EQ(told[1], QStringLiteral("This file is not a JPEG picture: ") + notJpeg);
    // The file's own bytes are stored. Encoding the picture anew would give other bytes, even if
    // it looked the same.
    EXPECT_EQ(document().coverPicture, readFileBytes(cover));
    EXPECT_TRUE(window->IsModified());

    // Opened again it shows the stored cover; "Clear" takes it away.
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        clickNode(form.tree, QStringLiteral("Startup Splash"));
        // The full 900 by 900 again: zooming and panning changed the view and not the stored
        // cover.
        EXPECT_EQ(form.iv->picture().size(), QSize(900, 900));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Clear")), Qt::LeftButton);
        EXPECT_TRUE(form.iv->picture().isNull());
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_TRUE(document().coverPicture.isEmpty());
}

TEST_F(ExportMenuTest, TheFolderAndLogoChosenThroughTheirButtonsAreWhatThePublicationHolds)
{
    const QString chosen = path(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    // 120 by 24 fits the logo's limit of 165 by 30, while the next picture is a single pixel too
    // wide.
    const QString logo = writePicture(path(QStringLiteral("logo.bmp")), QSize(120, 24), "BMP");
    const QString tooWide = writePicture(path(QStringLiteral("wide.bmp")), QSize(166, 20), "BMP");
    const QString damaged = path(QStringLiteral("damaged.bmp"));
    const QByteArray logoBytes = readFileBytes(logo);
    // 40 bytes end inside the headers, which usually take 54 in a bitmap, so no picture can be
    // read from the file although it begins like one.
    ASSERT_TRUE(writeFileBytes(damaged, logoBytes.left(40))) << "a bitmap cut short";
    QStringList captions;
    QStringList told;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        // Sets a known folder first, so that the cancelled chooser can be seen to leave it and the
        // accepted one to change it.
        typeInto(form.RzMultiEdit1, out());
        // The folder chooser cancelled keeps the folder; a folder typed into it and Enter takes that one.
        whenModal<QFileDialog>([&](QFileDialog &chooser) {
            captions << chooser.windowTitle();
            QTest::mouseClick(
                chooser.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("...")), Qt::LeftButton);
        EXPECT_EQ(form.RzMultiEdit1->text(), out());
        whenModal<QFileDialog>([&](QFileDialog &chooser) {
            captions << chooser.windowTitle();
            QTest::qWait(200);
            auto *name = chooser.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, chosen);
            QTest::qWait(50);
            // The list of completions would take the Enter key for itself. Escape closes it, if it
            // came up, so that Enter reaches the name box and accepts the folder.
            if (QWidget *completions = QApplication::activePopupWidget())
                QTest::keyClick(completions, Qt::Key_Escape);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("...")), Qt::LeftButton);
        EXPECT_EQ(form.RzMultiEdit1->text(), chosen);
        clickChoice(form.RadioButton8);

        // The logo: a damaged file and one too wide are refused, each with its message; a good one is shown.
        clickNode(form.tree, QStringLiteral("Custom Logo"));
        EXPECT_EQ(form.currentPage(), TPublishEBookForm::LogoPage);
        // Both refusals must leave the logo hidden. The order gives told[0] for the damaged file
        // and told[1] for the wide one.
        for (const QString &refused : { damaged, tooWide }) {
            answerFileDialog(refused);
            answerBox(QStringLiteral("&OK"), &told.emplace_back());
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Load image...")), Qt::LeftButton);
            // isHidden() asks about the widget itself, while isVisible() would also be false
            // because of a hidden parent and so could pass for the wrong reason.
            EXPECT_TRUE(form.ivy->isHidden());
        }
        answerFileDialog(logo);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Load image...")), Qt::LeftButton);
        EXPECT_FALSE(form.ivy->isHidden());
        EXPECT_EQ(form.ivy->pixmap().size(), QSize(120, 24));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        EXPECT_EQ(form.Label20->text(), QStringLiteral("Publishing Complete"));
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    // The title was noted once per chooser, so two equal entries also show that the button opened
    // the chooser both times.
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("Choose a directory to store the ebook file in")));
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], QStringLiteral("This file is not a Windows bitmap: ") + damaged);
    EXPECT_EQ(
        told[1], QStringLiteral("This image is too large. The maximum size is 30 pixels high by 165 pixels wide."));
    const QString published = QDir(chosen).filePath(QStringLiteral("tools.qbe"));
    // Searches for the logo file's bytes as a whole, so the logo has to be carried unchanged and
    // not converted.
    EXPECT_TRUE(readFileBytes(published).contains(logoBytes)) << "the publication carries the logo";
    EXPECT_FALSE(QFileInfo::exists(outFile(QStringLiteral("tools.qbe")))) << "only the chosen folder is written";

    // Opened again it shows the logo; "Clear" takes it away, and the next publication has none.
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        EXPECT_EQ(form.RzMultiEdit1->text(), chosen);
        clickNode(form.tree, QStringLiteral("Custom Logo"));
        EXPECT_FALSE(form.ivy->isHidden());
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("Clear")), Qt::LeftButton);
        EXPECT_TRUE(form.ivy->isHidden());
        // Publishes into the same folder under the same name, so the file examined below has to be
        // the new one without the logo.
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    EXPECT_TRUE(document().logoPicture.isEmpty());
    EXPECT_FALSE(readFileBytes(published).contains(logoBytes));
    // Without the logo the publication is again compared byte for byte with the document's own
    // file.
    EXPECT_EQ(readFileBytes(published), readFileBytes(window->OpenFilename()));
}

TEST_F(ExportMenuTest, PreviewStartsTheEBookJustPublished)
{
    // A reader that writes down how it was started stands in for the real one: the eBook starts with it.
    const QString overlay = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/quillbox");
    ASSERT_TRUE(QDir().mkpath(overlay));
    const QString reader = overlay + QStringLiteral("/qbreader");
    const QString started = path(QStringLiteral("started.txt"));
    // The shell sets $0 to the path it was started by, and the script writes that to started.txt.
    // "exit 0" ends it there, so the shell does not go on to read the document that follows the
    // reader inside the eBook.
    ASSERT_TRUE(writeFileBytes(reader, "#!/bin/sh\necho \"$0\" > '" + started.toLocal8Bit() + "'\nexit 0\n"));
    // The execute right is needed because the eBook made from this file is started as a program.
    ASSERT_TRUE(QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    struct RemovedAtTheEnd
    {
        QString file;
        ~RemovedAtTheEnd() { QFile::remove(file); }
    } standIn { reader };
    window.reset();
    openControllerWindow(true);

    bool previewOffered = false;
    whenModal<TPublishEBookForm>([&](TPublishEBookForm &form) {
        typeInto(form.RzMultiEdit1, out());
        // Chooses the standalone program, the kind that can be started; with RadioButton8 the
        // preview button is not shown.
        clickChoice(form.RadioButton7);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Publish")), Qt::LeftButton);
        previewOffered = form.MFButton3->isVisible();
        // Clicked only if it is shown; the assertion after the command reports a missing button,
        // and OK still closes the dialog.
        if (previewOffered)
            QTest::mouseClick(form.MFButton3, Qt::LeftButton);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Publish to EBook...") }));
    ASSERT_TRUE(previewOffered);
    // The eBook runs as a process of its own, so its note appears some time after the click. The
    // wait ends as soon as the file has content and gives up after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readFileBytes(started).isEmpty(); }, 10000)) << "the eBook did not start";
    // The path must be that of the published file in the out folder, which shows that the eBook
    // itself was started and not the reader it was made from. trimmed() takes off the line end
    // that echo adds.
    EXPECT_EQ(readFileBytes(started).trimmed(), QDir(out()).filePath(QStringLiteral("tools")).toLocal8Bit());
}
