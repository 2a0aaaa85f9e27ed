// TLinkFollower: the reader's link forms and where each leads.
#include "reader/links/linkfollower.h"

#include "core/links/linkkind.h"
#include "core/utils/itemkinds.h"
#include "document/outlineitem.h"
#include "platform/richtext/richanchors.h"
#include "platform/richtext/richview.h"

namespace {

// The link's text after every prefix of its form (in any letter case), split at the first "#" into the target
// and the anchor.
std::pair<QString, QString> targetAndAnchor(const QString &link, const QString &prefix)
{
    QString rest = link.trimmed();
    rest.remove(prefix, Qt::CaseInsensitive);
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return { rest, {} };
    return { rest.left(hash), rest.mid(hash + 1) };
}

} // namespace

TLinkFollower::TLinkFollower(const TLinkContext &context)
    : m_context(context)
{
}

void TLinkFollower::FollowLink(const QString &link)
{
    // The kind is told from the link as given: a link that does not start with its form is none.
    const int kind = LinkKindOf(link, LinkRules::Reader);
    TOutlineNode *target = nullptr;
    QString anchor;
    if (kind == LinkKind::ItemId) {
        const auto [idText, anchorText] = targetAndAnchor(link, ItemIdLink);
        target = noteById(idText);
        anchor = anchorText;
    } else if (kind == LinkKind::ItemName) {
        const auto [name, anchorText] = targetAndAnchor(link, ItemNameLink);
        target = itemByName(name);
        anchor = anchorText;
        if (!target)
            m_context.showMessage(mkWarning, link + QStringLiteral("\r\n\r\n") + LinkTargetMissing);
    } else if (kind != LinkKind::None) {
        m_context.launch(link.trimmed());
    }
    if (!target)
        return;
    m_context.focusNode(target);
    if (!anchor.isEmpty())
        GoToAnchor(anchor);
}

TOutlineNode *TLinkFollower::noteById(const QString &idText) const
{
    bool isNumber = false;
    const int32_t id = idText.toInt(&isNumber);
    if (!isNumber || id < 0)
        return nullptr;
    return m_context.findNode([id](const TOutlineItem &item) { return item.Kind == ItemKind::Note && item.Id == id; });
}

TOutlineNode *TLinkFollower::itemByName(const QString &name) const
{
    const QString lowerName = name.toLower();
    return m_context.findNode([&lowerName](const TOutlineItem &item) { return item.Name.toLower() == lowerName; });
}

bool TLinkFollower::GoToAnchor(const QString &name)
{
    RichView &page = m_context.page;
    const std::optional<RichItemRef> anchor = FindRichAnchor(page.richDocument(), name);
    if (!anchor)
        return false;
    page.scrollToY(int(page.checkpointY(*anchor)));
    return true;
}
