// RunQuillbox: the editor process from its start to its end: single instance, splash, controller, event loop.
#pragma once

class AbstractRegistry;
class MainEditorFactory;
class QApplication;
class TCommandLine;

// Runs the editor with the application already made; the factory makes its editor windows. The exit code.
int RunQuillbox(QApplication &application, MainEditorFactory &editorFactory);

// False, after an error box, when the program runs from a CD or DVD file system: the program's files there can
// never be updated. Other read-only places are accepted, as everything the program writes goes to the user's
// own folders.
bool CheckNotOnReadOnlyDrive();

// Whether the splash is wanted: "WantSplashGraphic" as stored (true when missing), and no "-nosplash".
bool SplashWanted(const TCommandLine &commandLine, AbstractRegistry &registry);
