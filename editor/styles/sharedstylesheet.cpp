// Deleting, moving, renaming and applying the shared styles.
#include "editor/styles/sharedstylesheet.h"

#include "platform/richtext/richviewedit.h"

// Edits the text and paragraph styles of one RVStyle, held by reference, so the sheet must outlive
// this object. TStyleKind picks the list, and an index that contains rejects changes nothing.
// Notes have sheets of their own: copyInto carries a shared style into one, and applyTo then
// applies it by the index it has there.
TSharedStyleSheet::TSharedStyleSheet(RVStyle &sheet)
    : m_sheet(sheet)
{
}

int TSharedStyleSheet::count(TStyleKind kind) const
{
    return int(kind == TStyleKind::Text ? m_sheet.TextStyles.size() : m_sheet.ParaStyles.size());
}

QString TSharedStyleSheet::name(TStyleKind kind, int index) const
{
    if (!contains(kind, index))
        return {};
    return kind == TStyleKind::Text ? m_sheet.TextStyles[index].StyleName : m_sheet.ParaStyles[index].StyleName;
}

// Index 0 cannot be removed. Later styles move down by one, so after removing 2 the former 3 is
// found at 2 and indexes held by callers must be refreshed.
bool TSharedStyleSheet::remove(TStyleKind kind, int index)
{
    if (index < 1 || !contains(kind, index))
        return false;
    if (kind == TStyleKind::Text)
        m_sheet.TextStyles.removeAt(index);
    else
        m_sheet.ParaStyles.removeAt(index);
    return true;
}

bool TSharedStyleSheet::swap(TStyleKind kind, int first, int second)
{
    // Both ends are checked against 1, which keeps style 0 in place whichever side it is on;
    // moveUp and moveDown rely on this and on contains for the ends of the list.
    if (first < 1 || !contains(kind, first) || second < 1 || !contains(kind, second))
        return false;
    if (kind == TStyleKind::Text)
        m_sheet.TextStyles.swapItemsAt(first, second);
    else
        m_sheet.ParaStyles.swapItemsAt(first, second);
    return true;
}

bool TSharedStyleSheet::moveUp(TStyleKind kind, int index)
{
    // For index 1 the partner is 0, which swap refuses.
    return swap(kind, index, index - 1);
}

// Style 1 stays where it is, as the style before it cannot move: Move Down starts at index 2.
bool TSharedStyleSheet::moveDown(TStyleKind kind, int index)
{
    return index >= 2 && swap(kind, index, index + 1);
}

// Style 0 may be renamed, though it can be neither removed nor moved.
bool TSharedStyleSheet::rename(TStyleKind kind, int index, const QString &name)
{
    if (name.isEmpty() || !contains(kind, index))
        return false;
    if (kind == TStyleKind::Text)
        m_sheet.TextStyles[index].StyleName = name;
    else
        m_sheet.ParaStyles[index].StyleName = name;
    return true;
}

int TSharedStyleSheet::append(const TFontInfo &style)
{
    return m_sheet.appendTextStyle(style);
}

int TSharedStyleSheet::append(const TParaInfo &style)
{
    return m_sheet.appendParaStyle(style);
}

bool TSharedStyleSheet::replaceLook(int index, const TFontInfo &style)
{
    if (!contains(TStyleKind::Text, index))
        return false;
    TFontInfo &shared = m_sheet.TextStyles[index];
    TFontInfo look = style;
    // Only the look is taken over: the shared style keeps its own name and Standard flag, whatever
    // the given style carries.
    look.StyleName = shared.StyleName;
    look.Standard = shared.Standard;
    shared = look;
    return true;
}

bool TSharedStyleSheet::replaceLook(int index, const TParaInfo &style)
{
    if (!contains(TStyleKind::Paragraph, index))
        return false;
    TParaInfo &shared = m_sheet.ParaStyles[index];
    TParaInfo look = style;
    look.StyleName = shared.StyleName;
    look.Standard = shared.Standard;
    shared = look;
    return true;
}

// The result is an index into noteSheet, which may differ from the shared index, or -1 when there
// is no such shared style.
int TSharedStyleSheet::copyInto(TStyleKind kind, int index, RVStyle &noteSheet) const
{
    if (!contains(kind, index))
        return -1;
    return kind == TStyleKind::Text ? noteSheet.findOrAppendTextStyle(m_sheet.TextStyles[index])
                                    : noteSheet.findOrAppendParaStyle(m_sheet.ParaStyles[index]);
}

bool TSharedStyleSheet::applyTo(TStyleKind kind, int index, RichViewEdit &editor) const
{
    // The editor looks styles up in its own sheet, so the style must be there before it is
    // applied, and noteIndex, not index, is what it understands.
    const int noteIndex = copyInto(kind, index, editor.style());
    if (noteIndex < 0)
        return false;
    if (kind == TStyleKind::Text)
        editor.applyTextStyle(noteIndex);
    else
        editor.applyParaStyle(noteIndex);
    return true;
}
