// TGeneralClipboard: the general cut, copy and paste on text boxes, notes, drawings, the outline and the phrases.
#include "editor/transform/generalclipboard.h"

#include "editor/phrases/phrasestree.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "platform/richtext/richviewedit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Routes one cut, copy or paste to the first place that accepts it. The widget with the keyboard
// focus is tried as a text box, then the working place as a text box, as the outline, as a drawing
// and last as the phrases. A helper that tries a place answers true when the widget is of its
// kind, even if the command then does nothing there, and that ends the search.
template <typename Box> void runOn(Box &box, TClipboardCommand command)
{
    switch (command) {
    case TClipboardCommand::Cut:
        box.cut();
        break;
    case TClipboardCommand::Copy:
        box.copy();
        break;
    case TClipboardCommand::Paste:
        box.paste();
        break;
    }
}

// The line edit in which a spin box or an editable combo box takes its text.
QLineEdit *lineEditOf(QWidget &widget)
{
    // A combo box that is not editable counts as no text box, so the command passes on to the
    // working place.
    if (auto *combo = qobject_cast<QComboBox *>(&widget))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    // QAbstractSpinBox keeps its lineEdit() protected, so the box is looked up among the direct
    // children.
    if (qobject_cast<QAbstractSpinBox *>(&widget))
        return widget.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return qobject_cast<QLineEdit *>(&widget);
}

// Starts at the place itself and climbs the parents; null when no widget up to the window is a
// Widget.
template <typename Widget> Widget *enclosing(QWidget &place)
{
    for (QWidget *at = &place; at; at = at->parentWidget())
        if (auto *found = qobject_cast<Widget *>(at))
            return found;
    return nullptr;
}

} // namespace

// Both callbacks must be set, because run calls them directly and an empty std::function throws.
TGeneralClipboard::TGeneralClipboard(WorkingPlace workingPlace, OutlineCommand outline)
    : m_workingPlace(std::move(workingPlace))
    , m_outline(std::move(outline))
{
}

void TGeneralClipboard::run(TClipboardCommand command) const
{
    // The focus is tried for text boxes only; with a button focused, for example, the working
    // place decides.
    if (QWidget *focus = QApplication::focusWidget(); focus && runOnTextBox(*focus, command))
        return;
    QWidget *place = m_workingPlace();
    if (!place || runOnTextBox(*place, command) || m_outline(*place, command))
        return;
    if (!runOnDrawing(*place, command))
        runOnPhrases(*place, command);
}

bool TGeneralClipboard::runOnTextBox(QWidget &widget, TClipboardCommand command)
{
    if (auto *note = qobject_cast<RichViewEdit *>(&widget)) {
        if (command == TClipboardCommand::Paste)
            note->pasteFromClipboard();
        else
            runOn(*note, command);
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(&widget)) {
        runOn(*text, command);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(&widget)) {
        runOn(*plain, command);
        return true;
    }
    if (QLineEdit *line = lineEditOf(widget)) {
        // A read-only line still takes Copy. Cut and Paste do nothing on it, yet the answer is
        // true, so they cannot fall through to the outline or a drawing behind it.
        if (!line->isReadOnly() || command == TClipboardCommand::Copy)
            runOn(*line, command);
        return true;
    }
    return false;
}

bool TGeneralClipboard::runOnDrawing(QWidget &place, TClipboardCommand command)
{
    // The place may be a child widget inside the block editor, hence the climb through its
    // parents.
    TBlockEditor *drawing = enclosing<TBlockEditor>(place);
    if (!drawing)
        return false;
    switch (command) {
    case TClipboardCommand::Cut:
        drawing->CutToClipboard();
        break;
    case TClipboardCommand::Copy:
        drawing->CopyToClipboard();
        break;
    case TClipboardCommand::Paste:
        drawing->PasteFromClipboard();
        break;
    }
    return true;
}

// The phrases keep whole phrases on the clipboard; they cut none.
bool TGeneralClipboard::runOnPhrases(QWidget &place, TClipboardCommand command)
{
    // Here the place itself must be the tree; its parents are not searched.
    auto *phrases = qobject_cast<TPhrasesTree *>(&place);
    if (!phrases)
        return false;
    if (command == TClipboardCommand::Copy)
        phrases->copyFocused();
    else if (command == TClipboardCommand::Paste)
        phrases->pasteAfterFocused();
    return true;
}
