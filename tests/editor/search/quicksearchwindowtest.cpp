// The quick search in a window: finding in the shown note, regular expressions, the walk on through the outline
// off the window's thread, and the toolbar's box.
#include "../editortesthelpers.h"
#include "editor/search/quicksearcharea.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/window/actionregistry.h"
#include "support/eventwaiting.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

class QuickSearchWindowTest : public EditorWindowTest
{
protected:
    TQuickSearchArea &area() const { return window->quickSearchArea(); }

    // The every-kind document; "Beta" holds "Hello budget and Budget", stored when the test shows another item.
    void openWithBudgetInBeta()
    {
        openWindow(writeDataFile(QStringLiteral("quick.qbx"), EditorFixture::everyKind()));
        focus(QStringLiteral("Beta"));
        typeIntoNote(QStringLiteral(" budget and Budget"));
    }

    // The key pressed on the widget that has the keyboard, as the user presses it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // Ctrl+F ("Show Quick Search") puts the keyboard into the box; the text is typed over what it held.
    void typeIntoBox(const QString &text) const
    {
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), &area().box());
        QTest::keyClick(&area().box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&area().box(), text);
    }

    // An entry of the toolbar's "Quick Search" menu, chosen with the keys after a click on its button.
    void chooseOption(const char *caption) const
    {
        press(Qt::Key_F, Qt::ControlModifier); // the toolbar is shown
        auto *button = window->findChild<QToolButton *>(QStringLiteral("tbQuickSearchMenu"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(WindowDriving::chooseFromButtonMenu(*button, { QString::fromUtf8(caption) }));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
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

// Ctrl+F3 finds from the note's start and F3 from the caret; after the last match F3 says so and the caret stays.
TEST_F(QuickSearchWindowTest, FindFirstAndNextWalkThroughTheShownNoteWithoutRegardToCase)
{
    openWithBudgetInBeta();
    typeIntoBox(QStringLiteral("BUDGET"));
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->notePage()->rve()) << "the note editor takes the keyboard";
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    press(Qt::Key_F3);
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget")));
    press(Qt::Key_F3);
    EXPECT_EQ(prompts.messages, std::vector<QString> { QStringLiteral("No more results found.") });
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Information);
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget"))); // the caret stays
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget"))) << "from the start again";
}

// "Case Sensitive" and "Whole Words Only", chosen from the toolbar's "Quick Search" menu, take effect; a first
// search that finds nothing in the note says so and leaves the caret at the start.
TEST_F(QuickSearchWindowTest, TheCaseAndWholeWordOptionsTakeEffect)
{
    openWithBudgetInBeta();
    chooseOption("Case Sensitive");
    typeIntoBox(QStringLiteral("Budget"));
    press(Qt::Key_Return);
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget")));
    chooseOption("Case Sensitive");
    chooseOption("Whole Words Only");
    window->updateActions();
    EXPECT_TRUE(window->actions().get("soaWholeWordsOnly").isChecked());
    EXPECT_FALSE(window->actions().get("soaCaseSensitive").isChecked());
    typeIntoBox(QStringLiteral("budg"));
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(
        prompts.messages, std::vector<QString> { QStringLiteral("No results were found in this current document.") });
    EXPECT_EQ(window->notePage()->rve()->textCursor().position(), 0);
}

TEST_F(QuickSearchWindowTest, ARegularExpressionMatchesInAnyCaseAndAMalformedOneSearchesNothing)
{
    openWithBudgetInBeta();
    typeIntoBox(QStringLiteral("regex:B.D+G"));
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(selectedText(), QStringLiteral("budg"));
    const qsizetype historyBefore = window->searchArea().searchHistory().size();
    typeIntoBox(QStringLiteral("regex:(bud"));
    press(Qt::Key_F3);
    EXPECT_EQ(prompts.messages,
        std::vector<QString> { QStringLiteral("There is an error in the regular expression search syntax.") });
    EXPECT_EQ(prompts.messageKinds.back(), TMessageKind::Error);
    EXPECT_EQ(selectedText(), QStringLiteral("budg"));
    EXPECT_EQ(window->searchArea().searchHistory().size(), historyBefore);
}

TEST_F(QuickSearchWindowTest, SearchingAllItemsWalksOnToTheNextNoteThatHoldsTheText)
{
    openWithBudgetInBeta();
    focus(QStringLiteral("Alpha"));
    chooseOption("Search All Items");
    window->updateActions();
    EXPECT_FALSE(window->actions().get("soaSearchCurrentItem").isChecked());
    typeIntoBox(QStringLiteral("budget"));
    press(Qt::Key_F3, Qt::ControlModifier);
    waitForWalk([this] { return window->vst()->focusedNode() == node(QStringLiteral("Beta")); });
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    EXPECT_TRUE(prompts.messages.empty());

    press(Qt::Key_F3); // "Budget" in Beta
    press(Qt::Key_F3); // none left: the walk goes on past Beta and finds nothing
    waitForWalk([this] { return !prompts.messages.empty(); });
    EXPECT_EQ(prompts.messages, std::vector<QString> { QStringLiteral("No more results found.") });
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Empty")));

    // Enter in the box runs Find First Match: a text found nowhere gives its own message, and the node visited last
    // stays focused.
    typeIntoBox(QStringLiteral("nowhere"));
    press(Qt::Key_Return);
    waitForWalk([this] { return prompts.messages.size() == 2; });
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1],
        QStringLiteral("No results were found. Try selecting the first item in the Navigator then search again."));
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Empty")));

    chooseOption("Search Only Current Item");
    window->updateActions();
    EXPECT_TRUE(window->actions().get("soaSearchCurrentItem").isChecked());
    EXPECT_FALSE(window->actions().get("soaSearchAllItems").isChecked());
}

TEST_F(QuickSearchWindowTest, EnterKeepsTheLastTermAndNewSearchForgetsIt)
{
    openWithBudgetInBeta();
    typeIntoBox(QStringLiteral("budget"));
    press(Qt::Key_Return);
    EXPECT_EQ(area().lastTerm(), QStringLiteral("budget"));
    EXPECT_EQ(selectedText(), QStringLiteral("budget"));
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Search"), QStringLiteral("New Search") }));
    EXPECT_TRUE(area().lastTerm().isEmpty());
}

// Ctrl+F shows the toolbar again after it was hidden, with the keyboard in its box.
TEST_F(QuickSearchWindowTest, ShowQuickSearchShowsTheToolbarWithItsBox)
{
    openWindow(writeDataFile(QStringLiteral("quick.qbx"), EditorFixture::everyKind()));
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("tbQuickSearch"));
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(area().box().parentWidget(), toolBar);
    for (int time = 0; time < 2; ++time) {
        toolBar->hide();
        window->notePage()->rve()->setFocus();
        press(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(toolBar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &area().box());
    }
}

// Every entry of the toolbar's "Quick Search" menu, chosen there: the options that only keep their mark switch it
// each time, the two find commands search the box's text, and "Advanced Search" puts the keyboard into the panel.
TEST_F(QuickSearchWindowTest, TheToolbarsMenuSwitchesItsMarksAndRunsItsCommands)
{
    openWithBudgetInBeta();
    const struct
    {
        const char *caption;
        const char *command;
        bool checkedAtFirst;
    } marks[] = {
        { "Start From Current Item", "soaStartFromCurrentItem", true },
        { "Search In Content", "soaSearchInContent", true },
        { "Search In Keywords", "soaSearchInKeywords", true },
        { "Search In Author", "soaSearchInAuthor", true },
        { "Search In Title", "soaSearchInTitle", true },
    };
    for (const auto &mark : marks) {
        window->updateActions();
        EXPECT_EQ(window->actions().get(mark.command).isChecked(), mark.checkedAtFirst) << mark.caption;
        for (const bool checked : { !mark.checkedAtFirst, mark.checkedAtFirst }) {
            chooseOption(mark.caption);
            window->updateActions();
            EXPECT_EQ(window->actions().get(mark.command).isChecked(), checked) << mark.caption;
        }
    }

    typeIntoBox(QStringLiteral("budget"));
    chooseOption("Find First Match");
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    chooseOption("Find Next Match");
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("Budget")));
    chooseOption("Find First Match");
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("budget")));
    EXPECT_TRUE(prompts.messages.empty());

    chooseOption("Advanced Search");
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return QApplication::focusWidget()
                && QApplication::focusWidget()->objectName() == QStringLiteral("edSearch");
        },
        2000));
}

// The history keeps the newest twenty terms, newest first; a term searched again moves to the top.
TEST_F(QuickSearchWindowTest, TheHistoryKeepsTheNewestTwentyTermsAndARepeatMovesToTheTop)
{
    openWithBudgetInBeta();
    QStringList typed;
    for (int term = 1; term <= 21; ++term) {
        typed.prepend(QStringLiteral("term%1").arg(term));
        typeIntoBox(typed.first());
        press(Qt::Key_Return);
    }
    EXPECT_EQ(window->searchArea().searchHistory(), typed.mid(0, 20)) << "the first term is gone";
    typeIntoBox(QStringLiteral("term5"));
    press(Qt::Key_Return);
    const QStringList history = window->searchArea().searchHistory();
    EXPECT_EQ(history.size(), 20);
    EXPECT_EQ(history.value(0), QStringLiteral("term5"));
    EXPECT_EQ(history.count(QStringLiteral("term5")), 1);
    EXPECT_EQ(history.value(1), QStringLiteral("term21"));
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
    EXPECT_EQ(window->searchArea().panel().searchText(), QStringLiteral("and")); // the Search panel's box too
    // The offscreen platform leaves no window active once a pop-up has closed; a window manager would.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(selectedText(), QStringLiteral("and"));
    EXPECT_EQ(selectionStart(), noteText().indexOf(QStringLiteral("and")));
    EXPECT_TRUE(prompts.messages.empty());

    // "Clear Search History" in the same menu empties the history.
    box.setFocus();
    QCoreApplication::processEvents();
    WindowDriving::chooseInNextPopup(QStringLiteral("Clear Search History"));
    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    EXPECT_TRUE(window->searchArea().searchHistory().isEmpty());
    WindowDriving::dropWaitingSteps();
}
