// The hyperlink commands in the window: "Hyperlink..." with "Go", launching the link at the caret, the scans and
// their check mark, where the commands sit, and the item chooser that the dialog opens.
#include "core/utils/itemkinds.h"
#include "core/utils/numbertext.h"
#include "dialogs/choosenodeform.h"
#include "dialogs/chooserrowdelegate.h"
#include "dialogs/hyperlinktarget.h"
#include "dialogs/shapehyperlinkform.h"
#include "editor/links/notehyperlinks.h"
#include "editor/window/maineditor.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "export/bulletednote.h"
#include "pagecontent/drawingview/blockviewer.h"
#include "pagecontent/pageobjects/annotationimages.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "platform/graphics/imageformat.h"
#include "platform/richtext/richview.h"
#include "platform/richtext/richviewedit.h"
#include "support/compressionfixtures.h"
#include "support/drawingfixtures.h"
#include "support/eventwaiting.h"
#include "support/notefixtures.h"
#include "support/openedurls.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "ui/exsplitter.h"
#include "ui/mouseevents.h"
#include "ui/notebullets.h"
#include "ui/outlineicons.h"
#include "ui/sunkenframesamples.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarnpngimagelist.h"
#include "ui/zarnradiogroup.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Runs the hyperlink commands in a real window on a note that has the keyboard focus. The answers
// of the "Hyperlink..." dialog are queued in prompts before the command starts, and what the
// dialog would have been shown is read afterwards from prompts.hyperlinkRequests. Whether a link
// arrived is checked by placing the caret in the text and asking for the target there. The
// fixtures further down build on this one and open the real dialogs instead.
class HyperlinksWindowTest : public EditorWindowTest
{
protected:
    // The note "Alpha" ("Hello") with the keyboard focus in it.
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("links.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        // The shortcuts and typed text of these tests go to the focused widget, so the note must
        // hold the focus; the events run next let the change take effect.
        rve()->setFocus();
        QCoreApplication::processEvents();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
    void trigger(const char *name) const
    {
        // A disabled QAction ignores trigger(), so waiting events are run first to let pending
        // state changes reach the action.
        QCoreApplication::processEvents();
        action(name)->trigger();
    }
    // An answer with a target and the choice between OK (false) and Go (true). Its other fields
    // keep their defaults; a test that needs a colour sets it afterwards.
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
    // With text selected the link is laid on that text, so the note's wording does not change.
    rve()->selectAll();
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", true));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    // For a note the dialog is asked to offer the link's appearance as well as its target.
    EXPECT_TRUE(prompts.hyperlinkRequests[0].showLinkAppearance);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_TRUE(window->IsModified());
    // Position 2 lies inside the text that was selected in "Alpha". Were the link applied after
    // the jump, it would turn up here in "Beta".
    rve()->setCaretPosition(2);
    EXPECT_TRUE(HyperlinkTargetAtCaret(*rve()).isEmpty()) << "the target note stays as it was";
    focus(QStringLiteral("Alpha"));
    rve()->setCaretPosition(2);
    EXPECT_EQ(HyperlinkTargetAtCaret(*rve()), QLatin1String("quillbox://id.3"));
}

TEST_F(HyperlinksWindowTest, ALinkLooksLikeTheProgramsLinksUntilTheUserPicksColoursOfHisOwn)
{
    openAlpha();
    // The caret goes to the end with nothing selected, so the link brings its own text and is
    // appended to "Hello".
    rve()->moveCursor(QTextCursor::End);
    const TColor linkColor = TColor(window->programSettings().DefURLFontColor);
    TShapeHyperlinkResult untouched = linkTo("quillbox://id.3", false);
    untouched.textColor = linkColor; // the dialog's pickers as they were preset
    prompts.hyperlinkAnswers.push_back(untouched);
    // The keys below go to whatever widget has the focus, so a lost focus stops the test here and
    // not in a puzzling later check.
    ASSERT_EQ(QApplication::focusWidget(), rve());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    EXPECT_EQ(prompts.hyperlinkRequests[0].textColor, linkColor);
    EXPECT_EQ(noteText(), QStringLiteral("Helloquillbox://id.3"));
    // Two characters before the end is inside the inserted link, so the current text style is the
    // link's.
    rve()->setCaretPosition(int(noteText().size()) - 2);
    const TFontInfo &look = rve()->style().TextStyles.at(rve()->curTextStyleNo());
    EXPECT_TRUE(look.Jump);
    EXPECT_EQ(look.Color, linkColor);
    EXPECT_TRUE(look.Style & RichFontStyle::Underline) << "underlined, as \"DefURLFontUnderline\" says";

    // Colours the user chose stay as the next link's.
    TShapeHyperlinkResult green = linkTo("quillbox://id.4", false);
    // A colour different from the preset counts as the user's choice and is remembered for the
    // next link.
    green.textColor = TColor(0x008000);
    prompts.hyperlinkAnswers.push_back(green);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // An empty answer stands for a cancelled dialog. This third opening changes nothing in the
    // note; it is there so that its request shows which colour the dialog is preset with.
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

    // The caret stands in the link with no selection, and that is enough for the command to edit
    // it: the request carries the old target id.4.
    rve()->setCaretPosition(2);
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", false));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 2u);
    EXPECT_EQ(prompts.hyperlinkRequests[1].target, QLatin1String("quillbox://id.4"));

    rve()->setCaretPosition(2);
    // Arriving at "Beta", which has id 3, shows that the edit replaced the old target and that
    // launching reads the new one.
    trigger("qbaNoteLaunchHyperlink");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
}

TEST_F(HyperlinksWindowTest, ManualScansSwitchTheAutomaticScanOffAndItsCommandSwitchesItOnWithAScan)
{
    openAlpha();
    typeIntoNote(QStringLiteral(" see www.example.com"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaAutoScanForURLs")->isChecked());
    // The address ends the note, so three characters before the end is always within it: before
    // its "com". The position is worked out anew at each call.
    const auto targetInAddress = [this] {
        rve()->setCaretPosition(int(rve()->richDocument().plainText().size()) - 3);
        return HyperlinkTargetAtCaret(*rve());
    };

    // Marking by hand switches the automatic scan off; otherwise a later automatic scan could mark
    // again what the user clears by hand.
    trigger("qbaScanAndMarkURLs");
    QCoreApplication::processEvents();
    EXPECT_FALSE(action("qbaAutoScanForURLs")->isChecked());
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
    EXPECT_TRUE(window->IsModified());

    trigger("qbaScanClearURLs");
    EXPECT_TRUE(targetInAddress().isEmpty());

    // Switching the automatic scan on scans at once: the address is marked again without any
    // typing or waiting in between.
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
            // Collects the entries that stand directly in the Insert menu. A command moved into a
            // submenu would not be found and the test would fail.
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

// A picture of one colour as PNG bytes in memory, so that any pixel of a preview tells which item
// it came from.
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
    // Compares each pixel with the top left one and stops at the first that differs, so a blank
    // widget of whatever colour gives false.
    const QImage shot = widget->grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// The link kind's large icon of that caption in the hyperlink dialog.
QAbstractButton *linkKind(const TShapeHyperlinkForm &form, const QString &caption)
{
    // Hidden buttons are passed over, so the button returned can be clicked; if none fits the
    // result is null, which the callers check.
    for (QAbstractButton *kind : form.rgType->findChildren<QAbstractButton *>())
        if (kind->isVisible() && kind->text() == caption)
            return kind;
    return nullptr;
}

QTreeWidgetItem *rowNamed(QTreeWidget *tree, const QString &name)
{
    // Searches all levels by the start of the name and takes the first match, so a test must not
    // use names that begin alike. No match gives null.
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Scripted answers, except that "Hyperlink..." opens the real dialog for the test to drive.
class RealHyperlinkDialogPrompts : public ScriptedPrompts
{
public:
    // Set once the window exists: the window takes the prompts in its constructor, so its own
    // address cannot be known before.
    QWidget *parent = nullptr;
    std::optional<TShapeHyperlinkResult> editHyperlink(
        const TShapeHyperlinkRequest &request, const TChooseNodeRequest &chooser) override
    {
        // Recorded before the dialog opens, because the call below returns when the dialog has
        // been closed.
        hyperlinkRequests.push_back(request);
        return TWindowPrompts(parent).editHyperlink(request, chooser);
    }
};

// Opens the window with prompts that show the real hyperlink dialog. That dialog is modal and
// holds up the key press that opened it, so a test has to schedule the code that drives it
// beforehand.
class HyperlinkDialogWindowTest : public HyperlinksWindowTest
{
protected:
    // A member of this class is destroyed before those of its base, where the window is kept. That
    // is why TearDown() lets the window go while the prompts still exist.
    RealHyperlinkDialogPrompts realPrompts;
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }
    void openWithRealDialog(const QString &fileName)
    {
        // The window is made by hand and not with openWindow(), so that it gets realPrompts in
        // place of the scripted prompts.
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
    // Ties the note to flag 11 defined above, whose picture number 5 is the one compared with
    // flagIcon(5) below.
    document.items[1].flagId = 11; // Alpha
    document.items[3].content = png(Qt::red); // Picture
    document.items[3].imageFormat = ImageFormat::Png;
    document.items[4].content = png(Qt::blue); // Doodle
    document.items[5].content = drawingfixtures::rectDrawing(); // Sketch
    openWithRealDialog(writeDataFile(QStringLiteral("chooser.qbx"), document));
    // The flag is drawn beside the icon only with this option on. It is switched when needed and
    // then asserted, since the image comparison rests on it.
    if (!window->viewOptions().flagNextToName)
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaFlagNextToIcon")));
    ASSERT_TRUE(window->viewOptions().flagNextToName);
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    QCoreApplication::processEvents();

    TOutlineIcons icons;
    // A failed ASSERT leaves only the lambda it stands in. This flag is set at the end of the
    // inspection, so checking it outside shows whether the inspection ran through.
    bool inspected = false;
    const auto inspectChooser = [&] {
        auto *items = qobject_cast<TChooseNodeForm *>(QApplication::activeModalWidget());
        ASSERT_NE(items, nullptr);
        QTreeWidget *tree = items->vstCateg;
        // The flag picture stands before the icon; an expanded notebook shows its opened icon.
        const QImage alpha = rowNamed(tree, QStringLiteral("Alpha"))->icon(0).pixmap(34, 16).toImage();
        // QImage compares formats as well as pixels, so the expected picture is brought to the
        // format of the grabbed one.
        const QImage flag = icons.flagIcon(5).pixmap(16, 16).toImage().convertToFormat(alpha.format());
        EXPECT_EQ(alpha.copy(0, 0, 16, 16), flag);
        const QImage notebook = rowNamed(tree, QStringLiteral("Notebook"))->icon(0).pixmap(34, 16).toImage();
        EXPECT_EQ(notebook.copy(18, 0, 16, 16),
            icons.treeImage(3 + OutlineIcon::OpenedNotebookOffset).convertToFormat(notebook.format()));
        // The click goes near the left edge, where the check mark is. A check box may be wider
        // than its caption, and a click on the empty part would not switch it.
        if (!items->cbShowPreview->isChecked())
            QTest::mouseClick(items->cbShowPreview, Qt::LeftButton, {}, QPoint(6, items->cbShowPreview->height() / 2));
        QTest::mouseClick(items->rbActualContent, Qt::LeftButton, {}, QPoint(6, items->rbActualContent->height() / 2));
        const auto pick = [&](const char *name) {
            QTreeWidgetItem *row = rowNamed(tree, QString::fromLatin1(name));
            ASSERT_NE(row, nullptr) << name;
            // The row is picked by a click in the tree's viewport, whose coordinates
            // visualItemRect() uses, so the preview follows as it does for a user.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
            QCoreApplication::processEvents();
        };
        pick("Picture");
        EXPECT_FALSE(items->picture->isHidden());
        // The item's picture is of one colour, so a pixel a little inside its corner is enough to
        // tell red "Picture" from blue "Doodle".
        EXPECT_EQ(items->picture->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
        pick("Doodle");
        EXPECT_FALSE(items->picture->isHidden());
        EXPECT_EQ(items->picture->pixmap().toImage().pixelColor(2, 2), QColor(Qt::blue));
        pick("Sketch");
        // A drawing is previewed in a view of its own, so the picture widget gives way to
        // BlockDraw.
        EXPECT_TRUE(items->picture->isHidden());
        EXPECT_FALSE(items->BlockDraw->isHidden());
        EXPECT_TRUE(showsSomething(items->BlockDraw)) << "the drawing is drawn";
        inspected = true;
        // MMButton8 accepts the chosen row. The last row picked was "Sketch", so its id is the one
        // expected in the dialog's target.
        QTest::mouseClick(items->MMButton8, Qt::LeftButton);
    };
    const auto driveDialog = [&] {
        auto *form = qobject_cast<TShapeHyperlinkForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QAbstractButton *itemType = linkKind(*form, QStringLiteral("Quillbox Item"));
        ASSERT_NE(itemType, nullptr);
        // Choosing the item type asks for the item at once.
        QTimer::singleShot(0, inspectChooser);
        QTest::mouseClick(itemType, Qt::LeftButton, {}, QPoint(6, itemType->height() / 2));
        EXPECT_TRUE(inspected);
        EXPECT_EQ(form->rgType->ItemIndex(), HyperlinkType::Item);
        const QString sketchId = QString::number(node(QStringLiteral("Sketch"))->item.Id);
        // The end of the target is compared, so the check covers the id without depending on what
        // stands before it.
        EXPECT_TRUE(form->txtTarget->currentText().endsWith(QStringLiteral("id.") + sketchId))
            << form->txtTarget->currentText().toStdString();
        // Cancelled, so the note stays as it was; the target has already been read.
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    };
    // The same order as for the chooser: the key press below does not return until the dialog
    // closes, so its driver has to be waiting in the event queue.
    QTimer::singleShot(0, driveDialog);
    ASSERT_EQ(QApplication::focusWidget(), rve());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(realPrompts.hyperlinkRequests.size(), 1u);
    EXPECT_TRUE(inspected);
}

// The item chooser opens on the item chosen last, and previews it at once: a painting shows its picture before the
// user clicks anything.
TEST_F(HyperlinkDialogWindowTest, TheItemChooserOpensOnThePaintingChosenLastShowingItsPicture)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    // Blue is looked for when the chooser opens a second time, to tell this picture from another
    // item's.
    document.items[4].content = png(Qt::blue); // Doodle
    openWithRealDialog(writeDataFile(QStringLiteral("chooser.qbx"), document));
    window->activateWindow();
    focus(QStringLiteral("Alpha"));
    rve()->setFocus();
    QCoreApplication::processEvents();
    QColor openedOn;
    bool pictureShown = false;
    // The chooser worked through "Quillbox Item" of the F12 dialog, which is then cancelled.
    const auto throughItemType = [&](const std::function<void(TChooseNodeForm &)> &work) {
        const auto driveDialog = [&] {
            auto *form = qobject_cast<TShapeHyperlinkForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            QAbstractButton *itemType = linkKind(*form, QStringLiteral("Quillbox Item"));
            ASSERT_NE(itemType, nullptr);
            // Arranged before the click, which blocks while the chooser is open.
            WindowDriving::whenModal<TChooseNodeForm>(work);
            QTest::mouseClick(itemType, Qt::LeftButton, {}, QPoint(6, itemType->height() / 2));
            QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        };
        // After the first round the dialogs have taken activation and focus, so both are given
        // back before the next F12.
        QApplication::setActiveWindow(window.get());
        rve()->setFocus();
        QCoreApplication::processEvents();
        QTimer::singleShot(0, driveDialog);
        QTest::keyClick(rve(), Qt::Key_F12);
    };
    // The first visit switches the preview to actual content and accepts "Doodle"; the second
    // visit relies on both being remembered.
    throughItemType([](TChooseNodeForm &items) {
        if (!items.cbShowPreview->isChecked())
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
        QTest::mouseClick(items.rbActualContent, Qt::LeftButton, {}, QPoint(6, items.rbActualContent->height() / 2));
        QTreeWidgetItem *doodle = rowNamed(items.vstCateg, QStringLiteral("Doodle"));
        ASSERT_NE(doodle, nullptr);
        QTest::mouseClick(
            items.vstCateg->viewport(), Qt::LeftButton, {}, items.vstCateg->visualItemRect(doodle).center());
        QTest::mouseClick(items.MMButton8, Qt::LeftButton);
    });
    throughItemType([&](TChooseNodeForm &items) {
        // Read before any click in the second chooser, so the picture can only come from the row
        // it opened on.
        pictureShown = !items.picture->isHidden() && !items.picture->pixmap().isNull();
        if (pictureShown)
            openedOn = items.picture->pixmap().toImage().pixelColor(2, 2);
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    });
    EXPECT_TRUE(pictureShown) << "the painting chosen last is previewed at once";
    // The checks stand outside the lambdas, after both dialogs have closed, and use values copied
    // out of the chooser while it lived.
    EXPECT_EQ(openedOn, QColor(Qt::blue));
}

namespace {

// Names of the top level rows in the order shown; rows below a notebook are left out, which is how
// the tests tell the tree from the flat index.
QStringList topLevelNames(const QTreeWidget &tree)
{
    QStringList names;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        names << tree.topLevelItem(row)->text(0);
    return names;
}

// How many pixels of the row are near the colour (anti-aliased text strokes included).
int pixelsNear(QTreeWidget *tree, QTreeWidgetItem *row, const QColor &colour)
{
    // The grab is limited to the row, so the same colour elsewhere in the tree is not counted. The
    // row has to be scrolled into view.
    const QRect area = tree->visualItemRect(row);
    const QImage shot = tree->viewport()->grab(area).toImage();
    int near = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // The differences of red, green and blue are added and must stay below 60. Against
            // navy (0, 0, 128) a pixel of (10, 10, 150) gives 42 and counts, while white gives 637
            // and does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 60)
                ++near;
        }
    }
    return near;
}

void clickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    // On a missing row this returns from the helper alone; the calling test goes on with the
    // failure recorded.
    ASSERT_NE(row, nullptr);
    // The row's rectangle is taken after scrolling, since a row out of view would give a point
    // outside the viewport and the click would miss it.
    tree->scrollToItem(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
    QCoreApplication::processEvents();
}

void clickHeader(QTreeWidget *tree)
{
    // Twenty pixels from the left is within the first column, so the click sorts by name.
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, {}, QPoint(20, tree->header()->height() / 2));
    QCoreApplication::processEvents();
}

// Types the text into the widget, clicked first to take the keyboard.
void typeInto(QWidget *widget, const QString &text)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    // Selects what the field already holds, so that the typed text replaces it. The second search
    // would otherwise be added to the first.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

QTreeWidgetItem *notebookRow(const QTreeWidget &tree)
{
    // Without the recursive flag this looks at the top level alone and wants the exact name.
    const QList<QTreeWidgetItem *> found = tree.findItems(QStringLiteral("Notebook"), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Works in the item chooser reached through the hyperlink dialog. A test gives chooseThrough() one
// function per opening of the chooser; each must leave the chooser closed, since the dialogs are
// modal and nothing further runs until it is. The hyperlink dialog is cancelled at the end, so the
// note is not changed, and the target it held is what the tests compare.
class ItemChooserWindowTest : public HyperlinkDialogWindowTest
{
protected:
    // "Alpha" holds two anchors and a header of its own.
    void openChooserDocument()
    {
        DataFileFixture::Document document = EditorFixture::everyKind();
        // This content supplies the anchors "top" and "inner" that the chooser lists for the note,
        // and the text "Anchored" that the preview shows.
        document.items[1].content = RvfFixture::everyItemKind(); // Alpha
        document.items[1].author = QStringLiteral("Ann Author");
        document.items[1].keywords = QStringLiteral("plans");
        document.items[1].comments = QStringLiteral("first draft");
        openWithRealDialog(writeDataFile(QStringLiteral("chooser.qbx"), document));
        window->activateWindow();
        // The link is asked for from "Beta", so choosing "Alpha" refers to another note than the
        // one being edited.
        focus(QStringLiteral("Beta"));
        rve()->setFocus();
        QCoreApplication::processEvents();
    }
    // F12, then "Quillbox Item" (or the item button once the type is chosen) opens the chooser for the step;
    // the dialog's target afterwards, the hyperlink dialog cancelled.
    QString chooseThrough(const std::vector<std::function<void(TChooseNodeForm &)>> &steps)
    {
        QString target;
        bool reached = false;
        const auto driveDialog = [&] {
            auto *form = qobject_cast<TShapeHyperlinkForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            // The hyperlink dialog stays open through the loop, so with two or more steps the
            // chooser is opened repeatedly from the same dialog.
            for (size_t n = 0; n < steps.size(); ++n) {
                // Set up before the click that opens the chooser, because that click returns only
                // when the step has closed it.
                WindowDriving::whenModal<TChooseNodeForm>(steps[n]);
                QAbstractButton *opener = form->btnQuillboxLink;
                // The first time, choosing the type opens the chooser by itself. After that the
                // type is already chosen, so the item button is used to open it again.
                if (n == 0) {
                    for (QAbstractButton *type : form->rgType->findChildren<QAbstractButton *>()) {
                        if (type->text() == QLatin1String("Quillbox Item"))
                            opener = type;
                    }
                }
                ASSERT_TRUE(opener->isEnabled());
                QTest::mouseClick(opener, Qt::LeftButton, {}, QPoint(6, opener->height() / 2));
            }
            // Taken after the last step and before cancelling, so it is the target left by the
            // final choice.
            target = form->txtTarget->currentText();
            reached = true;
            QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        };
        QTimer::singleShot(0, driveDialog);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(QApplication::focusWidget(), rve());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        EXPECT_TRUE(reached);
        return target;
    }
    // Ids are read from the open document, so the tests do not depend on the numbers given in the
    // fixture.
    QString idOf(const char *name) const { return QString::number(node(QString::fromLatin1(name))->item.Id); }
};

} // namespace

// The notebook's count is a text of its own after the name: navy, and the highlight's text colour on the focused
// row; typed letters go to the item whose name starts with them; the flat index sorts by a header click and turns
// round on the next; Find wraps round and tells when nothing matches; the summary and the note's own content show;
// the anchor chosen goes into the link; Help opens the hyperlink page.
TEST_F(ItemChooserWindowTest, TheChooserFindsSortsPreviewsAndHandsBackTheChosenAnchor)
{
    openChooserDocument();
    QString notFound;
    const QString target = chooseThrough({ [&](TChooseNodeForm &items) {
        QTreeWidget *tree = items.vstCateg;
        QTreeWidgetItem *notebook = rowNamed(tree, QStringLiteral("Notebook"));
        ASSERT_NE(notebook, nullptr);
        EXPECT_EQ(notebook->text(0), QStringLiteral("Notebook"));
        // Choosing "Alpha" takes the focus off the notebook's row, whose count must then be navy.
        // Moving up one row brings the focus to the notebook, where navy has to disappear in
        // favour of the highlight's text colour.
        clickRow(tree, rowNamed(tree, QStringLiteral("Alpha")));
        ASSERT_TRUE(tree->hasFocus());
        // The active colours are named expressly, since a palette may hold another highlight text
        // colour for inactive windows.
        const QColor highlightText = tree->palette().color(QPalette::Active, QPalette::HighlightedText);
        EXPECT_GT(pixelsNear(tree, notebook, TChooserRowDelegate::countColour()), 0) << "(2) in navy";
        QTest::keyClick(tree, Qt::Key_Up);
        ASSERT_EQ(tree->currentItem(), notebook);
        EXPECT_EQ(pixelsNear(tree, notebook, TChooserRowDelegate::countColour()), 0);
        EXPECT_GT(pixelsNear(tree, notebook, highlightText), 0);
        EXPECT_EQ(items.chosenId(), node(QStringLiteral("Notebook"))->item.Id);

        // Type-ahead by the start of names, in any letter case.
        QTest::keyClicks(tree, QStringLiteral("dO"));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Doodle"));
        // Letters typed within the interval extend the same search. Waiting past it makes "be" a
        // new search; without the pause the tree would look for "dobe".
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(tree, QStringLiteral("be"));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Beta"));

        // Flat index, then sorted by name and reversed.
        QTest::mouseClick(items.tabs, Qt::LeftButton, {}, items.tabs->tabRect(1).center());
        EXPECT_FALSE(items.treeMode());
        // Before any header click the flat index lists the items of all levels in document order.
        EXPECT_EQ(
            topLevelNames(*tree), QStringList({ "Notebook", "Alpha", "Beta", "Picture", "Doodle", "Sketch", "Empty" }));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Beta")) << "the chosen item stays focused";
        // The first click sorts names upwards, the next one turns the order round.
        clickHeader(tree);
        EXPECT_EQ(
            topLevelNames(*tree), QStringList({ "Alpha", "Beta", "Doodle", "Empty", "Notebook", "Picture", "Sketch" }));
        clickHeader(tree);
        EXPECT_EQ(
            topLevelNames(*tree), QStringList({ "Sketch", "Picture", "Notebook", "Empty", "Doodle", "Beta", "Alpha" }));
        // The sort stays through the tree and back.
        QTest::mouseClick(items.tabs, Qt::LeftButton, {}, items.tabs->tabRect(0).center());
        EXPECT_TRUE(items.treeMode());
        // Back in the tree, the reversed order applies within each level: "Notebook" and "Empty"
        // stay on top, and the notebook's children are sorted among themselves.
        EXPECT_EQ(topLevelNames(*tree), QStringList({ "Notebook", "Empty" }));
        QStringList children;
        for (int row = 0; row < notebookRow(*tree)->childCount(); ++row)
            children << notebookRow(*tree)->child(row)->text(0);
        EXPECT_EQ(children, QStringList({ "Sketch", "Picture", "Doodle", "Beta", "Alpha" }));
        QTest::mouseClick(items.tabs, Qt::LeftButton, {}, items.tabs->tabRect(1).center());
        EXPECT_EQ(
            topLevelNames(*tree), QStringList({ "Sketch", "Picture", "Notebook", "Empty", "Doodle", "Beta", "Alpha" }));
        QTest::mouseClick(items.tabs, Qt::LeftButton, {}, items.tabs->tabRect(0).center());
        EXPECT_TRUE(items.treeMode());

        // Find: from Beta on, round past the end to Alpha; a name nobody has leaves the focus where it was.
        clickRow(tree, rowNamed(tree, QStringLiteral("Beta")));
        // Typed in capitals and in part: the search matches any letter case and text inside a
        // name.
        typeInto(items.TntEdit1, QStringLiteral("ALP"));
        QTest::mouseClick(items.btnFind, Qt::LeftButton);
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Alpha"));
        typeInto(items.TntEdit1, QStringLiteral("zebra"));
        // The message box is modal, so the function that reads and closes it is set up before the
        // click on Find.
        WindowDriving::whenModal<QMessageBox>([&](QMessageBox &box) {
            notFound = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTest::mouseClick(items.btnFind, Qt::LeftButton);
        // A search without a match leaves the current row where the search before it had put it.
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Alpha"));

        // The summary of the note, then its content.
        if (!items.cbShowPreview->isChecked())
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
        QTest::mouseClick(
            items.rbSummaryComments, Qt::LeftButton, {}, QPoint(6, items.rbSummaryComments->height() / 2));
        EXPECT_FALSE(items.PanelDocHeader->isHidden());
        EXPECT_EQ(items.Label1->text(), QStringLiteral("Choose An Item"));
        EXPECT_FALSE(items.Label1->isHidden());
        EXPECT_EQ(items.lblDocTitle->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(items.lblDocType->text(), QStringLiteral("Note - Rich Format Text Document"));
        const TOutlineIcons icons;
        // The label's picture is read at each call, because it changes with every row clicked
        // below.
        const auto titleIcon = [&items] { return items.lblDocTitleIcon->pixmap().toImage(); };
        // The expected icon is converted to the label's format first, as QImage treats different
        // formats as unequal.
        EXPECT_EQ(titleIcon(), icons.treeImage(OutlineIcon::Note).convertToFormat(titleIcon().format()));
        clickRow(tree, rowNamed(tree, QStringLiteral("Sketch")));
        EXPECT_EQ(titleIcon(), icons.treeImage(OutlineIcon::Drawing).convertToFormat(titleIcon().format()));
        clickRow(tree, notebookRow(*tree));
        EXPECT_EQ(titleIcon(), icons.treeImage(0).convertToFormat(titleIcon().format()));
        clickRow(tree, rowNamed(tree, QStringLiteral("Alpha")));
        // Despite the label's name, the text compared is the size of the note's content.
        EXPECT_EQ(items.lblDocModified->text(), ByteSizeText(RvfFixture::everyItemKind().size()));
        EXPECT_FALSE(items.lblDocCreatedOn->text().isEmpty());
        EXPECT_EQ(items.edAuthor->text(), QStringLiteral("Ann Author"));
        EXPECT_EQ(items.edKeywords->text(), QStringLiteral("plans"));
        EXPECT_EQ(items.edComments->text(), QStringLiteral("first draft"));
        // Summary and content take turns: the viewer is hidden while the header panel shows, and
        // the other way round after the click below.
        EXPECT_TRUE(items.rv->isHidden());
        QTest::mouseClick(items.rbActualContent, Qt::LeftButton, {}, QPoint(6, items.rbActualContent->height() / 2));
        EXPECT_TRUE(items.PanelDocHeader->isHidden());
        EXPECT_FALSE(items.rv->isHidden());
        // The preview's sunken frame: placed beside other controls, its inner line is the face all round.
        expectSunkenFrame(*items.rv, colorToQColor(ThemeColors.BtnFace), colorToQColor(ThemeColors.BtnFace));
        EXPECT_TRUE(items.rv->richDocument().toPlainText().contains(QStringLiteral("Anchored")));

        {
            // Catches the file addresses opened while this block runs, so that Help starts no
            // program and its page can be checked.
            OpenedUrls during(QStringLiteral("file"));
            QTest::mouseClick(items.MMButton4, Qt::LeftButton);
            ASSERT_EQ(during.urls.size(), 1);
            EXPECT_TRUE(
                during.urls[0].toLocalFile().endsWith(QStringLiteral("/Formatting and Inserting Hyperlinks.html")))
                << during.urls[0].toString().toStdString();
            // Help must not close the chooser, because the rest of this step still works in it.
            EXPECT_TRUE(items.isVisible());
        }

        // The second anchor goes with the item.
        ASSERT_EQ(topLevelNames(*items.vstMarkers), QStringList({ "top", "inner" }));
        // Row 1 is "inner". Accepting with an anchor selected adds "#inner" to the item's id in
        // the target.
        clickRow(items.vstMarkers, items.vstMarkers->topLevelItem(1));
        QTest::mouseClick(items.MMButton8, Qt::LeftButton);
    } });
    EXPECT_EQ(notFound, QStringLiteral("An item wasn't found that includes the text of your criteria."));
    EXPECT_TRUE(target.endsWith(QStringLiteral("id.") + idOf("Alpha") + QStringLiteral("#inner")))
        << target.toStdString();
}

// The next opening preselects the item chosen last and keeps the preview options and the size; an item chosen
// without an anchor gives a link without one.
TEST_F(ItemChooserWindowTest, TheChooserOpensAgainWithTheLastChoiceItsOptionsAndItsSize)
{
    openChooserDocument();
    QSize sizeLeft;
    const QString target = chooseThrough({
        [&](TChooseNodeForm &items) {
            clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Sketch")));
            // The option is first brought to on and then clicked off, so the step ends with it off
            // however it stood before.
            if (!items.cbShowPreview->isChecked())
                QTest::mouseClick(
                    items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
            EXPECT_FALSE(items.cbShowPreview->isChecked());
            EXPECT_FALSE(items.rbActualContent->isEnabled());
            // An uneven addition to the least size gives a size that is unlikely to be the
            // default, so finding it again shows that it was kept.
            items.resize(items.minimumSize() + QSize(61, 43));
            QCoreApplication::processEvents();
            // Read after the events have run, so it is the size the dialog really took.
            sizeLeft = items.size();
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
        [&](TChooseNodeForm &items) {
            // Nothing has been clicked in this second chooser: the row, the options and the size
            // checked here are as it opened.
            ASSERT_NE(items.vstCateg->currentItem(), nullptr);
            EXPECT_EQ(items.vstCateg->currentItem()->text(0), QStringLiteral("Sketch"));
            EXPECT_TRUE(items.MMButton8->isEnabled());
            EXPECT_FALSE(items.cbShowPreview->isChecked());
            EXPECT_FALSE(items.rbSummaryComments->isEnabled());
            EXPECT_EQ(items.size(), sizeLeft);
            // Put back as other tests expect it.
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
    });
    // The target must end with the id itself, so an anchor added after it would fail the check.
    EXPECT_TRUE(target.endsWith(QStringLiteral("id.") + idOf("Sketch"))) << target.toStdString();
}

// A click on the shrink button of each of the chooser's splitters collapses its panel beside the rest and a second
// click gives the panel its size back; left collapsed, the panels are collapsed when the chooser opens again, and a
// click there opens them.
TEST_F(ItemChooserWindowTest, TheChoosersSplittersCollapseByTheirButtonsAndStaySoWhenItOpensAgain)
{
    // Pointers to members, since the chooser is a new object at each opening and the same table
    // serves both steps.
    const struct
    {
        const char *panel;
        TExSplitter *TChooseNodeForm::*splitter;
    } splitters[] = { { "list side", &TChooseNodeForm::ExSplitter2 }, { "anchors", &TChooseNodeForm::ExSplitter1 } };
    // No assertion stops a step: the chooser must be closed for the test to go on.
    const auto clickButton = [](TExSplitter &splitter) {
        // The button is drawn on the splitter's handle, so the click goes there. A missing or
        // hidden handle is reported and the step carries on, which lets it reach the click that
        // closes the chooser.
        QWidget *handle = splitter.splitterHandle();
        if (!handle || !handle->isVisible()) {
            ADD_FAILURE() << "the splitter shows no handle";
            return;
        }
        QTest::mouseClick(handle, Qt::LeftButton, {}, splitter.ButtonRect().center());
        QCoreApplication::processEvents();
    };
    openChooserDocument();
    chooseThrough({
        [&](TChooseNodeForm &items) {
            clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Alpha")));
            QCoreApplication::processEvents();
            for (const auto &s : splitters) {
                SCOPED_TRACE(s.panel);
                TExSplitter &splitter = *(items.*s.splitter);
                // The size before the first click is what the second click must bring back
                // exactly.
                const int open = splitter.neighbourSize();
                EXPECT_GT(open, splitter.CollapsedSize());
                clickButton(splitter);
                EXPECT_TRUE(splitter.Shrunk());
                EXPECT_EQ(splitter.neighbourSize(), splitter.CollapsedSize());
                clickButton(splitter);
                EXPECT_FALSE(splitter.Shrunk());
                EXPECT_EQ(splitter.neighbourSize(), open) << "the second click gives the panel its size back";
                // A third click leaves the panel collapsed, which is the state the next opening
                // has to show.
                clickButton(splitter);
                EXPECT_TRUE(splitter.Shrunk());
            }
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
        [&](TChooseNodeForm &items) {
            // Lets the layout settle before the sizes are read, as the kept state is applied to a
            // newly shown dialog.
            QCoreApplication::processEvents();
            for (const auto &s : splitters) {
                SCOPED_TRACE(s.panel);
                TExSplitter &splitter = *(items.*s.splitter);
                EXPECT_TRUE(splitter.Shrunk()) << "the chooser opens with the panel collapsed";
                EXPECT_EQ(splitter.neighbourSize(), splitter.CollapsedSize());
                clickButton(splitter);
                EXPECT_FALSE(splitter.Shrunk());
                // Only "larger than collapsed" is asked here, and not an exact size: the step
                // checks that the click opens the panel.
                EXPECT_GT(splitter.neighbourSize(), splitter.CollapsedSize());
            }
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
    });
}

// "Show Outline Icons" chosen from the menu: on, the chooser's rows show the outline's pictures; off, none.
TEST_F(ItemChooserWindowTest, TheChooserShowsIconsOnlyWhileTheOutlineShowsThem)
{
    openChooserDocument();
    // A flag next to the name is part of the row's icon, so with the outline's icons hidden a
    // flagged row could still have one. The option is switched off to count the outline's pictures
    // alone.
    if (window->viewOptions().flagNextToName)
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaFlagNextToIcon")));
    for (const bool shown : { true, false }) {
        SCOPED_TRACE(shown ? "icons shown" : "icons hidden");
        // The menu command toggles, so it is chosen just when the present state differs from the
        // wanted one; the assertion below confirms the result.
        if (window->viewOptions().showIcons != shown) {
            window->updateActions();
            ASSERT_TRUE(WindowDriving::chooseCommand(*window, *action("qbaShowOutlineIcons")));
        }
        ASSERT_EQ(window->viewOptions().showIcons, shown);
        rve()->setFocus();
        QCoreApplication::processEvents();
        QStringList withIcons;
        chooseThrough({ [&](TChooseNodeForm &items) {
            // The iterator walks all levels, so the notebook's children are counted as well as the
            // top rows.
            for (QTreeWidgetItemIterator row(items.vstCateg); *row; ++row) {
                if (!(*row)->icon(0).isNull())
                    withIcons << (*row)->text(0);
            }
            QTest::mouseClick(items.MMButton9, Qt::LeftButton);
        } });
        if (shown)
            EXPECT_EQ(withIcons.size(), 7) << withIcons.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(withIcons, QStringList());
    }
}

// Previewed as it is, a compressed note and a note kept as RTF read as they were written, and the text box and the
// annotation inside a note take no typing there.
TEST_F(ItemChooserWindowTest, ThePreviewReadsCompressedAndRtfNotesAndItsEmbeddedTextTakesNoTyping)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    // Content and format have to be set together, as the format tells the reader how to take the
    // bytes.
    document.items[1].content = CompressionFixture::compressedContent(NoteFixture::paragraphs({ "Packed words" }));
    document.items[1].contentFormat = ContentFormat::CompressedRichText; // Alpha
    document.items[2].content = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Written as RTF\\par}";
    document.items[2].contentFormat = ContentFormat::Rtf; // Beta
    DataFileFixture::Item boxes = EditorFixture::item(1, 8, "Boxes", 2, 16);
    boxes.content = PageObjectFixtures::noteWithAnnotationAndBox(NoteFixture::paragraphs({ "Inside" }));
    // Put in after "Beta", at index 3, once the changes to items 1 and 2 have been made; the items
    // behind it move up by one.
    document.items.insert(document.items.begin() + 3, boxes);
    openWithRealDialog(writeDataFile(QStringLiteral("previews.qbx"), document));
    window->activateWindow();
    focus(QStringLiteral("Beta"));
    rve()->setFocus();
    QCoreApplication::processEvents();

    // Filled while the chooser is open and checked after it has closed, when its widgets no longer
    // exist.
    QString packed, rtf, boxText, titleAfter;
    bool boxReadOnly = false, annotationReadOnly = false, titleReadOnly = false;
    chooseThrough({ [&](TChooseNodeForm &items) {
        if (!items.cbShowPreview->isChecked())
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
        QTest::mouseClick(items.rbActualContent, Qt::LeftButton, {}, QPoint(6, items.rbActualContent->height() / 2));
        clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Alpha")));
        packed = items.rv->richDocument().toPlainText();
        clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Beta")));
        rtf = items.rv->richDocument().toPlainText();
        clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Boxes")));
        QWidget *viewport = items.rv->viewport();
        // The box and the annotation become live widgets some time after the row is clicked, so
        // events are run until both are there, for at most three seconds.
        processEventsUntil(
            [viewport] { return viewport->findChild<TZarnRVE *>() && viewport->findChild<TZarnRVAnnotate *>(); }, 3000);
        auto *box = viewport->findChild<TZarnRVE *>();
        auto *annotation = viewport->findChild<TZarnRVAnnotate *>();
        // The step must not simply stop here: the chooser is closed before returning, or the modal
        // dialog would keep the test waiting.
        if (!box || !annotation) {
            ADD_FAILURE() << "the preview shows no live box or annotation";
            QTest::mouseClick(items.MMButton9, Qt::LeftButton);
            return;
        }
        // Typed into the box as a user would: a click into it, then the keys.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(box->viewport(), QStringLiteral("typed"));
        // Delete is tried as well as typing, since a read-only text has to refuse removal too.
        QTest::keyClick(box->viewport(), Qt::Key_Delete);
        boxText = box->richDocument().toPlainText();
        boxReadOnly = box->isReadOnly();
        annotationReadOnly = annotation->popup()->editor()->isReadOnly();
        titleReadOnly = annotation->popup()->titleEdit()->isReadOnly();
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    } });
    EXPECT_TRUE(packed.contains(QStringLiteral("Packed words"))) << packed.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Written as RTF"))) << rtf.toStdString();
    // The box's text must be just "Inside": neither the typed word added nor a character removed.
    EXPECT_EQ(boxText.trimmed(), QStringLiteral("Inside"));
    EXPECT_TRUE(boxReadOnly);
    EXPECT_TRUE(annotationReadOnly);
    EXPECT_TRUE(titleReadOnly);
}

// A note led by a Quick Bullet, as the note editor writes it.
QByteArray bulletedNote(int bullet)
{
    // Written by an editor object of its own, so the bytes have the form in which the note editor
    // saves a bullet.
    RichViewEdit editor;
    // The bullet is stored as a list name and a number, not as a picture. Whoever shows the note
    // has to supply the pictures, which is what the preview is tested for.
    editor.insertBullet(NoteBullets::listName(), bullet);
    editor.insertText(QStringLiteral(" Dotted"));
    return editor.saveRvf();
}

// Previewed as it is, a note's bullets, and those in its text box and in its annotation's text, are drawn with
// the note editor's bullet pictures; the annotation itself with the editor's annotation picture.
TEST_F(ItemChooserWindowTest, ThePreviewDrawsBulletsInTheNoteItsBoxesAndAnnotationsWithTheEditorsPictures)
{
    constexpr int Bullet = 12;
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[1].content = bulletedNote(Bullet); // Alpha
    DataFileFixture::Item boxes = EditorFixture::item(1, 8, "Boxes", 2, 16);
    // The same bulleted text goes into the box and into the annotation, so one colour can be
    // looked for in all three places.
    boxes.content = PageObjectFixtures::noteWithAnnotationAndBox(bulletedNote(Bullet));
    document.items.insert(document.items.begin() + 3, boxes);
    openWithRealDialog(writeDataFile(QStringLiteral("bullets.qbx"), document));
    window->activateWindow();
    focus(QStringLiteral("Beta"));
    rve()->setFocus();
    QCoreApplication::processEvents();
    const QColor mark = BulletedNote::markOf(NoteBullets::picture(Bullet));
    // The bullet is recognised by its colour. A strongly coloured one cannot be confused with
    // black text on a white page.
    ASSERT_GT(mark.hsvSaturation(), 100) << "a colourful bullet";

    QImage note, box, annotationText, annotationIcon;
    chooseThrough({ [&](TChooseNodeForm &items) {
        if (!items.cbShowPreview->isChecked())
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
        QTest::mouseClick(items.rbActualContent, Qt::LeftButton, {}, QPoint(6, items.rbActualContent->height() / 2));
        clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Alpha")));
        QCoreApplication::processEvents();
        // The picture is taken before the next row is clicked, since the same viewer then shows
        // another note.
        note = items.rv->viewport()->grab().toImage();
        clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Boxes")));
        QWidget *viewport = items.rv->viewport();
        processEventsUntil(
            [viewport] { return viewport->findChild<TZarnRVE *>() && viewport->findChild<TZarnRVAnnotate *>(); }, 3000);
        auto *nested = viewport->findChild<TZarnRVE *>();
        auto *annotation = viewport->findChild<TZarnRVAnnotate *>();
        if (nested && annotation) {
            box = nested->viewport()->grab().toImage();
            // Grabbed before the click below opens the annotation, so it shows the icon in its
            // ordinary state.
            annotationIcon = annotation->grab().toImage();
            // Opened as the user opens it: a click on its picture.
            QTest::mouseClick(annotation, Qt::LeftButton, {}, annotation->rect().center());
            // The popup appears through the event loop, so the grab of its text waits until it is
            // visible.
            processEventsUntil([annotation] { return annotation->popup()->isVisible(); }, 3000);
            annotationText = annotation->popup()->editor()->viewport()->grab().toImage();
            // The popup is closed first, which leaves the chooser free to take the click that ends
            // the step.
            annotation->popup()->close();
        } else {
            ADD_FAILURE() << "the preview shows no live box or annotation";
        }
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    } });
    EXPECT_TRUE(BulletedNote::shows(note, mark)) << "the note's own bullet";
    EXPECT_TRUE(BulletedNote::shows(box, mark)) << "the text box's bullet";
    EXPECT_TRUE(BulletedNote::shows(annotationText, mark)) << "the annotation's bullet";
    // Picture 3 of the small annotation icons is the one expected, recognised by its mark colour
    // in the same way as the bullets.
    const QImage icon = AnnotationImages::smallIcons().image(3);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(BulletedNote::shows(annotationIcon, BulletedNote::markOf(icon))) << "the annotation's picture";
}

// Image items of each format the chooser reads show their picture, with a PNG's transparency; a format it has no
// reader for, an empty item and damaged bytes leave the preview empty, and the chooser goes on.
TEST_F(ItemChooserWindowTest, ThePreviewShowsEachPictureFormatItReadsAndNothingForTheRest)
{
    // One picture is encoded as JPEG, PNG and TIFF, so the cases differ in format and not in what
    // was drawn.
    const QImage squares = PictureFixtures::squaresPicture();
    const struct
    {
        const char *name;
        int32_t format;
        QByteArray content;
        QPoint at; // a pixel of the picture and its colour; no colour: an empty preview
        QColor colour;
    } cases[] = {
        { "Jpeg picture", ImageFormat::Jpeg, PictureFixtures::jpegOf(squares, 95), QPoint(4, 4), QColor(220, 30, 40) },
        { "Bitmap picture", ImageFormat::Bmp, PictureFixtures::quadrantBmp(), QPoint(1, 1), QColor(Qt::white) },
        { "Gif picture", ImageFormat::Gif, PictureFixtures::whitePixelGif(), QPoint(0, 0), QColor(Qt::white) },
        { "Glass picture", ImageFormat::Png, PictureFixtures::pngOf(squares), QPoint(20, 20),
            QColor(128, 128, 128, 128) },
        { "Tiff picture", ImageFormat::Tiff, PictureFixtures::tiffOf(squares), {}, {} },
        { "Blank picture", ImageFormat::Png, QByteArray(), {}, {} },
        { "Broken picture", ImageFormat::Png, QByteArray("\x89PNG\r\n\x1a\nnot a picture at all"), {}, {} },
    };
    DataFileFixture::Document document = EditorFixture::everyKind();
    // Ids count up from 20, which keeps the added items apart from each other and from the low ids
    // of the fixture.
    uint32_t id = 20;
    for (const auto &testCase : cases) {
        DataFileFixture::Item image = EditorFixture::item(0, id++, testCase.name, ItemKind::Image, 183);
        image.imageFormat = uint32_t(testCase.format);
        image.content = testCase.content;
        document.items.push_back(image);
    }
    openWithRealDialog(writeDataFile(QStringLiteral("formats.qbx"), document));
    window->activateWindow();
    focus(QStringLiteral("Beta"));
    rve()->setFocus();
    QCoreApplication::processEvents();

    std::vector<QImage> shown;
    std::vector<bool> pictureHidden;
    chooseThrough({ [&](TChooseNodeForm &items) {
        if (!items.cbShowPreview->isChecked())
            QTest::mouseClick(items.cbShowPreview, Qt::LeftButton, {}, QPoint(6, items.cbShowPreview->height() / 2));
        QTest::mouseClick(items.rbActualContent, Qt::LeftButton, {}, QPoint(6, items.rbActualContent->height() / 2));
        // The rows are clicked in table order, so entry n of both vectors belongs to case n. The
        // broken picture comes last, after six others have been shown by the same preview.
        for (const auto &testCase : cases) {
            clickRow(items.vstCateg, rowNamed(items.vstCateg, QString::fromLatin1(testCase.name)));
            shown.push_back(items.picture->pixmap().toImage());
            pictureHidden.push_back(items.picture->isHidden());
        }
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    } });
    // Guards the loop below: if the step broke off early, the vectors would be shorter than the
    // table and the indexing would run past them.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].name);
        // The picture widget stays in place even for an image that cannot be read; what is empty
        // is its pixmap.
        EXPECT_FALSE(pictureHidden[n]) << "an image's preview place shows with Actual Content";
        if (!cases[n].colour.isValid()) {
            EXPECT_TRUE(shown[n].isNull()) << "an empty preview";
            continue;
        }
        ASSERT_FALSE(shown[n].isNull());
        const QColor pixel = shown[n].pixelColor(cases[n].at);
        // JPEG loses a little of the colour, so each channel may be off by up to 6. Transparency
        // is compared exactly: the "Glass picture" pixel must keep its alpha of 128.
        EXPECT_NEAR(pixel.red(), cases[n].colour.red(), 6);
        EXPECT_NEAR(pixel.green(), cases[n].colour.green(), 6);
        EXPECT_NEAR(pixel.blue(), cases[n].colour.blue(), 6);
        EXPECT_EQ(pixel.alpha(), cases[n].colour.alpha());
    }
}

// A row pressed and dragged down over the others with the mouse starts no drag and moves no item.
TEST_F(ItemChooserWindowTest, ARowDraggedWithTheMouseStartsNoDragAndMovesNothing)
{
    openChooserDocument();
    // Each row is written as name and parent, "Alpha/Notebook" or "Empty/" for a top row, in the
    // order shown. A row that changed its place or its parent would therefore change the list.
    const auto allNames = [](QTreeWidget &tree) {
        QStringList names;
        for (QTreeWidgetItemIterator row(&tree); *row; ++row)
            names << (*row)->text(0) + QLatin1Char('/') + ((*row)->parent() ? (*row)->parent()->text(0) : QString());
        return names;
    };
    QStringList before, after;
    bool dragStarted = false;
    chooseThrough({ [&](TChooseNodeForm &items) {
        QTreeWidget &tree = *items.vstCateg;
        before = allNames(tree);
        // A drag would run a loop of its own; the watch notes it and ends it with Esc.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&tree, &dragStarted] {
            if (tree.findChild<QDrag *>()) {
                dragStarted = true;
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &tree, Qt::Key_Escape);
            }
        });
        watch.start(10);
        QTreeWidgetItem *beta = rowNamed(&tree, QStringLiteral("Beta"));
        const QPoint from = tree.visualItemRect(beta).center();
        // "Empty" lies outside the notebook, so a drop there would be a real move.
        const QPoint to = tree.visualItemRect(rowNamed(&tree, QStringLiteral("Empty"))).center();
        QWidget &viewport = *tree.viewport();
        pressAt(viewport, from);
        // The way is covered in eight moves, as a mouse would: the fourth is halfway and the
        // eighth arrives at the target. A single jump might not be taken for a drag.
        for (int step = 1; step <= 8; ++step) {
            dragTo(viewport, from + (to - from) * step / 8);
            QCoreApplication::processEvents();
        }
        releaseAt(viewport, to);
        QCoreApplication::processEvents();
        watch.stop();
        after = allNames(tree);
        QTest::mouseClick(items.MMButton9, Qt::LeftButton);
    } });
    EXPECT_FALSE(dragStarted);
    // Two empty lists would be equal as well, so the comparison below needs this check to mean
    // anything.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);
}

// The chooser's splitters dragged to new places and the dialog maximised come back so when it opens again; left
// as a normal window, it opens as one.
TEST_F(ItemChooserWindowTest, TheChooserKeepsItsSplitterPlacesAndItsMaximisedState)
{
    openChooserDocument();
    const auto dragBy = [](TExSplitter &splitter, QPoint by) {
        // A collapsed panel or a missing handle is reported without stopping the step, so the
        // chooser is still closed at the end.
        QWidget *handle = splitter.splitterHandle();
        if (!handle || splitter.Shrunk()) {
            ADD_FAILURE() << "the splitter cannot be dragged";
            return;
        }
        // The positions are relative to the handle, so the drag is this starting point plus the
        // wanted distance.
        const QPoint from(handle->width() / 2, handle->height() / 3);
        pressAt(*handle, from);
        dragTo(*handle, from + by);
        releaseAt(*handle, from + by);
        QCoreApplication::processEvents();
    };
    int listSide = 0, anchors = 0;
    bool maximisedNextTime = false, normalLastTime = false;
    int listSideNextTime = 0, anchorsNextTime = 0;
    chooseThrough({
        [&](TChooseNodeForm &items) {
            clickRow(items.vstCateg, rowNamed(items.vstCateg, QStringLiteral("Alpha")));
            // Wider and higher than its least size, so that both panels have room to take.
            items.resize(items.minimumSize() + QSize(300, 200));
            QCoreApplication::processEvents();
            const int listBefore = items.ExSplitter2->neighbourSize();
            const int anchorsBefore = items.ExSplitter1->neighbourSize();
            dragBy(*items.ExSplitter2, QPoint(40, 0));
            // The anchors' panel lies below its splitter, so dragging up by 30 makes it 30 larger,
            // while dragging the other splitter right by 40 widens the list side by 40.
            dragBy(*items.ExSplitter1, QPoint(0, -30));
            listSide = items.ExSplitter2->neighbourSize();
            anchors = items.ExSplitter1->neighbourSize();
            EXPECT_EQ(listSide, listBefore + 40);
            EXPECT_EQ(anchors, anchorsBefore + 30);
            // Maximised after the two sizes have been read, so what the next opening is compared
            // with are the sizes from the normal window.
            items.showMaximized();
            QCoreApplication::processEvents();
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
        [&](TChooseNodeForm &items) {
            QCoreApplication::processEvents();
            maximisedNextTime = items.isMaximized();
            // Must equal the sizes set by dragging although the dialog is now maximised: the added
            // room may not go to these panels.
            listSideNextTime = items.ExSplitter2->neighbourSize();
            anchorsNextTime = items.ExSplitter1->neighbourSize();
            // Closing it as a normal window is what the third opening depends on; the state kept
            // is the one the dialog was last left in.
            items.showNormal();
            QCoreApplication::processEvents();
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
        [&](TChooseNodeForm &items) {
            QCoreApplication::processEvents();
            normalLastTime = !items.isMaximized();
            QTest::mouseClick(items.MMButton8, Qt::LeftButton);
        },
    });
    EXPECT_TRUE(maximisedNextTime);
    EXPECT_EQ(listSideNextTime, listSide);
    EXPECT_EQ(anchorsNextTime, anchors);
    EXPECT_TRUE(normalLastTime);
}
