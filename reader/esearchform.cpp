// TeSearchForm: the page text search window.
#include "reader/esearchform.h"

#include "ui/zarnbutton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

// Runs a non-modal search over one note page and answers in button states or message boxes. Both
// search buttons reach the same Find, which asks m_search for the next match with the text and
// options as they stand at that press. Editing the text restarts the search and locks "Find next"
// until a match is found again. The window frees itself once finished, so whoever opened it must
// not keep using a plain pointer to it.
TeSearchForm::TeSearchForm(
    RichView &page, std::function<void(MessageKind, const QString &)> showMessage, QWidget *owner)
    : TWinMagnetDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_search(page)
    , m_showMessage(std::move(showMessage))
{
    setObjectName(QStringLiteral("eSearchForm"));
    setWindowTitle(QStringLiteral("Page Text Search"));
    setFont(QFont(QStringLiteral("Verdana"), font().pointSize()));
    UserSearch = new QLineEdit;
    UserSearch->setObjectName(QStringLiteral("UserSearch"));
    cbCaseSensitive = new QCheckBox(QStringLiteral("Case Sensitive"));
    cbWholeWords = new QCheckBox(QStringLiteral("Whole Words Only"));
    cbWholeWords->setChecked(true);
    btnFind = new TzarnButton(QStringLiteral("&Find"));
    btnFindNext = new TzarnButton(QStringLiteral("Find &next"));
    btnClose = new TzarnButton(QStringLiteral("&Close"));
    // The edit starts empty, so there is nothing to find yet; searchTextChanged enables btnFind
    // with the first character typed and disables it again when the text is emptied.
    btnFind->setEnabled(false);
    btnFindNext->setEnabled(false);
    // Enter in the edit presses "&Find" (the default button), Escape "&Close" (the dialog's reject).
    btnFind->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Text to search for:")), 0, 0, 1, 3);
    layout->addWidget(UserSearch, 1, 0, 1, 3);
    layout->addWidget(cbCaseSensitive, 2, 0);
    layout->addWidget(cbWholeWords, 2, 1, 1, 2);
    layout->addWidget(btnFind, 3, 0);
    layout->addWidget(btnFindNext, 3, 1);
    layout->addWidget(btnClose, 3, 2);

    connect(UserSearch, &QLineEdit::textChanged, this, &TeSearchForm::searchTextChanged);
    connect(btnFind, &QPushButton::clicked, this, &TeSearchForm::Find);
    connect(btnFindNext, &QPushButton::clicked, this, &TeSearchForm::Find);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Closed by "&Close", Escape or its frame, the window is freed.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

// Runs at each change of the text: going from "ab" to "abc" begins a new search, and btnFindNext
// stays off until Find reports a match for "abc".
void TeSearchForm::searchTextChanged()
{
    m_search.restart();
    btnFind->setEnabled(!UserSearch->text().isEmpty());
    btnFindNext->setEnabled(false);
}

void TeSearchForm::Find()
{
    switch (m_search.findNext(UserSearch->text(), cbCaseSensitive->isChecked(), cbWholeWords->isChecked())) {
    case TPageTextSearch::Found:
        btnFind->setEnabled(true);
        btnFindNext->setEnabled(true);
        break;
    case TPageTextSearch::NoResults:
        tell(mkWarning, NoResults);
        break;
    case TPageTextSearch::NoMoreResults:
        tell(mkWarning, NoMoreResults);
        break;
    case TPageTextSearch::SyntaxError:
        tell(mkError, SyntaxError);
        break;
    }
}

void TeSearchForm::tell(MessageKind kind, const QString &text)
{
    // The box takes the focus, so the focused child is noted before it opens. The guarded pointer
    // turns null should that child be destroyed while the box is up.
    QPointer<QWidget> hadKeys = focusWidget();
    m_showMessage(kind, text);
    // Once the box is closed the keys come back where they were, for the next search; the window system would
    // give them to the reader's window.
    if (!isVisible())
        return;
    activateWindow();
    if (hadKeys)
        hadKeys->setFocus(Qt::ActiveWindowFocusReason);
}
