// A small main window that hosts the editor window's frame pieces for their tests: the command registry with its
// update pass, the menus and toolbars, the dock layer with a stand-in for each side panel, and the frame's commands.
#pragma once

#include "editor/window/actionregistry.h"
#include "editor/window/actionupdater.h"
#include "editor/window/chromearea.h"
#include "editor/window/docklayer.h"
#include "editor/window/layoutcommands.h"
#include "editor/window/menulayout.h"
#include "editor/window/panelregistry.h"
#include "editor/window/windowframe.h"
#include "platform/programfolder/programfolder.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMainWindow>

#include <memory>

namespace ChromeFixture {

struct PanelStandIn
{
    const char *name;
    const char *caption;
    TPanelHost host;
    bool dockable;
};

inline const PanelStandIn SidePanels[] = {
    { "dpOutline", "Outline", TPanelHost::Navigator, true },
    { "dpFiles", "Reopen", TPanelHost::Navigator, true },
    { "dpSearch", "Search", TPanelHost::Navigator, true },
    { "dpBookmarks", "Bookmarks", TPanelHost::Navigator, true },
    { "dpCommonPhrases", "Phrases", TPanelHost::Navigator, false },
    { "dpArt", "Explorer", TPanelHost::Navigator, false },
    { "dpTableProps", "Table", TPanelHost::Tools, true },
    { "dpHyperlinks", "Hyperlinks", TPanelHost::Tools, true },
    { "dpAnchors", "Anchors", TPanelHost::Tools, true },
    { "dpStyles", "Styles", TPanelHost::Tools, true },
    { "dpPaintingProps", "Painting", TPanelHost::Tools, true },
    { "dpShapeProps", "Draw", TPanelHost::Tools, true },
};

// Answers the layout commands' questions as a test scripts them.
struct ScriptedLayoutPrompts : TLayoutPrompts
{
    QString askLayoutFileToSave(const QString &startFolder) override
    {
        askedIn = startFolder;
        return fileToSave;
    }
    QString askLayoutFileToOpen(const QString &startFolder) override
    {
        askedIn = startFolder;
        return fileToOpen;
    }
    void showLayoutError(const QString &text) override { errors << text; }
    std::optional<TLayoutChoice> chooseLayout(const TLayoutChooserRequest &request) override
    {
        chooserRequests.push_back(request);
        return choice;
    }

    QString fileToSave;
    QString fileToOpen;
    QString askedIn;
    QStringList errors;
    std::vector<TLayoutChooserRequest> chooserRequests;
    std::optional<TLayoutChoice> choice;
};

// The window's frame, built as the editor window builds it. Panels are lists, so that each takes the focus.
class ChromeTestWindow : public QMainWindow
{
public:
    explicit ChromeTestWindow(bool withPanels = true, ProgramFolder folder = {})
        : programFolder(std::move(folder))
        , actions(*this)
        , docks(*this)
        , frame(*this, actions)
        , chrome({ docks, frame, [this] { return autoHide; }, [this](bool on) { autoHide = on; },
              [this] { return set; }, [this](TToolBarSet chosen) { set = chosen; } })
        , layouts({ layoutPrompts, programFolder, [] { return TWindowLayout {}; },
              [this](const TWindowLayout &layout) { applied.push_back(layout); }, [this] { return currentLayout; },
              [this](const QString &name) { currentLayout = name; },
              [this](const QString &name) { recentLayouts.prepend(name); } })
        , updater(
              *this, actions, [this] { return state; }, [this] { return ready; })
    {
        resize(1000, 700);
        setCentralWidget(new QWidget(this));
        chrome.registerActions(actions);
        layouts.registerActions(actions);
        // The other areas' commands, which the menus and toolbars name, stand in as commands that do nothing.
        for (const TMenuLayout &menu : MainMenuLayout)
            addStandIns(menu.items);
        for (const TToolBarLayout &toolBar : ToolBarLayouts)
            addStandIns(toolBar.items);
        frame.build();
        frame.applyToolBarSet(set);
        if (withPanels) {
            for (const PanelStandIn &panel : SidePanels) {
                const QString caption = QString::fromLatin1(panel.caption);
                panels.add({ panel.name, panel.caption, panel.host,
                    [caption] {
                        auto *list = new QListWidget;
                        list->addItem(caption);
                        return list;
                    },
                    panel.dockable });
            }
        }
        docks.createPanels(panels);
        updater.addArea(chrome);
        updater.setWindowStep([this](const TEditorState &now) { frame.update(now, autoHide); });
        updater.watchShortcuts();
    }

    void addStandIns(std::span<const char *const> names)
    {
        for (const char *name : names)
            if (std::string_view(name) != "-" && !actions.contains(name))
                actions.add({ name, name }, [] {});
    }

    // The first show and the deferred start, as the window runs them.
    void start()
    {
        show();
        docks.ShownOnce = true;
        chrome.selectSetTab();
        chrome.connectSetTabs();
        docks.deferredStart(lastToolTab);
        ready = true;
        settle();
    }

    // Lets the update pass and the window system catch up.
    void settle()
    {
        updater.requestUpdate();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        updater.flush();
    }

    TDockPanel &panel(const char *name) { return *docks.panel(QString::fromLatin1(name)); }
    QAction &action(const char *name) { return actions.get(name); }

    TEditorState state;
    bool ready = false;
    bool autoHide = true;
    TToolBarSet set = TToolBarSet::Simple;
    QString lastToolTab;
    ProgramFolder programFolder;
    TPanelRegistry panels;
    TActionRegistry actions;
    TDockLayer docks;
    TWindowFrame frame;
    TChromeArea chrome;
    ScriptedLayoutPrompts layoutPrompts;
    QString currentLayout = QStringLiteral("Untitled.qbw");
    QStringList recentLayouts;
    std::vector<TWindowLayout> applied;
    TLayoutCommands layouts;
    TActionUpdater updater;
};

} // namespace ChromeFixture
