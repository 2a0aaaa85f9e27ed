// The file for looking at boards and paintings by hand (a notebook of 40 cards, a painting, a note holding an
// annotation, a nested box and a painting) and the window's pictures of them in test-output/.
#include "dialogs/canvassizeform.h"
#include "editor/board/notebookpage.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "platform/graphics/bmpwriter.h"
#include "support/pageobjectfixtures.h"
#include "support/picturefixtures.h"
#include "support/testoutput.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// Builds a data file holding a notebook of Cards cards, a note with page objects and a painting,
// opens it in the editor window and saves what the window and the canvas size form look like as
// PNG files. The pictures are meant for the eye; the checks cover the card count, that each
// picture could be saved, and that looking leaves the file unmodified. A separate test feeds typed
// text to CanvasSize::sideOf.
constexpr int Cards = 40;

QImage cardPreview(int number)
{
    QImage picture(48, 36, QImage::Format_ARGB32);
    // Hues are 9 degrees apart, so the 40 cards run from 0 to 351 without a repeat; the remainder
    // keeps a larger number within the range fromHsv takes.
    picture.fill(QColor::fromHsv(number * 9 % 360, 120, 240));
    QPainter painter(&picture);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(number + 1));
    return picture;
}

DataFileFixture::Document boardsAndPaintings()
{
    DataFileFixture::Document document;
    auto notebook = EditorFixture::item(0, 1, "Forty Cards", 0, 3);
    notebook.expanded = 1;
    notebook.boardAutoArrange = 1;
    document.items.push_back(notebook);
    for (int number = 0; number < Cards; ++number) {
        // Kept in a variable because constData() points into it while the item is made.
        const QByteArray name = QStringLiteral("Card %1").arg(number + 1).toLatin1();
        // The second argument runs from 2 to 41 here, clear of the notebook's 1 and of 100 and 101
        // below.
        auto card = EditorFixture::item(1, uint32_t(number + 2), name.constData(), 2, 16);
        card.content = RvfFixture::oneParagraph();
        card.comments = QStringLiteral("The words of card %1").arg(number + 1);
        // Previews go to every third card and shadows to every fourth, so the board shows cards
        // with both (number 0, 12, 24 and 36), with one and with neither.
        if (number % 3 == 0)
            card.preview = *BmpWriter::write(cardPreview(number), 32);
        card.cardShadowShown = number % 4 == 0 ? 1 : 0;
        document.items.push_back(card);
    }
    auto objects = EditorFixture::item(0, 100, "Objects", 2, 16);
    objects.content = PageObjectFixtures::noteWithEveryPageObject();
    document.items.push_back(objects);
    auto painting = EditorFixture::item(0, 101, "Painting", 4, 182);
    QImage picture(320, 200, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is encoded.
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::blue, 6));
        painter.drawEllipse(40, 30, 240, 140);
    }
    painting.content = PictureFixtures::pngOf(picture);
    document.items.push_back(painting);
    document.focusedId = 1;
    return document;
}

} // namespace

TEST_F(EditorWindowTest, PicturesOfTheBoardThePaintingViewAndTheCanvasSizeForm)
{
    const QString fileName = testOutputPath(QStringLiteral("boards-and-paintings.qbx"));
    // The output folder outlives a run, so the file of an earlier one is removed first.
    QFile::remove(fileName);
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(DataFileFixture::dataFile("4.0", boardsAndPaintings()));
    out.close();
    openWindow(fileName);
    window->resize(1000, 700);
    focus(QStringLiteral("Forty Cards"));
    // Pending layout and paint events must run before the grab, or the picture could show the
    // window half arranged.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->boardPage()->board().Cells().size(), size_t(Cards));
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("board.png"))));

    focus(QStringLiteral("Painting"));
    trigger("qbaShowPanelPaintingProps");
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("painting-view.png"))));

    TCanvasSizeForm form({ 320, 200, clWindow, true }, window.get());
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().toImage().save(testOutputPath(QStringLiteral("adjust-canvas-size.png"))));
    // Set after the form's picture is saved, so the picture shows the size it was opened with.
    form.speWidth->setText(QStringLiteral("12.5"));
    EXPECT_FALSE(form.result()) << "a size that is not whole is refused, not taken as 0";
    EXPECT_FALSE(window->IsModified());
}

TEST(CanvasSizeFields, OnlyWholeSidesFromOneToTenThousandAreTaken)
{
    // Blanks around the number are ignored and both limits, 1 and 10000, are accepted. Anything
    // else gives no value rather than the nearest allowed one.
    const struct
    {
        const char *typed;
        std::optional<int> side;
    } cases[] = { { "1", 1 }, { " 640 ", 640 }, { "10000", 10000 }, { "0", std::nullopt }, { "-5", std::nullopt },
        { "10001", std::nullopt }, { "12.5", std::nullopt }, { "", std::nullopt }, { "abc", std::nullopt } };
    for (const auto &c : cases)
        EXPECT_EQ(CanvasSize::sideOf(QString::fromLatin1(c.typed)), c.side) << c.typed;
}
