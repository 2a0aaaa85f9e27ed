// TDocumentLifecycle: an editor window's document: file name, modified state, new, open, save, close, autosave.
#pragma once

#include "core/controller/maineditorwindow.h"
#include "document/datafilehost.h"
#include "document/datafilewriter.h"
#include "document/outlinedocument.h"
#include "editor/window/editorprompts.h"
#include "editor/window/filestamp.h"
#include "platform/clock/clocktimer.h"

#include <QObject>
#include <memory>
#include <vector>

class TDocumentView;
class TEditorPrompts;
class TOutlineIcons;
struct TEditorSettings;

namespace DocumentNames {
inline const QString DataFileExtension = QStringLiteral("qbx");
} // namespace DocumentNames

// Model code: it asks and tells the user only through TEditorPrompts and reaches the window through TDocumentView.
class TDocumentLifecycle : public QObject, public TDataFileHost
{
    Q_OBJECT

public:
    // Timer1's period.
    static constexpr int AutosaveTickMs = 30000;

    TDocumentLifecycle(TDocumentView &view, TEditorPrompts &prompts, const TEditorSettings &settings,
        TOutlineIcons &icons, QObject *parent = nullptr);
    ~TDocumentLifecycle() override;

    TOutlineDocument &document() { return m_document; }
    const TOutlineDocument &document() const { return m_document; }

    QString OpenFilename() const { return m_openFilename; }
    void setOpenFilename(const QString &fileName);
    bool IsModified() const { return m_isModified; }
    void setIsModified(bool modified);
    // The open file name ends in ".qbx": the outline commands work.
    bool HoldsDataFile() const { return m_holdsDataFile; }
    QString caption() const;
    // The save question is asked only once the window has been shown.
    bool ShownOnce = false;
    // Set by "Close This Window" and the end of the session: the close is a real one.
    bool EndingSession = false;
    // The scrambled item password entered last while "askpassonlyonce" is on; cleared when a data file is read.
    QByteArray RememberedItemPassword;

    // The status text beside the progress bar: the file's size and when it was saved last.
    QString fileStatusText() const;
    qint64 fileSize() const { return m_fileSize; }
    double lastSaveTime() const { return m_lastSaveTime; }

    // Commands.
    void qbaNewExecute();
    void qbaFileOpenExecute();
    bool qbaSaveQbxFileExecute();
    bool qbaSaveAsExecute();

    // What a new note starts with: "Templates\\Default.qbp" below the program folder, unless "WantBlankNotes" is
    // on or the file is missing.
    std::optional<QByteArray> defaultNoteContent() const;
    // Replaces the document by a new one (no question).
    void NewDocument();
    // The window's mode (TEditorMode): a data file, or the one item of a single note, drawing or painting file.
    int EditorMode() const { return m_editorMode; }
    // Resets the window to the mode (no question): the mode's untitled name and a document of its one item.
    void SetEditorMode(int mode);
    // Opens the file by its extension; false when it could not (and the user has been told why, unless the
    // password prompt was cancelled).
    bool OpenFile(const QString &fileName);
    // Saves by the extension; filterIndex 2 writes the 3.6 layout. True when the file was written.
    bool SaveToFile(const QString &fileName, int filterIndex);
    bool SaveDataFile(const QString &fileName);
    bool SaveDataFileV36(const QString &fileName);

    // The question before unsaved changes are dropped; false when the command must stop: "Cancel", or "Save"
    // when nothing was saved. It is asked once the window has been shown, or always with evenBeforeShown.
    bool askSaveQuestion(bool evenBeforeShown = false);
    // The window's close query: true when the window may close.
    bool CloseQuery();

    // Timer1: the autosave countdown.
    ClockTimer &Timer1() { return m_timer1; }
    void SetAutosaveTimer(bool enabled);
    // "EnableAutoSave" switched on or off (in the settings dialog, or by another window): the countdown starts or
    // stops at once, not only at the next open or save. Other changes of the settings leave the timer as it is.
    void followAutosaveSetting();
    void Timer1Timer();

    // The data-file reader's questions go to the user.
    std::optional<QString> askFilePassword(const QString &caption, const QString &fileName) override;
    // A wrong password is told and asked for again, until it is right or the user cancels.
    bool askAgainAfterWrongPassword(const QString &message, const QString &helpTopic) override;
    TOutlineFontRecord defaultOutlineFont() const override;
    std::optional<int32_t> appendCustomIcon(const QByteArray &iconFile) override;

signals:
    void captionChanged(const QString &caption);
    void modifiedChanged(bool modified);
    // The file's size or the time of its last save changed (fileStatusText).
    void fileStatusChanged();
    // "Save As..." moved the open document to another data file.
    void savedUnderNewName(const QString &oldFileName, const QString &newFileName);

private:
    enum class SaveOutcome { Saved, Declined, Failed, SaveElsewhere };
    struct DataFileSave
    {
        SaveOutcome outcome = SaveOutcome::Failed;
        QString message;
    };

    DataFileSave writeDataFile(const QString &fileName, TDataFileLayout layout);
    bool reportSave(const DataFileSave &save);
    void noteSaved(const QString &fileName);
    void stampFile(const QString &fileName);
    void replaceDocument(TOutlineDocument document);
    void setFileStatus(qint64 fileSize, double lastSaveTime);
    // Before the open file is written: false when someone else changed it on disk and the user did not choose
    // to overwrite it; saveElsewhere tells that the user asked for another name.
    bool mayOverwriteOpenFile(const QString &fileName, bool &saveElsewhere);
    bool loadDataFile(const QString &fileName);
    bool openSingleItemFile(const QString &fileName);
    void enterMode(int mode, TOutlineDocument document);
    bool saveSingleItemFile(const QString &fileName);
    void autosave();
    QString initialFolder() const;
    std::optional<TFileChoice> chooseDataFile(
        bool save, const QString &title, const QString &filter, const QString &defaultExtension);
    void updateCaption();
    qint64 nowSeconds() const;

    TDocumentView &m_view;
    TEditorPrompts &m_prompts;
    const TEditorSettings &m_settings;
    TOutlineIcons &m_icons;
    TOutlineDocument m_document;
    QString m_openFilename = DocumentNames::UntitledDataFile;
    bool m_holdsDataFile = true;
    int m_editorMode = 0;
    bool m_isModified = false;
    QString m_caption;
    // The shared dialogs remember the folder of the last chosen file.
    QString m_dialogFolder;
    qint64 m_lastLoadOrSaveSeconds = 0;
    double m_lastSaveTime = 0;
    qint64 m_fileSize = 0;
    // The file whose layout question autosave was refused for: autosave does not ask it again.
    QString m_autosaveDeclinedFile;
    // "EnableAutoSave" as the timer last followed it.
    bool m_autosaveFollowed = false;
    ClockTimer m_timer1;
    // The open file as it was read or written last, to tell another program's changes before a save.
    TFileStamp m_fileStamp;
    // While a data file is read: the custom icons it brought, applied only once it has loaded.
    std::unique_ptr<TOutlineIcons> m_loadIcons;
    std::vector<QByteArray> m_loadedIconFiles;
};
