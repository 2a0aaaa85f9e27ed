// Letters typed into the reader's contents tree find an item by its name.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/eventwaiting.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTreeView>

namespace {

class ReaderTreeSearch : public ReaderWindowFixture
{
protected:
    static void clickRow(TMainReaderForm &window, int32_t id)
    {
        const QModelIndex index = window.contentsModel().indexOf(window.FindNodeById(id));
        ASSERT_TRUE(index.isValid()) << id;
        QTest::mouseClick(
            window.vst->viewport(), Qt::LeftButton, Qt::NoModifier, window.vst->visualRect(index).center());
    }
    // Letters typed after a pause, so that they start a search of their own.
    static void typeAfterAPause(TMainReaderForm &window, const QString &typed)
    {
        QElapsedTimer pause;
        pause.start();
        processEventsUntil([&] { return pause.elapsed() > QApplication::keyboardInputInterval() + 50; }, 5000);
        UserInput::keyClicks(UserInput::focusedIn(window), typed);
    }
};

} // namespace

TEST_F(ReaderTreeSearch, TypedLettersFindTheNextItemWhoseNameAgreesOverTheShorterLength)
{
    DataFileFixture::Document book = SearchBook::document({
        { 1, QStringLiteral("Apples"), { QStringLiteral("red") } },
        { 2, QStringLiteral("Chapter One"), { QStringLiteral("one") } },
        { 3, QStringLiteral("Chapter Two"), { QStringLiteral("two") } },
        { 4, QStringLiteral("Cherries"), { QStringLiteral("dark") } },
    });
    book.settings = SampleBook::settings("Fruit");
    book.focusedId = 1;
    auto window = openBook(book);
    window->resize(700, 460);
    showStarted(*window);
    const struct
    {
        int32_t from;
        const char *typed;
        int32_t found;
    } cases[] = {
        { 1, "chapter one, part two", 2 }, // the name is the shorter: it agrees over its own length
        { 1, "CHAPTER T", 3 },
        { 2, "ch", 3 }, // a new search starts after the focused row
        { 3, "c", 4 },
        { 4, "ap", 1 }, // and goes round to the top
        { 1, "zebra", 1 }, // nothing agrees: the focus stays
        { 3, "cherries and more", 4 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        clickRow(*window, c.from);
        ASSERT_EQ(QApplication::focusWidget(), window->vst);
        typeAfterAPause(*window, QString::fromLatin1(c.typed));
        EXPECT_EQ(window->focusedNode()->item.Id, c.found);
        const QString pages[] = { {}, "red", "one", "two", "dark" };
        EXPECT_EQ(window->rv->richDocument().plainText().trimmed(), pages[c.found]) << "the found note is shown";
    }
}
