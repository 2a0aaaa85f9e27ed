// An animated GIF on the reader's note page plays on the screen.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"

#include <QElapsedTimer>
#include <QScrollBar>

namespace {

namespace fx = DataFileFixture;

// A 1 x 1 GIF of two frames, red then blue, a tenth of a second each, looping.
QByteArray redBlueGif()
{
    return QByteArray::fromHex("47494638396101000100800000" // screen 1 x 1, a table of two colours
                               "ff00000000ff" // red, blue
                               "21ff0b4e45545343415045322e300301000000" // looping
                               "21f904000a000000"
                               "2c00000000010001000002024401"
                               "00" // frame 1: red
                               "21f904000a000000"
                               "2c00000000010001000002024c01"
                               "00" // frame 2: blue
                               "3b");
}

// A note of one paragraph: the GIF shown 40 x 40 pixels.
QByteArray animatedNote()
{
    using namespace RvfFixture;
    const QByteArray gif = redBlueGif();
    const QByteArray size = "40 40 0 " + QByteArray::number(gif.size());
    return headerOfVersion("2", "1 1 0 1") + normalTextStyle() + leftParaStyle() + line("-3 0 1") + text("")
        + text("TGIFImage") + line(size.constData()) + bytes(gif) + text("") + text("");
}

} // namespace

class ReaderAnimatedPicture : public ReaderWindowFixture
{
};

TEST_F(ReaderAnimatedPicture, AnAnimatedGifOnThePagePlaysItsFrames)
{
    fx::Document book = SearchBook::document({
        { 1, QStringLiteral("Plain"), { QStringLiteral("plain") } },
        { 2, QStringLiteral("Animated"), { QStringLiteral("placeholder") } },
    });
    book.items[1].content = animatedNote();
    book.focusedId = 1;
    book.settings = SampleBook::settings("Animated"); // the navigator shown
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);
    // The note chosen with the mouse in the contents.
    const QModelIndex row = window->contentsModel().indexOf(window->FindNodeById(2));
    UserInput::leftClick(window->vst->viewport(), window->vst->visualRect(row).center());
    ASSERT_TRUE(processEventsUntil([&] { return window->focusedNode() && window->focusedNode()->item.Id == 2; }, 3000));

    RichView &page = *window->rv;
    const RichItemRef picture { &page.richDocument().topLevel(), 0 };
    const QPoint scroll(page.horizontalScrollBar()->value(), page.verticalScrollBar()->value());
    const QPoint middle = page.itemRect(picture).center().toPoint() - scroll;
    ASSERT_GE(page.itemRect(picture).width(), 30);
    // The colours the screen shows there within a second and a half: both frames, one after the other.
    QSet<QRgb> seen;
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < 2 && waited.elapsed() < 1500) {
        seen.insert(page.viewport()->grab().toImage().pixel(middle) & 0xFFFFFF);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(seen, (QSet<QRgb> { 0xFF0000, 0x0000FF }));
}
