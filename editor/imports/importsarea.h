// TImportsArea: pasting the clipboard in a chosen form, pasting it as a new note, and importing files as items.
#pragma once

#include "dialogs/html/rvhtmlimporter.h"
#include "dialogs/paste/frmrvlist.h"
#include "editor/imports/importsprompts.h"
#include "editor/imports/promptedpicturedownloader.h"
#include "editor/outline/outlinecontext.h"
#include "editor/window/editorarea.h"

#include <functional>
#include <memory>
#include <optional>

class AbstractRegistry;
class QMimeData;
class RichViewEdit;
class TEditorPrompts;
class TOutlineAdding;
class TOutlineNode;
class TOutlineSorting;
struct CellDefaults;
struct TImportedItem;
struct TImportedNode;
struct TProgramSettings;
struct TToolsPrompts;

struct TImportsContext
{
    TEditorPrompts &prompts;
    TToolsPrompts &tools;
    TImportsPrompts &imports;
    // The focused rich-text editor, else the note editor; and the note editor itself.
    std::function<RichViewEdit *()> activeEditor;
    std::function<RichViewEdit *()> noteEditor;
    std::function<TOutlineAdding &()> adding;
    std::function<TOutlineNode *()> focusedNode;
    // The settings store (none for a window without the controller) and whether it is read at all.
    std::function<AbstractRegistry *()> registry;
    std::function<bool()> noLoadSettings;
    // The outline the imported items go into, and its sorting.
    TOutlineContext outline;
    std::function<TOutlineSorting &()> sorting;
    // Copies the shown page back into its record before other items are shown.
    std::function<void()> storeCurrentItem;
    // "LastImportTextPath" and "LastImportFilterIndex".
    std::function<TProgramSettings &()> settings;
    // The values the window's notebook board gives every new card.
    std::function<const CellDefaults &()> cardDefaults;
    // The folder the program writes its files to.
    QString programFolder;
};

class TImportsArea : public TEditorArea
{
public:
    explicit TImportsArea(TImportsContext context);
    ~TImportsArea() override;

    void registerActions(TActionRegistry &actions) override;

    // "Paste As...": the Paste-As dialog, then the clipboard in the chosen form at the caret.
    void rvActionPasteSpecial1Execute();
    // "Paste as a New Note...": a new note after the focused item, the clipboard pasted into it as chosen.
    void qbaAddNoteFromClipboardExecute();

    // "Import File...": files become new items after the focused one (TreePad and KeyNote files a subtree).
    void qbaImportFileExecute();

    TRvHtmlImporter &htmlImporter() { return m_importer; }
    // Inserts the clipboard in the kind at the caret; false when nothing was inserted.
    bool pasteAs(RichViewEdit &editor, const QMimeData &clipboard, const TPasteAsChoice &choice);

private:
    void pasteSpecialInto(RichViewEdit &editor);
    // The parent of files imported while the node is focused: the top level for a note, else the node.
    TOutlineNode *importParent(TOutlineNode *focused) const;
    void importFiles(const QStringList &files, int chosenFilter, TOutlineNode *parent, std::optional<int> row);
    // Each file as an item or a subtree; what could not be imported, with the reason, one entry per file.
    QStringList readFiles(const QStringList &files, int chosenFilter, TOutlineNode *parent, std::optional<int> row);
    // The item as a child of parent, at the row or else last.
    TOutlineNode *addImportedItem(
        const TImportedItem &imported, TOutlineNode *parent, bool editName, std::optional<int> row = std::nullopt);
    // The outline file as a subtree; why not, when it cannot be read or holds no items.
    std::optional<QString> importOutlineFile(const QString &fileName, int filterIndex);
    // The nodes as a subtree at the end of the top level, each placed by its level; the first one.
    TOutlineNode *placeOutlineNodes(const std::vector<TImportedNode> &nodes);

    TImportsContext m_context;
    TPromptedPictureDownloader m_downloader;
    TRvHtmlImporter m_importer;
};
