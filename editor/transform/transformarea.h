// TTransformArea: the commands that select parts of a note or rewrite the selected text, the whole-note Unicode
// conversions, the plain-text clipboard and the general cut, copy and paste.
#pragma once

#include "editor/transform/generalclipboard.h"
#include "editor/window/editorarea.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class RichViewEdit;

struct TTransformContext
{
    // The focused rich-text editor; null without one.
    std::function<RichViewEdit *()> activeEditor;
    // The note editor while a note is shown (its content open); null otherwise.
    std::function<RichViewEdit *()> noteEditor;
    // The focused outline item's name while the outline has the focus; nothing otherwise.
    std::function<std::optional<QString>()> focusedItemName;
    // Renames the focused outline item.
    std::function<void(const QString &name)> renameFocusedItem;
    // Where the general cut, copy and paste act.
    TGeneralClipboard::WorkingPlace workingPlace;
    TGeneralClipboard::OutlineCommand outlineClipboard;
};

class TTransformArea : public TEditorArea
{
public:
    explicit TTransformArea(TTransformContext context);
    ~TTransformArea() override;

    void registerActions(TActionRegistry &actions) override;

    // A conversion of the selection (the word or line at the caret first, when nothing is selected) written back
    // into its one text item.
    enum class TScope { Word, Line };
    void convertInItem(TScope scope, const std::function<std::optional<QString>(const QString &)> &convert);
    void encloseInQuotes(QChar quote);
    void condenseSpaces();
    void sortLines();
    void joinParagraphs();
    void convertNote(bool toUnicode);
    void copyAsPlainText();
    void pasteAsPlainText();
    void selectParagraph();
    void deleteCurrentLine();
    // "Special Text/Paragraph Conversion"; none before the actions are registered.
    QMenu *conversionMenu() const { return m_conversionMenu.get(); }

private:
    void buildConversionMenu(TActionRegistry &actions);
    RichViewEdit *selectIfNone(TScope scope) const;

    TTransformContext m_context;
    TGeneralClipboard m_clipboard;
    std::unique_ptr<QMenu> m_conversionMenu;
};
