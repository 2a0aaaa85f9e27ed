// Fixture RTF: literal texts following the RTF specification.
#include "rtffixtures.h"

#include "rvffixtures.h"

namespace RtfFixture {

namespace {

// Returns small RTF documents as literal text, with binary pictures embedded as hex digits. The
// documents are independent of one another; pictures() takes in tinyDib() and the PNG of the RVF
// fixtures, and tinyBmpFile() puts a file header before the same bitmap.
QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex();
}

} // namespace

QByteArray tinyDib()
{
    // A header of 40 bytes (28 hex), then one row: blue 0, green 0, red 255 and a zero that pads
    // the row to four bytes.
    return QByteArray::fromHex("28000000"
                               "01000000"
                               "01000000"
                               "0100"
                               "1800"
                               "00000000"
                               "04000000"
                               "00000000"
                               "00000000"
                               "00000000"
                               "00000000"
                               "0000ff00");
}

// The size field must follow the bitmap: 14 header bytes and 44 from tinyDib() make 58 (3a hex).
QByteArray tinyBmpFile()
{
    // "BM", file size 58, two reserved words, pixels at 54.
    return QByteArray::fromHex("424d"
                               "3a000000"
                               "00000000"
                               "36000000")
        + tinyDib();
}

QByteArray styledText()
{
    // The empty first colour entry is the default colour, so \cf1 means red. \fs counts
    // half-points (20 is 10 points), \li twips (300 is 15 points).
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
           "{\\colortbl;\\red255\\green0\\blue0;}\r\n"
           "\\pard\\fs20 Plain {\\b bold} {\\f1\\fs24\\cf1\\i red}\\par\r\n"
           "\\pard\\qc\\li300\\sb150 Centred\\par\r\n"
           "}";
}

QByteArray unicodeText()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\r\n"
           "\\fs20 caf\\'e9 \\u8364?{\\uc2\\u8212\\'97\\'97}\\uc1\\u-10179?\\u-8704? {\\f1\\'cf\\'f0\\'e8}\\par}";
}

QByteArray mergedTable()
{
    // The \clmrg cell keeps its own \cellx and an empty \cell, so both rows have two cells.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20\r\n"
           "\\trowd\\trgaph30\\clbrdrt\\brdrs\\brdrw15\\clmgf\\cellx2000\\clmrg\\cellx4000\r\n"
           "\\pard\\intbl Merged\\cell\\pard\\intbl\\cell\\row\r\n"
           "\\trowd\\trgaph30\\cellx2000\\cellx4000\r\n"
           "\\pard\\intbl A\\cell\\pard\\intbl B\\par C\\cell\\row\r\n"
           "\\pard After\\par}";
}

QByteArray verticalTable()
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20\r\n"
           "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl V\\cell X\\cell\\row\r\n"
           "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell Y\\cell\\row}";
}

QByteArray pictures()
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20\r\n"
           "{\\pict\\pngblip\\picw1\\pich1\\picwgoal300\\pichgoal150\r\n"
        + hex(RvfFixture::tinyPng())
        + "}\r\n"
          "{\\pict\\dibitmap0\\picw1\\pich1 "
        + hex(tinyDib())
        + "}\r\n"
          "{\\*\\shppict{\\pict\\jpegblip ffd8ffd9}}{\\nonshppict{\\pict\\wmetafile8 0100}}\r\n"
          "{\\pict\\wmetafile8\\picw100\\pich100 010009000003}\\par}";
}

QByteArray hyperlinks()
{
    // One instruction sits in a group of its own, the other directly in \fldinst. Two backslashes
    // in the RTF stand for the single one of the \l switch.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\fs20\r\n"
           "See {\\field{\\*\\fldinst{HYPERLINK \"http://example.com/\"}}{\\fldrslt{\\cf1\\ul example}}} and "
           "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt here}}.\\par\r\n"
           "{\\*\\bkmkstart top}{\\*\\bkmkend top}Top\\par}";
}

} // namespace RtfFixture
