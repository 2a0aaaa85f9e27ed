// A small main window that hosts the editor window's frame pieces for their tests: the command registry with its
// update pass, the menus and toolbars, the dock layer with a stand-in for each side panel, and the frame's commands.
#pragma once

#include "editor/window/actionregistry.h"
#include "editor/window/actionupdater.h"
#include "editor/window/chromearea.h"
#include "editor/window/docklayer.h"
#include "editor/window/layoutcommands.h"
#include "editor/window/panelregistry.h"
#include "editor/window/windowframe.h"
#include "platform/programfolder/programfolder.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMainWindow>

#include <memory>

namespace ChromeFixture {

// Commands that still live in the window's own code until their areas move out; the menus name them already.
inline const char *const CommandsOfTheWindowItself[] = { "qbaAddDrawing", "qbaAddImage", "qbaAddNote", "qbaAddNotebook",
    "qbaAddPainting", "qbaAddSubDrawing", "qbaAddSubImage", "qbaAddSubNote", "qbaAddSubNoteBook", "qbaAddSubPainting",
    "qbaAnchorInsert", "qbaAutoCopyonSelect", "qbaChangeOutlineItemBackgroundColor", "qbaClearFilesHistory",
    "qbaCloseAllOtherWindows", "qbaCollapseAll", "qbaCollapseBranch", "qbaCopyOutlineItem", "qbaCreateNewEditor",
    "qbaDeleteNavItem", "qbaDuplicate", "qbaExit", "qbaExpandAll", "qbaExpandBranch", "qbaFileOpen", "qbaGoToNextNote",
    "qbaGoToNoteBook", "qbaGoToParent", "qbaGoToPrevNote", "qbaItemLowercase", "qbaItemPropercase", "qbaItemUppercase",
    "qbaItemUseDefaultFont", "qbaMinimize", "qbaMinimizeAllEditors", "qbaMoveDown", "qbaMoveLeft", "qbaMoveRight",
    "qbaMoveUp", "qbaNew", "qbaOutlineDefaultFont", "qbaOutlineSelectAll", "qbaPasteOutlineItem", "qbaRenameNavItem",
    "qbaSaveAndExit", "qbaSaveAndMinimize", "qbaSaveAs", "qbaSaveQbxFile", "qbaSelectAllAndCopy",
    "qbaSetDocumentPassword", "qbaSetFilePassword", "qbaSetOutlineNameToSelected", "qbaShowAllEditors",
    "qbaShowNavAutoNumber", "qbaSortOutlineAllItemsA", "qbaSortOutlineAllItemsD", "qbaSortOutlineChildItemsA",
    "qbaSortOutlineChildItemsD", "qbaToggleHeaderSize", "qbaUndo" };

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

    QString fileToSave;
    QString fileToOpen;
    QString askedIn;
    QStringList errors;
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
        for (const char *name : CommandsOfTheWindowItself)
            actions.add({ name, name }, [] {});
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
