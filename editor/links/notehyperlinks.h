// The hyperlink edits of a note editor: the scan for addresses, the link at the caret, making and clearing links.
#pragma once

#include <QString>

class RichView;
class RichViewEdit;
class RVStyle;
struct TProgramSettings;
struct TShapeHyperlinkResult;

// The text style a scanned item takes: a copy of styleNo in the program's link look (colour, bold, italic,
// underline, strike-out) when it becomes a link, else in the plain text colour without font style flags; no hover
// colours. An equal style of the sheet is reused, else the copy is appended as a non-standard style.
int HyperlinkTextStyle(RVStyle &sheet, int styleNo, bool makeLink, const TProgramSettings &settings);

// One scan of the editor's note (cells included): automatic links turn back into text and, unless clearOnly,
// addresses become links. Nothing happens while text is selected. The edits join the last undo step; the caret
// and the scroll position stay. True when an item changed.
bool ScanNoteHyperlinks(RichViewEdit &editor, bool clearOnly, const TProgramSettings &settings);

// The target of the hyperlink at the caret (its tag, else its text); empty when the caret is in no link.
QString HyperlinkTargetAtCaret(const RichView &editor);

// Makes the selection, or else the link at the caret, a link to the target: each run keeps its own style with the
// link flag, the four colours and the font style bits of styleBits added. With neither, the target goes in as a
// link of its own. One undo step.
void ApplyHyperlink(RichViewEdit &editor, const TShapeHyperlinkResult &link, int styleBits = 0);
// The font style bits of the links the program makes ("DefURLFontBold", "DefURLFontItalic", "DefURLFontUnderline",
// "DefURLFontStrikeout").
int HyperlinkFontStyle(const TProgramSettings &settings);

// "Clear Hyperlink": the selection takes the style of the nearest plain text item before the caret's item (else
// after it; else style 0). Nothing when the caret's item is no text or the first item of its document.
void ClearHyperlink(RichViewEdit &editor);
