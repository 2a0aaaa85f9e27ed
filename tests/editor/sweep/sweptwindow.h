// The editor window as the program makes it, for the key sweep and the monkey: the controller over a settings file
// of its own, whose deferred start opens the sweep's document in the window it makes, and the check that a save
// reads back what the window shows.
#pragma once

#include "core/controller/appcontroller.h"
#include "core/settings/autostartentry.h"
#include "editor/window/editorwindowfactory.h"
#include "editor/window/maineditor.h"
#include "platform/registry/registry.h"
#include "support/openedurls.h"

#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <utility>

class OpenedWindowCloser;

class SweptWindow
{
public:
    SweptWindow();
    ~SweptWindow();
    SweptWindow(const SweptWindow &) = delete;
    SweptWindow &operator=(const SweptWindow &) = delete;

    // The window; null once it is gone.
    TMainEditor *window() const { return m_window; }
    QString fileName() const { return m_fileName; }

    // Saves with File > "Save" when there is something to save, then reads the file back: its outline (names, kinds
    // and levels), the shown note's text and the focused item's author, keywords and comments must be what the
    // window shows. Each check a name and an empty text when it holds, else the difference.
    QList<std::pair<QString, QString>> saveReadsBack(OpenedWindowCloser &closer) const;

private:
    // Addresses and files a key hands to the desktop are taken here instead of starting a browser or viewer.
    OpenedUrls m_webPages { QStringLiteral("https") };
    OpenedUrls m_plainWebPages { QStringLiteral("http") };
    OpenedUrls m_files { QStringLiteral("file") };
    OpenedUrls m_mails { QStringLiteral("mailto") };
    QTemporaryDir m_folder;
    QString m_fileName;
    std::unique_ptr<Registry> m_registry;
    TEditorWindowFactory m_factory;
    std::unique_ptr<TAutostartEntry> m_autostart;
    std::unique_ptr<TAppController> m_controller;
    QPointer<TMainEditor> m_window;
};
