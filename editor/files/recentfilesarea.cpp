// The recent-files side panel and its commands.
#include "editor/files/recentfilesarea.h"

#include "editor/files/recentfilesmodel.h"
#include "editor/files/recentfilespanel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/headercolumns.h"
#include "editor/window/panelregistry.h"
#include "editor/window/windowsettings.h"

#include <QAction>
#include <QHeaderView>

namespace {

using When = TEnabledWhen;

// Connects the recent-files model and panel to the window through the callbacks of a context. A
// table pairs each command with a pointer to one of those callbacks, so registerActions can give
// them all the same handler: fetch the selected file, pass its name on. The selection lives in the
// panel, and a change of it requests the update pass in which the commands are enabled or
// disabled. Columns are saved from the panel's header, the sort order from the model.
struct TRecentFileCommand
{
    TActionEntry entry;
    std::function<void(const QString &)> TRecentFilesContext::*run;
};

const TRecentFileCommand RecentFileCommands[] = {
    { { "qbaMRUFileOpen", "Open Selected File", {}, When::Always, "MRUlist" }, &TRecentFilesContext::open },
    { { "qbaMRUFileOpenNewWindow", "Open in New Window", {}, When::Always, "MRUlist" },
        &TRecentFilesContext::openInNewWindow },
    { { "qbaMRURemoveEntry", "Remove Entry From List of Files", {}, When::Always, "MRUlist" },
        &TRecentFilesContext::removeEntry },
};

} // namespace

TRecentFilesArea::TRecentFilesArea(TRecentFilesContext context)
    : m_context(std::move(context))
    , m_model(new TRecentFilesModel)
    , m_panel(new TRecentFilesPanel(*m_model))
{
    // The panel's constructor needs the model first, so the model gets its parent only here; from
    // then on it is deleted with the panel.
    m_model->setParent(m_panel);
    m_panel->openFile = [this](const QString &fileName) { m_context.open(fileName); };
    // The selection model exists because the panel's constructor has set the model; setting
    // another model later would leave this connection on the old one.
    QObject::connect(m_panel->selectionModel(), &QItemSelectionModel::selectionChanged, m_panel,
        [this] { m_context.requestUpdate(); });
}

// m_panel is a QPointer and reads null if the window deleted the panel first, so it is not deleted
// twice.
TRecentFilesArea::~TRecentFilesArea()
{
    // The panel belongs to the window once placed; unplaced it is ours.
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

void TRecentFilesArea::registerActions(TActionRegistry &actions)
{
    for (const TRecentFileCommand &command : RecentFileCommands) {
        auto run = command.run;
        actions.add(
            command.entry,
            [this, run] {
                // Read when the command runs, not when it was enabled, as the selection may have
                // gone since the last update pass.
                const QString fileName = selectedFile();
                if (!fileName.isEmpty())
                    (m_context.*run)(fileName);
            },
            [this](QAction &action, const TEditorState &) { action.setEnabled(!selectedFile().isEmpty()); });
    }
}

void TRecentFilesArea::registerPanels(TPanelRegistry &panels)
{
    panels.add(
        { "dpFiles", "Reopen", TPanelHost::Navigator, [this] { return m_panel.data(); }, true, "spbFilesClose" });
}

// The model's reset makes the panel select the row marked current, so no selection is made here.
void TRecentFilesArea::showRows(std::vector<TRecentFileRow> rows, const QString &openFileName)
{
    m_model->setRows(std::move(rows), openFileName);
}

QString TRecentFilesArea::selectedFile() const
{
    return m_panel ? m_panel->selectedFile() : QString();
}

TRecentFilesPanel &TRecentFilesArea::panel() const
{
    return *m_panel;
}

void TRecentFilesArea::applySettings(const TWindowSettings &settings)
{
    if (const auto columns = settings.Columns.find(QStringLiteral("vstFiles")); columns != settings.Columns.end())
        HeaderColumns::apply(*m_panel->header(), columns->second);
    // Direction 1 sorts down, any other value up. The model ignores a saved column out of range,
    // which is why the indicator below is read back from the model and not from the settings.
    m_model->sort(
        settings.FilesSortColumn, settings.FilesSortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_panel->header()->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
}

void TRecentFilesArea::captureSettings(TWindowSettings &settings) const
{
    settings.FilesSortColumn = m_model->sortColumn();
    settings.FilesSortDirection = m_model->sortOrder() == Qt::DescendingOrder ? 1 : 0;
    settings.Columns[QStringLiteral("vstFiles")] = HeaderColumns::capture(*m_panel->header());
}
