// TSpellOptionsForm: four tabs over the values of the request.
#include "dialogs/spelling/spelloptionsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize FormSize(460, 380);

// Collects the texts in row order, so the words that were not removed keep the order they came in.
QStringList listWords(const QListWidget *list)
{
    QStringList words;
    for (int row = 0; row < list->count(); ++row)
        words.append(list->item(row)->text());
    return words;
}

} // namespace

// The two word lists are created before the tabs because createWordListPage expects an existing
// list and moves it onto its page. The request is only read: edits stay in the controls until the
// caller asks for values(), and OK and Cancel merely end the dialog with their code.
TSpellOptionsForm::TSpellOptionsForm(const TSpellOptionsRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
{
    setObjectName(QStringLiteral("SpellOptionsForm"));
    setWindowTitle(QStringLiteral("Spelling Options"));
    resize(FormSize);
    lstPersonalWords = new QListWidget(this);
    lstPersonalWords->setObjectName(QStringLiteral("lstPersonalWords"));
    lstIgnoredWords = new QListWidget(this);
    lstIgnoredWords->setObjectName(QStringLiteral("lstIgnoredWords"));
    auto *tabs = new QTabWidget(this);
    tabs->addTab(createOptionsPage(request), QStringLiteral("Options"));
    tabs->addTab(createWordListPage(lstPersonalWords, request.values.personalWords), QStringLiteral("Added Words"));
    tabs->addTab(createWordListPage(lstIgnoredWords, request.values.ignoredWords), QStringLiteral("Ignored Words"));
    tabs->addTab(createAutoCorrectPage(request.values.autoCorrections), QStringLiteral("Auto-Correction"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
}

QWidget *TSpellOptionsForm::createOptionsPage(const TSpellOptionsRequest &request)
{
    auto *page = new QWidget(this);
    cmbDictionary = new QComboBox(page);
    cmbDictionary->setObjectName(QStringLiteral("cmbDictionary"));
    cmbDictionary->addItems(request.dictionaries);
    // A dictionary that is not among the installed ones gives -1, which is raised to 0, so the
    // first one is selected. values() then returns that name instead of the requested one.
    const int current = int(request.dictionaries.indexOf(request.values.options.dictionaryName));
    cmbDictionary->setCurrentIndex(std::max(current, 0));
    chkIgnoreCapitals = new QCheckBox(QStringLiteral("Ignore words in &CAPITALS"), page);
    chkIgnoreCapitals->setObjectName(QStringLiteral("chkIgnoreCapitals"));
    chkIgnoreCapitals->setChecked(request.values.options.ignoreCapitals);
    chkIgnoreDigits = new QCheckBox(QStringLiteral("Ignore words with &numbers"), page);
    chkIgnoreDigits->setObjectName(QStringLiteral("chkIgnoreDigits"));
    chkIgnoreDigits->setChecked(request.values.options.ignoreWordsWithDigits);
    auto *layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("&Dictionary:"), cmbDictionary);
    layout->addRow(chkIgnoreCapitals);
    layout->addRow(chkIgnoreDigits);
    return page;
}

// Serves both word tabs. The list is handed in, not created here, because values() reads it later
// through the form's own pointer; the page becomes its parent and so its owner.
QWidget *TSpellOptionsForm::createWordListPage(QListWidget *list, const QStringList &words)
{
    auto *page = new QWidget(this);
    list->setParent(page);
    list->addItems(words);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *remove = new QPushButton(QStringLiteral("&Remove"), page);
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the deletions do not disturb the loop over it.
    connect(remove, &QPushButton::clicked, list, [list] { qDeleteAll(list->selectedItems()); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(list, 1);
    layout->addWidget(remove, 0, Qt::AlignRight);
    return page;
}

QWidget *TSpellOptionsForm::createAutoCorrectPage(const QList<TAutoCorrectionEntry> &entries)
{
    auto *page = new QWidget(this);
    // Starts without rows: addAutoCorrection inserts them, so the entries of the request pass the
    // same checks as typed ones, and of two entries for the same typed word the later one wins.
    // The table must therefore exist before the loop below.
    tblAutoCorrect = new QTableWidget(0, 2, page);
    tblAutoCorrect->setObjectName(QStringLiteral("tblAutoCorrect"));
    tblAutoCorrect->setHorizontalHeaderLabels({ QStringLiteral("Typed"), QStringLiteral("Replaced with") });
    tblAutoCorrect->horizontalHeader()->setStretchLastSection(true);
    tblAutoCorrect->verticalHeader()->hide();
    // A click selects the whole row, which is why Remove can look at the first column alone.
    tblAutoCorrect->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const TAutoCorrectionEntry &entry : entries)
        addAutoCorrection(entry.first, entry.second);
    edTyped = new QLineEdit(page);
    edCorrection = new QLineEdit(page);
    auto *add = new QPushButton(QStringLiteral("&Add"), page);
    auto *remove = new QPushButton(QStringLiteral("&Remove"), page);
    connect(add, &QPushButton::clicked, this, [this] {
        // Trimmed here because addAutoCorrection compares and stores its texts as they are; " teh"
        // would otherwise become a second entry beside "teh".
        addAutoCorrection(edTyped->text().trimmed(), edCorrection->text().trimmed());
        edTyped->clear();
        edCorrection->clear();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Runs from the bottom up because removing a row moves the ones below it up. With rows 1
        // and 2 selected, 2 goes first and 1 keeps its number; counting upwards, the old row 2
        // would slip into place 1 and be passed over.
        for (int row = tblAutoCorrect->rowCount() - 1; row >= 0; --row)
            if (tblAutoCorrect->item(row, 0)->isSelected())
                tblAutoCorrect->removeRow(row);
    });
    auto *entry = new QHBoxLayout;
    entry->addWidget(edTyped);
    entry->addWidget(edCorrection);
    entry->addWidget(add);
    entry->addWidget(remove);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tblAutoCorrect, 1);
    layout->addLayout(entry);
    return page;
}

// Adds a pair or replaces the correction of a word already listed, so a typed word added here gets
// one row. Pairs with an empty side or a tab character are dropped without a message.
void TSpellOptionsForm::addAutoCorrection(const QString &typed, const QString &correction)
{
    if (typed.isEmpty() || correction.isEmpty() || typed.contains(QLatin1Char('\t'))
        || correction.contains(QLatin1Char('\t')))
        return;
    // The search, which is case-sensitive, ends on the matching row or on the row count. With only
    // "teh" listed, adding "teh" again stops at 0 and overwrites that row, while "adn" runs to 1,
    // equal to the count, and a new row is inserted there.
    int row = 0;
    while (row < tblAutoCorrect->rowCount() && tblAutoCorrect->item(row, 0)->text() != typed)
        ++row;
    if (row == tblAutoCorrect->rowCount())
        tblAutoCorrect->insertRow(row);
    // The table owns its items and deletes the one being replaced. Both cells are filled for each
    // new row because the search above, Remove and values() use item() without testing for null.
    tblAutoCorrect->setItem(row, 0, new QTableWidgetItem(typed));
    tblAutoCorrect->setItem(row, 1, new QTableWidgetItem(correction));
}

// Builds a fresh set from the controls on each call, so the form must still exist when the caller
// asks for it. Words and corrections come in row order, with new corrections after the earlier
// ones.
TSpellOptionsValues TSpellOptionsForm::values() const
{
    TSpellOptionsValues values;
    values.options.dictionaryName = cmbDictionary->currentText();
    values.options.ignoreCapitals = chkIgnoreCapitals->isChecked();
    values.options.ignoreWordsWithDigits = chkIgnoreDigits->isChecked();
    values.personalWords = listWords(lstPersonalWords);
    values.ignoredWords = listWords(lstIgnoredWords);
    for (int row = 0; row < tblAutoCorrect->rowCount(); ++row)
        values.autoCorrections.append({ tblAutoCorrect->item(row, 0)->text(), tblAutoCorrect->item(row, 1)->text() });
    return values;
}
