// The files explorer's file type filter.
#include "editor/files/explorerfilter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The extension with its dot, lower-cased; empty for a name without one.
QString lowerExtension(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // The last dot counts: "a.tar.gz" gives ".gz", and ".profile" is an extension as a whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// Invalid is kept apart from No because acceptsFile() stops at it instead of trying the next mask.
enum class MaskMatch { Yes, No, Invalid };

MaskMatch matchMask(const QString &mask, const QString &extension)
{
    // Taken before a pattern is built, since "*.*" as a pattern needs a dot and would miss files
    // without an extension.
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return MaskMatch::Yes;
    // The pattern is anchored and has to cover the whole extension: "*.htm" takes ".htm", the star
    // standing for nothing, but not ".html".
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(mask.toLower()), QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        return MaskMatch::Invalid;
    return pattern.match(extension).hasMatch() ? MaskMatch::Yes : MaskMatch::No;
}

} // namespace

TExplorerFilter::TExplorerFilter(const QString &filterText)
{
    const QStringList parts = filterText.split(QLatin1Char('|'));
    // Names and masks alternate, so a last name without masks is dropped: "A|*.a|B" gives one
    // entry, and an empty text gives none.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        m_names.append(parts[index]);
        m_maskLists.append(parts[index + 1]);
    }
}

bool TExplorerFilter::acceptsFile(const QString &fileName) const
{
    // choose() takes any number, so the range is checked here.
    if (m_chosen < 0 || m_chosen >= m_maskLists.size())
        return false;
    const QStringList masks = SplitMasks(m_maskLists[m_chosen]);
    if (masks.isEmpty())
        return true;
    const QString extension = lowerExtension(fileName);
    for (const QString &mask : masks) {
        const MaskMatch match = matchMask(mask, extension);
        if (match == MaskMatch::Invalid)
            return false;
        if (match == MaskMatch::Yes)
            return true;
    }
    return false;
}

QStringList TExplorerFilter::SplitMasks(const QString &maskList)
{
    // For example, "*.a;; *.b" gives "*.a" and "*.b": blank parts are skipped and outer spaces
    // trimmed.
    QStringList masks;
    QString mask;
    bool quoted = false;
    for (const QChar c : maskList) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(';') && !quoted) {
            if (!mask.trimmed().isEmpty())
                masks.append(mask.trimmed());
            mask.clear();
        } else {
            mask.append(c);
        }
    }
    // The last mask has no ";" after it to add it in the loop.
    if (!mask.trimmed().isEmpty())
        masks.append(mask.trimmed());
    return masks;
}
