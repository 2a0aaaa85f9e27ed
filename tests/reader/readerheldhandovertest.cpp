// Second starts of the reader, real processes, arriving while the running reader's window has a real modal
// dialog or box open: each hand-over waits until the dialog is answered, and only the last one is shown.
#include "document/passwordscrambler.h"
#include "modalanswer.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "platform/singleinstance/singleinstance.h"
#include "reader/customsplashform.h"
#include "reader/inputpebform.h"
#include "reader/readerstart.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/picturefixtures.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QDir>
#include <QProcess>
#include <QScrollBar>

namespace {

namespace fx = DataFileFixture;

// Runs the reader window inside the test process and starts the real reader program beside it, so
// that books are handed over while the window is held by a modal dialog. SetUp points
// XDG_RUNTIME_DIR at a private folder before a SingleInstance is made, and the started processes
// get the same folder, which is how both sides meet. Each test connects messageReceived to
// HandOver, opens a dialog and, from inside it, hands over two books. It notes which book is open
// meanwhile, answers the dialog, and then waits for the later book.
class ReaderHeldHandOver : public ReaderWindowFixture
{
protected:
    // The reader's hand-overs go through a folder of this test's own, which its second starts are given too.
    QTemporaryDir runtime;
    // Read while the fixture is constructed, before SetUp replaces the variable, so TearDown still
    // has the earlier value.
    QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");

    void SetUp() override
    {
        ReaderWindowFixture::SetUp();
        // A runtime folder has to be accessible to its owner alone, as the XDG rules for it
        // require.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
        ReaderWindowFixture::TearDown();
    }

    QString bookNamed(const QString &name, const QString &noteText)
    {
        fx::Document book = SearchBook::document({ { 1, name, { noteText } } });
        book.settings = SampleBook::settings(name.toUtf8());
        // The book opens on its single note, so the page text tells which of the handed-over books
        // is shown.
        book.focusedId = 1;
        return writeFile(name + QStringLiteral(".qbe"), fx::dataFile("4.0", book));
    }

    // The reader program started a second time on the book, from another folder: it hands the book over and ends.
    void secondStart(const QString &book)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child needs no display of its own this way, whatever platform the test itself runs
        // on.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QDir::tempPath());
        process.start(QStringLiteral(QB_READER), { book, QStringLiteral("-nosplash") });
        // The running reader answers on its socket while the process waits.
        ASSERT_TRUE(processEventsUntil([&] { return process.state() == QProcess::NotRunning; }, 15000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << "the second start ends once it handed its book over";
    }
};

// The box's only answer clicked.
void answerMessageBox(TteDynaMess &box)
{
    // The three buttons are tried in turn because only the visible one can be clicked. The loop
    // ends right after the click, since answering closes the box.
    for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
        if (button->isVisible()) {
            UserInput::leftClick(button, button->rect().center());
            return;
        }
}

} // namespace

TEST_F(ReaderHeldHandOver, HandOversDuringARealDialogWaitForItAndTheLastOneWins)
{
    // The running reader's book: a welcome note with a web link (no browser here) and a protected note.
    fx::Document first = SampleBook::travelJournal(ScramblePassword("secret"));
    // With a cover the splash would open at the window's first showing and get in the way of the
    // dialogs tested here.
    first.cover.clear();
    for (fx::Item &item : first.items)
        if (item.id == SampleBook::WelcomeNoteId)
            item.content = RvfFixture::linkParagraph(QStringLiteral("https://example.com/"), QStringLiteral("site"));
    const QString firstBook = writeFile(QStringLiteral("journal.qbe"), fx::dataFile("4.0", first));
    const QString earlier = bookNamed(QStringLiteral("Earlier"), QStringLiteral("The earlier hand-over"));
    const QString later = bookNamed(QStringLiteral("Later"), QStringLiteral("The later hand-over"));

    for (const bool passwordDialog : { true, false }) {
        SCOPED_TRACE(passwordDialog ? "password dialog" : "message box");
        auto window = std::make_unique<TMainReaderForm>(QStringList { firstBook }, plainProgram());
        // Reporting that the link could not be opened is what makes the reader show its message
        // box in the second pass.
        window->urlOpener = [](const QUrl &) { return false; };
        window->resize(800, 500);
        // As the reader's start wires it: hand-overs of second starts of "qbreader" come to this window.
        SingleInstance instance(TReaderStart { QStringLiteral("qbreader"), {} }.instanceName());
        // Each pass has to become the primary again, which works because the instance of the pass
        // before ended with its scope. Being declared after the window, it is also destroyed
        // before it.
        ASSERT_EQ(instance.becomePrimaryOrHandOver({}), SingleInstance::Outcome::Primary);
        QObject::connect(&instance, &SingleInstance::messageReceived, window.get(), &TMainReaderForm::HandOver);
        showStarted(*window);
        // A row inside a collapsed branch has no visible rectangle, so clickRow could not hit it.
        window->vst->expandAll();
        QApplication::processEvents();
        const auto clickRow = [&](uint32_t id) {
            const QModelIndex row = window->contentsModel().indexOf(window->FindNodeById(id));
            UserInput::leftClick(window->vst->viewport(), window->vst->visualRect(row).center());
            QApplication::processEvents();
        };

        QString shownWhileOpen;
        // Runs while the dialog is open. The file name is read after both starts have ended and
        // their events were processed, but before the dialog is answered; read later, it could
        // already be the new book.
        const auto handOvers = [&] {
            secondStart(earlier);
            secondStart(later);
            QApplication::processEvents();
            shownWhileOpen = window->OpenFilename;
        };
        if (passwordDialog) {
            // The answer is set up before the click, because the click does not return until the
            // modal dialog is closed.
            ModalAnswer<TInputPEBForm> password([&](TInputPEBForm &) {
                handOvers();
                UserInput::keyClicks(QApplication::focusWidget(), QStringLiteral("secret"));
                UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            clickRow(SampleBook::LockedNoteId);
        } else {
            // The welcome note is shown first, so that its link is on the page when the box's
            // answer is set up and the link is clicked.
            clickRow(SampleBook::WelcomeNoteId);
            ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) {
                handOvers();
                answerMessageBox(shown);
            });
            const RichItemRef link { &window->rv->richDocument().topLevel(), 0 };
            // The item's rectangle is in document coordinates, so the scroll position is
            // subtracted to get the point in the viewport.
            const QPoint scroll(window->rv->horizontalScrollBar()->value(), window->rv->verticalScrollBar()->value());
            UserInput::leftClick(window->rv->viewport(), window->rv->itemRect(link).center().toPoint() - scroll);
            QApplication::processEvents();
        }
        EXPECT_EQ(shownWhileOpen, firstBook) << "nothing handed over is shown under the dialog";
        // The held book is opened from the event loop after the dialog has closed, so the test
        // polls for it instead of checking at once.
        EXPECT_TRUE(processEventsUntil([&] { return window->OpenFilename == later; }, 5000))
            << window->OpenFilename.toStdString();
        EXPECT_EQ(window->rv->toPlainText(), QStringLiteral("The later hand-over"));
        // The earlier hand-over is not shown after the later one either.
        EXPECT_FALSE(processEventsUntil([&] { return window->OpenFilename != later; }, 300));
    }
}

TEST_F(ReaderHeldHandOver, HandOversDuringTheCoverSplashWaitForItAndTheLastOneWins)
{
    fx::Document covered = SearchBook::document({ { 1, QStringLiteral("Covered"), { QStringLiteral("Cover note") } } });
    covered.settings = SampleBook::settings("Covered");
    // The cover picture is what brings up the splash; the books handed over have none, so they
    // open without one.
    covered.cover = PictureFixtures::jpegOf(PictureFixtures::squaresPicture(), 90);
    covered.focusedId = 1;
    const QString coveredBook = writeFile(QStringLiteral("covered.qbe"), fx::dataFile("4.0", covered));
    const QString earlier = bookNamed(QStringLiteral("Earlier"), QStringLiteral("The earlier hand-over"));
    const QString later = bookNamed(QStringLiteral("Later"), QStringLiteral("The later hand-over"));

    auto window = std::make_unique<TMainReaderForm>(QStringList { coveredBook }, plainProgram());
    SingleInstance instance(TReaderStart { QStringLiteral("qbreader"), {} }.instanceName());
    ASSERT_EQ(instance.becomePrimaryOrHandOver({}), SingleInstance::Outcome::Primary);
    QObject::connect(&instance, &SingleInstance::messageReceived, window.get(), &TMainReaderForm::HandOver);
    QString shownWhileOpen;
    {
        // The inner scope keeps this answer alive until the splash has been shown and closed by
        // the events processed below.
        ModalAnswer<TcustomSplashForm> splash([&](TcustomSplashForm &shown) {
            secondStart(earlier);
            secondStart(later);
            QApplication::processEvents();
            shownWhileOpen = window->OpenFilename;
            UserInput::keyClick(UserInput::focusedIn(shown), Qt::Key_Return); // "&Open..."
        });
        // The window's first showing applies the book's settings, and the cover shows.
        window->show();
        QApplication::processEvents();
    }
    // The covered book is already the open file while its splash shows, so neither hand-over has
    // replaced it.
    EXPECT_EQ(shownWhileOpen, coveredBook);
    EXPECT_TRUE(processEventsUntil([&] { return window->OpenFilename == later; }, 5000))
        << window->OpenFilename.toStdString();
    EXPECT_EQ(window->rv->toPlainText(), QStringLiteral("The later hand-over"));
}
