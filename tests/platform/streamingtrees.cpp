// The expected trees of the hand-spelled component streams.
#include "streamingtrees.h"

// Builds the tree that the text tests compare with, from the innermost part outwards: a button,
// the panel holding it, the two items of a collection, then the root whose properties run through
// the value kinds. Each part is filled before it is put into its parent. The order of the
// properties matters, because the text written from this tree is compared as a whole.
StreamComponent everyValueTypeTree()
{
    StreamComponent button { .className = "TButton", .name = "Button1" };
    StreamComponent panel { .className = "TPanel", .name = "Panel1" };
    panel.prefixFlags = ComponentInherited | ComponentHasChildPosition;
    panel.childPosition = StreamValue::fromInteger(2);
    panel.properties = { { "Caption", StreamValue::fromText("") } };
    panel.children = { button };

    // One item has a property and no order, the other an order and no property, so each optional
    // part is met alone.
    std::vector<CollectionItem> points(2);
    points[0].properties = { { "X", StreamValue::fromInteger(7) } };
    points[1].order = StreamValue::fromInteger(3);

    StreamComponent demo { .className = "TDemo", .name = "Demo1" };
    // The integers -5, 1000, -16777216 and 4294967296 need 8, 16, 32 and 64 bits. The 300 letters
    // of "Long" exceed the 255 that a one-byte length can count.
    demo.properties = {
        { "Null", StreamValue() },
        { "Small", StreamValue::fromInteger(-5) },
        { "Medium", StreamValue::fromInteger(1000) },
        { "Large", StreamValue::fromInteger(int32_t(0xFF000000)) },
        { "Huge", StreamValue::fromInteger(int64_t(1) << 32) },
        { "Ratio", StreamValue::fromExtended(1.5) },
        { "Caption", StreamValue::fromText("Hi") },
        { "Align", StreamValue::fromIdent("alTop") },
        { "Visible", StreamValue::fromBool(true) },
        { "Locked", StreamValue::fromBool(false) },
        { "Data", StreamValue::fromBinary(QByteArray("\x01\x02\x03")) },
        { "Style", StreamValue::fromSet({ "fsBold", "fsItalic" }) },
        { "Long", StreamValue::fromText(QString(300, u'a')) },
        { "Link", StreamValue::nil() },
        { "Points", StreamValue::fromCollection(points) },
        { "Scale", StreamValue::fromSingle(0.5f) },
        { "Price", StreamValue::fromCurrency(123400) },
        { "Created", StreamValue::fromDate(45000.5) },
        { "Title", StreamValue::fromText(QStringLiteral("Привет")) },
        { "Note", StreamValue::fromText(QStringLiteral("café")) },
        { "Items", StreamValue::fromList({ StreamValue::fromInteger(1), StreamValue::fromText("x") }) },
    };
    demo.children = { panel };
    return demo;
}
