// TSpellOptionsForm: "Spelling Options": the dictionary, the kinds of words left alone, the user's added and
// ignored words and the auto-correction list.
#pragma once

#include "dialogs/spelling/spellingrequests.h"
#include "ui/winmagnetform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

class TSpellOptionsForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TSpellOptionsForm(const TSpellOptionsRequest &request, QWidget *owner = nullptr);

    TSpellOptionsValues values() const;
    // Adds or replaces the auto-correction of a word (the "Add" button with the two boxes).
    void addAutoCorrection(const QString &typed, const QString &correction);

    QComboBox *cmbDictionary;
    QCheckBox *chkIgnoreCapitals;
    QCheckBox *chkIgnoreDigits;
    QListWidget *lstPersonalWords;
    QListWidget *lstIgnoredWords;
    QTableWidget *tblAutoCorrect;
    QLineEdit *edTyped;
    QLineEdit *edCorrection;

private:
    QWidget *createOptionsPage(const TSpellOptionsRequest &request);
    QWidget *createWordListPage(QListWidget *list, const QStringList &words);
    QWidget *createAutoCorrectPage(const QList<TAutoCorrectionEntry> &entries);
};
