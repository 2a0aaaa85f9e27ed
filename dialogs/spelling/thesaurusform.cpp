// TThesaurusForm: meanings on the left, synonyms on the right, the replacement below.
#include "dialogs/spelling/thesaurusform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr QSize FormSize(520, 340);
// Shown as a row of its own in the meanings list. No entry in m_meanings stands behind it, so
// showSynonyms has to cope with a row that has no meaning.
const QString NotFound = QStringLiteral("(not found)");
} // namespace

// Builds the widgets, connects them, then runs the first look-up. After that the signals carry the
// work: a current meaning fills the synonyms, and a current synonym fills the "Replace with" box.
TThesaurusForm::TThesaurusForm(TThesaurusRequest request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("ThesaurusForm"));
    setWindowTitle(QStringLiteral("Thesaurus"));
    resize(FormSize);
    edWord = new QLineEdit(this);
    edWord->setObjectName(QStringLiteral("edWord"));
    edWord->setReadOnly(true);
    lstMeanings = new QListWidget(this);
    lstMeanings->setObjectName(QStringLiteral("lstMeanings"));
    lstSynonyms = new QListWidget(this);
    lstSynonyms->setObjectName(QStringLiteral("lstSynonyms"));
    edReplaceWith = new QLineEdit(this);
    edReplaceWith->setObjectName(QStringLiteral("edReplaceWith"));
    auto *lookUpButton = new QPushButton(QStringLiteral("&Look Up"), this);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *replace = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Enter in a text box accepts the replacement; it does not start a look-up.
    replace->setDefault(true);

    connect(lstMeanings, &QListWidget::currentRowChanged, this, &TThesaurusForm::showSynonyms);
    // Clearing the synonyms while one is current also raises this signal, with an empty text, so
    // the box can be emptied during a look-up.
    connect(lstSynonyms, &QListWidget::currentTextChanged, edReplaceWith,
        [this](const QString &synonym) { edReplaceWith->setText(PlainSynonym(synonym)); });
    connect(lstSynonyms, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem *item) { lookUp(PlainSynonym(item->text())); });
    connect(lookUpButton, &QPushButton::clicked, this, [this] { lookUp(edReplaceWith->text().trimmed()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Looked up:"), this), 0, 0);
    layout->addWidget(edWord, 1, 0);
    auto *replaceLabel = new QLabel(QStringLiteral("Replace &with:"), this);
    replaceLabel->setBuddy(edReplaceWith);
    layout->addWidget(replaceLabel, 0, 1);
    layout->addWidget(edReplaceWith, 1, 1);
    layout->addWidget(lookUpButton, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Meanings:"), this), 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Synonyms:"), this), 2, 1);
    layout->addWidget(lstMeanings, 3, 0);
    layout->addWidget(lstSynonyms, 3, 1, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 3);
    // Must come after the connections: lookUp only selects the first meaning, and the slots do the
    // rest.
    lookUp(m_request.word);
}

// Looks up a word and starts the chain of selections. The new meanings are stored before the lists
// are cleared, because clearing and selecting call showSynonyms, which reads m_meanings.
void TThesaurusForm::lookUp(const QString &word)
{
    edWord->setText(word);
    // With no look-up function or an empty word the result is an empty list, handled below as a
    // word not found.
    m_meanings = m_request.lookup && !word.isEmpty() ? m_request.lookup(word) : std::vector<TThesaurusMeaning>();
    lstMeanings->clear();
    lstSynonyms->clear();
    for (const TThesaurusMeaning &meaning : m_meanings)
        lstMeanings->addItem(meaning.definition);
    if (m_meanings.empty()) {
        lstMeanings->addItem(NotFound);
        // Puts the word back, since clearing the synonyms may have emptied the box.
        edReplaceWith->setText(word);
        return;
    }
    // After the clearing no row is current, so this is a change and calls showSynonyms(0).
    lstMeanings->setCurrentRow(0);
}

void TThesaurusForm::showSynonyms(int meaning)
{
    lstSynonyms->clear();
    // Row -1 means no current meaning. With "(not found)" the row can be 0 while m_meanings has
    // size 0, and 0 >= 0 returns here.
    if (meaning < 0 || meaning >= int(m_meanings.size()))
        return;
    lstSynonyms->addItems(m_meanings[size_t(meaning)].synonyms);
    // Selecting the first synonym copies it to the replacement box; with no synonyms nothing
    // becomes current.
    lstSynonyms->setCurrentRow(0);
}

// Reads the box however the dialog was closed, so the caller must check the dialog's result first.
// The text can be empty.
QString TThesaurusForm::replacement() const
{
    return edReplaceWith->text().trimmed();
}
