// The message-box routines: the buttons each shows, the results they give, the kinds' looks, the remembered
// question, and help pages.
#include "core/messages/messageboxes.h"
#include "core/messages/helptopics.h"
#include "core/messages/localizedtext.h"
#include "platform/programfolder/programfolder.h"
#include "platform/sound/systemsound.h"
#include "support/testoutput.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a box showed, seen while it was open.
struct Seen
{
    // The window title; title below is the text of the large label inside the box, so the two are
    // compared separately.
    QString caption;
    QString title;
    QString text;
    QStringList visibleButtons;
    bool checkBoxVisible = false;
    QString helpKey;
    // Stays -1 if the answering callback never reaches an open box.
    int okLeft = -1;
};

// Answers the next box that opens with answer(box), after noting what it shows.
void answerNextBox(Seen &seen, const std::function<void(TteDynaMess &)> &answer)
{
    // The zero timer is queued before the box exists and fires inside the box's own modal event
    // loop, so this has to be called before the routine under test, which then blocks until
    // answered. The callback keeps its own copy of answer, because the parameter is gone by then,
    // but only a reference to seen, which must outlive the box.
    QTimer::singleShot(0, [&seen, answer] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        // ASSERT_NE returns from this callback only, so the test function itself carries on after
        // a failure here.
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.title = box->LargeLabel->text();
        seen.text = box->MessageLabel->text();
        // The captions are collected in this fixed order, whatever the places of the buttons on
        // screen.
        for (TzarnButton *button : { box->Button2, box->MMButton1, box->Button3 }) {
            if (!button->isHidden())
                seen.visibleButtons << button->text();
        }
        seen.checkBoxVisible = !box->cbdaa->isHidden();
        seen.helpKey = box->HelpKey;
        seen.okLeft = box->Button2->x();
        // Runs last because an answer normally closes the box; everything above has to be read
        // while it is still open.
        answer(*box);
    });
}

// Takes a pointer to member rather than a button because no box exists when the answer is chosen;
// the button is looked up in the box that opens.
std::function<void(TteDynaMess &)> click(TzarnButton *TteDynaMess::*button)
{
    return [button](TteDynaMess &box) { (box.*button)->click(); };
}

void pressEscape(TteDynaMess &box)
{
    // The event is sent straight to the box, so the result doesn't depend on keyboard focus.
    // sendEvent handles it before returning and doesn't take ownership, which lets the event live
    // on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

// Takes the URLs the desktop is asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public slots:
    // Found by its name, "open", when QDesktopServices calls the handler, so it must remain a slot
    // with that name and a single QUrl argument.
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

// A way to answer a box and the result it gives.
struct AnswerCase
{
    std::function<void(TteDynaMess &)> answer;
    int result;
};

// The captions keep their ampersands, since the tests compare them with the raw text of the
// buttons.
const QString SaveCaption = QStringLiteral("&Save");
const QString DoNotSaveCaption = QStringLiteral("Do &Not Save");
const QString CancelCaption = QStringLiteral("&Cancel");

} // namespace

TEST(MessageBoxes, ShowMessageBoxHasOneOkButtonAtTheRight)
{
    Seen seen;
    answerNextBox(seen, click(&TteDynaMess::Button2));
    // The single OK button gives 6, the same result as the first button of the question boxes.
    EXPECT_EQ(ShowMessageBox(mkError, QStringLiteral("Unable to open this file."), QStringLiteral("Topic.html")), 6);
    EXPECT_EQ(seen.caption, QStringLiteral("Quillbox Pro - Error"));
    EXPECT_EQ(seen.title, QStringLiteral("Error"));
    EXPECT_EQ(seen.text, QStringLiteral("Unable to open this file."));
    EXPECT_EQ(seen.visibleButtons, QStringList { "&OK" });
    EXPECT_EQ(seen.okLeft, 305);
    EXPECT_EQ(seen.helpKey, QStringLiteral("Topic.html"));
    EXPECT_FALSE(seen.checkBoxVisible);
}

TEST(MessageBoxes, ShowMessageBoxClosedByItsFrameGivesCancel)
{
    Seen seen;
    // Closing the window presses no button, yet the routine must still return a definite result:
    // 2, the value that Cancel gives in the three-button box.
    answerNextBox(seen, [](TteDynaMess &box) { box.close(); });
    EXPECT_EQ(ShowMessageBox(mkInformation, QStringLiteral("Done.")), 2);
}

TEST(MessageBoxes, AskTwoChoicesAnswersWithTheFirstOrSecondButton)
{
    // The first button gives 6, the second 7, and closing the window 2, even though this box has
    // no Cancel button to stand for that last result.
    const AnswerCase cases[] = {
        { click(&TteDynaMess::Button2), 6 },
        { click(&TteDynaMess::MMButton1), 7 },
        { [](TteDynaMess &box) { box.close(); }, 2 },
    };
    for (const auto &testCase : cases) {
        // A fresh record for each pass, because visibleButtons is appended to and would otherwise
        // carry over the captions of the pass before.
        Seen seen;
        answerNextBox(seen, testCase.answer);
        EXPECT_EQ(AskTwoChoices(
                      mkWarning, QStringLiteral("Go on?"), QString(), QStringLiteral("&Go"), QStringLiteral("&Stop")),
            testCase.result);
        EXPECT_EQ(seen.visibleButtons, (QStringList { "&Go", "&Stop" }));
        EXPECT_EQ(seen.caption, QStringLiteral("Quillbox Pro - Warning"));
    }
}

TEST(MessageBoxes, AskThreeChoicesSaveDoNotSaveCancelAndEscape)
{
    // The Cancel button and Escape must be indistinguishable to the caller, so both rows expect 2.
    const AnswerCase cases[] = {
        { click(&TteDynaMess::Button2), 6 },
        { click(&TteDynaMess::MMButton1), 7 },
        { click(&TteDynaMess::Button3), 2 },
        { pressEscape, 2 },
    };
    for (const auto &testCase : cases) {
        Seen seen;
        answerNextBox(seen, testCase.answer);
        EXPECT_EQ(AskThreeChoices(mkConfirmation, QStringLiteral("Do you want to save changes to: a.qbx"), QString(),
                      SaveCaption, DoNotSaveCaption, CancelCaption),
            testCase.result);
        EXPECT_EQ(seen.visibleButtons, (QStringList { SaveCaption, DoNotSaveCaption, CancelCaption }));
        EXPECT_EQ(seen.title, QStringLiteral("Confirmation"));
        EXPECT_FALSE(seen.checkBoxVisible);
    }
}

TEST(MessageBoxes, AskThreeChoicesRememberedTurnsTheQuestionOffWhenTicked)
{
    // Each row gives the flag before the call, whether the box is ticked, the flag afterwards and
    // whether the check box shows. In the second row ask starts true, the tick turns it false, and
    // the answer is still 7. In the last row ask is already false: the question is expected to
    // appear all the same, without its check box, and the flag stays false.
    const struct
    {
        bool askBefore;
        bool tick;
        bool askAfter;
        bool checkBoxShown;
    } cases[] = {
        { true, false, true, true },
        { true, true, false, true },
        { false, false, false, false },
    };
    for (const auto &testCase : cases) {
        bool ask = testCase.askBefore;
        Seen seen;
        answerNextBox(seen, [&testCase](TteDynaMess &box) {
            // Taken before the tick is set, so the picture shows the box as it opened. Each pass
            // writes the same file name, which leaves the picture from the last row.
            box.grab().save(testOutputPath(QStringLiteral("askthreechoicesremembered.png")));
            // The tick has to be set before the click, because the click ends the box.
            box.cbdaa->setChecked(testCase.tick);
            box.MMButton1->click();
        });
        EXPECT_EQ(
            AskThreeChoicesRemembered(ask, mkConfirmation,
                QStringLiteral("/home/user/notes.qbx\n\nWould you like to open the file in this Quillbox window?"),
                QString(), QStringLiteral("&This Window"), QStringLiteral("&New Window"), CancelCaption),
            7);
        // The flag is passed by reference, so the routine reports the tick through it and keeps
        // the return value for the chosen button.
        EXPECT_EQ(ask, testCase.askAfter);
        EXPECT_EQ(seen.checkBoxVisible, testCase.checkBoxShown);
    }
}

TEST(MessageBoxes, EachKindPlaysItsSystemSoundAsTheBoxOpens)
{
    // The last row uses a number that is expected to have no sound, so the box must open silently.
    const struct
    {
        quint8 kind;
        QStringList heard;
    } cases[] = {
        { mkWarning, { "SystemExclamation" } },
        { mkError, { "SystemHand" } },
        { mkInformation, { "SystemAsterisk" } },
        { mkConfirmation, { "SystemQuestion" } },
        { 4, {} },
    };
    for (const auto &testCase : cases) {
        // The cast makes a failure print the kind as a number; a quint8 would be streamed as a
        // character.
        SCOPED_TRACE(int(testCase.kind));
        QStringList heard;
        // Replaces the output with a recorder that holds a reference to the local list, so it has
        // to be removed again before that list goes out of scope.
        SystemSound::setOutput([&heard](const QString &alias) { heard << alias; });
        QStringList heardWhileOpen;
        Seen seen;
        answerNextBox(seen, [&](TteDynaMess &box) {
            // Copies the list while the box is still open. The first check below shows that the
            // sound came before the answer, and the second that closing the box added no other.
            heardWhileOpen = heard;
            box.Button2->click();
        });
        ShowMessageBox(testCase.kind, QStringLiteral("Something happened."));
        SystemSound::setOutput({});
        EXPECT_EQ(heardWhileOpen, testCase.heard);
        EXPECT_EQ(heard, testCase.heard) << "once per box";
    }
}

TEST(MessageBoxes, TheQuestionsPlayTheirKindsSoundToo)
{
    // Declared outside the lambdas because the third question changes it through a reference.
    bool ask = true;
    const std::function<void()> questions[] = {
        [] { AskTwoChoices(mkWarning, QStringLiteral("Go on?"), QString(), SaveCaption, DoNotSaveCaption); },
        [] { AskThreeChoices(mkError, QStringLiteral("Retry?"), QString(), SaveCaption, DoNotSaveCaption, CancelCaption); },
        [&ask] {
            AskThreeChoicesRemembered(ask, mkInformation, QStringLiteral("Open here?"), QString(), SaveCaption,
                DoNotSaveCaption, CancelCaption);
        },
    };
    // Shared by all three questions, so the final comparison checks their order and that each
    // sounded exactly once.
    QStringList heard;
    SystemSound::setOutput([&heard](const QString &alias) { heard << alias; });
    for (const auto &question : questions) {
        Seen seen;
        answerNextBox(seen, click(&TteDynaMess::Button2));
        question();
    }
    SystemSound::setOutput({});
    EXPECT_EQ(heard, (QStringList { "SystemExclamation", "SystemHand", "SystemAsterisk" }));
}

TEST(SystemSound, TheMessageSoundsAreTheSoundThemesDialogEvents)
{
    EXPECT_EQ(SystemSound::themeEventOf(QStringLiteral("SystemExclamation")), QStringLiteral("dialog-warning"));
    EXPECT_EQ(SystemSound::themeEventOf(QStringLiteral("SystemHand")), QStringLiteral("dialog-error"));
    EXPECT_EQ(SystemSound::themeEventOf(QStringLiteral("SystemAsterisk")), QStringLiteral("dialog-information"));
    EXPECT_EQ(SystemSound::themeEventOf(QStringLiteral("SystemQuestion")), QStringLiteral("dialog-question"));
    // An alias without a matching dialog event gives an empty name rather than a default one.
    EXPECT_TRUE(SystemSound::themeEventOf(QStringLiteral("SystemStart")).isEmpty());
}

TEST(MessageBoxes, KindsSetCaptionTitleColourAndPicture)
{
    const struct
    {
        quint8 kind;
        const char *caption;
        const char *title;
        QColor color;
        QLabel *TteDynaMess::*picture;
    } cases[] = {
        { mkWarning, "Quillbox Pro - Warning", "Warning", QColor(0xFF, 0, 0), &TteDynaMess::ImageExclamation },
        { mkError, "Quillbox Pro - Error", "Error", QColor(0xFF, 0x80, 0), &TteDynaMess::ImageError },
        { mkInformation, "Quillbox Pro - Information", "Information", QColor(0x2F, 0xAF, 0x1D),
            &TteDynaMess::ImageInformation },
        { mkConfirmation, "Quillbox Pro - Confirmation", "Confirmation", QColor(0x49, 0x8D, 0xD8),
            &TteDynaMess::ImageQuestion },
    };
    for (const auto &testCase : cases) {
        // The box is never shown, so isVisible would be false for every picture; the checks below
        // use isHidden, which tells whether a picture itself was hidden.
        TteDynaMess box;
        ApplyMessageKind(box, testCase.kind);
        EXPECT_EQ(box.windowTitle(), QString::fromLatin1(testCase.caption));
        EXPECT_EQ(box.LargeLabel->text(), QString::fromLatin1(testCase.title));
        EXPECT_EQ(box.LargeLabel->palette().color(QPalette::WindowText), testCase.color);
        // Exactly one picture may be left unhidden. For mkError, ImageError compares equal to the
        // expected picture and must not be hidden, while the other three differ from it and must
        // be.
        for (QLabel *picture : { box.ImageExclamation, box.ImageError, box.ImageInformation, box.ImageQuestion })
            EXPECT_EQ(picture->isHidden(), picture != box.*testCase.picture) << testCase.caption;
    }
    TteDynaMess other;
    // Read before the call, so the test can show that an unknown kind such as 9 leaves the caption
    // as it was constructed.
    const QString ownTitle = other.windowTitle();
    ApplyMessageKind(other, 9);
    EXPECT_EQ(other.windowTitle(), ownTitle);
    EXPECT_TRUE(other.ImageQuestion->isHidden());
}

TEST(MessageBoxes, HelpOpensTheTopicsPageAndLeavesTheBoxOpen)
{
    OpenedUrls opened;
    // The handler is global to the application and catches file URLs before the desktop sees them.
    // It refers to the local object, so it is unset before the test ends.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    const auto page = ProgramFolder().writePath(QStringLiteral("Help/QuillboxPro/Topic.html"));
    ASSERT_TRUE(page.has_value());
    // An empty file is enough, as only the page's URL is checked and not its content.
    QFile file(*page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Seen seen;
    answerNextBox(seen, [](TteDynaMess &box) {
        // Help must not end the modal loop: the box is still visible afterwards, and the result of
        // 6 comes from the OK click that follows.
        box.MMButton4->click();
        EXPECT_TRUE(box.isVisible());
        box.Button2->click();
    });
    EXPECT_EQ(ShowMessageBox(mkInformation, QStringLiteral("Read the help."), QStringLiteral("Topic.html")), 6);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The page was written under the program's own folder and not a temporary one, so it has to be
    // removed by hand.
    QFile::remove(*page);
    EXPECT_EQ(opened.urls, QList<QUrl> { QUrl::fromLocalFile(*page) });
}

TEST(LocalizedText, GivesTheBuiltInText)
{
    EXPECT_EQ(LocalizedText(TextNumbers::Save, QStringLiteral("&Save")), QStringLiteral("&Save"));
}

TEST(HelpTopics, AnEmptyTopicOpensTheWelcomePageAndTopicsStayInTheHelp)
{
    QTemporaryDir shipped;
    // Left empty, so every page found below comes from the shipped folder.
    QTemporaryDir overlay;
    const QString help = shipped.filePath(QStringLiteral("Help/QuillboxPro"));
    ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("/Application Dialog Messages")));
    for (const QString &page : { QStringLiteral("Welcome.html"), QStringLiteral("Password Protection.html"),
             QStringLiteral("Application Dialog Messages/Close without saving.htm") }) {
        QFile file(help + QLatin1Char('/') + page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const ProgramFolder folder(shipped.path(), overlay.path());
    EXPECT_EQ(HelpTopicUrl(QString(), folder), QUrl::fromLocalFile(help + QStringLiteral("/Welcome.html")));
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("Password Protection.html"), folder),
        QUrl::fromLocalFile(help + QStringLiteral("/Password Protection.html")));
    // A leading slash, or the "::/" prefix in the next check, is dropped, so both spellings lead
    // to the same page as the plain relative path.
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("/Application Dialog Messages/Close without saving.htm"), folder),
        QUrl::fromLocalFile(help + QStringLiteral("/Application Dialog Messages/Close without saving.htm")));
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("::/Application Dialog Messages/Close without saving.htm"), folder),
        QUrl::fromLocalFile(help + QStringLiteral("/Application Dialog Messages/Close without saving.htm")));
    EXPECT_TRUE(HelpTopicUrl(QStringLiteral("Missing.html"), folder).isEmpty());
    // A topic that climbs out of the help folder gives an empty URL. With the shipped folder at
    // /tmp/x, four steps up from /tmp/x/Help/QuillboxPro reach the root, so the path could name an
    // existing file and still has to be refused.
    EXPECT_TRUE(HelpTopicUrl(QStringLiteral("../../../../etc/passwd"), folder).isEmpty());
}

#include "messageboxestest.moc"
