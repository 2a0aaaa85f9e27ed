// The "Quick Search" toolbar's commands.
#include "editor/search/quicksearcharea.h"

#include "editor/search/notetextcache.h"
#include "editor/search/searchrunner.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

using When = TEnabledWhen;

// Looks for the box's text in the shown note first and, when it is not there and the search is not
// held to the current item, walks the outline through TSearchRunner. find() turns the text into a
// pattern and findInNote() selects the next match. If that fails, startWalk() stores the snapshot,
// the pattern and the kind of search, which walkFinished() uses to show the item and search it
// again. The option commands change m_options, which the searches read and updateActions() turns
// into check marks.
const QString NoResultsInDocument = QStringLiteral("No results were found in this current document.");
const QString NoMoreResults = QStringLiteral("No more results found.");
const QString NoResultsInOutline
    = QStringLiteral("No results were found. Try selecting the first item in the Navigator then search again.");

// The options that only keep their check mark.
const TActionEntry MarkOnlyOptions[] = {
    { "soaSearchInContent", "Search In Content", {}, When::Always, "quicksearch" },
    { "soaSearchInKeywords", "Search In Keywords", {}, When::Always, "quicksearch" },
    { "soaSearchInAuthor", "Search In Author", {}, When::Always, "quicksearch" },
    { "soaSearchInTitle", "Search In Title", {}, When::Always, "quicksearch" },
};

// registerActions() adds the actions of all these names except qbaShowPanelSearch, so a name
// changed there has to change here too.
constexpr const char *QuickSearchMenu[] = { "soaSearchCurrentItem", "soaSearchAllItems", "-", "soaStartFromCurrentItem",
    "soaWholeWordsOnly", "soaCaseSensitive", "-", "soaSearchInContent", "soaSearchInKeywords", "soaSearchInAuthor",
    "soaSearchInTitle", "-", "qbaShowPanelSearch", "-", "qbaQSearchFirst", "qbaQSearchNext" };

// Alt+Down in the box drops the history menu down below it, even though the window has a shortcut on that key.
class HistoryKeyFilter : public QObject
{
public:
    HistoryKeyFilter(QToolButton &button, QObject *parent)
        : QObject(parent)
        , m_button(button)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The modifiers are compared as a whole: Ctrl+Alt+Down, or Down on the keypad, carries
            // a further flag and passes on unhandled.
            if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
                // The box takes the key before the outline's "Move Down" shortcut can.
                if (event->type() == QEvent::ShortcutOverride) {
                    // Accepting the override makes Qt send the same press again as a plain
                    // KeyPress, and it is that second event which opens the menu.
                    key->accept();
                    return true;
                }
                m_button.showMenu();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Held by reference while the filter itself belongs to the box, so the button has to last as
    // long as the box takes keys.
    QToolButton &m_button;
};

} // namespace

// Members are set up in the order the class declares them, so m_context is filled before the
// runner takes its texts from it. The box has no parent until fillToolBar() places it.
TQuickSearchArea::TQuickSearchArea(TQuickSearchContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_box(new QLineEdit)
    , m_runner(new TSearchRunner(m_context.texts, this))
{
    m_box->setObjectName(QStringLiteral("cbNotesSearchTerm"));
    m_box->setMinimumWidth(150);
    connect(m_box, &QLineEdit::returnPressed, this, [this] {
        // Only Return stores the last term. Return in an empty box empties it too, so find() then
        // has nothing to look for.
        m_lastTerm = m_box->text();
        find(From::Start);
    });
    connect(m_runner, &TSearchRunner::walkFinished, this, &TQuickSearchArea::walkFinished);
}

TQuickSearchArea::~TQuickSearchArea()
{
    // The runner is a child, deleted only by QObject's destructor when this class's members are
    // already gone, so its walk has to end here. Cancelling first keeps the wait short.
    m_runner->cancel();
    m_runner->wait();
    // A box never placed on the toolbar has no parent to delete it.
    if (!m_box->parent())
        delete m_box;
}

void TQuickSearchArea::registerActions(TActionRegistry &actions)
{
    actions.add(
        { "qbaQuickSearch", "Show Quick Search", QKeySequence(Qt::CTRL | Qt::Key_F), When::Always, "quicksearch" },
        [this] { showQuickSearch(); });
    actions.add(
        { "qbaQSearchFirst", "Find First Match", QKeySequence(Qt::CTRL | Qt::Key_F3), When::DataFile, "quicksearch" },
        [this] { find(From::Start); });
    actions.add({ "qbaQSearchNext", "Find Next Match", QKeySequence(Qt::Key_F3), When::DataFile, "quicksearch" },
        [this] { find(From::Caret); });
    // The commands change only m_options; updateActions() then sets the check marks from it,
    // whatever Qt did to them on the click.
    const auto addOption = [&actions](const TActionEntry &entry, std::function<void()> toggle) {
        actions.add(entry, std::move(toggle)).setCheckable(true);
    };
    // This command and the next set a value rather than flip one, so choosing the option already
    // in force changes nothing.
    addOption({ "soaSearchCurrentItem", "Search Only Current Item", {}, When::Always, "quicksearch" },
        [this] { m_options.currentItemOnly = true; });
    addOption({ "soaSearchAllItems", "Search All Items", {}, When::Always, "quicksearch" },
        [this] { m_options.currentItemOnly = false; });
    addOption({ "soaStartFromCurrentItem", "Start From Current Item", {}, When::Always, "quicksearch" },
        [this] { m_options.startFromCurrentItem = !m_options.startFromCurrentItem; });
    addOption({ "soaWholeWordsOnly", "Whole Words Only", {}, When::Always, "quicksearch" },
        [this] { m_options.wholeWords = !m_options.wholeWords; });
    addOption({ "soaCaseSensitive", "Case Sensitive", {}, When::Always, "quicksearch" },
        [this] { m_options.caseSensitive = !m_options.caseSensitive; });
    actions.add({ "qbaRepSearchTextWithStyle", "Format Matching Quick Search Text with Style", {}, When::DataFile,
                    "AdvStyles" },
        [this] { qbaRepSearchTextWithStyleExecute(); });
    for (const TActionEntry &entry : MarkOnlyOptions) {
        QAction &action = actions.add(entry, [] {});
        // updateActions() leaves these alone, so the check mark is their only state and starts out
        // set here.
        action.setCheckable(true);
        action.setChecked(true);
    }
}

void TQuickSearchArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    actions.get("soaSearchCurrentItem").setChecked(m_options.currentItemOnly);
    // Both marks come from one flag, so exactly one of the two is checked.
    actions.get("soaSearchAllItems").setChecked(!m_options.currentItemOnly);
    actions.get("soaStartFromCurrentItem").setChecked(m_options.startFromCurrentItem);
    actions.get("soaWholeWordsOnly").setChecked(m_options.wholeWords);
    actions.get("soaCaseSensitive").setChecked(m_options.caseSensitive);
    // The same three conditions qbaRepSearchTextWithStyleExecute() tests again. The last term does
    // not stand in for an empty box here, as it does in find().
    actions.get("qbaRepSearchTextWithStyle")
        .setEnabled(m_context.noteEditor() && m_context.focusedStyleName() && !m_box->text().isEmpty());
}

void TQuickSearchArea::fillToolBar(QToolBar &toolBar, const TActionRegistry &actions)
{
    auto *options = new QToolButton(&toolBar);
    options->setObjectName(QStringLiteral("tbQuickSearchMenu"));
    options->setText(QStringLiteral("Quick Search"));
    options->setPopupMode(QToolButton::InstantPopup);
    auto *optionsMenu = new QMenu(options);
    actions.fill(*optionsMenu, QuickSearchMenu);
    options->setMenu(optionsMenu);
    auto *history = new QToolButton(&toolBar);
    history->setObjectName(QStringLiteral("tbSearchHistory"));
    history->setText(QStringLiteral("History of Search Terms"));
    history->setToolTip(history->text());
    history->setPopupMode(QToolButton::InstantPopup);
    auto *historyMenu = new QMenu(history);
    // Filled each time it opens, so that terms added since the last time are in it.
    connect(historyMenu, &QMenu::aboutToShow, this, [this, historyMenu] { fillHistoryMenu(*historyMenu); });
    history->setMenu(historyMenu);
    m_box->installEventFilter(new HistoryKeyFilter(*history, m_box));
    // Each position is looked up after the insertion before it, which puts the three ahead of
    // whatever the toolbar held: A, B becomes options, box, history, A, B. On an empty toolbar
    // value() gives null and the widget is appended.
    toolBar.insertWidget(toolBar.actions().value(0), options);
    toolBar.insertWidget(toolBar.actions().value(1), m_box);
    toolBar.insertWidget(toolBar.actions().value(2), history);
}

void TQuickSearchArea::fillHistoryMenu(QMenu &menu)
{
    menu.clear();
    // The term is captured by value because the action runs long after the loop's reference has
    // ended.
    for (const QString &term : m_context.searchTerms.items())
        menu.addAction(term, this, [this, term] { m_context.searchTermChosen(term); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Clear Search History"), this, [this] { m_context.searchTerms.clear(); });
    menu.addAction(QStringLiteral("Cancel"));
}

void TQuickSearchArea::setSearchTerm(const QString &term)
{
    m_box->setText(term);
}

void TQuickSearchArea::cancel()
{
    m_runner->cancel();
    // Cancelling does not wait, so the walk's end may still be reported; without a pattern
    // walkFinished() ignores it.
    m_walkPattern.reset();
}

bool TQuickSearchArea::isWalking() const
{
    return m_runner->isRunning();
}

void TQuickSearchArea::waitForWalk()
{
    m_runner->wait();
}

void TQuickSearchArea::showQuickSearch()
{
    if (QWidget *toolBar = m_box->parentWidget())
        toolBar->setVisible(true);
    if (m_box->isVisible())
        m_box->setFocus();
}

void TQuickSearchArea::find(From from)
{
    // An empty box repeats the term last entered with Return.
    const QString text = m_box->text().isEmpty() ? m_lastTerm : m_box->text();
    if (text.isEmpty())
        return;
    const std::optional<TSearchPattern> pattern = takePattern(text);
    if (!pattern)
        return;
    if (findInNote(*pattern, from))
        return;
    // The walk answers later, through walkFinished(), so no message is shown here.
    if (!m_options.currentItemOnly) {
        startWalk(*pattern, from);
        return;
    }
    // With the search held to the current item and no note shown, the command ends silently.
    if (m_context.noteEditor())
        m_context.prompts.showMessage(
            TMessageKind::Information, from == From::Start ? NoResultsInDocument : NoMoreResults);
}

std::optional<TSearchPattern> TQuickSearchArea::takePattern(const QString &text)
{
    std::optional<TSearchPattern> pattern = TSearchPattern::fromText(text);
    if (!pattern) {
        m_context.prompts.showMessage(TMessageKind::Error, TSearchPattern::SyntaxError);
        return std::nullopt;
    }
    // Added only once the text has parsed, so a bad expression never enters the history.
    m_context.searchTerms.add(text);
    return pattern;
}

void TQuickSearchArea::qbaRepSearchTextWithStyleExecute()
{
    QTextEdit *editor = m_context.noteEditor();
    const std::optional<QString> style = m_context.focusedStyleName();
    const QString text = m_box->text();
    if (!editor || !style || text.isEmpty())
        return;
    const QString question = QStringLiteral("Are you sure you want to format all text in this document with %1 "
                                            "that matches \"%2\"?")
                                 .arg(*style, text);
    // "&Cancel" comes first, the default of a question that changes the whole note; only "Format &All Text" goes
    // on, so that closing the box by its frame cancels too.
    if (m_context.prompts.askTwoChoicesOrClose(
            TMessageKind::Confirmation, question, { QStringLiteral("&Cancel"), QStringLiteral("Format &All Text") }, {})
        != mrNo)
        return;
    // Taken after the question, so a cancelled command leaves the search history as it was.
    const std::optional<TSearchPattern> pattern = takePattern(text);
    if (!pattern)
        return;
    if (!findInNote(*pattern, From::Start)) {
        m_context.prompts.showMessage(
            TMessageKind::Information, QStringLiteral("No matching text was found in this current document."));
        return;
    }
    const int scrolled = editor->verticalScrollBar()->value();
    // No return may come between here and the end of the edit block, or the editor would stay
    // frozen and the block open.
    editor->setUpdatesEnabled(false);
    QTextCursor group(editor->document());
    // Everything up to endEditBlock() becomes a single undo step, however many matches are
    // formatted.
    group.beginEditBlock();
    int count = 0;
    // The first match is already selected by the search above. Each later one is sought from the
    // end of the selection, so "aa" in "aaaa" is formatted at 0 and at 2, a count of 2.
    do {
        // A match of no characters (a pattern like "x*") would be found again at the same place.
        if (!editor->textCursor().hasSelection())
            break;
        ++count;
        m_context.useFocusedStyle();
    } while (findInNote(*pattern, From::Caret));
    QTextCursor start = editor->textCursor();
    start.setPosition(0);
    editor->setTextCursor(start);
    group.endEditBlock();
    // Moving the text cursor can scroll the view, so the old place is restored only after the last
    // move.
    editor->verticalScrollBar()->setValue(scrolled);
    editor->setUpdatesEnabled(true);
    // Reads "1 item was formatted with" and the style, or "0 items were formatted with" when the
    // first match had no characters.
    m_context.prompts.showMessage(TMessageKind::Information,
        QStringLiteral("%1%2%3").arg(count).arg(
            count == 1 ? QStringLiteral(" item was formatted with ") : QStringLiteral(" items were formatted with "),
            *style));
}

// Searches the shown note downwards and selects the match; false when no note is shown or none is left.
bool TQuickSearchArea::findInNote(const TSearchPattern &pattern, From from) const
{
    QTextEdit *editor = m_context.noteEditor();
    if (!editor)
        return false;
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    // Starting at the selection's end steps past the match selected last: in "cat cat" with 0 to 3
    // selected, the search goes on from 3 and finds 4.
    const qsizetype start = from == From::Start ? 0 : cursor.selectionEnd();
    // The plain text keeps one character per position of the document, so a match's place is its place there.
    const QString text = editor->document()->toPlainText();
    const Qt::CaseSensitivity sensitivity = m_options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::optional<TSearchPattern::Match> match = pattern.find(text, start, sensitivity, m_options.wholeWords);
    if (!match) {
        // A failed search from the start drops the selection and goes to the top; one from the
        // caret leaves the last match selected.
        if (from == From::Start) {
            cursor.setPosition(0);
            editor->setTextCursor(cursor);
        }
        return false;
    }
    cursor.setPosition(int(match->position));
    // The first setPosition() moved the anchor as well; keeping it now selects the match and
    // leaves the caret at its end.
    cursor.setPosition(int(match->position + match->length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    return true;
}

// Walks the following items off the window's thread; the note where the walk stops is shown when it ends.
void TQuickSearchArea::startWalk(const TSearchPattern &pattern, From from)
{
    m_walked = m_context.snapshot();
    const int focused = m_walked.indexOf(m_context.focusedItemId());
    // The focused item's note was just searched by findInNote(), so the walk begins after it:
    // focused at 4, it starts at 5. With the option off, or no focused item in the snapshot, it
    // starts at 0.
    const int start = m_options.startFromCurrentItem && focused >= 0 ? focused + 1 : 0;
    m_walkPattern = pattern;
    m_walkFrom = from;
    TQuickSearchOptions options;
    options.CaseSensitive = m_options.caseSensitive;
    options.WholeWords = m_options.wholeWords;
    options.RememberedItemPassword = m_context.rememberedItemPassword();
    m_runner->walk(m_walked, start, pattern, std::move(options));
}

void TQuickSearchArea::walkFinished(const TQuickWalkStop &stop)
{
    if (!m_walkPattern)
        return;
    // Copied and cleared before anything is shown, so that a search started meanwhile keeps its
    // own pattern.
    const TSearchPattern pattern = *m_walkPattern;
    m_walkPattern.reset();
    // The index belongs to the walked snapshot, not to the outline as it is now, hence the look-up
    // by id. It is below 0 when there is no item to show.
    if (stop.index >= 0)
        m_context.showItem(m_walked.items()[size_t(stop.index)].Id);
    // If the shown note does not yield the match after all, the message below appears as for a
    // walk without result.
    if (stop.found && findInNote(pattern, From::Start))
        return;
    m_context.prompts.showMessage(
        TMessageKind::Information, m_walkFrom == From::Caret ? NoMoreResults : NoResultsInOutline);
}
