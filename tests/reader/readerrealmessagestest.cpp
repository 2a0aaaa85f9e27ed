// What the reader's window says in its real message boxes when a book, a note or a link lets the reader down:
// each box is found once it runs its modal loop, read and answered with the mouse.
#include "modalanswer.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "ui/controlsbuild.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <optional>

namespace {

namespace fx = DataFileFixture;

// The box's text noted and its only answer clicked. The reader's boxes offer no Help: the button is hidden and
// disabled.
void answerMessageBox(TteDynaMess &box, QString &text)
{
    // The text is taken before the click, because the click ends the box's modal loop and the
    // caller reads only what was noted here.
    text = box.MessageLabel->text();
    EXPECT_FALSE(box.MMButton4->isVisible()) << "no Help in the reader's boxes";
    EXPECT_FALSE(box.MMButton4->isEnabled());
    // Boxes differ in which of these buttons they show, so the first visible one is clicked. If
    // none is visible, nothing is clicked and the box stays unanswered.
    for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
        if (button->isVisible()) {
            UserInput::leftClick(button, button->rect().center());
            return;
        }
}

class ReaderRealMessages : public ReaderWindowFixture
{
protected:
    // The controls are the reader's own build, as the reader's start makes them.
    void SetUp() override
    {
        // The controls' build is not held by the fixture: it outlives the test, so TearDown has to
        // set the Editor build again for tests that run later in the same process.
        ReaderWindowFixture::SetUp();
        SetControlsBuild(TControlsBuild::Reader);
    }
    void TearDown() override
    {
        SetControlsBuild(TControlsBuild::Editor);
        ReaderWindowFixture::TearDown();
    }

    // The reader's window with its real boxes and dialogs, as the program makes it.
    std::unique_ptr<TMainReaderForm> realWindow(const QStringList &arguments, const QString &program)
    {
        return std::make_unique<TMainReaderForm>(arguments, program);
    }

    // The tree's row of the item, clicked with the mouse.
    static void clickTreeRow(TMainReaderForm &window, int32_t id)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on. The scroll comes
        // before visualRect, whose result is in viewport coordinates and changes with the
        // scrolling.
        const QModelIndex index = window.contentsModel().indexOf(window.FindNodeById(id));
        ASSERT_TRUE(index.isValid()) << "no item " << id;
        window.vst->scrollTo(index);
        UserInput::leftClick(window.vst->viewport(), window.vst->visualRect(index).center());
    }
};

} // namespace

TEST_F(ReaderRealMessages, ADamagedOrCutBookSaysWhatIsWrongInABoxOnceTheWindowIsUp)
{
    // The sample book without its cover, whose splash would come before any message.
    fx::Document sample = fx::sampleDocument("4.0");
    sample.cover.clear();
    const QByteArray whole = fx::dataFile("4.0", sample);
    fx::Document noItems = sample;
    noItems.items.clear();
    // A document without items is as long as the parts around the items, so cutting 40 bytes past
    // that length lands inside the first item and leaves none that can be read whole.
    const QByteArray cutInFirstItem = whole.left(fx::dataFile("4.0", noItems).size() + 40);
    // Four bytes short, only the end of the last content is lost, and both top-level items still
    // have to appear.
    const QByteArray cutInLastContent = whole.left(whole.size() - 4);
    const QByteArray standalone = StandaloneBook::bytes(ProgramBytes, whole);
    // The old 8-byte tail gives way to another of 8 bytes, so the file keeps its length and still
    // ends in a tail, unlike the cut eBooks, whose message differs.
    const QByteArray pointsOutside
        = standalone.chopped(8) + QByteArray::fromHex("ffffff7f2e226b3d"); // an offset beyond the file
    const QString incomplete
        = QStringLiteral(" is incomplete: it breaks off early, and only the items before the break are shown.");
    const QString endMissing = QStringLiteral(
        "The book carried by %1 is damaged and cannot be read: the end of the file, which says where the book "
        "starts, is missing.");
    const struct
    {
        const char *name;
        QString program;
        QStringList arguments;
        int topLevelItems;
        QString message; // what the box's text holds
    } cases[] = {
        { "book cut in its first item", plainProgram(), { writeFile(QStringLiteral("first.qbe"), cutInFirstItem) }, 0,
            incomplete },
        { "book cut in its last content", plainProgram(), { writeFile(QStringLiteral("last.qbe"), cutInLastContent) },
            2, incomplete },
        { "eBook cut in its first item",
            writeFile(QStringLiteral("Short Book"), StandaloneBook::bytes(ProgramBytes, cutInFirstItem)), {}, 0,
            QStringLiteral(" is incomplete: it breaks off early") },
        { "eBook cut by 1 byte", writeFile(QStringLiteral("Cut by 1"), standalone.chopped(1)), {}, 0,
            endMissing.arg(QStringLiteral("Cut by 1")) },
        { "eBook cut by 4 bytes", writeFile(QStringLiteral("Cut by 4"), standalone.chopped(4)), {}, 0,
            endMissing.arg(QStringLiteral("Cut by 4")) },
        { "eBook without its tail", writeFile(QStringLiteral("Cut by 8"), standalone.chopped(8)), {}, 0,
            endMissing.arg(QStringLiteral("Cut by 8")) },
        { "eBook whose tail points outside", writeFile(QStringLiteral("Lost Book"), pointsOutside), {}, 0,
            QStringLiteral("The book carried by Lost Book is damaged and cannot be read.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = realWindow(c.arguments, c.program);
        QString message;
        {
            // The answer is set up before showStarted, because the box runs its modal loop inside
            // that call and nothing after it would run until the box is closed.
            ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) { answerMessageBox(shown, message); });
            showStarted(*window);
        }
        // Having no box at all fails here too: message then stays empty and holds none of the
        // expected texts.
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(window->contentsModel().rowCount(), c.topLevelItems);
        EXPECT_TRUE(window->isVisible()) << "the reader goes on with what it could read";
    }
}

TEST_F(ReaderRealMessages, ADamagedNoteClickedInTheContentsSaysItCannotBeShown)
{
    fx::Document book = SearchBook::document({
        { 1, QStringLiteral("Sound"), { QStringLiteral("A sound note") } },
        { 2, QStringLiteral("Damaged"), {} },
    });
    // items[1] is the note with id 2. Its bytes are replaced after the document is built, so the
    // rest of the book stays sound and only this note cannot be shown.
    book.items[1].content = "-8 1 3\r\nnot our form";
    // The book opens on the sound note, so the later text can only come from the click.
    book.focusedId = 1;
    book.settings = SampleBook::settings("Notes"); // the navigator shown
    const QString path = writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", book));
    auto window = realWindow({ path }, plainProgram());
    showStarted(*window);
    ASSERT_EQ(window->rv->toPlainText(), QStringLiteral("A sound note"));
    clickTreeRow(*window, 2);
    ASSERT_TRUE(processEventsUntil([&] { return window->focusedNode()->item.Id == 2; }, 3000));
    // No box is awaited here: the message takes the place of the note's text in the ordinary page
    // view.
    EXPECT_EQ(window->PageArea->currentWidget(), window->PanelRVE);
    EXPECT_EQ(window->rv->toPlainText(),
        QStringLiteral("This note was written by another program or is damaged, and cannot be shown."));
    // The sound note comes back whole.
    clickTreeRow(*window, 1);
    ASSERT_TRUE(processEventsUntil([&] { return window->focusedNode()->item.Id == 1; }, 3000));
    EXPECT_EQ(window->rv->toPlainText(), QStringLiteral("A sound note"));
}

TEST_F(ReaderRealMessages, AWebLinkClickedWithoutABrowserSaysWhatIsMissing)
{
    fx::Document book = SearchBook::document({ { 1, QStringLiteral("Link"), { QStringLiteral("placeholder") } } });
    book.items[0].content
        = RvfFixture::linkParagraph(QStringLiteral("https://example.com/"), QStringLiteral("the site"));
    book.focusedId = 1;
    const QString path = writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", book));
    auto window = realWindow({ path }, plainProgram());
    // This computer has no program for web addresses.
    QStringList opened;
    // This function takes over the opening of addresses before any click. It notes the address and
    // returns false, which the reader takes as a failure to open and answers with the box.
    window->urlOpener = [&](const QUrl &url) {
        opened << url.toString();
        return false;
    };
    window->resize(700, 500);
    showStarted(*window);
    const RichItemRef link { &window->rv->richDocument().topLevel(), 0 };
    const QPoint scroll(window->rv->horizontalScrollBar()->value(), window->rv->verticalScrollBar()->value());
    QString message;
    {
        ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) { answerMessageBox(shown, message); });
        // itemRect gives document coordinates and the click needs viewport ones, so the scroll
        // offset is taken away: with the page scrolled down by 20, a centre at y 50 is clicked at
        // y 30.
        UserInput::leftClick(window->rv->viewport(), window->rv->itemRect(link).center().toPoint() - scroll);
        // The events are run inside the block so that a box opened by a queued event, after the
        // click has returned, still finds its answer.
        QApplication::processEvents();
    }
    EXPECT_EQ(opened, QStringList { QStringLiteral("https://example.com/") });
    EXPECT_EQ(message,
        QStringLiteral("https://example.com/\r\nNo web browser or e-mail program is set up on this computer to open "
                       "this address."));
}
