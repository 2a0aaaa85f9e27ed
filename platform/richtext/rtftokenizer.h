// RtfTokenizer: splits RTF into groups, control words, hex bytes and text, with every length bounded.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct RtfToken
{
    enum class Kind {
        GroupStart,
        GroupEnd,
        ControlWord, // \word or \word-123
        ControlSymbol, // \ followed by one character that is not a letter
        HexByte, // \'hh
        Text, // a run of plain bytes (line ends dropped)
        End,
        Error,
    };
    Kind kind = Kind::End;
    QByteArray word; // control word name
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    unsigned char byte = 0;
    QByteArrayView text;
};

// Works on a view of the input: text tokens point into it. A control word longer than MaxWordLength, a
// parameter of more than MaxParameterDigits digits or a broken \'hh gives an Error token.
class RtfTokenizer
{
public:
    static constexpr int MaxWordLength = 32;
    static constexpr int MaxParameterDigits = 10;

    explicit RtfTokenizer(QByteArrayView bytes);

    RtfToken next();
    // The bytes of a \binN; false when fewer than count are left.
    bool binary(int count, QByteArrayView *bytes);
    qsizetype position() const { return m_position; }

private:
    RtfToken control();
    RtfToken controlWord();
    RtfToken error() const;

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};
