// TThesaurusForm: the thesaurus dialog: the meanings of a word, their synonyms, and the word chosen to replace it.
#pragma once

#include "dialogs/spelling/spellingrequests.h"
#include "ui/winmagnetform.h"

class QLineEdit;
class QListWidget;

// "Look Up" (or a double click on a meaning's synonym) looks up the word in the "Replace with" box; "Replace"
// gives that word.
class TThesaurusForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TThesaurusForm(TThesaurusRequest request, QWidget *owner = nullptr);

    QString replacement() const;
    void lookUp(const QString &word);

    QLineEdit *edWord;
    QListWidget *lstMeanings;
    QListWidget *lstSynonyms;
    QLineEdit *edReplaceWith;

private:
    void showSynonyms(int meaning);

    TThesaurusRequest m_request;
    std::vector<TThesaurusMeaning> m_meanings;
};
