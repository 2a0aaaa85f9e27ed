// The message box form: its parts as the routines find them, the button row's layout, default and cancel
// buttons, modal results, the Help button and the window it stays above.
#include "ui/tedynamess.h"
#include "pixelsampling.h"
#include "support/testoutput.h"
#include "ui/modalresult.h"
#include "ui/themecolors.h"
#include "ui/zarnbevel.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the box modally and does something to it once it shows; returns the modal result.
int runWith(TteDynaMess &box, const std::function<void()> &action)
{
    // The zero timeout only queues the action; it runs once exec() has shown the box and entered
    // its event loop, so the timer has to be armed before the blocking call. The action must end
    // the box, or exec() never returns.
    QTimer::singleShot(0, &box, action);
    return box.exec();
}

void pressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// One past the last pixel, unlike QRect::right(): x 305 and width 80 give 385, not 384, so a gap
// is a plain difference.
int rightEdge(const QWidget *w)
{
    return w->x() + w->width();
}

} // namespace

// Checks the box as constructed, before ArrangeButtons() runs. The fixed button row has gaps of 8
// pixels: 129 + 80 + 8 = 217 and 217 + 80 + 8 = 305.
TEST(MessageBoxForm, HasThePartsTheRoutinesFill)
{
    TteDynaMess box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Message"));
    EXPECT_EQ(box.size(), QSize(393, 216));
    EXPECT_EQ(box.MessageLabel->geometry(), QRect(28, 60, 341, 97));
    EXPECT_TRUE(box.MessageLabel->wordWrap());
    EXPECT_EQ(box.BevelLine->geometry(), QRect(0, 177, 393, 2));
    EXPECT_EQ(box.Button2->geometry(), QRect(129, 185, 80, 23));
    EXPECT_EQ(box.MMButton1->geometry(), QRect(217, 185, 80, 23));
    EXPECT_EQ(box.Button3->geometry(), QRect(305, 185, 80, 23));
    EXPECT_EQ(box.MMButton4->geometry(), QRect(7, 185, 39, 24));
    EXPECT_EQ(box.Button2->text(), QStringLiteral("&Yes"));
    EXPECT_EQ(box.MMButton1->text(), QStringLiteral("&No"));
    EXPECT_EQ(box.Button3->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(box.MMButton4->text(), QStringLiteral("&Help"));
    EXPECT_TRUE(box.Button2->isDefault());
    EXPECT_EQ(box.LargeLabel->text(), QStringLiteral("Confirmation"));
    EXPECT_EQ(box.cbdaa->text(), QStringLiteral("Don't show this again."));
    EXPECT_EQ(box.cbdaa->geometry(), QRect(28, 156, 165, 17));
    // isHidden() reads each widget's own state. isVisible() would be false for every child here,
    // because the box itself is never shown.
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             box.cbdaa, box.ImageInformation, box.ImageError, box.ImageExclamation, box.ImageQuestion })
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(box.HelpKey.isEmpty());
    EXPECT_EQ(box.Panel1->geometry(), QRect(0, 0, 393, 53));
    EXPECT_EQ(box.Panel1->Color(), clWhite);
    // Tab order: Yes, No, Cancel, Help.
    EXPECT_EQ(box.Button2->nextInFocusChain(), box.MMButton1);
    EXPECT_EQ(box.MMButton1->nextInFocusChain(), box.Button3);
    EXPECT_EQ(box.Button3->nextInFocusChain(), box.MMButton4);
}

TEST(MessageBoxForm, ArrangedButtonsFitTheirCaptionsFromTheRight)
{
    TteDynaMess box;
    box.Button2->setText(QStringLiteral("&Save"));
    box.MMButton1->setText(QStringLiteral("Do &Not Save"));
    box.Button3->setText(QStringLiteral("&Cancel"));
    box.ArrangeButtons();
    const QFontMetrics metrics(box.font());
    // A button is as wide as its caption with two spaces on either side, plus 6. The "&" is
    // measured as a character of its own, so the width is not that of the caption as drawn.
    EXPECT_EQ(box.Button3->width(), metrics.horizontalAdvance(QStringLiteral("  &Cancel  ")) + 6);
    EXPECT_EQ(box.MMButton1->width(), metrics.horizontalAdvance(QStringLiteral("  Do &Not Save  ")) + 6);
    EXPECT_EQ(box.Button2->width(), metrics.horizontalAdvance(QStringLiteral("  &Save  ")) + 6);
    EXPECT_EQ(rightEdge(box.Button3), 393 - 10);
    // The row is placed from the right, each button depending on the one after it: a Button3 60
    // pixels wide would start at 323, and MMButton1 would then end at 313.
    EXPECT_EQ(rightEdge(box.MMButton1), box.Button3->x() - 10);
    EXPECT_EQ(rightEdge(box.Button2), box.MMButton1->x() - 10);
    EXPECT_EQ(box.MMButton4->geometry(), QRect(7, 185, 39, 24)) << "Help keeps its place";
    EXPECT_EQ(box.Button2->y(), 185);
}

TEST(MessageBoxForm, WithoutTheCancelButtonTheSecondEndsAtTheMargin)
{
    TteDynaMess box;
    box.Button3->hide();
    box.ArrangeButtons();
    EXPECT_EQ(rightEdge(box.MMButton1), 393 - 10);
    EXPECT_EQ(rightEdge(box.Button2), box.MMButton1->x() - 10);
}

TEST(MessageBoxForm, CaptionsAreMeasuredAsCodePageText)
{
    TteDynaMess box;
    // A character the code page lacks is measured as the "?" it would become.
    EXPECT_EQ(box.buttonWidthFor(QString(QChar(0x4E00))), box.buttonWidthFor(QStringLiteral("?")));
}

TEST(MessageBoxForm, EachButtonGivesItsModalResult)
{
    struct Case
    {
        const char *name;
        std::function<void(TteDynaMess &)> action;
        int result;
    };
    const Case cases[] = {
        { "first button", [](TteDynaMess &b) { b.Button2->click(); }, mrYes },
        { "second button", [](TteDynaMess &b) { b.MMButton1->click(); }, mrNo },
        { "third button", [](TteDynaMess &b) { b.Button3->click(); }, mrCancel },
        { "Enter takes the default button", [](TteDynaMess &b) { pressKey(&b, Qt::Key_Return); }, mrYes },
        { "Esc", [](TteDynaMess &b) { pressKey(&b, Qt::Key_Escape); }, mrCancel },
        { "the close box", [](TteDynaMess &b) { b.close(); }, mrCancel },
    };
    // Each row gets a new box, so no modal result carries over from the one before.
    for (const Case &c : cases) {
        TteDynaMess box;
        EXPECT_EQ(runWith(box, [&] { c.action(box); }), c.result) << c.name;
    }
}

TEST(MessageBoxForm, EscClosesABoxWhoseOnlyAnswerIsOkButAQuestionWithoutCancelWaitsForItsAnswer)
{
    const struct
    {
        const char *box;
        bool withSecondButton;
        bool closedByEsc;
    } cases[] = { { "Yes and No", true, false }, { "OK alone", false, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        TteDynaMess box;
        box.Button3->hide();
        box.MMButton1->setVisible(c.withSecondButton);
        bool stillOpen = false;
        // If Esc left the box open, Button2 has to be clicked to end exec(), or the test would
        // hang. Visibility is read in here because the box is closed by the time runWith()
        // returns.
        const int result = runWith(box, [&] {
            pressKey(&box, Qt::Key_Escape);
            stillOpen = box.isVisible();
            if (stillOpen)
                box.Button2->click();
        });
        EXPECT_EQ(stillOpen, !c.closedByEsc);
        // An Esc that closes the box reports mrCancel even though Button2 is the only answer on
        // show.
        EXPECT_EQ(result, c.closedByEsc ? mrCancel : mrYes) << "Esc closes as the close box does";
    }
}

TEST(MessageBoxForm, HelpWithoutAViewerDoesNothingAndStaysOpen)
{
    TteDynaMess box;
    box.setHelpViewerProgram(QStringLiteral("/nonexistent/Help/qbhelpviewer"));
    box.HelpKey = QStringLiteral("Password Protection.html");
    bool stillOpen = false;
    const int result = runWith(box, [&] {
        box.MMButton4->click();
        stillOpen = box.isVisible();
        box.MMButton1->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrNo);
}

TEST(MessageBoxForm, HelpStartsTheViewerWithTheTopicAsOneArgument)
{
    QTemporaryDir folder;
    const QString viewer = folder.filePath(QStringLiteral("viewer"));
    const QString record = folder.filePath(QStringLiteral("arguments"));
    {
        // The block closes the file, and so flushes the script, before it is run.
        QFile script(viewer);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // printf reuses its format for each argument, so the record is the argument count and then
        // every argument, each followed by a bar. A topic split at its spaces would give a count
        // above 1.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1'\n").arg(record).toUtf8());
    }
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TteDynaMess box;
    box.setHelpViewerProgram(viewer);
    // The spaces and the semicolon reach the viewer unchanged only if no shell splits the topic on
    // the way.
    box.HelpKey = QStringLiteral("Password Protection.html; rm -rf x");
    box.MMButton4->click();
    // Waits at most 200 x 10 ms, about 2 seconds. Sleeping does not run the event loop, so the
    // viewer has to start without it.
    for (int i = 0; i < 200 && !QFile::exists(record); ++i)
        QThread::msleep(10);
    // The shell creates the record before printf fills it, so its existence does not yet mean that
    // the text is there.
    QThread::msleep(50);
    QFile written(record);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("1|Password Protection.html; rm -rf x|"));
}

TEST(MessageBoxForm, StaysAboveTheWindowThatIsActive)
{
    TWinMagnetDialog asking;
    asking.show();
    // The box takes its parent when it is constructed, so the asking window has to be active
    // before that.
    QApplication::setActiveWindow(&asking);
    QApplication::processEvents();
    TteDynaMess box;
    EXPECT_EQ(box.parentWidget(), &asking);
    QWidget other;
    // An explicit parent wins over the active window. Locals are destroyed in reverse order, so
    // each box goes before its parent, which would otherwise delete an object on the stack.
    TteDynaMess owned(&other);
    EXPECT_EQ(owned.parentWidget(), &other);
}

TEST(MessageBoxForm, PaintsAWhiteTitleBandAndTheSeparatingBevel)
{
    // The theme colour is shared state: it is set before the box is built and put back at the end
    // for later tests.
    SetThemeColor(rgbColor(200, 205, 215));
    TteDynaMess box;
    box.LargeLabel->setText(QStringLiteral("Warning"));
    box.MessageLabel->setText(QStringLiteral("The file could not be saved. Do you want to try again?"));
    box.ImageExclamation->show();
    box.show();
    QApplication::processEvents();
    const QImage image = box.grab().toImage();
    image.save(testOutputPath(QStringLiteral("messagebox.png")));
    const auto q = [](TColor c) { return colorToQColor(c); };
    // Panel1 covers rows 0 to 52, so its lower border is sampled in row 52; BevelLine's two rows
    // are 177 and 178. The form face is sampled right of MessageLabel, which ends at 28 + 341 =
    // 369.
    expectSamples(image,
        { { "title band", { 370, 40 }, Qt::white },
            { "band border upper-left", { 370, 0 }, q(ShiftColorChannels(clWhite, TzarnPanel::DarkShift)) },
            { "band border lower-right", { 370, 52 }, q(ShiftColorChannels(clWhite, TzarnPanel::BorderLightShift)) },
            { "form face", { 380, 120 }, q(ThemeColors.BtnFace) },
            { "bevel shadow", { 200, 177 }, q(ThemeColors.BtnShadow) },
            { "bevel highlight", { 200, 178 }, q(ThemeColors.BtnHighlight) } });
    box.close();
    SetThemeColor(clBtnFace);
}
