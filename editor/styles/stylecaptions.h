// The texts that describe a shared style: the two-line captions of the style menus and the lines of the sample.
#pragma once

#include "platform/richtext/fontinfo.h"
#include "platform/richtext/parainfo.h"

#include <QChar>
#include <QString>

// "1" to "9" for the first nine styles, "A" to "Z" for the next 26; none (a null character) for later ones.
QChar StyleAccessCharacter(int position);
// "Bold ", "Italic ", "Underline ", "StrikeOut ", "Overline ", "AllCaps " for the style's effects, then "(Unicode)".
QString TextStyleEffects(const TFontInfo &style);
// "Left Justified", "Right Justified", "Centered" or "Full Justified".
QString AlignmentName(RichAlignment alignment);
// "&<access> <name>", then on a second line after six spaces the font, its size and its effects.
QString TextStyleMenuCaption(const TFontInfo &style, int position);
// "&<access> <name>", then on a second line the alignment, the line spacing and the borders.
QString ParaStyleMenuCaption(const TParaInfo &style, int position);
// The sample's paragraph: the name, "Font: ...", "Size: ... point" and the effects, a line each.
QString TextStyleSample(const TFontInfo &style);
// The name and "Alignment: ...".
QString ParaStyleSample(const TParaInfo &style);
