// The Styles panel's commands, the style menus, "Edit Style..." and style drops.
#include "editor/styles/stylesarea.h"

#include "editor/format/formattingprompts.h"
#include "editor/styles/stylecaptions.h"
#include "editor/styles/styletree.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/panelregistry.h"
#include "editor/window/splitterstate.h"
#include "platform/richtext/richfontchange.h"
#include "platform/richtext/richviewedit.h"
#include "ui/modalresult.h"
#include "ui/namedicons.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QShortcut>
#include <QTreeWidget>
#include <functional>
#include <utility>

namespace {

using When = TEnabledWhen;

// Connects the Styles panel, the two style menus and drops on the note to the shared style sheet.
// Commands take their target from the row focused in the panel, while menu items carry their own
// index. Applying a style goes to the visible note and is remembered for the "last style"
// commands; edits go through m_sheet and then changed(), which saves them and refreshes the
// windows. The panel may not exist yet or may be gone, so code that uses it checks first.
// registerActions must run before a style menu or the panel's context menu opens, because both
// take their actions from m_actions.
struct TStylesCommand
{
    TActionEntry entry;
    void (TStylesArea::*run)();
};

// The empty third field means no shortcut. updateActions sets the enabled state of these commands
// from the focused row and the visible note.
const TStylesCommand StylesCommands[] = {
    { { "qbaStyleUseStyle", "Use Style", {}, When::Always, "styles" }, &TStylesArea::qbaStyleUseStyleExecute },
    { { "qbaStyleAddTextFromSelection", "Add Text Style From Selection", {}, When::Always, "styles" },
        &TStylesArea::qbaStyleAddTextFromSelectionExecute },
    { { "qbaStyleAddParaFromSelection", "Add Paragraph Style From Selection", {}, When::Always, "styles" },
        &TStylesArea::qbaStyleAddParaFromSelectionExecute },
    { { "qbaStyleDelete", "Delete Style", {}, When::Always, "styles" }, &TStylesArea::qbaStyleDeleteExecute },
    { { "qbaStyleRename", "Rename Style", {}, When::Always, "styles" }, &TStylesArea::qbaStyleRenameExecute },
    { { "qbaStyleMoveUp", "Move Up", {}, When::Always, "styles" }, &TStylesArea::qbaStyleMoveUpExecute },
    { { "qbaStyleMoveDown", "Move Down", {}, When::Always, "styles" }, &TStylesArea::qbaStyleMoveDownExecute },
    { { "qbaStyleEditTextStyle", "Edit Style...", {}, When::Always, "styles" },
        &TStylesArea::qbaStyleEditTextStyleExecute },
};

// These ids must match the registered ones exactly, so renaming one in StylesCommands means
// changing it here too. qbaRepSearchTextWithStyle is not registered by this class.
constexpr const char *PanelMenu[] = { "qbaStyleUseStyle", "qbaRepSearchTextWithStyle", "-",
    "qbaStyleAddTextFromSelection", "qbaStyleAddParaFromSelection", "-", "qbaStyleEditTextStyle", "qbaStyleRename",
    "qbaStyleDelete", "-", "qbaStyleMoveUp", "qbaStyleMoveDown" };

QIcon stylePicture(TStyleKind kind)
{
    const int number = kind == TStyleKind::Text ? TStylesPanel::TextStyleIcon : TStylesPanel::ParaStyleIcon;
    // Pads the number to four digits with leading zeros, so 57 becomes "0057".
    return commandIcon(QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
}

// The style menus draw their pictures a little further left than other menus.
class TStyleMenuLook : public QProxyStyle
{
public:
    void drawControl(
        ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if (element == CE_MenuItem) {
            // The cast gives null if the option is not a menu item's, and the item is then drawn
            // unshifted below.
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                // The option passed in is const, so the shift is made on a copy.
                QStyleOptionMenuItem shifted = *item;
                shifted.rect.translate(-TStylesArea::MenuPictureShift, 0);
                // Widening by the same amount keeps the right edge in place: an item from 0 to 100
                // is drawn from -3 to 100.
                shifted.rect.setWidth(shifted.rect.width() + TStylesArea::MenuPictureShift);
                QProxyStyle::drawControl(element, &shifted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

// The context is moved into m_context first, so the later initialisers read m_context and not the
// emptied parameter. This relies on m_context being declared before the other members.
TStylesArea::TStylesArea(TStylesContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_sheet(m_context.sharedStyles)
    , m_textMenu(new QMenu(QStringLiteral("Apply Text Style"), &m_context.window))
    , m_paraMenu(new QMenu(QStringLiteral("Apply Paragraph Style"), &m_context.window))
    , m_hiddenEditor(new RichViewEdit(&m_context.window))
{
    m_textMenu->setObjectName(QStringLiteral("smTextStyles"));
    m_paraMenu->setObjectName(QStringLiteral("smParaStyles"));
    for (QMenu *menu : { m_textMenu, m_paraMenu }) {
        auto *look = new TStyleMenuLook;
        // QWidget::setStyle does not take ownership, so the menu is made the parent and deletes
        // its look with itself.
        look->setParent(menu);
        menu->setStyle(look);
    }
    // Both menus are filled anew each time they are about to show, so a changed sheet needs no
    // separate menu update.
    connect(m_textMenu, &QMenu::aboutToShow, this, &TStylesArea::smTextStylesPopup);
    connect(m_paraMenu, &QMenu::aboutToShow, this, &TStylesArea::smParaStylesPopup);
    m_hiddenEditor->setObjectName(QStringLiteral("prve"));
    m_hiddenEditor->hide();
    // eventFilter compares the watched object with this same viewport; the two places must agree.
    m_context.noteEditor.viewport()->installEventFilter(this);
    addMenuKeys();
}

TStylesArea::~TStylesArea() = default;

void TStylesArea::registerActions(TActionRegistry &actions)
{
    // Kept for later use by the context menu and the style menus, so the registry must outlive
    // their use.
    m_actions = &actions;
    for (const TStylesCommand &command : StylesCommands)
        actions.add(command.entry, [this, run = command.run] { (this->*run)(); });
    // The remembered index is read when the command runs, not when it is registered, so it repeats
    // the latest style applied. The same holds for the paragraph command below.
    actions.add({ "qbaStyleApplyLastText", "Apply Last Selected Text Style", QKeySequence(Qt::CTRL | Qt::Key_8),
                    When::NoteFocused, "styles" },
        [this] { ApplySharedTextStyle(m_lastTextStyle); });
    actions.add({ "qbaStyleApplyLastPara", "Apply Last Selected Paragraph Style", QKeySequence(Qt::CTRL | Qt::Key_9),
                    When::NoteFocused, "styles" },
        [this] { ApplySharedParaStyle(m_lastParaStyle); });
}

void TStylesArea::registerPanels(TPanelRegistry &panels)
{
    panels.add({ "dpStyles", "Styles", TPanelHost::Tools, [this] { return createPanel(); } });
}

TStylesPanel *TStylesArea::createPanel()
{
    m_panel = new TStylesPanel;
    m_panel->RefreshStylesPanel(m_context.sharedStyles);
    // The exchange empties the stored place as it is applied, so a panel made later does not get
    // it a second time.
    if (m_splitterBeforePanel)
        SplitterState::apply(m_panel->splitter(), *std::exchange(m_splitterBeforePanel, std::nullopt));
    // The panel only asks for these things by signal; the note, the sheet and the window are
    // reached from here.
    connect(m_panel, &TStylesPanel::useStyleRequested, this, &TStylesArea::qbaStyleUseStyleExecute);
    connect(m_panel, &TStylesPanel::renameRequested, this,
        [this](const TStyleRow &row, const QString &text) { rename(row, text); });
    connect(m_panel, &TStylesPanel::closeRequested, this, [this] { m_context.hidePanel(); });
    QTreeWidget &tree = m_panel->vstStyles();
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, [this, &tree](const QPoint &at) {
        // The menu lives just for this call, which is enough because exec() returns only after it
        // has closed.
        QMenu menu;
        m_actions->fill(menu, PanelMenu);
        menu.exec(tree.viewport()->mapToGlobal(at));
    });
    return m_panel;
}

void TStylesArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    const std::optional<TStyleRow> row = focusedStyleRow();
    const bool note = m_context.visibleNote() != nullptr;
    // Without a style row the index is -1 and the count 0, so the range tests below fail as well.
    const int index = row ? row->index : -1;
    const int count = row ? m_sheet.count(row->styleKind()) : 0;
    actions.get("qbaStyleUseStyle").setEnabled(row && note);
    actions.get("qbaStyleAddTextFromSelection").setEnabled(note);
    actions.get("qbaStyleAddParaFromSelection").setEnabled(note);
    // Style 0 must stay in the sheet, so Delete starts at index 1.
    actions.get("qbaStyleDelete").setEnabled(row && index > 0);
    actions.get("qbaStyleRename").setEnabled(row.has_value());
    // Of four styles, index 2 can move both ways and index 3 only up; 0 and 1 are offered neither
    // move.
    actions.get("qbaStyleMoveUp").setEnabled(row && index >= 2 && index < count);
    actions.get("qbaStyleMoveDown").setEnabled(row && index >= 2 && index < count - 1);
    actions.get("qbaStyleEditTextStyle").setEnabled(row.has_value());
}

std::optional<TStyleRow> TStylesArea::focusedStyleRow() const
{
    if (!m_panel)
        return std::nullopt;
    // The row is a snapshot of the tree, so its index is checked against the sheet as it is now
    // before a command may use it.
    const std::optional<TStyleRow> row = m_panel->focusedRow();
    if (!row || !row->isStyle() || !m_sheet.contains(row->styleKind(), row->index))
        return std::nullopt;
    return row;
}

// Every change of the sheet is saved and shown in every window at once.
void TStylesArea::changed()
{
    m_context.saveAndApplyTextStyles();
}

void TStylesArea::applySplitter(const TStoredSplitter &stored)
{
    // Called again before the panel exists, this replaces the place stored earlier.
    if (m_panel)
        SplitterState::apply(m_panel->splitter(), stored);
    else
        m_splitterBeforePanel = stored;
}

void TStylesArea::RefreshStylesPanel()
{
    if (m_panel)
        m_panel->RefreshStylesPanel(m_context.sharedStyles);
}

// --- applying -------------------------------------------------------------------------------------------------

void TStylesArea::ApplySharedTextStyle(int index)
{
    RichViewEdit *note = m_context.visibleNote();
    // The index is remembered only after it was applied, so a missing note or an index outside the
    // sheet leaves the last style as it was.
    if (note && m_sheet.applyTo(TStyleKind::Text, index, *note))
        m_lastTextStyle = index;
}

void TStylesArea::ApplySharedParaStyle(int index)
{
    RichViewEdit *note = m_context.visibleNote();
    if (note && m_sheet.applyTo(TStyleKind::Paragraph, index, *note))
        m_lastParaStyle = index;
}

void TStylesArea::qbaStyleUseStyleExecute()
{
    const std::optional<TStyleRow> row = focusedStyleRow();
    if (!row)
        return;
    // focusedStyleRow lets no heading through, so a row that is not a text style is a paragraph
    // style.
    if (row->kind == TStyleRow::TextStyle)
        ApplySharedTextStyle(row->index);
    else
        ApplySharedParaStyle(row->index);
}

// --- editing the sheet ----------------------------------------------------------------------------------------

void TStylesArea::addFromSelection(TStyleKind kind)
{
    RichViewEdit *note = m_context.visibleNote();
    if (!note)
        return;
    // Style numbers in a note count within the note's own sheet, so the style is looked up there
    // and a copy is appended to the shared one.
    const RVStyle &noteSheet = note->style();
    int index = -1;
    if (kind == TStyleKind::Text)
        index = m_sheet.append(noteSheet.TextStyles.value(noteSheet.validTextStyle(note->curTextStyleNo())));
    else
        index = m_sheet.append(noteSheet.ParaStyles.value(noteSheet.validParaStyle(note->curParaStyleNo())));
    // Comes before the focusing below, because the tree has a row for the new index only once the
    // panel has been refreshed.
    changed();
    if (m_panel)
        m_panel->focusStyleRow(kind == TStyleKind::Text ? TStyleRow::TextStyle : TStyleRow::ParaStyle, index);
}

void TStylesArea::qbaStyleAddTextFromSelectionExecute()
{
    addFromSelection(TStyleKind::Text);
}

void TStylesArea::qbaStyleAddParaFromSelectionExecute()
{
    addFromSelection(TStyleKind::Paragraph);
}

void TStylesArea::qbaStyleDeleteExecute()
{
    if (!m_panel)
        return;
    // The row is held by value, so it stays usable while the question is open. The sheet checks
    // the index itself when remove() is called.
    const std::optional<TStyleRow> row = m_panel->focusedRow();
    if (!row || !row->isStyle())
        return;
    const ModalResult answer = m_context.prompts.askThreeChoices(
        TMessageKind::Confirmation, QStringLiteral("Are you sure you want to delete this style?"), DeleteChoices(), {});
    // Any answer but Yes keeps the style.
    if (answer != mrYes)
        return;
    m_panel->clearSample();
    if (m_sheet.remove(row->styleKind(), row->index))
        changed();
}

void TStylesArea::qbaStyleRenameExecute()
{
    if (m_panel)
        m_panel->startRename();
}

void TStylesArea::rename(const TStyleRow &row, const QString &text)
{
    // The panel has already shown the typed text by now; the sheet decides whether it becomes the
    // name.
    if (m_sheet.rename(row.styleKind(), row.index, text)) {
        changed();
        return;
    }
    RefreshStylesPanel(); // an empty name: the row shows the name it keeps
}

void TStylesArea::move(bool up)
{
    const std::optional<TStyleRow> row = focusedStyleRow();
    if (!row)
        return;
    const bool moved
        = up ? m_sheet.moveUp(row->styleKind(), row->index) : m_sheet.moveDown(row->styleKind(), row->index);
    // A refused move changed nothing, so there is nothing to save. After a real one the refresh
    // finds the row again by its caption.
    if (moved)
        changed();
}

void TStylesArea::qbaStyleMoveUpExecute()
{
    move(true);
}

void TStylesArea::qbaStyleMoveDownExecute()
{
    move(false);
}

// The shared style is put into the hidden editor, edited there in the font or paragraph dialog, and what the
// hidden editor holds afterwards is copied back over the shared style.
void TStylesArea::qbaStyleEditTextStyleExecute()
{
    const std::optional<TStyleRow> row = focusedStyleRow();
    if (!row)
        return;
    RichViewEdit &editor = *m_hiddenEditor;
    editor.clearContent();
    // A style without a name still needs a character to select and format, hence the space.
    editor.insertText(row->caption.isEmpty() ? QStringLiteral(" ") : row->caption);
    editor.selectAll();
    m_sheet.applyTo(row->styleKind(), row->index, editor);
    // This is a reference, so the lookups after the dialog see the styles the edit added to the
    // hidden editor's sheet.
    const RVStyle &sheet = editor.style();
    if (row->kind == TStyleRow::TextStyle) {
        const TFontInfo current = sheet.TextStyles.value(sheet.validTextStyle(editor.curTextStyleNo()));
        // A cancelled dialog, or one where no property was changed, skips this step; the style the
        // editor already holds is then copied back.
        if (const auto result = m_context.dialogs.editFont({ current, m_context.chooseColor });
            result && result->changed)
            editor.applyFontChange(RichFontChange(result->changed, result->font));
        // The style number is asked for again because the font change may have moved the text to
        // another style. Only the look is replaced; the name stays.
        m_sheet.replaceLook(row->index, sheet.TextStyles.value(sheet.validTextStyle(editor.curTextStyleNo())));
    } else {
        const TParaInfo current = sheet.ParaStyles.value(sheet.validParaStyle(editor.curParaStyleNo()));
        // Works like the font branch, but the dialog's result is applied as a conversion that
        // starts from the properties of the paragraph it is given.
        if (const auto result = m_context.dialogs.editParagraph({ current, m_context.chooseColor });
            result && result->changed) {
            const TParagraphFormResult chosen = *result;
            editor.applyParaConversion([&chosen](const TParaInfo &paragraph) {
                return AppliedParaProperties(paragraph, chosen.changed, chosen.paragraph);
            });
        }
        m_sheet.replaceLook(row->index, sheet.ParaStyles.value(sheet.validParaStyle(editor.curParaStyleNo())));
    }
    // Leaves no text behind in the hidden editor; the look has already been copied out.
    editor.clearContent();
    changed();
}

// --- the style menus ------------------------------------------------------------------------------------------

void TStylesArea::fillStyleMenu(QMenu &menu, TStyleKind kind)
{
    // Deletes the items the menu owns, and their connections with them, so repeated openings do
    // not pile up entries.
    menu.clear();
    const bool text = kind == TStyleKind::Text;
    const int last = text ? m_lastTextStyle : m_lastParaStyle;
    // This is the registered action itself, not a copy, so its enabled state and shortcut are the
    // same as elsewhere.
    menu.addAction(&m_actions->get(text ? "qbaStyleApplyLastText" : "qbaStyleApplyLastPara"));
    menu.addSeparator();
    for (int index = 0; index < m_sheet.count(kind); ++index) {
        const QString caption = text ? TextStyleMenuCaption(m_context.sharedStyles.TextStyles[index], index)
                                     : ParaStyleMenuCaption(m_context.sharedStyles.ParaStyles[index], index);
        QAction *item = menu.addAction(stylePicture(kind), caption);
        // The item's data is the index in the sheet, the same number its handler applies.
        item->setData(index);
        item->setToolTip(m_sheet.name(kind, index));
        // Marks the style last applied; before any was, that is style 0.
        if (index == last)
            menu.setDefaultAction(item);
        // The index is captured by value and fits the sheet as it was when the menu opened, which
        // is why the items are rebuilt each time.
        connect(item, &QAction::triggered, this,
            [this, text, index] { text ? ApplySharedTextStyle(index) : ApplySharedParaStyle(index); });
    }
    menu.addSeparator();
    // Has no handler: choosing it just closes the menu.
    menu.addAction(QStringLiteral("Cancel"));
}

void TStylesArea::smTextStylesPopup()
{
    fillStyleMenu(*m_textMenu, TStyleKind::Text);
}

void TStylesArea::smParaStylesPopup()
{
    fillStyleMenu(*m_paraMenu, TStyleKind::Paragraph);
}

// --- the note's keys and drops --------------------------------------------------------------------------------

bool TStylesArea::eventFilter(QObject *watched, QEvent *event)
{
    // True stops the event here; false lets the note handle it as usual.
    if (watched == m_context.noteEditor.viewport())
        return styleDragEvent(event);
    return false;
}

// Ctrl+6, Ctrl+7 and Ctrl+0 typed in the note open the text style, paragraph style and conversion menus.
void TStylesArea::addMenuKeys()
{
    // The menus are given as functions so that they are looked up at the key press. The conversion
    // menu may be none, and the key then does nothing.
    const std::pair<Qt::Key, std::function<QMenu *()>> keys[] = {
        { Qt::Key_6, [this] { return m_textMenu; } },
        { Qt::Key_7, [this] { return m_paraMenu; } },
        { Qt::Key_0, [this] { return m_context.specialConversionMenu(); } },
    };
    for (const auto &[key, menu] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, key)), &m_context.noteEditor);
        // Limits the key to the time when the note editor itself has the focus.
        shortcut->setContext(Qt::WidgetShortcut);
        // The function is copied into the handler because the array it comes from ends with this
        // method.
        connect(shortcut, &QShortcut::activated, this, [this, menu = menu] {
            if (QMenu *shown = menu())
                popUpAtCaret(*shown);
        });
    }
}

void TStylesArea::popUpAtCaret(QMenu &menu)
{
    RichViewEdit &note = m_context.noteEditor;
    // The rectangle is in viewport coordinates: a caret whose bottom is at y 40 opens the menu at
    // y 56, which is then mapped to the screen.
    const QPoint caret = note.cursorRect().bottomLeft() + QPoint(0, KeyMenuDrop);
    menu.popup(note.viewport()->mapToGlobal(caret));
}

bool TStylesArea::isStyleDrag(const QMimeData *data) const
{
    // Without the panel there is no focused row to use, so the drag is not taken even if its
    // format fits.
    return m_panel && data && data->hasFormat(QString::fromLatin1(TStyleTree::StyleMimeType));
}

bool TStylesArea::rveDragOver(const QMimeData *data)
{
    if (!isStyleDrag(data))
        return false;
    StyleDragPending = true;
    return true;
}

bool TStylesArea::rveDragDrop(const QMimeData *data)
{
    if (!isStyleDrag(data))
        return false;
    // The dragged data is tested only for its format; the style applied is the row focused in the
    // panel, so that row has to stay focused during the drag.
    qbaStyleUseStyleExecute();
    StyleDragPending = false;
    return true;
}

// A row dragged from the panel's list onto the note applies that style there ("Use Style").
bool TStylesArea::styleDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. The enter
        // event must be accepted, or Qt sends no moves and no drop.
        auto &drag = static_cast<QDragMoveEvent &>(*event);
        if (!rveDragOver(drag.mimeData()))
            return false;
        drag.acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        // The drag may come back, and the next enter or move sets the flag again. The note still
        // gets the leave event.
        StyleDragPending = false;
        return false;
    case QEvent::Drop: {
        auto &drop = static_cast<QDropEvent &>(*event);
        if (!rveDragDrop(drop.mimeData()))
            return false;
        drop.acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return false;
}
