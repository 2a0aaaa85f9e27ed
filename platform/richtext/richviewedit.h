// RichViewEdit: the rich-text editor: the view plus the editing commands, each one undo step.
#pragma once

#include "platform/richtext/richfontchange.h"
#include "platform/richtext/richlayoutahead.h"
#include "platform/richtext/richtableprops.h"
#include "platform/richtext/richview.h"

#include <QRect>
#include <QTextTableCell>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Commands act at the caret, replacing the selection where they insert. Styles are numbers of the document's
// sheet; conversions find an equal style or append one. Typing at the edge of a hyperlink does not extend it.
class RichViewEdit : public RichView
{
    Q_OBJECT
public:
    // What follows a hyperlink: Ctrl+click always does; a plain click, or the release that ends a double click,
    // may do too.
    enum class LinkClick { CtrlClick, Click, DoubleClick };

    explicit RichViewEdit(QWidget *parent = nullptr);
    // An editor of a document it does not own (an embedded object's content): the document must outlive it.
    explicit RichViewEdit(RichDocument &document, QWidget *parent = nullptr);
    ~RichViewEdit() override;

    void setLinkClick(LinkClick click) { m_linkClick = click; }
    LinkClick linkClick() const { return m_linkClick; }

    // --- inserting ---
    // Text in the current text style; line breaks (CR LF, CR, LF) start paragraphs in the current paragraph
    // style. A tag makes the text one tagged item (a hyperlink target when the style is a jump style).
    void insertText(const QString &text, const QString &tag = QString());
    void insertPicture(const RichPicture &picture);
    void insertHotPicture(const RichPicture &picture, const QString &tag);
    void insertBullet(const QString &listName, int imageIndex);
    void insertHotspot(const QString &listName, int imageIndex, int hotImageIndex, const QString &tag);
    // A horizontal line of the width in pixels; colour clNone takes the text colour.
    void insertBreak(int width = 1, int style = 0, TColor color = clNone);
    void insertTab();
    // Items numbered in this editor's own style sheet, replacing the selection, as one step.
    void insertItems(const RichContentItems &items);
    void insertControl(std::shared_ptr<PageObject> object, const QString &name, int width, int height,
        RichVAlign vAlign = RichVAlign::Baseline, bool resizable = true);
    // A control's display size, one undo step; false when the object is not a control of this document.
    bool resizeControl(const PageObject *object, QSize size);
    // Content in our RVF form, its styles matched to this sheet; false (nothing changed) for other bytes.
    bool insertRvf(const QByteArray &bytes);
    // RTF, the styles it needs found in this sheet or appended; false (nothing changed) for unreadable RTF.
    bool insertRtf(const QByteArray &bytes);
    // One dropped file at the caret: a picture the picture loaders read, else by its extension RTF (".rtf"),
    // RVF (".rvf", templates ".qbp", sticky notes ".pnl") or text (".txt"); true when it inserted something (an
    // RTF or RVF file that does not read inserts nothing and is not taken).
    bool insertDroppedFile(const QString &fileName);
    // An edit that joins the last undo step instead of making one of its own (the hyperlink scan).
    void editInPreviousStep(const std::function<void(QTextCursor &)> &change);

    // --- styles ---
    // With a selection the selected text (and tabs) take the style; without one it becomes the style typed next.
    void applyTextStyle(int styleNo);
    void applyParaStyle(int paraNo);
    // Masked conversion: each selected run gets its own style converted (found or appended in the sheet).
    void applyStyleConversion(const std::function<TFontInfo(const TFontInfo &)> &convert);
    void applyFontChange(const RichFontChange &change);
    void applyParaConversion(const std::function<TParaInfo(const TParaInfo &)> &convert);

    // --- tables (at the caret: the innermost table, the caret's cell or the selected cells) ---
    // A table of empty cells in the current styles; the caret goes into its first cell. Tables, and the rows and
    // columns added to them, stay within Rvf::MaxTableCells: false and nothing changed beyond it.
    bool insertTable(int rows, int columns);
    // Whether the table at the caret may take that many more rows and columns.
    bool tableCanGrow(int rows, int columns) const;
    bool insertRowsAbove(int count = 1);
    bool insertRowsBelow(int count = 1);
    bool insertColumnsLeft(int count = 1);
    bool insertColumnsRight(int count = 1);
    // Removing every row or column removes the table.
    bool deleteRows();
    bool deleteColumns();
    bool deleteTable();
    bool mergeCells();
    bool splitCells();
    std::optional<RichTableProps> tableProps() const;
    bool changeTable(const std::function<void(RichTableProps &)> &change);
    // The cell being edited when nothing is selected, else every selected cell.
    QList<QTextTableCell> targetCells() const;
    bool changeCells(const std::function<void(RichCellProps &)> &change);

    // --- checkpoints ---
    void setCheckpoint(const QString &name, const QString &tag = QString(), bool raiseEvent = false);
    void removeCheckpoint();

    // --- undo ---
    // Ctrl+Z and Ctrl+Y. Qt lays out what a step changed before the window answers: a step that brings back a long
    // table (one held as parts) would have the whole table laid out. Such a step leaves the caret at the table's
    // start, as when the table went in, and the note is laid out from there as it shows.
    void undo();
    void redo();
    // The edits made since the document's undo stack was undoDepth deep (its availableUndoSteps()) are one step for
    // the user, though the document holds them as several: Ctrl+Z takes them back together and Ctrl+Y brings them
    // back together (a long import, whose steps each take a fraction of a second). Once they have taken a while, the
    // progress made by the source tells how far they are, and its Cancel leaves the note as it was.
    void joinStepsSince(int undoDepth);
    using StepProgressSource = std::function<RichProgress(bool back)>;
    void setStepProgress(StepProgressSource source) { m_stepProgress = std::move(source); }
    // Joined steps that end within this need no progress.
    static inline int stepsQuietMs = 100;

    // --- moves far ahead of the layout ---
    // Ctrl+End and Ctrl+Shift+End lay the note out down to its end before the caret goes there. Where Qt has not laid
    // that far yet (right after a long table went in or was read), the layout takes seconds: the progress made by the
    // source then tells how far it is, and its Cancel leaves the caret where it was.
    void setLayoutProgress(RichLayoutAhead::ProgressSource source) { m_layoutProgress = std::move(source); }

    // --- clipboard ---
    // Asks paste() whether to go on, then pastes RVF, a picture or plain text from the clipboard.
    void pasteFromClipboard();
    using QTextEdit::paste;

signals:
    // Before a paste: a handler that pastes itself clears doDefault.
    void paste(bool &doDefault);
    // Files of one drop that inserted nothing (unreadable, unknown or damaged), for one message naming them.
    void droppedFilesNotRead(const QStringList &fileNames);

protected:
    bool followsLinkOnClick(Qt::KeyboardModifiers modifiers) const override;
    bool showsLinkCursor(Qt::KeyboardModifiers modifiers) const override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    LinkClick m_linkClick = LinkClick::CtrlClick;
    // From the second press of a double click to its release.
    bool m_doubleClickInProgress = false;
    RichLayoutAhead::ProgressSource m_layoutProgress;
    // Runs of the document's undo steps that are one step for the user, by the depths of its undo stack
    // (availableUndoSteps()) before and after them.
    struct JoinedSteps
    {
        int from = 0;
        int to = 0;
    };
    std::vector<JoinedSteps> m_joinedSteps;
    // The undo stack's depth after the last change: where the next new step starts.
    int m_undoDepth = 0;
    StepProgressSource m_stepProgress;
    // While a key waits for the layout down to the note's end.
    bool m_layingOutAhead = false;

    void edit(const std::function<void(QTextCursor &)> &change);
    void insertObject(RichObjectPtr object, const QString &tag = QString());
    void convertTextStyles(const std::function<int(int)> &convert);
    void convertParaStyles(const std::function<int(int)> &convert);
    bool editTable(const std::function<void(QTextCursor &, QTextTable *)> &change);
    // Tab in a table: the caret goes to the next (backward: previous) cell; false outside a table.
    bool moveToNeighbourCell(bool backward);
    void selectCellContent(const QTextTableCell &cell);
    // Lays the note out down to its end for a key that takes the caret there; false when the key is not to be taken
    // (the layout was cancelled, or the key came while the layout of an earlier one was still going on).
    bool layOutForMoveToEnd();
    // Takes the last step back, or (back false) the step undone last again.
    void takeStep(bool back);
    void watchUndoSteps();
    std::optional<JoinedSteps> joinedStepsFrom(bool back) const;
    bool takeJoinedSteps(bool back, const JoinedSteps &joined);
    // A key that left the caret in the empty block between two parts of a long table takes it on into the part it
    // went towards (keepColumn: in the column it came from).
    void stepOverJoint(int before, bool keepColumn);
    // The block of cells the selection spans (rows, then columns), or the caret's cell.
    QRect selectedCellBlock(QTextTable *table) const;
    void prepareTypingFormat();
    int textStyleBefore(const QTextCursor &cursor) const;
};
