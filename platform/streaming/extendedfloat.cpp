// Conversion between the 80-bit extended float and double.
#include "extendedfloat.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {
constexpr uint16_t exponentMask = 0x7FFF;
constexpr uint64_t quietNanBit = uint64_t(1) << 62;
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

ExtendedFloat ExtendedFloat::fromUnusualDouble(double value)
{
    uint64_t mantissa = 0;
    uint16_t exponent = 0;
    if (std::isnan(value)) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        exponent = exponentMask;
        mantissa = integerBit | quietNanBit | ((bits & doubleFractionMask) << (mantissaBits - doubleFractionBits));
    } else if (std::isinf(value)) {
        exponent = exponentMask;
        mantissa = integerBit;
    } else if (value != 0) {
        int binaryExponent = 0;
        const double fraction = std::frexp(std::fabs(value), &binaryExponent); // in [0.5, 1)
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
        exponent = uint16_t(binaryExponent - 1 + exponentBias);
    }
    if (std::signbit(value))
        exponent |= signBit;
    return ExtendedFloat(mantissa, exponent);
}

double ExtendedFloat::toDouble() const
{
    const uint16_t exponent = signAndExponent() & exponentMask;
    const bool negative = signAndExponent() & signBit;
    const uint64_t bits = mantissa();
    // Nearly every stored value is one a double holds as a normal number: its bits are put together directly.
    const int unbiased = int(exponent) - exponentBias;
    constexpr uint64_t roundedOffBits = (uint64_t(1) << (mantissaBits - doubleFractionBits)) - 1;
    if ((bits & integerBit) && (bits & roundedOffBits) == 0 && unbiased >= 1 - doubleExponentBias
        && unbiased <= doubleExponentBias) {
        const uint64_t doubleBits = (negative ? uint64_t(1) << 63 : 0)
            | (uint64_t(unbiased + doubleExponentBias) << doubleFractionBits)
            | ((bits >> (mantissaBits - doubleFractionBits)) & doubleFractionMask);
        return std::bit_cast<double>(doubleBits);
    }
    double magnitude;
    if (exponent == exponentMask) {
        magnitude
            = (bits << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
        // Denormals have the exponent of the smallest normal value. A mantissa with at most 53 significant
        // bits converts exactly, so values a double holds come out exactly.
        // The mantissa is read as an integer: value = mantissa * 2^(exponent - bias - 63).
        const int power = (exponent == 0 ? 1 : exponent) - exponentBias - mantissaBits;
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
