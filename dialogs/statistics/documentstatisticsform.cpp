// TDocumentStatisticsForm: the "Document Statistics" dialog: counts, readability and the word list of a document.
#include "dialogs/statistics/documentstatisticsform.h"

#include "platform/messages/windowmessageevent.h"
#include "platform/messages/windowmessages.h"
#include "ui/modalresult.h"
#include "ui/zarnscrollablecontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Integers as "%d " and real numbers with two decimals and a trailing blank, as the labels always showed them.
QString integerText(qint64 value)
{
    return QString::number(value) + QLatin1Char(' ');
}

QString realText(double value)
{
    return QString::number(value, 'f', 2) + QLatin1Char(' ');
}

// Drops the decimals and limits the score to the bar's range while it is still a double, so the
// conversion to int stays in range. On a bar of 0 to 100, 59.635 shows as 59 and 206.835 as 100; a
// grade of -15.59 shows as 0.
void showScore(QProgressBar *bar, double value)
{
    const double clamped = std::clamp(std::trunc(value), double(bar->minimum()), double(bar->maximum()));
    bar->setValue(int(clamped));
}

} // namespace

// Only builds the pages and keeps the input; nothing is counted here. The first showEvent posts a
// message, customEvent receives it and calls Compute, and Compute fills the labels, the bars and
// the word list. Until then the labels show their zeros.
TDocumentStatisticsForm::TDocumentStatisticsForm(
    TStatisticsInput input, TWordTable::SpellCheck spellCheck, TCommonWords commonWords, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_input(std::move(input))
    , m_spellCheck(std::move(spellCheck))
    , m_commonWords(std::move(commonWords))
{
    setObjectName(QStringLiteral("DocumentStatisticsForm"));
    setWindowTitle(QStringLiteral("Document Statistics"));
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->addTab(buildStatisticsPage(), QStringLiteral("Statistics"));
    PageControl->addTab(buildWordListPage(), QStringLiteral("Word List"));
    layout->addWidget(PageControl);
    pbScan = new QProgressBar(this);
    // Compute shows the bar for the length of the scan only.
    pbScan->setVisible(false);
    layout->addWidget(pbScan);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(560, 520);
}

// Adds a caption and its value label in a new row under the existing ones and returns the value
// label, so that showCounts can fill it later. The labels get their parent from the grid, which is
// already installed on its group box.
QLabel *TDocumentStatisticsForm::addCount(QGridLayout &grid, const QString &caption)
{
    const int row = grid.rowCount();
    grid.addWidget(new QLabel(caption), row, 0);
    auto *value = new QLabel(QStringLiteral("0 "));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid.addWidget(value, row, 1);
    return value;
}

// Adds one score in two rows: caption, number and bar, with the explanation below across the three
// columns. The next call reads rowCount again and so starts under the explanation. The number's
// label goes out through the reference and the bar is the return value; the caller keeps both for
// showCounts.
QProgressBar *TDocumentStatisticsForm::addScore(
    QGridLayout &grid, const QString &caption, const QString &explanation, int maximum, QLabel *&value)
{
    const int row = grid.rowCount();
    auto *captionLabel = new QLabel(caption);
    grid.addWidget(captionLabel, row, 0);
    value = new QLabel(QStringLiteral("0.00 "));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for a long negative number with a percent sign, so the bars keep their place
    // when the zeros give way to the results.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-000.00 % ")));
    grid.addWidget(value, row, 1);
    auto *bar = new QProgressBar;
    // The maximum limits only the bar. A fog index of 30 fills the bar of 22, while the label
    // still shows 30.00.
    bar->setRange(0, maximum);
    bar->setTextVisible(false);
    grid.addWidget(bar, row, 2);
    auto *explaining = new QLabel(explanation);
    explaining->setWordWrap(true);
    grid.addWidget(explaining, row + 1, 0, 1, 3);
    // The caption text is the key here: if it is changed in buildStatisticsPage alone, the hint is
    // lost.
    if (caption == QLatin1String("Lexical Density")) {
        const QString hint = QStringLiteral("Measure of the proportion of content (lexical) words over the total "
                                            "words.\nTexts with a lower density are more easily understood.");
        captionLabel->setToolTip(hint);
        value->setToolTip(hint);
    }
    return bar;
}

QWidget *TDocumentStatisticsForm::buildStatisticsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *objects = new QGroupBox(QStringLiteral(" Total Objects "), page);
    auto *grid = new QGridLayout(objects);
    // The values fill CountLabels in the order of its members, and a braced list is evaluated from
    // left to right, so this order also sets the rows on the page. An entry moved here without its
    // member puts a number beside the wrong caption.
    m_counts = { addCount(*grid, QStringLiteral("Paragraphs")), addCount(*grid, QStringLiteral("Characters")),
        addCount(*grid, QStringLiteral("Chars (no space)")), addCount(*grid, QStringLiteral("Hyperlinks")),
        addCount(*grid, QStringLiteral("Images")), addCount(*grid, QStringLiteral("Horizontal Lines")),
        addCount(*grid, QStringLiteral("Annotations")), addCount(*grid, QStringLiteral("Other Objects")),
        addCount(*grid, QStringLiteral("Total Word Count")), addCount(*grid, QStringLiteral("Total Unique Words")),
        addCount(*grid, QStringLiteral("Number of Sentences")), addCount(*grid, QStringLiteral("Words per Sentence")) };
    layout->addWidget(objects);
    auto *analysis = new QGroupBox(QStringLiteral(" Analysis "), page);
    auto *scores = new QGridLayout(analysis);
    // Each call stores the bar in one member and, through the last argument, the label in another.
    // The number before it is the top of the bar.
    m_densityBar = addScore(*scores, QStringLiteral("Lexical Density"),
        QStringLiteral("Unique words as a share of all words."), 100, m_density);
    m_fogBar = addScore(*scores, QStringLiteral("Gunning-Fog Index"),
        QStringLiteral("Years of schooling needed to understand the text on a first reading."), 22, m_fog);
    m_gradeBar = addScore(*scores, QStringLiteral("Flesch-Kincaid grade level"),
        QStringLiteral("The school grade whose pupils can understand the text."), 12, m_grade);
    m_easeBar = addScore(*scores, QStringLiteral("Flesch Reading Ease"),
        QStringLiteral("0 to 100: the higher, the easier the text reads."), 100, m_ease);
    layout->addWidget(analysis);
    return page;
}

// Builds the table of words over m_wordList, with the filters and the copy buttons below. The
// model is still empty here and is filled by Compute.
QWidget *TDocumentStatisticsForm::buildWordListPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    vtWordList = new QTreeView(page);
    TzarnScrollableControl::scrollLikeATree(*vtWordList);
    vtWordList->setRootIsDecorated(false);
    vtWordList->setModel(&m_wordList);
    vtWordList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows must be selected, because copySelected asks for the selected rows and a row with
    // only some of its cells selected would not be among them.
    vtWordList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtWordList->header()->setSectionsClickable(true);
    vtWordList->header()->setSortIndicatorShown(true);
    // The view's own sorting is not switched on; the model sorts, and the header only shows the
    // column and order the model reports.
    vtWordList->header()->setSortIndicator(m_wordList.sortColumn(), m_wordList.sortOrder());
    // Each column at least as wide as its title with the sort mark needs, so that no title is cut.
    const int widths[] = { 225, 100, 75, 70 };
    for (int column = 0; column < TWordListModel::ColumnCount; ++column)
        vtWordList->setColumnWidth(column, std::max(widths[column], vtWordList->header()->sectionSizeHint(column)));
    // The model decides what a click means for column and order, so it is told first and the mark
    // is then set from its answer.
    connect(vtWordList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_wordList.headerClicked(column);
        vtWordList->header()->setSortIndicator(m_wordList.sortColumn(), m_wordList.sortOrder());
    });
    layout->addWidget(vtWordList);
    cbHideCommonWords = new QCheckBox(QStringLiteral("Hide Common Words eg: the, it, is"), page);
    cbHideMisspelled = new QCheckBox(QStringLiteral("Hide Misspelled Words"), page);
    cbHideSingleSyllables = new QCheckBox(QStringLiteral("Hide Single Syllables"), page);
    auto *row = new QHBoxLayout;
    for (QCheckBox *box : { cbHideCommonWords, cbHideMisspelled, cbHideSingleSyllables }) {
        // The clicked signal comes from the user's action, not from setChecked, so code that sets
        // a box must apply the filter itself.
        connect(box, &QCheckBox::clicked, this, &TDocumentStatisticsForm::filterChanged);
        row->addWidget(box);
    }
    layout->addLayout(row);
    // One row per button: caption, hint and the slot it calls. The texts are read as Latin-1
    // below, so they must stay within that character set.
    const struct
    {
        const char *caption, *hint;
        void (TDocumentStatisticsForm::*click)();
    } buttons[] = {
        { "Copy", "Copy selected words to clipboard", &TDocumentStatisticsForm::btnCopyClick },
        { "Copy as lines", "Copy selected words with CR/LF", &TDocumentStatisticsForm::btnCopyAsLinesClick },
        { "Select All", "Select all results", &TDocumentStatisticsForm::btnSelectAllClick },
    };
    auto *buttonRow = new QHBoxLayout;
    for (const auto &button : buttons) {
        auto *pushButton = new QPushButton(QString::fromLatin1(button.caption), page);
        pushButton->setToolTip(QString::fromLatin1(button.hint));
        connect(pushButton, &QPushButton::clicked, this, button.click);
        buttonRow->addWidget(pushButton);
    }
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    return page;
}

// Puts the counting off until the event loop runs again, so that the dialog can appear first. The
// flag is set on the first show and never reset, so hiding and showing the dialog again does not
// count a second time.
void TDocumentStatisticsForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    if (!m_computeQueued) {
        m_computeQueued = true;
        postMessage(this, WindowMessages::WM_DEFERRED_STATS);
    }
}

// Handles the message posted by showEvent; other events go to the base class. The conversion can
// give null, so the pointer is tested before use.
void TDocumentStatisticsForm::customEvent(QEvent *event)
{
    const auto *message = WindowMessageEvent::from(event);
    if (message && message->message() == WindowMessages::WM_DEFERRED_STATS) {
        // Paints at once. Compute holds up the event loop, so an ordinary update would be drawn
        // only after the counting.
        repaint();
        Compute();
        PageControl->widget(0)->update();
        return;
    }
    TWinMagnetDialog::customEvent(event);
}

// Counts on the calling thread and returns when both pages are filled. It may be called again,
// since the statistics start anew each time.
void TDocumentStatisticsForm::Compute()
{
    const qsizetype length = m_input.text.size();
    // The bar works in hundreds of characters: 250,000 characters give a range of 0 to 2500, and
    // each report moves it by 100. The minimum of 1 matters for short texts, because a range of 0
    // to 0 would turn the bar into a busy indicator.
    pbScan->setRange(0, int(std::max<qsizetype>(length / 100, 1)));
    // No bar for an empty text, or when Compute is called while the dialog is hidden.
    pbScan->setVisible(length > 0 && isVisible());
    m_statistics.compute(
        m_input, m_spellCheck, [this](qsizetype done, qsizetype) { pbScan->setValue(int(done / 100)); });
    pbScan->setVisible(false);
    // The caption about Unicode styles replaces the title "Document Statistics" once the counting
    // is done.
    setWindowTitle(m_statistics.caption());
    showCounts();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must follow the counting, as it takes the finished word table and the total number of words.
    // The wait cursor covers this step, which has no progress bar.
    m_wordList.setWords(m_statistics.words(), m_statistics.counts().words, m_commonWords);
    QApplication::restoreOverrideCursor();
}

// Copies the results to the labels and bars made by buildStatisticsPage. The labels show the
// scores as computed, with two decimals; only the bars are cut to their ranges.
void TDocumentStatisticsForm::showCounts()
{
    const TStatisticsCounts &c = m_statistics.counts();
    const TReadability &r = m_statistics.readability();
    // Pairs each label with its count by name, so the order here is free. Words per sentence is a
    // real number and is therefore set separately below.
    const std::pair<QLabel *, qint64> integers[] = { { m_counts.paragraphs, c.paragraphs },
        { m_counts.characters, c.characters }, { m_counts.charactersWithoutSpaces, c.charactersWithoutSpaces },
        { m_counts.hyperlinks, c.hyperlinks }, { m_counts.images, c.images },
        { m_counts.horizontalLines, c.horizontalLines }, { m_counts.annotations, c.annotations },
        { m_counts.otherObjects, c.otherObjects }, { m_counts.words, c.words }, { m_counts.uniqueWords, c.uniqueWords },
        { m_counts.sentences, c.sentences } };
    for (const auto &[label, value] : integers)
        label->setText(integerText(value));
    m_counts.wordsPerSentence->setText(realText(r.wordsPerSentence));
    // realText already ends in a blank, so a density of 60 reads "60.00 % ".
    m_density->setText(realText(r.lexicalDensity) + QStringLiteral("% "));
    m_fog->setText(realText(r.fogIndex));
    m_grade->setText(realText(r.gradeLevel));
    m_ease->setText(realText(r.readingEase));
    showScore(m_densityBar, r.lexicalDensity);
    showScore(m_fogBar, r.fogIndex);
    showScore(m_gradeBar, r.gradeLevel);
    showScore(m_easeBar, r.readingEase);
}

// Whichever box was clicked, the states of the three are sent together, so the model gets the
// whole filter. Their order in the braces gives each its meaning: common, misspelled, single
// syllables.
void TDocumentStatisticsForm::filterChanged()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_wordList.setFilter(
        { cbHideCommonWords->isChecked(), cbHideMisspelled->isChecked(), cbHideSingleSyllables->isChecked() });
    QApplication::restoreOverrideCursor();
}

// Shared by the two copy buttons, which differ only in the separator. With no words selected the
// clipboard keeps what it had.
void TDocumentStatisticsForm::copySelected(const QString &separator)
{
    const QString words = m_wordList.wordsOf(vtWordList->selectionModel()->selectedRows(), separator);
    if (!words.isEmpty())
        QApplication::clipboard()->setText(words);
}

void TDocumentStatisticsForm::btnCopyClick()
{
    copySelected(QStringLiteral(" "));
}

// Uses carriage return and line feed, so that the words land on separate lines when pasted into
// Windows programs.
void TDocumentStatisticsForm::btnCopyAsLinesClick()
{
    copySelected(QStringLiteral("\r\n"));
}

// Only selects; the clipboard changes when one of the copy buttons is pressed afterwards.
void TDocumentStatisticsForm::btnSelectAllClick()
{
    vtWordList->selectAll();
}
