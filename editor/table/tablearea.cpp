// TTableArea: the table commands, the "Table" panel and the CSV import.
#include "editor/table/tablearea.h"

#include "core/messages/localizedtext.h"
#include "core/settings/programsettings.h"
#include "core/utils/waitcursor.h"
#include "core/utils/workprogress.h"
#include "editor/table/csvtable.h"
#include "editor/table/tablepanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/panelregistry.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richpicturefile.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QScrollArea>

namespace {

using When = TEnabledWhen;
constexpr const char *Table = "table";

// This is the shared condition of the table commands. They are registered with When::Always and
// take their enabled state from an update function that calls this one.
bool tableAtCaret(const TEditorState &state)
{
    return isEnabled(When::NoteFocused, state) && state.CaretInTable;
}

// A command that takes a count of rows or columns, stored as a member function pointer so that one
// loop in registerActions can serve all of them.
struct TTableCommand
{
    const char *name;
    const char *caption;
    // A false result is shown to the user as the too-many-cells warning.
    bool (RichViewEdit::*edit)(int);
};

constexpr TTableCommand RowColumnCommands[] = {
    { "rvActionTableInsertRowsAbove1", "Insert Row Above", &RichViewEdit::insertRowsAbove },
    { "rvActionTableInsertRowsBelow1", "Insert Row Below", &RichViewEdit::insertRowsBelow },
    { "rvActionTableInsertColLeft1", "Insert Column Left", &RichViewEdit::insertColumnsLeft },
    { "rvActionTableInsertColRight1", "Insert Column Right", &RichViewEdit::insertColumnsRight },
};

// Like TTableCommand, but the editing method takes no count and its result is not looked at.
struct TCellCommand
{
    const char *name;
    const char *caption;
    bool (RichViewEdit::*edit)();
};

constexpr TCellCommand CellCommands[] = {
    { "rvActionTableDeleteRows1", "Delete Rows", &RichViewEdit::deleteRows },
    { "rvActionTableDeleteCols1", "Delete Columns", &RichViewEdit::deleteColumns },
    { "rvActionTableDeleteTable1", "Delete Table", &RichViewEdit::deleteTable },
    { "rvActionTableMergeCells1", "Merge Cells", &RichViewEdit::mergeCells },
    { "rvActionTableSplitCells1", "Split Cells", &RichViewEdit::splitCells },
};

// The background menu entries: their tags, cell entries first; tag 200 saves a cell's picture.
struct TBackgroundEntry
{
    // "%1" becomes "Table" or "Cell" when the menu is built; captions without it are used as they
    // stand.
    const char *caption;
    // For the style entries the table tag must stay ten times the cell tag, because
    // updateBackgroundMenus divides it by 10 to compare both menus with the same numbers.
    int cellTag;
    int tableTag;
};

// The menu shows the entries in this order. Tags 0, 1000, 200 and 2000 are handled by
// qbaCellBackImgOpenExecute; the others go on to NoteTables::ApplyBackgroundStyle and must be ones
// it knows.
constexpr TBackgroundEntry BackgroundEntries[] = {
    { "Load %1 Background Image...", 0, 1000 },
    { "Save %1 Background Image", 200, 2000 },
    { "Clear %1 Background Image", 100, 101 },
    { "Tiled", 2, 20 },
    { "Centered", 4, 40 },
    { "Stretch To Fit", 3, 30 },
};

// The description comes before the bar, the patterns after it, separated by semicolons.
const QString PictureFilter = QStringLiteral(
    "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.ico *.tif *.tiff *.webp)|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico;*.tif;"
    "*.tiff;*.webp");

// Picks the file extension for saving a background from the class name stored with the picture.
// The comparison is exact, including case.
QString suffixOf(const QString &pictureClass)
{
    if (pictureClass == QLatin1String("TJPEGImage"))
        return QStringLiteral("jpg");
    if (pictureClass == QLatin1String("TBitmap"))
        return QStringLiteral("bmp");
    if (pictureClass == QLatin1String("TGIFImage"))
        return QStringLiteral("gif");
    if (pictureClass == QLatin1String("TIcon"))
        return QStringLiteral("ico");
    // Every class name not listed above ends up here, an empty one included.
    return QStringLiteral("png");
}

} // namespace

TTableArea::TTableArea(TTableContext context)
    : m_context(std::move(context))
{
}

// m_panel is a QPointer, so it is already null if the panel was destroyed earlier, and nothing is
// deleted twice.
TTableArea::~TTableArea()
{
    // The dock layer owns the panel once it has placed it; until then it is the area's.
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

// Also null again once the panel has been destroyed, since the QPointer clears itself.
TTablePanel *TTableArea::panel() const
{
    return m_panel.data();
}

// Runs from the factory in registerPanels. The panel starts without a parent and gets one when the
// scroll area takes it.
TTablePanel *TTableArea::createPanel()
{
    m_panel = new TTablePanel;
    m_panel->setObjectName(QStringLiteral("TablePropsPanel"));
    connect(m_panel, &TTablePanel::fieldChanged, this, &TTableArea::TableCellPropDataChanged);
    connect(m_panel, &TTablePanel::closeClicked, this, [this] { m_context.hidePanel(); });
    connect(m_panel, &TTablePanel::shown, this, &TTableArea::UpdateTablePanel);
    connect(&m_panel->advancedButton(), &QAbstractButton::clicked, this, [this] { editProperties(); });
    // The chooser works in QColor, so the colour is converted on the way in and back again on the
    // way out. An empty result means that no colour was chosen.
    m_panel->setColorChooser([this](TColor current) -> std::optional<TColor> {
        const std::optional<QColor> chosen = m_context.prompts.chooseColor(colorToQColor(colorToRgb(current)));
        return chosen ? std::optional(qColorToColor(*chosen)) : std::nullopt;
    });
    // The entries are built once here; later only their enabled and checked states change, in
    // updateBackgroundMenus.
    buildBackgroundMenu(m_panel->cellBackgroundMenu(), false);
    buildBackgroundMenu(m_panel->tableBackgroundMenu(), true);
    return m_panel.data();
}

// The null test must come first, as the panel may not exist yet. isVisible is also false while a
// parent of the panel is hidden, so a panel in a hidden dock counts as not shown.
bool TTableArea::panelShown() const
{
    return m_panel && m_panel->isVisible();
}

void TTableArea::registerActions(TActionRegistry &actions)
{
    // Handed to every command that needs nothing more than the caret in a table; joining tables
    // has a stricter test of its own.
    const TActionUpdate whenTable
        = [](QAction &action, const TEditorState &state) { action.setEnabled(tableAtCaret(state)); };
    actions.add({ "rvActionInsertTable1", "Insert Table...", {}, When::NoteFocused, Table, "Insert Table" },
        [this] { insertTable(false); });
    actions.add({ "qbaInsertTableUI", "Quick Table...", {}, When::NoteFocused, Table, "Quick Insert a Table" },
        [this] { insertTable(true); });
    actions.add(
        { "rvActionTableProperties1", "Table and Cell Properties...", {}, When::Always, Table },
        [this] { editProperties(); }, whenTable);
    for (const TTableCommand &command : RowColumnCommands)
        actions.add(
            { command.name, command.caption, {}, When::Always, Table },
            [this, edit = command.edit] {
                // The editor is looked up when the command runs, not when it is registered,
                // because the focused editor can change in between.
                RichViewEdit *editor = tableEditor();
                if (editor && !(editor->*edit)(1))
                    tooManyCells();
            },
            whenTable);
    for (const TCellCommand &command : CellCommands)
        actions.add(
            { command.name, command.caption, {}, When::Always, Table },
            [this, edit = command.edit] {
                // A null editor makes the command do nothing, even if the action was still enabled
                // from an earlier state.
                if (RichViewEdit *editor = tableEditor())
                    (editor->*edit)();
            },
            whenTable);
    actions.add(
        { "qbaJoinTables", "Join Tables into One Table", {}, When::Always, Table }, [this] { qbaJoinTablesExecute(); },
        [this](QAction &action, const TEditorState &state) {
            // The caret in a table is not enough here: the item before that table must be a table
            // too. The editor is tested for null before CanJoinTables gets a reference to it.
            const RichViewEdit *editor = tableEditor();
            action.setEnabled(tableAtCaret(state) && editor && NoteTables::CanJoinTables(*editor));
        });
    actions.add(
        { "qbaRVTableToText", "Convert Table To Text", {}, When::Always, Table }, [this] { qbaRVTableToTextExecute(); },
        whenTable);
    actions.add({ "qbaImportCSVasTable", "Import CSV as a new Table", {}, When::NoteFocused, Table },
        [this] { qbaImportCSVasTableExecute(); });
}

void TTableArea::registerPanels(TPanelRegistry &panels)
{
    TPanelEntry entry { "dpTableProps", "Table", TPanelHost::Tools, [this] {
                           // The boxes scroll rather than make the dock, and with it the window, taller.
                           auto *scroll = new QScrollArea;
                           scroll->setObjectName(QStringLiteral("TablePropsScroll"));
                           scroll->setFrameShape(QFrame::NoFrame);
                           scroll->setWidgetResizable(true);
                           // setWidget makes the scroll area the owner of the panel, so from here
                           // on the destructor leaves the panel alone.
                           scroll->setWidget(createPanel());
                           return scroll;
                       } };
    // The factory waits until the panel is first shown, which is why the other methods must allow
    // for a null m_panel.
    entry.madeWhenShown = true;
    panels.add(entry);
}

// Refreshes just the background menus; the panel's boxes are refilled by UpdateTablePanel. The
// panelShown test also protects updateBackgroundMenus, which uses m_panel unchecked.
void TTableArea::updateActions(TActionRegistry &, const TEditorState &)
{
    if (panelShown())
        updateBackgroundMenus();
}

// Call it once for each editor: a second call would connect the same signals again and fill the
// panel twice for every change.
void TTableArea::watchNote(RichViewEdit &editor)
{
    m_note = &editor;
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &TTableArea::UpdateTablePanel);
    // A selection of cells given up with a click where the caret already stands moves no caret.
    connect(&editor, &QTextEdit::selectionChanged, this, &TTableArea::UpdateTablePanel);
    // The two signals above would miss an edit that leaves both caret and selection where they
    // are.
    connect(&editor, &RichView::change, this, &TTableArea::UpdateTablePanel);
}

// The focused editor comes first, and the note editor steps in only when none has the focus. A
// focused editor whose caret is outside a table therefore gives null; the note is not tried
// instead.
RichViewEdit *TTableArea::tableEditor() const
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        editor = m_context.noteEditor();
    return editor && editor->tableProps() ? editor : nullptr;
}

void TTableArea::UpdateTablePanel()
{
    // A hidden panel is filled when it shows again.
    if (!panelShown())
        return;
    // The panel follows the note editor, not whichever editor has the focus.
    RichViewEdit *editor = m_context.noteEditor();
    // Without a note, or with the caret outside a table, the panel is given an empty optional
    // instead of keeping the values of the last table.
    m_panel->fill(editor ? NoteTables::PanelValues(*editor) : std::nullopt);
    updateBackgroundMenus();
}

// Reached from the panel's fieldChanged signal. A read-only note is refused here, before
// ApplyField is called.
void TTableArea::TableCellPropDataChanged(NoteTables::TTableField field, int value)
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor || editor->isReadOnly() || !editor->tableProps())
        return;
    NoteTables::ApplyField(*editor, field, value);
}

// The grid flag only selects how the size is asked for: true from "Quick Table...", false from
// "Insert Table...".
void TTableArea::insertTable(bool grid)
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    const std::optional<TTableSize> size = m_context.tablePrompts.chooseTableSize(grid);
    // A cancelled prompt and a size with no rows or no columns both leave the text untouched.
    if (size && size->rows > 0 && size->columns > 0)
        editor->insertTable(size->rows, size->columns);
}

void TTableArea::editProperties()
{
    RichViewEdit *editor = tableEditor();
    if (!editor)
        return;
    // These values serve twice: the dialog starts from them, and ApplyPanelValues compares the
    // result with them. If only the border width goes from 1 to 2, that is the one field written,
    // and the other cell values stay as they are.
    const std::optional<NoteTables::TTablePanelValues> before = NoteTables::PanelValues(*editor);
    if (!before)
        return;
    const std::optional<NoteTables::TTablePanelValues> after = m_context.tablePrompts.editTableProperties(*before);
    if (after)
        NoteTables::ApplyPanelValues(*editor, *before, *after);
}

void TTableArea::buildBackgroundMenu(QMenu &menu, bool forTable)
{
    for (const TBackgroundEntry &entry : BackgroundEntries) {
        QString caption = QString::fromLatin1(entry.caption);
        // For the cell menu, "Load %1 Background Image..." becomes "Load Cell Background
        // Image...".
        caption.replace(QStringLiteral("%1"), forTable ? QStringLiteral("Table") : QStringLiteral("Cell"));
        QAction *action = menu.addAction(
            caption, this, [this, tag = forTable ? entry.tableTag : entry.cellTag] { qbaCellBackImgOpenExecute(tag); });
        // The tag is stored on the action as well, so that updateBackgroundMenus can tell which
        // command it is looking at.
        action->setData(forTable ? entry.tableTag : entry.cellTag);
        // The cell tag is tested for both menus, so the table entries 20, 30 and 40 become
        // checkable too.
        if (entry.cellTag >= 2 && entry.cellTag <= 4)
            action->setCheckable(true);
    }
    menu.addSeparator();
    // Has no handler and no data: choosing it just closes the menu, and updateBackgroundMenus
    // passes over it.
    menu.addAction(QStringLiteral("Cancel"));
}

// Uses m_panel without a test, so callers must check panelShown first, as updateActions and
// UpdateTablePanel do.
void TTableArea::updateBackgroundMenus()
{
    RichViewEdit *editor = m_context.noteEditor();
    const std::optional<NoteTables::TTablePanelValues> values
        = editor ? NoteTables::PanelValues(*editor) : std::nullopt;
    const auto update = [&values](QMenu &menu, bool forTable) {
        const RichBackgroundStyle style = !values ? RichBackgroundStyle::Color
            : forTable                            ? values->table.background.style
                                                  : values->cellBackground;
        for (QAction *action : menu.actions()) {
            if (action->isSeparator() || !action->data().isValid())
                continue;
            const int tag = action->data().toInt();
            const bool loads = tag == 0 || tag == 1000;
            // Loading needs only a table at the caret; the other entries also need a picture
            // style. After a clear the style is Color, so saving and the three styles are disabled
            // until a picture is loaded again.
            action->setEnabled(values.has_value() && (loads || style != RichBackgroundStyle::Color));
            if (action->isCheckable()) {
                // Table tag 30 gives 3, the same number as the cell entry "Stretch To Fit", so one
                // comparison serves both menus.
                const int shown = forTable ? tag / 10 : tag;
                // Style Color gives 0, which matches no checkable entry, so no entry is ticked.
                const int wanted = style == RichBackgroundStyle::Tiled ? 2
                    : style == RichBackgroundStyle::Stretched          ? 3
                    : style == RichBackgroundStyle::Centered           ? 4
                                                                       : 0;
                action->setChecked(shown == wanted);
            }
        }
    };
    update(m_panel->cellBackgroundMenu(), false);
    update(m_panel->tableBackgroundMenu(), true);
}

// loadBackground and saveBackground use the note editor without testing it and rely on the checks
// made here.
void TTableArea::qbaCellBackImgOpenExecute(int tag)
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor || editor->isReadOnly() || !editor->tableProps())
        return;
    if (tag == 0 || tag == 1000)
        loadBackground(tag == 1000);
    else if (tag == 200 || tag == 2000)
        saveBackground(tag == 2000);
    else
        NoteTables::ApplyBackgroundStyle(*editor, tag);
    // Qt flips the tick of a checkable action when it is clicked, even if the style did not
    // change, so the menus are set again from the table's real state.
    UpdateTablePanel();
}

void TTableArea::loadBackground(bool forTable)
{
    RichViewEdit *editor = m_context.noteEditor();
    TFileDialogRequest request;
    request.title = QStringLiteral("Zarn Quillbox Pro - ")
        + LocalizedText(TextNumbers::OpenImageAsCellBackground, QStringLiteral("Open Image As Cell Background"));
    request.initialFolder = m_context.lastOpenPicturePath;
    request.filter = PictureFilter;
    const std::optional<TFileChoice> chosen = m_context.prompts.chooseFile(request);
    if (!chosen)
        return;
    // Remembered before the file is read, so the next dialog starts in this folder even if the
    // picture turns out to be unreadable.
    m_context.lastOpenPicturePath = QFileInfo(chosen->fileName).absolutePath();
    QFile file(chosen->fileName);
    // A file that cannot be opened and one that holds no readable picture both end as an empty
    // optional and share one message.
    const std::optional<RichPicture> picture
        = file.open(QIODevice::ReadOnly) ? RichPictureFile::read(chosen->fileName, file.readAll()) : std::nullopt;
    if (!picture) {
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("The picture \"%1\" cannot be read; the table stays as it was.")
                .arg(QFileInfo(chosen->fileName).fileName()));
        return;
    }
    RichBackground background;
    background.pictureClass = picture->className;
    background.picture = picture->bytes;
    NoteTables::ApplyBackgroundPicture(*editor, forTable, background);
}

void TTableArea::saveBackground(bool forTable)
{
    RichViewEdit *editor = m_context.noteEditor();
    // No picture means no dialog. For cells this is the first target cell that has one, not
    // necessarily the cell with the caret.
    const std::optional<RichBackground> background = NoteTables::BackgroundPicture(*editor, forTable);
    if (!background)
        return;
    const QString suffix = suffixOf(background->pictureClass);
    TFileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Zarn Quillbox Pro - Save Background Image");
    request.initialFolder = m_context.lastOpenPicturePath;
    request.defaultExtension = suffix;
    // arg replaces both places at once: with "jpg" the filter is "Picture (*.jpg)|*.jpg".
    request.filter = QStringLiteral("Picture (*.%1)|*.%1").arg(suffix);
    const std::optional<TFileChoice> chosen = m_context.prompts.chooseFile(request);
    if (!chosen)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(chosen->fileName);
    // The tests stop at the first failure, so a short write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(background->picture) != background->picture.size()
        || !file.commit())
        m_context.prompts.showMessage(
            TMessageKind::Error, QStringLiteral("The picture could not be saved to \"%1\".").arg(chosen->fileName));
}

void TTableArea::qbaJoinTablesExecute()
{
    // JoinTables gives a text only when it has changed nothing, so a message always means that
    // both tables are still there.
    if (RichViewEdit *editor = tableEditor())
        if (const std::optional<QString> error = NoteTables::JoinTables(*editor))
            m_context.prompts.showMessage(TMessageKind::Warning, *error);
}

void TTableArea::tooManyCells()
{
    m_context.prompts.showMessage(TMessageKind::Warning, NoteTables::TooManyCellsText());
}

void TTableArea::qbaRVTableToTextExecute()
{
    if (RichViewEdit *editor = tableEditor())
        NoteTables::ConvertTableToText(*editor);
}

// Works on the note editor and needs no table at the caret, because the import makes a new one.
void TTableArea::qbaImportCSVasTableExecute()
{
    RichViewEdit *editor = m_context.noteEditor();
    if (!editor)
        return;
    TProgramSettings &settings = m_context.settings();
    TFileDialogRequest request;
    request.title = QStringLiteral("Zarn Quillbox Pro - ")
        + LocalizedText(TextNumbers::ImportCsvAsTable, QStringLiteral("Import CSV file as a Table"));
    request.initialFolder = settings.LastImportTextPath;
    request.defaultExtension = QStringLiteral("csv");
    request.filter = QStringLiteral("Comma Separated Values files (*.csv)|*.csv");
    const std::optional<TFileChoice> chosen = m_context.prompts.chooseFile(request);
    if (!chosen)
        return;
    // Stored and announced before the file is opened, so the folder is kept even if the import is
    // cancelled or fails later.
    settings.LastImportTextPath = QFileInfo(chosen->fileName).absolutePath();
    m_context.settingsChanged();
    // Checked before the options dialog, so the user does not set up columns for a file that
    // cannot be opened.
    if (const std::optional<QString> error = CsvTable::OpenError(chosen->fileName)) {
        m_context.prompts.showMessage(TMessageKind::Error, CsvTable::UnreadableText(chosen->fileName, *error));
        return;
    }
    const std::optional<TCsvImportResult> options = m_context.tablePrompts.importCsv({ chosen->fileName });
    if (!options)
        return;
    // The lambda limits the life of the wait cursor and the progress display: both are gone before
    // the switch below shows a message.
    const CsvTable::TImportResult imported = [&] {
        const WaitCursor waiting;
        const std::unique_ptr<TWorkProgress> progress = m_context.startProgress(QStringLiteral("Import CSV"));
        return CsvTable::Import(*editor, chosen->fileName, *options, progress.get());
    }();
    switch (imported.outcome) {
    case CsvTable::TImportOutcome::NoColumns:
        m_context.prompts.showMessage(TMessageKind::Warning,
            QStringLiteral("Please define which columns data goes to which field by clicking on the column headers."));
        break;
    case CsvTable::TImportOutcome::TooManyCells:
        m_context.prompts.showMessage(
            TMessageKind::Warning, CsvImport::TooManyCellsText(imported.rows, imported.columns));
        break;
    case CsvTable::TImportOutcome::Unreadable:
        m_context.prompts.showMessage(TMessageKind::Error, CsvTable::UnreadableText(chosen->fileName, imported.error));
        break;
    // The panel is refreshed at once, so that it matches the place where the caret stands after
    // the import.
    case CsvTable::TImportOutcome::Inserted:
        UpdateTablePanel();
        break;
    // These outcomes end without a message, and the panel is not refilled here.
    case CsvTable::TImportOutcome::NoFile:
    case CsvTable::TImportOutcome::Cancelled:
        break;
    }
}
