// TOutlineFontRecord: the outline's font and colours as the 148-byte record of the data file.
#pragma once

#include <QString>
#include <cstdint>

class BinaryReader;
class BinaryWriter;

// Layout: 0 font name, short string[128]; 129 three zero bytes; 132 int32 size; 136 int32 font colour;
// 140 int32 tree colour; 144 bold, 145 italic, 146 underline, 147 strike-out (one byte each).
struct TOutlineFontRecord
{
    static constexpr qsizetype Size = 148;
    static constexpr qsizetype NameRoom = 128;

    QString Name = QStringLiteral("Verdana");
    int32_t FontSize = 8;
    uint32_t FontColor = 0x80000008; // the system's window text colour
    uint32_t BackColor = 0x80000005; // the system's window colour
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;

    // Reads Size bytes; false when fewer are left.
    static bool read(BinaryReader &reader, TOutlineFontRecord &record);
    void write(BinaryWriter &writer) const;

    bool operator==(const TOutlineFontRecord &) const = default;
};
