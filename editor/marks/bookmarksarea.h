// TBookmarksArea: the Bookmarks panel and its commands: named references to items, notes with their scroll place.
#pragma once

#include "editor/marks/bookmarksmodel.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QTextEdit;
class TEditorPrompts;
class TMarksListView;
struct TOutlineItem;

struct TBookmarksContext
{
    TEditorPrompts &prompts;
    // "UseFirstLineTextOnAddBookmark" and the step that stores a change of it.
    bool &useFirstLineText;
    std::function<void()> settingsChanged;
    // The focused outline item, or null.
    std::function<const TOutlineItem *()> focusedItem;
    // The shown note's scroll position and the text of its paragraphs in sight (CR LF between them).
    std::function<int()> noteScrollPosition;
    std::function<QString()> noteShownText;
    std::function<void()> clearOutlineSelection;
    // Focuses and selects the item with the id, which shows it; false when the outline has none.
    std::function<bool(int32_t id)> showItem;
    std::function<void(int position)> scrollNoteTo;
    std::function<void()> markModified;
    // Whether the panel is shown.
    std::function<bool()> panelShown;
};

class TBookmarksArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    explicit TBookmarksArea(TBookmarksContext context, QObject *parent = nullptr);

    void registerActions(TActionRegistry &actions) override;
    void registerPanels(TPanelRegistry &panels) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

    // The open document's list (another document was opened or made).
    void setBookmarks(std::vector<TBookmarkRecord> *bookmarks);
    TBookmarksModel &model() { return m_model; }
    // The panel's list; null until the panel is made.
    TMarksListView *list() const { return m_list; }

    void qbaAddBookmarkExecute();
    void qbaGoToBookmarkExecute();
    void qbaRenameBookmarkExecute();
    void qbaDeleteBookmarkExecute();
    void moveBookmark(int step);

signals:
    // The focused row changed: the commands' states need an update pass.
    void stateChanged();

private:
    QWidget *createPanel();
    bool rowCommandsEnabled() const;

    TBookmarksContext m_context;
    TBookmarksModel m_model;
    TMarksListView *m_list = nullptr;
    TActionRegistry *m_actions = nullptr;
};

// The text of the paragraphs an editor shows, from the first in sight to the last, CR LF between them.
QString ShownParagraphsText(const QTextEdit &editor);
