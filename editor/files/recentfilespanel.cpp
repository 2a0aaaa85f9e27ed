// The recent-files side panel's list.
#include "editor/files/recentfilespanel.h"

#include "editor/files/recentfilesmodel.h"
#include "ui/zarnscrollablecontrol.h"

#include <QHeaderView>

namespace {

// Shows the recent-files model as a flat list with one selected row. A header click goes to the
// model, which decides column and direction, and the sort arrow is then set from the model. View
// rows equal the positions in the model's rows(), so an index's row is used directly to find the
// file name.
constexpr int NameColumnWidth = 100;

} // namespace

TRecentFilesPanel::TRecentFilesPanel(TRecentFilesModel &model, QWidget *parent)
    : QTreeView(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("vstFiles"));
    TzarnScrollableControl::scrollLikeATree(*this);
    setModel(&model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Needs the model set above; without it the header has no section to size.
    setColumnWidth(TRecentFilesModel::NameColumn, NameColumnWidth);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(model.sortColumn(), model.sortOrder());
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_model.headerClicked(column);
        header()->setSortIndicator(m_model.sortColumn(), m_model.sortOrder());
    });
    // Connected after setModel, so it runs once the view and its selection have handled the reset;
    // run earlier, the new selection would be cleared again.
    connect(&model, &QAbstractItemModel::modelReset, this, &TRecentFilesPanel::selectCurrentRow);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && openFile)
            openFile(m_model.rows()[size_t(index.row())].fileName);
    });
}

QString TRecentFilesPanel::selectedFile() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= m_model.rowCount())
        return {};
    return m_model.rows()[size_t(rows.first().row())].fileName;
}

void TRecentFilesPanel::selectCurrentRow()
{
    header()->setSortIndicator(m_model.sortColumn(), m_model.sortOrder());
    const int row = m_model.currentRow();
    // When the window's file is not listed, the reset leaves no row selected.
    if (row < 0)
        return;
    const QModelIndex index = m_model.index(row, 0);
    // The Rows flag selects every cell of the row, which selectedRows requires before it reports
    // the row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}
