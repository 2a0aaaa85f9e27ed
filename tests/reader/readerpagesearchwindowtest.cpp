// The page text search window of the reader's window with its real message boxes, worked with the keys and the
// mouse; on the X display with the keyboard's keys.
#include "desktopwindows.h"
#include "modalanswer.h"
#include "platform/graphics/color.h"
#include "platform/richtext/richview.h"
#include "reader/esearchform.h"
#include "reader/readerthememenu.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "ui/tedynamess.h"
#include "ui/themecolors.h"
#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

class ReaderPageSearchWindow : public ReaderWindowFixture
{
protected:
    void TearDown() override
    {
        SetThemeColor(TReaderThemeMenu::ZarnDefault);
        ReaderWindowFixture::TearDown();
    }
    // The reader's window with its real boxes, on a note of three foxes, the page search opened with Ctrl+F.
    std::unique_ptr<TMainReaderForm> searchingWindow()
    {
        DataFileFixture::Document book = SearchBook::document({ { 1, QStringLiteral("Foxes"),
            { QStringLiteral("The fox met a Fox."), QStringLiteral("Foxes ran; fox!") } } });
        book.focusedId = 1;
        book.settings = SampleBook::settings("Foxes"); // the page search is offered
        const QString path = writeFile(QStringLiteral("foxes.qbe"), DataFileFixture::dataFile("4.0", book));
        auto window = std::make_unique<TMainReaderForm>(QStringList { path }, plainProgram());
        showStarted(*window);
        window->rv->setFocus();
        UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(window->eSearchForm && window->eSearchForm->isVisible());
        return window;
    }
    static void click(QWidget *widget) { UserInput::leftClick(widget, widget->rect().center()); }
    // The text typed over what the search box held.
    static void typeSearch(TeSearchForm &search, const QString &text)
    {
        click(search.UserSearch);
        UserInput::keyClick(search.UserSearch, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(search.UserSearch, text);
    }
    // The button clicked, and the message box it may bring answered: its text, or empty when none came.
    static QString clickAndAnswer(QWidget *button)
    {
        QString text;
        ModalAnswer<TteDynaMess> box(
            [&](TteDynaMess &shown) {
                text = shown.MessageLabel->text();
                for (TzarnButton *answer : { shown.Button2, shown.MMButton1, shown.Button3 })
                    if (answer->isVisible()) {
                        click(answer);
                        return;
                    }
            },
            true);
        click(button);
        QApplication::processEvents();
        return text;
    }
};

TEST_F(ReaderPageSearchWindow, FindAndFindNextTellWhatTheyFoundInRealMessageBoxes)
{
    auto window = searchingWindow();
    TeSearchForm &search = *window->eSearchForm;
    const struct
    {
        const char *typed;
        bool matchCase;
        bool wholeWords;
        int found;
        QString lastBox;
    } cases[] = {
        { "fox", false, true, 3, TeSearchForm::NoMoreResults },
        { "Fox", true, false, 2, TeSearchForm::NoMoreResults }, // "Fox." and "Foxes"
        { "wolf", false, true, 0, TeSearchForm::NoResults },
        { "regex:fox(", false, true, 0, TeSearchForm::SyntaxError },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        if (search.cbCaseSensitive->isChecked() != c.matchCase)
            UserInput::leftClick(search.cbCaseSensitive, QPoint(8, search.cbCaseSensitive->height() / 2));
        if (search.cbWholeWords->isChecked() != c.wholeWords)
            UserInput::leftClick(search.cbWholeWords, QPoint(8, search.cbWholeWords->height() / 2));
        ASSERT_EQ(search.cbCaseSensitive->isChecked(), c.matchCase);
        ASSERT_EQ(search.cbWholeWords->isChecked(), c.wholeWords);
        typeSearch(search, QString::fromLatin1(c.typed));
        int found = 0;
        QString box = clickAndAnswer(search.btnFind);
        while (box.isEmpty() && found < 10) {
            ++found;
            box = clickAndAnswer(search.btnFindNext);
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(box, c.lastBox);
        EXPECT_TRUE(search.isVisible()) << "the window stays open over the page";
    }
}

TEST_F(ReaderPageSearchWindow, CloseClickedClosesTheWindowAndCtrlFMakesANewOne)
{
    auto window = searchingWindow();
    QPointer<TeSearchForm> first = window->eSearchForm.data();
    click(first->btnClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "closing frees it";
    EXPECT_FALSE(window->eSearchForm);
    window->activateWindow();
    ASSERT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000));
    window->rv->setFocus();
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window->eSearchForm);
    EXPECT_TRUE(window->eSearchForm->isVisible());
    EXPECT_FALSE(window->eSearchForm->btnFind->isEnabled()) << "a new window, with an empty box";
}

TEST_F(ReaderPageSearchWindow, TakesAThemeColourChosenWhileItIsOpen)
{
    auto window = searchingWindow();
    TeSearchForm &search = *window->eSearchForm;
    const QPoint background(search.width() - 3, search.height() - 3);
    EXPECT_EQ(search.grab().toImage().pixelColor(background), colorToQColor(TReaderThemeMenu::ZarnDefault));

    // "&Change Color Theme..." from the "&View" menu, then a cell of its palette clicked.
    chooseFromMenuBar(*window, QStringLiteral("&View"), window->command(QStringLiteral("actColorTheme")));
    ASSERT_TRUE(processEventsUntil([&] { return window->ThemeMenu->isVisible(); }, 3000));
    auto *palette = window->ThemeMenu->findChild<QWidget *>(QStringLiteral("ThemeColorPalette"));
    ASSERT_TRUE(palette);
    const QList<QToolButton *> cells = palette->findChildren<QToolButton *>();
    ASSERT_GT(cells.size(), 9);
    click(cells.at(9));
    ASSERT_EQ(ThemeColors.BtnFace, TColor(0xFFA395));

    ASSERT_TRUE(window->eSearchForm && window->eSearchForm->isVisible());
    EXPECT_EQ(search.palette().color(QPalette::Window), colorToQColor(0xFFA395));
    EXPECT_EQ(search.grab().toImage().pixelColor(background), colorToQColor(0xFFA395));
}

} // namespace

// Closing a box, the window system gives the keys to the reader's window; the search window takes them back, so that
// the next search is typed at once. Keys come from the keyboard here, to whichever window has them.
TEST_F(ReaderPageSearchWindow, AfterTheBoxOfTheLastResultTheSearchHasTheKeysAgainX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !DesktopWindows::toolsPresent()
        || !DesktopWindows::windowManagerRuns())
        GTEST_SKIP() << "which window has the keys is the window manager's choice, on the X display";
    auto window = searchingWindow();
    TeSearchForm &search = *window->eSearchForm;
    const WId searchWindow = search.windowHandle()->winId();
    ASSERT_TRUE(processEventsUntil([&] { return DesktopWindows::activeWindow() == searchWindow; }, 5000));
    DesktopWindows::typeText(QStringLiteral("fox"));
    ASSERT_TRUE(processEventsUntil([&] { return search.UserSearch->text() == QStringLiteral("fox"); }, 5000));

    // Enter finds the three foxes in turn, then a box says there are no more, which Enter closes.
    for (int found = 1; found <= 3; ++found) {
        DesktopWindows::pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(processEventsUntil([&] { return search.matchCount() == found; }, 5000)) << found;
    }
    QString told;
    {
        // The box runs its own event loop: it is answered from there, with Enter once it has the keys.
        ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) {
            told = shown.MessageLabel->text();
            const WId boxWindow = shown.windowHandle()->winId();
            EXPECT_TRUE(processEventsUntil([&] { return DesktopWindows::activeWindow() == boxWindow; }, 5000));
            DesktopWindows::pressKey(QStringLiteral("Return"));
        });
        DesktopWindows::pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(processEventsUntil([&] { return box.answered() && !QApplication::activeModalWidget(); }, 10000));
    }
    EXPECT_EQ(told, TeSearchForm::NoMoreResults);

    DesktopWindows::typeText(QStringLiteral("es"));
    EXPECT_TRUE(processEventsUntil([&] { return search.UserSearch->text() == QStringLiteral("foxes"); }, 5000))
        << search.UserSearch->text().toStdString();
    EXPECT_EQ(DesktopWindows::activeWindow(), searchWindow);
}
