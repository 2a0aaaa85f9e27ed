// Data files of every version, spelled out from their byte layouts.
#include "support/datafilefixtures.h"

#include "support/fixturebytes.h"

#include <cstring>

namespace DataFileFixture {
namespace {

// Comparing as text works only while versions are one digit, a dot and one digit: "10.0" would
// sort before "2.1".
bool atLeast(const char *version, const char *oldest)
{
    return std::strcmp(version, oldest) >= 0; // "1.0" < "1.5" < ... < "4.0"
}

// The fixed fields follow one another without padding, and the blocks of varying length come last.
// The order of the calls is the layout, so moving one shifts every field after it.
void write40(FixtureBytes &out, const Item &it)
{
    out.u32(it.depth).u8(it.expanded).u32(it.id).u32(it.summaryLength);
    out.u32(it.kind).u32(it.imageIndex).u32(it.flagId).u32(it.childSortMode).u32(it.reserved1);
    out.u32(it.cardTitleHidden).u32(it.boardColor).u32(it.boardAutoArrange).u32(it.cardWidth).u32(it.cardHeight);
    out.u32(it.cardTitleBackColor).u32(it.cardBackColor).u32(it.cardBorderColor).u32(it.cardBorderWidth);
    out.u8(it.cardBorderShown).u8(it.cardShadowShown);
    out.u32(it.shadowColor).u32(it.shadowOffsetX).u32(it.shadowOffsetY).u32(it.shadowBlur).u32(it.shadowOpacity);
    out.u32(it.backColor).u32(it.cardFontColor).u32(it.cardFontSize);
    out.u8(it.cardFontBold).u8(it.cardFontItalic).u8(it.cardFontUnderline).u8(it.cardFontStrikeOut);
    out.u32(it.scrollPos).u32(it.hScrollPos).u32(it.selStart).u32(it.selLength).u32(it.cardLeft).u32(it.cardTop);
    out.u32(it.caretPosition).u32(it.caretItemOffset).u32(it.reserved2);
    out.u32(it.fontColor).u32(it.fontSize).u8(it.bold).u8(it.italic).u8(it.underline).u8(it.strikeOut);
    out.f64(it.created).f64(it.customDate).f64(it.reservedDate);
    out.u32(it.contentFormat).u32(it.imageFormat);
    out.block(it.cardFontName).block(it.fontName).block(it.password);
    out.wideBlock(it.name).wideBlock(it.author).wideBlock(it.keywords).wideBlock(it.comments);
    out.block(it.icon).block(it.preview).block(it.content);
}

// The record is 320 bytes and the content block follows it. Offsets count from start, where this
// record begins in the output. The depth lies inside the record at 92, so the next two values land
// at 96 and 100.
void write320(FixtureBytes &out, const Item &it)
{
    const qsizetype start = out.size();
    // The name starts at offset 8 and is cut to 80 bytes so that it ends before the depth at 92.
    // Characters outside Latin-1 are lost.
    out.u8(it.expanded).padTo(start, 4).u32(it.id).shortString(it.name.toLatin1().left(80));
    out.padTo(start, 92).u32(it.depth).u32(it.legacyAt96).u32(it.legacyAt100).u32(it.kind).u32(it.imageIndex);
    out.u32(it.scrollPos).u32(it.selStart).u32(it.selLength);
    out.padTo(start, 140).shortString(it.fontName.left(64));
    out.padTo(start, 208).u32(it.fontColor).u32(it.fontSize).u8(it.bold).u8(it.italic).u8(it.underline);
    out.shortString(it.password.left(64));
    out.padTo(start, 288).f64(it.created).f64(it.customDate).f64(it.reservedDate).u32(it.contentFormat);
    out.u8(it.strikeOut).padTo(start, 320);
    out.block(it.content);
}

// It matches the 320-byte record up to offset 96 and then writes fixed values at 96 and 100.
// Fonts, password, dates and scroll position have no room here, so what the item holds for them is
// ignored.
void write124(FixtureBytes &out, const Item &it)
{
    const qsizetype start = out.size();
    out.u8(it.expanded).padTo(start, 4).u32(it.id).shortString(it.name.toLatin1().left(80));
    out.padTo(start, 92).u32(it.depth).u32(0).u32(0x00FFFFFF).u32(it.kind).u32(it.imageIndex).padTo(start, 124);
    out.block(it.content);
}

void writeDocumentRecords(FixtureBytes &out, const Document &document)
{
    out.u32(document.settingsLength);
    // Read as signed, so 0 and values such as 0xFFFFFFFF (-1) leave out the settings, the cover
    // and the logo together. The length is written as given, even when it differs from the size of
    // settings.
    if (static_cast<int32_t>(document.settingsLength) > 0)
        out.raw(document.settings).block(document.cover).block(document.logo);
    const qsizetype fontStart = out.size();
    out.shortString(document.fontName).padTo(fontStart, 132);
    out.u32(document.fontSize).u32(document.fontColor).u32(document.treeColor);
    out.u8(document.fontBold).u8(document.fontItalic).u8(document.fontUnderline).u8(document.fontStrikeOut);
    out.block(document.background);
    // A count of 0 or more is written in place of the real one, so a file can claim more or fewer
    // bookmarks than follow. It is held in 64 bits so that -1 stays apart from 4294967295.
    out.u32(static_cast<uint32_t>(
        document.bookmarkCount < 0 ? static_cast<int64_t>(document.bookmarks.size()) : document.bookmarkCount));
    for (const QByteArray &bookmark : document.bookmarks)
        out.raw(bookmark);
    out.u32(static_cast<uint32_t>(document.flags.size()));
    for (const Flag &flag : document.flags)
        out.u32(flag.id).u32(flag.imageIndex).wideBlock(flag.name);
}

} // namespace

QByteArray signature(const char *version)
{
    return QByteArray("Zarn - Quillbox v") + version + " - ";
}

// 4.0 has its own layout, 2.1 to 3.6 share the 320-byte record, and 1.0 and 1.5 use the 124-byte
// one.
QByteArray item(const char *version, const Item &it)
{
    FixtureBytes out;
    if (std::strcmp(version, "4.0") == 0)
        write40(out, it);
    else if (atLeast(version, "2.1"))
        write320(out, it);
    else
        write124(out, it);
    return out.bytes();
}

// The parts come in a fixed order: signature, password from 2.5 on, focused id, document records
// from 3.0 on, then the items. No item count is written; the items simply run to the end.
QByteArray dataFile(const char *version, const Document &document)
{
    FixtureBytes out;
    out.raw(signature(version));
    if (atLeast(version, "2.5")) {
        // The password field is 129 bytes counted from the end of the signature, so the padding
        // needs this start.
        const qsizetype start = out.size();
        out.shortString(document.password).padTo(start, 129);
    }
    out.u32(document.focusedId);
    if (atLeast(version, "3.0"))
        writeDocumentRecords(out, document);
    for (const Item &it : document.items)
        out.raw(item(version, it));
    return out.bytes();
}

QByteArray bookmarkRecord(
    uint8_t kind, uint32_t itemId, const QByteArray &caption, uint32_t itemKind, uint32_t scrollPos)
{
    FixtureBytes out;
    // The output holds nothing but this record, so offsets count from 0: item id at 8, caption at
    // 12, item kind at 104, scroll position at 116, 144 bytes in all.
    out.u8(kind).padTo(0, 4).u32(0).u32(itemId).shortString(caption.left(80)).padTo(0, 104).u32(itemKind);
    out.padTo(0, 116).u32(scrollPos).padTo(0, 144);
    return out.bytes();
}

Document sampleDocument(const char *version)
{
    const bool is40 = std::strcmp(version, "4.0") == 0;
    Document document;
    document.focusedId = 12;
    document.settings[0] = 1;
    // Six bytes replace six, a length byte of 5 and the five letters of Title, so settings keeps
    // the 1056 bytes that settingsLength states.
    document.settings.replace(12, 6, QByteArray("\x05Title", 6));
    document.cover = QByteArray("\xFF\xD8 cover", 8);
    document.logo = "BM logo";
    document.fontName = "Tahoma";
    document.fontSize = 10;
    document.fontColor = 0x00112233;
    document.treeColor = 0x00FFEEDD;
    document.fontBold = 1;
    document.fontStrikeOut = 1;
    document.background = "BM background";
    // The bookmark refers to the first note by its id 12 and its kind 2; change them together, and
    // focusedId with them.
    document.bookmarks = { bookmarkRecord(1, 12, "First note", 2, 40) };
    if (is40)
        document.flags = { { 1, 3, QStringLiteral("Important") }, { 7, 5, QStringLiteral("Later") } };

    Item notebook;
    notebook.id = 10;
    notebook.name = QStringLiteral("Notebook 1");
    notebook.kind = 0;
    notebook.imageIndex = 0;
    notebook.expanded = 1;
    notebook.scrollPos = is40 ? 0 : 0xFFFFFFFF; // what the 3.6 writer stores
    notebook.content = is40 ? QByteArray("\x89PNG board") : QByteArray();
    Item note;
    note.depth = 1;
    note.id = 12;
    note.name = QStringLiteral("First note");
    note.fontName = "Arial";
    note.fontColor = 0x000000FF;
    note.fontSize = 12;
    note.bold = 1;
    note.underline = 1;
    note.strikeOut = is40 ? 1 : 0;
    note.created = 45100.25;
    note.customDate = 45200;
    note.content = "-8 1 3\r\nnote text";
    note.scrollPos = is40 ? 30 : 0xFFFFFFFF;
    // A copy, so depth, font and dates carry over and only the fields set below differ. Its id 11
    // is lower than the first note's 12, so ids do not follow the file order.
    Item second = note;
    second.id = 11;
    second.name = QStringLiteral("Second note");
    second.content = "{\\rtf1 second}";
    second.contentFormat = 35;
    second.strikeOut = 0;
    Item notebook2 = notebook;
    notebook2.id = 14;
    notebook2.depth = 0;
    notebook2.name = QStringLiteral("Notebook 2");
    notebook2.expanded = 0;
    // Order and depth make the tree: depths 0, 1, 1, 0 put both notes under the first notebook and
    // leave the second empty.
    document.items = { notebook, note, second, notebook2 };
    return document;
}

} // namespace DataFileFixture
