// The program's message boxes as the user meets them in the editor window: a question opened by a real key or a
// double click, answered by Enter, Esc, a button's accelerator, a click on a button or the box's close button, and
// what each answer does to the file; the buttons' arrangement; "Don't show this again." ticked by a click.
#include "../editortesthelpers.h"
#include "editor/files/explorerlistmodel.h"
#include "editor/files/filesarea.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/search/quicksearcharea.h"
#include "platform/sound/systemsound.h"
#include "ui/dropevents.h"
#include "ui/tedynamess.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// What the user saw of the one message box the action brought up.
struct SeenBox
{
    // Stays false when the action ran to its end without a box, which callers also use to prove
    // that no question came.
    bool shown = false;
    QString caption;
    QString text;
    bool checkBoxShown = false;
    int width = 0;
    // The first, second and third button, and Help, where the box showed them.
    std::vector<std::pair<QString, QRect>> buttons;
    // Boxes still up after the answer, or shown after it (closed by the test).
    QStringList leftOver;
};

// Runs the user's action; once the program's message box is up, notes its look and gives the answer.
SeenBox answeringTheBox(const std::function<void()> &userAction, const std::function<void(TteDynaMess &)> &answer)
{
    // A modal box keeps the user's action from returning until it is closed, so the box cannot be
    // answered after the call. A timer running in the box's own event loop finds it, records it
    // and answers it; then the action returns and so does this function.
    SeenBox seen;
    QTimer poll;
    // Becomes null when the box is destroyed, so a later box at the same address is not taken for
    // the answered one.
    QPointer<TteDynaMess> answered;
    QElapsedTimer sinceAnswer;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // A button pressed by its accelerator answers once its press is shown.
        if (box == answered && sinceAnswer.elapsed() < 1000)
            return;
        // Reached for a second box, or for the first one still open 1000 ms after its answer. Its
        // text goes to `leftOver` and it is rejected, so that a wrong answer fails the test
        // instead of hanging it.
        if (seen.shown) {
            seen.leftOver << box->MessageLabel->text();
            box->reject();
            return;
        }
        // All that the tests compare is copied before the answer, which may close the box.
        seen.shown = true;
        seen.caption = box->windowTitle();
        seen.text = box->MessageLabel->text();
        seen.checkBoxShown = box->cbdaa->isVisible();
        seen.width = box->width();
        // Fixes the order of `buttons`: first, second, third, Help. Hidden ones are skipped and
        // the rest move up, so a box with just OK and Help has Help at index 1, and one with all
        // four has it at 3.
        for (TzarnButton *button : { box->Button2, box->MMButton1, box->Button3, box->MMButton4 })
            if (button->isVisible())
                seen.buttons.emplace_back(button->text(), button->geometry());
        // Must come before answer(): typeInBox() processes events while it waits, so this timer
        // can fire again inside the answer. Without the mark, that second round would see `shown`
        // set and reject the box before its key was typed.
        answered = box;
        sinceAnswer.start();
        answer(*box);
    });
    // Started before the action, since nothing after the action runs while the box is up.
    poll.start(20);
    userAction();
    // Ends the watch as soon as the action returns, so a box has to come up within the action
    // itself; one opened later from the event loop goes unseen.
    poll.stop();
    return seen;
}

// A key typed where the box's keyboard focus is.
void typeInBox(TteDynaMess &box, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // The window system makes the new box the active window, so it takes the keys.
    QApplication::setActiveWindow(&box);
    // Waits up to a second for a focused widget inside the box. The result is not used here,
    // because the assertions below report what went wrong.
    QTest::qWaitFor(
        [&box] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &box; }, 1000);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // A failed assertion leaves just this helper; the box stays open until the timer in
    // answeringTheBox() notes and rejects it.
    ASSERT_EQ(focused->window(), &box) << "the box has the keyboard";
    QTest::keyClick(focused, key, modifiers);
}

void clickOn(QWidget *part)
{
    // The position is in the widget's own coordinates, hence rect() and not geometry().
    QTest::mouseClick(part, Qt::LeftButton, {}, part->rect().center());
}

// Gives each test a temporary folder, default settings, a real editor window on request and a
// record of the sounds played. The members are destroyed in reverse order, so the folder and the
// settings outlive the window.
class MessageBoxWindow : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TEditorSettings settings;
    std::unique_ptr<TMainEditor> window;
    // The sounds the boxes played, by their aliases.
    QStringList played;

    MessageBoxWindow()
    {
        // The handler holds `this`, so it must be taken out again before the fixture is gone; the
        // destructor does that.
        SystemSound::setOutput([this](const QString &alias) { played << alias; });
    }
    ~MessageBoxWindow() override
    {
        // The window goes first, while the handler and `played` still exist for a sound made on
        // the way out.
        window.reset();
        SystemSound::setOutput({});
    }

    // The name may contain a subfolder, which must already exist, as QFile creates none. The file
    // is closed when the function ends, so the caller finds it complete. EXPECT is used because
    // ASSERT cannot leave a function that returns a value.
    QString writeDataFile(const QString &name) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DataFileFixture::dataFile("4.0", EditorFixture::everyKind()));
        return file.fileName();
    }

    // The window with its own message boxes, as the program makes it.
    TMainEditor &showWindow()
    {
        window = std::make_unique<TMainEditor>(settings, nullptr);
        window->show();
        // Makes the window the active one, so that setFocus() in the tests really gives a widget
        // the keyboard.
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        return *window;
    }

    // Gives an empty array when the file cannot be opened, which a comparison with the earlier
    // content then sees as a change.
    static QByteArray bytesOf(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// Runs the same scene for each way of answering: open a file, type into the note, press Ctrl+N and
// answer the question. The nine ways fall into three outcomes: Enter, Alt+S and a click save;
// Alt+N and a click go on without saving; Esc, Alt+C, a click and the close button stop the
// command.
TEST_F(MessageBoxWindow, TheSaveQuestionOfNewIsAnsweredByKeysClicksAndTheCloseButton)
{
    struct Answer
    {
        const char *how;
        std::function<void(TteDynaMess &)> give;
        bool saved; // "&Save" (6): the file is written, then the new document comes
        bool goesOn; // "Do &Not Save" (7) goes on without saving; "&Cancel" (2) stops the command
    };
    const Answer answers[] = {
        { "Enter", [](TteDynaMess &box) { typeInBox(box, Qt::Key_Return); }, true, true },
        { "Esc", [](TteDynaMess &box) { typeInBox(box, Qt::Key_Escape); }, false, false },
        { "Alt+N, the accelerator of Do Not Save", [](TteDynaMess &box) { typeInBox(box, Qt::Key_N, Qt::AltModifier); },
            false, true },
        { "Alt+S, the accelerator of Save", [](TteDynaMess &box) { typeInBox(box, Qt::Key_S, Qt::AltModifier); }, true,
            true },
        { "Alt+C, the accelerator of Cancel", [](TteDynaMess &box) { typeInBox(box, Qt::Key_C, Qt::AltModifier); },
            false, false },
        { "click on Save", [](TteDynaMess &box) { clickOn(box.Button2); }, true, true },
        { "click on Do Not Save", [](TteDynaMess &box) { clickOn(box.MMButton1); }, false, true },
        { "click on Cancel", [](TteDynaMess &box) { clickOn(box.Button3); }, false, false },
        { "the box's close button",
            [](TteDynaMess &box) {
                // The close button belongs to the window system's frame and is no widget a test
                // could click, so the event it causes is sent to the box directly.
                QCloseEvent close;
                QApplication::sendEvent(&box, &close);
            },
            false, false },
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.how);
        // Written anew for each answer, because a round that saves changes the file; `before` is
        // read from the new copy.
        const QString fileName = writeDataFile(QStringLiteral("notes.qbx"));
        const QByteArray before = bytesOf(fileName);
        TMainEditor &shown = showWindow();
        ASSERT_TRUE(shown.OpenFile(fileName));
        // Gives the window the name that the question shows and that OpenFilename() is compared
        // with afterwards.
        shown.setOpenFilename(fileName);
        RichViewEdit *note = shown.notePage()->rve();
        note->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), note);
        QTest::keyClicks(note, QStringLiteral("changed"));
        // The question depends on this: an unmodified document gives New nothing to ask about.
        ASSERT_TRUE(shown.lifecycle().IsModified());
        // Drops sounds from opening and typing, so the list compared below holds just the
        // question's.
        played.clear();

        const SeenBox box
            = answeringTheBox([note] { QTest::keyClick(note, Qt::Key_N, Qt::ControlModifier); }, answer.give);
        ASSERT_TRUE(box.shown) << "New asks before the changes are dropped";
        EXPECT_TRUE(box.leftOver.isEmpty()) << box.leftOver.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("Quillbox Pro - Confirmation"));
        EXPECT_EQ(box.text, QStringLiteral("Do you want to save changes to: notes.qbx"));
        EXPECT_EQ(played, QStringList { QStringLiteral("SystemQuestion") }) << "the question's sound";
        // The three results follow from the two flags. Save (true, true): new bytes, another file
        // name, not modified. Do Not Save (false, true): same bytes, another name, not modified.
        // Cancel (false, false): same bytes, same name, still modified.
        EXPECT_EQ(bytesOf(fileName) != before, answer.saved) << "the file on the disk";
        EXPECT_EQ(shown.OpenFilename() != fileName, answer.goesOn) << "a new document replaces the file";
        EXPECT_EQ(shown.lifecycle().IsModified(), !answer.goesOn) << "the changes stay while the command stops";
        // Closes the window before its file is removed and the next round begins. `shown` and
        // `note` must not be used after this.
        window.reset();
        QFile::remove(fileName);
    }
}

// Takes the geometry recorded while the question was up and checks it from the right edge inwards:
// Cancel, Do Not Save, Save.
TEST_F(MessageBoxWindow, TheAnswerButtonsSitFromTheRightEdgeTenPixelsApartEachAsWideAsItsCaption)
{
    const QString fileName = writeDataFile(QStringLiteral("notes.qbx"));
    TMainEditor &shown = showWindow();
    ASSERT_TRUE(shown.OpenFile(fileName));
    shown.setOpenFilename(fileName);
    RichViewEdit *note = shown.notePage()->rve();
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("x"));
    // Copied out by the answer, since the box itself is out of reach once answeringTheBox() has
    // returned.
    QFont boxFont;
    const SeenBox box = answeringTheBox([note] { QTest::keyClick(note, Qt::Key_N, Qt::ControlModifier); },
        [&boxFont](TteDynaMess &box) {
            boxFont = box.font();
            clickOn(box.Button3);
        });
    ASSERT_TRUE(box.shown);
    ASSERT_EQ(box.buttons.size(), 4u);
    // The indexes follow the order in which answeringTheBox() records the buttons, which is also
    // their order from left to right here, except for Help.
    const auto &[save, saveAt] = box.buttons[0];
    const auto &[doNotSave, doNotSaveAt] = box.buttons[1];
    const auto &[cancel, cancelAt] = box.buttons[2];
    EXPECT_EQ(save, QStringLiteral("&Save"));
    EXPECT_EQ(doNotSave, QStringLiteral("Do &Not Save"));
    EXPECT_EQ(cancel, QStringLiteral("&Cancel"));
    EXPECT_EQ(box.buttons[3].first, QStringLiteral("&Help"));
    // x() + width() is the first column after the button, whereas right() would be one less. In a
    // box 400 wide Cancel ends at 390; if it starts at 310, Do Not Save has to end at 300.
    EXPECT_EQ(cancelAt.x() + cancelAt.width(), box.width - 10) << "the third button keeps 10 pixels of margin";
    EXPECT_EQ(doNotSaveAt.x() + doNotSaveAt.width(), cancelAt.x() - 10);
    EXPECT_EQ(saveAt.x() + saveAt.width(), doNotSaveAt.x() - 10);
    const QFontMetrics metrics(boxFont);
    for (const auto &[caption, at] : box.buttons) {
        if (caption == QLatin1String("&Help"))
            continue;
        // The caption is measured as it is stored, ampersand included, with two spaces on either
        // side and 6 pixels added: for Save the measured string is "  &Save  ". Measuring the text
        // without its mark would give a smaller width.
        EXPECT_EQ(at.width(), metrics.horizontalAdvance(QStringLiteral("  ") + caption + QStringLiteral("  ")) + 6)
            << caption.toStdString();
    }
    EXPECT_LT(box.buttons[3].second.right(), saveAt.left()) << "Help stays at the left";
    // Cancel was the answer, so the file must still be the open one.
    EXPECT_EQ(shown.OpenFilename(), fileName);
}

// A message that only tells the user something, met in the window: the Information of a quick search that finds
// nothing, and the Warning of a file dropped on the note that cannot go into it. Each box shows its kind's caption,
// title word in the kind's colour and picture, plays the kind's sound, and offers one "&OK" at the right of the
// 393-pixel box (its left edge at 305), which Enter answers.
TEST_F(MessageBoxWindow, EscClosesABoxWhoseOnlyAnswerIsOkAndTheKeysGoBackToTheSearchBox)
{
    TMainEditor &shown = showWindow();
    ASSERT_TRUE(shown.OpenFile(writeDataFile(QStringLiteral("notes.qbx"))));
    RichViewEdit *note = shown.notePage()->rve();
    QLineEdit *search = &shown.quickSearchArea().box();
    // Ctrl+F moves the keyboard from the note to the search box, a text that the file does not
    // contain is typed, and Ctrl+F3 starts the search that brings up the box.
    const SeenBox box = answeringTheBox(
        [note, search] {
            note->setFocus();
            QTest::keyClick(note, Qt::Key_F, Qt::ControlModifier);
            // A failure leaves just this lambda. No box comes up then, and the check of `shown`
            // below ends the test.
            ASSERT_EQ(QApplication::focusWidget(), search);
            QTest::keyClicks(search, QStringLiteral("zqxjzq"));
            QTest::keyClick(search, Qt::Key_F3, Qt::ControlModifier);
        },
        [](TteDynaMess &shownBox) { typeInBox(shownBox, Qt::Key_Escape); });
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("No results were found"))) << box.text.toStdString();
    // This is the proof that Esc worked: had the key done nothing, the box would have been found
    // still open after a second and its text noted here.
    EXPECT_TRUE(box.leftOver.isEmpty()) << "Esc left the box open: "
                                        << box.leftOver.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(box.buttons.size(), 2u) << "OK and Help";
}

// Provokes one box of each kind by a real user action and answers it with Enter. What
// answeringTheBox() does not record, the title, its colour and the pictures, is read inside the
// answer, while the box exists.
TEST_F(MessageBoxWindow, AWarningAndAnInformationShowTheirKindAndSoundWithOneOkButtonAtTheRight)
{
    const QString fileName = writeDataFile(QStringLiteral("notes.qbx"));
    const QString archive = folder.filePath(QStringLiteral("archive.zip"));
    {
        // The inner block closes the file, so its bytes are on the disk before the file is
        // dropped.
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04");
    }
    TMainEditor &shown = showWindow();
    ASSERT_TRUE(shown.OpenFile(fileName));
    RichViewEdit *note = shown.notePage()->rve();
    const struct
    {
        const char *kind;
        std::function<void()> userAction;
        const char *caption;
        QColor titleColour;
        // A pointer to a member, because the table is built before there is a box; it is applied
        // to the real box in the answer.
        QLabel *TteDynaMess::*picture;
        const char *sound;
        const char *textStart;
    } cases[] = {
        { "Information",
            [&shown, note] {
                note->setFocus();
                QTest::keyClick(note, Qt::Key_F, Qt::ControlModifier);
                QLineEdit *box = &shown.quickSearchArea().box();
                ASSERT_EQ(QApplication::focusWidget(), box) << "Ctrl+F puts the keyboard into the search box";
                QTest::keyClicks(box, QStringLiteral("zqxjzq"));
                QTest::keyClick(box, Qt::Key_F3, Qt::ControlModifier);
            },
            "Quillbox Pro - Information", QColor(0x2F, 0xAF, 0x1D), &TteDynaMess::ImageInformation, "SystemAsterisk",
            "No results were found" },
        { "Warning",
            [note, &archive] {
                // The drop goes to the viewport, the part of the scrolling note that receives
                // mouse and drop events, and its position is in that widget's coordinates.
                ASSERT_TRUE(dropFiles(*note->viewport(), note->viewport()->rect().center(), { archive }));
            },
            "Quillbox Pro - Warning", QColor(0xFF, 0, 0), &TteDynaMess::ImageExclamation, "SystemExclamation",
            "These files could not be inserted into the note:" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        played.clear();
        QString title;
        QColor titleColour;
        QStringList pictures;
        const SeenBox box = answeringTheBox(c.userAction, [&](TteDynaMess &shownBox) {
            title = shownBox.LargeLabel->text();
            titleColour = shownBox.LargeLabel->palette().color(QPalette::WindowText);
            // Collects the names of all visible pictures. Together with the check that the kind's
            // own picture is visible, a count of exactly one means that no other kind's picture
            // shows.
            const std::pair<const char *, QLabel *> all[] = { { "information", shownBox.ImageInformation },
                { "error", shownBox.ImageError }, { "exclamation", shownBox.ImageExclamation },
                { "question", shownBox.ImageQuestion } };
            for (const auto &[name, picture] : all)
                if (picture->isVisible())
                    pictures << QString::fromLatin1(name);
            EXPECT_TRUE((shownBox.*c.picture)->isVisible());
            EXPECT_FALSE((shownBox.*c.picture)->pixmap().isNull()) << "the kind's picture";
            typeInBox(shownBox, Qt::Key_Return);
        });
        ASSERT_TRUE(box.shown);
        EXPECT_TRUE(box.leftOver.isEmpty()) << box.leftOver.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(box.caption, QString::fromLatin1(c.caption));
        EXPECT_TRUE(box.text.startsWith(QString::fromLatin1(c.textStart))) << box.text.toStdString();
        EXPECT_EQ(title, QString::fromLatin1(c.kind));
        EXPECT_EQ(titleColour, c.titleColour);
        EXPECT_EQ(pictures.size(), 1) << pictures.join(QLatin1Char(',')).toStdString();
        // Compares the whole list, so a second sound fails as well as a wrong one.
        EXPECT_EQ(played, QStringList { QString::fromLatin1(c.sound) }) << "the kind's sound, once";
        EXPECT_EQ(box.width, 393);
        // The OK button, and Help at the left.
        ASSERT_EQ(box.buttons.size(), 2u);
        EXPECT_EQ(box.buttons[0].first, QStringLiteral("&OK"));
        EXPECT_EQ(box.buttons[0].second.left(), 305);
        EXPECT_EQ(box.buttons[1].first, QStringLiteral("&Help"));
    }
    EXPECT_FALSE(QApplication::activeModalWidget()) << "Enter closed each box";
}

namespace {

// Adds a folder with two data files, listed in the window's Explorer panel, and helpers that find
// a file in the list and double-click it.
class RememberedQuestionWindow : public MessageBoxWindow
{
protected:
    QString listedFolder;

    void SetUp() override
    {
        // Creates the subfolder first, as the files written into it need it.
        QDir(folder.path()).mkpath(QStringLiteral("art"));
        listedFolder = folder.filePath(QStringLiteral("art"));
        writeDataFile(QStringLiteral("art/first.qbx"));
        writeDataFile(QStringLiteral("art/second.qbx"));
        showWindow();
        window->action(QStringLiteral("qbaShowPanelArt"))->trigger();
        panel().showFolder(listedFolder);
        // The entry is found by its text, so its place in the combo box does not matter.
        panel().fileTypes().setCurrentIndex(panel().fileTypes().findText(QStringLiteral("All Files (*.*)")));
    }

    TFilesExplorerPanel &panel() const { return window->filesArea().panel(); }

    // The listed file's place in the panel's list, once the folder is read.
    QRect placeOf(const QString &name) const
    {
        // The list is used through the general item view interface, which offers scrollTo() and
        // visualRect().
        auto *view = qobject_cast<QAbstractItemView *>(&panel().list());
        TExplorerListModel &list = panel().listModel();
        QElapsedTimer clock;
        clock.start();
        // Tries again for up to 3 seconds and lets events run between the rounds, so that a
        // listing still being read can arrive. The folder's index is fetched anew in each round,
        // as it may change with the listing.
        while (clock.elapsed() < 3000) {
            const QModelIndex folderIndex = list.folderIndex();
            for (int row = 0; row < list.rowCount(folderIndex); ++row) {
                const QModelIndex index = list.index(row, 0, folderIndex);
                if (index.data().toString() == name) {
                    // Scrolling comes first: the rectangle of a row outside the visible part would
                    // lie where no click can reach it.
                    view->scrollTo(index);
                    // An empty rectangle means that the view has not placed the row yet, so the
                    // search goes on instead of returning a useless position.
                    if (const QRect place = view->visualRect(index); !place.isEmpty())
                        return place;
                }
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return {};
    }

    // A double click on the listed file, as the user opens it.
    std::function<void()> doubleClickOn(const QString &name) const
    {
        // The name is copied into the action, which may run after the caller's string is gone. The
        // row's place is looked up when the action runs, not when it is made.
        return [this, name] {
            auto *view = qobject_cast<QAbstractItemView *>(&panel().list());
            ASSERT_TRUE(view && view->isVisible()) << "the Explorer's list is shown";
            const QPoint at = placeOf(name).center();
            // placeOf() gives viewport coordinates, so both events go to the viewport. A single
            // click on the same spot comes before the double click.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        };
    }
};

} // namespace

// Opens files from the list three times: cancelled, answered with the check box ticked, and then
// with another file. The third run tells a remembered answer from a lost one: no question, and the
// second file open in this window.
TEST_F(RememberedQuestionWindow, DontShowThisAgainTickedByAClickStopsTheQuestionAndKeepsTheAnswer)
{
    const QString first = QDir(listedFolder).filePath(QStringLiteral("first.qbx"));
    const QString second = QDir(listedFolder).filePath(QStringLiteral("second.qbx"));

    // Cancel: nothing opens, and the question stays.
    SeenBox box = answeringTheBox(
        doubleClickOn(QStringLiteral("first.qbx")), [](TteDynaMess &box) { typeInBox(box, Qt::Key_Escape); });
    ASSERT_TRUE(box.shown) << "opening a data file from the list asks where";
    EXPECT_TRUE(box.checkBoxShown) << "the box offers \"Don't show this again.\"";
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("Would you like to open the file in this Quillbox window?")))
        << box.text.toStdString();
    // cleanPath() on both sides keeps a mere difference in how the path is written, such as a
    // doubled separator, from counting as another file.
    EXPECT_NE(QDir::cleanPath(window->OpenFilename()), QDir::cleanPath(first));

    // "This Window" with the check box ticked: the file opens here, and the next one opens without the question.
    box = answeringTheBox(doubleClickOn(QStringLiteral("first.qbx")), [](TteDynaMess &box) {
        // Clicks near the left end at half height, where the tick box is drawn, since the centre
        // of a wide check box may lie beyond its caption.
        QTest::mouseClick(box.cbdaa, Qt::LeftButton, {}, QPoint(6, box.cbdaa->height() / 2));
        EXPECT_TRUE(box.cbdaa->isChecked()) << "a click ticks the check box";
        clickOn(box.Button2);
    });
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.leftOver.isEmpty());
    EXPECT_EQ(QDir::cleanPath(window->OpenFilename()), QDir::cleanPath(first));

    // The answer is there just in case a box does come up, so that the test fails instead of
    // waiting. The new result replaces the old one, so `shown` is false unless this run set it.
    box = answeringTheBox(doubleClickOn(QStringLiteral("second.qbx")), [](TteDynaMess &box) { box.reject(); });
    EXPECT_FALSE(box.shown) << "the question is not asked again";
    EXPECT_EQ(QDir::cleanPath(window->OpenFilename()), QDir::cleanPath(second)) << "the kept answer: this window";
}

// Under a dark theme the box is drawn in the theme's colours: its message in the theme's light text colour on the
// theme's dark face, where black text could not be read.
TEST_F(MessageBoxWindow, UnderADarkThemeTheMessageIsDrawnInTheThemesTextColour)
{
    // Applied before the window is made, so the window and its box are built under the dark theme.
    // The three colour bytes are equal, so their order does not matter.
    ApplyThemeColor(0x303030);
    // The theme belongs to the whole process. The guard puts the plain one back even when an
    // assertion leaves the test early, so later tests do not run dark.
    const auto plainAgain = qScopeGuard([] { ApplyThemeColor(clBtnFace); });
    const QString fileName = writeDataFile(QStringLiteral("notes.qbx"));
    TMainEditor &shown = showWindow();
    ASSERT_TRUE(shown.OpenFile(fileName));
    RichViewEdit *note = shown.notePage()->rve();
    note->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(note, QStringLiteral("changed"));
    // Read after the theme was applied, as ThemeColors then holds the colours the box should use.
    const QColor face = colorToQColor(ThemeColors.BtnFace);
    const QColor text = colorToQColor(ThemeColors.WindowText);
    int textPixels = 0;
    int blackPixels = 0;
    QColor behind;
    const SeenBox box = answeringTheBox([note] { QTest::keyClick(note, Qt::Key_N, Qt::ControlModifier); },
        [&](TteDynaMess &question) {
            const QImage drawn = question.MessageLabel->grab().toImage();
            // The bottom right pixel is taken as the background, so the message must not reach
            // into that corner.
            behind = drawn.pixelColor(drawn.width() - 1, drawn.height() - 1);
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    // Each comparison adds 1 or 0. Only exact matches count, so the blended pixels
                    // along smoothed letter edges are left out.
                    textPixels += drawn.pixelColor(x, y) == text;
                    blackPixels += drawn.pixelColor(x, y) == QColor(Qt::black);
                }
            // Cancel closes the box, so that the Ctrl+N in the action can return.
            clickOn(question.Button3);
        });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(behind, face);
    // A lower limit and not an exact number, because the count varies with the font and its
    // smoothing.
    EXPECT_GT(textPixels, 20) << "the message in the theme's text colour";
    EXPECT_EQ(blackPixels, 0);
}
