// The hint of a picture on the reader's note page, shown while the mouse rests on it.
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/rvffixtures.h"
#include "support/samplebook.h"

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QToolTip>

namespace {

namespace fx = DataFileFixture;

// A PNG file of a picture 80 x 60 pixels.
QByteArray squarePng()
{
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture record: plain (-3) or a hyperlink to the tag (-10), with its file name and its own text.
QByteArray pictureRecord(const char *code, const QString &tag, const QString &ownText, bool startsParagraph)
{
    using namespace RvfFixture;
    const QByteArray png = squarePng();
    const QByteArray head = QByteArray(code) + " 0 " + (startsParagraph ? "1" : "0");
    const QByteArray size = "80 60 0 " + QByteArray::number(png.size());
    return line(head.constData()) + text(tag) + text(QStringLiteral("TPNGObject")) + line(size.constData()) + bytes(png)
        + text(QStringLiteral("square.png")) + text(ownText);
}

// One paragraph of three pictures side by side: a picture with its own text, a hot picture with its own text and
// a hot picture without.
QByteArray threePictures()
{
    using namespace RvfFixture;
    return headerOfVersion("2", "1 1 0 3") + normalTextStyle() + leftParaStyle()
        + pictureRecord("-3", QString(), QStringLiteral("A red square"), true)
        + pictureRecord("-10", QStringLiteral("http://example.com/shop"), QStringLiteral("To the shop"), false)
        + pictureRecord("-10", QStringLiteral("http://example.com/"), QString(), false);
}

class ReaderPictureHint : public ReaderWindowFixture
{
protected:
    // The middle of the page's item in its viewport's points.
    static QPoint itemCentre(RichView &page, int index)
    {
        const RichItemRef item { &page.richDocument().topLevel(), index };
        const QPoint scroll(page.horizontalScrollBar()->value(), page.verticalScrollBar()->value());
        return page.itemRect(item).center().toPoint() - scroll;
    }
};

} // namespace

TEST_F(ReaderPictureHint, TheMouseRestingOnAPictureShowsThePicturesOwnText)
{
    fx::Document book = SearchBook::document({
        { 1, QStringLiteral("Plain"), { QStringLiteral("plain") } },
        { 2, QStringLiteral("Pictures"), { QStringLiteral("placeholder") } },
    });
    book.items[1].content = threePictures();
    book.focusedId = 1;
    book.settings = SampleBook::settings("Pictures"); // the navigator shown
    auto window = openBook(book);
    window->resize(700, 500);
    showStarted(*window);
    // The note of pictures chosen with the mouse in the contents.
    const QModelIndex row = window->contentsModel().indexOf(window->FindNodeById(2));
    ASSERT_TRUE(row.isValid());
    UserInput::leftClick(window->vst->viewport(), window->vst->visualRect(row).center());
    ASSERT_TRUE(processEventsUntil([&] { return window->focusedNode() && window->focusedNode()->item.Id == 2; }, 3000));
    ASSERT_EQ(window->rv->richDocument().topLevel().count(), 3);

    const struct
    {
        int item;
        QString hint; // empty: no tip
    } cases[] = {
        { 0, QStringLiteral("A red square") }, { 1, QStringLiteral("To the shop") }, // in place of where the link leads
        { 2, QString() }, // a picture without a text of its own shows nothing, although it is a link
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        QToolTip::hideText();
        ASSERT_TRUE(processEventsUntil([] { return !QToolTip::isVisible(); }, 3000));
        QTest::mouseMove(window->rv->viewport(), itemCentre(*window->rv, c.item));
        if (c.hint.isEmpty()) {
            EXPECT_FALSE(processEventsUntil([] { return QToolTip::isVisible(); }, 500))
                << QToolTip::text().toStdString();
            continue;
        }
        ASSERT_TRUE(processEventsUntil([] { return QToolTip::isVisible(); }, 3000));
        EXPECT_EQ(QToolTip::text(), c.hint);
    }
    QToolTip::hideText();
}
