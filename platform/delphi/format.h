// Format: text built from a picture with %-specifiers and a list of arguments, by the rules the programs expect.
#pragma once

#include "platform/delphi/formatsettings.h"

#include <QString>
#include <concepts>
#include <initializer_list>

namespace Delphi {

// One argument of Format: an integer (32- or 64-bit, which matters to %x and %u), a floating-point number, a
// text or a pointer.
class FormatArg
{
public:
    enum class Kind { Integer, Float, Text, Pointer };

    template <std::integral T>
    FormatArg(T value)
        : m_kind(Kind::Integer)
        , m_integer(qint64(value))
        , m_wide(sizeof(T) > 4)
    {
    }
    FormatArg(double value)
        : m_kind(Kind::Float)
        , m_float(value)
    {
    }
    FormatArg(const QString &text)
        : m_kind(Kind::Text)
        , m_text(text)
    {
    }
    FormatArg(const char *utf8)
        : FormatArg(QString::fromUtf8(utf8))
    {
    }
    FormatArg(const void *pointer)
        : m_kind(Kind::Pointer)
        , m_integer(qint64(reinterpret_cast<quintptr>(pointer)))
        , m_wide(true)
    {
    }

    Kind kind() const { return m_kind; }
    qint64 integer() const { return m_integer; }
    // The bits as an unsigned number of the argument's own width.
    quint64 unsignedBits() const { return m_wide ? quint64(m_integer) : quint64(quint32(m_integer)); }
    double floatValue() const { return m_float; }
    const QString &text() const { return m_text; }

private:
    Kind m_kind;
    qint64 m_integer = 0;
    bool m_wide = false;
    double m_float = 0;
    QString m_text;
};

// Specifiers: "%" ["index:"] ["-"] [width] ["." precision] type, where index, width and precision may be "*"
// (taken from the next argument), and "%%" is a percent sign. Width pads with spaces ("-" on the right; "%02d"
// pads with spaces too). Types:
//   d u       decimal (u: unsigned); the precision is the least number of digits, zero-padded
//   x         upper-case hexadecimal; the precision as for d
//   s         text; the precision is the most characters taken
//   f n m     fixed decimals, n with thousand separators, m as money; precision = decimals (default 2)
//   e         scientific, "1.50000000000000E+003"; precision = significant digits (default 15)
//   g         the shortest of fixed and scientific; precision = significant digits (default 15)
//   p         a pointer in hexadecimal
// Decimal places round half away from zero on the value's first 15 significant digits, so 0.15 shows as "0.2".
// A specifier that does not match its argument (or has none) is copied as it stands and a warning is logged.
QString Format(const QString &picture, std::initializer_list<FormatArg> args,
    const FormatSettings &settings = FormatSettings::english());

} // namespace Delphi
