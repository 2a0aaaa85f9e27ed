// TOutlineAdding: AddItem, the one routine that puts new items into the outline, and the add commands.
#pragma once

#include "document/outlineitem.h"

#include <QString>
#include <cstdint>
#include <optional>

struct TOutlineContext;
class TOutlineNode;
class TOutlineSorting;
struct TProgramSettings;

class TOutlineAdding
{
public:
    TOutlineAdding(const TOutlineContext &context, TOutlineSorting &sorting);

    // AddItem: the new node (focused, shown and selected), or nullptr when nothing was added (the picture dialog
    // of an image was cancelled or its file is gone). node is normally the focused node; a notebook or asChild
    // takes the new item as its last child, any other node as its last sibling, none as the last top-level item.
    // fileName is used by notes (the note file to start from) and images (the picture; asked for when empty).
    TOutlineNode *AddItem(TOutlineNode *node, int32_t kind, const QString &fileName, bool asChild);
    // The add and add-sub commands: AddItem with the focused node.
    TOutlineNode *addToFocused(int32_t kind, bool asChild);
    // A new item as the notebook's last child, named and set up as AddItem does, but neither focused nor shown
    // (a note made by a drop on the notebook's board).
    TOutlineNode *appendQuietly(TOutlineNode &notebook, int32_t kind);

    // The controller's switch: a new item's name is edited in place at once.
    bool editNameOfNewItems = true;

private:
    QString askForPicture() const;
    // The default-name patterns of the window's settings, as the item-name routine reads them.
    TProgramSettings namePatterns() const;
    TOutlineNode *placeNewNode(TOutlineNode *node, bool asChild, int32_t kind);
    // The image item a picture file makes (name, bytes, format code, preview); nothing, after telling the user,
    // when the file is no picture that can be read. A picture that ends early is added with a warning.
    std::optional<TOutlineItem> imageItemOf(const QString &fileName) const;
    void fillImage(TOutlineItem &item, TOutlineItem &&image) const;
    void fillNote(TOutlineItem &item, const QString &fileName) const;
    void startEditingName(TOutlineNode *node) const;

    const TOutlineContext &m_context;
    TOutlineSorting &m_sorting;
};
