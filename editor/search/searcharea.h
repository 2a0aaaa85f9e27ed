// TSearchArea: the Search panel's commands: "Find" off the window's thread, the result tree and going to results.
#pragma once

#include "core/settings/recentlist.h"
#include "dialogs/choosenodeform.h"
#include "editor/search/notetextcache.h"
#include "editor/search/searchpanel.h"
#include "editor/search/searchresultrow.h"
#include "editor/search/searchsnapshot.h"
#include "editor/window/editorarea.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QTextEdit;
class QTreeWidgetItem;
class TEditorPrompts;
class TSearchRunner;
struct TSearchOutcome;
struct TWindowSettings;

// The item chooser of "Specific Item:" as the window runs it; scripted in tests.
struct TSearchPrompts
{
    virtual ~TSearchPrompts() = default;
    // The chosen item's id; nothing when cancelled.
    virtual std::optional<qint32> chooseSearchItem(const TChooseNodeRequest &request) = 0;
};

struct TSearchContext
{
    TEditorPrompts &prompts;
    // The shared history of search terms.
    TRecentList &searchTerms;
    bool &autoExpandResults;
    // "Auto Open Header on Search Result".
    bool &autoOpenHeader;
    std::function<void()> settingsChanged;
    // The outline as stored now, after the shown item's latest edits were stored back.
    std::function<TSearchSnapshot()> snapshot;
    std::function<QByteArray()> rememberedItemPassword;
    // Clears the outline's selection, then selects and focuses the item with the id; false when none has it.
    std::function<bool(int32_t id)> showItem;
    // Adds the items with the ids to the outline's selection.
    std::function<void(const std::vector<int32_t> &ids)> selectItems;
    // The note editor while a note is shown, else null.
    std::function<QTextEdit *()> noteEditor;
    // The item header's "Author", "Comments" or "Keywords" box (a line or a text edit) of the shown item.
    std::function<QWidget *(TSearchField field)> headerField;
    // Opens the item header to its full height when it is collapsed.
    std::function<void()> openHeader;
    TSearchPrompts &itemChooser;
    // The window's outline and item icons, for the item chooser.
    std::function<TChooseNodeRequest()> chooserRequest;
    // Makes this window the program's current editor window.
    std::function<void()> becomeCurrentEditor;
};

class TSearchArea : public QObject, public TEditorArea
{
    Q_OBJECT
public:
    explicit TSearchArea(TSearchContext context, QObject *parent = nullptr);
    ~TSearchArea() override;

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    TSearchPanel &panel() const { return *m_panel; }
    TNoteTextCache &texts() { return m_texts; }
    // A term chosen from a history menu goes into the search box.
    void setSearchTerm(const QString &term);
    // Another document or closing: a run going on fills nothing and no kept text belongs to the new one.
    void documentChanged();
    // The number of excerpt rows the last "Find" added.
    int resultCount() const { return m_resultCount; }
    bool isSearching() const;
    const QStringList &searchHistory() const { return m_context.searchTerms.items(); }
    // Blocks until a run going on has ended (tests).
    void waitForSearch();

    void find();
    void goToResult();
    void newSearch();
    void selectResultsInOutline();
    void clearSearchHistory();
    enum class Step { First, Previous, Next, Last };
    void stepToResult(Step step);
    void setAllExpanded(bool expanded);
    // The button beside "Specific Item:": the chosen item becomes the one searched under.
    void chooseItem();

    // The panel's options, groups and result columns to and from the window's own settings; the chosen item is
    // not kept.
    void captureSettings(TWindowSettings &values) const;
    void applySettings(const TWindowSettings &values);

signals:
    void searchTermsChanged();
    // "New Search" also forgets the quick search's last term.
    void searchCleared();

private:
    void searchFinished(const TSearchOutcome &outcome);
    void showProgress(int done, int total);
    void selectMatchInNote(const SearchResultRow &row);
    void selectMatchInHeader(const SearchResultRow &row);
    std::vector<QTreeWidgetItem *> rowsInOrder() const;

    TSearchContext m_context;
    QPointer<TSearchPanel> m_panel;
    TNoteTextCache m_texts;
    TSearchRunner *m_runner = nullptr;
    // The outline the last "Find" searched, to find a row's match again.
    TSearchSnapshot m_searched;
    QElapsedTimer m_started;
    int m_resultCount = 0;
};
