// The notebook board in the editor window: showing and storing a notebook, the board commands' enabling and keys.
#include "dialogs/memotextform.h"
#include "editor/board/boardarea.h"
#include "editor/board/notebookpage.h"
#include "editor/outline/outlinetreeview.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "platform/graphics/color32.h"
#include "platform/graphics/picturedecoder.h"
#include "ui/mouseevents.h"
#include "ui/rangebarscrollbar.h"
#include "ui/sunkenframesamples.h"
#include "ui/textcolorbar.h"
#include "ui/themechoice.h"
#include "ui/zarnbutton.h"
#include "ui/zarnmemo.h"
#include "windowdriving.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Works the notebook board inside a real editor window. The fixture writes a data file, opens it
// and clicks the notebook's row, which fills the board with a card for each child item. The tests
// then act through mouse, keys, menus and dropped text, and look for the effect on the card, on
// the item in the outline and, after saving and opening again, in the file. Card edits reach the
// items at the latest when the focus leaves the notebook or the file is saved. The helpers reach
// everything through window, so a window with the notebook shown must be open before they are
// called.
class BoardWindowTest : public EditorWindowTest
{
protected:
    TMainEditor &openNotebook(bool autoArrange = false)
    {
        // The notebook is the first item of the fixture's file, and auto-arrange has to be set
        // before writing, since the board reads it on opening.
        DataFileFixture::Document file = EditorFixture::everyKind();
        file.items[0].boardAutoArrange = autoArrange ? 1 : 0;
        openWindow(writeDataFile(QStringLiteral("board.qbx"), file));
        clickItemRow(QStringLiteral("Notebook"));
        return *window;
    }
    // The notebook's board shown in an active window of its own, the card with the title clicked.
    void openActiveWindowAtCard(const QString &title)
    {
        const QString file = writeDataFile(QStringLiteral("board.qbx"), EditorFixture::everyKind());
        // Built directly instead of through openWindow, so that the window brings up its own
        // dialogs, which the tests then work with mouse and keys.
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        QCoreApplication::processEvents();
        // A failed ASSERT leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(window->OpenFile(file));
        window->setOpenFilename(file);
        QApplication::setActiveWindow(window.get());
        clickItemRow(QStringLiteral("Notebook"));
        clickCard(title);
    }
    // Text dragged from elsewhere and dropped on the board.
    void dropText(QPoint at, const QString &text) const
    {
        // The events carry only a pointer to the data, so it has to live until the drop has been
        // delivered.
        QMimeData data;
        data.setText(text);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, {});
        // Enter, move and drop are sent in the order a real drag has, straight to the board and
        // without a drag loop.
        QCoreApplication::sendEvent(&mm(), &enter);
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&mm(), &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&mm(), &drop);
    }
    TMindscape &mm() const { return window->boardPage()->mm(); }
    MindscapeModel &board() const { return window->boardPage()->board(); }
    TmmObjectBase &card(const QString &title) const
    {
        // The first card with the title wins, so titles have to be unique in the file for a test
        // to name a card.
        for (const auto &cell : board().Cells())
            if (cell->Title == title)
                return *cell;
        ADD_FAILURE() << title.toStdString();
        // After the failure is noted, the first card is returned so that the reference is valid
        // and the test can run on. This needs a board with at least one card.
        return *board().Cells().front();
    }
    void selectOnly(const QString &title) const
    {
        // The old selection goes first. The card is then both selected and focused, because some
        // commands act on the selected cards and others on the focused one.
        board().SelectAll(false);
        board().SetCellSelected(&card(title), true);
        board().SetFocusedCell(&card(title));
    }
    // A click with the mouse in the card, below its title.
    void clickCard(const QString &title) const
    {
        const TmmObjectBase &cell = card(title);
        // The card's board coordinates are used as widget coordinates, which agree only while the
        // board is not scrolled.
        QTest::mouseClick(&mm(), Qt::LeftButton, {}, QPoint(cell.Left + 10, cell.Top + cell.Height / 2));
    }
    bool enabled(const char *name) const
    {
        // Enabling is worked out in updateActions, so it runs first; otherwise the answer could
        // belong to an earlier selection.
        window->updateActions();
        return window->action(QString::fromLatin1(name))->isEnabled();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // Press and release are both sent because the board moves cards on the press but handles
        // keys such as End on the release. The events go straight to the board, whichever widget
        // has the focus.
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&mm(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(&mm(), &up);
    }
};

} // namespace

TEST_F(BoardWindowTest, ANotebookShowsItsChildrenAsCardsAndKeepsItsRecordWhenOnlyLookedAt)
{
    openNotebook();
    EXPECT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelNotebook"));
    ASSERT_EQ(board().Cells().size(), 5u);
    EXPECT_EQ(QPoint(card(QStringLiteral("Beta")).Left, card(QStringLiteral("Beta")).Top), QPoint(50, 90 + 15));
    // A copy, not a reference, so that it keeps the state from before the notebook is left.
    const TOutlineItem before = node(QStringLiteral("Notebook"))->item;
    // Leaving the notebook is the moment when the board would be written back to its item, so a
    // change made by mere looking would show up here.
    focus(QStringLiteral("Alpha"));
    EXPECT_EQ(node(QStringLiteral("Notebook"))->item.ContentStream, before.ContentStream)
        << "a background that does not read is kept";
    EXPECT_EQ(node(QStringLiteral("Notebook"))->item.BoardColor, 0u);
    EXPECT_FALSE(window->IsModified());
}

// Text dropped on the board's background becomes a new note whose card has the window's card defaults: 100 x 90, a
// light yellow title band, a white body, a black border one pixel wide and no shadow.
TEST_F(BoardWindowTest, ACardAddedToTheShownNotebookHasTheWindowsCardDefaults)
{
    openNotebook();
    ASSERT_EQ(window->shownPage()->objectName(), QStringLiteral("PanelNotebook"));
    ASSERT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Notebook")));
    const std::size_t cardsBefore = board().Cells().size();
    // Far enough right to miss the cards already there; the two assertions below stop the test if
    // the place is not free or the card would be cut off.
    const QPoint at(std::max(250, mm().width() / 2), 40);
    ASSERT_TRUE(mm().rect().contains(at + QPoint(100 + 20, 90 + 20))) << "the whole card shows";
    ASSERT_EQ(board().CellAt(mm().boardPoint(at).x(), mm().boardPoint(at).y()), nullptr) << "dropped on the background";
    // Taken before the drop, to compare the surroundings of the new card with later.
    const QImage before = mm().grab().toImage();

    dropText(at, QStringLiteral("a new thought"));
    ASSERT_EQ(board().Cells().size(), cardsBefore + 1);
    // A new card is appended, so it is the last one.
    const TmmObjectBase &added = *board().Cells().back();
    EXPECT_EQ(added.Text, QStringLiteral("a new thought"));
    // The card's top left corner lies at the drop point, converted from the widget's to the
    // board's coordinates.
    EXPECT_EQ(QRect(added.Left, added.Top, added.Width, added.Height), QRect(mm().boardPoint(at), QSize(100, 90)));
    EXPECT_EQ(added.TitleColor, 0xFFFFFFAAu);
    EXPECT_EQ(added.BodyColor, 0xFFFFFFFFu);
    EXPECT_EQ(added.BorderColor, 0xFF000000u);
    EXPECT_EQ(added.BorderWidth, 1);
    EXPECT_TRUE(added.HasBorder);
    EXPECT_FALSE(added.HasShadow);
    EXPECT_EQ(QPoint(added.ShadowOffsetX, added.ShadowOffsetY), QPoint(5, 5));
    EXPECT_EQ(added.TitleFont, window->vst()->font()) << "the title in the outline's font";
    EXPECT_EQ(added.TextFont.pointSize(), 8);
    EXPECT_TRUE(window->IsModified());

    // As the board draws it: the card at the drop point, framed by its border, with nothing drawn around it.
    const QImage shown = mm().grab().toImage();
    // Pixels are looked up in the widget's picture, so the drop point is used as it is, without
    // the conversion to board coordinates.
    const int left = at.x();
    const int top = at.y();
    // The last column inside the card, hence the - 1. The border lies just outside the card's box,
    // at left - 1 and right + 1.
    const int right = left + 100 - 1;
    const int bottom = top + 90 - 1;
    ASSERT_GT(added.TitleHeight, 0);
    const struct
    {
        const char *where;
        QPoint pixel;
        QColor colour;
    } drawn[] = {
        { "title band", { right - 3, top + 2 }, QColor(0xFF, 0xFF, 0xAA) },
        { "body", { right - 3, bottom - 3 }, Qt::white },
        { "left border", { left - 1, top + 45 }, Qt::black },
        { "right border", { right + 1, top + 45 }, Qt::black },
        { "bottom border", { left + 50, bottom + 1 }, Qt::black },
    };
    for (const auto &d : drawn)
        EXPECT_EQ(shown.pixelColor(d.pixel), d.colour) << d.where;
    bool titleWritten = false;
    // The letters are found by their darkness: the yellow band has a lightness of (255 + 170) / 2
    // = 212, well above 128. The search keeps clear of the band's edges so that the black border
    // is not taken for writing.
    for (int x = left + 2; x < right - 2 && !titleWritten; ++x)
        for (int y = top + 1; y < top + added.TitleHeight - 1 && !titleWritten; ++y)
            titleWritten = shown.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(titleWritten) << "the title is written in its band";
    // With its offset of 5 a shadow would cover the points at right + 3 and bottom + 4, and a
    // wider border would reach those 3 pixels off on the left and at the top. Each must look as it
    // did before the drop.
    for (const QPoint around : { QPoint(left - 3, top + 45), QPoint(right + 3, top + 45), QPoint(right + 6, bottom + 6),
             QPoint(left + 50, bottom + 4), QPoint(left + 50, top - 3) })
        EXPECT_EQ(shown.pixelColor(around), before.pixelColor(around))
            << around.x() << "," << around.y() << ": a one-pixel border and no shadow";
}

TEST_F(BoardWindowTest, BoardCommandsFollowTheShownItemAndTheSelection)
{
    openNotebook(true);
    // Arranging by hand is offered only while the board does not arrange itself.
    EXPECT_FALSE(enabled("qbaNBArrangeInColumns")) << "auto-arrange is on";
    EXPECT_TRUE(window->action(QStringLiteral("qbaNBLocked"))->isChecked());
    EXPECT_TRUE(enabled("qbaNBScatterAll"));
    // These two need a card, and none is selected yet, while Scatter All needs only a shown
    // notebook.
    EXPECT_FALSE(enabled("qbaNBScatterSelected"));
    EXPECT_FALSE(enabled("qbaNBGoToItem"));
    EXPECT_FALSE(enabled("qbaNBCanvasBackImageClear"));
    EXPECT_FALSE(enabled("qbaNBBackImageTiled"));
    // The title and fit commands are always offered; with no card selected they change nothing.
    for (const char *entry : { "Show Cell Title Header", "Resize Cell to Fit Thumbnail" })
        EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("Noteboo&k"), QString::fromLatin1(entry) }))
            << entry;
    EXPECT_FALSE(window->IsModified());
    // Sets selection and focus together, which enables both the commands for selected cards and
    // the one that goes to the focused card's item.
    selectOnly(QStringLiteral("Sketch"));
    EXPECT_TRUE(enabled("qbaNBScatterSelected"));
    EXPECT_TRUE(enabled("qbaNBGoToItem"));
    EXPECT_TRUE(enabled("qbaNBShadow"));

    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("Noteboo&k"), QStringLiteral("Scatter All") }));
    // Scattering ends auto-arrange, which in turn makes arranging by hand available again.
    EXPECT_FALSE(board().AutoArrange);
    EXPECT_TRUE(enabled("qbaNBArrangeInColumns"));
    EXPECT_TRUE(window->IsModified());

    // Going to the item moves the outline's focus to the drawing, so the notebook is no longer
    // shown and its commands are switched off or hidden.
    trigger("qbaNBGoToItem");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Sketch")));
    EXPECT_FALSE(enabled("qbaNBScatterAll")) << "a drawing is shown now";
    EXPECT_FALSE(window->action(QStringLiteral("qbaNBExportCanvas"))->isVisible());
}

// "Scatter All", "Arrange Cells Now" and "Select All" of the Notebook menu act on the board's cards; "Export Notebook
// Canvas" writes the board in the file type chosen in the save dialog.
TEST_F(BoardWindowTest, TheNotebookMenuScattersArrangesSelectsAndExportsTheCards)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    // With auto-arrange off, the cards start where the file puts them.
    file.items[0].boardAutoArrange = 0;
    const QString fileName = writeDataFile(QStringLiteral("board.qbx"), file);
    // The window's own dialogs, which the test works with the keys.
    window = std::make_unique<TMainEditor>(settings, nullptr);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->OpenFile(fileName));
    window->activateWindow();
    clickItemRow(QStringLiteral("Notebook"));
    const auto choose = [this](const char *entry) {
        return WindowDriving::chooseFromMenu(*window, { QStringLiteral("Noteboo&k"), QString::fromLatin1(entry) });
    };
    // The boxes are copied by value in the board's card order, so two lists can be compared after
    // the cards have moved.
    const auto places = [this] {
        QList<QRect> boxes;
        for (const auto &cell : board().Cells())
            boxes << QRect(cell->Left, cell->Top, cell->Width, cell->Height);
        return boxes;
    };
    const QList<QRect> before = places();
    ASSERT_TRUE(choose("Scatter All"));
    // The places are random here, so the test asks only that the lists differ; one moved card is
    // enough.
    EXPECT_NE(places(), before);
    EXPECT_TRUE(window->IsModified());

    ASSERT_TRUE(choose("Arrange Cells Now"));
    const QList<QRect> arranged = places();
    ASSERT_FALSE(arranged.isEmpty());
    // Arranging starts in the corner left free by the margins.
    EXPECT_EQ(arranged.first().topLeft(), QPoint(board().Margins.Left, board().Margins.Top));
    // Each pair is compared once, as other starts after one.
    for (qsizetype one = 0; one < arranged.size(); ++one)
        for (qsizetype other = one + 1; other < arranged.size(); ++other)
            EXPECT_FALSE(arranged[one].intersects(arranged[other])) << one << " and " << other;

    ASSERT_TRUE(choose("Select All"));
    for (const auto &cell : board().Cells())
        EXPECT_TRUE(cell->Selected) << cell->Title.toStdString();
    EXPECT_EQ(board().FocusedCell(), nullptr);

    // What each kind's file holds: JPEG and HTML's picture a JPEG, the bitmaps their bits per pixel, the PNGs their
    // colour type (6: colours with alpha, 2: colours, 3: a palette) and bit depth.
    const struct
    {
        const char *file;
        // The row in the dialog's list of file types, counted from 0.
        int typeRow;
        QByteArray start;
        // In a bitmap, bytes 28 and 29 hold the bits per pixel, low byte first, so 24 reads 18 00.
        // In a PNG, bytes 24 and 25 hold the bit depth and the colour type, after the 8-byte
        // signature, 8 bytes of chunk length and name, and 8 bytes of width and height.
        int headerOffset;
        // Values containing a zero byte are given with their length, since a plain C string would
        // end there.
        QByteArray header;
    } exports[] = {
        { "canvas.jpg", 0, QByteArray("\xFF\xD8"), 0, QByteArray("\xFF\xD8") },
        { "canvas24.bmp", 1, QByteArray("BM"), 28, QByteArray("\x18\x00", 2) },
        { "canvas8.bmp", 2, QByteArray("BM"), 28, QByteArray("\x08\x00", 2) },
        { "canvas4.bmp", 3, QByteArray("BM"), 28, QByteArray("\x04\x00", 2) },
        { "alpha.png", 4, QByteArray("\x89PNG"), 24, QByteArray("\x08\x06", 2) },
        { "colours.png", 5, QByteArray("\x89PNG"), 24, QByteArray("\x08\x02", 2) },
        { "palette.png", 6, QByteArray("\x89PNG"), 24, QByteArray("\x08\x03", 2) },
        { "page.html", 7, QByteArray("<HTML>"), 0, QByteArray("<HTML>") },
    };
    QSize boardSize;
    for (const auto &exported : exports) {
        SCOPED_TRACE(exported.file);
        const QString target = path(QString::fromLatin1(exported.file));
        QString title;
        // Set up before the command is chosen, because the dialog is modal and choose returns only
        // after it has closed. The captured references stay good, as the step runs within this
        // turn of the loop.
        WindowDriving::whenModal<QFileDialog>([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setFocus();
            // Home goes to the first row whatever was chosen last time, and the Down keys then
            // count from there: canvas4.bmp takes three.
            QTest::keyClick(types, Qt::Key_Home);
            for (int row = 0; row < exported.typeRow; ++row)
                QTest::keyClick(types, Qt::Key_Down);
            WindowDriving::typeFileNameAndAccept(dialog, target);
        });
        ASSERT_TRUE(choose("Export Notebook Canvas"));
        EXPECT_EQ(title, QStringLiteral("Zarn Quillbox Pro - Export Notebook Canvas"));
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.startsWith(exported.start));
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(bytes.mid(exported.headerOffset, exported.header.size()).toHex(), exported.header.toHex());
        if (exported.start != "<HTML>") {
            const QImage picture = PictureDecoder::decodeAny(bytes).image;
            ASSERT_FALSE(picture.isNull()) << "the file reads back as a picture";
            // The JPEG comes first and sets the size; the bitmaps and PNGs after it are measured
            // against it. The size starts out empty, which marks that none is known yet.
            if (boardSize.isEmpty())
                boardSize = picture.size();
            EXPECT_EQ(picture.size(), boardSize) << "every kind holds the same board";
        }
    }
    // The HTML export writes its picture as a second file beside the page, under the page's name
    // with the ending jpg.
    QFile picture(path(QStringLiteral("page.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << "the HTML page's picture";
    EXPECT_TRUE(picture.readAll().startsWith(QByteArray("\xFF\xD8")));
    WindowDriving::dropWaitingSteps();
}

TEST_F(BoardWindowTest, KeysMoveTheSelectedCardAndTheMoveIsStoredAndSaved)
{
    // The same name openNotebook writes to, so that the saved file can be opened again below.
    const QString fileName = path(QStringLiteral("board.qbx"));
    openNotebook();
    window->activateWindow();
    mm().setFocus();
    selectOnly(QStringLiteral("Alpha"));
    press(Qt::Key_Down, Qt::ControlModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    // Ctrl+Down adds 50 to the top and Shift+Right adds 25 to the left, which takes Alpha from
    // (50, 5) to (75, 55).
    EXPECT_EQ(QPoint(card(QStringLiteral("Alpha")).Left, card(QStringLiteral("Alpha")).Top), QPoint(75, 55));
    EXPECT_TRUE(window->IsModified());
    // End moves the focus to the last card, so the save below happens with another card focused
    // than the one that was moved.
    press(Qt::Key_End);
    EXPECT_EQ(board().FocusedCell(), &card(QStringLiteral("Sketch")));

    ASSERT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
    // Opening the file again replaces the window, so the values checked next come from the file
    // and not from the old board.
    openWindow(fileName);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.CardLeft, 75);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.CardTop, 55);
    // A size of 0 in the item stands for no font of its own. Storing a moved card must not write
    // the outline's current size there, or the title would stop following it.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.FontSize, 0) << "the title font still follows the outline";
    clickItemRow(QStringLiteral("Notebook"));
    EXPECT_EQ(QPoint(card(QStringLiteral("Alpha")).Left, card(QStringLiteral("Alpha")).Top), QPoint(75, 55));
}

TEST_F(BoardWindowTest, AProtectedChildsCardKeepsItsCommentsToItself)
{
    DataFileFixture::Document file = EditorFixture::everyKind();
    file.items[0].boardAutoArrange = 0;
    // The second item is Alpha, the notebook's first child; a password makes it protected.
    file.items[1].comments = QStringLiteral("hidden words");
    file.items[1].password = QByteArray("x");
    openWindow(writeDataFile(QStringLiteral("locked.qbx"), file));
    clickItemRow(QStringLiteral("Notebook"));
    EXPECT_TRUE(card(QStringLiteral("Alpha")).Text.isEmpty());
    selectOnly(QStringLiteral("Alpha"));
    // The move gives the board something to store. Without it, leaving the notebook might write
    // nothing and the comments would survive untested.
    press(Qt::Key_Down);
    focus(QStringLiteral("Beta"));
    // The card shows an empty text, and storing the card must not write that emptiness over the
    // item's comments.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Comments, QStringLiteral("hidden words"));
    // Alpha moved from 5 to 6, which shows that the card was stored and only its text was left
    // out.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.CardTop, 6);
}

TEST_F(BoardWindowTest, TheNotebookMenuAndThePopUpHoldTheBoardCommands)
{
    openNotebook();
    QMenu *popup = window->boardArea().pmNotebook();
    ASSERT_NE(popup, nullptr);
    QStringList captions;
    for (const QAction *action : popup->actions())
        captions << action->text();
    // The captions are compared whole, while further entries in the pop-up do not matter.
    for (const char *expected : { "Go To Item", "Scatter All", "Change Border Color", "Description Background Color",
             "Title Background Color", "Border Width", "Background Image Style", "Export Notebook Canvas" })
        EXPECT_TRUE(captions.contains(QString::fromLatin1(expected))) << expected;
}

// "Show Grid" and "Snap To Grid" of the board's pop-up sub-menu "Notebook Display", chosen after a right click on
// the board, switch the shown notebook's grid and its pull.
TEST_F(BoardWindowTest, TheNotebookDisplayEntriesOfThePopUpSwitchTheBoardsGrid)
{
    openNotebook();
    window->activateWindow();
    QCoreApplication::processEvents();
    const struct
    {
        const char *caption;
        // A pointer to the member lets one loop check both switches on whichever board is shown.
        bool MindscapeModel::*flag;
    } cases[] = { { "Show Grid", &MindscapeModel::ShowGrid }, { "Snap To Grid", &MindscapeModel::SnapToGridOn } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const bool before = board().*c.flag;
        // The choice is prepared before the event that opens the pop-up, since it is carried out
        // on the next one to appear.
        WindowDriving::chooseInNextPopup({ QStringLiteral("Notebook Display"), QString::fromLatin1(c.caption) });
        const QPoint at(5, 5);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, mm().mapToGlobal(at));
        QCoreApplication::sendEvent(&mm(), &menuEvent);
        // The check has to wait for the menu to close, at most 5 seconds.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        // The pop-up took the activation, so the window gets it back before the next round.
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        // Compared with the state before, so the test does not depend on how the switch stood in
        // the file.
        EXPECT_NE(board().*c.flag, before);
    }
    WindowDriving::dropWaitingSteps();
}

TEST_F(BoardWindowTest, BoldActsOnTheSelectedCardsWhileTheBoardHasTheFocus)
{
    openNotebook();
    window->activateWindow();
    selectOnly(QStringLiteral("Alpha"));
    // The card stays selected while the outline takes the focus, so what Bold acts on is decided
    // by the focus alone.
    window->vst()->setFocus();
    trigger("qbaFormatBold");
    EXPECT_FALSE(card(QStringLiteral("Alpha")).TitleFont.bold()) << "the outline has the focus, not the board";

    mm().setFocus();
    window->updateActions();
    // With the board focused, the action's check mark shows the selected card's title font, which
    // is not bold yet.
    EXPECT_FALSE(window->action(QStringLiteral("qbaFormatBold"))->isChecked());
    trigger("qbaFormatBold");
    EXPECT_TRUE(card(QStringLiteral("Alpha")).TitleFont.bold());
    // The item has the new style at once, without the notebook being left first.
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Bold, 1);
    EXPECT_TRUE(window->IsModified());
    window->updateActions();
    EXPECT_TRUE(window->action(QStringLiteral("qbaFormatBold"))->isChecked());
}

TEST_F(BoardWindowTest, ARightClickOnTheColourBarColoursTheSelectedCardsAndTheColourIsSaved)
{
    const QString fileName = path(QStringLiteral("board.qbx"));
    openNotebook();
    window->activateWindow();
    TTextColorBar &bar = window->colorBar();
    ASSERT_TRUE(bar.pbColorsDraw->isVisible());
    // The strip's first two colours, reached below by clicks at x = 1 and x = 15.
    const TColor first = bar.strip().colors().front();
    const TColor second = bar.strip().colors().at(1);
    const uint32_t betaBefore = card(QStringLiteral("Beta")).BodyColor;

    // With the board focused and no card selected, only the remembered colour changes.
    QTest::mouseClick(&mm(), Qt::LeftButton, {}, QPoint(mm().width() - 30, mm().height() - 30));
    ASSERT_TRUE(mm().hasFocus());
    ASSERT_EQ(board().SelectedCount(), 0);
    QTest::mouseClick(bar.pbColorsDraw, Qt::RightButton, {}, QPoint(15, 5));
    // The settings keep the bar's own TColor value, while a card's body holds it converted by
    // colorToColor32.
    EXPECT_EQ(window->programSettings().LastItemsTextBackColor, qint32(second));
    EXPECT_FALSE(window->IsModified());

    // Far enough apart not to be a double click.
    QTest::qWait(MindscapeModel::DoubleClickInterval + 100);
    clickCard(QStringLiteral("Alpha"));
    ASSERT_TRUE(card(QStringLiteral("Alpha")).Selected);
    QTest::mouseClick(bar.pbColorsDraw, Qt::RightButton, {}, QPoint(1, 5));
    EXPECT_EQ(card(QStringLiteral("Alpha")).BodyColor, colorToColor32(first));
    EXPECT_EQ(card(QStringLiteral("Beta")).BodyColor, betaBefore);
    EXPECT_EQ(window->programSettings().LastItemsTextBackColor, qint32(first));
    EXPECT_TRUE(window->IsModified());
    // The bar must not take the focus on a click, because the board's focus is what directs the
    // colour to the cards.
    EXPECT_TRUE(mm().hasFocus()) << "the bar leaves the focus on the board";

    // A left click is the title's font colour, not the background.
    QTest::mouseClick(bar.pbColorsDraw, Qt::LeftButton, {}, QPoint(15, 5));
    EXPECT_EQ(card(QStringLiteral("Alpha")).BodyColor, colorToColor32(first));
    // The title's font colour is stored as the TColor itself, so it is compared without
    // conversion.
    EXPECT_EQ(card(QStringLiteral("Alpha")).TitleFontColor, second);

    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSaveQbxFile"))));
    EXPECT_FALSE(window->IsModified());
    // The colours are read from the saved file here; Beta's must have come through unchanged.
    openWindow(fileName);
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.CardBackColor, colorToColor32(first));
    EXPECT_EQ(node(QStringLiteral("Beta"))->item.CardBackColor, betaBefore);
    clickItemRow(QStringLiteral("Notebook"));
    EXPECT_EQ(card(QStringLiteral("Alpha")).BodyColor, colorToColor32(first));
}

// The palettes of the card's pop-up colour menus, reached with the keys and clicked, colour the clicked card.
TEST_F(BoardWindowTest, ThePopUpsColourPalettesColourTheClickedCard)
{
    const struct
    {
        const char *menu;
        const char *palette;
        // The card's field each menu sets; naming it here lets the same steps check all three
        // colours.
        uint32_t TmmObjectBase::*field;
    } cases[] = {
        { "Change Border Color", "colpalNBColor", &TmmObjectBase::BorderColor },
        { "Description Background Color", "colpamNBDescColor", &TmmObjectBase::BodyColor },
        { "Title Background Color", "TBXColorPalette2", &TmmObjectBase::TitleColor },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.menu);
        // Each case starts with a freshly written file, so a colour set by the one before cannot
        // make the check pass.
        openNotebook();
        window->activateWindow();
        const uint32_t alphaBefore = card(QStringLiteral("Alpha")).*c.field;
        clickCard(QStringLiteral("Beta"));
        ASSERT_TRUE(card(QStringLiteral("Beta")).Selected);
        const QPoint at(card(QStringLiteral("Beta")).Left + 10, card(QStringLiteral("Beta")).Top + 10);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, mm().mapToGlobal(at));
        QCoreApplication::sendEvent(&mm(), &menuEvent);
        // The pop-up is open without blocking, so the test goes on and drives it from here.
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction *entry = WindowDriving::entryCaptioned(popup->actions(), QString::fromLatin1(c.menu));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(WindowDriving::keysReach(*popup, entry)) << "the keys reach " << c.menu;
        // Right opens the sub-menu of the highlighted entry. It may take a moment to appear, hence
        // the wait below.
        QTest::keyClick(popup, Qt::Key_Right);
        QMenu *colors = entry->menu();
        ASSERT_TRUE(QTest::qWaitFor([colors] { return colors->isVisible(); }, 2000));
        auto *palette = colors->findChild<QWidget *>(QString::fromLatin1(c.palette));
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(palette->isVisible()) << "the palette is in the menu";
        // The buttons are counted row by row, so row 1 and column 2 is 1 * PaletteColumns + 2, the
        // same cell that PaletteColor(1, 2) names.
        QTest::mouseClick(
            palette->findChildren<QToolButton *>().at(1 * ThemeChoice::PaletteColumns + 2), Qt::LeftButton);
        // Closes a menu that may still be open after the click, so that it does not hold on to the
        // input.
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
        EXPECT_EQ(card(QStringLiteral("Beta")).*c.field, colorToColor32(ThemeChoice::PaletteColor(1, 2)));
        EXPECT_EQ(card(QStringLiteral("Alpha")).*c.field, alphaBefore);
        EXPECT_TRUE(window->IsModified());
        // The window with its unsaved change is dropped before the next case opens its own.
        window.reset();
    }
}

namespace {

// "Edit Comments/Description" from the Notebook menu opens the window's own text dialog on the clicked card's
// comments: the text typed there and "OK" become the item's comments and the card's text; Esc keeps them.
TEST_F(BoardWindowTest, TheCardsCommentsAreTypedIntoTheTextDialogTheNotebookMenuOpens)
{
    ASSERT_NO_FATAL_FAILURE(openActiveWindowAtCard(QStringLiteral("Alpha")));
    const QStringList editComments { QStringLiteral("Noteboo&k"), QStringLiteral("Edit Comments/Description") };
    // Prepared first, because choosing the menu entry returns only once the modal dialog has been
    // closed.
    WindowDriving::whenModal<TMemoTextForm>([](TMemoTextForm &form) {
        // The memo's sunken frame: its inner line in the face all round.
        expectSunkenFrame(*form.ObjectText, colorToQColor(ThemeColors.BtnFace), colorToQColor(ThemeColors.BtnFace));
        QTest::mouseClick(form.ObjectText->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        // Selecting everything makes the typed text replace the old comments rather than join
        // them.
        QTest::keyClick(form.ObjectText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.ObjectText, QStringLiteral("Typed comments"));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    window->updateActions();
    EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, editComments));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Comments, QStringLiteral("Typed comments"));
    EXPECT_EQ(card(QStringLiteral("Alpha")).Text, QStringLiteral("Typed comments"));
    EXPECT_TRUE(window->IsModified());

    WindowDriving::whenModal<TMemoTextForm>([](TMemoTextForm &form) {
        // Text is typed before Esc, so the checks below would notice if leaving the dialog this
        // way still stored it.
        QTest::keyClicks(form.ObjectText, QStringLiteral(" and more"));
        QTest::keyClick(form.ObjectText, Qt::Key_Escape);
    });
    window->updateActions();
    EXPECT_TRUE(WindowDriving::chooseFromMenu(*window, editComments));
    EXPECT_EQ(node(QStringLiteral("Alpha"))->item.Comments, QStringLiteral("Typed comments"));
    EXPECT_EQ(card(QStringLiteral("Alpha")).Text, QStringLiteral("Typed comments"));
}

// Forty lines typed into the comments box: a click on the lower arrow of its range bar brings the next line to the top,
// a click on the upper arrow takes it back.
TEST_F(BoardWindowTest, TheCommentsBoxScrollsALineForEachArrowOfItsRangeBar)
{
    ASSERT_NO_FATAL_FAILURE(openActiveWindowAtCard(QStringLiteral("Alpha")));
    // A failed ASSERT inside the step leaves only the step, so this flag shows that it ran to its
    // end.
    bool scrolled = false;
    WindowDriving::whenModal<TMemoTextForm>([&scrolled](TMemoTextForm &form) {
        TzarnMemo &memo = *form.ObjectText;
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        for (int line = 1; line <= 40; ++line) {
            QTest::keyClicks(&memo, QStringLiteral("Line %1").arg(line));
            QTest::keyClick(&memo, Qt::Key_Return);
        }
        QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
        QCoreApplication::processEvents();
        auto *bar = qobject_cast<RangeBarScrollBar *>(memo.verticalScrollBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        // The line under a point near the viewport's top left corner, which is the first one in
        // sight.
        const auto topLine = [&memo] { return memo.cursorForPosition(QPoint(4, 4)).block().text(); };
        ASSERT_EQ(topLine(), QStringLiteral("Line 1"));
        // The lower arrow has to come first: at the top of the text the upper one has nothing to
        // scroll back to.
        for (const auto &[zone, expected] :
            { std::pair { hzNextButton, "Line 2" }, std::pair { hzPrevButton, "Line 1" } }) {
            // The zones are measured from inside the bar's frame, so the frame's width is added to
            // get a point in the widget.
            const QPoint arrow
                = bar->core().ZoneRect(zone).center() + QPoint(bar->core().FrameWidth(), bar->core().FrameWidth());
            pressAt(*bar, arrow);
            releaseAt(*bar, arrow);
            QCoreApplication::processEvents();
            EXPECT_EQ(topLine(), QString::fromLatin1(expected));
        }
        scrolled = true;
        // Esc closes the dialog without keeping the forty lines and lets the menu choice below
        // return.
        QTest::keyClick(&memo, Qt::Key_Escape);
    });
    window->updateActions();
    EXPECT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("Noteboo&k"), QStringLiteral("Edit Comments/Description") }));
    EXPECT_TRUE(scrolled);
}

} // namespace
