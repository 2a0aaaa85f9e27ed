// Reading the text form into a component tree, each value in the type the binary writer chooses.
#include "componenttext.h"

#include "platform/io/cp1252.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/textnumbers.h"

namespace {
// Turns text into a component tree by recursive descent over one position, without a token list.
// peekName() looks at the next word without taking it, so the loops over a component's or an
// item's contents can choose by that word what to parse. The first fault is stored by fail(), and
// its false travels up to parse(), which returns the message. The depth passed down grows with
// children, property values, list items and collection items, and enter() keeps it below the
// limit. read() decodes bytes before parsing, and textToBinary() hands the finished tree to
// ComponentStream::write().
constexpr char32_t largestCharacterCode = 0xFFFF;

bool isNameStart(QChar c)
{
    // Letters of any script count. The null character that peek() gives at the end does not, so
    // the end of the text never starts a name.
    return c.isLetter() || c == u'_';
}

bool isNameCharacter(QChar c)
{
    // The dot belongs to the word, so "Fill.Color" is read as one name.
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isNumberStart(QChar c, QChar next)
{
    // A sign counts only with a digit right behind it: "-5" starts a number, "- 5" does not.
    return c.isDigit() || ((c == u'-' || c == u'+') && next.isDigit());
}

// A recursive-descent parser; the first fault stops it and is kept with its line number.
class TextParser
{
public:
    explicit TextParser(QStringView text)
        : m_text(text)
    {
    }

    StreamResult<StreamComponent> parse()
    {
        StreamComponent component;
        if (!readComponent(component, 0))
            return StreamError { m_error };
        // Blanks may follow the last "end", anything else is a fault.
        skipBlanks();
        if (!atEnd()) {
            fail(QStringLiteral("text follows the last \"end\""));
            return StreamError { m_error };
        }
        return component;
    }

private:
    bool fail(const QString &reason)
    {
        // Later calls leave the message alone, so the innermost and most exact reason survives
        // when a caller such as readInteger() fails again on the way up.
        if (m_error.isEmpty())
            m_error = QStringLiteral("The text form is damaged at line %1: %2.").arg(m_line).arg(reason);
        return false;
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which matches no symbol, so callers can
        // compare without testing the bounds first.
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : QChar();
    }
    void advance()
    {
        // Lines are counted here alone. Code that adds to m_position directly must step over
        // characters that hold no line break, as it does with names.
        if (peek() == u'\n')
            ++m_line;
        ++m_position;
    }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            advance();
    }

    bool enter(int depth)
    {
        // Depth counts from 0, so the deepest level allowed is maximumNesting - 1.
        if (depth >= ComponentStream::maximumNesting)
            return fail(QStringLiteral("it nests deeper than %1 levels").arg(ComponentStream::maximumNesting));
        return true;
    }

    // The next word without taking it; empty when no name starts here.
    QString peekName()
    {
        // The blanks are taken for good although the word is not. m_position then stands at the
        // word's start, and callers can take the word by adding its length.
        skipBlanks();
        qsizetype end = m_position;
        if (end < m_text.size() && isNameStart(m_text[end])) {
            while (end < m_text.size() && isNameCharacter(m_text[end]))
                ++end;
        }
        return m_text.mid(m_position, end - m_position).toString();
    }

    bool readName(QString &name, const char *what)
    {
        name = peekName();
        if (name.isEmpty())
            return fail(QStringLiteral("%1 is missing").arg(QLatin1String(what)));
        m_position += name.size();
        return true;
    }

    bool isKeyword(const QString &word, const char *keyword) const
    {
        return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }

    bool take(char16_t symbol)
    {
        // Blanks are taken even when the symbol turns out not to be there. Line breaks are blanks
        // too, so a symbol may stand on a later line.
        skipBlanks();
        if (peek() != symbol)
            return false;
        advance();
        return true;
    }

    bool expect(char16_t symbol)
    {
        return take(symbol) || fail(QStringLiteral("\"%1\" is missing").arg(QChar(symbol)));
    }

    bool readComponent(StreamComponent &component, int depth)
    {
        QString keyword;
        if (!enter(depth) || !readName(keyword, "\"object\""))
            return false;
        // A plain "object" sets no flags here; readHeader() may still add the one for a child
        // position.
        if (isKeyword(keyword, "inherited"))
            component.prefixFlags = ComponentInherited;
        else if (isKeyword(keyword, "inline"))
            component.prefixFlags = ComponentInline;
        else if (!isKeyword(keyword, "object"))
            return fail(QStringLiteral("\"object\" is missing"));
        return readHeader(component) && readComponentBody(component, depth);
    }

    bool readHeader(StreamComponent &component)
    {
        QString first;
        if (!readName(first, "the class name"))
            return false;
        // Only the colon tells a name from a class: "Button1: TButton" gives both, "TButton" alone
        // is the class and leaves the name empty.
        if (take(u':')) {
            component.name = first;
            if (!readName(component.className, "the class name"))
                return false;
        } else {
            component.className = first;
        }
        if (!take(u'['))
            return true;
        StreamValue position;
        if (!readInteger(position) || !expect(u']'))
            return false;
        // The flag is added to those already there, so an "inherited" or "inline" read before it
        // is kept. Flag and position are set together, after the brackets proved whole.
        component.prefixFlags = component.prefixFlags.value_or(0) | ComponentHasChildPosition;
        component.childPosition = position;
        return true;
    }

    bool readComponentBody(StreamComponent &component, int depth)
    {
        for (;;) {
            const QString word = peekName();
            // The word is empty at the end of the text and also before a character that starts no
            // name, such as a stray bracket.
            if (word.isEmpty())
                return fail(QStringLiteral("\"end\" is missing"));
            if (isKeyword(word, "end")) {
                m_position += word.size();
                return true;
            }
            // The keyword has only been looked at; readComponent() reads it again to set the
            // flags.
            if (isKeyword(word, "object") || isKeyword(word, "inherited") || isKeyword(word, "inline")) {
                StreamComponent child;
                if (!readComponent(child, depth + 1))
                    return false;
                component.children.push_back(std::move(child));
                continue;
            }
            // The binary layout puts all properties before the children, so a property after a
            // child has no place there.
            if (!component.children.empty())
                return fail(QStringLiteral("the property \"%1\" follows a child object").arg(word));
            StreamProperty property;
            if (!readProperty(property, depth))
                return false;
            component.properties.push_back(std::move(property));
        }
    }

    bool readProperty(StreamProperty &property, int depth)
    {
        // A value lies one level below its owner, the same count ComponentStreamScan::properties()
        // uses.
        return readName(property.name, "a property name") && expect(u'=') && readValue(property.value, depth + 1);
    }

    bool readValue(StreamValue &value, int depth)
    {
        if (!enter(depth))
            return false;
        skipBlanks();
        const QChar c = peek();
        if (c == u'\'' || c == u'#')
            return readString(value);
        if (isNumberStart(c, peek(1)))
            return readNumber(value);
        if (isNameStart(c))
            return readIdentValue(value);
        // The opening bracket is taken here, so the four readers below start behind it.
        advance();
        switch (c.unicode()) {
        case u'[':
            return readSet(value);
        case u'(':
            return readList(value, depth);
        case u'<':
            return readCollection(value, depth);
        case u'{':
            return readBinary(value);
        default:
            return fail(c.isNull() ? QStringLiteral("the text ends where a value belongs")
                                   : QStringLiteral("a value cannot start with \"%1\"").arg(c));
        }
    }

    bool readNumber(StreamValue &value)
    {
        const qsizetype start = m_position;
        // The callers have tested isNumberStart(), so the first character is taken unseen. This
        // also makes the look back at m_position - 1 below valid.
        advance(); // a digit or a sign
        while (!atEnd()) {
            const QChar c = peek();
            // A sign goes on with the number only right behind an exponent letter: "1e-5" is read
            // whole, "1-5" stops after the 1.
            const bool exponentSign
                = (c == u'-' || c == u'+') && (m_text[m_position - 1] == u'e' || m_text[m_position - 1] == u'E');
            if (!c.isDigit() && c != u'.' && c != u'e' && c != u'E' && !exponentSign)
                break;
            advance();
        }
        // The suffix must touch the digits. It is passed on with them, so "1.5s" reaches
        // parseNumber() whole.
        if (QStringLiteral("sScCdD").contains(peek()))
            advance();
        StreamResult<StreamValue> number = TextNumbers::parseNumber(m_text.mid(start, m_position - start).toString());
        if (!number)
            return fail(number.errorMessage());
        value = number.value();
        return true;
    }

    bool readInteger(StreamValue &value)
    {
        skipBlanks();
        if (!isNumberStart(peek(), peek(1)) || !readNumber(value))
            return fail(QStringLiteral("an integer is missing"));
        // A number such as 1.5 parses well but is refused here, since order values and child
        // positions must be integers.
        return value.isInteger() || fail(QStringLiteral("an integer is missing"));
    }

    bool readIdentValue(StreamValue &value)
    {
        QString word;
        // The result can be ignored: readValue() has already seen a name start here.
        readName(word, "a value");
        // Words such as "end" are not special behind "=" and become identifiers; the writer
        // likewise checks identifiers against valueKeywords alone.
        if (isKeyword(word, "true"))
            value = StreamValue::fromBool(true);
        else if (isKeyword(word, "false"))
            value = StreamValue::fromBool(false);
        else if (isKeyword(word, "nil"))
            value = StreamValue::nil();
        else if (isKeyword(word, "null"))
            value = StreamValue();
        else
            value = StreamValue::fromIdent(word);
        return true;
    }

    // Pieces 'text' and #code, joined by "+" across lines.
    bool readString(StreamValue &value)
    {
        QString text;
        for (;;) {
            if (!readStringPieces(text))
                return false;
            // Position and line are kept so that blanks and a "+" can be given back when no
            // further piece follows. In the list ('a' +5) the plus is left to begin the number.
            const qsizetype mark = m_position;
            const int markLine = m_line;
            skipBlanks();
            if (peek() == u'+') {
                advance();
                skipBlanks();
                if (peek() == u'\'' || peek() == u'#')
                    continue;
            }
            m_position = mark;
            m_line = markLine;
            break;
        }
        value = StreamValue::fromText(text);
        return true;
    }

    bool readStringPieces(QString &text)
    {
        // Pieces here touch each other without blanks: 'It'#39's' gives It's.
        for (;;) {
            if (peek() == u'\'') {
                if (!readQuoted(text))
                    return false;
            } else if (peek() == u'#') {
                if (!readCharacterCode(text))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool readQuoted(QString &text)
    {
        advance();
        for (;;) {
            // Stopping at the line break keeps a forgotten quote from swallowing the lines that
            // follow.
            if (atEnd() || peek() == u'\n')
                return fail(QStringLiteral("a string is not closed on its line"));
            // One quote closes the string, two stand for one in the text: 'a''b' gives a'b, and ''
            // gives an empty text. On a doubled quote the first is skipped and the second is added
            // below.
            if (peek() == u'\'') {
                advance();
                if (peek() != u'\'')
                    return true;
            }
            text += peek();
            advance();
        }
    }

    bool readCharacterCode(QString &text)
    {
        advance();
        char32_t code = 0;
        qsizetype digits = 0;
        // isDigit() is also true for digits of other scripts, where subtracting '0' would give a
        // wrong value; the second test leaves 0 to 9.
        while (peek().isDigit() && peek().unicode() <= u'9') {
            code = code * 10 + (peek().unicode() - u'0');
            // Testing after each digit keeps code from overflowing however many digits follow.
            // "#65536" fails at its last digit.
            if (code > largestCharacterCode)
                return fail(QStringLiteral("a character code is larger than %1").arg(largestCharacterCode));
            advance();
            ++digits;
        }
        if (digits == 0)
            return fail(QStringLiteral("\"#\" is not followed by a character code"));
        // A code is one UTF-16 unit, so a character beyond the basic plane takes two of them, such
        // as #55357#56832.
        text += QChar(char16_t(code));
        return true;
    }

    bool readSet(StreamValue &value)
    {
        QStringList members;
        // "[]" is the empty set. Once a member is read, each comma must be followed by another, so
        // "[a,]" is refused.
        if (!take(u']')) {
            do {
                QString member;
                if (!readName(member, "a set member"))
                    return false;
                members.append(member);
            } while (take(u','));
            if (!expect(u']'))
                return false;
        }
        value = StreamValue::fromSet(members);
        return true;
    }

    bool readList(StreamValue &value, int depth)
    {
        std::vector<StreamValue> items;
        // Items stand side by side without commas. If the text ends before the ")", readValue()
        // fails and the loop stops.
        while (!take(u')')) {
            StreamValue item;
            if (!readValue(item, depth + 1))
                return false;
            // The binary form ends a list at a null type byte, so a list cannot hold a null value.
            if (item.type() == ValueType::Null)
                return fail(QStringLiteral("a list holds Null"));
            items.push_back(std::move(item));
        }
        value = StreamValue::fromList(std::move(items));
        return true;
    }

    bool readCollection(StreamValue &value, int depth)
    {
        std::vector<CollectionItem> items;
        while (!take(u'>')) {
            QString word;
            if (!readName(word, "\"item\"") || !isKeyword(word, "item"))
                return fail(QStringLiteral("\"item\" is missing"));
            CollectionItem item;
            if (take(u'[')) {
                StreamValue order;
                if (!readInteger(order) || !expect(u']'))
                    return false;
                item.order = order;
            }
            // Items lie one level below the collection and their values one more: for a collection
            // at depth 1, values are at depth 3, as in ComponentStreamScan::collection().
            if (!readItemProperties(item, depth + 1))
                return false;
            items.push_back(std::move(item));
        }
        value = StreamValue::fromCollection(std::move(items));
        return true;
    }

    bool readItemProperties(CollectionItem &item, int depth)
    {
        for (;;) {
            // An empty word is not "end" and goes on to readProperty(), which reports the missing
            // name.
            const QString word = peekName();
            if (isKeyword(word, "end")) {
                m_position += word.size();
                return true;
            }
            StreamProperty property;
            if (!readProperty(property, depth))
                return false;
            item.properties.push_back(std::move(property));
        }
    }

    bool readBinary(StreamValue &value)
    {
        QByteArray hex;
        for (;;) {
            // Blanks may stand anywhere, even between the two digits of one byte.
            skipBlanks();
            if (atEnd())
                return fail(QStringLiteral("\"}\" is missing"));
            const QChar c = peek();
            advance();
            if (c == u'}')
                break;
            if (!isHexDigit(c))
                return fail(QStringLiteral("\"%1\" is not a hexadecimal digit").arg(c));
            hex += char(c.unicode());
        }
        // Two digits make a byte: "4A 4B" gives two bytes, "4A4" is refused.
        if (hex.size() % 2 != 0)
            return fail(QStringLiteral("the hexadecimal digits are odd in number"));
        value = StreamValue::fromBinary(QByteArray::fromHex(hex));
        return true;
    }

    // This is a view, so the caller's text must live until parse() returns.
    QStringView m_text;
    qsizetype m_position = 0;
    int m_line = 1;
    QString m_error;
};
} // namespace

namespace ComponentText {

StreamResult<StreamComponent> read(QStringView text)
{
    return TextParser(text).parse();
}

StreamResult<StreamComponent> read(QByteArrayView text)
{
    // Held in a local because the parser works on a view of it.
    const QString decoded = Cp1252::decodeUtf8OrCp1252(text);
    return read(QStringView(decoded));
}

StreamResult<QByteArray> textToBinary(QByteArrayView text)
{
    const StreamResult<StreamComponent> component = read(text);
    // The result types differ, so the message is carried over into a new error.
    if (!component)
        return StreamError { component.errorMessage() };
    return ComponentStream::write(component.value());
}

} // namespace ComponentText
