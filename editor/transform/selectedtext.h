// SelectedText: the selection of a note editor read as plain text and written back.
#pragma once

#include <QString>

class RichViewEdit;

namespace SelectedText {

// The selected characters, paragraphs separated by CR LF.
QString Text(const RichViewEdit &editor);

// Replaces the selection by text when it lies inside one text item, keeping that item's style, and selects the new
// text; a selection over several items, or none, changes nothing (false). One undo step.
bool ReplaceInItem(RichViewEdit &editor, const QString &text);

} // namespace SelectedText
