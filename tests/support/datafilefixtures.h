// Data files of every version, written from their byte layouts for tests and fuzz seeds.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace DataFileFixture {

// What the item layouts carry; the 3.6 and older records take the fields they have.
struct Item
{
    uint32_t depth = 0;
    uint8_t expanded = 0;
    uint32_t id = 1;
    QString name = QStringLiteral("Item");
    QString author, keywords, comments;
    uint32_t summaryLength = 0, kind = 2, imageIndex = 16, flagId = 0, childSortMode = 0, reserved1 = 0;
    uint32_t cardTitleHidden = 0, boardColor = 0, boardAutoArrange = 1, cardWidth = 100, cardHeight = 90;
    uint32_t cardTitleBackColor = 0xFFFFFFAA, cardBackColor = 0xFFFFFFFF, cardBorderColor = 0xFF000000;
    uint32_t cardBorderWidth = 1;
    uint8_t cardBorderShown = 1, cardShadowShown = 0;
    uint32_t shadowColor = 0xFF7F7F7F, shadowOffsetX = 5, shadowOffsetY = 5, shadowBlur = 10, shadowOpacity = 128;
    uint32_t backColor = 0;
    QByteArray cardFontName;
    uint32_t cardFontColor = 0, cardFontSize = 8;
    uint8_t cardFontBold = 0, cardFontItalic = 0, cardFontUnderline = 0, cardFontStrikeOut = 0;
    uint32_t scrollPos = 0, hScrollPos = 0, selStart = 0, selLength = 0, cardLeft = 0, cardTop = 0;
    uint32_t caretPosition = 0, caretItemOffset = 0, reserved2 = 0;
    QByteArray fontName;
    uint32_t fontColor = 0x1FFFFFFF, fontSize = 0;
    uint8_t bold = 0, italic = 0, underline = 0, strikeOut = 0;
    QByteArray password; // scrambled bytes
    double created = 45000.5, customDate = 0, reservedDate = 0;
    uint32_t contentFormat = 0, imageFormat = 0;
    QByteArray icon, preview, content;
    // 320-byte records: the values at offsets 96 and 100.
    uint32_t legacyAt96 = 0, legacyAt100 = 0x80000005;
};

struct Flag
{
    uint32_t id = 0;
    uint32_t imageIndex = 0;
    QString name;
};

struct Document
{
    QByteArray password; // scrambled bytes; empty = none
    uint32_t focusedId = 0xFFFFFFFF;
    uint32_t settingsLength = 1056;
    QByteArray settings = QByteArray(1056, '\0');
    QByteArray cover, logo;
    QByteArray fontName = "Verdana";
    uint32_t fontSize = 8, fontColor = 0x80000008, treeColor = 0x80000005;
    uint8_t fontBold = 0, fontItalic = 0, fontUnderline = 0, fontStrikeOut = 0;
    QByteArray background;
    std::vector<QByteArray> bookmarks; // 144-byte records
    int64_t bookmarkCount = -1; // -1: the number of records
    std::vector<Flag> flags;
    std::vector<Item> items;
};

// A version as "1.0", "1.5", "2.1", "2.5", "3.0", "3.6" or "4.0".
QByteArray signature(const char *version);
QByteArray dataFile(const char *version, const Document &document);
// One item as its version writes it (depth and record, or record and content block).
QByteArray item(const char *version, const Item &item);
QByteArray bookmarkRecord(
    uint8_t kind, uint32_t itemId, const QByteArray &caption, uint32_t itemKind, uint32_t scrollPos);

// A document with two notebooks, notes below them and a little of everything the version carries.
Document sampleDocument(const char *version);

} // namespace DataFileFixture
