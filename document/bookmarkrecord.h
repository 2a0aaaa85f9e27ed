// TBookmarkRecord: one bookmark of a document as its 144-byte record in the data file.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class BinaryReader;
class BinaryWriter;

// Layout: 0 kind byte; 4 int32 (0 in data files); 8 int32 item id; 12 caption, short string[80]; 96 twelve int32
// (104 the item's kind, 116 the note's scroll position, the rest 0). Bytes 1-3 and 93-95 are unused (0).
struct TBookmarkRecord
{
    static constexpr qsizetype Size = 144;
    static constexpr qsizetype CaptionRoom = 80;
    static constexpr int32_t AddedByCommand = 1;

    uint8_t Kind = AddedByCommand;
    int32_t Value4 = 0;
    int32_t ItemId = 0;
    QString Caption;
    std::array<int32_t, 12> Values {};

    int32_t ItemKind() const { return Values[2]; }
    int32_t ScrollPos() const { return Values[5]; }

    // Reads Size bytes; false when fewer are left.
    static bool read(BinaryReader &reader, TBookmarkRecord &record);
    void write(BinaryWriter &writer) const;

    bool operator==(const TBookmarkRecord &) const = default;
};
