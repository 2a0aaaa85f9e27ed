// The hyperlink target dialog's rules.
#include "dialogs/hyperlinktarget.h"

#include "core/links/linkkind.h"
#include "platform/registry/abstractregistry.h"

#include <array>

// Sorts a link target into one of six types and derives from that type how the target is shown,
// which controls are enabled and what is handed back. DetectHyperlinkType reads the type from the
// text; ShownHyperlinkTarget takes the dialer prefix off for editing and FinalHyperlinkTarget puts
// it back afterwards. The type number is also the index into this table, so the rows must stay in
// the order of the HyperlinkType constants. THyperlinkRecentTargets holds its list in memory
// between load and save.
const HyperlinkTypeEntry HyperlinkTypes[HyperlinkType::Count] = {
    { "Quillbox Item", "Notes, Drawings, Paintings and Images", "TVO_0016" },
    { "Internet Web URL", "http, ftp and other Internet Addresses", "TVO_0037" },
    { "E-mail Address", "E-mail addresses", "TVO_0035" },
    { "Dialer Number", "Telephone, Mobile and Fax", "TVO_0047" },
    { "Local File", "A File located on an accessible disk", "TVO_0020" },
    { "Advanced", "Direct Edit of Target Address", "TVO_0044" },
};

namespace {

const QString RecentKey = QStringLiteral("\\Software\\Quillbox Pro 4\\HyperlinkForm");
const QString DialerPrefix = QStringLiteral("dialer://");
// Detection recognises this mixed-case spelling because it compares in upper case.
const QString ItemLinkPrefix = QStringLiteral("Quillbox://id.");

struct PrefixType
{
    const char *prefix; // upper case
    int type;
};

// In the order they are tested; the first that matches decides.
constexpr std::array<PrefixType, 13> TypePrefixes { {
    { "HTTP://", HyperlinkType::Web },
    { "HTTPS://", HyperlinkType::Web },
    { "FTP://", HyperlinkType::Web },
    { "FILE:///", HyperlinkType::LocalFile },
    { "GOPHER://", HyperlinkType::Advanced },
    { "MAILTO:", HyperlinkType::Email },
    { "NEWS:", HyperlinkType::Advanced },
    { "TELNET:", HyperlinkType::Advanced },
    { "WAIS:", HyperlinkType::Advanced },
    { "WWW.", HyperlinkType::Web },
    { "FTP.", HyperlinkType::Web },
    { "DIALER://", HyperlinkType::Dialer },
    { "QUILLBOX://ID.", HyperlinkType::Item },
} };

QString explanationFor(int type)
{
    switch (type) {
    case HyperlinkType::Item:
        return QStringLiteral("Click on \"Choose Item\" to choose a different Quillbox Content Item.");
    case HyperlinkType::Web:
        return QStringLiteral("Enter or paste the complete URL below, including any protocol (http://, ftp:// etc).");
    case HyperlinkType::Email:
        return QStringLiteral("Enter or paste the complete e-mail address below, such as someone@example.com.");
    case HyperlinkType::Dialer:
        return QStringLiteral("Enter the complete telephone or fax number below, such as +1 555 0100.");
    case HyperlinkType::LocalFile:
        return QStringLiteral("Click on \"Choose File\" to choose a different file from a disk.");
    case HyperlinkType::Advanced:
        return QStringLiteral("Enter the target address below, or click on \"Choose File\" or \"Choose Item\".");
    default:
        return QStringLiteral(
            "Click on one of the Hyperlink Types above that corresponds to the type of item you want to hyperlink to.");
    }
}

bool isType(int type)
{
    return type >= 0 && type < HyperlinkType::Count;
}

} // namespace

int DetectHyperlinkType(const QString &target)
{
    if (target.isEmpty())
        return HyperlinkType::None;
    // The table's prefixes are compared with this copy, so an entry with a lower-case letter would
    // never match.
    const QString upper = AsciiUpper(target);
    for (const PrefixType &entry : TypePrefixes) {
        if (upper.startsWith(QLatin1String(entry.prefix)))
            return entry.type;
    }
    if (upper.contains(QLatin1String(":\\")) || upper.contains(QLatin1String("|\\")))
        return HyperlinkType::LocalFile;
    // An e-mail address without "mailto:" is recognised here; text of no known form becomes
    // Advanced, so only an empty target yields None.
    return HasEmailShape(target) ? HyperlinkType::Email : HyperlinkType::Advanced;
}

QString ShownHyperlinkTarget(const QString &target, int type)
{
    if (type != HyperlinkType::Dialer)
        return target;
    QString shown = target;
    const qsizetype prefix = shown.indexOf(DialerPrefix, 0, Qt::CaseInsensitive);
    if (prefix >= 0)
        shown.remove(prefix, DialerPrefix.size());
    return shown;
}

QString FinalHyperlinkTarget(const QString &target, int type)
{
    if (type != HyperlinkType::Dialer)
        return target;
    QString number = target;
    number.remove(DialerPrefix, Qt::CaseInsensitive);
    return number.isEmpty() ? number : DialerPrefix + number;
}

QString InternalLinkTarget(qint32 itemId, const QString &anchor)
{
    const QString link = ItemLinkPrefix + QString::number(itemId);
    return anchor.isEmpty() ? link : link + QLatin1Char('#') + anchor;
}

HyperlinkTargetControls HyperlinkTargetControlsFor(int type, const QString &target, bool clipboardHasText)
{
    HyperlinkTargetControls controls;
    controls.targetEnabled = isType(type);
    // These depend on the text alone, so they stay enabled for a filled target even when no type
    // is chosen and the target box is disabled.
    controls.clearEnabled = controls.copyEnabled = controls.goEnabled = !target.isEmpty();
    controls.pasteEnabled = controls.targetEnabled && clipboardHasText;
    controls.chooseFileEnabled = type == HyperlinkType::LocalFile || type == HyperlinkType::Advanced;
    controls.chooseItemEnabled = type == HyperlinkType::Item || type == HyperlinkType::Advanced;
    // The check guards the table lookup: None is -1 and would index before the first row.
    controls.groupCaption = isType(type)
        ? QStringLiteral(" H&yperlink Target - %1 ").arg(QString::fromLatin1(HyperlinkTypes[type].caption))
        : QStringLiteral(" H&yperlink Target ");
    controls.explanation = explanationFor(type);
    return controls;
}

THyperlinkRecentTargets THyperlinkRecentTargets::load(AbstractRegistry &registry)
{
    THyperlinkRecentTargets recent;
    if (!registry.openKey(RecentKey, false))
        return recent;
    const int count = registry.readInteger(QStringLiteral("Target.Count"), 0);
    for (int n = 0; n < count; ++n) {
        const QString target = registry.readString(QStringLiteral("Target") + QString::number(n), QString());
        // Empty entries are skipped, so the list can be shorter than the stored count; the
        // remaining ones keep their order, most recent first.
        if (!target.isEmpty())
            recent.m_targets.append(target);
    }
    registry.closeKey();
    return recent;
}

void THyperlinkRecentTargets::save(AbstractRegistry &registry) const
{
    if (!registry.openKey(RecentKey, true))
        return;
    // load stops at this count, so higher-numbered values left from a longer list are not read
    // back.
    registry.writeInteger(QStringLiteral("Target.Count"), qint32(m_targets.size()));
    for (int n = 0; n < m_targets.size(); ++n)
        registry.writeString(QStringLiteral("Target") + QString::number(n), m_targets[n]);
    registry.closeKey();
}

void THyperlinkRecentTargets::add(const QString &target)
{
    // The comparison is case-sensitive, and a target already listed keeps its place: adding B to
    // A, B changes nothing.
    if (!target.isEmpty() && !m_targets.contains(target))
        m_targets.prepend(target);
}
