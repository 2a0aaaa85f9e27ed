// RichView: the read-only rich-text view over a RichDocument, with the caret, selection and item queries.
#pragma once

#include "platform/richtext/richdecorations.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richitemref.h"

#include <QSet>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

class PageObject;
class PageWidget;
class RichControlHost;
class RichGifAnimator;
class RichSpellingMarks;

// What happens to an embedded control, as reported through controlAction.
enum class RichControlAction {
    AfterLoad = 0, // made from loaded or inserted content: the window wires it
    Destroy = 1,
    MovedToUndo = 2, // deleted by an edit; undo brings it back with its state
    BeforeSave = 5, // its state is about to be written
};

struct RichSearchOptions
{
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

// The view owns its document (and so its style sheet) unless it was given one. Positions given to and taken from it are
// linear positions as the stored files count them (RichDocument::linearFromPosition). Hyperlinks are text items of a
// jump style, hot pictures and hotspots; the view follows them on a left click, the editor on Ctrl+left click.
class RichView : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichView(QWidget *parent = nullptr);
    // A view over a document it does not own (an embedded object's content): the document must outlive it.
    explicit RichView(RichDocument &document, QWidget *parent = nullptr);
    ~RichView() override;

    RichDocument &richDocument() { return *m_document; }
    const RichDocument &richDocument() const { return *m_document; }
    RVStyle &style() { return m_document->style(); }
    const RVStyle &style() const { return m_document->style(); }

    // --- content ---
    // Loads without a change signal and with an empty undo history; every control is reported as loaded.
    RichLoadResult loadRvf(const QByteArray &bytes);
    // Replaces the content with RTF; false (and the view emptied) when the bytes are not RTF we can read.
    bool loadRtf(const QByteArray &bytes);
    // Reports every control as about to be saved, then writes the document.
    QByteArray saveRvf();
    // The same, telling the progress of the table cells saved; nothing once the progress stopped it.
    std::optional<QByteArray> saveRvf(const RichProgress &progress);
    // The selection written as RVF with this view's sheet (empty without a selection).
    QByteArray selectionRvf() const;
    // The selection as a document of its own with this view's sheet; null without a selection.
    std::unique_ptr<RichDocument> selectionDocument() const;
    void clearContent();

    // --- caret and selection ---
    // The item at the caret; at the boundary of two items of one paragraph, the one before it.
    RichItemRef currentItem() const;
    RichItemRef itemAtPosition(int position) const;
    int curTextStyleNo() const;
    int curParaStyleNo() const;
    int caretPosition() const;
    void setCaretPosition(int linear);
    // The selection as linear start (its lower end) and length.
    int selectionStart() const;
    int selectionLength() const;
    void setSelection(int linearStart, int linearLength);
    void selectWord();
    void selectLine();
    void selectCurrentItem();
    // The innermost table at the caret, as a whole; false when the caret is in none.
    bool selectTable();
    // Finds the text from the caret on (or back) and selects it; false when there is no more.
    bool searchText(const QString &text, const RichSearchOptions &options = {});

    // --- geometry (document coordinates; the view's contents scroll by scrollX and scrollY) ---
    QRectF itemRect(const RichItemRef &item) const;
    // The top of the item's checkpoint (of the item when it has none).
    qreal checkpointY(const RichItemRef &item) const;
    // While large content waits for the view to show (beginLoad), the place scrolled to is kept and taken once the
    // view shows and the content is laid out that far.
    int scrollX() const;
    int scrollY() const;
    void scrollTo(int x, int y);
    void scrollToY(int y);
    // The item exactly under a point of the viewport; invalid over empty space.
    RichItemRef itemAtPoint(const QPoint &viewportPoint) const;
    // The target of a hyperlink item: its tag, else its text; empty when the item is no hyperlink.
    bool isJumpItem(const RichItemRef &item) const;
    QString jumpTarget(const RichItemRef &item) const;

    // Calls found for every control object of the document (table cells included).
    void forEachControl(const std::function<void(PageObject *)> &found) const;
    void forEachControlItem(const std::function<void(const RichItemRef &, PageObject *)> &found) const;

    // --- embedded controls ---
    // Puts the live widgets over their objects now (they follow by themselves after each event).
    void placeControls();
    // The live widget of a control object while it has one.
    PageWidget *controlWidget(const PageObject *object) const;

    // --- painting ---
    // Checkpoints are marked by a dotted line in the sheet's checkpoint colour.
    void setShowCheckpoints(bool show);
    bool showCheckpoints() const { return m_showCheckpoints; }
    // Paragraphs that start a new printed page are marked by a dashed line.
    void setShowPageBreaks(bool show);
    bool showPageBreaks() const { return m_showPageBreaks; }
    // Tables without borders get dotted guide lines round their cells.
    void setShowTableGuides(bool show);
    bool showTableGuides() const { return m_showTableGuides; }
    // Spaces, tabs and paragraph ends are drawn as marks.
    void setShowSpecialCharacters(bool show);
    bool showSpecialCharacters() const;
    // The editor's fast-formatting option, kept for the window's values: the layout here is always incremental,
    // so both states format alike.
    void setFastFormatting(bool fast) { m_fastFormatting = fast; }
    bool fastFormatting() const { return m_fastFormatting; }
    // Marks every occurrence of the words (compared without case) as found by a search.
    void setSearchMarks(const QStringList &words);
    // Marks drawn under the words in each run of text (none when the marks are empty).
    void setRunMarks(const RichRunMarks &marks);
    const RichRunMarks &runMarks() const { return m_runMarks; }
    // Words the live spelling marks, asked while painting for the visible words only; an empty function marks
    // none. The marks are drawn over the text and never enter the document.
    void setSpellingMarks(std::function<bool(QStringView word)> misspelled);
    bool hasSpellingMarks() const;
    // The words the marks function reports changed: every mark is looked at again.
    void refreshSpellingMarks();
    // Only the marks function's verdicts on words changed: the lines showing them are looked at and painted again.
    void refreshSpellingMarks(const QSet<QString> &words);
    // Plays animated GIF pictures; off, they show their first frames.
    void setAnimateGifs(bool animate);
    bool animateGifs() const;

signals:
    void change();
    void curTextStyleChanged();
    void curParaStyleChanged();
    // A hyperlink was followed: its tag and, for a text item, its text.
    void jump(const QString &tag, const QString &text);
    // A hint is asked for the item under the mouse; "short|long" as for status bars.
    void itemHint(const RichItemRef &item, QString &hint);
    void controlAction(RichControlAction action, PageObject *object);
    void rvDblClick();
    void rvMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);
    void rvMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position);
    // After the view painted itself: the window paints over it (viewport coordinates).
    void paint(QPainter &painter);

protected:
    // Whether a left click with these modifiers follows a hyperlink (the editor asks for Ctrl).
    virtual bool followsLinkOnClick(Qt::KeyboardModifiers modifiers) const;
    // Whether the hand cursor shows over a hyperlink with these modifiers held: where a click would follow it.
    virtual bool showsLinkCursor(Qt::KeyboardModifiers modifiers) const { return followsLinkOnClick(modifiers); }
    // Load and insert without change signals.
    void beginQuietChange() { ++m_quiet; }
    void endQuietChange() { --m_quiet; }
    void reportLoadedControls(const std::vector<PageObject *> &before);
    std::vector<PageObject *> controls() const;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What every load does around reading the new content: the old controls go, the reading is no user change,
    // and the loaded content starts without undo history, at its start. Qt lays a changed range out at once but a
    // whole document a step at a time while the window answers: large content is read with no page to lay out on,
    // then laid out anew. A view hidden now but shown before keeps it without a page until it shows again, so that
    // the content is laid out at the size it is shown at, from its top, and not at once at the hidden size.
    void beginLoad(qsizetype bytes);
    void endLoad();
    // Gives the document its page again, and the view the place scrolled to meanwhile.
    void releasePageSize();
    void checkCurrentStyles();
    // The document is about to be replaced: its controls are reported destroyed and their widgets go.
    void destroyControls();
    void showHint(QHelpEvent *event);
    void showLongHint(const QString &longHint);
    // Qt places a point above the first line by the blocks below it and takes blocks not yet laid out for blocks
    // above the point: while a large document is still laid out, a click there would land at its end and lay the
    // whole document out at once. Such a point is given to Qt at the document's start, where a laid-out document
    // puts it.
    void passOnContent(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handle);
    QTextCursor cursorAtLinear(int linear) const;
    const QImage &backgroundPicture() const;

    RichDocument *m_document;
    RichControlHost *m_controls;
    RichGifAnimator *m_gifs;
    bool m_showCheckpoints = false;
    RichRunMarks m_runMarks;
    std::unique_ptr<RichSpellingMarks> m_spellingMarks;
    bool m_showPageBreaks = false;
    bool m_longHintShown = false;
    bool m_fastFormatting = true;
    bool m_showTableGuides = false;
    std::optional<QSizeF> m_heldPageSize; // while large content is read or waits for the view to show
    std::optional<QPoint> m_heldScroll; // the place scrolled to while the page size is held; none: the caret's
    bool m_shownBefore = false;
    mutable QByteArray m_backgroundBytes;
    mutable QImage m_background;
    int m_quiet = 0;
    int m_lastTextStyle = -1;
    int m_lastParaStyle = -1;
};
