// Fixture writer of the page objects' component streams and of a note that embeds one of each.
#pragma once

#include <QByteArray>

namespace PageObjectFixtures {

// An uncompressed SWF file of 22 bytes whose frame is 550 x 400 pixels (Xmax 11000, Ymax 8000 twips).
QByteArray uncompressedMovie();
// "TZarnPaint"/"ZarnPaint1": Left 16 (kept, not modelled), Bitmap.Data of 2 x 1 pixels (opaque red, then blue at
// alpha 0x80), Scale 2 as a single.
QByteArray paintStream();
// "TZarnDoodle"/"ZarnDoodle1", the older painting control: the same picture and scale, without Left.
QByteArray doodleStream();
// "TZarnRVE"/"ZarnRVE1": Color clInfoBk as an identifier (kept), ZarnRVDocument with the RVF given.
QByteArray nestedTextStream(const QByteArray &rvf);
// "TZarnFlashInner"/"ZarnFlash1": Width 550 (kept), FlashMovie with the movie given.
QByteArray flashStream(const QByteArray &movie);
// "TZarnRVAnnotate"/"ZarnRVAnnotate1": TitleCaption "Idea", LastWidth 240, LastHeight 180, ImageIndexOpen 3,
// ZarnRVAnnotate with the RVF given.
QByteArray annotationStream(const QByteArray &rvf);
// "TZarnDTP"/"ZarnDTP1": ZarnDTPDocument alone, holding the document bytes given.
QByteArray drawingStream(const QByteArray &document);
// A note: "Hello" in style 0, then a 300 x 200 embedded drawing holding the document bytes given.
QByteArray noteWithDrawing(const QByteArray &document);
// A note: "Hello" in style 0, then a nested box whose content is noteWithDrawing of the document bytes given.
QByteArray noteWithNestedDrawing(const QByteArray &document);
// A note: "Hello" in style 0, then an annotation, a nested box, a painting and a Flash movie, each in a paragraph
// of its own, with the streams above ("Hello" as the annotation's and the box's text).
QByteArray noteWithEveryPageObject();
// A note: "Hello" in style 0, then a 10 x 16 annotation and a 200 x 80 nested box, each in a paragraph of its
// own, both holding the RVF given.
QByteArray noteWithAnnotationAndBox(const QByteArray &rvf);
// A note: "Hello" in style 0, then a 320 x 220 nested box holding "Hello" and a 120 x 90 painting (paintStream).
QByteArray noteWithNestedPainting();
// A note: "Hello" in style 0, then a 120 x 90 older doodle control (doodleStream).
QByteArray noteWithDoodle();

} // namespace PageObjectFixtures
