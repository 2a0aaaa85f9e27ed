// TPaintArea: the painting command table, `pmImage` and the "Painting" panel.
#include "editor/paint/paintarea.h"

#include "editor/paint/paintingpanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/panelregistry.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/paintpagewidget.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richview.h"

#include <QAction>
#include <QChildEvent>
#include <QMenu>

using When = TEnabledWhen;

namespace {

using Commands = TPaintCommands;
using Query = bool (*)(const Commands &, const TEditorState &);

// One row of the command table. registerTable gives the entry to the registry, calls run when the
// action is triggered and reads enabled and tool in the action's update handler. The handlers are
// plain function pointers, so the lambdas in the table can capture nothing and get the commands as
// an argument.
struct TPaintCommand
{
    TActionEntry entry;
    void (*run)(Commands &);
    // A further condition on top of the entry's TEnabledWhen; with nullptr there is none.
    Query enabled = nullptr;
    // The tool the command chooses (checked while it is the canvas's tool); -1 for none.
    int tool = -1;
};

constexpr const char *Painting = "painting";
// Set on a note's painting widget once it has the window's handlers.
constexpr const char *WiredProperty = "paintingWired";

// Used by the rows marked Always: they have to work with ImageAvailable as well as
// PaintingAvailable, which no single TEnabledWhen in this table expresses, so the condition is
// asked here.
bool paintingOrImage(const Commands &, const TEditorState &state)
{
    return (state.PaintingAvailable || state.ImageAvailable) && !state.UnlockPanelShown;
}

bool selectTool(const Commands &c, const TEditorState &state)
{
    return paintingOrImage(c, state) && c.tool() == PaintCanvas::ToolSelect;
}

// The tool stands in the row twice, in the handler and as the value the check mark is compared
// with. It has to be a constant, because the handler captures nothing.
#define QB_TOOL(name, caption, tool)                                                                                   \
    {                                                                                                                  \
        { name, caption, {}, When::PaintingAvailable, Painting }, [](Commands &c) { c.setTool(tool); }, nullptr, tool  \
    }

// A new row needs no wiring of its own, as registerTable walks the whole array; the pop-up menu
// has its own lists of names in buildPopupMenu.
const TPaintCommand PaintCommands[] = {
    QB_TOOL("qbaImgSelectMode", "Select Part Of Image", PaintCanvas::ToolSelect),
    { { "qbaImgPanMoveMode", "Pan/Move View", {}, When::Always, Painting },
        [](Commands &c) { c.setTool(PaintCanvas::ToolPan); }, paintingOrImage, PaintCanvas::ToolPan },
    QB_TOOL("qbaImgPenMode", "Pixel Pen", PaintCanvas::ToolPen),
    QB_TOOL("qbaImgBrushMode", "Brush", PaintCanvas::ToolBrush),
    QB_TOOL("qbaImgEraserMode", "Eraser", PaintCanvas::ToolEraser),
    QB_TOOL("qbaImgSprayMode", "Spray", PaintCanvas::ToolSpray),
    QB_TOOL("qbaImgFillMode", "Fill Area With Color", PaintCanvas::ToolFill),
    QB_TOOL("qbaImgPickerMode", "Color Picker", PaintCanvas::ToolPicker),
    { { "qbaImgStampMode", "Stamp", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.setTool(PaintCanvas::ToolStamp); },
        [](const Commands &c, const TEditorState &) { return c.hasStamp(); }, PaintCanvas::ToolStamp },
    { { "qbaImgLoadStamp", "Load Stamp...", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgLoadStampExecute(); } },
    { { "qbaImgStampFromSelection", "Make Stamp From Selection", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgStampFromSelectionExecute(); },
        [](const Commands &c, const TEditorState &) { return c.tool() == PaintCanvas::ToolSelect; } },
    { { "qbaImgCopySelectionToClipboard", "Copy Selection to Clipboard", {}, When::Always, Painting },
        [](Commands &c) { c.qbaImgCopySelectionToClipboardExecute(); }, selectTool },
    { { "qbaImgClearAll", "Clear All", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgClearAllExecute(); } },
    { { "qbaImgProperties", "Picture Canvas Size and Unused Background Color", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgPropertiesExecute(); } },
    { { "qbaImgUnusedBackgroundColor", "Change Unused Background Color", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgUnusedBackgroundColorExecute(); } },
    { { "qbaImgFitToPainting", "Resize to Painting", {}, When::PaintingAvailable, Painting },
        [](Commands &c) { c.qbaImgFitToPaintingExecute(); },
        [](const Commands &c, const TEditorState &) { return c.canFitEmbedded(); } },
    { { "qbaImgUndo", "Undo Painting", QKeySequence(Qt::CTRL | Qt::Key_Z), When::PaintingAvailable, Painting },
        [](Commands &c) { c.undo(); }, [](const Commands &c, const TEditorState &) { return c.canUndo(); } },
    { { "qbaImgRedo", "Redo Painting", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), When::PaintingAvailable,
          Painting },
        [](Commands &c) { c.redo(); }, [](const Commands &c, const TEditorState &) { return c.canRedo(); } },
    { { "qbaSavePaintingAs", "Save Painting/Image As...", {}, When::Always, Painting },
        [](Commands &c) { c.qbaSavePaintingAsExecute(); }, paintingOrImage },
};

#undef QB_TOOL

} // namespace

TPaintArea::TPaintArea(TPaintContext context, QObject *parent)
    : QObject(parent)
    , m_commands(std::move(context))
{
}

void TPaintArea::registerActions(TActionRegistry &actions)
{
    // Kept first, because wireCanvas returns at once without it. The table follows, since the menu
    // and the canvas wiring refer to its actions by name.
    m_actions = &actions;
    registerTable(actions);
    buildPopupMenu(actions);
    wireCanvas(m_commands.context().windowCanvas);
}

void TPaintArea::registerTable(TActionRegistry &actions)
{
    for (const TPaintCommand &command : PaintCommands) {
        QAction &action = actions.add(
            command.entry, [this, run = command.run] { run(m_commands); },
            [this, enabled = command.enabled, tool = command.tool](QAction &action, const TEditorState &state) {
                // The query can only switch an action off, never on: an action that is already
                // disabled stays so and its query is not asked.
                if (enabled && action.isEnabled() && !enabled(m_commands, state))
                    action.setEnabled(false);
                if (tool >= 0)
                    action.setChecked(action.isEnabled() && m_commands.tool() == tool);
            });
        action.setCheckable(command.tool >= 0);
    }
    // Undo and Redo of a painting take their keys only where a canvas has the focus: a note has its own.
    for (const char *name : { "qbaImgUndo", "qbaImgRedo" })
        actions.get(name).setShortcutContext(Qt::WidgetShortcut);
}

void TPaintArea::buildPopupMenu(TActionRegistry &actions)
{
    // One menu serves every wired canvas, those inside notes too, although the window's canvas
    // owns it.
    m_popup = new QMenu(&m_commands.context().windowCanvas);
    m_popup->setObjectName(QStringLiteral("pmImage"));
    constexpr const char *Tools[] = { "qbaImgUndo", "qbaImgRedo", "-", "qbaImgPanMoveMode", "qbaImgPenMode",
        "qbaImgBrushMode", "qbaImgSprayMode", "qbaImgEraserMode", "qbaImgStampMode", "-" };
    actions.fill(*m_popup, Tools);
    m_popup->addAction(QStringLiteral("Color"))->setEnabled(false);
    constexpr const char *Canvas[] = { "qbaImgClearAll", "qbaImgProperties", "qbaImgFitToPainting", "-" };
    actions.fill(*m_popup, Canvas);
    // Two sub-menus kept hidden and disabled: nothing of the canvas is chosen through them.
    for (const QString &title : { QStringLiteral("Color"), QStringLiteral("Brush Size") }) {
        QAction *sub = m_popup->addMenu(new QMenu(title, m_popup));
        sub->setEnabled(false);
        sub->setVisible(false);
    }
    m_popup->addSeparator();
    constexpr const char *Selection[]
        = { "qbaImgUnusedBackgroundColor", "qbaImgCopySelectionToClipboard", "qbaImgStampFromSelection", "-" };
    actions.fill(*m_popup, Selection);
    // This entry has no handler; choosing it just closes the menu.
    m_popup->addAction(QStringLiteral("Cancel"));
}

void TPaintArea::wireCanvas(TZarnPaint &canvas)
{
    // The actions and the menu exist only after registerActions, so a canvas that comes earlier
    // gets neither.
    if (!m_actions)
        return;
    // With Qt::WidgetShortcut a key works only on a widget the action was added to, so each canvas
    // needs both actions added to it.
    for (const char *name : { "qbaImgUndo", "qbaImgRedo" })
        canvas.addAction(&m_actions->get(name));
    canvas.setContextMenuPolicy(Qt::CustomContextMenu);
    // The captured canvas is also the sender, so the connection ends with it and the reference
    // cannot outlive it.
    connect(&canvas, &QWidget::customContextMenuRequested, this,
        [this, &canvas](const QPoint &at) { m_popup->popup(canvas.mapToGlobal(at)); });
}

void TPaintArea::registerPanels(TPanelRegistry &panels)
{
    // The panel is made when the registry calls this function, which needs m_actions and therefore
    // has to happen after registerActions.
    panels.add({ "dpPaintingProps", "Painting", TPanelHost::Tools, [this] {
                    m_panel = new TPaintingPanel(m_commands, *m_actions);
                    connect(m_panel, &TPaintingPanel::closeRequested, this, &TPaintArea::panelCloseRequested);
                    return m_panel.data();
                } });
}

void TPaintArea::updateActions(TActionRegistry &actions, const TEditorState &state)
{
    actions.get("qbaImgFitToPainting").setVisible(state.PaintingAvailable && m_commands.canFitEmbedded());
    for (const char *name : { "qbaImgUndo", "qbaImgRedo" })
        actions.get(name).setVisible(state.PaintingAvailable);
    // m_panel is null until the panel is made and becomes null again when it is deleted; a hidden
    // panel is not refreshed.
    if (m_panel && m_panel->isVisible())
        m_panel->refresh();
}

void TPaintArea::watchNote(RichView &note)
{
    m_noteViewports.watch(note, this);
}

// Goes from the innermost note at the caret to its current item, then to the painting object
// behind that item, and last to the widget the note made for it. Each step that finds nothing ends
// in nullptr.
TZarnPaint *TPaintArea::paintingAtCaret(const RichView &outer)
{
    const RichView &note = NestedBoxPageWidget::innermostAtCaret(outer);
    const RichItemRef current = note.currentItem();
    if (!current.isValid())
        return nullptr;
    const RichItem &item = current.list->item(current.index);
    if (item.kind != RichItemKind::Control || !item.object)
        return nullptr;
    const auto *painting = dynamic_cast<const PaintPageObject *>(item.object->control.object.get());
    auto *widget = painting ? qobject_cast<PaintPageWidget *>(note.controlWidget(painting)) : nullptr;
    return widget ? widget->canvas() : nullptr;
}

// Watches two sorts of objects: the viewports of notes, where new painting widgets turn up, and
// the viewports of the paintings' canvases, where clicks arrive. It returns false on every path,
// so the events still reach their widgets.
bool TPaintArea::eventFilter(QObject *watched, QEvent *event)
{
    const bool noteViewport = m_noteViewports.contains(watched);
    // A child is fully constructed when it is polished, so the cast to PaintPageWidget works; at
    // ChildAdded it could still fail.
    if (noteViewport && event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        m_noteViewports.childPolished(child, this);
        auto *painting = qobject_cast<PaintPageWidget *>(child);
        // The property lets a widget be wired once. If the same one were polished in a note again,
        // a second wiring would double its connections, and one right click would ask for the menu
        // twice.
        if (painting && !painting->property(WiredProperty).toBool()) {
            painting->setProperty(WiredProperty, true);
            wireCanvas(*painting->canvas());
            // Mouse presses go to the viewport of a scrolling widget and not to the widget itself,
            // so the filter sits there.
            painting->canvas()->viewport()->installEventFilter(this);
            connect(
                painting->canvas(), &TZarnPaint::colorPicked, this, [this] { m_commands.context().refreshPanel(); });
        }
        return false;
    }
    // What is watched here and is no note viewport is the viewport of a painting's canvas. The
    // press is only announced; the canvas then handles it as usual.
    if (!noteViewport && event->type() == QEvent::MouseButtonPress)
        emit embeddedCanvasClicked();
    return false;
}
