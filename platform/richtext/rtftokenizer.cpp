// RtfTokenizer: the lexical level of RTF.
#include "rtftokenizer.h"

#include <limits>

namespace {

// Cuts RTF bytes into tokens, one for each call of next(), with m_position as the only state that
// moves. Braces and plain runs are handled in next() itself; a backslash goes to control(), which
// passes a letter on to controlWord() and deals with hex bytes and symbols. binary() moves the
// same position, so it has to be called straight after the token that announced the bytes, before
// another next(). An Error token leaves the position where the fault was found, which is no place
// to read on from.
bool isLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

int hexValue(char character)
{
    if (isDigit(character))
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

bool isPlainText(char character)
{
    return character != '\\' && character != '{' && character != '}' && character != '\r' && character != '\n';
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView bytes)
    : m_bytes(bytes)
{
}

RtfToken RtfTokenizer::next()
{
    // Raw line ends carry no text in RTF. They are skipped before the end check, so input that
    // closes with CR LF gives End and not an empty text token.
    while (m_position < m_bytes.size() && (m_bytes[m_position] == '\r' || m_bytes[m_position] == '\n'))
        ++m_position;
    RtfToken token;
    if (m_position >= m_bytes.size())
        return token;
    const char character = m_bytes[m_position];
    if (character == '{' || character == '}') {
        ++m_position;
        token.kind = character == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd;
        return token;
    }
    if (character == '\\')
        return control();
    const qsizetype start = m_position;
    while (m_position < m_bytes.size() && isPlainText(m_bytes[m_position]))
        ++m_position;
    token.kind = RtfToken::Kind::Text;
    token.text = m_bytes.sliced(start, m_position - start);
    return token;
}

bool RtfTokenizer::binary(int count, QByteArrayView *bytes)
{
    // Compared with what is left rather than by adding to the position, so a huge count cannot
    // overflow. On false the position has not moved.
    if (count < 0 || count > m_bytes.size() - m_position)
        return false;
    *bytes = m_bytes.sliced(m_position, count);
    m_position += count;
    return true;
}

RtfToken RtfTokenizer::control()
{
    ++m_position; // the backslash
    if (m_position >= m_bytes.size())
        return error();
    const char character = m_bytes[m_position];
    if (isLetter(character))
        return controlWord();
    ++m_position;
    RtfToken token;
    if (character == '\'') {
        if (m_position + 2 > m_bytes.size())
            return error();
        const int high = hexValue(m_bytes[m_position]);
        const int low = hexValue(m_bytes[m_position + 1]);
        if (high < 0 || low < 0)
            return error();
        m_position += 2;
        token.kind = RtfToken::Kind::HexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    token.kind = RtfToken::Kind::ControlSymbol;
    // A backslash before a line end is a paragraph mark.
    token.symbol = character == '\r' || character == '\n' ? '\n' : character;
    // Of a backslash followed by CR LF only the CR is taken here; next() skips the LF, so the pair
    // makes one paragraph mark, not two.
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    RtfToken token;
    token.kind = RtfToken::Kind::ControlWord;
    const qsizetype start = m_position;
    while (m_position < m_bytes.size() && isLetter(m_bytes[m_position])) {
        if (m_position - start >= MaxWordLength)
            return error();
        ++m_position;
    }
    token.word = m_bytes.sliced(start, m_position - start).toByteArray();
    // A minus belongs to the parameter only when a digit follows: \li-360 gives -360, while \b-x
    // gives the word b and then the text "-x".
    const bool negative
        = m_position + 1 < m_bytes.size() && m_bytes[m_position] == '-' && isDigit(m_bytes[m_position + 1]);
    if (negative)
        ++m_position;
    qint64 value = 0;
    int digits = 0;
    while (m_position < m_bytes.size() && isDigit(m_bytes[m_position])) {
        // Ten digits cannot overflow the qint64; a value such as 9999999999 gets through here and
        // is refused by the int range check below.
        if (++digits > MaxParameterDigits)
            return error();
        value = value * 10 + (m_bytes[m_position] - '0');
        ++m_position;
    }
    if (digits > 0) {
        token.hasParameter = true;
        value = negative ? -value : value;
        // Writers put 16-bit values where others put 32-bit ones; beyond int the value is damaged, not meant.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return error();
        token.parameter = int(value);
    }
    // One space only: a second one is text, so "\b  x" gives the word b and the text " x".
    if (m_position < m_bytes.size() && m_bytes[m_position] == ' ')
        ++m_position; // the delimiting space belongs to the control word
    return token;
}

RtfToken RtfTokenizer::error() const
{
    RtfToken token;
    token.kind = RtfToken::Kind::Error;
    return token;
}
