// The reader's window shows each kind of item on its page: notes, notebook boards, images, paintings, drawings.
#include "document/passwordscrambler.h"
#include "pagecontent/balloon/balloon.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richview.h"
#include "reader/embeddedcontrols.h"
#include "reader/pagenotice.h"
#include "reader/picturepageview.h"
#include "reader/readerpageclasses.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/pageobjectfixtures.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"
#include "support/testoutput.h"
#include "ui/controlsbuild.h"
#include "ui/rangebar.h"
#include "userinput.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The sample book's locked note is scrambled with these bytes, and the tests give the same bytes
// as the answer to the password prompt. Both come from this one constant, so changing it keeps
// book and answer in step.
const QByteArray Password("secret");

// Each test opens a book in a real reader window, moves the tree's focus with focusItem, and then
// reads the window's own widgets to see which panel came up and what it holds. Prompts are
// answered from a list given when the window is opened, and the fixture's prompts object records
// their captions and messages.
class ReaderPages : public ReaderWindowFixture
{
protected:
    // The reader registers its page classes when it starts.
    ReaderPages() { registerReaderPageClasses(PageObjectFactory::instance()); }
    // The factory is shared through instance(), so its flag outlives the window; it is left at
    // true for whatever runs next in the same process.
    ~ReaderPages() override { PageObjectFactory::instance().setShowUnknown(true); }

    // The answers are used up one for each prompt, in order, and std::nullopt stands for a prompt
    // that is refused. The empty default suits the tests that never focus the locked note.
    std::unique_ptr<TMainReaderForm> sampleWindow(std::deque<std::optional<QString>> passwords = {})
    {
        return openBook(SampleBook::travelJournal(ScramblePassword(Password)), "4.0", std::move(passwords));
    }
    // Searches the cards the board holds now and gives null when the item has no card. The card
    // still belongs to the board, so look it up again after the notebook page has been shown anew.
    static const TmmObjectBase *cardOf(TMainReaderForm &window, int32_t id)
    {
        for (const auto &card : window.Board->board().Cells())
            if (card->Id == id)
                return card.get();
        return nullptr;
    }
};

} // namespace

TEST_F(ReaderPages, ANoteShowsItsTextTableAndObjectsReadOnly)
{
    auto window = sampleWindow();
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelRVE) << "the focused note is shown after the load";
    EXPECT_TRUE(window->rv->animateGifs()) << "its animated pictures play";
    const QString text = window->rv->richDocument().plainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Welcome to the Travel Journal")));
    EXPECT_TRUE(text.contains(QStringLiteral("Day 2: Hills")));
    EXPECT_TRUE(window->rv->isReadOnly());
    int annotations = 0;
    // Every object in the note is visited, but only one for which PageControls has a widget adds
    // to the count. An object that is in the document without a live control therefore leaves the
    // sum unchanged.
    window->rv->forEachControl(
        [&](PageObject *object) { annotations += window->PageControls->widgetOf(object) != nullptr; });
    EXPECT_EQ(annotations, 1) << "the annotation is live on the page";
}

TEST_F(ReaderPages, TheNotesStylesFollowTheZoom)
{
    auto window = sampleWindow();
    // Only the field is set here, with no command to restyle the page. That is why the note has to
    // be shown again before its styles are read.
    window->Zoom = 150;
    focusItem(*window, SampleBook::HarbourImageId); // away from the note and back
    focusItem(*window, SampleBook::WelcomeNoteId);
    EXPECT_EQ(window->rv->style().TextStyles[1].Size, 24) << "16 points at 150 %";
    // The same factor holds for the other style: 10 points * 150 / 100 = 15.
    EXPECT_EQ(window->rv->style().TextStyles[0].Size, 15);
}

TEST_F(ReaderPages, ANotebookShowsItsChildrenAsCards)
{
    auto window = sampleWindow();
    focusItem(*window, SampleBook::NotebookId);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelNotebook);
    EXPECT_EQ(window->Board->board().Cells().size(), 6u) << "every child but none of another kind";
    const TmmObjectBase *harbour = cardOf(*window, SampleBook::HarbourImageId);
    ASSERT_TRUE(harbour);
    EXPECT_EQ(QPoint(harbour->Left, harbour->Top), QPoint(200, 20));
    EXPECT_EQ(harbour->PicturePosition, 2);
    const TmmObjectBase *welcome = cardOf(*window, SampleBook::WelcomeNoteId);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->Text, QStringLiteral("Where the journey starts"));
    EXPECT_TRUE(welcome->ShowPicture);
}

TEST_F(ReaderPages, AProtectedCardHidesItsCommentsAndPreviewUntilThePasswordIsGiven)
{
    // One answer is enough, because the item is asked for once and stays open for the rest of the
    // test.
    auto window = sampleWindow({ QString::fromLatin1(Password) });
    focusItem(*window, SampleBook::NotebookId);
    const TmmObjectBase *locked = cardOf(*window, SampleBook::LockedNoteId);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->Title, QStringLiteral("Private diary"));
    EXPECT_TRUE(locked->Text.isEmpty());
    EXPECT_FALSE(locked->ShowPicture);

    focusItem(*window, SampleBook::LockedNoteId);
    // The captions add up from the opening of the window, so the first visit to the notebook and
    // the visit to the locked note made one prompt between them.
    EXPECT_EQ(prompts->passwordCaptions.size(), 1u);
    focusItem(*window, SampleBook::NotebookId);
    // The card is looked up again because showing the notebook anew may have replaced the cards,
    // and the earlier pointer would then lead to a card that is gone.
    locked = cardOf(*window, SampleBook::LockedNoteId);
    EXPECT_EQ(locked->Text, QStringLiteral("Not for everyone"));
    EXPECT_TRUE(locked->ShowPicture);
}

TEST_F(ReaderPages, ADoubleClickOnACardShowsItsItem)
{
    auto window = sampleWindow();
    window->resize(700, 500);
    showStarted(*window);
    focusItem(*window, SampleBook::NotebookId);
    const TmmObjectBase *harbour = cardOf(*window, SampleBook::HarbourImageId);
    ASSERT_TRUE(harbour);
    // The card's place is used directly as a point on the board widget, which is right while the
    // board is not scrolled. With the harbour's card at 200, 20 the click lands at 220, 50, inside
    // the card.
    UserInput::doubleClick(window->Board, QPoint(harbour->Left + 20, harbour->Top + 30));
    EXPECT_EQ(window->focusedNode()->item.Id, int32_t(SampleBook::HarbourImageId));
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelImage);
}

TEST_F(ReaderPages, TheReadersBoardShowsItemIconsBarsOnlyWhenNeededAndAClickShowsACardsItem)
{
    // Chosen before the window is made, so that its board is built and filled under the reader's
    // setting. The setting is global and not a property of this window.
    SetControlsBuild(TControlsBuild::Reader);
    auto window = sampleWindow();
    window->resize(1000, 760);
    window->show();
    focusItem(*window, SampleBook::NotebookId);
    QApplication::processEvents();
    TMindscape &board = *window->Board;
    const MindscapeModel &model = board.board();
    ASSERT_TRUE(model.TitleImages) << "the cards show the items' icons";
    // The cards reach 10 pixels beyond their right and bottom edges, and fit the page: no bar shows.
    const BoardRect bounds = model.GetCellsBounds();
    // The left and top distances are added whatever their sign. Cards from -30 to 400 give 30 +
    // 400 + 10 = 440, and cards from 20 to 400 give 20 + 400 + 10 = 430.
    EXPECT_EQ(model.ScrollExtent(),
        QSize(std::abs(bounds.Left) + bounds.Right + 10, std::abs(bounds.Top) + bounds.Bottom + 10));
    // isVisible is false for any child of a hidden window, so this check tells something only
    // because the window was shown above.
    EXPECT_FALSE(board.horizontalBar()->isVisible());
    EXPECT_FALSE(board.verticalBar()->isVisible())
        << "extent " << model.ScrollExtent().height() << " board " << board.height();
    EXPECT_TRUE(model.BarCorner.isEmpty());

    // The icon stands in the title band of the harbour's card.
    const TmmObjectBase *harbour = cardOf(*window, SampleBook::HarbourImageId);
    ASSERT_TRUE(harbour);
    const QImage painted = board.grab().toImage();
    // Ten pixels in from the card's left edge and halfway down its title band; for a card at 200
    // that is x = 210.
    const QPoint icon(harbour->Left + 2 + 8, harbour->Top + harbour->TitleHeight / 2);
    // rgb() gives the colour with full alpha, as the pixels of the opaque grabbed image have it.
    // Without that, a title colour stored with another alpha would differ from the bare band too,
    // and the check would pass with no icon drawn.
    EXPECT_NE(painted.pixel(icon), QColor::fromRgba(harbour->TitleColor).rgb()) << "an icon, not the bare band";

    // A page too small for the cards: both bars, and the corner between them.
    window->resize(500, 330);
    // The resize reaches the board through the layout's events, so these are handled before the
    // bars are looked at.
    QApplication::processEvents();
    EXPECT_TRUE(board.horizontalBar()->isVisible() && board.verticalBar()->isVisible());
    // The corner begins at the column of the vertical bar and the row of the horizontal one, the
    // square that neither bar covers.
    EXPECT_EQ(model.BarCorner.topLeft(), QPoint(board.verticalBar()->x(), board.horizontalBar()->y()));

    // A click on a card shows its item.
    board.ScrollTo(QPoint(0, 0));
    UserInput::leftClick(&board, QPoint(harbour->Left + harbour->Width / 2, harbour->Top + harbour->Height / 2));
    EXPECT_EQ(window->focusedNode()->item.Id, int32_t(SampleBook::HarbourImageId));
    SetControlsBuild(TControlsBuild::Editor);
}

TEST_F(ReaderPages, ZoomedTableCellsKeepTheirWordsWhole)
{
    DataFileFixture::Document book = SearchBook::document({ { 1, QStringLiteral("Table"), {} } });
    book.items[0].content = RvfFixture::fixedWidthTable(QStringLiteral("Extraordinary"), 110);
    book.settings = SampleBook::settings("Table"); // the font size may change
    auto window = openBook(book);
    window->resize(900, 600);
    showStarted(*window);
    focusItem(*window, 1);
    // Counts the lines of the first paragraph that holds the word. It gives -1 when no paragraph
    // has the word or its layout is missing, so a table that failed to load cannot pass for an
    // unbroken word.
    const auto wordLines = [&] {
        QTextBlock block = window->rv->document()->begin();
        while (block.isValid() && !block.text().contains(QStringLiteral("Extraordinary")))
            block = block.next();
        return block.isValid() && block.layout() ? block.layout()->lineCount() : -1;
    };
    // The word must fit on one line before zooming, or the check at the end would say nothing
    // about the zoom.
    ASSERT_EQ(wordLines(), 1) << window->rv->toPlainText().toStdString();
    for (int press = 0; press < 10; ++press) // F9 "Increase Font Size", to 200 %
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F9);
    // Ten presses from 100 to 200 make 10 percent for each. An ignored key would leave a smaller
    // zoom, at which the word might fit anyway, so the test stops here in that case.
    ASSERT_EQ(window->Zoom, 200);
    QApplication::processEvents();
    // Qt lays out a document lazily, and asking for its size makes it finish. The result is not
    // needed, but without the call the line count could be that of a layout still under way.
    window->rv->document()->documentLayout()->documentSize(); // laid out at the new size
    EXPECT_EQ(wordLines(), 1) << "the word is not broken inside its cell";
}

TEST_F(ReaderPages, AnImagePageCountsNoNoteAndADamagedNoteSaysItCannotBeShown)
{
    auto window = sampleWindow();
    focusItem(*window, SampleBook::HarbourImageId);
    // The dash stands in for a position, since an image is no note, while the total still counts
    // the book's two notes.
    EXPECT_EQ(window->PageCounter->text(), QStringLiteral("- of 2"));
    DataFileFixture::Document book = SearchBook::document({ { 1, QStringLiteral("Damaged"), {} } });
    book.items[0].content = "-8 1 3\r\nnot our form";
    auto damaged = openBook(book);
    focusItem(*damaged, 1);
    // The failure is told in the page's own text, in place of the content that could not be read.
    EXPECT_EQ(damaged->rv->toPlainText(),
        QStringLiteral("This note was written by another program or is damaged, and cannot be shown."));
}

TEST_F(ReaderPages, ImagesPaintingsAndDrawingsTakeTheirPanels)
{
    auto window = sampleWindow();
    focusItem(*window, SampleBook::HarbourImageId);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelImage);
    EXPECT_EQ(window->ImageView->pictureView()->canvas().picture().size(), QSize(240, 160));

    focusItem(*window, SampleBook::OldScanImageId);
    // A picture that cannot be decoded leaves the canvas empty, and the page falls back on the
    // item's name. The harbour's picture, shown just before, must not stay behind.
    EXPECT_TRUE(window->ImageView->pictureView()->canvas().picture().isNull());
    EXPECT_EQ(window->ImageView->emptyPageName(), QStringLiteral("Old scan"));

    focusItem(*window, SampleBook::SketchPaintingId);
    // Paintings go through the same view as images, so this also shows that the view recovers
    // after the empty page.
    EXPECT_EQ(window->ImageView->pictureView()->canvas().picture().size(), QSize(120, 90));

    focusItem(*window, SampleBook::PlanDrawingId);
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelDrawing);
    // The reader does not draw drawings: the page says what the item is, as the editor's page does.
    EXPECT_EQ(window->DrawingNotice->shownText(), QStringLiteral("Route plan\nDrawing"));
}

// Screenshots of the sample book's pages for review, on a real X display (make test runs "X11" tests on Xvfb).
TEST_F(ReaderPages, ScreenshotsOfTheSampleBookOnX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "screenshots are taken on the X display";
    auto window = sampleWindow();
    window->resize(760, 520);
    window->show();
    // Focuses the item and saves the whole window under the given name, so "note" becomes
    // reader-note.png. A failed save is reported and the remaining pictures are still taken.
    const auto shoot = [&](int32_t id, const char *name) {
        focusItem(*window, id);
        // Handling one round of events can post more, such as a repaint after a new layout, so
        // several rounds run before the window is grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString path = testOutputPath(QStringLiteral("reader-%1.png").arg(QLatin1String(name)));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    };
    shoot(SampleBook::WelcomeNoteId, "note");
    shoot(SampleBook::NotebookId, "board");
    shoot(SampleBook::HarbourImageId, "image");
    shoot(SampleBook::SketchPaintingId, "painting");
    shoot(SampleBook::OldScanImageId, "image-without-decoder");
}

TEST_F(ReaderPages, ThePageCounterCountsTheNotesAndEnablesTheStepsThatLeadToAnotherNote)
{
    auto window = sampleWindow({ QString::fromLatin1(Password) });
    const auto enabled = [&](const char *name) { return window->command(QString::fromLatin1(name))->isEnabled(); };
    focusItem(*window, SampleBook::WelcomeNoteId);
    // The locked note is already in the total, although its password has not been given yet.
    EXPECT_EQ(window->PageCounter->text(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(enabled("actNextNote"));
    EXPECT_TRUE(enabled("actLastNote"));
    // At either end of the row of notes, the two steps that would lead nowhere are disabled, and
    // here those are the ones going back.
    EXPECT_FALSE(enabled("actFirstNote"));
    EXPECT_FALSE(enabled("actPreviousNote"));
    focusItem(*window, SampleBook::LockedNoteId);
    EXPECT_EQ(window->PageCounter->text(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(enabled("actFirstNote"));
    EXPECT_TRUE(enabled("actPreviousNote"));
    EXPECT_FALSE(enabled("actNextNote"));
    EXPECT_FALSE(enabled("actLastNote"));
}

TEST_F(ReaderPages, ItemIdsAndNamesAreFoundInTreeOrder)
{
    auto window = sampleWindow();
    ASSERT_TRUE(window->FindNodeById(SampleBook::HarbourImageId));
    EXPECT_EQ(window->ItemNameById(SampleBook::HarbourImageId), QStringLiteral("Harbour"));
    // An id that no item has gives null, and its name is an empty string, so a caller can test for
    // either without another lookup.
    EXPECT_FALSE(window->FindNodeById(999));
    EXPECT_TRUE(window->ItemNameById(999).isEmpty());
}

TEST_F(ReaderPages, ARefusedPasswordHidesThePageAndKeepsItsContent)
{
    // The first visit to the locked note takes the refusal and the second takes the password,
    // which shows that a refusal is not remembered for good.
    auto window = sampleWindow({ std::nullopt, QString::fromLatin1(Password) });
    focusItem(*window, SampleBook::LockedNoteId);
    EXPECT_TRUE(window->PasswordRefused);
    // The window is not shown by this test, so isVisible would be false in any case. isVisibleTo
    // asks whether the panel would appear if the window did, which tells a panel that was hidden
    // from one that was not.
    EXPECT_FALSE(window->PanelRVE->isVisibleTo(window.get())) << "the page is hidden while the item is refused";
    // The refused item is not loaded, so the view behind the hidden panel still holds the welcome
    // note.
    EXPECT_TRUE(window->rv->richDocument().plainText().startsWith(QStringLiteral("Welcome")));

    // Going to another item and back makes the focus change again, and with it the question for
    // the password.
    focusItem(*window, SampleBook::WelcomeNoteId);
    focusItem(*window, SampleBook::LockedNoteId);
    EXPECT_FALSE(window->PasswordRefused);
    EXPECT_TRUE(window->PanelRVE->isVisibleTo(window.get()));
    EXPECT_EQ(window->rv->richDocument().plainText(), QStringLiteral("Hello"));
}

TEST_F(ReaderPages, ARefusedItemSaysItIsProtectedAndAClickOnItAsksAgain)
{
    // One answer for each prompt to come: the focus change is refused, the first click gives a
    // wrong password and the second click the right one.
    auto window = sampleWindow({ std::nullopt, QStringLiteral("wrong"), QString::fromLatin1(Password) });
    window->show();
    QApplication::processEvents();
    focusItem(*window, SampleBook::LockedNoteId);
    const QString notice = QStringLiteral("Private diary\n") + TMainReaderForm::ProtectedItemNotice;
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelProtected);
    EXPECT_EQ(window->ProtectedNotice->shownText(), notice);

    // Sends a press and a release straight to the tree's viewport, in the middle of the current
    // row. The row has the focus already, so it is the click itself, and not a change of focus,
    // that asks again.
    const auto clickFocusedRow = [&] {
        QWidget *rows = window->vst->viewport();
        const QPoint point = window->vst->visualRect(window->vst->currentIndex()).center();
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            // The event names the left button both times, but the set of buttons held down is
            // empty on release, as it is with a real mouse.
            QMouseEvent event(type, point, rows->mapToGlobal(point), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(rows, &event);
        }
    };
    clickFocusedRow(); // the wrong password
    // One prompt came from focusing the item and one from this click.
    EXPECT_EQ(prompts->passwordCaptions.size(), 2u);
    // The list holds a single message, so the wrong password was reported and the earlier refusal
    // passed without one.
    EXPECT_EQ(prompts->messages, QStringList { QStringLiteral("The password you entered was incorrect.") });
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelProtected);
    EXPECT_EQ(window->ProtectedNotice->shownText(), notice);

    clickFocusedRow(); // the right one
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelRVE);
    EXPECT_EQ(window->rv->richDocument().plainText(), QStringLiteral("Hello"));
    clickFocusedRow(); // a shown item is not asked for again
    // Still three after a fourth occasion to ask: the focus change and two clicks each took a
    // prompt, and the last click took none.
    EXPECT_EQ(prompts->passwordCaptions.size(), 3u);
}

// The page keys are the commands that scroll the note page, wherever the keyboard focus is in the window.
TEST_F(ReaderPages, ThePageKeysAreTheCommandsThatScrollTheNotePage)
{
    auto window = sampleWindow();
    window->resize(400, 300);
    window->show();
    QApplication::processEvents();
    focusItem(*window, SampleBook::WelcomeNoteId);
    const struct
    {
        Qt::Key key;
        const char *command;
    } cases[] = {
        { Qt::Key_PageUp, "actPageUp" },
        { Qt::Key_PageDown, "actPageDown" },
        { Qt::Key_Home, "actPageTop" },
        { Qt::Key_End, "actPageBottom" },
    };
    for (const auto &c : cases) {
        const QKeySequence key(c.key);
        // Gathers each enabled action anywhere under the window that has the key. Comparing with a
        // list of one catches both a key nobody takes and a key taken twice, which Qt treats as
        // ambiguous and gives to neither action.
        QStringList takers;
        for (const QAction *action : window->findChildren<QAction *>()) {
            if (action->isEnabled() && action->shortcuts().contains(key))
                takers << action->objectName();
        }
        EXPECT_EQ(takers, QStringList { QString::fromLatin1(c.command) }) << key.toString().toStdString();
    }
}

TEST_F(ReaderPages, TheNotesTextKeepsTenPixelsFromTheLeftAndRightEdgesOfEveryNote)
{
    // A paragraph long enough to wrap, in the sample's welcome note and in a plain note shown after it.
    QStringList longParagraph;
    for (int i = 0; i < 60; ++i)
        longParagraph << QStringLiteral("word%1").arg(i);
    DataFileFixture::Document book = SampleBook::travelJournal(ScramblePassword(Password));
    DataFileFixture::Item plain;
    plain.id = 50;
    plain.name = QStringLiteral("Plain");
    plain.kind = 2;
    plain.content = NoteFixture::paragraphs({ longParagraph.join(QLatin1Char(' ')) });
    book.items.push_back(plain);
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);
    // The plain note comes second on purpose, in a page that has already shown another note, so
    // margins set only for the first one would be noticed.
    for (const int32_t id : { int32_t(SampleBook::WelcomeNoteId), int32_t(50) }) {
        SCOPED_TRACE(id);
        focusItem(*window, id);
        QApplication::processEvents();
        RichView &page = *window->rv;
        const QTextBlock first = page.document()->begin();
        const QTextLayout *layout = first.layout();
        ASSERT_TRUE(layout && layout->lineCount() > 0);
        const QRectF block = page.document()->documentLayout()->blockBoundingRect(first);
        EXPECT_EQ(int(block.left()), 10) << "the text starts 10 pixels in";
        // The text wraps 10 pixels before the right edge of the page.
        EXPECT_EQ(int(block.width()), page.viewport()->width() - 20);
    }
}

// The mouse resting on an annotation shows its balloon; a line of its text stays on one line, as wide as it is.
TEST_F(ReaderPages, AnAnnotationsBalloonShowsALineOfItsTextOnOneLine)
{
    const QString line = QStringLiteral("A rather long single line of annotation text here");
    DataFileFixture::Document book = SearchBook::document({ { 1, QStringLiteral("Notes"), { QStringLiteral("x") } } });
    book.items[0].content = PageObjectFixtures::noteWithAnnotationAndBox(
        RvfFixture::linkParagraph(QStringLiteral("http://example.com/"), line));
    // The note is the focused item of the book, so it is on the page once the window has started
    // and needs no focusItem.
    book.focusedId = 1;
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);
    auto *annotation = window->rv->findChild<TZarnRVAnnotate *>();
    ASSERT_TRUE(annotation);
    // The move goes to the native window, so Qt finds the widget under the pointer and sends it
    // the hover events itself. The point therefore has to be mapped from the annotation to the
    // window.
    QTest::mouseMove(window->windowHandle(), annotation->mapTo(window.get(), annotation->rect().center()));
    const TBalloon &balloon = *annotation->balloon();
    // The balloon need not come up at once, so events are handled for up to three seconds until it
    // does.
    ASSERT_TRUE(processEventsUntil([&] { return balloon.isVisible(); }, 3000));
    EXPECT_EQ(balloon.shownText(), line + QStringLiteral("..."));

    // As high as the balloon of one short word, and wider than the least width the text takes.
    TBalloon oneWord(nullptr, BalloonBuild::reader());
    // This balloon has the same title, so any difference in height could only come from the text,
    // and a second line would make the annotation's balloon the higher one.
    oneWord.ShowBalloon(400, 400, balloon.shownTitle(), QStringLiteral("word"), 0, 0, TBalloon::BottomLeft);
    EXPECT_EQ(balloon.height(), oneWord.height()) << "one line of text";
    EXPECT_GT(balloon.width(), oneWord.width());
    // The upper bound works out at 480 pixels for the whole balloon.
    EXPECT_LE(balloon.width(), 10 + 450 + 20);
}
