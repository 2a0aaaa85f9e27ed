// The x87 80-bit extended float that component streams store, converted to and from double.
#pragma once

#include <array>
#include <cstdint>

// Ten bytes, little-endian: a 64-bit mantissa with an explicit integer bit, then 15 exponent bits (bias 16383)
// and the sign bit. The bytes are kept as read, so a value no double can hold is written back unchanged.
class ExtendedFloat
{
public:
    static constexpr int byteCount = 10;
    using Bytes = std::array<uint8_t, byteCount>;

    ExtendedFloat() = default;
    explicit ExtendedFloat(const Bytes &bytes)
        : m_bytes(bytes)
    {
    }
    // Exact: every double, infinities and NaN included, has an extended value of the same number.
    static ExtendedFloat fromDouble(double value);

    // Exact for every value a double holds; others round to the nearest double (out of range: infinity or 0).
    double toDouble() const;
    bool holdsDoubleExactly() const { return fromDouble(toDouble()) == *this; }
    bool isFinite() const;
    // A finite value in a form the x87 unit computes with (not an "unnormal": exponent set, integer bit clear).
    bool isOrdinaryNumber() const;
    const Bytes &bytes() const { return m_bytes; }

    bool operator==(const ExtendedFloat &other) const = default;

private:
    uint64_t mantissa() const;
    uint16_t signAndExponent() const;

    Bytes m_bytes {};
};
