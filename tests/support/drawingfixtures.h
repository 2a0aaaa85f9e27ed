// Drawing streams written byte by byte from the stream layout, for the drawing reader's tests and fuzz seeds.
#pragma once

#include <QByteArray>
#include <QString>

namespace drawingfixtures {

// The fixed names the fixtures give their blocks (names are otherwise fresh for every block).
inline const QString kRootName = QStringLiteral("Root0123456789ABCDEF0123456789ABCDEF");
inline const QString kRootBlockName = QStringLiteral("Root0123456789ABCDEF0123456789ABCDEF1");
inline const QString kRectName = QStringLiteral("RectFEDCBA9876543210FEDCBA9876543210");
inline const QString kTextName = QStringLiteral("TextBlockFEDCBA9876543210FEDCBA98765432");

// A new empty drawing as it is saved: A4 portrait in inches, a 1 x 1 root without points or children.
QByteArray emptyDrawing();
// One 2 x 1 red rectangle at (1, 0.5), turned by 30 degrees, linked to "https://example.org", with the text
// "Hi" in its inner text block.
QByteArray rectDrawing();
// The empty drawing with a block of the unknown class "Gadget" under the root.
QByteArray drawingWithUnknownClass();
// The empty drawing whose root has the unknown property "Colour".
QByteArray drawingWithUnknownProperty();
// The root's fill texture is a BMP whose header promises 1 x 16,318,465 pixels over 8 bytes of pixels.
QByteArray drawingWithOversizedTexture();

} // namespace drawingfixtures
