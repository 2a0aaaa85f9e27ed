// TToolsArea: the "T&ools" menu's smaller tools: word statistics, screen capture into the note, backups, the
// version check, saving and restoring the settings, and copying the command line that reopens the focused item.
#pragma once

#include "dialogs/statistics/wordtable.h"
#include "editor/window/editorarea.h"
#include "platform/richtext/richobject.h"
#include "ui/modalresult.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class AbstractRegistry;
class RichViewEdit;
class TEditorPrompts;
struct TImportsPrompts;
class TOutlineDocument;
class TOutlineNode;
class TVersionCheck;
struct TStatisticsInput;
struct TVersionCheckResult;

struct TDownloadRequest
{
    QStringList addresses;
    QString cacheFolder;
    // Starts at once and closes by itself when all are done.
    bool automatic = false;
    // Keeps the dialog's placement; none: not kept.
    AbstractRegistry *registry = nullptr;
};

// How the tools reach their dialogs; the window's prompts run them, tests script them.
struct TToolsPrompts
{
    virtual ~TToolsPrompts() = default;
    // The statistics dialog over what was counted, shown modally; the spell checker marks the words it refuses
    // (none: no word is misspelled).
    virtual void showStatistics(const TStatisticsInput &input, const TWordTable::SpellCheck &spellCheck) = 0;
    // The backup dialog over the settings store; its modal result (mrYes: close the window after the backup).
    virtual ModalResult runBackup(AbstractRegistry &registry, const QString &defaultSource) = 0;
    // The user drags an area of the frozen screen, which goes onto the clipboard. None when the capture was
    // cancelled, when the area is too small for the clipboard (under 2 x 2 pixels), or when the screen cannot be
    // grabbed (that is said).
    virtual std::optional<QImage> captureScreenArea() = 0;
    // The address box of "Insert Image from URL..." with the proposed address; none when cancelled.
    virtual std::optional<QString> askImageUrl(const QString &proposal) = 0;
    // The download dialog; the file it saved last when it ended with OK (empty when none was saved), none when
    // it was closed.
    virtual std::optional<QString> downloadUrls(const TDownloadRequest &request) = 0;
};

struct TToolsContext
{
    TEditorPrompts &prompts;
    TToolsPrompts &tools;
    std::function<TOutlineDocument &()> document;
    // The focused rich-text editor, else the note editor.
    std::function<RichViewEdit *()> noteEditor;
    std::function<TOutlineNode *()> focusedNode;
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    // Copies the shown page back into its record before items are read as a whole.
    std::function<void()> storeCurrentItem;
    std::function<QString()> openFileName;
    // The window's minimised state, minimising it and bringing it back.
    std::function<bool()> isMinimized;
    std::function<void()> minimize;
    std::function<void()> restore;
    // The settings store; none for a window made without the controller (backups and settings files then
    // stay disabled).
    std::function<AbstractRegistry *()> registry;
    // Writes what the program and the window hold now into the settings store.
    std::function<void()> saveSettings;
    // The settings store was restored from a file: the program and the window take its values at once.
    std::function<void()> settingsRestored;
    // Closes the window for good (not to the notification area).
    std::function<void()> closeForGood;
    std::function<void(const QString &address)> openAddress;
    // The folder the program writes its files to, and the folder a backup starts from.
    QString programFolder;
    QString dataFolder;
    // The Paste-As dialog a capture goes through; none: a capture inserts nothing.
    TImportsPrompts *pasteAs = nullptr;
    // Started with "-noloadsettings".
    std::function<bool()> noLoadSettings = {};
    // The window's spell checker for the statistics: true when it accepts the word.
    TWordTable::SpellCheck spellCheck = {};
    // The open document has changes that are not saved.
    std::function<bool()> documentModified = {};
};

class TToolsArea : public TEditorArea
{
public:
    explicit TToolsArea(TToolsContext context);
    ~TToolsArea() override;

    void registerActions(TActionRegistry &actions) override;

    // "Word Count and Statistics..." of the shown note.
    void qbaDocumentStatisticsExecute();
    // Scope: 0 the selected items, 1 all items, 2 the focused item's level, 3 the stored selection of the first
    // selected note.
    void qbaDocStatsExecute(int scope);
    void qbaCaptureAreaOfScreenExecute();
    void actBackupFilesExecute();
    void qbaCheckForUpdatesExecute();
    void saveSettingsExecute();
    void restoreSettingsExecute();
    void copyFileNameAndIdExecute();
    void qbaInsertImageFromURLExecute();
    void qbaDownloadFromURLsExecute();
    void actSaveSelectedImageAsExecute();

    // The message boxes of a version check's result.
    void showVersionResult(const TVersionCheckResult &result);
    bool versionCheckRunning() const;
    QString settingsFileName() const;
    // The version server of the setting "UpdateServerURL".
    QUrl versionServer() const;

    static QString captureQuestion();
    // Said before a backup while the open document has unsaved changes.
    static QString unsavedChangesNote(const QString &fileName);
    // The folder a backup starts from: the program's data folder, or the open document's folder when there is
    // no data folder.
    QString backupSource() const;
    // Where downloads are saved: "downloadcache" in the program's folder.
    QString downloadCache() const;
    // The picture at the note editor's caret; none when the caret is not at a picture.
    std::optional<RichPicture> pictureAtCaret() const;
    // The name the save dialog proposes for a picture: its stored file name's own name (or "Image") with the
    // extension of its format.
    static QString proposedPictureName(const RichPicture &picture);

private:
    // The Paste-As dialog over the clipboard; the picture kind chosen goes into the note.
    void pasteCapture();

    TToolsContext m_context;
    QPointer<TVersionCheck> m_versionCheck;
};
