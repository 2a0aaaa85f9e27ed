// The "Paste Content As..." dialog opened from the editor window with the mouse: by "Paste Special" in the
// "&Edit" menu and by "Capture Area of Screen..." in the "T&ools" menu (a real drag over the frozen screen on an
// X display).
#include "core/capture/asgscreencapture.h"
#include "core/capture/capturerectform.h"
#include "dialogs/paste/frmrvlist.h"
#include "dialogs/paste/pasteassettings.h"
#include "dialogs/paste/pastekinds.h"
#include "editor/note/notepage.h"
#include "editor/tools/toolsarea.h"
#include "editor/window/editortrayicon.h"
#include "notepictures.h"
#include "platform/richtext/richviewedit.h"
#include "realdialogswindow.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the paste dialog through a real editor window and checks what the dialog offers, what
// lands in the note and what is kept for the next opening. A test fills the clipboard, puts the
// caret at the note's end, hands whenModal the steps for the coming dialog and then picks the menu
// command. The dialog runs inside that last click, so the steps must be armed beforehand. They
// record values through reference captures, and the test checks these afterwards. The capture
// tests chain several dialogs by arming the next step from inside the current one.
const QStringList EditMenu { QStringLiteral("&Edit") };
// The ampersands belong to the titles, because entryOf compares the whole text of an action,
// mnemonic mark included.
const QStringList ToolsMenu { QStringLiteral("T&ools") };

QImage solid(int width, int height, QColor color)
{
    // A new QImage has uninitialised pixels, so the fill is what makes two calls with the same
    // arguments give equal pictures.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Keeps the order of the form's rows, so comparing the result with an expected list checks the
// order as well as the labels.
QStringList rowLabels(const TfrmRVList &form)
{
    QStringList labels;
    for (const TPasteKindRow &row : form.rows())
        labels << row.label;
    return labels;
}

// The list's focused row moves with the arrow keys until it shows the kind.
void keyToKind(TfrmRVList &form, int kind)
{
    // Home gives a fixed starting row whatever kind the dialog preselected. The limit of ten Down
    // presses ends the loop when the kind is not offered, and the expectation then reports it.
    form.vst->setFocus();
    QTest::keyClick(form.vst, Qt::Key_Home);
    for (int press = 0; press < 10 && form.ChosenKind() != kind; ++press)
        QTest::keyClick(form.vst, Qt::Key_Down);
    EXPECT_EQ(form.ChosenKind(), kind);
}

void typeQuality(TfrmRVList &form, int quality)
{
    form.speQuality->setFocus();
    // Selecting everything first makes the typed digits replace the old value; without it, typing
    // 10 over 75 would add digits to the 75.
    QTest::keyClick(form.speQuality, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.speQuality, QString::number(quality));
}

// Clicks the middle of the widget, so the widget must be laid out and visible for the position to
// mean anything.
void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The check box or button focused, as with Tab, and Space pressed on it.
void pressSpace(QWidget *widget)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Space);
}

// Clicks the first visible push button whose text equals the caption, mnemonic ampersand included.
// If there is none, the failure is recorded and the dialog closed, so that its modal loop does not
// keep the test waiting.
void clickButton(QWidget &dialog, const QString &caption)
{
    for (auto *button : dialog.findChildren<QPushButton *>())
        if (button->text() == caption && button->isVisible()) {
            click(button);
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
    dialog.close();
}

// Adds the note and the Paste Special command to the real-dialog fixture. Its helpers dereference
// the window, so a test must call openRealWindow before using them.
class PasteAsWindowTest : public RealDialogsWindowTest
{
protected:
    RichViewEdit &note() const { return *window->notePage()->rve(); }

    // Edit > Paste Special with the note focused, as after a click into it.
    void pasteSpecial()
    {
        window->activateWindow();
        // Waits up to three seconds for the window to have the focus again, since an earlier
        // dialog may have held it; the note can take keys only in the focused window.
        processEventsUntil([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 3000);
        note().setFocus();
        settle();
        chooseFromMenu(EditMenu, "rvActionPasteSpecial1");
    }

    void focusNoteEnd()
    {
        note().setFocus();
        // Ctrl+End also drops a selection, so a following paste adds to the text instead of
        // replacing it.
        QTest::keyClick(&note(), Qt::Key_End, Qt::ControlModifier);
    }
};

// Opens the dialog twice over one clipboard picture. The first run pastes a JPEG at quality 10,
// and the second must start from that kind and quality and leave the note with the same single
// picture when cancelled.
TEST_F(PasteAsWindowTest, PasteSpecialPastesACopiedPictureInTheChosenKindAndKeepsTheChoice)
{
    openRealWindow();
    const QImage copied = solid(60, 40, QColor(30, 140, 200));
    QApplication::clipboard()->setImage(copied);
    focusNoteEnd();

    // First opening: JPEG chosen with the keys, the size column follows the typed quality, the preview switch
    // hides the views and disables the options; OK pastes.
    qint64 sizeAt75 = 0, sizeAt10 = 0;
    QStringList offered;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        offered = rowLabels(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Paste Content As..."));
        keyToKind(form, pkJpeg);
        EXPECT_TRUE(form.speQuality->isEnabled());
        EXPECT_TRUE(form.ivPreview->isVisible());
        EXPECT_EQ(form.speQuality->value(), 75);
        // The encoded size is taken at 75 and again at 10, so the test can show that the typed
        // quality reaches the encoder and later match the pasted bytes with the second size.
        sizeAt75 = form.encodedPicture().size();
        typeQuality(form, 10);
        sizeAt10 = form.encodedPicture().size();
        const QString sizeColumn = form.vst->currentItem()->text(2);
        EXPECT_FALSE(sizeColumn.isEmpty()) << "the size of the previewed JPEG is shown";

        click(form.cbShowPreview);
        EXPECT_FALSE(form.ivPreview->isVisible());
        EXPECT_FALSE(form.prve->isVisible());
        // With the preview off the quality box must be disabled even though JPEG is still the
        // chosen kind; the second click on the switch has to bring both back before OK is pressed.
        EXPECT_FALSE(form.speQuality->isEnabled());
        click(form.cbShowPreview);
        EXPECT_TRUE(form.ivPreview->isVisible());
        EXPECT_TRUE(form.speQuality->isEnabled());
        click(form.btnOk);
    });
    pasteSpecial();
    EXPECT_EQ(offered,
        (QStringList { QStringLiteral("Bitmap Image"), QStringLiteral("JPG Image"), QStringLiteral("PNG Image") }));
    EXPECT_GT(sizeAt75, sizeAt10) << "a lower quality gives a smaller JPEG";
    std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].className, QStringLiteral("TJPEGImage"));
    // The size of the pasted data equals what the dialog had encoded at quality 10, and the
    // decoded picture still measures 60 by 40.
    EXPECT_EQ(pictures[0].bytes.size(), sizeAt10);
    EXPECT_EQ(QImage::fromData(pictures[0].bytes).size(), copied.size());

    // Second opening: the kind and the quality chosen last are back; Cancel pastes nothing.
    int preselected = -1, quality = 0;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        preselected = form.ChosenKind();
        quality = form.speQuality->value();
        click(form.btnCancel);
    });
    pasteSpecial();
    EXPECT_EQ(preselected, pkJpeg);
    EXPECT_EQ(quality, 10);
    EXPECT_EQ(picturesIn(note().richDocument()).size(), 1u);
}

// Runs one paste for each text row over a clipboard whose HTML and plain text differ. The words
// that arrive therefore tell which format was used: "Bold words" from the HTML, "Plain words" from
// either plain row.
TEST_F(PasteAsWindowTest, PasteSpecialPastesCopiedTextInTheChosenTextRowAsItsPreviewShowsIt)
{
    openRealWindow();
    const struct
    {
        const char *row;
        int kind;
        QString pasted;
        bool bold;
    } cases[] = {
        { "HTML Text", pkHtml, QStringLiteral("Bold words"), true },
        { "Plain Text", pkPlainText, QStringLiteral("Plain words"), false },
        { "Unicode Text", pkUnicodeText, QStringLiteral("Plain words"), false },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.row);
        // The clipboard takes ownership of the data object, so each pass makes a new one and does
        // not delete it.
        auto *copied = new QMimeData;
        copied->setText(QStringLiteral("Plain words"));
        copied->setHtml(QStringLiteral("<html><body><p><b>Bold</b> words</p></body></html>"));
        QApplication::clipboard()->setMimeData(copied);
        // Empties the note so that the text comparison below sees this pass's paste alone.
        note().clear();
        focusNoteEnd();
        QStringList offered;
        QString previewed;
        // Both start as true, the opposite of what is expected, so a dialog that never opened
        // cannot pass the checks.
        bool pictureShown = true, optionsEnabled = true;
        whenModal<TfrmRVList>([&](TfrmRVList &form) {
            offered = rowLabels(form);
            keyToKind(form, testCase.kind);
            // A hidden text view counts as an empty preview, which fails the contains check below
            // instead of passing on leftover text.
            previewed = form.prve->isVisible() ? form.prve->toPlainText() : QString();
            pictureShown = form.ivPreview->isVisible();
            optionsEnabled = form.speQuality->isEnabled() || form.cbProgressiveEncoding->isEnabled();
            click(form.btnOk);
        });
        pasteSpecial();
        EXPECT_EQ(offered,
            (QStringList {
                QStringLiteral("HTML Text"), QStringLiteral("Plain Text"), QStringLiteral("Unicode Text") }));
        EXPECT_TRUE(previewed.contains(testCase.pasted)) << previewed.toStdString();
        EXPECT_FALSE(pictureShown);
        EXPECT_FALSE(optionsEnabled);
        EXPECT_EQ(note().toPlainText().trimmed(), testCase.pasted);
        // Searches for the first four letters, "Bold" or "Plai", and reads the format at the end
        // of that match. In the HTML only the first word is bold, so searching for the whole
        // phrase would end on the plain "words".
        QTextCursor first(note().document()->find(testCase.pasted.left(4)));
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.charFormat().fontWeight() >= QFont::Bold, testCase.bold);
        EXPECT_TRUE(picturesIn(note().richDocument()).empty());
    }
}

// Text copied in a note is offered first as the note's own content and as RTF; either row pastes it.
TEST_F(PasteAsWindowTest, TextCopiedInANoteIsOfferedAsNoteContentAndRtfAndEitherPastesIt)
{
    openRealWindow();
    const struct
    {
        const char *row;
        int kind;
    } cases[] = { { "Quillbox Note Content", pkNative }, { "Rich Text Format (RTF)", pkRtf } };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.row);
        // Each pass starts from an empty note, types the text and copies it with the keys, so the
        // clipboard is filled by the editor itself and not by the test.
        note().clear();
        note().setFocus();
        QTest::keyClicks(&note(), QStringLiteral("Bold words"));
        QTest::keyClick(&note(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&note(), Qt::Key_C, Qt::ControlModifier);
        focusNoteEnd();
        QStringList offered;
        whenModal<TfrmRVList>([&](TfrmRVList &form) {
            offered = rowLabels(form);
            keyToKind(form, testCase.kind);
            click(form.btnOk);
        });
        pasteSpecial();
        // Checks just the first two rows; further rows for the same text are allowed.
        EXPECT_EQ(offered.mid(0, 2),
            (QStringList { QStringLiteral("Quillbox Note Content"), QStringLiteral("Rich Text Format (RTF)") }));
        // The copied original stays in the note because the caret was moved to the end, so one
        // paste makes two occurrences.
        EXPECT_EQ(note().toPlainText().count(QStringLiteral("Bold words")), 2) << note().toPlainText().toStdString();
    }
}

// Every row shows the picture of its kind, no two alike; a double click on a row pastes that kind at once.
TEST_F(PasteAsWindowTest, EachRowShowsItsKindsPictureAndADoubleClickPastesThatKind)
{
    openRealWindow();
    auto *copied = new QMimeData;
    copied->setText(QStringLiteral("Plain words"));
    copied->setHtml(QStringLiteral("<html><body><p><b>Bold</b> words</p></body></html>"));
    // One data object carries text, HTML and a picture together, so that text kinds and picture
    // kinds appear in the same list.
    copied->setImageData(solid(30, 20, QColor(10, 200, 90)));
    QApplication::clipboard()->setMimeData(copied);
    note().clear();
    focusNoteEnd();
    std::vector<QImage> pictures;
    bool closedByDoubleClick = false;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        // The icons are copied into images while the dialog is up, because the rows belong to it
        // and the comparison happens after it has closed.
        for (int row = 0; row < form.vst->topLevelItemCount(); ++row)
            pictures.push_back(form.vst->topLevelItem(row)->icon(0).pixmap(16, 16).toImage());
        QTreeWidgetItem *plain = nullptr;
        for (int row = 0; row < form.vst->topLevelItemCount(); ++row)
            if (form.vst->topLevelItem(row)->text(0) == QLatin1String("Plain Text"))
                plain = form.vst->topLevelItem(row);
        ASSERT_NE(plain, nullptr);
        // The row's rectangle is in viewport coordinates, so the mouse events go to the viewport
        // and not to the tree widget.
        const QPoint at = form.vst->visualItemRect(plain).center();
        QTest::mouseClick(form.vst->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(form.vst->viewport(), Qt::LeftButton, {}, at);
        // The steps run from a timer inside the dialog's own loop, so visibility can be read right
        // after the double click. If the dialog is still open, Cancel ends it and the expectation
        // below reports the failure.
        closedByDoubleClick = !form.isVisible();
        if (form.isVisible())
            click(form.btnCancel);
    });
    pasteSpecial();
    ASSERT_GE(pictures.size(), 4u);
    for (size_t row = 0; row < pictures.size(); ++row) {
        EXPECT_FALSE(pictures[row].isNull()) << row;
        // Compares each row with the ones before it, which covers every pair once; row 2, for
        // example, is compared with rows 0 and 1.
        for (size_t other = 0; other < row; ++other)
            EXPECT_NE(pictures[row], pictures[other]) << other << " and " << row;
    }
    EXPECT_TRUE(closedByDoubleClick);
    EXPECT_EQ(note().toPlainText().trimmed(), QStringLiteral("Plain words"));
    EXPECT_TRUE(picturesIn(note().richDocument()).empty());
}

// Changes the dialog's state and cancels, then reopens it and pastes. This shows that the place,
// the preview switch, the kind and the progressive option survive a Cancel, and that the restored
// options shape the pasted JPEG.
TEST_F(PasteAsWindowTest, TheDialogKeepsItsPlacePreviewSwitchAndJpegOptionsForTheNextPaste)
{
    openRealWindow();
    auto *copied = new QMimeData;
    copied->setText(QStringLiteral("Plain words"));
    copied->setImageData(solid(50, 30, QColor(200, 60, 20)));
    QApplication::clipboard()->setMimeData(copied);
    focusNoteEnd();

    // First paste: JPEG with progressive encoding switched off, the preview switched off, the dialog moved and made
    // larger; Cancel pastes nothing but keeps all of it.
    QRect placed;
    bool progressiveAtFirst = false;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        keyToKind(form, pkJpeg);
        progressiveAtFirst = form.cbProgressiveEncoding->isChecked();
        pressSpace(form.cbProgressiveEncoding);
        pressSpace(form.cbShowPreview);
        EXPECT_FALSE(form.cbShowPreview->isChecked());
        // Moves the dialog by 37 and 23 and makes it 60 wider and 40 higher: the right edge shifts
        // by 97 and the left by 37, a difference of 60.
        form.setGeometry(form.geometry().adjusted(37, 23, 37 + 60, 23 + 40));
        QTest::qWait(20);
        // Reads the geometry back after a short wait, so the later comparison uses the place the
        // window really got, not the one asked for.
        placed = form.geometry();
        click(form.btnCancel);
    });
    pasteSpecial();
    EXPECT_TRUE(progressiveAtFirst) << "progressive encoding is on at first";
    EXPECT_TRUE(picturesIn(note().richDocument()).empty());

    // Second paste: everything is back; the preview switch turned on again shows the JPEG without progressive
    // encoding, and OK pastes that JPEG.
    QRect reopened;
    // Each flag starts opposite to its expected value, so a step that did not run shows up as a
    // failure.
    bool previewOn = true, previewsHidden = false, progressive = true;
    int preselected = -1;
    QByteArray previewedBytes;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        reopened = form.geometry();
        previewOn = form.cbShowPreview->isChecked();
        previewsHidden = !form.ivPreview->isVisible() && !form.prve->isVisible();
        preselected = form.ChosenKind();
        pressSpace(form.cbShowPreview);
        EXPECT_TRUE(form.cbShowPreview->isChecked());
        progressive = form.cbProgressiveEncoding->isChecked();
        // Taken just before OK, after the preview is on again, so these bytes can be compared with
        // the pasted ones.
        previewedBytes = form.encodedPicture();
        click(form.btnOk);
    });
    pasteSpecial();
    EXPECT_EQ(reopened, placed);
    EXPECT_FALSE(previewOn);
    EXPECT_TRUE(previewsHidden);
    EXPECT_EQ(preselected, pkJpeg);
    EXPECT_FALSE(progressive);
    const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].className, QStringLiteral("TJPEGImage"));
    EXPECT_EQ(pictures[0].bytes, previewedBytes);
    // Encodes the same picture independently at quality 75, which the test never changed, with
    // progressive encoding off. A failed encoding becomes an empty array.
    EXPECT_EQ(pictures[0].bytes,
        TPasteKinds::encodePicture(solid(50, 30, QColor(200, 60, 20)), pkJpeg, 75, false).value_or(QByteArray()));
}

// Started with "-noloadsettings", Paste Special opens with the dialog's own defaults whatever was kept before, and
// what the user leaves in it is kept all the same when it closes.
TEST_F(PasteAsWindowTest, StartedWithoutLoadingSettingsTheDialogOpensWithItsDefaultsAndStillKeepsItsChoices)
{
    // Set before openRealWindow, because that call starts the controller.
    parameters = { QStringLiteral("-noloadsettings") };
    // The callback writes to the store after the controller has started and before the window is
    // built. Each value differs from the default expected below, so any value read from the store
    // would show.
    openRealWindow([](Registry &store) {
        TPasteAsSettings kept;
        kept.showPreview = false;
        kept.progressiveEncoding = false;
        kept.compressionQuality = 20;
        kept.lastChosenFormat = pkPng;
        kept.save(store);
    });
    QApplication::clipboard()->setImage(solid(40, 20, QColor(90, 180, 30)));
    focusNoteEnd();
    bool previewOn = false, progressive = false;
    int quality = 0, preselected = -1;
    whenModal<TfrmRVList>([&](TfrmRVList &form) {
        previewOn = form.cbShowPreview->isChecked();
        progressive = form.cbProgressiveEncoding->isChecked();
        quality = form.speQuality->value();
        preselected = form.ChosenKind();
        // The dialog is changed and then cancelled, so the values found in the store afterwards
        // also show that closing without pasting keeps them.
        keyToKind(form, pkJpeg);
        typeQuality(form, 40);
        click(form.btnCancel);
    });
    pasteSpecial();
    EXPECT_TRUE(previewOn);
    EXPECT_TRUE(progressive);
    EXPECT_EQ(quality, 75);
    EXPECT_NE(preselected, pkPng) << "the kept choice is not read";
    EXPECT_TRUE(picturesIn(note().richDocument()).empty());
    // Loads straight from the store, not through the dialog. Both switches were stored as false
    // and left untouched in the dialog, so reading true means its defaults were written over them.
    const TPasteAsSettings keptNow = TPasteAsSettings::load(*registry);
    EXPECT_EQ(keptNow.lastChosenFormat, pkJpeg);
    EXPECT_EQ(keptNow.compressionQuality, 40);
    EXPECT_TRUE(keptNow.showPreview);
    EXPECT_TRUE(keptNow.progressiveEncoding);
}

TEST_F(PasteAsWindowTest, ACaptureWhereTheScreenCannotBeGrabbedSaysSoAndPastesNothing)
{
    // The condition is the reverse of the one in the drag test below, so a given display runs one
    // of the two and skips the other.
    if (TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "this display can be captured";
    openRealWindow();
    QApplication::clipboard()->clear();
    QString said;
    whenModal<TteDynaMess>([&said, this](TteDynaMess &box) {
        clickButton(box, QStringLiteral("&Capture"));
        // The message has the same class as the first box, so its wait is armed after the click
        // that answers that box.
        whenModal<TteDynaMess>([&said](TteDynaMess &message) {
            said = message.MessageLabel->text();
            clickButton(message, QStringLiteral("&OK"));
        });
    });
    chooseFromMenu(ToolsMenu, "qbaCaptureAreaOfScreen");
    // The message may come up after the menu click has returned, so events are processed until its
    // text has been recorded or five seconds pass.
    processEventsUntil([&said] { return !said.isEmpty(); }, 5000);
    EXPECT_EQ(said, TASGScreenCapture::cannotGrabText());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(picturesIn(note().richDocument()).empty());
}

// Runs the whole chain for each case: the first box, the drag over the capture form, then the
// paste dialog. The note is not cleared between cases, so each one is judged by how many pictures
// it adds.
TEST_F(PasteAsWindowTest, ACaptureDraggedOverTheScreenIsPastedAsTheChosenPictureX11)
{
    if (!TASGScreenCapture::canGrabScreen())
        GTEST_SKIP() << "capturing needs an X display";
    const struct
    {
        const char *what;
        bool cancel;
        QPoint from, to;
        int kind;
        bool fromTrayWhileMinimized = false;
    } cases[] = {
        { "dragged, as PNG", false, { 40, 30 }, { 120, 90 }, pkPng },
        { "dragged upwards, as JPEG", false, { 200, 150 }, { 150, 110 }, pkJpeg },
        { "cancelled with Esc", true, {}, {}, -1 },
        { "from the notification area's menu while minimised", false, { 60, 40 }, { 100, 70 }, pkPng, true },
    };
    openRealWindow();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        QApplication::clipboard()->clear();
        focusNoteEnd();
        // If the note starts without pictures, the counts before the four cases are 0, 1, 2 and 2,
        // since the cancelled case adds none.
        const size_t before = picturesIn(note().richDocument()).size();
        if (testCase.fromTrayWhileMinimized) {
            window->showMinimized();
            ASSERT_TRUE(processEventsUntil([this] { return window->isMinimized(); }, 3000));
        }
        bool minimizedWhileDragging = false;
        int offeredKind = -1;
        whenModal<TteDynaMess>([&, this](TteDynaMess &box) {
            clickButton(box, QStringLiteral("&Capture"));
            whenModal<TCaptureRectForm>([&, this](TCaptureRectForm &form) {
                // Recorded while the capture form is up, because the window may be back by the
                // time the command has finished.
                minimizedWhileDragging = window->isMinimized();
                if (testCase.cancel) {
                    QTest::keyClick(&form, Qt::Key_Escape);
                    // Returns before a wait for the paste dialog is armed; after Esc none is
                    // expected, and the wait would time out and fail the test.
                    return;
                }
                QTest::mousePress(&form, Qt::LeftButton, {}, testCase.from);
                // An intermediate move makes this a real drag with more than one position; from
                // (40, 30) to (120, 90) it passes (80, 60).
                QTest::mouseMove(&form, (testCase.from + testCase.to) / 2);
                QTest::mouseMove(&form, testCase.to);
                QTest::mouseRelease(&form, Qt::LeftButton, {}, testCase.to);
                whenModal<TfrmRVList>([&](TfrmRVList &paste) {
                    keyToKind(paste, testCase.kind);
                    offeredKind = paste.ChosenKind();
                    click(paste.btnOk);
                });
            });
        });
        if (testCase.fromTrayWhileMinimized) {
            // The menu the notification-area icon opens on a right click.
            QMenu &tray = *window->trayIcon().pmSysTray();
            tray.popup(QPoint(300, 300));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&tray));
            // Uses the same action as the Tools menu, so both routes run one command and differ in
            // the window's state beforehand.
            clickEntry(tray, &action("qbaCaptureAreaOfScreen"));
            EXPECT_TRUE(minimizedWhileDragging);
            EXPECT_TRUE(window->isMinimized()) << "a window minimised before stays so";
            // Restores the window by hand, since the command is expected to leave a previously
            // minimised window as it was.
            window->showNormal();
            processEventsUntil([this] { return !window->isMinimized(); }, 3000);
        } else {
            chooseFromMenu(ToolsMenu, "qbaCaptureAreaOfScreen");
            processEventsUntil([this] { return !window->isMinimized(); }, 3000);
            EXPECT_TRUE(minimizedWhileDragging) << "the window is out of the way while the area is dragged";
            EXPECT_FALSE(window->isMinimized());
        }
        const std::vector<RichPicture> pictures = picturesIn(note().richDocument());
        if (testCase.cancel) {
            EXPECT_EQ(pictures.size(), before);
            // Skips the checks on the last picture, which would belong to an earlier case.
            continue;
        }
        ASSERT_EQ(pictures.size(), before + 1);
        EXPECT_EQ(offeredKind, testCase.kind);
        // The caret stood at the note's end, so the new picture is the last in document order.
        EXPECT_EQ(pictures.back().className, QString::fromLatin1(TPasteKinds::pictureClassOf(testCase.kind)));
        const QRect dragged = QRect(testCase.from, testCase.to).normalized();
        const QSize size = QImage::fromData(pictures.back().bytes).size();
        // Allows one pixel of difference, because a rectangle built from two corner points counts
        // both of them: 40 to 120 gives a width of 81, so 80 to 82 passes.
        EXPECT_LE(std::abs(size.width() - dragged.width()), 1) << size.width();
        EXPECT_LE(std::abs(size.height() - dragged.height()), 1) << size.height();
    }
}

} // namespace
