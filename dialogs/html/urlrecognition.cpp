// Recognising web, e-mail and item addresses in running text.
#include "dialogs/html/urlrecognition.h"

#include "core/links/linkkind.h"
#include "core/utils/urlparts.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <bitset>

namespace {

// The top-level domains an address must end in when domains are checked (254 of them); nothing else counts.
const char *const KnownTopLevelDomains
    = ".AD .AE .AF .AG .AI .AL .AM .AN .AO .AQ .AR .AS .AT .AU .AW .AZ .BA .BB .BD .BE .BF .BG .BH .BI .BJ .BM "
      ".BN .BO .BR .BS .BT .BV .BW .BY .BZ .CA .CC .CF .CG .CH .CI .CK .CL .CM .CN .CO .CR .CS .CU .CV .CX .CY "
      ".CZ .DE .DJ .DK .DM .DO .DZ .EC .EE .EG .EH .ER .ES .ET .FI .FJ .FK .FM .FO .FR .FX .GA .GB .GD .GE .GF "
      ".GH .GI .GL .GM .GN .GP .GQ .GR .GS .GT .GU .GW .GY .HK .HM .HN .HR .HT .HU .ID .IE .IL .IN .IO .IQ .IR "
      ".IS .IT .JM .JO .JP .KE .KG .KH .KI .KM .KN .KP .KR .KW .KY .KZ .LA .LB .LC .LI .LK .LR .LS .LT .LU .LV "
      ".LY .MA .MC .MD .MG .MH .MK .ML .MM .MN .MO .MP .MQ .MR .MS .MT .MU .MV .MW .MX .MY .MZ .NA .NC .NE .NF "
      ".NG .NI .NL .NO .NP .NR .NT .NU .NZ .OM .PA .PE .PF .PG .PH .PK .PL .PM .PN .PR .PT .PW .PY .QA .RE .RO "
      ".RU .RW .SA .SB .SC .SD .SE .SG .SH .SI .SJ .SK .SL .SM .SN .SO .SR .ST .SU .SV .SY .SZ .TC .TD .TF .TG "
      ".TH .TJ .TK .TM .TN .TO .TP .TR .TT .TV .TW .TZ .UA .UG .UK .UM .US .UY .UZ .VA .VC .VE .VG .VI .VN .VU "
      ".WF .WS .YE .YT .YU .ZA .ZM .ZR .ZW .COM .EDU .GOV .INT .MIL .NET .ORG .ARPA .NATO .INFO .SEX";

// Targets of these kinds have a host whose domain is checked; every other target passes.
constexpr std::array<const char *, 6> DomainCheckedPrefixes { "HTTP://", "HTTPS://", "FTP://", "WWW.", "FTP.",
    "MAILTO:" };

constexpr std::array<QStringView, 14> AddressPrefixes { u"http://", u"ftp://", u"file://", u"gopher://", u"mailto:",
    u"https://", u"quillbox://id.", u"dialer://", u"mms://", u"news:", u"telnet:", u"wais:", u"www.", u"ftp." };

// Searched inside running text, so that an address glued to the word before it is still found.
constexpr std::array<QStringView, 14> SchemeWords { u"http:", u"https:", u"ftp:", u"file:", u"www.", u"gopher:",
    u"mailto:", u"quillbox://", u"dialer://", u"news:", u"telnet:", u"wais:", u"ftp.", u"mms:" };

// The first letters of the scheme words.
bool isSchemeStart(QChar c)
{
    switch (c.unicode()) {
    case 'd':
    case 'f':
    case 'g':
    case 'h':
    case 'm':
    case 'n':
    case 'q':
    case 't':
    case 'w':
        return true;
    default:
        return false;
    }
}

// Words of a list by their first letter (at most three share one), so that a letter is compared with its own.
using WordsOfLetter = std::array<QStringView, 3>;
using WordsByLetter = std::array<WordsOfLetter, 128>;

WordsByLetter byFirstLetter(const std::array<QStringView, 14> &words)
{
    WordsByLetter table {};
    for (const QStringView word : words) {
        WordsOfLetter &sameLetter = table[word.front().unicode()];
        *std::find(sameLetter.begin(), sameLetter.end(), QStringView()) = word;
    }
    return table;
}

const WordsByLetter SchemeWordsByLetter = byFirstLetter(SchemeWords);
const WordsByLetter AddressPrefixesByLetter = byFirstLetter(AddressPrefixes);

// The first two letters of the scheme words, which the address prefixes start with too: most letters of running
// text are passed over after one look here.
const std::array<std::bitset<128>, 128> FirstTwoLetters = [] {
    std::array<std::bitset<128>, 128> pairs {};
    for (const QStringView word : SchemeWords)
        pairs[word[0].unicode()].set(word[1].unicode());
    return pairs;
}();

// Whether a scheme word or an address prefix can start with the two characters (the second 0 at the end).
bool mayStartWith(char16_t first, char16_t second)
{
    return first < 128 && second < 128 && FirstTwoLetters[first].test(second);
}

// Only for letters where isSchemeStart holds (the address prefixes start with the same letters).
const WordsOfLetter &schemeWordsStartingWith(QChar letter)
{
    return SchemeWordsByLetter[letter.unicode()];
}

const WordsOfLetter &addressPrefixesStartingWith(QChar letter)
{
    return AddressPrefixesByLetter[letter.unicode()];
}

bool isWordEnd(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '"':
    case '\'':
    case '(':
    case ')':
    case ';':
    case '<':
    case '>':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

bool isEmailStart(QChar c)
{
    return isWordEnd(c) || c == u',' || c == u':';
}

bool isTrailing(QChar c)
{
    return isWordEnd(c) || c == u',' || c == u'.' || c == u':';
}

char16_t asciiLowerChar(QChar c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
}

QString asciiLower(QStringView text)
{
    QString lower = text.toString();
    for (QChar &c : lower)
        c = QChar(asciiLowerChar(c));
    return lower;
}

// Whether the text, in lower case, starts with an address prefix and is longer than it.
bool hasAddressPrefix(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first(asciiLowerChar(text.front()));
    if (!isSchemeStart(first))
        return false;
    for (const QStringView prefix : addressPrefixesStartingWith(first)) {
        if (prefix.isEmpty())
            return false;
        if (text.size() <= prefix.size())
            continue;
        qsizetype at = 1;
        while (at < prefix.size() && asciiLowerChar(text[at]) == prefix[at].unicode())
            ++at;
        if (at == prefix.size())
            return true;
    }
    return false;
}

const QSet<QString> &knownTopLevelDomains()
{
    static const QSet<QString> domains = [] {
        QSet<QString> set;
        for (const QString &domain : QString::fromLatin1(KnownTopLevelDomains).split(u' ', Qt::SkipEmptyParts))
            set.insert(domain);
        return set;
    }();
    return domains;
}

// Finds the next word of interest in one text again and again as the start moves on. The first scheme word at or
// after the start is remembered until the start passes it, so splitting a long paragraph reads it about once.
class UrlEndSearch
{
public:
    // searched: the text as the scheme words are compared (lower-cased for the single-byte form).
    UrlEndSearch(QStringView text, QStringView searched, bool findsEmail)
        : m_text(text)
        , m_searched(searched)
        , m_findsEmail(findsEmail)
    {
    }

    // FindUrlEnd of the text from `from` on, within `length` characters.
    int find(qsizetype from, qsizetype length)
    {
        const qsizetype end = from + length;
        const qsizetype scheme = firstSchemeWord(from, end);
        const qsizetype v = scheme < 0 ? 0 : scheme - from + 1;
        if (v >= 2)
            return int(v - 1);
        for (qsizetype at = from; at < end; ++at) {
            if (isWordEnd(m_text[at]))
                return int(at - from + 1);
        }
        if (v == 1 || !m_findsEmail)
            return 0;
        return emailStart(from, end);
    }

    // Whether a scheme word stands whole within the length characters from `from`.
    bool hasSchemeWord(qsizetype from, qsizetype length) { return firstSchemeWord(from, from + length) >= 0; }

private:
    // The first place at or after from where a scheme word stands whole before end, or -1.
    qsizetype firstSchemeWord(qsizetype from, qsizetype end)
    {
        const bool remembered = m_foundEnd == end && from >= m_foundFrom && (m_found < 0 || m_found >= from);
        if (!remembered) {
            m_found = schemeWordFrom(from, end);
            m_foundFrom = from;
            m_foundEnd = end;
        }
        return m_found;
    }

    qsizetype schemeWordFrom(qsizetype from, qsizetype end) const
    {
        for (qsizetype at = from; at < end; ++at) {
            const QChar first = m_searched[at];
            if (!mayStartWith(first.unicode(), at + 1 < end ? m_searched[at + 1].unicode() : 0))
                continue;
            for (const QStringView word : schemeWordsStartingWith(first)) {
                if (word.isEmpty())
                    break;
                if (at + word.size() <= end && standsAt(word, at))
                    return at;
            }
        }
        return -1;
    }

    bool standsAt(QStringView word, qsizetype at) const
    {
        for (qsizetype offset = 0; offset < word.size(); ++offset) {
            if (m_searched[at + offset] != word[offset])
                return false;
        }
        return true;
    }

    // The e-mail-start character nearest before the first "@" (1-based from `from`), or 0.
    int emailStart(qsizetype from, qsizetype end) const
    {
        const qsizetype at = m_text.mid(from, end - from).indexOf(u'@');
        if (at < 0)
            return 0;
        for (qsizetype position = std::min(at + 2, end - from); position >= 2; --position) {
            if (isEmailStart(m_text[from + position - 1]))
                return int(position);
        }
        return 0;
    }

    QStringView m_text;
    QStringView m_searched;
    bool m_findsEmail;
    // The last scheme word found: from where, up to where, and at (-1: none there).
    qsizetype m_foundFrom = -1;
    qsizetype m_foundEnd = -1;
    qsizetype m_found = -1;
};

// Whether any word of the text can be an address: one has an "@" or starts with an address prefix in any case.
bool mayHoldAddress(QStringView text)
{
    if (text.contains(u'@'))
        return true;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (mayStartWith(asciiLowerChar(text[at]), asciiLowerChar(text[at + 1])) && hasAddressPrefix(text.sliced(at)))
            return true;
    }
    return false;
}

bool isAddress(const QString &candidate, bool checkDomain)
{
    return (candidate.contains(u'.') && HasUrlPrefix(candidate, checkDomain)) || HasEmailShape(candidate);
}

// Whether a word can be an address at all: a mail address has an "@"; every other one starts with an address
// prefix and has a ".". Most words of running text fail this without a copy being made.
bool mayBeAddress(QStringView word)
{
    return word.contains(u'@') || (hasAddressPrefix(word) && word.contains(u'.'));
}

} // namespace

bool HasKnownTopLevelDomain(const QString &text)
{
    const QString upper = AsciiUpper(text);
    const bool checked = std::any_of(DomainCheckedPrefixes.begin(), DomainCheckedPrefixes.end(),
        [&upper](const char *prefix) { return upper.startsWith(QLatin1String(prefix)); });
    if (!checked)
        return true;
    const QString host = SplitUrl(text).host;
    const qsizetype dot = host.lastIndexOf(u'.');
    return dot >= 0 && knownTopLevelDomains().contains(AsciiUpper(host.mid(dot)));
}

bool HasUrlPrefix(const QString &text, bool checkDomain)
{
    if (!hasAddressPrefix(text))
        return false;
    return !checkDomain || HasKnownTopLevelDomain(text);
}

int FindUrlEnd(QByteArrayView text, int length)
{
    const QString wide = QString::fromLatin1(text);
    const QString lower = asciiLower(wide);
    return UrlEndSearch(wide, lower, true).find(0, std::clamp<qsizetype>(length, 0, wide.size()));
}

int FindUrlEnd(QStringView text, int length)
{
    return UrlEndSearch(text, text, false).find(0, std::clamp<qsizetype>(length, 0, text.size()));
}

std::vector<UrlPart> FindUrlsInText(QStringView text, bool unicode, bool checkDomain)
{
    const QString lower = unicode ? QString() : asciiLower(text);
    UrlEndSearch search(text, unicode ? text : QStringView(lower), !unicode);
    std::vector<UrlPart> parts;
    qsizetype cursor = 0;
    qsizetype left = text.size();
    bool restChecked = false;
    while (left > 0) {
        // Once no scheme word follows, the rest is split word by word: first make sure that it can hold an address.
        if (!restChecked && !search.hasSchemeWord(cursor, left)) {
            restChecked = true;
            if (!mayHoldAddress(text.sliced(cursor)))
                break;
        }
        qsizetype end = search.find(cursor, left);
        if (end == 1) {
            ++cursor;
            --left;
            continue;
        }
        if (end == 0)
            end = left + 1;
        qsizetype wordLength = end - 1;
        const bool dropsLast = isTrailing(text[cursor + wordLength - 1]);
        const QStringView candidate = text.sliced(cursor, dropsLast ? wordLength - 1 : wordLength);
        if (mayBeAddress(candidate) && isAddress(candidate.toString(), checkDomain))
            parts.push_back({ int(cursor), int(candidate.size()) });
        cursor += wordLength;
        left -= wordLength;
    }
    return parts;
}
