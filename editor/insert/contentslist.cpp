// Tables of contents: the HTML fragment of the focused item's children and the indented lists of links.
#include "editor/insert/contentslist.h"

#include "dialogs/html/rvhtmlimporter.h"
#include "document/outlinenode.h"
#include "editor/links/notehyperlinks.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richeditblock.h"
#include "platform/richtext/richviewedit.h"

#include <QGuiApplication>

#include <algorithm>

namespace ContentsList {

namespace {

// The first node at or after start (pre-order, parents before children) and every one after it.
void walkFrom(const TOutlineNode &root, const TOutlineNode *start,
    const std::function<bool(const TOutlineNode &, int level)> &take)
{
    // A null start counts as already reached, so the walk takes in the outline from its first
    // item.
    bool started = start == nullptr;
    bool going = true;
    root.forEachDescendant([&](const TOutlineNode &node, int32_t level) {
        // Returning here ends one visit, not the traversal: once take has said false, the nodes
        // still to come are no longer handed on.
        if (!going)
            return;
        // Nodes are compared by address, so start has to be a node of this very tree; a copy of it
        // would leave take uncalled.
        started = started || &node == start;
        if (started)
            going = take(node, level);
    });
}

// Counts the ancestors from -1: a child of the root has one ancestor and gets 0, its own child
// gets 1, the root itself -1.
int levelOf(const TOutlineNode &node)
{
    int level = -1;
    for (const TOutlineNode *up = node.parent(); up; up = up->parent())
        ++level;
    return level;
}

// The items after node in outline order, down to the first one above the base level, indented below it.
std::vector<TContentsEntry> followingItems(const TOutlineNode &root, const TOutlineNode &node, int base)
{
    std::vector<TContentsEntry> entries;
    bool passed = false;
    walkFrom(root, &node, [&](const TOutlineNode &item, int level) {
        // The walk begins with node itself, which is not one of the items after it: the first call
        // just notes that and goes on.
        if (!passed) {
            passed = true;
            return true;
        }
        // Stopping here also keeps the indent from going negative: with base 2 an item on level 3
        // gets indent 1, and one on level 1 ends the list.
        if (level < base)
            return false;
        entries.push_back({ level - base, item.item.Name, item.item.Id });
        return true;
    });
    return entries;
}

// The styles an indented list is written in.
struct TListStyles
{
    int plain = 0; // tabs and line breaks
    int link = 0;
    int paragraph = 0;
};

// Each entry's tabs, its name linked to its item, and a line break, built at once so that the list goes in as one
// insertion however long the outline is.
RichContentItems indentedItems(const std::vector<TContentsEntry> &entries, const TListStyles &styles)
{
    auto tab = std::make_shared<RichObject>();
    tab->kind = RichItemKind::Tab;
    tab->tabStyle = styles.plain;
    // The count has to equal what the second loop writes, as that loop moves item forward without
    // checking for the end. Indent 3 takes 5 places: three tabs, the link and the line break. A
    // negative indent counts as 0 and writes no tabs.
    size_t count = 0;
    for (const TContentsEntry &entry : entries)
        count += size_t(std::max(0, entry.indent)) + 2;
    RichContentItems items(count);
    auto item = items.begin();
    for (const TContentsEntry &entry : entries) {
        for (int level = 0; level < entry.indent; ++level, ++item) {
            item->kind = RichItemKind::Tab;
            item->object = tab;
        }
        item->styleNo = styles.link;
        item->text = entry.name;
        item->tag = LinkTarget(entry.id);
        ++item;
        // The line break is an item without text that starts a paragraph. The last entry ends with
        // one too, so what follows the list begins on a line of its own.
        item->styleNo = styles.plain;
        item->paraNo = styles.paragraph;
        item->paraStart = true;
        ++item;
    }
    return items;
}

std::vector<TContentsEntry> childrenOf(const TOutlineNode &parent)
{
    std::vector<TContentsEntry> entries;
    for (const auto &child : parent.children())
        entries.push_back({ 0, child->item.Name, child->item.Id });
    return entries;
}

} // namespace

QString LinkTarget(qint32 id)
{
    return QStringLiteral("quillbox://id.") + QString::number(id);
}

QString ChildrenHtml(const TOutlineNode &parent)
{
    QString html;
    for (const auto &child : parent.children())
        html += QStringLiteral("<a href=\"") + LinkTarget(child->item.Id) + QStringLiteral("\">")
            + child->item.Name.toHtmlEscaped() + QStringLiteral("</a><br>\r\n");
    return html;
}

bool InsertHtml(RichViewEdit &editor, const QString &html)
{
    TRvHtmlImporter importer;
    importer.options().localPictures = false;
    importer.options().remotePictures = false;
    importer.ConvertHtml(html);
    const RichContent content = importer.importedContent();
    // Tested before the edit begins: a fragment without items leaves the selection in place.
    if (content.items.empty())
        return false;
    {
        RichEditBlock step(editor.richDocument());
        QTextCursor cursor = editor.textCursor();
        cursor.removeSelectedText();
        editor.richDocument().insertContent(cursor, content);
        editor.setTextCursor(cursor);
    }
    return true;
}

std::vector<TContentsEntry> Entries(const TOutlineNode &root, const TOutlineNode *focused, TContentsScope scope)
{
    std::vector<TContentsEntry> entries;
    const auto add = [&entries](const TOutlineNode &node, int indent) {
        entries.push_back({ indent, node.item.Name, node.item.Id });
    };
    switch (scope) {
    case TContentsScope::SubItemsNextLevel:
        return childrenOf(focused ? *focused : root);
    case TContentsScope::SameLevel:
        // A focused item without a parent is treated like no focus: the root's children are
        // listed.
        return childrenOf(focused && focused->parent() ? *focused->parent() : root);
    case TContentsScope::AllItems:
        walkFrom(root, nullptr, [&](const TOutlineNode &node, int level) {
            add(node, level);
            return true;
        });
        return entries;
    case TContentsScope::AllSubItems:
        if (focused && focused->children().empty())
            return followingItems(root, *focused, levelOf(*focused) + 1);
        (focused ? *focused : root).forEachDescendant([&](const TOutlineNode &node, int32_t depth) {
            // The depth counts from the node the walk was started on, so it serves as the indent
            // unchanged.
            add(node, depth);
        });
        return entries;
    }
    return entries;
}

void InsertIndented(RichViewEdit &editor, const std::vector<TContentsEntry> &entries, const TProgramSettings &settings)
{
    if (entries.empty())
        return;
    // Read before the selection goes, as it is both the base of the link style and the style to
    // return to.
    const int startStyle = editor.curTextStyleNo();
    const int linkStyle = HyperlinkTextStyle(editor.style(), startStyle, true, settings);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        RichEditBlock step(editor.richDocument());
        // This cursor is a copy, but the editor's own caret follows, since the document adjusts
        // its cursors when text is removed.
        editor.textCursor().removeSelectedText();
        editor.insertItems(indentedItems(entries, { startStyle, linkStyle, editor.curParaStyleNo() }));
        // Without this, typing after the list could carry on in the style of the inserted items.
        editor.applyTextStyle(startStyle);
    }
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ContentsList
