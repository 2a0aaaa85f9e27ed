// The x87 80-bit extended float that component streams store, converted to and from double.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
    // Exact: every double, infinities and NaN included, has an extended value of the same number. Inline for
    // the normal doubles streams write by the million.
    static ExtendedFloat fromDouble(double value)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        const uint64_t exponentBits = bits & doubleExponentMask;
        if (exponentBits == 0 || exponentBits == doubleExponentMask)
            return fromUnusualDouble(value);
        // The fraction gains the explicit integer bit, the exponent the wider bias; the sign stays.
        const uint64_t mantissa = integerBit | ((bits & doubleFractionMask) << (mantissaBits - doubleFractionBits));
        const uint16_t exponent = uint16_t(
            int(exponentBits >> doubleFractionBits) - doubleExponentBias + exponentBias + ((bits >> 63) ? signBit : 0));
        return ExtendedFloat(mantissa, exponent);
    }

    // Exact for every value a double holds; others round to the nearest double (out of range: infinity or 0).
    double toDouble() const;
    bool holdsDoubleExactly() const { return fromDouble(toDouble()) == *this; }
    bool isFinite() const;
    // A finite value in a form the x87 unit computes with (not an "unnormal": exponent set, integer bit clear).
    bool isOrdinaryNumber() const;
    const Bytes &bytes() const { return m_bytes; }

    bool operator==(const ExtendedFloat &other) const = default;

private:
    static constexpr uint64_t integerBit = uint64_t(1) << 63;
    static constexpr int mantissaBits = 63; // below the integer bit
    static constexpr int doubleFractionBits = 52;
    static constexpr uint64_t doubleFractionMask = (uint64_t(1) << doubleFractionBits) - 1;
    static constexpr uint64_t doubleExponentMask = uint64_t(0x7FF) << doubleFractionBits;
    static constexpr int doubleExponentBias = 1023;
    static constexpr int exponentBias = 16383;
    static constexpr uint16_t signBit = 0x8000;

    ExtendedFloat(uint64_t mantissa, uint16_t signAndExponent)
    {
        // Whole words where the machine is little-endian: stored byte by byte and read back at once, they
        // would stall the processor's store forwarding.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(m_bytes.data(), &mantissa, sizeof mantissa);
            std::memcpy(m_bytes.data() + sizeof mantissa, &signAndExponent, sizeof signAndExponent);
        } else {
            for (int i = 0; i < 8; ++i)
                m_bytes[i] = uint8_t(mantissa >> (8 * i));
            m_bytes[8] = uint8_t(signAndExponent);
            m_bytes[9] = uint8_t(signAndExponent >> 8);
        }
    }
    // Zero, subnormal, infinite and NaN doubles.
    static ExtendedFloat fromUnusualDouble(double value);
    uint64_t mantissa() const;
    uint16_t signAndExponent() const;

    Bytes m_bytes {};
};
