// The drawing embedded in a note: its counted payload in the note's RVF, the text form, kept bytes, the widget.
#include "pagecontent/drawingview/zarndtp.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/zarndtppagewidget.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/pagecontentclasses.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richdocument.h"
#include "platform/streaming/componentstream.h"
#include "support/drawingfixtures.h"
#include "support/pageobjectfixtures.h"
#include "support/testoutput.h"
#include "ui/mouseevents.h"

#include <QCoreApplication>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace drawing;

namespace {

class EmbeddedDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite. Loading a note creates its objects
        // through this shared factory, so the classes have to be known first; the drawing itself
        // comes with the second call.
        registerPageContentClasses(PageObjectFactory::instance());
        registerEditorPageContentClasses(PageObjectFactory::instance());
    }

    static std::shared_ptr<ZarnDTPObject> drawingAt(const RichDocument &document, int index)
    {
        // Gives null both when there is no object at this index and when the object is of another
        // class, so callers check the result before using it. In the notes built by the fixtures
        // the drawing has index 1.
        const RichObjectPtr item = document.topLevel().object(index);
        return item ? std::dynamic_pointer_cast<ZarnDTPObject>(item->control.object) : nullptr;
    }
};

// The text form of a millimetre drawing with one 20 x 10 rectangle at (10, 5), written by hand.
const QByteArray kTextDrawing = "object BlockDocument: BlockDocument\r\n"
                                "  UnitType = Millimeter\r\n"
                                "  object Root1: Root\r\n"
                                "    object Rect1: Rect\r\n"
                                "      Left = 10.000000000000000000\r\n"
                                "      Top = 5.000000000000000000\r\n"
                                "      Width = 20.000000000000000000\r\n"
                                "      Height = 10.000000000000000000\r\n"
                                "    end\r\n"
                                "  end\r\n"
                                "end\r\n";

// The one-rectangle drawing as this program writes it: the note's framing around it (record, control, count) is
// spelled by hand in the fixture; the drawing stream's own bytes are the drawing writer's, checked by its tests.
QByteArray rectDocument()
{
    // The fixture's bytes are read and written once, which brings them into the writer's own form.
    // Only then can a note saved again be expected to match byte for byte.
    BlockDocument document;
    document.loadFromStream(drawingfixtures::rectDrawing());
    return document.writeDocumentStream();
}

} // namespace

TEST_F(EmbeddedDrawing, ANoteWithOneRectangleLoadsAndSavesItsBytesUnchanged)
{
    const QByteArray note = PageObjectFixtures::noteWithDrawing(rectDocument());
    RichDocument document;
    ASSERT_EQ(document.loadRvf(note), RichLoadResult::Loaded);
    const auto drawing = drawingAt(document, 1);
    ASSERT_TRUE(drawing);
    const BlockDocument &shown = drawing->content()->document();
    EXPECT_EQ(shown.unitType(), Inch);
    // Must hold before child(0) is used below.
    ASSERT_EQ(shown.root()->childCount(), 1);
    const Block *rect = shown.root()->child(0);
    EXPECT_EQ(rect->className(), QStringLiteral("Rect"));
    EXPECT_DOUBLE_EQ(rect->left(), 1);
    EXPECT_DOUBLE_EQ(rect->top(), 0.5);
    EXPECT_DOUBLE_EQ(rect->width(), 2);
    EXPECT_DOUBLE_EQ(rect->height(), 1);
    // The object was looked at but not changed, and reading it must not alter what is saved.
    EXPECT_EQ(document.saveRvf(), note) << "the golden note, byte for byte";
}

TEST_F(EmbeddedDrawing, TheCountIsTheDocumentsLengthAndTheStreamGoesOnAfterIt)
{
    ZarnDTPObject object;
    // The content takes the bare drawing without a count; the count is added only when the object
    // is saved.
    ASSERT_TRUE(object.content()->load(drawingfixtures::rectDrawing()));
    const QByteArray stream = object.save();
    const StreamComponent record = ComponentStream::read(stream).value();
    const StreamValue *payload = record.property(QStringLiteral("ZarnDTPDocument"));
    ASSERT_NE(payload, nullptr);
    // A payload that is not binary becomes an empty array, so the length check below fails in an
    // orderly way instead of the count being read from missing bytes.
    const QByteArray value = payload->toBinary().value_or(QByteArray());
    ASSERT_GE(value.size(), 4);
    const qint32 count = qFromLittleEndian<qint32>(value.constData());
    // The count leaves out its own four bytes: a value of 104 bytes would carry a count of 100.
    EXPECT_EQ(count, value.size() - 4);
    EXPECT_EQ(value.mid(4), object.content()->document().writeDocumentStream());
    EXPECT_TRUE(stream.endsWith(QByteArray(2, '\0'))) << "the record's ends follow the payload";
}

TEST_F(EmbeddedDrawing, PayloadsOfEveryKind)
{
    // A drawing with no document and one that cannot be read both show 0 blocks; only readOnly
    // tells them apart. The empty one may be drawn into, while the other is locked so that its
    // bytes are kept.
    struct Case
    {
        const char *what;
        QByteArray document;
        int blocks;
        bool readOnly;
    } const cases[] = {
        { "binary form", drawingfixtures::rectDrawing(), 1, false },
        { "text form", kTextDrawing, 1, false },
        { "no document (count 0)", QByteArray(), 0, false },
        { "neither form", QByteArray("object Nonsense\r\n\x01\x02\x03"), 0, true },
    };
    for (const Case &c : cases) {
        const QByteArray note = PageObjectFixtures::noteWithDrawing(c.document);
        RichDocument document;
        ASSERT_EQ(document.loadRvf(note), RichLoadResult::Loaded) << c.what;
        const auto drawing = drawingAt(document, 1);
        ASSERT_TRUE(drawing) << c.what;
        EXPECT_EQ(drawing->content()->document().root()->childCount(), c.blocks) << c.what;
        EXPECT_EQ(drawing->content()->isReadOnly(), c.readOnly) << c.what;
        // Only the unreadable payload is compared byte for byte. For the other kinds the test
        // makes no claim about the saved form.
        if (c.readOnly)
            EXPECT_EQ(document.saveRvf(), note) << "bytes that do not read are stored back unchanged";
    }
    RichDocument text;
    ASSERT_EQ(text.loadRvf(PageObjectFixtures::noteWithDrawing(kTextDrawing)), RichLoadResult::Loaded);
    // The reference outlives the temporary pointer because the note itself still holds the object,
    // so text must stay alive as long as it is used.
    const BlockDocument &millimetres = drawingAt(text, 1)->content()->document();
    EXPECT_EQ(millimetres.unitType(), Millimeter);
    EXPECT_DOUBLE_EQ(millimetres.root()->child(0)->width(), 20);
}

TEST_F(EmbeddedDrawing, ADrawingInANestedBoxSurvivesSaveAndReopen)
{
    const QByteArray note = PageObjectFixtures::noteWithNestedDrawing(rectDocument());
    RichDocument document;
    ASSERT_EQ(document.loadRvf(note), RichLoadResult::Loaded);
    const RichObjectPtr item = document.topLevel().object(1);
    ASSERT_TRUE(item);
    const auto box = std::dynamic_pointer_cast<NestedTextObject>(item->control.object);
    ASSERT_TRUE(box);
    // The same index is used at two levels: the box is object 1 of the note, and the drawing is
    // object 1 of the box's own document.
    const auto inner = drawingAt(box->document(), 1);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->content()->document().root()->childCount(), 1);

    RichDocument reopened;
    ASSERT_EQ(reopened.loadRvf(document.saveRvf()), RichLoadResult::Loaded);
    // Two loads and two saves lie between these bytes and the original, so a loss in either the
    // box or the drawing within it would show.
    EXPECT_EQ(reopened.saveRvf(), note);
}

TEST_F(EmbeddedDrawing, OnlyTheEditorRegistersTheDrawing)
{
    // Separate factories are needed, since SetUpTestSuite has registered both groups in the shared
    // instance and the drawing would be found there.
    PageObjectFactory reader;
    registerPageContentClasses(reader);
    EXPECT_FALSE(reader.isRegistered(QString::fromLatin1(ZarnDTPObject::ClassName)));
    PageObjectFactory editor;
    registerEditorPageContentClasses(editor);
    EXPECT_TRUE(editor.isRegistered(QString::fromLatin1(ZarnDTPObject::ClassName)));
}

TEST_F(EmbeddedDrawing, TheLiveEditorDrawsIntoTheObject)
{
    // The page receives the same object that the test goes on to save and paint, so edits made in
    // the editor can be seen here without handing them over.
    const auto shared = std::make_shared<ZarnDTPObject>();
    ZarnDTPObject &object = *shared;
    ZarnDTPPageWidget page(shared, nullptr);
    page.resize(300, 200);
    TZarnDTP *editor = page.editor();
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(editor->ViewKind(), vkBlank);
    int changes = 0;
    QObject::connect(&page, &PageWidget::stateChanged, [&] { ++changes; });

    editor->SetBlockInsertMode(bimInsertRect);
    // The events go to the viewport, because that is the child of a scroll area that receives the
    // mouse. The insert mode must be set before the press, which starts the rectangle at (20, 20).
    pressAt(*editor->viewport(), { 20, 20 });
    dragTo(*editor->viewport(), { 60, 50 });
    dragTo(*editor->viewport(), { 100, 80 });
    releaseAt(*editor->viewport(), { 100, 80 });
    // Lets queued events run, so that a change reported through the event loop is counted too.
    QCoreApplication::processEvents();
    // At least one, as the number of reports during a drag is not fixed.
    EXPECT_GE(changes, 1);

    ZarnDTPObject reread;
    // The rectangle is looked for in an object read from the saved bytes, which proves that it
    // reached the stored drawing and not just the editor's display.
    ASSERT_TRUE(reread.load(object.save()));
    EXPECT_EQ(reread.content()->document().root()->childCount(), 1);

    // The image starts with undefined pixels, so the white found below has to come from paint
    // filling the background.
    QImage picture(300, 200, QImage::Format_ARGB32);
    QPainter painter(&picture);
    object.paint(painter, QRectF(0, 0, 300, 200));
    // The painter has to let go of the image before it is saved and read.
    painter.end();
    picture.save(testOutputPath("embedded-drawing.png"));
    // The point (10, 10) lies outside the rectangle, which was begun at (20, 20).
    EXPECT_EQ(picture.pixel(10, 10), 0xFFFFFFFFu);
}

TEST_F(EmbeddedDrawing, ShowingTheDrawingKeepsItsUnit)
{
    RichDocument document;
    ASSERT_EQ(document.loadRvf(PageObjectFixtures::noteWithDrawing(rectDocument())), RichLoadResult::Loaded);
    RichDocument millimetres;
    ASSERT_EQ(millimetres.loadRvf(PageObjectFixtures::noteWithDrawing(kTextDrawing)), RichLoadResult::Loaded);
    for (const RichDocument *shown : { &document, &millimetres }) {
        const auto drawing = drawingAt(*shown, 1);
        ASSERT_TRUE(drawing);
        // Unit and width are noted before the page exists, because creating the page and its
        // editor is the step that must not convert them.
        const UnitType unit = drawing->content()->document().unitType();
        const double width = drawing->content()->document().root()->child(0)->width();
        ZarnDTPPageWidget page(drawing, nullptr);
        page.resize(300, 200);
        EXPECT_EQ(page.editor()->unitType(), unit);
        EXPECT_EQ(drawing->content()->document().unitType(), unit);
        // The width is checked along with the unit, since a conversion would change the number: 2
        // inches would become 50.8 millimetres.
        EXPECT_DOUBLE_EQ(drawing->content()->document().root()->child(0)->width(), width);
    }
}
