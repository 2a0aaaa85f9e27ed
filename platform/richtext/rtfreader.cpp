// RtfReader: the groups, destinations and control words of RTF, turned into items by RtfItemBuilder.
#include "rtfreader.h"

#include "platform/richtext/richitemtext.h"
#include "platform/richtext/rtfcontrolwords.h"
#include "platform/richtext/rtfitembuilder.h"
#include "platform/richtext/rtftokenizer.h"
#include "platform/richtext/rtfunits.h"

#include <QHash>
#include <QtEndian>

namespace {

using namespace RtfControlWords;
using RtfUnits::pixels;

// Upper bound on stored colours. Entries past it are dropped, not treated as an error, and an
// index pointing at one later falls back to the automatic colour in tableColor().
constexpr int MaxColors = 4096;
// Magnitude of the vertical shift: superscript stores it as 50, subscript as -50, and the word
// that ends both stores 0.
constexpr int SuperscriptShift = 50;

constexpr int MaxShownLength = 100000; // pixels

// Applies the percentage after the conversion to pixels, in 64 bits because a large goal times a
// scale of up to 10000 would overflow int. If pixels() gives 96 and the scale is 50, the result is
// 48. A goal that converts to 0 stays 0, and a huge one stops at MaxShownLength.
int shownLength(int goalTwips, int scalePercent)
{
    return int(qBound(qint64(0), qint64(pixels(goalTwips)) * scalePercent / 100, qint64(MaxShownLength)));
}

// Decides where text goes. Font table, colour table and picture text is consumed as raw bytes in
// RtfParser::text(), while Normal, FieldInstruction and Bookmark text is first collected and
// decoded. Skip discards text and control words alike until its group closes.
enum class Destination { Normal, FontTable, ColorTable, Picture, FieldInstruction, Bookmark, Skip };

// Character formatting that \plain resets as one value. Font and colours are kept as table numbers
// and looked up when a run is emitted, so the words that select them need no table lookup of their
// own. The Unicode skip count and the link sit outside, in GroupState, so that a reset leaves them
// alone.
struct CharState
{
    int font = -1; // -1: the document's default font
    // Twice the point size: the default 24 comes out as size 12 in currentFont().
    int halfPoints = 24;
    int style = 0; // RichFontStyle bits
    int effects = 0; // RichFontEffect bits
    int color = 0; // colour table index, 0 automatic
    int backColor = 0;
    int vShift = 0;
    bool hidden = false;
};

// What a brace saves and restores. A new group starts as a copy of its parent, which is how
// formatting, the field number and the link reach nested groups, and dropping the copy at the
// closing brace undoes the changes made inside.
struct GroupState
{
    CharState chars;
    Destination destination = Destination::Normal;
    bool ownsDestination = false; // the group that entered the destination ends it
    int unicodeSkip = 1; // \uc: bytes that stand in for each \u
    // Index into RtfParser::m_fields, -1 outside a field. An index stays valid when that vector
    // grows, where a pointer would not.
    int field = -1; // the innermost field around the group
    QString link; // hyperlink target of a field result
};

struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's code page
};

// A picture being collected between \pict and the end of the group that owns it. The class name
// stays empty until a format word arrives, and addPicture() drops a picture without one.
struct PictureState
{
    QString className;
    QByteArray bytes;
    // The first hex digit of an unfinished byte, or -1 when the next digit starts a new byte. It
    // is kept here because one byte's digits can arrive in two separate text tokens.
    int pendingNibble = -1;
    int goalWidth = 0; // twips
    int goalHeight = 0;
    // Percent of the goal size, so 100 leaves the size unchanged when no scale word appears.
    int scaleX = 100;
    int scaleY = 100;
};

// The target of a HYPERLINK field instruction: the address, with "#" and the bookmark of a \l switch.
QString hyperlinkTarget(const QString &instruction)
{
    // First pass: split the instruction at spaces, except inside quotes. HYPERLINK "a.htm" \l
    // "top" becomes four arguments: HYPERLINK, a.htm, \l and top.
    QStringList arguments;
    QString current;
    bool quoted = false;
    for (QChar character : instruction) {
        if (character == QLatin1Char('"')) {
            // A closing quote adds its argument even when it is empty, so "" still counts as the
            // value of a switch. An opening quote adds just what was gathered directly before it.
            if (quoted || !current.isEmpty())
                arguments.append(current);
            current.clear();
            quoted = !quoted;
        } else if (character.isSpace() && !quoted) {
            if (!current.isEmpty())
                arguments.append(current);
            current.clear();
        } else {
            current += character;
        }
    }
    // The last argument has no space or closing quote after it when the instruction ends there, so
    // it is added here. This also keeps the text of a quote left open.
    if (!current.isEmpty())
        arguments.append(current);
    if (arguments.isEmpty() || arguments.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return QString();
    QString address;
    QString bookmark;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString &argument = arguments[index];
        // These switches consume the argument after them. Without that, the value of \o or \t
        // would be taken for the address when it comes first. As the last argument, such a switch
        // has no value and is passed over.
        const bool takesValue
            = argument == QLatin1String("\\l") || argument == QLatin1String("\\o") || argument == QLatin1String("\\t");
        if (takesValue && index + 1 < arguments.size()) {
            if (argument == QLatin1String("\\l"))
                bookmark = arguments[index + 1];
            ++index;
        } else if (!argument.startsWith(QLatin1Char('\\')) && address.isEmpty()) {
            address = argument;
        }
    }
    // With the address a.htm and the bookmark top this gives a.htm#top. A bookmark without an
    // address gives #top, a link within the document. With neither, the result is empty, which the
    // callers read as no link.
    return bookmark.isEmpty() ? address : address + QLatin1Char('#') + bookmark;
}

// A device-independent bitmap as a BMP file: the 14-byte file header put before it. Empty when the DIB's
// header does not fit its bytes.
QByteArray bmpFileOfDib(const QByteArray &dib)
{
    // Twelve bytes is the smallest DIB header, and it covers the size field and the bit count read
    // in the 12-byte case. The reads in the other branch are covered by the check that headerSize
    // fits in the data.
    if (dib.size() < 12)
        return QByteArray();
    const auto *data = reinterpret_cast<const uchar *>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(data);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return QByteArray();
    qint64 paletteBytes = 0;
    // The old core header keeps its bit count at offset 10 and uses three bytes per palette entry;
    // the later headers keep it at offset 14 and use four. With 8 bits that is 256 * 3 = 768 bytes
    // against 256 * 4 = 1024.
    if (headerSize == 12) {
        const int bits = qFromLittleEndian<quint16>(data + 10);
        paletteBytes = bits <= 8 ? (qint64(1) << bits) * 3 : 0;
    } else if (headerSize >= 20) {
        const int bits = qFromLittleEndian<quint16>(data + 14);
        const quint32 compression = qFromLittleEndian<quint32>(data + 16);
        const quint32 used = headerSize >= 36 ? qFromLittleEndian<quint32>(data + 32) : 0;
        // A colour count in the header takes precedence. When it is 0, a depth of up to 8 bits
        // implies a full palette and a greater depth implies none.
        const qint64 entries = used ? qint64(used) : (bits <= 8 ? qint64(1) << bits : 0);
        // Compression 3 means bit field masks. A 40-byte header has no room for them, so three
        // 4-byte masks follow it and push the pixels back by 12 bytes; larger headers contain the
        // masks themselves.
        paletteBytes = entries * 4 + (compression == 3 && headerSize == 40 ? 12 : 0);
    }
    // Start of the pixels, counted from the start of the file. A 40-byte header with 8 bits and no
    // colour count gives 14 + 40 + 1024 = 1078. The sum is 64-bit because the colour count comes
    // from the data and may be huge.
    const qint64 offset = 14 + qint64(headerSize) + paletteBytes;
    if (offset > 14 + qint64(dib.size()))
        return QByteArray();
    QByteArray file("BM");
    char field[4];
    qToLittleEndian<quint32>(quint32(14 + dib.size()), field);
    file.append(field, 4);
    // The two reserved 16-bit fields of the file header, which lie between the file size and the
    // pixel offset.
    file.append(4, '\0');
    qToLittleEndian<quint32>(quint32(offset), field);
    file.append(field, 4);
    return file + dib;
}

// Reads tokens one at a time and keeps a stack of group states whose top decides what each token
// means. Text bytes gather in m_pendingBytes and are decoded by flushText(), which has to run
// before a group or formatting change, since dispatchText() uses the state on top at that moment.
// Finished text, objects, paragraphs and cells go to m_builder. Tables, fields, paragraph format
// and row definition belong to the parser, not to the groups, so a closing brace does not restore
// them. An instance reads one document.
class RtfParser
{
public:
    RtfParser(QByteArrayView bytes, const RVStyle &sheet)
        : m_tokenizer(bytes)
        , m_builder(sheet)
        , m_fallbackFont(sheet.TextStyles.isEmpty() ? TFontInfo().FontName : sheet.TextStyles.first().FontName)
    {
    }

    // Stops at the first error or when the outermost group closes; what follows that brace is not
    // read. Input that runs out earlier is an error, and no partial document is returned.
    RtfReadResult run()
    {
        while (m_error.isEmpty()) {
            const RtfToken token = m_tokenizer.next();
            switch (token.kind) {
            case RtfToken::Kind::GroupStart:
                startGroup();
                break;
            case RtfToken::Kind::GroupEnd:
                endGroup();
                if (m_groups.empty())
                    return finish();
                break;
            case RtfToken::Kind::ControlWord:
                controlWord(token);
                break;
            case RtfToken::Kind::ControlSymbol:
                controlSymbol(token.symbol);
                break;
            case RtfToken::Kind::HexByte:
                hexByte(token.byte);
                break;
            case RtfToken::Kind::Text:
                text(token.text);
                break;
            case RtfToken::Kind::End:
                fail(QStringLiteral("The RTF ends before its last group closes."));
                break;
            case RtfToken::Kind::Error:
                fail(QStringLiteral("The RTF is damaged near byte %1.").arg(m_tokenizer.position()));
                break;
            }
        }
        return RtfReadResult { std::nullopt, m_error };
    }

private:
    // Needs an open group. read() accepts just input that begins with a brace, so the first token
    // puts a state on the stack before other tokens are handled.
    GroupState &top() { return m_groups.back(); }

    // The first message is kept, since later ones would be consequences of it. Callers still have
    // to return themselves: run() tests m_error only between tokens.
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    // Runs after the last group was popped, so there is no top() to use here, and the font for the
    // builder's closing step comes from a default CharState. The builder's size limit is checked
    // first, because an oversized table makes the whole read fail.
    RtfReadResult finish()
    {
        flushText();
        if (!m_builder.ok())
            return RtfReadResult { std::nullopt, QStringLiteral("A table of the RTF is too large.") };
        return RtfReadResult { m_builder.finish(m_para, currentFont(CharState())), QString() };
    }

    // --- groups ---

    void startGroup()
    {
        // Text before the brace belongs to the outer group and must go out before the copy is
        // pushed.
        flushText();
        m_skipBytes = 0;
        if (int(m_groups.size()) >= RtfReader::MaxNesting) {
            fail(QStringLiteral("The RTF nests its groups too deeply."));
            return;
        }
        GroupState state = m_groups.empty() ? GroupState() : top();
        // The copy inherits the destination but not its ownership. Otherwise a nested group inside
        // a picture or bookmark would finish it at its own closing brace, before the rest of the
        // data was read.
        state.ownsDestination = false;
        m_groups.push_back(state);
        m_starred = false;
    }

    // Flushing and the finishing steps come before the pop because they need the closing group's
    // destination, font and link.
    void endGroup()
    {
        flushText();
        m_skipBytes = 0;
        m_starred = false;
        if (m_groups.empty())
            return;
        const GroupState &state = top();
        // Done for nested groups too, since font entries usually have one each. It catches a name
        // without a final semicolon; after a semicolon the entry is already stored and the call
        // changes nothing.
        if (state.destination == Destination::FontTable)
            storeFont();
        if (state.ownsDestination && state.destination == Destination::Picture)
            addPicture();
        if (state.ownsDestination && state.destination == Destination::Bookmark && !m_bookmark.trimmed().isEmpty())
            m_builder.setPendingCheckpoint(m_bookmark.trimmed());
        m_groups.pop_back();
    }

    // For a destination whose group has to finish it. Setting the destination directly, as
    // \fldrslt does, leaves ownership alone.
    void enter(Destination destination)
    {
        top().destination = destination;
        top().ownsDestination = true;
    }

    // --- text ---

    int currentCodePage()
    {
        const int font = top().chars.font >= 0 ? top().chars.font : m_defaultFont;
        const auto entry = m_fonts.constFind(font);
        const int page = entry != m_fonts.cend() ? entry->codePage : 0;
        return page ? page : m_codePage;
    }

    // Fallback bytes are dropped before the destination is looked at, and the count may run on
    // into the next token. With one byte left to skip, "?abc" becomes "abc".
    void text(QByteArrayView bytes)
    {
        if (m_skipBytes > 0) {
            const qsizetype skipped = qMin<qsizetype>(m_skipBytes, bytes.size());
            m_skipBytes -= int(skipped);
            bytes = bytes.sliced(skipped);
        }
        if (bytes.isEmpty() || m_groups.empty())
            return;
        switch (top().destination) {
        case Destination::FontTable:
            fontTableText(bytes);
            return;
        case Destination::ColorTable:
            colorTableText(bytes);
            return;
        case Destination::Picture:
            pictureHex(bytes);
            return;
        case Destination::Skip:
            return;
        default:
            appendBytes(bytes);
        }
    }

    void hexByte(unsigned char byte)
    {
        if (m_skipBytes > 0) {
            --m_skipBytes;
            return;
        }
        const char character = char(byte);
        switch (top().destination) {
        case Destination::FontTable:
            m_fontName.append(character);
            return;
        case Destination::Normal:
        case Destination::FieldInstruction:
        case Destination::Bookmark:
            appendBytes(QByteArrayView(&character, 1));
            return;
        default:
            return;
        }
    }

    // Collects without decoding, so a double-byte character whose halves come as two hex escapes,
    // or as an escape and a plain letter, is decoded whole. Bytes of different code pages must not
    // mix, hence the flush when the page changes.
    void appendBytes(QByteArrayView bytes)
    {
        const int codePage = currentCodePage();
        if (!m_pendingBytes.isEmpty() && codePage != m_pendingCodePage)
            flushText();
        m_pendingCodePage = codePage;
        m_pendingBytes.append(bytes);
    }

    // Calling it with nothing pending does nothing, so callers need no test. The code page is the
    // one recorded when the bytes arrived, not the one in force now.
    void flushText()
    {
        if (m_pendingBytes.isEmpty())
            return;
        const QString decoded = decodeCodePage(m_pendingBytes, m_pendingCodePage);
        m_pendingBytes.clear();
        dispatchText(decoded);
    }

    // Routes decoded text. Instructions and bookmark names are appended to, not assigned, because
    // control words and escapes split them into several pieces. Hidden formatting suppresses
    // document text here, while a bookmark name is kept regardless.
    void dispatchText(const QString &decoded)
    {
        GroupState &state = top();
        switch (state.destination) {
        case Destination::FieldInstruction:
            if (state.field >= 0)
                m_fields[size_t(state.field)] += decoded;
            return;
        case Destination::Bookmark:
            m_bookmark += decoded;
            return;
        case Destination::Normal:
            if (!state.chars.hidden)
                addDocumentText(RichItemText::clean(decoded));
            return;
        default:
            return;
        }
    }

    void addDocumentText(const QString &text)
    {
        const TFontInfo font = currentFont(top().chars);
        qsizetype start = 0;
        // Runs one step past the end so that the last piece is emitted by the same code as those
        // before a tab. "a\tb" gives the text a, a tab object and the text b. A tab at either end
        // gives an empty piece, which is passed to the builder as well.
        for (qsizetype index = 0; index <= text.size(); ++index) {
            if (index < text.size() && text[index] != QLatin1Char('\t'))
                continue;
            m_builder.addText(text.mid(start, index - start), font, top().link);
            if (index < text.size())
                addTab();
            start = index + 1;
        }
    }

    void addTab()
    {
        auto tab = std::make_shared<RichObject>();
        tab->kind = RichItemKind::Tab;
        m_builder.addObject(tab, currentFont(top().chars), top().link);
    }

    // For characters already known as UTF-16, which must not pass through a code page. Pending
    // bytes go first, or the character would overtake the text before it.
    void addCharacter(char16_t character)
    {
        flushText();
        dispatchText(QString(QChar(character)));
    }

    // --- styles ---

    TColor tableColor(int index, TColor automatic) const
    {
        if (index <= 0 || index >= int(m_colors.size()) || m_colors[size_t(index)] == clNone)
            return index == 0 && !m_colors.empty() && m_colors[0] != clNone ? m_colors[0] : automatic;
        return m_colors[size_t(index)];
    }

    // Resolves font number and colours through the tables as they are now. An unknown or unnamed
    // font takes the name from the style sheet's first text style.
    TFontInfo currentFont(const CharState &chars)
    {
        TFontInfo font;
        const int number = chars.font >= 0 ? chars.font : m_defaultFont;
        const auto entry = m_fonts.constFind(number);
        font.FontName = entry != m_fonts.cend() && !entry->name.isEmpty() ? entry->name : m_fallbackFont;
        // Half points are rounded up: 21 becomes (21 + 1) / 2 = 11.
        font.Size = qBound(1, (chars.halfPoints + 1) / 2, 1638);
        font.Color = tableColor(chars.color, clWindowText);
        font.BackColor = tableColor(chars.backColor, clNone);
        font.Style = chars.style;
        font.StyleEx = chars.effects;
        font.VShift = chars.vShift;
        // The stack is tested because finish() calls this after the last group is gone.
        font.Jump = !m_groups.empty() && !top().link.isEmpty();
        return font;
    }

    // A toggle word without a parameter, or with a nonzero one, sets the bit; 0 clears it. So \b
    // and \b1 turn bold on and \b0 turns it off.
    void setStyleBit(int bit, const RtfToken &token)
    {
        CharState &chars = top().chars;
        if (!token.hasParameter || token.parameter != 0)
            chars.style |= bit;
        else
            chars.style &= ~bit;
    }

    // --- font and colour tables ---

    void fontTableText(QByteArrayView bytes)
    {
        for (char character : bytes) {
            if (character == ';')
                storeFont();
            else
                m_fontName.append(character);
        }
    }

    // Completes the font announced by the last \f. The number goes back to -1 after storing, so a
    // second call for the same entry, from the semicolon and then from the brace, is harmless.
    // While the name is empty the number is kept, and a nested group that closes before the name
    // does not lose the entry.
    void storeFont()
    {
        const QString name = decodeCodePage(m_fontName, DefaultCodePage).trimmed();
        m_fontName.clear();
        if (name.isEmpty() || m_fontNumber < 0)
            return;
        FontEntry entry;
        entry.name = name;
        // An explicit code page wins over the one derived from the charset.
        entry.codePage = m_fontCodePage ? m_fontCodePage : codePageOfCharset(m_fontCharset);
        m_fonts.insert(m_fontNumber, entry);
        m_fontNumber = -1;
    }

    // Each semicolon closes one entry, with or without components. A table of
    // ";\red255\green0\blue0;" gives clNone at index 0 and red at index 1, so empty entries must
    // be stored to keep the numbering right.
    void colorTableText(QByteArrayView bytes)
    {
        for (char character : bytes) {
            if (character != ';')
                continue;
            if (int(m_colors.size()) < MaxColors)
                m_colors.push_back(m_colorSeen ? rgbColor(m_red, m_green, m_blue) : clNone);
            // Components left out of the next entry count as 0 and must not carry over from this
            // one.
            m_red = m_green = m_blue = 0;
            m_colorSeen = false;
        }
    }

    // --- pictures ---

    void pictureHex(QByteArrayView bytes)
    {
        for (char character : bytes) {
            int value = -1;
            if (character >= '0' && character <= '9')
                value = character - '0';
            else if (character >= 'a' && character <= 'f')
                value = character - 'a' + 10;
            else if (character >= 'A' && character <= 'F')
                value = character - 'A' + 10;
            if (value < 0)
                continue;
            if (m_picture.pendingNibble < 0) {
                m_picture.pendingNibble = value;
            } else {
                m_picture.bytes.append(char(m_picture.pendingNibble * 16 + value));
                m_picture.pendingNibble = -1;
            }
        }
    }

    void addPicture()
    {
        // The collected state is taken out and reset first, so the early returns below leave
        // nothing behind for the next picture.
        PictureState picture = std::move(m_picture);
        m_picture = PictureState();
        if (picture.className.isEmpty() || picture.bytes.isEmpty())
            return;
        auto object = std::make_shared<RichObject>();
        object->kind = top().link.isEmpty() ? RichItemKind::Picture : RichItemKind::HotPicture;
        object->picture.className = picture.className;
        // RTF carries a bitmap without its file header, so it is rebuilt here; the other formats
        // are stored as they came. An inconsistent DIB comes back empty and the picture is dropped
        // without failing the read.
        object->picture.bytes
            = picture.className == QLatin1String("TBitmap") ? bmpFileOfDib(picture.bytes) : picture.bytes;
        if (object->picture.bytes.isEmpty())
            return;
        object->picture.width = shownLength(picture.goalWidth, picture.scaleX);
        object->picture.height = shownLength(picture.goalHeight, picture.scaleY);
        m_builder.addObject(object, currentFont(top().chars), top().link);
    }

    // --- control words ---

    void controlSymbol(char symbol)
    {
        if (m_skipBytes > 0) {
            --m_skipBytes;
            return;
        }
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            // An escaped brace or backslash is ordinary text, so it takes the same route and joins
            // the pending bytes.
            text(QByteArrayView(&symbol, 1));
            return;
        case '*':
            flushText();
            // Holds just for the next control word and is cleared by a brace, so it cannot mark an
            // unrelated destination.
            m_starred = true;
            return;
        case '~':
            addCharacter(0x00A0);
            return;
        case '_':
            addCharacter(0x2011);
            return;
        case '\n':
            flushText();
            // A backslash before a line break means the same as \par. The word is passed directly
            // with an empty token, as no lookup is needed.
            controlWord(Word::Paragraph, RtfToken());
            return;
        default:
            return;
        }
    }

    void controlWord(const RtfToken &token)
    {
        // Comes before the skip count and the Skip test, because the raw bytes must be taken from
        // the tokenizer in every state. Left there, they would be read as RTF, and a brace among
        // them would upset the nesting.
        if (token.word == "bin") {
            binary(token);
            return;
        }
        if (m_skipBytes > 0) {
            --m_skipBytes;
            return;
        }
        // Earlier text must go out with the formatting it was read under, before the word changes
        // it.
        flushText();
        const WordEntry entry = lookUp(token.word);
        const bool starred = m_starred;
        // Cleared before the returns below, so the mark does not outlive this word. A known word
        // after \* is handled as if the mark were absent.
        m_starred = false;
        if (top().destination == Destination::Skip)
            return;
        if (entry.word == Word::Unknown) {
            // An unknown destination marked with \* is skipped whole.
            if (starred)
                top().destination = Destination::Skip;
            return;
        }
        if (entry.word == Word::Character) {
            addCharacter(entry.character);
            return;
        }
        controlWord(entry.word, token);
    }

    // A missing length counts as 0. Inside a picture the bytes are appended as they are, without
    // hex decoding; elsewhere they are read past and discarded.
    void binary(const RtfToken &token)
    {
        QByteArrayView data;
        if (!m_tokenizer.binary(token.hasParameter ? token.parameter : 0, &data)) {
            fail(QStringLiteral("The RTF is cut inside binary data."));
            return;
        }
        if (!m_groups.empty() && top().destination == Destination::Picture)
            m_picture.bytes.append(data);
    }

    static bool isContentWord(Word word)
    {
        return word == Word::Paragraph || word == Word::PageBreak || word == Word::Tab || word == Word::Cell
            || word == Word::Row;
    }

    // Offers the word to one handler after another until one returns true. A word that none of
    // them knows ends in tableWord(), which ignores it.
    void controlWord(Word word, const RtfToken &token)
    {
        // Paragraph marks and cells inside a font table or a field's instruction are damage, not content.
        if (isContentWord(word) && top().destination != Destination::Normal)
            return;
        if (destinationWord(word, token) || charWord(word, token) || paragraphWord(word, token))
            return;
        tableWord(word, token);
    }

    bool destinationWord(Word word, const RtfToken &token)
    {
        const int value = token.parameter;
        switch (word) {
        case Word::AnsiCodePage:
            // Zero, negative or missing values fall back to the default page.
            m_codePage = value > 0 ? value : DefaultCodePage;
            return true;
        case Word::DefaultFont:
            m_defaultFont = value;
            return true;
        case Word::FontTable:
            enter(Destination::FontTable);
            return true;
        case Word::ColorTable:
            enter(Destination::ColorTable);
            return true;
        case Word::SkippedDestination:
        // This group holds an alternative to the \shppict picture. Skipping it avoids adding a
        // second picture, while \shppict itself enters no destination and lets the \pict inside it
        // be read.
        case Word::NonShapePicture:
            enter(Destination::Skip);
            return true;
        case Word::Font:
            // The same word has two meanings: inside the font table it opens an entry, elsewhere
            // it selects a font. An entry still open is stored first, and charset and code page
            // are reset so that they do not pass to the next font.
            if (top().destination == Destination::FontTable) {
                storeFont();
                m_fontNumber = value;
                m_fontCharset = -1;
                m_fontCodePage = 0;
            } else {
                top().chars.font = value;
            }
            return true;
        case Word::FontCharset:
            m_fontCharset = value;
            return true;
        case Word::CodePage:
            m_fontCodePage = value;
            return true;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            (word == Word::Red ? m_red : word == Word::Green ? m_green : m_blue) = qBound(0, value, 255);
            // Separates an entry that defines black from an empty one; both have components of 0.
            m_colorSeen = true;
            return true;
        default:
            return pictureWord(word, token) || fieldWord(word);
        }
    }

    bool pictureWord(Word word, const RtfToken &token)
    {
        const int value = token.parameter;
        switch (word) {
        case Word::Picture:
            enter(Destination::Picture);
            // Set up here as well as in addPicture(), so format or size words met outside a
            // picture do not affect this one.
            m_picture = PictureState();
            return true;
        case Word::ShapePicture:
            return true;
        case Word::Png:
            m_picture.className = QStringLiteral("TPNGObject");
            return true;
        case Word::Jpeg:
            m_picture.className = QStringLiteral("TJPEGImage");
            return true;
        case Word::Dib:
            m_picture.className = QStringLiteral("TBitmap");
            return true;
        case Word::Wmf:
        case Word::Emf:
            m_picture.className = QStringLiteral("TMetafile");
            return true;
        case Word::PictureGoalWidth:
            m_picture.goalWidth = qMax(0, value);
            return true;
        case Word::PictureGoalHeight:
            m_picture.goalHeight = qMax(0, value);
            return true;
        case Word::PictureScaleX:
            m_picture.scaleX = qBound(1, value, 10000);
            return true;
        case Word::PictureScaleY:
            m_picture.scaleY = qBound(1, value, 10000);
            return true;
        default:
            return false;
        }
    }

    bool fieldWord(Word word)
    {
        switch (word) {
        case Word::Field:
            m_fields.emplace_back();
            // The instruction and result groups inside inherit this index by copy, which is how
            // the result finds its instruction.
            top().field = int(m_fields.size()) - 1;
            return true;
        case Word::FieldInstruction:
            // An instruction with no field around it has nowhere to be stored.
            if (top().field < 0)
                enter(Destination::Skip);
            else
                enter(Destination::FieldInstruction);
            return true;
        case Word::FieldResult:
            // The result is document content. Its link is worked out once here, so the instruction
            // must come before the result, and nested groups then inherit it.
            top().destination = Destination::Normal;
            if (top().field >= 0)
                top().link = hyperlinkTarget(m_fields[size_t(top().field)]);
            return true;
        case Word::BookmarkStart:
            enter(Destination::Bookmark);
            m_bookmark.clear();
            return true;
        default:
            return false;
        }
    }

    bool charWord(Word word, const RtfToken &token)
    {
        CharState &chars = top().chars;
        const int value = token.parameter;
        // The same rule as in setStyleBit(): a missing parameter means on.
        const bool on = !token.hasParameter || value != 0;
        switch (word) {
        case Word::Plain:
            chars = CharState();
            return true;
        case Word::FontSize:
            // The upper bound matches the size limit in currentFont(): (3276 + 1) / 2 = 1638.
            chars.halfPoints = token.hasParameter ? qBound(1, value, 3276) : 24;
            return true;
        case Word::Bold:
            setStyleBit(RichFontStyle::Bold, token);
            return true;
        case Word::Italic:
            setStyleBit(RichFontStyle::Italic, token);
            return true;
        case Word::Underline:
            setStyleBit(RichFontStyle::Underline, token);
            return true;
        case Word::UnderlineNone:
            chars.style &= ~RichFontStyle::Underline;
            return true;
        case Word::StrikeOut:
            setStyleBit(RichFontStyle::StrikeOut, token);
            return true;
        case Word::Caps:
            chars.effects = on ? chars.effects | RichFontEffect::AllCaps : chars.effects & ~RichFontEffect::AllCaps;
            return true;
        case Word::Hidden:
            chars.hidden = on;
            return true;
        case Word::ForeColor:
            chars.color = value;
            return true;
        case Word::BackColor:
            chars.backColor = value;
            return true;
        case Word::Superscript:
            chars.vShift = SuperscriptShift;
            return true;
        case Word::Subscript:
            chars.vShift = -SuperscriptShift;
            return true;
        case Word::NoSuperSub:
            chars.vShift = 0;
            return true;
        case Word::UnicodeSkip:
            top().unicodeSkip = qBound(0, value, 65535);
            return true;
        case Word::Unicode:
            // The parameter is a signed 16-bit number, so code units above 32767 arrive negative:
            // -3913 + 65536 = 61623, which is U+F0B7.
            addCharacter(char16_t(value < 0 ? value + 65536 : value));
            m_skipBytes = top().unicodeSkip;
            return true;
        default:
            return false;
        }
    }

    bool paragraphWord(Word word, const RtfToken &token)
    {
        const int value = token.parameter;
        switch (word) {
        // Resets the helper values along with m_para. A leftover line spacing or border flag would
        // otherwise be combined with the next paragraph's words.
        case Word::ParagraphDefaults:
            m_para = TParaInfo();
            m_inTable = false;
            m_lineSpacing = 0;
            m_lineSpacingMultiple = false;
            m_borderTarget = BorderTarget::None;
            m_paraBorderSeen = false;
            return true;
        case Word::AlignLeft:
        case Word::AlignRight:
        case Word::AlignCenter:
        case Word::AlignJustify:
            m_para.Alignment = word == Word::AlignLeft ? RichAlignment::Left
                : word == Word::AlignRight             ? RichAlignment::Right
                : word == Word::AlignCenter            ? RichAlignment::Center
                                                       : RichAlignment::Justify;
            return true;
        case Word::LeftIndent:
            m_para.LeftIndent = pixels(value);
            return true;
        case Word::RightIndent:
            m_para.RightIndent = pixels(value);
            return true;
        case Word::FirstIndent:
            m_para.FirstIndent = pixels(value);
            return true;
        case Word::SpaceBefore:
            m_para.SpaceBefore = pixels(value);
            return true;
        case Word::SpaceAfter:
            m_para.SpaceAfter = pixels(value);
            return true;
        case Word::LineSpacing:
            // The value and its multiple flag come as two words in either order, so both are
            // remembered and the result is recomputed after each.
            m_lineSpacing = value;
            applyLineSpacing();
            return true;
        case Word::LineSpacingMultiple:
            m_lineSpacingMultiple = value != 0;
            applyLineSpacing();
            return true;
        case Word::ParagraphShading:
            m_para.BackgroundColor = tableColor(value, clNone);
            return true;
        case Word::InTable:
            m_inTable = true;
            return true;
        case Word::Paragraph:
            // The format is handed over but not reset, so following paragraphs keep it until
            // \pard.
            m_builder.endParagraph(m_para, currentFont(top().chars), m_inTable);
            return true;
        case Word::Tab:
            addTab();
            return true;
        case Word::PageBreak:
            // A page break inside a paragraph ends it; one between paragraphs only marks the next.
            if (m_builder.paragraphOpen())
                m_builder.endParagraph(m_para, currentFont(top().chars), m_inTable);
            m_builder.breakPageBeforeNextParagraph();
            return true;
        default:
            return borderWord(word, token);
        }
    }

    // Derives the paragraph's spacing from both remembered values. Zero means single spacing. As a
    // multiple, 240 is one line, so 360 gives 360 * 100 / 240 = 150 percent. Otherwise the value
    // is a length converted to pixels. A negative value is used by its magnitude, taken in 64 bits
    // because the smallest int has no positive counterpart.
    void applyLineSpacing()
    {
        if (m_lineSpacing == 0) {
            m_para.LineSpacing = 100;
            m_para.LineSpacingType = RichLineSpacing::Percent;
        } else if (m_lineSpacingMultiple) {
            m_para.LineSpacing = int(qBound(qint64(1), qAbs(qint64(m_lineSpacing)) * 100 / 240, qint64(10000)));
            m_para.LineSpacingType = RichLineSpacing::Percent;
        } else {
            m_para.LineSpacing = pixels(int(qMin(qAbs(qint64(m_lineSpacing)), qint64(1000000))));
            m_para.LineSpacingType = RichLineSpacing::Pixels;
        }
    }

    // Border words come in sequence: one names the border, and the style, width and colour words
    // after it describe it. m_borderTarget remembers which kind was named; with None, the
    // describing words are accepted but change nothing.
    bool borderWord(Word word, const RtfToken &token)
    {
        const int value = token.parameter;
        switch (word) {
        case Word::BorderTop:
        case Word::BorderBottom:
        case Word::BorderLeft:
        case Word::BorderRight:
        case Word::BorderBox: {
            const int side = word == Word::BorderTop ? RichBorderSide::Top
                : word == Word::BorderBottom         ? RichBorderSide::Bottom
                : word == Word::BorderLeft           ? RichBorderSide::Left
                : word == Word::BorderRight          ? RichBorderSide::Right
                                                     : RichBorderSide::All;
            // The first side replaces whatever sides TParaInfo starts with, and later ones are
            // added: top and then bottom gives both.
            m_para.BorderSides = m_paraBorderSeen ? m_para.BorderSides | side : side;
            m_paraBorderSeen = true;
            m_para.BorderStyle = qMax(1, m_para.BorderStyle); // one style for every side: a side keeps the one given
            m_para.BorderWidth = qMax(1, m_para.BorderWidth);
            m_borderTarget = BorderTarget::Paragraph;
            return true;
        }
        case Word::TableBorder:
            m_borderTarget = BorderTarget::Table;
            // Zero records that a table border was named although its width has not come yet. A
            // width already given is kept.
            if (m_rowDef.borderWidth < 0)
                m_rowDef.borderWidth = 0;
            return true;
        case Word::BorderSingle:
        case Word::BorderDouble:
        case Word::BorderDotted:
        case Word::BorderDashed:
            if (m_borderTarget == BorderTarget::Paragraph)
                m_para.BorderStyle = word == Word::BorderSingle ? 1
                    : word == Word::BorderDouble                ? 2
                    : word == Word::BorderDotted                ? 3
                                                                : 4;
            return true;
        case Word::BorderWidth:
            if (m_borderTarget == BorderTarget::Paragraph)
                m_para.BorderWidth = qMax(1, pixels(value));
            else if (m_borderTarget == BorderTarget::Table && m_rowDef.borderWidth <= 0)
                m_rowDef.borderWidth = qMax(1, value);
            return true;
        case Word::BorderColor:
            if (m_borderTarget == BorderTarget::Paragraph)
                m_para.BorderColor = tableColor(value, clWindowText);
            else if (m_borderTarget == BorderTarget::Table && m_rowDef.borderColor == clNone)
                m_rowDef.borderColor = tableColor(value, clWindowText);
            return true;
        default:
            return false;
        }
    }

    // Collects the row definition and passes it on at \row, after the cells' content has been
    // ended one by one. The definition stays in force for later rows until \trowd replaces it.
    void tableWord(Word word, const RtfToken &token)
    {
        const int value = token.parameter;
        switch (word) {
        case Word::Cell:
            m_builder.endCell(m_para, currentFont(top().chars));
            return;
        case Word::Row:
            m_builder.endRow(m_rowDef);
            return;
        case Word::RowDefaults:
            m_rowDef = RtfRowDef();
            // Drops properties of a cell that was begun but not closed by \cellx.
            m_cellDef = RtfCellDef();
            m_borderTarget = BorderTarget::None;
            return;
        case Word::RowGap:
            m_rowDef.gap = qBound(0, value, 1000000);
            return;
        case Word::RowLeft:
            m_rowDef.left = value;
            return;
        case Word::CellRight:
            // This word ends a cell definition: the merge, shading and alignment words before it
            // belong to this cell. The definition is then reset for the next one, also when the
            // column limit kept this one out of the row.
            m_cellDef.right = value;
            if (int(m_rowDef.cells.size()) < RtfItemBuilder::MaxColumns)
                m_rowDef.cells.push_back(m_cellDef);
            m_cellDef = RtfCellDef();
            m_borderTarget = BorderTarget::None;
            return;
        case Word::MergeFirst:
            m_cellDef.mergeFirst = true;
            return;
        case Word::Merged:
            m_cellDef.merged = true;
            return;
        case Word::VerticalFirst:
            m_cellDef.verticalFirst = true;
            return;
        case Word::VerticalMerged:
            m_cellDef.verticalMerged = true;
            return;
        case Word::CellShading:
            m_cellDef.color = tableColor(value, clNone);
            return;
        case Word::CellTop:
        case Word::CellMiddle:
        case Word::CellBottom:
            m_cellDef.vAlign = word == Word::CellTop ? RichCellVAlign::Top
                : word == Word::CellMiddle           ? RichCellVAlign::Middle
                                                     : RichCellVAlign::Bottom;
            return;
        default:
            return;
        }
    }

    enum class BorderTarget { None, Paragraph, Table };

    // Declared first, as the constructor's initialisers follow this order. The tokenizer also
    // supplies the position for the damage message and the raw bytes of \bin.
    RtfTokenizer m_tokenizer;
    RtfItemBuilder m_builder;
    QString m_fallbackFont;
    QString m_error;
    std::vector<GroupState> m_groups;
    bool m_starred = false;
    int m_skipBytes = 0;
    QByteArray m_pendingBytes;
    int m_pendingCodePage = DefaultCodePage;
    int m_codePage = DefaultCodePage;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    // -1 when no font entry is open, in which case storeFont() discards the name it finds.
    int m_fontNumber = -1;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName;
    std::vector<TColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSeen = false;
    PictureState m_picture;
    // Instruction text of each field met so far. Entries are not removed, so the indexes held in
    // group states stay correct.
    std::vector<QString> m_fields;
    QString m_bookmark;
    TParaInfo m_para;
    bool m_inTable = false;
    int m_lineSpacing = 0;
    bool m_lineSpacingMultiple = false;
    bool m_paraBorderSeen = false;
    BorderTarget m_borderTarget = BorderTarget::None;
    RtfRowDef m_rowDef;
    RtfCellDef m_cellDef;
};

} // namespace

// Looks at the prefix alone, which has to be the very first bytes: leading spaces or a byte order
// mark make it false.
bool RtfReader::looksLikeRtf(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

RtfReadResult RtfReader::read(QByteArrayView bytes, const RVStyle &sheet)
{
    if (!looksLikeRtf(bytes))
        return RtfReadResult { std::nullopt, QStringLiteral("This is not RTF.") };
    // The parser is a temporary that finishes within this call, so the bytes have to stay valid
    // just until read() returns.
    return RtfParser(bytes, sheet).run();
}
