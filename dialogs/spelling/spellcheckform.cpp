// TSpellCheckForm: the paragraph with the word in red, the suggestions list feeding "Change To", six buttons.
#include "dialogs/spelling/spellcheckform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr QSize FormSize(480, 320);
constexpr int ContextHeight = 80;
} // namespace

// Shows the word within its paragraph and presets a replacement, so that pressing Enter at once
// accepts the first suggestion. The buttons carry their action with them; the caller gets the
// outcome from answer().
TSpellCheckForm::TSpellCheckForm(const TSpellCheckRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
{
    setObjectName(QStringLiteral("SpellCheckForm"));
    setWindowTitle(QStringLiteral("Check Spelling"));
    resize(FormSize);
    memContext = new QTextEdit(this);
    memContext->setObjectName(QStringLiteral("memContext"));
    memContext->setReadOnly(true);
    memContext->setFixedHeight(ContextHeight);
    const QString before = request.paragraph.left(request.wordStart).toHtmlEscaped();
    const QString after = request.paragraph.mid(request.wordStart + request.word.size()).toHtmlEscaped();
    memContext->setHtml(before + QStringLiteral("<b><font color=\"red\">") + request.word.toHtmlEscaped()
        + QStringLiteral("</font></b>") + after);
    // Without suggestions the word itself is offered for editing.
    edChangeTo = new QLineEdit(request.suggestions.value(0, request.word), this);
    edChangeTo->setObjectName(QStringLiteral("edChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lstSuggestions->addItems(request.suggestions);
    if (request.suggestions.isEmpty())
        lstSuggestions->addItem(QStringLiteral("(no suggestions)"));
    lstSuggestions->setEnabled(!request.suggestions.isEmpty());
    lstSuggestions->setCurrentRow(0);
    // Connected after the first row is selected, so that the preset text is not set a second time.
    // The check for an enabled list keeps the "(no suggestions)" row out of the replacement.
    connect(lstSuggestions, &QListWidget::currentTextChanged, edChangeTo, [this](const QString &text) {
        if (lstSuggestions->isEnabled())
            edChangeTo->setText(text);
    });

    auto *words = new QVBoxLayout;
    words->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), this));
    words->addWidget(memContext);
    auto *changeLabel = new QLabel(QStringLiteral("C&hange to:"), this);
    changeLabel->setBuddy(edChangeTo);
    words->addWidget(changeLabel);
    words->addWidget(edChangeTo);
    auto *suggestionsLabel = new QLabel(QStringLiteral("Suggestio&ns:"), this);
    suggestionsLabel->setBuddy(lstSuggestions);
    words->addWidget(suggestionsLabel);
    words->addWidget(lstSuggestions, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(addButton(QStringLiteral("&Ignore"), TSpellCheckAction::Ignore, false));
    buttons->addWidget(addButton(QStringLiteral("I&gnore All"), TSpellCheckAction::IgnoreAll, false));
    buttons->addWidget(addButton(QStringLiteral("&Add"), TSpellCheckAction::Add, false));
    QPushButton *change = addButton(QStringLiteral("&Change"), TSpellCheckAction::Change, true);
    change->setDefault(true);
    buttons->addWidget(change);
    buttons->addWidget(addButton(QStringLiteral("Change A&ll"), TSpellCheckAction::ChangeAll, true));
    buttons->addStretch();
    buttons->addWidget(addButton(QStringLiteral("Cancel"), TSpellCheckAction::Cancel, false));

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(words, 1);
    layout->addLayout(buttons);
    edChangeTo->setFocus();
    // With everything selected, typing replaces the suggestion at once.
    edChangeTo->selectAll();
}

// Creates a button that stores its action and closes the dialog. When a replacement is needed and
// the box holds only blanks, the click does nothing and the dialog stays open; the other actions
// leave the replacement empty.
QPushButton *TSpellCheckForm::addButton(const QString &caption, TSpellCheckAction action, bool needsReplacement)
{
    auto *button = new QPushButton(caption, this);
    connect(button, &QPushButton::clicked, this, [this, action, needsReplacement] {
        if (needsReplacement && edChangeTo->text().trimmed().isEmpty())
            return;
        m_answer = { action, needsReplacement ? edChangeTo->text().trimmed() : QString() };
        // The Cancel button also ends in accept(), so the dialog code does not tell whether the
        // user cancelled; only the action in m_answer does.
        accept();
    });
    return button;
}

// QDialog sends Escape and the close box here. The answer is set before the base class ends the
// dialog, so it is in place when exec() returns.
void TSpellCheckForm::reject()
{
    m_answer = { TSpellCheckAction::Cancel, {} };
    QDialog::reject();
}
