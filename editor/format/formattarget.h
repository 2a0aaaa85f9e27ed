// TFormatTarget: which part of the window a formatting command acts on, found once for its check mark and its effect.
#pragma once

enum class TFormatTarget { None, Outline, Board, RichText, Drawing };

// The formatting commands that find their target the same way.
enum class TFormatCommand {
    Bold,
    Italic,
    Underline,
    StrikeOut,
    TextColor,
    OutlineTextColor,
    FontName,
    FontSize,
    Align,
    CopyFormatting,
    PasteFormatting,
};

// What has the focus, as the window sees it.
struct TFormatFocus
{
    // The outline has the focus and a focused node.
    bool outline = false;
    // The notebook board has the focus and one or more cards are selected.
    bool board = false;
    // A rich-text editor (the note's or one nested in it) has the focus.
    bool richText = false;
    // The drawing editor has the focus and its focused shape has a text part.
    bool drawingText = false;
};

// The first target the command takes, in the order the command tries them; None when it takes none.
TFormatTarget ResolveFormatTarget(TFormatCommand command, const TFormatFocus &focus);
