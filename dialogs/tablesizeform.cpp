// TTableSizeForm: rows, columns and the size grid.
#include "dialogs/tablesizeform.h"

#include "dialogs/tablesizegrid.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Asks for a table size in one of two shapes: a dialog with number boxes, grid and buttons, or a
// pop-up holding the grid alone. In the pop-up the box pointers stay null, and that decides
// whether rows() and columns() read the boxes or the grid's mark. The limit applies to rows and
// columns separately, not to their product.
constexpr int MostCells = 1000;

} // namespace

TTableSizeForm::TTableSizeForm(bool gridOnly, QWidget *owner)
    : QDialog(owner, gridOnly ? Qt::Popup : Qt::Dialog)
    , m_grid(new TTableSizeGrid(this))
{
    setWindowTitle(QStringLiteral("Insert Table"));
    auto *layout = new QVBoxLayout(this);
    if (!gridOnly) {
        auto *form = new QFormLayout;
        m_rows = new QSpinBox(this);
        m_rows->setObjectName(QStringLiteral("seRows"));
        m_rows->setRange(1, MostCells);
        m_columns = new QSpinBox(this);
        m_columns->setObjectName(QStringLiteral("seColumns"));
        m_columns->setRange(1, MostCells);
        form->addRow(QStringLiteral("Number of &columns:"), m_columns);
        form->addRow(QStringLiteral("Number of &rows:"), m_rows);
        layout->addLayout(form);
        // Has to follow the creation of both boxes, because setSize writes to both once m_rows is
        // set.
        setSize(2, 2);
    }
    layout->addWidget(m_grid);
    connect(m_grid, &TTableSizeGrid::chosen, this, [this](int rows, int columns) {
        // The size is stored before the dialog closes, so that rows() and columns() return the
        // clicked block afterwards.
        setSize(rows, columns);
        accept();
    });
    if (!gridOnly) {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }
}

int TTableSizeForm::rows() const
{
    // Hovering over the grid changes its mark but not the boxes. In the pop-up, with nothing
    // marked, the result is not positive: a default QSize is -1 by -1.
    return m_rows ? m_rows->value() : m_grid->marked().height();
}

int TTableSizeForm::columns() const
{
    return m_columns ? m_columns->value() : m_grid->marked().width();
}

void TTableSizeForm::setSize(int rows, int columns)
{
    if (m_rows) {
        m_rows->setValue(rows);
        m_columns->setValue(columns);
    }
    // QSize takes the width first, hence columns before rows. A size beyond the grid is kept as
    // given and marks the cells that exist.
    m_grid->mark({ columns, rows });
}
