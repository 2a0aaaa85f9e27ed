// Links on the reader's note page clicked with the mouse: to a note and its anchor, to a name no item bears, out to
// the web and to a file on this computer; and the history that the clicks build.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "reader/navigation/readernavigation.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/qtprinters.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

namespace fx = DataFileFixture;

// A note of 200 lines whose line 120 carries the anchor "Intro".
QByteArray anchoredNote()
{
    using namespace RvfFixture;
    QByteArray items;
    for (int i = 0; i < 200; ++i) {
        if (i == 120)
            items += line("-2 0 0") + text("") + text("Intro") + line("0");
        items += line("0 0 1") + text("") + text(QStringLiteral("Line %1 of the anchored note").arg(i));
    }
    // 200 lines and the checkpoint's record.
    return header("1 1 0 201") + normalTextStyle() + leftParaStyle() + items;
}

// The middle of the page's first item (the link), in its viewport's points.
QPoint firstItemCentre(RichView &page)
{
    const RichItemRef first { &page.richDocument().topLevel(), 0 };
    // itemRect counts from the top of the document, while a click counts from the top of the
    // viewport. With the page scrolled down by 40, an item centred at 50 is clicked at 10.
    const QPoint scroll(page.horizontalScrollBar()->value(), page.verticalScrollBar()->value());
    return page.itemRect(first).center().toPoint() - scroll;
}

class ReaderLinkClicks : public ReaderWindowFixture
{
protected:
    // Note 1 holds the link; note 2 is a plain note; note 3 has the anchor "Intro" far down.
    std::unique_ptr<TMainReaderForm> linkWindow(
        const QString &link, const QString &caption = QStringLiteral("the link"))
    {
        // The placeholders of notes 1 and 3 are replaced below. The items stand in the order given
        // here, so an item's index is its id minus one.
        fx::Document book = SearchBook::document({
            { 1, QStringLiteral("Link"), { QStringLiteral("placeholder") } },
            { 2, QStringLiteral("Plain"), { QStringLiteral("plain") } },
            { 3, QStringLiteral("Anchored"), { QStringLiteral("placeholder") } },
        });
        book.items[0].content = RvfFixture::linkParagraph(link, caption);
        book.items[2].content = anchoredNote();
        // The window must open on note 1, since clickTheLink expects the link to be the first item
        // of the page shown.
        book.focusedId = 1;
        auto window = openBook(book);
        // A fixed size, far too low for the 200 lines of note 3, so reaching the anchor requires
        // scrolling.
        window->resize(700, 500);
        showStarted(*window);
        return window;
    }
    // Pending events are handled before the click, so that the link's position is taken from a
    // finished layout, and again after it, so that what the click set off is done before the test
    // looks.
    static void clickTheLink(TMainReaderForm &window)
    {
        QApplication::processEvents();
        UserInput::leftClick(window.rv->viewport(), firstItemCentre(*window.rv));
        QApplication::processEvents();
    }
    // Gives -1 when no item is focused, which none of these books uses as an id.
    static int32_t shownId(TMainReaderForm &window)
    {
        return window.focusedNode() ? window.focusedNode()->item.Id : -1;
    }
};

// Each case opens a fresh window on note 1, so neither the scroll position nor the history of one
// case reaches the next.
TEST_F(ReaderLinkClicks, ANoteLinkShowsTheNoteScrolledToItsAnchor)
{
    const struct
    {
        const char *link;
        int32_t shown;
        bool scrolled;
    } cases[] = {
        { "quillbox://id.3#Intro", 3, true }, { "quillbox://go.anchored#Intro", 3, true },
        { "quillbox://id.3#intro", 3, false }, // anchors are compared exactly
        { "quillbox://id.2", 2, false }, { "", 3, true }, // a link without a target follows its own text
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // For the empty case the address becomes the caption of a link that has no target, so the
        // click must take its destination from the visible text.
        auto window = *c.link ? linkWindow(QString::fromLatin1(c.link))
                              : linkWindow(QString(), QStringLiteral("quillbox://id.3#Intro"));
        ASSERT_EQ(shownId(*window), 1);
        clickTheLink(*window);
        EXPECT_EQ(shownId(*window), c.shown);
        // Without a matching anchor the note must still be shown, but from its top; the measuring
        // below makes sense only for the scrolled cases.
        if (!c.scrolled) {
            EXPECT_EQ(window->rv->scrollY(), 0);
            continue;
        }
        // The anchored line stands at the top of the page.
        const QTextBlock anchored = window->rv->document()->findBlockByNumber(120);
        // Makes sure that block 120 really is the anchored line before its position is used. The
        // space after the number is part of the match.
        ASSERT_TRUE(anchored.text().contains(QStringLiteral("Line 120 "))) << anchored.text().toStdString();
        const int top = int(window->rv->document()->documentLayout()->blockBoundingRect(anchored).top());
        // Two pixels are allowed for rounding. The check for more than 0 that follows rules out a
        // match in which both values are 0 because nothing was laid out or scrolled.
        EXPECT_NEAR(window->rv->scrollY(), top, 2);
        EXPECT_GT(window->rv->scrollY(), 0);
        EXPECT_TRUE(prompts->messages.isEmpty());
    }
}

// The failed link must leave note 1 on show and give exactly one warning, whose first line is the
// link as the note has it.
TEST_F(ReaderLinkClicks, ALinkToANameNoItemBearsWarnsWithTheLink)
{
    auto window = linkWindow(QStringLiteral("quillbox://go.Nowhere#Intro"));
    clickTheLink(*window);
    EXPECT_EQ(shownId(*window), 1);
    EXPECT_EQ(prompts->messageKinds, std::vector<MessageKind> { mkWarning });
    EXPECT_EQ(prompts->messages,
        QStringList { QStringLiteral(
            "quillbox://go.Nowhere#Intro\r\n\r\nUnable to find the item where this Hyperlink links to.") });
}

TEST_F(ReaderLinkClicks, AWebLinkGoesToTheDesktopAndAFileLinkOnlyWhenTheUserSaysSo)
{
    // The name contains a space, so the test also covers the way from path to link and back for
    // such names.
    const QString file = folder.filePath(QStringLiteral("linked notes.txt"));
    writeFile(QStringLiteral("linked notes.txt"), "notes");
    const QString fileLink = QUrl::fromLocalFile(file).toString();
    const struct
    {
        const char *name;
        QString link;
        std::deque<bool> answers; // to "open this local file?"
        QList<QUrl> opened;
    } cases[] = {
        { "web", QStringLiteral("https://example.com/page"), {}, { QUrl(QStringLiteral("https://example.com/page")) } },
        { "file, yes", fileLink, { true }, { QUrl::fromLocalFile(file) } },
        { "file, no", fileLink, { false }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = linkWindow(c.link);
        QList<QUrl> opened;
        // Records the address in place of the desktop and returns true, as if it had been opened.
        window->urlOpener = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        prompts->localFileAnswers = c.answers;
        clickTheLink(*window);
        EXPECT_EQ(opened, c.opened);
        // For the web link no answer is provided, and no question may be asked. For a file the
        // question must name the plain path, not the address.
        EXPECT_EQ(prompts->localFilesAsked, c.answers.empty() ? QStringList() : QStringList { file });
        // A link that leads out of the book does not change the note shown.
        EXPECT_EQ(shownId(*window), 1);
        EXPECT_TRUE(prompts->messages.isEmpty()) << prompts->messages.join(u'\n').toStdString();
    }
}

TEST_F(ReaderLinkClicks, TheHistoryOfLinksFollowedKeepsTheLast1000)
{
    // Two notes that link to each other.
    fx::Document book = SearchBook::document({
        { 1, QStringLiteral("Ping"), { QStringLiteral("placeholder") } },
        { 2, QStringLiteral("Pong"), { QStringLiteral("placeholder") } },
    });
    book.items[0].content = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.2"), QStringLiteral("to pong"));
    book.items[1].content = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.1"), QStringLiteral("to ping"));
    book.focusedId = 1;
    book.settings = SampleBook::settings("Ping Pong"); // Back and Forward are on the toolbar
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);
    for (int click = 1; click <= 1001; ++click) {
        UserInput::leftClick(window->rv->viewport(), firstItemCentre(*window->rv));
        // Odd clicks lead to note 2 and even ones to note 1: click 1 gives 1 + 1 = 2, click 2
        // gives 1 + 0 = 1. The last click, 1001, therefore ends on note 2, and the first Back must
        // show note 1.
        ASSERT_EQ(shownId(*window), 1 + click % 2) << "click " << click;
    }
    // The count stays at the limit and the position is at its last entry, so the newest visits
    // were kept and the oldest dropped.
    EXPECT_EQ(window->Navigation->History.count(), TReaderNavigation::HistoryEntries);
    EXPECT_EQ(window->Navigation->History.position(), TReaderNavigation::HistoryEntries - 1);
    window->rv->setFocus();
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownId(*window), 1) << "Back shows the note before the last one";
    // One Back was already pressed, so with these there are HistoryEntries presses from position
    // HistoryEntries - 1. That is one more than there are steps to take, so the last press must
    // leave the position at 0.
    for (int back = 1; back < TReaderNavigation::HistoryEntries; ++back)
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->Navigation->History.position(), 0);
    EXPECT_FALSE(window->actHistoryBack->isEnabled()) << "the oldest entries are gone";
}

TEST_F(ReaderLinkClicks, TheLogoToolbarsAddressesAreClickedToWriteToAndVisitTheAuthor)
{
    fx::Document book = SearchBook::document({ { 1, QStringLiteral("Note"), { QStringLiteral("text") } } });
    book.settings = SampleBook::settings("Book"); // a web and an e-mail address
    auto window = openBook(book);
    QList<QUrl> opened;
    window->urlOpener = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    showStarted(*window);
    // The order matters: the mail address is clicked before the web address, and the list of
    // opened addresses is compared in that order.
    for (QAction *item : { window->TBItem55, window->TBItem54 }) {
        // The toolbar creates the button for an action itself. The result is null if the action is
        // not on this toolbar, hence the check before the click.
        auto *button = qobject_cast<QToolButton *>(window->tbLogo->widgetForAction(item));
        ASSERT_TRUE(button && button->isVisible()) << item->text().toStdString();
        UserInput::leftClick(button, button->rect().center());
    }
    EXPECT_EQ(opened,
        (QList<QUrl> { QUrl(QStringLiteral("mailto:author@example.com")),
            QUrl(QStringLiteral("http://www.example.com/travel")) }));
    // The tooltip shows the bare address, while the click hands it over with "mailto:" in front.
    EXPECT_EQ(window->TBItem55->toolTip(), QStringLiteral("author@example.com"));
}

} // namespace
