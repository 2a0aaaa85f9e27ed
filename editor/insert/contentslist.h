// ContentsList: tables of contents of the outline put into a note as internal links.
#pragma once

#include <QString>

#include <vector>

class RichViewEdit;
class TOutlineNode;
struct TProgramSettings;

namespace ContentsList {

// Which items an indented list takes, by the command's tag.
enum class TContentsScope {
    SubItemsNextLevel = 0, // the focused item's children
    AllItems = 1, // every item of the outline
    SameLevel = 2, // the focused item and its siblings
    AllSubItems = 3, // every item below the focused one
};

struct TContentsEntry
{
    int indent = 0; // tabs before the link
    QString name;
    qint32 id = 0;
    bool operator==(const TContentsEntry &) const = default;
};

// "quillbox://id." and the id.
QString LinkTarget(qint32 id);

// One line per child of parent: <a href="quillbox://id.N">name</a><br> and CR LF, the name HTML-escaped so that it
// stays text.
QString ChildrenHtml(const TOutlineNode &parent);

// The fragment through the HTML importer, inserted at the caret as one undo step; false when it gave no items.
bool InsertHtml(RichViewEdit &editor, const QString &html);

// The items a list of that scope takes, in outline order, with their indent below the first one's level. focused
// may be null: the whole outline then stands in for the focused item's children.
std::vector<TContentsEntry> Entries(const TOutlineNode &root, const TOutlineNode *focused, TContentsScope scope);

// Each entry as tabs in the current style, then its name as a link in the settings' link look and a line break;
// one undo step. The style current before is current again afterwards.
void InsertIndented(RichViewEdit &editor, const std::vector<TContentsEntry> &entries, const TProgramSettings &settings);

} // namespace ContentsList
