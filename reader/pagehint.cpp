// PageHint: hyperlink and picture hints.
#include "pagehint.h"

#include "platform/richtext/richobject.h"
#include "reader/readerlinks.h"

namespace PageHint {

namespace {

// Composes the hint for a hyperlink as a short and a long part split by "|", and takes a picture's
// hint from its alternative text. With the hint "See" and a link to item 7, named "Atlas", at
// "Maps", the long part is "Left Click to launch: Atlas (Maps)"; "See" stands only in the short
// part.
const QString ItemIdPrefix = QStringLiteral("quillbox://id.");
const QString LeftClick = QStringLiteral("Left Click");

// "quillbox://id.7#Maps" names item 7 and its anchor "Maps": "Name (Maps)".
QString itemLinkText(const QString &target, const std::function<QString(int32_t)> &itemNameById)
{
    QString rest = target;
    rest.remove(ItemIdPrefix, Qt::CaseInsensitive);
    // Everything after the first "#" is the anchor, so "7#a#b" gives "a#b".
    const QString anchor = rest.section(QLatin1Char('#'), 1);
    // An id that is not a number becomes 0 and is looked up as such.
    const QString name = itemNameById(rest.section(QLatin1Char('#'), 0, 0).toInt());
    return anchor.isEmpty() ? name : name + QStringLiteral(" (") + anchor + QLatin1Char(')');
}

} // namespace

QString forLink(const QString &hint, const QString &target, const std::function<QString(int32_t)> &itemNameById)
{
    const QString shown
        = LinkKindOf(target, LinkRules::Reader) == LinkKind::ItemId ? itemLinkText(target, itemNameById) : target;
    QString text = hint.isEmpty() ? QString() : hint + QLatin1Char(' ');
    // Nothing to show, as with an empty target, gives a general sentence instead of a line break
    // with nothing after it.
    if (shown.isEmpty())
        text += LeftClick + QStringLiteral(" to launch this hyperlink");
    else
        text += LeftClick + QStringLiteral(" to launch ") + QStringLiteral("\r\n") + shown;
    return text + QLatin1Char('|') + LeftClick + QStringLiteral(" to launch: ") + shown;
}

QString forPicture(const RichObject &picture)
{
    return picture.picture.altText;
}

} // namespace PageHint
