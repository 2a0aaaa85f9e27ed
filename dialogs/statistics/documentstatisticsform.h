// TDocumentStatisticsForm: the "Document Statistics" dialog: counts, readability and the word list of a document.
#pragma once

#include "dialogs/statistics/documentstatistics.h"
#include "dialogs/statistics/wordlistmodel.h"
#include "ui/winmagnetform.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTreeView;

// The opener hands over what to count, the spell checker and the common words; the counting runs once, after
// the dialog shows (WM_DEFERRED_STATS).
class TDocumentStatisticsForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    TDocumentStatisticsForm(
        TStatisticsInput input, TWordTable::SpellCheck spellCheck, TCommonWords commonWords, QWidget *owner = nullptr);

    // Counts and fills both pages.
    void Compute();
    const TDocumentStatistics &statistics() const { return m_statistics; }
    TWordListModel &wordList() { return m_wordList; }

    QTabWidget *PageControl;
    QTreeView *vtWordList;
    QCheckBox *cbHideCommonWords;
    QCheckBox *cbHideMisspelled;
    QCheckBox *cbHideSingleSyllables;
    QProgressBar *pbScan;

public slots:
    void btnCopyClick();
    void btnCopyAsLinesClick();
    void btnSelectAllClick();

protected:
    void showEvent(QShowEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    QWidget *buildStatisticsPage();
    QWidget *buildWordListPage();
    QLabel *addCount(class QGridLayout &grid, const QString &caption);
    QProgressBar *addScore(
        class QGridLayout &grid, const QString &caption, const QString &explanation, int maximum, QLabel *&value);
    void showCounts();
    void filterChanged();
    void copySelected(const QString &separator);

    TStatisticsInput m_input;
    TWordTable::SpellCheck m_spellCheck;
    TCommonWords m_commonWords;
    TDocumentStatistics m_statistics;
    TWordListModel m_wordList;
    bool m_computeQueued = false;

    struct CountLabels
    {
        QLabel *paragraphs, *characters, *charactersWithoutSpaces, *hyperlinks, *images, *horizontalLines, *annotations,
            *otherObjects, *words, *uniqueWords, *sentences, *wordsPerSentence;
    } m_counts {};
    QLabel *m_density = nullptr, *m_fog = nullptr, *m_grade = nullptr, *m_ease = nullptr;
    QProgressBar *m_densityBar = nullptr, *m_fogBar = nullptr, *m_gradeBar = nullptr, *m_easeBar = nullptr;
};
