// THtmlParser: comments, tags with attributes, and text runs with character references decoded.
#include "dialogs/html/htmlparser.h"

#include "dialogs/html/htmlvalues.h"

#include <QHash>

namespace {

// How far after "&" a ";" is looked for before the "&" stands for itself.
constexpr int MaxReferenceLength = 20;

// White space is these four units and nothing else. Character 160 and the other Unicode spaces are
// ordinary text, so they neither collapse nor end a tag name or an unquoted value.
bool isWhiteSpace(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

// The named references of HTML 4's Latin-1 set, characters 160 to 255 in order.
constexpr const char16_t *Latin1Names[] = { u"nbsp", u"iexcl", u"cent", u"pound", u"curren", u"yen", u"brvbar", u"sect",
    u"uml", u"copy", u"ordf", u"laquo", u"not", u"shy", u"reg", u"macr", u"deg", u"plusmn", u"sup2", u"sup3", u"acute",
    u"micro", u"para", u"middot", u"cedil", u"sup1", u"ordm", u"raquo", u"frac14", u"frac12", u"frac34", u"iquest",
    u"Agrave", u"Aacute", u"Acirc", u"Atilde", u"Auml", u"Aring", u"AElig", u"Ccedil", u"Egrave", u"Eacute", u"Ecirc",
    u"Euml", u"Igrave", u"Iacute", u"Icirc", u"Iuml", u"ETH", u"Ntilde", u"Ograve", u"Oacute", u"Ocirc", u"Otilde",
    u"Ouml", u"times", u"Oslash", u"Ugrave", u"Uacute", u"Ucirc", u"Uuml", u"Yacute", u"THORN", u"szlig", u"agrave",
    u"aacute", u"acirc", u"atilde", u"auml", u"aring", u"aelig", u"ccedil", u"egrave", u"eacute", u"ecirc", u"euml",
    u"igrave", u"iacute", u"icirc", u"iuml", u"eth", u"ntilde", u"ograve", u"oacute", u"ocirc", u"otilde", u"ouml",
    u"divide", u"oslash", u"ugrave", u"uacute", u"ucirc", u"uuml", u"yacute", u"thorn", u"yuml" };
// The code of a character is 160 plus its index, and 160 to 255 makes 96. A forgotten name would
// shift every later one.
static_assert(std::size(Latin1Names) == 96);

// The table is built on the first call and shared afterwards. Its keys are case-sensitive, because
// "Agrave" and "agrave" are different characters; "yuml" at index 95 gives 255.
const QHash<QString, QChar> &namedReferences()
{
    static const QHash<QString, QChar> references = [] {
        QHash<QString, QChar> table;
        for (size_t index = 0; index < std::size(Latin1Names); ++index)
            table.insert(QString::fromUtf16(Latin1Names[index]), QChar(char16_t(160 + index)));
        // A non-breaking space is read as a plain one.
        table.insert(QStringLiteral("nbsp"), QChar(u' '));
        // These four lie below 160, so the index rule above cannot produce them.
        table.insert(QStringLiteral("quot"), QChar(u'"'));
        table.insert(QStringLiteral("amp"), QChar(u'&'));
        table.insert(QStringLiteral("lt"), QChar(u'<'));
        table.insert(QStringLiteral("gt"), QChar(u'>'));
        return table;
    }();
    return references;
}

} // namespace

THtmlParser::THtmlParser(QString text)
    : m_text(std::move(text))
{
    // With no zero character left in the text, the null character that at() gives past the end can
    // only mean the end.
    const qsizetype zero = m_text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        m_text.truncate(zero);
}

bool THtmlParser::startsAt(qsizetype position, QStringView text) const
{
    return QStringView(m_text).mid(position).startsWith(text);
}

// Picks the reader by what stands at the position; each reader sets kind, text and attributes and
// moves on. While text remains, every call advances by at least one character, so a loop until
// atEnd() finishes. At the end a call gives an empty text token. The comment test comes before the
// test for "<", since a comment would otherwise be read as a tag.
void THtmlParser::nextToken()
{
    if (startsAt(m_position, u"<!--"))
        readComment();
    else if (at(m_position) == u'<')
        readTag();
    else
        readText();
}

void THtmlParser::readComment()
{
    const qsizetype start = m_position;
    // The search starts behind the four characters of "<!--", so its own dashes cannot serve as
    // the closing ones. Unclosed, "<!--note" has 8 characters: the position becomes 6, the comment
    // is "<!--no" and "te" follows as text. The lower bound of start + 4 keeps the position from
    // falling back into the opening.
    const qsizetype close = m_text.indexOf(QStringLiteral("-->"), start + 4);
    // Unclosed, the comment stops short of the last two characters, which are then read as text.
    m_position = close >= 0 ? close + 3 : qMax(start + 4, m_text.size() - 2);
    m_kind = THtmlTokenKind::Comment;
    m_tokenText = m_text.mid(start, m_position - start);
    m_attributes.clear();
}

void THtmlParser::readTag()
{
    m_kind = THtmlTokenKind::Tag;
    m_attributes.clear();
    ++m_position;
    const qsizetype nameStart = m_position;
    // The first character belongs to the name whatever it is. That keeps the slash of an end tag:
    // "</p>" is named "/p", while the slash in "<br/>" ends the name "br".
    if (!atEnd())
        ++m_position;
    while (!atEnd()) {
        const QChar character = m_text[m_position];
        if (character == u'/' || character == u'>' || isWhiteSpace(character))
            break;
        ++m_position;
    }
    m_tokenText = m_text.mid(nameStart, m_position - nameStart);
    // Attributes are read only after white space. Reading them stops at ">" or at the end of the
    // text, and the ">" is left for the last step here.
    if (!atEnd() && isWhiteSpace(m_text[m_position]))
        readAttributes();
    if (at(m_position) == u'/')
        ++m_position;
    if (at(m_position) == u'>')
        ++m_position;
}

void THtmlParser::skipWhiteSpace()
{
    while (!atEnd() && isWhiteSpace(m_text[m_position]))
        ++m_position;
}

// Each pass consumes at least one character, a name character or a "=", so the loop ends even on
// malformed tags. Attributes are kept in written order, duplicates included.
void THtmlParser::readAttributes()
{
    for (;;) {
        skipWhiteSpace();
        if (atEnd() || m_text[m_position] == u'>')
            return;
        const qsizetype nameStart = m_position;
        while (!atEnd()) {
            const QChar character = m_text[m_position];
            if (character == u'=' || character == u'>' || isWhiteSpace(character))
                break;
            ++m_position;
        }
        THtmlAttribute attribute;
        attribute.name = m_text.mid(nameStart, m_position - nameStart);
        // White space is allowed on both sides of "=", so "width = 5" is one attribute with a
        // value and not three names.
        skipWhiteSpace();
        if (at(m_position) == u'=') {
            ++m_position;
            skipWhiteSpace();
            attribute.value = readAttributeValue();
            // Tells "alt=" with an empty value from a bare "alt"; attributeStrings() writes the
            // two differently.
            attribute.hasValue = true;
        }
        m_attributes.push_back(std::move(attribute));
    }
}

QString THtmlParser::readAttributeValue()
{
    qsizetype start = m_position;
    qsizetype end = m_position;
    if (at(m_position) == u'"') {
        start = m_position + 1;
        end = m_text.indexOf(QChar(u'"'), start);
        if (end < 0)
            end = m_text.size();
        // Steps over the closing quote. For an unclosed one, end is already the text size, and the
        // minimum keeps the position from passing it.
        m_position = qMin(end + 1, m_text.size());
    } else {
        // A slash does not end an unquoted value, so paths such as pics/a.png stay whole.
        while (end < m_text.size() && m_text[end] != u'>' && !isWhiteSpace(m_text[end]))
            ++end;
        m_position = end;
    }
    if (!atEnd() && isWhiteSpace(m_text[m_position]))
        ++m_position;
    return m_text.mid(start, end - start);
}

// To be called once the start tag has been read. On success the current token becomes the end tag,
// named after the argument and not as written. Without an end tag the position goes to the end,
// and the kind, text and attributes of the previous token stay.
void THtmlParser::skipRawText(QStringView name)
{
    const QString endTag = QStringLiteral("</") + name.toString();
    for (qsizetype at = m_text.indexOf(endTag, m_position, Qt::CaseInsensitive); at >= 0;
         at = m_text.indexOf(endTag, at + 1, Qt::CaseInsensitive)) {
        // The name must end here, or "</scripts>" would close a "script" element. The local
        // variable hides the method at(), hence "this->".
        const QChar after = this->at(at + endTag.size());
        if (after.isNull() || after == u'>' || after == u'/' || isWhiteSpace(after)) {
            const qsizetype close = m_text.indexOf(QLatin1Char('>'), at);
            m_position = close < 0 ? m_text.size() : close + 1;
            m_kind = THtmlTokenKind::Tag;
            m_tokenText = QLatin1Char('/') + name.toString();
            m_attributes.clear();
            return;
        }
    }
    m_position = m_text.size();
}

bool THtmlParser::hasAttribute(QStringView name) const
{
    for (const THtmlAttribute &attribute : m_attributes) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// With duplicates the first one written counts. An empty result can mean a missing attribute, one
// without a value or an empty value; hasAttribute() tells whether it is there.
QString THtmlParser::attribute(QStringView name) const
{
    for (const THtmlAttribute &attribute : m_attributes) {
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value;
    }
    return QString();
}

QStringList THtmlParser::attributeStrings() const
{
    QStringList strings;
    for (const THtmlAttribute &attribute : m_attributes)
        strings.append(attribute.hasValue ? attribute.name + QLatin1Char('=') + attribute.value : attribute.name);
    return strings;
}

QChar THtmlParser::decodeReference(QStringView reference)
{
    if (reference.startsWith(u'#')) {
        // integer() also takes hexadecimal with a leading "x", so "#233" and "#xE9" give the same
        // character. The result is a single UTF-16 unit, so 0 and anything above 0xFFFF become
        // "?".
        const std::optional<int> code = HtmlValues::integer(reference.mid(1));
        if (code && *code >= 1 && *code <= 0xFFFF)
            return QChar(char16_t(*code));
        return QChar(u'?');
    }
    return namedReferences().value(reference.toString(), QChar(u'?'));
}

// Takes text up to the next "<" or just past the next line feed, whichever comes first, and has
// decodeRun() decode it.
void THtmlParser::readText()
{
    m_kind = THtmlTokenKind::Text;
    m_attributes.clear();
    qsizetype end = m_position;
    while (end < m_text.size() && m_text[end] != u'<') {
        if (m_text[end++] == u'\n') {
            ++m_line;
            break;
        }
    }
    QString decoded;
    bool leadingWhiteSpace = false;
    m_position = decodeRun(end, decoded, leadingWhiteSpace);
    // Collapses white space across tokens: "one", a line feed and "  two" give "one " and then
    // "two". Only literal white space is dropped; a space from "&nbsp;" stays.
    if (leadingWhiteSpace && m_collapse && m_endedWithSpace)
        decoded.remove(0, 1);
    // An empty result leaves the flag alone, so a run that was only a dropped space still counts
    // as ending with one.
    if (!decoded.isEmpty())
        m_endedWithSpace = decoded.endsWith(u' ');
    // In uncollapsed text a line end is left as one character. The pair cannot be split between
    // two tokens, since a run ends only after the line feed.
    if (!m_collapse)
        decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    m_tokenText = std::move(decoded);
}

// Decodes the run from the position up to end; gives the position after it.
qsizetype THtmlParser::decodeRun(qsizetype end, QString &decoded, bool &leadingWhiteSpace)
{
    qsizetype at = m_position;
    decoded.reserve(end - at);
    while (at < end) {
        const QChar character = m_text[at];
        if (m_collapse && isWhiteSpace(character)) {
            if (decoded.isEmpty())
                leadingWhiteSpace = true;
            decoded += QChar(u' ');
            while (at < end && isWhiteSpace(m_text[at]))
                ++at;
            continue;
        }
        // Without a ";" near enough in the same run, the "&" is copied as it stands, so "a & b"
        // survives.
        if (character == u'&') {
            const qsizetype limit = qMin(end, at + 1 + MaxReferenceLength);
            const qsizetype semicolon = QStringView(m_text).mid(at + 1, limit - at - 1).indexOf(u';');
            if (semicolon >= 0) {
                decoded += decodeReference(QStringView(m_text).mid(at + 1, semicolon));
                // The index counts from behind the "&", so 2 covers the "&" and the ";": in
                // "&amp;" it is 3 and the position moves by 5.
                at += semicolon + 2;
                continue;
            }
        }
        decoded += character;
        ++at;
    }
    return at;
}
