// The Search panel's commands.
#include "editor/search/searcharea.h"

#include "core/settings/recentlist.h"
#include "editor/search/resultmatch.h"
#include "editor/search/searchexcerpts.h"
#include "editor/search/searchpanel.h"
#include "editor/search/searchrunner.h"
#include "editor/search/searchterms.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "editor/window/headercolumns.h"
#include "editor/window/panelregistry.h"
#include "editor/window/windowsettings.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using When = TEnabledWhen;

const QString EmptySearchText = QStringLiteral("Enter some text to search for.");
const QString NoResultsToSelect = QStringLiteral("There are no matching results to select.");
const QString NewSearchCaption = QStringLiteral("Matching Results.");
const QString SearchingCaption = QStringLiteral("Searching...");
const QString ChooseItemHeader = QStringLiteral("Choose an Item or a NoteBook that you wish to search under.");
// Key of the result tree's column layout in the window settings; captureSettings writes under it
// and applySettings looks it up, so both must use the same one.
const QString ResultsTree = QStringLiteral("vstSearch");

// A command and the method it runs; the member pointer lets registerActions bind the whole table
// in one loop.
struct SearchCommand
{
    TActionEntry entry;
    void (TSearchArea::*run)();
};

const SearchCommand SearchCommands[] = {
    { { "qbaASearchGo", "Find", {}, When::DataFile, "advancedsearch" }, &TSearchArea::find },
    { { "qbaASearchGoToResult", "Go to Result Item", {}, When::DataFile, "advancedsearch" }, &TSearchArea::goToResult },
    { { "qbaASearchSelectResults", "Select All Results in Outline", {}, When::DataFile, "advancedsearch" },
        &TSearchArea::selectResultsInOutline },
    { { "qbaASearchNew", "New Search", {}, When::Always, "advancedsearch" }, &TSearchArea::newSearch },
    { { "qbaASearchClearHistory", "Clear Search History", {}, When::Always, "advancedsearch" },
        &TSearchArea::clearSearchHistory },
};

struct StepCommand
{
    TActionEntry entry;
    TSearchArea::Step step;
};

const StepCommand StepCommands[] = {
    { { "qbaASearchFirst", "First", {}, When::DataFile, "advancedsearch" }, TSearchArea::Step::First },
    { { "qbaASearchPrev", "Previous", {}, When::DataFile, "advancedsearch" }, TSearchArea::Step::Previous },
    { { "qbaASearchNext", "Next", {}, When::DataFile, "advancedsearch" }, TSearchArea::Step::Next },
    { { "qbaASearchLast", "Last", {}, When::DataFile, "advancedsearch" }, TSearchArea::Step::Last },
};

// The accessor serves twice: registerActions toggles the group through it and updateActions reads
// the check mark from it.
struct GroupCommand
{
    TActionEntry entry;
    QGroupBox &(TSearchPanel::*group)() const;
};

const GroupCommand GroupCommands[] = {
    { { "qbaASearchShowOptions", "Show Search Options", {}, When::Always, "advancedsearch" },
        &TSearchPanel::optionsGroup },
    { { "qbaASearchShowFolders", "Show Search Folders", {}, When::Always, "advancedsearch" },
        &TSearchPanel::foldersGroup },
    { { "qbaASearchShowIn", "Show Search Fields", {}, When::Always, "advancedsearch" }, &TSearchPanel::fieldsGroup },
};

// The commands of the search group's own toolbar.
constexpr const char *PanelToolBarCommands[]
    = { "qbaASearchFirst", "qbaASearchPrev", "qbaASearchNext", "qbaASearchLast", "-", "qbaASearchNew" };

} // namespace

// The panel starts without a parent and is held by a QPointer, which turns null if the window that
// took the panel in deletes it first.
TSearchArea::TSearchArea(TSearchContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_panel(new TSearchPanel)
    , m_runner(new TSearchRunner(m_texts, this))
{
    m_panel->setObjectName(QStringLiteral("SearchPanel"));
    connect(m_panel, &TSearchPanel::findRequested, this, &TSearchArea::find);
    connect(m_panel, &TSearchPanel::goToResultRequested, this, &TSearchArea::goToResult);
    connect(m_panel, &TSearchPanel::chooseItemRequested, this, &TSearchArea::chooseItem);
    connect(m_runner, &TSearchRunner::itemsSearched, this, &TSearchArea::showProgress);
    connect(m_runner, &TSearchRunner::searchFinished, this, &TSearchArea::searchFinished);
}

TSearchArea::~TSearchArea()
{
    // The runner was handed m_texts, which is destroyed along with the other members, so the run
    // is told to stop and then waited for before they go.
    m_runner->cancel();
    m_runner->wait();
    // A panel never placed in the window has no parent to delete it.
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

void TSearchArea::registerActions(TActionRegistry &actions)
{
    for (const SearchCommand &command : SearchCommands)
        actions.add(command.entry, [this, run = command.run] { (this->*run)(); });
    for (const StepCommand &command : StepCommands)
        actions.add(command.entry, [this, step = command.step] { stepToResult(step); });
    for (const GroupCommand &command : GroupCommands) {
        QAction &action = actions.add(command.entry, [this, group = command.group] {
            QGroupBox &box = (m_panel->*group)();
            // isHidden tells whether the group itself was hidden; isVisible would also be false
            // for a shown group while the panel around it is out of sight, and the toggle would
            // then do nothing.
            box.setVisible(box.isHidden());
        });
        action.setCheckable(true);
    }
    actions.add({ "qbaCollapseAllSearchResults", "Collapse All Search Results", {}, When::Always, "advancedsearch" },
        [this] { setAllExpanded(false); });
    actions.add({ "qbaExpandAllSearchResults", "Expand All Search Results", {}, When::Always, "advancedsearch" },
        [this] { setAllExpanded(true); });
    // A checked command that turns one of the search's settings on or off.
    const auto addSettingSwitch = [this, &actions](const TActionEntry &entry, bool &setting) {
        // The switch flips the caller's own flag: setting refers to a bool that TSearchContext
        // holds by reference, so it outlives this function but must also outlive the action.
        actions
            .add(entry,
                [this, &setting] {
                    setting = !setting;
                    m_context.settingsChanged();
                })
            .setCheckable(true);
    };
    addSettingSwitch(
        { "qbaAutoExpandSearchResults", "Always Expand Results after Search", {}, When::Always, "advancedsearch" },
        m_context.autoExpandResults);
    addSettingSwitch(
        { "qbaOpenHeaderOnGoToSearch", "Auto Open Header on Search Result", {}, When::Always, "advancedsearch" },
        m_context.autoOpenHeader);
    // Done last, because the tool bar's list names commands that the loops above have just added.
    actions.fill(m_panel->toolBar(), PanelToolBarCommands);
}

void TSearchArea::registerPanels(TPanelRegistry &panels)
{
    panels.add(
        { "dpSearch", "Search", TPanelHost::Navigator, [this] { return m_panel.data(); }, true, "spbSearchClose" });
}

// The marks are read from the groups and flags rather than remembered, since a group can also be
// hidden by its own "x" button without running the command.
void TSearchArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    for (const GroupCommand &command : GroupCommands)
        actions.get(command.entry.name).setChecked(!(m_panel->*command.group)().isHidden());
    actions.get("qbaAutoExpandSearchResults").setChecked(m_context.autoExpandResults);
    actions.get("qbaOpenHeaderOnGoToSearch").setChecked(m_context.autoOpenHeader);
}

void TSearchArea::setSearchTerm(const QString &term)
{
    m_panel->setSearchText(term);
}

// The run is cancelled before the kept texts and the searched outline are dropped. An id of -1 is
// what chooseItem takes for no chosen item.
void TSearchArea::documentChanged()
{
    m_runner->cancel();
    m_texts.clear();
    m_searched = {};
    // An id of the former document means nothing in this one.
    m_panel->setChosenItemId(-1);
}

bool TSearchArea::isSearching() const
{
    return m_runner->isRunning();
}

void TSearchArea::waitForSearch()
{
    m_runner->wait();
}

void TSearchArea::find()
{
    // Return in the search box asks for a search even while the "Find" button is disabled, so an
    // empty text has to be turned away here.
    const QString text = m_panel->searchText();
    if (text.isEmpty()) {
        m_context.prompts.showMessage(TMessageKind::Error, EmptySearchText);
        return;
    }
    m_panel->setCaption(SearchingCaption);
    m_resultCount = 0;
    // Started before the snapshot is taken, so the time shown with the results includes taking it.
    m_started.start();
    m_context.searchTerms.add(text);
    emit searchTermsChanged();
    m_panel->clearResults();
    TSearchRequest request = m_panel->request();
    // The panel's request carries its options; the text and the remembered password are added
    // here.
    request.Text = text;
    request.RememberedItemPassword = m_context.rememberedItemPassword();
    m_searched = m_context.snapshot();
    m_runner->find(m_searched, std::move(request));
}

void TSearchArea::showProgress(int done, int total)
{
    // With 12 of 340 items done this reads "Searching... 12 / 340".
    m_panel->setCaption(QStringLiteral("%1 %2 / %3").arg(SearchingCaption).arg(done).arg(total));
}

void TSearchArea::searchFinished(const TSearchOutcome &outcome)
{
    m_resultCount = outcome.excerptCount;
    m_panel->showHits(outcome.hits, m_context.autoExpandResults);
    m_panel->setCaption(
        SearchExcerpts::resultsCaption(m_resultCount), SearchExcerpts::resultsHint(m_resultCount, m_started.elapsed()));
}

// Empties the text, the results and the caption but leaves the options, fields and chosen item as
// they are.
void TSearchArea::newSearch()
{
    m_runner->cancel();
    m_panel->clearResults();
    m_panel->setSearchText({});
    m_resultCount = 0;
    m_panel->setCaption(NewSearchCaption);
    emit searchCleared();
}

void TSearchArea::clearSearchHistory()
{
    m_context.searchTerms.clear();
    emit searchTermsChanged();
}

void TSearchArea::goToResult()
{
    // showItem has to succeed first, because the header fields and the note editor used below are
    // those of the shown item. A match in the name needs no more than showing the item. Without a
    // current row rowOf gives nothing and the call ends.
    const std::optional<SearchResultRow> row = TSearchPanel::rowOf(m_panel->results().currentItem());
    if (!row || !m_context.showItem(row->Id))
        return;
    if (row->WhereFound == TSearchField::Content)
        selectMatchInNote(*row);
    else if (row->WhereFound != TSearchField::Name)
        selectMatchInHeader(*row);
}

// Selects the first match in the header's box, as long as the trimmed search text (in the word modes each blank
// counts twice, as the line break it stands for).
void TSearchArea::selectMatchInHeader(const SearchResultRow &row)
{
    if (m_context.autoOpenHeader)
        m_context.openHeader();
    QWidget *field = m_context.headerField(row.WhereFound);
    auto *line = qobject_cast<QLineEdit *>(field);
    auto *text = qobject_cast<QPlainTextEdit *>(field);
    if (!line && !text)
        return;
    const TSearchMode mode = m_panel->mode();
    const QString fieldText = line ? line->text() : text->toPlainText();
    const int position = MatchTerms(m_panel->caseSensitive(), mode, fieldText, 1, SearchTerms(mode, row.SearchText));
    if (position <= 0)
        return;
    const QString trimmed = row.SearchText.trimmed();
    const int length
        = int(trimmed.size()) + (mode == TSearchMode::ExactPhrase ? 0 : int(trimmed.count(QLatin1Char(' '))));
    field->setFocus();
    if (line) {
        // Cut at the end of the text: with 10 characters, a match at position 8 and a length of 5,
        // min(5, 10 - 8 + 1) selects the last 3.
        line->setSelection(position - 1, qMin(length, int(fieldText.size()) - position + 1));
    } else {
        QTextCursor cursor(text->document());
        cursor.setPosition(position - 1);
        // The first setPosition drops the anchor and this one extends the selection from it.
        // QTextCursor does not move past the end, so the target is capped: min(7 + 5, 10) = 10 for
        // the same numbers.
        cursor.setPosition(qMin(position - 1 + length, int(fieldText.size())), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

// Selects the row's own match: the same occurrence of the same term as in the text that was searched.
void TSearchArea::selectMatchInNote(const SearchResultRow &row)
{
    QTextEdit *editor = m_context.noteEditor();
    // Looked up in the outline as it was searched, not as it is now, because the row's position
    // counts in that text.
    const int index = m_searched.indexOf(row.Id);
    if (!editor || index < 0)
        return;
    const TSearchItem &item = m_searched.items()[size_t(index)];
    const QString plainText = m_texts.text(item.Id, item.ContentFormat, item.ContentStream);
    const bool caseSensitive = m_panel->caseSensitive();
    // The position is turned into a term and an occurrence because offsets in the searched plain
    // text need not be the offsets of the editor's document.
    const std::optional<TResultMatch> match = ResultMatch(row, plainText, m_panel->mode(), caseSensitive);
    if (!match)
        return;
    const QTextDocument::FindFlags flags
        = caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor cursor(editor->document());
    // Occurrence 0 takes one find and occurrence 2 takes three, each going on behind the selection
    // of the one before. If the document holds fewer, the last one found stays selected.
    for (int found = 0; found <= match->occurrence; ++found) {
        const QTextCursor next = editor->document()->find(match->term, cursor, flags);
        if (next.isNull())
            break;
        cursor = next;
    }
    if (cursor.hasSelection())
        editor->setTextCursor(cursor);
}

// Lists an item row, then its excerpts, then the next item, whether rows are open or closed. The
// pointers belong to the tree and hold until its rows are cleared.
std::vector<QTreeWidgetItem *> TSearchArea::rowsInOrder() const
{
    std::vector<QTreeWidgetItem *> rows;
    QTreeWidget &tree = m_panel->results();
    for (int top = 0; top < tree.topLevelItemCount(); ++top) {
        QTreeWidgetItem *itemRow = tree.topLevelItem(top);
        rows.push_back(itemRow);
        for (int child = 0; child < itemRow->childCount(); ++child)
            rows.push_back(itemRow->child(child));
    }
    return rows;
}

void TSearchArea::stepToResult(Step step)
{
    const std::vector<QTreeWidgetItem *> rows = rowsInOrder();
    const auto isExcerpt = [](const QTreeWidgetItem *row) { return row->parent() != nullptr; };
    const auto focused = std::find(rows.begin(), rows.end(), m_panel->results().currentItem());
    // With no current row the steps count from row 0. That loses nothing for "Next", which starts
    // at row 1, since the first row of a filled tree is an item row.
    const qsizetype from = focused == rows.end() ? 0 : focused - rows.begin();
    QTreeWidgetItem *target = nullptr;
    switch (step) {
    case Step::First:
        for (auto it = rows.begin(); it != rows.end() && !target; ++it)
            target = isExcerpt(*it) ? *it : nullptr;
        break;
    case Step::Last:
        for (auto it = rows.rbegin(); it != rows.rend() && !target; ++it)
            target = isExcerpt(*it) ? *it : nullptr;
        break;
    case Step::Next:
        // In the order A, a1, a2, B, C, c1 the step from a2 at 2 passes B at 3 and C at 4 and
        // takes c1 at 5. There is no wrap: from c1 the target stays null and nothing happens.
        for (qsizetype i = from + 1; i < qsizetype(rows.size()) && !target; ++i)
            target = isExcerpt(rows[size_t(i)]) ? rows[size_t(i)] : nullptr;
        break;
    case Step::Previous:
        for (qsizetype i = from - 1; i >= 0 && !target; --i)
            target = isExcerpt(rows[size_t(i)]) ? rows[size_t(i)] : nullptr;
        break;
    }
    if (!target)
        return;
    // The tree allows several selected rows, so the old ones are cleared first. goToResult reads
    // the current item, which therefore has to be set before the call.
    m_panel->results().clearSelection();
    m_panel->results().setCurrentItem(target);
    target->setSelected(true);
    goToResult();
}

void TSearchArea::selectResultsInOutline()
{
    QTreeWidget &tree = m_panel->results();
    if (tree.topLevelItemCount() == 0) {
        m_context.prompts.showMessage(TMessageKind::Error, NoResultsToSelect);
        return;
    }
    std::vector<int32_t> ids;
    // Top rows are enough, because the excerpt rows below them carry the id of the same item.
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        if (const std::optional<SearchResultRow> row = TSearchPanel::rowOf(tree.topLevelItem(top)))
            ids.push_back(row->Id);
    m_context.selectItems(ids);
}

void TSearchArea::setAllExpanded(bool expanded)
{
    if (expanded)
        m_panel->results().expandAll();
    else
        m_panel->results().collapseAll();
}

void TSearchArea::chooseItem()
{
    m_context.becomeCurrentEditor();
    TChooseNodeRequest request = m_context.chooserRequest();
    request.header = ChooseItemHeader;
    request.anyKind = true;
    request.listAnchors = false;
    // The chooser opens at the item chosen before; without one the request keeps the start it came
    // with.
    if (m_panel->chosenItemId() != -1)
        request.startId = m_panel->chosenItemId();
    const std::optional<qint32> chosen = m_context.itemChooser.chooseSearchItem(request);
    // Cancelling or a negative id leaves the former choice and the radio buttons untouched.
    if (!chosen || *chosen < 0)
        return;
    m_panel->setChosenItemId(*chosen);
    m_panel->setSpecificItem(true);
}

void TSearchArea::captureSettings(TWindowSettings &values) const
{
    // The names already in the settings decide what is stored: a name without a checkable button
    // in the panel keeps the value it had.
    for (auto &[name, checked] : values.SearchOptions)
        if (const std::optional<bool> state = m_panel->optionChecked(name))
            checked = *state;
    values.PanelSearchInVisible = !m_panel->fieldsGroup().isHidden();
    values.PanelSearchOptionsVisible = !m_panel->optionsGroup().isHidden();
    values.PanelSearchFoldersVisible = !m_panel->foldersGroup().isHidden();
    values.SearchSortColumn = m_panel->order().column();
    values.SearchSortDirection = m_panel->order().descending() ? 1 : 0;
    values.Columns[ResultsTree] = HeaderColumns::capture(*m_panel->results().header());
}

void TSearchArea::applySettings(const TWindowSettings &values)
{
    for (const auto &[name, checked] : values.SearchOptions)
        m_panel->setOptionChecked(name, checked);
    m_panel->fieldsGroup().setVisible(values.PanelSearchInVisible);
    m_panel->optionsGroup().setVisible(values.PanelSearchOptionsVisible);
    m_panel->foldersGroup().setVisible(values.PanelSearchFoldersVisible);
    m_panel->setOrder(values.SearchSortColumn, values.SearchSortDirection == 1);
    // Without a stored layout the tree keeps the column widths it was built with.
    if (const auto columns = values.Columns.find(ResultsTree); columns != values.Columns.end())
        HeaderColumns::apply(*m_panel->results().header(), columns->second);
}
