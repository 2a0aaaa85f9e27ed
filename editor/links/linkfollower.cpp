// TLinkFollower: follows a hyperlink text from anywhere in the editor window.
#include "editor/links/linkfollower.h"

#include "core/links/hyperlinklauncher.h"
#include "core/links/linkkind.h"
#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"

#include <optional>

namespace {

const QString ItemLinkPrefix = QStringLiteral("quillbox://id.");
const QString DialerPrefix = QStringLiteral("dialer://");

struct ItemLink
{
    std::optional<qint32> id; // nothing when the id part is no number
    QString anchor;
};

// Splits a link after trimming it and removing the prefix: "42#Top" gives id 42 and anchor "Top",
// and "42" gives an empty anchor.
ItemLink parseItemLink(const QString &link)
{
    QString rest = link.trimmed();
    rest.remove(ItemLinkPrefix, Qt::CaseInsensitive);
    ItemLink parsed;
    // The first "#" divides the text and later ones stay in the anchor: "42#a#b" gives the anchor
    // "a#b".
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        parsed.anchor = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    bool isNumber = false;
    // An empty text, letters or a number too large for 32 bits all fail here and leave the id
    // unset.
    const qint32 id = rest.toInt(&isNumber);
    if (isNumber)
        parsed.id = id;
    return parsed;
}

} // namespace

qint32 InternalLinkItemId(const QString &link)
{
    return parseItemLink(link).id.value_or(-1);
}

TLinkFollower::TLinkFollower(TLinkFollowingContext context)
    : m_context(std::move(context))
{
}

bool TLinkFollower::FollowInternalLink(const QString &link)
{
    if (link.isEmpty())
        return false;
    // Blanks around the text do not change what it links to.
    const int kind = LinkKindOf(link.trimmed());
    // This relies on the order of the LinkKind values: None and everything below it count as no
    // link.
    if (kind <= LinkKind::None)
        return false;
    if (kind == LinkKind::ItemId)
        return followItemLink(link);
    if (kind == LinkKind::Dialer) {
        // The prefix goes in any letter case: "DIALER://123" dials 123.
        QString number = link;
        const qsizetype prefix = number.indexOf(DialerPrefix, 0, Qt::CaseInsensitive);
        if (prefix >= 0)
            number.remove(prefix, DialerPrefix.size());
        // The result says that the text was recognised as a link, not that the call went through.
        if (m_context.launcher)
            m_context.launcher->DialNumber(number);
    } else if (m_context.launcher) {
        m_context.launcher->LaunchHyperlink(link.trimmed());
    }
    return true;
}

bool TLinkFollower::followItemLink(const QString &link)
{
    // The edits are stored before anything else, as focusNode below may replace the shown item.
    m_context.storeCurrentItem();
    const ItemLink parsed = parseItemLink(link);
    // Only a malformed id brings the warning; a well-formed id that no item has returns false in
    // silence.
    if (!parsed.id) {
        m_context.warn(LinkFollowingTexts::InvalidLink, LinkFollowingTexts::InvalidLinkHelp);
        return false;
    }
    m_context.clearOutlineSelection();
    TOutlineNode *node = m_context.findItem(*parsed.id);
    if (!node)
        return false;
    m_context.focusNode(node);
    // The anchor comes after focusNode because goToAnchor works on the note then shown. For items
    // of another kind the anchor is ignored.
    if (node->item.Kind == ItemKind::Note && !parsed.anchor.isEmpty())
        m_context.goToAnchor(parsed.anchor);
    return true;
}
