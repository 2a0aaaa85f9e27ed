// The publish dialog's store into the eBook settings record, and its picture checks.
#include "dialogs/publishvalues.h"
#include "document/outlinedocument.h"

#include <gtest/gtest.h>

namespace {

// Replaces as many bytes as the part holds, so the record keeps its length and later offsets stay
// valid.
void put(QByteArray &bytes, int offset, const QByteArray &part)
{
    bytes.replace(offset, part.size(), part);
}

} // namespace

TEST(PublishValues, StoreWritesTheHandWrittenRecord)
{
    TOutlineDocument document;
    TPublishValues values;
    values.title = QString(100, QLatin1Char('T'));
    values.author = QStringLiteral("Ann");
    values.copyright = QString(300, QLatin1Char('C'));
    values.splashMode = 1;
    values.fadeIn = true;
    values.switches[TPublishValues::ShowNavigator] = true;
    values.switches[TPublishValues::AllowFontResizing] = true;
    values.clickAction = 2;
    values.webAddress = QString(300, QLatin1Char('w'));
    values.emailAddress = QStringLiteral("a@b.c");
    // The store reports whether it changed the document, which is true for a first store and false
    // for the repeated one at the end.
    ASSERT_TRUE(values.storeInto(document));

    // Starting from zeros means that any byte not set below must be zero in the stored record as
    // well.
    QByteArray expected(1056, '\0');
    put(expected, 0, QByteArray("\x01", 1));
    // The full length, low byte first (0x012C), although the texts of that length are cut below.
    put(expected, 8, QByteArray("\x2C\x01\x00\x00", 4)); // 300
    // Texts are stored as a length byte followed by the characters. The title of 100 is cut to 79,
    // and the next text starts at 93, 81 bytes further on.
    put(expected, 12, QByteArray(1, char(79)) + QByteArray(79, 'T'));
    // The literal is split because a hex escape takes in all hex digits that follow: joined, the
    // "A" of "Ann" would become part of the number. The same holds for the "a" of the mail
    // address.
    put(expected, 93,
        QByteArray("\x03"
                   "Ann"));
    put(expected, 174, QByteArray(1, char(254)) + QByteArray(254, 'C'));
    put(expected, 432, QByteArray("\x01\x00\x00\x00", 4));
    put(expected, 440, QByteArray("\x02\x00\x00\x00", 4));
    // 255 is the most a length byte can hold. With it the text fills 444 to 699, right up to the
    // mail address at 700.
    put(expected, 444, QByteArray(1, char(255)) + QByteArray(255, 'w'));
    put(expected, 700,
        QByteArray("\x05"
                   "a@b.c"));
    put(expected, 960, QByteArray("\x01\x00\x00\x00", 4));
    put(expected, 984, QByteArray("\x01\x00\x00\x00", 4));
    put(expected, 1024, QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(document.PublicationSettings.bytes(), expected);

    // Storing what the dialog was filled with changes nothing.
    const TPublishValues reopened = TPublishValues::fromDocument(document, QStringLiteral("/x"), 1);
    // The cut title is what the dialog gets back, so storing it again finds nothing to change.
    EXPECT_EQ(reopened.title, QString(79, QLatin1Char('T')));
    EXPECT_FALSE(reopened.storeInto(document));
}

TEST(PublishValues, OnlyTheValueOneSwitchesOnAndUnshownPicturesAreDroppedByTheStore)
{
    TOutlineDocument document;
    TPublicationSettings settings;
    // A switch counts as on for the value 1 alone, so 2 reads as off. The click action 7 is
    // likewise not accepted and reads as 0.
    settings.setAllowCopy(2);
    settings.setAllowSearch(1);
    settings.setClickAction(7);
    document.PublicationSettings = settings;
    // A PNG is not shown as a cover, and two bytes are too few for a logo. Both are read as empty,
    // so the store then removes them from the document.
    document.coverPicture = QByteArray("\x89PNG....", 8);
    document.logoPicture = QByteArray("BM");
    const TPublishValues values = TPublishValues::fromDocument(document, {}, 0);
    EXPECT_FALSE(values.switches[TPublishValues::AllowCopy]);
    EXPECT_TRUE(values.switches[TPublishValues::AllowSearch]);
    EXPECT_EQ(values.clickAction, 0);
    EXPECT_TRUE(values.cover.isEmpty());
    EXPECT_TRUE(values.logo.isEmpty());
    EXPECT_TRUE(values.storeInto(document));
    EXPECT_TRUE(document.coverPicture.isEmpty());
    EXPECT_TRUE(document.logoPicture.isEmpty());
}

TEST(PublishPictureRules, ShownPicturesAndSizeLimits)
{
    EXPECT_FALSE(PublishPictureRules::CoverIsShown(QByteArray("\xFF\xD8", 2)));
    // Three bytes are enough in length here; it is the second one, D9 in place of D8, that rules
    // the cover out.
    EXPECT_FALSE(PublishPictureRules::CoverIsShown(QByteArray("\xFF\xD9\xFF", 3)));
    EXPECT_TRUE(PublishPictureRules::CoverIsShown(QByteArray("\xFF\xD8\xFF", 3)));
    EXPECT_FALSE(PublishPictureRules::LogoIsShown(QByteArray("BM")));
    EXPECT_TRUE(PublishPictureRules::LogoIsShown(QByteArray("BM6")));
    // Sizes are width first. 165 x 30 is the largest logo, and the two cases after it exceed one
    // side each by a pixel.
    const struct
    {
        QSize size;
        bool coverFits;
        bool logoFits;
    } cases[] = { { { 1000, 1000 }, true, false }, { { 1001, 10 }, false, false }, { { 165, 30 }, true, true },
        { { 166, 30 }, true, false }, { { 165, 31 }, true, false } };
    for (const auto &testCase : cases) {
        // The check returns an error text or nothing, so a picture fits when there is no value.
        EXPECT_EQ(!PublishPictureRules::CoverSizeError(testCase.size).has_value(), testCase.coverFits);
        EXPECT_EQ(!PublishPictureRules::LogoSizeError(testCase.size).has_value(), testCase.logoFits);
    }
    // The message names the height before the width, the reverse of the order in the size.
    EXPECT_EQ(*PublishPictureRules::LogoSizeError({ 200, 20 }),
        QStringLiteral("This image is too large. The maximum size is 30 pixels high by 165 pixels wide."));
}
