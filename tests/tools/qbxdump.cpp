// qbxdump: prints a data file's document records and items as JSON, or re-saves it in the 4.0 or 3.6 layout.
//   qbxdump [--password TEXT] FILE
//   qbxdump [--password TEXT] [--compress on|off] --resave 40|36 FILE OUT
#include "document/datafilereader.h"
#include "document/datafilewriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Gives LoadDataFile its answers without a dialog: the password from the command line, a default
// outline font and numbers for custom icons. One instance serves one load, because the icon
// counter starts at 0 with the object.
class CommandLineHost : public TDataFileHost
{
public:
    explicit CommandLineHost(std::optional<QString> password)
        : m_password(std::move(password))
    {
    }
    // Both arguments are ignored and the stored answer is returned on each call. Without
    // --password that answer is nullopt, and a load that then fails with an empty message is what
    // main reports as a missing password.
    std::optional<QString> askFilePassword(const QString &, const QString &) override { return m_password; }
    TOutlineFontRecord defaultOutlineFont() const override { return {}; }
    // The icon bytes are dropped and only a number is handed out: the first call returns
    // BuiltInIconCount, the second BuiltInIconCount + 1. Equal icons passed twice get two numbers,
    // so the ImageIndex values printed are positions in loading order.
    std::optional<int32_t> appendCustomIcon(const QByteArray &) override
    {
        return DataFileFormat::BuiltInIconCount + m_customIcons++;
    }

private:
    // nullopt means that no password was given; an empty string is a password given as empty. Keep
    // the two apart.
    std::optional<QString> m_password;
    int32_t m_customIcons = 0;
};

// Length and digest stand for the bytes, so pictures and note contents don't swell the dump and
// two dumps can still be compared for equal data. An empty array gives length 0 and the digest of
// no input.
QJsonObject stream(const QByteArray &bytes)
{
    return { { "length", bytes.size() },
        { "sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) } };
}

// Two lowercase digits for each byte, so the bytes 0A FF become "0aff"; an empty array becomes an
// empty string.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// The items end up in one flat array, so the depth goes along with each of them. QJsonObject sorts
// its keys, so the printed order is alphabetical whatever the order here. The casts to qint64 pick
// the integer constructor of QJsonValue for the colours.
QJsonObject itemJson(const TOutlineItem &it, int32_t depth)
{
    return { { "depth", depth }, { "Expanded", it.Expanded }, { "Id", it.Id }, { "Name", it.Name },
        { "Author", it.Author }, { "Keywords", it.Keywords }, { "Comments", it.Comments },
        { "SummaryLength", it.SummaryLength }, { "Level", it.Level }, { "Kind", it.Kind },
        { "ImageIndex", it.ImageIndex }, { "FlagId", it.FlagId }, { "ChildSortMode", it.ChildSortMode },
        { "Reserved1", it.Reserved1 }, { "CardTitleHidden", it.CardTitleHidden },
        { "BoardColor", qint64(it.BoardColor) }, { "BoardAutoArrange", it.BoardAutoArrange },
        { "CardWidth", it.CardWidth }, { "CardHeight", it.CardHeight },
        { "CardTitleBackColor", qint64(it.CardTitleBackColor) }, { "CardBackColor", qint64(it.CardBackColor) },
        { "CardBorderColor", qint64(it.CardBorderColor) }, { "CardBorderWidth", it.CardBorderWidth },
        { "CardBorderShown", it.CardBorderShown }, { "CardShadowShown", it.CardShadowShown },
        { "ShadowColor", qint64(it.ShadowColor) }, { "ShadowOffsetX", it.ShadowOffsetX },
        { "ShadowOffsetY", it.ShadowOffsetY }, { "ShadowBlur", it.ShadowBlur }, { "ShadowOpacity", it.ShadowOpacity },
        { "BackColor", qint64(it.BackColor) }, { "CardFontName", it.CardFontName },
        { "CardFontColor", qint64(it.CardFontColor) }, { "CardFontSize", it.CardFontSize },
        { "CardFontBold", it.CardFontBold }, { "CardFontItalic", it.CardFontItalic },
        { "CardFontUnderline", it.CardFontUnderline }, { "CardFontStrikeOut", it.CardFontStrikeOut },
        { "ScrollPos", it.ScrollPos }, { "HScrollPos", it.HScrollPos }, { "SelStart", it.SelStart },
        { "SelLength", it.SelLength }, { "CardLeft", it.CardLeft }, { "CardTop", it.CardTop },
        { "CaretPosition", it.CaretPosition }, { "CaretItemOffset", it.CaretItemOffset }, { "Reserved2", it.Reserved2 },
        { "FontName", it.FontName }, { "FontColor", qint64(it.FontColor) }, { "FontSize", it.FontSize },
        { "Bold", it.Bold }, { "Italic", it.Italic }, { "Underline", it.Underline }, { "StrikeOut", it.StrikeOut },
        { "Password", hex(it.Password) }, { "Created", it.Created }, { "CustomDate", it.CustomDate },
        { "ReservedDate", it.ReservedDate }, { "ContentFormat", it.ContentFormat }, { "ImageFormat", it.ImageFormat },
        { "IconStream", stream(it.IconStream) }, { "PreviewStream", stream(it.PreviewStream) },
        { "ContentStream", stream(it.ContentStream) } };
}

// The digest of bytes() goes beside the single settings, so it can show a difference that none of
// the listed values reveals.
QJsonObject publicationJson(const TPublicationSettings &s)
{
    return { { "HasPublicationSettings", s.HasPublicationSettings() }, { "Reserved1", s.Reserved1() },
        { "Reserved2", s.Reserved2() }, { "Title", s.Title() }, { "AuthorName", s.AuthorName() },
        { "Copyright", s.Copyright() }, { "SplashMode", s.SplashMode() }, { "Reserved3", s.Reserved3() },
        { "ClickAction", s.ClickAction() }, { "WebAddress", s.WebAddress() }, { "EmailAddress", s.EmailAddress() },
        { "ShowMainToolbar", s.ShowMainToolbar() }, { "ShowNavigator", s.ShowNavigator() },
        { "AllowCopy", s.AllowCopy() }, { "AllowPrinting", s.AllowPrinting() },
        { "AllowHideNavigator", s.AllowHideNavigator() }, { "AllowSearch", s.AllowSearch() },
        { "AllowBookmarkEditing", s.AllowBookmarkEditing() }, { "AllowFontResizing", s.AllowFontResizing() },
        { "FadeIn", s.FadeIn() }, { "bytes", stream(s.bytes()) } };
}

QJsonArray bookmarksJson(const std::vector<TBookmarkRecord> &bookmarks)
{
    QJsonArray array;
    for (const TBookmarkRecord &b : bookmarks) {
        QJsonArray values;
        for (int32_t value : b.Values)
            values.append(value);
        array.append(QJsonObject { { "Kind", b.Kind }, { "Value4", b.Value4 }, { "ItemId", b.ItemId },
            { "Caption", b.Caption }, { "Values", values } });
    }
    return array;
}

QJsonArray flagsJson(const std::vector<TvFlags> &flags)
{
    QJsonArray array;
    for (const TvFlags &flag : flags)
        array.append(QJsonObject { { "Id", flag.Id }, { "Name", flag.Name }, { "ImageIndex", flag.ImageIndex } });
    return array;
}

// Takes the three characters from index 17 of the signature, which ties this to the signature's
// layout: if the text before the version changes in length, the 17 must change with it.
QString versionText(TDataFileVersion version)
{
    return QString::fromLatin1(DataFileFormat::signatureOf(version).mid(17, 3));
}

QJsonObject documentJson(const TOutlineDocument &document)
{
    const TOutlineFontRecord &font = document.outlineFont;
    QJsonArray items;
    // Flattens the tree in visiting order. The lambda holds items by reference and is used up
    // within this call, so items is complete before it is put into the object below.
    document.root().forEachDescendant(
        [&](const TOutlineNode &node, int32_t depth) { items.append(itemJson(node.item, depth)); });
    return { { "version", versionText(document.version) }, { "FilePassword", hex(document.FilePassword) },
        { "focusedItemId", document.focusedItemId }, { "idCounter", document.idCounter },
        { "PublicationSettings", publicationJson(document.PublicationSettings) },
        { "coverPicture", stream(document.coverPicture) }, { "logoPicture", stream(document.logoPicture) },
        { "outlineFont",
            QJsonObject { { "Name", font.Name }, { "FontSize", font.FontSize }, { "FontColor", qint64(font.FontColor) },
                { "BackColor", qint64(font.BackColor) }, { "Bold", font.Bold }, { "Italic", font.Italic },
                { "Underline", font.Underline }, { "StrikeOut", font.StrikeOut } } },
        { "backgroundPicture", stream(document.backgroundPicture) }, { "bookmarks", bookmarksJson(document.bookmarks) },
        { "FlagMarkers", flagsJson(document.FlagMarkers) }, { "items", items } };
}

// Messages go to stderr so that stdout carries nothing but JSON when it is piped. The returned 1
// is the exit status, which lets main write "return fail(...)".
int fail(const QString &message)
{
    std::fprintf(stderr, "qbxdump: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "password", "The file password.", "TEXT" });
    parser.addOption({ "compress", "Compress notes in a 3.6 re-save (\"WantToCompressNotes\").", "on|off", "off" });
    parser.addOption({ "resave", "Load FILE and write it to OUT in the 4.0 or 3.6 layout.", "40|36" });
    parser.addPositionalArgument("FILE", "The data file.");
    parser.addPositionalArgument("OUT", "Where --resave writes.");
    // Reads the arguments through the application object, which therefore has to exist first. An
    // unknown option or a missing value ends the program in here, so the code below sees a parsed
    // command line.
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    const bool resave = parser.isSet("resave");
    // Saving needs two names and printing one: "--resave 40 a" stops here for want of OUT, and so
    // does "a b" without --resave. The layout is checked only when --resave is given.
    if (files.size() != (resave ? 2 : 1)
        || (resave && parser.value("resave") != "40" && parser.value("resave") != "36"))
        return fail(QStringLiteral("usage: qbxdump [--password TEXT] [--compress on|off] [--resave 40|36] FILE [OUT]"));

    // isSet() decides, not the text, so that --password "" reaches the loader as an empty password
    // instead of none.
    CommandLineHost host(parser.isSet("password") ? std::optional<QString>(parser.value("password")) : std::nullopt);
    TOutlineDocument document;
    const TDataFileLoadResult loaded = LoadDataFile(files[0], host, document);
    // A failed load with an empty message is taken to mean that the password was not supplied;
    // other failures bring their own text.
    if (!loaded.ok)
        return fail(
            loaded.message.isEmpty() ? QStringLiteral("the file needs a password (--password)") : loaded.message);
    if (!resave) {
        // The byte array from toJson() is a temporary that lives until the end of this statement,
        // so constData() stays valid while fputs reads it. The text is UTF-8.
        std::fputs(QJsonDocument(documentJson(document)).toJson(QJsonDocument::Indented).constData(), stdout);
        return 0;
    }
    // The check above let only 40 and 36 through, so anything but 40 is 36 here.
    const TDataFileLayout layout
        = parser.value("resave") == "40" ? TDataFileLayout::Version40 : TDataFileLayout::Version36;
    // Only the exact text "on" turns compression on; any other value counts as off.
    const TDataFileSaveResult saved
        = SaveDataFile(files[1], document, layout, { parser.value("compress") == QStringLiteral("on") });
    return saved.ok ? 0 : fail(saved.message);
}
