// Model objects through component streams: the class registry, strict reading, preserving reading.
#include "platform/io/cp1252.h"
#include "platform/streaming/classregistry.h"
#include "platform/streaming/componentreader.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/componentwriter.h"
#include "platform/streaming/countedbytes.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"
#include "support/streamfixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using StreamFixtures::bytes;

// A small drawing-like model: each object records when it was loaded.
class TestNode : public StreamObject
{
public:
    // The log is borrowed and may be null; when given, it has to outlive the node, since loaded
    // appends to it.
    explicit TestNode(QString className, std::vector<QString> *loadLog = nullptr)
        : m_className(std::move(className))
        , m_loadLog(loadLog)
    {
    }
    QString streamClassName() const override { return m_className; }
    // Returning false says that the class has no such property: a strict read makes that an error,
    // a preserving read keeps the property for writing back. A refused value is reported through
    // fail instead, with true returned because the property was recognised.
    bool readProperty(PropertyReader &property) override
    {
        // The result is the position in the list: Pixel 0, Inch 1, Millimeter 2. writeProperties
        // indexes a list in the same order to get the name back, so the two must change together.
        if (property.is(u"UnitType"))
            unitType = property.toEnum({ u"Pixel", u"Inch", u"Millimeter" });
        else if (property.is(u"Fill.Color"))
            fillColor = uint32_t(property.toInt32());
        else if (property.is(u"Left"))
            left = property.toDouble();
        else if (property.is(u"Text"))
            text = property.toText();
        else
            return false;
        // Stands after the chain, so it is reached for any property the class recognises, not just
        // Text. A test can make a chosen component fail by giving it this text.
        if (text == u"refused")
            property.fail(QStringLiteral("the text is refused"));
        return true;
    }
    // The order of the calls is the order in the stream, so it has to match the fixtures for the
    // byte comparisons to hold. Empty text and a Left of 0 are left out; reading gives the same
    // values back, as the fields start out that way.
    void writeProperties(PropertyWriter &writer) const override
    {
        if (m_className == u"BlockDocument")
            writer.writeIdent("UnitType", QStringList { "Pixel", "Inch", "Millimeter" }.at(unitType));
        if (m_className == u"Rect") {
            // The colour goes out as a signed number: 0xFFFFFFFF becomes -1, which needs one byte,
            // and readProperty casts it back to unsigned.
            writer.writeInteger("Fill.Color", int32_t(fillColor));
            if (left != 0)
                writer.writeDouble("Left", left);
        }
        if (!text.isEmpty())
            writer.writeText("Text", text);
    }
    StreamStatus adoptChild(std::unique_ptr<StreamObject> child) override
    {
        children.push_back(std::move(child));
        return streamSuccess();
    }
    // The pointers are borrowed and valid only while this node keeps its children. Their order is
    // the order in which adoptChild received them, and so the order of writing.
    std::vector<const StreamObject *> streamChildren() const override
    {
        std::vector<const StreamObject *> result;
        for (const auto &child : children)
            result.push_back(child.get());
        return result;
    }
    // Appends without a lock to a vector shared by the whole tree, so the calls must come one
    // after another, even where the nodes were read on several threads.
    void loaded() override
    {
        if (m_loadLog)
            m_loadLog->push_back(componentName());
    }
    // Like a drawing and its root, which has its blocks read on several threads.
    bool readsChildrenApart() const override { return m_className == u"Root"; }
    // For a BlockDocument the grandchildren are the rects, below whichever middle component holds
    // them. Root has its children read apart as well, Layer does not; the last row of
    // kRectReadings relies on that difference.
    bool readsGrandchildrenAhead() const override { return m_className == u"BlockDocument"; }

    int unitType = 0;
    uint32_t fillColor = 0;
    double left = 0;
    QString text;
    std::vector<std::unique_ptr<StreamObject>> children;

private:
    QString m_className;
    std::vector<QString> *m_loadLog;
};

// BlockDocument is not registered, because the tests pass readInto a document they made
// themselves. The factories copy only the pointers to the name and the log: the names are literals
// and last, the log must outlive the objects made.
ClassRegistry drawingRegistry(std::vector<QString> *loadLog = nullptr)
{
    ClassRegistry registry;
    for (const char *name : { "Root", "Layer", "Rect", "TextBlock" })
        registry.registerClass(
            name, [name, loadLog](StreamObject *) { return std::make_unique<TestNode>(name, loadLog); });
    return registry;
}

// The annotation page object with the properties it models; the host control's own (Left, Cursor ...) it does not.
class TestAnnotation : public StreamObject
{
public:
    QString streamClassName() const override { return QStringLiteral("TZarnRVAnnotate"); }
    bool readProperty(PropertyReader &property) override
    {
        if (property.is(u"TitleCaption"))
            title = property.toText();
        else if (property.is(u"LastWidth"))
            lastWidth = property.toInt32();
        else if (property.is(u"LastHeight"))
            lastHeight = property.toInt32();
        else if (property.is(u"ImageIndexOpen"))
            imageIndexOpen = property.toInt32();
        else if (property.is(u"ZarnRVAnnotate"))
            content = property.toCountedBinary();
        else
            return false;
        return true;
    }
    // The order also decides where a new property goes: one that the stream did not hold is placed
    // before the property written after it here, so TitleCaption lands ahead of LastWidth. The
    // three numbers are written even at their defaults, an empty title is not.
    void writeProperties(PropertyWriter &writer) const override
    {
        if (!title.isEmpty())
            writer.writeText("TitleCaption", title);
        writer.writeInteger("LastWidth", lastWidth);
        writer.writeInteger("LastHeight", lastHeight);
        writer.writeInteger("ImageIndexOpen", imageIndexOpen);
        writer.writeCountedBinary("ZarnRVAnnotate", content);
    }

    QString title;
    int lastWidth = 200;
    int lastHeight = 200;
    int imageIndexOpen = -1;
    // The payload alone: toCountedBinary strips the count that writeCountedBinary puts in front.
    QByteArray content;
};

ClassRegistry pageObjectRegistry()
{
    ClassRegistry registry;
    registry.registerClass<TestAnnotation>("TZarnRVAnnotate");
    return registry;
}

// clang-format off
// The annotation fixture up to TitleCaption, and what follows LastWidth.
QByteArray annotationHead()
{
    // Length bytes stand in literals of their own, since a hex escape takes in every hex digit
    // after it: joined to "Cursor", \x06 would be read as \x06C. Parts with zero bytes go through
    // bytes(), because a literal turned into a QByteArray ends at its first zero.
    return "TPF0" "\x0F" "TZarnRVAnnotate" "\x0F" "ZarnRVAnnotate1" "\x04" "Left" + bytes({ 0x02, 0x10 })
        + "\x03" "Top" + bytes({ 0x03, 0x2C, 0x01 })
        + "\x05" "Width" + bytes({ 0x02, 0x0A })
        + "\x06" "Height" + bytes({ 0x02, 0x10 })
        + "\x06" "Cursor" + bytes({ 0x07, 0x0B }) + "crHandPoint";
}
QByteArray annotationTail()
{
    // The binary value has a length of 7: four bytes for the count, 03 00 00 00, and three for
    // RVF. The last two zeros end the property list and the child list.
    return "\x0A" "LastHeight" + bytes({ 0x03, 0xC8, 0x00 })
        + "\x0E" "ImageIndexOpen" + bytes({ 0x02, 0xFF })
        + "\x0E" "ZarnRVAnnotate" + bytes({ 0x0A, 0x07, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00 }) + "RVF"
        + bytes({ 0x00, 0x00 });
}
// clang-format on
} // namespace

TEST(ClassRegistry, CreatesOnlyRegisteredClassesWhateverTheCase)
{
    const ClassRegistry registry = pageObjectRegistry();
    EXPECT_TRUE(registry.create("tzarnrvannotate", nullptr).ok());
    const auto unknown = registry.create("TShellExecutor", nullptr);
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.errorMessage().contains(QLatin1String("\"TShellExecutor\", which is not known")));
}

TEST(ClassRegistry, ARegistrationUnderAnotherSpellingReplacesTheClass)
{
    ClassRegistry registry = pageObjectRegistry();
    // A factory that gives a null pointer makes create fail. Failing for each of the three
    // spellings therefore shows that one entry serves them and that the first factory is gone, not
    // kept beside the new one.
    registry.registerClass("TZARNRVANNOTATE", [](StreamObject *) { return std::unique_ptr<StreamObject>(); });
    // The new factory makes nothing, whichever spelling the stream uses.
    for (const char *spelling : { "TZarnRVAnnotate", "TZARNRVANNOTATE", "tzarnrvannotate" })
        EXPECT_FALSE(registry.create(spelling, nullptr).ok()) << spelling;
    // Registered again with a working factory, so that the failure below comes from the removal,
    // which uses another spelling.
    registry.registerClass<TestAnnotation>("TZarnRVAnnotate");
    registry.unregisterClass("tzarnrvannotate");
    EXPECT_FALSE(registry.contains("TZarnRVAnnotate"));
    EXPECT_FALSE(registry.create("TZarnRVAnnotate", nullptr).ok());
}

// The folding has to follow the characters, not one bit. The codes of @ and ` are 0x40 and 0x60,
// as far apart as A and a, yet the names differ. S caron is U+0160 and its small form U+0161, only
// 1 apart, and the byte 0x8A has to be decoded from CP-1252 before it can match either.
TEST(PropertyReader, NamesCompareWithoutRegardToCaseBeyondPlainLetters)
{
    // clang-format off
    const struct {
        QByteArray stored; // CP-1252, as a stream holds it
        const char16_t *wanted;
        bool same;
    } cases[] = {
        { "Fill.Color", u"fill.color", true },
        { "Fill.Color", u"Fill.Colour", false },
        { "H\xF6he", u"H\u00D6HE", true }, // o umlaut against its capital
        { "H\xF6he", u"Hohe", false },
        { "@Tag", u"`Tag", false }, // differ by the case bit, but are no letters
        { "\x8A" "ber", u"\u0161ber", true }, // S caron against its small form, a byte that is not Latin-1
    };
    // clang-format on
    for (const auto &entry : cases) {
        const PropertyReader property(StreamProperty { Cp1252::decode(entry.stored), StreamValue::fromInteger(1) });
        EXPECT_EQ(property.is(QStringView(entry.wanted)), entry.same) << entry.stored.constData();
    }
}

TEST(ComponentReader, StrictReadBuildsTheTreeAndRunsLoadedInReadingOrder)
{
    std::vector<QString> loadLog;
    const ClassRegistry registry = drawingRegistry(&loadLog);
    TestNode document("BlockDocument", &loadLog);
    const StreamStatus status
        = ComponentReader(registry, ReadMode::Strict).readInto(StreamFixtures::smallDrawing(), document);
    ASSERT_TRUE(status.ok()) << qPrintable(status.errorMessage());

    EXPECT_EQ(document.unitType, 1);
    ASSERT_EQ(document.children.size(), 1u);
    // The downcasts in these tests hold because the factories of drawingRegistry make nothing but
    // TestNode.
    auto &root = static_cast<TestNode &>(*document.children[0]);
    ASSERT_EQ(root.children.size(), 1u);
    auto &rect = static_cast<TestNode &>(*root.children[0]);
    EXPECT_EQ(rect.componentName(), QStringLiteral("Rect1"));
    EXPECT_EQ(rect.fillColor, 0xFFFFFFFFu);
    EXPECT_EQ(rect.left, 8.0);
    ASSERT_EQ(rect.children.size(), 1u);
    EXPECT_EQ(static_cast<TestNode &>(*rect.children[0]).text, QStringLiteral("Hi"));
    // Each parent comes before its children, so a loaded method may not count on its children
    // having been loaded.
    EXPECT_EQ(loadLog, (std::vector<QString> { "BlockDocument", "Root", "Rect1", "TextBlock1" }));

    // Written back, the same bytes.
    EXPECT_EQ(ComponentWriter::write(document), StreamFixtures::smallDrawing());
}

// A document whose root (or another middle component) holds rects, each with a text block, written by the writer.
QByteArray drawingOfRects(int rectCount, const std::function<QString(int)> &textOf, const char *middleClass = "Root")
{
    TestNode document("BlockDocument");
    document.setComponentName("BlockDocument");
    document.unitType = 2;
    auto middle = std::make_unique<TestNode>(middleClass);
    middle->setComponentName(middleClass);
    for (int index = 0; index < rectCount; ++index) {
        auto rect = std::make_unique<TestNode>("Rect");
        rect->setComponentName(QStringLiteral("Rect%1").arg(index));
        // The first rect gets 0, which is not written, so a stream covers both a rect with Left
        // and one without.
        rect->left = index;
        auto text = std::make_unique<TestNode>("TextBlock");
        text->setComponentName(QStringLiteral("TextBlock%1").arg(index));
        text->text = textOf(index);
        rect->children.push_back(std::move(text));
        middle->children.push_back(std::move(rect));
    }
    document.children.push_back(std::move(middle));
    return ComponentWriter::write(document);
}

// How a document's rects are read: in line, on several threads once the stream is checked, or while it is checked.
struct RectReading
{
    const char *what;
    int rectCount;
    int textLength; // the rects' texts are at least this long
    const char *middleClass;
    bool readAhead; // the stream is big enough for its grandchildren to be read while it is checked
};
// clang-format off
const RectReading kRectReadings[] = {
    { "few children, read in line", 3, 0, "Root", false },
    { "many children, read on several threads", 500, 0, "Root", false },
    { "a big stream, read while it is checked", 2200, 500, "Root", true },
    { "a big stream whose middle component reads its children in line", 2200, 500, "Layer", true },
};
// clang-format on

QString rectText(int index, int length)
{
    // The number makes each text different, so that swapped children are noticed; the dots only
    // add bulk. Index 3 with length 0 gives "21", with length 500 the same two digits and 498
    // dots. 2200 such texts come to at least 1,100,000 characters.
    return QString::number(index * 7).leftJustified(length, u'.');
}

TEST(ComponentReader, ChildrenReadApartComeInStreamOrderWithTheirOwnChildren)
{
    for (const RectReading &reading : kRectReadings) {
        const QByteArray stream = drawingOfRects(
            reading.rectCount, [&](int index) { return rectText(index, reading.textLength); }, reading.middleClass);
        // Makes sure the row still exercises the way of reading it names: were the threshold to
        // rise past these sizes, the big rows would quietly be read like the small ones.
        ASSERT_EQ(stream.size() >= ComponentStream::bytesWorthReadingAhead, reading.readAhead) << reading.what;
        std::vector<QString> loadLog;
        const ClassRegistry registry = drawingRegistry(&loadLog);
        TestNode document("BlockDocument", &loadLog);
        const StreamStatus status = ComponentReader(registry, ReadMode::Strict).readInto(stream, document);
        ASSERT_TRUE(status.ok()) << reading.what << ": " << qPrintable(status.errorMessage());

        ASSERT_EQ(document.children.size(), 1u);
        const auto &middle = static_cast<TestNode &>(*document.children[0]);
        ASSERT_EQ(middle.children.size(), size_t(reading.rectCount)) << reading.what;
        // Built in stream order: document, middle component, then each rect followed by its text
        // block. The log has to match even where threads finish the rects in another order.
        std::vector<QString> expectedLog { "BlockDocument", reading.middleClass };
        for (int index = 0; index < reading.rectCount; ++index) {
            const auto &rect = static_cast<TestNode &>(*middle.children[size_t(index)]);
            EXPECT_EQ(rect.left, index);
            ASSERT_EQ(rect.children.size(), 1u);
            EXPECT_EQ(static_cast<TestNode &>(*rect.children[0]).text, rectText(index, reading.textLength));
            expectedLog.push_back(QStringLiteral("Rect%1").arg(index));
            expectedLog.push_back(QStringLiteral("TextBlock%1").arg(index));
        }
        EXPECT_EQ(loadLog, expectedLog) << reading.what;
        EXPECT_EQ(ComponentWriter::write(document), stream) << reading.what;
    }
}

TEST(ComponentReader, TheFirstRefusedChildInStreamOrderIsTheErrorGiven)
{
    const ClassRegistry registry = drawingRegistry();
    for (const RectReading &reading : kRectReadings) {
        // Refused twice; the later refusal may well be read first, on another thread.
        const int firstRefused = reading.rectCount / 2;
        // With 500 rects the refused ones are 250 and 499, with 2200 they are 1100 and 2199. The
        // writer takes the text like any other; it is TestNode::readProperty that refuses it when
        // the stream is read.
        const QByteArray stream = drawingOfRects(
            reading.rectCount,
            [&](int index) {
                const bool refused = index == firstRefused || index == reading.rectCount - 1;
                return refused ? QStringLiteral("refused") : rectText(index, reading.textLength);
            },
            reading.middleClass);
        TestNode document("BlockDocument");
        const StreamStatus status = ComponentReader(registry, ReadMode::Strict).readInto(stream, document);
        ASSERT_FALSE(status.ok()) << reading.what;
        // The quotes around the name matter: without them TextBlock1 would also be found in
        // TextBlock10.
        EXPECT_TRUE(status.errorMessage().contains(QStringLiteral("\"TextBlock%1\"").arg(firstRefused)))
            << reading.what << ": " << qPrintable(status.errorMessage());
    }
}

TEST(ComponentReader, StrictReadRefusesWhatTheModelDoesNotHave)
{
    const ClassRegistry registry = drawingRegistry();
    const QByteArray drawing = StreamFixtures::smallDrawing();
    // Works on a copy, because QByteArray::replace changes its own array. The patterns include
    // length bytes to hit one spot: 0x04 before Rect and 0x05 behind it pick the class name, not
    // the component name Rect1. Lift, Oval and Foot are as long as what they replace, so the
    // lengths stay right. The colour's two bytes give way to a lone 0x08, a type with no bytes
    // behind it, so the stream stays whole and only the type is wrong.
    auto replaced = [&](const QByteArray &from, const QByteArray &to) { return QByteArray(drawing).replace(from, to); };
    // clang-format off
    const struct {
        const char *what;
        QByteArray stream;
        const char *message;
    } cases[] = {
        { "unknown property", replaced("\x04" "Left", "\x04" "Lift"),
          "the property \"Lift\", which it does not have" },
        { "unregistered class", replaced("\x04" "Rect" "\x05", "\x04" "Oval" "\x05"),
          "\"Oval\", which is not known" },
        { "wrong value type", replaced("Fill.Color" "\x02" "\xFF", "Fill.Color" "\x08"), "wrong type" },
        { "unknown enumeration value", replaced("\x04" "Inch", "\x04" "Foot"),
          "\"Foot\" is not one of its values" },
        { "damaged bytes", drawing.left(30), "The component stream is damaged" },
    };
    // clang-format on
    for (const auto &entry : cases) {
        TestNode document("BlockDocument");
        const StreamStatus status = ComponentReader(registry, ReadMode::Strict).readInto(entry.stream, document);
        EXPECT_FALSE(status.ok()) << entry.what;
        EXPECT_TRUE(status.errorMessage().contains(QLatin1String(entry.message)))
            << entry.what << ": " << qPrintable(status.errorMessage());
    }
}

TEST(ComponentReader, DamageAnywhereInAStreamChangesNothingAndIsTheErrorGiven)
{
    const ClassRegistry registry = drawingRegistry();
    const QByteArray drawing = StreamFixtures::smallDrawing();
    // Every component is whole but the last end marker is missing; with an unknown property first as well.
    const QByteArray cutShort = drawing.chopped(1);
    // The unknown property comes before the missing end marker, yet the damage must be the error
    // given: the state of the whole stream decides before any refusal by the model.
    const QByteArray faultyAndCutShort = QByteArray(cutShort).replace("\x04"
                                                                      "Left",
        "\x04"
        "Lift");
    // A big one too, most of whose rects are read ahead by the time the scan finds the last end marker missing.
    const RectReading &big = kRectReadings[2];
    // The row at index 2 has to stay one with readAhead set, or this stream no longer covers
    // reading during the check.
    const QByteArray bigCutShort
        = drawingOfRects(big.rectCount, [&](int index) { return rectText(index, big.textLength); }).chopped(1);
    for (const QByteArray &stream : { cutShort, faultyAndCutShort, bigCutShort }) {
        TestNode document("BlockDocument");
        const StreamStatus status = ComponentReader(registry, ReadMode::Strict).readInto(stream, document);
        ASSERT_FALSE(status.ok());
        EXPECT_TRUE(status.errorMessage().contains(QLatin1String("The component stream is damaged")))
            << qPrintable(status.errorMessage());
        // The streams say Inch or Millimeter, 1 or 2, so a 0 shows that not even the document's
        // own properties were applied.
        EXPECT_EQ(document.unitType, 0);
        EXPECT_TRUE(document.children.empty());
        // Made anew: the damage is found before the top class is looked up.
        const auto made = ComponentReader(registry, ReadMode::Strict).readNew(stream);
        // BlockDocument is not in the registry, so a lookup made first would give the "not known"
        // error instead.
        EXPECT_TRUE(made.errorMessage().contains(QLatin1String("The component stream is damaged")))
            << qPrintable(made.errorMessage());
    }
}

TEST(ComponentReader, ChildrenOfAClassThatTakesNoneAreAnError)
{
    // Both classes are registered, so only the nesting is left to refuse. TestAnnotation does not
    // override adoptChild, and the refusal comes from what it inherits. Preserving mode is lenient
    // about properties, not about children that have no place.
    ClassRegistry registry = pageObjectRegistry();
    registry.registerClass<TestAnnotation>("TInner");
    // clang-format off
    const QByteArray stream = "TPF0" "\x0F" "TZarnRVAnnotate" + bytes({ 0x00, 0x00 })
        + "\x06" "TInner" + bytes({ 0x00, 0x00, 0x00, 0x00 });
    // clang-format on
    const auto read = ComponentReader(registry, ReadMode::Preserving).readNew(stream);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.errorMessage().contains(QLatin1String("cannot hold")));
}

TEST(ComponentReader, PreservingReadWritesBackWhatItDoesNotModelWithTheChangeMade)
{
    const ClassRegistry registry = pageObjectRegistry();
    auto read = ComponentReader(registry, ReadMode::Preserving).readNew(StreamFixtures::annotationPageObject());
    ASSERT_TRUE(read.ok()) << qPrintable(read.errorMessage());
    auto &annotation = static_cast<TestAnnotation &>(*read.value());
    EXPECT_EQ(annotation.componentName(), QStringLiteral("ZarnRVAnnotate1"));
    EXPECT_EQ(annotation.title, QStringLiteral("Idea"));
    EXPECT_EQ(annotation.content, QByteArray("RVF"));

    EXPECT_EQ(ComponentWriter::write(annotation), StreamFixtures::annotationPageObject());

    // 200 becomes 300, or 0x012C, stored as 2C 01; that value is the only difference allowed in
    // the stream.
    annotation.lastWidth = 300;
    // clang-format off
    const QByteArray expected = annotationHead()
        + "\x0C" "TitleCaption" + bytes({ 0x06, 0x04 }) + "Idea"
        + "\x09" "LastWidth" + bytes({ 0x03, 0x2C, 0x01 })
        + annotationTail();
    // clang-format on
    EXPECT_EQ(ComponentWriter::write(annotation).toHex(' '), expected.toHex(' '));
}

TEST(ComponentReader, PreservingReadPlacesNewPropertiesAndDropsOnesNoLongerWritten)
{
    const ClassRegistry registry = pageObjectRegistry();
    auto read = ComponentReader(registry, ReadMode::Preserving).readNew(StreamFixtures::annotationPageObject());
    ASSERT_TRUE(read.ok());
    auto &annotation = static_cast<TestAnnotation &>(*read.value());

    // An empty title is not written: it drops out, the rest keeps its place.
    annotation.title.clear();
    // clang-format off
    const QByteArray withoutTitle = annotationHead()
        + "\x09" "LastWidth" + bytes({ 0x03, 0xC8, 0x00 })
        + annotationTail();
    // clang-format on
    EXPECT_EQ(ComponentWriter::write(annotation).toHex(' '), withoutTitle.toHex(' '));

    // Read from a stream without the title, a new title goes right before the property the model writes after it.
    auto reread = ComponentReader(registry, ReadMode::Preserving).readNew(withoutTitle);
    ASSERT_TRUE(reread.ok());
    auto &untitled = static_cast<TestAnnotation &>(*reread.value());
    untitled.title = "Idea";
    // The model writes TitleCaption just before LastWidth, so the title lands between Cursor and
    // LastWidth, and the result is the fixture again byte for byte.
    EXPECT_EQ(ComponentWriter::write(untitled).toHex(' '), StreamFixtures::annotationPageObject().toHex(' '));
}

TEST(CountedBytes, WrapsAndUnwrapsTheCountedPayload)
{
    EXPECT_EQ(CountedBytes::wrap("SWF"), bytes({ 0x03, 0x00, 0x00, 0x00 }) + "SWF");
    // Only the counted bytes are taken; what follows them, here "tail", is ignored and is no
    // error.
    EXPECT_EQ(CountedBytes::unwrap(bytes({ 0x03, 0x00, 0x00, 0x00 }) + "SWFtail"), QByteArray("SWF"));
    // A count of 0 or less is an empty payload, one past the end is damage.
    EXPECT_EQ(CountedBytes::unwrap(bytes({ 0x00, 0x00, 0x00, 0x00 })), QByteArray());
    EXPECT_EQ(CountedBytes::unwrap(bytes({ 0xFF, 0xFF, 0xFF, 0xFF })), QByteArray());
    // std::nullopt keeps damage apart from an empty payload: here 9 bytes are promised and 3 are
    // there, and the next input has only two of the count's four bytes.
    EXPECT_EQ(CountedBytes::unwrap(bytes({ 0x09, 0x00, 0x00, 0x00 }) + "SWF"), std::nullopt);
    EXPECT_EQ(CountedBytes::unwrap(bytes({ 0x09, 0x00 })), std::nullopt);
}

TEST(PropertyReader, ReadsCollectionItemsAndRefusesUnknownItemProperties)
{
    std::vector<CollectionItem> items(2);
    items[0].properties = { { "X", StreamValue::fromExtended(2.5) } };
    items[1].properties = { { "Y", StreamValue::fromInteger(4) }, { "Z", StreamValue::fromInteger(1) } };
    const StreamProperty points { "Points", StreamValue::fromCollection(items) };

    PropertyReader reader(points);
    ASSERT_EQ(reader.collectionSize(), 2);
    double x = 0, y = 0;
    // Follows the contract of readProperty: false means that the item has no such property, which
    // readItem turns into the reader's error.
    auto readPoint = [&](PropertyReader &item) {
        if (item.is(u"X"))
            x = item.toDouble();
        else if (item.is(u"Y"))
            y = item.toDouble();
        else
            return false;
        return true;
    };
    reader.readItem(0, readPoint);
    // Checked between the two items, because after item 1 has failed the reader could no longer
    // show that item 0 went well.
    EXPECT_FALSE(reader.failed());
    reader.readItem(1, readPoint);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, 4.0);
    // The message counts items from 0, as readItem does, so the second one is item 1.
    EXPECT_TRUE(reader.error().contains(QLatin1String("item 1 has no property \"Z\"")));
}
