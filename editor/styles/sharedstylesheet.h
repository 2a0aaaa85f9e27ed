// TSharedStyleSheet: the edits of the program's shared style sheet that the Styles panel and menus make.
#pragma once

#include "platform/richtext/rvstyle.h"

#include <QString>

class RichViewEdit;

enum class TStyleKind { Text = 0, Paragraph = 1 };

// Style 0 of each list stays first and cannot be deleted; index 1 cannot move above it. Every edit gives false,
// changing nothing, outside these rules.
class TSharedStyleSheet
{
public:
    explicit TSharedStyleSheet(RVStyle &sheet);

    RVStyle &sheet() const { return m_sheet; }
    int count(TStyleKind kind) const;
    QString name(TStyleKind kind, int index) const;
    bool contains(TStyleKind kind, int index) const { return index >= 0 && index < count(kind); }

    bool remove(TStyleKind kind, int index);
    bool moveUp(TStyleKind kind, int index);
    bool moveDown(TStyleKind kind, int index);
    // An empty name changes nothing.
    bool rename(TStyleKind kind, int index, const QString &name);
    // Appends a copy marked non-standard; gives its index.
    int append(const TFontInfo &style);
    int append(const TParaInfo &style);
    // Puts the style's look over the shared style at index, which keeps its name and standard flag.
    bool replaceLook(int index, const TFontInfo &style);
    bool replaceLook(int index, const TParaInfo &style);

    // The shared style's number in the note's own sheet: an equal style there, else an appended copy.
    int copyInto(TStyleKind kind, int index, RVStyle &noteSheet) const;
    // Applies the shared style to the editor's selection (text) or selected paragraphs; false for an index outside
    // the sheet.
    bool applyTo(TStyleKind kind, int index, RichViewEdit &editor) const;

private:
    bool swap(TStyleKind kind, int first, int second);

    RVStyle &m_sheet;
};
