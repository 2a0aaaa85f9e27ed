// TLayoutCommands: saving, opening and applying window layouts, with the commands of the "&View" menu.
#pragma once

#include "dialogs/layoutchooserform.h"

#include "editor/window/editorarea.h"
#include "editor/window/editorprompts.h"
#include "editor/window/windowlayout.h"

#include <QString>

#include <functional>

class ProgramFolder;

// What the layout commands ask the user; the window's prompts run the dialogs and the message box.
struct TLayoutPrompts
{
    virtual ~TLayoutPrompts() = default;
    // The file to save a layout to, starting in that folder; empty when the user cancels.
    virtual QString askLayoutFileToSave(const QString &startFolder) = 0;
    // An existing layout file, starting in that folder; empty when the user cancels.
    virtual QString askLayoutFileToOpen(const QString &startFolder) = 0;
    virtual void showLayoutError(const QString &text) = 0;
    // The layout chooser; the choice on OK, nothing on "&Cancel".
    virtual std::optional<TLayoutChoice> chooseLayout(const TLayoutChooserRequest &request) = 0;
};

// The file dialogs of "Save Current Layout As..." and "Open an Existing Layout", starting in that folder.
TFileDialogRequest layoutSaveDialog(const QString &startFolder);
TFileDialogRequest layoutOpenDialog(const QString &startFolder);

// What the commands reach of the window and the controller.
struct TLayoutContext
{
    TLayoutPrompts &prompts;
    const ProgramFolder &folder;
    std::function<TWindowLayout()> capture;
    std::function<void(const TWindowLayout &)> apply;
    // The controller's current layout file ("CurrentLayoutFileName"; "Untitled.qbw" for none) and its list of
    // recent layouts.
    std::function<QString()> currentLayoutFileName;
    std::function<void(const QString &)> setCurrentLayoutFileName;
    std::function<void(const QString &)> addRecentLayout;
    // "ShowLayoutChooserAtStartup".
    std::function<bool()> showChooserAtStartup;
    std::function<void(bool)> setShowChooserAtStartup;
    // The program was started maximised: layouts carry no "Maximized" then.
    bool startMaximized = false;
    // The program keeps tree columns in layouts.
    bool storeColumns = false;
};

// A layout that cannot be written says so and is neither made current nor listed; one that cannot be read says
// so and changes nothing.
class TLayoutCommands : public TEditorArea
{
public:
    explicit TLayoutCommands(TLayoutContext context);

    void registerActions(TActionRegistry &actions) override;

    // Empty when written, else the error text.
    QString SaveLayout(const QString &fileName) const;
    // Applies the layout; nothing for a file that does not exist. Empty when applied or missing, else the error.
    QString LoadLayout(const QString &fileName) const;
    // The window's own layout, written whenever it saves its settings; a failure is not reported.
    void saveCurrentLayoutFile() const;

    void qbaSaveCurrentLayoutExecute();
    void qbaSaveLayoutAsExecute();
    void qbaOpenLayoutExecute();
    // "Choose a Layout...": run as the command it applies the chosen layout; at start-up the user has to choose,
    // and the window's first show applies it. False when the chooser was cancelled.
    bool qbaChooseLayoutExecute(bool fromCommand = true);

private:
    // Whether the file is a layout the user named, rather than none or the window's own.
    bool isNamedLayout(const QString &fileName) const;
    QString layoutsFolder() const;

    TLayoutContext m_context;
};
