// Conversion between the 80-bit extended float and double.
#include "extendedfloat.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int exponentBias = 16383;
constexpr uint16_t exponentMask = 0x7FFF;
constexpr uint16_t signBit = 0x8000;
constexpr uint64_t integerBit = uint64_t(1) << 63;
constexpr uint64_t quietNanBit = uint64_t(1) << 62;
// The mantissa is read as an integer: value = mantissa * 2^(exponent - bias - 63).
constexpr int mantissaFractionBits = 63;
constexpr int doubleFractionBits = 52;
constexpr uint64_t doubleFractionMask = (uint64_t(1) << doubleFractionBits) - 1;
constexpr uint64_t doubleExponentMask = uint64_t(0x7FF) << doubleFractionBits;
constexpr int doubleExponentBias = 1023;
} // namespace

uint64_t ExtendedFloat::mantissa() const
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | m_bytes[i];
    return value;
}

uint16_t ExtendedFloat::signAndExponent() const
{
    return uint16_t(m_bytes[8] | (m_bytes[9] << 8));
}

ExtendedFloat ExtendedFloat::fromDouble(double value)
{
    uint64_t mantissa = 0;
    uint16_t exponent = 0;
    if (std::isnan(value)) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        exponent = exponentMask;
        mantissa
            = integerBit | quietNanBit | ((bits & doubleFractionMask) << (mantissaFractionBits - doubleFractionBits));
    } else if (std::isinf(value)) {
        exponent = exponentMask;
        mantissa = integerBit;
    } else if (const uint64_t bits = std::bit_cast<uint64_t>(value); (bits & doubleExponentMask) != 0) {
        // A normal double: its fraction gains the explicit integer bit, its exponent the wider bias.
        exponent = uint16_t(int((bits & doubleExponentMask) >> doubleFractionBits) - doubleExponentBias + exponentBias);
        mantissa = integerBit | ((bits & doubleFractionMask) << (mantissaFractionBits - doubleFractionBits));
    } else if (value != 0) {
        int binaryExponent = 0;
        const double fraction = std::frexp(std::fabs(value), &binaryExponent); // in [0.5, 1)
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        exponent = uint16_t(binaryExponent - 1 + exponentBias);
    }
    if (std::signbit(value))
        exponent |= signBit;
    Bytes bytes {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = uint8_t(mantissa >> (8 * i));
    bytes[8] = uint8_t(exponent);
    bytes[9] = uint8_t(exponent >> 8);
    return ExtendedFloat(bytes);
}

double ExtendedFloat::toDouble() const
{
    const uint16_t exponent = signAndExponent() & exponentMask;
    const bool negative = signAndExponent() & signBit;
    const uint64_t bits = mantissa();
    double magnitude;
    if (exponent == exponentMask) {
        magnitude
            = (bits << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
        // Denormals have the exponent of the smallest normal value. A mantissa with at most 53 significant
        // bits converts exactly, so values a double holds come out exactly.
        const int power = (exponent == 0 ? 1 : exponent) - exponentBias - mantissaFractionBits;
        magnitude = std::ldexp(static_cast<double>(bits), power);
    }
    return negative ? -magnitude : magnitude;
}

bool ExtendedFloat::isFinite() const
{
    return (signAndExponent() & exponentMask) != exponentMask;
}

bool ExtendedFloat::isOrdinaryNumber() const
{
    const uint16_t exponent = signAndExponent() & exponentMask;
    return exponent != exponentMask && (exponent == 0 || (mantissa() & integerBit));
}
