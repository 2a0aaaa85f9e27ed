// Adding items: placing the new node, its record's defaults, its default name, and the page each kind starts with.
#include "editor/outline/outlineadding.h"

#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "editor/outline/outlinecontext.h"
#include "editor/outline/outlinesorting.h"
#include "editor/pages/imageitem.h"
#include "editor/window/picturefiledialog.h"
#include "pagecontent/drawing/blockdocument.h"
#include "platform/delphi/tdatetime.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Puts new items into the outline. AddItem settles everything that can still refuse the item, such
// as a picture's path and its decoding, then has placeNewNode insert a node with its defaults,
// fills in the content by kind, focuses the node, sorts its siblings and may open the name editor.
// appendQuietly shares the placing and sorting but leaves focus and selection alone. Both mark the
// document modified once the node is in the tree.
const QString AddImageTitle = QStringLiteral("Zarn Quillbox Pro - Add Image To Quillbox Outline");
// The tree must be at least this wide for a name to be edited in it.
constexpr int LeastEditingWidth = 20;

// A file that cannot be opened gives the same empty array as an empty file, so callers cannot tell
// the two apart.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TOutlineAdding::TOutlineAdding(const TOutlineContext &context, TOutlineSorting &sorting)
    : m_context(context)
    , m_sorting(sorting)
{
}

TOutlineNode *TOutlineAdding::addToFocused(int32_t kind, bool asChild)
{
    // placeNewNode ignores asChild when it has no node, so without this check an add-sub command
    // would create a top-level item.
    if (asChild && !m_context.focusedNode())
        return nullptr;
    return AddItem(m_context.focusedNode(), kind, QString(), asChild);
}

QString TOutlineAdding::askForPicture() const
{
    const QString fileName = AskPictureFile(m_context.prompts, m_context.settings.LastOpenPicturePath, AddImageTitle);
    // A name with no file behind it becomes empty, which leaves AddItem a single test for "nothing
    // to add".
    return QFileInfo::exists(fileName) ? fileName : QString();
}

TOutlineNode *TOutlineAdding::AddItem(TOutlineNode *node, int32_t kind, const QString &fileName, bool asChild)
{
    QString file = fileName;
    if (kind == ItemKind::Image && file.isEmpty()) {
        file = askForPicture();
        if (file.isEmpty())
            return nullptr;
    }
    // The picture is read before any node exists: when imageItemOf refuses it, the outline and the
    // modified flag are still untouched.
    std::optional<TOutlineItem> image;
    if (kind == ItemKind::Image) {
        image = imageItemOf(file);
        if (!image)
            return nullptr;
    }
    TOutlineNode *added = placeNewNode(node, asChild, kind);
    m_context.markModified();
    m_context.tree.clearSelection();
    if (image)
        fillImage(added->item, std::move(*image));
    else if (kind == ItemKind::Note)
        fillNote(added->item, file);
    else if (kind == ItemKind::Drawing)
        added->item.ContentStream = drawing::BlockDocument().writeDocumentStream();
    // The content has to be in the record by now, because showing the node makes its page load
    // from there.
    m_context.tree.focusNode(added);
    // Top-level items are sorted by passing nullptr rather than the root node.
    m_sorting.sortChildren(added->parent() == &m_context.document().root() ? nullptr : added->parent());
    if (editNameOfNewItems)
        startEditingName(added);
    return added;
}

TOutlineNode *TOutlineAdding::appendQuietly(TOutlineNode &notebook, int32_t kind)
{
    TOutlineNode *added = placeNewNode(&notebook, true, kind);
    m_context.markModified();
    m_sorting.sortChildren(&notebook);
    return added;
}

// Places the node last among its siblings. With a note focused that is one of three children of a
// notebook, the notebook becomes the owner, the new node goes in at index 3 and its default name
// is made with the number 4.
TOutlineNode *TOutlineAdding::placeNewNode(TOutlineNode *node, bool asChild, int32_t kind)
{
    // Stays null for a top-level item: either there is no node, or the node lies directly under
    // the root, is no notebook and asChild is false.
    TOutlineNode *parent = nullptr;
    if (node && (asChild || node->item.Kind == ItemKind::Notebook))
        parent = node;
    else if (node && node->parent() != &m_context.document().root())
        parent = node->parent();
    TOutlineNode &owner = m_context.model().parentOrRoot(parent);
    auto created = std::make_unique<TOutlineNode>();
    TOutlineItem &item = created->item;
    item.Id = m_context.document().NextItemId();
    item.Kind = kind;
    item.ImageIndex = DefaultIconOfKind(kind);
    item.Created = Delphi::Now();
    item.Name = MakeDefaultItemName(kind, int(owner.children().size()) + 1, namePatterns());
    return m_context.model().insertNode(parent, owner.children().size(), std::move(created));
}

// Copies just these four patterns; the other fields keep the defaults of a fresh TProgramSettings,
// so a further pattern has to be added here before MakeDefaultItemName can see it.
TProgramSettings TOutlineAdding::namePatterns() const
{
    TProgramSettings patterns;
    patterns.DefNavName_NOTEBOOK_DOC = m_context.settings.DefNavName_NOTEBOOK_DOC;
    patterns.DefNavName_NOTES_DOC = m_context.settings.DefNavName_NOTES_DOC;
    patterns.DefNavName_DRAW_DOC = m_context.settings.DefNavName_DRAW_DOC;
    patterns.DefNavName_PAINT_DOC = m_context.settings.DefNavName_PAINT_DOC;
    return patterns;
}

std::optional<TOutlineItem> TOutlineAdding::imageItemOf(const QString &fileName) const
{
    TOutlineItem image;
    // Only the last suffix goes: "holiday.2.jpg" becomes "holiday.2".
    image.Name = QFileInfo(fileName).completeBaseName();
    image.ContentStream = fileBytes(fileName);
    image.ImageFormat = ImageItem::formatOfFileName(fileName);
    // Format code 0 skips decoding, so such a file is added with its bytes but without a preview
    // or a message.
    if (image.ImageFormat == 0)
        return image;
    const DecodedPicture picture = ImageItem::DecodeImageStream(image.ImageFormat, image.ContentStream);
    if (picture.isDamaged()) {
        m_context.prompts.showMessage(TMessageKind::Error,
            QStringLiteral("%1 is not added: it is no picture that can be read.\r\n\r\n%2")
                .arg(QFileInfo(fileName).fileName(), picture.error));
        return std::nullopt;
    }
    if (picture.incomplete)
        m_context.prompts.showMessage(TMessageKind::Warning,
            QStringLiteral("%1 is damaged or ends before the picture does: only the part that is there can be shown. "
                           "It is added as it is.")
                .arg(QFileInfo(fileName).fileName()));
    if (picture.hasPicture())
        image.PreviewStream = ImageItem::PreviewStreamOf(picture.image);
    return image;
}

// Moves over exactly the fields imageItemOf sets. The id, kind, icon and creation time from
// placeNewNode must survive, so the whole record cannot simply be assigned; the default name is
// replaced by the file's.
void TOutlineAdding::fillImage(TOutlineItem &item, TOutlineItem &&image) const
{
    item.Name = std::move(image.Name);
    item.ContentStream = std::move(image.ContentStream);
    item.ImageFormat = image.ImageFormat;
    item.PreviewStream = std::move(image.PreviewStream);
}

// The note's page starts from the note file, or else from the default note template; the page loads it as the
// note's content when the new note is shown.
void TOutlineAdding::fillNote(TOutlineItem &item, const QString &fileName) const
{
    // A note file that is named but missing falls through to the template, and without a template
    // the content stays as the new record had it.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        item.ContentStream = fileBytes(fileName);
        return;
    }
    if (const std::optional<QByteArray> content = m_context.lifecycle.defaultNoteContent())
        item.ContentStream = *content;
}

// When the tree cannot take an editor just now, the item simply keeps its default name.
void TOutlineAdding::startEditingName(TOutlineNode *node) const
{
    TOutlineTreeView &tree = m_context.tree;
    if (tree.isVisible() && tree.isEnabled() && tree.focusPolicy() != Qt::NoFocus && tree.width() > LeastEditingWidth)
        tree.edit(m_context.model().indexOf(node));
}
