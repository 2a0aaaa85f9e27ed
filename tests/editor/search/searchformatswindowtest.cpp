// Both searches through the window's own boxes and keys: a word is found in every form a note's content can have
// in the files the window reads, results go to the header's fields, and the commands the searches offer.
#include "../editortesthelpers.h"
#include "editor/pages/itemheader.h"
#include "editor/search/quicksearcharea.h"
#include "editor/search/searcharea.h"
#include "editor/search/searchpanel.h"
#include "editor/styles/stylesarea.h"
#include "editor/styles/stylespanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "support/compressionfixtures.h"
#include "support/eventwaiting.h"
#include "support/notefixtures.h"
#include "ui/zarnedit.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using EditorFixture::item;

// One note per content form, each holding the word "zebra" once, under a notebook at the top.
DataFileFixture::Document notesOfEveryForm(const char *version)
{
    const QByteArray rvf = NoteFixture::paragraphs({ QStringLiteral("Plain RVF with a zebra inside") });
    const QByteArray compressedRvf = NoteFixture::paragraphs({ QStringLiteral("Packed RVF with a zebra inside") });
    const QByteArray textRvf = NoteFixture::paragraphs({ QStringLiteral("Unpacked under the packed mark, zebra") });
    DataFileFixture::Document document;
    auto notebook = item(0, 1, "Formats", 0, 3);
    notebook.expanded = 1;
    auto packed = item(1, 3, "Packed", 2, 16);
    packed.content = CompressionFixture::compressedContent(compressedRvf);
    packed.contentFormat = 25;
    // Carries the same format number as the compressed note above but holds uncompressed content,
    // so a search that relied on the number alone would miss this word.
    auto unpacked = item(1, 4, "Unpacked", 2, 16);
    unpacked.content = textRvf;
    unpacked.contentFormat = 25;
    document.items = { notebook, packed, unpacked };
    // Only the 4.0 document gets the plain RVF and the RTF note. The list is set anew instead of
    // appended to, because the tests compare names in outline order: Rvf, Packed, Unpacked, Rtf.
    // The QByteArray makes this a comparison of text; two plain char pointers would be compared by
    // address.
    if (QByteArray(version) == "4.0") {
        auto plain = item(1, 2, "Rvf", 2, 16);
        plain.content = rvf;
        auto rtf = item(1, 5, "Rtf", 2, 16);
        rtf.content = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 An RTF note with a zebra\\par}";
        rtf.contentFormat = 35;
        document.items = { notebook, plain, packed, unpacked, rtf };
    }
    // A top-level note after the notebook that belongs to no expected result, so the outline goes
    // on past the last match.
    document.items.push_back(item(0, 9, "Last", 2, 16));
    document.focusedId = 1;
    return document;
}

// Drives both searches through the keyboard, the menus and the mouse. The key helpers send to
// whatever widget has the focus, so a command that puts the keyboard in the wrong place makes the
// test fail. A failed ASSERT inside a helper leaves only that helper; the test itself carries on.
class SearchFormatsWindowTest : public EditorWindowTest
{
protected:
    TQuickSearchArea &quick() const { return window->quickSearchArea(); }
    TSearchArea &search() const { return window->searchArea(); }
    QString selectedText() const { return window->notePage()->rve()->textCursor().selectedText(); }
    QString shownName() const { return window->vst()->focusedNode()->item.Name; }

    QWidget *focused() const
    {
        // Focus changes may still be waiting in the event loop after a menu or window change, so
        // they are handled before the focus is read.
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Types into the focused widget and presses a key there, as the user does.
    void typeAndPress(const QString &text, Qt::Key key) const
    {
        ASSERT_NE(focused(), nullptr);
        // The text goes in at the cursor and does not clear the box; a caller that reuses a box
        // selects its old text first.
        QTest::keyClicks(focused(), text);
        QTest::keyClick(focused(), key);
    }

    // The quick search's walk runs on a thread of its own; what it shows comes through the event loop.
    void waitForWalk() const
    {
        // First the thread is waited for, then the event loop runs until the area itself says the
        // walk is over. The last round handles whatever that ending has queued, such as a focus
        // change.
        quick().waitForWalk();
        QCoreApplication::processEvents();
        ASSERT_TRUE(processEventsUntil([this] { return !quick().isWalking(); }));
        QCoreApplication::processEvents();
    }

    // The key pressed on the widget that has the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        // Without an active window QApplication has no focus widget, and a pop-up that has closed
        // can leave none active.
        QApplication::setActiveWindow(window.get());
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // An entry of the Search menu chosen with the keys.
    void choose(const char *caption) const
    {
        ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Search"), QString::fromUtf8(caption) }));
    }

    // Every note the quick search stops at with "Search All Items", from the outline's first item on.
    QStringList quickSearchStops(const QString &word)
    {
        press(Qt::Key_F, Qt::ControlModifier); // "Show Quick Search"
        auto *options = window->findChild<QToolButton *>(QStringLiteral("tbQuickSearchMenu"));
        // EXPECT is used here because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns a list.
        EXPECT_TRUE(options && WindowDriving::chooseFromButtonMenu(*options, { QStringLiteral("Search All Items") }));
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
        // Choosing from the menu takes the keyboard away from the box, so the shortcut is pressed
        // a second time before typing.
        press(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(focused(), &quick().box());
        typeAndPress(word, Qt::Key_Return);
        QStringList stops;
        // Enter makes the first stop and each F3 the next one, until a message reports the end.
        // With four matching notes the fifth round sees the message; the limit of 8 ends the loop
        // even if none comes. The caller must clear older messages, since one left over would end
        // the loop in its first round.
        for (int step = 0; step < 8; ++step) {
            waitForWalk();
            if (!prompts.messages.empty())
                break;
            // The selection has the note's own case, "zebra" for a typed "ZEBRA". A note is listed
            // once, however many matches it holds.
            if (selectedText().compare(word, Qt::CaseInsensitive) == 0 && !stops.contains(shownName()))
                stops << shownName();
            QTest::keyClick(focused(), Qt::Key_F3);
        }
        return stops;
    }

    // Names of the item rows in the order shown; excerpts are children of these rows and are not
    // counted.
    QStringList resultNames() const
    {
        QStringList names;
        const QTreeWidget &tree = search().panel().results();
        for (int top = 0; top < tree.topLevelItemCount(); ++top)
            names << tree.topLevelItem(top)->text(TSearchPanel::NameColumn);
        return names;
    }

    // "Advanced Search" chosen from the Search menu puts the keyboard into the panel's box; the word and Enter run
    // "Find".
    void advancedSearch(const QString &word)
    {
        choose("Advanced Search");
        ASSERT_EQ(focused(), search().panel().findChild<QLineEdit *>(QStringLiteral("edSearch")));
        typeAndPress(word, Qt::Key_Return);
        // The end of the search and the showing of its results are two steps: the second comes
        // through the event loop and is recognised by a caption that does not begin with "Search".
        search().waitForSearch();
        ASSERT_TRUE(
            processEventsUntil([this] { return !search().panel().caption().startsWith(QStringLiteral("Search")); }));
    }
};

} // namespace

TEST_F(SearchFormatsWindowTest, BothSearchesFindAWordInEveryFormOfNoteContent)
{
    // The names are in outline order, because both searches are compared with the list as it
    // stands, unsorted. The versions before 4.0 have just the two notes that share a format
    // number.
    const struct
    {
        const char *version;
        QStringList notes;
    } cases[] = {
        { "4.0", { "Rvf", "Packed", "Unpacked", "Rtf" } },
        { "3.6", { "Packed", "Unpacked" } },
        { "1.5", { "Packed", "Unpacked" } },
        { "1.0", { "Packed", "Unpacked" } },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.version);
        openWindow(writeDataFile(QStringLiteral("formats.qbx"), notesOfEveryForm(entry.version), entry.version));
        window->resize(1000, 700);
        // quickSearchStops takes any message as the end of the walk, so messages from the round
        // before must go.
        prompts.messages.clear();
        // The walk starts from the focused item; the notebook stands before all the notes that
        // hold the word.
        focus(QStringLiteral("Formats"));
        // Capitals here and small letters below: the quick search has to find the word without
        // regard to case.
        EXPECT_EQ(quickSearchStops(QStringLiteral("ZEBRA")), entry.notes);
        advancedSearch(QStringLiteral("zebra"));
        EXPECT_EQ(resultNames(), entry.notes);
        // The window is closed before the next round writes its document under the same file name.
        window.reset();
    }
}

TEST_F(SearchFormatsWindowTest, GoingToAHeaderMatchOpensTheHeaderAndSelectsTheWordInItsField)
{
    // Items 1 and 2 are Alpha and Beta. The match in the comments lies after a line break, so its
    // place has to be right across lines as well.
    DataFileFixture::Document document = EditorFixture::everyKind();
    document.items[1].author = QStringLiteral("Written by Zebra Crossing");
    document.items[2].comments = QStringLiteral("Notes on\nthe zebra crossing");
    openWindow(writeDataFile(QStringLiteral("header.qbx"), document));
    TItemHeader &header = *window->PanelDocHeader();
    // The header starts closed, so that finding it open later can only come from going to the
    // result.
    if (!header.collapsed())
        header.toggleHeight();
    choose("Advanced Search");
    // The field and option boxes must be visible to be clicked, so their groups are shown first.
    choose("Show Search Fields");
    choose("Show Search Options");
    for (const char *name : { "cbSearchInAuthor", "cbSearchInComments", "rbSearchCase" }) {
        auto *box = search().panel().findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(box && box->isVisible()) << name;
        // A check box or radio button reacts only on its mark and label, so the click goes near
        // the left edge; the middle of a wide box could miss both.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Case must not count, because the author field has "Zebra Crossing" and the search is typed
    // in small letters. Comparing with an optional also tells an unticked box from one that gives
    // no answer.
    ASSERT_EQ(search().panel().optionChecked(QStringLiteral("rbSearchCase")), std::optional(false));
    advancedSearch(QStringLiteral("zebra crossing"));
    ASSERT_EQ(resultNames(), (QStringList { "Alpha", "Beta" }));

    // A double click on the row (a menu closing would leave the offscreen platform without an active window, and
    // the header's box drops its selection when its window goes inactive).
    QTreeWidget &results = search().panel().results();
    // visualItemRect gives viewport coordinates, and the viewport is the widget that receives the
    // tree's mouse events, so the clicks are sent there and not to the tree.
    const auto doubleClick = [&results](int row) {
        const QPoint at = results.visualItemRect(results.topLevelItem(row)).center();
        QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(results.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    doubleClick(0);
    EXPECT_EQ(shownName(), QStringLiteral("Alpha"));
    EXPECT_FALSE(header.collapsed()) << "Auto Open Header on Search Result";
    EXPECT_EQ(header.edAuthor->selectedText(), QStringLiteral("Zebra Crossing"));

    QAction &autoOpen = window->actions().get("qbaOpenHeaderOnGoToSearch");
    // An action's mark is brought up to date by updateActions, so the call comes before each
    // reading of it.
    window->updateActions();
    EXPECT_TRUE(autoOpen.isChecked());
    choose("Auto Open Header on Search Result");
    window->updateActions();
    EXPECT_FALSE(autoOpen.isChecked());
    // The first double click opened the header; it is closed again so that the next one can show
    // that it stays closed.
    header.toggleHeight();
    ASSERT_TRUE(header.collapsed());
    doubleClick(1);
    EXPECT_EQ(shownName(), QStringLiteral("Beta"));
    EXPECT_TRUE(header.collapsed()) << "the option is off";
    // The word is selected in its field even though the header is closed.
    EXPECT_EQ(header.edComments->textCursor().selectedText(), QStringLiteral("zebra crossing"));
    // Switches the option back on, as the test found it.
    choose("Auto Open Header on Search Result");
}

// The kind and field boxes clicked before "Find" decide what is searched; a match in the keywords is selected in
// the header's field, and a search without results has the plain caption.
TEST_F(SearchFormatsWindowTest, TheKindAndFieldBoxesClickedBeforeFindDecideWhatIsSearched)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    // Beta, at index 2, is the one item without the keyword; it has the word in its content
    // instead, so it drops out as soon as content is no longer searched.
    for (const int index : { 0, 1, 3, 4, 5 })
        document.items[index].keywords = QStringLiteral("striped zebra");
    document.items[2].content = NoteFixture::paragraphs({ QStringLiteral("a zebra in the note") });
    openWindow(writeDataFile(QStringLiteral("kinds.qbx"), document));
    choose("Advanced Search");
    choose("Show Search Fields");
    // The clicks add up, since no box is set back between steps. Turning keywords on finds all six
    // items; then content off drops Beta, notes off drops Alpha, notebooks off drops Notebook,
    // drawings off drops Sketch, and images off drops Doodle and Picture together. The order of
    // the steps therefore matters, and each list is in alphabetical order to match sortedNames.
    const struct
    {
        const char *clicked;
        QStringList found;
    } steps[] = {
        { "cbSearchInKeywords", { "Alpha", "Beta", "Doodle", "Notebook", "Picture", "Sketch" } },
        { "cbSearchInContent", { "Alpha", "Doodle", "Notebook", "Picture", "Sketch" } },
        { "cbSearchForNotes", { "Doodle", "Notebook", "Picture", "Sketch" } },
        { "cbSearchForNotebooks", { "Doodle", "Picture", "Sketch" } },
        { "cbSearchForDrawings", { "Doodle", "Picture" } }, // a painting counts as an image
        { "cbSearchForImages", {} },
    };
    for (const auto &step : steps) {
        auto *box = search().panel().findChild<QWidget *>(QString::fromLatin1(step.clicked));
        ASSERT_TRUE(box && box->isVisible()) << step.clicked;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        // The click on a box moved the keyboard away; the command brings it back to the search
        // text.
        choose("Advanced Search");
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier); // over the last search's text
        typeAndPress(QStringLiteral("zebra"), Qt::Key_Return);
        search().waitForSearch();
        const auto sortedNames = [this] {
            QStringList names = resultNames();
            names.sort();
            return names;
        };
        // The rows of the step before may still be shown when the search ends, so the wait is for
        // the expected names. Its outcome is left to the next line, which prints both lists if
        // they differ.
        processEventsUntil([&] { return sortedNames() == step.found; }, 5000);
        EXPECT_EQ(sortedNames(), step.found) << "after a click on " << step.clicked;
        if (step.found.contains(QStringLiteral("Alpha"))) {
            QTreeWidget &results = search().panel().results();
            // The row is looked up in the order shown, not in the sorted names, because its index
            // is used on the tree.
            const int alpha = int(resultNames().indexOf(QStringLiteral("Alpha")));
            ASSERT_GE(alpha, 0);
            const QPoint at = results.visualItemRect(results.topLevelItem(alpha)).center();
            QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(results.viewport(), Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            EXPECT_EQ(shownName(), QStringLiteral("Alpha"));
            EXPECT_EQ(window->PanelDocHeader()->edKeywords->selectedText(), QStringLiteral("zebra"));
        }
    }
    // An empty list alone does not tell that the last search is over, so the caption is awaited as
    // well.
    EXPECT_TRUE(processEventsUntil([this] { return search().panel().caption() == QLatin1String("Results"); }, 5000))
        << search().panel().caption().toStdString();
    EXPECT_TRUE(resultNames().isEmpty());
}

TEST_F(SearchFormatsWindowTest, ResultRowsShowTheirItemsPictureAndTheGroupsHideByTheirButtons)
{
    openWindow(writeDataFile(QStringLiteral("pictures.qbx"), EditorFixture::everyKind()));
    advancedSearch(QStringLiteral("Hello"));
    QTreeWidget &results = search().panel().results();
    ASSERT_GT(results.topLevelItemCount(), 0);
    // The picture belongs to the item's row; an excerpt row below it has none.
    EXPECT_FALSE(results.topLevelItem(0)->icon(TSearchPanel::NameColumn).isNull());
    if (results.topLevelItem(0)->childCount() > 0)
        EXPECT_TRUE(results.topLevelItem(0)->child(0)->icon(TSearchPanel::NameColumn).isNull());

    for (const char *name : { "PanelSearchIn", "PanelSearchFolders", "PanelSearchOptions" }) {
        SCOPED_TRACE(name);
        auto *group = search().panel().findChild<QGroupBox *>(QString::fromLatin1(name));
        ASSERT_NE(group, nullptr);
        // The group is shown directly, so that its button can be clicked whether or not the group
        // was open before.
        group->show();
        QCoreApplication::processEvents();
        // The button's name is the group's name with "Close" added, for example
        // "PanelSearchInClose".
        auto *hide = group->findChild<QToolButton *>(QString::fromLatin1(name) + QStringLiteral("Close"));
        ASSERT_NE(hide, nullptr);
        EXPECT_EQ(hide->text(), QStringLiteral("x"));
        QTest::mouseClick(hide, Qt::LeftButton);
        // isHidden looks at the group's own state, whereas isVisible would also be false if a
        // parent were hidden.
        EXPECT_TRUE(group->isHidden());
    }
}

// The command chosen from the styles panel's own menu (a right click on the clicked style's row), with the words
// typed into the quick-search box.
TEST_F(SearchFormatsWindowTest, FormattingMatchesWithAStyleAsksCountsAndIsOneUndoStep)
{
    DataFileFixture::Document document = EditorFixture::everyKind();
    // "cat" occurs three times over two paragraphs and "a cat" once, which gives the counts in the
    // messages below.
    document.items[2].content = NoteFixture::paragraphs({ QStringLiteral("cat and cat"), QStringLiteral("a cat") });
    openWindow(writeDataFile(QStringLiteral("styles.qbx"), document));
    focus(QStringLiteral("Beta"));
    window->actions().get("qbaShowPanelStyles").trigger();
    QTreeWidget &styles = window->findChild<TStylesPanel *>()->vstStyles();
    QTreeWidgetItem *style = nullptr;
    // Top-level rows only group the styles; the first row that has a parent is a style, and the
    // loop stops there.
    for (QTreeWidgetItemIterator row(&styles); *row && !style; ++row)
        if ((*row)->parent())
            style = *row;
    ASSERT_NE(style, nullptr);
    styles.scrollToItem(style);
    const QPoint styleRow = styles.visualItemRect(style).center();
    QTest::mouseClick(styles.viewport(), Qt::LeftButton, {}, styleRow);
    ASSERT_EQ(styles.currentItem(), style);
    // The menu entry to choose is arranged before the right click, because the menu may hold up
    // the code that opens it. Once the pop-up is gone, steps still waiting are dropped so that
    // they cannot act on a later menu.
    const auto formatFromPanelMenu = [&] {
        QApplication::setActiveWindow(window.get());
        WindowDriving::chooseInNextPopup(QStringLiteral("Format Matching Quick Search Text with Style"));
        WindowDriving::rightClick(*styles.viewport(), styleRow);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QCoreApplication::processEvents();
        WindowDriving::dropWaitingSteps();
    };
    const auto typeIntoQuickSearch = [&](const QString &text) {
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(focused(), &quick().box());
        // Selecting everything first makes the new text replace the last one; otherwise "dog"
        // would be added to "cat".
        QTest::keyClick(&quick().box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&quick().box(), text);
    };
    QAction &format = window->actions().get("qbaRepSearchTextWithStyle");
    window->updateActions();
    EXPECT_FALSE(format.isEnabled()) << "the quick-search box is empty";
    typeIntoQuickSearch(QStringLiteral("cat"));
    window->updateActions();
    ASSERT_TRUE(format.isEnabled());

    // "&Cancel" is the first button (the default), "Format &All Text" the second.
    prompts.answers = { mrYes };
    formatFromPanelMenu();
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0],
        QStringLiteral("Are you sure you want to format all text in this document with %1 that matches \"cat\"?")
            .arg(style->text(0)));
    EXPECT_EQ(prompts.questionButtons[0], (QStringList { "&Cancel", "Format &All Text" }));
    EXPECT_TRUE(prompts.messages.empty()) << "cancelled";

    // The answers stand for the buttons' places, not for yes and no: mrYes above took the first
    // button and cancelled, while mrNo takes the second and formats.
    prompts.answers = { mrNo };
    formatFromPanelMenu();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("3 items were formatted with ") + style->text(0));
    EXPECT_EQ(window->notePage()->rve()->textCursor().position(), 0);
    // The freshly opened document has nothing to undo, so if a single undo leaves no further step,
    // all three changes were made as one.
    window->notePage()->rve()->undo();
    EXPECT_FALSE(window->notePage()->rve()->document()->isUndoAvailable()) << "one step undoes all";

    typeIntoQuickSearch(QStringLiteral("dog"));
    // The whole list of messages is compared below, so the earlier ones are removed first.
    prompts.messages.clear();
    prompts.answers = { mrNo };
    formatFromPanelMenu();
    EXPECT_EQ(prompts.messages,
        std::vector<QString> { QStringLiteral("No matching text was found in this current document.") });

    // One match has its own wording; a malformed expression is reported after the question and formats nothing.
    const struct
    {
        const char *typed;
        QString message;
    } answers[] = {
        { "a cat", QStringLiteral("1 item was formatted with ") + style->text(0) },
        { "regex:(cat", QStringLiteral("There is an error in the regular expression search syntax.") },
    };
    for (const auto &answer : answers) {
        typeIntoQuickSearch(QString::fromLatin1(answer.typed));
        prompts.messages.clear();
        prompts.answers = { mrNo };
        // Formatting "a cat" leaves a step on the undo stack, so the malformed expression is
        // checked against the count just before it and not against zero.
        const int undoStepsBefore = window->notePage()->rve()->document()->availableUndoSteps();
        formatFromPanelMenu();
        EXPECT_EQ(prompts.messages, std::vector<QString> { answer.message }) << answer.typed;
        // Only the message for the malformed expression begins with "There"; the match that was
        // formatted is expected to add to the undo steps.
        if (answer.message.startsWith(QStringLiteral("There")))
            EXPECT_EQ(window->notePage()->rve()->document()->availableUndoSteps(), undoStepsBefore) << "unformatted";
    }
}

TEST_F(SearchFormatsWindowTest, TheBookmarksMenuShowsOnlyWithItsPanel)
{
    openWindow(writeDataFile(QStringLiteral("bookmarks.qbx"), EditorFixture::everyKind()));
    QAction &menu = window->actions().get("actBookmarks");
    TDockPanel *panel = window->docks().panel(QStringLiteral("dpBookmarks"));
    ASSERT_NE(panel, nullptr);
    // Hiding the panel first gives a known start, whatever layout the window opened with.
    window->docks().HideDockPanel(panel->caption(), *panel);
    window->updateActions();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(menu.isEnabled());
    // Showing the panel through its command must bring the menu back; the menu's state is read
    // only after updateActions has run again.
    window->actions().get("qbaShowPanelBookmarks").trigger();
    window->updateActions();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.isEnabled());
}
