// The hyperlink commands in the window: "Hyperlink..." with "Go", launching the link at the caret, the scans and
// their check mark, where the commands sit, and the item chooser that the dialog opens.
#include "dialogs/choosenodeform.h"
#include "dialogs/hyperlinktarget.h"
#include "dialogs/shapehyperlinkform.h"
#include "editor/links/notehyperlinks.h"
#include "editor/window/maineditor.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "pagecontent/drawingview/blockviewer.h"
#include "platform/graphics/imageformat.h"
#include "platform/richtext/richviewedit.h"
#include "support/drawingfixtures.h"
#include "ui/outlineicons.h"
#include "ui/zarnbutton.h"
#include "ui/zarnradiogroup.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class HyperlinksWindowTest : public EditorWindowTest
{
protected:
    // The note "Alpha" ("Hello") with the keyboard focus in it.
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("links.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        QCoreApplication::processEvents();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
    void trigger(const char *name) const
    {
        QCoreApplication::processEvents();
        action(name)->trigger();
    }
    static TShapeHyperlinkResult linkTo(const char *target, bool follow)
    {
        TShapeHyperlinkResult link;
        link.target = QString::fromLatin1(target);
        link.follow = follow;
        return link;
    }
};

} // namespace

TEST_F(HyperlinksWindowTest, GoAppliesTheLinkInItsOwnNoteThenShowsTheTarget)
{
    openAlpha();
    rve()->selectAll();
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", true));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    EXPECT_TRUE(prompts.hyperlinkRequests[0].showLinkAppearance);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_TRUE(window->IsModified());
    rve()->setCaretPosition(2);
    EXPECT_TRUE(HyperlinkTargetAtCaret(*rve()).isEmpty()) << "the target note stays as it was";
    focus(QStringLiteral("Alpha"));
    rve()->setCaretPosition(2);
    EXPECT_EQ(HyperlinkTargetAtCaret(*rve()), QLatin1String("quillbox://id.3"));
}

TEST_F(HyperlinksWindowTest, ALinkLooksLikeTheProgramsLinksUntilTheUserPicksColoursOfHisOwn)
{
    openAlpha();
    rve()->moveCursor(QTextCursor::End);
    const TColor linkColor = TColor(window->programSettings().DefURLFontColor);
    TShapeHyperlinkResult untouched = linkTo("quillbox://id.3", false);
    untouched.textColor = linkColor; // the dialog's pickers as they were preset
    prompts.hyperlinkAnswers.push_back(untouched);
    ASSERT_EQ(QApplication::focusWidget(), rve());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    EXPECT_EQ(prompts.hyperlinkRequests[0].textColor, linkColor);
    EXPECT_EQ(noteText(), QStringLiteral("Helloquillbox://id.3"));
    rve()->setCaretPosition(int(noteText().size()) - 2);
    const TFontInfo &look = rve()->style().TextStyles.at(rve()->curTextStyleNo());
    EXPECT_TRUE(look.Jump);
    EXPECT_EQ(look.Color, linkColor);
    EXPECT_TRUE(look.Style & RichFontStyle::Underline) << "underlined, as \"DefURLFontUnderline\" says";

    // Colours the user chose stay as the next link's.
    TShapeHyperlinkResult green = linkTo("quillbox://id.4", false);
    green.textColor = TColor(0x008000);
    prompts.hyperlinkAnswers.push_back(green);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    prompts.hyperlinkAnswers.push_back(std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 3u);
    EXPECT_EQ(prompts.hyperlinkRequests[2].textColor, TColor(0x008000));
}

TEST_F(HyperlinksWindowTest, TheLinkAtTheCaretIsEditedAndLaunched)
{
    openAlpha();
    rve()->selectAll();
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.4", false));
    trigger("rvActionInsertHyperlink1");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));

    rve()->setCaretPosition(2);
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", false));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 2u);
    EXPECT_EQ(prompts.hyperlinkRequests[1].target, QLatin1String("quillbox://id.4"));

    rve()->setCaretPosition(2);
    trigger("qbaNoteLaunchHyperlink");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
}

TEST_F(HyperlinksWindowTest, ManualScansSwitchTheAutomaticScanOffAndItsCommandSwitchesItOnWithAScan)
{
    openAlpha();
    typeIntoNote(QStringLiteral(" see www.example.com"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaAutoScanForURLs")->isChecked());
    const auto targetInAddress = [this] {
        rve()->setCaretPosition(int(rve()->richDocument().plainText().size()) - 3);
        return HyperlinkTargetAtCaret(*rve());
    };

    trigger("qbaScanAndMarkURLs");
    QCoreApplication::processEvents();
    EXPECT_FALSE(action("qbaAutoScanForURLs")->isChecked());
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
    EXPECT_TRUE(window->IsModified());

    trigger("qbaScanClearURLs");
    EXPECT_TRUE(targetInAddress().isEmpty());

    trigger("qbaAutoScanForURLs");
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaAutoScanForURLs")->isChecked());
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
}

TEST_F(HyperlinksWindowTest, TheCommandsSitInTheInsertMenu)
{
    openAlpha();
    QStringList insertMenu;
    for (QAction *menu : window->menuBar()->actions()) {
        if (menu->text() == QLatin1String("&Insert")) {
            for (const QAction *command : menu->menu()->actions())
                insertMenu << command->objectName();
        }
    }
    for (const char *name : { "rvActionInsertHyperlink1", "qbaNoteLaunchHyperlink", "qbaNoteClearHyperlink",
             "qbaScanAndMarkURLs", "qbaScanClearURLs", "qbaAutoScanForURLs" })
        EXPECT_TRUE(insertMenu.contains(QLatin1String(name))) << name;
    EXPECT_EQ(action("rvActionInsertHyperlink1")->shortcut(), QKeySequence(Qt::Key_F12));
}

namespace {

QByteArray png(Qt::GlobalColor color)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Whether a widget shows more than one colour.
bool showsSomething(QWidget *widget)
{
    const QImage shot = widget->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
        }
    }
    return false;
}

QTreeWidgetItem *rowNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Scripted answers, except that "Hyperlink..." opens the real dialog for the test to drive.
class RealHyperlinkDialogPrompts : public ScriptedPrompts
{
public:
    QWidget *parent = nullptr;
    std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override
    {
        hyperlinkRequests.push_back(request);
        return TWindowPrompts(parent).editHyperlink(request, chooser);
    }
};

class HyperlinkDialogWindowTest : public HyperlinksWindowTest
{
protected:
    RealHyperlinkDialogPrompts realPrompts;
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }
    void openWithRealDialog(const QString &fileName)
    {
        window = std::make_unique<TMainEditor>(settings, &realPrompts);
        realPrompts.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
    }
};

} // namespace

// F12, then "Quillbox Item" in the "Hyperlink..." dialog: the chooser shows the outline's icons with their flags and
// previews the image, the painting and the drawing of the document; the chosen drawing becomes the target.
TEST_F(HyperlinkDialogWindowTest, TheItemChooserShowsIconsFlagsAndPicturePreviews)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.flags = { { 11, 5, QStringLiteral("Later") } };
    document.items[1].flagId = 11; // Alpha
    document.items[3].content = png(Qt::red); // Picture
    document.items[3].imageFormat = ImageFormat::Png;
    document.items[4].content = png(Qt::blue); // Doodle
    document.items[5].content = drawingfixtures::rectDrawing(); // Sketch
    openWithRealDialog(writeDataFile(QStringLiteral("chooser.qbx"), document));
    if (!window->viewOptions().flagNextToName)
        trigger("qbaFlagNextToIcon");
    ASSERT_TRUE(window->viewOptions().flagNextToName);
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    QCoreApplication::processEvents();

    TOutlineIcons icons;
    bool inspected = false;
    const auto inspectChooser = [&] {
        auto *items = qobject_cast<TChooseNodeForm *>(QApplication::activeModalWidget());
        ASSERT_NE(items, nullptr);
        QTreeWidget *tree = items->vstCateg;
        // The flag picture stands before the icon; an expanded notebook shows its opened icon.
        const QImage alpha = rowNamed(tree, QStringLiteral("Alpha"))->icon(0).pixmap(34, 16).toImage();
        const QImage flag = icons.flagIcon(5).pixmap(16, 16).toImage().convertToFormat(alpha.format());
        EXPECT_EQ(alpha.copy(0, 0, 16, 16), flag);
        const QImage notebook = rowNamed(tree, QStringLiteral("Notebook"))->icon(0).pixmap(34, 16).toImage();
        EXPECT_EQ(notebook.copy(18, 0, 16, 16),
            icons.treeImage(3 + OutlineIcon::OpenedNotebookOffset).convertToFormat(notebook.format()));
        if (!items->cbShowPreview->isChecked())
            QTest::mouseClick(items->cbShowPreview, Qt::LeftButton, {}, QPoint(6, items->cbShowPreview->height() / 2));
        QTest::mouseClick(items->rbActualContent, Qt::LeftButton, {}, QPoint(6, items->rbActualContent->height() / 2));
        const auto pick = [&](const char *name) {
            QTreeWidgetItem *row = rowNamed(tree, QString::fromLatin1(name));
            ASSERT_NE(row, nullptr) << name;
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
            QCoreApplication::processEvents();
        };
        pick("Picture");
        EXPECT_FALSE(items->picture->isHidden());
        EXPECT_EQ(items->picture->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
        pick("Doodle");
        EXPECT_FALSE(items->picture->isHidden());
        EXPECT_EQ(items->picture->pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));
        pick("Sketch");
        EXPECT_TRUE(items->picture->isHidden());
        EXPECT_FALSE(items->BlockDraw->isHidden());
        EXPECT_TRUE(showsSomething(items->BlockDraw)) << "the drawing is drawn";
        inspected = true;
        QTest::mouseClick(items->MMButton8, Qt::LeftButton);
    };
    const auto driveDialog = [&] {
        auto *form = qobject_cast<TShapeHyperlinkForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QAbstractButton *itemType = nullptr;
        for (QAbstractButton *type : form->rgType->findChildren<QAbstractButton *>()) {
            if (type->text() == QLatin1String("Quillbox Item"))
                itemType = type;
        }
        ASSERT_NE(itemType, nullptr);
        // Choosing the item type asks for the item at once.
        QTimer::singleShot(0, inspectChooser);
        QTest::mouseClick(itemType, Qt::LeftButton, {}, QPoint(6, itemType->height() / 2));
        EXPECT_TRUE(inspected);
        EXPECT_EQ(form->rgType->ItemIndex(), HyperlinkType::Item);
        const QString sketchId = QString::number(node(QStringLiteral("Sketch"))->item.Id);
        EXPECT_TRUE(form->txtTarget->currentText().endsWith(QStringLiteral("id.") + sketchId))
            << form->txtTarget->currentText().toStdString();
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    };
    QTimer::singleShot(0, driveDialog);
    ASSERT_EQ(QApplication::focusWidget(), rve());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(realPrompts.hyperlinkRequests.size(), 1u);
    EXPECT_TRUE(inspected);
}
