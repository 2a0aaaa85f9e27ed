// TCSVImportForm: the preview grid and the table options.
#include "dialogs/csvimportform.h"

#include "core/language/applylanguagefile.h"
#include "ui/colorbutton.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr const char *OptionCaptions[] = { "Border width", "Border width of cells", "Cell padding",
    "Cell vertical spacing", "Cell Horizontal spacing", "Border vertical spacing", "Border horizontal spacing" };

std::array<int *, 7> numbersOf(TCsvTableOptions &options)
{
    return { &options.borderWidth, &options.cellBorderWidth, &options.cellPadding, &options.cellVSpacing,
        &options.cellHSpacing, &options.borderVSpacing, &options.borderHSpacing };
}

} // namespace

TCSVImportForm::TCSVImportForm(QWidget *owner)
    : QDialog(owner)
    , vst(new QTableWidget(this))
{
    setObjectName(QStringLiteral("CSVImportForm"));
    setWindowTitle(QStringLiteral("Quillbox Pro - Import CSV as a New Table"));
    vst->setObjectName(QStringLiteral("vst"));
    vst->setSelectionBehavior(QAbstractItemView::SelectRows);
    vst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vst->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vst, 1);
    auto *options = new QFormLayout;
    for (size_t index = 0; index < m_numbers.size(); ++index) {
        auto *number = new QSpinBox(this);
        // Typed values beyond the limits are taken and then brought back within them.
        number->setRange(-99999, 99999);
        connect(number, &QSpinBox::valueChanged, this, &TCSVImportForm::optionEdited);
        m_numbers[index] = number;
        options->addRow(QString::fromLatin1(OptionCaptions[index]), number);
    }
    const auto colorBox = [this, options](const char *caption) {
        auto *box = new TColorButton(QStringLiteral("Default"), clNone, this);
        box->chooseColor = [this](TColor current) { return chooseColor ? chooseColor(current) : std::nullopt; };
        options->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    m_borderColor = colorBox("Border color");
    m_cellBorderColor = colorBox("Cells border color");
    m_tableColor = colorBox("Table color");
    layout->addLayout(options);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bSaveQ"));
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ApplyLanguageFile(*this);
    setOptions(TCsvTableOptions());
    resize(640, 520);
}

void TCSVImportForm::LoadCsvFile(const QString &fileName)
{
    vst->clear();
    vst->setRowCount(0);
    vst->setColumnCount(0);
    const std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(fileName);
    if (!lines)
        return;
    m_fileName = fileName;
    const int columns = CsvImport::ColumnCount(*lines);
    vst->setUpdatesEnabled(false);
    vst->setColumnCount(columns);
    vst->setRowCount(int(lines->size()));
    QStringList headers;
    for (int column = 0; column < columns; ++column)
        headers << QStringLiteral("Column %1").arg(column + 1);
    vst->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < int(lines->size()); ++row) {
        const QStringList &fields = (*lines)[size_t(row)];
        for (int column = 0; column < columns && column < fields.size(); ++column)
            vst->setItem(row, column, new QTableWidgetItem(fields[column].left(CsvImport::PreviewFieldLength)));
    }
    vst->horizontalHeader()->setMinimumSectionSize(5);
    vst->resizeColumnsToContents();
    vst->setUpdatesEnabled(true);
}

int TCSVImportForm::columnCount() const
{
    return vst->columnCount();
}

int TCSVImportForm::rowCount() const
{
    return vst->rowCount();
}

void TCSVImportForm::setOptions(const TCsvTableOptions &options)
{
    TCsvTableOptions values = options;
    values.clamp();
    const std::array<int *, 7> numbers = numbersOf(values);
    for (size_t index = 0; index < m_numbers.size(); ++index) {
        const QSignalBlocker quiet(m_numbers[index]);
        m_numbers[index]->setValue(*numbers[index]);
    }
    m_borderColor->setColor(values.borderColor);
    m_cellBorderColor->setColor(values.cellBorderColor);
    m_tableColor->setColor(values.tableColor);
}

void TCSVImportForm::optionEdited()
{
    setOptions(result().options);
}

TCsvImportResult TCSVImportForm::result() const
{
    TCsvImportResult result;
    const std::array<int *, 7> numbers = numbersOf(result.options);
    for (size_t index = 0; index < m_numbers.size(); ++index)
        *numbers[index] = m_numbers[index]->value();
    result.options.borderColor = m_borderColor->color();
    result.options.cellBorderColor = m_cellBorderColor->color();
    result.options.tableColor = m_tableColor->color();
    result.options.clamp();
    for (int column = 0; column < vst->columnCount(); ++column)
        result.columnWidths.push_back(vst->columnWidth(column));
    return result;
}
