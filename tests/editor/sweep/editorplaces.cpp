// The places of the editor window where the keyboard focus can rest, and the keys whose effect there is known.
#include "editorplaces.h"

#include "dialogs/printprevform.h"
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/pages/itemheader.h"
#include "editor/paint/paintingpage.h"
#include "editor/search/quicksearcharea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/docklayer.h"
#include "editor/window/dockpanel.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/maineditor.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/board/mindscapemodel.h"
#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/paintcanvas.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "support/sweep/windowinput.h"
#include "sweptwindow.h"
#include "ui/zarnedit.h"
#include "windowdriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>

namespace {

// Null when no widget of the program has the focus, so a caller that compares the result with a
// pointer that may itself be null has to test it first, or null would equal null and the place
// would seem taken.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// Accepts a null area and answers false for it, which lets callers pass the result of a lookup
// straight in. The area itself is tested apart because isAncestorOf does not count a widget as its
// own ancestor; it also answers false across windows, so the focus in a pop-up window is not
// inside the page below it.
bool focusInside(const QWidget *area)
{
    QWidget *widget = focused();
    return area && widget && (widget == area || area->isAncestorOf(widget));
}

// The first node with exactly this name, or null. The callback cannot stop the walk, so the test
// of found keeps a later node of the same name from replacing the first. "Copy of Beta" does not
// match "Beta".
TOutlineNode *nodeNamed(TMainEditor &window, const QString &name)
{
    TOutlineNode *found = nullptr;
    window.lifecycle().document().root().forEachDescendant([&found, &name](TOutlineNode &node, int32_t) {
        if (!found && node.item.Name == name)
            found = &node;
    });
    return found;
}

// Counts exact matches over the whole document, so that outlineEffects can tell one new copy from
// copies left by earlier keys.
int countNamed(TMainEditor &window, const QString &name)
{
    int count = 0;
    window.lifecycle().document().root().forEachDescendant(
        [&count, &name](TOutlineNode &node, int32_t) { count += node.item.Name == name ? 1 : 0; });
    return count;
}

// The item's row in the outline clicked, as a user shows an item (and puts the keys in the outline).
bool clickItemRow(TMainEditor &window, const QString &name)
{
    TOutlineNode *node = nodeNamed(window, name);
    TOutlineTreeView *tree = window.vst();
    if (!node || !tree || !tree->isVisible() || !activateAsTheWindowSystemDoes(window))
        return false;
    // The row is scrolled into view before its rectangle is read: visualRect answers in viewport
    // coordinates, which scrolling changes. An empty rectangle means the row is not laid out, for
    // example under a collapsed parent, and there is nothing to click.
    const QModelIndex index = window.outlineModel().indexOf(node);
    tree->scrollTo(index);
    const QRect row = tree->visualRect(index);
    if (row.isEmpty())
        return false;
    clickAsTheMouseDoes(*tree->viewport(), row.center());
    // Work the click has queued is run first, so that the answer tells which item the window
    // really shows and not just that a click was sent.
    QCoreApplication::processEvents();
    return window.focusedNode() == node;
}

// The item shown, through its row in the outline when another is shown.
bool showItem(TMainEditor &window, const QString &name)
{
    // When the item is already shown nothing is clicked and the focus stays where it was;
    // otherwise the click leaves it in the outline. Either way the caller still has to move the
    // focus to its own place.
    TOutlineNode *node = nodeNamed(window, name);
    return node && (window.focusedNode() == node || clickItemRow(window, name));
}

// A click into the note's text at the character's place.
bool clickNoteAt(RichViewEdit &note, int position)
{
    // A cursor of its own on the document, used only to measure: moving it does not move the
    // note's cursor or selection.
    QTextCursor cursor(note.document());
    // characterCount includes the closing paragraph separator, so the last valid position is one
    // less. A note of only "Hello" counts 6 and allows positions 0 to 5; an empty one counts 1 and
    // allows 0.
    cursor.setPosition(std::min(position, note.document()->characterCount() - 1));
    // This scrolls to the note's own text cursor, not to the one made above, so the wanted place
    // can still lie outside the viewport and is tested below. In that case the click goes to (5,
    // 5), which gives the note the focus but not the position; the place's own test then decides
    // whether that is enough.
    note.ensureCursorVisible();
    const QRect place = note.cursorRect(cursor);
    return clickWhereShown(*note.viewport(),
        note.viewport()->rect().contains(place.center()) ? place.center() + QPoint(1, 0) : QPoint(5, 5));
}

RichViewEdit *noteText(TMainEditor &window)
{
    return window.notePage() ? window.notePage()->rve() : nullptr;
}

// The first visible widget of the given type among the note's descendants, or null without a note
// or a visible match. The controls are placed before the search because visibility is what selects
// the widget. Both the entering and the testing of a place call this, so the widget is looked up
// afresh each time and no pointer is kept between keys.
template <typename Widget> Widget *pageWidgetIn(TMainEditor &window)
{
    RichViewEdit *note = noteText(window);
    if (!note)
        return nullptr;
    note->placeControls();
    for (Widget *widget : note->findChildren<Widget *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// Looks only at the direct children of the root frame: a table inside another table's cell or
// inside another frame is not found.
QTextTable *firstTable(RichViewEdit &note)
{
    for (QTextFrame *frame : note.document()->rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

TBlockEditor *drawingView(TMainEditor &window)
{
    // Null while the drawing page is hidden, so a drawing place stops holding as soon as a key
    // brings up the page of another item.
    return window.drawingPage() && window.drawingPage()->isVisible() ? &window.drawingPage()->BlockDraw() : nullptr;
}

// The header's fields show; the header opened with its button when it is closed.
bool headerOpen(TMainEditor &window)
{
    TItemHeader &header = *window.PanelDocHeader();
    // The author box stands for all the fields: when it is visible the header counts as open and
    // its button is left alone, since another click is not needed.
    if (header.edAuthor->isVisible())
        return true;
    if (!header.TBXButton1->isVisible() || !clickWhereShown(*header.TBXButton1, header.TBXButton1->rect().center()))
        return false;
    // The click need not show the fields at once, so this waits, running events, until the author
    // box is visible or 2 s have passed, and fails in the latter case.
    return QTest::qWaitFor([&header] { return header.edAuthor->isVisible(); }, 2000);
}

// Makes a place for one box of the header. The function given picks the box from the header each
// time the place is entered or tested, so the place can be built before there is a window.
EditorPlace headerField(const QString &name, QWidget *(*field)(TItemHeader &))
{
    return { name,
        [field](TMainEditor &window) {
            if (!showItem(window, QStringLiteral("Beta")) || !headerOpen(window))
                return false;
            QWidget &box = *field(*window.PanelDocHeader());
            // A box with a scroll bar takes the click in its text area.
            auto *scrolled = qobject_cast<QAbstractScrollArea *>(&box);
            QWidget &area = scrolled ? *scrolled->viewport() : box;
            // Clicks 8 pixels from the right edge at half height: a box 200 wide and 20 high is
            // clicked at (192, 10). The lower bound of 1 keeps the point inside a very narrow box,
            // where a width of 5 would give -3.
            return clickWhereShown(area, QPoint(std::max(1, area.width() - 8), area.height() / 2));
        },
        [field](TMainEditor &window) { return focusInside(field(*window.PanelDocHeader())); } };
}

// The list of a side panel while the panel shows (the largest, for a panel of several).
QAbstractItemView *panelList(TMainEditor &window, const char *panelName)
{
    // Null unless the panel exists, has its content made and is shown. The order matters, as the
    // content is used only after these tests.
    TDockPanel *panel = window.docks().panel(QString::fromLatin1(panelName));
    if (!panel || !panel->contentMade() || !window.docks().isPanelShown(*panel))
        return nullptr;
    QWidget *content = panel->content();
    // findChildren leaves out the widget it is called on, so a panel whose content is itself a
    // list needs that content added by hand.
    QList<QAbstractItemView *> views = content->findChildren<QAbstractItemView *>();
    if (auto *view = qobject_cast<QAbstractItemView *>(content))
        views.prepend(view);
    QAbstractItemView *largest = nullptr;
    // Compares visible views by area, so 200 x 300 (60000) wins over 250 x 100 (25000). With equal
    // areas the earlier view stays, the content itself being first.
    for (QAbstractItemView *view : views)
        if (view->isVisible() && (!largest || view->width() * view->height() > largest->width() * largest->height()))
            largest = view;
    return largest;
}

// Both names are kept as bare pointers in functions that outlive this call, so they must be string
// literals or otherwise last as long as the places do.
EditorPlace panelListPlace(const QString &name, const char *panel, const char *showCommand)
{
    return { name,
        [panel, showCommand](TMainEditor &window) {
            QAbstractItemView *list = panelList(window, panel);
            if (!list) {
                // The command is chosen only when the panel shows no list. The list is then looked
                // up again after the pending events have run, because the first lookup gave null.
                if (!WindowDriving::chooseCommand(window, window.actions().get(showCommand)))
                    return false;
                QCoreApplication::processEvents();
                list = panelList(window, panel);
            }
            if (!list)
                return false;
            QAbstractItemModel *model = list->model();
            // An empty list has no first row, which leaves the rectangle empty and sends the click
            // to (10, 10) in the bare viewport; the list can take the focus without holding any
            // entry.
            const QModelIndex first = model && model->rowCount() > 0 ? model->index(0, 0) : QModelIndex();
            const QRect row = first.isValid() ? list->visualRect(first) : QRect();
            return clickWhereShown(*list->viewport(), row.isEmpty() ? QPoint(10, 10) : row.center());
        },
        [panel](TMainEditor &window) { return focusInside(panelList(window, panel)); } };
}

// --- the effects the program's behaviour fixes ---

SweepKey key(QKeyCombination combination)
{
    return { combination };
}

// Each effect pairs its keys with a function in two stages. The outer one runs before the keys and
// records the state; the function it returns runs after them and gives an empty string when the
// effect came about, else the text of the fault. Reading the state in the wrong stage would
// compare it with itself.
QList<KeyEffect> outlineEffects(TMainEditor &window)
{
    // The functions below outlive this call, so they carry the window's address by value; the
    // window must still exist when they run.
    TMainEditor *shown = &window;
    const auto copies = [shown] { return countNamed(*shown, QStringLiteral("Copy of Beta")); };
    // Asks for exactly one copy more than before the keys: with 2 copies present, 3 passes while 2
    // or 4 fails. Copies made by an earlier effect or key therefore neither help nor hurt.
    const auto oneMoreCopy = [copies](const char *fault) {
        return [copies, fault] {
            const int before = copies();
            return std::function<QString()>(
                [copies, before, fault] { return copies() == before + 1 ? QString() : QString::fromLatin1(fault); });
        };
    };
    // Gives -1 when Beta is gone. If it is missing both before and after, a step of 1 wants row 0
    // and a step of -1 wants row -2, so neither move can pass by accident.
    const auto siblingRow = [shown] {
        TOutlineNode *beta = nodeNamed(*shown, QStringLiteral("Beta"));
        return beta ? int(beta->row()) : -1;
    };
    // The wanted row is relative to the row just before the key: from row 1, a step of 1 wants row
    // 2. In the list below the move down stands before the move up, so run in that order they
    // bring the item back to its row.
    const auto movesBy = [siblingRow](int step) {
        return [siblingRow, step] {
            const int before = siblingRow();
            return std::function<QString()>([siblingRow, before, step] {
                return siblingRow() == before + step ? QString()
                                                     : QStringLiteral("the item is at row %1 of its notebook, not %2")
                                                           .arg(siblingRow())
                                                           .arg(before + step);
            });
        };
    };
    return {
        { QStringLiteral("copies the item, and pastes a copy of it"),
            { key(Qt::ControlModifier | Qt::Key_C), key(Qt::ControlModifier | Qt::Key_V) },
            oneMoreCopy("no \"Copy of Beta\" was pasted") },
        { QStringLiteral("duplicates the item"), { key(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_K) },
            oneMoreCopy("no \"Copy of Beta\" was added") },
        { QStringLiteral("moves the item down"), { key(Qt::AltModifier | Qt::Key_Down) }, movesBy(1) },
        { QStringLiteral("moves the item up"), { key(Qt::AltModifier | Qt::Key_Up) }, movesBy(-1) },
        { QStringLiteral("puts the keys into the note shown"), { key(QKeyCombination(Qt::Key_Return)) },
            [shown] {
                // There is no state to record beforehand, so the outer stage only hands back the
                // check. The note is looked up after the key, not before it.
                return std::function<QString()>([shown] {
                    return focused() == noteText(*shown) ? QString() : QStringLiteral("the keys are not in the note");
                });
            } },
        { QStringLiteral("asks before it deletes the item; Esc keeps it"), { key(QKeyCombination(Qt::Key_Delete)) },
            [shown] {
                return std::function<QString()>([shown] {
                    return nodeNamed(*shown, QStringLiteral("Beta")) ? QString()
                                                                     : QStringLiteral("the item was deleted");
                });
            } },
    };
}

// The checks use the note page without testing for it, so they may run only while a note is shown,
// as it is once this place has been taken.
QList<KeyEffect> noteEffects(TMainEditor &window)
{
    TMainEditor *shown = &window;
    // Within this function the name means the note's plain text and hides the function above that
    // returns the editor widget.
    const auto noteText = [shown] { return shown->notePage()->rve()->richDocument().plainText(); };
    return {
        { QStringLiteral("selects the text, and copies it"),
            { key(Qt::ControlModifier | Qt::Key_A), key(Qt::ControlModifier | Qt::Key_C) },
            [] {
                // Emptied before the keys, so that text copied by an earlier key cannot pass for
                // this copy.
                QApplication::clipboard()->clear();
                return std::function<QString()>([] {
                    const QString copied = QApplication::clipboard()->text();
                    return copied.contains(QLatin1String("Hello"))
                        ? QString()
                        : QStringLiteral("the clipboard holds \"%1\"").arg(copied.left(80));
                });
            } },
        { QStringLiteral("cuts the selected text, and takes the cut back"),
            { key(Qt::ControlModifier | Qt::Key_A), key(Qt::ControlModifier | Qt::Key_X),
                key(Qt::ControlModifier | Qt::Key_Z) },
            [noteText] {
                // The whole text is compared, so the undo has to bring back exactly what the cut
                // removed. A fault quotes at most 80 characters of the note to keep the report
                // short.
                const QString before = noteText();
                return std::function<QString()>([noteText, before] {
                    return noteText() == before ? QString()
                                                : QStringLiteral("the note holds \"%1\"").arg(noteText().left(80));
                });
            } },
    };
}

// The window is not needed: the preview is found as the active modal dialog at each reading. If it
// has closed, the zoom reads as an empty string, which matches none of the wanted texts below, and
// the effect is reported as failed.
QList<KeyEffect> previewEffects(TMainEditor &)
{
    const auto preview = [] { return qobject_cast<TPrintPrev *>(QApplication::activeModalWidget()); };
    const auto zoom = [preview] { return preview() ? preview()->Label1()->text().trimmed() : QString(); };
    // Takes a function from the label before the keys to the label wanted after them, so that
    // relative steps and a fixed zoom share one check.
    const auto zoomBecomes = [zoom](const std::function<QString(const QString &)> &expected) {
        return [zoom, expected] {
            const QString before = zoom();
            return std::function<QString()>([zoom, expected, before] {
                const QString wanted = expected(before);
                return zoom() == wanted ? QString() : QStringLiteral("\"%1\", not \"%2\"").arg(zoom(), wanted);
            });
        };
    };
    // Takes the number out of the label and puts the stepped one back: "Zoom: 75%" gives 75, and a
    // step of 5 wants "Zoom: 80%". The text is copied first because remove changes the string it
    // is called on. Text without a number counts as 0.
    const auto stepped = [](int step) {
        return [step](const QString &before) {
            const int percent = QString(before).remove(QStringLiteral("Zoom: ")).remove(QLatin1Char('%')).toInt();
            return QStringLiteral("Zoom: %1%").arg(percent + step);
        };
    };
    return {
        { QStringLiteral("zooms in by 5"), { key(Qt::KeypadModifier | Qt::Key_Plus) }, zoomBecomes(stepped(5)) },
        { QStringLiteral("zooms out by 5"), { key(Qt::KeypadModifier | Qt::Key_Minus) }, zoomBecomes(stepped(-5)) },
        { QStringLiteral("zooms to 100%"), { key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus) },
            zoomBecomes([](const QString &) { return QStringLiteral("Zoom: 100%"); }) },
    };
}

} // namespace

// Each entry holds a name, a way to put the focus in the place and a test that it is there; some
// add effects, and only the print preview is marked modal. The sweep enters a place again whenever
// its test fails, so entering must work from whatever state a key left. Names must be unique,
// since the child process finds its place by name and takes the first match. The document has to
// hold the items named here, such as Beta, Table and Sketch.
QList<EditorPlace> editorPlaces()
{
    return {
        { QStringLiteral("outline"), [](TMainEditor &window) { return clickItemRow(window, QStringLiteral("Beta")); },
            [](TMainEditor &window) { return focused() == window.vst(); }, outlineEffects },
        { QStringLiteral("note text"),
            [](TMainEditor &window) {
                return showItem(window, QStringLiteral("Beta")) && noteText(window)
                    && clickNoteAt(*noteText(window), 2);
            },
            [](TMainEditor &window) { return focused() && focused() == noteText(window); }, noteEffects },
        { QStringLiteral("table cell"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Table")) || !noteText(window))
                    return false;
                QTextTable *table = firstTable(*noteText(window));
                return table && clickNoteAt(*noteText(window), table->cellAt(0, 0).firstCursorPosition().position());
            },
            [](TMainEditor &window) {
                // The focus in the note is not enough: the text cursor must also be in a table, so
                // a key that moves it out of the table makes the sweep click into the cell again.
                return focused() && focused() == noteText(window) && noteText(window)->textCursor().currentTable();
            } },
        { QStringLiteral("nested text box"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Beta")))
                    return false;
                NestedBoxPageWidget *box = pageWidgetIn<NestedBoxPageWidget>(window);
                return box && clickWhereShown(*box->editor()->viewport(), QPoint(4, 4));
            },
            [](TMainEditor &window) {
                NestedBoxPageWidget *box = pageWidgetIn<NestedBoxPageWidget>(window);
                return box && focusInside(box->editor());
            } },
        { QStringLiteral("annotation"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Beta")))
                    return false;
                AnnotationPageWidget *icon = pageWidgetIn<AnnotationPageWidget>(window);
                if (!icon)
                    return false;
                TZarnRVAnnotate &annotation = *icon->annotation();
                // An annotation that is already open is not clicked again; only the focus has to
                // return to its editor.
                if (!annotation.isOpen() && !clickWhereShown(annotation, annotation.rect().center()))
                    return false;
                // The pop-up is asked for only once the annotation reports itself open, and its
                // editor is clicked only once it is visible.
                if (!QTest::qWaitFor(
                        [&annotation] { return annotation.isOpen() && annotation.popup()->isVisible(); }, 2000))
                    return false;
                return clickWhereShown(*annotation.popup()->editor()->viewport(), QPoint(4, 4));
            },
            [](TMainEditor &window) {
                // The pop-up may not exist yet, so it is tested before its editor is used. The
                // focus is looked for in that editor and not in the note.
                AnnotationPageWidget *icon = pageWidgetIn<AnnotationPageWidget>(window);
                return icon && icon->annotation()->popup() && focusInside(icon->annotation()->popup()->editor());
            } },
        headerField(
            QStringLiteral("item header: author"), [](TItemHeader &header) -> QWidget * { return header.edAuthor; }),
        headerField(QStringLiteral("item header: keywords"),
            [](TItemHeader &header) -> QWidget * { return header.edKeywords; }),
        headerField(QStringLiteral("item header: comments"),
            [](TItemHeader &header) -> QWidget * { return header.edComments; }),
        { QStringLiteral("drawing, a shape selected"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Sketch")) || !drawingView(window))
                    return false;
                TBlockEditor &view = *drawingView(window);
                drawing::Block *shape
                    = view.Document()->root()->childCount() > 0 ? view.Document()->root()->child(0) : nullptr;
                if (!shape)
                    return false;
                // A point a tenth of the width in from the left and halfway down, in the shape's
                // own coordinates: (20, 50) for a shape of 200 x 100. It is taken to page and then
                // to screen coordinates, so the click follows the shape's position and the view's
                // scrolling.
                const QPointF middle = shape->localToPage(QPointF(shape->width() * 0.1, shape->height() / 2));
                return clickWhereShown(*view.viewport(), view.DocumentToScreen(middle));
            },
            [](TMainEditor &window) {
                return drawingView(window) && focusInside(drawingView(window)) && drawingView(window)->FocusedBlock();
            } },
        { QStringLiteral("drawing, no shape selected"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Sketch")) || !drawingView(window))
                    return false;
                QWidget &area = *drawingView(window)->viewport();
                // The corner is taken to be free of shapes. If one lies there the click selects
                // it, and the test below, which wants no focused block, reports the place as not
                // taken.
                return clickWhereShown(area, QPoint(area.width() - 10, area.height() - 10));
            },
            [](TMainEditor &window) {
                return drawingView(window) && focusInside(drawingView(window)) && !drawingView(window)->FocusedBlock();
            } },
        { QStringLiteral("painting"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Doodle")) || !window.imagePage())
                    return false;
                TZarnPaint &canvas = window.imagePage()->canvas();
                // Measured from the canvas's offset in the viewport and not from the viewport's
                // corner, so that the click lands on the picture and not in a margin around it.
                return clickWhereShown(*canvas.viewport(), canvas.canvas().offset() + QPoint(5, 5));
            },
            [](TMainEditor &window) { return window.imagePage() && focusInside(window.imagePage()); } },
        { QStringLiteral("notebook board"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Notebook")) || !window.boardPage())
                    return false;
                TMindscape &board = window.boardPage()->mm();
                const auto &cells = window.boardPage()->board().Cells();
                // Calling front on an empty container is undefined, so a board without cards fails
                // here.
                if (cells.empty())
                    return false;
                const auto &card = *cells.front();
                // 10 pixels in from the card's left edge at half its height: a card with Left 30,
                // Top 40 and Height 60 is clicked at (40, 70).
                return clickWhereShown(board, QPoint(card.Left + 10, card.Top + card.Height / 2));
            },
            [](TMainEditor &window) { return window.boardPage() && focusInside(&window.boardPage()->mm()); } },
        { QStringLiteral("image item"),
            [](TMainEditor &window) {
                if (!showItem(window, QStringLiteral("Picture")) || !window.imagePage())
                    return false;
                TZarnPaint &canvas = window.imagePage()->canvas();
                return clickWhereShown(*canvas.viewport(), canvas.canvas().offset() + QPoint(5, 5));
            },
            [](TMainEditor &window) { return window.imagePage() && focusInside(window.imagePage()); } },
        { QStringLiteral("quick search box"),
            [](TMainEditor &window) {
                QLineEdit &box = window.quickSearchArea().box();
                // Its toolbar starts hidden: Ctrl+F ("Show Quick Search") shows it.
                if (!box.isVisible() && showItem(window, QStringLiteral("Beta")) && window.windowHandle()) {
                    // The keys go to the window and not to the hidden box, so the command's
                    // shortcut is what shows the box. Beta is shown first, and the events are run
                    // before the box is measured for the click.
                    pressAsTheKeyboardDoes(*window.windowHandle(), { Qt::ControlModifier | Qt::Key_F });
                    QCoreApplication::processEvents();
                }
                return clickWhereShown(box, QPoint(box.width() / 3, box.height() / 2));
            },
            [](TMainEditor &window) { return focused() == &window.quickSearchArea().box(); } },
        panelListPlace(QStringLiteral("panel: Phrases"), "dpCommonPhrases", "qbaShowPanelCommons"),
        panelListPlace(QStringLiteral("panel: Search results"), "dpSearch", "qbaShowPanelSearch"),
        panelListPlace(QStringLiteral("panel: Reopen"), "dpFiles", "qbaShowPanelFiles"),
        panelListPlace(QStringLiteral("panel: Explorer"), "dpArt", "qbaShowPanelArt"),
        panelListPlace(QStringLiteral("panel: Bookmarks"), "dpBookmarks", "qbaShowPanelBookmarks"),
        panelListPlace(QStringLiteral("panel: Hyperlinks"), "dpHyperlinks", "qbaShowPanelHyperlinks"),
        panelListPlace(QStringLiteral("panel: Anchors"), "dpAnchors", "qbaShowPanelAnchors"),
        panelListPlace(QStringLiteral("panel: Styles"), "dpStyles", "qbaShowPanelStyles"),
        { QStringLiteral("print preview"),
            [](TMainEditor &window) {
                // The preview is modal, so the sweep presses its keys from a callback while this
                // command is still running, and this returns only after the preview has closed.
                // That is why the sweep does not enter a modal place a second time.
                return showItem(window, QStringLiteral("Beta"))
                    && WindowDriving::chooseCommand(window, window.actions().get("qbaPrintPreviewSelected"));
            },
            [](TMainEditor &) {
                auto *preview = qobject_cast<TPrintPrev *>(QApplication::activeModalWidget());
                return preview && focusInside(preview);
            },
            previewEffects, true },
    };
}

// Runs when the tests are registered, before there is an editor window. Building the places must
// therefore touch no window; only the functions inside them may, once they are called with one.
QStringList editorPlaceNames()
{
    QStringList names;
    for (const EditorPlace &place : editorPlaces())
        names.append(place.name);
    return names;
}
