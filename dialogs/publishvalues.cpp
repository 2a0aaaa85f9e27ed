// Publish dialog values: filling from and storing into the document, picture checks.
#include "dialogs/publishvalues.h"

#include "document/outlinedocument.h"

namespace {

// Moves the eBook settings between a document and the plain values that the publish dialog edits.
// fromDocument() normalizes what it reads, so the dialog meets only values it can show;
// storeInto() writes them back and tells whether the document differs afterwards. The picture
// rules decide which stored pictures are kept on reading and which sizes are refused.
constexpr qsizetype ShortTextLength = 79;
constexpr qsizetype CopyrightLength = 254;

// The position in this table is the TPublishValues::Switch value: entry 2 is AllowCopy. The
// setters below and the enum must keep the same order, because both loops pair them by index
// alone.
int32_t (TPublicationSettings::*const SwitchGetters[])() const = { &TPublicationSettings::ShowMainToolbar,
    &TPublicationSettings::ShowNavigator, &TPublicationSettings::AllowCopy, &TPublicationSettings::AllowPrinting,
    &TPublicationSettings::AllowHideNavigator, &TPublicationSettings::AllowSearch,
    &TPublicationSettings::AllowBookmarkEditing, &TPublicationSettings::AllowFontResizing };

void (TPublicationSettings::*const SwitchSetters[])(int32_t)
    = { &TPublicationSettings::setShowMainToolbar, &TPublicationSettings::setShowNavigator,
          &TPublicationSettings::setAllowCopy, &TPublicationSettings::setAllowPrinting,
          &TPublicationSettings::setAllowHideNavigator, &TPublicationSettings::setAllowSearch,
          &TPublicationSettings::setAllowBookmarkEditing, &TPublicationSettings::setAllowFontResizing };

} // namespace

TPublishValues TPublishValues::fromDocument(const TOutlineDocument &document, const QString &folder, int kind)
{
    const TPublicationSettings &settings = document.PublicationSettings;
    TPublishValues values;
    values.folder = folder;
    values.kind = kind;
    values.title = settings.Title();
    values.author = settings.AuthorName();
    values.copyright = settings.Copyright();
    // A stored mode other than 1 reads as 0, so 2 becomes 0.
    values.splashMode = settings.SplashMode() == 1 ? 1 : 0;
    values.fadeIn = settings.FadeIn() == 1;
    for (size_t index = 0; index < values.switches.size(); ++index)
        values.switches[index] = (settings.*SwitchGetters[index])() == 1;
    const int32_t action = settings.ClickAction();
    // Outside 1 to 3 the action falls back to 0: both 4 and -1 give 0.
    values.clickAction = action >= 1 && action <= 3 ? action : 0;
    values.webAddress = settings.WebAddress();
    values.emailAddress = settings.EmailAddress();
    // What the dialog does not show, its store drops.
    values.cover = PublishPictureRules::CoverIsShown(document.coverPicture) ? document.coverPicture : QByteArray();
    values.logo = PublishPictureRules::LogoIsShown(document.logoPicture) ? document.logoPicture : QByteArray();
    return values;
}

bool TPublishValues::storeInto(TOutlineDocument &document) const
{
    // The changes go into a copy, so that the document's own record is still there to compare
    // with.
    TPublicationSettings settings = document.PublicationSettings;
    settings.setHasPublicationSettings(1);
    settings.setReserved1(0);
    settings.setReserved2(300);
    settings.setTitle(title.left(ShortTextLength));
    settings.setAuthorName(author.left(ShortTextLength));
    settings.setCopyright(copyright.left(CopyrightLength));
    settings.setSplashMode(splashMode);
    settings.setFadeIn(fadeIn ? 1 : 0);
    for (size_t index = 0; index < switches.size(); ++index)
        (settings.*SwitchSetters[index])(switches[index] ? 1 : 0);
    settings.setClickAction(clickAction);
    settings.setWebAddress(webAddress);
    settings.setEmailAddress(emailAddress);
    // This must be worked out before the assignments below, or both sides would be equal. The
    // fixed values set above count too: a record that held others is reported as changed even when
    // the user edited nothing.
    const bool changed
        = !(settings == document.PublicationSettings) || cover != document.coverPicture || logo != document.logoPicture;
    document.PublicationSettings = settings;
    document.coverPicture = cover;
    document.logoPicture = logo;
    return changed;
}

namespace PublishPictureRules {

bool CoverIsShown(const QByteArray &cover)
{
    // The size test comes first and guards the two index reads. The casts are needed because char
    // may be signed, and 0xFF would then compare as -1.
    return cover.size() > 2 && static_cast<uint8_t>(cover[0]) == 0xFF && static_cast<uint8_t>(cover[1]) == 0xD8;
}

bool LogoIsShown(const QByteArray &logo)
{
    return logo.size() > 2;
}

std::optional<QString> CoverSizeError(QSize size)
{
    // The limits are inclusive: 1000 by 1000 passes, 1001 by 10 does not.
    if (size.width() > MaxCover.width() || size.height() > MaxCover.height())
        return QStringLiteral("This image is too large. The maximum size is 1000 pixels high by 1000 pixels wide.");
    return std::nullopt;
}

std::optional<QString> LogoSizeError(QSize size)
{
    // Width and height have their own limits: 165 wide by 30 high passes, 30 wide by 165 high does
    // not.
    if (size.width() > MaxLogo.width() || size.height() > MaxLogo.height())
        return QStringLiteral("This image is too large. The maximum size is 30 pixels high by 165 pixels wide.");
    return std::nullopt;
}

} // namespace PublishPictureRules
