// The book's eBook settings on the reader's window: switches, caption, logo, addresses and the cover splash.
#include "platform/richtext/richview.h"
#include "reader/controls/zarnsplitter.h"
#include "readerwindowfixture.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"
#include "userinput.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <functional>

namespace fx = DataFileFixture;

namespace {

// Opens books whose settings record is changed in one place at a time, so a difference on the
// window can be traced to that field.
class BookSettings : public ReaderWindowFixture
{
protected:
    // The sample document with the settings record, cover and logo given.
    static fx::Document book(const QByteArray &settings, const QByteArray &cover = {}, const QByteArray &logo = {})
    {
        fx::Document document = fx::sampleDocument("4.0");
        document.settings = settings;
        document.cover = cover;
        document.logo = logo;
        return document;
    }
    // The switches are consecutive 32-bit values, so index 3 lies 12 bytes after the first. The
    // value is passed as a number and not as a bool, so that values other than 0 and 1 can be
    // tried.
    static QByteArray withSwitch(int index, uint32_t value)
    {
        QByteArray settings = SampleBook::settings("Book");
        SampleBook::setInt32(settings, SampleBook::FirstSwitchOffset + 4 * index, value);
        return settings;
    }
    static void clickLogo(TMainReaderForm &window)
    {
        // Just the release is sent, straight to the label, so the test depends neither on the real
        // pointer nor on a logo being shown. Left is the button that changed; none is still held.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), window.PanelLogo->mapToGlobal(QPointF(1, 1)),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.PanelLogo, &release);
    }
};

// What each switch governs on the window, read back as one list of states.
struct SwitchCase
{
    const char *name;
    // The states come back in a fixed order; the two lists below must have the same length and
    // order.
    std::function<QList<bool>(TMainReaderForm &)> states;
    QList<bool> on;
    QList<bool> off;
};

} // namespace

TEST_F(BookSettings, EachSwitchShowsOrHidesItsControlsAndCommands)
{
    using W = TMainReaderForm;
    // These look a command up by its object name. The result is used without a check, so the name
    // must be that of an existing action.
    const auto en = [](W &w, const char *c) { return w.findChild<QAction *>(QString::fromLatin1(c))->isEnabled(); };
    const auto vis = [](W &w, const char *c) { return w.findChild<QAction *>(QString::fromLatin1(c))->isVisible(); };
    const auto checked
        = [](W &w, const char *c) { return w.findChild<QAction *>(QString::fromLatin1(c))->isChecked(); };
    // The order is that of the switches in the settings record, because the index of a case is
    // passed on as the index of the switch. "AllowPrinting" is at index 3 here and so sets the
    // fourth switch. A case inserted out of order would test the wrong controls.
    const SwitchCase cases[] = {
        { "ShowMainToolbar",
            [&](W &w) {
                return QList<bool> { w.tbMainToolbar->isVisibleTo(&w), checked(w, "actShowMainToolbar") };
            },
            { true, true }, { false, false } },
        { "ShowNavigator",
            [&](W &w) {
                // Inverted, because a shrunk splitter means a hidden navigator.
                return QList<bool> { !w.ExSplitter1->Shrunk(), checked(w, "actShowNavigator") };
            },
            { true, true }, { false, false } },
        { "AllowCopy",
            [&](W &w) {
                return QList<bool> { w.rv->textInteractionFlags() != Qt::NoTextInteraction, w.pmCopy->isVisible(),
                    en(w, "actCopy"), en(w, "actSelectAll") };
            },
            { true, true, true, true }, { false, false, false, false } },
        { "AllowPrinting",
            [&](W &w) {
                return QList<bool> { w.tbPrint->isVisible(), vis(w, "actPrinterSetup"), vis(w, "actPrint") };
            },
            { true, true, true }, { false, false, false } },
        { "AllowHideNavigator", [&](W &w) { return QList<bool> { w.tbShowNavigator->isVisible() }; }, { true },
            { false } },
        { "AllowSearch",
            [&](W &w) {
                return QList<bool> { w.tbSearch->isVisible(), w.NavTabs->isTabVisible(W::SearchTab) };
            },
            { true, true }, { false, false } },
        { "AllowBookmarkEditing",
            [&](W &w) {
                return QList<bool> { w.tbAddBookmark->isVisible(), w.tbDeleteBookmark->isVisible(),
                    w.tbEditBookmark->isVisible() };
            },
            { true, true, true }, { false, false, false } },
        { "AllowFontResizing", [&](W &w) { return QList<bool> { w.Zoom == 150 }; }, { true }, { false } },
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        for (const bool on : { true, false }) {
            // Every value gets a new window, since the settings are applied on its first showing.
            auto window = openBook(book(withSwitch(i, on ? 1 : 0)));
            // Set before the showing, so that the last case can tell whether the zoom was kept:
            // with font resizing off it must no longer be 150.
            window->Zoom = 150;
            showStarted(*window); // its first showing applies the book's settings
            EXPECT_EQ(cases[i].states(*window), on ? cases[i].on : cases[i].off) << (on ? "on" : "off");
        }
        // Any value other than 1 counts as off, even when it is not zero.
        auto window = openBook(book(withSwitch(i, 2)));
        window->Zoom = 150;
        showStarted(*window);
        EXPECT_EQ(cases[i].states(*window), cases[i].off) << "only 1 switches on";
    }
}

TEST_F(BookSettings, ABookWithoutSettingsGetsEverySwitchOff)
{
    fx::Document noSettings = fx::sampleDocument("4.0");
    // The length and the record are cleared together, so the book says that it has no settings and
    // holds none.
    noSettings.settingsLength = 0;
    noSettings.settings.clear();
    // Two ways to have no settings: a book of version 2.5, and one of version 4.0 whose record is
    // empty.
    const std::pair<const char *, fx::Document> books[]
        = { { "2.5", fx::sampleDocument("2.5") }, { "4.0", noSettings } };
    for (const auto &[version, document] : books) {
        SCOPED_TRACE(version);
        auto window = openBook(document, version);
        // Differs from 100 so that the last check proves a reset: without the font switch the zoom
        // goes back to 100.
        window->Zoom = 120;
        showStarted(*window);
        EXPECT_FALSE(window->tbMainToolbar->isVisibleTo(window.get()));
        EXPECT_TRUE(window->ExSplitter1->Shrunk());
        EXPECT_FALSE(window->pmCopy->isVisible());
        EXPECT_FALSE(window->tbPrint->isVisible());
        EXPECT_FALSE(window->tbShowNavigator->isVisible());
        EXPECT_FALSE(window->tbSearch->isVisible());
        EXPECT_FALSE(window->tbAddBookmark->isVisible());
        EXPECT_FALSE(window->command(QStringLiteral("actFontLarger"))->isEnabled());
        EXPECT_EQ(window->Zoom, 100);
    }
}

TEST_F(BookSettings, BeforeABookIsReadEverySwitchIsOn)
{
    // No book is given, so the window shows its state before any settings apply: everything on,
    // and the program's name as its title.
    auto window = makeWindow({}, plainProgram());
    showStarted(*window);
    EXPECT_TRUE(window->tbMainToolbar->isVisibleTo(window.get()));
    EXPECT_TRUE(window->tbPrint->isVisible());
    EXPECT_TRUE(window->tbAddBookmark->isVisible());
    EXPECT_TRUE(window->command(QStringLiteral("actCopy"))->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zarn eBook Reader"));
}

TEST_F(BookSettings, TheCaptionIsTheBooksTitle)
{
    auto titled = openBook(book(SampleBook::settings("Travel Journal")));
    showStarted(*titled);
    EXPECT_EQ(titled->windowTitle(), QStringLiteral("Travel Journal"));
    // An empty title falls back to the program's name instead of leaving the caption blank.
    auto untitled = openBook(book(SampleBook::settings("")));
    showStarted(*untitled);
    EXPECT_EQ(untitled->windowTitle(), QStringLiteral("Zarn eBook Reader"));
}

TEST_F(BookSettings, TheAuthorsAddressesAndLogoAreOffered)
{
    // Declared before the windows because their openers hold a reference to it; locals are
    // destroyed in reverse order, so it outlives them.
    QList<QUrl> opened;
    auto window = openBook(book(SampleBook::settings("Book"), {}, PictureFixtures::quadrantBmp()));
    // Takes the place of the real opener, so the addresses are recorded and no browser or mail
    // program starts.
    window->urlOpener = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    showStarted(*window);
    EXPECT_TRUE(window->TBItem54->isVisible());
    EXPECT_EQ(window->TBItem54->toolTip(), QStringLiteral(" www.example.com/travel "));
    EXPECT_TRUE(window->TBItem55->isVisible());
    EXPECT_FALSE(window->PanelLogo->pixmap().isNull());
    EXPECT_TRUE(window->tbLogo->isVisibleTo(window.get()));

    // The web address is opened through the toolbar button and the mail address through the menu,
    // so both routes to a command are covered.
    auto *webSite = qobject_cast<QToolButton *>(window->tbLogo->widgetForAction(window->TBItem54));
    ASSERT_TRUE(webSite && webSite->isVisible());
    UserInput::leftClick(webSite, webSite->rect().center());
    chooseFromMenuBar(*window, QStringLiteral("&Help"), window->command(QStringLiteral("actSupportEmail")));
    // Has to stop the test on a wrong count, as both entries are read next.
    ASSERT_EQ(opened.size(), 2);
    // The tool tip shows the address as stored, blanks included. For opening, the blanks are
    // removed and the scheme is put in front; a mail address gets "mailto:" in the same way.
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.example.com/travel")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:author@example.com")));

    QByteArray noAddresses = SampleBook::settings("Book");
    // Blanks alone count as no address, just like the empty string in the next line.
    SampleBook::setShortString(noAddresses, SampleBook::WebAddressOffset, "  ");
    SampleBook::setShortString(noAddresses, SampleBook::EmailAddressOffset, "");
    auto plain = openBook(book(noAddresses));
    // Shares the opener and so the list, which is why the count at the end must still be 2.
    plain->urlOpener = window->urlOpener;
    showStarted(*plain);
    EXPECT_FALSE(plain->TBItem54->isVisible());
    EXPECT_FALSE(plain->TBItem55->isVisible());
    // The toolbar item is hidden, but the command can still be chosen from the menu, so the
    // command itself has to cope with the missing address.
    chooseFromMenuBar(*plain, QStringLiteral("&Help"), plain->command(QStringLiteral("actWebSite")));
    EXPECT_EQ(opened.size(), 2) << "an empty address opens nothing";
}

TEST_F(BookSettings, TheLogoClickDoesWhatTheBookAsks)
{
    // One case for each action: 0 does nothing, 1 opens the web address, 2 writes a mail and 3
    // shows the document information. The hint must match the action, and a null address means
    // that nothing may be opened.
    const struct
    {
        uint32_t action;
        const char *hint;
        const char *opens;
        bool information;
    } cases[] = {
        { 0, "", nullptr, false },
        { 1, " www.example.com/travel ", "http://www.example.com/travel", false },
        { 2, "author@example.com", "mailto:author@example.com", false },
        { 3, "About...", nullptr, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        QByteArray settings = SampleBook::settings("Book");
        SampleBook::setInt32(settings, SampleBook::ClickActionOffset, c.action);
        auto window = openBook(book(settings));
        QList<QUrl> opened;
        window->urlOpener = [&](const QUrl &url) {
            opened << url;
            return true;
        };
        showStarted(*window);
        EXPECT_EQ(window->PanelLogo->toolTip(), QString::fromLatin1(c.hint));
        // The hand cursor appears only when a click does something.
        EXPECT_EQ(window->PanelLogo->cursor().shape(), c.action == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
        clickLogo(*window);
        // Compares the whole list, so an address opened twice or beside the expected one fails
        // too.
        EXPECT_EQ(opened, c.opens ? QList<QUrl> { QUrl(QString::fromLatin1(c.opens)) } : QList<QUrl> {});
        EXPECT_EQ(prompts->documentInformation.size(), c.information ? 1u : 0u);
    }
}

TEST_F(BookSettings, ACoverShowsTheSplashWhateverTheSplashMode)
{
    const QByteArray cover = PictureFixtures::jpegOf(PictureFixtures::squaresPicture(), 90);
    QByteArray settings = SampleBook::settings("Travel Journal");
    // Splash mode 0 is set on purpose: the cover alone must be enough to bring up the splash.
    SampleBook::setInt32(settings, SampleBook::SplashModeOffset, 0);
    SampleBook::setInt32(settings, SampleBook::FadeInOffset, 1);
    auto window = openBook(book(settings, cover));
    // The settings take effect while events are processed after the showing, so the prompts can be
    // checked only after that.
    window->show();
    QApplication::processEvents();
    // Stops the test if no cover was shown, since the first entry is read next.
    ASSERT_EQ(prompts->covers.size(), 1u) << "the first showing applies the settings";
    EXPECT_EQ(prompts->covers[0].title, QStringLiteral("Travel Journal"));
    // The size is that of the decoded picture, so the cover bytes were read as an image.
    EXPECT_EQ(prompts->covers[0].picture.size(), QSize(32, 32));
    EXPECT_TRUE(prompts->covers[0].fadeIn);
    EXPECT_TRUE(window->isVisible()) << "\"&Open...\" continues to the book";
    EXPECT_FALSE(window->SuppressShow);

    // The next splash is answered with 2, which closes the reader; the first had no answer
    // prepared and went on to the book. The window has had its first showing, so the settings are
    // applied by a direct call.
    prompts->coverAnswers = { 2 };
    window->ApplyBookSettings();
    QApplication::processEvents();
    EXPECT_EQ(prompts->covers.size(), 2u);
    EXPECT_FALSE(window->isVisible()) << "\"&Close\" ends the reader";
}

TEST_F(BookSettings, ACoverOfTwoBytesOrFewerShowsNoSplash)
{
    // Two bytes is the upper edge of what counts as no cover. The length is given explicitly, so
    // the array holds exactly those two.
    auto window = openBook(book(SampleBook::settings("Book"), QByteArray("\xFF\xD8", 2)));
    showStarted(*window);
    EXPECT_TRUE(prompts->covers.empty());
}
