// BalloonText: the short preview of an annotation's text that its balloon shows.
#pragma once

#include <QString>

class RichDocument;

namespace BalloonText {

constexpr int MaxCharacters = 250;
constexpr int WrapColumn = 50;

// The document's items joined in order (CR LF before each item that starts a paragraph, a space before every
// other item), cut to MaxCharacters, trimmed, wrapped at WrapColumn, then "...".
QString fromItems(const RichDocument &document);

// Breaks lines longer than maxColumn with CR LF after the last space, tab, hyphen or full stop that keeps the
// line within maxColumn; a line without such a character stays long. Line breaks in the text start a new line.
QString wrap(const QString &text, int maxColumn);

} // namespace BalloonText
