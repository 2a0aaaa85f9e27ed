// The quick search in a window: finding in the shown note, regular expressions, the walk on through the outline
// off the window's thread, and the toolbar's box.
#include "../editortesthelpers.h"
#include "editor/search/quicksearcharea.h"
#include "editor/search/searcharea.h"
#include "editor/window/actionregistry.h"
#include "support/eventwaiting.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

class QuickSearchWindowTest : public EditorWindowTest
{
protected:
    TQuickSearchArea &area() const { return window->quickSearchArea(); }
    void trigger(const char *name) const { window->actions().get(name).trigger(); }

    // The every-kind document; "Beta" holds "Hello budget and Budget", stored when the test shows another item.
    void openWithBudgetInBeta()
    {
        openWindow(writeDataFile(QStringLiteral("quick.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Beta"));
        typeIntoNote(QStringLiteral(" budget and Budget"));
    }

    void quickSearch(const char *command, const QString &text)
    {
        area().box().setText(text);
        trigger(command);
    }

    // The walk runs on a thread of its own; what it shows comes through the event loop.
    void waitForWalk(const std::function<bool()> &shown)
    {
        area().waitForWalk();
        EXPECT_TRUE(processEventsUntil(shown));
    }

    QString selectedText() const { return window->notePage()->rve()->textCursor().selectedText(); }
    int selectionStart() const { return window->notePage()->rve()->textCursor().selectionStart(); }
};

TEST_F(QuickSearchWindowTest, FindFirstAndNextWalkThroughTheShownNoteWithoutRegardToCase)
{
    openWithBudgetInBeta();
    quickSearch("qbaQSearchFirst", QStringLiteral("BUDGET"));
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    trigger("qbaQSearchNext");
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget")));
    trigger("qbaQSearchNext");
    EXPECT_EQ(prompts.messages, std::vector<QString> { QStringLiteral("No more results found.") });
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget"))); // the caret stays
}

TEST_F(QuickSearchWindowTest, TheCaseAndWholeWordOptionsTakeEffect)
{
    openWithBudgetInBeta();
    trigger("soaCaseSensitive");
    quickSearch("qbaQSearchFirst", QStringLiteral("Budget"));
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget")));
    trigger("soaCaseSensitive");
    trigger("soaWholeWordsOnly");
    quickSearch("qbaQSearchFirst", QStringLiteral("budg"));
    EXPECT_EQ(
        prompts.messages, std::vector<QString> { QStringLiteral("No results were found in this current document.") });
    EXPECT_EQ(window->notePage()->rve()->textCursor().position(), 0);
}

TEST_F(QuickSearchWindowTest, ARegularExpressionMatchesInAnyCaseAndAMalformedOneSearchesNothing)
{
    openWithBudgetInBeta();
    quickSearch("qbaQSearchFirst", QStringLiteral("regex:B.D+G"));
    EXPECT_EQ(selectedText(), QStringLiteral("budg"));
    const qsizetype historyBefore = window->searchArea().searchHistory().size();
    quickSearch("qbaQSearchNext", QStringLiteral("regex:(bud"));
    EXPECT_EQ(prompts.messages,
        std::vector<QString> { QStringLiteral("There is an error in the regular expression search syntax.") });
    EXPECT_EQ(selectedText(), QStringLiteral("budg"));
    EXPECT_EQ(window->searchArea().searchHistory().size(), historyBefore);
}

TEST_F(QuickSearchWindowTest, SearchingAllItemsWalksOnToTheNextNoteThatHoldsTheText)
{
    openWithBudgetInBeta();
    focus(QStringLiteral("Alpha"));
    trigger("soaSearchAllItems");
    quickSearch("qbaQSearchFirst", QStringLiteral("budget"));
    waitForWalk([this] { return window->vst()->focusedNode() == node(QStringLiteral("Beta")); });
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    EXPECT_TRUE(prompts.messages.empty());

    trigger("qbaQSearchNext"); // "Budget" in Beta
    trigger("qbaQSearchNext"); // none left: the walk goes on past Beta and finds nothing
    waitForWalk([this] { return !prompts.messages.empty(); });
    EXPECT_EQ(prompts.messages, std::vector<QString> { QStringLiteral("No more results found.") });
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Empty")));

    // Enter in the box runs Find First Match: a text found nowhere gives its own message, and the node visited last
    // stays focused.
    area().box().clear();
    QTest::keyClicks(&area().box(), QStringLiteral("nowhere"));
    QTest::keyClick(&area().box(), Qt::Key_Return);
    waitForWalk([this] { return prompts.messages.size() == 2; });
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1],
        QStringLiteral("No results were found. Try selecting the first item in the Navigator then search again."));
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Empty")));
}

TEST_F(QuickSearchWindowTest, EnterKeepsTheLastTermAndNewSearchForgetsIt)
{
    openWithBudgetInBeta();
    area().box().setText(QStringLiteral("budget"));
    QMetaObject::invokeMethod(&area().box(), "returnPressed");
    EXPECT_EQ(area().lastTerm(), QStringLiteral("budget"));
    EXPECT_EQ(selectedText(), QStringLiteral("budget"));
    trigger("qbaASearchNew");
    EXPECT_TRUE(area().lastTerm().isEmpty());
}

TEST_F(QuickSearchWindowTest, ShowQuickSearchShowsTheToolbarWithItsBox)
{
    openWindow(writeDataFile(QStringLiteral("quick.qbx"), EditorFixture::everyKind()));
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("tbQuickSearch"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(area().box().parentWidget(), toolBar);
    toolBar->hide();
    trigger("qbaQuickSearch");
    EXPECT_TRUE(toolBar->isVisible());
}

} // namespace

// Typed terms go into the history; one picked from the box's history menu (Alt+Down) is what F3 looks for next.
TEST_F(QuickSearchWindowTest, F3AfterAHistoryPickFindsThePickedTerm)
{
    openWithBudgetInBeta(); // "Hello budget and Budget"
    window->activateWindow();
    QLineEdit &box = area().box();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); // "Show Quick Search"
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &box);
    for (const char *term : { "and", "Hello" }) {
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QString::fromLatin1(term));
        QTest::keyClick(&box, Qt::Key_Return);
        ASSERT_EQ(selectedText(), QString::fromLatin1(term));
    }
    box.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &box);
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions())
            offered << entry->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(offered.mid(0, 2), (QStringList { QStringLiteral("Hello"), QStringLiteral("and") }));
    EXPECT_EQ(box.text(), QStringLiteral("and"));
    // The offscreen platform leaves no window active once a pop-up has closed; a window manager would.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(selectedText(), QStringLiteral("and"));
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("and")));
    EXPECT_TRUE(prompts.messages.empty());
}
