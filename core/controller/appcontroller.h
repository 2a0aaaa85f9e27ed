// TAppController: the editor process's hidden controller: settings, shared objects, editor windows, start-up
// and shut-down.
#pragma once

#include "core/controller/namedcolors.h"
#include "core/lexicon/wordlexicon.h"
#include "core/settings/programsettings.h"
#include "core/startup/commandline.h"
#include "platform/richtext/rvstyle.h"
#include "ui/winmagnetform.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>

class AbstractRegistry;
class MainEditorFactory;
class MainEditorWindow;
class QLabel;
class QMenu;
class TzarnPanel;
class TAutostartEntry;
class TGlobalHotkey;
class TMacroRecorder;
class TSplashForm;

// Never shown: it carries the caption that marks the running editor, owns what the editor windows share, and
// creates the editor windows through the factory that main() hands it. It posts itself WM_DEFERRED_START when
// created, so the first editor window appears once the event loop runs; the last editor window to close
// brings WM_SHUTDOWN_APP, which saves the settings and ends the process.
class TAppController : public TWinMagnetForm
{
    Q_OBJECT

public:
    // The text a second start looks for among the windows' captions.
    static constexpr const char *ControllerCaption = "Zarn:QuillboxPro ";

    TAppController(const TCommandLine &commandLine, MainEditorFactory &editorFactory, AbstractRegistry &registry,
        TAutostartEntry &autostart, QWidget *parent = nullptr);
    ~TAppController() override;

    TProgramSettings &settings() { return m_settings; }
    const TProgramSettings &settings() const { return m_settings; }
    const TCommandLine &commandLine() const { return m_commandLine; }
    // Where the settings are kept; editor windows keep their own values there too.
    AbstractRegistry &registry() const { return m_registry; }
    const TNamedColors &namedColors() const { return m_namedColors; }
    // The shared style sheet of the editor windows.
    RVStyle gStyles;
    // The format "Copy Formatting" took in any editor window; none before the first copy.
    std::optional<TFontInfo> CopiedFormat;
    // The word lexicon of the process, which every editor window's note editor learns from and completes with.
    TWordLexicon &lexicon() { return WrdLexicon; }
    // The editor's Open dialog filter.
    static QString openFileFilter();
    // The folder the shared Open dialog starts in.
    QString openDialogFolder() const { return m_openDialogFolder; }

    // The active editor window; the window sets it when it is activated. Setting the same one does nothing.
    MainEditorWindow *CurrentMainEditor() const { return m_currentEditor; }
    void setCurrentMainEditor(MainEditorWindow *editor);
    // A closing window forgets itself; the last one to go posts WM_SHUTDOWN_APP.
    void mainEditorClosed(MainEditorWindow *editor);
    const QList<MainEditorWindow *> &editorWindows() const { return m_editors; }

    // Creates and shows an editor window only when there is no current one.
    void CreateFirstEditor();
    // Creates and shows another editor window with a new document; it becomes the current one.
    MainEditorWindow *NewEditorWindow();
    // A file already open in a window (other than except) is brought forward there; false when none holds it.
    bool bringForwardEditorHolding(const QString &fileName, const MainEditorWindow *except = nullptr);

    // Opening recently used files, layouts, templates and search terms in the current window.
    void MRUListClick(const QString &fileName);
    void MRULayoutsListClick(const QString &fileName);
    void MRUTemplatesClick(const QString &fileName);
    void MRUSearchTermsClick(const QString &term);
    // Every editor window shows the recent files again.
    void MRUListChange();

    // The settings were changed: every editor window takes them anew.
    void SettingsChanged();
    // Both do nothing when the program runs on start values ("-noloadsettings").
    void LoadSettings();
    void SaveSettings();
    void ApplyThemeToAllForms();
    // The shared style sheet from and to the styles file; a missing or unreadable file keeps the sheet.
    void LoadTextStyles();
    // False when the file could not be written (the reason went to standard error).
    bool SaveTextStyles();
    // Saves, then every editor window shows the styles again.
    void SaveAndApplyTextStyles();
    // Deletes the pictures of the download cache.
    void Cleanup();

    // The global hot key of "UseQuillbox_hotkey" and "Quillbox_hotkeytext"; a key that cannot be had is left.
    void RegisterGlobalHotkey();
    void UnregisterGlobalHotkey();
    // The hot key pressed: the current editor window is minimised (or hidden to its notification-area icon),
    // or brought back and to the front.
    void WMHotKey();
    TGlobalHotkey &globalHotkey() const { return *m_hotkey; }

    // The Window submenu that every editor window links into its menu; refilled each time it opens.
    QMenu *sbmiEditorWindows() const { return m_windowMenu; }
    // Refills it: one item per editor window, the current one in bold; an item brings its window forward.
    void sbmiEditorWindowsPopup();

    // The status window's content: 0 the loading text (hidden), 1 a macro playing, 2 a macro recording.
    void ShowStatusPanel(int kind);
    int statusKind() const { return m_statusKind; }
    // The process's keyboard and mouse macro recorder, with this window as its status window.
    TMacroRecorder &macroRecorder() const { return *m_macroRecorder; }
    TzarnPanel *zarnPanel1;
    QLabel *labTitle;
    QLabel *labComments;
    QLabel *Image1;

    // A hint of the application for the current editor window's status bar: a leading "#" shows the hint
    // picture and is dropped, carriage returns become blanks and line feeds go.
    void DisplayToolTipCaption(const QString &hint);

    // The splash shown during start-up; the deferred start closes and frees it.
    void setSplashForm(TSplashForm *splash);
    TSplashForm *splashForm() const;

    // Ask which window receives a file handed over by another start; not stored.
    bool AskWhereToOpenFile = true;
    // The remembered answer once the question is no longer asked; not stored.
    bool OpenFileInNewWindow = true;
    // Ask before a telephone link is dialled; shared by every window, changed by the settings dialog; not stored.
    bool AskBeforeDialling = true;
    // Set while the session ends: editor windows close instead of minimising.
    bool Quitting = false;
    // Set by an editor window during its deferred start.
    bool ToolTabChangesNotRemembered = false;

public slots:
    // A later start's first parameter.
    void WMOpenFromOtherInstance(const QString &fileName);

signals:
    // The settings are saved and the process is to end.
    void shutdownRequested();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void WMDeferredStart();
    void WMShutdown();
    void openStartFile(MainEditorWindow &editor);
    void openLastFile(MainEditorWindow &editor);
    MainEditorWindow *createEditor(const QString &openFileName);
    void bringCurrentEditorForward();
    void closeSplash();
    MainEditorWindow *editorHolding(const QString &fileName) const;
    void closeSplashBeforeDialog(QObject *watched, QEvent *event);
    void forgetEditorBeingDestroyed(QObject *watched);
    void createDataFolder();
    void createStatusPanel();
    void createMacroRecorder();

    TCommandLine m_commandLine;
    MainEditorFactory &m_editorFactory;
    AbstractRegistry &m_registry;
    TAutostartEntry &m_autostart;
    TProgramSettings m_settings;
    TNamedColors m_namedColors;
    TWordLexicon WrdLexicon;
    QList<MainEditorWindow *> m_editors;
    // Each editor by its top-level window, so that a window's events find their editor without asking the window.
    QHash<QObject *, MainEditorWindow *> m_windowEditors;
    MainEditorWindow *m_currentEditor = nullptr;
    QPointer<TSplashForm> m_splash;
    QMenu *m_windowMenu;
    TGlobalHotkey *m_hotkey;
    TMacroRecorder *m_macroRecorder = nullptr;
    QString m_openDialogFolder;
    bool m_shutDown = false;
    int m_statusKind = 1;
};
