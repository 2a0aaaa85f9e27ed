// The reader's About box, document information and page text search.
#include "core/utils/itemkinds.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "reader/aboutform.h"
#include "reader/eb_noteinfoform.h"
#include "reader/esearchform.h"
#include "reader/noteinformation.h"
#include "reader/readerthememenu.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/notefixtures.h"
#include "support/samplebook.h"
#include "support/testoutput.h"
#include "ui/zarnbutton.h"
#include "userinput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Checks the word count and the note figures on plain data, then drives a whole reader window with
// key and mouse events. The window tests share the two paragraphs of the fixture's page, whose
// texts fix the expected counts and offsets. Requests for document information, About boxes and
// messages are read back from the fixture's prompts object, which records them in order. The page
// search is a real form reached through the window's eSearchForm; it stays open between searches
// and keeps its text and check boxes. An item is focused before its page is counted or searched.
TEST(CountPageWords, CountsTheWordsStartedByLettersApostrophesAndHyphens)
{
    // The rows fix where a word may begin: digits start none, so "1984, 2001" gives 0, and neither
    // do letters right after a backslash, so "\path" gives 0. A full stop does end a word, which
    // makes "end.Start" two. An accent counts the same whether it is part of the letter or a
    // combining mark after it.
    const struct
    {
        const char *text;
        int32_t words;
    } cases[] = {
        { "I am a", 3 },
        { "don't-stop", 1 },
        { "C:\\Folder", 1 },
        { "na\u00efve", 1 },
        { "nai\u0308ve", 1 },
        { "\u00c6r\u00f8 \u00fcber \u041c\u0438\u0440", 3 },
        { "", 0 },
        { "1984, 2001", 0 },
        { "  two   words  ", 2 },
        { "\\path", 0 },
        { "end.Start", 2 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountPageWords(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(NoteInformation, SizeTextsSwitchToTheShortFormAt1024Bytes)
{
    // 1023 and 1024 sit on either side of the switch. Above it the size is divided by 1024 and
    // shown with one decimal, so 1536 becomes 1.5, with the exact byte count behind it. The blank
    // before the closing bracket belongs to the expected text.
    const struct
    {
        qint64 size;
        const char *text;
    } cases[] = {
        { 0, "0 bytes" },
        { 1023, "1023 bytes" },
        { 1024, "1.0 kb (1024 bytes )" },
        { 1536, "1.5 kb (1536 bytes )" },
    };
    for (const auto &c : cases) {
        TNoteInformation information;
        information.size = c.size;
        EXPECT_EQ(information.sizeText(), QString::fromLatin1(c.text)) << c.size;
    }
}

TEST(NoteInformation, CountsParagraphsAndTheWordsCharactersAndLinksOfTrimmedTexts)
{
    RichDocument page;
    // The link style is a copy of style 0 that differs only in Jump. Appended, it becomes the last
    // style, which is why the second text is added with the index size() - 1; text in that style
    // is what counts as a hyperlink.
    TFontInfo link = page.style().TextStyles.value(0);
    link.Jump = true;
    page.style().TextStyles.append(link);
    page.addPlainText(QStringLiteral("  I am a  \ndon't-stop"));
    page.addPlainText(QStringLiteral("Visit www.example.com"), int(page.style().TextStyles.size()) - 1);
    TNoteInformation information;
    information.countPage(page);
    EXPECT_EQ(information.paragraphs, 3);
    EXPECT_EQ(information.words, 3 + 1 + 4);
    EXPECT_EQ(information.characters, 6 + 10 + 21);
    EXPECT_EQ(information.hyperlinks, 1);
}

TEST(NoteInformationForm, ShowsEveryFigureBesideItsCaption)
{
    // The hyperlink figure is left unset on purpose in this record, so the last check also shows
    // that an untouched count reads as "0" and not as an empty field.
    TNoteInformation information;
    information.title = QStringLiteral("Travels");
    information.author = QStringLiteral("A. Writer");
    information.itemName = QStringLiteral("Day 1");
    information.size = 1024;
    information.words = 12;
    TEB_NoteInfoForm form(information);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillbox eBook"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Title of eBook")), QStringLiteral("Travels"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Author")), QStringLiteral("A. Writer"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Name of current note")), QStringLiteral("Day 1"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Size of current note")), QStringLiteral("1.0 kb (1024 bytes )"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Number of words")), QStringLiteral("12"));
    EXPECT_EQ(form.valueOf(QStringLiteral("Number of hyperlinks")), QStringLiteral("0"));
}

class ReaderDialogsTest : public ReaderWindowFixture
{
protected:
    // Several tests depend on these exact texts. The first "fox" starts at offset 4; whole words
    // without case match fox, Fox and the last fox, and a search for parts of words also finds the
    // start of Foxes. The paragraphs are 18 and 15 characters long, with 5 and 3 words.
    const QStringList page { QStringLiteral("The fox met a Fox."), QStringLiteral("Foxes ran; fox!") };

    // Items are focused by their place in this list: 0 is the notebook, 1 the note with the page
    // above. The text "Rain" of the second note matches none of the searches.
    DataFileFixture::Document book() const
    {
        return SearchBook::document({ { 0, QStringLiteral("Journeys"), {}, ItemKind::Notebook },
            { 1, QStringLiteral("Day one"), page }, { 2, QStringLiteral("Day two"), { QStringLiteral("Rain") } } });
    }
    std::unique_ptr<TMainReaderForm> bookWindow() { return openBook(book()); }

    // A shown window of the book, whose settings offer the page search, with the given item on its page.
    std::unique_ptr<TMainReaderForm> shownBookWindow(int32_t item)
    {
        DataFileFixture::Document searchable = book();
        searchable.settings = SampleBook::settings("Journeys");
        auto window = openBook(searchable);
        showStarted(*window);
        focusItem(*window, item);
        return window;
    }

    // "Search for Text on Current Page" chosen with the mouse from the "&Tools" menu.
    static TeSearchForm &openPageSearch(TMainReaderForm &window)
    {
        // The same command makes the form when there is none and otherwise brings back the one
        // already open, so callers may use this repeatedly. The returned reference holds only
        // until the form is closed, because closing frees it.
        chooseFromMenuBar(window, QStringLiteral("&Tools"), window.command(QStringLiteral("actPageSearch")));
        EXPECT_TRUE(window.eSearchForm);
        return *window.eSearchForm;
    }

    // A mouse event at the centre is delivered as a user's would be, so a disabled button ignores
    // it.
    static void click(QWidget *widget) { UserInput::leftClick(widget, widget->rect().center()); }

    // The text typed into the search box, over what it held.
    static void typeSearch(TeSearchForm &search, const QString &text)
    {
        search.UserSearch->setFocus();
        // The form stays open between searches, so the box may still hold the text of the last
        // one; without emptying it, the new text would be added to the old.
        search.UserSearch->selectAll();
        UserInput::keyClick(search.UserSearch, Qt::Key_Delete);
        UserInput::keyClicks(search.UserSearch, text);
        EXPECT_EQ(search.UserSearch->text(), text);
    }
};

TEST_F(ReaderDialogsTest, DocumentInformationCountsTheNoteShownLast)
{
    auto window = shownBookWindow(1);
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_I, Qt::ControlModifier);
    // The notebook is focused only after the note's figures were asked for, so the second request
    // can show which values follow the focus and which stay.
    focusItem(*window, 0);
    chooseFromMenuBar(*window, QStringLiteral("&View"), window->command(QStringLiteral("actDocumentInformation")));
    ASSERT_EQ(prompts->documentInformation.size(), 2u);
    const TNoteInformation &note = prompts->documentInformation[0];
    EXPECT_EQ(note.itemName, QStringLiteral("Day one"));
    EXPECT_EQ(note.size, NoteFixture::paragraphs(page).size());
    EXPECT_EQ(note.paragraphs, 2);
    // Punctuation and blanks count as characters but not as words: "The fox met a Fox." is 5 words
    // and 18 characters, "Foxes ran; fox!" is 3 words and 15 characters.
    EXPECT_EQ(note.words, 5 + 3);
    EXPECT_EQ(note.characters, 18 + 15);
    const TNoteInformation &notebook = prompts->documentInformation[1];
    EXPECT_EQ(notebook.itemName, QStringLiteral("Journeys"));
    // Name and size are the notebook's own, and it has no content, hence 0 bytes; only the counts
    // are carried over from the note.
    EXPECT_EQ(notebook.sizeText(), QStringLiteral("0 bytes"));
    EXPECT_EQ(notebook.words, note.words) << "a notebook shows the figures of the note shown last";
}

TEST_F(ReaderDialogsTest, TheToolbarShowsTheDocumentInformationAndTheAboutBox)
{
    DataFileFixture::Document shown = book();
    shown.settings = SampleBook::settings("Journeys"); // the main toolbar shows
    auto window = openBook(shown);
    // A tool bar hides the buttons that do not fit behind its extension arrow, so the window is
    // made wide enough for both to be visible and clickable.
    window->resize(1400, 480);
    showStarted(*window);
    focusItem(*window, 1);
    for (const char *name : { "tbDocumentInformation", "tbAbout" }) {
        // The cast gives null when the action has no widget or one of another kind, and the ASSERT
        // then stops before the click uses it.
        auto *button = qobject_cast<QToolButton *>(
            window->tbMainToolbar->widgetForAction(window->findChild<QAction *>(QString::fromLatin1(name))));
        ASSERT_TRUE(button && button->isVisible()) << name;
        UserInput::leftClick(button, button->rect().center());
    }
    ASSERT_EQ(prompts->documentInformation.size(), 1u);
    EXPECT_EQ(prompts->documentInformation[0].itemName, QStringLiteral("Day one"));
    EXPECT_EQ(prompts->aboutBoxes, 1);
}

TEST_F(ReaderDialogsTest, F1AndTheHelpMenuShowTheAboutBox)
{
    auto window = shownBookWindow(1);
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F1);
    EXPECT_EQ(prompts->aboutBoxes, 1);
    chooseFromMenuBar(*window, QStringLiteral("&Help"), window->command(QStringLiteral("actAbout")));
    EXPECT_EQ(prompts->aboutBoxes, 2);
}

TEST_F(ReaderDialogsTest, FindAndFindNextWalkTheMatchesAndStartAgainAfterTheLast)
{
    auto window = shownBookWindow(1);
    TeSearchForm &search = openPageSearch(*window);
    ASSERT_TRUE(search.isVisible());
    // With an empty box neither button works. Typing enables Find, and Find Next waits until a
    // search has found something.
    EXPECT_FALSE(search.btnFind->isEnabled());
    EXPECT_FALSE(search.btnFindNext->isEnabled());
    click(search.btnFind);
    EXPECT_TRUE(prompts->messages.isEmpty()) << "a disabled button does nothing";
    typeSearch(search, QStringLiteral("fox"));
    EXPECT_TRUE(search.btnFind->isEnabled());
    click(search.btnFind);
    EXPECT_EQ(window->rv->textCursor().selectionStart(), 4);
    EXPECT_TRUE(search.btnFindNext->isEnabled());
    // The first Find took the match at offset 4, so these two presses reach Fox and the last fox,
    // still without a message.
    click(search.btnFindNext);
    click(search.btnFindNext);
    EXPECT_EQ(search.matchCount(), 3) << "whole words only and no case: fox, Fox, fox but not Foxes";
    EXPECT_TRUE(prompts->messages.isEmpty());
    // The fourth search has no match left. It reports that instead of wrapping silently; only the
    // press after it goes back to offset 4.
    click(search.btnFindNext);
    EXPECT_EQ(prompts->messages, QStringList { TeSearchForm::NoMoreResults });
    click(search.btnFindNext);
    EXPECT_EQ(window->rv->textCursor().selectionStart(), 4) << "the next search starts again from the top";
}

TEST_F(ReaderDialogsTest, CtrlFOpensThePageSearchWithTheKeyboardInItsBox)
{
    // A book whose settings offer the page search.
    DataFileFixture::Document searchable = book();
    searchable.settings = SampleBook::settings("Journeys");
    auto window = openBook(searchable);
    showStarted(*window);
    focusItem(*window, 1);
    window->rv->setFocus();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "opened" : "brought to the front again");
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(window->eSearchForm);
        // Lets the form's activation and focus change take effect before the focus widget is read
        // below.
        QApplication::processEvents();
        window->eSearchForm->UserSearch->clear();
        // The keys go to whatever widget has the focus, not to the box by name, so the text
        // arriving in the box proves that the shortcut put the focus there.
        UserInput::keyClicks(QApplication::focusWidget(), QStringLiteral("fox"));
        EXPECT_EQ(window->eSearchForm->UserSearch->text(), QStringLiteral("fox"));
        // Enter presses "&Find".
        UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(window->rv->textCursor().selectionStart(), 4);
        // Puts the reader window in front with the form still open, so the second pass tests
        // bringing an existing form forward.
        showStarted(*window);
        window->rv->setFocus();
    }
}

TEST_F(ReaderDialogsTest, PageSearchOptionsAndRegularExpressions)
{
    // Without case or whole words, "fox" finds fox, Fox, the start of Foxes and fox, so 4. The
    // pattern "fox(es)?" also gives 4, since it matches Foxes as a whole word. "F[a-z]x\b" with
    // case gives 1: Fox fits, but in Foxes the x is followed by a letter. The last row's open
    // bracket makes the pattern invalid.
    const struct
    {
        const char *text;
        bool matchCase;
        bool wholeWords;
        int matches;
        QString lastMessage;
    } cases[] = {
        { "fox", true, true, 2, TeSearchForm::NoMoreResults },
        { "fox", false, false, 4, TeSearchForm::NoMoreResults },
        { "wolf", false, true, 0, TeSearchForm::NoResults },
        { "regex:fox(es)?", false, true, 4, TeSearchForm::NoMoreResults },
        { "regex:F[a-z]x\\b", true, false, 1, TeSearchForm::NoMoreResults },
        { "regex:fox(", false, true, 0, TeSearchForm::SyntaxError },
    };
    auto window = shownBookWindow(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TeSearchForm &search = openPageSearch(*window);
        // The boxes keep their state from the row before, so each is clicked only when it differs
        // from what this row needs.
        if (search.cbCaseSensitive->isChecked() != c.matchCase)
            click(search.cbCaseSensitive);
        if (search.cbWholeWords->isChecked() != c.wholeWords)
            click(search.cbWholeWords);
        EXPECT_EQ(search.cbCaseSensitive->isChecked(), c.matchCase);
        EXPECT_EQ(search.cbWholeWords->isChecked(), c.wholeWords);
        typeSearch(search, QString::fromUtf8(c.text));
        int found = 0;
        prompts->messages.clear();
        // A press that leaves no message counts as one match, and the first message ends the loop.
        // For the first row, Find and Find Next give 2 and the third press brings NoMoreResults.
        // The limit of 10 stops a search that never reports its end.
        while (prompts->messages.isEmpty() && found < 10) {
            click(found == 0 ? search.btnFind : search.btnFindNext);
            found += prompts->messages.isEmpty() ? 1 : 0;
        }
        EXPECT_EQ(found, c.matches);
        EXPECT_EQ(prompts->messages.value(0), c.lastMessage);
    }
}

TEST_F(ReaderDialogsTest, OnePageSearchWindowIsKeptAndClosingFreesIt)
{
    auto window = shownBookWindow(1);
    TeSearchForm *first = &openPageSearch(*window);
    EXPECT_EQ(&openPageSearch(*window), first);
    EXPECT_TRUE(first->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(first, &escape);
    // Carries out the pending deferred deletion now, so that the reference can be checked at once.
    // From here on the pointer "first" must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->eSearchForm) << "the window's reference is cleared";
    // The new form is not compared with "first", because the freed address may be given out again.
    EXPECT_NE(&openPageSearch(*window), nullptr);
}

// Screenshots of the three dialogs and the theme palette for review, on a real X display.
TEST_F(ReaderDialogsTest, ScreenshotsOfTheDialogsAndThePaletteOnX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "screenshots are taken on the X display";
    auto window = bookWindow();
    window->show();
    focusItem(*window, 1);
    const auto shoot = [](QWidget &widget, const char *name) {
        widget.show();
        // Several rounds of events let the layout and painting settle before the widget is
        // grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString path = testOutputPath(QStringLiteral("reader-%1.png").arg(QLatin1String(name)));
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    };
    TAboutForm about(window.get());
    shoot(about, "about");
    window->ShowDocumentInformation();
    ASSERT_EQ(prompts->documentInformation.size(), 1u);
    // The request above only leaves its figures in prompts, so the form for the picture is built
    // here from that record.
    TEB_NoteInfoForm information(prompts->documentInformation.front(), window.get());
    shoot(information, "document-information");
    window->ShowPageSearch();
    ASSERT_TRUE(window->eSearchForm);
    window->eSearchForm->UserSearch->setText(QStringLiteral("fox"));
    window->eSearchForm->Find();
    shoot(*window->eSearchForm, "page-search");
    // popup() returns at once, unlike exec(), so the palette can be grabbed while it is open.
    window->ThemeMenu->popup(window->mapToGlobal(QPoint(40, 40)));
    shoot(*window->ThemeMenu, "theme-palette");
}

} // namespace
