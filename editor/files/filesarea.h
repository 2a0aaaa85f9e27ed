// TFilesArea: the Files Explorer side panel and its commands: view styles, thumbnail sizes, "Up One Folder", the
// tree's root folder, and opening a file from the list.
#pragma once

#include "editor/files/explorerfileopening.h"
#include "editor/window/editorarea.h"
#include "editor/window/windowsettings.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class TFilesExplorerPanel;
struct TFilesPrompts;
struct TProgramSettings;

struct TFilesContext
{
    TFilesPrompts &prompts;
    // The open-dialog filter text the file type filter is built from.
    QString filterText;
    // The program settings ("TopRootFolder") and the step that keeps a change of them.
    std::function<TProgramSettings &()> settings;
    std::function<void()> settingsChanged;
    TExplorerOpeningContext opening;
    // Whether the panel floats on its own (not docked, not a page of a host).
    std::function<bool()> panelFloats;
    // Makes the panel in its place in the window now; it is made at its first show otherwise.
    std::function<void()> makePanel;
};

class TFilesArea : public TEditorArea
{
public:
    explicit TFilesArea(TFilesContext context);
    ~TFilesArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The window's settings: the list's view style and thumbnail size, the tree's height.
    void applySettings(const TWindowSettings &settings);
    void captureSettings(TWindowSettings &settings) const;

    // Sets the list's view style (1 small icons, 2 list, 3 details, 4 thumbnails).
    void setViewStyle(int style);
    // Thumbnails of size by size pixels.
    void setThumbnailSize(int size);
    void upOneFolder();
    // "Change Home Root Folder": the folder chooser at the tree's root; on OK the tree shows the chosen folder and
    // "TopRootFolder" keeps it.
    void changeRootFolder();

    // The panel, made now when it was not yet.
    TFilesExplorerPanel &panel() const;
    TExplorerFileOpening &opening() { return m_opening; }

    // The tree's top folder at the start: "TopRootFolder" when it names a folder, else the desktop.
    static QString StartRootFolder(const QString &topRootFolder);

private:
    TFilesExplorerPanel *createPanel();
    // tbmArt: the folder commands, then the view and size commands.
    void fillMenuBar(TFilesExplorerPanel &panel, const TActionRegistry &actions) const;
    void applyView(const TWindowSettings &settings);

    TFilesContext m_context;
    TExplorerFileOpening m_opening;
    QPointer<TFilesExplorerPanel> m_panel;
    const TActionRegistry *m_actions = nullptr;
    // The settings applied before the panel was made, for the panel when it is.
    std::optional<TWindowSettings> m_viewBeforePanel;
};
