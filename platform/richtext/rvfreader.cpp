// RvfReader: our RVF form, parsed to its end before anything is used.
//
// Grammar. A number line holds decimal integers separated by one space and ends in CR LF. A text field is
// UTF-16LE code units ended by U+2029 and CR LF (the writer puts a space for a U+2029 in a name or tag). A bytes
// field is exactly the announced count of bytes followed by CR LF. Colours are TColor values (signed 32-bit).
//
//   rvf          = "-8 1 3" CRLF
//                  "-9 QBRVF " version " " nText " " nPara " " nList " " nRecords CRLF     (version 1 to 4)
//                  nText*textStyle nPara*paraStyle nList*listStyle [background] page nRecords*record
//                  (and nothing after: a cut or padded stream is not ours)
//   textStyle    = line(size color backColor hoverColor hoverBackColor style styleEx charset unicode jump
//                       standard vShift) text(name) text(fontName)
//   paraStyle    = line(alignment firstIndent leftIndent rightIndent spaceBefore spaceAfter lineSpacing
//                       lineSpacingType borderWidth borderColor borderStyle borderSides backgroundColor standard)
//                  text(name)
//   listStyle    = line(levelCount standard) text(name) levelCount*level
//   level        = line(listType startFrom leftIndent markerIndent firstIndent fontSize fontColor fontStyle
//                       pictureSize) text(formatString) text(fontName) text(pictureClass) bytes(pictureSize)
//   background   = line(-7 style pictureSize) text(pictureClass) bytes(pictureSize)
//   page         = version 4 and later: line(-13 color hasMargins left top right bottom)
//                  (margins in pixels, 0 to 10000; without margins all four are 0)
//   record       = line(code paraNo flags) text(tag) body      flags: 1 = the item starts a paragraph
//   body by code:
//     >= 0  text (code is the text style)    text(text)
//     -1    break                            line(width color style)
//     -2    checkpoint of the next record    text(name) line(raiseEvent)      (tag: the checkpoint's tag)
//     -3    picture, -10 hot picture         text(class) line(width height vAlign size) bytes(size)
//                                            version 2 and later: text(fileName) text(altText)
//     -4    hotspot, -6 bullet               text(imageList) line(imageIndex hotImageIndex)
//     -5    control                          text(class) text(name) line(width height vAlign resizable size)
//                                            bytes(size: the control's component stream)
//     -11   list marker                      line(listNo level startFrom useStartFrom)
//     -12   tab                              line(textStyle)
//     -20   table                            line(rows columns bestWidth borderWidth cellBorderWidth
//                                                 cellPadding cellVSpacing cellHSpacing borderVSpacing
//                                                 borderHSpacing color borderColor cellBorderColor bgStyle
//                                                 bgSize cellCount) text(bgClass) bytes(bgSize)
//                                            version 3 and later: line(borderStyle cellBorderStyle borderLightColor
//                                                                 cellBorderLightColor)
//                                            line(rows * rowBestHeight) cellCount*cell
//   cell         = line(row column rowSpan columnSpan color borderColor bestWidth bestHeight vAlign bgStyle
//                       bgSize recordCount) text(bgClass) bytes(bgSize) recordCount*record
//
// Rules beyond the grammar: the first item of a list, a table and the item after a table start a paragraph;
// a checkpoint is followed by the item it belongs to, which is not a table; the cells of a table cover its grid exactly
// once; text holds none of the characters Qt keeps for paragraphs, frames and objects. A control record names its class
// so that a control of a class we do not know is kept without reading its stream. Style numbers beyond the
// sheet read as style 0.
#include "rvfreader.h"

#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richplaintext.h"
#include "platform/richtext/rvfformat.h"

#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int TextStyleFields = 12;
constexpr int ParaStyleFields = 14;
constexpr int ListLevelFields = 9;
constexpr int TableFields = 16;
constexpr int CellFields = 12;
constexpr int PageFields = 7;

bool isForbiddenInText(char16_t unit)
{
    if (unit > '\r' && unit < 0xFDD0)
        return false; // nearly every character: one test
    return unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFFFC || unit == '\n' || unit == '\r';
}

// Whether the units hold one a text may not hold. Texts have next to none below U+000E or from U+FDD0 on, so the
// units are first looked at for those alone, eight at a time where the processor can.
bool holdsForbiddenInText(const char16_t *units, qsizetype count)
{
    constexpr char16_t FirstAbove = 0x0E;
    constexpr char16_t LastBelow = 0xFDCF;
    qsizetype index = 0;
    bool suspect = false;
#if defined(__SSE2__)
    const __m128i firstAbove = _mm_set1_epi16(short(FirstAbove));
    const __m128i lastBelow = _mm_set1_epi16(short(LastBelow));
    __m128i outside = _mm_setzero_si128();
    for (; index + 8 <= count; index += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index));
        // Saturating differences: not zero exactly where a unit is below the first or above the last.
        outside = _mm_or_si128(outside, _mm_subs_epu16(firstAbove, eight));
        outside = _mm_or_si128(outside, _mm_subs_epu16(eight, lastBelow));
    }
    suspect = _mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (qsizetype rest = index; rest < count; ++rest)
        suspect |= units[rest] < FirstAbove || units[rest] > LastBelow;
    return suspect && std::any_of(units, units + count, isForbiddenInText);
}

// How the code units of a text field narrow to Latin-1: all of them (Latin1), not at all (Refused: a character a text
// may not hold, or no line end after the end mark), or not without a wider character (Wide, read as UTF-16 then).
enum class Narrowed { Latin1, Refused, Wide };

// The little-endian code units at units, up to the end mark of their text field, narrowed into latin1 (room for
// available characters) while every one is Latin-1; *count is the number before the mark. Sixteen at a time where
// the processor can, so that a text is looked at once for its end, its width and its characters.
Narrowed narrowTextUnits(const char *units, qsizetype available, char *latin1, qsizetype *count)
{
    qsizetype index = 0;
    bool suspect = false; // holds a unit below U+000E, where the forbidden ones of Latin-1 are
#if defined(__SSE2__)
    const __m128i highBytes = _mm_set1_epi16(short(0xFF00));
    const __m128i firstAbove = _mm_set1_epi16(0x0E);
    __m128i below = _mm_setzero_si128();
    for (; index + 16 <= available; index += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index * 2));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + index * 2 + 16));
        const __m128i high = _mm_and_si128(_mm_or_si128(first, second), highBytes);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF)
            break; // the end mark or a wider character: looked at one by one below
        below = _mm_or_si128(below, _mm_subs_epu16(firstAbove, first));
        below = _mm_or_si128(below, _mm_subs_epu16(firstAbove, second));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(latin1 + index), _mm_packus_epi16(first, second));
    }
    suspect = _mm_movemask_epi8(_mm_cmpeq_epi8(below, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (; index < available; ++index) {
        const char16_t unit = char16_t(uchar(units[index * 2]) | uchar(units[index * 2 + 1]) << 8);
        if (unit == Rvf::TextEnd)
            break;
        if (unit > 0xFF)
            return Narrowed::Wide;
        suspect |= unit < 0x0E;
        latin1[index] = char(unit);
    }
    if (index == available)
        return Narrowed::Wide; // no end mark: the reading of the units tells
    *count = index;
    if (suspect && std::any_of(latin1, latin1 + index, [](char unit) { return isForbiddenInText(uchar(unit)); }))
        return Narrowed::Refused;
    return Narrowed::Latin1;
}

// The lexical level: number lines, text fields and byte fields with every length checked.
class RvfScanner
{
public:
    // A text field of no units: its end mark (U+2029 as UTF-16LE) and the line end.
    static constexpr QByteArrayView EmptyText = "\x29\x20\r\n";

    explicit RvfScanner(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_position >= m_bytes.size(); }
    qsizetype remaining() const { return m_bytes.size() - m_position; }
    qsizetype position() const { return m_position; }
    // The bytes from start (a position passed) up to here, and those from here on.
    QByteArrayView since(qsizetype start) const { return m_bytes.sliced(start, m_position - start); }
    QByteArrayView rest() const { return m_bytes.sliced(m_position); }
    void skipBytes(qsizetype count) { m_position += std::min(count, remaining()); }

    bool literal(QByteArrayView text)
    {
        // Compared here: the literals are a few bytes, too short to be worth a library call.
        if (text.size() > remaining() || !std::equal(text.begin(), text.end(), m_bytes.begin() + m_position))
            return false;
        m_position += text.size();
        return true;
    }

    bool lineEnd() { return literal(Rvf::LineEnd); }

    // The version of our form on the second line, followed by its space; 0 when it names none we read.
    int formVersion()
    {
        static_assert(Rvf::LastVersion < 10, "versions are one digit");
        if (remaining() < 2 || m_bytes[m_position + 1] != ' ')
            return 0;
        const int version = m_bytes[m_position] - '0';
        if (version < Rvf::FirstVersion || version > Rvf::LastVersion)
            return 0;
        m_position += 2;
        return version;
    }

    template <size_t N> bool numbers(std::array<int, N> &values) { return numbers(values.data(), int(N)); }

    // A line of count numbers, read at the bytes themselves: a note's style sheet and records are mostly these.
    bool numbers(int *values, int count)
    {
        const char *at = m_bytes.data() + m_position;
        const char *end = m_bytes.data() + m_bytes.size();
        for (int index = 0; index < count; ++index) {
            if (index > 0 && (at == end || *at++ != ' '))
                return false;
            if (!number(at, end, &values[index]))
                return false;
        }
        m_position = at - m_bytes.data();
        return lineEnd();
    }

    // The code units of the text field that starts here, up to its end mark; moves past the mark and its line end.
    bool textField(QByteArrayView *units)
    {
        const char *data = m_bytes.data() + m_position;
        if (literal(EmptyText)) { // most tags and names: no call to look for the end mark
            *units = QByteArrayView(data, 0);
            return true;
        }
        const qsizetype size = remaining() & ~qsizetype(1); // whole units only
        for (qsizetype from = 0; from < size;) {
            const void *found = std::memchr(data + from, Rvf::TextEnd & 0xFF, size_t(size - from));
            if (!found)
                return false;
            const qsizetype at = static_cast<const char *>(found) - data;
            if (at % 2 == 0 && uchar(data[at + 1]) == (Rvf::TextEnd >> 8)) {
                *units = QByteArrayView(data, at);
                m_position += at + 2;
                return lineEnd();
            }
            from = at + 1;
        }
        return false;
    }

    // The text field that starts here into latin1 (room for remaining() / 2 characters) when every unit of it is
    // Latin-1, moving past it then; *count is its length.
    Narrowed latin1TextField(char *latin1, qsizetype *count)
    {
        const Narrowed narrowed = narrowTextUnits(m_bytes.data() + m_position, remaining() / 2, latin1, count);
        if (narrowed != Narrowed::Latin1)
            return narrowed;
        m_position += (*count + 1) * 2;
        return lineEnd() ? Narrowed::Latin1 : Narrowed::Refused;
    }

    bool text(QString *value)
    {
        QByteArrayView units;
        if (!textField(&units))
            return false;
        QString result(units.size() / 2, Qt::Uninitialized);
        std::memcpy(result.data(), units.data(), size_t(units.size()));
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (QChar &character : result)
                character = QChar(qFromLittleEndian(character.unicode()));
        }
        *value = result;
        return true;
    }

    bool skipText()
    {
        QByteArrayView units;
        return textField(&units);
    }

    bool bytes(int count, QByteArray *value)
    {
        if (count < 0 || count > remaining())
            return false;
        *value = m_bytes.sliced(m_position, count).toByteArray();
        m_position += count;
        return lineEnd();
    }

    bool skip(int count)
    {
        if (count < 0 || count > remaining())
            return false;
        m_position += count;
        return lineEnd();
    }

private:
    // A decimal integer of at most ten digits, with a minus in front for a negative one, that fits an int.
    static bool number(const char *&at, const char *end, int *value)
    {
        const bool negative = at != end && *at == '-';
        const char *digits = at + (negative ? 1 : 0);
        const char *stop = digits + std::min<qsizetype>(end - digits, 11); // one more than allowed: too long
        qint64 result = 0;
        const char *next = digits;
        for (; next != stop && uchar(*next - '0') < 10; ++next)
            result = result * 10 + (*next - '0');
        if (next == digits || next - digits > 10)
            return false;
        if (negative)
            result = -result;
        if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
            return false;
        *value = int(result);
        at = next;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool isFlag(int value)
{
    return value == 0 || value == 1;
}

TColor colorOf(int value)
{
    return value;
}

// The text a document loaded with the records gives, built while they are read: paragraphs joined by CR LF, a tab
// for a tab, nothing for the other objects.
class PlainTextBuilder
{
public:
    explicit PlainTextBuilder(RichPlainText &text)
        : m_text(text)
    {
        m_text.clear(); // keeps the room of an earlier text
    }

    void startParagraph()
    {
        if (m_started)
            m_text.appendLatin1("\r\n", 2);
        m_started = true;
    }

    // The text field that starts at scan; false when it does not read or holds a character a text may not hold.
    // Latin-1 units are narrowed as they are copied.
    bool appendTextField(RvfScanner &scan)
    {
        if (m_text.isLatin1()) {
            const qsizetype start = m_text.size();
            qsizetype count = 0;
            const Narrowed narrowed = scan.latin1TextField(m_text.extendLatin1(scan.remaining() / 2), &count);
            m_text.truncate(start + count);
            if (narrowed != Narrowed::Wide)
                return narrowed == Narrowed::Latin1;
        }
        QByteArrayView units;
        return scan.textField(&units) && appendUtf16(units);
    }

    void appendTab() { m_text.appendLatin1("\t", 1); }

private:
    bool appendUtf16(QByteArrayView units)
    {
        const qsizetype count = units.size() / 2;
        char16_t *added = m_text.extendUtf16(count);
        std::memcpy(added, units.data(), size_t(count) * 2);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (qsizetype index = 0; index < count; ++index)
                added[index] = qFromLittleEndian(added[index]);
        }
        return !holdsForbiddenInText(added, count);
    }

    RichPlainText &m_text;
    bool m_started = false;
};

// The style sheet of the last note whose text was read on this thread: the notes of a file mostly share theirs,
// which is then compared with these bytes rather than read again.
struct KnownSheet
{
    static constexpr qsizetype LargestKept = 64 * 1024;
    int version = 0;
    std::array<int, 3> counts {}; // of text, paragraph and list styles
    QByteArray bytes; // empty when none is known
};

KnownSheet &knownSheet()
{
    thread_local KnownSheet sheet;
    return sheet;
}

// The grammar level: builds RichContent, failing at the first thing that does not fit. Reading the text only, it
// checks the same and builds the text instead, leaving the names, object bodies and items out.
class RvfParser
{
public:
    RvfParser(QByteArrayView bytes, const PageObjectFactory &factory)
        : m_scan(bytes)
        , m_factory(factory)
    {
    }

    std::optional<RichContent> parse()
    {
        RichContent content;
        int recordCount = 0;
        if (!header(content.sheet, &recordCount) || !background(content.background) || !page(content.page))
            return std::nullopt;
        m_sheet = &content.sheet;
        if (!records(content.items, recordCount, 0))
            return std::nullopt;
        if (!m_scan.atEnd()) {
            fail("bytes after the last record");
            return std::nullopt;
        }
        return content;
    }

    // False when the bytes do not read or only the whole content can tell the text.
    bool parseText(PlainTextBuilder &text)
    {
        m_text = &text;
        return parse().has_value();
    }

    QString error() const { return m_error; }

private:
    // A name, tag or class field, and the bytes of an object: not kept when reading the text only.
    bool field(QString *value) { return m_text ? m_scan.skipText() : m_scan.text(value); }
    bool payload(int count, QByteArray *value) { return m_text ? m_scan.skip(count) : m_scan.bytes(count, value); }

    bool fail(const char *what)
    {
        if (m_error.isEmpty())
            m_error = QString::fromLatin1(what);
        return false;
    }

    bool header(RVStyle &sheet, int *recordCount)
    {
        if (!m_scan.literal(Rvf::VersionLine) || !m_scan.lineEnd())
            return fail("not RVF: the first line is not \"-8 1 3\"");
        if (!m_scan.literal(Rvf::FormLineStart) || (m_version = m_scan.formVersion()) == 0)
            return fail("RVF of another program: the second line does not name our form");
        std::array<int, 4> counts {};
        if (!m_scan.numbers(counts) || counts[0] < 1 || counts[1] < 1 || counts[2] < 0 || counts[3] < 0)
            return fail("bad style or record counts");
        m_sheetStart = m_scan.position();
        *recordCount = counts[3];
        sheet.TextStyles.clear();
        sheet.ParaStyles.clear();
        if (!m_text)
            return styles(sheet, counts);
        return knownSheetFollows(counts) || (styles(sheet, counts) && rememberSheet(counts));
    }

    bool styles(RVStyle &sheet, const std::array<int, 4> &counts)
    {
        for (int index = 0; index < counts[0]; ++index) {
            TFontInfo style;
            if (!textStyle(style))
                return fail("bad text style");
            if (!m_text)
                sheet.TextStyles.append(style);
        }
        for (int index = 0; index < counts[1]; ++index) {
            TParaInfo style;
            if (!paraStyle(style))
                return fail("bad paragraph style");
            if (!m_text)
                sheet.ParaStyles.append(style);
        }
        for (int index = 0; index < counts[2]; ++index) {
            TListInfo style;
            if (!listStyle(style))
                return fail("bad list style");
            if (!m_text)
                sheet.ListStyles.append(style);
        }
        return true;
    }

    // Reading the text only: whether the styles that follow are byte for byte those of the last note read, which
    // read without fault then (and so do now), and moves past them.
    bool knownSheetFollows(const std::array<int, 4> &counts)
    {
        const KnownSheet &known = knownSheet();
        if (known.bytes.isEmpty() || known.version != m_version
            || !std::equal(known.counts.begin(), known.counts.end(), counts.begin())
            || !m_scan.rest().startsWith(known.bytes))
            return false;
        m_scan.skipBytes(known.bytes.size());
        return true;
    }

    bool rememberSheet(const std::array<int, 4> &counts)
    {
        KnownSheet &known = knownSheet();
        known.bytes.clear();
        const QByteArrayView bytes = m_scan.since(m_sheetStart);
        if (bytes.size() > KnownSheet::LargestKept)
            return true;
        known.version = m_version;
        std::copy_n(counts.begin(), known.counts.size(), known.counts.begin());
        known.bytes = bytes.toByteArray();
        return true;
    }

    bool textStyle(TFontInfo &style)
    {
        std::array<int, TextStyleFields> v {};
        if (!m_scan.numbers(v) || !isFlag(v[8]) || !isFlag(v[9]) || !isFlag(v[10]))
            return false;
        style.Size = v[0];
        style.Color = colorOf(v[1]);
        style.BackColor = colorOf(v[2]);
        style.HoverColor = colorOf(v[3]);
        style.HoverBackColor = colorOf(v[4]);
        style.Style = v[5];
        style.StyleEx = v[6];
        style.Charset = v[7];
        style.Unicode = v[8];
        style.Jump = v[9];
        style.Standard = v[10];
        style.VShift = v[11];
        return field(&style.StyleName) && field(&style.FontName);
    }

    bool paraStyle(TParaInfo &style)
    {
        std::array<int, ParaStyleFields> v {};
        if (!m_scan.numbers(v) || !inRange(v[0], 0, 3) || !isFlag(v[7]) || !isFlag(v[13]))
            return false;
        style.Alignment = RichAlignment(v[0]);
        style.FirstIndent = v[1];
        style.LeftIndent = v[2];
        style.RightIndent = v[3];
        style.SpaceBefore = v[4];
        style.SpaceAfter = v[5];
        style.LineSpacing = v[6];
        style.LineSpacingType = RichLineSpacing(v[7]);
        style.BorderWidth = v[8];
        style.BorderColor = colorOf(v[9]);
        style.BorderStyle = v[10];
        style.BorderSides = v[11];
        style.BackgroundColor = colorOf(v[12]);
        style.Standard = v[13];
        return field(&style.StyleName);
    }

    bool listStyle(TListInfo &style)
    {
        std::array<int, 2> v {};
        if (!m_scan.numbers(v) || v[0] < 0 || !isFlag(v[1]) || !field(&style.StyleName))
            return false;
        style.Standard = v[1];
        for (int index = 0; index < v[0]; ++index) {
            TListLevel level;
            if (!listLevel(level))
                return false;
            if (!m_text)
                style.Levels.append(level);
        }
        return true;
    }

    bool listLevel(TListLevel &level)
    {
        std::array<int, ListLevelFields> v {};
        if (!m_scan.numbers(v) || !inRange(v[0], 0, 6))
            return false;
        level.ListType = RichListType(v[0]);
        level.StartFrom = v[1];
        level.LeftIndent = v[2];
        level.MarkerIndent = v[3];
        level.FirstIndent = v[4];
        level.FontSize = v[5];
        level.FontColor = colorOf(v[6]);
        level.FontStyle = v[7];
        return field(&level.FormatString) && field(&level.FontName) && field(&level.PictureClass)
            && payload(v[8], &level.Picture);
    }

    bool background(RichBackground &background)
    {
        if (!m_scan.literal("-7 "))
            return true;
        std::array<int, 2> v {};
        if (!m_scan.numbers(v) || !inRange(v[0], 0, 3))
            return fail("bad background");
        background.style = RichBackgroundStyle(v[0]);
        if (!field(&background.pictureClass) || !payload(v[1], &background.picture))
            return fail("bad background");
        return true;
    }

    bool page(RichPage &page)
    {
        if (m_version < Rvf::PageVersion)
            return true;
        std::array<int, PageFields> v {};
        if (!m_scan.numbers(v) || v[0] != Rvf::PageCode || !isFlag(v[2]))
            return fail("bad page");
        page.color = colorOf(v[1]);
        if (v[2] == 0)
            return true;
        for (int at = 3; at < PageFields; ++at)
            if (!inRange(v[at], 0, RichPage::LargestMargin))
                return fail("bad page margins");
        page.margins = QMargins(v[3], v[4], v[5], v[6]);
        return true;
    }

    // Reads count records into items.
    bool records(RichContentItems &items, int count, int depth)
    {
        std::optional<RichCheckpoint> pending;
        std::optional<RichItemKind> previous;
        // Room made once for the usual count; a damaged count asks for no more than that.
        constexpr int UsualMostItems = 1024;
        if (!m_text)
            items.reserve(items.size() + size_t(std::clamp(count, 0, UsualMostItems)));
        else if (count == 0)
            m_text->startParagraph(); // the document keeps an empty paragraph there
        bool paragraphDue = true;
        for (int read = 0; read < count; ++read) {
            RichContentItem item;
            int code = 0;
            if (!recordHeader(item, &code))
                return fail("bad item record");
            if (code == -2) {
                if (pending || !checkpoint(item, pending))
                    return fail("bad checkpoint");
                continue;
            }
            if (!richKindOfCode(code, &item.kind))
                return fail("bad item");
            if (m_text)
                paragraphDue = startTextParagraph(item, paragraphDue);
            if (!body(item, code, depth))
                return fail("bad item");
            if (pending && item.kind == RichItemKind::Table)
                return fail("a checkpoint before a table");
            item.checkpoint = std::move(pending);
            pending.reset();
            if (!fitsAfter(previous, item))
                return fail("an item that must start a paragraph does not");
            previous = item.kind;
            if (!m_text)
                items.push_back(std::move(item));
        }
        if (pending)
            return fail("a checkpoint without its item");
        return true;
    }

    bool recordHeader(RichContentItem &item, int *code)
    {
        std::array<int, 3> v {};
        if (!m_scan.numbers(v) || !isFlag(v[2]))
            return false;
        *code = v[0];
        item.paraNo = m_sheet->validParaStyle(v[1]);
        item.paraStart = v[2];
        return field(&item.tag);
    }

    static bool fitsAfter(std::optional<RichItemKind> previous, const RichContentItem &item)
    {
        if (item.paraStart)
            return true;
        if (!previous || item.kind == RichItemKind::Table)
            return false;
        return *previous != RichItemKind::Table;
    }

    // Starts a paragraph of the text where the document starts one: at an item that starts one and at the first
    // item of a list or after a table (which adds its cells' paragraphs). Whether the next item starts one.
    bool startTextParagraph(const RichContentItem &item, bool due)
    {
        if (item.kind == RichItemKind::Table)
            return true;
        if (item.paraStart || due)
            m_text->startParagraph();
        return false;
    }

    bool checkpoint(const RichContentItem &record, std::optional<RichCheckpoint> &pending)
    {
        RichCheckpoint checkpoint;
        checkpoint.tag = record.tag;
        std::array<int, 1> v {};
        if (!field(&checkpoint.name) || !m_scan.numbers(v) || !isFlag(v[0]))
            return false;
        checkpoint.raiseEvent = v[0];
        pending = checkpoint;
        return true;
    }

    bool body(RichContentItem &item, int code, int depth)
    {
        if (item.kind == RichItemKind::Text) {
            item.styleNo = m_sheet->validTextStyle(code);
            return textBody(item);
        }
        if (item.kind == RichItemKind::Table)
            return table(item, depth);
        item.object = std::make_shared<RichObject>();
        item.object->kind = item.kind;
        switch (item.kind) {
        case RichItemKind::Break:
            return breakBody(*item.object);
        case RichItemKind::Picture:
        case RichItemKind::HotPicture:
            return picture(item.object->picture);
        case RichItemKind::Bullet:
        case RichItemKind::Hotspot:
            return imageRef(item.object->image);
        case RichItemKind::Control:
            return control(item.object->control);
        case RichItemKind::ListMarker:
            return !m_text && listMarker(item.object->marker); // the document numbers the list
        case RichItemKind::Tab:
            return tab(item);
        default:
            return false;
        }
    }

    bool textBody(RichContentItem &item)
    {
        if (m_text)
            return m_text->appendTextField(m_scan);
        if (!m_scan.text(&item.text))
            return false;
        for (QChar character : std::as_const(item.text)) {
            if (isForbiddenInText(character.unicode()))
                return false;
        }
        return true;
    }

    bool breakBody(RichObject &object)
    {
        std::array<int, 3> v {};
        if (!m_scan.numbers(v))
            return false;
        object.lineBreak.width = v[0];
        object.lineBreak.color = colorOf(v[1]);
        object.lineBreak.style = v[2];
        return true;
    }

    bool picture(RichPicture &picture)
    {
        std::array<int, 4> v {};
        if (!field(&picture.className) || !m_scan.numbers(v) || !inRange(v[2], 0, 4))
            return false;
        picture.width = v[0];
        picture.height = v[1];
        picture.vAlign = RichVAlign(v[2]);
        if (!payload(v[3], &picture.bytes))
            return false;
        return m_version < Rvf::PictureNamesVersion || (field(&picture.fileName) && field(&picture.altText));
    }

    bool imageRef(RichImageRef &image)
    {
        std::array<int, 2> v {};
        if (!field(&image.listName) || !m_scan.numbers(v))
            return false;
        image.imageIndex = v[0];
        image.hotImageIndex = v[1];
        return true;
    }

    bool control(RichControl &control)
    {
        std::array<int, 5> v {};
        QByteArray stream;
        if (!field(&control.className) || !field(&control.name) || !m_scan.numbers(v) || !inRange(v[2], 0, 4)
            || !isFlag(v[3]) || !payload(v[4], &stream))
            return false;
        control.width = v[0];
        control.height = v[1];
        control.vAlign = RichVAlign(v[2]);
        control.resizable = v[3];
        if (!m_text)
            control.object = m_factory.create(control.className, stream);
        return true;
    }

    bool listMarker(RichListMarker &marker)
    {
        std::array<int, 4> v {};
        if (!m_scan.numbers(v) || !inRange(v[1], 0, 8) || !isFlag(v[3]))
            return false;
        marker.listNo = v[0];
        marker.level = v[1];
        marker.startFrom = v[2];
        marker.useStartFrom = v[3];
        return true;
    }

    bool tab(RichContentItem &item)
    {
        std::array<int, 1> v {};
        if (!m_scan.numbers(v))
            return false;
        item.object->tabStyle = m_sheet->validTextStyle(v[0]);
        item.styleNo = item.object->tabStyle;
        if (m_text)
            m_text->appendTab();
        return true;
    }

    bool table(RichContentItem &item, int depth)
    {
        if (depth >= Rvf::MaxNesting)
            return false;
        std::array<int, TableFields> v {};
        if (!m_scan.numbers(v) || v[0] < 1 || v[1] < 1 || !Rvf::holdsTableCells(v[0], v[1])
            || !inRange(v[13], 0, 3) || v[15] < 0 || v[15] > v[0] * v[1])
            return false;
        auto table = std::make_shared<RichContentTable>();
        table->rows = v[0];
        table->columns = v[1];
        RichTableProps &props = table->props;
        props.bestWidth = v[2];
        props.borderWidth = v[3];
        props.cellBorderWidth = v[4];
        props.cellPadding = v[5];
        props.cellVSpacing = v[6];
        props.cellHSpacing = v[7];
        props.borderVSpacing = v[8];
        props.borderHSpacing = v[9];
        props.color = colorOf(v[10]);
        props.borderColor = colorOf(v[11]);
        props.cellBorderColor = colorOf(v[12]);
        props.background.style = RichBackgroundStyle(v[13]);
        if (!field(&props.background.pictureClass) || !payload(v[14], &props.background.picture))
            return false;
        if (m_version >= Rvf::TableBordersVersion && !borders(props))
            return false;
        std::vector<int> heights(size_t(table->rows));
        if (!m_scan.numbers(heights.data(), table->rows))
            return false;
        props.rowBestHeights = QList<int>(heights.begin(), heights.end());
        if (m_text && v[15] != table->rows * table->columns)
            return false; // the document makes the missing cells
        for (int index = 0; index < v[15]; ++index) {
            RichContentCell cell;
            if (!this->cell(cell, depth, index, table->columns))
                return false;
            if (!m_text)
                table->cells.push_back(std::move(cell));
        }
        // Reading the text only, every cell was checked to be the next of the grid, one grid cell each.
        if (!m_text && !coversGrid(*table))
            return false;
        item.table = table;
        return true;
    }

    bool borders(RichTableProps &props)
    {
        std::array<int, 4> v {};
        if (!m_scan.numbers(v) || !inRange(v[0], 0, 2) || !inRange(v[1], 0, 2))
            return false;
        props.borderStyle = RichBorderStyle(v[0]);
        props.cellBorderStyle = RichBorderStyle(v[1]);
        props.borderLightColor = colorOf(v[2]);
        props.cellBorderLightColor = colorOf(v[3]);
        return true;
    }

    // The cell stored at index of a table of columns columns.
    bool cell(RichContentCell &cell, int depth, int index, int columns)
    {
        std::array<int, CellFields> v {};
        if (!m_scan.numbers(v) || !inRange(v[8], 0, 2) || !inRange(v[9], 0, 3) || v[11] < 0)
            return false;
        // The text follows the cells as stored only when they come one grid cell each, row by row.
        if (m_text && (v[0] != index / columns || v[1] != index % columns || v[2] != 1 || v[3] != 1))
            return false;
        cell.row = v[0];
        cell.column = v[1];
        cell.rowSpan = v[2];
        cell.columnSpan = v[3];
        cell.props.color = colorOf(v[4]);
        cell.props.borderColor = colorOf(v[5]);
        cell.props.bestWidth = v[6];
        cell.props.bestHeight = v[7];
        cell.props.vAlign = RichCellVAlign(v[8]);
        cell.props.background.style = RichBackgroundStyle(v[9]);
        return field(&cell.props.background.pictureClass) && payload(v[10], &cell.props.background.picture)
            && records(cell.items, v[11], depth + 1);
    }

    static bool coversGrid(const RichContentTable &table)
    {
        std::vector<bool> covered(size_t(table.rows) * size_t(table.columns), false);
        for (const RichContentCell &cell : table.cells) {
            if (cell.row < 0 || cell.column < 0 || cell.rowSpan < 1 || cell.columnSpan < 1
                || cell.rowSpan > table.rows - cell.row || cell.columnSpan > table.columns - cell.column)
                return false;
            for (int row = cell.row; row < cell.row + cell.rowSpan; ++row) {
                for (int column = cell.column; column < cell.column + cell.columnSpan; ++column) {
                    auto slot = covered.begin() + qsizetype(row) * table.columns + column;
                    if (*slot)
                        return false;
                    *slot = true;
                }
            }
        }
        return std::all_of(covered.begin(), covered.end(), [](bool value) { return value; });
    }

    RvfScanner m_scan;
    const PageObjectFactory &m_factory;
    const RVStyle *m_sheet = nullptr;
    PlainTextBuilder *m_text = nullptr; // reading the text only
    int m_version = 0;
    qsizetype m_sheetStart = 0;
    QString m_error;
};

} // namespace

RvfReadResult RvfReader::read(QByteArrayView bytes, const PageObjectFactory &factory)
{
    RvfParser parser(bytes, factory);
    RvfReadResult result;
    result.content = parser.parse();
    if (!result.content)
        result.error = parser.error();
    return result;
}

RvfReadResult RvfReader::read(QByteArrayView bytes)
{
    return read(bytes, PageObjectFactory::instance());
}

bool RvfReader::readPlainText(QByteArrayView bytes, RichPlainText &text)
{
    PlainTextBuilder builder(text);
    return RvfParser(bytes, PageObjectFactory::instance()).parseText(builder);
}

bool RvfReader::readPlainText(QByteArrayView bytes, QString &text)
{
    RichPlainText read;
    const bool told = readPlainText(bytes, read);
    text = read.toString();
    return told;
}

bool RvfReader::looksLikeOurForm(QByteArrayView bytes)
{
    RvfScanner scanner(bytes);
    return scanner.literal(Rvf::VersionLine) && scanner.lineEnd() && scanner.literal(Rvf::FormLineStart)
        && scanner.formVersion() != 0;
}
