// RtfControlWords: the table of known control words and the code-page decoding of text bytes.
#include "rtfcontrolwords.h"

#include "platform/io/cp1252.h"

#include <QHash>
#include <QStringDecoder>
#include <unordered_map>

namespace RtfControlWords {

namespace {

const std::unordered_map<std::string, WordEntry> &wordTable()
{
    // Built on the first call and kept until the program ends; the language runs this
    // initialization once even when several threads call at the same time. A name listed twice
    // would keep only one of its entries, so a new word needs a name not yet in the list.
    static const std::unordered_map<std::string, WordEntry> table = {
        { "rtf", { Word::Rtf } },
        { "ansicpg", { Word::AnsiCodePage } },
        { "deff", { Word::DefaultFont } },
        { "fonttbl", { Word::FontTable } },
        { "colortbl", { Word::ColorTable } },
        { "stylesheet", { Word::SkippedDestination } },
        { "info", { Word::SkippedDestination } },
        { "header", { Word::SkippedDestination } },
        { "headerl", { Word::SkippedDestination } },
        { "headerr", { Word::SkippedDestination } },
        { "headerf", { Word::SkippedDestination } },
        { "footer", { Word::SkippedDestination } },
        { "footerl", { Word::SkippedDestination } },
        { "footerr", { Word::SkippedDestination } },
        { "footerf", { Word::SkippedDestination } },
        { "footnote", { Word::SkippedDestination } },
        { "xe", { Word::SkippedDestination } },
        { "tc", { Word::SkippedDestination } },
        { "listtable", { Word::SkippedDestination } },
        { "listoverridetable", { Word::SkippedDestination } },
        { "revtbl", { Word::SkippedDestination } },
        { "objdata", { Word::SkippedDestination } },
        { "bkmkend", { Word::SkippedDestination } },
        { "f", { Word::Font } },
        { "fcharset", { Word::FontCharset } },
        { "cpg", { Word::CodePage } },
        { "red", { Word::Red } },
        { "green", { Word::Green } },
        { "blue", { Word::Blue } },
        { "pict", { Word::Picture } },
        { "shppict", { Word::ShapePicture } },
        { "nonshppict", { Word::NonShapePicture } },
        { "pngblip", { Word::Png } },
        { "jpegblip", { Word::Jpeg } },
        { "dibitmap", { Word::Dib } },
        { "wmetafile", { Word::Wmf } },
        { "emfblip", { Word::Emf } },
        { "picwgoal", { Word::PictureGoalWidth } },
        { "pichgoal", { Word::PictureGoalHeight } },
        { "picscalex", { Word::PictureScaleX } },
        { "picscaley", { Word::PictureScaleY } },
        { "bin", { Word::Binary } },
        { "field", { Word::Field } },
        { "fldinst", { Word::FieldInstruction } },
        { "fldrslt", { Word::FieldResult } },
        { "bkmkstart", { Word::BookmarkStart } },
        { "plain", { Word::Plain } },
        { "fs", { Word::FontSize } },
        { "b", { Word::Bold } },
        { "i", { Word::Italic } },
        { "ul", { Word::Underline } },
        { "uld", { Word::Underline } },
        { "uldb", { Word::Underline } },
        { "ulw", { Word::Underline } },
        { "ulth", { Word::Underline } },
        { "ulwave", { Word::Underline } },
        { "uldash", { Word::Underline } },
        { "ulnone", { Word::UnderlineNone } },
        { "strike", { Word::StrikeOut } },
        { "striked", { Word::StrikeOut } },
        { "caps", { Word::Caps } },
        { "v", { Word::Hidden } },
        { "cf", { Word::ForeColor } },
        { "cb", { Word::BackColor } },
        { "highlight", { Word::BackColor } },
        { "chcbpat", { Word::BackColor } },
        { "super", { Word::Superscript } },
        { "sub", { Word::Subscript } },
        { "nosupersub", { Word::NoSuperSub } },
        { "uc", { Word::UnicodeSkip } },
        { "u", { Word::Unicode } },
        { "pard", { Word::ParagraphDefaults } },
        { "ql", { Word::AlignLeft } },
        { "qr", { Word::AlignRight } },
        { "qc", { Word::AlignCenter } },
        { "qj", { Word::AlignJustify } },
        { "li", { Word::LeftIndent } },
        { "ri", { Word::RightIndent } },
        { "fi", { Word::FirstIndent } },
        { "sb", { Word::SpaceBefore } },
        { "sa", { Word::SpaceAfter } },
        { "sl", { Word::LineSpacing } },
        { "slmult", { Word::LineSpacingMultiple } },
        { "cbpat", { Word::ParagraphShading } },
        { "intbl", { Word::InTable } },
        { "par", { Word::Paragraph } },
        { "line", { Word::Paragraph } },
        { "sect", { Word::Paragraph } },
        { "page", { Word::PageBreak } },
        { "nestcell", { Word::Paragraph } },
        { "nestrow", { Word::Paragraph } },
        { "tab", { Word::Tab } },
        { "cell", { Word::Cell } },
        { "row", { Word::Row } },
        { "trowd", { Word::RowDefaults } },
        { "trgaph", { Word::RowGap } },
        { "trleft", { Word::RowLeft } },
        { "cellx", { Word::CellRight } },
        { "clmgf", { Word::MergeFirst } },
        { "clmrg", { Word::Merged } },
        { "clvmgf", { Word::VerticalFirst } },
        { "clvmrg", { Word::VerticalMerged } },
        { "clcbpat", { Word::CellShading } },
        { "clvertalt", { Word::CellTop } },
        { "clvertalc", { Word::CellMiddle } },
        { "clvertalb", { Word::CellBottom } },
        { "brdrt", { Word::BorderTop } },
        { "brdrb", { Word::BorderBottom } },
        { "brdrl", { Word::BorderLeft } },
        { "brdrr", { Word::BorderRight } },
        { "box", { Word::BorderBox } },
        { "clbrdrt", { Word::TableBorder } },
        { "clbrdrb", { Word::TableBorder } },
        { "clbrdrl", { Word::TableBorder } },
        { "clbrdrr", { Word::TableBorder } },
        { "trbrdrt", { Word::TableBorder } },
        { "trbrdrb", { Word::TableBorder } },
        { "trbrdrl", { Word::TableBorder } },
        { "trbrdrr", { Word::TableBorder } },
        { "brdrs", { Word::BorderSingle } },
        { "brdrth", { Word::BorderSingle } },
        { "brdrdb", { Word::BorderDouble } },
        { "brdrdot", { Word::BorderDotted } },
        { "brdrdash", { Word::BorderDashed } },
        { "brdrw", { Word::BorderWidth } },
        { "brdrcf", { Word::BorderColor } },
        { "emdash", { Word::Character, 0x2014 } },
        { "endash", { Word::Character, 0x2013 } },
        { "bullet", { Word::Character, 0x2022 } },
        { "lquote", { Word::Character, 0x2018 } },
        { "rquote", { Word::Character, 0x2019 } },
        { "ldblquote", { Word::Character, 0x201C } },
        { "rdblquote", { Word::Character, 0x201D } },
        { "emspace", { Word::Character, 0x2003 } },
        { "enspace", { Word::Character, 0x2002 } },
    };
    return table;
}

} // namespace

// The match is exact and case-sensitive on the whole name, so the caller splits off the number
// first: for \fs24 it passes "fs", as "fs24" would come back as Unknown.
WordEntry lookUp(const QByteArray &name)
{
    const auto &table = wordTable();
    const auto found = table.find(name.toStdString());
    // A default WordEntry is Word::Unknown with character 0, so a miss needs no separate flag.
    return found == table.end() ? WordEntry() : found->second;
}

// Windows code page of a font charset (\fcharset); 0 for the document's own.
int codePageOfCharset(int charset)
{
    // Keys are charset numbers, values are code pages for decodeCodePage: 204 gives 1251, which is
    // decoded there as windows-1251. A page added here is asked for as windows- plus its number
    // unless the switch there names it.
    static const QHash<int, int> pages = {
        { 0, 1252 },
        { 77, 10000 },
        { 128, 932 },
        { 129, 949 },
        { 130, 1361 },
        { 134, 936 },
        { 136, 950 },
        { 161, 1253 },
        { 162, 1254 },
        { 163, 1258 },
        { 177, 1255 },
        { 178, 1256 },
        { 186, 1257 },
        { 204, 1251 },
        { 222, 874 },
        { 238, 1250 },
        { 255, 437 },
    };
    // 0 is a marker and not a code page. Charsets absent from the table, such as 1 or 2, return
    // it, and the caller has to put the document's own page in its place before decoding.
    return pages.value(charset, 0);
}

// Each call starts a fresh decoder, so nothing is carried from one call to the next. The two bytes
// of a double-byte character, as in page 932, must arrive in the same call, or they do not decode
// to that character.
QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    // Page 1252 goes straight to Cp1252 at the end and spares the search for a decoder.
    if (codePage != DefaultCodePage) {
        QByteArray name;
        // The cases are pages asked for by a charset name of their own instead of the windows-
        // pattern.
        switch (codePage) {
        case 932:
            name = "Shift_JIS";
            break;
        case 936:
            name = "GBK";
            break;
        case 949:
            name = "EUC-KR";
            break;
        case 950:
            name = "Big5";
            break;
        case 437:
            name = "IBM437";
            break;
        case 10000:
            name = "macintosh";
            break;
        default:
            // 1251 gives windows-1251. Any number without a case ends up here, so 0 would give
            // windows-0; whether such a name means anything is left to the validity check below.
            name = "windows-" + QByteArray::number(codePage);
            break;
        }
        QStringDecoder decoder(name.constData());
        // The decoder is invalid when Qt has no converter for the name, which depends on how Qt
        // was built; the bytes then fall through to CP-1252 so that the caller still gets text.
        // The decoded result becomes a QString here, while the decoder still exists.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return Cp1252::decode(bytes);
}

} // namespace RtfControlWords
