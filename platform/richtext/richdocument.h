// RichDocument: a rich-text document on QTextDocument, addressed as items with a style sheet.
#pragma once

#include "platform/richtext/richcontent.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richworksteps.h"
#include "platform/richtext/rvstyle.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <functional>
#include <map>
#include <memory>

class QTextCursor;

// Where an item lies during a walk over the whole document: its list (the top level or a cell) and index, and
// the cells it is nested in from the outside in (row, column).
struct RichItemPosition
{
    const RichItemList *list = nullptr;
    int index = 0;
    std::vector<std::pair<int, int>> cellPath;
};

enum class RichWalkDirection { Forward, Backward };

// What loading RVF gave: our form read in full, or content kept unread behind the notice.
enum class RichLoadResult { Loaded, KeptForeign };

// The model half of the rich-text engine. The style sheet is the document's own (one per editor); items are
// runs and objects of the QTextDocument (see RichItemList); the item table is rebuilt lazily after each change.
// Content that is not our RVF is kept byte for byte: the document then shows a one-line notice, is read-only and
// saves the original bytes back.
class RichDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit RichDocument(QObject *parent = nullptr);
    ~RichDocument() override;

    RVStyle &style() { return m_style; }
    const RVStyle &style() const { return m_style; }
    // Re-derives every fragment's and block's Qt format from its style number after the sheet changed.
    void restyle();

    // --- items of the top level (cells: topLevel().cell(...)) ---
    const RichItemList &topLevel() const { return m_topLevel; }
    int itemCount() const { return m_topLevel.count(); }
    RichItemKind itemKind(int index) const { return m_topLevel.kind(index); }
    int itemStyleNo(int index) const { return m_topLevel.styleNo(index); }
    QString itemText(int index) const { return m_topLevel.text(index); }
    QString itemTag(int index) const { return m_topLevel.tag(index); }
    bool isParaStart(int index) const { return m_topLevel.isParaStart(index); }
    std::optional<RichCheckpoint> checkpoint(int index) const { return m_topLevel.checkpoint(index); }

    // Visits every item in document order (or in reverse), descending into table cells row by row and left to
    // right after the table item itself (backward: cells from the last one, before the table item). The
    // visitor returns false to stop; walk returns false when it was stopped.
    bool walk(RichWalkDirection direction, const std::function<bool(const RichItemPosition &)> &visit) const;

    // --- positions ---
    // Linear positions count one per character of text, one per non-text item (a table is one), one per
    // paragraph break and nothing for a checkpoint. A QTextDocument position inside a table maps to the table's
    // linear position; the linear position right after a table, which has no QTextDocument position, maps to the
    // start of the next paragraph.
    int linearFromPosition(int position) const;
    int positionFromLinear(int linear) const;
    // Item offsets: in a text item 1 is before its first character; in an object 0 is before it, 1 after it.
    int positionOfItemOffset(const RichItemList &list, int index, int offset) const;

    // False when surely no item is a control: no format of the document carries one. (Qt keeps the formats of
    // deleted text, so a control that was deleted may still make it true.)
    bool mayHoldControls() const;

    // --- content ---
    void clearContent();
    RichContent content() const;
    // The top-level items from `from` up to before `to`, as content() gives them.
    RichContentItems topLevelItems(int from, int to) const;
    // Replaces the document (style sheet included) by the content.
    void setContent(const RichContent &content);
    // Inserts content written with another sheet at the cursor as one edit step: its styles are matched to
    // equal styles of this sheet or appended, and its items renumbered.
    void insertContent(QTextCursor &cursor, const RichContent &content);

    // --- RVF ---
    RichLoadResult loadRvf(const QByteArray &bytes);
    QByteArray saveRvf() const;
    // The same, telling the progress of the table cells taken out and written; nothing once the progress
    // stopped it.
    std::optional<QByteArray> saveRvf(const RichProgress &progress) const;
    // Inserts RVF at the cursor; false (and nothing inserted) when it is not our form.
    bool insertRvf(QTextCursor &cursor, const QByteArray &bytes);
    bool isForeign() const { return m_foreign.has_value(); }
    static QString foreignNotice();

    // --- RTF ---
    // Replaces the document by the RTF (the styles it needs are found in the sheet or appended); false, with the
    // reason in error, and the document unchanged when the bytes are not readable RTF.
    bool loadRtf(const QByteArray &bytes, QString *error = nullptr);
    // Inserts RTF at the cursor as one edit step; false (and nothing inserted) when it is not readable RTF.
    bool insertRtf(QTextCursor &cursor, const QByteArray &bytes, QString *error = nullptr);
    QByteArray saveRtf() const;

    // --- text ---
    // The whole document as Unicode with CR LF between paragraphs (table cells one paragraph after another).
    QString plainText() const;
    // Appends text (paragraphs split at CR LF, CR or LF) in the given styles.
    void addPlainText(const QString &text, int styleNo = 0, int paraNo = 0);
    // Calls found for every word of the text items in document order, table cells included (RichWords says
    // what a word is; objects part words).
    void enumerateWords(const std::function<void(const QString &word)> &found) const;

    // --- checkpoints ---
    // Gives an item a checkpoint, replaces its checkpoint or (nullopt) removes it, as one edit step. A table's
    // checkpoint is not kept: Qt has no character before a table that could hold it.
    void setCheckpoint(const RichItemList &list, int index, const std::optional<RichCheckpoint> &checkpoint);
    // Places a checkpoint at a document position, as one edit step: a text item is split there, and at the end of
    // a paragraph the checkpoint starts an empty text item of its own.
    void insertCheckpoint(int position, const RichCheckpoint &checkpoint);

    // --- styles ---
    // Removes the styles no item uses (standard styles and style 0 stay) and renumbers the items.
    void deleteUnusedStyles();

    // Pictures of bullets and hotspots, from the program-wide image lists; a null image draws nothing.
    QImage imageListPicture(const QString &listName, int index) const;

    // The text of a list marker as numbered from its list style (e.g. "2.", "iv)", a bullet).
    QString listMarkerText(int position) const;

    // Background picture of the document (painted by the view).
    RichBackground background;
    // The page's colour (painted by the view) and margins (the root frame's margins on the screen).
    const RichPage &page() const { return m_page; }
    void setPage(const RichPage &page);

    // Counts changes; item lists compare it to know when to rebuild.
    quint64 generation() const { return m_generation; }
    const RichItemList &cellList(QTextTable *table, int row, int column) const;
    // The lists of the given cells of a table, in their order; the lists not current are gathered in one walk
    // over the table.
    std::vector<const RichItemList *> cellLists(
        QTextTable *table, const std::vector<RichTableEditing::GridCell> &cells) const;
    // The kept lists of the given cells when each of them is current (a walk just made them); else none.
    std::vector<const RichItemList *> currentCellLists(
        QTextTable *table, const std::vector<RichTableEditing::GridCell> &cells) const;

private:
    // Nothing once the steps were stopped (each table cell gathered and taken out is a unit).
    std::optional<RichContent> content(RichWorkSteps &steps) const;
    // The cells of the top level's tables (the units of saving).
    qint64 tableCells() const;
    void bumpGeneration() { ++m_generation; }
    void showForeign(const QByteArray &bytes);
    void renumberStyles(const StyleRenumbering &renumbering);
    void rebuildListNumbers() const;
    static void insertCheckpointCharacter(QTextCursor &cursor, const RichCheckpoint &checkpoint);

    RVStyle m_style;
    RichPage m_page;
    RichItemList m_topLevel;
    quint64 m_generation = 0;
    std::optional<QByteArray> m_foreign;
    mutable std::map<std::tuple<QTextTable *, int, int>, std::unique_ptr<RichItemList>> m_cells;
    mutable quint64 m_cellsGeneration = 0;
    mutable QHash<int, QString> m_markerTexts;
    mutable quint64 m_markerGeneration = ~quint64(0);
    QObject *m_renderer = nullptr;
};
