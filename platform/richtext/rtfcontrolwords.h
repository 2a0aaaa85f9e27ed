// RtfControlWords: the control words of RTF that the reader knows, and the code pages of font charsets.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace RtfControlWords {

constexpr int DefaultCodePage = 1252; // Windows Latin 1, the code page of RTF without \ansicpg

enum class Word {
    Unknown,
    Rtf,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColorTable,
    SkippedDestination,
    Font,
    FontCharset,
    CodePage,
    Red,
    Green,
    Blue,
    Picture,
    ShapePicture,
    NonShapePicture,
    Png,
    Jpeg,
    Dib,
    Wmf,
    Emf,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    Binary,
    Field,
    FieldInstruction,
    FieldResult,
    BookmarkStart,
    Plain,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    StrikeOut,
    Caps,
    Hidden,
    ForeColor,
    BackColor,
    Superscript,
    Subscript,
    NoSuperSub,
    UnicodeSkip,
    Unicode,
    ParagraphDefaults,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    ParagraphShading,
    InTable,
    Paragraph,
    Tab,
    Cell,
    Row,
    RowDefaults,
    RowGap,
    RowLeft,
    CellRight,
    MergeFirst,
    Merged,
    VerticalFirst,
    VerticalMerged,
    CellShading,
    CellTop,
    CellMiddle,
    CellBottom,
    BorderTop,
    BorderBottom,
    BorderLeft,
    BorderRight,
    BorderBox,
    TableBorder,
    BorderSingle,
    BorderDouble,
    BorderDotted,
    BorderDashed,
    BorderWidth,
    BorderColor,
    Character,
    PageBreak,
};

struct WordEntry
{
    Word word = Word::Unknown;
    char16_t character = 0; // Character: the character the word stands for
};

// The meaning of a control word; Word::Unknown for one the reader passes over.
WordEntry lookUp(const QByteArray &name);

// Windows code page of a font charset (\fcharset); 0 for the document's own.
int codePageOfCharset(int charset);
// Bytes of a Windows code page as text (CP-1252 for a code page this system cannot decode).
QString decodeCodePage(QByteArrayView bytes, int codePage);

} // namespace RtfControlWords
