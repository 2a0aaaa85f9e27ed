// What the "Font..." and "Paragraph Settings and Borders..." dialogs are opened with and give back.
#pragma once

#include "platform/richtext/parainfo.h"
#include "platform/richtext/richfontchange.h"

#include <QFlags>
#include <functional>
#include <optional>

// The dialog shows the font; the result keeps only what the user changed, so a selection of mixed styles keeps the
// rest of each.
struct TFontFormRequest
{
    TFontInfo font;
    // The colour chooser of the colour button.
    std::function<std::optional<TColor>(TColor current)> chooseColor;
};

struct TFontFormResult
{
    TFontInfo font;
    RichFontProperties changed;
};

// The properties of a font that differ between before and after.
RichFontProperties ChangedFontProperties(const TFontInfo &before, const TFontInfo &after);

enum class RichParaProperty {
    Alignment = 0x1,
    Indents = 0x2,
    Spacing = 0x4,
    LineSpacing = 0x8,
    Border = 0x10,
    Background = 0x20,
};
Q_DECLARE_FLAGS(RichParaProperties, RichParaProperty)
Q_DECLARE_OPERATORS_FOR_FLAGS(RichParaProperties)

struct TParagraphFormRequest
{
    TParaInfo paragraph;
    std::function<std::optional<TColor>(TColor current)> chooseColor;
};

struct TParagraphFormResult
{
    TParaInfo paragraph;
    RichParaProperties changed;
};

RichParaProperties ChangedParaProperties(const TParaInfo &before, const TParaInfo &after);
// The paragraph with the chosen groups of properties taken from values.
TParaInfo AppliedParaProperties(const TParaInfo &paragraph, RichParaProperties properties, const TParaInfo &values);
