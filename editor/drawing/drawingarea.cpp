// TDrawingArea: the drawing command table, the drawing menus and the drawing editors' handlers.

#include "editor/drawing/drawingarea.h"

#include "core/utils/itemkinds.h"
#include "editor/drawing/blocknaming.h"
#include "editor/drawing/drawinghint.h"
#include "editor/drawing/drawingprompts.h"
#include "editor/drawing/shapepropspanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"
#include "editor/window/panelregistry.h"
#include "editor/window/picturefiledialog.h"
#include "editor/window/windowsettings.h"
#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/zarndtp.h"
#include "pagecontent/drawingview/zarndtppagewidget.h"
#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarndtpobject.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richview.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>

using namespace drawing;
using When = TEnabledWhen;

namespace {

using Commands = TDrawingCommands;
using Query = bool (*)(const Commands &);

// One drawing command: its row, what it does, and the enabling and check mark it adds to its row's rule.
struct TDrawingCommand
{
    // The row's own rule is applied first; the queries below can narrow it but not widen it.
    TActionEntry entry;
    // A plain function pointer, so the lambdas in the table capture nothing and get the commands
    // object when they are called. That lets the table be a constant that exists before any
    // TDrawingArea does.
    void (*run)(Commands &);
    // Null when the row's rule alone decides.
    Query enabled = nullptr;
    // Null for a command without a check mark; registerTable then leaves its action not checkable.
    Query checked = nullptr;
};

constexpr const char *Drawing = "drawing";

// The fields go by position, so a row with a check mark but no enabling query needs nullptr in
// between. The first string of a row is its key: the sub-menus, the pop-up menu, commandOfKey and
// the undo and redo handling look actions up by it, so a renamed row must be renamed in those
// places as well.
const TDrawingCommand DrawingCommands[] = {
    { { "beaSelectMode", "Select and Move", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setEditMode(bemResize); }, nullptr,
        [](const Commands &c) { return c.editModeChecked(bemResize); } },
    { { "beaRotate", "Select and Rotate", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setEditMode(bemRotate); }, nullptr,
        [](const Commands &c) { return c.editModeChecked(bemRotate); } },
    { { "beaSegmentMode", "Segment Edit Mode", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setEditMode(bemSegment); }, nullptr,
        [](const Commands &c) { return c.editModeChecked(bemSegment); } },
    { { "beaDrawRectangle", "Draw Rectangle", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertRect); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertRect; } },
    { { "beaDrawRoundRect", "Draw Rounded Rectangle", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertRoundRect); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertRoundRect; } },
    { { "beaEllipse", "Draw Ellipse", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertEllipse); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertEllipse; } },
    { { "beaLine", "Draw Line", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertLine); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertLine; } },
    { { "qbaArrowMode", "Draw Arrow", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaArrowModeExecute(); }, nullptr, [](const Commands &c) { return c.arrowModeChecked(); } },
    { { "qbaDrawPolygonClosed", "Draw Filled Polygon", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertPolygon); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertPolygon; } },
    { { "qbaDrawPolygonOpen", "Draw Polygon Line", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertPolyline); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertPolyline; } },
    { { "qbaBezierClosed", "Draw Bezier Shape", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertFillBezier); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertFillBezier; } },
    { { "qbaBezierOpen", "Draw Bezier Line", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertBezier); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertBezier; } },
    { { "qbaShapeFreehandClosed", "Draw Freehand Shape", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertFillSpline); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertFillSpline; } },
    { { "qbaShapeFreehandOpen", "Draw Freehand", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertSpline); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertSpline; } },
    // Also the shown notebook's board.
    { { "beaShowGrid", "Show Grid", {}, When::Always, Drawing }, [](Commands &c) { c.beaShowGridExecute(); },
        [](const Commands &c) { return c.gridAvailable(); }, [](const Commands &c) { return c.gridShown(); } },
    // For a drawing the check mark shows the stored setting, which new and loaded blocks follow, not the editor's
    // own flag.
    { { "beaSnapToGrid", "Snap To Grid", {}, When::Always, Drawing }, [](Commands &c) { c.beaSnapToGridExecute(); },
        [](const Commands &c) { return c.gridAvailable(); }, [](const Commands &c) { return c.snapChecked(); } },
    { { "beaShowSnapPoints", "Show Connector Points", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.beaShowSnapPointsExecute(); }, nullptr,
        [](const Commands &c) { return c.context().settings.Draw_ShowSnapPoint; } },
    { { "beaShowAsOutlines", "beaShowAsOutlines", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.beaShowAsOutlinesExecute(); }, nullptr,
        [](const Commands &c) { return c.CurrentDrawingEditor() && c.CurrentDrawingEditor()->ShowAsOutlines(); } },
    // The rulers of the drawing at hand, else of the window's drawing view.
    { { "qbaDrawingRulerBar", "Drawing Ruler Bar", {}, When::Always, Drawing }, [](Commands &c) { c.toggleRulers(); },
        nullptr, [](const Commands &c) { return c.rulersShown(); } },
    { { "qbaDrawingQualityHigh", "Anti-aliased Drawing", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaDrawingQualityHighExecute(); }, nullptr,
        [](const Commands &c) { return c.CurrentDrawingEditor() && c.CurrentDrawingEditor()->Smooth(); } },
    { { "beaUnitsInch", "Inches", {}, When::DrawingAvailable, Drawing }, [](Commands &c) { c.setUnit(Inch); } },
    { { "beaUnitsPoints", "Points", {}, When::DrawingAvailable, Drawing }, [](Commands &c) { c.setUnit(Pt); } },
    { { "beaUnitsPixels", "Pixels", {}, When::DrawingAvailable, Drawing }, [](Commands &c) { c.setUnit(Pixel); } },
    { { "beaUnitsMM", "Millimeters", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setUnit(Millimeter); } },
    { { "beaUnitsCM", "Centimeters", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setUnit(Centimeter); } },
    // The zoom commands also reach the paint canvas of a painting or image.
    { { "beaZoomIn", "Zoom In", {}, When::Always, Drawing }, [](Commands &c) { c.beaZoomInExecute(); },
        [](const Commands &c) { return c.canZoom(); } },
    { { "beaZoomOut", "Zoom Out", {}, When::Always, Drawing }, [](Commands &c) { c.beaZoomOutExecute(); },
        [](const Commands &c) { return c.canZoomOut(); } },
    { { "beaZoom100", "Zoom 100%", {}, When::Always, Drawing }, [](Commands &c) { c.beaZoom100Execute(); },
        [](const Commands &c) { return c.zoomNot100(); } },
    // The button of the zoom drop-down; its items set the scale.
    { { "beaZoom50", "Zoom", {}, When::Always, Drawing }, [](Commands &c) { c.zoomToTag(0); },
        [](const Commands &c) { return c.canZoom(); } },
    { { "qbaBERefreshDrawingScrollBars", "Refresh Drawing ScrollBars", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaBERefreshDrawingScrollBarsExecute(); } },
    { { "qbaDeleteShape", "Delete Selected Shapes", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaDeleteShapeExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaShapeGroup", "Group Selected", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeGroupExecute(); }, [](const Commands &c) { return c.moreThanOneSelected(); } },
    { { "qbaShapeUngroup", "Ungroup Selected", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeUngroupExecute(); }, [](const Commands &c) { return c.canUngroup(); } },
    { { "qbaShapeFlipH", "Flip Horizontal", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeFlipHExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaShapeFlipV", "Flip Vertical", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeFlipVExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaShapeForward", "Bring Shape Forward", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeForwardExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaShapeBack", "Send Shape Back", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeBackExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaNudgeShapeUp", "Nudge Shape Up", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.nudge(0, -1); } },
    { { "qbaNudgeShapeDown", "Nudge Shape Down", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.nudge(0, 1); } },
    { { "qbaNudgeShapeLeft", "Nudge Shape Left", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.nudge(-1, 0); } },
    { { "qbaNudgeShapeRight", "Nudge Shape Right", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.nudge(1, 0); } },
    { { "qbaEditShapeText", "Edit Text of Shape", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaEditShapeTextExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "qbaBEAlignTop", "Align Text to Top", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setVerticalTextAlign(TextAlignNear); },
        [](const Commands &c) { return c.CurrentTextBlock() != nullptr; },
        [](const Commands &c) { return c.verticalAlignChecked(TextAlignNear); } },
    { { "qbaBEAlignMiddle", "Align Text to Middle", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setVerticalTextAlign(TextAlignCenter); },
        [](const Commands &c) { return c.CurrentTextBlock() != nullptr; },
        [](const Commands &c) { return c.verticalAlignChecked(TextAlignCenter); } },
    { { "qbaBEAlignBottom", "Align Text to Bottom", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setVerticalTextAlign(TextAlignFar); },
        [](const Commands &c) { return c.CurrentTextBlock() != nullptr; },
        [](const Commands &c) { return c.verticalAlignChecked(TextAlignFar); } },
    // A press then adds a connector point to the focused shape where it falls.
    { { "qbaShapeAddSnapPoint", "Add New Connector Point", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.setInsertMode(bimInsertSnapPoint); }, nullptr,
        [](const Commands &c) { return c.insertMode() == bimInsertSnapPoint; } },
    // A command of the drawing's form that sits in no menu and does nothing.
    { { "beaPanMode", "Pan/Move View", {}, When::DrawingAvailable, Drawing }, [](Commands &) {} },
    // Kept hidden: they have nothing to do yet.
    { { "qbaShapeMoveSnap", "Move Connector Point", {}, When::DrawingAvailable, Drawing }, [](Commands &) {} },
    { { "qbaShapeDelSnap", "Delete Connector Point", {}, When::DrawingAvailable, Drawing }, [](Commands &) {} },
    { { "qbaEditHyperlink", "Edit Shape's Hyperlink...", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaEditHyperlinkExecute(); }, [](const Commands &c) { return c.focusedTextShape(); } },
    { { "beaInsertImage", "Insert Image...", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.beaInsertImageExecute(); } },
    { { "beaResetBlockImageSize", "Reset Image Size", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.beaResetBlockImageSizeExecute(); } },
    { { "qbaShapeSaveSelectedAs", "Save Drawing As...", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaShapeSaveSelectedAsExecute(); } },
    { { "beaInsertShapeFromFile", "Insert Drawing File...", {}, When::DrawingAvailable, Drawing },
        [](Commands &c) { c.beaInsertShapeFromFileExecute(); } },
    { { "qbaBEUndo", "Undo Drawing", QKeySequence(Qt::CTRL | Qt::Key_Z), When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaBEUndoExecute(); } },
    { { "qbaBERedo", "Redo Drawing", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), When::DrawingAvailable, Drawing },
        [](Commands &c) { c.qbaBERedoExecute(); } },
};

// The menus that hold commands of the table; each is a command of its own so that the menu layout names it.
struct TSubMenu
{
    // Also the name under which the sub-menu's holder action is registered, so the pop-up menu can
    // list "sbmiDrawShape" like any command.
    const char *name;
    const char *caption;
    // Registry names in display order, with "-" between groups.
    std::initializer_list<const char *> items;
};

// The "rvActionAlign..." names are not rows of DrawingCommands, so they have to reach the registry
// from elsewhere.
const TSubMenu SubMenus[] = {
    { "sbmiDrawingDisplay", "Drawing Display",
        { "qbaDrawingQualityHigh", "-", "beaShowGrid", "beaSnapToGrid", "-", "beaShowSnapPoints" } },
    { "sbmiSetMeasurements", "Set Measurements to",
        { "beaUnitsInch", "beaUnitsPoints", "beaUnitsPixels", "beaUnitsMM", "beaUnitsCM" } },
    { "sbmiAlignShapeText", "Align Text",
        { "rvActionAlignLeft1", "rvActionAlignCenter1", "rvActionAlignRight1", "-", "qbaBEAlignTop", "qbaBEAlignMiddle",
            "qbaBEAlignBottom" } },
    { "sbmiConnectorPoints", "Connector Points",
        { "beaShowSnapPoints", "-", "qbaShapeAddSnapPoint", "qbaShapeMoveSnap", "qbaShapeDelSnap" } },
    { "sbmiDrawShape", "Draw Shape",
        { "beaDrawRectangle", "beaDrawRoundRect", "beaEllipse", "beaLine", "qbaArrowMode", "qbaBezierClosed",
            "qbaBezierOpen", "qbaShapeFreehandOpen", "qbaShapeFreehandClosed", "qbaDrawPolygonClosed",
            "qbaDrawPolygonOpen" } },
    { "sbmiNudgeShape", "Nudge Shape",
        { "qbaNudgeShapeUp", "qbaNudgeShapeDown", "qbaNudgeShapeLeft", "qbaNudgeShapeRight" } },
};

// Set on a note's drawing widget once it has the window's handlers.
constexpr const char *WiredProperty = "drawingWired";

// The tags of the zoom drop-down's items: the scale in per cent.
constexpr int ZoomTags[] = { 25, 50, 150 };

// The keys that eventFilter takes away from the editor on press and acts on at release. A key
// added here also needs a case in commandOfKey, whose default would otherwise turn it into a nudge
// to the right.
bool isDrawingKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

// Expects a key that isDrawingKey accepted. The default therefore stands for the right arrow, the
// one key of that set without a case here.
const char *commandOfKey(int key)
{
    switch (key) {
    case Qt::Key_Delete:
        return "qbaDeleteShape";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "qbaEditShapeText";
    case Qt::Key_Up:
        return "qbaNudgeShapeUp";
    case Qt::Key_Down:
        return "qbaNudgeShapeDown";
    case Qt::Key_Left:
        return "qbaNudgeShapeLeft";
    default:
        return "qbaNudgeShapeRight";
    }
}

bool isCtrlTab(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt reports Tab pressed with Shift as Key_Backtab, so both codes are needed for
    // Ctrl+Shift+Tab to count as well.
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier);
}

// The sub-menu's entries from the registry; "Align Text" ends with an entry that only closes the menu.
QMenu *fillSubMenu(QMenu &menu, const TSubMenu &sub, const TActionRegistry &actions)
{
    actions.fill(menu, std::span(sub.items.begin(), sub.items.size()));
    // Compared as string_view to match the characters; comparing two const char pointers would
    // compare addresses.
    if (std::string_view(sub.name) == "sbmiAlignShapeText") {
        menu.addSeparator();
        menu.addAction(QStringLiteral("Cancel"));
    }
    return &menu;
}

} // namespace

// Takes over the context and nothing more: no editor is wired and no menu exists until
// registerActions has run.
TDrawingArea::TDrawingArea(TDrawingContext context, QObject *parent)
    : QObject(parent)
    , m_commands(std::move(context))
{
}

void TDrawingArea::registerActions(TActionRegistry &actions)
{
    // Kept first, because wireEditor, called at the end, takes Undo and Redo from it, and trigger
    // and createShapePanel use it later. The registry must therefore outlive its use here.
    m_actions = &actions;
    // The order matters from here on. The table comes before the sub-menus, which list its
    // commands, and the sub-menus come before the pop-up menu, which lists their holder actions.
    registerTable(actions);
    registerFillCommands(actions);
    registerSubMenus(actions);
    buildPopupMenu(actions);
    // Wired last, when the Undo and Redo actions exist and can be added to the view.
    wireEditor(m_commands.context().view);
}

void TDrawingArea::registerTable(TActionRegistry &actions)
{
    for (const TDrawingCommand &command : DrawingCommands) {
        // The first lambda runs the command, the second is its part of the update pass. They copy
        // the row's function pointers and reach the commands through this object, so it has to
        // live as long as the actions can be used.
        QAction &action = actions.add(
            command.entry, [this, run = command.run] { run(m_commands); },
            [this, enabled = command.enabled, checked = command.checked](QAction &action, const TEditorState &) {
                // The query is asked only while the action is still enabled and can only switch it
                // off. A row with DrawingAvailable thus stays disabled without a drawing, whatever
                // its query would say.
                if (enabled && action.isEnabled() && !enabled(m_commands))
                    action.setEnabled(false);
                // Asked for disabled actions too, so a check query must cope with there being no
                // drawing editor, as the "qbaDrawingQualityHigh" row does by testing
                // CurrentDrawingEditor first.
                if (checked)
                    action.setChecked(checked(m_commands));
            });
        action.setCheckable(command.checked != nullptr);
    }
    // Undo and Redo of a drawing take their keys only where the drawing has the focus: a note has its own.
    for (const char *name : { "qbaBEUndo", "qbaBERedo" })
        actions.get(name).setShortcutContext(Qt::WidgetShortcut);
    // Their rows have empty handlers, so they stay registered by name for the menus that list
    // them, but out of sight.
    for (const char *name : { "qbaShapeMoveSnap", "qbaShapeDelSnap" })
        actions.get(name).setVisible(false);
}

QMenu *TDrawingArea::newMenu(const QString &title)
{
    // The drawing view is the parent of each menu made here and so owns it; nothing else has to
    // delete them.
    return new QMenu(title, &m_commands.context().view);
}

void TDrawingArea::registerSubMenus(TActionRegistry &actions)
{
    for (const TSubMenu &sub : SubMenus) {
        QMenu *menu = fillSubMenu(*newMenu(QString::fromUtf8(sub.caption)), sub, actions);
        // The holder has an empty handler, as its work is to open the menu. Its DrawingAvailable
        // rule covers the whole sub-menu: without a drawing the entry that opens it is disabled.
        QAction &holder = actions.add({ sub.name, sub.caption, {}, When::DrawingAvailable, Drawing }, {});
        holder.setMenu(menu);
    }
    // These items are plain menu actions outside the registry, so no enabling or check rule is set
    // for them here. In this menu they stand in the order of ZoomTags: 25%, 50%, 150%.
    m_zoomMenu = newMenu(QStringLiteral("Zoom"));
    for (const int tag : ZoomTags)
        m_zoomMenu->addAction(QStringLiteral("%1%").arg(tag), this, [this, tag] { m_commands.zoomToTag(tag); });
    // The drop-down hangs on a table command, which is why registerTable must have run before.
    actions.get("beaZoom50").setMenu(m_zoomMenu);
}

void TDrawingArea::buildPopupMenu(TActionRegistry &actions)
{
    // One pop-up serves the window's drawing view and the drawings inside notes. The statements
    // below add the entries from top to bottom, mixing registry commands with the menu's own
    // items, so moving a statement moves its entries.
    m_popup = newMenu(QString());
    m_popup->setObjectName(QStringLiteral("pmBlockDraw"));
    constexpr const char *Modes[] = { "beaSelectMode", "beaRotate", "beaSegmentMode", "-", "sbmiDrawShape",
        "sbmiConnectorPoints", "qbaDeleteShape", "-" };
    actions.fill(*m_popup, Modes);
    // The pop-up names the "Align Text" sub-menu of "Shape" with dots: a menu of its own with the same entries, as
    // the caption belongs to the menu's action.
    const auto align = std::find_if(std::begin(SubMenus), std::end(SubMenus),
        [](const TSubMenu &sub) { return std::string_view(sub.name) == "sbmiAlignShapeText"; });
    m_popup->addMenu(fillSubMenu(*newMenu(QStringLiteral("Align Text...")), *align, actions));
    constexpr const char *Editing[] = { "qbaEditShapeText", "qbaEditHyperlink", "beaInsertImage",
        "beaResetBlockImageSize", "-", "sbmiDrawingDisplay" };
    actions.fill(*m_popup, Editing);
    // A sub-menu of its own rather than m_zoomMenu, because it starts with the step commands from
    // the registry.
    QMenu *zoom = m_popup->addMenu(QStringLiteral("Zoom"));
    constexpr const char *ZoomSteps[] = { "beaZoomIn", "beaZoomOut", "-", "beaZoom100", "-" };
    actions.fill(*zoom, ZoomSteps);
    // Walks the tags backwards, so the scales read 150%, 50%, 25% here, the reverse of the
    // drop-down.
    for (auto tag = std::rbegin(ZoomTags); tag != std::rend(ZoomTags); ++tag)
        zoom->addAction(QStringLiteral("%1%").arg(*tag), this, [this, tag = *tag] { m_commands.zoomToTag(tag); });
    constexpr const char *Arranging[] = { "-", "qbaShapeGroup", "qbaShapeUngroup", "-", "qbaShapeForward",
        "qbaShapeBack", "-", "sbmiNudgeShape", "-" };
    actions.fill(*m_popup, Arranging);
    // The clipboard items act on the drawing the menu was opened on.
    const auto onEditor = [this](void (*step)(TBlockEditor &)) {
        // The editor is looked up when the item is chosen, not when the menu is built. A pointer
        // captured here would tie the shared menu to one editor; with no current drawing the item
        // does nothing.
        return [this, step] {
            if (TBlockEditor *editor = m_commands.CurrentDrawingEditor())
                step(*editor);
        };
    };
    m_popup->addAction(QStringLiteral("Cut"), this, onEditor([](TBlockEditor &editor) { editor.CutToClipboard(); }));
    m_popup->addAction(QStringLiteral("Copy"), this, onEditor([](TBlockEditor &editor) { editor.CopyToClipboard(); }));
    m_popup->addAction(
        QStringLiteral("Paste"), this, onEditor([](TBlockEditor &editor) { editor.PasteFromClipboard(); }));
    constexpr const char *Undoing[] = { "-", "qbaBEUndo", "qbaBERedo", "-" };
    actions.fill(*m_popup, Undoing);
    // Has no handler: choosing it just closes the menu.
    m_popup->addAction(QStringLiteral("Cancel"));
}

// The fill commands of the "Draw" panel's Area tab: enabled with a focused block, the gradient and image fills
// only on the Area tab.
void TDrawingArea::registerFillCommands(TActionRegistry &actions)
{
    struct FillEntry
    {
        TActionEntry entry;
        TFillCommand command;
    };
    // The rows use When::Always because the update function below decides the enabling by itself
    // from the focused shape and the panel's tab.
    const FillEntry fills[] = {
        { { "beaFillColor", "Solid Fill", {}, When::Always, Drawing }, TFillCommand::Color },
        { { "beaFillNone", "Transparent Fill", {}, When::Always, Drawing }, TFillCommand::None },
        { { "beaFillGradientLinear", "Linear Gradient Fill", {}, When::Always, Drawing },
            TFillCommand::GradientLinear },
        { { "beaFillGradientEllipse", "Elliptical Gradient Fill", {}, When::Always, Drawing },
            TFillCommand::GradientEllipse },
        { { "beaFillGradientDiamond", "Rectangular Gradient Fill", {}, When::Always, Drawing },
            TFillCommand::GradientDiamond },
        { { "beaFillImage", "Image Fill", {}, When::Always, Drawing }, TFillCommand::Image },
    };
    for (const FillEntry &fill : fills) {
        const TFillCommand command = fill.command;
        // Solid and transparent fill work on each tab, so for these two the tab is left out of the
        // enabling test.
        const bool anyTab = command == TFillCommand::Color || command == TFillCommand::None;
        // The tab is read when the command runs, not when it is registered, so the same action can
        // act differently as the user changes tabs.
        QAction &action = actions.add(
            fill.entry, [this, command] { m_properties.runFillCommand(command, shapeTab()); },
            [this, command, anyTab](QAction &action, const TEditorState &) {
                const Block *shape = m_properties.CurrentShape();
                // Sets the state outright instead of narrowing it as registerTable does. With a
                // shape focused and another tab than Area open, "beaFillColor" is enabled and
                // "beaFillImage" is not.
                action.setEnabled(shape && (anyTab || shapeTab() == TShapeTab::Area));
                // The test of shape comes first because the shape is dereferenced after it.
                // Setting the mark in each pass also corrects the toggle a checkable action makes
                // by itself when it is clicked.
                action.setChecked(shape && TShapeProperties::fillCommandChecked(command, *shape, shapeTab()));
            });
        action.setCheckable(true);
    }
}

TShapePropsPanel *TDrawingArea::shapePanel() const
{
    // Null until createShapePanel has run.
    return m_shapePanel.data();
}

TShapeTab TDrawingArea::shapeTab() const
{
    // Without a panel the Area tab is assumed, so the gradient and image fills can be used on a
    // focused shape even before the "Draw" panel was opened.
    return m_shapePanel ? m_shapePanel->currentTab() : TShapeTab::Area;
}

void TDrawingArea::registerPanels(TPanelRegistry &panels)
{
    // The lambda makes the panel later, not during registration. By then registerActions must have
    // run, since createShapePanel takes the fill actions from the registry.
    TPanelEntry entry { "dpShapeProps", "Draw", TPanelHost::Tools, [this] {
                           // The panel scrolls rather than make the dock, and with it the window, taller.
                           auto *scroll = new QScrollArea;
                           scroll->setObjectName(QStringLiteral("ShapePropsScroll"));
                           scroll->setFrameShape(QFrame::NoFrame);
                           // Lets the panel take the width of the dock; a bar appears when the
                           // panel needs more room than there is.
                           scroll->setWidgetResizable(true);
                           // The scroll area becomes the panel's owner, so m_shapePanel only
                           // refers to it.
                           scroll->setWidget(createShapePanel());
                           return scroll;
                       } };
    // Until the panel is made m_shapePanel is null, which is why shapeTab and updateActions test
    // it.
    entry.madeWhenShown = true;
    panels.add(entry);
}

TShapePropsPanel *TDrawingArea::createShapePanel()
{
    // The panel gets the registry's own actions, not copies, so the enabling and check marks set
    // in the update pass hold for its buttons too. They are handed over in the order of the names
    // below.
    std::vector<QAction *> fills;
    for (const char *name : { "beaFillColor", "beaFillNone", "beaFillGradientLinear", "beaFillGradientEllipse",
             "beaFillGradientDiamond", "beaFillImage" })
        fills.push_back(&m_actions->get(name));
    m_shapePanel = new TShapePropsPanel(m_properties, fills);
    m_shapePanel->chooseColor = [this](std::uint32_t rgb) -> std::optional<std::uint32_t> {
        // The panel works with colours without alpha. The preset becomes opaque for the dialog and
        // the mask strips the alpha again: a chosen 0xFFFF8000 is returned as 0x00FF8000.
        const std::optional<QColor> chosen = m_commands.context().prompts.chooseColor(QColor::fromRgb(rgb));
        // A cancelled dialog is passed on as no value, so the panel can tell it from choosing
        // black, which is 0.
        return chosen ? std::optional(std::uint32_t(chosen->rgb() & 0x00FFFFFF)) : std::nullopt;
    };
    m_shapePanel->choosePicture = [this] { return askTexturePicture(); };
    m_shapePanel->close = [this] { m_commands.context().hideShapePanel(); };
    // A change on the panel shows at once in the drawing and in the update pass.
    return m_shapePanel;
}

std::optional<QImage> TDrawingArea::askTexturePicture()
{
    const TDrawingContext &context = m_commands.context();
    const QString fileName = AskPictureFile(context.prompts, context.settings.LastOpenPicturePath);
    // No file chosen: ends without a message, unlike a file that was chosen but cannot be read.
    if (fileName.isEmpty())
        return std::nullopt;
    // A failed read gives a null image, which is reported below and returned as no value, so the
    // caller gets either a usable picture or nothing.
    const QImage picture = QImageReader(fileName).read();
    if (picture.isNull()) {
        context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("This file cannot be read as a picture: %1").arg(fileName));
        return std::nullopt;
    }
    return picture;
}

void TDrawingArea::itemShown(int kind)
{
    // Other kinds leave the panel as it is: it is neither opened nor closed for them.
    if (kind == ItemKind::Drawing)
        autoShowShapePanel();
}

void TDrawingArea::autoShowShapePanel()
{
    const TDrawingContext &context = m_commands.context();
    // Opens the panel only if the setting asks for it, the panel has its place among the tools and
    // it is not already shown. The shapePanelInTools callback may be unset, which counts as no, so
    // it is tested before it is called.
    if (context.settings.AutoShowDrawingProps && context.shapePanelInTools && context.shapePanelInTools()
        && !context.shapePanelShown())
        context.showShapePanel();
}

void TDrawingArea::updateActions(TActionRegistry &actions, const TEditorState &state)
{
    // Each update pass brings the panel in line with the drawing; there is nothing to refresh
    // before the panel is made.
    if (m_shapePanel)
        m_shapePanel->RefreshShapePanel();
    // Showing an action enables it again: the enabling follows its showing.
    const bool available = isEnabled(When::DrawingAvailable, state);
    actions.get("qbaBEUndo").setVisible(available);
    // The rows of Undo and Redo have no enabling query, so this is where the drawing's history
    // decides. The history is not asked when no drawing is available.
    actions.get("qbaBEUndo").setEnabled(available && m_commands.canUndo());
    actions.get("qbaBERedo").setVisible(available);
    actions.get("qbaBERedo").setEnabled(available && m_commands.canRedo());
    UpdateDrawingHint();
}

void TDrawingArea::UpdateDrawingHint()
{
    TBlockEditor *editor = m_commands.CurrentDrawingEditor();
    // Without a drawing the tips already set on other editors stay as they are.
    if (!editor)
        return;
    const drawing::Root &root = *editor->Document()->root();
    const drawing::Block *focused = editor->FocusedBlock();
    // Chosen from the insert mode, the class to insert and the focused block's link. With no block
    // focused an empty link is passed, the same as for a block that has none.
    const QString hint
        = DrawingHint::forMode(root.insertMode(), root.insertClass(), focused ? focused->hyperlink() : QString());
    // This runs in each update pass, so the tip is set only when its text differs.
    if (editor->statusTip() != hint)
        editor->setStatusTip(hint);
}

// Reaches the window's drawing view only; drawings inside notes are not given these three values.
// The grid snapping and connector point settings are kept in TEditorSettings instead.
void TDrawingArea::applySettings(const TWindowSettings &values)
{
    TBlockEditor &view = m_commands.context().view;
    view.SetShowGrid(values.DrawingShowGrid);
    view.SetShowRulers(values.DrawingShowRulers);
    view.SetSmooth(values.DrawingSmooth);
}

// The counterpart of applySettings: a value added to one needs its line in the other, or it would
// not survive being saved and applied again.
void TDrawingArea::captureSettings(TWindowSettings &values) const
{
    const TBlockEditor &view = m_commands.context().view;
    values.DrawingShowGrid = view.ShowGrid();
    values.DrawingShowRulers = view.ShowRulers();
    values.DrawingSmooth = view.Smooth();
}

TBlockEditor *TDrawingArea::drawingAtCaret(const RichView &outer)
{
    // Boxes can be nested in a note, so the search starts from the innermost view that holds the
    // caret; the outer view's current item would be the box itself.
    const RichView &note = NestedBoxPageWidget::innermostAtCaret(outer);
    const RichItemRef current = note.currentItem();
    if (!current.isValid())
        return nullptr;
    const RichItem &item = current.list->item(current.index);
    // Text, and whatever else is not a control, cannot be a drawing; the object is tested because
    // it is dereferenced next.
    if (item.kind != RichItemKind::Control || !item.object)
        return nullptr;
    // Another kind of control gives null here.
    const auto *drawing = dynamic_cast<const ZarnDTPObject *>(item.object->control.object.get());
    // The object is the stored drawing, while the widget is what shows it in this note. If either
    // is missing the result is null, so callers must test it.
    auto *widget = drawing ? qobject_cast<ZarnDTPPageWidget *>(note.controlWidget(drawing)) : nullptr;
    return widget ? widget->editor() : nullptr;
}

// --- the drawing editors ----------------------------------------------------------------------------------

void TDrawingArea::wireEditor(TBlockEditor &editor)
{
    // The text is passed by reference through to BlockDrawBlockEditText, which changes it in
    // place. This method connects without looking for earlier connections, so it must run once for
    // each editor; a second call would make each handler run twice.
    editor.OnBlockEditText = [this](QString &text) { BlockDrawBlockEditText(text); };
    connect(&editor, &TBlockEditor::OnBlockNewAdded, this, &TDrawingArea::BlockDrawBlockNewAdded);
    const auto markModified = [this] { m_commands.context().markModified(); };
    connect(&editor, &TBlockEditor::OnDidUndo, this, markModified);
    // A change inside the second after the last snapshot stores none, yet it is a change to save.
    connect(&editor, &TBlockEditor::OnDrawingChange, this, markModified);
    // Many commands are enabled by the focused shape, so a change of focus has to bring on an
    // update pass.
    connect(&editor, &TBlockEditor::OnBlockChangeFocus, this, [this] { m_commands.context().requestUpdate(); });
    // Both are watched because keys arrive at the editor while mouse and context menu events
    // arrive at its viewport; editorOf leads either one back to the editor.
    editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
    // The same two actions are added to each editor. Having the widget shortcut context, they
    // react to their keys only in a widget they were added to, so an editor left out here would
    // not get Ctrl+Z.
    if (m_actions) {
        for (const char *name : { "qbaBEUndo", "qbaBERedo" })
            editor.addAction(&m_actions->get(name));
    }
}

void TDrawingArea::watchNote(RichView &note)
{
    // Drawings inside a note appear as children of its viewport, so watching that lets eventFilter
    // wire each one when it is created.
    m_noteViewports.watch(note, this);
}

void TDrawingArea::wireEmbedded(TBlockEditor &editor)
{
    // The window's drawing view serves as the model for an embedded one. The values are copied
    // once, at wiring; a later change of the view's hot tracking is not carried over by this
    // method.
    const TBlockEditor &view = m_commands.context().view;
    wireEditor(editor);
    editor.SetViewKind(vkBlank);
    editor.SetHotTrack(view.HotTrack());
    editor.SetHotArrow(view.HotArrow());
    // Set on the root here, because this document was loaded with its note and has not been
    // through the settings yet.
    editor.Document()->root()->setShowSnapPoints(m_commands.context().settings.Draw_ShowSnapPoint);
}

void TDrawingArea::BlockDrawBlockNewAdded(Block *block)
{
    if (!block)
        return;
    // Names the block and the blocks inside it, so that a group added in one step gets new names
    // at each depth.
    BlockNaming::nameNewBlock(*block);
    const TEditorSettings &settings = m_commands.context().settings;
    // These two are properties of the block itself, so a new block must be given the current
    // settings; otherwise it would keep its own values beside blocks that follow them.
    block->setShowSnapPoints(settings.Draw_ShowSnapPoint);
    block->setSnapToGrid(settings.Draw_SnapToGrid);
}

void TDrawingArea::BlockDrawBlockEditText(QString &text)
{
    // On Cancel there is no value and text keeps what the editor passed in, so the shape's text
    // does not change.
    if (const std::optional<QString> typed = m_commands.context().drawingPrompts.askShapeText(text))
        text = *typed;
}

bool TDrawingArea::BlockDrawKeyUp(TBlockEditor &, int key, Qt::KeyboardModifiers modifiers)
{
    // Leads the focus out of the drawing to the outline.
    if (isCtrlTab(key, modifiers)) {
        m_commands.context().focusOutline();
        return true;
    }
    if (!isDrawingKey(key))
        return false;
    // The key counts as used even when its command is disabled: Delete with nothing focused does
    // nothing here, but it does not go on to the editor either.
    trigger(commandOfKey(key));
    return true;
}

void TDrawingArea::BlockDrawMouseUp(TBlockEditor &editor, Qt::KeyboardModifiers modifiers)
{
    // A plain click only selects or drags; following the shape's link takes Ctrl held down at the
    // moment of release.
    if (!(modifiers & Qt::ControlModifier))
        return;
    const Block *focused = editor.FocusedBlock();
    if (focused && !focused->hyperlink().isEmpty())
        m_commands.context().followInternalLink(QString::fromLatin1(focused->hyperlink().toLatin1()));
}

// A disabled command does nothing; the update pass runs first so the key meets the state the user sees.
void TDrawingArea::trigger(const char *name)
{
    // Before registerActions there are no commands to run.
    if (!m_actions)
        return;
    m_commands.context().updateNow();
    QAction &action = m_actions->get(name);
    if (action.isEnabled())
        action.trigger();
}

TBlockEditor *TDrawingArea::editorOf(QObject *watched) const
{
    // The watched object is either an editor or an editor's viewport, whose parent is the editor.
    // For anything else the result is null and eventFilter lets the event pass.
    if (auto *editor = qobject_cast<TBlockEditor *>(watched))
        return editor;
    return watched ? qobject_cast<TBlockEditor *>(watched->parent()) : nullptr;
}

bool TDrawingArea::eventFilter(QObject *watched, QEvent *event)
{
    // Notes' viewports come first, as they are watched just to discover drawings. This branch
    // returns false at its end, so the note still handles its own events.
    if (m_noteViewports.contains(watched)) {
        // Polished once the page widget is made whole, before it is shown.
        if (event->type() == QEvent::ChildPolished) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            m_noteViewports.childPolished(child, this);
            auto *drawing = qobject_cast<ZarnDTPPageWidget *>(child);
            // The property marks a widget that is already wired; without it a further polish event
            // would connect its handlers a second time.
            if (drawing && !drawing->property(WiredProperty).toBool()) {
                drawing->setProperty(WiredProperty, true);
                wireEmbedded(*drawing->editor());
            }
        }
        return false;
    }
    TBlockEditor *editor = editorOf(watched);
    if (!editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Remembered for each editor, so the release can be matched to a press made in the same
        // place.
        m_pressedKeys.pressed(*editor, *key);
        // The key acts when it is released; its press must not scroll the view meanwhile.
        return isDrawingKey(key->key()) || isCtrlTab(key->key(), key->modifiers());
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key sends repeated releases. They are swallowed without acting, so holding an
        // arrow key nudges the shape once, when the key is finally let go.
        if (key->isAutoRepeat())
            return isDrawingKey(key->key());
        // The release of a key pressed elsewhere (Enter that closed a dialog) does nothing here.
        if (!m_pressedKeys.releaseActs(*editor, *key))
            return isDrawingKey(key->key());
        // The returned value decides whether the editor still sees the release: handled keys stop
        // here, others go on to it.
        return BlockDrawKeyUp(*editor, key->key(), key->modifiers());
    }
    case QEvent::FocusOut:
        // The release of a key still held may now go to another window. Forgetting the press keeps
        // a later, unrelated release from being matched to it.
        if (watched == editor)
            m_pressedKeys.forget(*editor);
        return false;
    case QEvent::MouseButtonPress:
        // A click on a drawing inside a note opens the "Draw" panel as showing a drawing item does.
        if (watched == editor->viewport() && editor != &m_commands.context().view)
            autoShowShapePanel();
        // The press is not consumed, as the editor needs it to select or to start drawing.
        return false;
    case QEvent::MouseButtonRelease:
        // Not consumed either, so the editor finishes its own selecting or dragging with the same
        // release.
        if (watched == editor->viewport())
            BlockDrawMouseUp(*editor, static_cast<QMouseEvent *>(event)->modifiers());
        return false;
    case QEvent::ContextMenu:
        if (watched == editor->viewport() && m_popup) {
            // Shown without waiting for a choice, so the filter returns at once; the chosen item
            // then acts through its own action.
            m_popup->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    default:
        return false;
    }
}
