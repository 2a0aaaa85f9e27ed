// TTableArea: tables in notes: inserting, properties, rows, columns and cells, the "Table" panel, background
// pictures, joining tables, turning a table into text, and CSV files imported as tables.
#pragma once

#include "editor/table/tableprompts.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QMenu;
class RichViewEdit;
class TEditorPrompts;
class TTablePanel;
class TWorkProgress;
struct TProgramSettings;

struct TTableContext
{
    TEditorPrompts &prompts;
    TTablePrompts &tablePrompts;
    // The focused rich-text editor; null without one.
    std::function<RichViewEdit *()> activeEditor;
    // The note editor while a note is shown (its content open); null otherwise.
    std::function<RichViewEdit *()> noteEditor;
    std::function<TProgramSettings &()> settings;
    std::function<void()> settingsChanged;
    // "LastOpenPicturePath": where the background picture dialogs start and what the open dialog remembers.
    QString &lastOpenPicturePath;
    // Hides the "Table" panel.
    std::function<void()> hidePanel;
    // The progress of long work over the window, with Cancel, until it is destroyed.
    std::function<std::unique_ptr<TWorkProgress>(const QString &title)> startProgress;
};

class TTableArea : public QObject, public TEditorArea
{
    Q_OBJECT
public:
    explicit TTableArea(TTableContext context);
    ~TTableArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The note editor whose caret the panel follows.
    void watchNote(RichViewEdit &editor);
    // The "Table" panel's boxes; null until the panel is first shown.
    TTablePanel *panel() const;
    // Fills the panel from the table at the note's caret (no undo step) while the panel shows.
    void UpdateTablePanel();
    // One box of the panel changed: one undo step.
    void TableCellPropDataChanged(NoteTables::TTableField field, int value);

    void insertTable(bool grid);
    void editProperties();
    // The background commands by their tags (0 and 1000 load a picture, 200 and 2000 save one).
    void qbaCellBackImgOpenExecute(int tag);
    void qbaJoinTablesExecute();
    void qbaRVTableToTextExecute();
    void qbaImportCSVasTableExecute();

private:
    TTablePanel *createPanel();
    bool panelShown() const;
    RichViewEdit *tableEditor() const;
    void buildBackgroundMenu(QMenu &menu, bool forTable);
    void updateBackgroundMenus();
    void loadBackground(bool forTable);
    void saveBackground(bool forTable);
    void tableChanged();
    // A table would pass the most cells a table holds.
    void tooManyCells();

    TTableContext m_context;
    QPointer<TTablePanel> m_panel;
    QPointer<RichViewEdit> m_note;
};
