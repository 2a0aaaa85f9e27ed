// TBoardArea: the board command table, the pop-up menu `pmNotebook` and the board's keys.
#include "editor/board/boardarea.h"

#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "pagecontent/board/boardexport.h"
#include "pagecontent/board/mindscape.h"
#include "ui/themepaletteitem.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSpinBox>
#include <QWidgetAction>

using When = TEnabledWhen;

namespace {

using Commands = TBoardCommands;
using Query = bool (*)(const Commands &, const MindscapeModel &);

// One board command: its row, what it does, and the enabling and check mark it adds to its row's rule.
struct TBoardCommand
{
    TActionEntry entry;
    // A plain function pointer, so the lambdas in the table can capture nothing; the command
    // object comes in as the argument.
    void (*run)(Commands &);
    // Null leaves the row's own rule alone. A query can only switch the action off, see
    // registerTable.
    Query enabled = nullptr;
    // Null also makes the action one that cannot be checked.
    Query checked = nullptr;
};

constexpr const char *Notebook = "notebook";

// Gives hasSelection the Query signature, so that a table row can name it directly; the board
// argument is not needed.
bool selected(const Commands &c, const MindscapeModel &)
{
    return c.hasSelection();
}

bool focused(const Commands &c, const MindscapeModel &)
{
    return c.hasFocusedCard();
}

// Asks for the flag and for a real image, the same pair that setBackgroundMode tests before it
// changes the mode.
bool hasPicture(const Commands &, const MindscapeModel &board)
{
    return board.ShowBackgroundPicture && !board.BackgroundPicture.isNull();
}

// The mode is a template argument because a Query is a bare function pointer and cannot carry a
// value. Without a shown picture none of the four styles is checked, whatever BackgroundMode still
// holds.
template <int Mode> bool modeChecked(const Commands &c, const MindscapeModel &board)
{
    return hasPicture(c, board) && board.BackgroundMode == Mode;
}

// registerTable turns each row into an action. Several rows ask for a focused card and a selection
// together: the focused card supplies the preset colour or the present state, while the change
// goes to the selected cards. In the four background style rows the number given to
// setBackgroundMode and the one in modeChecked must agree, or the check mark lands on the wrong
// entry.
const TBoardCommand BoardCommands[] = {
    { { "qbaNBArrangeInColumns", "Arrange Cells Now", {}, When::NotebookShown, Notebook,
          "Arranges Cells but allows manual movement" },
        [](Commands &c) { c.arrangeNow(); }, [](const Commands &, const MindscapeModel &b) { return !b.AutoArrange; } },
    { { "qbaNBLocked", "Always Auto Arrange Cells", {}, When::NotebookShown, Notebook,
          "Automatically Arrange Cells in Rows and Columns" },
        [](Commands &c) { c.toggleAutoArrange(); }, nullptr,
        [](const Commands &, const MindscapeModel &b) { return b.AutoArrange; } },
    { { "qbaNBScatterAll", "Scatter All", {}, When::NotebookShown, Notebook }, [](Commands &c) { c.scatterAll(); } },
    { { "qbaNBScatterSelected", "Scatter Selected", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.scatterSelected(); }, selected },
    { { "qbaNBSelectAll", "Select All", {}, When::NotebookShown, Notebook }, [](Commands &c) { c.selectAll(); } },
    { { "qbaNBGoToItem", "Go To Item", {}, When::NotebookShown, Notebook }, [](Commands &c) { c.goToItem(); },
        focused },
    { { "qbaEditItemComments", "Edit Comments/Description", {}, When::NotebookShown, Notebook,
          "Edit Comments or Description of Item" },
        [](Commands &c) { c.editComments(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); } },
    // Always enabled, as the user meets it in every menu; it acts on the board's selected cards when there are.
    { { "qbaNBShowTitle", "Show Cell Title Header", {}, When::Always, Notebook, "Show or Hide Cell Title Header" },
        [](Commands &c) { c.toggleTitle(); }, nullptr,
        [](const Commands &c, const MindscapeModel &) { return c.titleShownChecked(); } },
    { { "qbaNBShadow", "Shadow", {}, When::NotebookShown, Notebook, "Show or Hide Shadow" },
        [](Commands &c) { c.toggleShadow(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); },
        [](const Commands &c, const MindscapeModel &) { return c.shadowChecked(); } },
    // Holds the border width menu; it does nothing itself.
    { { "qbaNBBorderWidth", "Border Width", {}, When::NotebookShown, Notebook, "Border Width of Notebook Cell" },
        [](Commands &) {}, selected },
    { { "qbaNBBorderColor", "Border Color", {}, When::NotebookShown, Notebook, "Border Color of Notebook Cell" },
        [](Commands &c) { c.chooseBorderColor(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); } },
    { { "tbiNBColor", "Other Color", {}, When::NotebookShown, Notebook }, [](Commands &c) { c.chooseBorderColor(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); } },
    { { "qbaNBDescColor", "Cell Back Color", {}, When::NotebookShown, Notebook, "Background Color of Notebook Cell" },
        [](Commands &c) { c.chooseBodyColor(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); } },
    { { "tbiNBDescColor", "Other Color", {}, When::NotebookShown, Notebook }, [](Commands &c) { c.chooseBodyColor(); },
        [](const Commands &c, const MindscapeModel &b) { return focused(c, b) && selected(c, b); } },
    { { "qbaNBTitleBackColor", "Cell Title Background Color", {}, When::NotebookShown, Notebook,
          "Change Title Background Color of Notebook Cell" },
        [](Commands &c) { c.chooseTitleColor(); }, selected },
    { { "qbaNBCellFitImg", "Resize Cell to Fit Thumbnail", {}, When::Always, Notebook,
          "Resizes Cell To Fit Thumbnail" },
        [](Commands &c) { c.fitToThumbnail(); } },
    { { "qbaNBCanvasBackgroundColor", "Notebook Background Color", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.chooseBackgroundColor(); } },
    { { "qbaNBCanvasBackimg", "Change Notebook Background Image", {}, When::NotebookShown, Notebook,
          "Change Background Image of Notebook Canvas" },
        [](Commands &c) { c.chooseBackgroundPicture(); } },
    { { "qbaNBCanvasBackImageClear", "Clear Canvas Background Image", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.clearBackgroundPicture(); }, hasPicture },
    { { "qbaNBBackImageTiled", "Tiled", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.setBackgroundMode(0); }, hasPicture, modeChecked<0> },
    { { "qbaNBBackImageTiledFixed", "Tiled and Fixed", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.setBackgroundMode(1); }, hasPicture, modeChecked<1> },
    { { "qbaNBBackImageCentered", "Centered", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.setBackgroundMode(2); }, hasPicture, modeChecked<2> },
    { { "qbaNBBackImageStretched", "Stretched", {}, When::NotebookShown, Notebook },
        [](Commands &c) { c.setBackgroundMode(3); }, hasPicture, modeChecked<3> },
};

// The "Border Width" entries: caption and width (tag).
struct TBorderWidthEntry
{
    const char *caption;
    int width;
};
// Width 0 is no real width: setBorderWidth takes it as the order to switch the border off.
constexpr TBorderWidthEntry BorderWidths[] = { { "No Borders", 0 }, { "Very Thin (1 pixel)", 1 },
    { "Thin (2 pixel)", 2 }, { "Medium (4 pixels)", 4 }, { "Thick (8 pixels)", 8 }, { "Very Thick (10 pixels)", 10 } };
// Upper limit of the "Other Width" box, which reaches beyond the thickest fixed entry of 10.
constexpr int LargestBorderWidth = 100;

const QString ExportTitle = QStringLiteral("Zarn Quillbox Pro - Export Notebook Canvas");
// The order of these eight filters is part of the export: exportCanvas passes the chosen filter
// index less one as the kind, so the fifth, PNG with alpha, arrives as 4. Inserting or moving a
// filter shifts the kinds behind it and needs the same change in what ExportCanvas expects.
const QString ExportFilter = QStringLiteral(
    "Jpeg |*.jpg|BMP Full Color |*.bmp|BMP 8bit Color |*.bmp|BMP 4bit Color |*.bmp|PNG Full Color with Alpha "
    "(*.png)|*.png|PNG Full Color |*.png|PNG 8bit Color |*.png|HTML (*.html)|*.htm;*.html");

// These keys are claimed from the window's shortcuts. The four arrows act when pressed, through
// mmKeyDown; the others act when released, through mmKeyUp. A key added to either of those methods
// has to be added here too if a shortcut might use it.
bool isBoardKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// Tab without Ctrl does not match, so it passes on to the board widget untouched.
bool isCtrlTab(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ControlModifier);
}

} // namespace

// The context is copied into m_context before it is moved into m_commands. Members are initialized
// in the order of their declaration, so m_context has to stay declared ahead of m_commands in the
// class.
TBoardArea::TBoardArea(TBoardContext context, TMindscape &mm, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_commands(std::move(context))
    , m_mm(mm)
{
    // Lets eventFilter see the board's events before the widget handles them itself.
    mm.installEventFilter(this);
    // With this policy Qt emits customContextMenuRequested, which the connection below turns into
    // the pop-up menu.
    mm.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&mm, &TMindscape::modified, this, [this] { m_context.markModified(); });
    connect(&mm, &TMindscape::doubleClicked, this, [this] { m_commands.goToItem(); });
    // The menu is built in registerActions, so a request that comes earlier does nothing. The
    // signal gives a position in the widget, while popup wants a global one.
    connect(&mm, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_popup)
            m_popup->popup(m_mm.mapToGlobal(at));
    });
}

TBoardArea::~TBoardArea() = default;

// The order of the steps counts. m_actions is stored first because colorMenu looks its command up
// through it; the table comes next because the menus take its actions by name; the pop-up menu
// comes last because it takes in the width and style entries, which have their submenus by then.
void TBoardArea::registerActions(TActionRegistry &actions)
{
    m_actions = &actions;
    registerTable(actions);
    // Stands outside the table because it runs a method of this area, not of TBoardCommands. Its
    // state rule also differs: the entry is hidden, not disabled, when no notebook is shown.
    actions.add(
        { "qbaNBExportCanvas", "Export Notebook Canvas", {}, When::NotebookShown, Notebook },
        [this] { exportCanvas(); },
        [](QAction &action, const TEditorState &state) { action.setVisible(isEnabled(When::NotebookShown, state)); });
    actions.get("qbaNBBorderWidth").setMenu(borderWidthMenu());
    // Only carries the submenu of the four styles, hence the empty handler.
    QAction &styles
        = actions.add({ "sbmiNBBackImageStyle", "Background Image Style", {}, When::NotebookShown, Notebook }, {});
    auto *styleMenu = new QMenu(styles.text(), &m_mm);
    constexpr const char *Styles[]
        = { "qbaNBBackImageTiled", "qbaNBBackImageTiledFixed", "qbaNBBackImageCentered", "qbaNBBackImageStretched" };
    actions.fill(*styleMenu, Styles);
    styles.setMenu(styleMenu);
    buildPopupMenu(actions);
}

void TBoardArea::registerTable(TActionRegistry &actions)
{
    for (const TBoardCommand &command : BoardCommands) {
        // The closures copy the row's function pointers and reach the commands through this, so
        // the area must live as long as the registered actions can be triggered or updated.
        QAction &action = actions.add(
            command.entry, [this, run = command.run] { run(m_commands); },
            [this, enabled = command.enabled, checked = command.checked](QAction &action, const TEditorState &state) {
                // Needed for the check mark only. The title command is enabled under When::Always,
                // so without this test it could show a mark while no notebook is on screen.
                const bool shown = isEnabled(When::NotebookShown, state);
                // Only takes enabling away: an action that is already disabled stays disabled, and
                // a query that answers true enables nothing. "Scatter Selected", for example, goes
                // grey as soon as no card is selected.
                if (enabled && action.isEnabled() && !enabled(m_commands, m_context.board))
                    action.setEnabled(false);
                if (checked)
                    action.setChecked(shown && checked(m_commands, m_context.board));
            });
        action.setCheckable(command.checked != nullptr);
    }
}

// Nothing is left to do here, since each action carries its own state rule from registration.
void TBoardArea::updateActions(TActionRegistry &, const TEditorState &) { }

// Builds one submenu for a kind of colour. The two member pointers name the command that receives
// a palette colour and the one that makes the part transparent, so the border, body and title
// menus share this code. It needs m_actions to be set.
QMenu *TBoardArea::colorMenu(const QString &title, const char *otherColor, const char *paletteName,
    void (TBoardCommands::*apply)(TColor32), void (TBoardCommands::*transparent)())
{
    auto *menu = new QMenu(title, &m_mm);
    // The registered action itself goes into the menu, not a copy, so its enabling follows the
    // registry.
    menu->addAction(&m_actions->get(otherColor));
    // The border menu passes null and so gets no "Transparent" entry.
    if (transparent)
        menu->addAction(QStringLiteral("Transparent"), this, [this, transparent] { (m_commands.*transparent)(); });
    // The palette reports a TColor while the board commands work with TColor32, hence the
    // conversion before the call.
    QWidgetAction *palette = CreateThemePaletteItem(
        *menu, [this, apply](TColor color) { (m_commands.*apply)(colorToColor32(color)); });
    palette->defaultWidget()->setObjectName(QString::fromLatin1(paletteName));
    menu->addAction(palette);
    menu->addSeparator();
    // Has no handler: choosing it just closes the menu and leaves the cards alone.
    menu->addAction(QStringLiteral("Cancel"));
    return menu;
}

QMenu *TBoardArea::borderWidthMenu()
{
    auto *menu = new QMenu(QStringLiteral("Border Width"), &m_mm);
    for (const TBorderWidthEntry &entry : BorderWidths)
        menu->addAction(
            QString::fromUtf8(entry.caption), this, [this, width = entry.width] { m_commands.setBorderWidth(width); });
    menu->addSeparator();
    // A widget action places the spin box inside the menu. It takes ownership of the box in
    // setDefaultWidget, which is why the box is created without a parent.
    auto *otherWidth = new QWidgetAction(menu);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("speNBOtherWidth"));
    spin->setPrefix(QStringLiteral("Other Width: "));
    spin->setRange(0, LargestBorderWidth);
    // The signal comes on Enter or when the box loses the focus, so typing 12 does not first give
    // the cards a width of 1.
    connect(spin, &QSpinBox::editingFinished, this, [this, spin] { m_commands.setBorderWidth(spin->value()); });
    otherWidth->setDefaultWidget(spin);
    menu->addAction(otherWidth);
    return menu;
}

// Takes the entries by name from the registry, so they share text, enabling and check mark with
// the other places that show the same actions. The colour submenus are made for this menu alone.
void TBoardArea::buildPopupMenu(TActionRegistry &actions)
{
    m_popup = new QMenu(&m_mm);
    m_popup->setObjectName(QStringLiteral("pmNotebook"));
    constexpr const char *Arranging[]
        = { "qbaNBGoToItem", "qbaEditItemComments", "-", "qbaNBArrangeInColumns", "qbaNBLocked", "qbaNBScatterAll",
              "qbaNBScatterSelected", "qbaNBSelectAll", "-", "qbaNBShowTitle", "qbaNBShadow", "qbaNBCellFitImg" };
    actions.fill(*m_popup, Arranging);
    m_popup->addMenu(colorMenu(QStringLiteral("Change Border Color"), "tbiNBColor", "colpalNBColor",
        &TBoardCommands::setBorderColor, nullptr));
    m_popup->addMenu(colorMenu(QStringLiteral("Description Background Color"), "tbiNBDescColor", "colpamNBDescColor",
        &TBoardCommands::setBodyColor, &TBoardCommands::transparentBody));
    m_popup->addMenu(colorMenu(QStringLiteral("Title Background Color"), "qbaNBTitleBackColor", "TBXColorPalette2",
        &TBoardCommands::setTitleColor, &TBoardCommands::transparentTitle));
    QMenu *display = m_popup->addMenu(QStringLiteral("Notebook Display"));
    // These two are not rows of BoardCommands; they come from the registry under their own names.
    constexpr const char *Grid[] = { "beaShowGrid", "beaSnapToGrid" };
    actions.fill(*display, Grid);
    constexpr const char *Background[] = { "qbaNBBorderWidth", "-", "qbaNBCanvasBackgroundColor", "qbaNBCanvasBackimg",
        "qbaNBCanvasBackImageClear", "sbmiNBBackImageStyle", "-", "qbaNBExportCanvas" };
    // Goes into the pop-up menu itself, below the "Notebook Display" submenu, not into that
    // submenu.
    actions.fill(*m_popup, Background);
}

void TBoardArea::exportCanvas()
{
    TFileDialogRequest request;
    request.save = true;
    request.title = ExportTitle;
    // Holds the folder of the last file chosen for export, kept apart from the folder used for
    // background pictures.
    request.initialFolder = m_exportFolder;
    request.defaultExtension = QStringLiteral("jpg");
    request.filter = ExportFilter;
    // Preselects the first filter, Jpeg, to match the default extension.
    request.filterIndex = 1;
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // Stored before the export runs, so the folder is remembered even when writing fails.
    m_exportFolder = QFileInfo(choice->fileName).absolutePath();
    // The dialog's filter index starts at 1 and the export kind at 0: Jpeg goes from 1 to 0, HTML
    // from 8 to 7.
    const BoardExportResult result = m_mm.ExportCanvas(choice->filterIndex - 1, choice->fileName);
    if (!result.succeeded())
        m_context.prompts.showMessage(TMessageKind::Error, result.error);
}

// True stops an event here, false lets the board widget have it. A board key normally passes
// through three cases: ShortcutOverride claims it, KeyPress records it and moves cards, KeyRelease
// runs the remaining key commands. m_pressedKeys links the last two, so a release counts only
// together with its press on the board.
bool TBoardArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_mm)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The board's own keys go to the board, not to a window shortcut of the same key.
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isBoardKey(key->key()) && !isCtrlTab(*key))
            return false;
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing the shortcut.
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Recorded for every key, before it is known whether the press does something, because the
        // commands of mmKeyUp depend on it later.
        m_pressedKeys.pressed(m_mm, *key);
        // mmKeyDown does not handle Tab, so the Ctrl+Tab press is stopped separately; its action,
        // the move to the outline, waits for the release.
        return m_commands.mmKeyDown(key->key(), key->modifiers()) || isCtrlTab(*key);
    }
    case QEvent::KeyRelease: {
        // The release of a key pressed elsewhere (Enter that closed a dialog) does nothing here.
        auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat can send releases while a key is still held. They are dropped before
        // releaseActs is asked, so holding Page Down selects one further card, whereas a held
        // arrow keeps moving cards through its repeated presses.
        return !key->isAutoRepeat() && m_pressedKeys.releaseActs(m_mm, *key)
            && m_commands.mmKeyUp(key->key(), key->modifiers());
    }
    case QEvent::FocusOut:
        // A key still down when the focus leaves may be released elsewhere. Forgetting it keeps
        // that old press from being matched with a later release. The event itself goes on to the
        // widget.
        m_pressedKeys.forget(m_mm);
        return false;
    default:
        return false;
    }
}
