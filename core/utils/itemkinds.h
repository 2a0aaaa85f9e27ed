// What the item kinds are called and shown with: default names of new items and their icons.
#pragma once

#include "platform/delphi/tdatetime.h"

#include <QString>
#include <cstdint>

struct TProgramSettings;

// The kinds of outline items, as item records and data files store them.
namespace ItemKind {
constexpr int32_t Notebook = 0;
constexpr int32_t Note = 2;
constexpr int32_t Image = 3;
constexpr int32_t Painting = 4;
constexpr int32_t Drawing = 5;
constexpr int32_t File = 6;
// The folder kinds of the icon library.
constexpr int32_t LibraryRoot = 1000;
constexpr int32_t LibraryFolder = 1001;
} // namespace ItemKind

// The kind's name pattern with its first "ii" replaced by the number, formatted as a date-time picture at the
// current time and trimmed: "Note 3" for a note with the start patterns. The patterns of notebooks, notes,
// drawings and paintings are settings; a kind without a pattern gives the current date and time.
QString MakeDefaultItemName(int kind, int number, const TProgramSettings &settings);
// The same rule for one pattern at a given time (the settings dialog previews a pattern being typed).
QString FormatItemNamePattern(QString pattern, int number, Delphi::TDateTime dateTime);

// The kind as the item headers and the item chooser name it ("Note - Rich Format Text Document"), "Unknown" for
// any other kind.
QString KindTypeText(int kind);
// The kind's index in the small command icons, -1 for a kind without one.
int DefaultKindImageIndex(int kind);
// -1 for a notebook, the folder icons for the icon library's folder kinds, else defaultIndex.
int KindImageIndex(int kind, int defaultIndex);
// 0 for a notebook, 1000 for both folder kinds of the icon library, else -1.
int NormalizeKind(int kind);
