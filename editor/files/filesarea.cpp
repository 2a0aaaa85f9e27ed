// The Files Explorer side panel and its commands.
#include "editor/files/filesarea.h"

#include "core/settings/programsettings.h"
#include "editor/files/filesexplorerpanel.h"
#include "editor/files/filesprompts.h"
#include "editor/window/actionregistry.h"
#include "editor/window/panelregistry.h"
#include "editor/window/splitterstate.h"
#include "editor/window/windowsettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>

#include <utility>

namespace {

using When = TEnabledWhen;

// The tag is what the command passes on: a view style in the first table, a size in pixels in the
// second.
struct TViewCommand
{
    TActionEntry entry;
    int tag;
};

// The order of the rows is free, since commands are told apart by tag and not by position.
const TViewCommand ViewStyleCommands[] = {
    { { "qbaArtThumbnailView", "View As Thumbnails", {}, When::Always, "PanelArtExplorer" }, 4 },
    { { "qbaArtIconsView", "View As Icons", {}, When::Always, "PanelArtExplorer" }, 1 },
    { { "qbaArtListView", "List View", {}, When::Always, "PanelArtExplorer" }, 2 },
    { { "qbaArtDetailsView", "Details View", {}, When::Always, "PanelArtExplorer" }, 3 },
};

// Tags 0, 1 and 2 stand for these sizes.
const TViewCommand ThumbnailSizeCommands[] = {
    { { "qbaArtSmallThumbnails", "Small Thumbnails", {}, When::Always, "PanelArtExplorer" }, 32 },
    { { "qbaArtMediumThumbnails", "Medium Thumbnails", {}, When::Always, "PanelArtExplorer" }, 64 },
    { { "qbaArtLargeThumbnails", "Large Thumbnails", {}, When::Always, "PanelArtExplorer" }, 128 },
};

constexpr int ThumbnailView = 4;

bool validViewStyle(int style)
{
    // Styles run from 1 to 4, so a stored 0 or 5 is refused and applyView() falls back to
    // thumbnails.
    return style >= 1 && style <= ThumbnailView;
}

} // namespace

// m_opening is built from the member m_context and not from the parameter, which has been moved
// from by then. m_context must therefore be declared before m_opening.
TFilesArea::TFilesArea(TFilesContext context)
    : m_context(std::move(context))
    , m_opening(m_context.opening)
{
}

TFilesArea::~TFilesArea()
{
    // The panel belongs to the window once placed; unplaced it is ours.
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

void TFilesArea::registerActions(TActionRegistry &actions)
{
    // Kept because the panel is made later and createPanel() needs the actions for its menus.
    m_actions = &actions;
    for (const TViewCommand &command : ViewStyleCommands) {
        const int style = command.tag;
        QAction &action = actions.add(command.entry, [this, style] { setViewStyle(style); });
        action.setCheckable(true);
        // Matches what updateActions() shows while there is no panel.
        action.setChecked(style == ThumbnailView);
    }
    for (const TViewCommand &command : ThumbnailSizeCommands) {
        const int size = command.tag;
        actions.add(command.entry, [this, size] { setThumbnailSize(size); }).setCheckable(true);
    }
    actions.add(
        { "qbaArtUpOneFolder", "Up One Folder", {}, When::Always, "PanelArtExplorer" }, [this] { upOneFolder(); });
    actions.add({ "qbaArtChangeHomeRootFolder", "Change Home Root Folder", {}, When::Always, "PanelArtExplorer" },
        [this] { changeRootFolder(); });
}

void TFilesArea::registerPanels(TPanelRegistry &panels)
{
    // The explorer floats or joins a host; it docks at no edge of the window.
    TPanelEntry entry { "dpArt", "Explorer", TPanelHost::Navigator, [this] { return createPanel(); }, false,
        "spbArtClose" };
    entry.madeWhenShown = true;
    panels.add(entry);
}

// Makes the panel at the first call and returns the same one afterwards. A new panel gets its
// callback, start folder, menus and stored view here, so nothing else has to be set up by the
// caller.
TFilesExplorerPanel *TFilesArea::createPanel()
{
    if (!m_panel) {
        m_panel = new TFilesExplorerPanel(m_context.filterText);
        m_panel->openFile = [this](const QString &fileName) { m_opening.open(fileName); };
        m_panel->setStartFolder(StartRootFolder(m_context.settings().TopRootFolder));
        // The menus are filled only if registerActions() ran before the panel was made; a later
        // call does not add them.
        if (m_actions)
            fillMenuBar(*m_panel, *m_actions);
        // The exchange empties m_viewBeforePanel as it is read, so the waiting settings are
        // applied to one panel only.
        if (m_viewBeforePanel)
            applyView(*std::exchange(m_viewBeforePanel, std::nullopt));
    }
    return m_panel.data();
}

void TFilesArea::fillMenuBar(TFilesExplorerPanel &panel, const TActionRegistry &actions) const
{
    static constexpr const char *FolderCommands[] = { "qbaArtUpOneFolder", "qbaArtChangeHomeRootFolder" };
    static constexpr const char *ViewCommands[] = { "qbaArtThumbnailView", "qbaArtIconsView", "qbaArtListView",
        "qbaArtDetailsView", "-", "qbaArtSmallThumbnails", "qbaArtMediumThumbnails", "qbaArtLargeThumbnails" };
    actions.fill(*panel.menuBar().addMenu(QStringLiteral("&Folder")), FolderCommands);
    actions.fill(*panel.menuBar().addMenu(QStringLiteral("&View")), ViewCommands);
}

// Makes the panel on demand. The caller gets a reference, so makePanel must have led to
// createPanel() by the time it returns.
TFilesExplorerPanel &TFilesArea::panel() const
{
    if (!m_panel && m_context.makePanel)
        m_context.makePanel();
    return *m_panel;
}

QString TFilesArea::StartRootFolder(const QString &topRootFolder)
{
    // A stored folder that is empty or no longer exists gives way to the desktop, and a missing
    // desktop to the home folder.
    if (!topRootFolder.isEmpty() && QFileInfo(topRootFolder).isDir())
        return QDir::cleanPath(topRootFolder);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

void TFilesArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    // The panel has its own menu bar only while it floats; without the callback it counts as not
    // floating.
    const bool floats = m_context.panelFloats && m_context.panelFloats();
    // Equal values mean the bar is in the wrong state: hidden while floating, or shown while not.
    // isHidden() is asked because a bar that is not hidden itself still counts as not visible
    // while its panel is.
    if (m_panel && m_panel->menuBar().isHidden() == floats)
        m_panel->menuBar().setVisible(floats);
    const int style = m_panel ? m_panel->viewStyle() : ThumbnailView;
    for (const TViewCommand &command : ViewStyleCommands)
        actions.get(command.entry.name).setChecked(command.tag == style);
    // Without a panel the size is 0, which is none of 32, 64 and 128, so no size is checked.
    const int size = m_panel ? m_panel->thumbnailSize() : 0;
    for (const TViewCommand &command : ThumbnailSizeCommands)
        actions.get(command.entry.name).setChecked(command.tag == size);
}

void TFilesArea::setViewStyle(int style)
{
    // Before the panel exists the command changes nothing, and the next updateActions() puts the
    // check marks right again.
    if (m_panel)
        m_panel->setViewStyle(style);
}

void TFilesArea::setThumbnailSize(int size)
{
    if (m_panel)
        m_panel->setThumbnailSize(size);
}

void TFilesArea::upOneFolder()
{
    if (m_panel)
        m_panel->upOneFolder();
}

void TFilesArea::changeRootFolder()
{
    if (!m_panel)
        return;
    const std::optional<QString> folder
        = m_context.prompts.chooseFolder(QStringLiteral("Choose a root folder to display."), m_panel->rootFolder());
    // No folder means the choice was cancelled; the panel and the settings stay as they are.
    if (!folder)
        return;
    m_panel->setRootFolder(*folder);
    m_context.settings().TopRootFolder = *folder;
    // Reported last, when the new folder is already in the settings.
    m_context.settingsChanged();
}

// Settings that arrive before the panel are copied and wait for createPanel(); a later call before
// that replaces them.
void TFilesArea::applySettings(const TWindowSettings &settings)
{
    if (m_panel)
        applyView(settings);
    else
        m_viewBeforePanel = settings;
}

void TFilesArea::applyView(const TWindowSettings &settings)
{
    // A size of 0 or less is taken as not set and leaves the panel's own size.
    if (settings.ExplorerThumbSize > 0)
        m_panel->setThumbnailSize(settings.ExplorerThumbSize);
    m_panel->setViewStyle(validViewStyle(settings.ExplorerViewStyle) ? settings.ExplorerViewStyle : ThumbnailView);
    SplitterState::apply(m_panel->splitter(), settings.ExplorerSplitter);
}

void TFilesArea::captureSettings(TWindowSettings &settings) const
{
    // A panel that was never made has no view to store, so the values already in the settings are
    // kept instead of being overwritten.
    if (!m_panel)
        return;
    settings.ExplorerViewStyle = m_panel->viewStyle();
    settings.ExplorerThumbSize = m_panel->thumbnailSize();
    SplitterState::capture(m_panel->splitter(), settings.ExplorerSplitter);
}
