// Flag markers and item icons in a window: "Edit Flag Markers", the flag menu a click on a flag picture pops up,
// the built-in icon palette, "Choose Icon from Library..." and "Create Icon from File...", each kept in the file.
// The flag menu, the "Flag Markers" dialog with its palette and the icon library are saved as a user sees them under
// test-output for review; make test runs those on an Xvfb display (the "X11" in their names selects them).
#include "../editortesthelpers.h"
#include "dialogs/flagmarkers/flagmarkersform.h"
#include "dialogs/iconlib/icongridview.h"
#include "dialogs/iconlib/iconlibform.h"
#include "editor/marks/flagmenu.h"
#include "editor/marks/itemmarksarea.h"
#include "editor/window/newdocument.h"
#include "editor/window/windowframe.h"
#include "platform/programfolder/programfolder.h"
#include "support/picturefixtures.h"
#include "support/screensettle.h"
#include "support/testoutput.h"
#include "ui/iconpalette.h"
#include "ui/outlineicons.h"
#include "windowdriving.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Only a release is sent, with no press before it, so these tests rest on the tree doing its flag
// picture work on release. The point is in viewport coordinates, the same ones visualRect() gives.
void releaseLeftButton(TOutlineTreeView &tree, QPoint at)
{
    // The button that caused the event is the left one, while the set of buttons still held is
    // empty, as it is after a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(tree.viewport()->mapToGlobal(at)),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and callers can check the popped-up menu on their next line.
    QCoreApplication::sendEvent(tree.viewport(), &release);
}

// A square icon of one flat colour, so tests can compare the stored bytes with the ones made here.
QByteArray iconFile(QRgb colour, int size = 16)
{
    return PictureFixtures::flatPictureFile(QSize(size, size), QColor(colour), "ICO");
}

// Separators become "-" instead of being skipped, so a position in this list is also the position
// in menu.actions().
QStringList captionsOf(const QMenu &menu)
{
    QStringList captions;
    for (const QAction *entry : menu.actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return captions;
}

// SetUp only writes the data file. Each test opens the window itself, which lets it start from the
// file as written.
class ItemMarksTest : public EditorWindowTest
{
protected:
    // "Create Icon from File..." chosen from the window's menu.
    void chooseIconFromFile() const
    {
        // Brings the actions up to date with the current focus before the command is looked for in
        // the menus.
        window->updateActions();
        EXPECT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaNavIconFromFile"))));
    }

    void SetUp() override { fileName = writeDataFile(QStringLiteral("marks.qbx"), EditorFixture::everyKind()); }

    TItemMarksArea &area() const { return window->itemMarksArea(); }

    // The window and its document are destroyed and built again from the file. References and
    // pointers to items, actions or the tree taken before this call are dangling after it, so
    // tests look their nodes up again.
    void saveAndReopen()
    {
        // ASSERT_TRUE leaves only this helper: after a failed save the calling test goes on with
        // the old window.
        ASSERT_TRUE(window->lifecycle().SaveDataFile(fileName));
        window.reset();
        openWindow(fileName);
    }

    QString fileName;
};

// Runs the command twice, first with a cancelled dialog and then with an edited list, so the
// second half shows that the modified mark comes with accepted edits.
TEST_F(ItemMarksTest, EditFlagMarkersReplacesTheDocumentsListOnSaveOnlyAndTheFileKeepsIt)
{
    openWindow(fileName);
    // The scripted dialog answer: an empty optional stands for Cancel, a list for Save.
    prompts.flagMarkerEdits = { [](const TFlagMarkersRequest &) { return std::nullopt; } };
    // A copy, not a reference, or the comparison after the command would compare the list with
    // itself.
    const std::vector<TvFlags> before = document().FlagMarkers;
    trigger("qbaEditFlagMarkers"); // cancelled
    EXPECT_EQ(document().FlagMarkers, before);
    EXPECT_FALSE(window->IsModified());

    // Alpha points at id 77 before a marker with that id is put in the list. Once the edited list
    // is in place, the flag column must find the name through the id.
    node(QStringLiteral("Alpha"))->item.FlagId = 77;
    const std::vector<TvFlags> edited = { { 77, QStringLiteral("Review ✎"), 12 }, { 78, QStringLiteral("Done"), 4 } };
    prompts.flagMarkerEdits = { [&](const TFlagMarkersRequest &request) {
        EXPECT_EQ(request.pictureCount, FlagIcon::BuiltInCount);
        return std::optional(edited);
    } };
    trigger("qbaEditFlagMarkers");
    EXPECT_EQ(document().FlagMarkers, edited);
    EXPECT_TRUE(window->IsModified());
    // The inner index is the first top-level row and the outer one its first child, Alpha, in the
    // flag marker column.
    const QModelIndex alpha
        = window->vst()->model()->index(0, OutlineColumn::FlagMarker, window->vst()->model()->index(0, 0));
    EXPECT_EQ(alpha.data().toString(), QStringLiteral("Review ✎"));
    saveAndReopen();
    EXPECT_EQ(document().FlagMarkers, edited);
}

TEST_F(ItemMarksTest, EveryFlagMenuOpensWithEditFlagMarkers)
{
    openWindow(fileName);
    QMenu menu;
    window->flagMenu().fill(menu);
    const QStringList captions = captionsOf(menu);
    ASSERT_GE(captions.size(), 3);
    EXPECT_EQ(captions.mid(0, 3), (QStringList { "Edit Flag Markers", "-", "None" }));
    // Compares pointers: the entry is the window's own action, not a second one with the same
    // caption.
    EXPECT_EQ(menu.actions()[0], window->action(QStringLiteral("qbaEditFlagMarkers")));
    // Emitting the signal by hand fills the popup without showing it, so its captions can be
    // compared with those of the menu filled directly.
    emit area().pmFlags().aboutToShow();
    EXPECT_EQ(captionsOf(area().pmFlags()), captions);
}

// The choice has two possible targets: the one item whose flag picture was clicked, or the
// selection. The steps switch between them, so their order matters.
TEST_F(ItemMarksTest, AClickOnAFlagPictureFlagsThatItemOnlyAndTheMenuAfterAClickFlagsTheSelection)
{
    openWindow(fileName);
    document().FlagMarkers = DefaultFlagMarkers(1000);
    // Triggered before the row is measured, because the x offsets 8 and 40 used below belong to
    // the layout this leaves.
    trigger("qbaFlagNextToIcon");
    const int32_t second = document().FlagMarkers.at(1).Id;
    const int32_t third = document().FlagMarkers.at(2).Id;
    focus(QStringLiteral("Alpha"));
    TOutlineTreeView &tree = *window->vst();
    const QModelIndex beta = tree.model()->index(1, 0, tree.model()->index(0, 0));
    const QRect row = tree.visualRect(beta);
    // 8 pixels in from the row's left edge hits the flag picture; 40 pixels in, at the same
    // height, is past it. With a left edge at 30 the two points are at x 38 and 70.
    const QPoint flagPicture(row.left() + 8, row.center().y());
    ASSERT_EQ(tree.flagPictureNodeAt(flagPicture), node(QStringLiteral("Beta")));
    EXPECT_EQ(tree.flagPictureNodeAt(QPoint(row.left() + 40, row.center().y())), nullptr);
    // Focus is on Alpha while the release lands on Beta, so a flag on Beta alone proves that the
    // clicked picture decides, not the focus.
    releaseLeftButton(tree, flagPicture);
    ASSERT_TRUE(area().pmFlags().isVisible());
    // The argument is a marker's id, not its place in the menu. Calling the handler directly does
    // not go through the menu, hence the explicit hide() after it.
    area().flagMenu().tbiSelectFlagClick(second); // as the entry "Flag 2"
    area().pmFlags().hide();
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.FlagId, second);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FlagId, 0);
    EXPECT_TRUE(window->IsModified());

    // After a click elsewhere in the tree the choice goes to every selected item; "None" clears it.
    tree.selectAllNodes();
    // This release misses the flag picture and so ends the single-item target left by the earlier
    // click; without it the next choice would still be meant for Beta alone.
    releaseLeftButton(tree, QPoint(row.left() + 40, row.center().y()));
    area().flagMenu().tbiSelectFlagClick(third);
    for (const char *name : { "Notebook", "Alpha", "Beta", "Empty" })
        EXPECT_EQ(node(QString::fromLatin1(name))->item.FlagId, third) << name;
    // Id 0 means no flag. It also leaves the items unflagged for the next step, where Alpha must
    // still be at 0.
    area().flagMenu().tbiSelectFlagClick(0);
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.FlagId, 0);
    // A focus change makes the newly focused item the target, whatever else is selected.
    focus(QStringLiteral("Beta"));
    // Selecting everything after the focus change is the point of this step: Alpha is selected
    // too, yet must stay unflagged.
    tree.selectAllNodes();
    area().flagMenu().tbiSelectFlagClick(second);
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.FlagId, second);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FlagId, 0);
}

// Covers both directions: a library icon gives the item its own icon bytes, and a built-in icon
// chosen later must remove them, in the saved file as well.
TEST_F(ItemMarksTest, LibraryIconsAreAppendedEachTimeAndABuiltInIconDropsTheCustomOne)
{
    openWindow(fileName);
    focus(QStringLiteral("Beta"));
    const int builtIns = window->icons().treeIconCount();
    const QByteArray red = iconFile(qRgb(255, 0, 0));
    // One answer is used per trigger: a cancel, then the same icon twice.
    prompts.libraryIcons = { std::nullopt, red, red };
    trigger("qbaNavIconChangeUI"); // cancelled
    EXPECT_FALSE(window->IsModified());
    trigger("qbaNavIconChangeUI");
    trigger("qbaNavIconChangeUI");
    TOutlineItem &beta = node(QStringLiteral("Beta"))->item;
    // Equal bytes are not shared. With 180 built-in icons, for example, the two picks take indexes
    // 180 and 181, the count becomes 182 and Beta ends on 181.
    EXPECT_EQ(window->icons().treeIconCount(), builtIns + 2);
    EXPECT_EQ(beta.ImageIndex, builtIns + 1);
    EXPECT_EQ(beta.IconStream, red);
    EXPECT_TRUE(window->IsModified());
    // The cancelled request counts too. The assertion also guards the element access that follows.
    ASSERT_EQ(prompts.libraryFiles.size(), 3u);
    EXPECT_TRUE(prompts.libraryFiles[0].endsWith(QStringLiteral("/IconLibrary.lum")))
        << prompts.libraryFiles[0].toStdString();
    saveAndReopen();
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.IconStream, red);

    focus(QStringLiteral("Beta"));
    // Column 5 of row 1 in a palette 20 columns wide is 1 * 20 + 5 = 25, the image index expected
    // next.
    area().iconPalette().clickCell(5, 1);
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.ImageIndex, 25);
    EXPECT_TRUE(node(QStringLiteral("Beta"))->item.IconStream.isEmpty());
    saveAndReopen();
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.ImageIndex, 25);
    EXPECT_TRUE(node(QStringLiteral("Beta"))->item.IconStream.isEmpty());
}

// Three outcomes are told apart: a file of another kind is passed over silently, a damaged or
// empty picture gives an error message, and a usable one changes the icon.
TEST_F(ItemMarksTest, AnIconFromAFileIsMadeFromIconsAndKnownPicturesOnly)
{
    openWindow(fileName);
    const QByteArray ico = iconFile(qRgb(0, 0, 255), 32);
    // The order of the cases matters at the end: "own.ico" comes last because the check after the
    // loop expects Alpha to hold its bytes still.
    const struct
    {
        const char *file;
        QByteArray bytes;
        bool iconChanged;
        bool message;
    } cases[] = {
        { "notes.txt", "plain text", false, false },
        { "broken.png", "\x89PNG but damaged", false, true },
        { "empty.ico", "", false, true },
        { "large.png", PictureFixtures::flatPictureFile(QSize(300, 120), Qt::darkGreen), true, false },
        { "own.ico", ico, true, false },
    };
    for (const auto &step : cases) {
        focus(QStringLiteral("Alpha"));
        TOutlineItem &alpha = node(QStringLiteral("Alpha"))->item;
        // Each case starts from no custom icon and image index 16, so any other index afterwards
        // shows that this file changed the icon.
        alpha.IconStream.clear();
        alpha.ImageIndex = 16;
        const QString picture = writeFile(QString::fromLatin1(step.file), step.bytes);
        prompts.files = { TFileChoice { picture } };
        // Drops the messages of earlier cases, so the count below is for this file alone.
        prompts.messages.clear();
        chooseIconFromFile();
        EXPECT_EQ(alpha.ImageIndex != 16, step.iconChanged) << step.file;
        EXPECT_EQ(!alpha.IconStream.isEmpty(), step.iconChanged) << step.file;
        // Must be an ASSERT, since messages[0] is read next.
        ASSERT_EQ(prompts.messages.size(), step.message ? 1u : 0u) << step.file;
        if (step.message) {
            EXPECT_EQ(prompts.messages[0],
                QDir::toNativeSeparators(picture) + QStringLiteral("\r\n\r\nUnable to open and use this icon file."));
            EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Error);
        }
        EXPECT_EQ(
            prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Add Image As Icon To Outline"));
        // Expected for each case, so the folder is remembered even when the file is refused.
        EXPECT_EQ(window->settings().LastOpenPicturePath, QFileInfo(picture).absolutePath());
    }
    // The icon file is kept as it is; a picture becomes a 16 x 16 icon.
    TOutlineItem &alpha = node(QStringLiteral("Alpha"))->item;
    // The 32 x 32 icon file is stored byte for byte and not scaled, whereas the 300 x 120 picture
    // below comes out as 16 x 16.
    EXPECT_EQ(alpha.IconStream, ico);
    focus(QStringLiteral("Alpha"));
    prompts.files = { TFileChoice { path(QStringLiteral("large.png")) } };
    chooseIconFromFile();
    EXPECT_EQ(QImage::fromData(alpha.IconStream, "ICO").size(), QSize(16, 16));
    prompts.files = { std::nullopt };
    chooseIconFromFile(); // cancelled: the icon stays
    EXPECT_EQ(QImage::fromData(alpha.IconStream, "ICO").size(), QSize(16, 16));
    // The alpha reference dies with the old window here, so the last check looks the item up
    // afresh.
    saveAndReopen();
    EXPECT_EQ(QImage::fromData(node(QStringLiteral("Alpha"))->item.IconStream, "ICO").size(), QSize(16, 16));
}

TEST_F(ItemMarksTest, TheOutlineMenusOfferTheIconCommandsAndTheToolsMenuTheFlagMarkers)
{
    openWindow(fileName);
    // The palette is itself a QMenu, which is why its title appears as the first entry of the
    // "Change Icon" submenu below.
    QMenu &palette = area().iconPalette();
    EXPECT_EQ(palette.title(), QStringLiteral("Use Built-In Icon"));
    EXPECT_EQ(area().iconPalette().columns(), 20);
    EXPECT_EQ(area().iconPalette().rows(), 9);
    const QMenu *changeIcon = nullptr;
    // findChildren() searches the whole object tree under the window, so a nested submenu is found
    // by its title without knowing its parent.
    for (const QMenu *menu : window->findChildren<QMenu *>()) {
        if (menu->title() == QStringLiteral("Change Icon"))
            changeIcon = menu;
    }
    ASSERT_NE(changeIcon, nullptr);
    EXPECT_EQ(captionsOf(*changeIcon),
        (QStringList { "Use Built-In Icon", "Choose Icon from Library...", "Create Icon from File..." }));
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaEditFlagMarkers"))->isEnabled());
}

TEST_F(ItemMarksTest, SetFlagMarkerOnTheOutlineToolbarAndInTheNavigatorMenuOpensTheFlagMenu)
{
    openWindow(fileName);
    document().FlagMarkers = DefaultFlagMarkers(1000);
    window->updateActions();
    QAction &setFlag = *window->action(QStringLiteral("SpTBXSubmenuItem29"));
    EXPECT_EQ(setFlag.text(), QStringLiteral("Set Flag Marker"));
    EXPECT_TRUE(setFlag.isEnabled());
    ASSERT_NE(setFlag.menu(), nullptr);
    // The menu and the toolbar hold the same QAction, so both open the same flag menu.
    EXPECT_TRUE(window->frame().menu(QStringLiteral("&Navigator"))->actions().contains(&setFlag));
    QToolBar &outlineBar = *window->frame().toolBar(QStringLiteral("tbOutlineBar"));
    // widgetForAction() returns a plain QWidget; the popup mode is only there on the tool button.
    auto *button = qobject_cast<QToolButton *>(outlineBar.widgetForAction(&setFlag));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup) << "a click anywhere on the button opens the menu";

    // Filled as it opens, from the document's markers; a flag chosen there goes to the items as from any flag menu.
    QMenu &menu = *setFlag.menu();
    emit menu.aboutToShow();
    const QStringList captions = captionsOf(menu);
    // "Edit Flag Markers", a separator, "None", ten flags, a separator and "Cancel" make 1 + 1 + 1
    // + 10 + 1 + 1 = 15.
    ASSERT_EQ(captions.size(), 15);
    EXPECT_EQ(captions.mid(0, 4), (QStringList { "Edit Flag Markers", "-", "None", "Flag 1" }));
    EXPECT_EQ(captions.last(), QStringLiteral("Cancel"));
    focus(QStringLiteral("Alpha"));
    // Three entries come before the flags, so entry 3 is "Flag 1", the marker at index 0.
    menu.actions()[3]->trigger();
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FlagId, document().FlagMarkers[0].Id);
}

// Gives each picture the same window size and markers. Events are settled last, so rows and
// buttons have their final places before a test measures them.
class ItemMarksScreensOnX11 : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("marks.qbx"), EditorFixture::everyKind()));
        window->resize(1000, 700);
        document().FlagMarkers = DefaultFlagMarkers(1000);
        trigger("qbaFlagNextToIcon");
        settleEvents();
    }
};

TEST_F(ItemMarksScreensOnX11, TheFlagMenuAtAFlagPicture)
{
    // Alpha gets a flag so the picture shows one that is set, while the menu is opened at row 1,
    // Beta.
    node(QStringLiteral("Alpha"))->item.FlagId = document().FlagMarkers.at(0).Id;
    focus(QStringLiteral("Alpha"));
    TOutlineTreeView &tree = *window->vst();
    const QRect row = tree.visualRect(tree.model()->index(1, 0, tree.model()->index(0, 0)));
    releaseLeftButton(tree, QPoint(row.left() + 8, row.center().y()));
    ASSERT_TRUE(window->itemMarksArea().pmFlags().isVisible());
    // The popup must still be open when the screen is grabbed; it is hidden only afterwards.
    grabScreen("flag-menu.png");
    window->itemMarksArea().pmFlags().hide();
}

TEST_F(ItemMarksScreensOnX11, SetFlagMarkerOpenedFromTheOutlineToolbar)
{
    focus(QStringLiteral("Alpha"));
    QAction &setFlag = *window->action(QStringLiteral("SpTBXSubmenuItem29"));
    QToolBar &outlineBar = *window->frame().toolBar(QStringLiteral("tbOutlineBar"));
    QWidget *button = outlineBar.widgetForAction(&setFlag);
    ASSERT_NE(button, nullptr);
    // A toolbar hides buttons that do not fit, and a hidden one would give the menu a meaningless
    // position.
    ASSERT_TRUE(button->isVisible());
    // popup() returns at once, unlike exec(), so the test can go on to grab the screen. The point
    // is the button's lower left corner.
    setFlag.menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
    ASSERT_TRUE(setFlag.menu()->isVisible());
    grabScreen("set-flag-marker-toolbar.png");
    setFlag.menu()->hide();
}

TEST_F(ItemMarksScreensOnX11, TheFlagMarkersDialogAndItsPalette)
{
    TOutlineIcons &icons = window->icons();
    // The form is on the stack with the window as parent; it is destroyed at the end of the test,
    // before the window, so it is not deleted twice. The picture callback holds a reference to the
    // window's icons, which outlive it.
    TFlagMarkersForm form(
        { document().FlagMarkers, [&icons](int index) { return icons.flagIcon(index); }, FlagIcon::BuiltInCount },
        window.get());
    // Shown without exec(), which would block before the palette could be opened and grabbed.
    form.show();
    form.focusRow(2);
    grabScreen("flag-markers-dialog.png");
    form.btnIconClick();
    ASSERT_TRUE(form.iconPalette().isVisible());
    grabScreen("flag-markers-palette.png");
    form.iconPalette().hide();
}

TEST_F(ItemMarksScreensOnX11, TheIconLibraryWithAFolderOfIcons)
{
    // Both folders lie under the test's own path, so the library written here is not the user's.
    const ProgramFolder programFolder(path(QStringLiteral("data")), path(QStringLiteral("user")));
    TIconLibPlace place;
    TIconLibRequest request { *programFolder.writePath(TIconLibraryFile::RelativePath), place,
        [this](int index) { return window->icons().treeIcon(index); },
        [](int number) { return QStringLiteral("Folder %1").arg(number); } };
    QStringList iconFiles;
    // Hues run from 0 to 29 * 12 = 348, below the full circle of 360, so all 30 icons differ in
    // colour.
    for (int index = 0; index < 30; ++index) {
        iconFiles << writeFile(QStringLiteral("icon%1.ico").arg(index),
            PictureFixtures::flatPictureFile(QSize(16, 16), QColor::fromHsv(index * 12, 220, 230), "ICO"));
    }
    TIconLibForm form(request, window.get());
    // Stands in for the file dialog. The list is captured by reference and must live until
    // addIcons() has run.
    form.chooseIconFiles = [&iconFiles](bool) { return iconFiles; };
    form.OpenLibrary();
    // The library has to be open before its tree is read, and the folder must be current before
    // addIcons(), which adds to it.
    form.tvFolders->setCurrentItem(form.tvFolders->topLevelItem(0)->child(0));
    form.addIcons();
    form.show();
    form.grdIcons->selectCell(4, 1);
    EXPECT_EQ(form.grdIcons->iconCount(), 30);
    grabScreen("icon-library.png");
}

} // namespace
