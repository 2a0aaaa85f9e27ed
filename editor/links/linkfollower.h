// TLinkFollower: follows a hyperlink text from anywhere in the editor window: an internal link shows its item (and
// anchor), a telephone link is dialled, every other link goes to the launcher.
#pragma once

#include <QString>
#include <functional>

class THyperlinkLauncher;
class TOutlineNode;

// The item id an internal link ("quillbox://id." in any letter case, the id, then "#" and an anchor) names;
// -1 when the id part is no number.
qint32 InternalLinkItemId(const QString &link);

// What following needs of the window.
struct TLinkFollowingContext
{
    // Stores the shown item's edits into its record, so that none is lost when another item is shown.
    std::function<void()> storeCurrentItem;
    // The first node in outline order with the id; null when none has it.
    std::function<TOutlineNode *(qint32 id)> findItem;
    std::function<void()> clearOutlineSelection;
    // Selects and focuses the node; the window shows its item.
    std::function<void(TOutlineNode *node)> focusNode;
    // Scrolls the shown note to the anchor.
    std::function<void(const QString &anchor)> goToAnchor;
    std::function<void(const QString &text, const QString &helpTopic)> warn;
    THyperlinkLauncher *launcher = nullptr;
};

class TLinkFollower
{
public:
    explicit TLinkFollower(TLinkFollowingContext context);

    // Nothing happens for an empty text or a text that is no link. False when nothing was followed: no link, an
    // internal link to no item of the document.
    bool FollowInternalLink(const QString &link);

private:
    bool followItemLink(const QString &link);

    TLinkFollowingContext m_context;
};

namespace LinkFollowingTexts {
inline const QString InvalidLink = QStringLiteral("This doesn't appear to be a valid Quillbox hyperlink.");
inline const QString InvalidLinkHelp = QStringLiteral("::/Using Quillbox\\Hyperlinks\\Launching Hyperlinks.htm");
} // namespace LinkFollowingTexts
