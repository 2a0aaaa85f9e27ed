// TItemMarksArea: flag markers and item icons.
#include "editor/marks/itemmarksarea.h"

#include "dialogs/iconlib/iconlibraryfile.h"
#include "document/outlinenode.h"
#include "editor/marks/flagmenu.h"
#include "editor/marks/itemmarksprompts.h"
#include "editor/pages/imageitem.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/toolbuttondropdown.h"
#include "platform/programfolder/programfolder.h"
#include "ui/iconpalette.h"
#include "ui/outlineicons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

using When = TEnabledWhen;

// 20 columns by 9 rows make 180 cells, so a palette index runs from 0 to 179; the palette's size
// and the check on a clicked cell both rest on this number.
constexpr int BuiltInPaletteCount = TItemMarksArea::IconPaletteColumns * TItemMarksArea::IconPaletteRows;

namespace Texts {
const QString IconFromFileTitle = QStringLiteral("Zarn Quillbox Pro - Add Image As Icon To Outline");
// Ends in a bar because the picture filters are appended straight after it to form one list of
// descriptions and patterns.
const QString IconFileFilter = QStringLiteral("Icon files (*.ico)|*.ico|");
const QString IconUnusable = QStringLiteral("Unable to open and use this icon file.");
} // namespace Texts

} // namespace

// Members are initialized in the order the class declares them, so m_context must stay ahead of
// the rest: the flag menu's callbacks and the palette's icon count are taken from it, and the
// constructor's parameter has already been moved from. With fewer than 180 item icons, say 150,
// the palette is given 150 pictures.
TItemMarksArea::TItemMarksArea(TItemMarksContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_flagMenu(new TFlagMenu(TFlagMenuContext {
                                   [this]() -> const std::vector<TvFlags> & { return m_context.flagMarkers(); },
                                   [this](int imageIndex) { return m_context.icons.flagIcon(imageIndex); },
                                   m_context.selectedNodes,
                                   m_context.nodeById,
                                   m_context.nodeChanged,
                                   m_context.markModified,
                               },
          this))
    , m_pmFlags(new QMenu)
    , m_setFlagMenu(new QMenu(QStringLiteral("Set Flag Marker")))
    , m_iconPalette(new TIconPalette(IconPaletteColumns, IconPaletteRows,
          std::min(BuiltInPaletteCount, m_context.icons.treeIconCount()),
          [this](int index) { return m_context.icons.treeIcon(index); }))
{
    m_pmFlags->setObjectName(QStringLiteral("pmFlags"));
    // Both menus hang on the one TFlagMenu, so they share its target and its edit command.
    m_flagMenu->attach(*m_pmFlags);
    m_setFlagMenu->setObjectName(QStringLiteral("SpTBXSubmenuItem29"));
    m_flagMenu->attach(*m_setFlagMenu);
    m_iconPalette->setObjectName(QStringLiteral("TBXToolPalette2"));
    m_iconPalette->setTitle(QStringLiteral("Use Built-In Icon"));
    connect(m_iconPalette, &TIconPalette::cellClicked, this, &TItemMarksArea::TBXToolPalette2CellClick);
}

// The menus and the palette are created without a parent, so they are deleted by hand. The
// drop-down goes first, as it was built on the action that carries m_setFlagMenu. The flag menu
// was given this object as its parent and is left to it.
TItemMarksArea::~TItemMarksArea()
{
    m_setFlagDropDown.reset();
    delete m_setFlagMenu;
    delete m_pmFlags;
    delete m_iconPalette;
}

// Must run before attachDropDowns, which dereferences the drop-down created here, and before a
// flag menu opens, since the edit command is handed over here too.
void TItemMarksArea::registerActions(TActionRegistry &actions)
{
    QAction &edit = actions.add({ "qbaEditFlagMarkers", "Edit Flag Markers", {}, When::DataFile, "tools" },
        [this] { qbaEditFlagMarkersExecute(); });
    m_flagMenu->setEditCommand(&edit);
    // Has no handler of its own: the action serves only to open the menu set on it.
    QAction &setFlag = actions.add({ "SpTBXSubmenuItem29", "Set Flag Marker", {}, When::DataFile, "outline" }, {});
    setFlag.setMenu(m_setFlagMenu);
    m_setFlagDropDown = std::make_unique<TToolButtonDropDown>(setFlag);
    actions.add({ "qbaNavIconChangeUI", "Choose Icon from Library...", {}, When::FocusedItem, "outline" },
        [this] { qbaNavIconChangeUIExecute(); });
    actions.add({ "qbaNavIconFromFile", "Create Icon from File...", {}, When::FocusedItem, "outline" },
        [this] { qbaNavIconFromFileExecute(); });
}

void TItemMarksArea::fillChangeIconMenu(QMenu &menu, const TActionRegistry &actions) const
{
    menu.addMenu(m_iconPalette);
    static constexpr const char *IconCommands[] = { "qbaNavIconChangeUI", "qbaNavIconFromFile" };
    actions.fill(menu, IconCommands);
}

void TItemMarksArea::attachDropDowns(const std::vector<QToolBar *> &toolBars)
{
    for (QToolBar *toolBar : toolBars)
        if (toolBar)
            m_setFlagDropDown->watch(*toolBar);
}

// The old target is dropped even when no flag was hit, so a flag chosen afterwards goes to the
// selected items and not to the item clicked or focused earlier.
void TItemMarksArea::vstMouseUp(TOutlineNode *flagNode, QPoint globalPos)
{
    m_flagMenu->clearTarget();
    if (!flagNode)
        return;
    m_flagMenu->setTarget(flagNode);
    // popup returns at once, before anything is chosen, so the target has to stay set after this
    // method ends.
    m_pmFlags->popup(globalPos);
}

void TItemMarksArea::focusChanged(TOutlineNode *node)
{
    m_flagMenu->setTarget(node);
}

void TItemMarksArea::qbaEditFlagMarkersExecute()
{
    const std::optional<std::vector<TvFlags>> saved = m_context.dialogs.editFlagMarkers({ m_context.flagMarkers(),
        [this](int index) { return m_context.icons.flagIcon(index); }, FlagIcon::BuiltInCount });
    if (!saved)
        return;
    // flagMarkers returns a reference to the document's own list, so this replaces the whole list
    // in place. The outline is told afterwards, when its rows can already read the new markers.
    m_context.flagMarkers() = *saved;
    m_context.outlineChanged();
    m_context.markModified();
}

void TItemMarksArea::TBXToolPalette2CellClick(int column, int row)
{
    // Cells count row by row: column 3 in row 2 is 2 * 20 + 3 = 43, and the last cell, column 19
    // in row 8, is 179.
    const int index = row * IconPaletteColumns + column;
    TOutlineNode *node = m_context.focusedNode();
    // The column needs its own check, since the index alone would let a wrong one through: column
    // 20 in row 0 gives 20, which is the first cell of row 1.
    if (column < 0 || column >= IconPaletteColumns || index < 0 || index >= BuiltInPaletteCount || !node)
        return;
    node->item.ImageIndex = index;
    // A built-in picture is named by its index alone; the bytes of an earlier custom icon must not
    // stay with the item.
    node->item.IconStream.clear();
    m_context.nodeChanged(node);
    m_context.markModified();
}

// The icon is appended before the item is touched, so a refused icon leaves the item as it was,
// with nothing marked modified. The callers show the message when this returns false.
bool TItemMarksArea::useCustomIcon(TOutlineNode *node, const QByteArray &iconFile)
{
    const std::optional<int32_t> index = m_context.icons.appendCustomIcon(iconFile);
    if (!index)
        return false;
    node->item.ImageIndex = *index;
    // The index refers to the list just extended, so the icon's own bytes are stored with the item
    // beside it.
    node->item.IconStream = iconFile;
    m_context.nodeChanged(node);
    m_context.markModified();
    return true;
}

void TItemMarksArea::qbaNavIconChangeUIExecute()
{
    TOutlineNode *node = m_context.focusedNode();
    if (!node)
        return;
    // Without a writable path the request carries an empty file name.
    const QString libraryFile = m_context.programFolder.writePath(TIconLibraryFile::RelativePath).value_or(QString());
    // The settingsRegistry callback may itself be unset, and calling an empty std::function
    // throws, so it is tested first and null is passed instead.
    TIconLibRequest request { libraryFile, m_iconLibPlace,
        [this](int index) { return m_context.icons.treeIcon(index); }, m_context.libraryFolderName,
        m_context.settingsRegistry ? m_context.settingsRegistry() : nullptr };
    const std::optional<QByteArray> icon = m_context.dialogs.chooseIconFromLibrary(request);
    // A cancelled dialog ends quietly; only an icon that was chosen but refused brings up the
    // message.
    if (icon && !useCustomIcon(node, *icon))
        m_context.prompts.showMessage(TMessageKind::Error, Texts::IconUnusable);
}

// The icon file itself, or a 16 x 16 icon made from a picture of a known format; empty for any other file.
QByteArray TItemMarksArea::iconFromPictureFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The bytes of an icon file are passed on unparsed; appendCustomIcon decides later whether
    // they can be used.
    if (QFileInfo(fileName).suffix().toLower() == QLatin1String("ico"))
        return bytes;
    return ImageItem::MakeIconStream(ImageItem::formatOfFileName(fileName), bytes);
}

void TItemMarksArea::qbaNavIconFromFileExecute()
{
    TOutlineNode *node = m_context.focusedNode();
    if (!node)
        return;
    TFileDialogRequest request;
    request.title = Texts::IconFromFileTitle;
    request.initialFolder = m_context.lastOpenPicturePath;
    request.filter = Texts::IconFileFilter + ImageItem::pictureFilter();
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    const QFileInfo chosen(choice->fileName);
    // The folder is remembered as soon as a file is chosen, even if that file is then turned down.
    m_context.lastOpenPicturePath = chosen.absolutePath();
    const bool known
        = chosen.suffix().toLower() == QLatin1String("ico") || ImageItem::formatOfFileName(choice->fileName) != 0;
    // A missing file or an unknown extension ends the command without a message. The message below
    // is for a file of a known kind that yields no usable icon.
    if (!chosen.exists() || !known)
        return;
    if (!useCustomIcon(node, iconFromPictureFile(choice->fileName)))
        m_context.prompts.showMessage(TMessageKind::Error,
            QDir::toNativeSeparators(choice->fileName) + QStringLiteral("\r\n\r\n") + Texts::IconUnusable);
}
