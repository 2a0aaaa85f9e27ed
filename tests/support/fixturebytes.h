// A little-endian byte builder for fixture files, independent of the production writers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

class FixtureBytes
{
public:
    FixtureBytes &u8(uint32_t value)
    {
        m_bytes.append(static_cast<char>(value & 0xFF));
        return *this;
    }
    FixtureBytes &u32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            u8(value >> shift);
        return *this;
    }
    FixtureBytes &f64(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(static_cast<uint32_t>(bits));
        return u32(static_cast<uint32_t>(bits >> 32));
    }
    FixtureBytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    FixtureBytes &zeros(qsizetype count)
    {
        m_bytes.append(QByteArray(count, '\0'));
        return *this;
    }
    // Zeros up to the offset from the start of a record that began at recordStart.
    FixtureBytes &padTo(qsizetype recordStart, qsizetype offset) { return zeros(recordStart + offset - size()); }
    // A length byte and the bytes (a short string), no room after it.
    FixtureBytes &shortString(const QByteArray &text) { return u8(static_cast<uint32_t>(text.size())).raw(text); }
    // An int32 count and the bytes.
    FixtureBytes &block(const QByteArray &bytes) { return u32(static_cast<uint32_t>(bytes.size())).raw(bytes); }
    // An int32 byte count and the text as UTF-16LE.
    FixtureBytes &wideBlock(const QString &text)
    {
        u32(static_cast<uint32_t>(text.size() * 2));
        for (QChar c : text)
            u8(c.unicode()).u8(c.unicode() >> 8);
        return *this;
    }

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
