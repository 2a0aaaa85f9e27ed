// The order in which each formatting command tries the window's parts.
#include "editor/format/formattarget.h"

#include <span>

namespace {

using enum TFormatTarget;

// Decides which focused part of the window a formatting command acts on. A command maps to one of
// these ordered lists, and the first part in it whose focus flag is set wins. With both board and
// richText set, Bold goes to Board but Underline, whose list has no board, goes to RichText.
constexpr TFormatTarget AnyPart[] = { Outline, Board, RichText, Drawing };
constexpr TFormatTarget NoBoard[] = { Outline, RichText, Drawing };
constexpr TFormatTarget NoDrawing[] = { Outline, Board, RichText };
constexpr TFormatTarget TextOrDrawing[] = { RichText, Drawing };
constexpr TFormatTarget TextOnly[] = { RichText };

std::span<const TFormatTarget> targetOrder(TFormatCommand command)
{
    // The spans view constant arrays with static lifetime, so they stay valid for the caller.
    switch (command) {
    case TFormatCommand::Bold:
    case TFormatCommand::Italic:
    case TFormatCommand::TextColor:
    case TFormatCommand::FontName:
    case TFormatCommand::FontSize:
        return AnyPart;
    case TFormatCommand::Underline:
    case TFormatCommand::StrikeOut:
        return NoBoard;
    case TFormatCommand::OutlineTextColor:
        return NoDrawing;
    case TFormatCommand::Align:
        return TextOrDrawing;
    case TFormatCommand::CopyFormatting:
    case TFormatCommand::PasteFormatting:
        return TextOnly;
    }
    // An empty order makes the loop in ResolveFormatTarget end at None.
    return {};
}

bool takes(TFormatTarget target, const TFormatFocus &focus)
{
    switch (target) {
    case Outline:
        return focus.outline;
    case Board:
        return focus.board;
    case RichText:
        return focus.richText;
    case Drawing:
        return focus.drawingText;
    case None:
        break;
    }
    return false;
}

} // namespace

TFormatTarget ResolveFormatTarget(TFormatCommand command, const TFormatFocus &focus)
{
    for (TFormatTarget target : targetOrder(command))
        if (takes(target, focus))
            return target;
    return None;
}
