// NoteUnicode: a whole note's text styles switched between Unicode and the system code page.
#pragma once

class RichViewEdit;

namespace NoteUnicode {

// Every text of a Unicode style (cells included) goes through CP-1252 (characters it lacks become "?") and takes a
// copy of its style that is not Unicode. One undo step, which brings the characters back; false when no text was
// Unicode (nothing changes).
bool ConvertToAnsi(RichViewEdit &editor);

// Every text of a style that is not Unicode takes a Unicode copy of its style. One undo step; false when every
// text already was Unicode.
bool ConvertToUnicode(RichViewEdit &editor);

} // namespace NoteUnicode
