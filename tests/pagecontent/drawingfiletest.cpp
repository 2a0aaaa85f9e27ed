// The drawing file format: golden bytes, reading fixtures, round trips of every kind, strict reading, inserts.
#include "drawingtesthelpers.h"

#include "pagecontent/drawing/arrow.h"
#include "pagecontent/drawing/ellipse.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/rect.h"
#include "pagecontent/drawing/roundrect.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"
#include "pagecontent/drawing/zarnmetaimage.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/componentwriter.h"
#include "support/drawingfixtures.h"
#include "support/testoutput.h"

#include <QFile>
#include <QTemporaryDir>

using namespace drawing;
using drawingtest::DrawingTest;
using drawingtest::pixelNear;

namespace {
// A new root gets an automatic name of its own. Giving it the fixtures' fixed names makes the
// written bytes comparable.
void nameRootAsTheFixtures(BlockDocument &document)
{
    document.root()->setName(drawingfixtures::kRootName);
    document.root()->setBlockName(drawingfixtures::kRootBlockName);
}

// The type byte of a property's value in a stream: the byte after the property's name.
int valueTypeOf(const QByteArray &stream, const QByteArray &propertyName)
{
    // A property name is stored as a length byte followed by its letters. Searching with that byte
    // included keeps "Text" from matching inside a longer name. Only the first match in the stream
    // counts, so tests keep a single block with the property they look up.
    const QByteArray key = char(propertyName.size()) + propertyName;
    const qsizetype at = stream.indexOf(key);
    return at < 0 ? -1 : uchar(stream.at(at + key.size()));
}

// Loads the bytes into a new document and writes them out again. A failed load is reported but
// does not end the test, so the caller's comparison still runs.
QByteArray reread(const QByteArray &bytes)
{
    BlockDocument document;
    const StreamStatus status = document.loadFromStream(bytes);
    EXPECT_TRUE(status.ok()) << qPrintable(status.errorMessage());
    return document.writeDocumentStream();
}

QByteArray writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toUtf8();
}

// Every kind with values away from their defaults, so a round trip has something to lose.
void fillWithEveryKind(BlockDocument &document)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    Root *root = document.root();
    double left = 0;
    // Adds a block to the root and puts it 1.5 to the right of the one before. At 1.2 wide the
    // unturned blocks do not overlap. The bounds are set after the block has joined its parent.
    auto place = [&](Block *block) {
        root->addChild(block);
        block->setBlockBounds(false, left += 1.5, 1, 1.2, 0.8, 0);
        return block;
    };
    // The order of the blocks is part of the contract with the tests. One call adds 16 children:
    // the line is at index 4, the image at 13, the meta image at 14 and the group at 15. A kind
    // inserted in between shifts the indexes used further down.
    Block *rect = place(new Rect);
    rect->fill().style = FillPattern;
    rect->fill().pattern = FillPatternWeave;
    rect->setAngle(12.5);
    rect->setHyperlink("https://example.org/a b");
    rect->setText("ten letter");
    place(new NewRect)->setData(77);
    Block *round = place(new RoundRect);
    round->fill().style = FillTexture;
    round->fill().setTexture(picture);
    round->fill().textureScaleX = 0.5;
    Block *ellipse = place(new Ellipse);
    ellipse->fill().style = FillPathGradient;
    ellipse->fill().gradientColor = 0xFF00FF00;
    ellipse->stroke().pattern = LinePaternDot;
    Block *line = place(new Line);
    line->stroke().capEnd = StrokeStyle::CapArrowAnchor;
    place(new Arrow)->setAlign(salLeft);
    auto *text = dynamic_cast<TextBlock *>(place(new TextBlock));
    // Text outside Latin, so the round trip also covers a value that does not fit one byte per
    // letter.
    text->setText(QStringLiteral("Привет мир"));
    text->setStyle(TextFontStyleBoldItalic);
    text->setTextAlign(TextAlignNear);
    // All six vertex shapes get the same four points. fitToPoints comes last because the block has
    // to be fitted to the complete set.
    for (Block *shape : { static_cast<Block *>(new Polygon), static_cast<Block *>(new Polyline),
             static_cast<Block *>(new Spline), static_cast<Block *>(new FillSpline), static_cast<Block *>(new Bezier),
             static_cast<Block *>(new FillBezier) }) {
        auto *vertices = dynamic_cast<VertexShape *>(place(shape));
        for (const QPointF &vertex : { QPointF(0, 0), QPointF(1, 0.2), QPointF(0.4, 1), QPointF(1, 1) })
            vertices->addVertex(vertex.x(), vertex.y());
        vertices->fitToPoints();
    }
    dynamic_cast<Image *>(place(new Image))->setImage(picture);
    // These bytes are not a picture on purpose: the block has to carry them through a round trip
    // unchanged, whether or not they can be decoded.
    dynamic_cast<ZarnMetaImage *>(place(new ZarnMetaImage))->setBytes("\x89PNG not really");
    // A block inside a block: nesting, and the two flags on the inner one, have to survive as
    // well.
    Block *group = place(new Block);
    auto *inner = new Rect;
    group->addChild(inner);
    inner->setGrouped(true);
    inner->setLocked(true);
}

// A drawing big enough for its blocks to be read while its stream is still being checked.
void fillWithEnoughToReadAhead(BlockDocument &document)
{
    // 24 copies of 16 blocks give 384. The test of the big drawing asserts that this is enough to
    // reach the read-ahead threshold, so lowering the number fails there first.
    constexpr int kCopies = 24;
    for (int copy = 0; copy < kCopies; ++copy)
        fillWithEveryKind(document);
}
} // namespace

TEST_F(DrawingTest, NewDrawingSavesAsTheHandWrittenBytes)
{
    nameRootAsTheFixtures(document);
    // Compared as hex so that a mismatch prints readable text instead of raw bytes.
    EXPECT_EQ(document.writeDocumentStream().toHex(), drawingfixtures::emptyDrawing().toHex());
}

TEST_F(DrawingTest, NewDrawingTextFormIsTheHandWrittenText)
{
    nameRootAsTheFixtures(document);
    // Colours appear as signed 32-bit numbers: -1 is 0xFFFFFFFF, opaque white, and -16777216 is
    // 0xFF000000, opaque black. The order of the lines is the order in which properties are
    // written, so reordering them in the writer changes this text and the binary form too.
    const QByteArray expected = "object BlockDocument: BlockDocument\n"
                                "  UnitType = Inch\n"
                                "  Paper.Kind = A4\n"
                                "  Paper.Orientation = Portrait\n"
                                "  Paper.Width = 8.27\n"
                                "  Paper.Height = 11.69\n"
                                "  object Root0123456789ABCDEF0123456789ABCDEF: Root\n"
                                "    Align = salScale\n"
                                "    BlockName = 'Root0123456789ABCDEF0123456789ABCDEF1'\n"
                                "    Grouped = False\n"
                                "    Locked = False\n"
                                "    Fill.Color = -1\n"
                                "    Fill.Style = FillSolid\n"
                                "    Fill.Pattern = FillPatternHorizontal\n"
                                "    Fill.PatternColor = -16777216\n"
                                "    Fill.GradientColor = -16777216\n"
                                "    Fill.Texture.Data = {\n"
                                "      3A000000424D3A00000000000000360000002800000001000000010000000100\n"
                                "      18000000000004000000C40E0000C40E0000000000000000000000000000}\n"
                                "    Fill.TextureWrapStyle = TexWrapModeTile\n"
                                "    Fill.TextureScaleX = 1.0\n"
                                "    Fill.TextureScaleY = 1.0\n"
                                "    Stroke.Clear = False\n"
                                "    Stroke.Cap = 0\n"
                                "    Stroke.CapEnd = 0\n"
                                "    Stroke.Color = -16777216\n"
                                "    Stroke.Pattern = LinePaternSolid\n"
                                "    Stroke.Width = 0.01\n"
                                "    Points = <>\n"
                                "    Width = 1.0\n"
                                "    Height = 1.0\n"
                                "    Data = 0\n"
                                "  end\n"
                                "end\n";
    const StreamResult<QByteArray> text = document.writeDocumentText();
    ASSERT_TRUE(text.ok()) << qPrintable(text.errorMessage());
    EXPECT_EQ(text.value(), expected);
    BlockDocument fromText;
    // The other direction: reading the text and writing it in binary must give the fixture's
    // bytes, so the two forms are interchangeable for a new drawing.
    ASSERT_TRUE(fromText.readDocumentText(expected).ok());
    EXPECT_EQ(fromText.writeDocumentStream().toHex(), drawingfixtures::emptyDrawing().toHex());
}

TEST_F(DrawingTest, FixtureDrawingReadsIntoItsBlocks)
{
    ASSERT_TRUE(document.loadFromStream(drawingfixtures::rectDrawing()).ok());
    EXPECT_EQ(document.unitType(), Inch);
    EXPECT_DOUBLE_EQ(document.paper().height(), 11.69);
    ASSERT_EQ(root()->childCount(), 1);
    EXPECT_EQ(root()->name(), drawingfixtures::kRootName);
    auto *rect = dynamic_cast<Rect *>(root()->child(0));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->name(), drawingfixtures::kRectName);
    EXPECT_EQ(rect->getBoundsRect(), QRectF(1, 0.5, 2, 1));
    EXPECT_EQ(rect->angle(), 30);
    EXPECT_EQ(rect->hyperlink(), "https://example.org");
    EXPECT_EQ(rect->fill().color, 0xFFFF0000u);
    EXPECT_EQ(rect->points().count(), 3); // the stream's points replace the constructor's
    // In the block's own coordinates: half of the 2 x 1 size, not a place on the page.
    EXPECT_EQ(rect->rotationCenter(), QPointF(1, 0.5));
    ASSERT_EQ(rect->childCount(), 1); // the stream's text block, not the constructor's
    EXPECT_EQ(rect->child(0)->name(), drawingfixtures::kTextName);
    EXPECT_EQ(rect->getText(), "Hi");
    EXPECT_EQ(rect->child(0)->points().count(), 13); // an empty collection keeps the constructor's points
    EXPECT_FALSE(rect->isReading());
    const QByteArray written = document.writeDocumentStream();
    // Compares the document's own output with a second pass over it: once written, a drawing no
    // longer changes by being loaded and saved.
    EXPECT_EQ(reread(written), written);
}

TEST_F(DrawingTest, BlocksReadWithoutNamesOrPointsGetWhatTheyWouldBeMadeWith)
{
    // Only class and object names are given. Everything else has to come from the constructors,
    // which the blocks made below stand for.
    const QByteArray text = "object BlockDocument: BlockDocument\n"
                            "  object Root1: Root\n"
                            "    object Rect1: Rect\n"
                            "    end\n"
                            "    object Line1: Line\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    ASSERT_TRUE(document.readDocumentText(text).ok());
    ASSERT_EQ(root()->childCount(), 2);
    const Rect madeRect;
    const Line madeLine;
    const Block *made[] = { &madeRect, &madeLine };
    EXPECT_EQ(root()->child(0)->name(), "Rect1");
    EXPECT_FALSE(root()->child(0)->blockName().isEmpty());
    // The missing block names are filled in, and each block gets a different one.
    EXPECT_NE(root()->child(0)->blockName(), root()->child(1)->blockName());
    for (int child = 0; child < 2; ++child) {
        const BlockPoints &points = root()->child(child)->points();
        const BlockPoints &expected = made[child]->points();
        ASSERT_EQ(points.count(), expected.count()) << child;
        for (int index = 0; index < expected.count(); ++index) {
            const BlockPoint *point = points.at(index);
            EXPECT_EQ(point->kind, expected.at(index)->kind) << child << ", " << index;
            EXPECT_EQ(point->position(), expected.at(index)->position()) << child << ", " << index;
            // The ends of a line turn about each other, among the block's own points.
            const BlockPoint *centre = expected.at(index)->centerPoint;
            // Both centres are null or both are set, and the test stops otherwise, so the names
            // below can be read through both pointers.
            ASSERT_EQ(point->centerPoint == nullptr, centre == nullptr) << child << ", " << index;
            if (centre)
                EXPECT_EQ(point->centerPoint->name, centre->name);
        }
    }
}

TEST_F(DrawingTest, PointsReadWithoutANameGetAnAutomaticOne)
{
    // The first point has a position but no name, the second a name but no position. The two
    // replace the rectangle's constructed points, hence the count of 2.
    const QByteArray text = "object BlockDocument: BlockDocument\n"
                            "  object Root1: Root\n"
                            "    object Rect1: Rect\n"
                            "      Points = <\n"
                            "        item\n"
                            "          X = 1.0\n"
                            "        end\n"
                            "        item\n"
                            "          Name = 'corner'\n"
                            "        end>\n"
                            "    end\n"
                            "  end\n"
                            "end\n";
    const StreamStatus status = document.readDocumentText(text);
    ASSERT_TRUE(status.ok()) << qPrintable(status.errorMessage());
    const BlockPoints &points = root()->child(0)->points();
    ASSERT_EQ(points.count(), 2);
    EXPECT_TRUE(points.at(0)->name.startsWith("BlockPoint")) << qPrintable(points.at(0)->name);
    EXPECT_EQ(points.at(0)->x, 1.0);
    EXPECT_EQ(points.at(1)->name, "corner");
}

TEST_F(DrawingTest, FixtureDrawingPaintsItsRotatedRect)
{
    ASSERT_TRUE(document.loadFromStream(drawingfixtures::rectDrawing()).ok());
    const QImage image = drawingtest::render(document, 300, 200, 100);
    image.save(testOutputPath("drawing-fixture.png"));
    // The middle of the 2 x 1 block. Turning about the centre leaves it in place, so it stays at
    // page (1 + 1, 0.5 + 0.5) = (2, 1), which is pixel (200, 100) at 100 pixels per unit.
    const QPointF centre = root()->child(0)->localToPage(QPointF(1, 0.5));
    // The probe is (30, 20) pixels away from the centre, a distance of about 36. That is less than
    // half the height of 50, so it lies inside the rectangle at any angle.
    EXPECT_TRUE(pixelNear(image, int(centre.x() * 100) - 30, int(centre.y() * 100) - 20, Qt::red));
    EXPECT_TRUE(pixelNear(image, 5, 195, Qt::white));
}

TEST_F(DrawingTest, EveryKindWritesAndReadsBackToTheSameBytes)
{
    fillWithEveryKind(document);
    const QByteArray written = document.writeDocumentStream();
    BlockDocument again;
    ASSERT_TRUE(again.loadFromStream(written).ok());
    // Has to hold before the loop, which uses one index for both documents.
    ASSERT_EQ(again.root()->childCount(), document.root()->childCount());
    for (int index = 0; index < document.root()->childCount(); ++index) {
        Block *before = document.root()->child(index);
        Block *after = again.root()->child(index);
        EXPECT_EQ(after->className(), before->className());
        EXPECT_EQ(after->getBoundsRect(), before->getBoundsRect()) << qPrintable(before->className());
        EXPECT_EQ(after->angle(), before->angle());
        EXPECT_EQ(after->points().count(), before->points().count());
        EXPECT_EQ(after->fill(), before->fill()) << qPrintable(before->className());
        EXPECT_EQ(after->stroke(), before->stroke());
        EXPECT_EQ(after->childCount(), before->childCount()) << qPrintable(before->className());
        EXPECT_EQ(after->getText(), before->getText());
    }
    // Index 13 is the image and 14 the meta image, in the order in which fillWithEveryKind adds
    // them.
    auto *image = dynamic_cast<Image *>(again.root()->child(13));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->image().pixelColor(1, 1), QColor(Qt::blue));
    auto *meta = dynamic_cast<ZarnMetaImage *>(again.root()->child(14));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->bytes(), "\x89PNG not really");
    EXPECT_EQ(again.writeDocumentStream(), written);
    // At 40 pixels per unit the picture is 7.5 units wide, so it compares roughly the first four
    // blocks. The later ones are covered by the byte comparison.
    EXPECT_EQ(drawingtest::render(again, 300, 200, 40), drawingtest::render(document, 300, 200, 40));
}

TEST_F(DrawingTest, WritingStraightIntoTheStreamGivesTheBytesOfTheRecordTree)
{
    // Objects write their properties straight into the stream; the record tree (text form, merging with kept
    // properties) goes through values first. Both must give one stream.
    fillWithEveryKind(document);
    double left = 0;
    // One text for each string type. 255 letters are the most a single length byte can count, so
    // 256 move on to the long form; the other two need the UTF-8 and the wide form.
    for (const QString &text :
        { QStringLiteral("mostly latin é"), QString(255, u'S'), QString(256, u'L'), QStringLiteral("десятьбукв") })
        add<TextBlock>(left += 1, 3)->setText(text);
    // A block name outside Latin sends a property other than Text through the same choice of
    // string type.
    add<Rect>(3, 3)->setBlockName(QStringLiteral("Блок"));
    Rect *target = add<Rect>(4, 0, 2, 2);
    Line *connector = add<Line>(0, 1, 1, 1);
    // Ties the line's end to one of the rectangle's points, so that the stream also contains a
    // list of connected points.
    target->points().at(13)->attach(connector->findPoint("end"));
    target->updateConnections(true);
    const QByteArray direct = document.writeDocumentStream();
    // The type byte follows the property name directly. Each of the four types must occur, or the
    // comparison below would not cover it.
    for (const int stringType : { 6, 12, 18, 20 })
        EXPECT_TRUE(direct.contains(QByteArrayLiteral("Text") + char(stringType))) << "no text of type " << stringType;
    EXPECT_TRUE(direct.contains("ConnectedPointsList"));
    const QByteArray throughTree = ComponentStream::write(ComponentWriter::toRecord(document));
    // Equal sizes first, so that the loop can index both streams. Comparing byte by byte then
    // names the first offset that differs, where comparing the arrays whole would not.
    ASSERT_EQ(direct.size(), throughTree.size());
    for (qsizetype at = 0; at < direct.size(); ++at)
        ASSERT_EQ(uchar(direct.at(at)), uchar(throughTree.at(at))) << "first difference at byte " << at;
}

TEST_F(DrawingTest, TexturesChangedAfterASaveOrALoadAreTheirOwn)
{
    // Pictures converted for a file are kept for the next ones alike; a change must never reach another block.
    QImage yellow(2, 2, QImage::Format_RGB32);
    yellow.fill(Qt::yellow);
    // Two blocks with the same picture, so that a conversion kept for one may serve the other.
    for (int index = 0; index < 2; ++index)
        add<Rect>(index, 0, 1, 1)->fill().setTexture(yellow);
    const QByteArray first = document.writeDocumentStream();
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Only the first block changes. If the kept conversion were reused for it, the second stream
    // would equal the first.
    dynamic_cast<Rect *>(root()->child(0))->fill().setTexture(blue);
    const QByteArray second = document.writeDocumentStream();
    EXPECT_NE(second, first);

    BlockDocument loaded;
    ASSERT_TRUE(loaded.loadFromStream(second).ok());
    EXPECT_EQ(loaded.root()->child(0)->fill().texture().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(loaded.root()->child(1)->fill().texture().pixelColor(0, 0), QColor(Qt::yellow));
    // A second document from the same bytes: giving its block a new texture must leave the first
    // document's picture, and what it writes, as they were.
    BlockDocument again;
    ASSERT_TRUE(again.loadFromStream(second).ok());
    again.root()->child(1)->fill().setTexture(blue);
    EXPECT_EQ(loaded.root()->child(1)->fill().texture().pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(loaded.writeDocumentStream(), second);
}

TEST_F(DrawingTest, EveryKindSurvivesTheTextForm)
{
    fillWithEveryKind(document);
    const StreamResult<QByteArray> text = document.writeDocumentText();
    ASSERT_TRUE(text.ok()) << qPrintable(text.errorMessage());
    BlockDocument again;
    // loadFromStreamAny gets text here, so the test also covers its recognising of the form.
    ASSERT_TRUE(again.loadFromStreamAny(text.value()).ok());
    EXPECT_EQ(again.writeDocumentStream(), document.writeDocumentStream());
}

TEST_F(DrawingTest, WriterPicksValueTypesByValue)
{
    TextBlock *latin = add<TextBlock>();
    latin->setText("tenletters");
    QByteArray stream = document.writeDocumentStream();
    // Plain Latin text of up to 255 letters takes type 6, the short string with one length byte.
    EXPECT_EQ(valueTypeOf(stream, "Text"), 6);
    // Ten Cyrillic letters take 20 bytes in UTF-8 and 20 in UTF-16; with the sizes equal the wide
    // form, type 18, is written.
    latin->setText(QStringLiteral("десятьбукв"));
    EXPECT_EQ(valueTypeOf(document.writeDocumentStream(), "Text"), 18);
    // 14 characters take 15 bytes in UTF-8 but 28 in UTF-16, so here the UTF-8 form, type 20, is
    // written.
    latin->setText(QStringLiteral("mostly latin é"));
    EXPECT_EQ(valueTypeOf(document.writeDocumentStream(), "Text"), 20);
    latin->fill().patternColor = 0xFF000000;
    stream = document.writeDocumentStream();
    // A name length of 17, the name, type 4 and the four bytes of 0xFF000000 with the lowest
    // first: 1 + 17 + 1 + 4 = 23. The literal is split after \x11 because the F that follows would
    // otherwise be read as another hex digit.
    EXPECT_NE(stream.indexOf(QByteArray("\x11"
                                        "Fill.PatternColor\x04\x00\x00\x00\xFF",
                  23)),
        -1);
    // A small number takes type 2 with a single byte: 1 + 4 + 1 + 1 = 7. Data is written even when
    // it is 0.
    EXPECT_NE(stream.indexOf(QByteArray("\x04"
                                        "Data\x02\x00",
                  7)),
        -1);
    // Angle, in contrast, is left out for a block that has not been turned.
    EXPECT_EQ(stream.indexOf(QByteArray("\x05"
                                        "Angle")),
        -1);
}

TEST_F(DrawingTest, ABigDrawingReadsBackWholeWithItsLinksAcrossTheDrawing)
{
    // Enough blocks to be read while the stream is checked, and a connector joining the first block to a late one.
    fillWithEnoughToReadAhead(document);
    Block *first = root()->child(0);
    // The last copy starts 16 from the end and its line is at index 4, so 12 from the end: 384 -
    // 12 = 372. The class name is asserted next in case the order of kinds changes.
    Block *lateLine = root()->child(root()->childCount() - 12);
    ASSERT_EQ(lateLine->className(), QStringLiteral("Line"));
    first->points().at(13)->attach(lateLine->findPoint("end"));
    const QByteArray written = document.writeDocumentStream();
    // Makes sure that the drawing is big enough for reading ahead; below this size the test would
    // pass without covering it.
    ASSERT_GE(written.size(), ComponentStream::bytesWorthReadingAhead);

    BlockDocument again;
    ASSERT_TRUE(again.loadFromStream(written).ok());
    EXPECT_EQ(again.writeDocumentStream(), written);
    ASSERT_EQ(again.root()->childCount(), root()->childCount());
    // The link has to be resolved across almost the whole drawing, and to the block of the new
    // document, not to the one it was written from.
    EXPECT_EQ(again.root()->child(root()->childCount() - 12)->findPoint("end")->attachedTo, again.root()->child(0));
}

TEST_F(DrawingTest, TheFirstRefusedBlockOfABigDrawingIsTheErrorAndNothingIsKept)
{
    fillWithEnoughToReadAhead(document);
    // Blocks 30 and 70 belong to different copies, so the two faults lie well apart in the stream.
    root()->child(30)->setHyperlink("first fault");
    root()->child(70)->setHyperlink("second fault");
    QByteArray written = document.writeDocumentStream();
    // The misspelt name is as long as the right one, so all length bytes in the stream stay valid
    // and only the name is refused. 0x0B is the length of "first fault", 11, and 0x0C that of the
    // second text, 12.
    written.replace("Hyperlink\x06\x0B"
                    "first fault",
        "Hyperlonk\x06\x0B"
        "first fault");
    written.replace("Hyperlink\x06\x0C"
                    "second fault",
        "Hyperlank\x06\x0C"
        "second fault");

    BlockDocument again;
    const StreamStatus status = again.loadFromStream(written);
    ASSERT_FALSE(status.ok());
    // The error must name the fault that comes first in the stream, whatever order the blocks are
    // read in.
    EXPECT_TRUE(status.errorMessage().contains("Hyperlonk")) << qPrintable(status.errorMessage());
    EXPECT_EQ(again.root()->childCount(), 0);
}

TEST_F(DrawingTest, StrictReadingRejectsUnknownClassesAndProperties)
{
    StreamStatus status = document.loadFromStream(drawingfixtures::drawingWithUnknownClass());
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.errorMessage().contains("Gadget")) << qPrintable(status.errorMessage());
    EXPECT_EQ(document.root()->childCount(), 0) << "the block read before the refused one is not kept";
    status = document.loadFromStream(drawingfixtures::drawingWithUnknownProperty());
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.errorMessage().contains("Colour")) << qPrintable(status.errorMessage());
    // A wrong signature is refused before anything else can be read.
    EXPECT_FALSE(document.loadFromStream("TPF1").ok());
    const QByteArray whole = drawingfixtures::rectDrawing();
    // Cuts the stream at every seventh length, starting with an empty one. Each shortened stream
    // has to be refused, wherever the cut falls.
    for (qsizetype length = 0; length < whole.size(); length += 7)
        EXPECT_FALSE(document.loadFromStream(whole.left(length)).ok()) << length;
    EXPECT_FALSE(document.loadFromStreamAny("object Nonsense").ok());
    // After all these failures in a row the document is still empty, so no attempt left part of
    // its blocks behind.
    EXPECT_EQ(document.root()->childCount(), 0);
}

TEST_F(DrawingTest, ATextureThatPromisesMorePixelsThanItsBytesHoldIsRefusedNotExpanded)
{
    const StreamStatus status = document.loadFromStream(drawingfixtures::drawingWithOversizedTexture());
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.errorMessage().contains("texture")) << qPrintable(status.errorMessage());
    EXPECT_EQ(document.root()->childCount(), 0);
    // What the document writes afterwards stays small, so neither the texture nor the block that
    // carried it was taken over.
    EXPECT_LT(document.writeDocumentStream().size(), 10000);
}

TEST_F(DrawingTest, AStoredPointUnitDrawingLoadsWithItsNumbersUnchanged)
{
    add<Rect>(10, 20, 30, 40);
    document.setUnitType(Pt);
    // Taken after the change of unit, so it holds the numbers as they are stored. Loading must not
    // convert them again.
    const QRectF box = root()->child(0)->getBoundsRect();
    // The stream is complete before the load begins, so the document can be read back into itself.
    ASSERT_TRUE(document.loadFromStream(document.writeDocumentStream()).ok());
    EXPECT_EQ(document.unitType(), Pt);
    EXPECT_EQ(root()->child(0)->getBoundsRect(), box);
}

TEST_F(DrawingTest, ALoadedConnectorStillFollowsItsBlock)
{
    Rect *rect = add<Rect>(4, 0, 2, 2);
    Line *line = add<Line>(0, 1, 1, 1);
    rect->points().at(13)->attach(line->findPoint("end"));
    rect->updateConnections(true);
    ASSERT_TRUE(document.loadFromStream(document.writeDocumentStream()).ok());
    // The blocks are fetched again because loading replaced the old ones; rect and line must not
    // be used from here on.
    Block *loadedRect = root()->child(0);
    Block *loadedLine = root()->child(1);
    EXPECT_EQ(loadedLine->findPoint("end")->attachedTo, loadedRect);
    // Passing true moves the connected lines along with the block, where the other calls in these
    // tests pass false just to place it.
    loadedRect->setBlockBounds(true, 4, 3, 2, 2, 0);
    const QPointF end = loadedLine->localToPage(loadedLine->pointPosition("end"));
    // The line holds on to the middle of the rectangle's left side: x = 4 and y = 3 + 2 / 2 = 4.
    EXPECT_NEAR(end.x(), 4, 1e-5);
    EXPECT_NEAR(end.y(), 4, 1e-5);
}

TEST_F(DrawingTest, InsertingAFileAddsItsBlocksWithRotationAndLinks)
{
    BlockDocument source;
    // Three rectangles side by side. Only the last one is turned and given a link, so the checks
    // below also show which block the insert returns.
    for (int index = 0; index < 3; ++index) {
        auto *rect = new Rect;
        source.addBlock(rect);
        rect->setBlockBounds(false, index, 0, 1, 1, 0);
    }
    source.root()->child(2)->setAngle(45);
    source.root()->child(2)->setHyperlink("quillbox://id.7");
    QTemporaryDir folder;
    const QString path = folder.filePath("three.qbd");
    ASSERT_TRUE(source.saveToFile(path).ok());
    // A block that is already there: the insert has to add to the drawing and not replace it,
    // giving 1 + 3 = 4 children.
    add<Ellipse>();
    const StreamResult<Block *> inserted = document.insertBlockFromFile(path);
    ASSERT_TRUE(inserted.ok()) << qPrintable(inserted.errorMessage());
    EXPECT_EQ(root()->childCount(), 4);
    // The result is the last block inserted, now a child of this document at index 3.
    EXPECT_EQ(inserted.value(), root()->child(3));
    EXPECT_EQ(inserted.value()->angle(), 45);
    EXPECT_EQ(inserted.value()->hyperlink(), "quillbox://id.7");
    EXPECT_EQ(inserted.value()->getRotatedBounds(), source.root()->child(2)->getRotatedBounds());
    EXPECT_FALSE(document.insertBlockFromFile(folder.filePath("missing.qbd")).ok());
}

TEST_F(DrawingTest, TextFileInsertsEveryBlockAndAnUnreadableOneNothing)
{
    BlockDocument source;
    source.addBlock(new Rect);
    source.addBlock(new Line);
    QTemporaryDir folder;
    const QString path = folder.filePath("two.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.writeDocumentText().value());
    // Closed before the insert so that the buffered bytes are on disk when the file is opened for
    // reading.
    file.close();
    const StreamResult<Block *> inserted = document.insertBlocksFromTextFile(path);
    ASSERT_TRUE(inserted.ok());
    EXPECT_EQ(root()->childCount(), 2);
    // As with the binary file, the block returned is the last one inserted.
    EXPECT_EQ(inserted.value()->className(), "Line");
    const QString broken = folder.filePath("broken.txt");
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("object X: Y");
    brokenFile.close();
    EXPECT_FALSE(document.insertBlocksFromTextFile(broken).ok());
    // The count is unchanged: a text that does not read adds nothing to the blocks already there.
    EXPECT_EQ(root()->childCount(), 2);
}

TEST_F(DrawingTest, SavingOverAFileThatCannotBeWrittenFailsAndSaysSo)
{
    // The folder does not exist, so the file cannot be created, and the status has to carry a
    // message that can be shown to the user.
    const StreamStatus status = document.saveToFile("/nonexistent-folder/drawing.qbd");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.errorMessage().isEmpty());
}
