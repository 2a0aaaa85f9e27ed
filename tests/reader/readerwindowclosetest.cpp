// Closing the reader's window as the window system does it.
#include "reader/esearchform.h"
#include "readerwindowfixture.h"
#include "support/samplebook.h"

#include <QLineEdit>
#include <QWindow>

namespace {

// Opens a sample book, brings up the page search from the keyboard, then closes the main window
// through its QWindow and checks that neither window stays visible.
class ReaderWindowClose : public ReaderWindowFixture
{
};

} // namespace

TEST_F(ReaderWindowClose, ClosingTheWindowClosesItsPageSearchWindow)
{
    DataFileFixture::Document book = DataFileFixture::sampleDocument("4.0");
    book.cover.clear();
    book.settings = SampleBook::settings("Closing");
    auto window = openBook(book);
    showStarted(*window);
    // The key goes to the focused widget, so the window must already be shown and active.
    UserInput::keyClick(UserInput::focusedIn(*window), Qt::Key_F, Qt::ControlModifier);
    // Stops the test here, since the next line dereferences the form.
    ASSERT_TRUE(window->eSearchForm && window->eSearchForm->isVisible());
    UserInput::keyClicks(window->eSearchForm->UserSearch, QStringLiteral("note"));

    // The close button of the window's frame.
    ASSERT_TRUE(window->windowHandle()->close());
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    // Either outcome passes: the form pointer is null, or the form still exists but is hidden.
    EXPECT_TRUE(!window->eSearchForm || !window->eSearchForm->isVisible()) << "no page search left without its page";
}
