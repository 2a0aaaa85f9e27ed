// TInsertContentMenus: the rich-text editors' context-menu entries "Insert Common Phrase", "Insert Content From
// Other Note" and "From Other Window", built level by level as they open.
#pragma once

#include "document/phrasesfile.h"

#include <QIcon>
#include <QPointer>

#include <climits>
#include <cstdint>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class RichViewEdit;
class TActionRegistry;
class TOutlineNode;

// Another editor window's outline, looked up anew whenever it is needed: that window may have closed or opened
// another file meanwhile.
struct TOtherOutline
{
    QPointer<QObject> window;
    const TOutlineNode *root = nullptr;
};

struct TInsertContentContext
{
    // This window's outline, with the shown item's latest edits stored.
    std::function<const TOutlineNode &()> outline;
    // The last other editor window of the program; no window when there is none.
    std::function<TOtherOutline()> otherOutline;
    // The phrases tree, the phrase being edited stored first.
    std::function<TPhraseTree()> phrases;
    std::function<QIcon(int imageIndex)> treeIcon;
    // Whether a click inserts plain text (Ctrl held when the phrase entry is clicked).
    std::function<bool()> plainWanted;
    // The rich-text editor with the keyboard focus, at its innermost level; none while none has it or a drawing
    // is shown.
    std::function<RichViewEdit *()> activeEditor;
    // While a drawing is shown nothing is inserted, not even into the phrase editor.
    std::function<bool()> drawingShown;
};

class TInsertContentMenus
{
public:
    static inline const QString PhrasesCaption = QStringLiteral("Insert Common Phrase");
    static inline const QString OtherNoteCaption = QStringLiteral("Insert Content From Other Note");
    static inline const QString OtherWindowCaption = QStringLiteral("From Other Window");
    static inline const QString PlainTextLabel = QStringLiteral("Hold down CTRL to insert phrase as plain text");

    explicit TInsertContentMenus(TInsertContentContext context);

    // The editor's own context menu, then the three menus.
    void watch(RichViewEdit &editor);
    // Appends the three menus to an editor's context menu; their entries insert at that editor's caret.
    void addTo(QMenu &contextMenu, RichViewEdit &editor);

    // Ctrl+J, or Ctrl with the keypad's multiply key, typed in the editor: the phrases menu pops up at the top-left
    // corner of the caret's item, PhraseKeyMenuDrop pixels lower.
    void addPhraseKeys(RichViewEdit &editor);
    static constexpr int PhraseKeyMenuDrop = 10;

    // "qbaInsertContentToRVEFromNode" and "qbaInsert2ndContentToRVEFromNode": the note whose item id is the
    // command's data, from this window's outline or from the other window's, goes in at the caret of the focused
    // editor. No menu or toolbar holds them.
    void registerActions(TActionRegistry &actions);

    // Fill a menu with the top level of the phrases, this window's outline and the other window's outline.
    void fillPhrasesMenu(QMenu &menu, RichViewEdit &editor);
    void fillOtherNoteMenu(QMenu &menu, RichViewEdit &editor);
    void fillOtherWindowMenu(QMenu &menu, RichViewEdit &editor);

    // A note's content at the caret by its content format, as one step of the editor's undo; false when the
    // item is no note, has no content or its content does not read.
    static bool insertNoteContent(RichViewEdit &editor, const TOutlineNode &node);

private:
    using Phrases = std::shared_ptr<const TPhraseTree>;
    void addPhraseEntries(QMenu &menu, const Phrases &tree, const TPhraseTree &nodes, RichViewEdit &editor);
    void insertPhrase(RichViewEdit &editor, const TPhraseNode &node) const;
    // Whose outline an entry stands in: this window's, or the other window it was built from.
    struct Source
    {
        bool otherWindow = false;
        QPointer<QObject> window;
    };
    // Entries for the children of the node with the id (the top level for NoParent); each holds its item's id.
    static constexpr int64_t NoParent = -1 - int64_t(INT32_MAX);
    void addOutlineEntries(QMenu &menu, int64_t parentId, const Source &source, RichViewEdit &editor);
    // The source's outline now; null when the other window is gone or is no longer the other window.
    const TOutlineNode *outlineOf(const Source &source) const;
    void insertTaggedNote(const QAction &command, bool otherWindow);
    // The editor a menu entry inserts into, or null when nothing may be inserted now.
    RichViewEdit *insertionTarget(const QPointer<RichViewEdit> &editor) const;

    TInsertContentContext m_context;
};
