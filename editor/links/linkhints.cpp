// The hints the note shows over hyperlinks and pictures.
#include "editor/links/linkhints.h"

#include "core/links/linkkind.h"
#include "document/outlinenode.h"
#include "editor/links/linkfollower.h"
#include "platform/richtext/richobject.h"

namespace {

constexpr int ClickMode = 1;
constexpr int DoubleClickMode = 3;

// An internal link as its item's name, with the anchor in parentheses; the name is empty for no item.
QString itemNameOfLink(const QString &target, const TItemLookup &findItem)
{
    // For an item named "Plan", a target ending in "42#Top" gives "Plan (Top)", and one ending in
    // "42" gives "Plan".
    const TOutlineNode *item = findItem(InternalLinkItemId(target));
    const QString name = item ? item->item.Name : QString();
    const QString trimmed = target.trimmed();
    const qsizetype hash = trimmed.indexOf(QLatin1Char('#'));
    const QString anchor = hash < 0 ? QString() : trimmed.mid(hash + 1);
    return anchor.isEmpty() ? name : name + QStringLiteral(" (") + anchor + QLatin1Char(')');
}

void separate(QString &hint)
{
    // The blank is added only after existing text, so a hint that starts empty has no leading
    // blank.
    if (!hint.isEmpty())
        hint += QLatin1Char(' ');
}

} // namespace

RichViewEdit::LinkClick LinkClickOfMode(int clickMode)
{
    switch (clickMode) {
    case ClickMode:
        return RichViewEdit::LinkClick::Click;
    case DoubleClickMode:
        return RichViewEdit::LinkClick::DoubleClick;
    default:
        return RichViewEdit::LinkClick::CtrlClick;
    }
}

// The cases must match those of LinkClickOfMode, or the hint would name a click that does not
// launch the link.
QString LinkClickWord(int clickMode)
{
    switch (clickMode) {
    case ClickMode:
        return QStringLiteral("Left Click");
    case DoubleClickMode:
        return QStringLiteral("Double Click");
    default:
        return QStringLiteral("Ctrl+LeftClick");
    }
}

// Appends to what the hint already holds. With an empty hint, mode 1 and the shown text "Plan",
// the short part is "Left Click to launch", a line break and "Plan"; after the bar comes "Left
// Click to launch: Plan".
void AddHyperlinkHint(
    QString &hint, const QString &target, int clickMode, bool showItemName, const TItemLookup &findItem)
{
    const QString word = LinkClickWord(clickMode);
    separate(hint);
    QString shown = target;
    // The target is trimmed for the test only, so other links appear in the hint exactly as
    // stored.
    if (showItemName && LinkKindOf(target.trimmed()) == LinkKind::ItemId)
        shown = itemNameOfLink(target, findItem);
    // The shown text can be empty when an internal link has neither a known item nor an anchor;
    // the short part then uses a sentence that needs no name.
    if (shown.isEmpty())
        hint += word + QStringLiteral(" to launch this hyperlink");
    else
        hint += word + QStringLiteral(" to launch \r\n") + shown;
    hint += QLatin1Char('|') + word + QStringLiteral(" to launch: ") + shown;
}

void AddPictureHint(QString &hint, const RichObject &object)
{
    const RichPicture &picture = object.picture;
    // A picture without a size of its own shows at the size it has.
    const QSize size = picture.width > 0 && picture.height > 0 ? QSize(picture.width, picture.height)
                                                               : object.decodedPicture().size();
    separate(hint);
    QString type = picture.className.toLower();
    // The first letter of the class name is dropped: "TJpegImage" becomes "jpegimage". An empty
    // class name stays empty.
    type.remove(0, 1);
    hint += picture.fileName + QStringLiteral(" (Width: ") + QString::number(size.width())
        + QStringLiteral("  Height: ") + QString::number(size.height()) + QStringLiteral("  Type: ") + type
        + QLatin1Char(')');
}
