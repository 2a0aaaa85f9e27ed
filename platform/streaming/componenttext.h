// The text form of a component stream ("object Name: TClass ... end") and its conversion to and from the binary form.
#pragma once

#include "platform/streaming/streamcomponent.h"
#include "platform/streaming/streamresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// Grammar (keywords compare without regard to case; the writer indents by two spaces a level):
//   object     = ("object" | "inherited" | "inline") [name ":"] class ["[" integer "]"] property* object* "end"
//   property   = name "=" value                       names may be dotted paths ("Fill.Color")
//   value      = integer | float | string | ident | "True" | "False" | "nil" | "Null"
//              | "[" [ident {"," ident}] "]"          set
//              | "(" value* ")"                       list
//              | "<" {"item" ["[" integer "]"] property* "end"} ">"   collection
//              | "{" hex digits and blanks "}"        binary
//   float      = decimal with "." or an exponent (extended); suffix "s" single, "d" date, "c" currency
//   string     = pieces 'text' (quote doubled) and #code (UTF-16 code unit), joined by "+" across lines
// Reading gives each value the type the binary writer would choose for it (the smallest integer type, the string
// type the text needs), so a stream that writer made converts to text and back to the same bytes. Extended
// floats no double holds are written with 21 significant digits and read back exactly.
namespace ComponentText {

// In strings every character outside printable ASCII is a #code; names are UTF-8. Fails for what the text cannot
// hold: an infinite or NaN float, a name that is no identifier or is a keyword.
StreamResult<QByteArray> write(const StreamComponent &component);
StreamResult<StreamComponent> read(QStringView text);
// The bytes as UTF-8 when they are valid UTF-8, else as CP-1252.
StreamResult<StreamComponent> read(QByteArrayView text);

StreamResult<QByteArray> binaryToText(QByteArrayView stream);
StreamResult<QByteArray> textToBinary(QByteArrayView text);

} // namespace ComponentText
