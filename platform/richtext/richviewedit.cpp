// RichViewEdit: inserting items, applying and converting styles, checkpoints, typing and the clipboard.
#include "richviewedit.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/pageobject.h"
#include "platform/richtext/richbuilder.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richinputhold.h"
#include "platform/richtext/richpicturefile.h"
#include "platform/richtext/richtableediting.h"
#include "platform/richtext/richtableparts.h"
#include "platform/richtext/rvfformat.h"
#include "platform/richtext/rvfreader.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QUrl>
#include <map>

namespace {

// The payload is new on each call, so that the caller can fill in the fields of its kind before
// handing it to insertObject.
RichObjectPtr makeObject(RichItemKind kind)
{
    auto object = std::make_shared<RichObject>();
    object->kind = kind;
    return object;
}

// The char format of a text run in a style, keeping the run's tag (and so its hyperlink target).
QTextCharFormat styledFormat(const RVStyle &style, int styleNo, const QTextCharFormat &old)
{
    // The format starts from the sheet, so whatever else the old run carried is dropped. An
    // object's type and payload go too, and a caller converting a tab has to put them back.
    QTextCharFormat format = style.charFormat(styleNo);
    if (old.hasProperty(RichProperty::Tag)) {
        format.setProperty(RichProperty::Tag, old.property(RichProperty::Tag));
        // The target is set again just where the new style itself makes an anchor. A run converted
        // from a hyperlink style to a plain one keeps its tag but links nowhere, and gets its
        // target back if it is later given a hyperlink style.
        if (format.isAnchor())
            format.setAnchorHref(old.stringProperty(RichProperty::Tag));
    }
    return format;
}

const QString RtfMimeType = QStringLiteral("text/rtf");

// One run of a selection whose format a conversion replaces.
struct FormatChange
{
    // Document positions, the end exclusive. They are collected first and used later, which works
    // because a change of format moves no text.
    int start;
    int end;
    QTextCharFormat format;
};

} // namespace

RichViewEdit::RichViewEdit(QWidget *parent)
    : RichView(parent)
{
    setReadOnly(false);
    setUndoRedoEnabled(true);
    // This comes after undo is switched on, as the depth of the undo stack is read here as the
    // starting value for tracking joined steps.
    watchUndoSteps();
}

RichViewEdit::RichViewEdit(RichDocument &document, QWidget *parent)
    : RichView(document, parent)
{
    setReadOnly(false);
    setUndoRedoEnabled(true);
    watchUndoSteps();
}

RichViewEdit::~RichViewEdit() = default;

// The frame for edits at the caret: whatever the change does through a cursor of this document
// becomes one undo step, because the edit block is counted by the document. The view's caret goes
// where the change leaves the cursor. A change may therefore assign a different cursor, as the
// table commands do, but it must belong to the same document.
void RichViewEdit::edit(const std::function<void(QTextCursor &)> &change)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    change(cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// --- inserting ---

void RichViewEdit::insertItems(const RichContentItems &items)
{
    edit([&](QTextCursor &cursor) {
        cursor.removeSelectedText();
        RichBuilder(richDocument(), StyleMapping()).insert(cursor, items, RichInsertMode::ContinueParagraph);
    });
}

void RichViewEdit::insertText(const QString &text, const QString &tag)
{
    // The pair comes first in the pattern, so that "a\r\nb" splits into two lines and not into
    // three with an empty one between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Untagged text is typed text: at a hyperlink's edge it does not join the hyperlink.
    if (tag.isEmpty())
        prepareTypingFormat();
    // Read after prepareTypingFormat, which may just have replaced the hyperlink style at the
    // caret with a plain one.
    const int textStyle = curTextStyleNo();
    RichContentItems items;
    const QStringList lines = text.split(lineBreak);
    // The first line goes on in the caret's paragraph and the later ones start their own: "a\n\nb"
    // gives "a", an empty paragraph and "b". Empty text without a break gives no items at all, yet
    // insertItems still removes the selection.
    for (qsizetype line = 0; line < lines.size(); ++line) {
        RichContentItem item;
        item.styleNo = textStyle;
        item.paraNo = curParaStyleNo();
        item.paraStart = line > 0;
        item.text = lines[line];
        item.tag = tag;
        // An empty first line still carries the line break after it.
        if (!item.text.isEmpty() || item.paraStart || lines.size() > 1)
            items.push_back(std::move(item));
    }
    insertItems(items);
}

void RichViewEdit::insertObject(RichObjectPtr object, const QString &tag)
{
    // The kind has to be read before the object is moved into the item. The object must not be
    // null.
    RichContentItem item;
    item.kind = object->kind;
    item.object = std::move(object);
    item.tag = tag;
    insertItems({ item });
}

void RichViewEdit::insertPicture(const RichPicture &picture)
{
    RichObjectPtr object = makeObject(RichItemKind::Picture);
    object->picture = picture;
    insertObject(std::move(object));
}

void RichViewEdit::insertHotPicture(const RichPicture &picture, const QString &tag)
{
    RichObjectPtr object = makeObject(RichItemKind::HotPicture);
    object->picture = picture;
    insertObject(std::move(object), tag);
}

void RichViewEdit::insertBullet(const QString &listName, int imageIndex)
{
    RichObjectPtr object = makeObject(RichItemKind::Bullet);
    object->image.listName = listName;
    object->image.imageIndex = imageIndex;
    insertObject(std::move(object));
}

void RichViewEdit::insertHotspot(const QString &listName, int imageIndex, int hotImageIndex, const QString &tag)
{
    RichObjectPtr object = makeObject(RichItemKind::Hotspot);
    object->image.listName = listName;
    object->image.imageIndex = imageIndex;
    object->image.hotImageIndex = hotImageIndex;
    insertObject(std::move(object), tag);
}

void RichViewEdit::insertBreak(int width, int style, TColor color)
{
    RichObjectPtr object = makeObject(RichItemKind::Break);
    object->lineBreak.width = width;
    object->lineBreak.style = style;
    object->lineBreak.color = color;
    // A line takes a paragraph of its own.
    edit([&](QTextCursor &cursor) {
        cursor.removeSelectedText();
        const QTextBlock block = cursor.block();
        // Inside a paragraph the text after the caret is split off first; at a paragraph's start
        // nothing needs splitting.
        if (cursor.position() != block.position())
            cursor.insertBlock();
        // A block's length counts its paragraph separator, so position plus length minus one is
        // the end of its text. Splitting "abc" at position 10 after the "a" puts the caret at 12,
        // before "bc", whose text ends at 14: text follows. With the caret after the "c" the new
        // paragraph is empty and nothing follows.
        const bool textFollows = cursor.position() != cursor.block().position() + cursor.block().length() - 1;
        RichContentItem item;
        item.kind = RichItemKind::Break;
        item.object = object;
        RichBuilder(richDocument(), StyleMapping()).insert(cursor, { item }, RichInsertMode::ContinueParagraph);
        // The text behind the line needs a paragraph of its own again; without text there the
        // caret simply stays after the line.
        if (textFollows) {
            cursor.insertBlock();
        }
    });
}

void RichViewEdit::insertTab()
{
    RichObjectPtr object = makeObject(RichItemKind::Tab);
    // A tab is an object and not text, so it carries its text style in its payload.
    // convertTextStyles converts that number along with the format.
    object->tabStyle = curTextStyleNo();
    insertObject(std::move(object));
}

void RichViewEdit::insertControl(
    std::shared_ptr<PageObject> page, const QString &name, int width, int height, RichVAlign vAlign, bool resizable)
{
    RichObjectPtr object = makeObject(RichItemKind::Control);
    // A control without a page object is allowed: it keeps its name and size, has an empty class
    // name and is not reported as loaded.
    object->control.className = page ? page->className() : QString();
    object->control.name = name;
    object->control.width = width;
    object->control.height = height;
    object->control.vAlign = vAlign;
    object->control.resizable = resizable;
    object->control.object = page;
    insertObject(std::move(object));
    // Inserted controls are wired like loaded ones.
    if (page)
        emit controlAction(RichControlAction::AfterLoad, page.get());
}

// Finds the control's item by its object and changes the size through a cursor of its own, so the
// view's selection is not set from here. False when the object is null, is not in the document or
// its character holds no payload.
bool RichViewEdit::resizeControl(const PageObject *object, QSize size)
{
    std::optional<RichItemRef> found;
    forEachControlItem([&](const RichItemRef &item, PageObject *control) {
        if (control == object && !found)
            found = item;
    });
    if (!found || !object)
        return false;
    const int position = found->list->item(found->index).position;
    QTextCursor cursor(&richDocument());
    // An object takes up a single character, so selecting from its position to the next one covers
    // it exactly.
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const RichObjectPtr current = richObjectOf(cursor.charFormat());
    if (!current)
        return false;
    // A new payload, so that undo brings back the old one with the old size.
    auto resized = std::make_shared<RichObject>(*current);
    resized->control.width = size.width();
    resized->control.height = size.height();
    // Merging a format that holds just the payload leaves the character's other properties, such
    // as its tag, as they are.
    QTextCharFormat format;
    format.setProperty(RichProperty::Object, QVariant::fromValue(resized));
    cursor.mergeCharFormat(format);
    return true;
}

bool RichViewEdit::insertRvf(const QByteArray &bytes)
{
    // The bytes are read before the edit opens: when they cannot be read, the selection stays and
    // no undo step is made.
    const RvfReadResult result = RvfReader::read(bytes);
    if (!result.content)
        return false;
    // Listed before the edit, so that none of the inserted controls are in it when
    // reportLoadedControls is called.
    const std::vector<PageObject *> before = controls();
    edit([&](QTextCursor &cursor) {
        cursor.removeSelectedText();
        richDocument().insertContent(cursor, *result.content);
    });
    reportLoadedControls(before);
    return true;
}

bool RichViewEdit::insertRtf(const QByteArray &bytes)
{
    bool inserted = false;
    edit([&](QTextCursor &cursor) {
        // Inserted after the selection, which goes only once the RTF has been read.
        QTextCursor after(&richDocument());
        after.setPosition(cursor.selectionEnd());
        inserted = richDocument().insertRtf(after, bytes);
        if (inserted) {
            cursor.removeSelectedText();
            cursor = after;
        }
    });
    return inserted;
}

bool RichViewEdit::insertDroppedFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Pictures are tried first, whatever the suffix. Just a file the picture reader does not take
    // is told by its suffix, in any mix of upper and lower case; one with any other suffix gives
    // false and is left for the caller to report.
    if (const std::optional<RichPicture> picture = RichPictureFile::read(fileName, bytes)) {
        insertPicture(*picture);
        return true;
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A file that reads as nothing inserts nothing and does not count.
    if (suffix == QLatin1String("rtf"))
        return insertRtf(bytes);
    if (suffix == QLatin1String("rvf") || suffix == QLatin1String("qbp") || suffix == QLatin1String("pnl"))
        return insertRvf(bytes);
    if (suffix == QLatin1String("txt")) {
        insertText(Cp1252::decodeUtf8OrCp1252(bytes));
        return true;
    }
    return false;
}

// Adds a change to the undo step made last, so that one Ctrl+Z takes both back. It works on a
// cursor of its own and does not set the view's caret.
void RichViewEdit::editInPreviousStep(const std::function<void(QTextCursor &)> &change)
{
    QTextCursor cursor(&richDocument());
    cursor.joinPreviousEditBlock();
    change(cursor);
    cursor.endEditBlock();
}

// --- styles ---

void RichViewEdit::convertTextStyles(const std::function<int(int)> &convert)
{
    // Gives the selected text new styles in two passes: the first collects what each run and empty
    // paragraph is to become, the second applies it all as one undo step. Tabs are converted
    // through their payload; other objects are passed over.
    QTextCursor cursor = textCursor();
    // Held by reference, because convert may append a style to the sheet, and the format taken
    // straight afterwards has to find it.
    const RVStyle &sheet = style();
    if (!cursor.hasSelection()) {
        // Without a selection nothing in the document changes: the new style is taken for what is
        // typed next.
        setCurrentCharFormat(sheet.charFormat(convert(curTextStyleNo())));
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Setting a format can split or join the fragments being walked, so nothing is applied during
    // the walk. It also means that convert is given the old style numbers: a run moved from style
    // 2 to 3 is not then moved on as a run of style 3.
    std::vector<FormatChange> changes;
    std::vector<std::pair<int, QTextCharFormat>> emptyBlocks;
    for (QTextBlock block = richDocument().findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // A length of one is the paragraph separator alone. An empty paragraph has no fragment to
        // carry a style, so its style is kept in the block's char format.
        if (block.length() == 1) {
            const QTextCharFormat old = block.charFormat();
            emptyBlocks.emplace_back(
                block.position(), styledFormat(sheet, convert(old.intProperty(RichProperty::TextStyle)), old));
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The run is cut to the selection: with 3 to 8 selected, a run from 0 to 5 is changed
            // from 3 to 5, and one from 6 to 16 from 6 to 8. A run that merely touches the
            // selection comes out empty and is skipped.
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QTextCharFormat old = fragment.charFormat();
            const RichObjectPtr object = richObjectOf(old);
            if (object && object->kind != RichItemKind::Tab)
                continue;
            if (!object) {
                changes.push_back(
                    { from, to, styledFormat(sheet, convert(old.intProperty(RichProperty::TextStyle)), old) });
                continue;
            }
            // A copy is changed and not the shared payload, which the undo history still needs
            // with the old style number.
            auto tab = std::make_shared<RichObject>(*object);
            tab->tabStyle = convert(object->tabStyle);
            QTextCharFormat format = styledFormat(sheet, tab->tabStyle, old);
            // styledFormat began from the sheet's format, so the object type and payload are set
            // again. Without them the character would no longer be a tab.
            format.setObjectType(RichObjectType);
            format.setProperty(RichProperty::Object, QVariant::fromValue(RichObjectPtr(tab)));
            changes.push_back({ from, to, format });
        }
    }
    // A separate cursor does the work, so that the view's selection remains for the next style
    // command.
    QTextCursor work(&richDocument());
    work.beginEditBlock();
    for (const auto &[position, format] : emptyBlocks) {
        work.setPosition(position);
        work.setBlockCharFormat(format);
    }
    for (const FormatChange &change : changes) {
        work.setPosition(change.start);
        work.setPosition(change.end, QTextCursor::KeepAnchor);
        work.setCharFormat(change.format);
    }
    work.endEditBlock();
}

void RichViewEdit::applyTextStyle(int styleNo)
{
    const int valid = style().validTextStyle(styleNo);
    convertTextStyles([valid](int) { return valid; });
}

void RichViewEdit::applyStyleConversion(const std::function<TFontInfo(const TFontInfo &)> &convert)
{
    // Remembers the result for each style met, so that convert is asked once for a style however
    // many runs use it, and all those runs get the same new number.
    std::map<int, int> converted;
    convertTextStyles([&](int styleNo) {
        styleNo = style().validTextStyle(styleNo);
        auto found = converted.find(styleNo);
        if (found == converted.end()) {
            // Kept as a value of its own, as findOrAppendTextStyle may add to the very list the
            // old style is read from.
            const TFontInfo wanted = convert(style().TextStyles[styleNo]);
            found = converted.emplace(styleNo, style().findOrAppendTextStyle(wanted, styleNo)).first;
        }
        return found->second;
    });
}

void RichViewEdit::applyFontChange(const RichFontChange &change)
{
    applyStyleConversion([&change](const TFontInfo &font) { return change.applied(font); });
}

void RichViewEdit::convertParaStyles(const std::function<int(int)> &convert)
{
    // Without a selection its start and end are both the caret, so the caret's paragraph is
    // converted. A selection reaching to the start of a paragraph includes that paragraph, as the
    // last block is compared as a whole.
    const QTextCursor cursor = textCursor();
    QTextCursor work(&richDocument());
    work.beginEditBlock();
    const QTextBlock last = richDocument().findBlock(cursor.selectionEnd());
    for (QTextBlock block = richDocument().findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        // Filler paragraphs round tables keep their own format. The sheet's format would replace
        // it entirely, along with the property that marks them.
        if (!block.blockFormat().hasProperty(RichProperty::TableFiller)) {
            work.setPosition(block.position());
            work.setBlockFormat(style().blockFormat(convert(block.blockFormat().intProperty(RichProperty::ParaStyle))));
        }
        if (block == last)
            break;
    }
    work.endEditBlock();
}

void RichViewEdit::applyParaStyle(int paraNo)
{
    const int valid = style().validParaStyle(paraNo);
    convertParaStyles([valid](int) { return valid; });
}

void RichViewEdit::applyParaConversion(const std::function<TParaInfo(const TParaInfo &)> &convert)
{
    // As for text styles, each paragraph style is converted once. Here the formats are set during
    // the walk, which is possible because a block format does not split or join paragraphs, and
    // each paragraph is visited a single time.
    std::map<int, int> converted;
    convertParaStyles([&](int paraNo) {
        paraNo = style().validParaStyle(paraNo);
        auto found = converted.find(paraNo);
        if (found == converted.end()) {
            const TParaInfo wanted = convert(style().ParaStyles[paraNo]);
            found = converted.emplace(paraNo, style().findOrAppendParaStyle(wanted, paraNo)).first;
        }
        return found->second;
    });
}

// --- tables ---

bool RichViewEdit::insertTable(int rows, int columns)
{
    if (rows < 1 || columns < 1 || !Rvf::holdsTableCells(rows, columns))
        return false;
    // The styles are read before the edit removes the selection, so the cells get the styles that
    // were current when the command was given.
    const int styleNo = curTextStyleNo();
    const int paraNo = curParaStyleNo();
    QTextTable *table = nullptr;
    edit([&](QTextCursor &cursor) {
        cursor.removeSelectedText();
        table = RichTableEditing::insertTable(richDocument(), cursor, rows, columns, styleNo, paraNo);
    });
    return table != nullptr;
}

// The frame for the table commands: runs the change as one undo step on the innermost table at the
// caret, or returns false when there is none. For a long table this is the part holding the caret,
// so a change meant for the whole table has to go through partsOf itself.
bool RichViewEdit::editTable(const std::function<void(QTextCursor &, QTextTable *)> &change)
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return false;
    edit([&](QTextCursor &cursor) { change(cursor, table); });
    return true;
}

// The cells a table command works on, as a rectangle with columns for x and rows for y, counted
// within this part. It is read from the view's caret, which edit moves just at its end, so moving
// the edit's cursor does not change it.
QRect RichViewEdit::selectedCellBlock(QTextTable *table) const
{
    const QTextCursor cursor = textCursor();
    int firstRow = 0;
    int rows = 0;
    int firstColumn = 0;
    int columns = 0;
    cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    if (rows > 0 && columns > 0)
        return QRect(firstColumn, firstRow, columns, rows);
    // Without a selection of cells it is the caret's cell with its spans. A cell at row 2, column
    // 1 that is three rows high gives top 2 and bottom 4, so rows inserted below it go in at 5 and
    // do not cut through it.
    const QTextTableCell cell = table->cellAt(cursor);
    return QRect(cell.column(), cell.row(), cell.columnSpan(), cell.rowSpan());
}

bool RichViewEdit::tableCanGrow(int rows, int columns) const
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return false;
    // The limit holds for the table as a whole, so the rows of all its parts are counted, and in
    // 64 bits so that adding a large count does not overflow.
    const qint64 allRows = RichTableParts::rowCount(RichTableParts::partsOf(table));
    return Rvf::holdsTableCells(allRows + rows, qint64(table->columns()) + columns);
}

bool RichViewEdit::insertRowsAbove(int count)
{
    // The size is checked before the edit opens, so a refused insertion leaves no undo step. The
    // check also covers a caret outside tables.
    return tableCanGrow(count, 0) && editTable([&](QTextCursor &, QTextTable *table) {
        RichTableEditing::insertRows(richDocument(), table, selectedCellBlock(table).top(), count);
    });
}

bool RichViewEdit::insertRowsBelow(int count)
{
    return tableCanGrow(count, 0) && editTable([&](QTextCursor &, QTextTable *table) {
        RichTableEditing::insertRows(richDocument(), table, selectedCellBlock(table).bottom() + 1, count);
    });
}

bool RichViewEdit::insertColumnsLeft(int count)
{
    return tableCanGrow(0, count) && editTable([&](QTextCursor &, QTextTable *table) {
        // Taken once before the loop: inserting into the caret's own part would shift the block
        // and give the later parts another column. All parts get the columns, as they must stay
        // equally wide to read as one table.
        const int column = selectedCellBlock(table).left();
        for (QTextTable *part : RichTableParts::partsOf(table))
            RichTableEditing::insertColumns(richDocument(), part, column, count);
    });
}

bool RichViewEdit::insertColumnsRight(int count)
{
    return tableCanGrow(0, count) && editTable([&](QTextCursor &, QTextTable *table) {
        const int column = selectedCellBlock(table).right() + 1;
        for (QTextTable *part : RichTableParts::partsOf(table))
            RichTableEditing::insertColumns(richDocument(), part, column, count);
    });
}

bool RichViewEdit::deleteRows()
{
    QTextTable *table = textCursor().currentTable();
    if (table && selectedCellBlock(table).height() >= table->rows()) {
        // Every row of one part of a long table: the part goes, the table stays.
        const std::vector<QTextTable *> parts = RichTableParts::partsOf(table);
        if (parts.size() < 2)
            return deleteTable();
        return editTable([&](QTextCursor &cursor, QTextTable *current) {
            QTextTable *previous = RichTableParts::previousPart(current);
            // Both neighbours are looked up before the part is removed, while it can still be
            // asked for them. There are at least two parts here, so one of the two exists.
            QTextTable *next = RichTableParts::nextPart(current);
            RichTableEditing::removePart(richDocument(), current);
            cursor = previous ? previous->cellAt(previous->rows() - 1, 0).firstCursorPosition()
                              : next->firstCursorPosition();
        });
    }
    return editTable([&](QTextCursor &cursor, QTextTable *current) {
        const QRect block = selectedCellBlock(current);
        // The caret leaves the rows before they are removed. With rows 3 and 4 of five going it
        // moves to row 2 above them; with rows 0 and 1 going it moves to row 2 below. That row
        // exists, because a block covering the whole part was dealt with above.
        cursor = current->cellAt(block.top() > 0 ? block.top() - 1 : block.bottom() + 1, 0).firstCursorPosition();
        RichTableEditing::removeRows(current, block.top(), block.height());
    });
}

bool RichViewEdit::deleteColumns()
{
    QTextTable *table = textCursor().currentTable();
    if (table && selectedCellBlock(table).width() >= table->columns())
        return deleteTable();
    return editTable([&](QTextCursor &cursor, QTextTable *current) {
        const QRect block = selectedCellBlock(current);
        // As for rows, the caret first moves to the column on the left, or to the one on the right
        // when the block starts at column 0. The block was measured before the loop, so the same
        // columns go from every part.
        cursor = current->cellAt(0, block.left() > 0 ? block.left() - 1 : block.right() + 1).firstCursorPosition();
        for (QTextTable *part : RichTableParts::partsOf(current))
            RichTableEditing::removeColumns(part, block.left(), block.width());
    });
}

bool RichViewEdit::deleteTable()
{
    return editTable([&](QTextCursor &cursor, QTextTable *table) {
        // The place just before the table's first cell, taken from the first part because the
        // caret may be in a later one.
        const int position = RichTableParts::partsOf(table).front()->firstPosition() - 1;
        RichTableEditing::removeTable(richDocument(), table);
        // The character count includes the last paragraph's end, so the last place a cursor can
        // stand is one less. The limit matters when the table stood at the end of the document.
        cursor.setPosition(qMin(position, richDocument().characterCount() - 1));
    });
}

bool RichViewEdit::mergeCells()
{
    return editTable([&](QTextCursor &cursor, QTextTable *table) {
        const QRect block = selectedCellBlock(table);
        if (block.width() * block.height() > 1)
            RichTableEditing::mergeCells(table, block.top(), block.left(), block.height(), block.width());
        // The selection is dropped and the caret put in the first cell of the block, whether or
        // not there was anything to merge.
        cursor = table->cellAt(block.top(), block.left()).firstCursorPosition();
    });
}

bool RichViewEdit::splitCells()
{
    return editTable([&](QTextCursor &, QTextTable *table) {
        // Measured once, before any cell is split, as splitting changes the spans it is read from.
        const QRect block = selectedCellBlock(table);
        for (int row = block.top(); row <= block.bottom(); ++row) {
            for (int column = block.left(); column <= block.right(); ++column)
                RichTableEditing::splitCell(richDocument(), table, row, column);
        }
    });
}

std::optional<RichTableProps> RichViewEdit::tableProps() const
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return std::nullopt;
    return RichTableEditing::tableProps(table);
}

bool RichViewEdit::changeTable(const std::function<void(RichTableProps &)> &change)
{
    return editTable([&](QTextCursor &, QTextTable *table) {
        // Each part keeps its own rows' heights.
        for (QTextTable *part : RichTableParts::partsOf(table)) {
            // The change is called once for each part, with that part's own properties. It must
            // therefore not count on a single call.
            RichTableProps props = RichTableEditing::tableProps(part);
            change(props);
            RichTableEditing::setTableProps(part, props);
        }
    });
}

QList<QTextTableCell> RichViewEdit::targetCells() const
{
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return {};
    const QRect block = selectedCellBlock(table);
    QList<QTextTableCell> cells;
    for (const QTextTableCell &cell : RichTableEditing::cellsOf(table)) {
        // A merged cell is judged by its top left corner: it is not included when just its lower
        // or right part reaches into the block.
        if (block.contains(cell.column(), cell.row()))
            cells.append(cell);
    }
    return cells;
}

bool RichViewEdit::changeCells(const std::function<void(RichCellProps &)> &change)
{
    // Taken before the edit opens. Outside a table the list is empty and editTable returns false.
    const QList<QTextTableCell> cells = targetCells();
    return editTable([&](QTextCursor &, QTextTable *table) {
        for (const QTextTableCell &cell : cells) {
            RichCellProps props = RichTableEditing::cellProps(cell);
            change(props);
            RichTableEditing::setCellProps(table, cell, props);
        }
        // A cell's change may concern its width. The widths are worked out for the caret's part
        // and then given to all parts, so that the columns stay in line along the whole table.
        RichTableEditing::applyColumnWidths(table);
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        for (QTextTable *part : RichTableParts::partsOf(table))
            RichTableEditing::setColumnWidths(part, widths);
    });
}

// --- checkpoints ---

void RichViewEdit::setCheckpoint(const QString &name, const QString &tag, bool raiseEvent)
{
    const RichItemRef item = currentItem();
    if (item.isValid())
        richDocument().setCheckpoint(*item.list, item.index, RichCheckpoint { name, tag, raiseEvent });
}

void RichViewEdit::removeCheckpoint()
{
    const RichItemRef item = currentItem();
    // An item without a checkpoint is left alone, so that removing nothing does not touch the
    // document.
    if (item.isValid() && item.list->checkpoint(item.index))
        richDocument().setCheckpoint(*item.list, item.index, std::nullopt);
}

// --- typing ---

int RichViewEdit::textStyleBefore(const QTextCursor &cursor) const
{
    // The style for text typed beside a hyperlink or an object: that of the last plain run
    // starting before the caret in its paragraph, else the paragraph's own style, else style 0.
    // With "ab" in style 2, then a hyperlink in style 4 and the caret behind it, the result is 2.
    const RVStyle &sheet = style();
    const auto plainStyle = [&sheet](const QTextCharFormat &format) {
        const int styleNo = sheet.validTextStyle(format.intProperty(RichProperty::TextStyle));
        return format.hasProperty(RichProperty::Object) || sheet.TextStyles[styleNo].Jump ? -1 : styleNo;
    };
    const QTextBlock block = cursor.block();
    int found = -1;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // A run beginning at the caret is already behind it; one that began earlier counts, even
        // when the caret stands inside it.
        if (fragment.position() >= cursor.position())
            break;
        const int styleNo = plainStyle(fragment.charFormat());
        if (styleNo >= 0)
            found = styleNo;
    }
    if (found < 0)
        found = plainStyle(block.charFormat());
    return qMax(0, found);
}

void RichViewEdit::prepareTypingFormat()
{
    // Called before text comes in, so that it does not take on the format of an object or
    // hyperlink it merely stands next to. It does nothing with a selection, or where the current
    // format is plain already.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        return;
    const QTextCharFormat format = currentCharFormat();
    const bool object = format.hasProperty(RichProperty::Object);
    const int styleNo = style().validTextStyle(format.intProperty(RichProperty::TextStyle));
    if (!object && !style().TextStyles[styleNo].Jump)
        return;
    if (!object) {
        // Inside a hyperlink typing extends it; at its start or end it does not.
        const QTextBlock block = cursor.block();
        const int position = cursor.position();
        const bool atEdge = position == block.position() || position == block.position() + block.length() - 1;
        if (!atEdge) {
            QTextCursor next(&richDocument());
            // A cursor's char format is that of the character before it, so one place further on
            // it gives the character after the caret. The hyperlink goes on when that character
            // has the same style and tag and is no object; two different links side by side
            // therefore count as an edge.
            next.setPosition(position + 1);
            const QTextCharFormat following = next.charFormat();
            if (following.intProperty(RichProperty::TextStyle) == styleNo
                && following.stringProperty(RichProperty::Tag) == format.stringProperty(RichProperty::Tag)
                && !following.hasProperty(RichProperty::Object))
                return;
        }
    }
    setCurrentCharFormat(style().charFormat(textStyleBefore(cursor)));
}

bool RichViewEdit::moveToNeighbourCell(bool backward)
{
    // The result tells whether the key is used up. It is false just outside tables, where Tab goes
    // on to be handled as usual; at the first cell it is true although the caret does not move.
    QTextTable *table = textCursor().currentTable();
    if (!table)
        return false;
    const QList<QTextTableCell> cells = RichTableEditing::cellsOf(table);
    const QTextTableCell current = table->cellAt(textCursor());
    qsizetype index = 0;
    while (index < cells.size() && cells[index] != current)
        ++index;
    // The parts of a long table follow each other as one table.
    if (QTextTable *previous = backward && index == 0 ? RichTableParts::previousPart(table) : nullptr) {
        selectCellContent(RichTableEditing::cellsOf(previous).constLast());
        return true;
    }
    if (QTextTable *next = !backward && index + 1 >= cells.size() ? RichTableParts::nextPart(table) : nullptr) {
        selectCellContent(next->cellAt(0, 0));
        return true;
    }
    if (backward && index == 0)
        return true; // the first cell: the caret stays
    if (!backward && index + 1 >= cells.size()) {
        // Tab in the last cell adds a row to type on in, as other editors do.
        if (isReadOnly() || !insertRowsBelow(1))
            return true;
        // The row count is read after the insertion and so includes the new row.
        selectCellContent(table->cellAt(table->rows() - 1, 0));
        return true;
    }
    selectCellContent(cells[backward ? index - 1 : index + 1]);
    return true;
}

void RichViewEdit::selectCellContent(const QTextTableCell &cell)
{
    // In an empty cell both positions are the same, so this merely places the caret.
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

namespace {

// Ctrl+Y redoes wherever the note is edited; the platform's own redo key (Ctrl+Shift+Z on X11) does too.
bool isRedoKey(const QKeyEvent &event)
{
    return event.matches(QKeySequence::Redo)
        || event.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// The first part of a long table that starts in the range of positions; null when none.
QTextTable *firstPartIn(QTextDocument &document, int from, int to)
{
    // Looks at the tables directly in the document and not at those nested in cells. Stopping at
    // the first table past the range relies on the frames coming in document order.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table->firstPosition() < from)
            continue;
        if (table->firstPosition() > to)
            break;
        // A table in one piece is passed over, as is a part that continues an earlier one.
        if (!RichTableParts::continues(table) && RichTableParts::nextPart(table))
            return table;
    }
    return nullptr;
}

// Forgets the lines of the paragraphs from the one holding a position to the one holding another.
void clearLayoutsFrom(QTextDocument &document, int from, int to)
{
    // When the second position lies past the last paragraph, no block is found for it and the loop
    // runs to the document's end. takeStep uses this to cover everything behind a change.
    const QTextBlock last = document.findBlock(to);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        block.clearLayout();
        if (block == last)
            break;
    }
}

} // namespace

// Goes the same way as the keys, so that a joined run is taken whole here too.
void RichViewEdit::undo()
{
    takeStep(true);
}

void RichViewEdit::redo()
{
    takeStep(false);
}

void RichViewEdit::watchUndoSteps()
{
    m_undoDepth = document()->availableUndoSteps();
    // A new step goes in where the last change left the undo stack: what could be redone from there is gone, and with
    // it the joined runs reaching above.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        // The remembered depth is needed, as the stack may already count the new step. If a run
        // from 4 to 9 has been undone, the depth is 4 and a new step there drops the run, since 9
        // lies above it. A step added at depth 9 leaves the run in place.
        std::erase_if(m_joinedSteps, [this](const JoinedSteps &joined) { return joined.to > m_undoDepth; });
    });
    connect(document(), &QTextDocument::contentsChanged, this,
        [this] { m_undoDepth = document()->availableUndoSteps(); });
}

void RichViewEdit::joinStepsSince(int undoDepth)
{
    // The caller notes the undo depth before its edits and passes it here afterwards. With 4
    // before and 9 now, one undo goes from 9 to 4 and one redo from 4 to 9. Nothing is recorded
    // when no step was added or the depth given is negative.
    const int depth = document()->availableUndoSteps();
    if (undoDepth >= 0 && undoDepth < depth)
        m_joinedSteps.push_back({ undoDepth, depth });
}

// The joined run Ctrl+Z (back) or Ctrl+Y takes next, if it is one.
std::optional<RichViewEdit::JoinedSteps> RichViewEdit::joinedStepsFrom(bool back) const
{
    // A run is taken just when the stack stands exactly at its end for undo, or at its start for
    // redo. Anywhere else the next step is an ordinary one.
    const int depth = document()->availableUndoSteps();
    for (const JoinedSteps &joined : m_joinedSteps) {
        // (Qt counts one step less to redo than there is.)
        if (back ? joined.to == depth : joined.from == depth && document()->isRedoAvailable())
            return joined;
    }
    return std::nullopt;
}

// Takes a joined run back or brings it back, one of the document's steps at a time; Cancel on the progress takes the
// steps taken the other way again. False when cancelled.
bool RichViewEdit::takeJoinedSteps(bool back, const JoinedSteps &joined)
{
    QTextDocument *note = document();
    const int start = note->availableUndoSteps();
    const int end = back ? joined.from : joined.to;
    // One step of the document's each time, false when there was none to take.
    const auto take = [this, note](bool backwards) {
        // Undo and redo return nothing, so the depth before and after tells whether a step was
        // taken.
        const int depth = note->availableUndoSteps();
        if (backwards)
            QTextEdit::undo();
        else
            QTextEdit::redo();
        return note->availableUndoSteps() != depth;
    };
    // A key typed between two steps would be a step of its own, and Cancel could not take the run back whole.
    const RichInputHold held;
    QElapsedTimer started;
    started.start();
    RichProgress progress;
    bool progressAsked = false;
    while (note->availableUndoSteps() != end) {
        // The progress is asked for once, after stepsQuietMs have passed, so that a short run
        // shows none. Without a progress the run goes through and cannot be cancelled.
        if (!progressAsked && started.elapsed() >= stepsQuietMs) {
            progressAsked = true;
            if (m_stepProgress)
                progress = m_stepProgress(back);
        }
        // The progress gets the steps done and their total: undoing from 9 to 4, at depth 7 it is
        // told 2 of 5. When it answers false, the steps are taken the other way until the depth is
        // back at the start.
        if (progress && !progress(std::abs(note->availableUndoSteps() - start), std::abs(end - start))) {
            while (note->availableUndoSteps() != start && take(!back)) {
            }
            return false;
        }
        // Stops when the stack gives no further step, as the target depth would then never be
        // reached and the loop would not end.
        if (!take(back))
            break;
    }
    return true;
}

// Takes one step or a whole joined run. During a run, or once a long table comes back, the
// document has no page size and so is not laid out. Afterwards old lines are forgotten, the caret
// is placed, and the page size is given back, in that order, so that the layout starts afresh with
// everything settled.
void RichViewEdit::takeStep(bool back)
{
    QTextDocument *note = document();
    const QSizeF pageSize = note->pageSize();
    const std::optional<JoinedSteps> joined = joinedStepsFrom(back);
    const int anchorBefore = textCursor().anchor();
    const int caretBefore = textCursor().position();
    // Guarded, because a later step of the same run may delete the table again; it then reads as
    // null.
    QPointer<QTextTable> broughtBack;
    // Starts behind the document's last character, so that the first change reported is lower and
    // the smallest position wins from then on.
    int changedFrom = note->characterCount();
    // The document tells of a change before it lays it out; a document without a page size is not laid out.
    const QMetaObject::Connection watch = connect(note, &QTextDocument::contentsChange, this,
        [note, &broughtBack, &changedFrom](int from, int, int added) {
            changedFrom = std::min(changedFrom, from);
            if (broughtBack)
                return;
            broughtBack = firstPartIn(*note, from, from + added);
            if (broughtBack && !note->pageSize().isNull())
                note->setPageSize(QSizeF(0, 0));
        });
    bool cancelled = false;
    if (joined) {
        // Between the steps of a joined run the window answers: the note is neither laid out nor painted meanwhile.
        viewport()->setUpdatesEnabled(false);
        note->setPageSize(QSizeF(0, 0));
        cancelled = !takeJoinedSteps(back, *joined);
        viewport()->setUpdatesEnabled(true);
    } else if (back) {
        QTextEdit::undo();
    } else {
        QTextEdit::redo();
    }
    // The handler refers to local variables here and must not outlive them. Ending it now also
    // keeps the layout work below from being taken for part of the step.
    disconnect(watch);
    // Paragraphs brought back hold the lines of their last layout: they count as not laid out until Qt has laid
    // them out again.
    if (joined)
        clearLayoutsFrom(*note, changedFrom, note->characterCount());
    else if (broughtBack)
        clearLayoutsFrom(*note, broughtBack->firstPosition(), RichTableParts::partsOf(broughtBack).back()->lastPosition());
    if (cancelled) {
        // The document is back as it was, so the old anchor and caret fit again and the selection
        // is restored with its direction.
        QTextCursor caret(note);
        caret.setPosition(anchorBefore);
        caret.setPosition(caretBefore, QTextCursor::KeepAnchor);
        setTextCursor(caret);
    } else if (broughtBack) {
        setTextCursor(broughtBack->firstCursorPosition());
    } else if (joined) {
        // Where what was taken back stood.
        QTextCursor caret(note);
        // The change may have been at the very end and the text there gone, so the position is
        // held to the last one that exists.
        caret.setPosition(std::min(changedFrom, note->characterCount() - 1));
        setTextCursor(caret);
    }
    // Set just when it was taken away, since setting it makes Qt lay the document out again; an
    // ordinary step keeps its layout.
    if (note->pageSize() != pageSize)
        note->setPageSize(pageSize);
    // This needs the page size back, as the caret has no place on an unlaid document. It applies
    // where the caret was placed here.
    if (broughtBack || joined)
        ensureCursorVisible();
}

void RichViewEdit::keyPressEvent(QKeyEvent *event)
{
    // Handled before the base class sees the key, which would take a single step of a joined run.
    // In a read-only view the key goes on to the base class.
    if (!isReadOnly() && (event->matches(QKeySequence::Undo) || isRedoKey(*event))) {
        takeStep(event->matches(QKeySequence::Undo));
        return;
    }
    // Routed through the paste signal, so that the window can handle the paste itself.
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        return;
    }
    // Tab and Shift+Tab in a table move to the next and the previous cell, selecting what it holds.
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // With Ctrl, Alt or Meta held, Tab is not a move between cells. Outside a table the move
    // returns false and the key goes on to be typed.
    if (tabKey && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && moveToNeighbourCell(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)))
        return;
    const bool toEnd
        = event->matches(QKeySequence::MoveToEndOfDocument) || event->matches(QKeySequence::SelectEndOfDocument);
    // The end is laid out first, with progress. If that is stopped, or is still running from an
    // earlier key, the caret does not move.
    if (toEnd && !layOutForMoveToEnd())
        return;
    if (!event->text().isEmpty())
        prepareTypingFormat();
    // stepOverJoint compares this with where the key has taken the caret, to tell whether it moved
    // and which way.
    const int before = textCursor().position();
    RichView::keyPressEvent(event);
    stepOverJoint(before, event->key() == Qt::Key_Up || event->key() == Qt::Key_Down);
}

bool RichViewEdit::layOutForMoveToEnd()
{
    // The progress lets the window answer meanwhile: the same key again goes no further than the first.
    if (m_layingOutAhead)
        return false;
    m_layingOutAhead = true;
    QTextDocument &note = richDocument();
    const bool laidOut = RichLayoutAhead::layOutDownTo(note, note.characterCount() - 1, m_layoutProgress);
    m_layingOutAhead = false;
    return laidOut;
}

// Keeps the caret out of the paragraph between two parts of a long table: when a key has brought
// it there, it goes on into the next part in the direction it was moving. It does nothing when the
// caret did not move or stands elsewhere.
void RichViewEdit::stepOverJoint(int before, bool keepColumn)
{
    QTextCursor cursor = textCursor();
    const auto [previous, next] = RichTableParts::partsAround(cursor.block());
    if (!previous || cursor.position() == before)
        return;
    const bool forward = cursor.position() > before;
    QTextTable *part = forward ? next : previous;
    // Right from the last cell enters the next part at its first cell, and Left from a first cell
    // enters the previous part at its last one.
    int column = forward ? 0 : part->columns() - 1;
    QTextCursor from(&richDocument());
    from.setPosition(before);
    // Up and Down keep their column: Down from column 2 arrives in row 0, column 2 of the next
    // part. The column is limited to the last one that part has.
    if (QTextTable *table = from.currentTable(); table && keepColumn)
        column = std::min(table->cellAt(before).column(), part->columns() - 1);
    const QTextTableCell cell = part->cellAt(forward ? 0 : part->rows() - 1, column);
    const int target = forward ? cell.firstCursorPosition().position() : cell.lastCursorPosition().position();
    // With a selection the anchor stays, so that extending it by keyboard runs on across the
    // joint.
    cursor.setPosition(target, cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void RichViewEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text does not come through keyPressEvent. The format is already prepared for the
    // text being composed, which is shown before it is committed.
    if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        prepareTypingFormat();
    RichView::inputMethodEvent(event);
}

bool RichViewEdit::followsLinkOnClick(Qt::KeyboardModifiers modifiers) const
{
    if (modifiers & Qt::ControlModifier)
        return true;
    switch (m_linkClick) {
    case LinkClick::Click:
        return true;
    case LinkClick::DoubleClick:
        // True from the double click until its release has been handled, so a single click in this
        // mode does not follow the link.
        return m_doubleClickInProgress;
    default:
        return false;
    }
}

bool RichViewEdit::showsLinkCursor(Qt::KeyboardModifiers modifiers) const
{
    // In double-click mode the hand shows as soon as the mouse is over the link, although a single
    // click there would not follow it.
    return (modifiers & Qt::ControlModifier) || m_linkClick != LinkClick::CtrlClick;
}

void RichViewEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_doubleClickInProgress = true;
    RichView::mouseDoubleClickEvent(event);
}

void RichViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    RichView::mouseReleaseEvent(event);
    // Cleared after the base class has handled the release, so that followsLinkOnClick still
    // answers for a double click meanwhile.
    m_doubleClickInProgress = false;
}

// --- clipboard ---

void RichViewEdit::pasteFromClipboard()
{
    bool doDefault = true;
    // A receiver that handles the paste itself sets the flag to false. The signal is sent in a
    // read-only view too, where the default paste is held back.
    emit paste(doDefault);
    if (doDefault && !isReadOnly())
        QTextEdit::paste();
}

QMimeData *RichViewEdit::createMimeDataFromSelection() const
{
    QMimeData *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    QString text = cursor.selection().toPlainText();
    // Objects stand in the text as a placeholder character, which would mean nothing in another
    // program's plain text.
    text.remove(QChar::ObjectReplacementCharacter);
    data->setText(text);
    // Null without a selection, in which case the data holds just the text. The caller takes over
    // the data object.
    const std::unique_ptr<RichDocument> selection = selectionDocument();
    if (selection) {
        data->setData(QString::fromLatin1(Rvf::MimeType), selection->saveRvf());
        data->setData(RtfMimeType, selection->saveRtf());
    }
    return data;
}

bool RichViewEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QString::fromLatin1(Rvf::MimeType)) || source->hasFormat(RtfMimeType) || source->hasImage()
        || source->hasText() || source->hasUrls();
}

void RichViewEdit::insertFromMimeData(const QMimeData *source)
{
    bool droppedFile = false;
    QStringList notRead;
    // Files go first, each as an edit and undo step of its own. Addresses that are not local files
    // are skipped, and when there are no others the data's remaining formats are tried.
    for (const QUrl &url : source->urls()) {
        if (!url.isLocalFile())
            continue;
        if (insertDroppedFile(url.toLocalFile()))
            droppedFile = true;
        else
            notRead << url.toLocalFile();
    }
    if (!notRead.isEmpty())
        emit droppedFilesNotRead(notRead);
    // With a local file in the data the other formats are left alone, even if no file could be
    // read. File managers often offer the paths as text too, which would otherwise end up in the
    // note.
    if (droppedFile || !notRead.isEmpty())
        return;
    // The formats are tried from the richest to the plainest, and one that cannot be read gives
    // way to the next.
    if (source->hasFormat(QString::fromLatin1(Rvf::MimeType))
        && insertRvf(source->data(QString::fromLatin1(Rvf::MimeType))))
        return;
    if (source->hasFormat(RtfMimeType) && insertRtf(source->data(RtfMimeType)))
        return;
    if (source->hasImage()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The image is stored as PNG whatever it was before. A null image, or one that cannot be
        // written, falls through to the text.
        if (!image.isNull() && image.save(&buffer, "PNG")) {
            insertPicture(RichPicture { QStringLiteral("TPNGObject"), bytes });
            return;
        }
    }
    if (source->hasText())
        insertText(source->text());
}
