// TCSVImportForm: the preview grid and the table options.
#include "dialogs/csvimportform.h"

#include "core/language/applylanguagefile.h"
#include "core/messages/helptopics.h"
#include "core/messages/messageboxes.h"
#include "dialogs/csvpreviewmodel.h"
#include "dialogs/dialogplacement.h"
#include "platform/registry/abstractregistry.h"
#include "platform/richtext/rvfformat.h"
#include "ui/colorbutton.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Lets the user look at a comma-separated file as a grid and set the options of the table it will
// become. LoadCsvFile reads the file and hands its lines to the preview model; the option boxes
// are filled by setOptions and read back by result(), which adds the grid's current column widths.
// OK goes through importProblem and closes the form only when that finds nothing. The window's
// place is loaded at the end of construction and saved in done().
const QString SettingsKey = QStringLiteral("Software\\Quillbox Pro 4\\CSVImportForm");
const QString PlacementPrefix = QStringLiteral("MainWindow.");

constexpr const char *OptionCaptions[] = { "Border width", "Border width of cells", "Cell padding",
    "Cell vertical spacing", "Cell Horizontal spacing", "Border vertical spacing", "Border horizontal spacing" };

// Gives the seven numbers in the order of OptionCaptions and of the spin boxes in m_numbers, so
// one index means the same option in all three; a new or moved entry must change in each place.
// The pointers lead into the given options and are good only while that object lives.
std::array<int *, 7> numbersOf(TCsvTableOptions &options)
{
    return { &options.borderWidth, &options.cellBorderWidth, &options.cellPadding, &options.cellVSpacing,
        &options.cellHSpacing, &options.borderVSpacing, &options.borderHSpacing };
}

} // namespace

// Creates the widgets first, because ApplyLanguageFile and setOptions work on finished ones:
// setOptions writes to all seven spin boxes and three colour boxes. The form may be built without
// a registry; then loading and saving the placement do nothing.
TCSVImportForm::TCSVImportForm(QWidget *owner, AbstractRegistry *registry)
    : TWinMagnetDialog(owner)
    , showWarning([](const QString &text) { ShowMessageBox(mkWarning, text); })
    , m_registry(registry)
    , m_preview(new TCsvPreviewModel(this))
    , vst(new QTableView(this))
{
    setObjectName(QStringLiteral("CSVImportForm"));
    setWindowTitle(QStringLiteral("Quillbox Pro - Import CSV as a New Table"));
    vst->setObjectName(QStringLiteral("vst"));
    vst->setModel(m_preview);
    vst->setSelectionBehavior(QAbstractItemView::SelectRows);
    vst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vst->verticalHeader()->hide();
    vst->horizontalHeader()->setMinimumSectionSize(5);
    vst->horizontalHeader()->setDefaultSectionSize(100);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vst, 1);
    auto *options = new QFormLayout;
    for (size_t index = 0; index < m_numbers.size(); ++index) {
        auto *number = new QSpinBox(this);
        // Typed values beyond the limits are taken and then brought back within them.
        number->setRange(-99999, 99999);
        // Fires for changes made by the user; setOptions blocks it while it writes the boxes
        // itself.
        connect(number, &QSpinBox::valueChanged, this, &TCSVImportForm::optionEdited);
        m_numbers[index] = number;
        options->addRow(QString::fromLatin1(OptionCaptions[index]), number);
    }
    // The drop-down's "Default" gives the colour the form starts with.
    const auto colorBox = [this, options](const char *caption, TColor defaultColor) {
        auto *box = new TColorButton(QStringLiteral("Default"), defaultColor, this);
        // Looks up the form's chooseColor at the moment of the click, so it can be assigned after
        // construction. While it is empty, the answer is no colour.
        box->chooseColor = [this](TColor current) { return chooseColor ? chooseColor(current) : std::nullopt; };
        options->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    const TCsvTableOptions defaults;
    m_borderColor = colorBox("Border color", defaults.borderColor);
    m_cellBorderColor = colorBox("Cells border color", defaults.cellBorderColor);
    m_tableColor = colorBox("Table color", defaults.tableColor);
    layout->addLayout(options);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bSaveQ"));
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TCSVImportForm::okClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(QString()); });
    layout->addWidget(buttons);
    ApplyLanguageFile(*this);
    setOptions(TCsvTableOptions());
    resize(640, 520);
    // Comes after resize(), so that a stored size replaces the 640 by 520 the form starts with.
    loadPlacement();
}

TCSVImportForm::~TCSVImportForm() = default;

void TCSVImportForm::loadPlacement()
{
    if (!m_registry || !m_registry->openKey(SettingsKey, false))
        return;
    TDialogPlacement::load(*m_registry, PlacementPrefix).applyTo(*this);
    m_registry->closeKey();
}

void TCSVImportForm::savePlacement()
{
    if (!m_registry || !m_registry->openKey(SettingsKey, true))
        return;
    TDialogPlacement::of(*this).save(*m_registry, PlacementPrefix);
    m_registry->closeKey();
}

// QDialog's accept() and reject() both end here, so the placement is saved for OK and Cancel
// alike. It is saved before the base call hides the window.
void TCSVImportForm::done(int result)
{
    savePlacement();
    QDialog::done(result);
}

// Asks for columns first: a file of empty lines has rows but no columns, since an empty line
// splits into no fields, and gets the first message.
std::optional<QString> TCSVImportForm::importProblem() const
{
    if (columnCount() == 0)
        return QStringLiteral(
            "Please define which columns data goes to which field by clicking on the column headers.");
    if (!Rvf::holdsTableCells(rowCount(), columnCount()))
        return CsvImport::TooManyCellsText(rowCount(), columnCount());
    return std::nullopt;
}

void TCSVImportForm::okClicked()
{
    if (const std::optional<QString> problem = importProblem()) {
        showWarning(*problem);
        return;
    }
    accept();
}

void TCSVImportForm::LoadCsvFile(const QString &fileName)
{
    std::optional<std::vector<QStringList>> lines = CsvImport::ReadLines(fileName);
    if (!lines) {
        m_preview->setLines({}, 0);
        return;
    }
    m_fileName = fileName;
    // Counted before the next line moves the lines into the model; afterwards there would be
    // nothing dependable left to count.
    const int columns = CsvImport::ColumnCount(*lines);
    m_preview->setLines(std::move(*lines), columns);
    // These widths also become columnWidths in result(), unless the user drags a column to another
    // size.
    vst->resizeColumnsToContents();
}

int TCSVImportForm::columnCount() const
{
    return m_preview->columnCount();
}

int TCSVImportForm::rowCount() const
{
    return m_preview->rowCount();
}

void TCSVImportForm::setOptions(const TCsvTableOptions &options)
{
    TCsvTableOptions values = options;
    values.clamp();
    const std::array<int *, 7> numbers = numbersOf(values);
    for (size_t index = 0; index < m_numbers.size(); ++index) {
        // Without the blocker each changed number would call optionEdited, which runs this whole
        // function again while the later boxes still hold their former values.
        const QSignalBlocker quiet(m_numbers[index]);
        m_numbers[index]->setValue(*numbers[index]);
    }
    m_borderColor->setColor(values.borderColor);
    m_cellBorderColor->setColor(values.cellBorderColor);
    m_tableColor->setColor(values.tableColor);
}

// Reads all boxes through result(), which clamps, and writes them back: a typed 5000 turns into
// 1000 and -3 into 0. The signal blockers in setOptions end the round there.
void TCSVImportForm::optionEdited()
{
    setOptions(result().options);
}

TCsvImportResult TCSVImportForm::result() const
{
    TCsvImportResult result;
    // The pointers lead into the local result, so the loop fills its fields directly.
    const std::array<int *, 7> numbers = numbersOf(result.options);
    for (size_t index = 0; index < m_numbers.size(); ++index)
        *numbers[index] = m_numbers[index]->value();
    result.options.borderColor = m_borderColor->color();
    result.options.cellBorderColor = m_cellBorderColor->color();
    result.options.tableColor = m_tableColor->color();
    // Clamped here too, so a caller gets numbers within 0 to 1000 even if a box holds another
    // value at that moment.
    result.options.clamp();
    for (int column = 0; column < columnCount(); ++column)
        result.columnWidths.push_back(vst->columnWidth(column));
    return result;
}
