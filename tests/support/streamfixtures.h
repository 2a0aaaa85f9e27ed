// Component streams spelled byte by byte, for the stream reader's tests and the fuzz seeds.
#pragma once

#include <QByteArray>
#include <initializer_list>

namespace StreamFixtures {

// The bytes of the numbers given (each cut to a byte), for spelling streams.
QByteArray bytes(std::initializer_list<int> values);

// "TDemo"/"Demo1" with one property of every value type, a child with a prefix byte and a grandchild.
QByteArray everyValueType();
// The text form of everyValueType(), as the text writer lays it out.
QByteArray everyValueTypeText();
// A page object "TZarnRVAnnotate"/"ZarnRVAnnotate1" whose properties are partly ones a model does not know
// (Left, Top, Width, Height, Cursor between TitleCaption, LastWidth, LastHeight, ImageIndexOpen and the binary
// ZarnRVAnnotate with a counted payload "RVF").
QByteArray annotationPageObject();
// A drawing-like tree: "BlockDocument" holding "Root" holding a "Rect" holding a "TextBlock".
QByteArray smallDrawing();

} // namespace StreamFixtures
