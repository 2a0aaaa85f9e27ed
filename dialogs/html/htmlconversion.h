// THtmlConversion: one run of HTML text into rich-text items, styles, lists, tables and pictures.
#pragma once

#include "dialogs/html/htmlimportoptions.h"
#include "dialogs/html/htmlparser.h"
#include "dialogs/html/htmlpicturesource.h"
#include "dialogs/html/rvtableiteminfoh.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

// One open list of a context.
struct TContainerIndentType
{
    int kind = 0; // 0 unordered ("ul"), 1 ordered ("ol")
    int markerType = 1;
    int counter = 1; // the number of the next item
};

// One open context: the document, a table, a row or a cell.
struct TContainerDataType
{
    enum Kind { Root = 0, Table = 1, Row = 2, Cell = 3 };
    int kind = Root;
    std::vector<RichAlignment> alignments; // the bottom entry stays
    std::vector<int> styles; // text styles saved by opening tags
    std::vector<TContainerIndentType> lists;
    int savedTextStyle = 0; // the enclosing context's text style when this one opened
    int paraStyle = 0; // for the alignment on top
    int listStyle = -1;
    bool itemPending = false; // an "li" whose marker is still to come
    int pendingNumber = 1;
    int lastNumber = 1;
    int vAlign = 1; // top 0, middle 1, bottom 2
    TColor background = clNone;
    std::shared_ptr<TRVTableItemInfoH> pendingTable; // added to the items when this context closes
    std::shared_ptr<THtmlItemList> list; // where text of this context goes (a table or row: the enclosing one)
    TRVTableItemInfoH *table = nullptr; // a table, row or cell context: its table
};

// The items of a pasted fragment: the list it began in and its first and last index there.
struct THtmlImportedRange
{
    std::shared_ptr<THtmlItemList> list;
    int first = -1;
    int last = -1;
};

// Malformed HTML never stops a conversion. What a page could make grow without bound is bounded: tables by
// Rvf::MaxTableCells and nesting by Rvf::MaxNesting (deeper tables are read as the text of their cell), list
// levels by MaxListLevels, display and placeholder sizes by THtmlPictureSource.
class THtmlConversion
{
public:
    static constexpr int MaxListLevels = 9;

    // Fragment positions -1: no fragment is tracked.
    THtmlConversion(const THtmlImportOptions &options, qsizetype fragmentStart = -1, qsizetype fragmentEnd = -1);
    ~THtmlConversion();

    void run(const QString &html);

    RichContent &content() { return m_content; }
    const RichContent &content() const { return m_content; }
    // "*" and the address of every picture waiting for a download, once each, in order of appearance.
    const QStringList &pictureList() const { return m_pictureList; }
    // False when no fragment was tracked. A last index out of the list becomes the list's last index.
    bool GetImportedRange(const RichContentItems **list, int *first, int *last) const;
    // The list the fragment began in when it is not the document's own (a table cell), else none.
    RichContentItems *cellRangeItems()
    {
        return m_range.list && m_range.list != m_root ? &m_range.list->items : nullptr;
    }

private:
    using Handler = void (THtmlConversion::*)();
    static const QHash<QString, Handler> &handlers();

    // --- the loop ---
    void start();
    void handleToken();
    void trackFragment();
    void finish();

    // --- items and paragraphs ---
    TContainerDataType &top() { return *m_containers.back(); }
    void flush();
    void flushLine(const QString &line);
    bool decideParagraphStart(TContainerDataType &container);
    void startNewParagraph();
    void newParagraph() { m_lastParagraph = -1; }
    void addItem(THtmlItemList &list, RichContentItem item);
    RichContentItem emptyParagraph();
    QString linkTag() const;

    // --- styles ---
    // The alignment an "align" value names; other values keep the current one.
    static RichAlignment alignmentFrom(const QString &align, RichAlignment current);
    int paraStyleFor(RichAlignment alignment);
    void pushAlignment(const QString &align);
    void popAlignment();
    void selectStyle(bool opening);
    int findOrAddTextStyle();
    void restoreStyle();
    void useTextStyle(int styleNo);

    // --- containers ---
    void openContainer(int kind, RichAlignment alignment, std::shared_ptr<THtmlItemList> list);
    void closeContainer();
    void closeDownTo(int kind);
    bool inCell() const;
    void leaveCell();
    int openTables() const;

    // --- lists ---
    void openList(int kind, int markerType);
    void closeList(int kind);
    void addListMarker(TContainerDataType &container);
    void setUpLevel(TListLevel &level, int index, int markerType) const;

    // --- tables ---
    void startTable();
    void fillNextCell(bool heading);
    void enterCell(TRVTableItemInfoH &table, bool reuse);
    void closeTable();
    RichBackground backgroundPicture(const QString &source, const QString &fillStyle) const;

    // --- tag handlers ---
    void tagTitle();
    void tagBody();
    void bodyMargins();
    void tagP();
    void tagEndP();
    void tagDiv();
    void tagCenter();
    void tagEndDiv();
    void tagBr();
    void tagHeading();
    void tagEndHeading();
    void tagBold() { changeFontStyle(RichFontStyle::Bold, true); }
    void tagEndBold() { changeFontStyle(RichFontStyle::Bold, false); }
    void tagItalic() { changeFontStyle(RichFontStyle::Italic, true); }
    void tagEndItalic() { changeFontStyle(RichFontStyle::Italic, false); }
    void tagUnderline() { changeFontStyle(RichFontStyle::Underline, true); }
    void tagEndUnderline() { changeFontStyle(RichFontStyle::Underline, false); }
    void tagStrike() { changeFontStyle(RichFontStyle::StrikeOut, true); }
    void tagEndStrike() { changeFontStyle(RichFontStyle::StrikeOut, false); }
    void changeFontStyle(int bit, bool on);
    void tagSub() { shiftFont(-15); }
    void tagSup() { shiftFont(15); }
    void shiftFont(int shift);
    void tagEndSubSup();
    void tagFont();
    void tagEndFont();
    void tagSpan();
    void tagPre();
    void tagEndPre();
    void tagA();
    void tagEndA();
    void tagImg();
    void tagHr();
    void tagTab();
    void tagSkipped();
    void tagOl();
    void tagUl();
    void tagEndOl() { flush(), closeList(1), newParagraph(); }
    void tagEndUl() { flush(), closeList(0), newParagraph(); }
    void tagLi();
    void tagTable();
    void tagTr();
    void tagEndTr();
    void tagTd() { tagCell(false); }
    void tagTh() { tagCell(true); }
    void tagCell(bool heading);
    void tagEndTd() { tagEndCell(false); }
    void tagEndTh() { tagEndCell(true); }
    void tagEndCell(bool heading);
    void tagEndTable();

    const THtmlImportOptions &m_options;
    THtmlPictureSource m_pictures;
    std::unique_ptr<THtmlParser> m_parser;
    QString m_tagName; // the current tag's name in lower case

    RichContent m_content;
    std::shared_ptr<THtmlItemList> m_root;
    std::vector<std::unique_ptr<TContainerDataType>> m_containers;
    std::shared_ptr<THtmlItemList> m_current; // none between table tags
    TRVTableItemInfoH *m_currentTable = nullptr;
    int m_ignoredTables = 0; // tables nested too deeply, read as text of their cell
    QHash<QString, int> m_styleIndex; // look of a text style -> its first number
    int m_paraStyles[3] = { 0, -1, -1 }; // left, right, centre

    int m_textStyle = 0;
    TFontInfo m_font;
    bool m_linkOpen = false;
    QString m_link; // the open link's target
    qsizetype m_linkDepth = 0;
    TColor m_linkColor = clBlue;
    QString m_pending;
    int m_lastParagraph = -1;

    QStringList m_pictureList;
    QSet<QString> m_listedPictures;
    qsizetype m_fragmentStart;
    qsizetype m_fragmentEnd;
    bool m_fragmentEndPassed = false;
    bool m_firstKnown = false;
    bool m_lastKnown = false;
    THtmlImportedRange m_range;
};
