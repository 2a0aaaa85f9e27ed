// TImportsArea: pasting the clipboard in a chosen form, pasting it as a new note, and importing files as items.
#include "editor/imports/importsarea.h"

#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "core/utils/waitcursor.h"
#include "dialogs/paste/pastekinds.h"
#include "document/outlinefilereader.h"
#include "document/outlinenode.h"
#include "editor/imports/fileimport.h"
#include "editor/imports/htmlpaste.h"
#include "editor/outline/outlineadding.h"
#include "editor/outline/outlinesorting.h"
#include "editor/window/actionregistry.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/delphi/tdatetime.h"
#include "platform/io/cp1252.h"
#include "platform/richtext/richviewedit.h"
#include "platform/richtext/rvfformat.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <map>

namespace {

using When = TEnabledWhen;

// The tree must be at least this wide for a name to be edited in it.
constexpr int LeastEditingWidth = 20;
// The same value as NoteIcon in fileimport.cpp and the default of TImportedItem, so that nodes
// from outline files and single imported notes show the same picture. Change them together.
constexpr int NoteIcon = 16;

// Restores a flag when the scope ends.
class FlagRestorer
{
public:
    // The old value is copied in the initializer list, before the body overwrites the flag. The
    // flag is held by reference and must outlive this object.
    FlagRestorer(bool &flag, bool value)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = value;
    }
    ~FlagRestorer() { m_flag = m_old; }
    // A copy would restore the flag a second time, possibly after someone else had changed it.
    FlagRestorer(const FlagRestorer &) = delete;
    FlagRestorer &operator=(const FlagRestorer &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// The card of a new item looks as the board makes new cards.
void takeCardDefaults(TOutlineItem &item, const CellDefaults &defaults)
{
    item.CardWidth = defaults.Width;
    item.CardHeight = defaults.Height;
    item.CardTitleBackColor = defaults.TitleColor;
    item.CardBackColor = defaults.BodyColor;
    item.CardBorderColor = defaults.BorderColor;
    item.CardBorderWidth = defaults.BorderWidth;
    item.CardBorderShown = defaults.HasBorder ? 1 : 0;
    item.CardShadowShown = defaults.HasShadow ? 1 : 0;
    item.ShadowColor = defaults.ShadowColor;
    item.ShadowOffsetX = defaults.ShadowOffsetX;
    item.ShadowOffsetY = defaults.ShadowOffsetY;
    item.ShadowBlur = defaults.ShadowBlur;
    item.ShadowOpacity = defaults.ShadowOpacity;
}

} // namespace

// The order of the members matters here. The downloader is built from m_context, not from the
// parameter, which has already been moved from; and it is declared before the importer, which
// keeps a pointer to it, so it is destroyed after the importer.
TImportsArea::TImportsArea(TImportsContext context)
    : m_context(std::move(context))
    , m_downloader(m_context.tools, m_context.registry)
{
    m_importer.setPictureCache(QDir(m_context.programFolder).filePath(QStringLiteral("downloadcache")));
    m_importer.setDownloader(&m_downloader);
}

TImportsArea::~TImportsArea() = default;

// The callbacks capture this, so the area must live as long as the registered actions can be
// triggered. The enabling conditions do not replace the checks in the handlers, which test again
// for an editor or a focused item.
void TImportsArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "rvActionPasteSpecial1", "Paste As...", {}, When::NoteFocused, "edit", "Paste Content As..." },
        [this] { rvActionPasteSpecial1Execute(); });
    actions.add({ "qbaAddNoteFromClipboard", "Paste as a New Note...", {}, When::DataFile, "tools",
                    "Add New Note from Clipboard..." },
        [this] { qbaAddNoteFromClipboardExecute(); });
    actions.add({ "qbaImportFile", "Import File...", {}, When::FocusedItem, "file", "Import a file into Outline" },
        [this] { qbaImportFileExecute(); });
}

void TImportsArea::rvActionPasteSpecial1Execute()
{
    if (RichViewEdit *editor = m_context.activeEditor())
        pasteSpecialInto(*editor);
}

// Shared by "Paste As..." and the new-note command. Nothing is inserted until the dialog returns a
// choice; cancelling leaves the editor as it was.
void TImportsArea::pasteSpecialInto(RichViewEdit &editor)
{
    if (editor.isReadOnly())
        return;
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard)
        return;
    TPasteAsRequest request;
    request.clipboard = clipboard;
    request.registry = m_context.registry();
    request.noLoadSettings = m_context.noLoadSettings();
    // The dialog's preview uses the same HTML paste as the final insertion, with the preview
    // editor as its target.
    request.pasteHtml
        = [this, clipboard](RichViewEdit &preview) { return THtmlPaste::paste(m_importer, *clipboard, preview); };
    const std::optional<TPasteAsChoice> choice = m_context.imports.askPasteKind(request);
    if (choice)
        pasteAs(editor, *clipboard, *choice);
}

// The result tells whether something was inserted. For text and pictures it is true as soon as the
// data was there, because those editor calls report nothing back; the other kinds pass on the
// result of their insertion.
bool TImportsArea::pasteAs(RichViewEdit &editor, const QMimeData &clipboard, const TPasteAsChoice &choice)
{
    switch (choice.kind) {
    case pkNative:
        return editor.insertRvf(clipboard.data(QString::fromLatin1(Rvf::MimeType)));
    case pkRtf:
        return editor.insertRtf(clipboard.data(QString::fromLatin1(TPasteKinds::RtfMimeType)));
    case pkHtml:
        return THtmlPaste::paste(m_importer, clipboard, editor);
    // Both text kinds insert the same string, since Qt hands the clipboard's text over already
    // decoded.
    case pkPlainText:
    case pkUnicodeText:
        if (!clipboard.hasText())
            return false;
        editor.insertText(clipboard.text());
        return true;
    case pkBitmap:
    case pkJpeg:
    case pkPng: {
        // The clipboard holds a decoded image, so it is encoded afresh in the chosen format. The
        // class name below comes from the same kind, which keeps it in step with the bytes.
        const std::optional<QByteArray> bytes = TPasteKinds::encodePicture(
            qvariant_cast<QImage>(clipboard.imageData()), choice.kind, choice.quality, choice.progressive);
        if (!bytes)
            return false;
        RichPicture picture;
        picture.className = QString::fromLatin1(TPasteKinds::pictureClassOf(choice.kind));
        picture.bytes = *bytes;
        editor.insertPicture(picture);
        return true;
    }
    // Also reached by the default kind of -1, which means that nothing was chosen.
    default:
        return false;
    }
}

void TImportsArea::qbaAddNoteFromClipboardExecute()
{
    TOutlineAdding &adding = m_context.adding();
    // The flag stays off until this function returns, which includes the time the Paste-As dialog
    // is open, and is restored on each early return as well.
    FlagRestorer noNameEditing(adding.editNameOfNewItems, false);
    if (!adding.AddItem(m_context.focusedNode(), ItemKind::Note, QString(), false))
        return;
    RichViewEdit *note = m_context.noteEditor();
    if (!note)
        return;
    note->setFocus();
    // The note exists before the dialog opens, so cancelling the dialog leaves an empty note
    // behind.
    pasteSpecialInto(*note);
}

// Needs a node: the kind is read without a null check, and qbaImportFileExecute has returned by
// then if nothing is focused. A null result stands for the top level.
TOutlineNode *TImportsArea::importParent(TOutlineNode *focused) const
{
    return focused->item.Kind == ItemKind::Note ? nullptr : focused;
}

// Every file goes under the parent the focused item gave before the first one was added, so that several files
// stay together.
void TImportsArea::qbaImportFileExecute()
{
    const TOutlineContext &outline = m_context.outline;
    TOutlineNode *focused = outline.focusedNode();
    if (!focused)
        return;
    // Done before anything is added, because focusing an imported item changes the page that is
    // shown.
    m_context.storeCurrentItem();
    TProgramSettings &settings = m_context.settings();
    TFileDialogRequest request;
    request.title = TFileImport::dialogTitle();
    request.initialFolder = settings.LastImportTextPath;
    request.filter = TFileImport::filter();
    // A stored number outside the list is pulled to its nearest end: 0 becomes 1 and 42 becomes
    // 10.
    request.filterIndex = qBound(1, int(settings.LastImportFilterIndex), TFileImport::FilterCount);
    request.multiple = true;
    const std::optional<TFileChoice> choice = m_context.prompts.chooseFile(request);
    if (!choice)
        return;
    // A dialog may fill only the single name; wrapping it gives a list that is never empty, which
    // constFirst below relies on.
    const QStringList files = choice->fileNames.isEmpty() ? QStringList { choice->fileName } : choice->fileNames;
    settings.LastImportTextPath = QFileInfo(files.constFirst()).absolutePath();
    // The chosen filter is remembered, not the one a file is finally read by, which can differ
    // from file to file.
    settings.LastImportFilterIndex = choice->filterIndex;
    importFiles(files, choice->filterIndex, importParent(focused), std::nullopt);
}

// Each file is read by the filter its extension names when the chosen filter does not list it; an outline file
// of another program becomes a subtree of its own. The files that could not be imported are named together.
void TImportsArea::importFiles(const QStringList &files, int chosenFilter, TOutlineNode *parent, std::optional<int> row)
{
    // Reading is a call of its own so that its wait cursor is gone before the message box opens.
    const QStringList failures = readFiles(files, chosenFilter, parent, row);
    if (!failures.isEmpty())
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("These files could not be imported:\n\n") + failures.join(QStringLiteral("\n\n")));
}

// One failing file does not stop the others: its reason is collected and the loop goes on. An
// outline file ignores parent and row, as its nodes go to the end of the top level.
QStringList TImportsArea::readFiles(
    const QStringList &files, int chosenFilter, TOutlineNode *parent, std::optional<int> row)
{
    const WaitCursor hourglass;
    QStringList failures;
    for (const QString &file : files) {
        const int filterIndex = TFileImport::filterOfFile(file, chosenFilter);
        std::optional<QString> error;
        if (filterIndex == ifTreePad || filterIndex == ifKeyNote) {
            // These two must be caught before itemOf, which would turn them into a single
            // plain-text note.
            error = importOutlineFile(file, filterIndex);
        } else if (filterIndex <= 0) {
            // Reached when no filter was chosen and the extension is in none of the lists, for
            // which filterOfFile returns 0.
            error = QStringLiteral("The kind of this file is not known by its extension.");
        } else {
            QString reason;
            if (const std::optional<TImportedItem> item = TFileImport::itemOf(file, filterIndex, m_importer, &reason)) {
                // Only a lone file opens its name for editing; with several, each new item would
                // take the focus from the one before.
                addImportedItem(*item, parent, files.size() == 1, row);
                if (row)
                    ++*row;
            } else {
                error = reason;
            }
        }
        // Both texts go in through one arg call, so a file name that itself contains "%2" is not
        // taken for a place to fill.
        if (error)
            failures << QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(file), *error);
    }
    return failures;
}

TOutlineNode *TImportsArea::addImportedItem(
    const TImportedItem &imported, TOutlineNode *parent, bool editName, std::optional<int> row)
{
    const TOutlineContext &outline = m_context.outline;
    // A null parent means the top level; the model turns it into the root, whose children are
    // counted below.
    TOutlineNode &owner = outline.model().parentOrRoot(parent);
    auto created = std::make_unique<TOutlineNode>();
    TOutlineItem &item = created->item;
    item.Id = outline.document().NextItemId();
    item.Kind = imported.kind;
    item.ImageIndex = imported.imageIndex;
    item.Name = imported.name;
    item.ContentFormat = imported.contentFormat;
    item.ContentStream = imported.content;
    item.Created = Delphi::Now();
    // The item is filled in completely before it is inserted, so the model and its views do not
    // meet a half-made one. Without a row it goes after the last child: with 3 children, at row 3.
    TOutlineNode *added
        = outline.model().insertNode(parent, size_t(row.value_or(int(owner.children().size()))), std::move(created));
    outline.markModified();
    outline.tree.clearSelection();
    outline.tree.focusNode(added);
    // Sorting can move the new item away from the row it was inserted at, so the index for the
    // name editor is asked for only afterwards.
    m_context.sorting().sortChildren(parent);
    TOutlineTreeView &tree = outline.tree;
    // A hidden, unfocusable or very narrow tree gets no name editor; the item then simply keeps
    // the name from its file.
    if (editName && tree.isVisible() && tree.focusPolicy() != Qt::NoFocus && tree.width() > LeastEditingWidth)
        tree.edit(outline.model().indexOf(added));
    return added;
}

std::optional<QString> TImportsArea::importOutlineFile(const QString &fileName, int filterIndex)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file could not be read: %1").arg(file.errorString());
    const QByteArray bytes = file.readAll();
    const std::vector<TImportedNode> nodes
        = filterIndex == ifTreePad ? TOutlineFileReader::readTreePad(bytes) : TOutlineFileReader::readKeyNote(bytes);
    // An empty result is refused here, which also guarantees that placeOutlineNodes returns a node
    // to focus.
    if (nodes.empty())
        return QStringLiteral("The file holds no %1 outline items.")
            .arg(filterIndex == ifTreePad ? QStringLiteral("TreePad") : QStringLiteral("KeyNote"));
    TOutlineNode *first = placeOutlineNodes(nodes);
    const TOutlineContext &outline = m_context.outline;
    outline.markModified();
    outline.tree.clearSelection();
    outline.tree.focusNode(first);
    return std::nullopt;
}

// Rebuilds the tree from a flat list in which each node carries only its depth. The nodes must
// come parent first, since each one is placed relative to the node just before it. With levels 0,
// 1, 2, 1 the second becomes a child of the first, the third a child of the second, and the fourth
// a sibling of the second.
TOutlineNode *TImportsArea::placeOutlineNodes(const std::vector<TImportedNode> &nodes)
{
    const TOutlineContext &outline = m_context.outline;
    TOutlineModel &model = outline.model();
    // Holds only the nodes added by this call. A node missing from it, such as the root, marks the
    // upper end of the import.
    std::map<const TOutlineNode *, int> levels;
    TOutlineNode *first = nullptr;
    TOutlineNode *previous = nullptr;
    for (const TImportedNode &imported : nodes) {
        TOutlineNode *parent = nullptr; // the top level
        if (previous) {
            const int previousLevel = levels[previous];
            if (imported.level > previousLevel) {
                // One step down, however large the jump: level 3 straight after level 1 still
                // becomes a direct child.
                parent = previous;
            } else if (imported.level == previousLevel) {
                parent = previous->parent();
            } else {
                // Climbs past the deeper ancestors and takes the parent of the one it stops at.
                // For levels 0, 1, 2, 1 the climb from the third node stops at the second, so the
                // fourth goes under the first. If it runs out of imported nodes, as with a first
                // node at level 1 followed by one at level 0, the new node goes to the top level.
                TOutlineNode *ancestor = previous->parent();
                while (levels.count(ancestor) && levels[ancestor] > imported.level)
                    ancestor = ancestor->parent();
                parent = levels.count(ancestor) ? ancestor->parent() : nullptr;
            }
            // Top-level nodes have the document's root as parent, while this code passes null for
            // the top level.
            if (parent == &outline.document().root())
                parent = nullptr;
        }
        auto created = std::make_unique<TOutlineNode>();
        TOutlineItem &item = created->item;
        item.Id = outline.document().NextItemId();
        item.Kind = ItemKind::Note;
        item.ImageIndex = NoteIcon;
        item.Name = imported.name;
        // Another program's node carries no creation date: Created stays 0.
        takeCardDefaults(item, m_context.cardDefaults());
        // RTF is recognised by its opening characters and stored as it is; other content is
        // converted to a plain-text note.
        if (imported.content.startsWith(QLatin1String("{\\rtf"))) {
            item.ContentFormat = ContentFormat::Rtf;
            // RTF is bytes of its code page: they go back as they were read.
            item.ContentStream
                = Cp1252::canEncode(imported.content) ? Cp1252::encode(imported.content) : imported.content.toUtf8();
        } else {
            item.ContentFormat = ContentFormat::RichText;
            item.ContentStream = TFileImport::plainTextNote(imported.content);
        }
        TOutlineNode &owner = model.parentOrRoot(parent);
        // Appending at the end keeps siblings in the order of the file. The model now owns the
        // node; the pointer it returns is the reference point for the next one.
        previous = model.insertNode(parent, owner.children().size(), std::move(created));
        levels[previous] = imported.level;
        if (!first)
            first = previous;
    }
    return first;
}
