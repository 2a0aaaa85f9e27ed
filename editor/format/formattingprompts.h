// TFormattingPrompts: the font and paragraph dialogs of the note's formatting commands.
#pragma once

#include "dialogs/format/formatrequests.h"

#include <optional>

struct TFormattingPrompts
{
    virtual ~TFormattingPrompts() = default;
    // "Font...": nothing on Cancel.
    virtual std::optional<TFontFormResult> editFont(const TFontFormRequest &request) = 0;
    // "Paragraph Settings and Borders...": nothing on Cancel.
    virtual std::optional<TParagraphFormResult> editParagraph(const TParagraphFormRequest &request) = 0;
};
