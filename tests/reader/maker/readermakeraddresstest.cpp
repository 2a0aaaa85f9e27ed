// A reader built with the maker's web address: the About box's "&Zarn Website" and web label, and the real cover
// splash's credit and address, each clicked, open the maker's site.
#include "core/utils/makeraddress.h"
#include "modalanswer.h"
#include "reader/aboutform.h"
#include "reader/customsplashform.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/picturefixtures.h"
#include "support/samplebook.h"
#include "ui/zarnbutton.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

namespace fx = DataFileFixture;

// Must equal the address the program was built with; the first test asserts this. Its https scheme
// is the one Browser takes over.
const QUrl MakerSite(QStringLiteral("https://maker.example/"));

// Stands for the web browser: notes each address the desktop is asked to open.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Qt calls the slot by its name for each https address opened through QDesktopServices, so no
    // real browser starts. This is why the class needs Q_OBJECT and the moc file included at the
    // end.
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The handler is global to the program. Left in place, it would point to a destroyed object.
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class ReaderMakerAddress : public ReaderWindowFixture
{
protected:
    // Writes a book with a single note. Without a cover no splash comes up, which the About box
    // test relies on; the splash test passes a picture.
    QString bookFile(const QByteArray &cover = {})
    {
        fx::Document book = SearchBook::document({ { 1, QStringLiteral("Only"), { QStringLiteral("A note") } } });
        book.settings = SampleBook::settings("Only");
        book.cover = cover;
        return writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", book));
    }
};

} // namespace

TEST_F(ReaderMakerAddress, TheAboutBoxsWebsiteButtonAndWebLabelOpenTheMakersSite)
{
    ASSERT_EQ(MakerWebAddress(), MakerSite.toString()) << "the build's address";
    auto window = std::make_unique<TMainReaderForm>(QStringList { bookFile() }, plainProgram());
    showStarted(*window);
    Browser browser;
    // Each way gets its own round with a cleared list, so an address opened by one cannot count
    // for the other.
    for (const bool byLabel : { false, true }) {
        SCOPED_TRACE(byLabel ? "web label" : "&Zarn Website");
        browser.opened.clear();
        // Declared outside the answer, because the box can no longer be asked once it has closed.
        QString label;
        {
            // Set up before F1 is pressed: the key press runs the box's modal loop, and the answer
            // is given from a timer inside that loop. The end of the block checks that the box
            // really came.
            ModalAnswer<TAboutForm> about([&](TAboutForm &box) {
                label = box.lblWebAddress->text();
                EXPECT_TRUE(box.lblWebAddress->isVisible());
                EXPECT_EQ(box.btnWebSite->text(), QStringLiteral("&Zarn Website"));
                QWidget *target
                    = byLabel ? static_cast<QWidget *>(box.lblWebAddress) : static_cast<QWidget *>(box.btnWebSite);
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(6, target->height() / 2));
                QApplication::processEvents();
                // Closes the box, which ends its modal loop and lets the F1 key press below
                // return.
                UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            window->activateWindow();
            // The key goes to the focused widget of the main window, so the test waits until the
            // window is active.
            processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000);
            UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F1);
        }
        EXPECT_TRUE(label.contains(MakerSite.toString())) << label.toStdString();
        EXPECT_EQ(browser.opened, QList<QUrl> { MakerSite });
    }
}

// The splash appears while the window is first shown, so the answer must be waiting before show()
// is called.
TEST_F(ReaderMakerAddress, TheCoverSplashsCreditAndAddressOpenTheMakersSite)
{
    const QString path = bookFile(PictureFixtures::jpegOf(PictureFixtures::squaresPicture(), 90));
    Browser browser;
    auto window = std::make_unique<TMainReaderForm>(QStringList { path }, plainProgram());
    QString shownAddress;
    {
        ModalAnswer<TcustomSplashForm> answer([&](TcustomSplashForm &splash) {
            shownAddress = splash.makerLabel()->text();
            EXPECT_TRUE(splash.makerLabel()->isVisible());
            // Clicks both labels in turn, which is why two openings of the same address are
            // expected.
            for (QLabel *label : { splash.creditLabel(), splash.makerLabel() })
                QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
            QApplication::processEvents();
            // Has to come last: it closes the splash, and the labels could not be clicked after
            // that.
            UserInput::keyClick(UserInput::focusedIn(splash), Qt::Key_Return); // "&Open..."
        });
        // The window's first showing applies the book's settings, and the cover shows.
        window->show();
        QApplication::processEvents();
    }
    EXPECT_EQ(shownAddress, MakerSite.toString());
    EXPECT_EQ(browser.opened, (QList<QUrl> { MakerSite, MakerSite }));
    // Leaving the splash this way goes on to the reader and does not end it.
    EXPECT_TRUE(window->isVisible());
}

#include "readermakeraddresstest.moc"
