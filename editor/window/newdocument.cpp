// Building new documents with the defaults of new items.
#include "editor/window/newdocument.h"

#include "pagecontent/drawing/blockdocument.h"
#include "platform/clock/clock.h"
#include "platform/delphi/tdatetime.h"

namespace {

// Builds a blank document first, then hangs new items below its root and focuses the top one. Ids
// come from the document itself, so it has to exist before its items. An item is filled in as a
// local value and moved into the tree; from then on it is reached through the node that
// appendChild returns.
constexpr int DefaultFlagCount = 10;

TOutlineItem newItem(TOutlineDocument &document, const QString &name, int32_t kind)
{
    TOutlineItem item;
    item.Id = document.NextItemId();
    item.Name = name;
    item.Kind = kind;
    item.ImageIndex = DefaultIconOfKind(kind);
    item.Created = Delphi::Now();
    return item;
}

TOutlineDocument blankDocument(const TOutlineFontRecord &treeFont)
{
    TOutlineDocument document;
    document.idCounter = 1;
    document.outlineFont = treeFont;
    document.PublicationSettings = TPublicationSettings::newDocumentSettings();
    document.FlagMarkers = DefaultFlagMarkers(Clock::current().tickCount());
    return document;
}

} // namespace

std::vector<TvFlags> DefaultFlagMarkers(qint64 tickCount)
{
    std::vector<TvFlags> flags;
    // The list built so far goes into each NewFlagId call, so a flag has to be in it before the
    // next id is asked for. With a tick count of 5000 the first call proposes 5001 and the last
    // 5010.
    for (int n = 1; n <= DefaultFlagCount; ++n)
        flags.push_back({ NewFlagId(flags, tickCount + n), QStringLiteral("Flag %1").arg(n), n });
    return flags;
}

TOutlineDocument NewDataDocument(const TOutlineFontRecord &treeFont, const std::optional<QByteArray> &templateContent)
{
    TOutlineDocument document = blankDocument(treeFont);
    TOutlineItem notebookItem = newItem(document, QStringLiteral("Notebook 1"), ItemKind::Notebook);
    notebookItem.Expanded = 1; // the new note shows at once
    TOutlineNode *notebook = document.root().appendChild(std::move(notebookItem));
    TOutlineItem note = newItem(document, QStringLiteral("Note 1"), ItemKind::Note);
    if (templateContent)
        note.ContentStream = *templateContent;
    notebook->appendChild(std::move(note));
    // The notebook gets the focus, not the note in it; the id is read from the node because
    // notebookItem was moved from.
    document.focusedItemId = notebook->item.Id;
    return document;
}

TOutlineDocument ModeDocument(const TEditorMode &mode, const TOutlineFontRecord &treeFont)
{
    TOutlineDocument document = blankDocument(treeFont);
    TOutlineItem item = newItem(document, mode.itemName, mode.kind);
    // Replaces the default icon of the kind that newItem has set.
    item.ImageIndex = mode.imageIndex;
    if (mode.kind == ItemKind::Drawing)
        item.ContentStream = drawing::BlockDocument().writeDocumentStream();
    const TOutlineNode *node = document.root().appendChild(std::move(item));
    document.focusedItemId = node->item.Id;
    return document;
}
