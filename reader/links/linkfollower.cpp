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
    if (kind == LinkKind::ItemId) {
        const auto [idText, anchor] = targetAndAnchor(link, ItemIdLink);
        show(noteById(idText), anchor);
    } else if (kind == LinkKind::ItemName) {
        followName(link, link);
    } else if (kind != LinkKind::None) {
        m_context.launch(link.trimmed());
    }
}

void TLinkFollower::FollowItemName(const QString &name)
{
    followName(ItemNameLink + name, name);
}

void TLinkFollower::followName(const QString &link, const QString &asked)
{
    const auto [name, anchor] = targetAndAnchor(link, ItemNameLink);
    TOutlineNode *target = itemByName(name);
    if (!target)
        m_context.showMessage(mkWarning, asked + QStringLiteral("\r\n\r\n") + LinkTargetMissing);
    show(target, anchor);
}

void TLinkFollower::show(TOutlineNode *target, const QString &anchor)
{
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
