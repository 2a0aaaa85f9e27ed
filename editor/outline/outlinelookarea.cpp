// The outline's look commands and their checks.
#include "editor/outline/outlinelookarea.h"

#include "core/controller/namedcolors.h"
#include "editor/outline/outlinebackgroundcommands.h"
#include "editor/outline/outlinelookcommands.h"
#include "editor/outline/outlineviewoptions.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorsettings.h"
#include "platform/graphics/color.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

namespace {

using When = TEnabledWhen;

// Registers the outline's look commands, keeps their check marks in step with the settings, and
// fills the row colour menu. Commands of one kind come from tables that pair an action entry with
// the switch or style it controls, and registration and updateActions() both walk these tables. A
// handler changes the settings, view options or items through the context, then calls the
// context's callback that makes the outline show the change. The context holds references, so what
// they refer to must outlive this object.
struct ViewToggle
{
    TActionEntry entry;
    bool TOutlineViewOptions::*option;
};

const ViewToggle ViewToggles[] = {
    { { "qbaShowOutlineIcons", "Show Outline Icons", {}, When::Always, "view" }, &TOutlineViewOptions::showIcons },
    { { "qbaFlagNextToIcon", "Show Flag Next To Name", {}, When::Always, "view" },
        &TOutlineViewOptions::flagNextToName },
    { { "qbaShowOutlineHorzGridLine", "Show Horizontal Lines", {}, When::Always, "view" },
        &TOutlineViewOptions::horizontalGridLines },
    { { "qbaShowOutlineVertGridLine", "Show Vertical Column Lines", {}, When::Always, "view" },
        &TOutlineViewOptions::verticalGridLines },
    { { "qbaShowConnectingTreeLines", "Show Tree Lines", {}, When::Always, "view" }, &TOutlineViewOptions::treeLines },
};

struct ButtonStyleCommand
{
    // The entry's name is also the key by which updateActions() finds the action again.
    TActionEntry entry;
    int style;
};

const ButtonStyleCommand ButtonStyleCommands[] = {
    { { "qbaShowOutlineButtonNormal", "Show Buttons as Normal Plus/Minus", {}, When::Always, "view" },
        TOutlineViewOptions::ButtonNormal },
    { { "qbaShowOutlineButtonTriangles", "Show Buttons as Triangles", {}, When::Always, "view" },
        TOutlineViewOptions::ButtonTriangles },
    { { "qbaShowOutlineButtonSquare", "Show Buttons as Squares", {}, When::Always, "view" },
        TOutlineViewOptions::ButtonSquare },
    { { "qbaShowOutlineButtonDiamond", "Show Buttons as Diamonds", {}, When::Always, "view" },
        TOutlineViewOptions::ButtonDiamond },
    { { "qbaShowOutlineButtonDotty", "Show Buttons as Dots", {}, When::Always, "view" },
        TOutlineViewOptions::ButtonDotty },
};

} // namespace

TOutlineLookArea::TOutlineLookArea(TOutlineLookContext context)
    : m_context(std::move(context))
{
}

void TOutlineLookArea::registerActions(TActionRegistry &actions)
{
    registerFontCommands(actions);
    registerViewCommands(actions);
    registerBackgroundCommands(actions);
}

void TOutlineLookArea::registerFontCommands(TActionRegistry &actions)
{
    QAction &numbers
        = actions.add({ "qbaShowNavAutoNumber", "Show Outline Item Number", {}, When::Always, "view" }, [this] {
              // The setting is flipped here and the action's own check state is not read, so the
              // setting stays the one source for the mark.
              m_context.settings.ShowOutlineItemNumber = !m_context.settings.ShowOutlineItemNumber;
              m_context.viewOptionsChanged();
              m_context.settingsChanged();
          });
    numbers.setCheckable(true);
    actions.add({ "qbaOutlineSelectAll", "Select All Outline Items", {}, When::DataFile, "outline" },
        [this] { m_context.selectAll(); });
    actions.add({ "qbaOutlineDefaultFont", "Change Default Font of Outline", {}, When::DataFile, "outline" },
        [this] { qbaOutlineDefaultFontExecute(); });
    // Opens its submenu "Outline Display" only; the window gives it the submenu.
    actions.add({ "qbaCustomizeOutline", "Customize Outline Display", {}, When::DataFile, "outline" }, [] {});
    actions.add({ "qbaItemUseDefaultFont", "Set Default Font to Selected Items", {}, When::DataFile, "outline" },
        [this] { qbaItemUseDefaultFontExecute(); });
    actions.add({ "qbaChangeOutlineItemBackgroundColor", "Other Color...", {}, When::DataFile, "outline",
                    "Change Outline Item Background Color" },
        [this] {
            // The row colour goes to the whole selection; the focused node only supplies the
            // dialog's starting colour.
            m_context.look.qbaChangeOutlineItemBackgroundColorExecute(
                m_context.focusedNode(), m_context.selectedNodes());
            m_context.rowsChanged();
        });
}

void TOutlineLookArea::registerViewCommands(TActionRegistry &actions)
{
    for (const ViewToggle &toggle : ViewToggles) {
        // Copied to a local so that the handler holds the member pointer itself and needs nothing
        // from the loop.
        bool TOutlineViewOptions::*option = toggle.option;
        actions.add(toggle.entry, [this, option] { this->toggle(option); }).setCheckable(true);
    }
    for (const ButtonStyleCommand &command : ButtonStyleCommands) {
        // Added with an empty handler because the real one needs the action itself, which exists
        // only after add() returns.
        QAction &action = actions.add(command.entry, {});
        action.setCheckable(true);
        action.setData(command.style);
        // One handler for the five: the style is the command's own tag.
        QObject::connect(&action, &QAction::triggered, &action, [this, &action] {
            m_context.viewOptions.applyButtonStyleTag(action.data().toInt());
            m_context.viewOptionsChanged();
        });
    }
}

void TOutlineLookArea::registerBackgroundCommands(TActionRegistry &actions)
{
    TOutlineBackgroundCommands &background = m_context.background;
    actions.add({ "qbaLoadTreeTexture", "Outline Background Image", {}, When::DataFile, "view" }, [this, &background] {
        background.qbaLoadTreeTextureExecute();
        m_context.viewOptionsChanged();
    });
    actions.add({ "qbaRemoveOutlineBackgroundImage", "Remove Outline Background Image", {}, When::DataFile, "view" },
        [this, &background] {
            background.qbaRemoveOutlineBackgroundImageExecute();
            m_context.fontChanged();
        });
    actions.add(
        { "qbaOutlineBackgroundColor", "Outline Background Color", {}, When::DataFile, "view" }, [this, &background] {
            background.qbaOutlineBackgroundColorExecute();
            m_context.fontChanged();
        });
}

// Sets the check marks from the stored values alone; the editor state is not needed. setChecked()
// does not emit triggered(), so no command runs from here.
void TOutlineLookArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    actions.get("qbaShowNavAutoNumber").setChecked(m_context.settings.ShowOutlineItemNumber);
    for (const ViewToggle &toggle : ViewToggles)
        actions.get(toggle.entry.name).setChecked(m_context.viewOptions.*toggle.option);
    // Qt flips a checkable action on every click, so clicking the style already in use would clear
    // its mark; this sets it again from the view options.
    for (const ButtonStyleCommand &command : ButtonStyleCommands)
        actions.get(command.entry.name).setChecked(m_context.viewOptions.buttonStyleChecked(command.style));
}

// Serves all entries of ViewToggles: the member pointer says which bool of the view options to
// flip.
void TOutlineLookArea::toggle(bool TOutlineViewOptions::*option)
{
    m_context.viewOptions.*option = !(m_context.viewOptions.*option);
    m_context.viewOptionsChanged();
}

void TOutlineLookArea::qbaOutlineDefaultFontExecute()
{
    const bool changeAll = m_context.look.qbaOutlineDefaultFontExecute();
    // Runs whatever the answer was. After a cancelled font dialog the record is unchanged, so the
    // outline just takes the same font again.
    m_context.fontChanged();
    if (changeAll) {
        // Applying the font works on the selection, so every item has to be selected first. The
        // selection is not put back afterwards.
        m_context.selectAll();
        qbaItemUseDefaultFontExecute();
    }
}

// Also the second half of "Change All", where the selection has just been widened to the whole
// outline.
void TOutlineLookArea::qbaItemUseDefaultFontExecute()
{
    m_context.look.qbaItemUseDefaultFontExecute(m_context.selectedNodes());
    m_context.rowsChanged();
}

// Takes an invalid colour as well, which means removing the row colour.
void TOutlineLookArea::setRowColor(const QColor &color)
{
    m_context.look.setRowColor(m_context.selectedNodes(), color);
    m_context.rowsChanged();
}

// Adds to the menu it is given without clearing it, so a second call on the same menu would repeat
// the entries. The connections have the menu as their context and end with it, but they use this
// object, which must live as long as the menu.
void TOutlineLookArea::fillRowColorMenu(QMenu &menu, TActionRegistry &actions)
{
    QObject::connect(menu.addAction(QStringLiteral("Default/Transparent")), &QAction::triggered, &menu,
        [this] { setRowColor(QColor()); });
    // The palette: the named colours of the colour table, each with its swatch.
    const TNamedColors colors;
    for (int index = 0; index < TNamedColors::NamedCount; ++index) {
        const TNamedColors::Entry &named = colors.entries()[size_t(index)];
        // Table colours are first resolved to plain RGB; the same QColor then fills the swatch and
        // is captured by value, so the row gets the colour the user saw.
        const QColor color = colorToQColor(colorToRgb(named.color));
        QPixmap swatch(16, 16);
        swatch.fill(color);
        QObject::connect(menu.addAction(QIcon(swatch), named.name), &QAction::triggered, &menu,
            [this, color] { setRowColor(color); });
    }
    // The registered action itself and not a copy, so it brings its own handler and enabled state
    // into the menu.
    menu.addAction(&actions.get("qbaChangeOutlineItemBackgroundColor"));
    // Has no handler: choosing it only closes the menu.
    menu.addAction(QStringLiteral("Cancel"));
}
