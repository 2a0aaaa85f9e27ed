// TLinkFollower: following a link of the book: to an item by id or name, to an anchor, or out to the desktop.
#pragma once

#include "core/messages/messageboxes.h"

#include <QString>
#include <functional>

class RichView;
class TOutlineNode;
struct TOutlineItem;

// What following a link needs of the window.
struct TLinkContext
{
    // The first item of the book in tree order (all levels) that matches; nullptr when none does.
    std::function<TOutlineNode *(const std::function<bool(const TOutlineItem &)> &matches)> findNode;
    // Clears the contents' selection and selects and focuses the node, which shows its page.
    std::function<void(TOutlineNode *node)> focusNode;
    // The note page, scrolled to an anchor.
    RichView &page;
    std::function<void(MessageKind kind, const QString &text)> showMessage;
    // Hands a link that leads out of the book to the desktop.
    std::function<void(const QString &link)> launch;
};

class TLinkFollower
{
public:
    static inline const QString ItemIdLink = QStringLiteral("quillbox://id.");
    static inline const QString ItemNameLink = QStringLiteral("quillbox://go.");
    static inline const QString LinkTargetMissing
        = QStringLiteral("Unable to find the item where this Hyperlink links to.");

    explicit TLinkFollower(const TLinkContext &context);

    // An id link shows that note (and its "#anchor"), a name link the first item of that name in any letter case
    // (a warning naming the link when there is none); other links are launched, no link does nothing.
    void FollowLink(const QString &link);
    // "-goto NAME": the first item of that name (and its "#anchor") as a name link finds it; the warning when there
    // is none names what was asked for, not the link.
    void FollowItemName(const QString &name);
    // Scrolls the note page so that the anchor of that exact name is at its top; false when the page has none.
    bool GoToAnchor(const QString &name);

private:
    // The name link's item; the warning names the text asked.
    void followName(const QString &link, const QString &asked);
    // Focuses the item (which shows it) and scrolls to its anchor; nothing without an item.
    void show(TOutlineNode *target, const QString &anchor);
    TOutlineNode *noteById(const QString &idText) const;
    TOutlineNode *itemByName(const QString &name) const;

    TLinkContext m_context;
};
