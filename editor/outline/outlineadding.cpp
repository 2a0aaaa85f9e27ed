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

namespace {

const QString AddImageTitle = QStringLiteral("Zarn Quillbox Pro - Add Image To Quillbox Outline");
// The tree must be at least this wide for a name to be edited in it.
constexpr int LeastEditingWidth = 20;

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
    if (asChild && !m_context.focusedNode())
        return nullptr;
    return AddItem(m_context.focusedNode(), kind, QString(), asChild);
}

QString TOutlineAdding::askForPicture() const
{
    const QString fileName = AskPictureFile(m_context.prompts, m_context.settings.LastOpenPicturePath, AddImageTitle);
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
    TOutlineNode *added = placeNewNode(node, asChild, kind);
    m_context.markModified();
    m_context.tree.clearSelection();
    if (kind == ItemKind::Image)
        fillImage(added->item, file);
    else if (kind == ItemKind::Note)
        fillNote(added->item, file);
    else if (kind == ItemKind::Drawing)
        added->item.ContentStream = drawing::BlockDocument().writeDocumentStream();
    m_context.tree.focusNode(added);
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

TOutlineNode *TOutlineAdding::placeNewNode(TOutlineNode *node, bool asChild, int32_t kind)
{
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

TProgramSettings TOutlineAdding::namePatterns() const
{
    TProgramSettings patterns;
    patterns.DefNavName_NOTEBOOK_DOC = m_context.settings.DefNavName_NOTEBOOK_DOC;
    patterns.DefNavName_NOTES_DOC = m_context.settings.DefNavName_NOTES_DOC;
    patterns.DefNavName_DRAW_DOC = m_context.settings.DefNavName_DRAW_DOC;
    patterns.DefNavName_PAINT_DOC = m_context.settings.DefNavName_PAINT_DOC;
    return patterns;
}

void TOutlineAdding::fillImage(TOutlineItem &item, const QString &fileName) const
{
    item.Name = QFileInfo(fileName).completeBaseName();
    item.ContentStream = fileBytes(fileName);
    item.ImageFormat = ImageItem::formatOfFileName(fileName);
    if (item.ImageFormat != 0)
        item.PreviewStream = ImageItem::MakePreviewStream(item.ImageFormat, item.ContentStream);
}

// The note's page starts from the note file, or else from the default note template; the page loads it as the
// note's content when the new note is shown.
void TOutlineAdding::fillNote(TOutlineItem &item, const QString &fileName) const
{
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        item.ContentStream = fileBytes(fileName);
        return;
    }
    if (const std::optional<QByteArray> content = m_context.lifecycle.defaultNoteContent())
        item.ContentStream = *content;
}

void TOutlineAdding::startEditingName(TOutlineNode *node) const
{
    TOutlineTreeView &tree = m_context.tree;
    if (tree.isVisible() && tree.isEnabled() && tree.focusPolicy() != Qt::NoFocus && tree.width() > LeastEditingWidth)
        tree.edit(m_context.model().indexOf(node));
}
