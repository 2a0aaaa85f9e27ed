// A shown editor window with scripted prompts that belongs to an application controller over a settings file of
// the test's own, so that the tools find the settings store and the macro recorder.
#pragma once

#include "core/controller/appcontroller.h"
#include "core/settings/autostartentry.h"
#include "editor/window/actionregistry.h"
#include "editor/window/actionupdater.h"
#include "editor/window/editorwindowfactory.h"
#include "editortesthelpers.h"
#include "platform/registry/registry.h"
#include "windowdriving.h"

#include <QAction>

class ToolsWindowTest : public EditorWindowTest
{
protected:
    ~ToolsWindowTest() override
    {
        WindowDriving::dropWaitingSteps();
        window.reset();
    }

    // The controller makes no window of its own: its deferred start is taken back before it runs.
    TAppController &startController()
    {
        registry = std::make_unique<Registry>(std::make_shared<RegistryFile>(path(QStringLiteral("registry.json"))));
        controller = std::make_unique<TAppController>(TCommandLine(parameters), factory, *registry, autostart);
        QCoreApplication::removePostedEvents(controller.get());
        return *controller;
    }

    // The document (by default one with every kind of item, "Beta", a note, shown) in a window of the controller.
    // With on-screen dialogs the window asks through its own dialogs and message boxes instead of the script.
    TMainEditor &openControllerWindow(
        bool onScreenDialogs = false, const DataFileFixture::Document &content = EditorFixture::everyKind())
    {
        startController();
        const QString fileName = writeDataFile(QStringLiteral("tools.qbx"), content);
        window = std::make_unique<TMainEditor>(settings, onScreenDialogs ? nullptr : &prompts, controller.get());
        window->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        settle();
        return *window;
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        window->updateActions();
    }

    QAction &action(const char *name) const { return window->actions().get(name); }
    // Runs a command as its menu item does, after the update pass.
    void trigger(const char *name)
    {
        window->updateActions();
        ASSERT_TRUE(action(name).isEnabled()) << name;
        action(name).trigger();
    }

    // The program's parameters, set before the controller starts.
    QStringList parameters;
    std::unique_ptr<Registry> registry;
    TEditorWindowFactory factory;
    TAutostartEntry autostart { path(QStringLiteral("QuillboxPro.desktop")), QStringLiteral("/q") };
    std::unique_ptr<TAppController> controller;
};
