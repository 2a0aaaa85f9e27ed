// RichView: content, caret and selection in linear positions, item geometry, hyperlinks and hints.
#include "richview.h"
#include "platform/graphics/picturedecoder.h"

#include "platform/graphics/color.h"
#include "platform/richtext/pageobject.h"
#include "platform/richtext/richcontrolhost.h"
#include "platform/richtext/richdecorations.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richgeometry.h"
#include "platform/richtext/richgifanimator.h"
#include "platform/richtext/richspellingmarks.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/richwords.h"

#include <QAbstractTextDocumentLayout>
#include <QChildEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QTextTable>
#include <QToolTip>
#include <functional>
#include <utility>

namespace {

// Content of more bytes than this is laid out after it is read, a step at a time (RichView::beginLoad).
constexpr qsizetype LargeContentBytes = 1024 * 1024;

// An object's character carries RichProperty::Object in its format, so the lack of that property
// is what tells text apart. The value of the property does not matter here.
bool isTextFragment(const QTextCharFormat &format)
{
    return !format.hasProperty(RichProperty::Object);
}

// Follows the value of a scroll area's bars, also of bars that take the place of the first ones later (the themed
// bars of the programs' controls): a replacing bar joins the same container.
class BarFollower : public QObject
{
public:
    // The owner becomes the QObject parent, so the follower lives as long as it. Whatever the
    // callback captures must last that long too.
    BarFollower(QScrollBar *bar, std::function<void()> moved, QObject *owner)
        : QObject(owner)
        , m_moved(std::move(moved))
    {
        // The first bar is already in its container and will cause no ChildAdded event, so it is
        // connected by hand; the filter on the container catches the bars that come later.
        follow(bar);
        if (QWidget *container = bar->parentWidget())
            container->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // qobject_cast gives null for children that are not scroll bars, and these are passed
        // over. The event itself goes on to the container, as nothing is filtered out.
        if (event->type() == QEvent::ChildAdded) {
            if (auto *bar = qobject_cast<QScrollBar *>(static_cast<QChildEvent *>(event)->child()))
                follow(bar);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow(QScrollBar *bar)
    {
        // With this as the context object, the connection ends when either the bar or the follower
        // is destroyed, so a replaced bar needs no disconnecting.
        connect(bar, &QScrollBar::valueChanged, this, [this] { m_moved(); });
    }

    std::function<void()> m_moved;
};

} // namespace

// Makes a document of its own and hands it to the other constructor by reference. That constructor
// leaves the ownership of a document alone, so a document passed in from outside stays with its
// owner.
RichView::RichView(QWidget *parent)
    : RichView(*new RichDocument, parent)
{
    // The view can become the parent only now, once the delegated constructor has built the
    // widget. From here on the document is deleted with the view.
    m_document->setParent(this);
}

RichView::RichView(RichDocument &document, QWidget *parent)
    : QTextEdit(parent)
    , m_document(&document)
    , m_controls(new RichControlHost(this))
    , m_gifs(new RichGifAnimator(this))
    , m_spellingMarks(std::make_unique<RichSpellingMarks>())
{
    setDocument(m_document);
    setReadOnly(true);
    setMouseTracking(true);
    // While m_quiet is not zero, as between beginLoad and endLoad, edits raise no change signal.
    // The other connections to the document below do not look at m_quiet and go on working.
    connect(m_document, &QTextDocument::contentsChanged, this, [this] {
        if (m_quiet == 0)
            emit change();
    });
    // The caret can move without a change of character format, and the format can change without a
    // move of the caret, so both signals lead to the same check. It emits only on a real
    // difference, so being called twice does no harm.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichView::checkCurrentStyles);
    connect(m_document, &QTextDocument::contentsChange, this,
        [this](int from, int removed, int added) { m_spellingMarks->textChanged(*m_document, from, removed, added); });
    connect(m_document, &QTextDocument::contentsChanged, m_controls, &RichControlHost::schedule);
    connect(m_document, &QTextDocument::contentsChanged, m_gifs, &RichGifAnimator::schedule);
    // The followers belong to m_controls, which their callback uses, so they go when it goes. Each
    // move of a bar places the control widgets anew.
    for (QScrollBar *bar : { verticalScrollBar(), horizontalScrollBar() })
        new BarFollower(
            bar, [this] { m_controls->place(); }, m_controls);
    // A control's state can change without any edit of the text, so the document would not notice
    // it: the modified flag is set by hand, also during a quiet change, when only the signal is
    // held back.
    connect(m_controls, &RichControlHost::stateChanged, this, [this] {
        m_document->setModified(true);
        if (m_quiet == 0)
            emit change();
    });
    connect(m_controls, &RichControlHost::objectRemoved, this,
        [this](PageObject *object) { emit controlAction(RichControlAction::MovedToUndo, object); });
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichView::checkCurrentStyles);
}

RichView::~RichView() = default;

// --- content ---

void RichView::destroyControls()
{
    // Listeners hear of each object while it still exists; dropAll comes after. The loop runs over
    // a list gathered beforehand, not over the document itself.
    for (PageObject *object : controls())
        emit controlAction(RichControlAction::Destroy, object);
    m_controls->dropAll();
}

// Prepares the view for new content and opens a quiet change. Each call must be followed by
// endLoad, also when reading fails, or the quiet change stays open and the page size may stay
// held.
void RichView::beginLoad(qsizetype bytes)
{
    destroyControls();
    beginQuietChange();
    // The view was resized while it waited: the document was given its new page already.
    if (m_heldPageSize && !m_document->pageSize().isNull())
        m_heldPageSize.reset();
    // A view never shown lays its document out when first shown, a step at a time.
    const bool shown = isVisible() || m_shownBefore;
    // The page size is taken away only when there is one to give back and none is held yet;
    // holding twice would store the null size over the real one. The limit itself is not large:
    // 1048576 bytes are read with the page in place, 1048577 are not.
    if (!m_heldPageSize && bytes > LargeContentBytes && shown && !m_document->pageSize().isNull()) {
        m_heldPageSize = m_document->pageSize();
        m_document->setPageSize(QSizeF(0, 0));
    }
}

// Closes what beginLoad opened. The undo steps of the load are dropped, so that undo cannot take
// the loaded content apart, and every control now in the document is reported, since the list of
// earlier ones is empty.
void RichView::endLoad()
{
    m_document->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
    // The place to scroll to is set before the page size is given back, because releasePageSize
    // reads it. A hidden view keeps both until showEvent.
    if (m_heldPageSize) {
        m_heldScroll = QPoint(0, 0);
        if (isVisible())
            releasePageSize();
    }
    endQuietChange();
    reportLoadedControls({});
    checkCurrentStyles();
}

// Needs m_heldPageSize to be set, as it is read unchecked. The size is given back only if the
// document still has none: a resize in the meantime has set a newer one, which must win.
void RichView::releasePageSize()
{
    if (m_document->pageSize().isNull())
        m_document->setPageSize(*m_heldPageSize);
    // Must come before scrollTo below, which only stores the place while a page size is held and
    // would not move the bars.
    m_heldPageSize.reset();
    const std::optional<QPoint> place = std::exchange(m_heldScroll, std::nullopt);
    // The caret is brought into view first, then a held place overrules it. With no held place, as
    // after a successful searchText, the caret's place stands.
    ensureCursorVisible();
    if (place)
        scrollTo(place->x(), place->y());
}

// The result is returned only after endLoad has run, so a failed read also ends the quiet change
// and gives the page size back.
RichLoadResult RichView::loadRvf(const QByteArray &bytes)
{
    beginLoad(bytes.size());
    const RichLoadResult result = m_document->loadRvf(bytes);
    endLoad();
    return result;
}

bool RichView::loadRtf(const QByteArray &bytes)
{
    beginLoad(bytes.size());
    const bool loaded = m_document->loadRtf(bytes);
    // Whatever a failed read has put into the document is cleared before endLoad, so that its
    // controls are not reported as loaded.
    if (!loaded)
        m_document->clearContent();
    endLoad();
    return loaded;
}

QByteArray RichView::saveRvf()
{
    // The optional is read unchecked, which relies on a save with a default RichProgress always
    // giving bytes.
    return *saveRvf(RichProgress());
}

std::optional<QByteArray> RichView::saveRvf(const RichProgress &progress)
{
    // Each control is announced before the document is written, so that a listener can still bring
    // the object's state up to date for this save.
    for (PageObject *object : controls())
        emit controlAction(RichControlAction::BeforeSave, object);
    return m_document->saveRvf(progress);
}

QByteArray RichView::selectionRvf() const
{
    const std::unique_ptr<RichDocument> selection = selectionDocument();
    return selection ? selection->saveRvf() : QByteArray();
}

// Copies the selection into a separate document owned by the caller, or gives null when nothing is
// selected. The view's document is not changed.
std::unique_ptr<RichDocument> RichView::selectionDocument() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return nullptr;
    auto copy = std::make_unique<RichDocument>();
    // The text refers to its styles by number, so the copy needs the same style tables for those
    // numbers to mean the same.
    copy->style() = m_document->style();
    copy->clearContent();
    QTextCursor target(copy.get());
    target.insertFragment(cursor.selection());
    return copy;
}

void RichView::clearContent()
{
    destroyControls();
    beginQuietChange();
    m_document->clearContent();
    m_document->clearUndoRedoStacks();
    // Only a view that still holds its page size needs this: a place kept for the old content
    // would otherwise be used when the view is next shown.
    if (m_heldPageSize)
        m_heldScroll = QPoint(0, 0);
    endQuietChange();
    checkCurrentStyles();
}

std::vector<PageObject *> RichView::controls() const
{
    // The pointers are gathered into a list of their own, so callers can emit signals to listeners
    // without being in the middle of a walk. The list does not own the objects.
    std::vector<PageObject *> found;
    forEachControl([&](PageObject *object) { found.push_back(object); });
    return found;
}

void RichView::reportLoadedControls(const std::vector<PageObject *> &before)
{
    // Reports the controls that are not in the given list. An empty list reports every one.
    for (PageObject *object : controls()) {
        if (std::find(before.begin(), before.end(), object) == before.end())
            emit controlAction(RichControlAction::AfterLoad, object);
    }
}

void RichView::forEachControl(const std::function<void(PageObject *)> &found) const
{
    forEachControlItem([&found](const RichItemRef &, PageObject *object) { found(object); });
}

void RichView::forEachControlItem(const std::function<void(const RichItemRef &, PageObject *)> &found) const
{
    // A walk over a long table takes seconds: none when there is surely no control.
    if (!m_document->mayHoldControls())
        return;
    m_document->walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichItem &item = where.list->item(where.index);
        // A control item may have no object, and such items are passed over, so the callback never
        // gets null.
        if (item.kind == RichItemKind::Control && item.object->control.object)
            found(RichItemRef { where.list, where.index }, item.object->control.object.get());
        return true;
    });
}

// --- caret and selection ---

RichItemRef RichView::itemAtPosition(int position) const
{
    QTextCursor cursor(m_document);
    // The character count includes the closing paragraph mark, so the last place for a cursor is
    // one less. An empty document has a count of 1, which leaves position 0.
    cursor.setPosition(qBound(0, position, m_document->characterCount() - 1));
    const RichItemList *list = &m_document->topLevel();
    // Each cell has an item list of its own. Inside a table the position must be looked up in the
    // list of its cell, not in the top level.
    if (QTextTable *table = cursor.currentTable()) {
        const QTextTableCell cell = table->cellAt(cursor);
        list = &m_document->cellList(table, cell.row(), cell.column());
    }
    // A position that no item covers falls back to the first item of the list. Only an empty list
    // gives an invalid reference.
    const int index = list->itemAt(position);
    if (index < 0)
        return list->count() > 0 ? RichItemRef { list, 0 } : RichItemRef {};
    return RichItemRef { list, index };
}

// The item the caret belongs to. Between two items of one paragraph that is the one before: with
// items at 0 to 5 and 5 to 9, a caret at 5 belongs to the first. At the start of a paragraph, or
// right after a table, it stays with the item that follows.
RichItemRef RichView::currentItem() const
{
    const int position = textCursor().position();
    RichItemRef item = itemAtPosition(position);
    if (!item.isValid() || item.index == 0)
        return item;
    const RichItem &here = item.list->item(item.index);
    const RichItem &before = item.list->item(item.index - 1);
    const bool atStart = here.position == position || here.checkpointPosition == position;
    if (atStart && !here.paraStart && before.kind != RichItemKind::Table)
        --item.index;
    return item;
}

// Looks for the text style in three places: the current character format, then the item at the
// caret if that is a tab, then the block's own character format. The format of an object is no
// source for it, hence the other two.
int RichView::curTextStyleNo() const
{
    const QTextCharFormat format = currentCharFormat();
    if (isTextFragment(format))
        return m_document->style().validTextStyle(format.intProperty(RichProperty::TextStyle));
    const RichItemRef item = currentItem();
    if (item.isValid() && item.list->kind(item.index) == RichItemKind::Tab)
        return item.list->styleNo(item.index);
    return m_document->style().validTextStyle(textCursor().block().charFormat().intProperty(RichProperty::TextStyle));
}

int RichView::curParaStyleNo() const
{
    return m_document->style().validParaStyle(textCursor().blockFormat().intProperty(RichProperty::ParaStyle));
}

void RichView::checkCurrentStyles()
{
    const int text = curTextStyleNo();
    const int para = curParaStyleNo();
    // The new value is stored before the signal goes out, so a listener that leads back here finds
    // no difference and does not set off the signal again.
    if (text != m_lastTextStyle) {
        m_lastTextStyle = text;
        emit curTextStyleChanged();
    }
    if (para != m_lastParaStyle) {
        m_lastParaStyle = para;
        emit curParaStyleChanged();
    }
}

int RichView::caretPosition() const
{
    // Qt's positions and the linear ones are two different counts. Callers of the view get and
    // give linear ones, and the document converts at this border.
    return m_document->linearFromPosition(textCursor().position());
}

QTextCursor RichView::cursorAtLinear(int linear) const
{
    QTextCursor cursor(m_document);
    // A negative linear position is taken as 0.
    cursor.setPosition(m_document->positionFromLinear(qMax(0, linear)));
    return cursor;
}

void RichView::setCaretPosition(int linear)
{
    setTextCursor(cursorAtLinear(linear));
}

int RichView::selectionStart() const
{
    return m_document->linearFromPosition(textCursor().selectionStart());
}

int RichView::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    // Both ends are converted before subtracting, because a distance in Qt positions need not
    // equal the distance in linear ones.
    return m_document->linearFromPosition(cursor.selectionEnd())
        - m_document->linearFromPosition(cursor.selectionStart());
}

// The anchor goes to the start and the caret to the end: start 10 with length 4 puts them at 10
// and 14. The end is reckoned from the start as given, so start -3 with length 5 selects from 0 to
// 2, not to 5.
void RichView::setSelection(int linearStart, int linearLength)
{
    QTextCursor cursor = cursorAtLinear(linearStart);
    cursor.setPosition(m_document->positionFromLinear(qMax(0, linearStart + linearLength)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichView::selectWord()
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const qsizetype offset = cursor.position() - block.position();
    qsizetype start = 0;
    qsizetype length = 0;
    RichWords::wordAt(text, offset, &start, &length);
    // With the caret just behind a word there may be no word at the offset itself, so the
    // character before is tried: for "cat" and offset 3 that is offset 2. With no word at either
    // place the selection is left as it was.
    if (length == 0 && offset > 0)
        RichWords::wordAt(text, offset - 1, &start, &length);
    if (length == 0)
        return;
    // The word's offsets count from the start of the block, so the block's position is added to
    // both ends.
    cursor.setPosition(block.position() + int(start));
    cursor.setPosition(block.position() + int(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichView::selectLine()
{
    QTextCursor cursor = textCursor();
    // Lines exist once the block is laid out.
    m_document->documentLayout()->blockBoundingRect(cursor.block());
    cursor.clearSelection();
    // StartOfLine and EndOfLine go by the lines as laid out, so in a wrapped paragraph only the
    // caret's line is selected.
    cursor.movePosition(QTextCursor::StartOfLine);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichView::selectCurrentItem()
{
    const RichItemRef ref = currentItem();
    if (!ref.isValid())
        return;
    const RichItem &item = ref.list->item(ref.index);
    // A table's first and last positions lie inside its frame. One step out on each side takes in
    // the frame's own marks and so the table itself: positions 11 and 30 give a selection from 10
    // to 31.
    if (item.kind == RichItemKind::Table) {
        QTextCursor cursor(m_document);
        cursor.setPosition(item.table->firstPosition() - 1);
        cursor.setPosition(item.table->lastPosition() + 1, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        return;
    }
    QTextCursor cursor(m_document);
    cursor.setPosition(item.position);
    cursor.setPosition(item.position + item.length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool RichView::selectTable()
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return false;
    // Every part of a long table.
    const std::vector<QTextTable *> parts = RichTableParts::partsOf(table);
    // The selection runs from before the first part to behind the last, and so covers the joints
    // between them as well.
    QTextCursor cursor(m_document);
    cursor.setPosition(parts.front()->firstPosition() - 1);
    cursor.setPosition(parts.back()->lastPosition() + 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

bool RichView::searchText(const QString &text, const RichSearchOptions &options)
{
    QTextDocument::FindFlags flags;
    if (!options.down)
        flags |= QTextDocument::FindBackward;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    // Qt starts behind the selection, or before it when searching backwards, so repeated calls go
    // from match to match. The search does not wrap around; without a match the caret and
    // selection stay.
    const QTextCursor found = m_document->find(text, textCursor(), flags);
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    // Shown later, the view shows the found text.
    m_heldScroll.reset();
    return true;
}

// --- geometry ---

QRectF RichView::itemRect(const RichItemRef &ref) const
{
    if (!ref.isValid())
        return QRectF();
    return RichGeometry::itemRect(*m_document, ref.list->item(ref.index));
}

qreal RichView::checkpointY(const RichItemRef &ref) const
{
    if (!ref.isValid())
        return 0;
    return RichGeometry::checkpointY(*m_document, ref.list->item(ref.index));
}

int RichView::scrollX() const
{
    // While a place is held the bars do not show it yet, so the held value is the one reported.
    return m_heldScroll ? m_heldScroll->x() : horizontalScrollBar()->value();
}

int RichView::scrollY() const
{
    return m_heldScroll ? m_heldScroll->y() : verticalScrollBar()->value();
}

void RichView::scrollTo(int x, int y)
{
    // Without its page size the document has no final layout to scroll in, so the place is kept
    // for releasePageSize.
    if (m_heldPageSize) {
        m_heldScroll = QPoint(x, y);
        return;
    }
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void RichView::scrollToY(int y)
{
    scrollTo(scrollX(), y);
}

RichItemRef RichView::itemAtPoint(const QPoint &viewportPoint) const
{
    // The layout works in document coordinates, so the scroll offset is added to the viewport
    // point. An exact hit gives -1 where there is no text, and then there is no item.
    const QPointF point = viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int hit = m_document->documentLayout()->hitTest(point, Qt::ExactHit);
    if (hit < 0)
        return RichItemRef();
    // A hit between two characters names either of them: take the one whose box holds the point.
    for (int position : { hit, hit - 1 }) {
        // The closing paragraph mark at the very end is no content and is left out, as is -1 when
        // the hit is 0.
        if (position < 0 || position >= m_document->characterCount() - 1)
            continue;
        if (RichGeometry::characterRect(*m_document, position, 1).contains(point))
            return itemAtPosition(position);
    }
    return RichItemRef();
}

bool RichView::isJumpItem(const RichItemRef &ref) const
{
    if (!ref.isValid())
        return false;
    switch (ref.list->kind(ref.index)) {
    case RichItemKind::HotPicture:
    case RichItemKind::Hotspot:
        return true;
    case RichItemKind::Text:
        // A text item is a link through its style, not by its kind. The number goes through
        // validTextStyle first because it is used as an index.
        return m_document->style().TextStyles[m_document->style().validTextStyle(ref.list->styleNo(ref.index))].Jump;
    default:
        return false;
    }
}

QString RichView::jumpTarget(const RichItemRef &ref) const
{
    if (!isJumpItem(ref))
        return QString();
    const QString tag = ref.list->tag(ref.index);
    // A text link without a tag falls back to its own text as the target; for the other link kinds
    // an empty tag is returned as it is.
    if (!tag.isEmpty() || ref.list->kind(ref.index) != RichItemKind::Text)
        return tag;
    return ref.list->text(ref.index);
}

// --- mouse and hints ---

bool RichView::followsLinkOnClick(Qt::KeyboardModifiers) const
{
    // The modifiers have no say here, so each release of the left button over a link follows it.
    return true;
}

bool RichView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        showHint(static_cast<QHelpEvent *>(event));
        return true;
    }
    // The pointer has left, so the long hint is taken back. The event still goes on to QTextEdit,
    // unlike the tooltip event, which ends here.
    if (event->type() == QEvent::Leave)
        showLongHint(QString());
    return QTextEdit::event(event);
}

// A hint has a short part, shown at the pointer, and after a "|" a long part, which goes to the window's status
// bar as a status tip.
void RichView::showHint(QHelpEvent *event)
{
    const RichItemRef item = itemAtPoint(viewport()->mapFromGlobal(event->globalPos()));
    QString hint;
    // The listener writes its text into hint through the reference, so it must be connected
    // directly; the value is read as soon as emit returns.
    if (item.isValid())
        emit itemHint(item, hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), hint.section(QLatin1Char('|'), 0, 0), this);
    // Splits at the first bar only: "Open|Opens a|b" shows "Open" at the pointer and "Opens a|b"
    // in the status bar.
    showLongHint(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : QString());
}

// An empty long part takes back the one shown before, and only that: the status bar keeps what others put there.
void RichView::showLongHint(const QString &longHint)
{
    if (longHint.isEmpty() && !m_longHintShown)
        return;
    m_longHintShown = !longHint.isEmpty();
    QStatusTipEvent tip(longHint);
    QCoreApplication::sendEvent(this, &tip);
}

// Gives the handler the mouse event, but moves one that lies above the first line to the start of
// the content. With the start at (10, 40), an event at (200, 12) is shifted by (-190, 28) and
// arrives as (10, 40). All three positions get the same shift, so they still agree with each
// other.
void RichView::passOnContent(QMouseEvent *event, const std::function<void(QMouseEvent *)> &handle)
{
    const QRect start = cursorRect(QTextCursor(m_document));
    if (event->position().y() >= start.top()) {
        handle(event);
        return;
    }
    const QPointF shift = QPointF(start.topLeft()) - event->position();
    QMouseEvent moved(event->type(), event->position() + shift, event->scenePosition() + shift,
        event->globalPosition() + shift, event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    // The constructor does not take the timestamp, so it is carried over separately.
    moved.setTimestamp(event->timestamp());
    handle(&moved);
    // The handler saw only the moved copy, so its answer is put back on the event that Qt will
    // look at.
    event->setAccepted(moved.isAccepted());
}

void RichView::mousePressEvent(QMouseEvent *event)
{
    passOnContent(event, [this](QMouseEvent *onContent) { QTextEdit::mousePressEvent(onContent); });
    // Sent after QTextEdit has handled the press, so listeners find the caret already moved. They
    // get the true pointer position, not the shifted one.
    emit rvMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void RichView::mouseReleaseEvent(QMouseEvent *event)
{
    passOnContent(event, [this](QMouseEvent *onContent) { QTextEdit::mouseReleaseEvent(onContent); });
    const QPoint position = event->position().toPoint();
    // The link is looked up at the true place of the release, so a release above the content does
    // not follow a link that stands at its start.
    if (event->button() == Qt::LeftButton && followsLinkOnClick(event->modifiers())) {
        const RichItemRef item = itemAtPoint(position);
        if (isJumpItem(item)) {
            const bool text = item.list->kind(item.index) == RichItemKind::Text;
            // Text links send their text along with the tag; others send an empty string. The item
            // is not used after this signal, whose listener may replace the content it points
            // into.
            emit jump(item.list->tag(item.index), text ? item.list->text(item.index) : QString());
        }
    }
    emit rvMouseUp(event->button(), event->modifiers(), position);
}

void RichView::mouseMoveEvent(QMouseEvent *event)
{
    passOnContent(event, [this](QMouseEvent *onContent) { QTextEdit::mouseMoveEvent(onContent); });
    // Set after QTextEdit has handled the move, so that the cursor shape chosen here is the one
    // that stays.
    const bool overLink = showsLinkCursor(event->modifiers()) && isJumpItem(itemAtPoint(event->position().toPoint()));
    if (overLink)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->setCursor(isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void RichView::placeControls()
{
    m_controls->place();
}

PageWidget *RichView::controlWidget(const PageObject *object) const
{
    return m_controls->widgetOf(object);
}

// --- painting ---

void RichView::setShowCheckpoints(bool show)
{
    m_showCheckpoints = show;
    viewport()->update();
}

void RichView::setSearchMarks(const QStringList &words)
{
    // Words are compared whole and case-folded: "Cat" marks "cat" and "CAT" but not "cats". With
    // no words the loop does not start, and the empty list removes the earlier marks.
    QSet<QString> wanted;
    for (const QString &word : words)
        wanted.insert(word.toCaseFolded());
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat marked;
    marked.setBackground(QColor(Qt::yellow));
    for (QTextBlock block = m_document->begin(); block.isValid() && !wanted.isEmpty(); block = block.next()) {
        const QString text = block.text();
        RichWords::forEachWord(text, [&](qsizetype start, qsizetype length) {
            if (!wanted.contains(text.mid(start, length).toCaseFolded()))
                return;
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + int(start));
            cursor.setPosition(block.position() + int(start + length), QTextCursor::KeepAnchor);
            marks.append({ cursor, marked });
        });
    }
    // Extra selections are drawn over the text without changing the document, so marks raise no
    // change signal and add no undo step.
    setExtraSelections(marks);
}

void RichView::setRunMarks(const RichRunMarks &marks)
{
    m_runMarks = marks;
    viewport()->update();
}

void RichView::setSpellingMarks(std::function<bool(QStringView)> misspelled)
{
    m_spellingMarks->setMisspelled(std::move(misspelled));
    viewport()->update();
}

bool RichView::hasSpellingMarks() const
{
    return !m_spellingMarks->isEmpty();
}

void RichView::refreshSpellingMarks()
{
    m_spellingMarks->forgetAll();
    viewport()->update();
}

void RichView::refreshSpellingMarks(const QSet<QString> &words)
{
    // The marks work in document coordinates: the visible area is shifted by the scroll offset on
    // the way in, and the changed area is shifted back for the update. Rounding outwards keeps
    // partly covered pixels in, so 10.4 to 20.6 repaints 10 to 21.
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF changed
        = m_spellingMarks->wordsChanged(*m_document, QRectF(viewport()->rect()).translated(scroll), words);
    if (!changed.isEmpty())
        viewport()->update(changed.translated(-scroll).toAlignedRect());
}

void RichView::setAnimateGifs(bool animate)
{
    m_gifs->setEnabled(animate);
}

bool RichView::animateGifs() const
{
    return m_gifs->isEnabled();
}

const QImage &RichView::backgroundPicture() const
{
    // The picture is decoded only when its bytes differ from those of the last call, as this runs
    // on each paint with a background picture. Bytes that holdsItsPixels turns down give a null
    // image, which is remembered in the same way.
    if (m_backgroundBytes != m_document->background.picture) {
        m_backgroundBytes = m_document->background.picture;
        m_background
            = PictureDecoder::holdsItsPixels(m_backgroundBytes) ? QImage::fromData(m_backgroundBytes) : QImage();
    }
    return m_background;
}

void RichView::setShowPageBreaks(bool show)
{
    m_showPageBreaks = show;
    viewport()->update();
}

namespace {

// Both flags are set and cleared together, which is why showSpecialCharacters can test just one of
// them.
constexpr QTextOption::Flags SpecialCharacterMarks
    = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;

} // namespace

void RichView::setShowTableGuides(bool show)
{
    m_showTableGuides = show;
    viewport()->update();
}

void RichView::setShowSpecialCharacters(bool show)
{
    // The option is kept in the document, not in the view, so the setting holds for every view of
    // the same document. The other flags of the option are left as they are.
    QTextOption option = m_document->defaultTextOption();
    option.setFlags(show ? option.flags() | SpecialCharacterMarks : option.flags() & ~SpecialCharacterMarks);
    m_document->setDefaultTextOption(option);
    viewport()->update();
}

bool RichView::showSpecialCharacters() const
{
    return m_document->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces);
}

void RichView::paintEvent(QPaintEvent *event)
{
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The colour and the picture go under the text, so they are painted before QTextEdit. Each
    // painter ends with its block, because QTextEdit opens its own on the same viewport.
    if (m_document->page().color != clNone) {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), colorToQColor(m_document->page().color));
    }
    if (m_document->background.style != RichBackgroundStyle::Color) {
        QPainter painter(viewport());
        RichDecorations::paintBackground(
            painter, backgroundPicture(), m_document->background.style, viewport()->rect(), scroll);
    }
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // From here on painting is in document coordinates, and the clip is shifted to match, so the
    // decorations need to know nothing of scrolling.
    painter.translate(-scroll);
    const QRectF clip = QRectF(event->rect()).translated(scroll);
    RichDecorations::paintParagraphBorders(painter, *m_document, clip);
    if (m_showCheckpoints)
        RichDecorations::paintCheckpoints(painter, *m_document, clip, colorToQColor(style().CheckpointColor));
    RichDecorations::paintRunMarks(painter, *m_document, clip, m_runMarks);
    m_spellingMarks->paint(painter, *m_document, clip);
    if (m_showPageBreaks)
        RichDecorations::paintPageBreaks(painter, *m_document, clip, palette().color(QPalette::Mid));
    if (m_showTableGuides)
        RichDecorations::paintTableGuides(painter, *m_document, clip, palette().color(QPalette::Mid));
    // Listeners of paint draw in viewport coordinates, so the scroll shift is taken off first.
    painter.resetTransform();
    emit paint(painter);
}

void RichView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    m_controls->schedule();
}

void RichView::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    // Once shown, the view counts as shown for good: beginLoad then holds the page size of large
    // content even while the view is hidden, and the next showing gives it back here.
    m_shownBefore = true;
    if (m_heldPageSize)
        releasePageSize();
    m_controls->schedule();
}

void RichView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QTextEdit selects its own idea of the word first, and selectWord then replaces it, so this
    // order must stay. The signal below goes out for every button.
    passOnContent(event, [this](QMouseEvent *onContent) { QTextEdit::mouseDoubleClickEvent(onContent); });
    // A word is ours, not Qt's: letters, digits and inner apostrophes and hyphens.
    if (event->button() == Qt::LeftButton)
        selectWord();
    emit rvDblClick();
}
