// RtfItemBuilder: collects what the RTF reader finds into paragraphs, table rows and items with numbered styles.
#pragma once

#include "platform/richtext/richcontent.h"

#include <QHash>
#include <optional>
#include <vector>

// One cell of an RTF row definition (\clmgf ... \cellx). Lengths are twips.
struct RtfCellDef
{
    int right = 0;
    bool mergeFirst = false; // \clmgf: the first of horizontally merged cells
    bool merged = false; // \clmrg
    bool verticalFirst = false; // \clvmgf
    bool verticalMerged = false; // \clvmrg
    TColor color = clNone;
    RichCellVAlign vAlign = RichCellVAlign::Top;
};

// A row definition (\trowd ... \cellx ...).
struct RtfRowDef
{
    std::vector<RtfCellDef> cells;
    int left = 0; // \trleft
    int gap = 0; // \trgaph: half the space between cells, used as the cell padding
    int borderWidth = -1; // twips of the first cell or row border seen; -1: no border
    TColor borderColor = clNone;
};

// Styles are found in (or appended to) a copy of the target sheet, so that the content's style numbers are those
// the target document already has wherever an equal style exists. Every length the builder keeps is bounded:
// a table has at most Rvf::MaxTableCells cells and a row at most MaxColumns cells.
class RtfItemBuilder
{
public:
    static constexpr int MaxColumns = 256;

    explicit RtfItemBuilder(const RVStyle &sheet);

    void addText(const QString &text, const TFontInfo &font, const QString &tag);
    void addObject(const RichObjectPtr &object, const TFontInfo &font, const QString &tag);
    // The checkpoint goes with the next item added.
    void setPendingCheckpoint(const QString &name);

    // Ends the paragraph in the paragraph style; font is the style of an empty paragraph's empty item.
    void endParagraph(const TParaInfo &para, const TFontInfo &font, bool inTable);
    bool paragraphOpen() const { return !m_paragraph.empty(); }
    // \page: the next paragraph starts a new printed page.
    void breakPageBeforeNextParagraph() { m_pageBreak = true; }
    // \cell: the open paragraph (or an empty one when the cell has none) ends the cell.
    void endCell(const TParaInfo &para, const TFontInfo &font);
    // \row: the cells collected since the last row become a row of the open table.
    void endRow(const RtfRowDef &row);
    // False when a table grew beyond its bounds.
    bool ok() const { return m_ok; }

    // The items so far; a paragraph still open ends in the given styles.
    RichContent finish(const TParaInfo &para, const TFontInfo &font);

private:
    struct Row
    {
        RtfRowDef def;
        std::vector<RichContentItems> cells;
    };

    int textStyle(const TFontInfo &font);
    int paraStyle(const TParaInfo &para);
    void add(RichContentItem item);
    RichContentItems takeParagraph(const TParaInfo &para, const TFontInfo &font);
    void flushTable();
    RichContentItem emptyItem(const TFontInfo &font);

    RichContent m_content;
    int m_baseTextStyles;
    int m_baseParaStyles;
    QHash<QString, int> m_textStyles;
    QHash<QString, int> m_paraStyles;
    RichContentItems m_paragraph;
    std::optional<RichCheckpoint> m_checkpoint;
    RichContentItems m_cell;
    std::vector<RichContentItems> m_rowCells;
    std::vector<Row> m_rows;
    int m_tableCells = 0;
    bool m_ok = true;
    bool m_pageBreak = false;
};
