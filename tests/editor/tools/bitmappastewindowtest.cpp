// A picture pasted as "Bitmap Image" from the "Paste Content As..." dialog, opened with the mouse by Edit > Paste
// Special and by Tools > "Capture Area of Screen..." (a real drag over the frozen screen on an X display); the
// capture command offered only while a note is shown, and its question shown whole.
#include "core/capture/asgscreencapture.h"
#include "core/capture/capturerectform.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/paste/pastekinds.h"
#include "document/outlinenode.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/tools/toolsarea.h"
#include "notepictures.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QStringList EditMenu { QStringLiteral("&Edit") };
const QStringList ToolsMenu { QStringLiteral("T&ools") };

// The press and release go to the centre in the widget's own coordinates, so the helper works for
// a widget of whatever size once it is laid out.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// What the dialog showed with "Bitmap Image" chosen by the arrow keys, before OK was clicked.
struct BitmapChoice
{
    // The start values are chosen to fail expectPastedBitmap: if the dialog does not open, no
    // picture was shown, the options count as enabled and the size is empty, so a skipped handler
    // cannot pass as a good choice.
    int kind = -1;
    bool pictureShown = false;
    bool optionsEnabled = true;
    QString sizeColumn;
};

// Runs inside the modal dialog. What the dialog shows is copied into the result before OK is
// clicked, because the click ends the dialog and the caller compares the values later.
BitmapChoice chooseBitmapAndOk(TfrmRVList &form)
{
    BitmapChoice seen;
    form.vst->setFocus();
    QTest::keyClick(form.vst, Qt::Key_Home);
    // Home has put the selection on the first row, and Down walks from there. The limit of ten
    // presses ends the walk when no row is a bitmap; kind then holds some other value and the
    // caller's check reports it.
    for (int press = 0; press < 10 && form.ChosenKind() != pkBitmap; ++press)
        QTest::keyClick(form.vst, Qt::Key_Down);
    seen.kind = form.ChosenKind();
    seen.pictureShown = form.ivPreview->isVisible();
    // Joined with "or", so one enabled control is enough to make this true; the later EXPECT_FALSE
    // therefore requires both to be disabled.
    seen.optionsEnabled = form.speQuality->isEnabled() || form.cbProgressiveEncoding->isEnabled();
    // With no current row the size stays empty, which expectPastedBitmap reports, instead of a
    // null item being read.
    if (form.vst->currentItem())
        seen.sizeColumn = form.vst->currentItem()->text(2);
    click(form.btnOk);
    return seen;
}

// The dialog showed the bitmap alone, and it is pasted as a BMP picture.
void expectPastedBitmap(const BitmapChoice &seen, const RichPicture &pasted)
{
    EXPECT_EQ(seen.kind, pkBitmap);
    EXPECT_TRUE(seen.pictureShown);
    EXPECT_FALSE(seen.optionsEnabled) << "the image options are for JPEG only";
    EXPECT_FALSE(seen.sizeColumn.isEmpty()) << "the size of the previewed bitmap is shown";
    EXPECT_EQ(pasted.className, QString::fromLatin1(TPasteKinds::pictureClassOf(pkBitmap)));
    // A BMP file begins with the two letters "BM", so this checks the stored bytes themselves and
    // not just the class name beside them.
    EXPECT_TRUE(pasted.bytes.startsWith("BM"));
}

class BitmapPasteWindowTest : public RealDialogsWindowTest
{
protected:
    RichViewEdit &note() const { return *window->notePage()->rve(); }

    // Gives the window and then its note the focus, and moves the caret to the end of the text
    // with Ctrl+End. The window comes first because a widget receives typed keys only while its
    // window is the focused one.
    void focusNoteEnd()
    {
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        QTest::keyClick(&note(), Qt::Key_End, Qt::ControlModifier);
        settle();
    }

    // Whether the entry is enabled in the Tools menu opened with the mouse; the menu is closed again with Esc.
    bool enabledInToolsMenu(const char *command)
    {
        QMenu *menu = openMenuPath(ToolsMenu);
        if (!menu)
            return false;
        // Looks among the entries of the opened menu itself, so an entry placed in a submenu would
        // count as not offered. The state is read while the menu is still open.
        const bool enabled = menu->actions().contains(&action(command)) && action(command).isEnabled();
        QTest::keyClick(menu, Qt::Key_Escape);
        // An open popup menu takes the keys and clicks, so the next step must wait until it is
        // hidden.
        processEventsUntil([menu] { return !menu->isVisible(); }, 3000);
        return enabled;
    }
};

TEST_F(BitmapPasteWindowTest, PasteSpecialPastesACopiedPictureAsTheBitmapItIs)
{
    openRealWindow();
    QImage copied(24, 16, QImage::Format_RGB32);
    copied.fill(QColor(30, 140, 200));
    // Draws one yellow pixel in each column: x = 5 gives row 5, and x = 20 gives row 4, as 20 % 16
    // starts again from the top. The uneven pattern makes a flipped, shifted or cropped copy
    // differ from the original.
    for (int x = 0; x < copied.width(); ++x)
        copied.setPixelColor(x, x % copied.height(), QColor(250, 240, 10));
    QApplication::clipboard()->setImage(copied);
    focusNoteEnd();
    BitmapChoice seen;
    // Set before the menu command, because the dialog is answered while chooseFromMenu runs; seen
    // is read after that call has returned.
    whenModal<TfrmRVList>([&seen](TfrmRVList &form) { seen = chooseBitmapAndOk(form); });
    chooseFromMenu(EditMenu, "rvActionPasteSpecial1");
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    expectPastedBitmap(seen, pictures[0]);
    // Every pixel is kept.
    EXPECT_EQ(QImage::fromData(pictures[0].bytes).convertToFormat(QImage::Format_RGB32), copied);
}

TEST_F(BitmapPasteWindowTest, ACaptureDraggedOverTheScreenIsPastedAsABitmapX11)
{
    if (!TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "capturing needs an X display";
    openRealWindow();
    // With the clipboard emptied first, a picture found in the note cannot be one that an earlier
    // test had copied.
    QApplication::clipboard()->clear();
    focusNoteEnd();
    const QPoint from(50, 40), to(130, 95);
    BitmapChoice seen;
    // Three modal windows follow one another: the question, the capture form and the paste dialog.
    // Each inner handler is set inside the one before it, so it is ready when its window appears.
    whenModal<TteDynaMess>([&, this](TteDynaMess &box) {
        for (auto *button : box.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("&Capture") && button->isVisible()) {
                whenModal<TCaptureRectForm>([&, this](TCaptureRectForm &form) {
                    QTest::mousePress(&form, Qt::LeftButton, {}, from);
                    // A stop halfway, at (90, 68), makes the drag a movement in steps and not one
                    // jump from the press to the end.
                    QTest::mouseMove(&form, (from + to) / 2);
                    QTest::mouseMove(&form, to);
                    QTest::mouseRelease(&form, Qt::LeftButton, {}, to);
                    whenModal<TfrmRVList>([&seen](TfrmRVList &paste) { seen = chooseBitmapAndOk(paste); });
                });
                click(button);
                return;
            }
        ADD_FAILURE() << "the question has no Capture button";
        // Closes the question when the button was not found, so that the menu command can return
        // and the test ends with a failure and does not hang.
        box.reject();
    });
    chooseFromMenu(ToolsMenu, "qbaCaptureAreaOfScreen");
    // The note is examined once the window is no longer minimized.
    processEventsUntil([this] { return !window->isMinimized(); }, 3000);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    // A QRect made from two points includes both corners, so the drag from (50, 40) to (130, 95)
    // measures 81 by 56. The checks below allow one pixel either way: widths 80 to 82 and heights
    // 55 to 57.
    const QSize dragged = QRect(from, to).normalized().size();
    const QSize size = QImage::fromData(pictures[0].bytes).size();
    EXPECT_LE(std::abs(size.width() - dragged.width()), 1) << size.width();
    EXPECT_LE(std::abs(size.height() - dragged.height()), 1) << size.height();
    expectPastedBitmap(seen, pictures[0]);
}

// The outline's focus moved with the arrow keys from the note "Beta" over every other kind of item.
TEST_F(BitmapPasteWindowTest, CaptureAreaOfScreenIsOfferedOnlyWhileANoteIsShown)
{
    openRealWindow();
    // The order of the rows matters: each key starts from the item the row before it reached.
    // Key_unknown stands for no key, so the first row tests the item focused when the window
    // opens.
    const struct
    {
        Qt::Key key;
        const char *item;
        bool offered;
    } cases[] = {
        { Qt::Key_unknown, "Beta", true },
        { Qt::Key_Down, "Picture", false },
        { Qt::Key_Down, "Doodle", false },
        { Qt::Key_Down, "Sketch", false },
        { Qt::Key_Down, "Empty", false },
        { Qt::Key_Home, "Notebook", false },
        { Qt::Key_Down, "Alpha", true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.item);
        // The window has the focus back after the menu, as after a click on its outline.
        window->activateWindow();
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        QApplication::setActiveWindow(window.get());
        window->vst()->setFocus();
        QCoreApplication::processEvents();
        // Stops here if the outline lacks the focus, since the arrow key would otherwise go to
        // another widget and the later rows would test the wrong items.
        ASSERT_EQ(QApplication::focusWidget(), window->vst());
        if (testCase.key != Qt::Key_unknown)
            QTest::keyClick(window->vst(), testCase.key);
        settle();
        ASSERT_NE(window->focusedNode(), nullptr);
        EXPECT_EQ(window->focusedNode()->item.Name, QString::fromLatin1(testCase.item));
        EXPECT_EQ(enabledInToolsMenu("qbaCaptureAreaOfScreen"), testCase.offered);
    }
}

// The question's every line lies inside its label, and the label above the buttons; "&Cancel" captures nothing.
TEST_F(BitmapPasteWindowTest, TheCaptureQuestionShowsItsWholeTextAndCancelCapturesNothing)
{
    openRealWindow();
    focusNoteEnd();
    QString said;
    int labelHeight = 0, textHeight = 0, labelBottom = 0, buttonsTop = 0;
    whenModal<TteDynaMess>([&](TteDynaMess &box) {
        QLabel &label = *box.MessageLabel;
        said = label.text();
        labelHeight = label.height();
        textHeight = label.heightForWidth(label.width());
        labelBottom = label.geometry().bottom();
        // Starts at the bottom of the box and is lowered to the top of the highest visible button;
        // hidden buttons do not count.
        buttonsTop = box.height();
        for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
            if (button->isVisible())
                buttonsTop = std::min(buttonsTop, button->geometry().top());
        // A second loop, because the click closes the box: the positions of the three buttons must
        // have been measured before it.
        for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
            if (button->isVisible() && button->text() == QLatin1String("&Cancel")) {
                click(button);
                return;
            }
        ADD_FAILURE() << "the question has no Cancel button";
        box.reject();
    });
    chooseFromMenu(ToolsMenu, "qbaCaptureAreaOfScreen");
    EXPECT_EQ(said, TToolsArea::captureQuestion());
    EXPECT_GE(labelHeight, textHeight) << "the text is cut";
    // bottom() is the last row inside the label, so a strict "less than" is right: a label from 10
    // with height 40 ends at 49, and buttons may begin at 50.
    EXPECT_LT(labelBottom, buttonsTop) << "the text runs under the buttons";
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(picturesIn(note().richDocument()).empty());
}

} // namespace
