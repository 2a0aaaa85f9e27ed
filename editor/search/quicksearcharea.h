// TQuickSearchArea: the "Quick Search" toolbar: its box, the find commands in the shown note and on through the
// outline, and the options that steer them.
#pragma once

#include "core/settings/recentlist.h"
#include "editor/search/searchpattern.h"
#include "editor/search/searchsnapshot.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <functional>
#include <optional>

class QLineEdit;
class QMenu;
class QTextEdit;
class QToolBar;
class TEditorPrompts;
class TNoteTextCache;
class TSearchRunner;
struct TQuickWalkStop;

struct TQuickSearchContext
{
    TEditorPrompts &prompts;
    // The shared history of search terms.
    TRecentList &searchTerms;
    // The note texts the window keeps for its searches.
    TNoteTextCache &texts;
    // The outline as stored now, after the shown item's latest edits were stored back.
    std::function<TSearchSnapshot()> snapshot;
    std::function<QByteArray()> rememberedItemPassword;
    // The id of the focused item, -1 for none.
    std::function<int32_t()> focusedItemId;
    // Selects and focuses the item with the id, which shows it; false when none has it.
    std::function<bool(int32_t id)> showItem;
    // The note editor while a note is shown, else null.
    std::function<QTextEdit *()> noteEditor;
    // A history entry chosen from the box's menu goes into both search boxes.
    std::function<void(const QString &term)> searchTermChosen;
    // The name of the style focused in the styles panel; nothing when no style is focused.
    std::function<std::optional<QString>()> focusedStyleName;
    // "Use Style": the focused style onto the note's selection.
    std::function<void()> useFocusedStyle;
};

class TQuickSearchArea : public QObject, public TEditorArea
{
    Q_OBJECT
public:
    enum class From { Start, Caret };

    explicit TQuickSearchArea(TQuickSearchContext context, QObject *parent = nullptr);
    ~TQuickSearchArea() override;

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;
    // Puts the box, the options menu and the history button on the toolbar.
    void fillToolBar(QToolBar &toolBar, const TActionRegistry &actions);

    QLineEdit &box() const { return *m_box; }
    const QString &lastTerm() const { return m_lastTerm; }
    void clearLastTerm() { m_lastTerm.clear(); }
    void setSearchTerm(const QString &term);
    // Another document or closing: a walk going on shows nothing.
    void cancel();
    bool isWalking() const;
    // Blocks until a walk going on has ended (tests).
    void waitForWalk();

    void find(From from);
    void showQuickSearch();
    // "Format Matching Quick Search Text with Style": every match in the note takes the focused style.
    void qbaRepSearchTextWithStyleExecute();

private:
    struct Options
    {
        bool currentItemOnly = true;
        bool startFromCurrentItem = true;
        bool wholeWords = false;
        bool caseSensitive = false;
    };

    // The text as a pattern, kept in the search history; an error message and nothing for a bad expression.
    std::optional<TSearchPattern> takePattern(const QString &text);
    bool findInNote(const TSearchPattern &pattern, From from) const;
    void startWalk(const TSearchPattern &pattern, From from);
    void walkFinished(const TQuickWalkStop &stop);
    void fillHistoryMenu(QMenu &menu);

    TQuickSearchContext m_context;
    QLineEdit *m_box = nullptr;
    TSearchRunner *m_runner = nullptr;
    Options m_options;
    QString m_lastTerm;
    // What the walk going on looks for and the outline it walks.
    std::optional<TSearchPattern> m_walkPattern;
    From m_walkFrom = From::Start;
    TSearchSnapshot m_walked;
};
